#include "editor/digital/JQB9View.h"

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleDocSupport.h"

IMPLEMENT_DYNCREATE(CJQB9View, CFormView)

CJQB9View::CJQB9View() : CFormView(IDR_JQB9TYPE)
{
    EnsureFormTemplate(IDR_JQB9TYPE, 320, 200);
}

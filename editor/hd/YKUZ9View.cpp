#include "editor/hd/YKUZ9View.h"

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleDocSupport.h"

IMPLEMENT_DYNCREATE(CYKUZ9View, CFormView)

CYKUZ9View::CYKUZ9View() : CFormView(IDR_YKUZ9TYPE)
{
    EnsureFormTemplate(IDR_YKUZ9TYPE, 320, 200);
}

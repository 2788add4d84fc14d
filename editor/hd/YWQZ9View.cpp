#include "editor/hd/YWQZ9View.h"

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleDocSupport.h"

IMPLEMENT_DYNCREATE(CYWQZ9View, CFormView)

CYWQZ9View::CYWQZ9View() : CFormView(IDR_YWQZ9TYPE)
{
    EnsureFormTemplate(IDR_YWQZ9TYPE, 320, 200);
}

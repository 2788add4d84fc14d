#include "editor/timing/NAV9View.h"

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleDocSupport.h"

IMPLEMENT_DYNCREATE(CNAV9View, CFormView)

CNAV9View::CNAV9View() : CFormView(IDR_NAV9TYPE)
{
    EnsureFormTemplate(IDR_NAV9TYPE, 320, 200);
}

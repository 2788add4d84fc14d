#include "editor/timing/NAV9SetupView.h"

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleDocSupport.h"

IMPLEMENT_DYNCREATE(CNAV9SetupView, CFormView)

CNAV9SetupView::CNAV9SetupView() : CFormView(IDR_NAV9SETUPTYPE)
{
    EnsureFormTemplate(IDR_NAV9SETUPTYPE, 320, 200);
}

#include "editor/timing/NAV9LtcGpiView.h"

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleDocSupport.h"

IMPLEMENT_DYNCREATE(CNAV9LtcGpiView, CFormView)

CNAV9LtcGpiView::CNAV9LtcGpiView() : CFormView(IDR_NAV9GPITYPE)
{
    EnsureFormTemplate(IDR_NAV9GPITYPE, 320, 200);
}

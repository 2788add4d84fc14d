#include "editor/timing/NAV9LtcGpiView.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9LtcGpiView, CPagelessModuleView)

CNAV9LtcGpiView::CNAV9LtcGpiView() : CPagelessModuleView(IDR_NAV9GPITYPE) {}

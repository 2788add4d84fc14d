#include "editor/timing/NAV9SetupView.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9SetupView, CPagelessModuleView)

CNAV9SetupView::CNAV9SetupView() : CPagelessModuleView(IDR_NAV9SETUPTYPE) {}

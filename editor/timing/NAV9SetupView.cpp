#include "editor/timing/NAV9SetupView.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9SetupView, CPagelessModuleView)

// The Setup window's own form (the template's number is the Video Output window's Timing page).
CNAV9SetupView::CNAV9SetupView() : CPagelessModuleView(101) {}

#include "editor/timing/NAV9View.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9View, CPagelessModuleView)

CNAV9View::CNAV9View() : CPagelessModuleView(IDR_NAV9TYPE) {}

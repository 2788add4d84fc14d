#include "editor/hd/YKUZ9View.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CYKUZ9View, CPagelessModuleView)

CYKUZ9View::CYKUZ9View() : CPagelessModuleView(IDR_YKUZ9TYPE) {}

#include "editor/timing/NAV9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9Doc, CPagelessModuleDoc)

CNAV9Doc::CNAV9Doc() : CPagelessModuleDoc("NAV9", 0, &CMainFrame::ClearNAV9Document) {}

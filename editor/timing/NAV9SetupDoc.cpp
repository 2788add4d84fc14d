#include "editor/timing/NAV9SetupDoc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9SetupDoc, CPagelessModuleDoc)

CNAV9SetupDoc::CNAV9SetupDoc() : CPagelessModuleDoc("NAV9", IDS_APPLY_NAV9, &CMainFrame::ClearNAV9SetupDocument) {}

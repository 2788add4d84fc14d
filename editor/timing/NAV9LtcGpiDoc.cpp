#include "editor/timing/NAV9LtcGpiDoc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9LtcGpiDoc, CPagelessModuleDoc)

CNAV9LtcGpiDoc::CNAV9LtcGpiDoc() : CPagelessModuleDoc("NAV9", IDS_APPLY_NAV9_GPI, &CMainFrame::ClearNAV9GpiDocument) {}

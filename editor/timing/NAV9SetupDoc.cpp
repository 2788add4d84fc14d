#include "editor/timing/NAV9SetupDoc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9SetupDoc, CModuleDoc)

CNAV9SetupDoc::CNAV9SetupDoc() : CModuleDoc("NAV9", IDS_APPLY_NAV9) {}

CNAV9SetupDoc::~CNAV9SetupDoc()
{
    // A NAV9 window has an entry of its own, not one of the slot table.
    if (CMainFrame* link = ModuleLink()) link->ClearNAV9SetupDocument();
    m_slot = 0;
}

BOOL CNAV9SetupDoc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    return SelectModule(link);
}

BOOL CNAV9SetupDoc::SendToInstrument()
{
    // No setting can be changed before the module's pages exist, so nothing is pending.
    SetModifiedFlag(FALSE);
    return TRUE;
}

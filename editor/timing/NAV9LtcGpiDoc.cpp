#include "editor/timing/NAV9LtcGpiDoc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9LtcGpiDoc, CModuleDoc)

CNAV9LtcGpiDoc::CNAV9LtcGpiDoc() : CModuleDoc("NAV9", IDS_APPLY_NAV9_GPI) {}

CNAV9LtcGpiDoc::~CNAV9LtcGpiDoc()
{
    // A NAV9 window has an entry of its own, not one of the slot table.
    if (CMainFrame* link = ModuleLink()) link->ClearNAV9GpiDocument();
    m_slot = 0;
}

BOOL CNAV9LtcGpiDoc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    return SelectModule(link);
}

BOOL CNAV9LtcGpiDoc::SendToInstrument()
{
    // No setting can be changed before the module's pages exist, so nothing is pending.
    SetModifiedFlag(FALSE);
    return TRUE;
}

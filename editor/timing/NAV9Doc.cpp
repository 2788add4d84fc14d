#include "editor/timing/NAV9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9Doc, CModuleDoc)

CNAV9Doc::CNAV9Doc() : CModuleDoc("NAV9", 0) {}

CNAV9Doc::~CNAV9Doc()
{
    // A NAV9 window has an entry of its own, not one of the slot table.
    if (CMainFrame* link = ModuleLink()) link->ClearNAV9Document();
    m_slot = 0;
}

BOOL CNAV9Doc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    return SelectModule(link);
}

BOOL CNAV9Doc::SendToInstrument()
{
    // No setting can be changed before the module's pages exist, so nothing is pending.
    SetModifiedFlag(FALSE);
    return TRUE;
}

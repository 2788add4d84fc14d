#include "editor/hd/YWQZ9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CYWQZ9Doc, CModuleDoc)

CYWQZ9Doc::CYWQZ9Doc() : CModuleDoc("YWQZ9", IDS_APPLY_YWQZ9) {}

BOOL CYWQZ9Doc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    return SelectModule(link);
}

BOOL CYWQZ9Doc::SendToInstrument()
{
    // No setting can be changed before the module's pages exist, so nothing is pending.
    SetModifiedFlag(FALSE);
    return TRUE;
}

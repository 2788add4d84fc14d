#include "editor/hd/YKUZ9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CYKUZ9Doc, CModuleDoc)

CYKUZ9Doc::CYKUZ9Doc() : CModuleDoc("YKUZ9", IDS_APPLY_YKUZ9) {}

BOOL CYKUZ9Doc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    return SelectModule(link);
}

BOOL CYKUZ9Doc::SendToInstrument()
{
    // No setting can be changed before the module's pages exist, so nothing is pending.
    SetModifiedFlag(FALSE);
    return TRUE;
}

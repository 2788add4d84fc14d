#include "editor/digital/JQB9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CJQB9Doc, CModuleDoc)

CJQB9Doc::CJQB9Doc() : CModuleDoc("JQB9", IDS_APPLY_JQB9) {}

BOOL CJQB9Doc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    return SelectModule(link);
}

BOOL CJQB9Doc::SendToInstrument()
{
    // No setting can be changed before the module's pages exist, so nothing is pending.
    SetModifiedFlag(FALSE);
    return TRUE;
}

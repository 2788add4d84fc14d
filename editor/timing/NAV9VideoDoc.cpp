#include "editor/timing/NAV9VideoDoc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9VideoDoc, CModuleDoc)

CNAV9VideoDoc::CNAV9VideoDoc() : CModuleDoc("NAV9", IDS_APPLY_NAV9_VIDEO) {}

CNAV9VideoDoc::~CNAV9VideoDoc()
{
    // A NAV9 window has an entry of its own, not one of the slot table.
    if (CMainFrame* link = ModuleLink()) link->ClearNAV9VideoDocument();
    m_slot = 0;
}

BOOL CNAV9VideoDoc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    // The peers first: their queries select other modules, so our own selection follows.
    // A peer whose standard is outside the lists (or that gave no reply) is kept as such and
    // never conflicts; only a link that failed ends the read.
    m_skn9ClockFamily = link->m_bSKN9Present ? link->QuerySKN9ClockFamily() : static_cast<int>(HDCLOCK_NO_SKN9);
    if (link->m_bSKN9Present && m_skn9ClockFamily == HDCLOCK_FAILED) return FALSE;
    m_zu9ClockFamily = link->m_bZU9Present ? link->QueryZU9ClockFamily() : static_cast<int>(HDCLOCK_FAILED);
    if (link->m_bZU9Present && m_zu9ClockFamily == HDCLOCK_FAILED) return FALSE;
    m_yjqb9ClockFamily = link->m_bYJQB9Present ? link->QueryYJQB9ClockFamily() : static_cast<int>(HDCLOCK_UNKNOWN);
    if (link->m_bYJQB9Present && m_yjqb9ClockFamily == HDCLOCK_FAILED) return FALSE;
    m_ykuz9ClockFamily = link->m_bYKUZ9Present ? link->QueryYKUZ9ClockFamily() : static_cast<int>(HDCLOCK_NO_YKUZ9);
    if (link->m_bYKUZ9Present && m_ykuz9ClockFamily == HDCLOCK_FAILED) return FALSE;
    return SelectModule(link);
}

BOOL CNAV9VideoDoc::SendToInstrument()
{
    // No setting can be changed before the module's pages exist, so nothing is pending.
    SetModifiedFlag(FALSE);
    return TRUE;
}

int* CNAV9VideoDoc::PeerClockFamily(int position)
{
    switch (position) {
    case 1: return &m_skn9ClockFamily;
    case 2: return &m_zu9ClockFamily;
    case 3: return &m_yjqb9ClockFamily;
    case 4: return &m_ykuz9ClockFamily;
    default: return nullptr;
    }
}

#include "editor/digital/YJQB9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CYJQB9Doc, CModuleDoc)

CYJQB9Doc::CYJQB9Doc() : CModuleDoc("YJQB9", IDS_APPLY_YJQB9) {}

BOOL CYJQB9Doc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    // The peers first: their queries select other modules, so our own selection follows.
    // A peer whose standard is outside the lists (or that gave no reply) is kept as such and
    // never conflicts; only a link that failed ends the read.
    m_peerClockSKN9 = link->m_bSKN9Present ? link->QuerySKN9ClockFamily() : static_cast<int>(HDCLOCK_NO_SKN9);
    if (link->m_bSKN9Present && m_peerClockSKN9 == HDCLOCK_FAILED) return FALSE;
    m_peerClockZU9 = link->m_bZU9Present ? link->QueryZU9ClockFamily() : static_cast<int>(HDCLOCK_FAILED);
    if (link->m_bZU9Present && m_peerClockZU9 == HDCLOCK_FAILED) return FALSE;
    m_peerClockNAV9 = link->m_bNAV9Present ? static_cast<int>(HDCLOCK_SD) : static_cast<int>(HDCLOCK_NO_NAV9);
    m_peerClockYKUZ9 = link->m_bYKUZ9Present ? link->QueryYKUZ9ClockFamily() : static_cast<int>(HDCLOCK_NO_YKUZ9);
    if (link->m_bYKUZ9Present && m_peerClockYKUZ9 == HDCLOCK_FAILED) return FALSE;
    return SelectModule(link);
}

BOOL CYJQB9Doc::SendToInstrument()
{
    // No setting can be changed before the module's pages exist, so nothing is pending.
    SetModifiedFlag(FALSE);
    return TRUE;
}

int* CYJQB9Doc::PeerClockFamily(int position)
{
    switch (position) {
    case 2: return &m_peerClockSKN9;
    case 3: return &m_peerClockZU9;
    case 4: return &m_peerClockNAV9;
    case 5: return &m_peerClockYKUZ9;
    default: return nullptr;
    }
}

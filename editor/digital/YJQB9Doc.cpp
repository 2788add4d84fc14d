#include "editor/digital/YJQB9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CYJQB9Doc, CDigitalGeneratorDoc)

CYJQB9Doc::CYJQB9Doc() : CDigitalGeneratorDoc("YJQB9", IDS_APPLY_YJQB9, TRUE) {}

BOOL CYJQB9Doc::ReadPeers(CMainFrame* link)
{
    if (!ReadPeerClock(link, link->m_bSKN9Present, &CMainFrame::QuerySKN9ClockFamily, HDCLOCK_NO_SKN9, m_peerClockSKN9))
        return FALSE;
    if (!ReadPeerClock(link, link->m_bZU9Present, &CMainFrame::QueryZU9ClockFamily, HDCLOCK_FAILED, m_peerClockZU9))
        return FALSE;
    // An installed NAV9 is taken as SD without a query. A family outside the lists does not
    // keep the window from opening; only a failed link does.
    m_peerClockNAV9 = link->m_bNAV9Present ? HDCLOCK_SD : HDCLOCK_NO_NAV9;
    return ReadPeerClock(link, link->m_bYKUZ9Present, &CMainFrame::QueryYKUZ9ClockFamily, HDCLOCK_NO_YKUZ9,
                         m_peerClockYKUZ9);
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

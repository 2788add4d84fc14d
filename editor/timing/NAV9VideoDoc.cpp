#include "editor/timing/NAV9VideoDoc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CNAV9VideoDoc, CPagelessModuleDoc)

CNAV9VideoDoc::CNAV9VideoDoc() : CPagelessModuleDoc("NAV9", IDS_APPLY_NAV9_VIDEO, &CMainFrame::ClearNAV9VideoDocument)
{}

BOOL CNAV9VideoDoc::ReadPeers(CMainFrame* link)
{
    return ReadPeerClock(link, link->m_bSKN9Present, &CMainFrame::QuerySKN9ClockFamily, HDCLOCK_NO_SKN9,
                         m_skn9ClockFamily) &&
           ReadPeerClock(link, link->m_bZU9Present, &CMainFrame::QueryZU9ClockFamily, HDCLOCK_FAILED,
                         m_zu9ClockFamily) &&
           ReadPeerClock(link, link->m_bYJQB9Present, &CMainFrame::QueryYJQB9ClockFamily, HDCLOCK_UNKNOWN,
                         m_yjqb9ClockFamily) &&
           ReadPeerClock(link, link->m_bYKUZ9Present, &CMainFrame::QueryYKUZ9ClockFamily, HDCLOCK_NO_YKUZ9,
                         m_ykuz9ClockFamily);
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

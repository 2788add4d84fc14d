/*
 * Stands between the four tab pages and the document. Most page edits go straight from the message
 * map to a document setter, with the output or LTC index in wParam; format and signal have
 * handlers of their own because other pages must follow them. In the other direction the view
 * turns document hints into repaints or page messages, and after Apply it has timings read again.
 */
#include "editor/timing/NAV9VideoView.h"

#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

IMPLEMENT_DYNCREATE(CNAV9VideoView, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CNAV9VideoView, CModuleViewOf<CNAV9VideoDoc>)
    ON_MESSAGE(WM_NAV9V_FORMAT, &CNAV9VideoView::OnFormat)
    ON_MESSAGE(WM_NAV9V_SIGNAL, &CNAV9VideoView::OnSignal)
    ON_PAGE_EDIT(WM_NAV9V_BLANK, &CNAV9VideoDoc::SetBlankOnUnlock, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9V_BLACK1_INPUT, &CNAV9VideoDoc::SetBlack1Input, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9V_LINES, &CNAV9VideoDoc::SetTimingLines)
    ON_PAGE_EDIT(WM_NAV9V_COARSE, &CNAV9VideoDoc::SetTimingCoarse)
    ON_PAGE_EDIT(WM_NAV9V_FINE, &CNAV9VideoDoc::SetTimingFine)
    ON_PAGE_EDIT(WM_NAV9V_TC_SOURCE, &CNAV9VideoDoc::SetTimecodeSource)
    ON_PAGE_EDIT(WM_NAV9V_TC_OFFSET, &CNAV9VideoDoc::SetTimecodeOffset)
    ON_PAGE_EDIT(WM_NAV9V_VITC1_ENABLE, &CNAV9VideoDoc::SetVitc1Enable)
    ON_PAGE_EDIT(WM_NAV9V_VITC1_LINE, &CNAV9VideoDoc::SetVitc1Line)
    ON_PAGE_EDIT(WM_NAV9V_VITC2_ENABLE, &CNAV9VideoDoc::SetVitc2Enable)
    ON_PAGE_EDIT(WM_NAV9V_VITC2_LINE, &CNAV9VideoDoc::SetVitc2Line)
    ON_PAGE_EDIT(WM_NAV9V_DROP_FRAME, &CNAV9VideoDoc::SetDropFrame)
    ON_PAGE_EDIT(WM_NAV9V_LTC_SOURCE, &CNAV9VideoDoc::SetLtcSource)
    ON_PAGE_EDIT(WM_NAV9V_LTC_TYPE, &CNAV9VideoDoc::SetLtcType)
    ON_PAGE_EDIT(WM_NAV9V_LTC_OFFSET, &CNAV9VideoDoc::SetLtcOffset)
    ON_PAGE_EDIT(WM_NAV9V_LTC_LEVEL, &CNAV9VideoDoc::SetLtcLevel)
    ON_PAGE_EDIT(WM_NAV9V_LTC_DELAY, &CNAV9VideoDoc::SetLtcDelay)
    ON_PAGE_EDIT(WM_NAV9V_LTC1_INPUT, &CNAV9VideoDoc::SetLtc1Input, kFromWParam)
    ON_MESSAGE(WM_NAV9V_QUERY_TIMING, &CNAV9VideoView::OnQueryTiming)
    // The main frame sends the other modules' clock changes here; each lands in its peer member.
    ON_STORE_PEER_CLOCK(WM_SKN9_CLOCK_CHANGED, StorePeerClock1)
    ON_STORE_PEER_CLOCK(WM_ZU9_CLOCK_CHANGED, StorePeerClock2)
    ON_STORE_PEER_CLOCK(WM_YJQB9_CLOCK_CHANGED, StorePeerClock3)
    ON_STORE_PEER_CLOCK(WM_YKUZ9_CLOCK_CHANGED, StorePeerClock4)
END_MESSAGE_MAP()

CNAV9VideoView::CNAV9VideoView() : CModuleViewOf<CNAV9VideoDoc>(IDD_NAV9VIDEO_FORM)
{
    // The pages are members and already constructed here, but they may not have windows yet, which
    // is why the format and signal handlers test GetSafeHwnd() before they forward.
    AddPage(m_outputPage, IDD_NAV9VIDEO_OUTPUT, "Output");
    AddPage(m_timingPage, IDD_NAV9VIDEO_TIMING, "Timing");
    AddPage(m_timecodePage, IDD_NAV9VIDEO_TIMECODE, "Timecode");
    AddPage(m_ltcPage, IDD_NAV9VIDEO_LTC, "LTC");
}

LRESULT CNAV9VideoView::OnFormat(WPARAM wParam, LPARAM lParam)
{
    // The document changes first, so a page that looks at it while handling the forwarded message
    // finds the new format.
    if (CNAV9VideoDoc* doc = GetDocument()) doc->SetBlackFormat(static_cast<int>(wParam), static_cast<int>(lParam));
    // The Timing page's ranges and the Timecode page's VITC lines follow the format.
    if (m_timingPage.GetSafeHwnd()) m_timingPage.SendMessage(WM_NAV9V_FORMAT, wParam, lParam);
    if (m_timecodePage.GetSafeHwnd()) m_timecodePage.SendMessage(WM_NAV9V_FORMAT, wParam, lParam);
    return 0;
}

LRESULT CNAV9VideoView::OnSignal(WPARAM wParam, LPARAM lParam)
{
    if (CNAV9VideoDoc* doc = GetDocument()) doc->SetBlackSignal(static_cast<int>(wParam), static_cast<int>(lParam));
    // The signal goes to the Timing page alone; the Timecode page follows only the format.
    if (m_timingPage.GetSafeHwnd()) m_timingPage.SendMessage(WM_NAV9V_SIGNAL, wParam, lParam);
    return 0;
}

LRESULT CNAV9VideoView::OnQueryTiming(WPARAM wParam, LPARAM lParam)
{
    CNAV9VideoDoc* doc = GetDocument();
    auto* reply = reinterpret_cast<NAV9TimingReply*>(lParam);
    if (!doc || !reply) return 0;
    // The values are read into a local first, so on failure the caller gets 0 and its reply stays
    // as it was. The reply is the sender's own memory, so this message has to be sent and not
    // posted.
    NAV9TimingReply read;
    if (!doc->QueryOutputTiming(static_cast<int>(wParam), read.lines, read.coarse, read.fine)) return 0;
    *reply = read;
    return 1;
}

void CNAV9VideoView::OnModuleHint(LPARAM lHint, CObject*)
{
    // The hints are distinct numbers, so at most one of these tests matches in a call; the other
    // hints need nothing from the view itself.
    if (lHint == kNAV9HintFormat) Invalidate(TRUE);
    if (lHint == kNAV9HintBlack1Input) {
        if (m_timingPage.GetSafeHwnd()) m_timingPage.SendMessage(WM_NAV9V_BLACK1_INPUT, 0, 0);
        if (m_timecodePage.GetSafeHwnd()) m_timecodePage.SendMessage(WM_NAV9V_BLACK1_INPUT, 0, 0);
    }
}

void CNAV9VideoView::RefreshPagesAfterApply()
{
    CNAV9VideoDoc* doc = GetDocument();
    if (!doc) return;
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        // The test also clears the flag, so each format sent leads to one new read. If Apply sent
        // only Black 2's format, the Timing page gets a single message with index 1, and the rows
        // of Black 1 and Black 3 are left alone.
        if (doc->TestAndClearTimingRefresh(o))
            m_timingPage.SendMessage(WM_NAV9V_REREAD_TIMING, static_cast<WPARAM>(o), 0);
    }
}

/*
 * Routes edits from the ZU9 window's pages into its document and keeps the pages in step with each
 * other. Plain edits go straight from the message map to a document setter. A change of standard
 * or signal goes through a handler, which updates the document first and then passes the same
 * message to the pages that depend on it. After Apply the view tells the Timing page which outputs
 * to refresh, and timing reads are answered through a reply structure owned by the sender.
 */
#include "editor/analog/ZU9View.h"

#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

// The catalogue's ZU9 row hands out this runtime class, and creating a view from it needs the
// default constructor. The runtime class names CTabbedModuleView as its base, while the message
// map chains to CModuleViewOf<CZU9Doc>.
IMPLEMENT_DYNCREATE(CZU9View, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CZU9View, CModuleViewOf<CZU9Doc>)
    ON_MESSAGE(WM_ZU9_OUTPUT_STANDARD, &CZU9View::OnOutputStandard)
    ON_MESSAGE(WM_ZU9_OUTPUT_SIGNAL, &CZU9View::OnOutputSignal)
    ON_PAGE_EDIT(WM_ZU9_OUTPUT_LINES, &CZU9Doc::SetOutputLines)
    ON_PAGE_EDIT(WM_ZU9_OUTPUT_HORIZONTAL, &CZU9Doc::SetOutputHorizontal)
    ON_MESSAGE(WM_ZU9_READ_OUTPUT_TIMING, &CZU9View::OnReadOutputTiming)
    ON_PAGE_EDIT(WM_ZU9_TIME_SOURCE, &CZU9Doc::SetTimeSource)
    ON_PAGE_EDIT(WM_ZU9_TIMECODE_OFFSET, &CZU9Doc::SetTimecodeOffset)
    ON_PAGE_EDIT(WM_ZU9_VITC1_ENABLE, &CZU9Doc::SetVitc1Enable)
    ON_PAGE_EDIT(WM_ZU9_VITC2_ENABLE, &CZU9Doc::SetVitc2Enable)
    ON_PAGE_EDIT(WM_ZU9_VITC1_LINE, &CZU9Doc::SetVitc1Line)
    ON_PAGE_EDIT(WM_ZU9_VITC2_LINE, &CZU9Doc::SetVitc2Line)
    ON_PAGE_EDIT(WM_ZU9_DROP_FRAME, &CZU9Doc::SetDropFrame)
    ON_STORE_PEER_CLOCK(WM_SKN9_CLOCK_CHANGED, StorePeerClock2)
    ON_STORE_PEER_CLOCK(WM_NAV9_CLOCK_CHANGED, StorePeerClock3)
    ON_STORE_PEER_CLOCK(WM_YJQB9_CLOCK_CHANGED, StorePeerClock4)
    ON_STORE_PEER_CLOCK(WM_YKUZ9_CLOCK_CHANGED, StorePeerClock5)
END_MESSAGE_MAP()

CZU9View::CZU9View() : CModuleViewOf<CZU9Doc>(IDD_ZU9_FORM)
{
    // The order matters: TabCount gives only a number, so the page that may be left out has to be
    // added last.
    AddPage(m_outputPage, IDD_ZU9_OUTPUT, "Output");
    AddPage(m_timingPage, IDD_ZU9_TIMING, "Timing");
    AddPage(m_timecodePage, IDD_ZU9_TIMECODE, "Timecode");
}

int CZU9View::TabCount() const
{
    // The time code needs the NAV9 module's time and a module that inserts it.
    const CZU9Doc* doc = GetDocument();
    // Both conditions must hold for the third page: with a NAV9 clock family but m_bTimecode clear
    // the count is 2, and it is also 2 while there is no document.
    return doc && doc->m_nav9ClockFamily != HDCLOCK_NO_NAV9 && doc->m_bTimecode ? 3 : 2;
}

// The document takes the new standard before any page hears of it. SendMessage returns only after
// the page has handled the message, so a page that looks at the document meanwhile finds the
// setter already run.
LRESULT CZU9View::OnOutputStandard(WPARAM wParam, LPARAM lParam)
{
    if (CZU9Doc* doc = GetDocument()) doc->SetOutputStandard(static_cast<int>(wParam), static_cast<int>(lParam));
    // The timing limits and the VITC choices follow the standard.
    if (m_timingPage.GetSafeHwnd()) m_timingPage.SendMessage(WM_ZU9_OUTPUT_STANDARD, wParam, lParam);
    // A page without a window is skipped. Both parameters go on unchanged, so the page's handler
    // must read them the same way as this one.
    if (m_timecodePage.GetSafeHwnd()) m_timecodePage.SendMessage(WM_ZU9_OUTPUT_STANDARD, wParam, lParam);
    return 0;
}

// Works like OnOutputStandard, but only the Timing page is told.
LRESULT CZU9View::OnOutputSignal(WPARAM wParam, LPARAM lParam)
{
    if (CZU9Doc* doc = GetDocument()) doc->SetOutputSignal(static_cast<int>(wParam), static_cast<int>(lParam));
    // With HD sync the signal is the format, which sets the timing limits.
    if (m_timingPage.GetSafeHwnd()) m_timingPage.SendMessage(WM_ZU9_OUTPUT_SIGNAL, wParam, lParam);
    return 0;
}

// wParam is the output and lParam the address of the sender's OutputTimingReply, which the
// document fills in place. The structure must outlive the call, so the message has to be sent, not
// posted. The result is 1 when the document's read succeeds and 0 when it fails or when the
// document or the address is missing.
LRESULT CZU9View::OnReadOutputTiming(WPARAM wParam, LPARAM lParam)
{
    CZU9Doc* doc = GetDocument();
    auto* reply = reinterpret_cast<OutputTimingReply*>(lParam);
    if (!doc || !reply) return 0;
    return doc->ReadOutputTiming(static_cast<int>(wParam), &reply->m_lines, &reply->m_horizontal) ? 1 : 0;
}

void CZU9View::OnModuleHint(LPARAM lHint, CObject*)
{
    // Other hints are ignored here. TRUE also erases the background before the repaint.
    if (lHint == kZU9HintStandard) Invalidate(TRUE);
}

void CZU9View::RefreshPagesAfterApply()
{
    CZU9Doc* doc = GetDocument();
    if (!doc) return;
    // Each output is asked about separately, so only those the document reports for a re-read are
    // refreshed, with the output's index in wParam.
    for (int k = 0; k < kZU9Outputs; ++k) {
        if (doc->TakeReread(k)) m_timingPage.SendMessage(WM_ZU9_REFRESH_OUTPUT_TIMING, static_cast<WPARAM>(k), 0);
    }
}

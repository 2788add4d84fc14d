/*
 * Routes window messages between the three tab pages and the document. Most page edits go straight
 * from the message map to a document setter; the handlers written out below are the ones that
 * involve a second page or hand values back. For a re-read the page passes a pointer to its own
 * storage, the document does the read, and the result tells whether that storage was filled. After
 * an Apply the document's reread flags decide which pages are asked to refresh.
 */
#include "editor/analog/SKN9View.h"

#include "editor/analog/SKN9Doc.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

IMPLEMENT_DYNCREATE(CSKN9View, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CSKN9View, CModuleViewOf<CSKN9Doc>)
    ON_PAGE_EDIT(WM_SKN9_SOURCE, &CSKN9Doc::SetSource, kFromWParam)
    ON_PAGE_EDIT(WM_SKN9_GENLOCK_LINES, &CSKN9Doc::SetGenlockLines, kFromWParam)
    ON_PAGE_EDIT(WM_SKN9_LOCK_LOSS, &CSKN9Doc::SetLockLossAction, kFromWParam)
    ON_PAGE_EDIT(WM_SKN9_FRAME_RESET, &CSKN9Doc::SetFrameResetRate, kFromLParam)
    ON_PAGE_EDIT(WM_SKN9_GENLOCK_HORIZONTAL, &CSKN9Doc::SetGenlockHorizontal, kFromLParam)
    ON_MESSAGE(WM_SKN9_OUTPUT_STANDARD, &CSKN9View::OnOutputStandard)
    ON_PAGE_EDIT(WM_SKN9_OUTPUT_SIGNAL, &CSKN9Doc::SetOutputSignal)
    ON_PAGE_EDIT(WM_SKN9_OUTPUT_LINES, &CSKN9Doc::SetOutputLines)
    ON_PAGE_EDIT(WM_SKN9_OUTPUT_HORIZONTAL, &CSKN9Doc::SetOutputHorizontal)
    ON_MESSAGE(WM_SKN9_READ_OUTPUT_TIMING, &CSKN9View::OnReadOutputTiming)
    ON_MESSAGE(WM_SKN9_READ_GENLOCK_TIMING, &CSKN9View::OnReadGenlockTiming)
    ON_MESSAGE(WM_SKN9_READ_HD_SYNC, &CSKN9View::OnReadHdSync)
    ON_STORE_PEER_CLOCK(WM_ZU9_CLOCK_CHANGED, StorePeerClock1)
    ON_STORE_PEER_CLOCK(WM_NAV9_CLOCK_CHANGED, StorePeerClock2)
    ON_STORE_PEER_CLOCK(WM_YJQB9_CLOCK_CHANGED, StorePeerClock3)
    ON_STORE_PEER_CLOCK(WM_YKUZ9_CLOCK_CHANGED, StorePeerClock4)
END_MESSAGE_MAP()

CSKN9View::CSKN9View() : CModuleViewOf<CSKN9Doc>(IDD_SKN9_FORM)
{
    AddPage(m_genlockPage, IDD_SKN9_GENLOCK, "Genlock");
    AddPage(m_outputPage, IDD_SKN9_OUTPUT, "Output");
    AddPage(m_timingPage, IDD_SKN9_TIMING, "Timing");
}

LRESULT CSKN9View::OnOutputStandard(WPARAM wParam, LPARAM lParam)
{
    // The document takes the standard before the page hears of it, so a page that looks at the
    // document while handling the message finds the new value.
    if (CSKN9Doc* doc = GetDocument()) doc->SetOutputStandard(static_cast<int>(wParam), static_cast<int>(lParam));
    // The Timing page's limits follow the standard.
    if (m_timingPage.GetSafeHwnd()) m_timingPage.SendMessage(WM_SKN9_OUTPUT_STANDARD, wParam, lParam);
    return 0;
}

LRESULT CSKN9View::OnReadOutputTiming(WPARAM wParam, LPARAM lParam)
{
    CSKN9Doc* doc = GetDocument();
    auto* reply = reinterpret_cast<SKN9TimingReply*>(lParam);
    // 0 tells the page that its reply structure holds nothing to show; 1 that both values are
    // there.
    if (!doc || !reply) return 0;
    return doc->ReadOutputTiming(static_cast<int>(wParam), &reply->m_lines, &reply->m_horizontal) ? 1 : 0;
}

LRESULT CSKN9View::OnReadGenlockTiming(WPARAM, LPARAM lParam)
{
    CSKN9Doc* doc = GetDocument();
    auto* reply = reinterpret_cast<SKN9TimingReply*>(lParam);
    if (!doc || !reply) return 0;
    return doc->ReadGenlockTiming(&reply->m_lines, &reply->m_horizontal) ? 1 : 0;
}

LRESULT CSKN9View::OnReadHdSync(WPARAM wParam, LPARAM)
{
    CSKN9Doc* doc = GetDocument();
    // Here the pointer travels in wParam, unlike the two timing requests above, which use lParam.
    int* format = reinterpret_cast<int*>(wParam);
    if (!doc || !format) return 0;
    const int read = doc->ReadHdSyncFormat();
    // A negative format is a failed read; the page's variable keeps its old value.
    if (read < 0) return 0;
    *format = read;
    return 1;
}

void CSKN9View::OnModuleHint(LPARAM lHint, CObject*)
{
    if (lHint == kSKN9HintFrameReset || lHint == kSKN9HintOutputStandard) Invalidate(TRUE);
}

void CSKN9View::RefreshPagesAfterApply()
{
    CSKN9Doc* doc = GetDocument();
    if (!doc) return;
    // SendMessage returns only when the page has handled the request, so the refreshes run one
    // after another.
    if (doc->TakeHdSyncReread()) m_genlockPage.SendMessage(WM_SKN9_CHECK_HD_SYNC, 0, 0);
    if (doc->TakeGenlockReread()) m_genlockPage.SendMessage(WM_SKN9_REFRESH_GENLOCK_TIMING, 0, 0);
    for (int o = 0; o < kSKN9Outputs; ++o) {
        if (doc->TakeOutputReread(o)) m_timingPage.SendMessage(WM_SKN9_REFRESH_OUTPUT_TIMING, static_cast<WPARAM>(o), 0);
    }
}

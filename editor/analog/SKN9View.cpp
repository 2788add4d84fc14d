#include "editor/analog/SKN9View.h"

#include "editor/analog/SKN9Doc.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

IMPLEMENT_DYNCREATE(CSKN9View, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CSKN9View, CTabbedModuleView)
    ON_MESSAGE(WM_SKN9_SOURCE, &CSKN9View::OnSource)
    ON_MESSAGE(WM_SKN9_GENLOCK_LINES, &CSKN9View::OnGenlockLines)
    ON_MESSAGE(WM_SKN9_LOCK_LOSS, &CSKN9View::OnLockLoss)
    ON_MESSAGE(WM_SKN9_FRAME_RESET, &CSKN9View::OnFrameReset)
    ON_MESSAGE(WM_SKN9_GENLOCK_HORIZONTAL, &CSKN9View::OnGenlockHorizontal)
    ON_MESSAGE(WM_SKN9_OUTPUT_STANDARD, &CSKN9View::OnOutputStandard)
    ON_MESSAGE(WM_SKN9_OUTPUT_SIGNAL, &CSKN9View::OnOutputSignal)
    ON_MESSAGE(WM_SKN9_OUTPUT_LINES, &CSKN9View::OnOutputLines)
    ON_MESSAGE(WM_SKN9_OUTPUT_HORIZONTAL, &CSKN9View::OnOutputHorizontal)
    ON_MESSAGE(WM_SKN9_READ_OUTPUT_TIMING, &CSKN9View::OnReadOutputTiming)
    ON_MESSAGE(WM_SKN9_READ_GENLOCK_TIMING, &CSKN9View::OnReadGenlockTiming)
    ON_MESSAGE(WM_SKN9_READ_HD_SYNC, &CSKN9View::OnReadHdSync)
    ON_STORE_PEER_CLOCK(WM_ZU9_CLOCK_CHANGED, StorePeerClock1)
    ON_STORE_PEER_CLOCK(WM_NAV9_CLOCK_CHANGED, StorePeerClock2)
    ON_STORE_PEER_CLOCK(WM_YJQB9_CLOCK_CHANGED, StorePeerClock3)
    ON_STORE_PEER_CLOCK(WM_YKUZ9_CLOCK_CHANGED, StorePeerClock4)
END_MESSAGE_MAP()

CSKN9View::CSKN9View() : CTabbedModuleView(IDD_SKN9_FORM)
{
    AddPage(m_genlockPage, IDD_SKN9_GENLOCK, "Genlock");
    AddPage(m_outputPage, IDD_SKN9_OUTPUT, "Output");
    AddPage(m_timingPage, IDD_SKN9_TIMING, "Timing");
}

CSKN9Doc* CSKN9View::GetDocument() const
{
    return dynamic_cast<CSKN9Doc*>(m_pDocument);
}

namespace {
int Int(WPARAM value)
{
    return static_cast<int>(static_cast<LPARAM>(value));
}
double Seconds(LPARAM address)
{
    const double* value = reinterpret_cast<const double*>(address);
    return value ? *value : 0.0;
}
}  // namespace

LRESULT CSKN9View::OnSource(WPARAM wParam, LPARAM)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetSource(Int(wParam));
    return 0;
}

LRESULT CSKN9View::OnGenlockLines(WPARAM wParam, LPARAM)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetGenlockLines(Int(wParam));
    return 0;
}

LRESULT CSKN9View::OnLockLoss(WPARAM wParam, LPARAM)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetLockLossAction(Int(wParam));
    return 0;
}

LRESULT CSKN9View::OnFrameReset(WPARAM, LPARAM lParam)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetFrameResetRate(Seconds(lParam));
    return 0;
}

LRESULT CSKN9View::OnGenlockHorizontal(WPARAM, LPARAM lParam)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetGenlockHorizontal(Seconds(lParam));
    return 0;
}

LRESULT CSKN9View::OnOutputStandard(WPARAM wParam, LPARAM lParam)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetOutputStandard(Int(wParam), static_cast<int>(lParam));
    // The Timing page's limits follow the standard.
    if (m_timingPage.GetSafeHwnd()) m_timingPage.SendMessage(WM_SKN9_OUTPUT_STANDARD, wParam, lParam);
    return 0;
}

LRESULT CSKN9View::OnOutputSignal(WPARAM wParam, LPARAM lParam)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetOutputSignal(Int(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CSKN9View::OnOutputLines(WPARAM wParam, LPARAM lParam)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetOutputLines(Int(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CSKN9View::OnOutputHorizontal(WPARAM wParam, LPARAM lParam)
{
    if (CSKN9Doc* doc = GetDocument()) doc->SetOutputHorizontal(Int(wParam), Seconds(lParam));
    return 0;
}

LRESULT CSKN9View::OnReadOutputTiming(WPARAM wParam, LPARAM lParam)
{
    CSKN9Doc* doc = GetDocument();
    auto* reply = reinterpret_cast<SKN9TimingReply*>(lParam);
    if (!doc || !reply) return 0;
    return doc->ReadOutputTiming(Int(wParam), &reply->m_lines, &reply->m_horizontal) ? 1 : 0;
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
    int* format = reinterpret_cast<int*>(wParam);
    if (!doc || !format) return 0;
    const int read = doc->ReadHdSyncFormat();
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
    if (doc->TakeHdSyncReread()) m_genlockPage.SendMessage(WM_SKN9_CHECK_HD_SYNC, 0, 0);
    if (doc->TakeGenlockReread()) m_genlockPage.SendMessage(WM_SKN9_REFRESH_GENLOCK_TIMING, 0, 0);
    for (int o = 0; o < kSKN9Outputs; ++o) {
        if (doc->TakeOutputReread(o)) m_timingPage.SendMessage(WM_SKN9_REFRESH_OUTPUT_TIMING, static_cast<WPARAM>(o), 0);
    }
}

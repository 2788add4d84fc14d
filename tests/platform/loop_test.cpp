// Message delivery: synchronous and re-entrant sends, the queue, blocking waits, other threads,
// timers on the fake clock, message boxes from any thread.
#include <atomic>
#include <thread>

#include "fixture.h"

namespace {
// The tests drive a popup window, CTarget, whose handlers write short words into a trace, and they
// judge delivery by the order of those words. A sent message runs its handler before the call
// returns; posted messages and timers wait in the queue until drv.Pump, drv.Advance or a modal
// loop takes them out. Time is the fake clock, so waits of many seconds cost little real time.
// trace.take() hands over the text and empties it, so each check sees only what came since the
// last one.
constexpr UINT WM_PING = WM_USER + 1;
constexpr UINT WM_RELAY = WM_USER + 2;
constexpr UINT kModal = 5201;

class CTarget : public CWnd {
public:
    explicit CTarget(Trace& t) : trace(t) {}
    Trace& trace;
    int depth = 0;
    // Runs inside the ping handler, before the result goes back to the sender, so a test can act
    // while a send is still open.
    std::function<void()> onPing;
    afx_msg LRESULT OnPing(WPARAM w, LPARAM)
    {
        trace("ping" + std::to_string(w));
        if (onPing) onPing();
        // Ten times the argument, so 4 answers 40 and a real answer differs from the 0 that a
        // destroyed window gives.
        return static_cast<LRESULT>(w) * 10;
    }
    // Re-enters itself: a report that comes back to the same window within the first call.
    afx_msg LRESULT OnRelay(WPARAM w, LPARAM)
    {
        trace("in" + std::to_string(w));
        // The nested send must finish before "out" is written, so w = 2 gives in2 in1 in0 out0
        // out1 out2.
        if (w > 0) SendMessage(WM_RELAY, w - 1);
        trace("out" + std::to_string(w));
        return 1;
    }
    afx_msg void OnTimer(UINT_PTR id) { trace("timer" + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTarget, CWnd)
    ON_MESSAGE(WM_PING, &CTarget::OnPing)
    ON_MESSAGE(WM_RELAY, &CTarget::OnRelay)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class LoopTest : public PlatformTest {
protected:
    LoopTest() : wnd(trace) { EXPECT_TRUE(wnd.Create(nullptr, "target", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0)); }
    // Must stay declared before wnd: members are built in this order, and wnd takes a reference to
    // it.
    Trace trace;
    CTarget wnd;
};

TEST_F(LoopTest, SendIsSynchronousAndReentrantPostWaitsForTheLoop)
{
    EXPECT_EQ(wnd.SendMessage(WM_PING, 4), 40);
    wnd.SendMessage(WM_RELAY, 2);
    EXPECT_EQ(trace.take(), "ping4 in2 in1 in0 out0 out1 out2");
    wnd.PostMessage(WM_PING, 1);
    wnd.PostMessage(WM_PING, 2);
    EXPECT_EQ(trace.take(), "");
    drv.Pump();
    EXPECT_EQ(trace.take(), "ping1 ping2");
}

TEST_F(LoopTest, BlockingWaitHoldsPostedMessagesAndLetsItsOwnTimerThrough)
{
    // What a blocking receive does: a thread timer as its time-out, and waits in slices.
    wnd.PostMessage(WM_PING, 7);
    // Falls due many times during the 30 s wait, yet shows up once in the trace afterwards: missed
    // ticks are not queued one by one.
    wnd.SetTimer(5, 1000);
    const UINT_PTR timeout = ::SetTimer(nullptr, 0, 30000, nullptr);
    ASSERT_NE(timeout, 0u);
    const std::int64_t start = AfxClockNowMs();
    bool timedOut = false;
    // The bound on slices ends the test with a failure, not a hang, should the time-out never
    // arrive.
    for (int slice = 0; slice < 100000 && !timedOut; ++slice) {
        AfxBlockingWait(10);
        MSG msg;
        // HWND_THREAD_MESSAGES matches only messages without a window, so the window's timer 5 is
        // not picked up here. The first look leaves the message queued until its id is known to be
        // ours.
        if (PeekMessage(&msg, HWND_THREAD_MESSAGES, WM_TIMER, WM_TIMER, PM_NOREMOVE) && msg.wParam == timeout) {
            PeekMessage(&msg, HWND_THREAD_MESSAGES, WM_TIMER, WM_TIMER, PM_REMOVE);
            timedOut = true;
        }
    }
    ::KillTimer(nullptr, timeout);
    EXPECT_TRUE(timedOut);
    EXPECT_GE(AfxClockNowMs() - start, 30000);
    EXPECT_EQ(trace.take(), "");  // neither the posted message nor the window's timer ran
    drv.Pump();
    EXPECT_EQ(trace.take(), "ping7 timer5");
    wnd.KillTimer(5);
}

TEST_F(LoopTest, TimersRunOnTheFakeClock)
{
    wnd.SetTimer(1, 100);
    wnd.SetTimer(2, 250);
    drv.Advance(99);
    EXPECT_EQ(trace.take(), "");
    // The clock goes from 99 to 500: timer 1 is due at 100, 200, 300, 400 and 500, timer 2 at 250
    // and 500. At 500 both are due and timer 1 comes first.
    drv.Advance(401);
    EXPECT_EQ(trace.take(), "timer1 timer1 timer2 timer1 timer1 timer1 timer2");
    wnd.KillTimer(1);
    AfxAdvanceFakeClock(250);  // timer 2 falls due and waits in the queue ...
    wnd.KillTimer(2);          // ... and goes with its timer
    drv.Pump();
    EXPECT_EQ(trace.take(), "");

    const UINT_PTR id = ::SetTimer(nullptr, 0, 50, nullptr);
    drv.Advance(50);  // a thread timer has no window: nothing dispatches it ...
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    // Unlike Advance, this moves the clock without pumping, so the timer message is still there to
    // be read.
    AfxAdvanceFakeClock(50);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));  // ... it is read by id
    EXPECT_EQ(msg.wParam, id);
    EXPECT_EQ(msg.hwnd, nullptr);
    ::KillTimer(nullptr, id);
}

TEST_F(LoopTest, SendFromAnotherThreadIsAnsweredDuringAModalDialog)
{
    RegisterDialog(kModal, {Ctl(WC_BUTTON, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, "Cancel")});
    std::atomic<LRESULT> answer{0};
    std::thread worker;
    CDialog dlg(kModal);
    wnd.onPing = [&] { dlg.EndDialog(IDOK); };
    // The worker starts from inside the open dialog, so its send arrives while this thread sits in
    // DoModal. The ping handler then ends that dialog.
    drv.OnModal(kModal,
                [&](CDialog&) { worker = std::thread([&] { answer = ::SendMessage(wnd.m_hWnd, WM_PING, 3, 0); }); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The dialog can close before the worker has stored its answer, so the join must come before
    // the read.
    worker.join();
    EXPECT_EQ(answer.load(), 30);
    EXPECT_EQ(trace.take(), "ping3");
}

TEST_F(LoopTest, MessageBoxFromAnotherThreadIsShownByTheUiThread)
{
    drv.ExpectBox("from the worker", IDYES);
    std::atomic<int> answer{0};
    std::thread::id shownOn;
    drv.SetBoxObserver([&](const MessageBoxRequest& r) {
        shownOn = std::this_thread::get_id();
        EXPECT_TRUE(r.fromOtherThread);
    });
    std::thread worker([&] { answer = AfxMessageBox("from the worker", MB_YESNO); });
    // The worker stays blocked until this thread shows the box, so joining before pumping would
    // deadlock. 0 can stand for "no answer yet" because IDYES is not 0.
    EXPECT_TRUE(drv.PumpUntil([&] { return answer.load() != 0; }));
    worker.join();
    EXPECT_EQ(answer.load(), IDYES);
    EXPECT_EQ(shownOn, std::this_thread::get_id());
}

TEST_F(LoopTest, DestroyedWindowsReceiveNothing)
{
    // Kept aside because the window object gives up its handle when it is destroyed.
    HWND h = wnd.m_hWnd;
    wnd.PostMessage(WM_PING, 1);
    wnd.DestroyWindow();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(::SendMessage(h, WM_PING, 1, 0), 0);
    EXPECT_FALSE(::PostMessage(h, WM_PING, 1, 0));
    drv.Pump();
    EXPECT_EQ(trace.take(), "");
}
}  // namespace

namespace {
TEST_F(LoopTest, AModalDialogThatNothingEndsIsReportedNotHung)
{
    RegisterDialog(kModal + 1, {Ctl(WC_BUTTON, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, "Cancel")});
    // Without a handler the failures are collected in Failures() and do not fail this test.
    drv.SetFailureHandler(nullptr);
    drv.SetIdleLimitMs(50);
    drv.SetFakeTimeLimitMs(5000);
    wnd.SetTimer(9, 1000);  // a timer that keeps the loop busy but never ends the dialog
    drv.OnModal(kModal + 1, [](CDialog&) {});
    CDialog dlg(kModal + 1);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(drv.Failures().size(), 1u);
    EXPECT_NE(drv.Failures()[0].find("fake time"), std::string::npos);
    wnd.KillTimer(9);
    trace.take();
    // Second round with the timer gone: nothing keeps the loop busy now, and the dialog still ends
    // with IDCANCEL and one more failure.
    CDialog quiet(kModal + 1);
    drv.OnModal(kModal + 1, [](CDialog&) {});
    EXPECT_EQ(quiet.DoModal(), IDCANCEL);
    EXPECT_EQ(drv.Failures().size(), 2u);
}
}  // namespace

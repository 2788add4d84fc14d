// Queues, cross-thread sends, timers, the clock, the UI service and the presenters.
#include "platform/msgloop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/presenter.h"
#include "platform/wnd_impl.h"

namespace platform_detail {

// ---- clock ------------------------------------------------------------------------------------
namespace {
std::atomic<bool> g_fakeClock{false};
std::atomic<std::int64_t> g_fakeNow{0};

std::int64_t RealNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// ---- queues -----------------------------------------------------------------------------------
struct SentItem {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    void (*fn)(void*) = nullptr;  // a call instead of a message
    void* context = nullptr;
    LRESULT result = 0;
    bool done = false;
};

struct ThreadQueue {
    std::thread::id tid;
    std::mutex m;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<SentItem*> sent;
    bool quit = false;
    int quitCode = 0;
};

namespace {
std::mutex g_queuesMutex;
std::map<std::thread::id, std::shared_ptr<ThreadQueue>> g_queues;
// The UI thread is kept in function-local statics: a program's global application object names
// it during static initialisation, before this file's own globals would be initialised.
// A default id means none named yet.
struct UiThreadState {
    std::atomic<std::thread::id> id{std::thread::id()};
};
UiThreadState& UiState()
{
    static UiThreadState state;
    return state;
}

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    std::thread::id owner;
    std::int64_t interval = 0;
    std::int64_t due = 0;
    bool pending = false;  // a WM_TIMER for it waits in the queue
};
std::mutex g_timersMutex;
std::vector<Timer> g_timers;
UINT_PTR g_nextThreadTimerId = 0x7F00;

// Blocking-wait bookkeeping of the UI thread (see AfxBlockingWait).
int g_blockingIdleCalls = 0;
std::atomic<bool (*)()> g_peerBusy{nullptr};
std::int64_t g_lastBlockingWaitReal = 0;
}  // namespace

std::shared_ptr<ThreadQueue> QueueOf(std::thread::id tid)
{
    std::lock_guard<std::mutex> lock(g_queuesMutex);
    auto& q = g_queues[tid];
    if (!q) {
        q = std::make_shared<ThreadQueue>();
        q->tid = tid;
    }
    return q;
}

ThreadQueue& CurrentQueue()
{
    thread_local std::shared_ptr<ThreadQueue> q = QueueOf(std::this_thread::get_id());
    return *q;
}

void SetUiThread(std::thread::id tid)
{
    UiState().id.store(tid);
}

std::thread::id UiThread()
{
    UiThreadState& ui = UiState();
    std::thread::id id = ui.id.load();
    if (id == std::thread::id() && ui.id.compare_exchange_strong(id, std::this_thread::get_id()))
        return std::this_thread::get_id();
    return id;
}

static bool UiThreadKnown(std::thread::id* id)
{
    const std::thread::id known = UiState().id.load();
    if (known == std::thread::id()) return false;
    *id = known;
    return true;
}

static void WakeUi(std::thread::id target)
{
    std::thread::id ui;
    if (UiThreadKnown(&ui) && target == ui) AfxGetUiService()->Wake();
}

static void PostTo(ThreadQueue& q, const MSG& msg, bool front = false)
{
    {
        std::lock_guard<std::mutex> lock(q.m);
        if (front)
            q.posted.push_front(msg);
        else
            q.posted.push_back(msg);
    }
    q.cv.notify_all();
    WakeUi(q.tid);
}

// Turns the calling thread's (or tid's) due timers into WM_TIMER messages.
static void GenerateDueTimers(std::thread::id tid)
{
    std::vector<MSG> toPost;
    const std::int64_t now = AfxClockNowMs();
    {
        std::lock_guard<std::mutex> lock(g_timersMutex);
        for (Timer& t : g_timers) {
            if (t.owner != tid || t.pending || t.due > now) continue;
            t.pending = true;
            t.due += t.interval;
            if (t.due <= now) t.due = now + t.interval;
            MSG m;
            m.hwnd = t.hwnd;
            m.message = WM_TIMER;
            m.wParam = t.id;
            m.time = static_cast<DWORD>(now);
            toPost.push_back(m);
        }
    }
    if (toPost.empty()) return;
    auto q = QueueOf(tid);
    for (const MSG& m : toPost) PostTo(*q, m);
}

static void TimerRetrieved(const MSG& m)
{
    if (m.message != WM_TIMER) return;
    const std::int64_t now = AfxClockNowMs();
    std::lock_guard<std::mutex> lock(g_timersMutex);
    for (Timer& t : g_timers)
        if (t.hwnd == m.hwnd && t.id == m.wParam && t.owner == std::this_thread::get_id()) {
            t.pending = false;
            // A timer that was overdue for several periods fires once, then a period later.
            if (t.due <= now) t.due = now + t.interval;
        }
}

// Handles the sends and calls other threads queued for the calling thread.
bool ProcessSent()
{
    ThreadQueue& q = CurrentQueue();
    bool any = false;
    for (;;) {
        SentItem* item = nullptr;
        {
            std::lock_guard<std::mutex> lock(q.m);
            if (q.sent.empty()) break;
            item = q.sent.front();
            q.sent.pop_front();
        }
        any = true;
        LRESULT r = 0;
        if (item->fn)
            item->fn(item->context);
        else if (CWnd* w = CWnd::FromHandle(item->hwnd))
            r = w->WindowProc(item->message, item->wParam, item->lParam);
        std::shared_ptr<ThreadQueue> sender;
        {
            std::lock_guard<std::mutex> lock(q.m);
            item->result = r;
            item->done = true;
        }
        q.cv.notify_all();
    }
    return any;
}

// Queues item for thread target and waits until it was handled, handling sends addressed to the
// calling thread meanwhile (two threads sending to each other must not lock up).
static void SendAcross(std::thread::id target, SentItem& item)
{
    auto q = QueueOf(target);
    {
        std::lock_guard<std::mutex> lock(q->m);
        q->sent.push_back(&item);
    }
    q->cv.notify_all();
    WakeUi(target);
    ThreadQueue& mine = CurrentQueue();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(q->m);
            if (q->cv.wait_for(lock, std::chrono::milliseconds(5), [&] { return item.done; })) return;
        }
        bool hasMine;
        {
            std::lock_guard<std::mutex> lock(mine.m);
            hasMine = !mine.sent.empty();
        }
        if (hasMine) ProcessSent();
    }
}

bool QueueHasWork()
{
    ThreadQueue& q = CurrentQueue();
    GenerateDueTimers(std::this_thread::get_id());
    std::lock_guard<std::mutex> lock(q.m);
    return !q.posted.empty() || !q.sent.empty() || q.quit;
}

bool QuitPending(int* code)
{
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> lock(q.m);
    if (code) *code = q.quitCode;
    return q.quit && q.posted.empty();
}

void RemoveTimersOf(HWND hwnd)
{
    std::lock_guard<std::mutex> lock(g_timersMutex);
    g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   g_timers.end());
}

void ResetBlockingGrace()
{
    g_blockingIdleCalls = 0;
}

// ---- presenters -------------------------------------------------------------------------------
std::vector<IPresenter*> g_presenters;

}  // namespace platform_detail

using namespace platform_detail;

// ---- public API -------------------------------------------------------------------------------

std::int64_t AfxClockNowMs()
{
    return g_fakeClock ? g_fakeNow.load() : RealNowMs();
}

void AfxUseFakeClock(bool fake)
{
    if (fake && !g_fakeClock) g_fakeNow = RealNowMs();
    if (!fake && g_fakeClock) {
        // Timers keep their remaining time when the clock changes.
        std::lock_guard<std::mutex> lock(g_timersMutex);
        const std::int64_t shift = RealNowMs() - g_fakeNow.load();
        for (Timer& t : g_timers) t.due += shift;
    }
    g_fakeClock = fake;
}

bool AfxIsFakeClock()
{
    return g_fakeClock;
}

void AfxAdvanceFakeClock(std::int64_t ms)
{
    if (!g_fakeClock || ms < 0) return;
    g_fakeNow += ms;
    std::vector<std::thread::id> owners;
    {
        std::lock_guard<std::mutex> lock(g_timersMutex);
        for (const Timer& t : g_timers)
            if (std::find(owners.begin(), owners.end(), t.owner) == owners.end()) owners.push_back(t.owner);
    }
    for (auto tid : owners) GenerateDueTimers(tid);
}

std::int64_t AfxNextTimerDueInMs()
{
    const auto me = std::this_thread::get_id();
    const std::int64_t now = AfxClockNowMs();
    std::int64_t best = -1;
    std::lock_guard<std::mutex> lock(g_timersMutex);
    for (const Timer& t : g_timers) {
        if (t.owner != me || t.pending) continue;
        std::int64_t left = std::max<std::int64_t>(0, t.due - now);
        if (best < 0 || left < best) best = left;
    }
    return best;
}

bool AfxIsUiThread()
{
    // Asking claims the UI thread only for the process's main thread: a worker waiting in a
    // socket must never become the UI thread.
    std::thread::id ui;
    if (!UiThreadKnown(&ui)) {
        if (::syscall(SYS_gettid) != ::getpid()) return false;
        ui = UiThread();
    }
    return ui == std::this_thread::get_id();
}

void AfxSetUiThread()
{
    SetUiThread(std::this_thread::get_id());
}

void AfxCallOnUiThread(void (*fn)(void*), void* context)
{
    if (UiThread() == std::this_thread::get_id()) {
        fn(context);
        return;
    }
    SentItem item;
    item.fn = fn;
    item.context = context;
    SendAcross(UiThread(), item);
}

static bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi)
{
    if (hwnd == HWND_THREAD_MESSAGES) {
        if (m.hwnd != nullptr) return false;
    } else if (hwnd && m.hwnd != hwnd)
        return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    ProcessSent();
    GenerateDueTimers(std::this_thread::get_id());
    ThreadQueue& q = CurrentQueue();
    MSG found;
    bool have = false;
    {
        std::lock_guard<std::mutex> lock(q.m);
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
            found = *it;
            have = true;
            if (removeFlags & PM_REMOVE) q.posted.erase(it);
            break;
        }
        if (!have && q.quit && Matches(MSG{nullptr, WM_QUIT, 0, 0, 0, {}}, nullptr, filterMin, filterMax) &&
            (!hwnd || hwnd == HWND_THREAD_MESSAGES)) {
            found = MSG{};
            found.message = WM_QUIT;
            found.wParam = static_cast<WPARAM>(q.quitCode);
            have = true;
            if (removeFlags & PM_REMOVE) q.quit = false;
        }
    }
    if (!have) return FALSE;
    if (removeFlags & PM_REMOVE) TimerRetrieved(found);
    if (msg) *msg = found;
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    for (;;) {
        if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message != WM_QUIT;
        ThreadQueue& q = CurrentQueue();
        if (AfxIsUiThread()) {
            LoopWait wait;
            wait.kind = LoopWait::MainLoop;
            wait.timeoutMs = AfxIsFakeClock() ? -1 : AfxNextTimerDueInMs();
            if (!AfxGetUiService()->WaitForWork(wait)) {
                msg->message = WM_QUIT;
                return FALSE;
            }
            continue;
        }
        std::int64_t next = AfxNextTimerDueInMs();
        std::unique_lock<std::mutex> lock(q.m);
        auto ready = [&] { return !q.posted.empty() || !q.sent.empty() || q.quit; };
        if (next < 0)
            q.cv.wait_for(lock, std::chrono::milliseconds(50), ready);
        else
            q.cv.wait_for(lock, std::chrono::milliseconds(std::min<std::int64_t>(next, 50)), ready);
    }
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    UINT vk = static_cast<UINT>(msg->wParam);
    UINT ch = 0;
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE)
        ch = vk;
    else if (vk >= 'A' && vk <= 'Z')
        ch = (GetKeyStateShift() ? vk : vk + 32);
    else if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB)
        ch = vk;
    if (!ch) return FALSE;
    MSG c = *msg;
    c.message = WM_CHAR;
    c.wParam = ch;
    PostTo(CurrentQueue(), c, true);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg) return 0;
    ResetBlockingGrace();
    CWnd* w = CWnd::FromHandle(msg->hwnd);
    if (!w) return 0;
    return w->WindowProc(msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::thread::id owner;
    if (!WindowOwner(hwnd, &owner)) return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(AfxClockNowMs());
    PostTo(*QueueOf(owner), m);
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::thread::id owner;
    if (!WindowOwner(hwnd, &owner)) return 0;
    if (owner == std::this_thread::get_id()) {
        CWnd::Impl* impl = ImplOf(hwnd);
        CWnd* w = impl ? impl->wrapper : nullptr;
        if (!w) return 0;
        // A control the program has not bound an object of its own to keeps the layer's object,
        // whose class handles nothing: its window procedure would only reach the built-in one.
        // Commands and notifications still take the whole route (the sending child's reflection).
        if (w == impl->layerObject.get() && message != WM_COMMAND && message != WM_NOTIFY &&
            LayerClassHasNoHandlers(w))
            return ControlDefProc(w, impl, message, wParam, lParam);
        return w->WindowProc(message, wParam, lParam);
    }
    SentItem item;
    item.hwnd = hwnd;
    item.message = message;
    item.wParam = wParam;
    item.lParam = lParam;
    SendAcross(owner, item);
    return item.result;
}

void PostQuitMessage(int exitCode)
{
    ThreadQueue& q = CurrentQueue();
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.quit = true;
        q.quitCode = exitCode;
    }
    q.cv.notify_all();
    WakeUi(q.tid);
}

BOOL IsWindow(HWND hwnd)
{
    std::thread::id owner;
    return WindowOwner(hwnd, &owner) ? TRUE : FALSE;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC)
{
    std::thread::id owner = std::this_thread::get_id();
    if (hwnd && !WindowOwner(hwnd, &owner)) return 0;
    if (owner == std::this_thread::get_id() && AfxIsUiThread()) ResetBlockingGrace();
    std::lock_guard<std::mutex> lock(g_timersMutex);
    if (!hwnd && idEvent == 0) idEvent = ++g_nextThreadTimerId;
    if (hwnd && idEvent == 0) idEvent = 0;  // a window timer may use id 0 like any other
    const std::int64_t interval = std::max<std::int64_t>(1, elapseMs);
    for (Timer& t : g_timers) {
        if (t.hwnd == hwnd && t.id == idEvent && (hwnd || t.owner == owner)) {
            t.interval = interval;
            t.due = AfxClockNowMs() + interval;
            return hwnd ? idEvent : idEvent;
        }
    }
    Timer t;
    t.hwnd = hwnd;
    t.id = idEvent;
    t.owner = owner;
    t.interval = interval;
    t.due = AfxClockNowMs() + interval;
    g_timers.push_back(t);
    WakeUi(owner);
    return hwnd ? (idEvent ? idEvent : 1) : idEvent;
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent)
{
    std::thread::id owner = std::this_thread::get_id();
    if (hwnd && !WindowOwner(hwnd, &owner)) {
        RemoveTimersOf(hwnd);
        return FALSE;
    }
    if (owner == std::this_thread::get_id() && AfxIsUiThread()) ResetBlockingGrace();
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(g_timersMutex);
        for (auto it = g_timers.begin(); it != g_timers.end(); ++it) {
            if (it->hwnd == hwnd && it->id == idEvent && (hwnd || it->owner == owner)) {
                g_timers.erase(it);
                found = true;
                break;
            }
        }
    }
    // A WM_TIMER of a killed timer that still waits in the queue is dropped with it.
    auto q = QueueOf(owner);
    std::lock_guard<std::mutex> lock(q->m);
    q->posted.erase(
        std::remove_if(q->posted.begin(), q->posted.end(),
                       [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == idEvent; }),
        q->posted.end());
    return found ? TRUE : FALSE;
}

namespace {
// Sanitizer builds run several times slower, the peer's thread included: its answer gets a
// grace to match before fake time jumps to the next timer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kInstrumentedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kInstrumentedBuild = true;
#else
constexpr bool kInstrumentedBuild = false;
#endif
#else
constexpr bool kInstrumentedBuild = false;
#endif
}  // namespace

void AfxBlockingWait(int sliceMs)
{
    ProcessSent();
    if (AfxIsUiThread()) AfxGetUiService()->BlockingWaitSlice(sliceMs);
    if (!AfxIsFakeClock()) {
        GenerateDueTimers(std::this_thread::get_id());
        return;
    }
    // With the fake clock the wait should not cost real time, but a peer on another thread (the
    // simulated instrument) may still be about to answer: the first calls of a wait let only a
    // slice pass each; after that the clock jumps to the next timer.
    const std::int64_t real = RealNowMs();
    if (real - g_lastBlockingWaitReal > 100) g_blockingIdleCalls = 0;
    g_lastBlockingWaitReal = real;
    // A peer that says it is still working is about to answer, however long the machine keeps
    // it from running: the wait goes on in real slices, and its grace starts once the peer is idle.
    if (bool (*busy)() = g_peerBusy.load(); busy && busy()) {
        g_blockingIdleCalls = 0;
        GenerateDueTimers(std::this_thread::get_id());
        return;
    }
    constexpr int kGraceCalls = kInstrumentedBuild ? 100 : 20;
    std::int64_t next = AfxNextTimerDueInMs();
    std::int64_t step = std::max(1, sliceMs);
    if (next >= 0 && (next <= step || g_blockingIdleCalls >= kGraceCalls)) step = next;
    ++g_blockingIdleCalls;
    AfxAdvanceFakeClock(step);
    GenerateDueTimers(std::this_thread::get_id());
}

void AfxSetPeerBusyProbe(bool (*busy)())
{
    g_peerBusy.store(busy);
}

BOOL AfxPumpMessage()
{
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return FALSE;
    if (msg.message == WM_QUIT) return FALSE;
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    if (!AfxPreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return TRUE;
}

int AfxPumpPending()
{
    int n = 0;
    while (AfxPumpMessage()) ++n;
    if (ProcessSent()) ++n;
    return n;
}

// ---- UI service -------------------------------------------------------------------------------
namespace {
// Before a program or test installs its own: answers every box with its first button, cancels
// choosers, and waits on a condition variable.
class DefaultUiService : public IUiService {
public:
    int ShowMessageBox(const MessageBoxRequest& r) override
    {
        switch (r.buttons) {
        case MB_OKCANCEL: return IDOK;
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        case MB_RETRYCANCEL: return IDRETRY;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        default: return IDOK;
        }
    }
    BOOL ChooseFile(FileChooserRequest&) override { return FALSE; }
    BOOL ChooseFolder(FolderChooserRequest&) override { return FALSE; }
    bool WaitForWork(const LoopWait& wait) override
    {
        std::unique_lock<std::mutex> lock(m_m);
        auto pred = [&] { return m_woken; };
        if (wait.timeoutMs >= 0)
            m_cv.wait_for(lock, std::chrono::milliseconds(wait.timeoutMs), pred);
        else
            m_cv.wait_for(lock, std::chrono::milliseconds(100), pred);
        m_woken = false;
        return true;
    }
    void Wake() override
    {
        {
            std::lock_guard<std::mutex> lock(m_m);
            m_woken = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_m;
    std::condition_variable m_cv;
    bool m_woken = false;
};

DefaultUiService& DefaultService()
{
    static DefaultUiService s;
    return s;
}
std::atomic<IUiService*> g_service{nullptr};
}  // namespace

void AfxSetUiService(IUiService* service)
{
    g_service = service;
}

IUiService* AfxGetUiService()
{
    IUiService* s = g_service.load();
    return s ? s : &DefaultService();
}

void AfxAddPresenter(IPresenter* presenter)
{
    if (presenter && std::find(g_presenters.begin(), g_presenters.end(), presenter) == g_presenters.end())
        g_presenters.push_back(presenter);
}

void AfxRemovePresenter(IPresenter* presenter)
{
    g_presenters.erase(std::remove(g_presenters.begin(), g_presenters.end(), presenter), g_presenters.end());
}

/*
 * Implements waits, events and worker threads on the C++ standard library. Register puts a shared
 * Waitable in a mutex-guarded table and hands out its key as the HANDLE; the other calls go back
 * from handle to object through Lookup. Whoever holds the shared pointer, such as a waiter or a
 * running thread, keeps the object alive after CloseHandle removes its entry. The table mutex is
 * released before an object's own mutex is taken, so a blocked wait does not hold up other
 * handles. A thread stores its exit code before it signals.
 */
#include "platform/thread.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <future>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <sys/syscall.h>
#include <unordered_map>

namespace {

// One waitable object: signalled state under a mutex, with the thread's exit code.
struct Waitable {
    enum class Kind { thread, event };
    explicit Waitable(Kind k, bool manual, bool initial) : kind(k), manualReset(manual), signalled(initial) {}
    Kind kind;
    bool manualReset;
    bool signalled;
    DWORD exitCode = STILL_ACTIVE;
    std::mutex mutex;
    std::condition_variable cv;
};

std::mutex g_tableMutex;
std::unordered_map<std::uintptr_t, std::shared_ptr<Waitable>> g_table;
std::uintptr_t g_nextHandle = 0x100;

HANDLE Register(std::shared_ptr<Waitable> obj)
{
    std::lock_guard lock(g_tableMutex);
    // Ids run 0x100, 0x104, 0x108 and are not handed out again after a close, so a stale handle
    // misses in the table instead of naming a newer object.
    std::uintptr_t id = g_nextHandle;
    g_nextHandle += 4;
    g_table.emplace(id, std::move(obj));
    return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<Waitable> Lookup(HANDLE h)
{
    std::lock_guard lock(g_tableMutex);
    auto it = g_table.find(reinterpret_cast<std::uintptr_t>(h));
    return it == g_table.end() ? nullptr : it->second;
}

void Signal(Waitable& w)
{
    {
        std::lock_guard lock(w.mutex);
        w.signalled = true;
    }
    // A manual-reset object stays signalled, so all waiters may pass. With auto-reset the first
    // waiter to wake clears the flag, so waking more would be pointless.
    if (w.manualReset)
        w.cv.notify_all();
    else
        w.cv.notify_one();
}

}  // namespace

DWORD WaitForSingleObject(HANDLE hObject, DWORD dwMilliseconds)
{
    std::shared_ptr<Waitable> w = Lookup(hObject);
    if (!w) return WAIT_FAILED;
    std::unique_lock lock(w->mutex);
    // The predicate covers spurious wakeups and a signal that came before the wait. With a timeout
    // of 0 it makes the call a plain poll.
    auto ready = [&] { return w->signalled; };
    if (dwMilliseconds == INFINITE)
        w->cv.wait(lock, ready);
    else if (!w->cv.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), ready))
        return WAIT_TIMEOUT;
    // Still under the lock, so a single waiter consumes an auto-reset signal. Two SetEvent calls
    // with no wait between them release one waiter, not two.
    if (!w->manualReset) w->signalled = false;
    return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE hObject)
{
    std::lock_guard lock(g_tableMutex);
    return g_table.erase(reinterpret_cast<std::uintptr_t>(hObject)) == 1 ? TRUE : FALSE;
}

BOOL GetExitCodeThread(HANDLE hThread, DWORD* lpExitCode)
{
    std::shared_ptr<Waitable> w = Lookup(hThread);
    if (!w || w->kind != Waitable::Kind::thread || lpExitCode == nullptr) return FALSE;
    std::lock_guard lock(w->mutex);
    *lpExitCode = w->exitCode;
    return TRUE;
}

HANDLE CreateEvent(void*, BOOL bManualReset, BOOL bInitialState, LPCTSTR)
{
    return Register(std::make_shared<Waitable>(Waitable::Kind::event, bManualReset != FALSE, bInitialState != FALSE));
}

BOOL SetEvent(HANDLE hEvent)
{
    std::shared_ptr<Waitable> w = Lookup(hEvent);
    if (!w || w->kind != Waitable::Kind::event) return FALSE;
    Signal(*w);
    return TRUE;
}

BOOL ResetEvent(HANDLE hEvent)
{
    std::shared_ptr<Waitable> w = Lookup(hEvent);
    if (!w || w->kind != Waitable::Kind::event) return FALSE;
    std::lock_guard lock(w->mutex);
    w->signalled = false;
    return TRUE;
}

void Sleep(DWORD dwMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

// ---------------------------------------------------------------- sync objects

CSyncObject::~CSyncObject()
{
    if (m_hObject != nullptr) CloseHandle(m_hObject);
}

// A timeout and an invalid handle both give FALSE. Success on an auto-reset event also uses up its
// signal.
BOOL CSyncObject::Lock(DWORD dwTimeout)
{
    return WaitForSingleObject(m_hObject, dwTimeout) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset)
{
    m_hObject = CreateEvent(nullptr, bManualReset, bInitiallyOwn, nullptr);
}

// ---------------------------------------------------------------- threads

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr) CloseHandle(m_hThread);
}

void CWinThread::Run()
{
    // The lambda copies this pointer, so the exit code and the signal have a target even once the
    // handle is closed.
    std::shared_ptr<Waitable> w = Lookup(m_hThread);
    AFX_THREADPROC pfn = m_pfn;
    LPVOID param = m_param;
    m_started = true;
    // The thread waits until its id is stored here: a short thread function could otherwise
    // end and delete this object first.
    std::promise<DWORD> id;
    std::future<DWORD> idReady = id.get_future();
    auto go = std::make_shared<std::promise<void>>();
    std::shared_future<void> goReady = go->get_future().share();
    std::thread([this, w, pfn, param, &id, goReady] {
        id.set_value(GetCurrentThreadId());
        goReady.wait();
        UINT code = pfn(param);
        // Read the flag before signalling: once the waiter wakes it may delete this object.
        const bool autoDelete = m_bAutoDelete != FALSE;
        {
            std::lock_guard lock(w->mutex);
            w->exitCode = code;
        }
        if (autoDelete) delete this;
        // Works on w alone, since this object may be gone. Waiters that looked the handle up
        // earlier still wake.
        Signal(*w);
    }).detach();
    m_nThreadID = idReady.get();
    go->set_value();
}

DWORD CWinThread::ResumeThread()
{
    if (m_started) return 0;
    Run();
    return 1;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int, UINT, DWORD dwCreateFlags, void*)
{
    if (pfnThreadProc == nullptr) return nullptr;
    auto* t = new CWinThread();
    t->m_pfn = pfnThreadProc;
    t->m_param = pParam;
    // Manual-reset, so every wait after the thread has ended succeeds, not just the first.
    t->m_hThread = Register(std::make_shared<Waitable>(Waitable::Kind::thread, true, false));
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0) t->Run();
    return t;
}

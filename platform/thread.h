// Worker threads, events and waits with the framework's surface.
//
// A HANDLE names a waitable object (a thread or an event) through a process-wide table, so a
// handle that was closed, or whose thread object deleted itself, fails a wait cleanly
// (WAIT_FAILED) instead of touching freed memory; a wait already under way keeps its object
// alive until it returns.
#pragma once

#include "platform/wintypes.h"

typedef void* HANDLE;
typedef void* LPVOID;
typedef UINT (*AFX_THREADPROC)(LPVOID);

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_SUSPENDED = 0x4;
constexpr int THREAD_PRIORITY_NORMAL = 0;

// Waits until the object is signalled (a thread: it has ended; an event: it is set) or the
// time, in milliseconds, has passed. WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE hObject, DWORD dwMilliseconds);
// Drops the handle; the object itself lives on while a thread runs or a wait holds it.
BOOL CloseHandle(HANDLE hObject);
// STILL_ACTIVE while the thread runs, then the value its function returned.
BOOL GetExitCodeThread(HANDLE hThread, DWORD* lpExitCode);

// Events. Manual-reset events stay set until reset; auto-reset events release one waiter.
HANDLE CreateEvent(void* security, BOOL bManualReset, BOOL bInitialState, LPCTSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);

void Sleep(DWORD dwMilliseconds);
DWORD GetCurrentThreadId();

class CSyncObject {
public:
    virtual ~CSyncObject();
    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() { return TRUE; }
    operator HANDLE() const { return m_hObject; }
    HANDLE m_hObject = nullptr;

protected:
    CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
};

class CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE);
    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
};

// A thread started by AfxBeginThread. With m_bAutoDelete (the default) the object deletes
// itself when the thread function returns; its handle then stops being valid, so a caller
// that wants to wait for the end clears m_bAutoDelete (start suspended, clear, resume) and
// deletes the object after the wait.
class CWinThread {
public:
    virtual ~CWinThread();
    DWORD ResumeThread();

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, void*);
    CWinThread() = default;
    void Run();
    AFX_THREADPROC m_pfn = nullptr;
    LPVOID m_param = nullptr;
    bool m_started = false;
};

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);

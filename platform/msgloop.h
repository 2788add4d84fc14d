// Message queues, the message loop primitives, timers and the replaceable clock.
//
// Every thread gets its own queue on first use. Windows belong to the thread that created them
// (the UI thread); PostMessage puts a message into that thread's queue, SendMessage calls the
// window procedure at once when called on the owning thread and otherwise blocks the caller until
// the owning thread has handled it (it does so whenever it looks at its queue: GetMessage,
// PeekMessage, modal loops, AfxBlockingWait).
//
// Timers: SetTimer with a window posts WM_TIMER(id) to that window's thread; SetTimer(NULL, 0, ..)
// makes a thread timer whose WM_TIMER carries hwnd NULL and the returned id in wParam. WM_TIMER is
// generated when due by whoever looks at the queue, at most one pending per timer. Time comes from
// the platform clock: the real monotonic clock, or a fake clock that only moves when told to
// (tests), so a 30 s time-out can run instantly.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/wintypes.h"
#include "platform/winconst.h"

// A window handle. Handles are never reused, so a handle of a destroyed window stays invalid.
typedef struct HWND__* HWND;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};
typedef MSG* LPMSG;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE   0x0001
// Window filter of PeekMessage/GetMessage that matches only messages without a window: those
// posted to the thread itself, such as the WM_TIMER of a thread timer. A blocking call looking for
// its own time-out uses it, so a window's timer message queued before it cannot hide it.
#define HWND_THREAD_MESSAGES (reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)))

// Looks into the calling thread's queue without waiting. Messages are matched by window (NULL: any
// window or none; HWND_THREAD_MESSAGES: none) and by message number range (0, 0: every message). Due timers are turned into
// WM_TIMER first; messages sent from other threads are handled before it returns.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);

// Waits for the next message of the calling thread. FALSE when it is WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);

// Turns a key-down of a character key into the matching WM_CHAR (posted at the queue's front).
BOOL TranslateMessage(const MSG* msg);

// Calls the window procedure of msg->hwnd (nothing for a destroyed window or hwnd NULL).
LRESULT DispatchMessage(const MSG* msg);

// Queue of the thread that owns hwnd; FALSE when hwnd is not a window. Callable from any thread.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Synchronous call of hwnd's window procedure; from another thread it blocks until the owning
// thread handled it (also while that thread runs a modal loop). 0 when hwnd is not a window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Posts WM_QUIT to the calling thread's queue.
void PostQuitMessage(int exitCode);

BOOL IsWindow(HWND hwnd);

// Timers (see above). `callback` must be NULL: timer procedures are not supported, WM_TIMER is.
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC callback = nullptr);
BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);

// Called again and again by a blocking call (a socket receive or connect) while it waits.
// Handles painting and messages sent from other threads only: no input, no posted message, no
// timer message is dispatched; timers still become due and their WM_TIMER waits in the queue, where
// the blocking call can look for its own with PeekMessage(.., WM_TIMER, WM_TIMER, ..).
// Real clock: returns at once (the caller itself waits up to sliceMs, in poll()).
// Fake clock: advances the fake clock to the next due timer, or by sliceMs when none falls
// within the slice, and posts the due WM_TIMER messages, so the caller sees its time-out at once.
// While the peer probe (below) says a peer of this process is still at work, no fake time passes.
void AfxBlockingWait(int sliceMs);
// A peer on another thread of this process that a blocking call may be waiting for (a simulated
// device in a test): `busy` tells whether it is still working on what it was sent. Only the
// fake clock asks it; nullptr removes it.
void AfxSetPeerBusyProbe(bool (*busy)());

// ---- clock ------------------------------------------------------------------------------------
// Milliseconds of the platform clock (monotonic; its zero point means nothing).
std::int64_t AfxClockNowMs();
// Switches the process to the fake clock (starting where the real one stands) or back.
void AfxUseFakeClock(bool fake);
bool AfxIsFakeClock();
// Moves the fake clock forward (no effect on the real clock) and posts the timers that fell due.
void AfxAdvanceFakeClock(std::int64_t ms);
// Milliseconds until the next timer of the calling thread falls due; -1 when there is none.
std::int64_t AfxNextTimerDueInMs();

// ---- UI thread --------------------------------------------------------------------------------
// The UI thread is the thread that constructed the application object or the test driver (else
// the first thread that created a window or showed a box). Message boxes and modal choosers
// called from other threads are shown by it. Asking makes the caller the UI thread only when none
// is set yet and the caller is the process's main thread; a worker thread never becomes it.
bool AfxIsUiThread();
// Makes the calling thread the UI thread (tests and programs that start without an app object).
void AfxSetUiThread();
// Runs fn on the UI thread and waits for it (directly when already there).
void AfxCallOnUiThread(void (*fn)(void*), void* context);

// Handles one message of the calling thread's queue if there is one (pre-translate chain, then
// TranslateMessage and DispatchMessage). FALSE when the queue had nothing or held WM_QUIT (which
// stays in the queue).
BOOL AfxPumpMessage();
// Handles every message that is pending now, and the timers already due; returns how many.
int AfxPumpPending();

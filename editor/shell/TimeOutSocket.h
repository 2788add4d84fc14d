// The instrument link's socket: a blocking socket whose receive can be cancelled by a thread
// timer, so a reply that never comes does not hang the editor.
#pragma once

#include "platform/socket.h"
#include "platform/wintypes.h"

#include <cstdint>

class CTimeOutSocket : public CSocket {
public:
    CTimeOutSocket() = default;
    ~CTimeOutSocket() override;

    // Starts a thread timer (no window) of nMilliseconds; the receive waiting when it falls
    // due is cancelled. Returns the timer id (0 when no timer could be made).
    UINT_PTR SetReceiveTimer(UINT nMilliseconds);
    void KillReceiveTimer();

    // Reads and drops whatever the peer has already delivered, without waiting. Returns the
    // number of bytes dropped.
    int DiscardPendingInput();

    // Takes count bytes that a peek has already seen (they are there, so this never waits).
    int TakeReceived(void* buffer, int count);

    UINT_PTR m_nTimerID = 0;

private:
    // Platform-clock time (ms) at which the running timer falls due. A timer message of
    // another timer queued ahead of ours cannot hide the time-out this way.
    std::int64_t m_deadlineMs = 0;

protected:
    // Consulted while a blocking call waits: our own timer cancels the call; anything else is
    // left to the base, which only repaints.
    BOOL OnMessagePending() override;
};

// The instrument link's socket: a blocking socket whose receive can be cancelled by a thread
// timer, so a reply that never comes does not hang the editor.
#pragma once

#include "platform/socket.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>

class CTimeOutSocket : public CSocket {
public:
    CTimeOutSocket() = default;
    ~CTimeOutSocket() override;

    // Sets a deadline nMilliseconds from now: the receive waiting when it falls due is
    // cancelled. The thread timer (no window) that stands for it is only started once a receive
    // has waited a first slice in vain, so a reply that is already on its way costs no timer.
    void SetReceiveTimer(UINT nMilliseconds);
    void KillReceiveTimer();

    // The next line as received, without its LF (CR and NUL are left to the caller). Waits for
    // bytes as a blocking receive does (cancelled by the timer), then takes all that have
    // arrived at once: a line costs one receive, not one per byte. Bytes after the LF wait in
    // the socket's own buffer for the next line, as they would in the socket. FALSE with the
    // socket error set when the receive fails or the peer closed. A line that keeps coming
    // without its end is given up like one that does not come, with WSAEINTR, once the
    // deadline has passed (bytes that keep arriving never let a receive wait, so the timer alone
    // would not end it), and with WSAEMSGSIZE once it has grown past kMaxLineBytes. What had
    // come of a line that is given up is dropped.
    BOOL TakeLine(std::string& line);

    // Far above any reply of the instrument (the longest, a file catalogue, holds some kB), and
    // small enough that a line without an end cannot eat the editor's memory.
    static constexpr size_t kMaxLineBytes = 1u << 20;

    // Also drops what was received and not yet taken: a new connection starts with nothing
    // of the old one.
    void Close() override;

    UINT_PTR m_nTimerID = 0;

private:
    // Platform-clock time (ms) at which the receive times out, while m_deadlineSet. A timer
    // message of another timer queued ahead of ours cannot hide the time-out this way.
    std::int64_t m_deadlineMs = 0;
    bool m_deadlineSet = false;
    // Received bytes not yet taken as a line.
    std::string m_received;
    size_t m_receivedAt = 0;

protected:
    // Consulted while a blocking call waits: our own timer cancels the call; anything else is
    // left to the base, which only repaints.
    BOOL OnMessagePending() override;
};

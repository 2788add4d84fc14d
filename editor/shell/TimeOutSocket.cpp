#include "editor/shell/TimeOutSocket.h"

#include <cstring>

#include "platform/msgloop.h"

CTimeOutSocket::~CTimeOutSocket()
{
    KillReceiveTimer();
}

void CTimeOutSocket::SetReceiveTimer(UINT nMilliseconds)
{
    KillReceiveTimer();
    m_deadlineMs = AfxClockNowMs() + nMilliseconds;
    m_deadlineSet = true;
}

void CTimeOutSocket::KillReceiveTimer()
{
    m_deadlineSet = false;
    if (m_nTimerID != 0) {
        ::KillTimer(nullptr, m_nTimerID);
        m_nTimerID = 0;
    }
}

BOOL CTimeOutSocket::TakeLine(std::string& line)
{
    line.clear();
    const size_t lf = m_received.find('\n', m_receivedAt);
    if (lf != std::string::npos) {
        line.append(m_received, m_receivedAt, lf - m_receivedAt);
        m_receivedAt = lf + 1;
        return TRUE;
    }
    line.append(m_received, m_receivedAt, std::string::npos);
    m_received.clear();
    m_receivedAt = 0;
    for (;;) {
        char block[512];
        const int n = CSocket::Receive(block, sizeof block);
        if (n <= 0) {
            // Timed out or cancelled (the reply may still come), closed by the peer (its own
            // error code) or failed.
            line.clear();
            return FALSE;
        }
        // Most blocks hold one whole line: it goes straight to the caller, and only what follows
        // its LF is kept.
        const char* end = static_cast<const char*>(std::memchr(block, '\n', static_cast<size_t>(n)));
        if (!end) {
            line.append(block, static_cast<size_t>(n));
            const bool tooLong = line.size() > kMaxLineBytes;
            if (tooLong || (m_deadlineSet && AfxClockNowMs() >= m_deadlineMs)) {
                line.clear();
                WSASetLastError(tooLong ? WSAEMSGSIZE : WSAEINTR);
                return FALSE;
            }
            continue;
        }
        line.append(block, static_cast<size_t>(end - block));
        const char* rest = end + 1;
        m_received.assign(rest, static_cast<size_t>(block + n - rest));
        return TRUE;
    }
}

void CTimeOutSocket::Close()
{
    CSocket::Close();
    m_received.clear();
    m_receivedAt = 0;
}

BOOL CTimeOutSocket::OnMessagePending()
{
    if (m_deadlineSet) {
        const std::int64_t left = m_deadlineMs - AfxClockNowMs();
        // The wait has lasted a slice: from now on a timer stands for the deadline, so a
        // clock that runs from timer to timer (a test's) reaches it.
        if (m_nTimerID == 0 && left > 0) m_nTimerID = ::SetTimer(nullptr, 0, static_cast<UINT>(left), nullptr);
        MSG msg;
        if (m_nTimerID != 0 && ::PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE) &&
            msg.hwnd == nullptr && msg.wParam == m_nTimerID) {
            ::PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE);
            CancelBlockingCall();
            return FALSE;
        }
        if (left <= 0) {
            CancelBlockingCall();
            return FALSE;
        }
    }
    return CSocket::OnMessagePending();
}

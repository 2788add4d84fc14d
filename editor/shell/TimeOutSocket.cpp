#include "editor/shell/TimeOutSocket.h"

#include "platform/msgloop.h"

CTimeOutSocket::~CTimeOutSocket()
{
    KillReceiveTimer();
}

UINT_PTR CTimeOutSocket::SetReceiveTimer(UINT nMilliseconds)
{
    KillReceiveTimer();
    m_nTimerID = ::SetTimer(nullptr, 0, nMilliseconds, nullptr);
    m_deadlineMs = AfxClockNowMs() + nMilliseconds;
    return m_nTimerID;
}

void CTimeOutSocket::KillReceiveTimer()
{
    if (m_nTimerID != 0) {
        ::KillTimer(nullptr, m_nTimerID);
        m_nTimerID = 0;
    }
}

int CTimeOutSocket::DiscardPendingInput()
{
    if (m_hSocket == INVALID_SOCKET) return 0;
    const int savedError = WSAGetLastError();
    int dropped = 0;
    char buffer[512];
    for (;;) {
        // A single attempt that does not wait: whatever is already here goes, nothing more.
        int n = CAsyncSocket::Receive(buffer, sizeof buffer);
        if (n <= 0) break;
        dropped += n;
    }
    WSASetLastError(savedError);
    return dropped;
}

int CTimeOutSocket::TakeReceived(void* buffer, int count)
{
    return CAsyncSocket::Receive(buffer, count);
}

BOOL CTimeOutSocket::OnMessagePending()
{
    if (m_nTimerID != 0) {
        MSG msg;
        if (::PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE) && msg.hwnd == nullptr &&
            msg.wParam == m_nTimerID) {
            ::PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE);
            CancelBlockingCall();
            return FALSE;
        }
        if (AfxClockNowMs() >= m_deadlineMs) {
            CancelBlockingCall();
            return FALSE;
        }
    }
    return CSocket::OnMessagePending();
}

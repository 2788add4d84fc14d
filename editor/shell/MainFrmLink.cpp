// The instrument link of the main frame: one TCP connection to port 5000, command lines out,
// reply lines in under a 30-second time-out, and the status-bar helpers every read uses.
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/shell/MainFrm.h"
#include "editor/shell/ModuleSettings.h"
#include "editor/shell/Mirvane.h"

namespace {

const UINT kInstrumentPort = 5000;
const UINT kReplyTimeoutMs = 30000;

const char* SocketErrorText(int code)
{
    switch (code) {
    case WSAEINVAL: return "Socket not bound";
    case WSAEWOULDBLOCK: return "Error: WSAEWOULDBLOCK";
    case WSAEINPROGRESS: return "Socket is blocked.";
    case WSAENOTSOCK: return "Descriptor is not socket.";
    case WSAEMSGSIZE: return "Error: WSAEMSGSIZE";
    case WSAEOPNOTSUPP: return "Error: WSAEOPNOTSUPP";
    case WSAENETDOWN: return "Network sub-system invalid";
    case WSAECONNABORTED: return "Connection aborted. (Timeout, etc...)";
    case WSAECONNRESET: return "Connection closed by foreign host.";
    case WSAENOTCONN: return "Socket is not connected.";
    case WSAESHUTDOWN: return "Socket is shutdown";
    case WSANOTINITIALISED: return "Socket not initialized";
    default: return "Socket error.";
    }
}

}  // namespace

BOOL CMainFrame::Connect()
{
    if (m_bConnected) return TRUE;
    CString host;
    if (CMirvaneApp* app = dynamic_cast<CMirvaneApp*>(AfxGetApp())) host = app->GetTargetHost();
    SetStatusText("Connecting...");
    CWaitCursor wait;
    if (!m_socket.Create()) {
        AfxMessageBox("Cannot create Socket.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (!m_socket.Connect(host, kInstrumentPort)) {
        m_socket.Close();
        AfxMessageBox("Cannot connect to \"" + host + "\"", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    m_bConnected = TRUE;
    return TRUE;
}

BOOL CMainFrame::Disconnect()
{
    m_socket.Close();
    m_bConnected = FALSE;
    m_repliesOwed = 0;
    m_silencesAfterOwed = 0;
    return TRUE;
}

BOOL CMainFrame::SendText(std::string_view command)
{
    m_sendBuffer.assign(command);
    m_sendBuffer += "\r\n";
    const int length = static_cast<int>(m_sendBuffer.size());
    if (m_socket.Send(m_sendBuffer.data(), length) == length) return TRUE;
    // The link is not opened again: every later command fails with its own box.
    ShowSocketError();
    Disconnect();
    return FALSE;
}

BOOL CMainFrame::ReceiveLine(CString& reply)
{
    reply.Empty();
    m_socket.SetReceiveTimer(kReplyTimeoutMs);  // one deadline for the whole line
    std::string& line = reply.str();
    const bool owedBefore = m_repliesOwed > 0;
    while (m_socket.TakeLine(line)) {
        if (m_repliesOwed > 0) {
            // The late reply of a query that timed out: it answers nothing that is asked now.
            --m_repliesOwed;
            continue;
        }
        m_socket.KillReceiveTimer();
        m_silencesAfterOwed = 0;
        // A reply ends in CR LF: its last CR goes at once, and only a line that holds another CR
        // or a NUL is rewritten.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::memchr(line.data(), '\r', line.size()) || std::memchr(line.data(), '\0', line.size())) {
            std::erase_if(line, [](char byte) { return byte == '\r' || byte == '\0'; });
        }
        return TRUE;
    }
    // This query's reply may still come: it is owed from now on. When the wait ran out right
    // after every owed reply had come, either this reply is late as well or one of those lines
    // was this reply and an owed one never comes. The first time it is taken for late; the second
    // time in a row an owed reply is given up, so one that never comes costs two queries, not
    // every query after it.
    const bool owedCame = owedBefore && m_repliesOwed == 0;
    m_silencesAfterOwed = owedCame ? m_silencesAfterOwed + 1 : 0;
    if (m_silencesAfterOwed >= 2) {
        m_silencesAfterOwed = 0;
    } else {
        ++m_repliesOwed;
    }
    const int error = WSAGetLastError();
    if (error == WSAEINTR) AfxMessageBox("Waited for 30 Seconds to receive response from RK950", MB_OK);
    WSASetLastError(error);
    ShowSocketError();
    reply.Empty();
    m_socket.KillReceiveTimer();
    return TRUE;
}

BOOL CMainFrame::QueryText(std::string_view command, CString& reply)
{
    if (!SendText(command)) return FALSE;
    return ReceiveLine(reply);
}

BOOL CMainFrame::NextField(CString& reply)
{
    return NextReplyField(reply);
}

void CMainFrame::ShowSocketError()
{
    AfxMessageBox(SocketErrorText(WSAGetLastError()), MB_OK | MB_ICONERROR);
}

BOOL CMainFrame::SetStatusText(LPCTSTR text)
{
    return m_wndStatusBar.SetPaneText(0, text, TRUE);
}

BOOL CMainFrame::CreateStatusProgress(CProgressCtrl& progress, DWORD style, LPCTSTR text)
{
    if (!m_wndStatusBar.GetSafeHwnd()) return FALSE;
    CRect rect;
    m_wndStatusBar.GetItemRect(0, &rect);
    // With a text the bar takes the right quarter, so the text stays readable on the left.
    if (text) rect.left = rect.right - (rect.left + rect.right) / 4;
    progress.Create(style | WS_CHILD | WS_VISIBLE, rect, &m_wndStatusBar, static_cast<UINT>(-1));
    if (text) m_wndStatusBar.SetPaneText(0, text, TRUE);
    return TRUE;
}

namespace {

// Two digits for 0 to 9 ("0" and the first character), else the text's first two characters.
void AppendTwoDigits(std::string& out, const char* field)
{
    if (AfxAtoi(field) < 10) {
        out += '0';
        out.append(field, std::min<size_t>(1, std::strlen(field)));
    } else {
        out.append(field, std::min<size_t>(2, std::strlen(field)));
    }
}

}  // namespace

void CMainFrame::FormatTimecode(char* buffer)
{
    const size_t kSize = 260;
    char copy[kSize];
    std::memcpy(copy, buffer, kSize);
    copy[kSize - 1] = '\0';
    std::memset(buffer, 0, kSize);

    std::string out;
    const int hours = AfxAtoi(copy);
    if (hours >= 0) {
        AppendTwoDigits(out, copy);
    } else if (-hours < 10) {
        out += "-0";
        out.append(copy + 1, std::min<size_t>(1, std::strlen(copy + 1)));
    } else {
        out.append(copy, std::min<size_t>(3, std::strlen(copy)));
    }
    out += ':';

    const char* field = std::strchr(copy, ',');
    if (field) {
        ++field;
        AppendTwoDigits(out, field);  // minutes
        out += ':';
        field = std::strchr(field, ',');
        if (field) {
            ++field;
            AppendTwoDigits(out, field);  // seconds
            field = std::strchr(field, ',');
            if (field) {
                ++field;
                out += ':';
                AppendTwoDigits(out, field);  // frames
            }
        }
    }
    std::memcpy(buffer, out.data(), std::min(out.size(), kSize - 1));
}

// The instrument link of the main frame: one TCP connection to port 5000, command lines out,
// reply lines in under a 30-second time-out, and the status-bar helpers every read uses.
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/ModuleSettings.h"
#include "editor/shell/Mirvane.h"

namespace {

const UINT kInstrumentPort = 5000;
const UINT kReplyTimeoutMs = 30000;
const char kIdentificationQuery[] = "*IDN?";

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
    m_bOutOfStep = FALSE;
    m_identificationsOwed = 0;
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
    ReadReply(reply, false);
    return TRUE;
}

bool CMainFrame::ReadReply(CString& reply, bool identification)
{
    reply.Empty();
    m_socket.SetReceiveTimer(kReplyTimeoutMs);  // one deadline for the whole line
    std::string& line = reply.str();
    while (m_socket.TakeLine(line)) {
        // A reply ends in CR LF: its last CR goes at once, and only a line that holds another CR
        // or a NUL is rewritten.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::memchr(line.data(), '\r', line.size()) || std::memchr(line.data(), '\0', line.size())) {
            std::erase_if(line, [](char byte) { return byte == '\r' || byte == '\0'; });
        }
        if (m_identificationsOwed > 0 && IsIdentificationReply(line)) {
            // Only an identification query is answered so. When the link waits for one, the
            // first that comes ends the stale lines: whatever was sent after the query it answers
            // is another identification query or the query to come. Otherwise it is the late
            // reply of such a query and answers nothing asked now.
            --m_identificationsOwed;
            if (!identification) continue;
        } else if (identification) {
            continue;  // the late reply of a query asked before the identification
        }
        m_socket.KillReceiveTimer();
        return true;
    }
    // The reply may still come, or never: from now on a line no longer tells which query it
    // answers, until the next query has brought the link back in step.
    const int error = WSAGetLastError();
    if (error == WSAEINTR) {
        m_bOutOfStep = TRUE;
        AfxMessageBox("Waited for 30 Seconds to receive response from RK950", MB_OK);
    }
    WSASetLastError(error);
    ShowSocketError();
    reply.Empty();
    m_socket.KillReceiveTimer();
    return false;
}

BOOL CMainFrame::QueryText(std::string_view command, CString& reply)
{
    if (m_bOutOfStep) {
        // Replies carry nothing that names their query, so after a wait ran out the link asks
        // for the instrument's identification, which no other query gives, and drops every line
        // up to its reply; only then is this query's reply the next line. When that reply does
        // not come either, the query is not sent and the next one tries again.
        if (!SendText(kIdentificationQuery)) return FALSE;
        ++m_identificationsOwed;
        if (!ReadReply(reply, true)) return TRUE;
        m_bOutOfStep = FALSE;
    }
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

// The instrument link of the main frame: one TCP connection to port 5000, command lines out,
// reply lines in under a 30-second time-out, and the status-bar helpers every read uses.
#include <algorithm>
#include <cctype>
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

// Whether the line selects the module that the commands after it reach ("INST:SEL \"KU9:1\"").
bool IsModuleSelection(std::string_view line)
{
    constexpr std::string_view kSelect = "INST:SEL ";
    if (!line.empty() && line.front() == ':') line.remove_prefix(1);
    if (line.size() < kSelect.size()) return false;
    for (size_t i = 0; i < kSelect.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(line[i])) != kSelect[i]) return false;
    }
    return true;
}

}  // namespace

BOOL CMainFrame::Connect()
{
    if (m_bConnected) return TRUE;
    SetStatusText("Connecting...");
    if (!OpenConnection()) return FALSE;
    m_bConnected = TRUE;
    return TRUE;
}

BOOL CMainFrame::OpenConnection()
{
    CString host;
    if (CMirvaneApp* app = dynamic_cast<CMirvaneApp*>(AfxGetApp())) host = app->GetTargetHost();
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
    return TRUE;
}

BOOL CMainFrame::Disconnect()
{
    m_socket.Close();
    m_bConnected = FALSE;
    m_bReconnect = FALSE;
    return TRUE;
}

BOOL CMainFrame::SendText(std::string_view command)
{
    // The exchange under way met a failed connection and has been told so: it ends here.
    if (m_bExchangeBroken) return FALSE;
    const bool selection = IsModuleSelection(command);
    if (m_bReconnect) {
        // The instrument keeps the selected module per connection: a new one gets the last
        // selection first, so that a read or a send that goes on after a failure still reaches
        // its module.
        // When the instrument cannot be reached, nothing is sent and the next line tries again.
        if (!OpenConnection()) return FALSE;
        m_bReconnect = FALSE;
        if (!selection && !m_lastSelection.empty() && !PutLine(m_lastSelection)) return FALSE;
    }
    if (!PutLine(command)) return FALSE;
    // Only the selection itself: a query behind it on the same line would be asked again on the
    // new connection, and its reply taken for the next query's.
    if (selection) m_lastSelection.assign(command.substr(0, command.find(';')));
    return TRUE;
}

BOOL CMainFrame::PutLine(std::string_view command)
{
    m_sendBuffer.assign(command);
    m_sendBuffer += "\r\n";
    const int length = static_cast<int>(m_sendBuffer.size());
    if (m_socket.Send(m_sendBuffer.data(), length) == length) return TRUE;
    // A connection that cannot take a line (the instrument closed or reset it, as a restart does)
    // is of no further use; the next line tries a new one.
    const int error = WSAGetLastError();
    DropConnection(TRUE);
    WSASetLastError(error);
    ShowSocketError();
    return FALSE;
}

void CMainFrame::DropConnection(BOOL byInstrument)
{
    if (m_exchange == Exchange::Read || (m_exchange == Exchange::Send && byInstrument)) m_bExchangeBroken = TRUE;
    if (!m_bConnected) return;
    m_socket.Close();
    m_bReconnect = TRUE;
}

void CMainFrame::BeginExchange(Exchange kind)
{
    if (m_exchangeDepth++ > 0) return;
    m_exchange = kind;
    m_bExchangeBroken = FALSE;
    m_unconfirmedSettings.clear();
}

void CMainFrame::EndExchange()
{
    if (m_exchangeDepth == 0 || --m_exchangeDepth > 0) return;
    // Settings whose lines went on a connection the instrument dropped are still to be sent.
    if (m_bExchangeBroken) {
        for (BOOL* dirty : m_unconfirmedSettings) *dirty = TRUE;
    }
    m_unconfirmedSettings.clear();
    m_exchange = Exchange::None;
    m_bExchangeBroken = FALSE;
}

void CMainFrame::NoteSentSetting(BOOL& dirty)
{
    if (m_exchange == Exchange::Send) m_unconfirmedSettings.push_back(&dirty);
}

BOOL CMainFrame::ReceiveLine(CString& reply)
{
    reply.Empty();
    m_socket.SetReceiveTimer(kReplyTimeoutMs);  // one deadline for the whole line
    std::string& line = reply.str();
    if (m_socket.TakeLine(line)) {
        m_socket.KillReceiveTimer();
        // The instrument answers in order: every line before this reply has been carried out.
        m_unconfirmedSettings.clear();
        // A reply ends in CR LF: its last CR goes at once, and only a line that holds another CR
        // or a NUL is rewritten.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::memchr(line.data(), '\r', line.size()) || std::memchr(line.data(), '\0', line.size())) {
            std::erase_if(line, [](char byte) { return byte == '\r' || byte == '\0'; });
        }
        return TRUE;
    }
    const int error = WSAGetLastError();
    m_socket.KillReceiveTimer();
    // Whatever ended the read, this connection is done with: after a time-out the reply may
    // still come, or never, and no line names the query it answers; a connection the instrument
    // closed or reset (it stopped, or started again) carries nothing more; the rest of a line
    // past its bound would be read as the next reply. Replies to a connection never arrive on
    // another: it goes at once, and the next line sent opens a new one, on which every reply is
    // that of a query asked there.
    DropConnection(error != WSAEINTR && error != WSAEMSGSIZE);
    if (error == WSAEMSGSIZE) {
        AfxMessageBox("Message too long.", MB_OK | MB_ICONERROR);
    } else {
        if (error == WSAEINTR) AfxMessageBox("Waited for 30 Seconds to receive response from RK950", MB_OK);
        WSASetLastError(error);
        ShowSocketError();
    }
    reply.Empty();
    return TRUE;
}

BOOL CMainFrame::QueryText(std::string_view command, CString& reply)
{
    if (!SendText(command)) return FALSE;
    return ReceiveLine(reply);
}

BOOL CMainFrame::QueryCompletion(CString& reply)
{
    if (!Query("*OPC?", reply)) return FALSE;
    return !m_bExchangeBroken;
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

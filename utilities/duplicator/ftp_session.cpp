#include "utilities/duplicator/ftp_session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/app.h"
#include "platform/msgloop.h"
#include "platform/thread.h"
#include "utilities/common/ScpiSession.h"

int g_nextDataPort = kFirstDataPort - 1;

namespace {

CString g_ftpUser = "nerval";
CString g_ftpPassword = "brenlaq48";
UINT g_ftpPort = 21;
CString g_bindAddress;
// A reply normally follows a command within a second; 30 s allows for a busy instrument.
DWORD g_replyTimeoutMs = 30000;
// The reply that ends a transfer comes only when the file has been moved.
DWORD g_transferTimeoutMs = 300000;

// After a failed copy, replies still owed to its STOR come within this time or are not waited for.
constexpr DWORD kSettleMs = 500;

// A listing larger than this is not an instrument's folder listing.
constexpr size_t kMaxListingBytes = 8u * 1024u * 1024u;

// A multi-line reply that never ends is cut off here.
constexpr int kMaxReplyLines = 1000;
// Of a reply line this much is kept: enough for any box that shows it.
constexpr int kMaxLineBytes = 4096;

bool CodeAccepted(int code, std::initializer_list<int> accepted)
{
    for (int a : accepted)
        if (a == code) return true;
    return false;
}

// Waits for the listener thread and frees it. On the user's thread the boxes the listener may
// show are handled meanwhile, or the two threads would wait for each other.
void JoinThread(CWinThread* thread)
{
    if (thread == nullptr) return;
    if (AfxIsUiThread()) {
        while (WaitForSingleObject(thread->m_hThread, 10) == WAIT_TIMEOUT) AfxBlockingWait(10);
    } else {
        WaitForSingleObject(thread->m_hThread, INFINITE);
    }
    delete thread;
}

}  // namespace

BOOL CFtpSocket::StopDue()
{
    if (m_abort != nullptr && m_abort->load()) return TRUE;
    if (m_cancel == nullptr || !m_cancel->load()) return FALSE;
    const auto now = std::chrono::steady_clock::now();
    if (!m_cancelSeen) m_cancelSeen = now;
    return now - *m_cancelSeen >= std::chrono::milliseconds(m_graceMs);
}

BOOL CFtpSocket::OnMessagePending()
{
    if (StopDue()) CancelBlockingCall();
    return CSocket::OnMessagePending();
}

void PrepareThreadSockets() {}

void ShowFtpError(LPCTSTR context)
{
    CString text = SocketErrorText(WSAGetLastError());
    if (context != nullptr && *context != '\0') {
        text += " : ";
        text += context;
    }
    MessageBeep(MB_ICONWARNING);
    AfxMessageBox(text, MB_ICONERROR);
}

void ShowFtpMessage(LPCTSTR text)
{
    MessageBeep(MB_ICONERROR);
    AfxMessageBox(text, MB_ICONERROR);
}

int FtpReplyCode(const CString& line)
{
    CString s = line;
    s.TrimLeft();
    if (s.GetLength() < 3) return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        char c = s[i];
        if (c < '0' || c > '9') return 0;
        code = code * 10 + (c - '0');
    }
    return code;
}

BOOL PassiveAddressFromReply(const CString& line, int (&address)[6])
{
    const int open = line.Find('(');
    const int close = open < 0 ? -1 : line.Find(')', open);
    if (close < 0) return FALSE;
    const CString inner = line.Mid(open + 1, close - open - 1);
    // Read as long: a field beyond the int range must not wrap round into 0 to 255.
    long v[6];
    char tail = 0;
    if (sscanf(inner, "%ld,%ld,%ld,%ld,%ld,%ld%c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &tail) != 6) return FALSE;
    for (long x : v)
        if (x < 0 || x > 255) return FALSE;
    for (int i = 0; i < 6; ++i) address[i] = static_cast<int>(v[i]);
    return TRUE;
}

// ---------------------------------------------------------------- account and bounds

void CFtpSession::SetAccount(LPCTSTR user, LPCTSTR password)
{
    g_ftpUser = user ? user : "";
    g_ftpPassword = password ? password : "";
}

CString CFtpSession::GetUser()
{
    return g_ftpUser;
}
void CFtpSession::SetControlPort(UINT port)
{
    g_ftpPort = port;
}
void CFtpSession::SetBindAddress(LPCTSTR address)
{
    g_bindAddress = address ? address : "";
}
UINT CFtpSession::GetControlPort()
{
    return g_ftpPort;
}

void CFtpSession::SetTimeouts(DWORD replyMs, DWORD transferMs)
{
    g_replyTimeoutMs = replyMs;
    g_transferTimeoutMs = transferMs;
}

DWORD CFtpSession::GetReplyTimeout()
{
    return g_replyTimeoutMs;
}
DWORD CFtpSession::GetTransferTimeout()
{
    return g_transferTimeoutMs;
}

DWORD CFtpSession::TransferTimeoutFor(std::int64_t bytes)
{
    constexpr std::int64_t kLongest = 0xFFFFFFFF;
    // The largest size whose time in milliseconds still fits the bound's type.
    constexpr std::int64_t kLargest = kLongest / 1000 * kSlowestTransferRate;
    const std::int64_t ms =
        bytes >= kLargest ? kLongest : std::max<std::int64_t>(bytes, 0) * 1000 / kSlowestTransferRate;
    return static_cast<DWORD>(std::max<std::int64_t>(ms, g_transferTimeoutMs));
}

DWORD CFtpSession::ReplyBound() const
{
    return m_cleanupBoundMs != 0 ? m_cleanupBoundMs : g_replyTimeoutMs;
}

// ---------------------------------------------------------------- session

CFtpSession::CFtpSession() = default;

CFtpSession::~CFtpSession()
{
    m_socket.Close();
}

void CFtpSession::WatchCancel(const std::atomic<bool>* flag)
{
    m_cancel = flag;
    m_socket.WatchCancel(flag, kCancelGraceMs);
}

BOOL CFtpSession::FailureIsQuiet(int error)
{
    if (error == WSAETIMEDOUT) m_timedOut.store(true);
    if (m_quiet) return TRUE;
    if (error == WSAEINTR && m_cancel != nullptr && m_cancel->load()) return TRUE;
    return error == WSAETIMEDOUT && m_quietTimeouts;
}

void CFtpSession::ReportSocketError(LPCTSTR context)
{
    if (!FailureIsQuiet(WSAGetLastError())) ShowFtpError(context);
}

void CFtpSession::DropConnection()
{
    m_socket.Close();
    m_received.clear();
    m_receivedAt = 0;
    m_connected = FALSE;
    m_inStep = TRUE;
}

BOOL CFtpSession::Open(LPCTSTR address)
{
    // The wait cursor belongs to the user's thread; the copy worker logs in without one.
    std::optional<CWaitCursor> wait;
    if (AfxIsUiThread()) wait.emplace();
    PrepareThreadSockets();
    DropConnection();
    m_address = address;
    m_timedOut.store(false);

    if (!m_socket.Create(0, SOCK_STREAM, ALL_SOCKET_EVENTS,
                         g_bindAddress.IsEmpty() ? nullptr : g_bindAddress.GetString())) {
        ReportSocketError("Open: Socket create");
        return FALSE;
    }
    m_socket.SetBlockingTimeout(ReplyBound());
    if (!m_socket.Connect(address, g_ftpPort)) {
        ReportSocketError("Connect");
        m_socket.Close();
        return FALSE;
    }
    UINT port = 0;
    if (!m_socket.GetSockName(m_localAddress, port)) {
        ReportSocketError("GetSockName");
        m_socket.Close();
        return FALSE;
    }
    m_connected = TRUE;
    m_inStep = FALSE;
    BOOL ok = ReadReply({220});
    if (ok) {
        ok = Command("USER " + g_ftpUser, {331, 230});
        // 230 to USER: the account needs no password, and a PASS now would be refused.
        if (ok && m_lastCode == 331) ok = Command("PASS " + g_ftpPassword, {230, 202});
    }
    if (!ok) {
        DropConnection();
        return FALSE;
    }
    return TRUE;
}

BOOL CFtpSession::Close()
{
    if (m_connected && m_inStep) {
        // The session ends whatever the answer: an instrument that does not give it at once
        // keeps no one waiting and is not reported.
        const BOOL quiet = m_quiet;
        m_quiet = TRUE;
        m_inStep = FALSE;
        if (Send("QUIT\r\n")) ReadReply({221}, std::min(kQuitReplyMs, ReplyBound()));
        m_quiet = quiet;
    }
    DropConnection();
    return TRUE;
}

BOOL CFtpSession::Reopen()
{
    CString address = m_address;
    DropConnection();
    return Open(address);
}

BOOL CFtpSession::Send(LPCTSTR text)
{
    int length = static_cast<int>(strlen(text));
    if (!m_connected) WSASetLastError(WSAENOTCONN);
    if (!m_connected || m_socket.Send(text, length) != length) {
        ReportSocketError("Send Command");
        m_inStep = FALSE;
        return FALSE;
    }
    return TRUE;
}

BOOL CFtpSession::Command(LPCTSTR text, std::initializer_list<int> accepted)
{
    m_inStep = FALSE;
    if (!Send(CString(text) + "\r\n")) return FALSE;
    return ReadReply(accepted);
}

BOOL CFtpSession::ReadLine(CString& line)
{
    line.Empty();
    if (!m_connected) return FALSE;
    std::string& s = line.str();
    // The socket's bound holds for the whole line, not for each receive, and the user's cancel
    // is looked at before each receive: a peer that keeps sending without ever ending the line
    // holds the read no longer than one that says nothing.
    using Clock = std::chrono::steady_clock;
    const DWORD boundMs = m_socket.GetBlockingTimeout();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    auto fail = [&](int error) {
        if (error != 0) WSASetLastError(error);
        m_socket.SetBlockingTimeout(boundMs);
        ReportSocketError("Receive");
        line.Empty();
        m_inStep = FALSE;
        return FALSE;
    };
    size_t length = 0;
    for (;;) {
        if (m_receivedAt == m_received.size()) {
            if (m_socket.StopDue()) return fail(WSAEINTR);
            if (boundMs != 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
                if (left <= 0) return fail(WSAETIMEDOUT);
                m_socket.SetBlockingTimeout(static_cast<DWORD>(left));
            }
            char block[4096];
            const int n = m_socket.Receive(block, sizeof block);
            if (n <= 0) return fail(0);
            m_received.assign(block, static_cast<size_t>(n));
            m_receivedAt = 0;
        }
        const char c = m_received[m_receivedAt++];
        if (c == '\n') break;
        if (++length > kMaxReplyLineLength) return fail(WSAEMSGSIZE);
        if (c != '\r' && s.size() < static_cast<size_t>(kMaxLineBytes)) s += c;
    }
    m_socket.SetBlockingTimeout(boundMs);
    return TRUE;
}

BOOL CFtpSession::ReadRawReply(int& code, CString& line, DWORD timeoutMs)
{
    code = 0;
    m_socket.SetBlockingTimeout(timeoutMs != 0 ? timeoutMs : ReplyBound());
    BOOL ok = ReadLine(line);
    if (ok) {
        code = FtpReplyCode(line);
        CString first = line;
        first.TrimLeft();
        // "ddd-" opens a multi-line reply that the line starting "ddd " closes.
        if (code != 0 && first.GetAt(3) == '-') {
            CString end;
            end.Format("%03d ", code);
            for (int n = 0; ok; ++n) {
                if (n >= kMaxReplyLines) {
                    ok = FALSE;
                    m_inStep = FALSE;
                    if (!m_quiet) ShowFtpMessage("Error : " + first);
                    break;
                }
                ok = ReadLine(line);
                if (ok && line.Left(4) == end) break;
            }
        }
    }
    m_socket.SetBlockingTimeout(ReplyBound());
    if (!ok) {
        code = 0;
        return FALSE;
    }
    m_inStep = TRUE;
    return TRUE;
}

BOOL CFtpSession::ReadReply(std::initializer_list<int> accepted, DWORD timeoutMs)
{
    CString line;
    int code = 0;
    if (!ReadRawReply(code, line, timeoutMs)) return FALSE;
    m_lastCode = code;
    return CheckReply(line, accepted);
}

BOOL CFtpSession::CheckReply(const CString& line, std::initializer_list<int> accepted)
{
    CString s = line;
    s.TrimLeft();
    int code = FtpReplyCode(s);
    m_lastCode = code;
    if (code != 0 && CodeAccepted(code, accepted)) return TRUE;
    if (!m_quiet) ShowFtpMessage("Error : " + s);
    return FALSE;
}

BOOL CFtpSession::SendPort(UINT port)
{
    CString address;
    UINT localPort = 0;
    if (!m_socket.GetSockName(address, localPort)) {
        ReportSocketError("GetSockName");
        return FALSE;
    }
    int b[4] = {0, 0, 0, 0};
    if (sscanf(address, "%d.%d.%d.%d", &b[0], &b[1], &b[2], &b[3]) != 4) {
        WSASetLastError(WSAEINVAL);
        ReportSocketError("GetSockName");
        return FALSE;
    }
    CString command;
    command.Format("PORT %d,%d,%d,%d,%u,%u", b[0], b[1], b[2], b[3], (port >> 8) & 0xFF, port & 0xFF);
    return Command(command, {200});
}

UINT FtpListenerThread(LPVOID param)
{
    CFtpSession* session = static_cast<CFtpSession*>(param);
    PrepareThreadSockets();
    CFtpSocket* listener = session->m_listenSocket;

    // Only the instrument being listed may deliver the listing; anyone else who reaches the
    // port first is turned away, and the wait goes on until its bound.
    CFtpSocket data;
    data.WatchAbort(&session->m_listenAbort);
    data.WatchCancel(session->m_cancel, kCancelGraceMs);
    bool accepted = false;
    while (!accepted) {
        if (!listener->Accept(data)) {
            session->m_listStatus = -1;
            if (!session->m_listenAbort.load() && !session->FailureIsQuiet(WSAGetLastError()))
                ShowFtpMessage("Error: cannot Accept");
            listener->Close();
            return static_cast<UINT>(-1);
        }
        CString peer;
        UINT peerPort = 0;
        if (data.GetPeerName(peer, peerPort) && peer == session->GetAddress())
            accepted = true;
        else
            data.Close();
    }
    listener->Close();

    data.SetBlockingTimeout(CFtpSession::GetReplyTimeout());
    char buffer[4096];
    std::string& listing = session->m_listing.str();
    for (;;) {
        int n = data.Receive(buffer, sizeof buffer);
        if (n == 0) break;  // the instrument closed the data connection: the listing is whole
        if (n > 0 && listing.size() + static_cast<size_t>(n) > kMaxListingBytes) WSASetLastError(WSAEMSGSIZE);
        if (n < 0 || listing.size() + static_cast<size_t>(n) > kMaxListingBytes) {
            session->m_listStatus = -1;
            if (!session->m_listenAbort.load() && !session->FailureIsQuiet(WSAGetLastError())) ShowFtpError("Receive");
            data.Close();
            return static_cast<UINT>(-1);
        }
        listing.append(buffer, static_cast<size_t>(n));
    }
    data.Close();
    session->m_listStatus = 1;
    return 0;
}

BOOL CFtpSession::List(LPCTSTR path, CString& listing)
{
    listing.Empty();
    m_listStatus = 0;
    m_timedOut.store(false);
    if (g_nextDataPort < kFirstDataPort - 1 || g_nextDataPort >= 65535) g_nextDataPort = kFirstDataPort - 1;
    const UINT port = static_cast<UINT>(++g_nextDataPort);

    if (!Command("TYPE A", {200})) return FALSE;

    // The listener waits on this PC's address of the control connection, not on every address.
    // It listens before PORT goes out: a server may connect as soon as it reads PORT.
    CFtpSocket listenSocket;
    m_listenAbort.store(false);
    listenSocket.WatchAbort(&m_listenAbort);
    listenSocket.WatchCancel(m_cancel, kCancelGraceMs);
    listenSocket.SetBlockingTimeout(g_replyTimeoutMs);
    if (!listenSocket.Create(port, SOCK_STREAM, ALL_SOCKET_EVENTS, m_localAddress)) {
        ReportSocketError("Bind");
        return FALSE;
    }
    if (!listenSocket.Listen(5)) {
        ShowFtpMessage("Error: cannot listen");
        listenSocket.Close();
        return FALSE;
    }
    if (!SendPort(port)) return FALSE;
    m_listing.Empty();
    m_listenSocket = &listenSocket;
    CWinThread* thread = AfxBeginThread(FtpListenerThread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread == nullptr) {
        m_listenSocket = nullptr;
        ShowFtpMessage("Error: cannot listen");
        return FALSE;
    }
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    auto stopListener = [&] {
        m_listenAbort.store(true);
        JoinThread(thread);
        m_listenSocket = nullptr;
    };

    m_inStep = FALSE;
    if (!Send(CString("LIST ") + path + "\r\n")) {
        stopListener();
        return FALSE;
    }
    CString line;
    int code = 0;
    if (!ReadRawReply(code, line)) {
        stopListener();
        return FALSE;
    }
    // A refusal (550 for a folder that is not there) is a failed listing: an instrument lists
    // even an empty folder, with its "." and ".." lines.
    if (!CheckReply(line, {125, 150})) {
        stopListener();
        return FALSE;
    }
    JoinThread(thread);
    m_listenSocket = nullptr;
    if (m_listStatus < 0) {
        m_inStep = FALSE;  // the closing reply may still come
        return FALSE;
    }
    m_inStep = FALSE;
    if (!ReadReply({226, 250}, g_transferTimeoutMs)) return FALSE;
    listing = m_listing;
    return TRUE;
}

BOOL CFtpSession::EnterPassive(CString& address)
{
    address.Empty();
    m_inStep = FALSE;
    if (!Send("PASV\r\n")) return FALSE;
    CString line;
    int code = 0;
    if (!ReadRawReply(code, line) || code != 227) return FALSE;
    // The address goes into the source's PORT command: it must be six numbers, and the target
    // may only send the source to itself.
    int v[6];
    if (!PassiveAddressFromReply(line, v)) return FALSE;
    CString host;
    host.Format("%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    if (host != m_address) {
        ShowFtpMessage("Error : " + line);
        return FALSE;
    }
    address.Format("%d,%d,%d,%d,%d,%d", v[0], v[1], v[2], v[3], v[4], v[5]);
    return TRUE;
}

BOOL CFtpSession::CopyTo(CFtpSession& target, LPCTSTR path, std::int64_t size)
{
    m_timedOut.store(false);
    target.m_timedOut.store(false);
    target.m_storeSent = target.m_storeAccepted = FALSE;
    CString address;
    if (!target.Command("TYPE I", {200}) || !target.EnterPassive(address)) return FALSE;
    if (!Command("PORT " + address, {200}) || !Command("TYPE I", {200})) return FALSE;
    target.m_inStep = FALSE;
    // From here on the target may hold something under the path (DiscardStore).
    target.m_storeSent = TRUE;
    if (!target.Send(CString("STOR ") + path + "\r\n")) return FALSE;
    m_inStep = FALSE;
    if (!Send(CString("RETR ") + path + "\r\n")) return FALSE;
    // A refusal (4xx, 5xx) ends the attempt at once: no closing reply follows it, and the
    // session that is left waiting is brought back in step before the next attempt.
    if (!ReadReply({125, 150})) return FALSE;
    m_inStep = FALSE;
    if (!target.ReadReply({125, 150})) return FALSE;
    target.m_storeAccepted = TRUE;
    target.m_inStep = FALSE;
    // A large file on a slow link may take longer than the bound of a small one.
    const DWORD transferMs = TransferTimeoutFor(size);
    if (!ReadReply({226, 250}, transferMs)) return FALSE;
    if (!target.ReadReply({226, 250}, transferMs)) return FALSE;
    target.m_storeSent = target.m_storeAccepted = FALSE;
    return TRUE;
}

BOOL CFtpSession::RemoveFolder(LPCTSTR path)
{
    m_quiet = TRUE;
    const BOOL removed = Command(CString("RMD ") + path, {250});
    m_quiet = FALSE;
    return removed;
}

BOOL CFtpSession::DiscardStore(LPCTSTR path)
{
    if (!m_storeSent) return TRUE;
    // Quiet and beyond the user's cancel: the outcome goes into the copy's end box. After a
    // cancel the user is waiting for the end, so a target that has stopped answering costs a
    // short wait, not a reply's full bound.
    const std::atomic<bool>* cancel = m_cancel;
    const bool timedOut = m_timedOut.load();  // the copy's own outcome, not this clean-up's waits
    if (cancel != nullptr && cancel->load()) m_cleanupBoundMs = std::min(kCleanupAfterCancelMs, g_replyTimeoutMs);
    WatchCancel(nullptr);
    m_quiet = TRUE;
    BOOL touched = m_storeAccepted;
    bool replied = m_inStep != FALSE;
    // The replies the STOR still owes: "started" (1xx), then how it ended. A refusal without a
    // start means the target never opened the file.
    while (m_connected && !m_inStep) {
        int code = 0;
        CString line;
        if (!ReadRawReply(code, line, kSettleMs)) break;
        replied = true;
        if (code >= 100 && code < 200) {
            touched = TRUE;
            m_inStep = FALSE;
        }
    }
    if (!replied) touched = TRUE;  // nothing came: the target may have opened the file
    BOOL gone = !touched;
    if (touched) {
        if (!m_connected || !m_inStep) Open(CString(m_address));
        if (m_connected) {
            m_inStep = FALSE;
            CString line;
            int code = 0;
            gone = Send(CString("DELE ") + path + "\r\n") && ReadRawReply(code, line) && code == 250;
        }
    }
    m_storeSent = m_storeAccepted = FALSE;
    m_quiet = FALSE;
    m_cleanupBoundMs = 0;
    if (m_connected) m_socket.SetBlockingTimeout(g_replyTimeoutMs);
    m_timedOut.store(timedOut);
    WatchCancel(cancel);
    return gone;
}

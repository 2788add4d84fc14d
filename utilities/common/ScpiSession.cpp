#include "utilities/common/ScpiSession.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <vector>

#include "platform/files.h"
#include "platform/msgloop.h"
#include "platform/thread.h"

// ---------------------------------------------------------------------------------------------
// Socket error texts

const char* SocketErrorText(int wsaCode)
{
    switch (wsaCode) {
    case WSAEINTR: return "Interrupted function call.";
    case WSAEACCES: return "Permission denied.";
    case WSAEFAULT: return "Bad address.";
    case WSAEINVAL: return "Invalid argument.";
    case WSAEMFILE: return "Too many open files.";
    case WSAEWOULDBLOCK: return "Resource temporarily unavailable.";
    case WSAEINPROGRESS: return "Operation now in progress.";
    case WSAEALREADY: return "Operation already in progress.";
    case WSAENOTSOCK: return "Socket operation on nonsocket.";
    case WSAEDESTADDRREQ: return "Destination address required.";
    case WSAEMSGSIZE: return "Message too long.";
    case WSAEPROTOTYPE: return "Protocol wrong type for socket.";
    case WSAENOPROTOOPT: return "Bad protocol option.";
    case WSAEPROTONOSUPPORT: return "Protocol not supported.";
    case WSAESOCKTNOSUPPORT: return "Socket type not supported.";
    case WSAEOPNOTSUPP: return "Operation not supported.";
    case WSAEPFNOSUPPORT: return "Protocol family not supported.";
    case WSAEAFNOSUPPORT: return "Address family not supported by protocol family.";
    case WSAEADDRINUSE: return "Address already in use.";
    case WSAEADDRNOTAVAIL: return "Cannot assign requested address.";
    case WSAENETDOWN: return "Network is down.";
    case WSAENETUNREACH: return "Network is unreachable.";
    case WSAENETRESET: return "Network dropped connection on reset.";
    case WSAECONNABORTED: return "Software caused connection abort.";
    case WSAECONNRESET: return "Connection reset by peer.";
    case WSAENOBUFS: return "No buffer space available.";
    case WSAEISCONN: return "Socket is already connected.";
    case WSAENOTCONN: return "Socket is not connected.";
    case WSAESHUTDOWN: return "Cannot send after socket shutdown.";
    case WSAETIMEDOUT: return "Connection timed out.";
    case WSAECONNREFUSED: return "Connection refused.";
    case WSAEHOSTDOWN: return "Host is down.";
    case WSAEHOSTUNREACH: return "No route to host.";
    case WSAEPROCLIM: return "Too many processes.";
    case WSASYSNOTREADY: return "Network subsystem is unavailable.";
    case WSAVERNOTSUPPORTED: return "Winsock.dll version out of range.";
    case WSANOTINITIALISED: return "Successful WSAStartup not yet performed.";
    case WSAEDISCON: return "Graceful shutdown in progress.";
    case WSAHOST_NOT_FOUND: return "Host not found.";
    case WSATRY_AGAIN: return "Nonauthoritative host not found.";
    case WSANO_RECOVERY: return "This is a nonrecoverable error.";
    case WSANO_DATA: return "Valid name, no data record of requested type.";
    default: return "Socket error.";
    }
}

std::string DefiniteLengthBlock::Header(ULONGLONG size)
{
    if (size > kMaxCount) return {};
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, size);
    std::string count(digits, r.ptr);
    return "#" + std::to_string(count.size()) + count;
}

bool DefiniteLengthBlock::ParseHeader(std::string_view text, ULONGLONG& count, size_t& length)
{
    if (text.size() < 2 || text[0] != '#' || text[1] < '1' || text[1] > '9') return false;
    const size_t n = static_cast<size_t>(text[1] - '0');
    if (text.size() < 2 + n) return false;
    const char* first = text.data() + 2;
    ULONGLONG value = 0;
    auto parsed = std::from_chars(first, first + n, value);
    if (parsed.ec != std::errc() || parsed.ptr != first + n) return false;
    count = value;
    length = 2 + n;
    return true;
}

namespace {

// A number at p as "%lf" reads it, in the "C" locale; nullptr when there is none.
const char* ReadNumber(const char* p, const char* end, double& value)
{
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && *p == '+') ++p;
    auto r = std::from_chars(p, end, value);
    if (r.ec != std::errc() || !std::isfinite(value)) return nullptr;
    return r.ptr;
}

}  // namespace

BOOL FolderCatalog::ReadHead(const CString& reply, std::int64_t& used)
{
    const char* p = reply.GetString();
    const char* end = p + reply.GetLength();
    double u = 0, f = 0;
    p = ReadNumber(p, end, u);
    if (p == nullptr || p >= end || *p != ',') return FALSE;
    if (ReadNumber(p + 1, end, f) == nullptr) return FALSE;
    used = u <= 0 ? 0 : static_cast<std::int64_t>(u);
    return TRUE;
}

BOOL FolderCatalog::ListsFolder(const CString& reply, LPCTSTR name)
{
    return reply.Find(CString("\"") + name + "/\"") >= 0;
}

// ---------------------------------------------------------------------------------------------
// Pauses

namespace {

void PlatformPause(DWORD ms)
{
    // Under the tests' fake clock a pause is a step of that clock, so the prescribed waits cost
    // no real time there; everywhere else it is a real sleep.
    if (AfxIsFakeClock())
        AfxAdvanceFakeClock(ms);
    else
        ::Sleep(ms);
}

void (*g_pause)(DWORD) = &PlatformPause;

}  // namespace

void CScpiSession::SetPauseFunction(void (*pause)(DWORD ms))
{
    g_pause = pause ? pause : &PlatformPause;
}

void CScpiSession::Pause(DWORD ms)
{
    g_pause(ms);
}

// ---------------------------------------------------------------------------------------------
// Bounded socket

void CReplySocket::SetBound(DWORD ms)
{
    m_boundMs = ms;
    SetBlockingTimeout(ms);
}

void CReplySocket::BeginSpan()
{
    m_inSpan = true;
    m_spanDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_boundMs);
    m_spanOnClock = AfxIsUiThread();
    if (m_spanOnClock) m_spanDeadlineMs = AfxClockNowMs() + m_boundMs;
}

template <class Call>
int CReplySocket::Bounded(Call call)
{
    // Outside a span nothing is looked up here: the common case, bytes that are already there,
    // costs no more than an unbounded call. The deadline is set when the call first has to wait.
    m_waiting = true;
    m_deadlineMs = 0;
    m_expired = false;
    const bool spanned = m_inSpan && m_boundMs != 0;
    if (spanned) {
        // What is left of the span bounds the call, on real time and on the platform clock.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(m_spanDeadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || (m_spanOnClock && AfxClockNowMs() >= m_spanDeadlineMs)) {
            m_waiting = false;
            WSASetLastError(WSAETIMEDOUT);
            return SOCKET_ERROR;
        }
        SetBlockingTimeout(static_cast<DWORD>(left));
        if (m_spanOnClock) m_deadlineMs = m_spanDeadlineMs;
    }
    const int result = call();
    m_waiting = false;
    if (spanned) SetBlockingTimeout(m_boundMs);
    if (m_timer != 0) {
        ::KillTimer(nullptr, m_timer);
        m_timer = 0;
    }
    if (m_expired && result == SOCKET_ERROR) WSASetLastError(WSAETIMEDOUT);
    return result;
}

int CReplySocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    return Bounded([&] { return CSocket::Send(lpBuf, nBufLen, nFlags); });
}

int CReplySocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    return Bounded([&] { return CSocket::Receive(lpBuf, nBufLen, nFlags); });
}

BOOL CReplySocket::OnMessagePending()
{
    // The user's cancel needs no grace: a reply line is short, and one that has not come by now
    // is given up with the link.
    if (m_waiting && m_cancel != nullptr && m_cancel->load()) CancelBlockingCall();
    // Other threads keep to the real-time bound alone: the platform clock may be a test's fake
    // one, moved by the user's thread for reasons of its own.
    if (m_waiting && m_boundMs != 0 && AfxIsUiThread()) {
        const std::int64_t now = AfxClockNowMs();
        if (m_deadlineMs == 0) m_deadlineMs = now + m_boundMs;
        if (now >= m_deadlineMs) {
            m_expired = true;
            CancelBlockingCall();
        } else if (m_timer == 0) {
            m_timer = ::SetTimer(nullptr, 0, static_cast<UINT>(m_deadlineMs - now), nullptr);
        }
    }
    return CSocket::OnMessagePending();
}

// ---------------------------------------------------------------------------------------------
// Common core

CScpiSession::CScpiSession(ScpiFlavour flavour, void (*prepareThread)())
    : m_flavour(flavour), m_prepareThread(prepareThread)
{
    m_socket.SetBound(m_replyTimeoutMs);
}

CScpiSession::~CScpiSession()
{
    m_socket.Close();
}

void CScpiSession::SetReplyTimeout(DWORD ms)
{
    m_replyTimeoutMs = ms;
    m_socket.SetBound(ms);
}

void CScpiSession::WatchCancel(const std::atomic<bool>* flag)
{
    m_cancel = flag;
    m_socket.WatchCancel(flag);
}

BOOL CScpiSession::Connect(LPCTSTR address)
{
    if (m_bConnected) return TRUE;
    CWaitCursor wait;
    if (m_flavour == ScpiFlavour::Duplicator && m_prepareThread) m_prepareThread();

    if (!m_socket.Create()) {
        ShowError("Cannot create Socket.", MB_ICONERROR);
        return FALSE;
    }
    m_socket.SetBound(m_replyTimeoutMs);
    if (!m_socket.Connect(address, kScpiPort)) {
        m_socket.Close();
        CString text = CString("Cannot connect to \"") + (address ? address : "") + "\"";
        ShowError(text, MB_ICONERROR);
        return FALSE;
    }
    m_bConnected = TRUE;
    return TRUE;
}

BOOL CScpiSession::Disconnect()
{
    if (m_flavour == ScpiFlavour::Duplicator) {
        m_socket.Close();
        m_bConnected = FALSE;
        return TRUE;
    }
    if (!m_bConnected) return FALSE;
    m_socket.Close();
    m_bConnected = FALSE;
    return TRUE;
}

BOOL CScpiSession::SendLine(LPCTSTR command)
{
    std::string line = command ? command : "";
    line += "\r\n";
    return Send(line.data(), static_cast<int>(line.size()));
}

BOOL CScpiSession::Send(LPCTSTR text)
{
    std::string s = text ? text : "";
    return Send(s.data(), static_cast<int>(s.size()));
}

BOOL CScpiSession::Send(const void* data, int length)
{
    if (!m_bConnected) {
        WSASetLastError(WSAENOTCONN);
        return FALSE;
    }
    int sent = m_socket.Send(data, length);
    if (sent != length) {
        Disconnect();
        return FALSE;
    }
    return TRUE;
}

BOOL CScpiSession::ReadReplyLine(std::string& reply)
{
    reply.clear();
    if (!m_bConnected) {
        WSASetLastError(WSAENOTCONN);
        return FALSE;
    }
    // The line as a whole has the reply time, and a length far past any real reply: a peer
    // that trickles bytes, or sends without end, is given up like a silent one.
    m_socket.BeginSpan();
    for (;;) {
        char c = 0;
        if (ReceiveSome(&c, 1) != 1) break;
        if (c == '\n') {
            m_socket.EndSpan();
            return TRUE;
        }
        if (c == '\r') continue;
        if (reply.size() >= kMaxReplyLine) {
            WSASetLastError(WSAEMSGSIZE);
            DropLink();
            break;
        }
        reply += c;
    }
    m_socket.EndSpan();
    reply.clear();
    return FALSE;
}

CString CScpiSession::ReceiveLine()
{
    if (!m_bConnected) return CString();
    std::string reply;
    if (!ReadReplyLine(reply)) {
        ShowSocketError();
        return CString();
    }
    return CString(std::move(reply));
}

BOOL CScpiSession::Query(LPCTSTR command, CString& reply)
{
    return TakeReply(SendLine(command), reply);
}

BOOL CScpiSession::TakeReply(BOOL asked, CString& reply)
{
    reply.Empty();
    std::string line;
    if (!asked || !ReadReplyLine(line)) {
        ShowSocketError();
        return FALSE;
    }
    reply = CString(std::move(line));
    return TRUE;
}

void CScpiSession::DropLink()
{
    const int code = WSAGetLastError();
    Disconnect();
    WSASetLastError(code);
}

int CScpiSession::ReceiveSome(void* buffer, int length)
{
    const int got = m_socket.Receive(buffer, length);
    // Whatever the instrument sends after a failed receive belongs to a question given up: the
    // link goes, so that it is never read as the answer to the next one.
    if (got <= 0) DropLink();
    return got;
}

void CScpiSession::ShowError(LPCTSTR text, UINT flags)
{
    MessageBeep(MB_ICONERROR);
    AfxMessageBox(text, flags);
}

void CScpiSession::ShowSocketError()
{
    int code = WSAGetLastError();
    if (code == WSAEINTR && m_cancel != nullptr && m_cancel->load()) return;
    MessageBeep(MB_ICONWARNING);
    AfxMessageBox(SocketErrorText(code), MB_ICONERROR);
}

BOOL CScpiSession::ReceiveExactly(void* buffer, int length)
{
    char* p = static_cast<char*>(buffer);
    while (length > 0) {
        int got = ReceiveSome(p, length);
        if (got <= 0) {
            ShowSocketError();
            return FALSE;
        }
        p += got;
        length -= got;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Backup

BOOL CScpiSession::AskCatalog(LPCTSTR folder)
{
    return SendLine(CString("mmem:cdir \"") + folder + "\"") && SendLine("mmem:cat?");
}

CString CScpiSession::ReadCatalog(LPCTSTR folder)
{
    if (!AskCatalog(folder)) return CString();
    return ReceiveLine();
}

BOOL CScpiSession::ReadCatalog(LPCTSTR folder, CString& catalog)
{
    if (!TakeReply(AskCatalog(folder), catalog)) return FALSE;
    std::int64_t used = 0;
    if (FolderCatalog::ReadHead(catalog, used)) return TRUE;
    // No catalogue: an empty line or a reply to something else. It must not pass for an empty
    // folder, and the link is out of step with the questions.
    catalog.Empty();
    Disconnect();
    ShowError(CString("Can not read catalogue : \"") + folder + "\"", MB_ICONERROR);
    return FALSE;
}

BOOL CScpiSession::ReceiveFile(LPCTSTR instrumentPath, LPCTSTR localPath, ULONGLONG size, LPCTSTR shownPath)
{
    const CString shown = shownPath ? shownPath : localPath;
    const CString badBlockText = CString("Can not receive correctry : \"") + instrumentPath + "\"";
    if (size > DefiniteLengthBlock::kMaxCount) {
        // No block can carry it: its count would need more than nine digits.
        ShowError(badBlockText, MB_ICONERROR);
        return FALSE;
    }
    // A failure past the query leaves bytes of the reply unread on the link: the link goes
    // with them, so that none is read as a later answer.
    auto failWith = [&](const CString& text) {
        Disconnect();
        ShowError(text, MB_ICONERROR);
        return FALSE;
    };
    auto badBlock = [&]() { return failWith(badBlockText); };
    if (!SendLine(CString("mmem:data? \"") + instrumentPath + "\"")) return FALSE;

    char c = 0;
    if (ReceiveSome(&c, 1) != 1) {
        // The connection failed or closed before the reply: that is a socket error, not a
        // reply of another form.
        ShowSocketError();
        return FALSE;
    }
    if (c != '#') return badBlock();

    Pause(kCountDelayMs);
    char digit = 0;
    if (!ReceiveExactly(&digit, 1)) return FALSE;
    // "#0" would be a block of unknown length, which a preset file never is.
    if (digit < '1' || digit > '9') return badBlock();
    const int n = digit - '0';
    char countText[9];
    if (!ReceiveExactly(countText, n)) return FALSE;
    ULONGLONG count = 0;
    size_t headerLength = 0;
    const std::string header = std::string("#") + digit + std::string(countText, static_cast<size_t>(n));
    // The block's own count decides how many bytes belong to it; a count that differs from the
    // catalogue's size means the file is not the one that was listed.
    if (!DefiniteLengthBlock::ParseHeader(header, count, headerLength) || count != size ||
        count > DefiniteLengthBlock::kMaxCount)
        return badBlock();

    CFile file;
    if (!file.Open(localPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return failWith(CString("Can not create file : \"") + shown + "\"");
    auto fail = [&]() {
        // No half-written file is left behind.
        file.Close();
        RemoveFile(localPath);
        return FALSE;
    };
    const CString cannotWrite = CString("Can not write file : \"") + shown + "\"";

    std::vector<char> piece(static_cast<size_t>(std::min<ULONGLONG>(count, kBlockPiece)));
    ULONGLONG remaining = count;
    while (remaining > 0) {
        Pause(kPieceDelayMs);
        int want = static_cast<int>(std::min<ULONGLONG>(remaining, kBlockPiece));
        const int got = ReceiveSome(piece.data(), want);
        if (got <= 0) {
            ShowSocketError();
            return fail();
        }
        if (file.Write(piece.data(), static_cast<UINT>(got)) != static_cast<UINT>(got)) {
            failWith(cannotWrite);
            return fail();
        }
        remaining -= static_cast<ULONGLONG>(got);
    }
    if (!file.Flush()) {
        failWith(cannotWrite);
        return fail();
    }
    file.Close();

    // The reply's line end follows the data; it is read here so the next reply starts clean.
    // One that does not come in time fails the file as any wait does: read later, it would be
    // taken for the answer to the next question.
    std::string rest;
    if (!ReadReplyLine(rest)) {
        ShowSocketError();
        RemoveFile(localPath);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Restore

namespace {

// The leading integer of a "SYST:ERR?" reply is 0 ("0,\"No error\"", "+0,...").
bool ReportsNoError(const std::string& reply)
{
    size_t i = reply.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    if (reply[i] == '+' || reply[i] == '-') ++i;
    const size_t first = i;
    while (i < reply.size() && reply[i] == '0') ++i;
    return i > first && (i == reply.size() || reply[i] < '0' || reply[i] > '9');
}

}  // namespace

BOOL CScpiSession::SendFile(LPCTSTR localPath, LPCTSTR instrumentPath, ULONGLONG size)
{
    const CString readError = CString("Can not read file : \"") + localPath + "\"";
    const std::string header = DefiniteLengthBlock::Header(size);
    if (header.empty()) {
        // A block cannot announce more than nine digits of bytes.
        ShowError(readError, MB_ICONERROR);
        return FALSE;
    }
    // The whole file is read before the block is announced: once its header has gone out, the
    // instrument takes whatever follows as the file's bytes, so a file that reads short must
    // be found out before then. Never more than the announced count is read, so a file that
    // grew since it was sized cannot put extra bytes into the block.
    std::vector<char> data;
    {
        CFile file;
        if (!file.Open(localPath, CFile::modeRead | CFile::typeBinary)) {
            ShowError(CString("Can not open file : \"") + localPath + "\"", MB_ICONERROR);
            return FALSE;
        }
        bool read = true;
        try {
            data.resize(static_cast<size_t>(size));
        } catch (const std::bad_alloc&) {
            read = false;
        }
        for (size_t at = 0; read && at < data.size();) {
            const UINT want = static_cast<UINT>(std::min<size_t>(data.size() - at, kBlockPiece));
            const UINT got = file.Read(data.data() + at, want);
            read = got == want;
            at += got;
        }
        file.Close();
        if (!read) {
            ShowError(readError, MB_ICONERROR);
            return FALSE;
        }
    }
    // From here on a failure names the file and says why; the file counts as delivered only
    // when the instrument has answered for it.
    auto notSent = [&](const char* why, UINT beep) {
        MessageBeep(beep);
        AfxMessageBox(CString("Can not send file : \"") + localPath + "\"\n\n" + why, MB_ICONERROR);
        return FALSE;
    };
    auto linkFailed = [&]() { return notSent(SocketErrorText(WSAGetLastError()), MB_ICONWARNING); };
    if (!m_bConnected) {
        WSASetLastError(WSAENOTCONN);
        return linkFailed();
    }
    auto put = [&](const void* bytes, size_t length) {
        return m_socket.Send(bytes, static_cast<int>(length)) == static_cast<int>(length);
    };
    const std::string command = std::string("mmem:data \"") + instrumentPath + "\"," + header;
    if (!put(command.data(), command.size())) return linkFailed();
    for (size_t at = 0; at < data.size(); at += kBlockPiece)
        if (!put(data.data() + at, std::min<size_t>(data.size() - at, kBlockPiece))) return linkFailed();
    // The instrument takes its lines in order: the answers to the two queries after the block
    // come only once the block's line has been carried out, and the error reply says whether it
    // was taken.
    static const char kConfirm[] = "\r\n*OPC?\r\n";
    std::string reply;
    if (!put(kConfirm, sizeof kConfirm - 1) || !ReadReplyLine(reply)) return linkFailed();
    if (!put("SYST:ERR?\r\n", 11) || !ReadReplyLine(reply)) return linkFailed();
    if (!ReportsNoError(reply)) return notSent(reply.c_str(), MB_ICONERROR);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Duplicator

BOOL CScpiSession::DirectoryExists(LPCTSTR parent, LPCTSTR name)
{
    if (!SendLine(CString("mmem:cdir \"") + parent + "\"")) return FALSE;
    if (!SendLine("mmem:cat?")) return FALSE;
    return FolderCatalog::ListsFolder(ReceiveLine(), name);
}

BOOL CScpiSession::MakeDirectory(LPCTSTR parent, LPCTSTR name)
{
    if (!SendLine(CString("mmem:cdir \"") + parent + "\"")) return FALSE;
    return SendLine(CString("mmem:mdir \"") + name + "\"");
}

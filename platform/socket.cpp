/*
 * Puts IPv4 stream sockets of the POSIX interface behind Windows-style calls, which signal failure
 * by their return value and leave a code in per-thread storage. The base class makes one
 * non-blocking attempt per call; the derived class repeats it, taking WSAEWOULDBLOCK as the sign
 * to wait and other codes as final. Waiting is cut into short slices, and between them the cancel
 * flag and the deadline are checked and messages can be pumped. A descriptor comes from Create or
 * from being the target of Accept, and the transfer calls fail until one exists. Receive in the
 * derived class differs from its siblings: it lets the kernel do the waiting inside recv.
 */
#include "platform/socket.h"

#include "platform/cstring.h"
#include "platform/msgloop.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// These two are written together by SetErrorFromErrno or SetError. Successful calls do not clear
// them, and a blocking call that had to wait may succeed with WSAEWOULDBLOCK still stored, so read
// them only after a failure or a zero-byte receive.
thread_local int t_lastError = 0;
thread_local int t_lastErrno = 0;
std::atomic<bool> g_initFails{false};
// The send a test made fail (SetSendFailsForTest): the flag keeps the lock off the send path
// while no test has asked.
std::atomic<bool> g_sendFaultArmed{false};
// Guards g_sendFaultPrefix; the armed flag is changed under it too, so the two stay in step.
std::mutex g_sendFaultLock;
std::string g_sendFaultPrefix;

// True once, for the first send whose data starts with the armed text.
bool TakeSendFault(const void* data, int length)
{
    // A relaxed read is enough here, because the prefix is examined again under the lock.
    if (!g_sendFaultArmed.load(std::memory_order_relaxed)) return false;
    std::lock_guard<std::mutex> lock(g_sendFaultLock);
    // Another thread may have used up the fault since the flag was read, hence the test for empty.
    // A send shorter than the prefix does not match and leaves the fault armed.
    if (g_sendFaultPrefix.empty() || length < static_cast<int>(g_sendFaultPrefix.size())) return false;
    if (std::memcmp(data, g_sendFaultPrefix.data(), g_sendFaultPrefix.size()) != 0) return false;
    g_sendFaultPrefix.clear();
    g_sendFaultArmed = false;
    return true;
}

void SetErrorFromErrno(int err)
{
    // The errno arrives as an argument, so a caller can save it before a clean-up call such as
    // close overwrites it.
    t_lastErrno = err;
    t_lastError = WsaErrorFromErrno(err);
}

void SetError(int code)
{
    // Zero marks the code as one set by this layer, not by the system.
    t_lastErrno = 0;
    t_lastError = code;
}

bool ParseDotted(LPCTSTR text, in_addr& out)
{
    if (text == nullptr) return false;
    // inet_pton accepts numeric dotted addresses only; host names are not looked up and count as a
    // parse failure.
    return inet_pton(AF_INET, text, &out) == 1;
}

bool FormatAddress(const sockaddr_in& sa, std::string& address, UINT& port)
{
    char buf[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &sa.sin_addr, buf, sizeof buf) == nullptr) return false;
    address = buf;
    // The port is kept in network byte order in the structure and handed out in host order.
    port = ntohs(sa.sin_port);
    return true;
}

}  // namespace

int WSAGetLastError()
{
    return t_lastError;
}
void WSASetLastError(int code)
{
    SetError(code);
}
int WsaGetLastErrno()
{
    return t_lastErrno;
}

int WsaErrorFromErrno(int err)
{
    switch (err) {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    case EACCES:
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
    case EAGAIN: return WSAEWOULDBLOCK;
#if EWOULDBLOCK != EAGAIN
    // Compiled only where the two constants differ; where they are equal, a second case label with
    // the same value would not compile.
    case EWOULDBLOCK: return WSAEWOULDBLOCK;
#endif
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK:
    case EBADF: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EPFNOSUPPORT: return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET:
    // A broken pipe reads as a reset by the peer. CAsyncSocket::Send picks WSAESHUTDOWN instead
    // when this side had closed its own sending half.
    case EPIPE: return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSAE_UNMAPPED;
    }
}

void SetSocketInitFailsForTest(bool fails)
{
    g_initFails = fails;
}

void SetSendFailsForTest(const char* prefix)
{
    std::lock_guard<std::mutex> lock(g_sendFaultLock);
    // A new prefix replaces one still waiting. Null is turned into "" first, since a std::string
    // must not be built from a null pointer.
    g_sendFaultPrefix = prefix ? prefix : "";
    g_sendFaultArmed = !g_sendFaultPrefix.empty();
}

bool SendFaultPendingForTest()
{
    return g_sendFaultArmed.load();
}

BOOL AfxSocketInit()
{
    if (g_initFails) {
        SetError(WSANOTINITIALISED);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- CAsyncSocket

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket()
{
    // Closes the descriptor directly: a virtual Close called from this destructor would not reach
    // a derived override.
    if (m_hSocket != INVALID_SOCKET) ::close(m_hSocket);
}

bool CAsyncSocket::CheckCreated() const
{
    if (m_hSocket == INVALID_SOCKET) {
        SetError(WSAENOTSOCK);
        return false;
    }
    return true;
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long, LPCTSTR lpszSocketAddress)
{
    // A second Create would overwrite the descriptor and leak the open one; call Close first.
    if (m_hSocket != INVALID_SOCKET) {
        SetError(WSAEINVAL);
        return FALSE;
    }
    if (nSocketType != SOCK_STREAM) {
        SetError(WSAESOCKTNOSUPPORT);
        return FALSE;
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(nSocketPort));
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    // A null or empty address keeps INADDR_ANY from the line above; other text must parse, or
    // nothing is created.
    if (lpszSocketAddress != nullptr && *lpszSocketAddress != '\0' && !ParseDotted(lpszSocketAddress, sa.sin_addr)) {
        SetError(WSAEINVAL);
        return FALSE;
    }
    // Non-blocking from the start, because connect and accept here are single attempts that must
    // return at once. SOCK_CLOEXEC keeps the descriptor out of programs started by exec.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetErrorFromErrno(errno);
        return FALSE;
    }
    // A fixed port (a data-connection listener) must be reusable at once, while an earlier
    // connection on it still lingers in TIME_WAIT; this never lets two listeners share it.
    if (nSocketPort != 0) {
        int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        // close may change errno, so the reason for the failed bind is saved first.
        int err = errno;
        ::close(fd);
        SetErrorFromErrno(err);
        return FALSE;
    }
    // Stored only after bind succeeded: a failed Create leaves the object uncreated, and it can be
    // tried again.
    m_hSocket = fd;
    m_connectPending = false;
    m_sendShutDown = false;
    return TRUE;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    if (!CheckCreated()) return FALSE;
    // While an attempt is under way, a further call asks for its outcome and ignores the
    // arguments; starting over needs Close first.
    if (m_connectPending) return FinishConnect() == 1;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(nHostPort));
    // The range is checked because the cast to 16 bits would wrap: 70000 would silently become
    // port 4464.
    if (!ParseDotted(lpszHostAddress, sa.sin_addr) || nHostPort == 0 || nHostPort > 65535) {
        SetError(WSAEINVAL);
        return FALSE;
    }
    if (::connect(m_hSocket, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) return TRUE;
    int err = errno;
    // The system's "in progress" is reported as WSAEWOULDBLOCK, the code CSocket::Connect looks
    // for before it starts to wait.
    if (err == EINPROGRESS) {
        m_connectPending = true;
        SetError(WSAEWOULDBLOCK);
        return FALSE;
    }
    SetErrorFromErrno(err);
    return FALSE;
}

int CAsyncSocket::FinishConnect()
{
    // A connecting socket becomes writable when the attempt ends, whether well or badly. The zero
    // time-out makes this a look, not a wait; SO_ERROR then tells which end it was.
    pollfd p{m_hSocket, POLLOUT, 0};
    int n = ::poll(&p, 1, 0);
    if (n == 0) {
        SetError(WSAEWOULDBLOCK);
        return 0;
    }
    // Cleared before the outcome is known, so after a failure the next Connect starts a new
    // attempt instead of asking about this one.
    m_connectPending = false;
    int soErr = 0;
    socklen_t len = sizeof soErr;
    if (::getsockopt(m_hSocket, SOL_SOCKET, SO_ERROR, &soErr, &len) != 0) soErr = errno;
    if (soErr != 0) {
        SetErrorFromErrno(soErr);
        return -1;
    }
    return 1;
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    if (!CheckCreated()) return SOCKET_ERROR;
    if (nBufLen < 0 || (lpBuf == nullptr && nBufLen > 0)) {
        SetError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    // Tested before the system call, so a send chosen to fail puts no byte on the wire.
    if (TakeSendFault(lpBuf, nBufLen)) {
        SetErrorFromErrno(ECONNRESET);
        return SOCKET_ERROR;
    }
    // MSG_DONTWAIT: a CSocket may have put its descriptor in blocking mode (see CSocket::Receive).
    ssize_t n = ::send(m_hSocket, lpBuf, static_cast<size_t>(nBufLen), nFlags | MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
        int err = errno;
        // EPIPE arises both when the peer is gone and when this side shut down sending;
        // m_sendShutDown tells them apart.
        if (err == EPIPE && m_sendShutDown)
            SetError(WSAESHUTDOWN);
        else
            SetErrorFromErrno(err);
        return SOCKET_ERROR;
    }
    // The count may be less than nBufLen when the kernel's buffer is nearly full; CSocket::Send
    // loops over the rest.
    return static_cast<int>(n);
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    if (!CheckCreated()) return SOCKET_ERROR;
    if (nBufLen < 0 || (lpBuf == nullptr && nBufLen > 0)) {
        SetError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    ssize_t n = ::recv(m_hSocket, lpBuf, static_cast<size_t>(nBufLen), nFlags | MSG_DONTWAIT);
    if (n < 0) {
        SetErrorFromErrno(errno);
        return SOCKET_ERROR;
    }
    // Zero bytes for a non-empty request means the peer closed. A request for zero bytes also
    // returns 0, but says nothing about the peer and sets no error.
    if (n == 0 && nBufLen > 0) SetError(WSAECONNRESET);
    return static_cast<int>(n);
}

BOOL CAsyncSocket::Listen(int nConnectionBacklog)
{
    if (!CheckCreated()) return FALSE;
    if (::listen(m_hSocket, nConnectionBacklog) != 0) {
        SetErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Accept(CAsyncSocket& rConnectedSocket)
{
    if (!CheckCreated()) return FALSE;
    // The target must not own a descriptor yet, since the assignment below would leak it.
    if (rConnectedSocket.m_hSocket != INVALID_SOCKET) {
        SetError(WSAEINVAL);
        return FALSE;
    }
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
    // are given again.
    int fd = ::accept4(m_hSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        SetErrorFromErrno(errno);
        return FALSE;
    }
    rConnectedSocket.m_hSocket = fd;
    rConnectedSocket.m_connectPending = false;
    rConnectedSocket.m_sendShutDown = false;
    return TRUE;
}

BOOL CAsyncSocket::ShutDown(int nHow)
{
    if (!CheckCreated()) return FALSE;
    // A value other than receives or sends shuts down both directions.
    int how = nHow == receives ? SHUT_RD : nHow == sends ? SHUT_WR : SHUT_RDWR;
    if (::shutdown(m_hSocket, how) != 0) {
        SetErrorFromErrno(errno);
        return FALSE;
    }
    // Remembered for Send, which needs it to explain a later EPIPE.
    if (nHow != receives) m_sendShutDown = true;
    return TRUE;
}

void CAsyncSocket::Close()
{
    if (m_hSocket != INVALID_SOCKET) {
        ::close(m_hSocket);
        // Makes a second Close harmless and lets Create be called again on the same object.
        m_hSocket = INVALID_SOCKET;
    }
    m_connectPending = false;
    m_sendShutDown = false;
}

BOOL CAsyncSocket::GetSockName(std::string& rSocketAddress, UINT& rSocketPort)
{
    if (!CheckCreated()) return FALSE;
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    // After Create with port 0 this is how to learn which port the system picked.
    if (::getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        SetErrorFromErrno(errno);
        return FALSE;
    }
    return FormatAddress(sa, rSocketAddress, rSocketPort) ? TRUE : FALSE;
}

BOOL CAsyncSocket::GetPeerName(std::string& rPeerAddress, UINT& rPeerPort)
{
    if (!CheckCreated()) return FALSE;
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (::getpeername(m_hSocket, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        SetErrorFromErrno(errno);
        return FALSE;
    }
    return FormatAddress(sa, rPeerAddress, rPeerPort) ? TRUE : FALSE;
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort)
{
    std::string s;
    // The outputs are left untouched on failure, as in the std::string form that does the work.
    if (!GetSockName(s, rSocketPort)) return FALSE;
    rSocketAddress = s;
    return TRUE;
}

BOOL CAsyncSocket::GetPeerName(CString& rPeerAddress, UINT& rPeerPort)
{
    std::string s;
    if (!GetPeerName(s, rPeerPort)) return FALSE;
    rPeerAddress = s;
    return TRUE;
}

// ---------------------------------------------------------------- CSocket

CSocket::CSocket() = default;
CSocket::~CSocket() = default;

void CSocket::CancelBlockingCall()
{
    // Only raises a flag; it does not interrupt the system call. The waiting call sees it at the
    // start of its next round, after the current slice of up to kSliceMs and OnMessagePending have
    // finished.
    if (m_blocking.load()) m_cancel.store(true);
}

BOOL CSocket::OnMessagePending()
{
    // Worker threads must leave the UI thread's queue and clock alone.
    if (AfxIsUiThread()) AfxBlockingWait(kSliceMs);
    return FALSE;
}

CSocket::Wait CSocket::WaitFor(short events)
{
    using Clock = std::chrono::steady_clock;
    const bool limited = m_timeoutMs != 0;
    // The limit applies to one wait, not to the whole call: a Send that waits several times gets
    // the full time-out each time. The steady clock keeps it unaffected by changes to the system
    // time.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    for (;;) {
        // exchange reads and clears in one step, so one cancel ends one call.
        if (m_cancel.exchange(false)) {
            SetError(WSAEINTR);
            return Wait::failed;
        }
        int slice = kSliceMs;
        if (limited) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                SetError(WSAETIMEDOUT);
                return Wait::failed;
            }
            // The last slice is shortened to meet the deadline: a time-out of 25 ms is waited as
            // about 10, 10 and 5.
            if (left < slice) slice = static_cast<int>(left);
        }
        pollfd p{m_hSocket, events, 0};
        int n = ::poll(&p, 1, slice);
        // A poll interrupted by a signal is treated like an expired slice: messages are pumped and
        // the loop goes round again.
        if (n < 0 && errno != EINTR) {
            SetErrorFromErrno(errno);
            return Wait::failed;
        }
        // Errors and hang-ups are reported by the call that follows, with their own code.
        if (n > 0) return Wait::ready;
        OnMessagePending();
    }
}

namespace {
// Marks a socket as being inside a blocking call for the span of one call.
class BlockingScope {
public:
    BlockingScope(std::atomic<bool>& blocking, std::atomic<bool>& cancel) : m_blocking(blocking)
    {
        // The order matters. CancelBlockingCall stores only while blocking is true, so clearing
        // first drops a leftover cancel, whereas clearing after the flag is set could wipe out a
        // cancel meant for this call.
        cancel.store(false);
        m_blocking.store(true);
    }
    // Runs on each way out of the call, so an early return cannot leave the socket marked as busy.
    ~BlockingScope() { m_blocking.store(false); }

private:
    std::atomic<bool>& m_blocking;
};
}  // namespace

BOOL CSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    // OnMessagePending may run handlers that use this same socket again; such a nested call is
    // refused instead of disturbing the outer wait.
    if (m_blocking) {
        SetError(WSAEINPROGRESS);
        return FALSE;
    }
    BlockingScope scope(m_blocking, m_cancel);
    if (CAsyncSocket::Connect(lpszHostAddress, nHostPort)) return TRUE;
    if (WSAGetLastError() != WSAEWOULDBLOCK) return FALSE;
    for (;;) {
        if (WaitFor(POLLOUT) != Wait::ready) {
            // A cancelled or timed-out connect leaves the socket unusable for another try.
            int code = WSAGetLastError();
            m_connectPending = false;
            Close();
            // Restored after Close, which is virtual and may set a code of its own in an override.
            SetError(code);
            return FALSE;
        }
        // A result of 0 means still pending, and the loop waits again. A refused connect returns
        // FALSE with the descriptor still open, unlike a cancelled or timed-out one.
        int r = FinishConnect();
        if (r == 1) return TRUE;
        if (r < 0) return FALSE;
    }
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    if (m_blocking) {
        SetError(WSAEINPROGRESS);
        return SOCKET_ERROR;
    }
    if (!CheckCreated()) return SOCKET_ERROR;
    // Zero and negative lengths never enter the loop; the base call validates them and sets the
    // error.
    if (nBufLen <= 0) return CAsyncSocket::Send(lpBuf, nBufLen, nFlags);
    BlockingScope scope(m_blocking, m_cancel);
    const char* p = static_cast<const char*>(lpBuf);
    int sent = 0;
    while (sent < nBufLen) {
        // Each attempt offers what is left: if 60000 of 100000 bytes were taken, the next one
        // starts at p + 60000 with 40000 to go.
        int n = CAsyncSocket::Send(p + sent, nBufLen - sent, nFlags);
        if (n >= 0) {
            sent += n;
            continue;
        }
        // Bytes already accepted are not reported on failure, so the caller cannot tell where the
        // stream stopped and must not simply resend the buffer.
        if (WSAGetLastError() != WSAEWOULDBLOCK) return SOCKET_ERROR;
        if (WaitFor(POLLOUT) != Wait::ready) return SOCKET_ERROR;
    }
    return sent;
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    if (m_blocking) {
        SetError(WSAEINPROGRESS);
        return SOCKET_ERROR;
    }
    if (!CheckCreated()) return SOCKET_ERROR;
    // Repeated from the base class because this method calls recv itself and does not pass through
    // CAsyncSocket::Receive.
    if (nBufLen < 0 || (lpBuf == nullptr && nBufLen > 0)) {
        SetError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    BlockingScope scope(m_blocking, m_cancel);
    // The kernel waits, a slice at a time: a reply costs one call, where a wait and a read
    // would cost two (three when the read came first and found nothing). Between slices the
    // call is what WaitFor is: cancellable, bounded by the blocking time-out, pumping messages.
    using Clock = std::chrono::steady_clock;
    const bool limited = m_timeoutMs != 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    for (;;) {
        if (m_cancel.exchange(false)) {
            SetError(WSAEINTR);
            return SOCKET_ERROR;
        }
        int slice = kSliceMs;
        if (limited) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                SetError(WSAETIMEDOUT);
                return SOCKET_ERROR;
            }
            if (left < slice) slice = static_cast<int>(left);
        }
        if (!WaitInKernel(slice)) {
            SetErrorFromErrno(errno);
            return SOCKET_ERROR;
        }
        // No MSG_DONTWAIT here: recv is meant to sleep until data arrives or the slice set by
        // WaitInKernel runs out, which shows up as EAGAIN.
        ssize_t n = ::recv(m_hSocket, lpBuf, static_cast<size_t>(nBufLen), nFlags);
        if (n >= 0) {
            if (n == 0 && nBufLen > 0) SetError(WSAECONNRESET);
            return static_cast<int>(n);
        }
        const int err = errno;
        // A signal cut the wait short; go round without pumping messages, checking the cancel flag
        // and deadline again.
        if (err == EINTR) continue;
        if (err != EAGAIN && err != EWOULDBLOCK) {
            SetErrorFromErrno(err);
            return SOCKET_ERROR;
        }
        OnMessagePending();  // the slice passed without a byte
    }
}

bool CSocket::WaitInKernel(int sliceMs)
{
    if (!m_kernelWaits) {
        const int flags = ::fcntl(m_hSocket, F_GETFL);
        // The receive time-out has no effect on a non-blocking descriptor, so O_NONBLOCK is
        // removed and the other flags are kept.
        if (flags < 0 || ::fcntl(m_hSocket, F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
        m_kernelWaits = true;
        // Zero matches no slice Receive passes, which forces the time-out to be set on this
        // descriptor.
        m_kernelSliceMs = 0;
    }
    // Remembering the last value saves a system call per round while the slice stays the same. A
    // slice of 10 ms becomes 0 s and 10000 microseconds; an all-zero time-out would mean waiting
    // without end.
    if (sliceMs != m_kernelSliceMs) {
        timeval tv{sliceMs / 1000, (sliceMs % 1000) * 1000};
        if (::setsockopt(m_hSocket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) return false;
        m_kernelSliceMs = sliceMs;
    }
    return true;
}

BOOL CSocket::Accept(CAsyncSocket& rConnectedSocket)
{
    if (m_blocking) {
        SetError(WSAEINPROGRESS);
        return FALSE;
    }
    if (!CheckCreated()) return FALSE;
    BlockingScope scope(m_blocking, m_cancel);
    for (;;) {
        if (CAsyncSocket::Accept(rConnectedSocket)) return TRUE;
        // The connection that ended the wait may be gone by the time it is accepted; that shows as
        // WSAEWOULDBLOCK, and the loop waits for another.
        if (WSAGetLastError() != WSAEWOULDBLOCK) return FALSE;
        if (WaitFor(POLLIN) != Wait::ready) return FALSE;
    }
}

void CSocket::Close()
{
    CAsyncSocket::Close();
    // The next descriptor starts out non-blocking. Were this left true, WaitInKernel would skip
    // the switch and recv would return at once, turning the wait in Receive into a busy loop.
    m_kernelWaits = false;
}

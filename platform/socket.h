// Blocking TCP sockets with the framework's surface (CAsyncSocket / CSocket) and the
// Windows Sockets error codes the programs show to the user.
//
// Every socket is non-blocking underneath. CAsyncSocket makes single attempts and reports
// WSAEWOULDBLOCK when nothing can be done yet; CSocket turns each call into a wait that polls
// the descriptor in short slices and calls OnMessagePending() between slices, so a derived
// class can watch for its own timer and cancel the call (CancelBlockingCall), and the UI
// thread keeps repainting while it waits.
//
// Error codes: the last error is kept per thread (WSAGetLastError / CAsyncSocket::GetLastError)
// and is always one of the WSAE* values below, translated from errno by WsaErrorFromErrno:
//
//   errno                          code   name
//   (call cancelled)               10004  WSAEINTR
//   EACCES, EPERM                  10013  WSAEACCES
//   EFAULT                         10014  WSAEFAULT
//   EINVAL                         10022  WSAEINVAL        (also: bad dotted address, wrong state)
//   EMFILE, ENFILE                 10024  WSAEMFILE
//   EAGAIN / EWOULDBLOCK           10035  WSAEWOULDBLOCK
//   EINPROGRESS                    10036  WSAEINPROGRESS   (also: a second blocking call on a
//                                                           socket that is already waiting)
//   EALREADY                       10037  WSAEALREADY
//   ENOTSOCK, EBADF                10038  WSAENOTSOCK      (also: the socket is not created)
//   EDESTADDRREQ                   10039  WSAEDESTADDRREQ
//   EMSGSIZE                       10040  WSAEMSGSIZE
//   EPROTOTYPE                     10041  WSAEPROTOTYPE
//   ENOPROTOOPT                    10042  WSAENOPROTOOPT
//   EPROTONOSUPPORT                10043  WSAEPROTONOSUPPORT
//   ESOCKTNOSUPPORT                10044  WSAESOCKTNOSUPPORT
//   EOPNOTSUPP                     10045  WSAEOPNOTSUPP
//   EPFNOSUPPORT                   10046  WSAEPFNOSUPPORT
//   EAFNOSUPPORT                   10047  WSAEAFNOSUPPORT
//   EADDRINUSE                     10048  WSAEADDRINUSE
//   EADDRNOTAVAIL                  10049  WSAEADDRNOTAVAIL
//   ENETDOWN                       10050  WSAENETDOWN
//   ENETUNREACH                    10051  WSAENETUNREACH
//   ENETRESET                      10052  WSAENETRESET
//   ECONNABORTED                   10053  WSAECONNABORTED
//   ECONNRESET, EPIPE              10054  WSAECONNRESET    (also: receive found the peer closed)
//   ENOBUFS, ENOMEM                10055  WSAENOBUFS
//   EISCONN                        10056  WSAEISCONN
//   ENOTCONN                       10057  WSAENOTCONN
//   ESHUTDOWN, EPIPE after our own
//     ShutDown of the send side    10058  WSAESHUTDOWN
//   ETIMEDOUT                      10060  WSAETIMEDOUT     (also: SetBlockingTimeout expired)
//   ECONNREFUSED                   10061  WSAECONNREFUSED
//   EHOSTDOWN                      10064  WSAEHOSTDOWN
//   EHOSTUNREACH                   10065  WSAEHOSTUNREACH
//   (AfxSocketInit failed)         10093  WSANOTINITIALISED
//   anything else                  10999  WSAE_UNMAPPED    (the original errno: GetLastErrno)
//
// A receive that finds the connection closed by the peer returns 0 (so "anything but the bytes
// asked for" tests keep working) and sets WSAECONNRESET, so the error text names the cause.
// Sending never raises SIGPIPE: a send on a connection the peer closed fails with 10054.
#pragma once

#include "platform/wintypes.h"

#include <sys/socket.h>

#include <atomic>
#include <string>

class CString;

typedef int SOCKET;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

// Windows Sockets error codes, by their usual names and values.
enum : int {
    WSAEINTR = 10004,
    WSAEACCES = 10013,
    WSAEFAULT = 10014,
    WSAEINVAL = 10022,
    WSAEMFILE = 10024,
    WSAEWOULDBLOCK = 10035,
    WSAEINPROGRESS = 10036,
    WSAEALREADY = 10037,
    WSAENOTSOCK = 10038,
    WSAEDESTADDRREQ = 10039,
    WSAEMSGSIZE = 10040,
    WSAEPROTOTYPE = 10041,
    WSAENOPROTOOPT = 10042,
    WSAEPROTONOSUPPORT = 10043,
    WSAESOCKTNOSUPPORT = 10044,
    WSAEOPNOTSUPP = 10045,
    WSAEPFNOSUPPORT = 10046,
    WSAEAFNOSUPPORT = 10047,
    WSAEADDRINUSE = 10048,
    WSAEADDRNOTAVAIL = 10049,
    WSAENETDOWN = 10050,
    WSAENETUNREACH = 10051,
    WSAENETRESET = 10052,
    WSAECONNABORTED = 10053,
    WSAECONNRESET = 10054,
    WSAENOBUFS = 10055,
    WSAEISCONN = 10056,
    WSAENOTCONN = 10057,
    WSAESHUTDOWN = 10058,
    WSAETIMEDOUT = 10060,
    WSAECONNREFUSED = 10061,
    WSAEHOSTDOWN = 10064,
    WSAEHOSTUNREACH = 10065,
    WSAEPROCLIM = 10067,
    WSASYSNOTREADY = 10091,
    WSAVERNOTSUPPORTED = 10092,
    WSANOTINITIALISED = 10093,
    WSAEDISCON = 10101,
    WSAHOST_NOT_FOUND = 11001,
    WSATRY_AGAIN = 11002,
    WSANO_RECOVERY = 11003,
    WSANO_DATA = 11004,
    // Not a Windows code: an errno this layer has no equivalent for. Shown as "Socket error.".
    WSAE_UNMAPPED = 10999,
};

// Socket types and event masks as the framework names them (the event mask is accepted and
// ignored: every socket here is used by blocking calls).
enum : long { FD_READ = 0x01, FD_WRITE = 0x02, FD_OOB = 0x04, FD_ACCEPT = 0x08, FD_CONNECT = 0x10, FD_CLOSE = 0x20 };
constexpr long ALL_SOCKET_EVENTS = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

// The calling thread's last socket error.
int WSAGetLastError();
void WSASetLastError(int code);
// The errno behind the last error of this thread (0 when the error was not from the system).
int WsaGetLastErrno();
// The table above.
int WsaErrorFromErrno(int err);

// Starts the socket layer; TRUE unless a test asked it to fail (SetSocketInitFailsForTest),
// in which case the last error is WSANOTINITIALISED.
BOOL AfxSocketInit();
void SetSocketInitFailsForTest(bool fails);
// Makes the next send (of any socket) whose data starts with `prefix` fail as one on a connection
// the peer reset: nothing goes out and the last error is WSAECONNRESET. Once only; a null or empty
// prefix takes it back. SendFaultPendingForTest: armed and not yet used.
void SetSendFailsForTest(const char* prefix);
bool SendFaultPendingForTest();

class CAsyncSocket {
public:
    enum { receives = 0, sends = 1, both = 2 };

    CAsyncSocket();
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // Makes the socket and binds it to the port (0: any) on the dotted address (NULL: any).
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, long lEvent = ALL_SOCKET_EVENTS,
                LPCTSTR lpszSocketAddress = nullptr);
    // One attempt each: connect starts (WSAEWOULDBLOCK while under way), send and receive move
    // what is possible now.
    virtual BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    BOOL Listen(int nConnectionBacklog = 5);
    virtual BOOL Accept(CAsyncSocket& rConnectedSocket);
    BOOL ShutDown(int nHow = sends);
    virtual void Close();

    BOOL GetSockName(CString& rSocketAddress, UINT& rSocketPort);
    BOOL GetPeerName(CString& rPeerAddress, UINT& rPeerPort);
    BOOL GetSockName(std::string& rSocketAddress, UINT& rSocketPort);
    BOOL GetPeerName(std::string& rPeerAddress, UINT& rPeerPort);

    static int GetLastError() { return WSAGetLastError(); }

    SOCKET m_hSocket;

protected:
    // Fails with WSAENOTSOCK when the socket was not created.
    bool CheckCreated() const;
    // Finishes a connect that is under way: 1 done, 0 still pending, -1 failed (error set).
    int FinishConnect();
    bool m_connectPending = false;
    bool m_sendShutDown = false;
};

class CSocket : public CAsyncSocket {
public:
    CSocket();
    ~CSocket() override;

    // Blocking forms. Connect waits until connected or refused (no limit of its own but the
    // system's, unless SetBlockingTimeout); a cancelled or timed-out connect closes the socket. Send returns only when every byte is sent, or
    // SOCKET_ERROR. Receive waits for at least one byte and returns up to nBufLen, 0 when the
    // peer closed the connection (last error WSAECONNRESET), SOCKET_ERROR on failure; its
    // first call leaves the descriptor in blocking mode (the other calls do not wait all the same).
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort) override;
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
    BOOL Accept(CAsyncSocket& rConnectedSocket) override;
    void Close() override;

    // Makes the call that is waiting fail with WSAEINTR; may be called from OnMessagePending
    // or from another thread. A cancel with no call waiting is dropped.
    void CancelBlockingCall();
    BOOL IsBlocking() const { return m_blocking.load(); }

    // Upper bound, in milliseconds, for each blocking wait (connect, send, receive, accept);
    // 0 (the default) waits without limit. An expired wait fails with WSAETIMEDOUT.
    void SetBlockingTimeout(DWORD ms) { m_timeoutMs = ms; }
    DWORD GetBlockingTimeout() const { return m_timeoutMs; }

    // How long one poll slice lasts before OnMessagePending is consulted again.
    static constexpr int kSliceMs = 10;

protected:
    // Called between poll slices while a call waits. On the UI thread the base lets the
    // message loop repaint and run the clock (AfxBlockingWait); on any other thread it does
    // nothing, the poll slice itself being the wait. The result is not used by the wait.
    virtual BOOL OnMessagePending();

private:
    enum class Wait { ready, failed };
    // Waits until the descriptor is ready for the poll events; on failure the error is set.
    Wait WaitFor(short events);
    // Puts the descriptor in blocking mode (once; every other call passes MSG_DONTWAIT) with a
    // receive time-out of sliceMs. false with errno set when the system refuses.
    bool WaitInKernel(int sliceMs);

    std::atomic<bool> m_blocking{false};
    std::atomic<bool> m_cancel{false};
    DWORD m_timeoutMs = 0;
    bool m_kernelWaits = false;  // descriptor in blocking mode, with m_kernelSliceMs as receive time-out
    int m_kernelSliceMs = 0;
};

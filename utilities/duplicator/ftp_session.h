// The duplicator's FTP client for one instrument: login, judged replies, directory listings over
// an active data connection that this PC accepts, and server-to-server copies (the target is put
// into passive mode and the source connects to it, so file data never pass through the PC).
//
// Every wait on an instrument is bounded (see SetTimeouts): a reply or a data connection that
// never comes fails the operation with its box, so the copy worker always comes to an end.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/cstring.h"
#include "platform/socket.h"
#include "platform/thread.h"
#include "platform/wnd.h"

// The data port of the next listing is one above this; it counts up for the life of the
// process, so the first listing announces 5002, and wraps back to 5002 after 65535.
extern int g_nextDataPort;
constexpr int kFirstDataPort = 5002;

// A blocking socket whose waits end early once a flag it watches is raised: the abort flag at
// once (used to stop a data listener whose LIST could not be sent), the user's cancel a grace
// after the socket first sees it. A reply, or the end of a transfer, that comes within the grace
// is taken; whatever is still waiting then ends, a transfer that is still moving included.
class CFtpSocket : public CSocket {
public:
    void WatchAbort(const std::atomic<bool>* flag) { m_abort = flag; }
    void WatchCancel(const std::atomic<bool>* flag, DWORD graceMs)
    {
        m_cancel = flag;
        m_graceMs = graceMs;
    }
    // TRUE once a wait of this socket is to end: the abort flag is raised, or the cancel's grace
    // has passed. Also for a reader between receives, which bytes that keep coming would
    // otherwise never let reach a wait.
    BOOL StopDue();

protected:
    BOOL OnMessagePending() override;

private:
    const std::atomic<bool>* m_abort = nullptr;
    const std::atomic<bool>* m_cancel = nullptr;
    DWORD m_graceMs = 0;
    std::optional<std::chrono::steady_clock::time_point> m_cancelSeen;
};

// How long a wait goes on after the user cancelled a copy.
constexpr DWORD kCancelGraceMs = 1000;
// How long a closing session waits for the answer to "QUIT".
constexpr DWORD kQuitReplyMs = 1000;
// The longest reply line, far above any server's: a line that goes on past it is no reply.
constexpr size_t kMaxReplyLineLength = 64 * 1024;
// After the user cancelled a copy, each wait of the clean-up of its last file ends within this.
constexpr DWORD kCleanupAfterCancelMs = 2000;
// The slowest rate, in bytes a second, at which a transfer still counts as moving: far below
// any instrument's link, so only a transfer that has stopped runs out of its bound.
constexpr std::int64_t kSlowestTransferRate = 4096;

class CFtpSession : public CWnd {
public:
    CFtpSession();
    ~CFtpSession() override;

    // Connects to the instrument's FTP port, reads the greeting and logs in with the account.
    BOOL Open(LPCTSTR address);
    // "QUIT" when connected and in step, then the socket closes. Always TRUE. Nothing depends on
    // the answer: it is waited for kQuitReplyMs at most, and a failure shows no box.
    BOOL Close();
    // Drops the connection without a word and logs in again: brings a session whose replies
    // are out of step (a failed transfer) back to a known state.
    BOOL Reopen();

    // Sends the command with CR LF and reads its reply, which must carry one of the codes.
    BOOL Command(LPCTSTR text, std::initializer_list<int> accepted);
    // Sends the text unchanged.
    BOOL Send(LPCTSTR text);
    // Reads one whole reply (all lines of a multi-line reply) and judges it.
    BOOL ReadReply(std::initializer_list<int> accepted, DWORD timeoutMs = 0);
    // Reads one whole reply without judging: its code (0 when malformed) and its last line.
    BOOL ReadRawReply(int& code, CString& line, DWORD timeoutMs = 0);
    // One line without CR and LF. The whole line must come within the socket's bound and hold
    // no more than kMaxReplyLineLength bytes; past either the read fails with the receive box.
    BOOL ReadLine(CString& line);
    // TRUE when the reply's code is one of the accepted; otherwise "Error : " and the reply.
    BOOL CheckReply(const CString& line, std::initializer_list<int> accepted);
    // "PORT" with this PC's address on the control connection and the port.
    BOOL SendPort(UINT port);
    // Lists the folder over an active data connection. A refused listing fails with its box.
    BOOL List(LPCTSTR path, CString& listing);
    // "PASV" and the address of its 227 reply ("h1,h2,h3,h4,p1,p2").
    BOOL EnterPassive(CString& address);
    // Copies one file from this instrument (the source) straight to the target; size is the
    // file's listed size, which sets how long the transfer may take (TransferTimeoutFor).
    BOOL CopyTo(CFtpSession& target, LPCTSTR path, std::int64_t size = 0);
    // After a failed copy into this instrument: brings the session back in step and deletes
    // what the broken transfer may have left under the path. TRUE when the store was refused
    // before it began or the file was deleted; FALSE when it may still be there. Shows no box.
    // Once the user has cancelled, each of its waits ends within kCleanupAfterCancelMs; a log-in
    // that runs out of time ends the clean-up.
    BOOL DiscardStore(LPCTSTR path);
    // Removes an empty folder of this instrument ("RMD"). TRUE when it is gone; shows no box.
    BOOL RemoveFolder(LPCTSTR path);

    // Waits of this session end kCancelGraceMs after the flag is raised (the copy worker's
    // cancel flag); such a failure shows no box.
    void WatchCancel(const std::atomic<bool>* flag);
    // A wait that runs out of time shows no box; the caller reports it (TimedOut).
    void SetQuietTimeouts(BOOL quiet) { m_quietTimeouts = quiet; }
    // The last operation failed because the instrument did not answer within the bound.
    BOOL TimedOut() const { return m_timedOut.load(); }

    BOOL IsConnected() const { return m_connected; }
    // FALSE while a command's replies have not all been read (after a failed exchange).
    BOOL IsInStep() const { return m_inStep; }
    const CString& GetAddress() const { return m_address; }

    // The instruments' FTP account (from the duplicator's settings).
    static void SetAccount(LPCTSTR user, LPCTSTR password);
    static CString GetUser();
    // Port of the instruments' FTP servers (21; tests use another).
    static void SetControlPort(UINT port);
    static UINT GetControlPort();
    // This PC's address for the control connections (empty: the system chooses). The data
    // listener of a listing waits on the control connection's local address.
    static void SetBindAddress(LPCTSTR address);
    // Bounds, in milliseconds: replyMs for a reply line, a connect and a data connection;
    // transferMs for the reply that ends a transfer (the data may take longer than a reply).
    static void SetTimeouts(DWORD replyMs, DWORD transferMs);
    static DWORD GetReplyTimeout();
    static DWORD GetTransferTimeout();
    // The bound of the reply that ends the transfer of a file of this many bytes: the transfer
    // bound, or longer for a file that takes longer at kSlowestTransferRate.
    static DWORD TransferTimeoutFor(std::int64_t bytes);

    // Written by the listener thread, read after it has ended.
    CString m_listing;
    int m_listStatus = 0;  // 0 running, 1 read, -1 failed

private:
    friend UINT FtpListenerThread(LPVOID);
    void DropConnection();
    // The socket error box for the context, unless the failure is one the caller reports.
    void ReportSocketError(LPCTSTR context);
    // TRUE when the last socket error is the user's cancel or a quiet time-out; notes a time-out.
    BOOL FailureIsQuiet(int error);
    // The bound of a connect and of a reply: the clean-up's while it has one, else replyMs.
    DWORD ReplyBound() const;

    CFtpSocket m_socket;
    // Control-connection bytes received but not yet read as reply lines. Taken from the socket a
    // block at a time: a byte-sized receive per character costs more than the round trip itself.
    std::string m_received;
    size_t m_receivedAt = 0;
    BOOL m_connected = FALSE;
    BOOL m_inStep = TRUE;
    int m_lastCode = 0;      // code of the last judged reply
    CString m_address;       // the instrument, as given to Open
    CString m_localAddress;  // this PC's address on the control connection

    // The running listing's data listener.
    CFtpSocket* m_listenSocket = nullptr;
    std::atomic<bool> m_listenAbort{false};

    const std::atomic<bool>* m_cancel = nullptr;
    BOOL m_quietTimeouts = FALSE;
    BOOL m_quiet = FALSE;  // no box at all (while a failed store is discarded)
    DWORD m_cleanupBoundMs = 0;           // while a store is discarded after the user's cancel
    std::atomic<bool> m_timedOut{false};  // also noted by the listener thread
    BOOL m_storeSent = FALSE;      // a STOR went out in the last copy into this session
    BOOL m_storeAccepted = FALSE;  // ... and was answered as started
};

// Socket error box: the text of the last socket error, " : " and the context word.
void ShowFtpError(LPCTSTR context = nullptr);
// Error beep, then an error box with the text.
void ShowFtpMessage(LPCTSTR text);
// Per-thread socket bookkeeping: this platform needs none, the call is kept for the threads'
// start-up order.
void PrepareThreadSockets();
// Accepts the instrument's data connection on the session's listening socket and reads the
// whole listing into the session. 0, or (UINT)-1 on failure.
UINT FtpListenerThread(LPVOID session);

// Reply code of a line: its first three characters as a number (after leading blanks), 0 when
// they are not three digits.
int FtpReplyCode(const CString& line);
// The six numbers of a 227 reply's "(h1,h2,h3,h4,p1,p2)", each 0 to 255; FALSE otherwise.
BOOL PassiveAddressFromReply(const CString& line, int (&address)[6]);

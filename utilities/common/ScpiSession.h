// The command client the three transfer programs share: one TCP connection to an instrument's
// SCPI server (port 5000), command lines ended by CR LF, reply lines read byte by byte, and
// file transfers as IEEE 488.2 definite-length blocks ("#" n digits, the byte count, the bytes).
//
// Library target: util_common (include "utilities/common/ScpiSession.h").
//
// Failures are reported where they happen, by a message box through the platform's service, and
// the method returns FALSE (or an empty reply); callers stop without a further box. A peer that
// closes the connection is a socket error (the platform's receive reports it), so no call ever
// waits for bytes that cannot come any more. A peer that stays silent is one too: every wait on
// the connection ends after the reply time (30 s, as long as the setup editor waits) with
// "Connection timed out.", so a silent instrument never freezes a program. A reply line has that
// time as a whole, however its bytes trickle in, and a length bound ("Message too long."), so
// a peer that never ends its line can neither hold a program nor fill its memory.
//
// Flavours: the backup and restore programs use ScpiFlavour::PresetTransfer; the duplicator
// constructs its clients with ScpiFlavour::Duplicator, which makes Connect call the thread
// preparer given to the constructor (if any) before its first socket operation and makes
// Disconnect close in any case and return TRUE.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework.h"
#include "platform/socket.h"

typedef std::uint64_t ULONGLONG;

// The port of the instrument's SCPI server.
constexpr UINT kScpiPort = 5000;

// The fixed English text of a Windows Sockets error code; "Socket error." for any other value.
const char* SocketErrorText(int wsaCode);

// Definite-length block helpers (the file data format of "mmem:data?" and "mmem:data").
namespace DefiniteLengthBlock {
// The largest byte count a header can announce: the digit count is one decimal digit and the
// count has at most nine digits.
constexpr ULONGLONG kMaxCount = 999999999ull;
// "#" digit-count count, e.g. "#41234"; empty when size exceeds kMaxCount.
std::string Header(ULONGLONG size);
// Reads a header at the start of `text`: '#', one digit 1 to 9, then that many decimal digits.
// The count it announces and the header's length; FALSE for anything else ("#0" included).
bool ParseHeader(std::string_view text, ULONGLONG& count, size_t& length);
}  // namespace DefiniteLengthBlock

// Folder catalogues ("mmem:cat?" replies): "<used>,<free>" bytes, then an entry for each file
// ("\"NAME\",,size") and each folder ("\"NAME/\"").
namespace FolderCatalog {
// Reads the two byte counts at the head of the reply, each as "%lf" reads a number in the "C"
// locale, and gives the used one; FALSE when the reply does not begin with them (an empty line,
// a reply to something else). The instrument sends them for an empty folder as well.
BOOL ReadHead(const CString& reply, std::int64_t& used);
// TRUE when the reply lists the folder `name` as a whole entry, quotes and slash included.
BOOL ListsFolder(const CString& reply, LPCTSTR name);
}  // namespace FolderCatalog

enum class ScpiFlavour { PresetTransfer, Duplicator };

// The client's socket. Each blocking send or receive ends with WSAETIMEDOUT once it has waited
// the bound: on real time on any thread (the platform's own bound), and on the platform clock on
// the user's thread, where a thread timer marks the end so that the tests' fake clock reaches it
// at once instead of after real seconds.
class CReplySocket : public CSocket {
public:
    void SetBound(DWORD ms);
    // From BeginSpan to EndSpan the calls share one bound, counted from BeginSpan: a peer that
    // keeps bytes coming, each in time for its own call, cannot stretch a reply past it.
    void BeginSpan();
    void EndSpan() { m_inSpan = false; }
    // A send or receive that is waiting ends (WSAEINTR) once the flag is raised; null: none.
    void WatchCancel(const std::atomic<bool>* flag) { m_cancel = flag; }
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;

protected:
    BOOL OnMessagePending() override;

private:
    template <class Call>
    int Bounded(Call call);

    DWORD m_boundMs = 0;
    bool m_inSpan = false;
    bool m_spanOnClock = false;  // the span is also bounded on the platform clock (user's thread)
    std::int64_t m_spanDeadlineMs = 0;
    std::chrono::steady_clock::time_point m_spanDeadline;
    bool m_waiting = false;     // a bounded call is under way
    std::int64_t m_deadlineMs = 0;  // platform clock; 0 until the call first has to wait
    UINT_PTR m_timer = 0;
    bool m_expired = false;
    const std::atomic<bool>* m_cancel = nullptr;
};

class CScpiSession : public CWnd {
public:
    // Pieces of block data moved per receive / per send.
    static constexpr int kBlockPiece = 32768;
    // The longest reply line taken. A catalogue entry takes some 25 characters, so this is room
    // for tens of thousands of them, far more than a folder of the instrument holds; a longer
    // line fails with "Message too long.".
    static constexpr size_t kMaxReplyLine = 1u << 20;
    // Pauses the instrument needs between the pieces of a block, in milliseconds: before each
    // receive of block data, and before the receive of the count's digit.
    static constexpr DWORD kPieceDelayMs = 100;
    static constexpr DWORD kCountDelayMs = 20;

    explicit CScpiSession(ScpiFlavour flavour = ScpiFlavour::PresetTransfer, void (*prepareThread)() = nullptr);
    ~CScpiSession() override;  // closes the socket

    // ---- common core
    // Wait cursor; creates the socket and connects to port 5000 of the dotted address. TRUE at
    // once when already connected. Failures: "Cannot create Socket." / "Cannot connect to \"..\"".
    BOOL Connect(LPCTSTR address);
    // Closes the socket and clears the flag; TRUE only when it was connected (duplicator: TRUE).
    BOOL Disconnect();
    BOOL IsConnected() const { return m_bConnected; }
    // Appends "\r\n" and sends.
    BOOL SendLine(LPCTSTR command);
    // Sends the bytes unchanged in one call; a short or failed send disconnects (no box).
    BOOL Send(LPCTSTR text);
    BOOL Send(const void* data, int length);
    // One reply line without its line end (CR dropped, LF ends it); empty on failure (the socket
    // error box has been shown) or when not connected (no box). A receive that fails closes the
    // link: a reply that comes after it was given up is never read as the next one.
    CString ReceiveLine();
    // The command line, then its reply line. FALSE after the socket error box when either fails
    // (a send that cannot go is told as well).
    BOOL Query(LPCTSTR command, CString& reply);
    // Error beep, then a box with the text and flags.
    void ShowError(LPCTSTR text, UINT flags);
    // Warning beep, then an error box with the text of the last socket error; nothing when the
    // failure was a wait cut short by the watched cancel.
    void ShowSocketError();

    // Upper bound, in milliseconds, of every wait on the connection (connect, reply bytes, block
    // pieces, a send the instrument does not take in); 0 waits without limit. An expired wait is
    // the socket error "Connection timed out.".
    static constexpr DWORD kReplyTimeoutMs = 30000;
    void SetReplyTimeout(DWORD ms);
    // Once the flag is raised (by another thread: the user's cancel), a wait on the connection
    // that is under way or that starts later ends within moments; it fails as any wait does,
    // closing the link, but shows no box: the caller ends its run as cancelled. Null: none.
    void WatchCancel(const std::atomic<bool>* flag);

    // ---- backup
    // "mmem:cdir \"<folder>\"", "mmem:cat?", the whole reply line. Empty when a send failed.
    CString ReadCatalog(LPCTSTR folder);
    // The same, telling a catalogue that could not be read from an empty one: FALSE after the
    // socket error box when a line could not be sent or the reply did not come, and after
    // "Can not read catalogue : \"<folder>\"" (the link closed) when the reply does not begin
    // with the byte counts of a catalogue.
    BOOL ReadCatalog(LPCTSTR folder, CString& catalog);
    // "mmem:data? \"<instrumentPath>\"" and the block into localPath (created or replaced). The
    // block's own count must equal size (the catalogue's); exactly that many bytes are read,
    // then the rest of the reply line, up to its line end, as any reply line is read: a line
    // end that does not come in the reply time fails the file as any wait does, so that it is
    // never read as the next reply. FALSE after the box of the failure (none when the query
    // could not be sent). A reply that is not the block is "Can not receive correctry : \"..\"".
    // Any failure closes the link and leaves no file. The file boxes name shownPath when given
    // (the file the user will find), else localPath.
    BOOL ReceiveFile(LPCTSTR instrumentPath, LPCTSTR localPath, ULONGLONG size, LPCTSTR shownPath = nullptr);

    // ---- restore
    // "mmem:data \"<instrumentPath>\",#<n><size>", exactly size bytes of the local file, "\r\n",
    // then "*OPC?" and "SYST:ERR?": TRUE only when the instrument answered both and its error
    // reply leads with 0, so a file counts as delivered only once the instrument has taken it.
    // The file is read whole before anything is sent: one shorter than size fails with "Can not
    // read file : \"..\"" and nothing goes out; bytes beyond size are never read; a size above
    // 999 999 999 is refused with the same box. A
    // connection that fails, an unanswered query or an error reply: "Can not send file : \"..\""
    // with the local path, a blank line and the socket error's text or the error reply.
    BOOL SendFile(LPCTSTR localPath, LPCTSTR instrumentPath, ULONGLONG size);

    // ---- duplicator
    // "mmem:cdir \"<parent>\"", "mmem:cat?"; TRUE when the reply lists "\"<name>/\"" (the folder
    // entry as a whole, quotes included).
    BOOL DirectoryExists(LPCTSTR parent, LPCTSTR name);
    // "mmem:cdir \"<parent>\"", "mmem:mdir \"<name>\""; TRUE when both lines were sent.
    BOOL MakeDirectory(LPCTSTR parent, LPCTSTR name);

    // ---- pauses
    // Every pause of the transfers goes through this function. The default waits on the
    // platform's clock: with the fake clock of the tests it advances that clock and returns at
    // once, otherwise it sleeps. A benchmark or test may put its own (null restores the default).
    static void SetPauseFunction(void (*pause)(DWORD ms));
    static void Pause(DWORD ms);

protected:
    // Receives exactly length bytes (looping over short receives); FALSE after the socket error
    // box when the connection failed or closed first.
    BOOL ReceiveExactly(void* buffer, int length);
    // One receive; a failed one (error, closed, timed out) closes the link, keeping its error.
    int ReceiveSome(void* buffer, int length);
    // Disconnects, keeping the last socket error for the box that tells it.
    void DropLink();
    // "mmem:cdir \"<folder>\"" and "mmem:cat?"; FALSE when either could not be sent.
    BOOL AskCatalog(LPCTSTR folder);
    // One reply line without its line end, without a box: FALSE when the connection failed or
    // closed first, the line did not end within the reply time (WSAETIMEDOUT) or grew past
    // kMaxReplyLine (WSAEMSGSIZE) (WSAGetLastError tells why; the link is closed), or when not
    // connected (WSAENOTCONN).
    BOOL ReadReplyLine(std::string& line);
    // The reply line to what `asked` sent, or the socket box and FALSE when either failed.
    BOOL TakeReply(BOOL asked, CString& reply);

    CReplySocket m_socket;
    BOOL m_bConnected = FALSE;
    ScpiFlavour m_flavour;
    void (*m_prepareThread)() = nullptr;
    DWORD m_replyTimeoutMs = kReplyTimeoutMs;
    const std::atomic<bool>* m_cancel = nullptr;
};

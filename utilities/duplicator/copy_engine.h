// The copy engine: a worker thread that logs in to both instruments, walks the source's file
// system from "/F0:/" listing by listing, makes missing folders on the target through its SCPI
// server and copies every file server to server. Each step is reported to the main dialog by a
// synchronous message, so the dialog's thread handles them in order while the worker waits.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/cstring.h"
#include "platform/thread.h"
#include "platform/wnd.h"

class CFtpSession;
class CTargetScpi;  // the target's SCPI client (copy_engine.cpp)

// Worker -> dialog. Counts travel as 64-bit values in lParam; texts as a pointer to the
// worker's text, valid for the call only.
constexpr UINT WM_COPY_BEGIN = WM_USER + 5;  // lParam: total bytes
constexpr UINT WM_COPY_FILE = WM_USER + 6;   // lParam: name of the file about to be copied
constexpr UINT WM_COPY_FILE_DONE = WM_USER + 7;
// wParam: 0 completed, 1 cancelled, 2 failed; lParam: what went wrong and with which file or
// folder (lines of text), or 0.
constexpr UINT WM_COPY_END = WM_USER + 8;
constexpr UINT WM_COPY_CANCEL = WM_USER + 9;     // progress window -> dialog
constexpr UINT WM_COPY_STATUS = WM_USER + 10;    // lParam: status text
constexpr UINT WM_COPY_PATH = WM_USER + 11;      // lParam: folder text
constexpr UINT WM_COPY_PROGRESS = WM_USER + 12;  // lParam: bytes counted as done

enum CopyEndCode { COPY_COMPLETED = 0, COPY_CANCELLED = 1, COPY_FAILED = 2 };

// Bounds of the walk: a listing that nests deeper or builds longer paths is not an
// instrument's file system, and its paths would not fit a command line.
constexpr int kMaxFolderDepth = 32;
constexpr int kMaxPathLength = 400;

// One line of a listing.
struct ListEntry {
    CString name;
    BOOL directory = FALSE;  // the line's last word is "<DIR>"
    std::int64_t size = 0;
};

struct CopyThreadParams {
    CString sourceAddress;
    CString targetAddress;
    CFtpSession* source = nullptr;
    CFtpSession* target = nullptr;
    CTargetScpi* scpi = nullptr;
    HWND dialog = nullptr;
    std::atomic<bool> cancel{false};
    std::int64_t copied = 0;
    std::int64_t total = 0;
    // For the end box: why the walk stopped, and what it could not copy.
    std::vector<CString> report;
    // The lines of the report that name a file the target may hold incomplete.
    std::vector<CString> leftOnTarget;
    int skipped = 0;
};

// At most this many names of skipped entries go into the end box.
constexpr int kMaxNamedSkips = 10;

// unread: the folder's own listing could not be read, so nothing was put into its copy; for the
// rest of the walk it is a failure.
enum class WalkResult { completed, failed, cancelled, unread };

class CCopyEngine : public CWnd {
public:
    CCopyEngine();
    // Cancels a running copy and waits for the worker to end.
    ~CCopyEngine() override;

    // Starts the worker for a copy from source to target; total is the source's used bytes.
    // FALSE when a copy is still running or the thread cannot start.
    BOOL Start(CWnd* dialog, LPCTSTR sourceAddress, LPCTSTR targetAddress, std::int64_t total);
    // Raises the cancel flag; the worker stops before the next listing line or retry.
    void Cancel();
    // TRUE from Start until the worker has ended.
    BOOL IsRunning() const;
    // Waits for the worker to end. The caller must not be the thread the worker reports to
    // while the worker may still report.
    void WaitForEnd();

    CopyThreadParams& Params() { return m_params; }
    // The lines of the last run's end text that name a file the target may hold incomplete, one
    // a line; empty when there is none. For the dialog's thread while it handles the end
    // notification (the worker waits on it then), or once the worker has ended.
    CString LeftOnTargetText() const;

private:
    CopyThreadParams m_params;
    CWinThread* m_thread = nullptr;
};

UINT CopyWorkerThread(LPVOID params);
WalkResult CopyDirectory(CopyThreadParams& params, const CString& path, int depth = 0);
BOOL ParseListLine(const CString& line, ListEntry& entry);
CString ShortenPath(const CString& path);
// TRUE when a listed name can go into the commands that carry it. FTP command lines end at CR
// or LF, and no text carries NUL; a folder's name also goes into a quoted SCPI string, which a
// double quote would end. A slash would make the name a path into another folder.
BOOL IsSendableName(const CString& name, BOOL folder);

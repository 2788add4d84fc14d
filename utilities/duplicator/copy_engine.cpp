#include "utilities/duplicator/copy_engine.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/msgloop.h"
#include "utilities/common/ScpiSession.h"
#include "utilities/duplicator/ftp_session.h"

// The target's SCPI client. The user's cancel ends its waits at once, without a box. Its
// catalogue can also be read within a bound of its own and without a box: after the user's
// cancel a target that has stopped answering is not waited for long.
class CTargetScpi : public CScpiSession {
public:
    explicit CTargetScpi(const std::atomic<bool>* cancel) : CScpiSession(ScpiFlavour::Duplicator, &PrepareThreadSockets)
    {
        WatchCancel(cancel);
    }

    // The catalogue line of the folder; empty when it did not come within boundMs.
    CString ReadCatalogQuietly(const CString& folder, DWORD boundMs)
    {
        // This is the clean-up after the cancel: its bound alone ends it.
        const std::atomic<bool>* cancel = m_cancel;
        WatchCancel(nullptr);
        SetReplyTimeout(boundMs);
        std::string reply;
        const bool read = SendLine("mmem:cdir \"" + folder + "\"") && SendLine("mmem:cat?") && ReadReplyLine(reply);
        SetReplyTimeout(CFtpSession::GetReplyTimeout());
        WatchCancel(cancel);
        return read ? CString(reply) : CString();
    }
};

namespace {

// How often a failed listing or file copy is tried in all.
constexpr int kAttempts = 3;

LRESULT Notify(CopyThreadParams& p, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessage(p.dialog, message, wParam, lParam);
}

LRESULT NotifyText(CopyThreadParams& p, UINT message, const CString& text)
{
    return Notify(p, message, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

void AddProgress(CopyThreadParams& p, std::int64_t bytes)
{
    p.copied += bytes;
    Notify(p, WM_COPY_PROGRESS, 0, static_cast<LPARAM>(p.copied));
}

// A session whose replies are out of step after a failed attempt logs in again, so the next
// attempt does not read the previous one's late replies as its own.
bool BringInStep(CFtpSession* session)
{
    if (session->IsConnected() && session->IsInStep()) return true;
    return session->Reopen() != FALSE;
}

// For the box that names a refused entry: control characters would not show.
CString Printable(const CString& name)
{
    CString out = name;
    for (int i = 0; i < out.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x20 || c == 0x7F) out.SetAt(i, '?');
    }
    return out;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

CString Quoted(const CString& path)
{
    return "\"" + Printable(path) + "\"";
}

// The target may hold the file after all: its catalogue lists it, or cannot be read. After the
// user's cancel it is asked briefly and without a box.
bool TargetMayHold(CopyThreadParams& p, const CString& folder, const CString& name, bool cancelled)
{
    const CString catalog =
        cancelled ? p.scpi->ReadCatalogQuietly(folder, std::min(kCleanupAfterCancelMs, CFtpSession::GetReplyTimeout()))
                  : p.scpi->ReadCatalog(folder);
    return catalog.IsEmpty() || catalog.Find("\"" + name + "\",") >= 0;
}

// A name that cannot be sent is skipped; the end box names the first few.
void Skip(CopyThreadParams& p, const CString& path)
{
    if (++p.skipped <= kMaxNamedSkips)
        p.report.push_back("Can not copy " + Quoted(path) + " : the name holds a character that can not be sent.");
}

// After a failed operation: the instrument that did not answer within the bound, if one did
// not. It is not asked again; the end box says which and where.
CFtpSession* SilentOne(CopyThreadParams& p)
{
    for (CFtpSession* s : {p.source, p.target})
        if (s->TimedOut()) return s;
    return nullptr;
}

// The lines, one a line.
CString JoinLines(const std::vector<CString>& lines)
{
    CString text;
    for (const CString& line : lines) text += (text.IsEmpty() ? "" : "\n") + line;
    return text;
}

// A file the target may hold incomplete: told also when the user quits, which shows no end box.
void ReportLeftOnTarget(CopyThreadParams& p, const CString& line)
{
    p.report.push_back(line);
    p.leftOnTarget.push_back(line);
}

void ReportSilence(CopyThreadParams& p, CFtpSession* silent, const char* doing, const CString& path)
{
    p.report.push_back("No answer from " + silent->GetAddress() + " while " + doing + " " + Quoted(path) + ".");
}

// Copies one file of the listed size, trying again after a failure. What a failed attempt left
// on the target under the file's name is deleted, so that no incomplete file looks like a copied
// one.
WalkResult CopyFile(CopyThreadParams& p, const CString& folder, const CString& name, std::int64_t size)
{
    const CString file = folder + name;
    bool leftover = false;
    bool unsure = false;  // cancelled, and the target did not confirm the deletion
    CFtpSession* silent = nullptr;
    auto end = [&](WalkResult result) {
        if (silent != nullptr)
            ReportSilence(p, silent, "copying", file);
        else if (result == WalkResult::failed)
            p.report.push_back("Can not copy " + Quoted(file) + ".");
        if (leftover) ReportLeftOnTarget(p, "Can not delete the incomplete copy " + Quoted(file) + " on the target.");
        if (unsure) ReportLeftOnTarget(p, "The copy of " + Quoted(file) + " on the target may be incomplete.");
        return result;
    };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) {
            if (p.cancel.load()) return end(WalkResult::cancelled);
            if (!BringInStep(p.source) || !BringInStep(p.target)) {
                if ((silent = SilentOne(p)) != nullptr) return end(WalkResult::failed);
                continue;
            }
        }
        if (p.source->CopyTo(*p.target, file, size)) return WalkResult::completed;
        // The source may still be sending: its connection goes before the target's remains.
        if (!p.source->IsInStep()) p.source->Close();
        silent = SilentOne(p);
        const bool gone = p.target->DiscardStore(file) != FALSE;
        if (p.cancel.load()) {
            // The user is waiting for the end: a target that did not answer the clean-up is asked
            // nothing more, and the end box names the file as it may be left.
            silent = nullptr;
            const bool answered = p.target->IsConnected() && p.target->IsInStep();
            unsure = !gone && (!answered || TargetMayHold(p, folder, name, true));
            return end(WalkResult::cancelled);
        }
        leftover = !gone && TargetMayHold(p, folder, name, false);
        if (silent != nullptr) return end(WalkResult::failed);
    }
    return end(WalkResult::failed);
}

}  // namespace

BOOL IsSendableName(const CString& name, BOOL folder)
{
    for (char c : name.str())
        if (c == '\r' || c == '\n' || c == '\0' || c == '/' || (folder && c == '"')) return FALSE;
    return TRUE;
}

BOOL ParseListLine(const CString& line, ListEntry& entry)
{
    if (line.GetLength() >= 512) return FALSE;
    const std::string& s = line.str();

    // Words: the size first, and at least two more.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size() && words.size() < 3) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    if (words.size() < 3) return FALSE;
    std::int64_t size = AfxAtoll(words[0].c_str());

    // The name follows the word holding the first ':' (the time) and ends before the last word.
    size_t colon = s.find(':');
    if (colon == std::string::npos) return FALSE;
    size_t blank = s.find(' ', colon);
    if (blank == std::string::npos) return FALSE;
    size_t nameStart = s.find_first_not_of(' ', blank);
    if (nameStart == std::string::npos) return FALSE;
    std::string rest = s.substr(nameStart);
    size_t last = rest.rfind(' ');
    if (last == std::string::npos) return FALSE;
    std::string name = rest.substr(0, last);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty() || name == "." || name == "..") return FALSE;
    // The last word tells the kind ("<DIR>" or the file's attributes); a name may hold any of
    // these words itself. A CR before the LF ends up in it.
    std::string kind = rest.substr(last + 1);
    while (!kind.empty() && (kind.back() == '\r' || IsBlank(kind.back()))) kind.pop_back();

    entry.name = name;
    entry.size = size < 0 ? 0 : size;
    entry.directory = kind == "<DIR>";
    return TRUE;
}

CString ShortenPath(const CString& path)
{
    int first = path.Find('/');
    int second = first < 0 ? -1 : path.Find('/', first + 1);
    if (second < 0) return path;
    CString rest = path.Mid(second + 1);
    int a = rest.Find('/');
    int c = a < 0 ? -1 : rest.Find('/', a + 1);
    int d = rest.ReverseFind('/');
    if (c >= 0 && rest.Find('/', c + 1) >= 0 && d - c > 4) return rest.Left(c + 1) + " ... " + rest.Mid(d);
    return rest;
}

WalkResult CopyDirectory(CopyThreadParams& p, const CString& folder, int depth)
{
    CString path = folder;
    if (path.IsEmpty() || path[path.GetLength() - 1] != '/') path += '/';
    if (depth > kMaxFolderDepth) {
        ShowFtpMessage("Folder is nested too deeply : \"" + Printable(path) + "\"");
        return WalkResult::failed;
    }
    if (path.GetLength() > kMaxPathLength) {
        ShowFtpMessage("Path is too long : \"" + Printable(path) + "\"");
        return WalkResult::failed;
    }

    NotifyText(p, WM_COPY_STATUS, "Reading directory...");
    CString listing;
    bool listed = false;
    for (int attempt = 0; attempt < kAttempts && !listed; ++attempt) {
        if (attempt > 0 && p.cancel.load()) return WalkResult::cancelled;
        listed = (attempt == 0 || BringInStep(p.source)) && p.source->List(path, listing);
        if (!listed && p.cancel.load()) return WalkResult::cancelled;
        if (!listed && p.source->TimedOut()) {
            ReportSilence(p, p.source, "reading", path);
            return WalkResult::unread;
        }
    }
    // An instrument lists even an empty folder: two header lines, then its "." and ".." lines. A
    // listing without entry lines, or empty altogether, is one that failed.
    constexpr size_t none = std::string::npos;
    const std::string& s = listing.str();
    const size_t first = listed ? s.find('\n') : none;
    const size_t second = first == none ? none : s.find('\n', first + 1);
    if (second == none || s.find('\n', second + 1) == none) {
        p.report.push_back("Can not read folder " + Quoted(path) + ".");
        return WalkResult::unread;
    }
    size_t pos = second + 1;

    for (;;) {
        if (p.cancel.load()) return WalkResult::cancelled;
        size_t end = s.find('\n', pos);
        CString line(s.substr(pos, end - pos));

        ListEntry entry;
        if (!ParseListLine(line, entry)) {
            AddProgress(p, 1024);
        } else if (!IsSendableName(entry.name, entry.directory)) {
            // The name would change what the commands that carry it do: the entry is left out
            // and the walk goes on.
            Skip(p, path + entry.name + (entry.directory ? "/" : ""));
            AddProgress(p, entry.directory ? 1024 : entry.size);
        } else if (entry.directory) {
            CString sub = path + entry.name;
            NotifyText(p, WM_COPY_STATUS, "Checking directory...");
            bool made = false;
            // A check cut short by the user's cancel tells nothing of the folder: the walk ends.
            if (!p.scpi->DirectoryExists(path, entry.name)) {
                if (p.cancel.load()) return WalkResult::cancelled;
                NotifyText(p, WM_COPY_STATUS, "Making directory...");
                // The folder command has no reply; asking again waits until the instrument has
                // carried it out, so the files stored next find their folder.
                if (!p.scpi->MakeDirectory(path, entry.name) || !p.scpi->DirectoryExists(path, entry.name)) {
                    if (p.cancel.load()) return WalkResult::cancelled;
                    p.report.push_back("Can not make folder " + Quoted(sub + "/") + " on the target.");
                    return WalkResult::failed;
                }
                made = true;
            }
            AddProgress(p, 1024);
            NotifyText(p, WM_COPY_PATH, "From '" + ShortenPath(sub) + "' to '" + entry.name + "'");
            WalkResult r = CopyDirectory(p, sub, depth + 1);
            if (r == WalkResult::unread) {
                // The folder made for it is still empty and may even bear a name the source does
                // not have (a listing drops a name's leading blanks): it is taken back.
                if (made && !(BringInStep(p.target) && p.target->RemoveFolder(sub)))
                    p.report.push_back("Can not remove the empty folder " + Quoted(sub + "/") + " made on the target.");
                return WalkResult::failed;
            }
            if (r != WalkResult::completed) return r;
        } else {
            CString file = path + entry.name;
            if (file.GetLength() > kMaxPathLength) {
                ShowFtpMessage("Path is too long : \"" + Printable(file) + "\"");
                return WalkResult::failed;
            }
            NotifyText(p, WM_COPY_FILE, entry.name);
            NotifyText(p, WM_COPY_STATUS, "Copying file...");
            WalkResult r = CopyFile(p, path, entry.name, entry.size);
            if (r != WalkResult::completed) return r;
            Notify(p, WM_COPY_FILE_DONE);
            AddProgress(p, entry.size);
        }

        if (end == std::string::npos) return WalkResult::completed;
        pos = end + 1;
        if (pos >= s.size() || s[pos] == '\n' || s.find('\n', pos) == std::string::npos) return WalkResult::completed;
    }
}

UINT CopyWorkerThread(LPVOID param)
{
    CopyThreadParams& p = *static_cast<CopyThreadParams*>(param);
    PrepareThreadSockets();

    auto end = [&](CopyEndCode code) {
        CString text = JoinLines(p.report);
        if (p.skipped > kMaxNamedSkips) {
            CString more;
            more.Format("\n... and %d more that can not be sent.", p.skipped - kMaxNamedSkips);
            text += more;
        }
        Notify(p, WM_COPY_END, static_cast<WPARAM>(code), text.IsEmpty() ? 0 : reinterpret_cast<LPARAM>(text.GetString()));
        return code == COPY_COMPLETED ? 0u : static_cast<UINT>(-1);
    };
    // A time-out is told once, in the end box, rather than by a box per wait; the user's cancel
    // also ends a wait.
    auto open = [&](CFtpSession*& s, const CString& address) {
        s = new CFtpSession;
        s->WatchCancel(&p.cancel);
        s->SetQuietTimeouts(TRUE);
        if (s->Open(address)) return true;
        if (s->TimedOut()) p.report.push_back("No answer from " + address + ".");
        return false;
    };
    auto closeAll = [&] {
        if (p.source != nullptr) p.source->Close();
        if (p.target != nullptr) p.target->Close();
        if (p.scpi != nullptr) p.scpi->Disconnect();
        delete p.source;
        delete p.target;
        delete p.scpi;
        p.source = p.target = nullptr;
        p.scpi = nullptr;
    };

    bool ready = open(p.source, p.sourceAddress) && open(p.target, p.targetAddress);
    if (ready) {
        p.scpi = new CTargetScpi(&p.cancel);
        p.scpi->SetReplyTimeout(CFtpSession::GetReplyTimeout());
        ready = p.scpi->Connect(p.targetAddress) != FALSE;
    }
    if (!ready) {
        closeAll();
        return end(p.cancel.load() ? COPY_CANCELLED : COPY_FAILED);
    }

    Notify(p, WM_COPY_BEGIN, 0, static_cast<LPARAM>(p.total));
    WalkResult result = CopyDirectory(p, "/F0:/");
    closeAll();
    switch (result) {
    case WalkResult::completed: return end(p.skipped > 0 ? COPY_FAILED : COPY_COMPLETED);
    case WalkResult::cancelled: return end(COPY_CANCELLED);
    case WalkResult::failed:
    case WalkResult::unread: break;
    }
    return end(COPY_FAILED);
}

// ---------------------------------------------------------------- engine

CCopyEngine::CCopyEngine() = default;

CCopyEngine::~CCopyEngine()
{
    Cancel();
    WaitForEnd();
}

BOOL CCopyEngine::Start(CWnd* dialog, LPCTSTR sourceAddress, LPCTSTR targetAddress, std::int64_t total)
{
    if (IsRunning()) return FALSE;
    WaitForEnd();
    m_params.dialog = dialog ? dialog->GetSafeHwnd() : nullptr;
    m_params.cancel.store(false);
    m_params.sourceAddress = sourceAddress;
    m_params.targetAddress = targetAddress;
    m_params.copied = 0;
    m_params.total = total;
    m_params.report.clear();
    m_params.leftOnTarget.clear();
    m_params.skipped = 0;
    m_thread = AfxBeginThread(CopyWorkerThread, &m_params, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (m_thread == nullptr) return FALSE;
    // Kept, so that closing the program can wait for the worker's end.
    m_thread->m_bAutoDelete = FALSE;
    m_thread->ResumeThread();
    return TRUE;
}

CString CCopyEngine::LeftOnTargetText() const
{
    return JoinLines(m_params.leftOnTarget);
}

void CCopyEngine::Cancel()
{
    m_params.cancel.store(true);
}

BOOL CCopyEngine::IsRunning() const
{
    return m_thread != nullptr && WaitForSingleObject(m_thread->m_hThread, 0) == WAIT_TIMEOUT;
}

void CCopyEngine::WaitForEnd()
{
    if (m_thread == nullptr) return;
    // On the user's thread the worker may still send a notification or show a box: handle
    // those while waiting, or both threads would wait for each other.
    if (AfxIsUiThread()) {
        while (WaitForSingleObject(m_thread->m_hThread, 10) == WAIT_TIMEOUT) AfxBlockingWait(10);
    } else {
        WaitForSingleObject(m_thread->m_hThread, INFINITE);
    }
    delete m_thread;
    m_thread = nullptr;
}

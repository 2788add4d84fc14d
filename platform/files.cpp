/*
 * Wraps stdio streams in a file class that reports failure by return value and a stored errno, and
 * adds free functions for paths, folders and whole files. CFile opens through a descriptor and
 * then hands it to a FILE, so close-on-exec and the folder check are settled before buffering
 * starts. CStdioFile adds line reading on the same stream, and ReadWholeFile is a loop over CFile.
 * WriteFileAtomic bypasses the class: it fills a temporary file beside the target and renames it
 * into place, so a reader sees the old content or the new, not a mixture.
 */
#include "platform/files.h"

#include "platform/cstring.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------- CFile

CFile::~CFile()
{
    Close();
}

// Reopening closes the previous file first, and m_errno is cleared only after that, so it then
// speaks of this open alone. The path, flags and stream are set together on success; on failure
// the object stays closed with the reason in m_errno.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    Close();
    m_errno = 0;
    if (lpszFileName == nullptr || *lpszFileName == '\0') {
        m_errno = ENOENT;
        return FALSE;
    }
    int oflags = O_CLOEXEC;
    const char* fmode = "rb";
    switch (nOpenFlags & 0x3) {
    case modeWrite:
        oflags |= O_WRONLY;
        fmode = "wb";
        break;
    case modeReadWrite:
        oflags |= O_RDWR;
        fmode = "r+b";
        break;
    default:
        oflags |= O_RDONLY;
        fmode = "rb";
        break;
    }
    // fdopen does not truncate, even with "wb", so O_TRUNC here is what empties an existing file.
    // Without modeCreate a missing file is an error and an existing one keeps its bytes.
    if (nOpenFlags & modeCreate) {
        oflags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate)) oflags |= O_TRUNC;
    }
    int fd = ::open(lpszFileName, oflags, 0666);
    if (fd < 0) {
        m_errno = errno;
        return FALSE;
    }
    struct stat st {};
    // Opening a folder read-only succeeds on POSIX systems, so it is turned away here rather than
    // at the first read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        m_errno = EISDIR;
        return FALSE;
    }
    m_fp = ::fdopen(fd, fmode);
    if (m_fp == nullptr) {
        m_errno = errno;
        ::close(fd);
        return FALSE;
    }
    m_path = lpszFileName;
    m_flags = nOpenFlags;
    return TRUE;
}

// A short count means end of file or an error; only an error sets m_errno. A successful read does
// not reset it, so an earlier error stays visible until the next Open.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (m_fp == nullptr || (lpBuf == nullptr && nCount > 0)) {
        m_errno = EBADF;
        return 0;
    }
    size_t n = std::fread(lpBuf, 1, nCount, m_fp);
    if (n < nCount && std::ferror(m_fp)) {
        m_errno = errno ? errno : EIO;
        std::clearerr(m_fp);
    }
    return static_cast<UINT>(n);
}

// Each call flushes, so bytes do not wait in the buffer for Close. If the flush fails the result
// is 0, even though some of the bytes may have reached the file.
UINT CFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_fp == nullptr || (lpBuf == nullptr && nCount > 0)) {
        m_errno = EBADF;
        return 0;
    }
    size_t n = std::fwrite(lpBuf, 1, nCount, m_fp);
    // A full disk shows at the latest when the buffer goes out; report it with this write.
    if (n == nCount && std::fflush(m_fp) != 0) n = 0;
    if (n < nCount) {
        m_errno = errno ? errno : EIO;
        std::clearerr(m_fp);
    }
    return static_cast<UINT>(n);
}

void CFile::Close()
{
    if (m_fp != nullptr) {
        if (std::fclose(m_fp) != 0) m_errno = errno;
        m_fp = nullptr;
    }
    m_path.clear();
    m_flags = 0;
}

BOOL CFile::Flush()
{
    if (m_fp == nullptr) return FALSE;
    if (std::fflush(m_fp) != 0) {
        m_errno = errno;
        return FALSE;
    }
    return TRUE;
}

// Returns the new position from the start of the file, or -1. An nFrom that is neither current nor
// end counts from the start.
LONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_fp == nullptr) return -1;
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    if (::fseeko(m_fp, static_cast<off_t>(lOff), whence) != 0) {
        m_errno = errno;
        return -1;
    }
    return static_cast<LONGLONG>(::ftello(m_fp));
}

ULONGLONG CFile::GetLength() const
{
    if (m_fp == nullptr) return 0;
    // fstat sees only what has left the stdio buffer, so pending output must go out first.
    std::fflush(m_fp);
    struct stat st {};
    if (::fstat(::fileno(m_fp), &st) != 0) return 0;
    return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_fp == nullptr) return 0;
    off_t pos = ::ftello(m_fp);
    return pos < 0 ? 0 : static_cast<ULONGLONG>(pos);
}

// ---------------------------------------------------------------- CStdioFile

BOOL CStdioFile::ReadString(std::string& rString)
{
    rString.clear();
    if (m_fp == nullptr) return FALSE;
    bool any = false;
    int c;
    while ((c = std::fgetc(m_fp)) != EOF) {
        any = true;
        if (c == '\n') break;
        rString.push_back(static_cast<char>(c));
    }
    if (!(m_flags & typeBinary) && !rString.empty() && rString.back() == '\r') rString.pop_back();
    return any ? TRUE : FALSE;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    std::string s;
    BOOL ok = ReadString(s);
    rString = s;
    return ok;
}

BOOL CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == nullptr) return FALSE;
    const UINT n = static_cast<UINT>(std::char_traits<char>::length(lpsz));
    return Write(lpsz, n) == n ? TRUE : FALSE;
}

// ---------------------------------------------------------------- folders and files

BOOL FolderExists(LPCTSTR path)
{
    struct stat st {};
    return path != nullptr && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL FileExists(LPCTSTR path)
{
    struct stat st {};
    return path != nullptr && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) ? TRUE : FALSE;
}

// lstat does not follow links, so a dangling symbolic link counts as present here but not in
// FileExists.
BOOL PathExists(LPCTSTR path)
{
    struct stat st {};
    return path != nullptr && ::lstat(path, &st) == 0 ? TRUE : FALSE;
}

BOOL MakeFolder(LPCTSTR path)
{
    return path != nullptr && *path != '\0' && ::mkdir(path, 0777) == 0 ? TRUE : FALSE;
}

BOOL MakeFolderPath(LPCTSTR path)
{
    if (path == nullptr || *path == '\0') return FALSE;
    std::string p = path;
    // Starting at 1 skips the root slash: "/a/b" tries "/a" at i = 2 and "/a/b" at i = 4. EEXIST
    // is tolerated because another process may create the folder between the check and mkdir; the
    // final FolderExists rejects a plain file of that name.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            std::string prefix = p.substr(0, i);
            if (!FolderExists(prefix.c_str()) && ::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return FALSE;
        }
    }
    return FolderExists(path);
}

BOOL RemoveFile(LPCTSTR path)
{
    return path != nullptr && ::unlink(path) == 0 ? TRUE : FALSE;
}

BOOL RenameFile(LPCTSTR from, LPCTSTR to)
{
    return from != nullptr && to != nullptr && ::rename(from, to) == 0 ? TRUE : FALSE;
}

BOOL GetFileSize64(LPCTSTR path, ULONGLONG& size)
{
    struct stat st {};
    if (path == nullptr || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return FALSE;
    size = static_cast<ULONGLONG>(st.st_size);
    return TRUE;
}

BOOL ListFolder(LPCTSTR path, std::vector<std::string>& names)
{
    names.clear();
    DIR* d = path != nullptr ? ::opendir(path) : nullptr;
    if (d == nullptr) return FALSE;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(std::move(n));
    }
    ::closedir(d);
    // readdir gives no useful order, so names are sorted by byte value: "B" comes before "a".
    std::sort(names.begin(), names.end());
    return TRUE;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

BOOL ReadWholeFile(LPCTSTR path, std::string& data)
{
    data.clear();
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::typeBinary)) return FALSE;
    char buf[65536];
    for (;;) {
        UINT n = f.Read(buf, sizeof buf);
        data.append(buf, n);
        // A file of exactly 65536 bytes takes a second read that returns 0. Errors end the loop in
        // the same way, hence the errno test below; data then holds what was read before the
        // failure.
        if (n < sizeof buf) break;
    }
    return f.GetLastErrno() == 0 ? TRUE : FALSE;
}

namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x", so the result can always be
// opened as a folder name.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new file with a fresh name in the folder; the umask applies to its mode.
int MakeTempFd(const std::string& folder, const std::string& prefix, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned n = counter.fetch_add(1) ^ static_cast<unsigned>(std::random_device{}());
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%d.%08x", static_cast<int>(::getpid()), n);
        std::string candidate = JoinPath(folder, "." + prefix + suffix);
        // O_EXCL makes the existence check and the creation one step, so two processes cannot get
        // the same file. Only a name clash is worth another attempt; path is set only on success,
        // and the caller then owns the descriptor.
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            path = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& data)
{
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write may accept fewer bytes than asked, or be interrupted by a signal before taking
        // any; both cases go round again with what is left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The empty file stays on disk to reserve its name, and removing it is up to the caller. An empty
// string means failure.
std::string MakeTempFileIn(const std::string& folder, const std::string& prefix)
{
    std::string path;
    int fd = MakeTempFd(folder, prefix, path);
    if (fd < 0) return {};
    ::close(fd);
    return path;
}

BOOL WriteFileAtomic(LPCTSTR path, const std::string& data, int mode)
{
    if (path == nullptr || *path == '\0') return FALSE;
    const std::string target = path;
    const std::string folder = FolderOf(target);
    // A negative mode keeps the permissions of the file being replaced; if there is none it stays
    // negative and the umask decides.
    if (mode < 0) {
        struct stat st {};
        if (::stat(path, &st) == 0) mode = static_cast<int>(st.st_mode & 07777);
    }
    std::string temp;
    int fd = MakeTempFd(folder, NameOf(target), temp);
    if (fd < 0) return FALSE;
    // fchmod is not subject to the umask, so the mode is applied exactly. The fsync must precede
    // the rename, or after a crash the new name could point at incomplete data.
    bool ok = (mode < 0 || ::fchmod(fd, static_cast<mode_t>(mode)) == 0) && WriteAll(fd, data) && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed; otherwise the
    // descriptor would leak.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return FALSE;
    }
    // Make the rename itself durable.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return TRUE;
}

std::string GetHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    struct passwd pw {};
    struct passwd* result = nullptr;
    // pw_dir points into this buffer, so the path must be copied into the returned string before
    // the buffer goes away.
    std::vector<char> buf(16384);
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr)
        return result->pw_dir;
    return "/";
}

std::string GetUserConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is ignored, as with HOME. The folder is only named here, not created.
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    return JoinPath(GetHomeFolder(), ".config");
}

// Files and folders by absolute path (the process's current folder is never changed), the
// framework's file classes (CFile for bytes, CStdioFile for lines of text), and atomic
// replacement of a whole file for settings that must never be left half written.
//
// Failures are reported by return values: Open returns FALSE, Read and Write return the
// count they moved, so a caller compares it with what it asked for; nothing throws.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CString;
typedef std::uint64_t ULONGLONG;
typedef std::int64_t LONGLONG;

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,  // create, or empty an existing file unless modeNoTruncate
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // The share flags are accepted and not enforced. A file made by modeCreate gets mode 0666
    // less the process's umask.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual UINT Write(const void* lpBuf, UINT nCount);
    virtual void Close();
    BOOL Flush();
    LONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return static_cast<ULONGLONG>(Seek(0, end)); }
    ULONGLONG GetLength() const;
    ULONGLONG GetPosition() const;
    BOOL IsOpen() const { return m_fp != nullptr; }
    const std::string& GetFilePath() const { return m_path; }
    // The errno of the last failure of this object (0 when none).
    int GetLastErrno() const { return m_errno; }

protected:
    FILE* m_fp = nullptr;
    std::string m_path;
    UINT m_flags = 0;
    int m_errno = 0;
};

class CStdioFile : public CFile {
public:
    // Reads the next line without its LF; in text mode (the default) a CR before the LF is
    // dropped as well, so files with CR LF and LF line ends read alike. FALSE at the end of
    // the file when no character was left.
    BOOL ReadString(CString& rString);
    BOOL ReadString(std::string& rString);
    // Writes the text unchanged (no line-end translation).
    BOOL WriteString(LPCTSTR lpsz);
};

// Folders and files.
BOOL FolderExists(LPCTSTR path);
BOOL FileExists(LPCTSTR path);      // a regular file
BOOL PathExists(LPCTSTR path);      // anything at all, a link that leads nowhere included
BOOL MakeFolder(LPCTSTR path);      // one level; FALSE when it exists or cannot be made
BOOL MakeFolderPath(LPCTSTR path);  // every missing level; TRUE when it exists after
BOOL RemoveFile(LPCTSTR path);
BOOL RenameFile(LPCTSTR from, LPCTSTR to);  // replaces an existing target
BOOL GetFileSize64(LPCTSTR path, ULONGLONG& size);
// Names in a folder, sorted, without "." and ".."; FALSE when it cannot be read.
BOOL ListFolder(LPCTSTR path, std::vector<std::string>& names);
std::string JoinPath(const std::string& folder, const std::string& name);

// Whole files.
BOOL ReadWholeFile(LPCTSTR path, std::string& data);
// Replaces the file by one holding the data: written to a temporary file in the same folder,
// flushed to disk and renamed over the old one, so a crash leaves either the old or the new
// file, never a mix. The new file gets the mode given, or (mode < 0) the old file's mode, or
// 0666 less the umask for a new file.
BOOL WriteFileAtomic(LPCTSTR path, const std::string& data, int mode = -1);
// Makes an empty temporary file in the folder, named after the prefix; the path is returned
// (empty on failure). The caller removes or renames it.
std::string MakeTempFileIn(const std::string& folder, const std::string& prefix);

// The user's home folder ($HOME, else the password database) and configuration folder
// ($XDG_CONFIG_HOME when absolute, else ~/.config).
std::string GetHomeFolder();
std::string GetUserConfigFolder();

// File-open, file-save and folder choosers. They are shown through the UI service (presenter.h):
// answered by the test driver's script in tests, by Qt dialogs in programs.
#pragma once

#include "platform/dialog.h"

#define OFN_READONLY        0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY    0x00000004
#define OFN_NOCHANGEDIR     0x00000008
#define OFN_PATHMUSTEXIST   0x00000800
#define OFN_FILEMUSTEXIST   0x00001000
#define OFN_CREATEPROMPT    0x00002000
#define OFN_EXPLORER        0x00080000

// What a chooser asks and, after it was answered, what was chosen.
struct FileChooserRequest {
    BOOL bOpen = TRUE;  // open (TRUE) or save (FALSE)
    CString title;
    CString defaultExt;  // without the dot
    CString fileName;    // proposed name
    CString filter;      // "Name (*.x)|*.x|...||"
    CString initialDir;
    DWORD flags = 0;  // OFN_...
    // Asked for and answered: the filter entry shown, counting from 1.
    int filterIndex = 1;
    // Answer
    CString path;  // full path chosen
};

struct FolderChooserRequest {
    CString title;
    CString initialFolder;
    // Answer
    CString path;
};

// The file chooser, used like a modal dialog: DoModal gives IDOK with the chosen path, or
// IDCANCEL.
struct OPENFILENAME {
    DWORD Flags = 0;
    LPCTSTR lpstrTitle = nullptr;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrDefExt = nullptr;
    DWORD nFilterIndex = 1;  // the filter entry shown first and, after OK, the one chosen (from 1)
};

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    OPENFILENAME m_ofn;

    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    CString GetPathName() const;   // full path
    CString GetFileName() const;   // name with extension
    CString GetFileExt() const;    // extension without the dot
    CString GetFileTitle() const;  // name without extension
    CString GetFolderPath() const;

private:
    BOOL m_bOpen;
    CString m_defExt, m_fileName, m_filter, m_path;
};

// The folder browser: TRUE and the chosen folder's path, or FALSE when cancelled (path untouched).
BOOL AfxBrowseForFolder(CWnd* pOwner, LPCTSTR lpszTitle, LPCTSTR lpszInitialFolder, CString& rPath);

// The application object, its message loop, message boxes, beeps and the wait cursor.
//
// A program defines one CWinApp-derived object and starts it with AfxWinMain(app):
//   InitApplication (the title from string AFX_IDS_APP_TITLE when the constructor named none),
//   InitInstance; when it returns TRUE, Run (the message loop, until the main window is destroyed
//   or WM_QUIT); ExitInstance in every case; its result is the process exit code.
// Tests start the same object with the test driver (test_driver.h), which runs InitInstance
// without entering the endless loop and lets the test pump messages itself.
#pragma once

#include <vector>

#include "platform/docview.h"
#include "platform/wnd.h"

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;      // application title: message-box caption
    LPCTSTR m_pszExeName = nullptr;      // program file name (without extension)
    LPCTSTR m_pszRegistryKey = nullptr;  // company key of the per-user settings
    LPCTSTR m_pszProfileName = nullptr;  // application key of the per-user settings
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    HINSTANCE m_hInstance = nullptr;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();  // returns the exit code (0)
    // The message loop: until WM_QUIT (posted when the main window is destroyed).
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnIdle(long lCount);  // runs the main frame's status-bar update handlers

    // Sets the company key; the application key becomes the title.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetExeName(LPCTSTR lpszExeName);  // used as title/profile name when none was given
    // The per-user profile "company / application / section / key": company from SetRegistryKey,
    // application m_pszProfileName (see profile.h).
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    void EnableControlContainer() {}
    void Enable3dControls() {}

    void AddDocTemplate(CDocTemplate* pTemplate);  // the application owns it
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount() const;
    // Asks every open document's SaveModified (template order, then document order); FALSE at
    // the first FALSE.
    virtual BOOL SaveAllModified();
    // Closes every document without asking.
    void CloseAllDocuments(BOOL bEndSession);

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    // The application title: the name given to the constructor, else string AFX_IDS_APP_TITLE
    // (taken as soon as it is registered, also after InitApplication).
    CString GetTitle() const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly = FALSE) override;
    afx_msg void OnAppExit();  // ID_APP_EXIT: WM_CLOSE to the main window

    int m_nWaitCursorCount = 0;

protected:
    std::vector<CDocTemplate*> m_templates;
    CString m_strAppName, m_strExeName, m_strRegistryKey, m_strProfileName;
    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Runs app as described at the top; returns the exit code.
int AfxWinMain(CWinApp& app);

// ---- message boxes ----------------------------------------------------------------------------
// Shown through the UI service (presenter.h): the test driver's script in tests, Qt in programs.
// Callable from any thread: shown by the UI thread while the caller waits. The box takes the
// focus while it is up (the focused control gets its kill-focus notification when it opens and
// its set-focus notification when it closes). Caption: the application title unless given.
// Icon: as named by nType; when nType names none, the program's default icon for that button set
// (AfxSetDefaultMessageBoxIcons) is shown. The request records both.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// Default icons of this program's boxes whose call names none: okIcon for MB_OK/MB_OKCANCEL
// (and the other two-button sets), yesNoIcon for MB_YESNO/MB_YESNOCANCEL. 0 = no icon.
void AfxSetDefaultMessageBoxIcons(UINT okIcon, UINT yesNoIcon);
// Plain box with owner and caption (CWnd::MessageBox and the Windows-style call).
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);

// Beep of a kind (MB_OK, MB_ICON..., or 0xFFFFFFFF for a simple beep); recorded by the UI service.
BOOL MessageBeep(UINT uType);

// Wait cursor for the lifetime of the object; nested ones count, the cursor goes when the count
// returns to 0. Every begin/end is reported to the UI service.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
// Begin/end of a wait cursor without an object (CCmdTarget::BeginWaitCursor uses these).
void AfxBeginWaitCursor();
void AfxEndWaitCursor();
int AfxGetWaitCursorDepth();

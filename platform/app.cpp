// The application object, message boxes, beeps, wait cursor and choosers.
#include "platform/app.h"

#include <atomic>

#include "platform/choosers.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/wnd_impl.h"

using namespace platform_detail;

// Holds the current application object and passes requests from program code to the UI service.
// The constructor or AfxWinMain sets g_app and makes the calling thread the UI thread; AfxWinMain
// then runs the initialisers and the message loop. Message boxes and choosers pack their arguments
// into a record on the caller's stack, give its address to AfxCallOnUiThread and read the answer
// from that same record, so they rely on the callback having finished when that call returns. The
// profile calls share the title and key pointers, which GetTitle may fill late.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {
CWinApp* g_app = nullptr;
UINT g_defaultOkIcon = 0;
UINT g_defaultYesNoIcon = 0;
// Shared by CWaitCursor objects and bare begin/end calls, so the two kinds nest: begin, object
// made, object gone, end gives 1, 2, 1, 0.
std::atomic<int> g_waitDepth{0};

struct BoxCall {
    MessageBoxRequest request;
    int result = 0;
};

// p must be the BoxCall built by ShowBox; the box's answer goes back through it.
void ShowBoxOnUi(void* p)
{
    auto* call = static_cast<BoxCall*>(p);
    // The box takes the focus while it is up and gives it back when it closes.
    HWND previous = TakeFocusForModal();
    call->result = AfxGetUiService()->ShowMessageBox(call->request);
    ReturnFocusAfterModal(previous);
}

// Every message-box call ends here. The type is split by masks: 0x134 (yes/no, warning icon,
// second button as default) gives buttons 4, iconNamed 0x30 and defaultButton 1.
int ShowBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    BoxCall call;
    MessageBoxRequest& r = call.request;
    r.text = text ? text : "";
    CWinApp* app = AfxGetApp();
    // Only a null caption is replaced by the title; an empty one stays empty. Without an
    // application object the caption is empty too.
    r.caption = caption ? CString(caption) : (app ? app->GetTitle() : CString());
    r.type = type;
    r.buttons = type & MB_TYPEMASK;
    r.iconNamed = type & MB_ICONMASK;
    if (r.iconNamed)
        r.iconShown = r.iconNamed;
    else
        r.iconShown = (r.buttons == MB_YESNO || r.buttons == MB_YESNOCANCEL) ? g_defaultYesNoIcon : g_defaultOkIcon;
    r.defaultButton = static_cast<int>((type & MB_DEFMASK) >> 8);
    r.owner = owner;
    // Must be worked out before the hand-over, because inside ShowBoxOnUi the current thread is
    // the UI thread.
    r.fromOtherThread = !AfxIsUiThread();
    AfxCallOnUiThread(&ShowBoxOnUi, &call);
    return call.result;
}

// Holds a pointer to the request, not a copy, so the path and filter index chosen on the UI thread
// land in the record DoModal reads afterwards.
struct FileCall {
    FileChooserRequest* request;
    BOOL result = FALSE;
};

struct FolderCall {
    FolderChooserRequest* request;
    BOOL result = FALSE;
};
}  // namespace

// ---- CWinApp ----------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // Points at the member's own text, so the caller's buffer may go away. Whoever assigns
        // m_strAppName again must set this pointer again as well.
        m_pszAppName = m_strAppName;
    }
    g_app = this;
    SetUiThread(std::this_thread::get_id());
}

CWinApp::~CWinApp()
{
    for (CDocTemplate* t : m_templates) delete t;
    // A later application object may have taken over g_app; only the registered one clears it.
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitApplication()
{
    if (!m_pszAppName) {
        // The program file name steps in when the string gives no text. With neither, m_pszAppName
        // stays null, which lets GetTitle try again later.
        if (AfxLoadString(AFX_IDS_APP_TITLE, m_strAppName) || !m_strExeName.IsEmpty()) {
            if (m_strAppName.IsEmpty()) m_strAppName = m_strExeName;
            m_pszAppName = m_strAppName;
        }
    }
    // A profile name the program has set itself is kept.
    if (!m_pszProfileName && m_pszAppName) {
        m_strProfileName = m_pszAppName;
        m_pszProfileName = m_strProfileName;
    }
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    MSG msg;
    for (;;) {
        // GetMessage gives 0 for WM_QUIT, which ends the loop without dispatching it.
        if (!GetMessage(&msg, nullptr, 0, 0)) break;
        // A message that PreTranslateMessage has consumed must not reach its window a second time.
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Runs once after a message that leaves the queue empty. The count is always 0 and the
        // result is ignored, so returning TRUE from an override brings no further call.
        if (!QueueHasWork()) OnIdle(0);
    }
    // The exit code comes from ExitInstance, not from the WM_QUIT message. An override of Run has
    // to make this call itself.
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return PreTranslateChain(pMsg);
}

BOOL CWinApp::OnIdle(long)
{
    return FALSE;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    // Replaces even a profile name set earlier. When no title is known yet the name is left alone,
    // and GetTitle fills it in later if it is still null.
    if (m_pszAppName) {
        m_strProfileName = m_pszAppName;
        m_pszProfileName = m_strProfileName;
    }
}

void CWinApp::SetExeName(LPCTSTR lpszExeName)
{
    m_strExeName = lpszExeName ? lpszExeName : "";
    m_pszExeName = m_strExeName;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The destructor deletes each entry, so a template must come from new and be added only once.
    if (pTemplate) m_templates.push_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    // A position is the index plus one, which keeps null free to mean the end.
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    // With two templates, position 1 gives entry 0 and moves to 2, then position 2 gives entry 1
    // and becomes null. A null position wraps to the largest size_t and fails the range check
    // below.
    size_t i = reinterpret_cast<size_t>(pos) - 1;
    if (i >= m_templates.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i + 1 < m_templates.size() ? reinterpret_cast<POSITION>(i + 2) : nullptr;
    return m_templates[i];
}

int CWinApp::GetOpenDocumentCount() const
{
    int n = 0;
    for (CDocTemplate* t : m_templates) {
        POSITION p = t->GetFirstDocPosition();
        while (p) {
            t->GetNextDoc(p);
            ++n;
        }
    }
    return n;
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* t : m_templates)
        if (!t->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* t : m_templates) t->CloseAllDocuments(bEndSession);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    GetTitle();  // the application key follows the title when none was set
    return ProfileGetString(m_pszRegistryKey, m_pszProfileName, lpszSection, lpszEntry, lpszDefault);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    GetTitle();
    return ProfileGetInt(m_pszRegistryKey, m_pszProfileName, lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // Called for its side effect on m_pszProfileName, so that values are written under the same
    // application key the reads use.
    GetTitle();
    return ProfileWriteString(m_pszRegistryKey, m_pszProfileName, lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    GetTitle();
    return ProfileWriteInt(m_pszRegistryKey, m_pszProfileName, lpszSection, lpszEntry, nValue);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return AfxLoadIconResource(nIDResource);
}

HICON CWinApp::LoadStandardIcon(LPCTSTR) const
{
    return AfxLoadIconResource(0x7F00);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR) const
{
    return AfxLoadIconResource(0x7F01);
}

CString CWinApp::GetTitle() const
{
    // Programs register their string table in InitInstance, after InitApplication ran: the title
    // string is taken as soon as it exists.
    if (!m_pszAppName) {
        // The title is a cache filled on demand, hence the cast in a const method. A failed load
        // changes neither pointer, so the next call tries again.
        auto* self = const_cast<CWinApp*>(this);
        if (AfxLoadString(AFX_IDS_APP_TITLE, self->m_strAppName)) {
            self->m_pszAppName = self->m_strAppName;
            if (!self->m_pszProfileName) {
                self->m_strProfileName = self->m_strAppName;
                self->m_pszProfileName = self->m_strProfileName;
            }
        }
    }
    return m_pszAppName ? CString(m_pszAppName) : CString();
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, probeOnly);
}

void CWinApp::OnAppExit()
{
    // Asks the window to close instead of ending the loop directly. Without a main window the
    // command does nothing.
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
    return nullptr;
}

int AfxWinMain(CWinApp& app)
{
    g_app = &app;
    // The thread that runs the loop counts as the UI thread, even if another one built the object.
    SetUiThread(std::this_thread::get_id());
    if (!app.InitApplication() || !app.InitInstance()) {
        // InitInstance may fail after creating the main window, so the window is destroyed before
        // ExitInstance runs. Run is not entered on this path, which is why ExitInstance is called
        // here.
        if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd) app.m_pMainWnd->DestroyWindow();
        return app.ExitInstance();
    }
    return app.Run();
}

// ---- message boxes, beeps, cursor --------------------------------------------------------------
int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return ShowBox(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString text;
    AfxLoadString(nIDPrompt, text);
    return ShowBox(nullptr, text, nullptr, nType);
}

void AfxSetDefaultMessageBoxIcons(UINT okIcon, UINT yesNoIcon)
{
    g_defaultOkIcon = okIcon;
    g_defaultYesNoIcon = yesNoIcon;
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return ShowBox(hWnd, lpText, lpCaption, uType);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ShowBox(m_hWnd, lpszText, lpszCaption, nType);
}

BOOL MessageBeep(UINT uType)
{
    AfxGetUiService()->Beep(uType);
    return TRUE;
}

void AfxBeginWaitCursor()
{
    AfxGetUiService()->WaitCursor(++g_waitDepth);
}

void AfxEndWaitCursor()
{
    int d = g_waitDepth.load();
    // An end without an open begin is dropped and not reported.
    if (d <= 0) return;
    AfxGetUiService()->WaitCursor(--g_waitDepth);
}

int AfxGetWaitCursorDepth()
{
    return g_waitDepth;
}

CWaitCursor::CWaitCursor()
{
    AfxBeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    AfxEndWaitCursor();
}

void CWaitCursor::Restore()
{
    // Reports the depth unchanged, so the service can apply the cursor again without a new begin.
    AfxGetUiService()->WaitCursor(g_waitDepth);
}

// ---- choosers ---------------------------------------------------------------------------------
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog),
      m_defExt(lpszDefExt ? lpszDefExt : ""),
      m_fileName(lpszFileName ? lpszFileName : ""),
      m_filter(lpszFilter ? lpszFilter : "")
{
    m_ofn.Flags = dwFlags;
    m_pParentWnd = pParentWnd;
}

INT_PTR CFileDialog::DoModal()
{
    FileChooserRequest r;
    r.bOpen = m_bOpen;
    r.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    // An extension set in m_ofn wins over the constructor's, which is kept apart in m_defExt.
    r.defaultExt = m_ofn.lpstrDefExt ? CString(m_ofn.lpstrDefExt) : m_defExt;
    r.fileName = m_fileName;
    r.filter = m_filter;
    r.initialDir = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    r.flags = m_ofn.Flags;
    // Filter entries count from 1, so 0 is turned into the first entry; the answer gets the same
    // treatment below.
    r.filterIndex = m_ofn.nFilterIndex ? static_cast<int>(m_ofn.nFilterIndex) : 1;
    FileCall call{&r};
    AfxCallOnUiThread(
        [](void* p) {
            auto* c = static_cast<FileCall*>(p);
            HWND previous = TakeFocusForModal();
            c->result = AfxGetUiService()->ChooseFile(*c->request);
            ReturnFocusAfterModal(previous);
        },
        &call);
    // Cancelling leaves m_path and the filter index as they were before the call.
    if (!call.result) return IDCANCEL;
    m_path = r.path;
    m_ofn.nFilterIndex = static_cast<DWORD>(r.filterIndex > 0 ? r.filterIndex : 1);
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return m_path;
}

CString CFileDialog::GetFileName() const
{
    // Both separators count, and the later one wins: in "C:/data\a.txt" they stand at 2 and 7, so
    // the name starts at 8. ReverseFind gives -1 for a missing one, and with neither the whole
    // path is the name.
    int slash = std::max(m_path.ReverseFind('/'), m_path.ReverseFind('\\'));
    return slash >= 0 ? m_path.Mid(slash + 1) : m_path;
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    // Searching the name rather than the path keeps dots in folder names out. The last dot
    // decides: "a.tar.gz" has extension "gz" and title "a.tar".
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

CString CFileDialog::GetFolderPath() const
{
    int slash = std::max(m_path.ReverseFind('/'), m_path.ReverseFind('\\'));
    // The separator itself is dropped: "/data/a.txt" gives "/data", and a bare name gives an empty
    // folder.
    return slash >= 0 ? m_path.Left(slash) : CString();
}

BOOL AfxBrowseForFolder(CWnd*, LPCTSTR lpszTitle, LPCTSTR lpszInitialFolder, CString& rPath)
{
    FolderChooserRequest r;
    r.title = lpszTitle ? lpszTitle : "";
    r.initialFolder = lpszInitialFolder ? lpszInitialFolder : "";
    FolderCall call{&r};
    AfxCallOnUiThread(
        [](void* p) {
            auto* c = static_cast<FolderCall*>(p);
            HWND previous = TakeFocusForModal();
            c->result = AfxGetUiService()->ChooseFolder(*c->request);
            ReturnFocusAfterModal(previous);
        },
        &call);
    if (!call.result) return FALSE;
    rPath = r.path;
    return TRUE;
}

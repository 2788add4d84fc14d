/*
 * Brings a utility program up and down and gives its main dialog an About item and icon.
 * StartShell registers the resources first, because its own failure box and later the dialog look
 * up strings and the icon by id. It then takes the instance lock, starts sockets and loads the
 * settings; EndShell uses the lock and the loaded flag to decide what to undo. The application
 * keeps only a reference to the program info, so that object must outlive it.
 */
#include "utilities/common/UtilityShell.h"

#include "platform/profile.h"
#include "platform/socket.h"
#include "platform/framework.h"

void RegisterUtilityResources(const UtilityProgramInfo& info)
{
    AfxRegisterString(IDS_UTIL_ABOUTBOX, info.aboutItem);
    AfxRegisterString(IDS_UTIL_SOCKETS_INIT_FAILED, "Windows sockets initialization failed.");
    AfxRegisterIcon(IDR_UTIL_MAINFRAME, info.title);

    DialogTemplate about;
    about.id = IDD_UTIL_ABOUTBOX;
    about.caption = info.aboutTitle;
    about.cx = 235;
    about.cy = 55;
    about.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    about.items = {
        DlgItem(WC_STATIC, IDC_STATIC, IconText(IDR_UTIL_MAINFRAME), 11, 17, 20, 20, SS_ICON),
        DlgItem(WC_STATIC, IDC_STATIC, info.versionLine, 40, 10, 119, 8, 0),
        DlgItem(WC_BUTTON, IDOK, "OK", 178, 7, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON),
    };
    AfxRegisterDialogTemplate(about);

    // Boxes whose call names no icon show the warning icon in these programs, whatever the
    // buttons.
    AfxSetDefaultMessageBoxIcons(MB_ICONWARNING, MB_ICONWARNING);
}

// ---------------------------------------------------------------------------------------------

CUtilityApp::CUtilityApp(const UtilityProgramInfo& info) : CWinApp(info.title), m_info(info) {}

BOOL CUtilityApp::StartShell()
{
    RegisterUtilityResources(m_info);
    SetExeName(m_info.exeName);

    // Taken before the settings are touched, so a refused second instance neither reads nor, in
    // EndShell, writes them.
    if (!m_instanceLock.Acquire(m_info.instanceName)) {
        AfxMessageBox(m_info.runningText, MB_ICONERROR);
        return FALSE;
    }
    if (!AfxSocketInit()) {
        AfxMessageBox(IDS_UTIL_SOCKETS_INIT_FAILED, MB_OK);
        // The lock stays held on this path; EndShell releases it.
        return FALSE;
    }
    EnableControlContainer();
    SetRegistryKey(kUtilSettingsCompany);
    LoadSettings();
    m_bSettingsLoaded = TRUE;
    Enable3dControls();
    return TRUE;
}

void CUtilityApp::EndShell()
{
    if (m_instanceLock.IsHeld()) {
        // Settings that were never read (the socket layer failed first) are not written back
        // over the user's stored ones.
        if (m_bSettingsLoaded) SaveSettings();
        // Released only after saving, so the next instance to get the lock reads the finished
        // settings.
        m_instanceLock.Release();
    }
}

CString CUtilityApp::ReadSetting(LPCTSTR key, LPCTSTR defaultValue) const
{
    return ProfileGetString(kUtilSettingsCompany, m_info.exeName, kUtilSettingsSection, key, defaultValue);
}

BOOL CUtilityApp::WriteSetting(LPCTSTR key, LPCTSTR value) const
{
    return ProfileWriteString(kUtilSettingsCompany, m_info.exeName, kUtilSettingsSection, key, value);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CUtilityDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

CUtilityDlg::CUtilityDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
    // The icon must already be registered, so construct the dialog after StartShell. Without an
    // application object the resource is loaded directly.
    m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_UTIL_MAINFRAME) : AfxLoadIconResource(IDR_UTIL_MAINFRAME);
}

BOOL CUtilityDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString aboutItem;
    AfxLoadString(IDS_UTIL_ABOUTBOX, aboutItem);
    if (!aboutItem.IsEmpty()) {
        // FALSE asks for this window's own copy of the system menu, which may be changed; it is
        // null when the window has none.
        if (CMenu* sys = GetSystemMenu(FALSE)) {
            sys->AppendMenu(MF_SEPARATOR);
            sys->AppendMenu(MF_STRING, IDM_UTIL_ABOUTBOX, aboutItem);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}

void CUtilityDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command internally, so they are masked off:
    // 0x0012 becomes 0x0010 and opens the box, while 0xF012 becomes 0xF010 and takes the default
    // path.
    if ((nID & 0xFFF0) == IDM_UTIL_ABOUTBOX) {
        CUtilityAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CUtilityDlg::OnPaint()
{
    CDialog::OnPaint();
}

HCURSOR CUtilityDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

/*
 * Runs a preset transfer program around one modal dialog, leaving the transfer itself to the
 * derived dialog's RunTransfer. InitInstance registers the dialog template, creates the dialog and
 * then the session, and stays in DoModal until the dialog ends. The application object holds the
 * address and folder as text; the dialog loads them into its controls at the start and hands them
 * back during a run. A run goes from Connect through RunTransfer to Disconnect, with the controls
 * disabled in between. The helpers at the top settle the preset names, module names and folders
 * that both sides of a transfer rely on.
 */
#include "utilities/common/PresetTransfer.h"

#include <charconv>

#include "platform/files.h"
#include "platform/framework.h"

// Each name serves as a catalogue entry, an instrument folder and a local folder alike. If
// kModuleFolderCount exceeded the names listed, the remaining entries would be null pointers.
const char* const ModuleFolderTable[kModuleFolderCount] = {
    "CPU", "SKN9", "KU9", "NXP9", "ZU9", "JQB9", "YJQB9", "MWK9", "MZWK9", "YKUZ9", "YWQZ9", "NAV9",
};

std::string PresetFileName(int slot, int n)
{
    // Slot 0 leaves the slot number out: (0, 5) gives "MSTATE.P05", while (3, 12) gives
    // "MSTATE3.P12".
    return slot == 0 ? FormatC("MSTATE.P%02d", n) : FormatC("MSTATE%d.P%02d", slot, n);
}

BOOL ModuleCatalogHas(const CString& reply, const char* type)
{
    // The quote and the colon bound the name on both sides, so "JQB9" is not found inside an entry
    // for "YJQB9".
    return reply.Find(CString("\"") + type + ":") >= 0;
}

// An absolute path is kept as it is, other text is taken relative to the home folder, and empty
// text means the home folder itself.
std::string ResolveUserFolder(const CString& text)
{
    std::string s = text.str();
    if (!s.empty() && s[0] == '/') return s;
    std::string home = GetHomeFolder();
    return s.empty() ? home : JoinPath(home, s);
}

std::string DefaultUserFolder()
{
    return JoinPath(GetHomeFolder(), "RK950");
}

// Title, group text and action button come from the caller, so one layout serves different
// programs. It has to run before the dialog is shown, since the dialog refers to the template only
// by its id.
void RegisterPresetTransferTemplate(const UtilityProgramInfo& shell, const PresetTransferDlgInfo& dlg)
{
    DialogTemplate t;
    t.id = IDD_PRESET_TRANSFER;
    t.caption = shell.title;
    t.cx = 186;
    t.cy = 94;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
    t.items = {
        DlgItem(WC_BUTTON, IDC_STATIC, "IP Address", 7, 7, 172, 28, BS_GROUPBOX),
        DlgItem(WC_IPADDRESS, IDC_PT_ADDRESS, "", 15, 17, 100, 13, WS_TABSTOP),
        DlgItem(WC_BUTTON, IDC_STATIC, dlg.folderGroup, 7, 39, 172, 28, BS_GROUPBOX),
        DlgItem(WC_EDIT, IDC_PT_FOLDER, "", 15, 49, 130, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
        DlgItem(WC_BUTTON, IDC_PT_BROWSE, "....", 149, 49, 22, 13, WS_TABSTOP | BS_PUSHBUTTON),
        DlgItem(WC_BUTTON, dlg.actionId, dlg.actionText, 36, 73, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        DlgItem(WC_BUTTON, IDCANCEL, "Cancel", 100, 73, 50, 14, WS_TABSTOP | BS_PUSHBUTTON),
    };
    AfxRegisterDialogTemplate(t);
}

// Returns 1 with the chosen folder in path, or 2 with path left untouched when nothing was chosen.
int BrowseForFolder(CWnd* pOwner, LPCTSTR initialFolder, CString& path)
{
    CString chosen;
    if (!AfxBrowseForFolder(pOwner, GetPresetTransferApp()->DlgInfo().browseTitle, initialFolder, chosen)) return 2;
    path = chosen;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Application

CPresetTransferApp::CPresetTransferApp(const UtilityProgramInfo& shell, const PresetTransferDlgInfo& dlg)
    : CUtilityApp(shell), m_dlgInfo(dlg)
{}

CPresetTransferApp::~CPresetTransferApp() = default;

CPresetTransferApp* GetPresetTransferApp()
{
    // The cast is unchecked, so this is valid only while the running application derives from
    // CPresetTransferApp.
    return static_cast<CPresetTransferApp*>(AfxGetApp());
}

BOOL CPresetTransferApp::InitInstance()
{
    if (!StartShell()) return FALSE;
    RegisterPresetTransferTemplate(m_info, m_dlgInfo);

    m_mainDlg = CreateMainDlg();
    m_pMainWnd = m_mainDlg.get();
    // Must exist before DoModal, because the dialog's handlers fetch the session from the
    // application.
    m_session = std::make_unique<CScpiSession>(ScpiFlavour::PresetTransfer);
    m_mainDlg->DoModal();
    m_pMainWnd = nullptr;
    // FALSE after a normal run too: the modal loop was the program's whole life, so no main
    // message loop should follow.
    return FALSE;
}

int CPresetTransferApp::ExitInstance()
{
    if (OwnsInstance()) m_session.reset();
    EndShell();
    return CWinApp::ExitInstance();
}

void CPresetTransferApp::LoadSettings()
{
    m_address = ReadSetting("IPAddress", kDefaultAddress);
    // The key says source, yet a backup writes into this folder. Renaming the key would lose the
    // folder users have stored.
    m_folder = ReadSetting("SourcePath", DefaultUserFolder().c_str());
}

void CPresetTransferApp::SaveSettings()
{
    WriteSetting("IPAddress", m_address);
    WriteSetting("SourcePath", m_folder);
}

void CPresetTransferApp::SetSettings(LPCTSTR address, LPCTSTR folder)
{
    m_address = address;
    m_folder = folder;
}

void CPresetTransferApp::GetSettings(CString& address, CString& folder) const
{
    address = m_address;
    folder = m_folder;
}

// ---------------------------------------------------------------------------------------------
// Dialog

namespace {

// Four numbers separated by dots, each as the C library reads "%d" (blanks before a number
// skipped, an optional sign); FALSE when the text does not give four.
bool ParseFourNumbers(const char* s, int out[4])
{
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*s != '.') return false;
            ++s;
        }
        while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' || *s == '\v') ++s;
        bool negative = false;
        if (*s == '+' || *s == '-') negative = *s++ == '-';
        const char* start = s;
        long long v = 0;
        while (*s >= '0' && *s <= '9') {
            // Stops accumulating from 10^12 on, so a long run of digits cannot overflow, while the
            // digits are still consumed.
            if (v < 1000000000000LL) v = v * 10 + (*s - '0');
            ++s;
        }
        if (s == start) return false;
        // Wraps instead of rejecting: "300" gives 44, and "-1" stays -1, which the caller's cast
        // to BYTE turns into 255. Text after the fourth number is ignored.
        out[i] = static_cast<int>((negative ? -v : v) % 256);
    }
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPresetTransferDlg, CUtilityDlg)
    ON_BN_CLICKED(IDC_PT_BROWSE, &CPresetTransferDlg::OnBrowse)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CPresetTransferDlg::CPresetTransferDlg(CWnd* pParent) : CUtilityDlg(IDD_PRESET_TRANSFER, pParent) {}

void CPresetTransferDlg::DoDataExchange(CDataExchange* pDX)
{
    CUtilityDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PT_ADDRESS, m_address);
    DDX_Text(pDX, IDC_PT_FOLDER, m_folder);
}

BOOL CPresetTransferDlg::OnInitDialog()
{
    // The base class goes first, because the address control must be attached before
    // SettingsToControls writes to it.
    CUtilityDlg::OnInitDialog();
    SettingsToControls();
    return TRUE;
}

void CPresetTransferDlg::SettingsToControls()
{
    CString address;
    GetPresetTransferApp()->GetSettings(address, m_folder);
    int b[4];
    // A failed parse may leave b partly filled; parsing the default address overwrites all four
    // numbers.
    if (!ParseFourNumbers(address, b)) ParseFourNumbers(CPresetTransferApp::kDefaultAddress, b);
    m_address.SetAddress(static_cast<BYTE>(b[0]), static_cast<BYTE>(b[1]), static_cast<BYTE>(b[2]),
                         static_cast<BYTE>(b[3]));
    // Shows only the folder, which GetSettings wrote straight into m_folder; the address went
    // directly to its control above.
    UpdateData(FALSE);
}

void CPresetTransferDlg::ControlsToSettings()
{
    UpdateData(TRUE);
    BYTE b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    m_address.GetAddress(b0, b1, b2, b3);
    CString address;
    address.Format("%d.%d.%d.%d", b0, b1, b2, b3);
    GetPresetTransferApp()->SetSettings(address, m_folder);
}

BOOL CPresetTransferDlg::Connect()
{
    UpdateData(TRUE);
    BYTE b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    m_address.GetAddress(b0, b1, b2, b3);
    if (b0 == 0 && b1 == 0 && b2 == 0 && b3 == 0) {
        AfxMessageBox("Please enter IP address of source RK.", MB_OK);
        return FALSE;
    }
    CString address;
    address.Format("%d.%d.%d.%d", b0, b1, b2, b3);
    m_pSession = GetPresetTransferApp()->GetSession();
    return m_pSession->Connect(address);
}

BOOL CPresetTransferDlg::Disconnect()
{
    m_pSession = GetPresetTransferApp()->GetSession();
    // Also reached from OnCancel and OnClose, where there may be no session; that gives FALSE.
    return m_pSession ? m_pSession->Disconnect() : FALSE;
}

void CPresetTransferDlg::DisableControls()
{
    // Cancel is among them, so the button cannot end the dialog in the middle of a transfer.
    // EnableControls must list the same ids, or a control would stay disabled.
    const int ids[] = {IDC_PT_ADDRESS, IDC_PT_BROWSE, IDC_PT_FOLDER, GetPresetTransferApp()->DlgInfo().actionId,
                       IDCANCEL};
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
}

void CPresetTransferDlg::EnableControls()
{
    const int ids[] = {IDC_PT_ADDRESS, IDC_PT_BROWSE, IDC_PT_FOLDER, GetPresetTransferApp()->DlgInfo().actionId,
                       IDCANCEL};
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(TRUE);
}

void CPresetTransferDlg::OnAction()
{
    CWaitCursor wait;
    // Returning here needs no clean-up, as nothing has been disabled yet, and an address that
    // failed to connect does not reach the settings.
    if (!Connect()) return;
    // Turning the controls off takes the keys from the one that had them; they go back to it
    // afterwards, so Return or Tab after the result box still reach the dialog.
    const HWND hadFocus = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
    DisableControls();
    ControlsToSettings();
    // The result is not used: disconnecting and enabling the controls follow success and failure
    // alike.
    RunTransfer();
    Disconnect();
    EnableControls();
    CWnd* back = hadFocus ? CWnd::FromHandle(hadFocus) : nullptr;
    // Falls back to the action button when the focus was nowhere or outside this dialog. The
    // controls must be enabled by now, since a disabled one cannot take the focus.
    if (back == nullptr || !IsChild(back)) back = GetDlgItem(GetPresetTransferApp()->DlgInfo().actionId);
    if (back) GotoDlgCtrl(back);
}

void CPresetTransferDlg::OnBrowse()
{
    UpdateData(TRUE);
    // The chooser opens at the folder shown when it exists, else at the home folder.
    std::string initial = ResolveUserFolder(m_folder);
    if (!FolderExists(initial.c_str())) initial = GetHomeFolder();
    CString chosen;
    if (BrowseForFolder(nullptr, initial.c_str(), chosen) != 1) return;
    ::MessageBox(nullptr, chosen, "Selected folder", MB_OK);
    m_folder = chosen;
    // Writes back only the folder, so an address being typed survives. The application's settings
    // learn of the choice when ControlsToSettings next runs.
    UpdateData(FALSE);
}

// Edits made since the last run are not passed to the application's settings here. EndDialog is
// what lets DoModal in InitInstance return.
void CPresetTransferDlg::OnCancel()
{
    Disconnect();
    EndDialog(IDCANCEL);
}

void CPresetTransferDlg::OnClose()
{
    Disconnect();
    CUtilityDlg::OnClose();
}

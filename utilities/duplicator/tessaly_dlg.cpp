/*
 * Drives a copy from the user's side: it checks both instruments, asks for confirmation, starts
 * the engine and turns the worker's messages into updates of the progress window. The connections
 * opened for the check are closed and deleted before the engine starts. m_bCopying is set from a
 * successful start until WM_COPY_END and decides whether closing the dialog must first stop a
 * copy. With m_bQuitAfterCopy set, the end message closes the dialog instead of showing the
 * result.
 */
#include "utilities/duplicator/tessaly_dlg.h"

#include "utilities/common/ScpiSession.h"
#include "utilities/duplicator/copy_engine.h"
#include "utilities/duplicator/ftp_session.h"
#include "utilities/duplicator/progress_dlg.h"
#include "utilities/duplicator/tessaly_app.h"

namespace {

constexpr const char* kTitle = "RK9 Duplicator";

// Builds one fixed spelling from the four bytes, so comparing two of these texts compares the
// addresses themselves.
CString AddressText(const BYTE b[4])
{
    CString s;
    s.Format("%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return s;
}

}  // namespace

// WM_COPY_CANCEL comes from the progress window. In the messages that carry data, lParam is either
// a byte count or a pointer to text, so sender and handler must agree on which.
BEGIN_MESSAGE_MAP(CTessalyDlg, CUtilityDlg)
    ON_BN_CLICKED(IDC_COPY, &CTessalyDlg::OnCopy)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_COPY_BEGIN, &CTessalyDlg::OnCopyBegin)
    ON_MESSAGE(WM_COPY_FILE, &CTessalyDlg::OnCopyFile)
    ON_MESSAGE(WM_COPY_FILE_DONE, &CTessalyDlg::OnCopyFileDone)
    ON_MESSAGE(WM_COPY_END, &CTessalyDlg::OnCopyEnd)
    ON_MESSAGE(WM_COPY_CANCEL, &CTessalyDlg::OnCopyCancel)
    ON_MESSAGE(WM_COPY_STATUS, &CTessalyDlg::OnCopyStatus)
    ON_MESSAGE(WM_COPY_PATH, &CTessalyDlg::OnCopyPath)
    ON_MESSAGE(WM_COPY_PROGRESS, &CTessalyDlg::OnCopyProgress)
END_MESSAGE_MAP()

CTessalyDlg::CTessalyDlg(CWnd* pParent) : CUtilityDlg(IDD_TESSALY, pParent) {}

CTessalyDlg::~CTessalyDlg() = default;

void CTessalyDlg::DoDataExchange(CDataExchange* pDX)
{
    CUtilityDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SOURCE_ADDRESS, m_sourceAddress);
    DDX_Control(pDX, IDC_TARGET_ADDRESS, m_targetAddress);
}

BOOL CTessalyDlg::OnInitDialog()
{
    CUtilityDlg::OnInitDialog();
    // Comes after the base call, whose data exchange attaches the two address members to their
    // controls.
    if (CTessalyApp* app = GetTessalyApp()) app->SettingsToControls(m_sourceAddress, m_targetAddress);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CTessalyDlg::ReadAddresses(CString& source, CString& target)
{
    UpdateData(TRUE);
    BYTE s[4], t[4];
    m_sourceAddress.GetAddress(s[0], s[1], s[2], s[3]);
    m_targetAddress.GetAddress(t[0], t[1], t[2], t[3]);
    if ((s[0] | s[1] | s[2] | s[3]) == 0) {
        AfxMessageBox("Please enter IP address of source RK.", MB_OK);
        return FALSE;
    }
    source = AddressText(s);
    if ((t[0] | t[1] | t[2] | t[3]) == 0) {
        AfxMessageBox("Please enter IP address of target RK.", MB_OK);
        return FALSE;
    }
    target = AddressText(t);
    if (source == target) {
        AfxMessageBox("Source and target IP addresses are same.\n\nPlease enter another IP address.", MB_OK);
        return FALSE;
    }
    return TRUE;
}

// Uses a short-lived session of its own, apart from the one the application holds. Each step runs
// only if the one before it succeeded, and used is read from the head of the catalog reply.
BOOL CTessalyDlg::CheckInstrument(const CString& address, std::int64_t& used)
{
    CScpiSession session(ScpiFlavour::Duplicator, &PrepareThreadSockets);
    session.SetReplyTimeout(CFtpSession::GetReplyTimeout());
    BOOL ok = session.Connect(address) && session.SendLine("mmem:cdir \"/F0:/\"") && session.SendLine("mmem:cat?");
    if (ok) {
        ok = FolderCatalog::ReadHead(session.ReceiveLine(), used);
    }
    // Any non-empty answer will do; its content is not looked at.
    if (ok) ok = session.SendLine("inst:cat?") && !session.ReceiveLine().IsEmpty();
    session.Disconnect();
    return ok;
}

int CTessalyDlg::Precheck()
{
    CString source, target;
    if (!ReadAddresses(source, target)) return PRECHECK_NO_ADDRESSES;
    std::int64_t used = 0;
    if (!CheckInstrument(source, used)) return PRECHECK_SOURCE_FAILED;
    // Kept for OnCopy, which hands it to the engine at the start. The target's figure is read by
    // the same check but dropped.
    m_sourceUsed = used;
    std::int64_t ignored = 0;
    if (!CheckInstrument(target, ignored)) return PRECHECK_TARGET_FAILED;
    return PRECHECK_OK;
}

BOOL CTessalyDlg::OpenAndVerify()
{
    CString source, target;
    if (!ReadAddresses(source, target)) return FALSE;
    CTessalyApp* app = GetTessalyApp();
    app->CreateFtpSessions();
    m_pSourceFtp = app->GetSourceFtp();
    m_pTargetFtp = app->GetTargetFtp();
    // Open logs in as well, so a wrong account ends up in this box just like an address that does
    // not answer.
    if (!m_pSourceFtp->Open(source)) {
        MessageBox("Can not open IP address '" + source + "'", kTitle, MB_OK);
        return FALSE;
    }
    if (!m_pTargetFtp->Open(target)) {
        MessageBox("Can not open IP address '" + target + "'", kTitle, MB_OK);
        return FALSE;
    }
    UpdateData(FALSE);
    // Reached only after both log-ins, so addresses that failed never replace the stored ones.
    app->ControlsToSettings(source, target);
    app->CreateScpiSession();
    // The SCPI connection goes to the target alone, and its result decides whether the copy may go
    // on.
    return app->GetScpiSession()->Connect(target);
}

void CTessalyDlg::OnCopy()
{
    if (Precheck() != PRECHECK_OK) return;
    if (!OpenAndVerify()) return;
    if (AfxMessageBox("Are you sure want to copy?", MB_OKCANCEL) != IDOK) {
        CloseAllSessions();
        return;
    }
    if (m_pProgress) {
        m_pProgress->DestroyWindow();
        m_pProgress.reset();
    }
    m_pProgress = std::make_unique<CProgressDlg>();
    // Created before the engine starts, so the worker's first message finds a window to show.
    m_pProgress->Create(IDD_PROGRESS, this);
    DisableControls();

    CTessalyApp* app = GetTessalyApp();
    CloseAllSessions();
    app->DeleteFtpSessions();
    app->DeleteScpiSession();
    // The sessions these pointed to were deleted just above; left as they were, the pointers would
    // dangle.
    m_pSourceFtp = m_pTargetFtp = nullptr;

    CString source, target;
    // The engine gets the address texts, not open sessions. Only a successful start sets
    // m_bCopying; otherwise the window and the disabled controls are put back below.
    if (ReadAddresses(source, target) && app->GetCopyEngine()->Start(this, source, target, m_sourceUsed)) {
        m_bCopying = TRUE;
        return;
    }
    m_pProgress->DestroyWindow();
    m_pProgress.reset();
    EnableControls();
}

// Closes the connections but leaves the objects with the application. Each pointer is tested
// because OnDestroy also comes here after OnCopy has deleted the clients.
void CTessalyDlg::CloseAllSessions()
{
    CTessalyApp* app = GetTessalyApp();
    if (app == nullptr) return;
    if (CFtpSession* s = app->GetSourceFtp()) s->Close();
    if (CFtpSession* t = app->GetTargetFtp()) t->Close();
    if (CScpiSession* scpi = app->GetScpiSession()) scpi->Disconnect();
}

void CTessalyDlg::DisableControls()
{
    for (int id : {IDC_SOURCE_ADDRESS, IDC_TARGET_ADDRESS, IDC_COPY})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
}

void CTessalyDlg::EnableControls()
{
    for (int id : {IDC_SOURCE_ADDRESS, IDC_TARGET_ADDRESS, IDC_COPY})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(TRUE);
}

void CTessalyDlg::OnCancel()
{
    CTessalyApp* app = GetTessalyApp();
    CCopyEngine* engine = app ? app->GetCopyEngine() : nullptr;
    if (engine != nullptr && m_bCopying) {
        // The worker reports to this dialog: it is stopped and waited for before the end.
        if (m_bQuitAfterCopy) return;
        // The box handles messages while it is up, so OnCopyEnd can run and clear m_bCopying
        // before the answer comes.
        if (AfxMessageBox("Duplication is in progress.\n\nDo you want to stop it and quit?",
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The copy may have ended while the question was up: no end would come to quit on.
        if (!m_bCopying) {
            CUtilityDlg::OnCancel();
            return;
        }
        // Set before the cancel, so that the end message it leads to finds the flag and quits.
        m_bQuitAfterCopy = TRUE;
        engine->Cancel();
        if (m_pProgress)
            if (CWnd* cancel = m_pProgress->GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
        // The dialog stays open for now; OnCopyEnd closes it.
        return;
    }
    CUtilityDlg::OnCancel();
}

void CTessalyDlg::OnClose()
{
    // Takes the same path as Cancel, so the window's close button can't get past the question
    // about a running copy.
    OnCancel();
}

void CTessalyDlg::OnDestroy()
{
    CUtilityDlg::OnDestroy();
    CloseAllSessions();
}

LRESULT CTessalyDlg::OnCopyBegin(WPARAM, LPARAM lParam)
{
    if (m_pProgress) {
        m_pProgress->ShowWindow(SW_SHOW);
        // The Copy button that had the keys is off now: the progress window takes them, so that
        // Escape or Space reach its Cancel.
        if (CWnd* cancel = m_pProgress->GetDlgItem(IDCANCEL)) m_pProgress->GotoDlgCtrl(cancel);
        // lParam is the total in bytes. The clock starts here, so time spent before this message
        // does not count in the estimate.
        m_pProgress->Begin(static_cast<std::int64_t>(lParam));
    }
    return 1;
}

LRESULT CTessalyDlg::OnCopyFile(WPARAM, LPARAM lParam)
{
    CString name(reinterpret_cast<const char*>(lParam));
    if (m_pProgress) m_pProgress->SetFileName(name);
    return 1;
}

LRESULT CTessalyDlg::OnCopyFileDone(WPARAM, LPARAM)
{
    if (m_pProgress) m_pProgress->SetFileName("");
    return 1;
}

LRESULT CTessalyDlg::OnCopyEnd(WPARAM wParam, LPARAM lParam)
{
    // Cleared before any box is shown: a close request handled meanwhile then ends the dialog
    // directly instead of waiting for an end that has already come.
    m_bCopying = FALSE;
    if (m_pProgress) {
        m_pProgress->DestroyWindow();
        // The other handlers test this pointer, so a late progress message is ignored.
        m_pProgress.reset();
    }
    if (m_bQuitAfterCopy) {
        // The user chose to quit: no result box, the program ends and waits for the worker. A
        // file the stopped copy may have left incomplete on the target is told all the same:
        // nothing else would tell it.
        if (CTessalyApp* app = GetTessalyApp()) {
            const CString left = app->GetCopyEngine()->LeftOnTargetText();
            if (!left.IsEmpty()) MessageBox(left, kTitle, MB_OK);
        }
        // Ends DoModal in InitInstance, which then waits for the worker.
        EndDialog(IDCANCEL);
        return 1;
    }
    // Any result other than completed or failed is reported as the user's cancel.
    CString text = wParam == COPY_COMPLETED ? "Duplication is successfuly completed!"
                   : wParam == COPY_FAILED  ? "Duplication is failed!"
                                            : "Duplication is canceled by user!";
    // The worker's account of what it could not copy, and where.
    if (lParam != 0) text += CString("\n\n") + reinterpret_cast<const char*>(lParam);
    MessageBox(text, kTitle, MB_OK);
    // Comes before the focus moves, because a disabled button can't take it.
    EnableControls();
    // The keys left with the progress window; they come back to the Copy button.
    if (CWnd* copy = GetDlgItem(IDC_COPY)) GotoDlgCtrl(copy);
    CloseAllSessions();
    return 1;
}

LRESULT CTessalyDlg::OnCopyCancel(WPARAM, LPARAM)
{
    // Only asks the engine to stop. The copy still counts as running until WM_COPY_END arrives,
    // which also removes the progress window.
    if (CTessalyApp* app = GetTessalyApp())
        if (CCopyEngine* engine = app->GetCopyEngine()) engine->Cancel();
    return 1;
}

LRESULT CTessalyDlg::OnCopyStatus(WPARAM, LPARAM lParam)
{
    CString text(reinterpret_cast<const char*>(lParam));
    if (m_pProgress) m_pProgress->SetCaption(text);
    return 1;
}

LRESULT CTessalyDlg::OnCopyPath(WPARAM, LPARAM lParam)
{
    CString text(reinterpret_cast<const char*>(lParam));
    if (m_pProgress) m_pProgress->SetPath(text);
    return 1;
}

LRESULT CTessalyDlg::OnCopyProgress(WPARAM, LPARAM lParam)
{
    // lParam is the running sum of bytes copied, not the amount since the last message:
    // SetPosition compares it with the total given to Begin.
    if (m_pProgress) m_pProgress->SetPosition(static_cast<std::int64_t>(lParam));
    return 1;
}

/*
 * Owns what outlives a single click in the dialog: the stored addresses, the copy engine and the
 * FTP and SCPI clients. InitInstance runs the whole program as one modal dialog and does not
 * return before the engine's worker has ended. The dialog creates and deletes the clients through
 * this object and fetches plain pointers to them, which are valid until the matching delete call.
 */
#include "utilities/duplicator/tessaly_app.h"

#include "platform/profile.h"
#include "utilities/common/ScpiSession.h"
#include "utilities/duplicator/copy_engine.h"
#include "utilities/duplicator/ftp_session.h"
#include "utilities/duplicator/tessaly_dlg.h"

const UtilityProgramInfo kTessalyInfo = {
    "RK9 Duplicator",
    "tessaly",
    "TessalyInstance",
    "RK9 Duplicator is already running.\n\nYou can not run second instance of this program.",
    "&About RK9 Dupli...",
    "About RK9 Dupli",
    "RK9 Duplicator Version 5.2",
};

namespace {

// Shown when nothing usable is stored; two different addresses, so a first copy is not
// refused as a copy onto itself.
constexpr const char* kDefaultSource = "192.168.0.10";
constexpr const char* kDefaultTarget = "192.168.0.11";
constexpr const char* kDefaultFtpUser = "nerval";
constexpr const char* kDefaultFtpPassword = "brenlaq48";

// Four numbers separated by dots, each taken modulo 256; FALSE for anything else.
BOOL ParseAddress(const CString& text, BYTE b[4])
{
    const char* p = text.GetString();
    for (int i = 0; i < 4; ++i) {
        while (*p == ' ') ++p;
        if (*p < '0' || *p > '9') return FALSE;
        unsigned v = 0;
        while (*p >= '0' && *p <= '9') {
            // Reducing at each digit gives the same result as reducing the whole number, and a
            // long run of digits can't overflow: 300 goes 3, 30, 44.
            v = (v * 10 + static_cast<unsigned>(*p - '0')) % 256;
            ++p;
        }
        b[i] = static_cast<BYTE>(v);
        if (i < 3) {
            // Blanks are skipped before a number but not after it: "10. 0.0.5" is taken, "10
            // .0.0.5" is not.
            if (*p != '.') return FALSE;
            ++p;
        }
    }
    return TRUE;
}

void SetControl(CIPAddressCtrl& ctrl, const CString& text, const char* fallback)
{
    BYTE b[4];
    // A text that fails halfway has already filled part of b; the fallback overwrites all four
    // bytes.
    if (!ParseAddress(text, b)) ParseAddress(fallback, b);
    ctrl.SetAddress(b[0], b[1], b[2], b[3]);
}

}  // namespace

CTessalyApp* GetTessalyApp()
{
    return static_cast<CTessalyApp*>(AfxGetApp());
}

CTessalyApp::CTessalyApp() : CUtilityApp(kTessalyInfo) {}

// Defined here because the header only forward-declares the classes its unique_ptr members own,
// and deleting them needs the full types.
CTessalyApp::~CTessalyApp() = default;

BOOL CTessalyApp::InitInstance()
{
    RegisterTessalyResources();
    if (!StartShell()) return FALSE;
    CTessalyDlg dlg;
    m_pMainDlg = &dlg;
    m_pMainWnd = &dlg;
    // Has to exist before the dialog runs, since its Copy handler uses the engine without a null
    // check.
    m_pEngine = std::make_unique<CCopyEngine>();
    dlg.DoModal();
    // A copy still running when the dialog ended (it asked before closing) is waited for here.
    if (m_pEngine) {
        // The dialog object is still alive here, so a worker that reports to it while stopping has
        // a valid target.
        m_pEngine->Cancel();
        m_pEngine->WaitForEnd();
    }
    m_pMainDlg = nullptr;
    m_pMainWnd = nullptr;
    // FALSE skips the application's own message loop: with the dialog gone there is nothing left
    // to run.
    return FALSE;
}

int CTessalyApp::ExitInstance()
{
    if (OwnsInstance()) {
        m_pEngine.reset();
        m_pSourceFtp.reset();
        m_pTargetFtp.reset();
        m_pScpi.reset();
    }
    EndShell();
    return CWinApp::ExitInstance();
}

void CTessalyApp::LoadSettings()
{
    m_srcIP = ReadSetting("SrcIP", kDefaultSource);
    m_dstIP = ReadSetting("DstIP", kDefaultTarget);
    // The password may be in this file: it is readable by its owner only.
    ProfileSetFileMode(kUtilSettingsCompany, m_info.exeName, 0600);
    // The account is static to CFtpSession, so it also holds for sessions created later.
    CFtpSession::SetAccount(ReadSetting(kFtpUserKey, kDefaultFtpUser),
                            ReadSetting(kFtpPasswordKey, kDefaultFtpPassword));
}

void CTessalyApp::SaveSettings()
{
    ProfileSetFileMode(kUtilSettingsCompany, m_info.exeName, 0600);
    // Just the addresses are written back; the account is read from the profile but not stored
    // from here.
    WriteSetting("SrcIP", m_srcIP);
    WriteSetting("DstIP", m_dstIP);
}

void CTessalyApp::GetAddresses(CString& source, CString& target) const
{
    source = m_srcIP;
    target = m_dstIP;
}

void CTessalyApp::ControlsToSettings(const CString& source, const CString& target)
{
    // Changes the members alone; the profile gets them when SaveSettings runs.
    m_srcIP = source;
    m_dstIP = target;
}

void CTessalyApp::SettingsToControls(CIPAddressCtrl& source, CIPAddressCtrl& target) const
{
    SetControl(source, m_srcIP, kDefaultSource);
    SetControl(target, m_dstIP, kDefaultTarget);
}

void CTessalyApp::CreateFtpSessions()
{
    // An existing session is kept, with whatever connection it has.
    if (!m_pSourceFtp) m_pSourceFtp = std::make_unique<CFtpSession>();
    if (!m_pTargetFtp) m_pTargetFtp = std::make_unique<CFtpSession>();
}

void CTessalyApp::DeleteFtpSessions()
{
    m_pSourceFtp.reset();
    m_pTargetFtp.reset();
}

void CTessalyApp::CreateScpiSession()
{
    if (!m_pScpi) {
        m_pScpi = std::make_unique<CScpiSession>(ScpiFlavour::Duplicator, &PrepareThreadSockets);
        m_pScpi->SetReplyTimeout(CFtpSession::GetReplyTimeout());
    }
}

void CTessalyApp::DeleteScpiSession()
{
    m_pScpi.reset();
}

// Tessaly's application object: single instance, settings (the two addresses and the
// instruments' FTP account), the copy engine and the clients of the login check.
#pragma once

#include <memory>

#include "utilities/common/UtilityShell.h"

class CCopyEngine;
class CFtpSession;
class CScpiSession;
class CTessalyDlg;

extern const UtilityProgramInfo kTessalyInfo;

// Settings keys of the instruments' FTP account, beside "SrcIP" and "DstIP". The profile file
// that may hold the password is readable by its owner only.
constexpr const char* kFtpUserKey = "FtpUser";
constexpr const char* kFtpPasswordKey = "FtpPassword";

// Resources of the duplicator (dialogs 102 and 131, the clip 130) and the shared ones.
void RegisterTessalyResources();

class CTessalyApp : public CUtilityApp {
public:
    CTessalyApp();
    ~CTessalyApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The address texts as last stored ("SrcIP", "DstIP").
    void GetAddresses(CString& source, CString& target) const;
    // Both addresses from the dialog's controls into the settings.
    void ControlsToSettings(const CString& source, const CString& target);
    // Sets both address controls from the settings (four numbers separated by dots, each taken
    // modulo 256; a text that is not four numbers gives the fallback address).
    void SettingsToControls(CIPAddressCtrl& source, CIPAddressCtrl& target) const;

    void CreateFtpSessions();
    void DeleteFtpSessions();
    void CreateScpiSession();
    void DeleteScpiSession();
    CFtpSession* GetSourceFtp() const { return m_pSourceFtp.get(); }
    CFtpSession* GetTargetFtp() const { return m_pTargetFtp.get(); }
    CScpiSession* GetScpiSession() const { return m_pScpi.get(); }
    CCopyEngine* GetCopyEngine() const { return m_pEngine.get(); }
    CTessalyDlg* GetMainDlg() const { return m_pMainDlg; }

    void LoadSettings() override;
    void SaveSettings() override;

private:
    std::unique_ptr<CCopyEngine> m_pEngine;
    std::unique_ptr<CFtpSession> m_pTargetFtp;
    std::unique_ptr<CFtpSession> m_pSourceFtp;
    std::unique_ptr<CScpiSession> m_pScpi;
    CString m_dstIP;
    CString m_srcIP;
    CTessalyDlg* m_pMainDlg = nullptr;
};

CTessalyApp* GetTessalyApp();

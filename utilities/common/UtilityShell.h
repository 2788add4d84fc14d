// The start and end that the three transfer programs share: one instance per user, the socket
// layer, the per-user settings, and the About box with its system-menu item, the program icon
// and the icon shown when the main dialog is minimized.
//
// Library target: util_common (include "utilities/common/UtilityShell.h").
//
// A program derives its application object from CUtilityApp and its main dialog from
// CUtilityDlg:
//
//   class CTessalyApp : public CUtilityApp {
//       CTessalyApp() : CUtilityApp(kTessalyInfo) {}
//       BOOL InitInstance() override {
//           if (!StartShell()) return FALSE;       // refused, or sockets failed: box shown
//           ... create and run the main dialog ...; return FALSE;
//       }
//       int ExitInstance() override {
//           if (OwnsInstance()) { ...delete what was made... }
//           EndShell();                             // SaveSettings only when LoadSettings ran
//           return CWinApp::ExitInstance();
//       }
//       void LoadSettings() override { m_src = ReadSetting("SrcIP", "..."); }
//       void SaveSettings() override { WriteSetting("SrcIP", m_src); }
//   };
#pragma once

#include "platform/framework.h"
#include "platform/instance_lock.h"

// Resource ids every utility uses.
constexpr UINT IDD_UTIL_ABOUTBOX = 100;  // About dialog
constexpr UINT IDS_UTIL_ABOUTBOX = 101;  // system-menu item text
constexpr UINT IDS_UTIL_SOCKETS_INIT_FAILED = 103;
constexpr UINT IDR_UTIL_MAINFRAME = 128;    // program icon
constexpr UINT IDM_UTIL_ABOUTBOX = 0x0010;  // system-menu command of the About item

// Settings: company key, section.
constexpr const char* kUtilSettingsCompany = "Corvane";
constexpr const char* kUtilSettingsSection = "Settings";

// What tells the three programs apart in the shell.
struct UtilityProgramInfo {
    const char* title;         // "RK9 Backup": application title, caption of its boxes
    const char* exeName;       // "orrivel": the program's file name, key of its settings
    const char* instanceName;  // "OrrivelInstance": the single-instance lock
    const char* runningText;   // "RK9 Backup is already running.\n\nYou can not run second ..."
    const char* aboutItem;     // "&About RK9 Backup..."
    const char* aboutTitle;    // "About RK9 Backup"
    const char* versionLine;   // "RK9 Backup Version 5.2"
};

// Registers strings 101 and 103, the About dialog 100 and the icon 128 for the program, and
// makes boxes whose call names no icon show the warning icon (all button sets).
void RegisterUtilityResources(const UtilityProgramInfo& info);

class CUtilityApp : public CWinApp {
public:
    explicit CUtilityApp(const UtilityProgramInfo& info);
    const UtilityProgramInfo& Info() const { return m_info; }

    // TRUE when this process holds the program's single-instance lock.
    BOOL OwnsInstance() const { return m_instanceLock.IsHeld(); }
    // TRUE once LoadSettings ran (so the settings may be written back at exit).
    BOOL SettingsLoaded() const { return m_bSettingsLoaded; }

protected:
    // Start-up: registers the resources; takes the single-instance lock (refused: the "already
    // running" box with the error icon, FALSE); starts the socket layer (failure: string 103,
    // FALSE); sets the company key and calls LoadSettings. TRUE when the program may go on.
    BOOL StartShell();
    // Exit: when this process holds the lock, SaveSettings (only when the settings were read at
    // start); then the lock is released.
    void EndShell();

    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;

    // One text value of the program's settings ("Corvane" / exeName / "Settings" / key).
    CString ReadSetting(LPCTSTR key, LPCTSTR defaultValue) const;
    BOOL WriteSetting(LPCTSTR key, LPCTSTR value) const;

    const UtilityProgramInfo& m_info;
    CInstanceLock m_instanceLock;
    BOOL m_bSettingsLoaded = FALSE;
};

// The About box: dialog 100 with the program icon, the version line and OK.
class CUtilityAboutDlg : public CDialog {
public:
    CUtilityAboutDlg() : CDialog(IDD_UTIL_ABOUTBOX) {}
};

// Base of the programs' main dialogs: the About item on the system menu, the program icon,
// and the minimized icon. OnInitDialog of a derived dialog calls CUtilityDlg::OnInitDialog first.
class CUtilityDlg : public CDialog {
public:
    explicit CUtilityDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;  // CDialog's start, the About item, the icon

protected:
    // Commands 16 to 31 open the About box; everything else goes to the default handling.
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    // The presentation draws the icon of a minimized window itself; the default painting is kept.
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();

    HICON m_hIcon = nullptr;
    DECLARE_MESSAGE_MAP()
};

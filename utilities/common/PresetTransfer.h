// What the backup and restore programs share: the application object (settings, the one SCPI
// client, the main dialog run modally) and the main dialog (instrument address, folder, folder
// browser, one action button). Each program derives its own dialog and adds the action.
#pragma once

#include <memory>
#include <string>

#include "platform/framework.h"
#include "utilities/common/ScpiSession.h"
#include "utilities/common/UtilityShell.h"

// Resource ids of the main dialog.
constexpr UINT IDD_PRESET_TRANSFER = 102;
constexpr int IDC_PT_ADDRESS = 1000;
constexpr int IDC_PT_FOLDER = 1002;
constexpr int IDC_PT_BROWSE = 1003;

// The module types that have preset folders, in the order they are handled.
constexpr int kModuleFolderCount = 12;
extern const char* const ModuleFolderTable[kModuleFolderCount];
// Presets per type and slot, and the slots a module can sit in.
constexpr int kPresetCount = 15;
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 4;

// The name of the file of preset n: the CPU's "MSTATE.Pnn" (slot 0), a module's "MSTATE<slot>.Pnn".
std::string PresetFileName(int slot, int n);
// TRUE when the module catalogue ("inst:cat?" reply) has an entry for the type ("\"KU9:").
BOOL ModuleCatalogHas(const CString& reply, const char* type);

// The folder that a folder text names: an absolute text as it stands; a relative one (empty
// included) below the user's home folder. Never depends on the process's current folder.
std::string ResolveUserFolder(const CString& text);
// The folder shown by default: "RK950" in the user's home folder.
std::string DefaultUserFolder();

// Texts and ids that tell the two dialogs apart.
struct PresetTransferDlgInfo {
    const char* folderGroup;  // "Save directory" / "Restore directory"
    int actionId;             // 1001 / 1004
    const char* actionText;   // "Backup" / "Restore"
    const char* browseTitle;  // "Select backup folder" / "Select restore folder"
};

// The folder browser with the program's title, opened at initialFolder: 1 and the chosen folder's
// path (of any length) when the user confirmed, 2 and path untouched when cancelled.
int BrowseForFolder(CWnd* pOwner, LPCTSTR initialFolder, CString& path);

// Registers dialog 102 for the program.
void RegisterPresetTransferTemplate(const UtilityProgramInfo& shell, const PresetTransferDlgInfo& dlg);

class CPresetTransferDlg;

class CPresetTransferApp : public CUtilityApp {
public:
    CPresetTransferApp(const UtilityProgramInfo& shell, const PresetTransferDlgInfo& dlg);
    ~CPresetTransferApp() override;

    BOOL InitInstance() override;  // always FALSE: the program ends with its dialog
    int ExitInstance() override;

    void SetSettings(LPCTSTR address, LPCTSTR folder);
    void GetSettings(CString& address, CString& folder) const;
    CScpiSession* GetSession() { return m_session.get(); }
    CPresetTransferDlg* GetMainDlg() { return m_mainDlg.get(); }
    const PresetTransferDlgInfo& DlgInfo() const { return m_dlgInfo; }

    // The address shown when none is stored, or the stored one is not four numbers.
    static constexpr const char* kDefaultAddress = "192.168.0.100";

protected:
    virtual std::unique_ptr<CPresetTransferDlg> CreateMainDlg() = 0;
    void LoadSettings() override;
    void SaveSettings() override;

    const PresetTransferDlgInfo& m_dlgInfo;
    std::unique_ptr<CPresetTransferDlg> m_mainDlg;
    std::unique_ptr<CScpiSession> m_session;
    CString m_folder;   // "SourcePath"
    CString m_address;  // "IPAddress"
};

CPresetTransferApp* GetPresetTransferApp();

class CPresetTransferDlg : public CUtilityDlg {
public:
    explicit CPresetTransferDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void SettingsToControls();
    void ControlsToSettings();
    BOOL Connect();
    BOOL Disconnect();
    void DisableControls();
    void EnableControls();

    CIPAddressCtrl m_address;
    CString m_folder;

protected:
    // The program's work behind the action button, run while connected.
    virtual BOOL RunTransfer() = 0;
    // Wait cursor; Connect; when it succeeds: controls off, settings taken, the work,
    // Disconnect, controls on.
    void OnAction();
    afx_msg void OnBrowse();
    void OnCancel() override;
    afx_msg void OnClose();

    CScpiSession* m_pSession = nullptr;
    DECLARE_MESSAGE_MAP()
};

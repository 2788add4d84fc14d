// The restore program: its main dialog writes a backup folder back onto an instrument after
// checking that the same modules sit in the same slots; the module comparison dialog shows both
// lists when they differ.
#pragma once

#include <string>

#include "utilities/common/PresetTransfer.h"

constexpr int IDC_RESTORE = 1004;
constexpr UINT IDD_MODULES = 131;
constexpr UINT IDI_MODULES = 130;
constexpr int IDC_BACKUP_SLOT1 = 1005;     // 1005 to 1008: slots 1 to 4 of "backup.cfg"
constexpr int IDC_INSTALLED_SLOT1 = 1009;  // 1009 to 1012: slots 1 to 4 installed now

extern const UtilityProgramInfo kQuenmarInfo;
extern const PresetTransferDlgInfo kQuenmarDlgInfo;

// Registers dialog 131.
void RegisterModulesTemplate();

class CRestoreDlg : public CPresetTransferDlg {
public:
    CRestoreDlg() = default;

    BOOL RestorePresets();
    BOOL CheckRestoreInfo(const CString& reply);
    BOOL FolderExists(const std::string& path);
    BOOL GetLocalFileSize(const std::string& path, ULONGLONG& size);

    CString m_backupModules;     // "backup.cfg" as read, for the comparison dialog
    CString m_installedModules;  // the "inst:cat?" reply

protected:
    BOOL RunTransfer() override { return RestorePresets(); }
    afx_msg void OnRestore() { OnAction(); }

private:
    std::string m_source;  // the backup folder of this run
    DECLARE_MESSAGE_MAP()
};

// Module comparison: the modules of slots 1 to 4 in "backup.cfg" and installed now.
class CModulesDlg : public CDialog {
public:
    CModulesDlg() : CDialog(IDD_MODULES) {}
    BOOL OnInitDialog() override;

    // One position of the table a module catalogue is read into.
    struct SlotEntry {
        int slot = -1;  // -1: the position holds no entry
        CString name;
    };
    static constexpr int kTableSize = 5;
    // Reads at most kTableSize entries ("\"NAME:slot\"") of a module catalogue; further entries
    // are not looked at.
    static void ParseModules(const CString& text, SlotEntry (&table)[kTableSize]);
};

class CQuenmarApp : public CPresetTransferApp {
public:
    CQuenmarApp() : CPresetTransferApp(kQuenmarInfo, kQuenmarDlgInfo) {}
    BOOL InitInstance() override;

protected:
    std::unique_ptr<CPresetTransferDlg> CreateMainDlg() override { return std::make_unique<CRestoreDlg>(); }
};

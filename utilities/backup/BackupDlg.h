// The backup program: its main dialog copies the preset files of the CPU and of every installed
// module type into a folder, with the module catalogue beside them in "backup.cfg".
#pragma once

#include <string>
#include <vector>

#include "utilities/common/PresetTransfer.h"

constexpr int IDC_BACKUP = 1001;

extern const UtilityProgramInfo kOrrivelInfo;
extern const PresetTransferDlgInfo kOrrivelDlgInfo;

// Where the file name stands in a folder catalogue ("mmem:cat?" reply) and the size listed after
// it. Only a whole entry counts: the name must be bounded by a quote or comma (or the ends of the
// reply) on both sides, so "MSTATE.P01" is not found inside "XMSTATE.P01" or "MSTATE.P011".
enum class CatalogEntry { Missing, NoSize, Found };
CatalogEntry FindCatalogFile(const CString& catalog, const std::string& name, ULONGLONG& size);

class CBackupDlg : public CPresetTransferDlg {
public:
    CBackupDlg() = default;

    BOOL BackupPresets();
    // Makes every missing level of the absolute path; TRUE when it is a folder afterwards.
    BOOL MakeLocalFolders(const std::string& path);
    // Writes "backup.cfg" of the run being made.
    BOOL WriteRestoreInfo(const CString& reply);

    // Names inside the backup folder used while a run is under way; a completed or failed run
    // leaves neither behind.
    static constexpr const char* kStagingName = ".orrivel-staging";
    static constexpr const char* kPreviousName = ".orrivel-previous";

protected:
    BOOL RunTransfer() override { return BackupPresets(); }
    afx_msg void OnBackup() { OnAction(); }

private:
    // Puts the finished run's files in place of the ones they replace; anything else in the
    // folder stays. On failure the folder is as it was before and the box names the file.
    BOOL CommitRun();
    void DiscardRun();
    // "Can not create file : \"<path>\"" for a file of the backup (a path in the user's folder).
    BOOL CannotCreate(const std::string& path);

    std::string m_target;   // the backup folder of this run
    std::string m_staging;  // where this run's files are written until it completes
    std::vector<std::string> m_received;  // this run's preset files, relative to the folder
    DECLARE_MESSAGE_MAP()
};

class COrrivelApp : public CPresetTransferApp {
public:
    COrrivelApp() : CPresetTransferApp(kOrrivelInfo, kOrrivelDlgInfo) {}

protected:
    std::unique_ptr<CPresetTransferDlg> CreateMainDlg() override { return std::make_unique<CBackupDlg>(); }
};

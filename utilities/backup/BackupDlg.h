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
    // Writes "backup.cfg" and the record of the run being made.
    BOOL WriteRestoreInfo(const CString& reply);

    // The record of the backup's preset files, one path a line relative to the folder
    // ("KU9/PRESET/MSTATE1.P00"), each ended by LF: those the last completed run wrote, then
    // those it kept of types whose presets' catalogue it did not read. It comes and goes with
    // "backup.cfg", so the next run knows which files were the backup's own: those that a
    // catalogue it reads no longer lists go; a file the record does not name is never touched.
    static constexpr const char* kRecordName = "backup.files";

    // Names inside the backup folder used while a run is under way; a completed or failed run
    // leaves none behind. The previous backup's files wait in kPreviousName while the run's
    // files move in; a completed run moves that folder to kDiscardedName in one step before
    // deleting it, so that a run killed at any point leaves either files to put back or files
    // to delete, never a mix.
    static constexpr const char* kStagingName = ".orrivel-staging";
    static constexpr const char* kPreviousName = ".orrivel-previous";
    static constexpr const char* kDiscardedName = ".orrivel-discarded";

protected:
    BOOL RunTransfer() override { return BackupPresets(); }
    afx_msg void OnBackup() { OnAction(); }

private:
    // Puts the finished run's files in place of the ones they replace; anything else in the
    // folder stays. On failure the folder is as it was before and the box names the file.
    BOOL CommitRun();
    void DiscardRun();
    // Puts back what a run killed during its moves set aside, before anything else is done;
    // FALSE after a box naming the folder that still holds them.
    BOOL PutBackPrevious();
    // "Can not create file : \"<path>\"" for a file of the backup (a path in the user's folder).
    BOOL CannotCreate(const std::string& path);
    // The box of a failure after which files of the previous backup could not go back: its
    // text, then where they are kept.
    BOOL PreviousKept(const std::string& text);

    std::string m_target;   // the backup folder of this run
    std::string m_staging;  // where this run's files are written until it completes
    std::vector<std::string> m_received;  // this run's preset files, relative to the folder
    std::vector<std::string> m_kept;      // recorded files of types whose catalogue was not read
    std::vector<std::string> m_gone;      // recorded files the catalogues read no longer list
    DECLARE_MESSAGE_MAP()
};

class COrrivelApp : public CPresetTransferApp {
public:
    COrrivelApp() : CPresetTransferApp(kOrrivelInfo, kOrrivelDlgInfo) {}

protected:
    std::unique_ptr<CPresetTransferDlg> CreateMainDlg() override { return std::make_unique<CBackupDlg>(); }
};

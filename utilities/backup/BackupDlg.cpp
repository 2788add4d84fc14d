#include "utilities/backup/BackupDlg.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace fs = std::filesystem;

const UtilityProgramInfo kOrrivelInfo = {
    "RK9 Backup",
    "orrivel",
    "OrrivelInstance",
    "RK9 Backup is already running.\n\nYou can not run second instance of this program.",
    "&About RK9 Backup...",
    "About RK9 Backup",
    "RK9 Backup Version 5.2",
};

const PresetTransferDlgInfo kOrrivelDlgInfo = {
    "Save directory",
    IDC_BACKUP,
    "Backup",
    "Select backup folder",
};

CatalogEntry FindCatalogFile(const CString& catalog, const std::string& name, ULONGLONG& size)
{
    const std::string& cat = catalog.str();
    size = 0;
    if (name.empty()) return CatalogEntry::Missing;
    auto bound = [](char c) { return c == '"' || c == ','; };
    for (size_t p = cat.find(name); p != std::string::npos; p = cat.find(name, p + 1)) {
        size_t end = p + name.size();
        if (p > 0 && !bound(cat[p - 1])) continue;
        if (end < cat.size() && !bound(cat[end])) continue;
        size_t sep = cat.find(",,", end);
        if (sep == std::string::npos) return CatalogEntry::NoSize;
        // The decimal number after ",,": a fraction is dropped, text that is no number gives 0.
        const char* first = cat.data() + sep + 2;
        const char* last = cat.data() + cat.size();
        while (first < last && (*first == ' ' || *first == '\t')) ++first;
        ULONGLONG v = 0;
        auto r = std::from_chars(first, last, v);
        size = r.ec == std::errc() ? v : 0;
        return CatalogEntry::Found;
    }
    return CatalogEntry::Missing;
}

BEGIN_MESSAGE_MAP(CBackupDlg, CPresetTransferDlg)
    ON_BN_CLICKED(IDC_BACKUP, &CBackupDlg::OnBackup)
END_MESSAGE_MAP()

BOOL CBackupDlg::MakeLocalFolders(const std::string& path)
{
    // By absolute path only: the process's current folder is never changed.
    MakeFolderPath(path.c_str());
    return FolderExists(path.c_str());
}

BOOL CBackupDlg::WriteRestoreInfo(const CString& reply)
{
    // The user is told about the file the backup is for, not about the run's working copy.
    const CString shown = CString(JoinPath(m_target, "backup.cfg"));
    const std::string path = JoinPath(m_staging, "backup.cfg");
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        AfxMessageBox(CString("Can not create file : \"") + shown + "\"", MB_ICONERROR);
        return FALSE;
    }
    UINT length = static_cast<UINT>(reply.GetLength());
    if (file.Write(reply.GetString(), length) != length || !file.Flush()) {
        AfxMessageBox(CString("Can not write file : \"") + shown + "\"", MB_ICONERROR);
        file.Close();
        return FALSE;
    }
    file.Close();
    return TRUE;
}

void CBackupDlg::DiscardRun()
{
    std::error_code ec;
    if (!m_staging.empty()) fs::remove_all(m_staging, ec);
}

BOOL CBackupDlg::CommitRun()
{
    // What makes up a backup: the type folders and "backup.cfg". Only these are exchanged;
    // anything else the user keeps in the folder stays.
    std::vector<std::string> parts(ModuleFolderTable, ModuleFolderTable + kModuleFolderCount);
    parts.push_back("backup.cfg");

    const std::string previous = JoinPath(m_target, kPreviousName);
    std::error_code ec;
    fs::remove_all(previous, ec);
    if (!fs::create_directory(previous, ec)) return FALSE;

    // Step 1: the old backup goes aside, "backup.cfg" first, so the folder never vouches for
    // files of another run.
    std::vector<std::string> setAside, placed;
    auto rollback = [&]() {
        for (const auto& p : placed) fs::rename(JoinPath(m_target, p), JoinPath(m_staging, p), ec);
        for (const auto& p : setAside) fs::rename(JoinPath(previous, p), JoinPath(m_target, p), ec);
        fs::remove_all(previous, ec);
        return FALSE;
    };
    std::vector<std::string> order;
    order.push_back("backup.cfg");
    order.insert(order.end(), ModuleFolderTable, ModuleFolderTable + kModuleFolderCount);
    for (const auto& p : order) {
        std::string from = JoinPath(m_target, p);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, JoinPath(previous, p), ec);
        if (ec) return rollback();
        setAside.push_back(p);
    }
    // Step 2: the new one comes in, "backup.cfg" last, once every file it lists is in place.
    for (const auto& p : parts) {
        std::string from = JoinPath(m_staging, p);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, JoinPath(m_target, p), ec);
        if (ec) return rollback();
        placed.push_back(p);
    }
    fs::remove_all(previous, ec);
    fs::remove_all(m_staging, ec);
    return TRUE;
}

BOOL CBackupDlg::BackupPresets()
{
    CScpiSession* session = GetPresetTransferApp()->GetSession();
    m_target = ResolveUserFolder(m_folder);
    if (!MakeLocalFolders(m_target)) return FALSE;

    // The run writes into a working folder beside the backup and puts it in place only when
    // every file arrived, so a failed run leaves the previous backup as it was.
    m_staging = JoinPath(m_target, kStagingName);
    DiscardRun();
    if (!MakeLocalFolders(m_staging)) return FALSE;

    if (!session->SendLine("inst:cat?")) {
        DiscardRun();
        return FALSE;
    }
    // A reply without the CPU board's entry is no module catalogue (noise on the line, a reply
    // to something else): like an empty one it ends the run, and the previous backup stays.
    CString reply = session->ReceiveLine();
    if (reply.IsEmpty() || !ModuleCatalogHas(reply, "CPU")) {
        DiscardRun();
        return FALSE;
    }

    int count = 0;
    for (const char* type : ModuleFolderTable) {
        if (!ModuleCatalogHas(reply, type)) continue;
        const std::string catFolder = FormatC("/F0:/%s/PRESET/", type);
        CString catalog = session->ReadCatalog(catFolder.c_str());
        const bool cpu = std::string(type) == "CPU";
        const int firstSlot = cpu ? 0 : kFirstSlot;
        const int lastSlot = cpu ? 0 : kLastSlot;
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            for (int n = 0; n < kPresetCount; ++n) {
                const std::string name = PresetFileName(slot, n);
                ULONGLONG size = 0;
                CatalogEntry entry = FindCatalogFile(catalog, name, size);
                if (entry == CatalogEntry::Missing) continue;
                const std::string typeFolder = JoinPath(m_staging, type);
                const std::string presetFolder = JoinPath(typeFolder, "PRESET");
                if (!MakeLocalFolders(typeFolder) || !MakeLocalFolders(presetFolder) || entry == CatalogEntry::NoSize) {
                    DiscardRun();
                    return FALSE;
                }
                const std::string local = JoinPath(presetFolder, name);
                if (!session->ReceiveFile((catFolder + name).c_str(), local.c_str(), size)) {
                    DiscardRun();
                    return FALSE;
                }
                ++count;
            }
        }
    }

    if (!WriteRestoreInfo(reply)) {
        DiscardRun();
        return FALSE;
    }
    if (!CommitRun()) {
        AfxMessageBox(CString("Can not write file : \"") + JoinPath(m_target, "backup.cfg").c_str() + "\"",
                      MB_ICONERROR);
        DiscardRun();
        return FALSE;
    }
    CString done;
    done.Format("%d files are backed up.", count);
    AfxMessageBox(done, MB_OK);
    return TRUE;
}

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

BOOL CBackupDlg::CannotCreate(const std::string& path)
{
    AfxMessageBox(CString("Can not create file : \"") + path.c_str() + "\"", MB_ICONERROR);
    return FALSE;
}

BOOL CBackupDlg::WriteRestoreInfo(const CString& reply)
{
    // The user is told about the file the backup is for, not about the run's working copy.
    const std::string shown = JoinPath(m_target, "backup.cfg");
    const std::string path = JoinPath(m_staging, "backup.cfg");
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return CannotCreate(shown);
    UINT length = static_cast<UINT>(reply.GetLength());
    if (file.Write(reply.GetString(), length) != length || !file.Flush()) {
        AfxMessageBox(CString("Can not write file : \"") + shown.c_str() + "\"", MB_ICONERROR);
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
    // The run's files take their places one by one; each file they replace waits in a folder
    // beside them until all are in, so a failure puts the previous backup back as it was. Only
    // the files of this run are exchanged: the user's own files, and presets of types that are
    // not installed now, stay where they are.
    static const std::string kInfo = "backup.cfg";
    const std::string previous = JoinPath(m_target, kPreviousName);
    std::error_code ec;
    fs::remove_all(previous, ec);
    if (!MakeFolder(previous.c_str())) return CannotCreate(JoinPath(m_target, kInfo));

    struct Placed {
        std::string rel;
        bool replaced;  // a file of the previous backup waits in `previous`
    };
    std::vector<Placed> placed;
    std::vector<std::string> madeFolders;
    bool infoAside = false;
    auto rollback = [&](const std::string& failed) {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            fs::remove(JoinPath(m_target, it->rel), ec);
            if (it->replaced) fs::rename(JoinPath(previous, it->rel), JoinPath(m_target, it->rel), ec);
        }
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) fs::remove(*it, ec);
        if (infoAside) fs::rename(JoinPath(previous, kInfo), JoinPath(m_target, kInfo), ec);
        fs::remove_all(previous, ec);
        return CannotCreate(JoinPath(m_target, failed));
    };

    // "backup.cfg" goes aside first and comes in last, so the folder never vouches for a mix of
    // two runs' files.
    const std::string info = JoinPath(m_target, kInfo);
    if (fs::exists(fs::symlink_status(info, ec))) {
        fs::rename(info, JoinPath(previous, kInfo), ec);
        if (ec) return rollback(kInfo);
        infoAside = true;
    }
    for (const std::string& rel : m_received) {
        const fs::path relPath(rel);
        // The type folder and its "PRESET" folder, made where missing.
        fs::path folder = m_target;
        for (const auto& level : relPath.parent_path()) {
            folder /= level;
            if (fs::is_directory(folder, ec)) continue;
            if (!fs::create_directory(folder, ec) || ec) return rollback(rel);
            madeFolders.push_back(folder.string());
        }
        const std::string to = JoinPath(m_target, rel);
        bool replaced = false;
        const auto st = fs::symlink_status(to, ec);
        if (fs::exists(st)) {
            // A folder of the user's that bears a preset's name is not ours to replace.
            if (fs::is_directory(st)) return rollback(rel);
            fs::create_directories(fs::path(JoinPath(previous, rel)).parent_path(), ec);
            fs::rename(to, JoinPath(previous, rel), ec);
            if (ec) return rollback(rel);
            replaced = true;
        }
        placed.push_back({rel, replaced});
        fs::rename(JoinPath(m_staging, rel), to, ec);
        if (ec) return rollback(rel);
    }
    fs::rename(JoinPath(m_staging, kInfo), info, ec);
    if (ec) return rollback(kInfo);
    fs::remove_all(previous, ec);
    fs::remove_all(m_staging, ec);
    return TRUE;
}

BOOL CBackupDlg::BackupPresets()
{
    CScpiSession* session = GetPresetTransferApp()->GetSession();
    m_target = ResolveUserFolder(m_folder);
    m_received.clear();
    // A folder the run cannot make, or cannot write into, is told before the instrument is
    // asked anything; nothing in it changes.
    const std::string info = JoinPath(m_target, "backup.cfg");
    if (!MakeLocalFolders(m_target)) return CannotCreate(info);

    // The run writes into a working folder of its own, made fresh, and puts its files in place
    // only when every one arrived, so a failed run leaves the previous backup as it was.
    m_staging = JoinPath(m_target, kStagingName);
    DiscardRun();
    if (!MakeFolder(m_staging.c_str())) return CannotCreate(info);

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
        const std::string relFolder = JoinPath(type, "PRESET");
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            for (int n = 0; n < kPresetCount; ++n) {
                const std::string name = PresetFileName(slot, n);
                ULONGLONG size = 0;
                CatalogEntry entry = FindCatalogFile(catalog, name, size);
                if (entry == CatalogEntry::Missing) continue;
                if (entry == CatalogEntry::NoSize) {
                    DiscardRun();
                    return FALSE;
                }
                const std::string rel = JoinPath(relFolder, name);
                const std::string shown = JoinPath(m_target, rel);
                if (!MakeLocalFolders(JoinPath(m_staging, relFolder))) {
                    DiscardRun();
                    return CannotCreate(shown);
                }
                const std::string local = JoinPath(m_staging, rel);
                if (!session->ReceiveFile((catFolder + name).c_str(), local.c_str(), size, shown.c_str())) {
                    DiscardRun();
                    return FALSE;
                }
                m_received.push_back(rel);
                ++count;
            }
        }
    }

    if (!WriteRestoreInfo(reply) || !CommitRun()) {
        DiscardRun();
        return FALSE;
    }
    CString done;
    done.Format("%d files are backed up.", count);
    AfxMessageBox(done, MB_OK);
    return TRUE;
}

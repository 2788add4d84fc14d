#include "utilities/backup/BackupDlg.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>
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

namespace {

const char* const kInfoName = "backup.cfg";
// Inside the folder of set-aside files: the files a run is moving in, written before its first
// move. A run killed during its moves has moved in those of them that are gone from its working
// folder; the next run takes them out again before it puts the set-aside ones back.
const char* const kMovingIn = ".moving-in";

// Every path a run can write a preset file to, relative to the backup folder.
const std::set<std::string>& PresetPaths()
{
    static const std::set<std::string> paths = [] {
        std::set<std::string> all;
        for (const char* type : ModuleFolderTable) {
            const bool cpu = std::string(type) == "CPU";
            for (int slot = cpu ? 0 : kFirstSlot; slot <= (cpu ? 0 : kLastSlot); ++slot)
                for (int n = 0; n < kPresetCount; ++n)
                    all.insert(JoinPath(JoinPath(type, "PRESET"), PresetFileName(slot, n)));
        }
        return all;
    }();
    return paths;
}

// The preset files the record names; none when there is no record. A line that names no preset
// file of a backup is not taken, so nothing outside the backup's own places is ever removed.
std::set<std::string> ReadRecord(const std::string& path)
{
    std::set<std::string> named;
    std::string data;
    if (!ReadWholeFile(path.c_str(), data)) return named;
    std::istringstream lines(data);
    for (std::string line; std::getline(lines, line);)
        if (PresetPaths().count(line)) named.insert(line);
    return named;
}

// The record's text: a line for each file.
std::string RecordText(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& rel : files) text += rel + "\n";
    return text;
}

enum class Written { Whole, NotCreated, Short };

Written WriteBytes(const std::string& path, const std::string& data)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return Written::NotCreated;
    const bool whole = file.Write(data.data(), static_cast<UINT>(data.size())) == data.size() && file.Flush();
    file.Close();
    return whole ? Written::Whole : Written::Short;
}

}  // namespace

BOOL CBackupDlg::PreviousKept(const std::string& text)
{
    const std::string kept = JoinPath(m_target, kPreviousName);
    AfxMessageBox(CString(text.c_str()) + "\n\nThe files of the previous backup are kept in \"" + kept.c_str() + "\".",
                  MB_ICONERROR);
    return FALSE;
}

BOOL CBackupDlg::WriteRestoreInfo(const CString& reply)
{
    // The user is told about the file the backup is for, not about the run's working copy.
    std::vector<std::string> recorded = m_received;
    recorded.insert(recorded.end(), m_kept.begin(), m_kept.end());
    const std::pair<const char*, std::string> files[] = {{kInfoName, reply.str()}, {kRecordName, RecordText(recorded)}};
    for (const auto& [name, data] : files) {
        const std::string shown = JoinPath(m_target, name);
        const Written written = WriteBytes(JoinPath(m_staging, name), data);
        if (written == Written::NotCreated) return CannotCreate(shown);
        if (written == Written::Short) {
            AfxMessageBox(CString("Can not write file : \"") + shown.c_str() + "\"", MB_ICONERROR);
            return FALSE;
        }
    }
    return TRUE;
}

void CBackupDlg::DiscardRun()
{
    std::error_code ec;
    if (!m_staging.empty()) fs::remove_all(m_staging, ec);
}

BOOL CBackupDlg::PutBackPrevious()
{
    std::error_code ec;
    fs::remove_all(JoinPath(m_target, kDiscardedName), ec);
    const std::string previous = JoinPath(m_target, kPreviousName);
    if (!fs::is_directory(fs::symlink_status(previous, ec))) return TRUE;
    // "backup.cfg" comes in as a run's last move and goes back as a failed run's last one: a
    // folder that holds it has every file it vouches for, and what waits beside it was replaced.
    if (fs::exists(fs::symlink_status(JoinPath(m_target, kInfoName), ec))) {
        fs::remove_all(previous, ec);
        return TRUE;
    }
    const std::string staging = JoinPath(m_target, kStagingName);
    const std::string movingIn = JoinPath(previous, kMovingIn);
    if (fs::is_directory(fs::symlink_status(staging, ec))) {
        std::set<std::string> moved = ReadRecord(movingIn);
        if (fs::exists(fs::symlink_status(movingIn, ec))) moved.insert(kRecordName);
        for (const std::string& rel : moved)
            if (!fs::exists(fs::symlink_status(JoinPath(staging, rel), ec))) fs::remove(JoinPath(m_target, rel), ec);
    }
    fs::remove(movingIn, ec);
    std::vector<std::string> waiting;
    for (auto it = fs::recursive_directory_iterator(previous, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!fs::is_directory(it->symlink_status(ec))) waiting.push_back(fs::relative(it->path(), previous).string());
    if (ec) return PreviousKept("Can not put back file : \"" + previous + "\"");
    // "backup.cfg" vouches for the folder, so it goes back last, after the record, once every
    // other file is back: a put-back that stops before (a file that cannot go back, a kill)
    // leaves both waiting with the rest, and the next run carries on with it.
    auto last = [](const std::string& rel) { return rel == kInfoName ? 2 : rel == kRecordName ? 1 : 0; };
    std::stable_sort(waiting.begin(), waiting.end(),
                     [&](const std::string& a, const std::string& b) { return last(a) < last(b); });
    for (const std::string& rel : waiting) {
        const std::string to = JoinPath(m_target, rel);
        fs::create_directories(fs::path(to).parent_path(), ec);
        if (fs::is_directory(fs::symlink_status(to, ec)))
            ec = std::make_error_code(std::errc::is_a_directory);
        else
            fs::rename(JoinPath(previous, rel), to, ec);
        if (ec) return PreviousKept("Can not put back file : \"" + to + "\"");
    }
    fs::remove_all(previous, ec);
    return TRUE;
}

BOOL CBackupDlg::CommitRun()
{
    // The run's files take their places one by one; each file they replace, and each file of
    // the previous run that the instrument no longer holds, waits in a folder beside them until
    // all are in, so a failure puts the previous backup back as it was. Only the backup's own
    // files are exchanged: the user's files, and presets the record does not name, stay.
    const std::string previous = JoinPath(m_target, kPreviousName);
    const std::string movingIn = JoinPath(previous, kMovingIn);
    if (!MakeFolder(previous.c_str()) || WriteBytes(movingIn, RecordText(m_received)) != Written::Whole)
        return CannotCreate(JoinPath(m_target, kInfoName));

    struct Move {
        std::string rel;
        bool aside;  // from the folder into `previous`; else from the run's working folder into place
    };
    std::vector<Move> moves;
    std::vector<std::string> madeFolders;
    std::error_code ec;
    auto rollback = [&](const std::string& failed) {
        // From here on nothing of the run is taken for moved in: a run killed now leaves only
        // files to put back.
        fs::remove(movingIn, ec);
        std::string notBack;
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            const std::string at = JoinPath(m_target, it->rel);
            if (!it->aside) {
                fs::remove(at, ec);
                continue;
            }
            // "backup.cfg" and the record go back last, and only with every other file: a
            // folder that misses one of its files must not vouch for them.
            if ((it->rel == kInfoName || it->rel == kRecordName) && !notBack.empty()) continue;
            fs::rename(JoinPath(previous, it->rel), at, ec);
            if (ec && notBack.empty()) notBack = at;
        }
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) fs::remove(*it, ec);
        const std::string text = "Can not create file : \"" + JoinPath(m_target, failed) + "\"";
        // A file that could not go back stays where it waits, and the box says where.
        if (!notBack.empty()) return PreviousKept(text);
        fs::remove_all(previous, ec);
        AfxMessageBox(text.c_str(), MB_ICONERROR);
        return FALSE;
    };
    // Moves the file at rel out of the way; FALSE when it cannot be moved. A folder of the
    // user's that bears a backup file's name is not the backup's to move.
    auto setAside = [&](const std::string& rel) {
        const std::string at = JoinPath(m_target, rel);
        const auto st = fs::symlink_status(at, ec);
        if (!fs::exists(st)) return true;
        if (fs::is_directory(st)) return false;
        fs::create_directories(fs::path(JoinPath(previous, rel)).parent_path(), ec);
        fs::rename(at, JoinPath(previous, rel), ec);
        if (ec) return false;
        moves.push_back({rel, true});
        return true;
    };
    auto place = [&](const std::string& rel) {
        // The type folder and its "PRESET" folder, made where missing.
        fs::path folder = m_target;
        for (const auto& level : fs::path(rel).parent_path()) {
            folder /= level;
            if (fs::is_directory(folder, ec)) continue;
            if (!fs::create_directory(folder, ec) || ec) return false;
            madeFolders.push_back(folder.string());
        }
        fs::rename(JoinPath(m_staging, rel), JoinPath(m_target, rel), ec);
        if (ec) return false;
        moves.push_back({rel, false});
        return true;
    };

    // "backup.cfg" and the record go aside first and come in last, so the folder never vouches
    // for a mix of two runs' files.
    for (const char* name : {kInfoName, kRecordName})
        if (!setAside(name)) return rollback(name);
    for (const std::string& rel : m_received)
        if (!setAside(rel) || !place(rel)) return rollback(rel);
    // What the previous run wrote and the instrument no longer holds goes with that backup.
    for (const std::string& rel : m_gone) {
        if (fs::is_directory(fs::symlink_status(JoinPath(m_target, rel), ec))) continue;
        if (!setAside(rel)) return rollback(rel);
    }
    for (const char* name : {kRecordName, kInfoName})
        if (!place(name)) return rollback(name);

    // The run is complete: what it replaced leaves `previous` in one step before it is deleted.
    const std::string discarded = JoinPath(m_target, kDiscardedName);
    fs::remove_all(discarded, ec);
    fs::rename(previous, discarded, ec);
    fs::remove_all(ec ? previous : discarded, ec);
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
    const std::string info = JoinPath(m_target, kInfoName);
    if (!MakeLocalFolders(m_target)) return CannotCreate(info);
    // A run killed while it moved its files left the previous backup's set aside: those go
    // back before anything else, so that no crash loses the previous backup.
    if (!PutBackPrevious()) return FALSE;

    // The run writes into a working folder of its own, made fresh, and puts its files in place
    // only when every one arrived, so a failed run leaves the previous backup as it was. Every
    // way it can fail is told by one box.
    m_staging = JoinPath(m_target, kStagingName);
    DiscardRun();
    if (!MakeFolder(m_staging.c_str())) return CannotCreate(info);
    auto failed = [&](const CString& text = CString()) {
        DiscardRun();
        if (!text.IsEmpty()) session->ShowError(text, MB_ICONERROR);
        return FALSE;
    };

    CString reply;
    if (!session->Query("inst:cat?", reply)) return failed();
    // A reply without the CPU board's entry is no module catalogue (noise on the line, a reply
    // to something else): like an empty one it ends the run, and the previous backup stays.
    if (reply.IsEmpty() || !ModuleCatalogHas(reply, "CPU")) return failed("Can not read installed modules.");

    int count = 0;
    std::set<std::string> typesRead;  // the types whose presets' catalogue this run read
    for (const char* type : ModuleFolderTable) {
        if (!ModuleCatalogHas(reply, type)) continue;
        // A module that never saved a preset has no "PRESET" folder, and a change into a folder
        // that is not there leaves the instrument in the one it was in: its catalogue would be
        // taken for this type's. So the type's folder is asked first; without "PRESET/" the
        // type holds no presets to copy. A catalogue that could not be read is no empty one:
        // the run ends.
        CString catalog;
        if (!session->ReadCatalog(FormatC("/F0:/%s/", type).c_str(), catalog)) return failed();
        if (!FolderCatalog::ListsFolder(catalog, "PRESET")) continue;
        const std::string catFolder = FormatC("/F0:/%s/PRESET/", type);
        if (!session->ReadCatalog(catFolder.c_str(), catalog)) return failed();
        typesRead.insert(type);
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
                if (entry == CatalogEntry::NoSize)
                    return failed(CString("Can not read file size : \"") + (catFolder + name).c_str() + "\"");
                const std::string rel = JoinPath(relFolder, name);
                const std::string shown = JoinPath(m_target, rel);
                if (!MakeLocalFolders(JoinPath(m_staging, relFolder))) {
                    DiscardRun();
                    return CannotCreate(shown);
                }
                const std::string local = JoinPath(m_staging, rel);
                if (!session->ReceiveFile((catFolder + name).c_str(), local.c_str(), size, shown.c_str()))
                    return failed();
                m_received.push_back(rel);
                ++count;
            }
        }
    }

    // The previous run's files: those that a presets' catalogue read now no longer lists go;
    // the others (of a module out for repair, or one in its place that never saved a preset)
    // stay, and stay in the record, so that a later run that reads their catalogue still knows
    // them for the backup's own.
    m_kept.clear();
    m_gone.clear();
    const std::set<std::string> received(m_received.begin(), m_received.end());
    for (const std::string& rel : ReadRecord(JoinPath(m_target, kRecordName))) {
        if (received.count(rel)) continue;
        if (typesRead.count(rel.substr(0, rel.find('/'))))
            m_gone.push_back(rel);
        else if (FileExists(JoinPath(m_target, rel).c_str()))
            m_kept.push_back(rel);
    }
    if (!WriteRestoreInfo(reply) || !CommitRun()) return failed();
    CString done;
    done.Format("%d files are backed up.", count);
    AfxMessageBox(done, MB_OK);
    return TRUE;
}

/*
 * Writes saved preset files from a folder back onto an instrument, provided the instrument's
 * module catalogue equals the one kept in that folder. RestorePresets drives the run: it resolves
 * the folder, queries the catalogue, has CheckRestoreInfo compare it with "backup.cfg", then sends
 * the files by module type, slot and number. When the catalogues differ, both texts are left in
 * the main dialog's members, and the comparison dialog reads them from there to fill its two
 * columns. Its template is registered at program start, ahead of any run.
 */
#include "utilities/restore/RestoreDlg.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/framework.h"

const UtilityProgramInfo kQuenmarInfo = {
    "RK9 Restore",
    "quenmar",
    "QuenmarInstance",
    "RK9 Restore is already running.\n\nYou can not run second instance of this program.",
    "&About RK9 Restore...",
    "About RK9 Restore",
    "RK9 Restore Version 5.2",
};

const PresetTransferDlgInfo kQuenmarDlgInfo = {
    "Restore directory",
    IDC_RESTORE,
    "Restore",
    "Select restore folder",
};

void RegisterModulesTemplate()
{
    AfxRegisterIcon(IDI_MODULES, "modules differ");
    DialogTemplate t;
    t.id = IDD_MODULES;
    t.caption = "RK9 Restore";
    t.cx = 250;
    t.cy = 136;
    t.items = {
        DlgItem(WC_STATIC, IDC_STATIC, IconText(IDI_MODULES), 10, 10, 20, 20, SS_ICON),
        DlgItem(WC_STATIC, IDC_STATIC, "Installed modules are different from backup information.", 38, 10, 206, 9, 0),
        DlgItem(WC_STATIC, IDC_STATIC, "Can not restore preset files.", 38, 21, 206, 9, 0),
        DlgItem(WC_BUTTON, IDC_STATIC, "Backup info.", 7, 38, 115, 70, BS_GROUPBOX),
        DlgItem(WC_BUTTON, IDC_STATIC, "Installed modules", 128, 38, 115, 70, BS_GROUPBOX),
    };
    // Value controls have consecutive ids, so the row for slot 3 is IDC_BACKUP_SLOT1 + 2 = 1007;
    // OnInitDialog relies on this. The "---" stays where a slot has no module.
    for (int i = 0; i < 4; ++i) {
        const std::string label = FormatC("# %d", i + 1);
        t.items.push_back(DlgItem(WC_STATIC, IDC_STATIC, label.c_str(), 14, 51 + 13 * i, 20, 9, 0));
        t.items.push_back(DlgItem(WC_STATIC, IDC_BACKUP_SLOT1 + i, "---", 38, 51 + 13 * i, 64, 9, 0));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string label = FormatC("# %d", i + 1);
        t.items.push_back(DlgItem(WC_STATIC, IDC_STATIC, label.c_str(), 135, 51 + 13 * i, 20, 9, 0));
        t.items.push_back(DlgItem(WC_STATIC, IDC_INSTALLED_SLOT1 + i, "---", 159, 51 + 13 * i, 64, 9, 0));
    }
    t.items.push_back(DlgItem(WC_BUTTON, IDOK, "OK", 100, 115, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON));
    AfxRegisterDialogTemplate(t);
}

BOOL CQuenmarApp::InitInstance()
{
    RegisterModulesTemplate();
    return CPresetTransferApp::InitInstance();
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRestoreDlg, CPresetTransferDlg)
    ON_BN_CLICKED(IDC_RESTORE, &CRestoreDlg::OnRestore)
END_MESSAGE_MAP()

BOOL CRestoreDlg::FolderExists(const std::string& path)
{
    // The leading :: selects the global function; without it the method would call itself
    // endlessly.
    return ::FolderExists(path.c_str());
}

// Opens the file as well as measuring it, so TRUE also means that it could be opened for reading.
// size is set only then.
BOOL CRestoreDlg::GetLocalFileSize(const std::string& path, ULONGLONG& size)
{
    if (!FileExists(path.c_str())) return FALSE;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return FALSE;
    size = file.GetLength();
    file.Close();
    return TRUE;
}

BOOL CRestoreDlg::CheckRestoreInfo(const CString& reply)
{
    const std::string path = JoinPath(m_source, "backup.cfg");
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) {
        AfxMessageBox("Can not find restore information file.\n\nCan not restore.", MB_ICONERROR);
        return FALSE;
    }
    // Reading at most 1023 bytes into the zeroed buffer leaves a terminating NUL.
    char buffer[1024] = {};
    UINT got = file.Read(buffer, 1023);
    if (got == 0) {
        AfxMessageBox("Can not read restore information file.\n\nCan not restore.", MB_ICONERROR);
        file.Close();
        return FALSE;
    }
    file.Close();
    // Compared as text: the bytes up to the first NUL, at most 1023 of them.
    CString saved(buffer, static_cast<int>(strnlen(buffer, got)));
    // The whole text must match: a difference in entry order or in the CPU entry also refuses the
    // restore, though the dialog shows only slots 1 to 4.
    if (saved == reply) return TRUE;
    // Both members must be set before DoModal, because CModulesDlg::OnInitDialog reads them.
    // Closing the box with OK does not override the refusal.
    m_backupModules = saved;
    m_installedModules = reply;
    CModulesDlg modules;
    modules.DoModal();
    return FALSE;
}

// Returns TRUE only when every preset file found for the installed module types was sent; the
// first failure ends the run.
BOOL CRestoreDlg::RestorePresets()
{
    CScpiSession* session = GetPresetTransferApp()->GetSession();
    m_source = ResolveUserFolder(m_folder);
    if (!FolderExists(m_source)) {
        MessageBeep(MB_ICONERROR);
        AfxMessageBox("Can not find selected directory.", MB_ICONERROR);
        return FALSE;
    }
    if (!session->SendLine("inst:cat?")) return FALSE;
    // This one reply serves twice: for the comparison with the backup and for choosing the module
    // types below.
    CString reply = session->ReceiveLine();
    if (reply.IsEmpty()) return FALSE;
    if (!CheckRestoreInfo(reply)) return FALSE;
    // Each file is confirmed by the instrument's error queue; what an earlier command left there
    // must not be taken for the answer to a file.
    session->SendLine("*CLS");

    int count = 0;
    for (const char* type : ModuleFolderTable) {
        if (!ModuleCatalogHas(reply, type)) continue;
        const std::string typeFolder = JoinPath(JoinPath(m_source, type), "PRESET");
        if (!FolderExists(typeFolder)) continue;
        // CPU presets belong to slot 0 alone, so their slot loop runs once; other types try each
        // slot from kFirstSlot to kLastSlot.
        const bool cpu = std::string(type) == "CPU";
        const int firstSlot = cpu ? 0 : kFirstSlot;
        const int lastSlot = cpu ? 0 : kLastSlot;
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            for (int n = 0; n < kPresetCount; ++n) {
                const std::string name = PresetFileName(slot, n);
                const std::string local = JoinPath(typeFolder, name);
                // A preset that is not there is skipped; one that is there and cannot be read
                // would be lost from the instrument without a word: the run ends with its name.
                std::error_code ec;
                // symlink_status does not follow links, so a link whose target is gone counts as
                // present and is reported below instead of being skipped.
                if (!std::filesystem::exists(std::filesystem::symlink_status(local, ec))) continue;
                ULONGLONG size = 0;
                if (!GetLocalFileSize(local, size)) {
                    session->ShowError(CString("Can not read file : \"") + local.c_str() + "\"", MB_ICONERROR);
                    return FALSE;
                }
                // For type "CPU" this gives "/F0:/CPU/PRESET/" followed by the same file name as
                // in the backup folder.
                const std::string remote = FormatC("/F0:/%s/PRESET/", type) + name;
                // Only a file the instrument has confirmed is counted; any other end of the
                // transfer has named the file in its box and ends the run.
                if (!session->SendFile(local.c_str(), remote.c_str(), size)) return FALSE;
                ++count;
            }
        }
    }
    CString done;
    done.Format("%d files are restored.", count);
    AfxMessageBox(done, MB_OK);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------

void CModulesDlg::ParseModules(const CString& text, SlotEntry (&table)[kTableSize])
{
    // Clears the table first, so positions past the last entry read as slot -1.
    for (auto& e : table) {
        e.slot = -1;
        e.name.Empty();
    }
    int pos = 0;
    for (int index = 0; index < kTableSize; ++index) {
        int open = text.Find('"', pos);
        if (open < 0) break;
        int close = text.Find('"', open + 1);
        // With no closing quote the rest of the text is taken as the last entry.
        CString entry = close < 0 ? text.Mid(open + 1) : text.Mid(open + 1, close - open - 1);
        int colon = entry.Find(':');
        // "CPU:0" gives name "CPU" and slot 0. An entry without a colon or with an empty name uses
        // up its position but keeps slot -1.
        if (colon > 0) {
            table[index].name = entry.Left(colon);
            table[index].slot = AfxAtoi(entry.Mid(colon + 1));
        }
        if (close < 0) break;
        pos = close + 1;
    }
}

BOOL CModulesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The cast holds because CQuenmarApp::CreateMainDlg creates a CRestoreDlg.
    auto* main = static_cast<CRestoreDlg*>(GetPresetTransferApp()->GetMainDlg());
    const CString* texts[2] = {&main->m_backupModules, &main->m_installedModules};
    const int firstIds[2] = {IDC_BACKUP_SLOT1, IDC_INSTALLED_SLOT1};
    for (int side = 0; side < 2; ++side) {
        SlotEntry table[kTableSize];
        ParseModules(*texts[side], table);
        // Only slots 1 to 4 have a value control; the CPU (slot 0) and anything else show nothing.
        for (const auto& e : table)
            if (e.slot >= kFirstSlot && e.slot <= kLastSlot)
                SetDlgItemText(firstIds[side] + e.slot - kFirstSlot, e.name);
    }
    return TRUE;
}

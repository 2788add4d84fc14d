// The utilities' operations of the fault matrix: backup, restore and duplicate.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/faults/fault_ops.h"
#include "tests/support/instrument_start.h"
#include "utilities/backup/BackupDlg.h"
#include "utilities/duplicator/copy_engine.h"
#include "utilities/duplicator/ftp_session.h"
#include "utilities/restore/RestoreDlg.h"

namespace faulttest {

namespace {

// The text backup.cfg must hold after a completed backup; it is compared whole, so a changed quote
// or comma counts as a loss.
const char* const kCatalogue = "\"CPU:0\",\"KU9:1\",\"YJQB9:2\"";
// One path a line, each ended by LF. It is compared as a whole with backup.files, so its names and
// their order must follow the four files that PrepareTransfer writes.
const char* const kRecord = "CPU/PRESET/MSTATE.P00\nKU9/PRESET/MSTATE1.P00\nKU9/PRESET/MSTATE1.P03\nYJQB9/PRESET/MSTATE2.P01\n";

// Stands in for the duplicator's main dialog: takes the worker's notifications, keeps its end.
class CEndWatcher : public CWnd {
public:
    int ends = 0;
    // Stays -1 until OnEnd stores the code the worker sent, so a run that never ended is not taken
    // for a finished one.
    int code = -1;
    LRESULT OnEnd(WPARAM w, LPARAM)
    {
        // The wait in PrepareDuplicate watches this counter.
        ++ends;
        code = static_cast<int>(w);
        return 1;
    }
    LRESULT OnOther(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndWatcher, CWnd)
    ON_MESSAGE(WM_COPY_END, &CEndWatcher::OnEnd)
    ON_MESSAGE(WM_COPY_BEGIN, &CEndWatcher::OnOther)
    ON_MESSAGE(WM_COPY_FILE, &CEndWatcher::OnOther)
    ON_MESSAGE(WM_COPY_FILE_DONE, &CEndWatcher::OnOther)
    ON_MESSAGE(WM_COPY_STATUS, &CEndWatcher::OnOther)
    ON_MESSAGE(WM_COPY_PATH, &CEndWatcher::OnOther)
    ON_MESSAGE(WM_COPY_PROGRESS, &CEndWatcher::OnOther)
END_MESSAGE_MAP()

Operation PrepareTransfer(Op op, World& w)
{
    Operation o;
    // Only the files written here: the count in the summary does not follow the seeded store.
    const fs::path s = w.inst->StoreDir();
    for (auto& e : fs::directory_iterator(s)) fs::remove_all(e.path());
    // The same four paths and sizes are written to the backup folder below with other Pattern
    // arguments, so a mix-up has to be found by content, not by length. 70000 bytes is more than
    // the 65536 the proxy reads at once, so that file crosses it in several pieces.
    WriteFile(s / "CPU/PRESET/MSTATE.P00", Pattern(300, 1));
    WriteFile(s / "KU9/PRESET/MSTATE1.P00", Pattern(70000, 2));
    WriteFile(s / "KU9/PRESET/MSTATE1.P03", Pattern(50, 3));
    WriteFile(s / "YJQB9/PRESET/MSTATE2.P01", Pattern(8192, 4));
    // The last good backup, made before the instrument changed.
    const fs::path folder = w.root / "home" / "backup";
    WriteFile(folder / "backup.cfg", kCatalogue);
    WriteFile(folder / "CPU/PRESET/MSTATE.P00", Pattern(300, 11));
    WriteFile(folder / "KU9/PRESET/MSTATE1.P00", Pattern(70000, 12));
    WriteFile(folder / "KU9/PRESET/MSTATE1.P03", Pattern(50, 13));
    WriteFile(folder / "YJQB9/PRESET/MSTATE2.P01", Pattern(8192, 14));
    // Both trees are recorded before the run and copied into the check, which compares the later
    // state with them.
    const auto lastGood = Tree(folder);
    const auto store = Tree(s);
    // The World is held by reference and must outlive the operation; the folder and the kind of
    // operation are copies.
    o.run = [&w, op, folder] {
        std::unique_ptr<CPresetTransferApp> app;
        if (op == Op::Backup)
            app = std::make_unique<COrrivelApp>();
        else
            app = std::make_unique<CQuenmarApp>();
        bool done = false;
        w.drv->OnModal(IDD_PRESET_TRANSFER, [&](CDialog& dlg) {
            // The user's address and folder, as typed into the dialog.
            int b[4] = {0, 0, 0, 0};
            std::sscanf(w.proxyAddress.c_str(), "%d.%d.%d.%d", &b[0], &b[1], &b[2], &b[3]);
            static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_PT_ADDRESS))
                ->SetAddress(static_cast<BYTE>(b[0]), static_cast<BYTE>(b[1]), static_cast<BYTE>(b[2]),
                             static_cast<BYTE>(b[3]));
            dlg.GetDlgItem(IDC_PT_FOLDER)->SetWindowText(folder.c_str());
            w.drv->Click(&dlg, app->DlgInfo().actionId);
            w.drv->Click(&dlg, IDCANCEL);
        });
        // A module list that differs is shown in the comparison dialog, closed with OK. A guard:
        // most faults end the operation before the lists are compared.
        w.drv->GuardModal(IDD_MODULES, [&](CDialog& dlg) { w.drv->Click(&dlg, IDOK); });
        // Completion is read from the summary text shown to the user. With any other box, or none,
        // done stays false and the check applies the rules for an operation that did not complete.
        w.drv->SetBoxObserver([&](const MessageBoxRequest& r) {
            if (r.text.Find("files are backed up") >= 0 || r.text.Find("files are restored") >= 0) done = true;
        });
        w.drv->StartApp(*app);
        // The observer refers to the local done, so it is removed before this function returns.
        w.drv->SetBoxObserver(nullptr);
        return done;
    };
    // An empty string means nothing was lost; any other text names the first loss found. What
    // counts as a loss depends on whether the run reported completion.
    o.lost = [&w, op, store, folder, lastGood](bool completed) { return Settled([&]() -> std::string {
        const auto nowFolder = Tree(folder);
        const auto nowStore = Tree(w.inst->StoreDir());
        if (op == Op::Backup) {
            if (nowStore != store) return "the instrument's files changed";
            // A backup that did not complete must leave the old one exactly as it was: one
            // replaced or added file is already a loss.
            if (!completed) return nowFolder == lastGood ? "" : "the last good backup changed";
            // Every file of the new backup is the instrument's, the ones written here among them.
            for (auto& [path, data] : nowFolder) {
                if (path == "backup.cfg") {
                    if (data != kCatalogue) return "backup.cfg is not the module catalogue";
                } else if (path == "backup.files") {
                    if (data != kRecord) return "backup.files does not name the files written";
                } else if (!store.count(path) || store.at(path) != data) {
                    // This also catches leftovers: a temporary file in the folder has no
                    // counterpart in the store and is reported.
                    return "not the instrument's file: " + path;
                }
            }
            // The loop above only judges files that are there, so an empty folder would pass it;
            // this one looks for those that are absent.
            for (const char* path : {"CPU/PRESET/MSTATE.P00", "KU9/PRESET/MSTATE1.P00", "KU9/PRESET/MSTATE1.P03",
                                     "YJQB9/PRESET/MSTATE2.P01", "backup.cfg"})
                if (!nowFolder.count(path)) return std::string("not backed up: ") + path;
            return "";
        }
        if (nowFolder != lastGood) return "the backup folder changed";
        auto restored = lastGood;
        // The catalogue belongs to the backup only and is not expected among the instrument's
        // files.
        restored.erase("backup.cfg");
        if (completed) {
            for (auto& [path, data] : restored)
                if (!nowStore.count(path) || nowStore.at(path) != data) return "not restored: " + path;
            return "";
        }
        // A restore may stop between two files, so the store may hold a mixture; old and restored
        // contents are both handed over for the comparison.
        return EachFileOldOrNew(nowStore, store, restored);
    }); };
    return o;
}

// Sets up a second instrument as the target, kept in the World so that it lives on after this
// function. If it does not start, the test is marked failed and the operation comes back without
// run and lost.
Operation PrepareDuplicate(World& w)
{
    Operation o;
    rk950sim::Config dst;
    dst.address = w.targetAddress;
    dst.ftpPort = w.ftpPort;
    dst.seedStore = false;
    dst.storeDir = w.root / "target";
    // A file the source does not have: the check expects it to survive the copying.
    WriteFile(dst.storeDir / "OLD/kept.bin", Pattern(100, 20));
    w.target = std::make_unique<rk950sim::Instrument>(dst);
    if (!StartWhenAddressFree(*w.target)) {
        ADD_FAILURE() << "the target instrument did not start";
        return o;
    }
    const fs::path s = w.inst->StoreDir();
    WriteFile(s / "A/one.bin", Pattern(1000, 21));
    WriteFile(s / "A/B/two.bin", Pattern(70000, 22));
    WriteFile(s / "top.txt", "top level\n");
    // These settings belong to the class, not to a session, so they are made before the engine
    // starts.
    CFtpSession::SetControlPort(w.ftpPort);
    CFtpSession::SetBindAddress(w.pcAddress.c_str());
    CFtpSession::SetAccount("nerval", "brenlaq48");
    // Short bounds in real time: the worker thread waits on real time.
    CFtpSession::SetTimeouts(1000, 3000);
    g_nextDataPort = kFirstDataPort - 1;
    const auto source = Tree(s);
    // Read after the target has started, so whatever its start left in the store counts as old.
    const auto before = Tree(dst.storeDir);
    o.run = [&w] {
        CEndWatcher watcher;
        CCopyEngine engine;
        // The window must exist before Start, which is given it as the receiver of the
        // notifications.
        watcher.Create(nullptr, "watcher", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        bool completed = false;
        if (engine.Start(&watcher, w.proxyAddress.c_str(), w.targetAddress.c_str(), 71010)) {
            // OnEnd runs on this thread, so messages are pumped for up to 30 seconds before
            // WaitForEnd is called.
            w.drv->PumpUntil([&] { return watcher.ends > 0; }, 30000);
            engine.WaitForEnd();
            completed = watcher.code == COPY_COMPLETED;
        }
        watcher.DestroyWindow();
        return completed;
    };
    o.lost = [&w, source, before, dst](bool completed) -> std::string {
        if (Tree(w.inst->StoreDir()) != source) return "the source changed";
        auto copied = before;
        // The source laid over the old target: OLD/kept.bin stays, A/one.bin and the others are
        // added, and for a path in both the source wins.
        for (auto& [p, d] : source) copied[p] = d;
        const auto now = Tree(dst.storeDir);
        if (completed) return now == copied ? "" : "the target does not hold the source";
        return EachFileOldOrNew(now, before, copied);
    };
    return o;
}

}  // namespace

// Whatever is not Duplicate goes to PrepareTransfer, which in turn treats whatever is not Backup
// as a restore.
Operation PrepareUtilityOp(Op op, World& w)
{
    if (op == Op::Duplicate) return PrepareDuplicate(w);
    return PrepareTransfer(op, w);
}

}  // namespace faulttest

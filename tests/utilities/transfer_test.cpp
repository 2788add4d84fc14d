// The backup and restore programs end to end: the application object started by the test
// driver, the main dialog driven like a user would, the simulated instrument on the other side.
#include <chrono>
#include <csignal>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/msgloop.h"
#include "tests/utilities/util_fixture.h"
#include "utilities/backup/BackupDlg.h"
#include "utilities/restore/RestoreDlg.h"

using namespace utiltest;
using rk950sim::Match;

namespace {

// What this PC's file system does to a rename, as a test scripts it: refuse it (true), and
// anything to be done once it has happened. Unset: every rename goes through untouched.
std::function<bool(const std::string& from, const std::string& to)> g_renameRefused;
std::function<void(const std::string& from)> g_renamed;

}  // namespace

// Every rename of this process comes here (the programs move their files with it), so a test
// can make one fail as a full or broken disk would, or look at the folder after each move.
extern "C" int rename(const char* from, const char* to)
{
    if (g_renameRefused && g_renameRefused(from, to)) {
        errno = EIO;
        return -1;
    }
    const int result = static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
    if (result == 0 && g_renamed) g_renamed(from);
    return result;
}

namespace {

class TransferTest : public UtilTest {
protected:
    // Drives the main dialog: address and folder into the controls, optionally the action
    // button, then Cancel. `during` runs inside the dialog before Cancel.
    template <class App>
    void Run(const std::string& address, const std::string& folder, bool act,
             std::function<void(CDialog&)> during = nullptr)
    {
        App app;
        drv_->OnModal(IDD_PRESET_TRANSFER, [&](CDialog& dlg) {
            if (!address.empty()) {
                int b[4] = {0, 0, 0, 0};
                std::sscanf(address.c_str(), "%d.%d.%d.%d", &b[0], &b[1], &b[2], &b[3]);
                static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_PT_ADDRESS))
                    ->SetAddress(static_cast<BYTE>(b[0]), static_cast<BYTE>(b[1]), static_cast<BYTE>(b[2]),
                                 static_cast<BYTE>(b[3]));
            }
            dlg.GetDlgItem(IDC_PT_FOLDER)->SetWindowText(folder.c_str());
            if (act) drv_->Click(&dlg, app.DlgInfo().actionId);
            if (during) during(dlg);
            drv_->Click(&dlg, IDCANCEL);
        });
        EXPECT_FALSE(drv_->StartApp(app));
        EXPECT_EQ(drv_->PendingBoxExpectations(), 0u);
    }

    void Backup(int host, const fs::path& folder) { Run<COrrivelApp>(Address(host), folder.string(), true); }
    void Restore(int host, const fs::path& folder) { Run<CQuenmarApp>(Address(host), folder.string(), true); }
    // An instrument with a KU9 in slot 1 holding presets P00 and P05 beside the CPU's P00, backed
    // up into `folder`.
    void BackUpThreePresets(int host, const fs::path& folder)
    {
        StartInstrument(host, {{"KU9", 1, "", ""}});
        WriteFile(Store() / "CPU/PRESET/MSTATE.P00", Pattern(300, 1));
        WriteFile(Store() / "KU9/PRESET/MSTATE1.P00", Pattern(400, 2));
        WriteFile(Store() / "KU9/PRESET/MSTATE1.P05", Pattern(500, 3));
        drv_->ExpectBox("3 files are backed up.", IDOK);
        Backup(host, folder);
    }

    // The instrument of the backup tests: the CPU and modules in every slot, KU9 twice.
    void StartFullInstrument(int host)
    {
        StartInstrument(host, {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}, {"KU9", 3, "", ""}, {"NAV9", 4, "", ""}});
        const fs::path s = Store();
        unsigned seed = 100;
        WriteFile(s / "CPU/PRESET/MSTATE.P00", Pattern(300, seed++));
        WriteFile(s / "CPU/PRESET/MSTATE.P14", "");  // an empty preset file
        // Names that contain a preset name but are not one.
        WriteFile(s / "CPU/PRESET/XMSTATE.P01", Pattern(10, seed++));
        WriteFile(s / "CPU/PRESET/MSTATE.P011", Pattern(10, seed++));
        // Two slots' worth in one folder: a catalogue far longer than 512 characters, and one
        // file of several block pieces.
        for (int slot : {1, 3})
            for (int n = 0; n < 15; ++n)
                WriteFile(s / "KU9/PRESET" / PresetFileName(slot, n),
                          Pattern(slot == 1 && n == 0 ? 70000 : 50 + n, seed++));
        WriteFile(s / "YJQB9/PRESET/MSTATE2.P01", Pattern(8192, seed++));
        fs::create_directories(s / "NAV9/PRESET");  // installed, but no presets
        WriteFile(s / "JQB9/PRESET/MSTATE1.P00", "not installed");
    }

    std::string CatalogReply()
    {
        CScpiSession probe;
        EXPECT_TRUE(probe.Connect(sim_->config().address.c_str()));
        probe.SendLine("inst:cat?");
        return probe.ReceiveLine().str();
    }

    // Every preset file of the store's installed types, as the backup should hold them.
    std::map<std::string, std::string> ExpectedBackup()
    {
        auto store = Tree(Store());
        std::map<std::string, std::string> expected;
        for (auto& [path, data] : store)
            if (path.rfind("JQB9/", 0) != 0 && path.find("/XMSTATE") == std::string::npos &&
                path.find(".P011") == std::string::npos)
                expected[path] = data;
        return expected;
    }
};

TEST_F(TransferTest, BackupCopiesEveryInstalledTypesPresetsAndRecordsTheCatalogue)
{
    StartFullInstrument(10);
    const fs::path folder = root_ / "backups" / "first";
    drv_->ExpectBox("33 files are backed up.", IDOK, MB_ICONWARNING, MB_OK);
    std::vector<BOOL> enabledAtSummary;
    drv_->SetBoxObserver([&](const MessageBoxRequest&) {
        CWnd* dlg = AfxGetApp()->m_pMainWnd;
        for (int id : {IDC_PT_ADDRESS, IDC_PT_FOLDER, IDC_PT_BROWSE, IDC_BACKUP, IDCANCEL})
            enabledAtSummary.push_back(dlg->GetDlgItem(id)->IsWindowEnabled());
    });
    // The keys are back on the button that started the run once it has ended.
    Run<COrrivelApp>(Address(10), folder.string(), true,
                     [&](CDialog& dlg) { EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_BACKUP)); });

    // Each type's folder is asked for its "PRESET" folder before that folder's catalogue.
    std::vector<std::string> expectedLog = {"inst:cat?",
                                            "mmem:cdir \"/F0:/CPU/\"",
                                            "mmem:cat?",
                                            "mmem:cdir \"/F0:/CPU/PRESET/\"",
                                            "mmem:cat?",
                                            "mmem:data? \"/F0:/CPU/PRESET/MSTATE.P00\"",
                                            "mmem:data? \"/F0:/CPU/PRESET/MSTATE.P14\"",
                                            "mmem:cdir \"/F0:/KU9/\"",
                                            "mmem:cat?",
                                            "mmem:cdir \"/F0:/KU9/PRESET/\"",
                                            "mmem:cat?"};
    for (int slot : {1, 3})
        for (int n = 0; n < 15; ++n)
            expectedLog.push_back("mmem:data? \"/F0:/KU9/PRESET/" + PresetFileName(slot, n) + "\"");
    for (const char* line :
         {"mmem:cdir \"/F0:/YJQB9/\"", "mmem:cat?", "mmem:cdir \"/F0:/YJQB9/PRESET/\"", "mmem:cat?",
          "mmem:data? \"/F0:/YJQB9/PRESET/MSTATE2.P01\"", "mmem:cdir \"/F0:/NAV9/\"", "mmem:cat?",
          "mmem:cdir \"/F0:/NAV9/PRESET/\"", "mmem:cat?"})
        expectedLog.push_back(line);
    EXPECT_EQ(sim_->Log(), expectedLog);

    auto files = Tree(folder);
    const std::string cfg = files["backup.cfg"];
    const std::string record = files["backup.files"];
    files.erase("backup.cfg");
    files.erase("backup.files");
    EXPECT_EQ(TreeDiff(files, ExpectedBackup()), "");
    EXPECT_EQ(cfg, CatalogReply());
    EXPECT_EQ(cfg, "\"CPU:0\",\"KU9:1\",\"YJQB9:2\",\"KU9:3\",\"NAV9:4\"");
    // The record names each file the run wrote, a line each, in the order they came.
    std::string written;
    for (const std::string& line : expectedLog)
        if (line.rfind("mmem:data? \"/F0:/", 0) == 0) written += line.substr(17, line.size() - 18) + "\n";
    EXPECT_EQ(record, written);
    // No folder for a type without files, nothing left of the run's working folders.
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"CPU", "KU9", "YJQB9", "backup.cfg", "backup.files"}));
    // Controls off while the work ran, on again afterwards; the wait cursor balanced.
    EXPECT_EQ(enabledAtSummary, std::vector<BOOL>(5, FALSE));
    EXPECT_EQ(drv_->WaitCursorDepth(), 0);
    EXPECT_EQ(drv_->Boxes().back().request.caption.str(), "RK9 Backup");
    EXPECT_TRUE(WaitUntil([&] { return sim_->OpenConnections() == 0; }));
}

TEST_F(TransferTest, RestoreWritesTheBackupBackAsBlocks)
{
    StartFullInstrument(11);
    const fs::path folder = root_ / "backups" / "restore";
    drv_->ExpectBox("33 files are backed up.", IDOK);
    Backup(11, folder);
    const auto original = ExpectedBackup();

    // Empty the instrument's preset folders, then restore.
    for (auto& [path, data] : original) fs::remove(Store() / path);
    sim_->ClearLog();
    drv_->ExpectBox("33 files are restored.", IDOK, MB_ICONWARNING, MB_OK);

    // Every file is confirmed before the next goes: when the summary shows, the instrument
    // holds them all.
    std::string heldAtSummary = "no summary";
    drv_->SetBoxObserver([&](const MessageBoxRequest&) { heldAtSummary = TreeDiff(ExpectedBackup(), original); });
    Restore(11, folder);
    drv_->SetBoxObserver(nullptr);
    EXPECT_EQ(heldAtSummary, "");

    std::vector<std::string> expectedLog = {"inst:cat?", "*CLS"};
    auto block = [&](const std::string& path) {
        const std::string& data = original.at(path);
        expectedLog.push_back("mmem:data \"/F0:/" + path + "\"," + DefiniteLengthBlock::Header(data.size()) + "<" +
                              std::to_string(data.size()) + " bytes>");
        expectedLog.push_back("*OPC?");
        expectedLog.push_back("SYST:ERR?");
    };
    block("CPU/PRESET/MSTATE.P00");
    block("CPU/PRESET/MSTATE.P14");
    for (int slot : {1, 3})
        for (int n = 0; n < 15; ++n) block("KU9/PRESET/" + PresetFileName(slot, n));
    block("YJQB9/PRESET/MSTATE2.P01");
    EXPECT_EQ(sim_->Log(), expectedLog);
    EXPECT_EQ(expectedLog[5], "mmem:data \"/F0:/CPU/PRESET/MSTATE.P14\",#10<0 bytes>");
    EXPECT_EQ(expectedLog[8], "mmem:data \"/F0:/KU9/PRESET/MSTATE1.P00\",#570000<70000 bytes>");

    // A preset file deleted from the backup is skipped and not counted.
    fs::remove(folder / "KU9/PRESET/MSTATE3.P07");
    drv_->ExpectBox("32 files are restored.", IDOK);
    Restore(11, folder);
}

TEST_F(TransferTest, RestoreCountsOnlyTheFilesTheInstrumentConfirmed)
{
    // Four files; the third is cut off, or refused, on its way in.
    const fs::path folder = root_ / "bk";
    const std::string third = "YJQB9/PRESET/MSTATE2.P00";
    struct Case {
        const char* what;
        size_t thirdSize;
        std::function<void()> fault;
    };
    const std::string thirdBlock = "mmem:data \"/F0:/" + third + "\"";
    const Case cases[] = {
        {"the instrument closes while the block comes in", 3u << 20,
         [&] {
             rk950sim::Rule r;
             r.match = Match::Prefix(thirdBlock);
             r.action = rk950sim::Rule::Action::Close;
             r.whileReceiving = true;
             sim_->AddRule(r);
         }},
        {"the instrument closes once the whole block is in", 300, [&] { sim_->CloseOn(Match::Prefix(thirdBlock)); }},
        {"the instrument has no folder for the file", 300, [&] { fs::remove_all(Store() / "YJQB9"); }},
    };
    StartInstrument(17, {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}});
    WriteFile(folder / "backup.cfg", "\"CPU:0\",\"KU9:1\",\"YJQB9:2\"");
    for (const Case& c : cases) {
        for (auto& e : fs::directory_iterator(Store())) fs::remove_all(e.path());
        for (const char* type : {"CPU", "KU9", "YJQB9"}) fs::create_directories(Store() / type / "PRESET");
        WriteFile(folder / "CPU/PRESET/MSTATE.P00", Pattern(300, 1));
        WriteFile(folder / "KU9/PRESET/MSTATE1.P00", Pattern(400, 2));
        WriteFile(folder / third, Pattern(c.thirdSize, 3));
        WriteFile(folder / "YJQB9/PRESET/MSTATE2.P01", Pattern(500, 4));
        sim_->ClearRules();
        c.fault();
        // One box, naming the file that did not arrive; no summary.
        drv_->ExpectBoxContaining(("Can not send file : \"" + (folder / third).string() + "\"\n\n").c_str(), IDOK,
                                  MB_ICONERROR);
        Restore(17, folder);
        EXPECT_EQ(drv_->Boxes().back().request.text.Find("files are restored"), -1) << c.what;
        // The two files before it are on the instrument, nothing after it.
        EXPECT_TRUE(WaitUntil([&] { return sim_->OpenConnections() == 0; }));
        auto held = Tree(Store());
        EXPECT_EQ(held["CPU/PRESET/MSTATE.P00"], Pattern(300, 1)) << c.what;
        EXPECT_EQ(held["KU9/PRESET/MSTATE1.P00"], Pattern(400, 2)) << c.what;
        EXPECT_EQ(held.count(third), 0u) << c.what;
        EXPECT_EQ(held.count("YJQB9/PRESET/MSTATE2.P01"), 0u) << c.what;
    }
}

TEST_F(TransferTest, RestoreRefusesWhatItCannotCheck)
{
    StartInstrument(12, {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}, {"KU9", 3, "", ""}, {"NAV9", 4, "", ""}});
    const fs::path folder = root_ / "bk";
    WriteFile(folder / "KU9/PRESET/MSTATE1.P00", "x");

    // No folder at all.
    drv_->ExpectBox("Can not find selected directory.", IDOK, MB_ICONERROR);
    Restore(12, root_ / "nowhere");
    EXPECT_EQ(drv_->Beeps().back(), static_cast<UINT>(MB_ICONERROR));

    // No "backup.cfg"; an empty one; one that cannot be read as a file.
    drv_->ExpectBox("Can not find restore information file.\n\nCan not restore.", IDOK, MB_ICONERROR);
    Restore(12, folder);
    WriteFile(folder / "backup.cfg", "");
    drv_->ExpectBox("Can not read restore information file.\n\nCan not restore.", IDOK, MB_ICONERROR);
    Restore(12, folder);
    fs::remove(folder / "backup.cfg");
    fs::create_directories(folder / "backup.cfg");
    drv_->ExpectBoxContaining("restore information file.\n\nCan not restore.", IDOK, MB_ICONERROR);
    Restore(12, folder);
    fs::remove(folder / "backup.cfg");

    // Modules that differ: the comparison dialog shows both sides by slot; nothing is sent. The
    // backup's list is longer than the dialog's table and names a slot it has no field for.
    WriteFile(folder / "backup.cfg",
              "\"CPU:0\",\"YJQB9:1\",\"KU9:2\",\"SKN9:3\",\"NAV9:4\",\"KU9:5\",\"ZU9:2\",\"ZU9:3\"");
    std::vector<std::string> shown;
    drv_->OnModal(IDD_MODULES, [&](CDialog& dlg) {
        for (int id = IDC_BACKUP_SLOT1; id <= IDC_INSTALLED_SLOT1 + 3; ++id) {
            CString text;
            dlg.GetDlgItemText(id, text);
            shown.push_back(text.str());
        }
        drv_->Click(&dlg, IDOK);
    });
    Restore(12, folder);
    EXPECT_EQ(shown, (std::vector<std::string>{"YJQB9", "KU9", "SKN9", "NAV9", "KU9", "YJQB9", "KU9", "NAV9"}));

    // Only a line end more: still different, and both sides show the same modules.
    WriteFile(folder / "backup.cfg", "\"CPU:0\",\"KU9:1\",\"YJQB9:2\",\"KU9:3\",\"NAV9:4\"\r\n");
    shown.clear();
    drv_->OnModal(IDD_MODULES, [&](CDialog& dlg) {
        for (int id = IDC_BACKUP_SLOT1; id <= IDC_INSTALLED_SLOT1 + 3; ++id) {
            CString text;
            dlg.GetDlgItemText(id, text);
            shown.push_back(text.str());
        }
        drv_->Click(&dlg, IDOK);
    });
    Restore(12, folder);
    EXPECT_EQ(shown, (std::vector<std::string>{"KU9", "YJQB9", "KU9", "NAV9", "KU9", "YJQB9", "KU9", "NAV9"}));

    for (const auto& line : sim_->Log()) EXPECT_EQ(line.rfind("mmem:data", 0), std::string::npos) << line;
}

// How long a run took on the programs' clock (the test driver's fake clock) and in real time.
struct RunTimes {
    std::int64_t clockMs;
    std::chrono::steady_clock::duration real;
};
template <class Run>
RunTimes Timed(Run run)
{
    const std::int64_t clock = AfxClockNowMs();
    const auto real = std::chrono::steady_clock::now();
    run();
    return {AfxClockNowMs() - clock, std::chrono::steady_clock::now() - real};
}

TEST_F(TransferTest, AnInterruptedBackupLeavesThePreviousOneAsItWas)
{
    StartFullInstrument(13);
    const fs::path folder = root_ / "kept";
    drv_->ExpectBox("33 files are backed up.", IDOK);
    Backup(13, folder);
    const auto before = Tree(folder);
    ASSERT_EQ(before.size(), 35u);

    // The instrument has changed since, then the run fails in the middle: the instrument drops
    // the connection or falls silent at a file or at a catalogue, answers what is no answer, or
    // this PC cannot write a file. A silent one is given up after the 30 s the setup editor
    // waits, on the programs' clock (fake here, so no real time passes). A file that cannot be
    // written is named by its place in the user's folder, never by the run's working folder.
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P03", Pattern(4000, 999));
    WriteFile(Store() / "NAV9/PRESET/MSTATE4.P00", Pattern(64, 998));
    const Match file = Match::Line("mmem:data? \"/F0:/KU9/PRESET/MSTATE1.P05\"");
    // The run reads the catalogue of each type's folder, then of its "PRESET" folder: the
    // catalogue `at` (from 1) meets the fault, those before it are answered as ever.
    auto atCatalogue = [&](int at, rk950sim::Rule fault) {
        fault.match = Match::Line("mmem:cat?");
        sim_->AddRule(fault);
        rk950sim::Rule before;
        before.match = Match::Line("mmem:cat?");
        before.action = rk950sim::Rule::Action::Model;
        before.times = at - 1;
        if (at > 1) sim_->AddRule(before);
    };
    // The KU9's presets' catalogue, the fourth.
    auto atKu9Catalogue = [&](rk950sim::Rule::Action action) {
        rk950sim::Rule fault;
        fault.action = action;
        atCatalogue(4, fault);
    };
    auto reply = [](std::string text) {
        rk950sim::Rule r;
        r.replies = {std::move(text)};
        r.times = 1;
        return r;
    };
    struct Failure {
        const char* what;
        std::function<void()> fault;
        std::string box;
        UINT beep;
        bool silent;  // the run waits out the reply time
    };
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const Failure failures[] = {
        {"closed inside a file", [&] { sim_->CloseOn(file, 20); }, "Connection reset by peer.", MB_ICONWARNING, false},
        {"silent at a file", [&] { sim_->Withhold(file); }, "Connection timed out.", MB_ICONWARNING, true},
        {"closed at a catalogue", [&] { atKu9Catalogue(rk950sim::Rule::Action::Close); }, "Connection reset by peer.",
         MB_ICONWARNING, false},
        {"silent at a catalogue", [&] { atKu9Catalogue(rk950sim::Rule::Action::Withhold); }, "Connection timed out.",
         MB_ICONWARNING, true},
        {"a file that is not sent as a block", [&] { sim_->ScriptReply(file, "-256,\"File name not found\""); },
         "Can not receive correctry : \"/F0:/KU9/PRESET/MSTATE1.P05\"", MB_ICONERROR, false},
        // The line end of a block comes only once the run has asked its next question: taken
        // then, it would pass for the next type's catalogue, an empty one.
        {"the line end after a file comes too late",
         [&] {
             rk950sim::Rule late;
             late.match = Match::Line("mmem:data? \"/F0:/YJQB9/PRESET/MSTATE2.P01\"");
             late.action = rk950sim::Rule::Action::Model;
             late.splitAt = {DefiniteLengthBlock::Header(8192).size() + 8192};
             late.splitPauseUntilInput = true;
             sim_->AddRule(late);
         },
         "Connection timed out.", MB_ICONWARNING, true},
        // A reply that does not begin with the byte counts is no catalogue, not even an empty one.
        {"an empty line for a catalogue", [&] { atCatalogue(4, reply("")); },
         "Can not read catalogue : \"/F0:/KU9/PRESET/\"", MB_ICONERROR, false},
        {"a type's folder answered without the byte counts", [&] { atCatalogue(5, reply("\"PRESET/\"")); },
         "Can not read catalogue : \"/F0:/YJQB9/\"", MB_ICONERROR, false},
        {"a catalogue entry without a size", [&] { atCatalogue(2, reply("0,100,\"MSTATE.P00\"")); },
         "Can not read file size : \"/F0:/CPU/PRESET/MSTATE.P00\"", MB_ICONERROR, false},
        {"an empty module catalogue", [&] { sim_->ScriptReply(Match::Line("inst:cat?"), ""); },
         "Can not read installed modules.", MB_ICONERROR, false},
        {"a module catalogue without the CPU", [&] { sim_->ScriptReply(Match::Line("inst:cat?"), "\"KU9:1\""); },
         "Can not read installed modules.", MB_ICONERROR, false},
        // Files may grow to 4 KiB only, so the 70000-byte preset cannot be written; root is
        // bound by this limit as anyone.
        {"a file this PC cannot write",
         [&] {
             rlimit small = old;
             small.rlim_cur = 4096;
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
         },
         "Can not write file : \"" + (folder / "KU9/PRESET/MSTATE1.P00").string() + "\"", MB_ICONERROR, false},
    };
    for (const Failure& failure : failures) {
        sim_->ClearRules();
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        failure.fault();
        drv_->ExpectBox(failure.box.c_str(), IDOK, MB_ICONERROR);
        const size_t boxes = drv_->Boxes().size();
        const RunTimes took = Timed([&] { Backup(13, folder); });
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        // That one box and no other: no count is claimed.
        EXPECT_EQ(drv_->Boxes().size(), boxes + 1) << failure.what;
        EXPECT_EQ(took.clockMs >= 30000, failure.silent) << failure.what;
        EXPECT_LT(took.real, std::chrono::seconds(10));
        EXPECT_EQ(drv_->Beeps().back(), failure.beep) << failure.what;
        EXPECT_EQ(TreeDiff(Tree(folder), before), "") << failure.what;
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"CPU", "KU9", "YJQB9", "backup.cfg", "backup.files"}))
            << failure.what;
    }

    // A completed run then leaves exactly the new backup.
    sim_->ClearRules();
    drv_->ExpectBox("34 files are backed up.", IDOK);
    Backup(13, folder);
    auto after = Tree(folder);
    EXPECT_EQ(after["KU9/PRESET/MSTATE1.P03"], Pattern(4000, 999));
    EXPECT_EQ(after["NAV9/PRESET/MSTATE4.P00"], Pattern(64, 998));
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"CPU", "KU9", "NAV9", "YJQB9", "backup.cfg", "backup.files"}));
}

TEST_F(TransferTest, ABackupReplacesOnlyTheFilesItBacksUp)
{
    const fs::path folder = root_ / "mine";
    // The user's own files beside an older backup, in and beside its type folders, and the
    // presets of a type the instrument no longer holds.
    WriteFile(folder / "KU9/notes.txt", "my notes");
    WriteFile(folder / "KU9/PRESET/MSTATE1.P00", "older");
    WriteFile(folder / "NAV9/PRESET/MSTATE3.P00", "an older NAV9 preset");
    WriteFile(folder / "ZU9/PRESET/MSTATE2.P01", "a ZU9 preset");
    WriteFile(folder / "readme.txt", "about these backups");
    WriteFile(folder / "backup.cfg", "\"CPU:0\",\"NAV9:3\"");
    fs::create_directories(folder / "CPU/empty");
    // This instrument has no NAV9.
    StartInstrument(18, {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}, {"KU9", 3, "", ""}});
    WriteFile(Store() / "CPU/PRESET/MSTATE.P00", Pattern(300, 1));
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P00", Pattern(70000, 2));
    WriteFile(Store() / "KU9/PRESET/MSTATE3.P04", Pattern(60, 3));
    fs::create_directories(Store() / "YJQB9/PRESET");

    // A folder of the user's that bears a preset's name is not replaced: the run ends with a
    // box when it comes to that file, and what it had already put in place goes back, so the
    // folder is as it was, folders included.
    fs::create_directories(folder / "KU9/PRESET/MSTATE3.P04/inside");
    auto everything = [&] {
        std::vector<std::string> all;
        for (auto& e : fs::recursive_directory_iterator(folder)) all.push_back(fs::relative(e.path(), folder).string());
        std::sort(all.begin(), all.end());
        return std::make_pair(all, Tree(folder));
    };
    const auto before = everything();
    drv_->ExpectBox(("Can not create file : \"" + (folder / "KU9/PRESET/MSTATE3.P04").string() + "\"").c_str(), IDOK,
                    MB_ICONERROR);
    Backup(18, folder);
    EXPECT_EQ(everything().first, before.first);
    EXPECT_EQ(TreeDiff(everything().second, before.second), "");

    fs::remove_all(folder / "KU9/PRESET/MSTATE3.P04");
    drv_->ExpectBox("3 files are backed up.", IDOK);
    Backup(18, folder);

    auto files = Tree(folder);
    EXPECT_EQ(files["backup.cfg"], "\"CPU:0\",\"KU9:1\",\"YJQB9:2\",\"KU9:3\"");
    EXPECT_TRUE(files["CPU/PRESET/MSTATE.P00"] == Pattern(300, 1));
    EXPECT_TRUE(files["KU9/PRESET/MSTATE1.P00"] == Pattern(70000, 2));
    EXPECT_TRUE(files["KU9/PRESET/MSTATE3.P04"] == Pattern(60, 3));
    EXPECT_EQ(files["KU9/notes.txt"], "my notes");
    EXPECT_EQ(files["NAV9/PRESET/MSTATE3.P00"], "an older NAV9 preset");
    EXPECT_EQ(files["ZU9/PRESET/MSTATE2.P01"], "a ZU9 preset");
    EXPECT_EQ(files["readme.txt"], "about these backups");
    EXPECT_EQ(files.size(), 9u);
    EXPECT_TRUE(fs::is_directory(folder / "CPU/empty"));
    EXPECT_EQ(Entries(folder),
              (std::vector<std::string>{"CPU", "KU9", "NAV9", "ZU9", "backup.cfg", "backup.files", "readme.txt"}));
}

TEST_F(TransferTest, APresetDeletedOnTheInstrumentLeavesTheBackupAndIsNotRestored)
{
    const fs::path folder = root_ / "bk";
    // What a backup made before backups kept a record left: a run cannot tell it from the user's.
    WriteFile(folder / "KU9/PRESET/MSTATE1.P07", "from an older backup");
    BackUpThreePresets(20, folder);
    // A preset the user copies into the backup on purpose.
    WriteFile(folder / "KU9/PRESET/MSTATE1.P09", Pattern(90, 9));

    // P05 is deleted on the instrument and P06 saved.
    fs::remove(Store() / "KU9/PRESET/MSTATE1.P05");
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P06", Pattern(600, 4));
    drv_->ExpectBox("3 files are backed up.", IDOK);
    Backup(20, folder);
    auto files = Tree(folder);
    EXPECT_EQ(files.count("KU9/PRESET/MSTATE1.P05"), 0u);
    EXPECT_EQ(files["KU9/PRESET/MSTATE1.P06"], Pattern(600, 4));
    EXPECT_EQ(files["KU9/PRESET/MSTATE1.P07"], "from an older backup");
    EXPECT_EQ(files["KU9/PRESET/MSTATE1.P09"], Pattern(90, 9));
    EXPECT_EQ(files["backup.cfg"], "\"CPU:0\",\"KU9:1\"");
    EXPECT_EQ(files["backup.files"], "CPU/PRESET/MSTATE.P00\nKU9/PRESET/MSTATE1.P00\nKU9/PRESET/MSTATE1.P06\n");
    EXPECT_EQ(files.size(), 7u);

    // The restore sends every preset the folder holds, and the deleted one does not come back.
    fs::remove(Store() / "KU9/PRESET/MSTATE1.P06");
    sim_->ClearLog();
    drv_->ExpectBox("5 files are restored.", IDOK);
    Restore(20, folder);
    std::vector<std::string> sent;
    for (const std::string& line : sim_->Log())
        if (line.rfind("mmem:data ", 0) == 0) sent.push_back(line.substr(0, line.find('"', 11) + 1));
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "mmem:data \"/F0:/CPU/PRESET/MSTATE.P00\"", "mmem:data \"/F0:/KU9/PRESET/MSTATE1.P00\"",
                        "mmem:data \"/F0:/KU9/PRESET/MSTATE1.P06\"", "mmem:data \"/F0:/KU9/PRESET/MSTATE1.P07\"",
                        "mmem:data \"/F0:/KU9/PRESET/MSTATE1.P09\""}));
    EXPECT_FALSE(fs::exists(Store() / "KU9/PRESET/MSTATE1.P05"));
}

TEST_F(TransferTest, PresetsOfAModuleTheInstrumentNoLongerListsStayInTheBackup)
{
    const fs::path folder = root_ / "bk";
    StartInstrument(101, {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}});
    WriteFile(Store() / "CPU/PRESET/MSTATE.P00", Pattern(300, 1));
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P00", Pattern(400, 2));
    for (int n = 0; n < 6; ++n) WriteFile(Store() / "YJQB9/PRESET" / PresetFileName(2, n), Pattern(500 + n, 10 + n));
    drv_->ExpectBox("8 files are backed up.", IDOK);
    Backup(101, folder);
    const auto withModule = Tree(folder);

    // The YJQB9 is out for repair: the instrument is not asked about its folder, and this backup
    // may hold the only copy of its presets. They stay, and stay in the record.
    StartInstrument(101, {{"KU9", 1, "", ""}});
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P00", Pattern(400, 3));
    drv_->ExpectBox("2 files are backed up.", IDOK);
    Backup(101, folder);
    auto files = Tree(folder);
    std::string yjqb9Record;
    for (int n = 0; n < 6; ++n) {
        const std::string rel = "YJQB9/PRESET/" + PresetFileName(2, n);
        EXPECT_TRUE(files[rel] == withModule.at(rel)) << rel;
        yjqb9Record += rel + "\n";
    }
    EXPECT_TRUE(files["KU9/PRESET/MSTATE1.P00"] == Pattern(400, 3));
    EXPECT_EQ(files["backup.cfg"], "\"CPU:0\",\"KU9:1\"");
    EXPECT_EQ(files["backup.files"], "CPU/PRESET/MSTATE.P00\nKU9/PRESET/MSTATE1.P00\n" + yjqb9Record);
    EXPECT_EQ(files.size(), 10u);

    // The module is back without a preset deleted meanwhile: by the record, that one goes.
    StartInstrument(101, {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}});
    fs::remove(Store() / "YJQB9/PRESET/MSTATE2.P03");
    drv_->ExpectBox("7 files are backed up.", IDOK);
    Backup(101, folder);
    files = Tree(folder);
    EXPECT_EQ(files.count("YJQB9/PRESET/MSTATE2.P03"), 0u);
    EXPECT_TRUE(files["YJQB9/PRESET/MSTATE2.P05"] == withModule.at("YJQB9/PRESET/MSTATE2.P05"));
    EXPECT_EQ(files.size(), 9u);
}

TEST_F(TransferTest, AModuleThatNeverSavedAPresetHasNoneToBackUp)
{
    // The instrument stays in the folder it is in when told to change into one that is not
    // there: the JQB9's presets, read before, must not be taken for the YJQB9's.
    StartInstrument(103, {{"JQB9", 1, "", ""}, {"YJQB9", 2, "", ""}});
    struct Case {
        const char* what;
        std::function<void()> layout;
    };
    const Case cases[] = {
        {"a type folder without a PRESET folder", [&] { fs::create_directories(Store() / "YJQB9/SIGNAL"); }},
        {"no type folder at all", [] {}},
    };
    int run = 0;
    for (const Case& c : cases) {
        for (auto& e : fs::directory_iterator(Store())) fs::remove_all(e.path());
        WriteFile(Store() / "CPU/PRESET/MSTATE.P00", Pattern(300, 1));
        WriteFile(Store() / "JQB9/PRESET/MSTATE1.P00", Pattern(400, 2));
        WriteFile(Store() / "JQB9/PRESET/MSTATE1.P02", Pattern(410, 3));
        c.layout();
        // An earlier backup holds a preset of the module this one took the place of: the
        // instrument holds no presets of the type, but it was not asked about that one.
        const fs::path folder = root_ / ("bk" + std::to_string(++run));
        WriteFile(folder / "backup.cfg", "\"CPU:0\",\"JQB9:1\",\"YJQB9:2\"");
        WriteFile(folder / "backup.files", "YJQB9/PRESET/MSTATE2.P04\n");
        WriteFile(folder / "YJQB9/PRESET/MSTATE2.P04", "the earlier module's preset");
        sim_->ClearLog();
        drv_->ExpectBox("3 files are backed up.", IDOK);
        Backup(103, folder);
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"CPU", "JQB9", "YJQB9", "backup.cfg", "backup.files"}))
            << c.what;
        EXPECT_TRUE(ReadFile(folder / "JQB9/PRESET/MSTATE1.P02") == Pattern(410, 3)) << c.what;
        EXPECT_EQ(ReadFile(folder / "YJQB9/PRESET/MSTATE2.P04"), "the earlier module's preset") << c.what;
        EXPECT_EQ(ReadFile(folder / "backup.files"),
                  "CPU/PRESET/MSTATE.P00\nJQB9/PRESET/MSTATE1.P00\nJQB9/PRESET/MSTATE1.P02\nYJQB9/PRESET/MSTATE2.P04\n")
            << c.what;
        // The YJQB9's folder was asked for its "PRESET" folder, and nothing more.
        const auto log = sim_->Log();
        EXPECT_NE(std::find(log.begin(), log.end(), "mmem:cdir \"/F0:/YJQB9/\""), log.end()) << c.what;
        for (const std::string& line : log) EXPECT_EQ(line.find("/F0:/YJQB9/PRESET"), std::string::npos) << c.what;
    }
}

TEST_F(TransferTest, APresetThatIsThereButCannotBeReadEndsTheRestoreWithItsName)
{
    StartInstrument(104, {{"KU9", 1, "", ""}});
    fs::create_directories(Store() / "KU9/PRESET");
    const fs::path folder = root_ / "bk";
    const fs::path unreadable = folder / "KU9/PRESET/MSTATE1.P01";
    // The tests run as root, whom no file's mode keeps from reading it: what is there under the
    // preset's name and cannot be read is a folder, or a link that leads only to itself.
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(unreadable / "inside"); }},
        {"a link to itself", [&] { fs::create_symlink(unreadable.filename(), unreadable); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        WriteFile(folder / "backup.cfg", "\"CPU:0\",\"KU9:1\"");
        WriteFile(folder / "KU9/PRESET/MSTATE1.P00", Pattern(400, 1));
        WriteFile(folder / "KU9/PRESET/MSTATE1.P02", Pattern(420, 2));
        c.make();
        sim_->ClearLog();
        // One box naming it, and no count claimed.
        drv_->ExpectBox(("Can not read file : \"" + unreadable.string() + "\"").c_str(), IDOK, MB_ICONERROR);
        const size_t boxes = drv_->Boxes().size();
        const size_t beeps = drv_->Beeps().size();
        Restore(104, folder);
        EXPECT_EQ(drv_->Boxes().size(), boxes + 1) << c.what;
        ASSERT_EQ(drv_->Beeps().size(), beeps + 1) << c.what;
        EXPECT_EQ(drv_->Beeps().back(), static_cast<UINT>(MB_ICONERROR)) << c.what;
        std::vector<std::string> sent;
        for (const std::string& line : sim_->Log())
            if (line.rfind("mmem:data ", 0) == 0) sent.push_back(line.substr(0, line.find('"', 11) + 1));
        EXPECT_EQ(sent, std::vector<std::string>{"mmem:data \"/F0:/KU9/PRESET/MSTATE1.P00\""}) << c.what;
    }
}

class MovesTest : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        folder_ = root_ / "bk";
        Prepare();
    }
    // A backup of three presets, then the instrument changes: one preset saved anew, one
    // deleted, one added.
    virtual void Prepare()
    {
        host_ = 21;
        BackUpThreePresets(host_, folder_);
        previous_ = Tree(folder_);
        WriteFile(Store() / "KU9/PRESET/MSTATE1.P00", Pattern(400, 12));
        fs::remove(Store() / "KU9/PRESET/MSTATE1.P05");
        WriteFile(Store() / "KU9/PRESET/MSTATE1.P06", Pattern(600, 14));
    }
    void TearDown() override
    {
        g_renameRefused = nullptr;
        g_renamed = nullptr;
        TransferTest::TearDown();
    }
    // A run that fails at its first file: it must leave the previous backup exactly.
    void FailingRun()
    {
        sim_->CloseOn(Match::Prefix("mmem:data?"));
        drv_->ExpectBox("Connection reset by peer.", IDOK, MB_ICONERROR);
        Backup(host_, folder_);
        sim_->ClearRules();
    }
    // Runs `run` and keeps a copy of the backup folder after each move of a file or folder out
    // of `from` (a folder inside it): what a run killed just then leaves.
    std::vector<fs::path> StatesAfterEachMove(const fs::path& from, const std::function<void()>& run)
    {
        std::vector<fs::path> states;
        g_renamed = [&](const std::string& moved) {
            if (moved.rfind(from.string() + "/", 0) != 0) return;
            const fs::path copy = root_ / ("killed" + std::to_string(states.size()) + "-" + std::to_string(++copies_));
            fs::copy(folder_, copy, fs::copy_options::recursive);
            states.push_back(copy);
        };
        run();
        g_renamed = nullptr;
        return states;
    }
    // The backup folder as a killed run left it.
    void PutState(const fs::path& state)
    {
        fs::remove_all(folder_);
        fs::copy(state, folder_, fs::copy_options::recursive);
    }
    int host_ = 0;
    int copies_ = 0;
    fs::path folder_;
    std::map<std::string, std::string> previous_;
};

TEST_F(MovesTest, ARunKilledAtAnyMoveLeavesThePreviousBackupOrTheNewOne)
{
    const std::vector<fs::path> killed = StatesAfterEachMove(folder_, [&] {
        drv_->ExpectBox("3 files are backed up.", IDOK);
        Backup(21, folder_);
    });
    const auto next = Tree(folder_);
    ASSERT_FALSE(killed.empty());
    for (const fs::path& state : killed) {
        PutState(state);
        // The next run that fails leaves the previous backup, or the new one when the killed
        // run had put all of it in place; nothing of the killed run's working folders.
        FailingRun();
        const auto now = Tree(folder_);
        EXPECT_TRUE(now == previous_ || now == next) << state.filename() << ", against the previous backup:\n"
                                                     << TreeDiff(now, previous_);
        EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"CPU", "KU9", "backup.cfg", "backup.files"}));
        // One that completes leaves the new backup.
        drv_->ExpectBox("3 files are backed up.", IDOK);
        Backup(21, folder_);
        EXPECT_EQ(TreeDiff(Tree(folder_), next), "") << state.filename();
    }
}

TEST_F(MovesTest, AFileThatCannotGoBackIsKeptAndNamed)
{
    // The last file cannot be moved in, and the replaced KU9 preset cannot go back.
    const std::string last = (folder_ / "KU9/PRESET/MSTATE1.P06").string();
    const fs::path kept = folder_ / CBackupDlg::kPreviousName;
    const std::string waiting = (kept / "KU9/PRESET/MSTATE1.P00").string();
    g_renameRefused = [&](const std::string& from, const std::string& to) { return to == last || from == waiting; };
    drv_->ExpectBox(("Can not create file : \"" + last + "\"\n\nThe files of the previous backup are kept in \"" +
                     kept.string() + "\".")
                        .c_str(),
                    IDOK, MB_ICONERROR);
    Backup(21, folder_);
    EXPECT_TRUE(ReadFile(waiting) == previous_.at("KU9/PRESET/MSTATE1.P00"));

    // The next run puts it back before anything else: failing, it leaves the previous backup.
    g_renameRefused = nullptr;
    FailingRun();
    EXPECT_EQ(TreeDiff(Tree(folder_), previous_), "");
    EXPECT_FALSE(fs::exists(kept));

    // Where it cannot go back either, the run ends there and says where it is.
    g_renameRefused = [&](const std::string& from, const std::string& to) { return to == last || from == waiting; };
    drv_->ExpectBox(("Can not create file : \"" + last + "\"\n\nThe files of the previous backup are kept in \"" +
                     kept.string() + "\".")
                        .c_str(),
                    IDOK, MB_ICONERROR);
    Backup(21, folder_);
    sim_->ClearLog();
    drv_->ExpectBox(("Can not put back file : \"" + (folder_ / "KU9/PRESET/MSTATE1.P00").string() +
                     "\"\n\nThe files of the previous backup are kept in \"" + kept.string() + "\".")
                        .c_str(),
                    IDOK, MB_ICONERROR);
    Backup(21, folder_);
    EXPECT_EQ(sim_->Log(), std::vector<std::string>{});
    EXPECT_TRUE(ReadFile(waiting) == previous_.at("KU9/PRESET/MSTATE1.P00"));
}

// The previous backup holds presets of several types, so that in the folder's own order some of
// them come after "backup.cfg" wherever the file system puts it; the run after it replaces or
// removes every one of them.
class PutBackTest : public MovesTest {
protected:
    void Prepare() override
    {
        host_ = 110;
        StartInstrument(host_, {{"SKN9", 1, "", ""}, {"KU9", 2, "", ""}, {"ZU9", 3, "", ""}});
        const fs::path s = Store();
        WriteFile(s / "CPU/PRESET/MSTATE.P00", Pattern(300, 31));
        WriteFile(s / "SKN9/PRESET/MSTATE1.P00", Pattern(310, 32));
        WriteFile(s / "KU9/PRESET/MSTATE2.P00", Pattern(320, 33));
        WriteFile(s / "ZU9/PRESET/MSTATE3.P00", Pattern(330, 34));
        drv_->ExpectBox("4 files are backed up.", IDOK);
        Backup(host_, folder_);
        previous_ = Tree(folder_);
        WriteFile(s / "CPU/PRESET/MSTATE.P00", Pattern(300, 41));
        WriteFile(s / "SKN9/PRESET/MSTATE1.P00", Pattern(310, 42));
        fs::remove(s / "KU9/PRESET/MSTATE2.P00");
        WriteFile(s / "ZU9/PRESET/MSTATE3.P00", Pattern(330, 44));
        WriteFile(s / "ZU9/PRESET/MSTATE3.P01", Pattern(340, 45));
    }
    void CompletedRun()
    {
        drv_->ExpectBox("4 files are backed up.", IDOK);
        Backup(host_, folder_);
    }
    fs::path Kept() const { return folder_ / CBackupDlg::kPreviousName; }
};

TEST_F(PutBackTest, ARunKilledAtAnyMoveOfAPutBackLosesNothing)
{
    // A run killed at any of its moves; the next one, putting the previous backup back, killed
    // at any of its own; then a run that fails, and one that completes.
    const std::vector<fs::path> killed = StatesAfterEachMove(folder_, [&] { CompletedRun(); });
    const auto next = Tree(folder_);
    int putBacks = 0;
    for (const fs::path& first : killed) {
        PutState(first);
        for (const fs::path& second : StatesAfterEachMove(Kept(), [&] { FailingRun(); })) {
            ++putBacks;
            PutState(second);
            FailingRun();
            EXPECT_EQ(TreeDiff(Tree(folder_), previous_), "") << first.filename() << ", then " << second.filename();
            EXPECT_FALSE(fs::exists(Kept())) << first.filename() << ", then " << second.filename();
            CompletedRun();
            EXPECT_EQ(TreeDiff(Tree(folder_), next), "") << first.filename() << ", then " << second.filename();
        }
    }
    EXPECT_GT(putBacks, 0);
}

TEST_F(PutBackTest, AFileThatCannotGoBackKeepsBackupCfgWaitingWithIt)
{
    // The run fails at its last move, and nothing it set aside can go back: all of the previous
    // backup waits in the folder of set-aside files.
    const std::string cfg = (folder_ / "backup.cfg").string();
    const std::string keptBox = "\n\nThe files of the previous backup are kept in \"" + Kept().string() + "\".";
    g_renameRefused = [&](const std::string& from, const std::string& to) {
        return to == cfg || from.rfind(Kept().string() + "/", 0) == 0;
    };
    drv_->ExpectBox(("Can not create file : \"" + cfg + "\"" + keptBox).c_str(), IDOK, MB_ICONERROR);
    Backup(host_, folder_);
    EXPECT_FALSE(fs::exists(cfg));

    // The preset a put-back comes to last, in the folder's own order (after "backup.cfg" there,
    // on most file systems): it still cannot go back, and the next run stops at it.
    std::string last;
    for (auto it = fs::recursive_directory_iterator(Kept()); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), Kept()).string();
        if (it->is_regular_file() && rel.find("/PRESET/") != std::string::npos) last = rel;
    }
    ASSERT_FALSE(last.empty());
    const std::string waiting = (Kept() / last).string();
    g_renameRefused = [&](const std::string& from, const std::string&) { return from == waiting; };
    sim_->ClearLog();
    drv_->ExpectBox(("Can not put back file : \"" + (folder_ / last).string() + "\"" + keptBox).c_str(), IDOK,
                    MB_ICONERROR);
    Backup(host_, folder_);
    EXPECT_EQ(sim_->Log(), std::vector<std::string>{});
    // "backup.cfg" waits with it: the folder does not vouch for a backup it does not hold.
    EXPECT_FALSE(fs::exists(cfg));
    EXPECT_TRUE(ReadFile(waiting) == previous_.at(last));

    // Once it can go back, the next run puts all of it back: failing, it leaves the previous
    // backup whole.
    g_renameRefused = nullptr;
    FailingRun();
    EXPECT_EQ(TreeDiff(Tree(folder_), previous_), "");
    EXPECT_FALSE(fs::exists(Kept()));
}

// Sets the immutable flag of a folder, which refuses new entries even to root, and clears it
// again at the end of the scope. FALSE from Set when the file system has no such flag.
class ImmutableFolder {
public:
    bool Set(const fs::path& folder)
    {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return false;
        flags |= FS_IMMUTABLE_FL;
        set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        return set_;
    }
    ~ImmutableFolder()
    {
        int flags = 0;
        if (set_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_ = -1;
    bool set_ = false;
};

TEST_F(TransferTest, ABackupIntoAFolderItCannotWriteSaysSoAndChangesNothing)
{
    StartFullInstrument(19);
    // The tests run as root, whom permission bits do not stop: a folder below a regular file
    // cannot be made by anyone, and an immutable folder takes no new entry from anyone.
    WriteFile(root_ / "plain", "a file, not a folder");
    const fs::path locked = root_ / "locked";
    WriteFile(locked / "backup.cfg", "\"CPU:0\"");
    WriteFile(locked / "CPU/PRESET/MSTATE.P00", "older");
    ImmutableFolder immutable;
    const bool canLock = immutable.Set(locked);
    if (!canLock) std::printf("note: this file system has no immutable flag; the locked folder is not tried\n");
    for (const fs::path& folder : {root_ / "plain" / "backup", locked}) {
        if (folder == locked && !canLock) continue;
        const auto before = Tree(locked);
        sim_->ClearLog();
        drv_->ExpectBox(("Can not create file : \"" + (folder / "backup.cfg").string() + "\"").c_str(), IDOK,
                        MB_ICONERROR);
        Backup(19, folder);
        EXPECT_EQ(TreeDiff(Tree(locked), before), "") << folder;
        EXPECT_EQ(ReadFile(root_ / "plain"), "a file, not a folder");
        // Nothing was asked of the instrument for a folder that cannot take the backup.
        EXPECT_EQ(sim_->Log(), std::vector<std::string>{}) << folder;
    }
}

TEST_F(TransferTest, RestoreGivesUpOnASilentInstrumentAfterThirtySeconds)
{
    StartInstrument(16, {{"KU9", 1, "", ""}});
    const fs::path folder = root_ / "bk";
    WriteFile(folder / "backup.cfg", "\"CPU:0\",\"KU9:1\"");
    WriteFile(folder / "KU9/PRESET/MSTATE1.P00", "x");
    sim_->Withhold(Match::Line("inst:cat?"));
    drv_->ExpectBox("Connection timed out.", IDOK, MB_ICONERROR, MB_OK);
    const RunTimes took = Timed([&] { Restore(16, folder); });
    // Silent from the first reply on, so the run lasts the bound itself; nothing is sent.
    EXPECT_GE(took.clockMs, 30000);
    EXPECT_LT(took.clockMs, 31000);
    EXPECT_LT(took.real, std::chrono::seconds(10));
    EXPECT_EQ(sim_->Log(), std::vector<std::string>{"inst:cat?"});
    EXPECT_TRUE(WaitUntil([&] { return sim_->OpenConnections() == 0; }));
}

// Stands at an instrument's address in place of the simulated one: takes one connection, reads
// its first command line and hands the socket to `answer`, which plays the instrument's side.
class ScriptedPeer {
public:
    ScriptedPeer(const std::string& address, std::function<void(int fd)> answer)
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(5000);
        ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
        listening_ = ::bind(listen_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 && ::listen(listen_, 1) == 0;
        if (!listening_) return;
        thread_ = std::thread([this, answer] {
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) return;
            char c = 0;
            while (::recv(fd, &c, 1, 0) == 1 && c != '\n') {}
            answer(fd);
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        });
    }
    ~ScriptedPeer()
    {
        ::shutdown(listen_, SHUT_RDWR);  // ends an accept still waiting
        if (thread_.joinable()) thread_.join();
        ::close(listen_);
    }
    bool Listening() const { return listening_; }

private:
    int listen_ = -1;
    bool listening_ = false;
    std::thread thread_;
};

TEST_F(TransferTest, AReplyLineThatNeverEndsIsGivenUpWithItsBox)
{
    // The module catalogue comes without end: as fast as the link carries it, or a byte a
    // second (on the programs' clock, moved on here by the peer), each byte in time for its
    // own receive. The line as a whole has the reply time and a bound on its length.
    struct Case {
        const char* what;
        int host;
        std::function<void(int fd)> answer;
        const char* box;
        bool waited;  // the run took the reply time
    };
    const Case cases[] = {
        {"an endless line", 105,
         [](int fd) {
             const std::string chunk(65536, 'x');
             for (size_t sent = 0; sent < (8u << 20); sent += chunk.size())
                 if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(chunk.size())) return;
         },
         "Message too long.", false},
        {"a trickle", 106,
         [](int fd) {
             for (int second = 0; second < 120; ++second) {
                 if (::send(fd, "x", 1, MSG_NOSIGNAL) != 1) return;
                 AfxAdvanceFakeClock(1000);
                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
             }
             ::send(fd, "\n", 1, MSG_NOSIGNAL);
         },
         "Connection timed out.", true},
    };
    for (const Case& c : cases) {
        ScriptedPeer peer(Address(c.host), c.answer);
        ASSERT_TRUE(peer.Listening()) << c.what;
        const std::int64_t start = AfxClockNowMs();
        std::int64_t atBox = -1;
        drv_->SetBoxObserver([&](const MessageBoxRequest&) { atBox = AfxClockNowMs() - start; });
        drv_->ExpectBox(c.box, IDOK, MB_ICONERROR);
        const RunTimes took = Timed([&] { Backup(c.host, root_ / "bk"); });
        drv_->SetBoxObserver(nullptr);
        ASSERT_FALSE(drv_->Beeps().empty()) << c.what;
        EXPECT_EQ(drv_->Beeps().back(), static_cast<UINT>(MB_ICONWARNING)) << c.what;
        EXPECT_EQ(atBox >= 30000, c.waited) << c.what << ": " << atBox;
        EXPECT_LT(atBox, 60000) << c.what;
        EXPECT_LT(took.real, std::chrono::seconds(10)) << c.what;
        EXPECT_FALSE(fs::exists(root_ / "bk/backup.cfg")) << c.what;
    }
}

TEST_F(TransferTest, BackupOfOnlyTheCpuWithNoPresetsStillRecordsTheCatalogue)
{
    StartInstrument(14, {});
    // A relative folder is taken below the home folder; the current folder never matters.
    const fs::path cwd = fs::current_path();
    drv_->ExpectBox("0 files are backed up.", IDOK);
    Run<COrrivelApp>(Address(14), "sub/dir", true);
    EXPECT_EQ(fs::current_path(), cwd);
    EXPECT_EQ(ReadFile(home_ / "sub/dir/backup.cfg"), "\"CPU:0\"");
    EXPECT_EQ(ReadFile(home_ / "sub/dir/backup.files"), "");
    EXPECT_EQ(Entries(home_ / "sub/dir"), (std::vector<std::string>{"backup.cfg", "backup.files"}));
}

TEST_F(TransferTest, DialogAddressFolderAndSettings)
{
    // A stored address of four numbers, one out of range: shown modulo 256. Typed values that
    // no action used are not saved; the values read at start are written back.
    ProfileWriteString("Corvane", "orrivel", "Settings", "IPAddress", "300.1.2.3");
    ProfileWriteString("Corvane", "orrivel", "Settings", "SourcePath", "/data/rk");
    Run<COrrivelApp>("", "/typed/only", false, [&](CDialog& dlg) {
        BYTE b[4];
        static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_PT_ADDRESS))->GetAddress(b[0], b[1], b[2], b[3]);
        EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{44, 1, 2, 3}));
        CString title;
        dlg.GetWindowText(title);
        EXPECT_EQ(title.str(), "RK9 Backup");
    });
    EXPECT_EQ(ProfileGetString("Corvane", "orrivel", "Settings", "IPAddress").str(), "300.1.2.3");
    EXPECT_EQ(ProfileGetString("Corvane", "orrivel", "Settings", "SourcePath").str(), "/data/rk");

    // The About item of the system menu opens the About box.
    drv_->OnModal(IDD_UTIL_ABOUTBOX, [&](CDialog& about) {
        CString title;
        about.GetWindowText(title);
        EXPECT_EQ(title.str(), "About RK9 Backup");
        drv_->Click(&about, IDOK);
    });
    Run<COrrivelApp>("", "", false, [&](CDialog& dlg) {
        CMenu* sys = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(sys, nullptr);
        CString item;
        sys->GetMenuString(IDM_UTIL_ABOUTBOX, item, MF_BYCOMMAND);
        EXPECT_EQ(item.str(), "&About RK9 Backup...");
        dlg.SendMessage(WM_SYSCOMMAND, IDM_UTIL_ABOUTBOX);
    });
    EXPECT_EQ(drv_->ModalLog(), (std::vector<UINT>{IDD_PRESET_TRANSFER, IDD_PRESET_TRANSFER, IDD_UTIL_ABOUTBOX}));

    // An empty address is refused with the prompt; the controls stay on; nothing connects.
    drv_->ExpectBox("Please enter IP address of source RK.", IDOK, MB_ICONWARNING, MB_OK);
    Run<COrrivelApp>("0.0.0.0", "/x", true, [&](CDialog& dlg) {
        EXPECT_TRUE(dlg.GetDlgItem(IDC_BACKUP)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(IDC_PT_FOLDER)->IsWindowEnabled());
    });

    // Fresh settings: the defaults, the folder "RK950" in the home folder.
    Run<CQuenmarApp>("", "", false, [&](CDialog& dlg) {
        // The browser opens at the home folder while the folder shown does not exist; a cancel
        // changes nothing, a choice is shown in its box before it fills the edit.
        dlg.GetDlgItem(IDC_PT_FOLDER)->SetWindowText("does-not-exist");
        drv_->AnswerFolderChooser(nullptr);
        drv_->Click(&dlg, IDC_PT_BROWSE);
        CString text;
        dlg.GetDlgItemText(IDC_PT_FOLDER, text);
        EXPECT_EQ(text.str(), "does-not-exist");
        const std::string chosen = (root_ / "chosen").string();
        drv_->AnswerFolderChooser(chosen.c_str());
        std::string editAtBox;
        drv_->SetBoxObserver([&](const MessageBoxRequest& r) {
            EXPECT_EQ(r.caption.str(), "Selected folder");
            dlg.GetDlgItemText(IDC_PT_FOLDER, text);
            editAtBox = text.str();
        });
        drv_->ExpectBox(chosen.c_str(), IDOK);
        drv_->Click(&dlg, IDC_PT_BROWSE);
        drv_->SetBoxObserver(nullptr);
        EXPECT_EQ(editAtBox, "does-not-exist");
        dlg.GetDlgItemText(IDC_PT_FOLDER, text);
        EXPECT_EQ(text.str(), chosen);
        ASSERT_EQ(drv_->FolderChoosers().size(), 2u);
        EXPECT_EQ(drv_->FolderChoosers()[0].title.str(), "Select restore folder");
        EXPECT_EQ(drv_->FolderChoosers()[0].initialFolder.str(), home_.string());
    });
    EXPECT_EQ(ProfileGetString("Corvane", "quenmar", "Settings", "SourcePath").str(), (home_ / "RK950").string());
    EXPECT_EQ(ProfileGetString("Corvane", "quenmar", "Settings", "IPAddress").str(),
              CPresetTransferApp::kDefaultAddress);
}

TEST_F(TransferTest, EachProgramRunsOnceAndKeepsItsOwnSettings)
{
    StartInstrument(15, {});
    drv_->ExpectBox("0 files are backed up.", IDOK);
    Backup(15, root_ / "a");
    drv_->ExpectBox("Can not find selected directory.", IDOK, MB_ICONERROR);
    Run<CQuenmarApp>(Address(15), (root_ / "b").string(), true);
    EXPECT_EQ(ProfileGetString("Corvane", "orrivel", "Settings", "SourcePath").str(), (root_ / "a").string());
    EXPECT_EQ(ProfileGetString("Corvane", "orrivel", "Settings", "IPAddress").str(), "127.0.5.15");
    EXPECT_EQ(ProfileGetString("Corvane", "quenmar", "Settings", "SourcePath").str(), (root_ / "b").string());

    // A running backup program holds its lock: a second one is refused with its box, opens no
    // dialog and writes no settings. The restore program is not affected.
    CInstanceLock running;
    ASSERT_TRUE(running.Acquire("OrrivelInstance"));
    ProfileWriteString("Corvane", "orrivel", "Settings", "SourcePath", "/kept");
    drv_->ExpectBox("RK9 Backup is already running.\n\nYou can not run second instance of this program.", IDOK,
                    MB_ICONERROR);
    {
        COrrivelApp second;
        EXPECT_FALSE(drv_->StartApp(second));
    }
    EXPECT_EQ(ProfileGetString("Corvane", "orrivel", "Settings", "SourcePath").str(), "/kept");
    EXPECT_EQ(drv_->ModalLog().size(), 2u);
    Run<CQuenmarApp>("", "", false);
    EXPECT_EQ(drv_->ModalLog().size(), 3u);
    running.Release();

    // Without the socket layer the program ends at once, and settings it never read are not
    // written over the stored ones.
    SetSocketInitFailsForTest(true);
    drv_->ExpectBox("Windows sockets initialization failed.", IDOK);
    {
        COrrivelApp noSockets;
        EXPECT_FALSE(drv_->StartApp(noSockets));
    }
    SetSocketInitFailsForTest(false);
    EXPECT_EQ(ProfileGetString("Corvane", "orrivel", "Settings", "SourcePath").str(), "/kept");
    EXPECT_EQ(drv_->ModalLog().size(), 3u);
}

TEST(BackupCatalogue, FilesAreFoundAsWholeEntriesOnly)
{
    struct Case {
        const char* catalog;
        const char* name;
        CatalogEntry entry;
        unsigned long long size;
    };
    const Case cases[] = {
        {"100,200,\"MSTATE.P01\",,1234", "MSTATE.P01", CatalogEntry::Found, 1234},
        {"100,200,\"MSTATE.P01,,1234\"", "MSTATE.P01", CatalogEntry::Found, 1234},
        {"100,200,\"XMSTATE.P01\",,1234", "MSTATE.P01", CatalogEntry::Missing, 0},
        {"100,200,\"MSTATE.P011\",,9,\"MSTATE.P01\",,7", "MSTATE.P01", CatalogEntry::Found, 7},
        {"100,200,\"MSTATE.P01\",,12.9", "MSTATE.P01", CatalogEntry::Found, 12},
        {"100,200,\"MSTATE.P01\",,abc", "MSTATE.P01", CatalogEntry::Found, 0},
        {"100,200,\"MSTATE.P01/\"", "MSTATE.P01", CatalogEntry::Missing, 0},
        {"100,200,\"MSTATE.P01\"", "MSTATE.P01", CatalogEntry::NoSize, 0},
        {"", "MSTATE.P01", CatalogEntry::Missing, 0},
    };
    for (const Case& c : cases) {
        ULONGLONG size = 99;
        EXPECT_EQ(FindCatalogFile(c.catalog, c.name, size), c.entry) << c.catalog;
        EXPECT_EQ(size, c.size) << c.catalog;
    }
}

}  // namespace

// Backup and restore of 30 preset files of 8 KiB (the CPU's fifteen and a KU9's fifteen) against
// the simulated instrument, alternately with the least that each must take, pair by pair (see
// bench/support/pairs.h):
// - a backup against the pauses the transfer itself prescribes between block pieces: the same
//   pauses, slept one by one (the ratio's excess over 1 is what the program and the instrument
//   add); and against a bare client that sends the backup's lines and takes each block with the
//   same pauses (the excess is the program's own cost);
// - a restore against a bare line client that sends the same lines and blocks.
//
// Usage: utilities_bench [pairs]      (default 5 for the backup; the short restore runs 5 times as
//        many pairs)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/line_client.h"
#include "bench/support/pairs.h"
#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "platform/test_driver.h"
#include "platform/thread.h"
#include "simulator/simulator.h"
#include "utilities/backup/BackupDlg.h"
#include "utilities/restore/RestoreDlg.h"

namespace fs = std::filesystem;

namespace {

const char* const kAddress = "127.0.13.40";
constexpr int kFiles = 30;

std::vector<DWORD> g_pauses;  // the pauses of the current run, in order

void RecordedPause(DWORD ms)
{
    g_pauses.push_back(ms);
    ::Sleep(ms);
}

struct World {
    fs::path root;
    std::unique_ptr<rk950sim::Instrument> sim;
    bool started = false;

    World()
    {
        root = fs::temp_directory_path() / ("ut-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        fs::create_directories(root / "config");
        fs::create_directories(root / "locks");
        ::setenv("HOME", (root / "home").c_str(), 1);
        SetProfileFolder((root / "config").string());
        CInstanceLock::SetLockFolder((root / "locks").string());

        rk950sim::Config cfg;
        cfg.address = kAddress;
        cfg.ftp = false;
        cfg.seedStore = false;
        cfg.modules = {{"KU9", 1, "", ""}};
        cfg.storeDir = root / "store";
        cfg.storeCapacity = 64u * 1024u * 1024u;
        std::string data(8192, '\0');
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + 3);
        auto put = [&](const fs::path& p) {
            fs::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
        };
        for (int n = 0; n < 15; ++n) put(cfg.storeDir / "CPU/PRESET" / PresetFileName(0, n));
        for (int n = 0; n < 15; ++n) put(cfg.storeDir / "KU9/PRESET" / PresetFileName(1, n));
        sim = std::make_unique<rk950sim::Instrument>(cfg);
        started = sim->Start();
    }
    ~World()
    {
        sim->Stop();
        SetProfileFolder("");
        CInstanceLock::SetLockFolder("");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// One run of a program: the address and folder typed, the action clicked, the dialog closed.
// False unless the run ended with the box that counts every file.
template <class App>
bool RunProgram(CTestDriver& drv, int actionId, const std::string& folder, const char* done)
{
    App app;
    drv.OnModal(IDD_PRESET_TRANSFER, [&](CDialog& dlg) {
        static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_PT_ADDRESS))->SetAddress(127, 0, 13, 40);
        dlg.GetDlgItem(IDC_PT_FOLDER)->SetWindowText(folder.c_str());
        drv.Click(&dlg, actionId);
        drv.Click(&dlg, IDCANCEL);
    });
    const size_t before = drv.Boxes().size();
    drv.StartApp(app);
    drv.EndApp(app);
    const auto& boxes = drv.Boxes();
    return boxes.size() == before + 1 && boxes.back().request.text.str() == done;
}

// The bare client's restore: the restore's own lines, each block sent with the bytes of the
// local file it names (the log shows a block only by its size).
bool BareRestore(const std::vector<std::string>& lines, const fs::path& folder)
{
    pairs::LineClient client(kAddress, 5000);
    if (!client.ok()) return false;
    std::string reply;
    for (const std::string& line : lines) {
        const size_t block = line.find("\",#");
        if (line.rfind("mmem:data \"", 0) == 0 && block != std::string::npos) {
            const std::string path = line.substr(11, block - 11);  // "/F0:/CPU/PRESET/MSTATE.P00"
            std::ifstream in(folder / path.substr(5), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            const std::string count = std::to_string(data.str().size());
            const std::string out = line.substr(0, block + 1) + ",#" + std::to_string(count.size()) + count + data.str();
            if (!client.Send(out)) return false;
        } else if (!client.Send(line) || (line.find('?') != std::string::npos && !client.ReadLine(reply))) {
            return false;
        }
    }
    return true;
}

// The bare client's backup: the backup's own lines; a block is taken as the program takes it,
// with the prescribed pause before its count's digit and before its data.
bool BareBackup(const std::vector<std::string>& lines)
{
    pairs::LineClient client(kAddress, 5000);
    if (!client.ok()) return false;
    std::string reply, part;
    for (const std::string& line : lines) {
        if (!client.Send(line)) return false;
        if (line.rfind("mmem:data? ", 0) == 0) {
            if (!client.ReadExactly(1, part) || part != "#") return false;
            ::Sleep(CScpiSession::kCountDelayMs);
            if (!client.ReadExactly(1, part) || part[0] < '1' || part[0] > '9') return false;
            if (!client.ReadExactly(static_cast<size_t>(part[0] - '0'), part)) return false;
            const size_t count = std::stoul(part);
            ::Sleep(CScpiSession::kPieceDelayMs);
            if (!client.ReadExactly(count, part) || !client.ReadLine(reply)) return false;
        } else if (line.find('?') != std::string::npos && !client.ReadLine(reply)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    pairs::HoldOnOneProcessor();
    const int count = argc > 1 ? std::atoi(argv[1]) : 5;
    World world;
    if (!world.started) {
        std::printf("utilities_bench: the simulated instrument did not start on %s\n", kAddress);
        return 1;
    }
    CTestDriver drv;
    drv.SetBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    CScpiSession::SetPauseFunction(&RecordedPause);
    const std::string folder = (world.root / "backup").string();
    const std::string backedUp = std::to_string(kFiles) + " files are backed up.";
    const std::string restored = std::to_string(kFiles) + " files are restored.";
    int failed = 0;

    std::vector<DWORD> pauses;
    const auto backup = pairs::Compare(
        count,
        [&] {
            g_pauses.clear();
            bool ok = false;
            const double s = pairs::Seconds([&] { ok = RunProgram<COrrivelApp>(drv, IDC_BACKUP, folder, backedUp.c_str()); });
            pauses = g_pauses;
            return ok && !pauses.empty() ? s : -1.0;
        },
        [&] {
            return pairs::Seconds([&] {
                for (DWORD ms : pauses) ::Sleep(ms);
            });
        },
        1);
    pairs::Report("backup of 30 files", "backup", "its prescribed pauses", backup, pairs::Milli);
    failed += backup.ok ? 0 : 1;

    // The backup's lines, from the instrument's log of one run.
    world.sim->ClearLog();
    std::vector<std::string> backupLines;
    if (RunProgram<COrrivelApp>(drv, IDC_BACKUP, folder, backedUp.c_str())) backupLines = world.sim->Log();
    const auto backupBare = pairs::Compare(
        count,
        [&] {
            bool ok = false;
            const double s = pairs::Seconds([&] { ok = RunProgram<COrrivelApp>(drv, IDC_BACKUP, folder, backedUp.c_str()); });
            return ok ? s : -1.0;
        },
        [&] {
            bool ok = false;
            const double s = pairs::Seconds([&] { ok = BareBackup(backupLines); });
            return ok && !backupLines.empty() ? s : -1.0;
        },
        1);
    pairs::Report("backup of 30 files", "backup", "bare client with the same pauses", backupBare, pairs::Milli);
    failed += backupBare.ok ? 0 : 1;

    // The restore's lines, from the instrument's log of one run.
    world.sim->ClearLog();
    std::vector<std::string> lines;
    if (RunProgram<CQuenmarApp>(drv, IDC_RESTORE, folder, restored.c_str())) lines = world.sim->Log();
    const auto restore = pairs::Compare(
        5 * count,
        [&] {
            bool ok = false;
            const double s =
                pairs::Seconds([&] { ok = RunProgram<CQuenmarApp>(drv, IDC_RESTORE, folder, restored.c_str()); });
            return ok ? s : -1.0;
        },
        [&] {
            bool ok = false;
            const double s = pairs::Seconds([&] { ok = BareRestore(lines, world.root / "backup"); });
            return ok && !lines.empty() ? s : -1.0;
        },
        1);
    pairs::Report("restore of 30 files", "restore", "bare client", restore, pairs::Milli);
    failed += restore.ok ? 0 : 1;
    CScpiSession::SetPauseFunction(nullptr);
    return failed ? 1 : 0;
}

// Backup and restore of 195 preset files of 8 KiB (the CPU's fifteen and sixty for each of
// three module types) against the simulated instrument, with the real pauses the instrument
// needs between block pieces. Reported: wall time, the pauses the transfer itself prescribes,
// their ratio (what the programs add beyond the pauses shows as the ratio's excess over 1), and
// the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "platform/test_driver.h"
#include "platform/thread.h"
#include "simulator/simulator.h"
#include "utilities/backup/BackupDlg.h"
#include "utilities/restore/RestoreDlg.h"

namespace fs = std::filesystem;

namespace {

std::int64_t g_pausedMs = 0;

void CountedPause(DWORD ms)
{
    g_pausedMs += ms;
    ::Sleep(ms);
}

long PeakRssKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct World {
    fs::path root;
    std::unique_ptr<rk950sim::Instrument> sim;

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
        cfg.address = "127.0.5.250";
        cfg.ftp = false;
        cfg.seedStore = false;
        cfg.modules = {{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}, {"YJQB9", 3, "", ""}};
        cfg.storeDir = root / "store";
        cfg.storeCapacity = 64u * 1024u * 1024u;
        std::string data(8192, '\0');
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + 3);
        auto put = [&](const fs::path& p) {
            fs::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
        };
        for (int n = 0; n < 15; ++n) put(cfg.storeDir / "CPU/PRESET" / PresetFileName(0, n));
        for (const char* type : {"KU9", "SKN9", "YJQB9"})
            for (int slot = 1; slot <= 4; ++slot)
                for (int n = 0; n < 15; ++n) put(cfg.storeDir / type / "PRESET" / PresetFileName(slot, n));
        sim = std::make_unique<rk950sim::Instrument>(cfg);
        sim->Start();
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

template <class App>
void RunProgram(CTestDriver& drv, int actionId, const std::string& folder)
{
    App app;
    drv.OnModal(IDD_PRESET_TRANSFER, [&](CDialog& dlg) {
        static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_PT_ADDRESS))->SetAddress(127, 0, 5, 250);
        dlg.GetDlgItem(IDC_PT_FOLDER)->SetWindowText(folder.c_str());
        drv.Click(&dlg, actionId);
        drv.Click(&dlg, IDCANCEL);
    });
    drv.StartApp(app);
}

void Transfer(benchmark::State& state, bool restore)
{
    World world;
    CTestDriver drv;
    drv.SetBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    CScpiSession::SetPauseFunction(&CountedPause);
    const std::string folder = (world.root / "backup").string();
    if (restore) RunProgram<COrrivelApp>(drv, IDC_BACKUP, folder);

    for (auto _ : state) {
        g_pausedMs = 0;
        auto start = std::chrono::steady_clock::now();
        if (restore)
            RunProgram<CQuenmarApp>(drv, IDC_RESTORE, folder);
        else
            RunProgram<COrrivelApp>(drv, IDC_BACKUP, folder);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        state.counters["wall_ms"] = ms;
        state.counters["pauses_ms"] = static_cast<double>(g_pausedMs);
        state.counters["ratio_to_pauses"] = g_pausedMs > 0 ? ms / static_cast<double>(g_pausedMs) : 0.0;
        state.counters["ms_per_file"] = ms / 195.0;
    }
    state.counters["peak_rss_KiB"] = static_cast<double>(PeakRssKiB());
    const auto& boxes = drv.Boxes();
    if (!boxes.empty()) state.SetLabel(boxes.back().request.text.str());
    CScpiSession::SetPauseFunction(nullptr);
}

void BM_Backup195(benchmark::State& state)
{
    Transfer(state, false);
}
void BM_Restore195(benchmark::State& state)
{
    Transfer(state, true);
}

}  // namespace

BENCHMARK(BM_Backup195)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore195)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Copying 500 small files between two simulated instruments with the copy engine: time per
// file and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "simulator/simulator.h"
#include "utilities/duplicator/copy_engine.h"
#include "utilities/duplicator/ftp_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 5;
constexpr int kFilesPerFolder = 100;
constexpr int kFiles = kFolders * kFilesPerFolder;
constexpr size_t kFileBytes = 512;

void CopyFiveHundredFiles(benchmark::State& state)
{
    fs::path dir = fs::temp_directory_path() / ("tess-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (int f = 0; f < kFolders; ++f) {
        fs::create_directories(dir / "src" / ("F" + std::to_string(f)));
        for (int i = 0; i < kFilesPerFolder; ++i)
            std::ofstream(dir / "src" / ("F" + std::to_string(f)) / ("FILE" + std::to_string(i) + ".P01"),
                          std::ios::binary)
                << std::string(kFileBytes, static_cast<char>('a' + i % 26));
    }
    fs::create_directories(dir / "dst");

    rk950sim::Config src;
    src.address = "127.0.6.200";
    src.ftpPort = 2121;
    src.storeDir = dir / "src";
    src.seedStore = false;
    rk950sim::Config dst = src;
    dst.address = "127.0.6.201";
    dst.storeDir = dir / "dst";
    rk950sim::Instrument source(src), target(dst);
    if (!source.Start() || !target.Start()) {
        state.SkipWithError("simulated instruments did not start");
        return;
    }
    CFtpSession::SetControlPort(2121);
    CFtpSession::SetBindAddress("127.0.6.202");

    for (auto _ : state) {
        state.PauseTiming();
        for (auto& e : fs::directory_iterator(dir / "dst")) fs::remove_all(e.path());
        state.ResumeTiming();
        CCopyEngine engine;
        engine.Start(nullptr, "127.0.6.200", "127.0.6.201", kFiles * kFileBytes);
        engine.WaitForEnd();
    }
    std::size_t copied = 0;
    for (auto& e : fs::recursive_directory_iterator(dir / "dst")) copied += e.is_regular_file() ? 1 : 0;
    if (copied != static_cast<std::size_t>(kFiles)) state.SkipWithError("not every file arrived");

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["s_per_file"] =
        benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_kB"] = static_cast<double>(usage.ru_maxrss);
    source.Stop();
    target.Stop();
    fs::remove_all(dir);
}

BENCHMARK(CopyFiveHundredFiles)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

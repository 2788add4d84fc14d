// The editor's start-up discovery and a single query round trip, each against a bare socket
// client that sends the same lines to the same simulated instrument in the same run. The
// counters give the editor's time as a multiple of the bare client's.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/shell/MainFrm.h"
#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "platform/profile.h"
#include "platform/test_driver.h"
#include "simulator/simulator.h"

namespace {

const char* const kAddress = "127.0.4.200";

// The lines the start-up discovery sends after connecting.
std::vector<std::string> DiscoveryLines()
{
    std::vector<std::string> lines = {"*OPT?", "*CLS;:INST:CAT?"};
    for (int n = 1; n <= 13; ++n) lines.push_back("MMEM:PRES:CAT? " + std::to_string(n));
    lines.push_back("MMEM:PRES:CAT:ALL?");
    return lines;
}

// A plain blocking client: one send per line, replies read in blocks up to the LF.
class BareClient {
public:
    explicit BareClient(const char* address)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(5000);
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~BareClient()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    std::string Query(const std::string& line)
    {
        const std::string out = line + "\r\n";
        if (::send(fd_, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) return {};
        for (;;) {
            const size_t lf = buffer_.find('\n');
            if (lf != std::string::npos) {
                std::string reply = buffer_.substr(0, lf);
                buffer_.erase(0, lf + 1);
                return reply;
            }
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return {};
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    int fd_ = -1;
    std::string buffer_;
};

// One simulator, one started editor and one bare client for the whole run.
struct Rig {
    Rig()
    {
        char tmpl[] = "/tmp/mirvane-bench-XXXXXX";
        profileDir = mkdtemp(tmpl);
        SetProfileFolder(profileDir);
        rk950sim::Config cfg;
        cfg.address = kAddress;
        cfg.ftp = false;
        inst = std::make_unique<rk950sim::Instrument>(cfg);
        started = inst->Start();
        if (!started) return;
        ProfileWriteString("Corvane", "RK9 Setup", "Settings", "TargetHost", kAddress);
        drv.OnModal(
            IDD_IPADDRESS, [this](CDialog& dlg) { drv.Click(&dlg, IDOK); }, false);
        started = drv.StartApp(theApp) == TRUE;
        frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
        bare = std::make_unique<BareClient>(kAddress);
        started = started && frame && bare->ok();
    }
    ~Rig()
    {
        drv.EndApp(theApp);
        bare.reset();
        inst->Stop();
        SetProfileFolder("");
        std::error_code ec;
        std::filesystem::remove_all(profileDir, ec);
    }
    CTestDriver drv;
    std::unique_ptr<rk950sim::Instrument> inst;
    std::unique_ptr<BareClient> bare;
    CMainFrame* frame = nullptr;
    std::string profileDir;
    bool started = false;
};

Rig& TheRig()
{
    static Rig rig;
    return rig;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs `editor` and `bare` alternately, timing each, so both see the same load.
template <class Editor, class Bare>
void Compare(benchmark::State& state, Editor editor, Bare bare)
{
    Rig& rig = TheRig();
    if (!rig.started) {
        state.SkipWithError("simulated instrument or editor did not start");
        return;
    }
    double editorTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        editor(rig);
        auto t1 = Clock::now();
        state.PauseTiming();
        bare(rig);
        auto t2 = Clock::now();
        state.ResumeTiming();
        editorTotal += Seconds(t1 - t0);
        bareTotal += Seconds(t2 - t1);
    }
    state.counters["editor_us"] = benchmark::Counter(editorTotal * 1e6 / state.iterations());
    state.counters["bare_us"] = benchmark::Counter(bareTotal * 1e6 / state.iterations());
    state.counters["ratio"] = benchmark::Counter(bareTotal > 0 ? editorTotal / bareTotal : 0);
}

void BM_StartupDiscovery(benchmark::State& state)
{
    const std::vector<std::string> lines = DiscoveryLines();
    Compare(
        state,
        [](Rig& rig) {
            bool ok = rig.frame->CheckFirmware() && rig.frame->ReadModuleCatalog() && rig.frame->ReadPresetCatalog();
            benchmark::DoNotOptimize(ok);
        },
        [&lines](Rig& rig) {
            for (const std::string& line : lines) benchmark::DoNotOptimize(rig.bare->Query(line));
        });
}
BENCHMARK(BM_StartupDiscovery)->Unit(benchmark::kMicrosecond);

void BM_QueryRoundTrip(benchmark::State& state)
{
    Compare(
        state,
        [](Rig& rig) {
            CString reply;
            rig.frame->Query("*OPC?", reply);
            benchmark::DoNotOptimize(reply);
        },
        [](Rig& rig) { benchmark::DoNotOptimize(rig.bare->Query("*OPC?")); });
}
BENCHMARK(BM_QueryRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

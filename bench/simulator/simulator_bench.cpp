// The simulated instrument against the least a server can do, side by side (A B A B ...):
//   - round trips on one connection: the simulated RK950 against a trivial line server that
//     answers every line with a fixed reply, for a plain and a compound query;
//   - a connection's whole life (connect, one query, close) against the same trivial server;
//   - files written with "mmem:data" into a store that already holds 5000 files against the
//     same writes into an empty store.
// Each line ends with the median of the pair ratios (min and max before it).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/support/line_client.h"
#include "bench/support/pairs.h"
#include "simulator/net.h"
#include "simulator/simulator.h"

namespace fs = std::filesystem;

namespace {

// Answers every line it receives with "20", one connection after the other, on the same
// socket helpers as the simulator.
class TrivialServer {
public:
    explicit TrivialServer(const char* address) : listen_(rk950sim::net::Listen(address, 5000))
    {
        if (listen_.valid()) thread_ = std::thread([this] { Run(); });
    }
    ~TrivialServer()
    {
        stop_.Signal();
        if (thread_.joinable()) thread_.join();
    }
    bool ok() const { return listen_.valid(); }

private:
    void Run()
    {
        for (;;) {
            rk950sim::net::Fd c = rk950sim::net::Accept(listen_.get(), stop_);
            if (!c.valid()) return;
            char buf[4096];
            for (;;) {
                long n = rk950sim::net::Receive(c.get(), buf, sizeof buf, stop_);
                if (n <= 0) break;
                for (long i = 0; i < n; ++i)
                    if (buf[i] == '\n' && !rk950sim::net::SendAll(c.get(), "20\n", 3, stop_)) break;
            }
        }
    }
    rk950sim::net::Fd listen_;
    rk950sim::net::Waker stop_;
    std::thread thread_;
};

double Queries(const char* address, const std::string& query, int count)
{
    pairs::LineClient c(address, 5000);
    if (!c.ok()) return -1;
    std::string reply;
    return pairs::Seconds([&] {
        for (int i = 0; i < count; ++i)
            if (!c.Query(query, reply)) return;
    });
}

double Connections(const char* address, int count)
{
    bool ok = true;
    double t = pairs::Seconds([&] {
        for (int i = 0; i < count && ok; ++i) {
            pairs::LineClient c(address, 5000);
            std::string reply;
            ok = c.ok() && c.Query("*OPC?", reply);
        }
    });
    return ok ? t : -1;
}

// Writes `count` files of 1 KiB (the same names each run) and waits for the last one.
double Writes(const char* address, int count)
{
    pairs::LineClient c(address, 5000);
    if (!c.ok()) return -1;
    const std::string data(1024, 'd');
    std::string reply;
    double t = pairs::Seconds([&] {
        for (int i = 0; i < count; ++i) c.Send("mmem:data \"/F0:/CPU/W" + std::to_string(i) + ".BIN\",#41024" + data);
        c.Query("*OPC?;:SYST:ERR?", reply);
    });
    return reply == "1;0,\"No error\"" ? t / count : -1;
}

std::unique_ptr<rk950sim::Instrument> Start(const char* address, const fs::path& store = {})
{
    rk950sim::Config cfg;
    cfg.address = address;
    cfg.ftp = false;
    cfg.storeDir = store;
    cfg.logLimit = 0;
    auto inst = std::make_unique<rk950sim::Instrument>(cfg);
    if (!inst->Start()) {
        std::fprintf(stderr, "cannot start the instrument on %s: %s\n", address, inst->StartError().c_str());
        return nullptr;
    }
    return inst;
}

}  // namespace

int main()
{
    pairs::HoldOnOneProcessor();
    const int pairCount = 31;
    TrivialServer trivial("127.0.11.201");
    auto inst = Start("127.0.11.200");
    if (!trivial.ok() || !inst) return 1;

    auto r = pairs::Compare(
        pairCount, [] { return Queries("127.0.11.200", "DISP:CONT?", 200); },
        [] { return Queries("127.0.11.201", "DISP:CONT?", 200); });
    pairs::Report("round trip, plain query (200 per run)", "simulator", "trivial server", r, pairs::Milli);
    r = pairs::Compare(
        pairCount,
        [] {
            return Queries("127.0.11.200", "SENS:ROSC:FRAME1:FREQ?;CAT?;:SENS:ROSC:FRAME2:FREQ?;CAT?;:DISP:CONT?", 200);
        },
        [] {
            return Queries("127.0.11.201", "SENS:ROSC:FRAME1:FREQ?;CAT?;:SENS:ROSC:FRAME2:FREQ?;CAT?;:DISP:CONT?", 200);
        });
    pairs::Report("round trip, compound query (200 per run)", "simulator", "trivial server", r, pairs::Milli);
    r = pairs::Compare(
        pairCount, [] { return Connections("127.0.11.200", 50); }, [] { return Connections("127.0.11.201", 50); });
    pairs::Report("connect, one query, close (50 per run)", "simulator", "trivial server", r, pairs::Milli);

    // Two stores: one holding 5000 files of 1 KiB, one empty.
    const fs::path base = fs::temp_directory_path() / "rk950sim-bench";
    fs::remove_all(base);
    fs::create_directories(base / "full/CPU/MANY");
    fs::create_directories(base / "empty");
    const std::string kib(1024, 'f');
    for (int i = 0; i < 5000; ++i) std::ofstream(base / "full/CPU/MANY" / ("F" + std::to_string(i) + ".BIN")) << kib;
    auto full = Start("127.0.11.202", base / "full");
    auto empty = Start("127.0.11.203", base / "empty");
    if (!full || !empty) return 1;
    r = pairs::Compare(
        pairCount, [] { return Writes("127.0.11.202", 50); }, [] { return Writes("127.0.11.203", 50); });
    pairs::Report("mmem:data of 1 KiB into a store of 5000 files", "full store", "empty store", r, pairs::Micro,
                  "/file");
    full.reset();
    empty.reset();
    fs::remove_all(base);
    return r.ok ? 0 : 1;
}

// Queries answered per second for one client: a plain query, a compound query, and a
// "mmem:data?" block of a preset file's size.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>

#include "simulator/simulator.h"

namespace {

class Link {
public:
    Link(const std::string& address, uint16_t port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    }
    ~Link() { ::close(fd_); }
    bool ok() const { return ok_; }
    // Sends a query and reads its reply line; a reply that is a definite-length block is read
    // by its byte count, since its data may hold line ends of its own.
    bool Query(const std::string& line)
    {
        if (::send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return false;
        std::string reply;
        for (;;) {
            ssize_t n = ::recv(fd_, buf_, sizeof buf_, 0);
            if (n <= 0) return false;
            reply.append(buf_, static_cast<size_t>(n));
            if (reply[0] == '#' && reply.size() >= 2) {
                size_t digits = static_cast<size_t>(reply[1] - '0');
                if (reply.size() < 2 + digits) continue;
                size_t total = 2 + digits + std::stoul(reply.substr(2, digits)) + 1;
                if (reply.size() >= total) return true;
            } else if (reply.back() == '\n') {
                return true;
            }
        }
    }

private:
    int fd_ = -1;
    bool ok_ = false;
    char buf_[65536];
};

void Run(benchmark::State& state, const std::string& query)
{
    rk950sim::Config cfg;
    cfg.address = "127.0.2.250";
    cfg.ftp = false;
    rk950sim::Instrument inst(cfg);
    if (!inst.Start()) {
        state.SkipWithError("cannot start the instrument on 127.0.2.250");
        return;
    }
    Link link(cfg.address, cfg.scpiPort);
    if (!link.ok()) {
        state.SkipWithError("cannot connect");
        return;
    }
    for (auto _ : state)
        if (!link.Query(query)) state.SkipWithError("no reply");
    state.SetItemsProcessed(state.iterations());
}

void BM_SimpleQuery(benchmark::State& state)
{
    Run(state, "DISP:CONT?\r\n");
}
void BM_CompoundQuery(benchmark::State& state)
{
    Run(state, "SENS:ROSC:FRAME1:FREQ?;CAT?;:SENS:ROSC:FRAME2:FREQ?;CAT?;:DISP:CONT?\r\n");
}
void BM_PresetFileBlock(benchmark::State& state)
{
    // A seeded preset file: a few hundred bytes, as the backup reads them.
    Run(state, "mmem:data? \"/F0:/CPU/PRESET/MSTATE.P01\"\r\n");
}

}  // namespace

BENCHMARK(BM_SimpleQuery)->UseRealTime();
BENCHMARK(BM_CompoundQuery)->UseRealTime();
BENCHMARK(BM_PresetFileBlock)->UseRealTime();

BENCHMARK_MAIN();

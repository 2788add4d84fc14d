// rk950-sim: a simulated RK950 on the network, for trying the programs without an instrument.
//   rk950-sim [--address A] [--module NAME:SLOT[:HW:SW]]... [--modules LIST] [--store DIR] [--firmware V]
//             [--scpi-port N] [--ftp-port N] [--no-ftp] [--ftp-user U] [--ftp-password P]
// Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "simulator/simulator.h"
#include "simulator/text.h"

namespace {

void Usage()
{
    std::fprintf(stderr,
                 "usage: rk950-sim [--address A] [--module NAME:SLOT[:HW:SW]]... [--modules M1,M2,...]\n"
                 "                 [--store DIR]\n"
                 "                 [--firmware V] [--scpi-port N] [--ftp-port N] [--no-ftp]\n"
                 "                 [--ftp-user U] [--ftp-password P]\n"
                 "--store keeps the file store and presets in DIR (seeded when empty; default: a temporary\n"
                 "folder removed at exit). Without --module the instrument holds a KU9, SKN9, YJQB9 and NAV9 in slots "
                 "1 to 4.\nEach --module NAME:SLOT adds a board; HW:SW replace the versions of its table.\n");
}

// The range is checked before the narrowing cast, which would otherwise turn 65536 into 0. On
// failure port keeps its old value; 0 is accepted.
bool ParsePort(const std::string& s, uint16_t& port)
{
    auto v = rk950sim::text::ParseInteger(s);
    if (!v || *v < 0 || *v > 65535) return false;
    port = static_cast<uint16_t>(*v);
    return true;
}

}  // namespace

// Exits with 0 after help or a normal stop, 1 when the instrument cannot start and 2 for a bad
// command line.
int main(int argc, char** argv)
{
    rk950sim::Config cfg;
    std::vector<rk950sim::ModuleInfo> modules;
    bool modulesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read that value as an option. Returns false when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        // Options without a value must be tested before value(v) below, which consumes the next
        // argument for every other word, known or not.
        if (a == "--no-ftp") {
            cfg.ftp = false;
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (!value(v)) {
            Usage();
            return 2;
        } else if (a == "--address") {
            cfg.address = v;
        } else if (a == "--store") {
            cfg.storeDir = v;
        } else if (a == "--firmware") {
            cfg.cpuSw = v;
        } else if (a == "--ftp-user") {
            cfg.ftpUser = v;
        } else if (a == "--ftp-password") {
            cfg.ftpPassword = v;
        } else if (a == "--scpi-port") {
            // The comma operator prints the usage text and then yields 2 as the exit status.
            if (!ParsePort(v, cfg.scpiPort)) return Usage(), 2;
        } else if (a == "--ftp-port") {
            if (!ParsePort(v, cfg.ftpPort)) return Usage(), 2;
        } else if (a == "--module" || a == "--modules") {
            // --module takes one board, --modules a comma-separated list ("" for none).
            for (const std::string& item : rk950sim::text::Split(v, ',')) {
                if (item.empty()) continue;
                auto parts = rk950sim::text::Split(item, ':');
                // "KU9" alone has one part, so slot stays empty and the item is refused.
                // "KU9:2:1.0:1.1" has four: name, slot 2, hardware and software version; a fifth
                // is refused.
                auto slot = parts.size() >= 2 ? rk950sim::text::ParseInteger(parts[1]) : std::nullopt;
                if (!slot || *slot < 1 || *slot > 4 || parts.size() > 4) {
                    std::fprintf(stderr, "rk950-sim: bad module \"%s\" (NAME:SLOT[:HW:SW], slot 1 to 4)\n",
                                 item.c_str());
                    return 2;
                }
                modules.push_back({parts[0], static_cast<int>(*slot), parts.size() > 2 ? parts[2] : "",
                                   parts.size() > 3 ? parts[3] : ""});
            }
            // Set even when the list was empty, so that --modules "" replaces the default boards
            // with none; testing modules.empty() could not tell this from no option at all.
            modulesGiven = true;
        } else {
            Usage();
            return 2;
        }
    }
    if (modulesGiven) cfg.modules = modules;

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    auto inst = std::make_unique<rk950sim::Instrument>(cfg);
    bool started = inst->Start();
    // Only a start error that mentions a port leads to a second try, and only while FTP is on;
    // other failures go straight to the error exit.
    if (!started && cfg.ftp && inst->StartError().find("port") != std::string::npos) {
        // Ports below 1024 need root; the command side alone is still worth running.
        std::fprintf(stderr, "rk950-sim: cannot listen on FTP port %u; running without FTP (see --ftp-port)\n",
                     cfg.ftpPort);
        cfg.ftp = false;
        // The assignment destroys the failed instrument before the new one starts.
        inst = std::make_unique<rk950sim::Instrument>(cfg);
        started = inst->Start();
    }
    if (!started) {
        std::fprintf(stderr, "rk950-sim: %s\n", inst->StartError().c_str());
        return 1;
    }
    std::printf("rk950-sim: SCPI on %s:%u", cfg.address.c_str(), cfg.scpiPort);
    if (cfg.ftp) std::printf(", FTP on %s:%u (user %s)", cfg.address.c_str(), cfg.ftpPort, cfg.ftpUser.c_str());
    const rk950sim::ModuleTable* cpu = rk950sim::FindModuleTable("CPU");
    // The version shown is the --firmware value if given, else that of the CPU table, else "?".
    std::printf("\nrk950-sim: file store %s\nrk950-sim: CPU:0 firmware %s", inst->StoreDir().c_str(),
                !cfg.cpuSw.empty() ? cfg.cpuSw.c_str()
                : cpu              ? cpu->sw.c_str()
                                   : "?");
    for (const auto& m : cfg.modules) std::printf(", %s:%d", m.name.c_str(), m.slot);
    std::printf("\nrk950-sim: running; stop with Ctrl+C\n");
    // Output to a pipe or file is buffered, so without the flush these lines could stay unseen
    // while sigwait blocks.
    std::fflush(stdout);

    int sig = 0;
    // Stop runs here on the main thread, not in a signal handler. Both signals stay blocked, so a
    // second Ctrl+C during Stop does not cut it short.
    sigwait(&set, &sig);
    inst->Stop();
    std::printf("rk950-sim: stopped\n");
    return 0;
}

// fault-proxy: the tests' fault proxy as a program of its own, for trying the programs by hand
// against a simulated instrument whose replies go wrong when asked to. Test support only.
//
//   fault-proxy LISTEN_ADDRESS TARGET_ADDRESS [PORT]
//
// Listens on LISTEN_ADDRESS:PORT (5000 by default) and passes every connection on to
// TARGET_ADDRESS:PORT. Commands, one a line on standard input, arm a fault from the next reply on:
//   late N MS   the next N replies come MS milliseconds late
//   lose N      the next N replies never come
//   silence     no reply comes any more
//   none        replies pass again (late ones still held are let go)
// It ends at the end of its input.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/faults/fault_proxy.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: fault-proxy LISTEN_ADDRESS TARGET_ADDRESS [PORT]\n");
        return 2;
    }
    const uint16_t port = argc == 4 ? static_cast<uint16_t>(std::stoi(argv[3])) : 5000;
    faulttest::FaultProxy proxy(argv[1], port, argv[2], port);
    if (!proxy.Start()) {
        std::fprintf(stderr, "fault-proxy: cannot listen on %s:%u\n", argv[1], port);
        return 1;
    }
    std::printf("fault-proxy: %s:%u -> %s:%u\n", argv[1], port, argv[2], port);
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string what;
        int count = 1, ms = 0;
        in >> what >> count >> ms;
        if (what == "late") {
            proxy.SetLateMs(ms);
            proxy.Arm(faulttest::Fault::LateReply, 0, count);
        } else if (what == "lose") {
            proxy.Arm(faulttest::Fault::LostReplies, 0, count);
        } else if (what == "silence") {
            proxy.Arm(faulttest::Fault::Silence);
        } else if (what == "none") {
            proxy.ReleaseLate();
            proxy.Arm(faulttest::Fault::None);
        } else {
            std::fprintf(stderr, "fault-proxy: unknown command \"%s\"\n", line.c_str());
            continue;
        }
        std::printf("fault-proxy: %s\n", line.c_str());
        std::fflush(stdout);
    }
    proxy.Stop();
    return 0;
}

// The KU9 audio generator: eight test-tone channels, the audio word length, the audio-video
// sync against one of the mainframe's frame resets, and the audio timing against that reset.
// The frame-reset rates themselves are the mainframe's (modules/cpu.cpp).
#include <string>

#include "simulator/module_table.h"

RK950SIM_MODULE(ku9)
{
    rk950sim::ModuleTable t;
    t.name = "KU9";
    t.hw = "1.0";
    t.sw = "1.1";
    // A freshly powered module: every channel a 1 kHz tone at -20 dBFS, channel 2 a 400 Hz
    // tone (a common left/right identification), no click, 24-bit words, free run.
    for (int ch = 1; ch <= 8; ++ch) {
        const std::string head = "OUTP:AUD:CHAN" + std::to_string(ch) + ":";
        t.params.push_back({head + "AMPL", "-20", -60, 0});
        // Hz as the module reports it: -1 inactive, 0 silence, else a tone up to 20 kHz.
        t.params.push_back({head + "FREQ", ch == 2 ? "400.000" : "1000.000", -1, 20000});
        t.params.push_back({head + "CLIC", "0", 0, 4});
    }
    t.params.push_back({"OUTP:AUD:NBIT", "24", {"20", "24"}});
    t.params.push_back({"OUTP:AUD:SYNC", "FREE", {"FREE", "FRAME_ONE", "FRAME_TWO"}});
    // Audio timing in microseconds against the chosen frame reset.
    t.params.push_back({"SENS:CORR:MDEL", "0", -160000, 160000});
    return t;
}

// The SKN9 analog genlock: the genlock source with its timing, lock-loss action and CW frame
// reset, and three black outputs with standard, signal and timing. Output 3 carries black burst
// or an HD tri-level sync, whose standard the other modules' editors read for the HD clock family.
#include <string>

#include "simulator/module_table.h"

RK950SIM_MODULE(skn9)
{
    rk950sim::ModuleTable t;
    t.name = "SKN9";
    t.hw = "1.1";
    t.sw = "2.0";
    const std::vector<std::string> sd = {"NTSC", "PAL", "NTSC_NSU"};
    const std::vector<std::string> hd = {"HD1080_60I",  "HD1080_59I", "HD1080_50I", "HD1080_24SF", "HD1080_23SF",
                                         "HD1080_30P",  "HD1080_29P", "HD1080_25P", "HD1080_24P",  "HD1080_23P",
                                         "HD720_60P",   "HD720_59P",  "HD720_50P"};
    std::vector<std::string> out2 = sd;
    out2.push_back("HDSY");
    std::vector<std::string> out3 = {"BB"};
    out3.insert(out3.end(), hd.begin(), hd.end());
    const std::vector<std::string> signal = {"BB", "BB_FREF", "BB_NO_FREF"};
    t.params = {
        // Genlock: internal, or an external reference (burst or sync of a standard) or CW.
        {"INP:SOUR", "INT", {"INT", "EXT"}},
        {"INP:SEL", "REF", {"REF", "CW"}},
        {"INP:REF:STAN", "NBUR", {"NBUR", "PBUR", "N318M", "PSYN", "NSYN", "HDSY"}},
        // The HD sync format found on the reference input ("NONE" while there is none).
        rk950sim::Param::QueryOnly("INP:REF:HDSY", "HD1080_59I"),
        {"INP:LLOS:ACT", "INT", {"INT", "STA"}},
        // CW frame reset in Hz; 0 keeps composite timing.
        {"INP:CWAV:FRAM", "0.000", 0, 15},
        // Genlock timing: lines and microseconds (the longest line is 64 us).
        {"SOUR:CORR:MDEL:VERT", "0", -1250, 1250},
        {"SOUR:CORR:MDEL:HOR", "0.0000", -64, 64},
        {"OUTP1:STAN", "NTSC", sd},
        {"OUTP1:SIGN", "BB", signal},
        {"OUTP2:STAN", "PAL", out2},
        {"OUTP2:SIGN", "BB", signal},
        {"OUTP3:STAN", "BB", out3},
    };
    for (int n = 1; n <= 3; ++n) {
        const std::string head = "SENS" + std::to_string(n) + ":CORR:MDEL:";
        t.params.push_back({head + "VERT", "0", -1250, 1250});
        t.params.push_back({head + "HOR", "0.0000", -64, 64});
    }
    return t;
}

#include "simulator/video_generator.h"

namespace rk950sim {

namespace {
// A signal file's content: what the module would play, here only its name.
std::string Content(const std::string& name)
{
    return "RK950 test data: " + name + "\n";
}
}  // namespace

std::vector<std::pair<std::string, std::string>> VideoGeneratorFiles(const std::string& module,
                                                                      const std::vector<std::string>& groups)
{
    std::vector<std::pair<std::string, std::string>> files;
    auto add = [&](const std::string& path) { files.emplace_back(module + "/" + path, Content(path)); };
    auto folder = [&](const std::string& path) { files.emplace_back(module + "/" + path + "/", ""); };

    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string root = "SIGNAL/" + groups[g] + "/";
        if (g + 1 == groups.size() && groups.size() > 1) {
            // A format whose sets are only the module's own: it lists no signal set.
            add(root + "BARS/100`h75^BARS.cmp");
            folder(root + "APL");
            continue;
        }
        add(root + "BARS/100`h75^BARS.cmp");
        add(root + "BARS/75`h0^BARS.cmp");
        add(root + "APL/APL^10.cmp");
        add(root + "COLOR/COLOR^BARS.cmp");
        add(root + "COLOR/SMPTE`hBARS.cmp");
        add(root + "COLOR/Y`sC^RAMP.cmp");
        add(root + "COLOR/RED^FIELD.CMP");
        add(root + "LINEARITY/5^STEP.cmp");
        add(root + "LINEARITY/10^STEP.cmp");
        add(root + "LINEARITY/RAMP.cmp");
        add(root + "LINEARITY/README.txt");
        add(root + "MULTIBURST/MULTIBURST.cmp");
        add(root + "MULTIBURST/SWEEP^0`h6^MHZ.cmp");
        add(root + "CROSS`h1/CROSS^HATCH.cmp");
        add(root + "TIMING/16`c9^FRAME.cmp");
        add(root + "TIMING/PLUGE.cmp");
        folder(root + "USER");
    }
    add("PICTURE/NATURE/LAKE.pic");
    add("PICTURE/NATURE/CITY^NIGHT.pic");
    add("PICTURE/NATURE/SUN`hSET.pic");
    add("PICTURE/PEOPLE/FACE^1.pic");
    add("PICTURE/PEOPLE/GROUP`c4.pic");
    add("PICTURE/CHARTS/RESOLUTION.pic");
    folder("PICTURE/USER");
    add("LOGO/RK950.lgo");
    add("LOGO/STATION`h1.lgo");
    add("LOGO/TEST^CARD.lgo");
    add("LOGO/NOTES.txt");
    return files;
}

std::vector<Param> VideoOverlayParams()
{
    return {
        {"OUTP1:MOV:HOR", "0", -252, 252},
        {"OUTP1:MOV:VERT", "0", -252, 252},
        {"OUTP1:MOV:PER", "1", 1, 60},
        {"OUTP1:MOV:RAND:STAT", "0", {"0", "1"}},
        {"OUTP1:LOGO:POS:HOR", "80.0", 0, 100},
        {"OUTP1:LOGO:POS:VERT", "10.0", 0, 100},
        {"OUTP1:LOGO:STAT", "1", {"0", "1"}},
        {"OUTP1:LOGO:SEL", "\"RK950.lgo\""},
        {"OUTP1:TEXT:POS:HOR", "10", 0, 100},
        {"OUTP1:TEXT:POS:VERT", "85", 0, 100},
        {"OUTP1:TEXT:STAT", "0", {"0", "1"}},
        {"OUTP1:TEXT:DATA", "\"RK950\""},
        {"OUTP1:CIRC:STAT", "0", {"0", "1"}},
        {"OUTP1:CIRC:DIAM", "50", 0, 100},
        {"OUTP1:CIRC:POS:HOR", "50", 0, 100},
        {"OUTP1:CIRC:POS:VERT", "50", 0, 100},
    };
}

std::vector<Param> EmbeddedAudioParams(int output)
{
    const std::string out = "OUTP" + std::to_string(output) + ":EAUD:";
    std::vector<Param> params;
    for (int g = 1; g <= 4; ++g) {
        const std::string head = out + "GRO" + std::to_string(g) + ":";
        params.push_back({head + "STAT", g == 1 ? "1" : "0", {"0", "1"}});
        params.push_back({head + "NBIT", "24", {"20", "24"}});
        params.push_back({head + "PRE", "OFF", {"OFF", "CD", "CCIT"}});
        params.push_back({head + "SAMPLI", "FRAM", {"FRAM", "NOFR", "ASYN"}});
    }
    for (int ch = 1; ch <= 16; ++ch) {
        const std::string head = out + "CHAN" + std::to_string(ch) + ":";
        params.push_back({head + "AMPL", "-20", -60, 0});
        // Hz: -1 inactive, 0 silence, else a tone; channel 2 of each group the 400 Hz tone of
        // a left/right identification.
        params.push_back({head + "FREQ", ch % 4 == 2 ? "400" : "1000", -1, 20000});
        params.push_back({head + "CLIC", "0", 0, 4});
    }
    return params;
}

}  // namespace rk950sim

// The YWQZ9 3G HD video generator: output mode, format and sample structure, the test signal
// (a file of its signal list or one of eight zoneplates), timing, moving picture, video
// components, one ANC packet with its user data words, time code, eight embedded-audio groups,
// the zoneplate coefficients and the module's status.
//
// The compound "...:DAT?" queries and the status replies are built from the single settings, so
// they always answer what was last set, however it was set.
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "simulator/module_table.h"
#include "simulator/text.h"

namespace {
using rk950sim::CommandContext;
using rk950sim::Param;

constexpr const char* kBadValue = "-224,\"Illegal parameter value\"";
// "1" while the packet's user data words are being built: after a clear, or a chunk that
// announced more.
constexpr const char* kBuilding = "SIM:ANC:UDW:BUILDING";

const std::vector<std::string> kModes = {"MD_1080_HD",  "MD_720_HD",   "MODE_3GA",     "MD_720_3GA", "MODE_3GA_2K",
                                         "MODE_3GB",    "MODE_3GB_2K", "MD_2X1080_HD", "MD_2X720_HD"};
const std::vector<std::string> kStandards = {
    "HD1080_50P",  "HD1080_59P",  "HD1080_60P",  "HD1080_23P",  "HD1080_23SF", "HD1080_24P",  "HD1080_24SF",
    "HD1080_25P",  "HD1080_25SF", "HD1080_29P",  "HD1080_29SF", "HD1080_30P",  "HD1080_30SF", "HD1080_50I",
    "HD1080_59I",  "HD1080_60I",  "TK1080_23P",  "TK1080_24P",  "TK1080_25P",  "TK1080_29P",  "TK1080_30P",
    "TK1080_23SF", "TK1080_24SF", "TK1080_25SF", "TK1080_29SF", "TK1080_30SF", "HD720_50P",   "HD720_5994P",
    "HD720_60P",   "HD720_2398P", "HD720_24P",   "HD720_25P",   "HD720_2997P", "HD720_30P"};
const std::vector<std::string> kSamples = {"YCB422_10B", "GBR444_10B", "GBR444A_10B", "YCB444_10B", "YCB444A_10B",
                                           "GBR444_12B", "YCB444_12B", "YCB422_12B",  "YCB422A_12B", "XYZ444_12B"};
const std::vector<std::string> kAlpha = {"COPY_YG", "FF_0P",  "FF_10P", "FF_20P", "FF_30P", "FF_40P",
                                         "FF_50P",  "FF_60P", "FF_70P", "FF_80P", "FF_90P", "FF_100P"};
// "FILE" while a signal of the list is loaded.
const std::vector<std::string> kSignals = {"ZP_CIRCLE", "ZP_DIAG",   "ZP_HSINE",    "ZP_HSWEEP", "ZP_VSINE",
                                           "ZP_VSWEEP", "ZP_1_CUSTOM", "ZP_2_CUSTOM", "FILE"};
// The signal files of the module, in the order of its list.
const std::vector<std::string> kSignalFiles = {"100% Color Bars", "75% Color Bars", "SMPTE Bars",  "Multiburst",
                                               "Ramp",            "Pluge",          "Checkerboard", "Crosshatch"};

const std::vector<std::string> kZoneHeaders = {"AMPL", "FREQ", "KX", "KXSQ", "KXY", "KY",
                                               "KYSQ", "K",    "KXT", "KYT",  "KT",  "KTSQ"};

std::string Get(const CommandContext& c, const std::string& header)
{
    auto it = c.state.find(header);
    return it == c.state.end() ? std::string() : it->second;
}

int Int(const std::string& text)
{
    return std::atoi(text.c_str());
}

// A value the instrument takes as "#H1F" or as a decimal number.
int HexOrDecimal(const std::string& text)
{
    if (text.size() > 2 && (text[0] == '#') && (text[1] == 'H' || text[1] == 'h')) {
        return static_cast<int>(std::strtol(text.c_str() + 2, nullptr, 16));
    }
    return Int(text);
}

std::string Hex(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", value);
    return buffer;
}

std::string Unquoted(std::string text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

int IndexIn(const std::vector<std::string>& list, const std::string& value)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) return static_cast<int>(i);
    }
    return 0;
}

// The zoneplate phase coefficient's limit, in cycles.
constexpr double kPhase = 0.4999847412109375;

// "field1,field2": the ANC packet's line in each field, within the longest raster.
Param Lines(const char* header, const char* value)
{
    Param p(header, value, 1, 1125);
    p.fields.push_back(p.fields.front());
    return p;
}

// The raster the zoneplate limits are computed from, by output format: active samples per line
// and frames per second. The 720 formats take the figures of the 1080 format at the same place
// of the HD list (the zoneplate's limits were laid down for the 1080 rasters only).
struct Raster {
    const char* standard;
    double samples;
    double rate;
};
const double k1001 = 1.001;
const Raster kRasters[] = {
    {"HD1080_50P", 1920, 50},          {"HD1080_59P", 1920, 60 / k1001}, {"HD1080_60P", 1920, 60},
    {"HD1080_23P", 1920, 24 / k1001},  {"HD1080_23SF", 1920, 24 / k1001}, {"HD1080_24P", 1920, 24},
    {"HD1080_24SF", 1920, 24},         {"HD1080_25P", 1920, 25},          {"HD1080_25SF", 1920, 25},
    {"HD1080_29P", 1920, 30 / k1001},  {"HD1080_29SF", 1920, 30 / k1001}, {"HD1080_30P", 1920, 30},
    {"HD1080_30SF", 1920, 30},         {"HD1080_50I", 1920, 25},          {"HD1080_59I", 1920, 30 / k1001},
    {"HD1080_60I", 1920, 30},          {"TK1080_23P", 2048, 24 / k1001},  {"TK1080_24P", 2048, 24},
    {"TK1080_25P", 2048, 25},          {"TK1080_29P", 2048, 30 / k1001},  {"TK1080_30P", 2048, 30},
    {"TK1080_23SF", 2048, 24 / k1001}, {"TK1080_24SF", 2048, 24},         {"TK1080_25SF", 2048, 25},
    {"TK1080_29SF", 2048, 30 / k1001}, {"TK1080_30SF", 2048, 30},         {"HD720_50P", 1920, 25},
    {"HD720_5994P", 1920, 30 / k1001}, {"HD720_60P", 1920, 30},           {"HD720_2398P", 1920, 24 / k1001},
    {"HD720_24P", 1920, 24 / k1001},   {"HD720_25P", 1920, 24},           {"HD720_2997P", 1920, 24},
    {"HD720_30P", 1920, 25},
};

// The zoneplate coefficients' limits (± each) for a raster of w active samples, h active
// lines and r frames per second, in the order of kZoneHeaders from KX on (K excepted); the
// frequency's limit by the zoneplate kind is computed from them.
struct ZoneLimits {
    double kx, kx2, kxy, ky, ky2, kxt, kyt, kt, kt2;
};
ZoneLimits ZoneplateLimits(double w, double h, double r)
{
    const double a = w / h;
    return {w * 32767 / (a * 65536),
            w * w * 32767 / (a * (a * 8388608)),
            h * w * 32767 / (a * 16777216),
            h * 32767 / 65536.0,
            h * h * 32767 / 8388608.0,
            w * r * 32767 / (a * 65536),
            r * h * 32767 / 65536.0,
            r * 32767 / 65536.0,
            r * r * 32767 * 2 / 65536.0};
}

void Limit(rk950sim::ModuleTable& t, const std::string& condition, const std::string& header, double max)
{
    t.when.push_back({condition, Param(header, "", -max, max)});
}

// What the module's settings take by its other settings: the sample structures of each output
// mode (and, in the 3G 1080 modes, of the 50, 59.94 and 60 Hz progressive formats), and the
// zoneplate limits of the output format and zoneplate kind.
void AddDependentLimits(rk950sim::ModuleTable& t)
{
    t.when.push_back({"OUTP1:MOD=MD_1080_HD|MD_720_HD|MD_2X1080_HD|MD_2X720_HD", Param("OUTP1:SAMP", "", {"YCB422_10B"})});
    t.when.push_back({"OUTP1:MOD=MODE_3GA|MODE_3GB,OUTP1:STAN=HD1080_50P|HD1080_59P|HD1080_60P",
                      Param("OUTP1:SAMP", "", {"YCB422_10B"})});
    t.when.push_back({"OUTP1:MOD=MODE_3GA|MODE_3GB|MD_720_3GA",
                      Param("OUTP1:SAMP", "",
                            {"GBR444_10B", "GBR444A_10B", "YCB444_10B", "YCB444A_10B", "GBR444_12B", "YCB444_12B",
                             "YCB422_12B", "YCB422A_12B"})});
    t.when.push_back({"OUTP1:MOD=MODE_3GA_2K|MODE_3GB_2K", Param("OUTP1:SAMP", "", {"GBR444_12B", "XYZ444_12B"})});

    auto add = [&t](const std::string& condition, double w, double h, double r) {
        const ZoneLimits l = ZoneplateLimits(w, h, r);
        const std::pair<const char*, double> rows[] = {
            {"OUTP1:ZONE:KX", l.kx},   {"OUTP1:ZONE:KXSQ", l.kx2}, {"OUTP1:ZONE:KXY", l.kxy},
            {"OUTP1:ZONE:KY", l.ky},   {"OUTP1:ZONE:KYSQ", l.ky2}, {"OUTP1:ZONE:KXT", l.kxt},
            {"OUTP1:ZONE:KYT", l.kyt}, {"OUTP1:ZONE:KT", l.kt},    {"OUTP1:ZONE:KTSQ", l.kt2}};
        for (const auto& [header, max] : rows) Limit(t, condition, header, max);
        // The top frequency, by zoneplate kind: the diagonal and the horizontal ones in their own
        // terms, the vertical sweep as KY2, every other kind as KY.
        const std::string kind = condition + ",OUTP1:SYNT:SIGN=";
        Limit(t, kind + "ZP_DIAG", "OUTP1:ZONE:FREQ", l.kx * 1.414214);
        Limit(t, kind + "ZP_HSINE", "OUTP1:ZONE:FREQ", r * w * l.kx * 1e-6);
        Limit(t, kind + "ZP_HSWEEP", "OUTP1:ZONE:FREQ", r * w * l.kx2 * 1e-6);
        Limit(t, kind + "ZP_VSWEEP", "OUTP1:ZONE:FREQ", l.ky2);
        Limit(t, condition, "OUTP1:ZONE:FREQ", l.ky);
    };
    for (const Raster& r : kRasters) add(std::string("OUTP1:STAN=") + r.standard, r.samples, 1080, r.rate);
    // Rows of their own for the coefficients; while no format row holds, the limits of a raster
    // of 2200 x 1125 samples at 50 frames.
    const ZoneLimits l = ZoneplateLimits(2200, 1125, 50);
    const std::pair<const char*, double> rows[] = {
        {"OUTP1:ZONE:FREQ", l.ky}, {"OUTP1:ZONE:KX", l.kx},   {"OUTP1:ZONE:KXSQ", l.kx2}, {"OUTP1:ZONE:KXY", l.kxy},
        {"OUTP1:ZONE:KY", l.ky},   {"OUTP1:ZONE:KYSQ", l.ky2}, {"OUTP1:ZONE:KXT", l.kxt},  {"OUTP1:ZONE:KYT", l.kyt},
        {"OUTP1:ZONE:KT", l.kt},   {"OUTP1:ZONE:KTSQ", l.kt2}};
    for (const auto& [header, max] : rows) t.params.push_back(Param(header, "0.000000", -max, max));
}

void AddAudio(rk950sim::ModuleTable& t)
{
    for (char bank : {'A', 'B'}) {
        for (int g = 1; g <= 4; ++g) {
            const std::string group = std::string("OUTP1:EAUD:") + bank + "GRO" + std::to_string(g) + ":";
            t.params.push_back({group + "STAT", g == 1 && bank == 'A' ? "1" : "0", 0, 1});
            t.params.push_back({group + "SAMPLI", "FRAM", {"FRAM", "NOFR", "ASYN"}});
            for (int ch = 1; ch <= 4; ++ch) {
                const std::string channel = group + "CHAN" + std::to_string(ch) + ":";
                t.params.push_back({channel + "AMPL", "-20", -60, 0});
                t.params.push_back({channel + "FREQ", "1000.0", 10, 20000});
                t.params.push_back({channel + "CLIC", "0", 0, 4});
                t.params.push_back({channel + "MODE", "ACT", {"INAC", "ACT", "MUTE"}});
                t.params.push_back({channel + "ORIG", std::string(1, bank) + std::to_string(g) + "-" + std::to_string(ch)});
            }
        }
    }
}

// "A1:state,sampling,freq,ampl,click,mode,origin,... B4:...,"
std::string AudioData(const CommandContext& c)
{
    std::string reply = "\"";
    for (char bank : {'A', 'B'}) {
        for (int g = 1; g <= 4; ++g) {
            const std::string group = std::string("OUTP1:EAUD:") + bank + "GRO" + std::to_string(g) + ":";
            reply += std::string(1, bank) + std::to_string(g) + ":";
            reply += Get(c, group + "STAT") + ",";
            reply += std::to_string(IndexIn({"FRAM", "NOFR", "ASYN"}, Get(c, group + "SAMPLI"))) + ",";
            for (int ch = 1; ch <= 4; ++ch) {
                const std::string channel = group + "CHAN" + std::to_string(ch) + ":";
                reply += Get(c, channel + "FREQ") + "," + Get(c, channel + "AMPL") + "," + Get(c, channel + "CLIC") + ",";
                reply += std::to_string(IndexIn({"INAC", "ACT", "MUTE"}, Get(c, channel + "MODE"))) + ",";
                reply += Unquoted(Get(c, channel + "ORIG")) + ",";  // sent in quotes, answered bare
            }
        }
    }
    return reply + "\"";
}

std::string AncData(const CommandContext& c)
{
    const std::string lines = Get(c, "OUTP1:ANC:LIN");
    const size_t comma = lines.find(',');
    const std::string line1 = lines.substr(0, comma);
    const std::string line2 = comma == std::string::npos ? line1 : lines.substr(comma + 1);
    std::string reply = "\"" + line1 + "," + line2 + "," + Get(c, "OUTP1:ANC:SAMPLE") + ",";
    reply += std::string(Get(c, "OUTP1:ANC:VCH") == "CHRO" ? "1" : "0") + ",";
    reply += std::string(Get(c, "OUTP1:ANC:LOC") == "LINKB" ? "1" : "0") + ",";
    reply += std::string(Get(c, "OUTP1:ANC:PARI") == "AUTO" ? "1" : "0") + ",";
    reply += std::to_string(IndexIn({"DIS", "CONT", "SING"}, Get(c, "OUTP1:ANC:OUTM"))) + ",";
    reply += Hex(HexOrDecimal(Get(c, "OUTP1:ANC:DID"))) + "," + Hex(HexOrDecimal(Get(c, "OUTP1:ANC:SDID"))) + ",";
    reply += Hex(HexOrDecimal(Get(c, "OUTP1:ANC:CS:MAN"))) + "," + Get(c, "OUTP1:ANC:CS:AUTO:STAT") + ",";
    return reply + Get(c, "OUTP1:ANC:FIELD") + "\"";
}

// "OUTP1:ANC:UDW:PAYL more,\"w,w,...,\"": the words of one chunk; `more` is 1 when another
// chunk of the same packet follows, 0 for its last chunk. A chunk adds its words to the packet
// while one is being built (after "OUTP1:ANC:UDW:CLEA", which empties it, or a chunk marked
// 1); after a last chunk the next one starts a new packet.
std::optional<std::string> Payload(CommandContext& c)
{
    const std::string key = "OUTP1:ANC:UDW:PAYL";
    if (c.query) return "\"" + Get(c, key) + "\"";
    const size_t quote = c.args.find('"');
    if (quote == std::string::npos || c.args.back() != '"' || c.args.size() < quote + 2) {
        c.pushError(kBadValue);
        return std::nullopt;
    }
    const size_t comma = c.args.find(',');
    const std::string more = rk950sim::text::Trim(c.args.substr(0, std::min(comma, quote)));
    if (comma > quote || !rk950sim::text::ParseNumber(more)) {
        c.pushError(more.empty() ? "-109,\"Missing parameter\"" : "-104,\"Data type error\"");
        return std::nullopt;
    }
    if (more != "0" && more != "1") {
        c.pushError(kBadValue);
        return std::nullopt;
    }
    std::string words = c.args.substr(quote + 1, c.args.size() - quote - 2);
    std::string held = Get(c, kBuilding) == "1" ? Get(c, key) : std::string();
    size_t count = 0;
    for (char ch : held) count += ch == ',';
    for (char ch : words) count += ch == ',';
    if (count > 255) {
        c.pushError("-223,\"Too much data\"");
        return std::nullopt;
    }
    c.state[key] = held + words;
    c.state[kBuilding] = more;
    return std::nullopt;
}

std::string TimecodeData(const CommandContext& c)
{
    return "\"" + std::string(Get(c, "OUTP1:TIMEC:SOUR") == "TOD" ? "0" : "1") + "," + Get(c, "OUTP1:TIMEC:LTC:STAT") +
           "," + Get(c, "OUTP1:TIMEC:AVIT:STAT") + "," + Get(c, "OUTP1:TIMEC:DROP:STAT") + "," +
           Get(c, "OUTP1:TIMEC:INIT") + "\"";
}

std::string ZoneplateData(const CommandContext& c)
{
    std::string reply = "\"";
    for (const std::string& h : kZoneHeaders) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%f,", std::atof(Get(c, "OUTP1:ZONE:" + h).c_str()));
        reply += buffer;
    }
    for (const char* h : {"OUTP1:ZONE:VID:Y:STAT", "OUTP1:ZONE:VID:PB:STAT", "OUTP1:ZONE:VID:PR:STAT"}) {
        reply += Get(c, h) + ",";
    }
    reply += std::to_string(IndexIn({"SINE", "TRIA", "SQUA"}, Get(c, "OUTP1:ZONE:WAV"))) + ",";
    return reply + Get(c, "OUTP1:ZONE:TRES:STAT") + ",\"";
}

// Temperature, FPGA version, PLL and DDS states, the two CRC counters, then the four voltage
// monitors one after the other.
std::string DiagData(const CommandContext& c)
{
    return "\"41.5 C,FPGA Ver 2.10,PLL Lock Jit Low,DDS Lock,Y CRC " + Get(c, "DIAG:YCRC") + "YANC " +
           Get(c, "DIAG:YANC") + ",C CRC " + Get(c, "DIAG:CCRC") + "CANC " + Get(c, "DIAG:CANC") +
           ",+2.5V OK +3.3V OK +1.5V OK +1.8V OK\"";
}

// Generator: the output standard. Converter: "No Input Signal" without an input, else the input
// the module locked to.
std::string ConverterStatus(const CommandContext& c)
{
    if (Get(c, "OUTP1:SYNT:STATE") == "GEN") return "\"GEN:OUT:" + Get(c, "OUTP1:STAN") + "\"";
    const std::string input = Get(c, "SIM:CONV:INPUT");
    if (input.empty()) return "\"CONV:IN:NONE\"";
    return "\"CONV:IN:LOCK:" + input + "\"";
}

rk950sim::CustomCommand Reply(const std::string& header, std::string (*build)(const CommandContext&))
{
    return {header, [build](CommandContext& c) -> std::optional<std::string> {
                if (!c.query) {
                    c.pushError("-113,\"Undefined header\"");
                    return std::nullopt;
                }
                return build(c);
            }};
}

rk950sim::CustomCommand Action(const std::string& header, void (*act)(CommandContext&))
{
    return {header, [act](CommandContext& c) -> std::optional<std::string> {
                if (c.query) return std::string();
                act(c);
                return std::nullopt;
            }};
}
}  // namespace

RK950SIM_MODULE(ywqz9)
{
    rk950sim::ModuleTable t;
    t.name = "YWQZ9";
    t.hw = "1.0";
    t.sw = "1.3";

    std::string list = "\"";
    for (const std::string& name : kSignalFiles) list += name + ";" + name + ".sig;";
    list += "\"";

    t.params = {
        {"OUTP:TRI", "SYS_CLOCK", {"SYS_CLOCK", "PXL_CLOCK", "FRM_PULSE", "LINE_PULSE"}},
        {"OUTP1:SYNT:STATE", "GEN", {"GEN", "CONV"}},
        {"OUTP1:VPID:STAT", "1", 0, 1},
        {"OUTP1:MOD", "MODE_3GA", kModes},
        {"OUTP1:STAN", "HD1080_59P", kStandards},
        {"OUTP1:SAMP", "YCB422_10B", kSamples},
        {"OUTP1:SYNT:SIGN", "FILE", kSignals},
        {"OUTP1:SYNT:SIGN:LOAD", "\"100% Color Bars\""},
        Param::QueryOnly("OUTP1:SYNT:SIGN:LIST", list),
        {"SENS1:CORR:MDEL:VERT", "0", -1125, 1125},
        {"SENS1:CORR:MDEL:HOR", "0.00000000", -40, 40},  // microseconds
        {"SENS1:CORR:MDEL:REL", "ANAL", {"ANAL", "SER"}},
        {"OUTP1:BLAC", "0", {"0", "1"}},
        {"OUTP1:ALPH", "COPY_YG", kAlpha},
        {"OUTP1:DHD", "SIG_SIG", {"SIG_SIG", "SIG_BLK", "BLK_SIG"}},
        {"OUTP1:MOV:HOR", "0", -252, 252},
        {"OUTP1:MOV:VERT", "0", -255, 255},
        {"OUTP1:MOV:PER", "1", 1, 16},
        {"OUTP1:MOV:RAND:STAT", "0", 0, 1},
        {"OUTP1:VID:Y:STAT", "1", 0, 1},
        {"OUTP1:VID:PB:STAT", "1", 0, 1},
        {"OUTP1:VID:PR:STAT", "1", 0, 1},
        {"OUTP1:VID:AVT:STAT", "0", 0, 1},
        {"OUTP1:VID:EFILTER:STAT", "0", 0, 1},
        {"OUTP1:ANC:DID", "#H41"},
        {"OUTP1:ANC:SDID", "#H5"},
        {"OUTP1:ANC:DC", "4", 0, 255},
        {"OUTP1:ANC:CS:AUTO:STAT", "1", 0, 1},
        {"OUTP1:ANC:CS:MAN", "#H0"},
        {"OUTP1:ANC:FIELD", "0", 0, 2},
        Lines("OUTP1:ANC:LIN", "9,9"),
        {"OUTP1:ANC:SAMPLE", "0", 0, 5279},
        {"OUTP1:ANC:VCH", "LUMA", {"LUMA", "CHRO"}},
        {"OUTP1:ANC:LOC", "LINKA", {"LINKA", "LINKB"}},
        {"OUTP1:ANC:OUTM", "DIS", {"DIS", "CONT", "SING"}},
        {"OUTP1:ANC:PARI", "AUTO", {"MAN", "AUTO"}},
        {"OUTP1:ANC:UDW:PAYL", "10,20,30,40,"},
        {"OUTP1:TIMEC:SOUR", "TOD", {"TOD", "PCOU"}},
        {"OUTP1:TIMEC:OFFS", "0,0,0,0"},
        {"OUTP1:TIMEC:INIT", "0,0,0"},
        {"OUTP1:TIMEC:LTC:STAT", "1", 0, 1},
        {"OUTP1:TIMEC:AVIT:STAT", "1", 0, 1},
        {"OUTP1:TIMEC:DROP:STAT", "0", 0, 1},
        {"OUTP1:ZONE:AMPL", "700.000000", 0, 798},
        {"OUTP1:ZONE:K", "0.000000", -kPhase, kPhase},
        {"OUTP1:ZONE:VID:Y:STAT", "1", 0, 1},
        {"OUTP1:ZONE:VID:PB:STAT", "1", 0, 1},
        {"OUTP1:ZONE:VID:PR:STAT", "1", 0, 1},
        {"OUTP1:ZONE:WAV", "SINE", {"SINE", "TRIA", "SQUA"}},
        {"OUTP1:ZONE:TRES:STAT", "0", 0, 1},
        // Counters of the status page, and the converter's input (empty: none); tests set them.
        Param::QueryOnly("DIAG:YCRC", "3"),
        Param::QueryOnly("DIAG:YANC", "0"),
        Param::QueryOnly("DIAG:CCRC", "1"),
        Param::QueryOnly("DIAG:CANC", "0"),
        Param::QueryOnly("SIM:CONV:INPUT", ""),
        Param::QueryOnly(kBuilding, "0"),
    };
    AddAudio(t);
    AddDependentLimits(t);

    t.commands = {
        Reply("OUTP1:EAUD:DAT", AudioData),
        Reply("OUTP1:ANC:DAT", AncData),
        Reply("OUTP1:TIMEC:DAT", TimecodeData),
        Reply("OUTP1:ZONE:DAT", ZoneplateData),
        Reply("DIAG:DAT", DiagData),
        Reply("OUTP1:CONV:STAT", ConverterStatus),
        {"OUTP1:ANC:UDW:PAYL", Payload},
        Action("OUTP1:ANC:UDW:CLEA",
               [](CommandContext& c) {
                   c.state["OUTP1:ANC:UDW:PAYL"] = "";
                   c.state[kBuilding] = "1";
               }),
        Action("DIAG:CLEA",
               [](CommandContext& c) {
                   for (const char* h : {"DIAG:YCRC", "DIAG:YANC", "DIAG:CCRC", "DIAG:CANC"}) c.state[h] = "0";
               }),
        Action("OUTP1:TIMEC:SET", [](CommandContext&) {}),
        Action("OUTP1:ZONE:SAVE",
               [](CommandContext& c) {
                   const int memory = std::atoi(c.args.c_str());
                   if (memory < 1 || memory > 2) c.pushError("-222,\"Data out of range\"");
               }),
        // Loading a file of the list: the signal becomes "FILE".
        {"OUTP1:SYNT:SIGN:LOAD",
         [](CommandContext& c) -> std::optional<std::string> {
             if (c.query) return Get(c, "OUTP1:SYNT:SIGN:LOAD");
             const std::string name = Unquoted(c.args);
             bool known = false;
             for (const std::string& file : kSignalFiles) known = known || file == name;
             if (!known) {
                 c.pushError("-256,\"File name not found\"");
                 return std::nullopt;
             }
             c.state["OUTP1:SYNT:SIGN:LOAD"] = "\"" + name + "\"";
             c.state["OUTP1:SYNT:SIGN"] = "FILE";
             return std::nullopt;
         }},
    };
    return t;
}

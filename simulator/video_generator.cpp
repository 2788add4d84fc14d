/*
 * Fills a simulated module's table with what video generators share: the files it holds, the
 * commands that load and report a signal, and the overlay and audio settings.
 * AddVideoGeneratorRows takes the words of one row and picks the part by the first of them. Plain
 * settings are table text that ParseModuleTable reads; loading a signal and choosing a logo are
 * handlers that run later, per command, and look names up in the store. The signal load and the
 * active-signal query meet in the state entry MMEM:SIGN:ACT.
 */
#include "simulator/video_generator.h"

#include "simulator/impl.h"
#include "simulator/store.h"
#include "simulator/text.h"

namespace rk950sim {

namespace {

// A signal file's content: what the module would play, here only its name.
std::string Content(const std::string& name)
{
    return "RK950 test data: " + name + "\n";
}

// Defaults of a freshly powered module; the limits are the widest the video generators take.
const char* const kOverlayRows = R"(module OVERLAYS
version 1.0 1.0
OUTPut1:MOVe:HORizontal               0          number -252 252 "%d"
OUTPut1:MOVe:VERTical                 0          number -255 255 "%d"
OUTPut1:MOVe:PERiod                   1          number 1 16 "%d"
OUTPut1:MOVe:RANDom:STATe             0          choice 0/OFF|1/ON
OUTPut1:LOGO:POSition:HORizontal      -90.0      number -100 0 "%.1f"
OUTPut1:LOGO:POSition:VERTical        -10.0      number -100 0 "%.1f"
OUTPut1:LOGO:STATe                    1          choice 0/OFF|1/ON
OUTPut1:LOGO:SELect                   "RK950.lgo" string
OUTPut1:TEXT:POSition:HORizontal      10         number 0 100 "%d"
OUTPut1:TEXT:POSition:VERTical        85         number 0 100 "%d"
OUTPut1:TEXT:STATe                    0          choice 0/OFF|1/ON
OUTPut1:TEXT:DATA                     "RK950"    string
OUTPut1:CIRCle:STATe                  0          choice 0/OFF|1/ON
OUTPut1:CIRCle:DIAMeter               50         number 0 100 "%d"
OUTPut1:CIRCle:POSition:HORizontal    0          number -50 50 "%d"
OUTPut1:CIRCle:POSition:VERTical      0          number -50 50 "%d"
)";

// Every # is the output number and has to be replaced before parsing: for output 2 the first row
// reads OUTPut2:EAUDio:GROup{1-4}:STATe. The row that begins with default gives group 1 the state
// 1 in place of the 0 above it.
const char* const kAudioRows = R"(module AUDIO
version 1.0 1.0
OUTPut#:EAUDio:GROup{1-4}:STATe       0          choice 0/OFF|1/ON
default OUTP#:EAUD:GRO1:STAT 1
OUTPut#:EAUDio:GROup{1-4}:NBITs       24         choice 20|24
OUTPut#:EAUDio:GROup{1-4}:PREemphasis OFF        choice OFF|CD|CCIT
OUTPut#:EAUDio:GROup{1-4}:SAMPLIng    FRAM       choice FRAM|NOFR|ASYN
OUTPut#:EAUDio:CHANnel{1-16}:AMPLitude -20       number -60 0 "%d"
OUTPut#:EAUDio:CHANnel{1-16}:FREQuency 1000      number -1 20000 "%d"
OUTPut#:EAUDio:CHANnel{1-16}:CLICk    0          number 0 4 "%d"
)";

bool AddRows(ModuleTable& table, std::string text, std::string& error)
{
    // The text is parsed whole before the table is touched, so a parse error leaves the table as
    // it was. Only parameters and defaults are taken over, not the names OVERLAYS and AUDIO.
    auto rows = ParseModuleTable(text, &error);
    if (!rows) return false;
    table.params.insert(table.params.end(), rows->params.begin(), rows->params.end());
    table.defaults.insert(table.defaults.end(), rows->defaults.begin(), rows->defaults.end());
    return true;
}

std::string Unquoted(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// "MMEM:LOAD:SIGN <slot>,\"/<group>/<folder>/<file>\"" (or "/PICTURE/<folder>/<file>") makes
// the file the active signal when the module has it; else -256. A table's "follow" rows on
// "MMEM:LOAD:SIGN=<group>" say what a signal of the group brings along (the output's standard). "MMEM:SIGN:ACT? <slot>"
// answers the active path in quotes (a picture's as "/../PICTURE/...").
Param SignalLoad(const std::string& module)
{
    Param p("MMEMory:LOAD:SIGNal", "");
    p.handler = [module](CommandContext& c) -> std::optional<std::string> {
        const size_t comma = c.args.find(',');
        // The slot before the comma is not looked at. Without a comma the path stays empty and is
        // refused below.
        const std::string path = comma == std::string::npos ? "" : Unquoted(c.args.substr(comma + 1));
        // For module NXP9, /525/APL/APL^10.cmp becomes NXP9/SIGNAL/525/APL/APL^10.cmp, but
        // /PICTURE/NATURE/LAKE.pic becomes NXP9/PICTURE/NATURE/LAKE.pic, as pictures lie beside
        // the signals.
        const std::string under = path.rfind("/PICTURE/", 0) == 0 ? module : module + "/SIGNAL";
        auto rel = Store::Resolve(under + path, "");
        // The order matters: emptiness is tested before path[0], and rel and the store before they
        // are used. The leading slash is required because the path is joined straight onto the
        // folder name.
        if (path.empty() || path[0] != '/' || !rel || !c.store || !c.store->IsFile(*rel)) {
            c.pushError(kNotFound);
            return c.query ? std::optional<std::string>("") : std::nullopt;
        }
        // A frame picture is named from the signal root: "/../PICTURE/<folder>/<file>".
        const bool picture = path.rfind("/PICTURE/", 0) == 0;
        // Stored with its quotes, as the active-signal query hands the entry out unchanged.
        c.state["MMEM:SIGN:ACT"] = "\"" + std::string(picture ? "/.." : "") + path + "\"";
        // A test signal brings its group's standard along (the table's "follow" rows); a
        // frame picture keeps the output's standard.
        if (!picture) SettingChanged(c, "MMEM:LOAD:SIGN", path.substr(1, path.find('/', 1) - 1));
        return std::nullopt;
    };
    return p;
}

Param ActiveSignal(const std::string& firstSignal)
{
    Param p("MMEMory:SIGNal:ACTive", "");
    p.queryOnly = true;
    p.handler = [firstSignal](CommandContext& c) -> std::optional<std::string> {
        // Until a load has written the entry, the answer is the signal chosen when the table was
        // built; find keeps the query from creating an entry.
        auto it = c.state.find("MMEM:SIGN:ACT");
        return it == c.state.end() ? "\"" + firstSignal + "\"" : it->second;
    };
    return p;
}

// "OUTP1:LOGO:SEL \"<name>\"" shows a logo of the module's logo folder; a name the folder does
// not hold is refused with -256 and the logo stays.
CustomCommand LogoSelect(const std::string& module)
{
    return {"OUTP1:LOGO:SEL", [module](CommandContext& c) -> std::optional<std::string> {
                const std::string key = "OUTP1:LOGO:SEL";
                if (c.query) return c.state[key];
                const auto name = text::Unquote(c.args);
                if (!name) {
                    c.pushError(text::Trim(c.args).empty() ? kMissing : kDataType);
                    return std::nullopt;
                }
                auto rel = Store::Resolve(module + "/LOGO/" + *name, "");
                // A name with a slash is refused even if such a file exists, so the choice stays
                // within the LOGO folder itself.
                if (name->empty() || name->find('/') != std::string::npos || !rel || !c.store ||
                    !c.store->IsFile(*rel)) {
                    c.pushError(kNotFound);
                    return std::nullopt;
                }
                c.state[key] = text::Quote(*name);
                return std::nullopt;
            }};
}

// Actions that store nothing the module answers ("OUTP1:LOGO:SAVE").
Param Action(const char* header)
{
    Param p(header, "");
    p.handler = [](CommandContext&) -> std::optional<std::string> { return std::nullopt; };
    return p;
}

std::string Replace(std::string text, char from, const std::string& to)
{
    std::string out;
    for (char ch : text) {
        if (ch == from)
            out += to;
        else
            out += ch;
    }
    return out;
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
        add(root + "BARS/100`h75^BARS.cmp");
        // With the groups 525 625 USER, g is 2 for USER and 3 equals 3, so USER gets the bars file
        // above and an empty APL folder. A single group is also the last one, but the size test
        // lets it have the full set.
        if (g + 1 == groups.size() && groups.size() > 1) {
            folder(root + "APL");
            continue;
        }
        add(root + "BARS/75`h0^BARS.cmp");
        add(root + "APL/APL^10.cmp");
        // AddVideoGeneratorRows names this file of the first group as the active signal before any
        // load, so a new name here is needed there too.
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
    // The overlay rows start with this logo selected, so the folder has to hold it.
    add("LOGO/RK950.lgo");
    add("LOGO/STATION`h1.lgo");
    add("LOGO/TEST^CARD.lgo");
    add("LOGO/NOTES.txt");
    return files;
}

// A refusal sets error and returns false in one statement through the comma operator. False does
// not mean an unchanged table: audio 1 3 adds the rows of output 1 before 3 is refused.
bool AddVideoGeneratorRows(ModuleTable& table, const std::vector<std::string>& words, std::string& error)
{
    if (words.empty()) return error = "video-generator takes files, overlays or audio", false;
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words[0] == "files") {
        if (table.name.empty()) return error = "video-generator files comes after the module line", false;
        if (rest.empty()) return error = "video-generator files takes the signal groups", false;
        auto files = VideoGeneratorFiles(table.name, rest);
        table.files.insert(table.files.end(), files.begin(), files.end());
        table.params.push_back(SignalLoad(table.name));
        // The first group has this file in either case: with several groups only the last goes
        // without it, and a lone group gets the full set.
        table.params.push_back(ActiveSignal("/" + rest[0] + "/COLOR/COLOR^BARS.cmp"));
        return true;
    }
    if (words[0] == "overlays") {
        if (!rest.empty()) return error = "video-generator overlays takes nothing more", false;
        table.commands.push_back(LogoSelect(table.name));
        table.params.push_back(Action("OUTPut1:LOGO:SAVE"));
        table.params.push_back(Action("OUTPut1:TEXT:SAVE"));
        return AddRows(table, kOverlayRows, error);
    }
    if (words[0] == "audio") {
        if (rest.empty()) return error = "video-generator audio takes the outputs", false;
        for (const std::string& output : rest) {
            if (output != "1" && output != "2") return error = "video-generator audio takes outputs 1 and 2", false;
            if (!AddRows(table, Replace(kAudioRows, '#', output), error)) return false;
        }
        return true;
    }
    return error = "video-generator takes files, overlays or audio", false;
}

}  // namespace rk950sim

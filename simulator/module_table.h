// Module tables of the simulated RK950: each board type's command set, kept as data.
//
// A board type's table is a short text file, simulator/modules/<stem>.table (stem: lower-case
// letters, digits and '_'). The build embeds every such file into the program, so adding a
// module is adding a file; nothing has to lie around at run time. One row per line, '#' starts
// a comment, tokens are separated by blanks, and a token in double quotes is one token (quotes
// kept, "" inside stands for one quote, as on the wire):
//
//   module KU9                     # the name "*OPT?" and "INST:CAT?" show
//   version 1.0 1.1                # hardware and software version the board reports
//
//   # header                            default  what the value may be
//   OUTPut:AUDio:CHANnel{1-8}:AMPLitude  -20      number -60 0 "%d"
//   OUTPut:AUDio:CHANnel{1-8}:FREQuency  1000     number -1 20000 "%.3f"
//   default OUTP:AUD:CHAN2:FREQ 400                # one expanded header's own default
//   OUTPut:AUDio:SYNC                    FREE     choice FREE|FRAME_ONE|FRAME_TWO
//   OUTPut{1-2}:LOGO:STATe               0        choice 0/OFF|1/ON
//   OUTPut1:LOGO:POSition                0,0      number -100 100 "%.1f", number -50 50 "%.1f"
//   OUTPut1:LOGO:NAME                    "RK950"  string
//   OUTPut:LEVel                         -18      number -60 0 error -221
//   STATus:LOCK?                         1        # read-only: a query answers, a setting is refused
//   SOURce:SIGNal:CATalog?               do signal-catalogue SIGNAL   # a behaviour, see below
//   file LOGO/RK950.lgo "logo bytes"               # seeds the store below /F0:/
//   video-generator files 525 625                  # what every video generator shares:
//                                                  # simulator/video_generator.h
//   when OUTP1:STAN=PAL|SECAM OUTP1:LEVel number -60 -10    # limits while a setting holds
//   follow OUTP1:STAN=PAL OUTP1:LEVel -18                    # what a setting brings along
//
// Headers. The upper-case part of a mnemonic is its short form, the whole its long form: the
// instrument takes either, in any letter case ("OUTPut" is "OUTP" or "OUTPUT"). A mnemonic
// written all in upper case has only that form. A numeric suffix may be a number ("FRAME1") or
// a set, "{1-8}" or "{1,3}", that makes one header per number; a suffix left out by a client
// is 1 ("OUTP:STAN" is "OUTP1:STAN"). "[:NEXT]" marks an optional node (both forms are the
// same header). A header that ends in '?' is read-only. The canonical header, under which the
// state and preset files keep a setting, is the short form with the suffixes as written.
//
// Values. The default is written as a client would send it; it passes the row's checks and
// is kept in the row's canonical form. After the default, the value's kind:
//   (nothing) / text      any text, kept as sent (trimmed)
//   string                a quoted string ("x" or 'x'); answered in double quotes
//   choice A|B/ALIAS|...  one of the words, any letter case; answered as listed (an alias after
//                         '/' stands for the word before it); refused with -224
//   number LO HI ["FMT"]  a number within [LO, HI] (either may be '*' for no limit), answered
//                         through the printf-style FMT ("%d", "%.3f", "%g", text around it is
//                         kept); without FMT in the shortest form that reads back the same;
//                         refused with -222, a text that is no number with -104; "%s" keeps
//                         the number as sent
// Several kinds separated by ',' make a compound value: the setting takes that many fields
// (separated by ','), the query answers them joined by ','. "error CODE" at the end of a row
// replaces the error a refused value queues (for example -221).
//
// Settings that depend on others. A module's limits and choices may follow another setting:
// "when CONDITION HEADER KIND..." makes the kinds after the header (written as in a row) check
// HEADER's values while the condition holds; the first "when" row whose condition holds wins,
// the header's own row checks while none does. A CONDITION is "SETTING=VALUE|VALUE" (any form
// of the header; '*' stands for any value), several joined by ','. When a setting the
// condition names changes, a number the new limits no longer take is brought to the nearest
// limit. "follow CONDITION HEADER VALUE" sets HEADER to VALUE whenever a command sets the
// condition's first setting (or runs the behaviour it names: a signal load follows the loaded
// signal's group) while the whole condition holds; what HEADER brings along follows in turn.
// A suffix set in a "when" or "follow" row ("OUTP{1-2}:STAN=PAL SENS{1-2}:...") makes one row
// per number, the same number everywhere in the row.
//
// Behaviours. "HEADER do NAME ARG..." hands the header to a behaviour written in C++: file
// catalogues, status texts, loads, anything that is not a plain setting. NAME is looked up
// among the built-in behaviours (simulator/behaviours.cpp) and those a module file defines:
// simulator/modules/<stem>.cpp with
//
//   #include "simulator/module_table.h"
//   RK950SIM_BEHAVIOURS(ku9)          // the file's stem
//   {
//       return {{"signal-catalogue", [](rk950sim::CommandContext& c) -> std::optional<std::string> {
//           ... c.params[0] is "SIGNAL", c.args the text after the header ...
//       }}};
//   }
//
// A table can also be built in code, in a module file, when rows are easier to make in a loop:
//   RK950SIM_MODULE(ywqz9) { rk950sim::ModuleTable t; t.name = "YWQZ9"; t.params = {...}; return t; }
// Rows made in code with Param(header, value, lo, hi) keep a number's text as sent.
//
// A behaviour returns the reply (std::nullopt for none; a query should always answer a text,
// "" when it fails, so the client is answered) and may queue errors with c.pushError.
//
// Headers the selected module does not know are looked up in the CPU board's table
// (modules/cpu.table), as the instrument answers mainframe settings whichever module is
// selected; the common commands ("*IDN?", "*RST", "SYST:ERR?", "MMEM:...") are rows there too.
//
// Tests can build a table in code (ModuleTable with Param rows) or from text (ParseModuleTable)
// and register it with RegisterModuleTable().
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rk950sim {

class Store;
struct CompiledTable;

// The state a behaviour may read and change: the module's header -> value map (canonical headers).
using ModuleState = std::map<std::string, std::string>;

struct CoreAccess;  // the instrument's own state, for the built-in behaviours

struct CommandContext {
    ModuleState& state;      // the selected module's state
    ModuleState& mainframe;  // the CPU board's state (frame resets and other mainframe settings)
    int slot;                // the module's slot (0 for the CPU board)
    bool query;              // the header ended in '?'
    std::string args;        // the text after the header, from its first non-blank (block data intact)
    // Queue an instrument error such as "-222,\"Data out of range\"".
    std::function<void(const std::string&)> pushError;
    std::vector<std::string> params{};  // the row's words after the behaviour's name
    std::vector<long> suffixes{};       // the numeric suffixes of the header as received
    Store* store = nullptr;             // the file store "/F0:/"
    std::string* cwd = nullptr;         // the connection's current folder (store-relative)
    CoreAccess* core = nullptr;
    const CompiledTable* table = nullptr;  // the selected module's table
};

// Tells the module's table that a behaviour changed `header` (to `value`; a signal load gives
// the loaded signal's group): the "follow" rows it triggers set their settings, and values
// whose limits depend on it are brought within them.
void SettingChanged(CommandContext& c, const std::string& header, const std::string& value);

using Behaviour = std::function<std::optional<std::string>(CommandContext&)>;

// One value field of a setting.
struct Field {
    enum class Kind { Text, String, Choice, Number };
    struct Choice {
        std::string word;                  // as answered
        std::vector<std::string> aliases;  // also taken
    };
    Kind kind = Kind::Text;
    std::vector<Choice> choices;
    std::optional<double> min, max;
    std::string format;     // printf-style reply format of a number; "" = shortest form
    bool keepText = false;  // a number is kept as sent instead (rows made in code)
};

// One row: a setting, a read-only value or a behaviour.
struct Param {
    std::string header;         // as written: long/short forms, suffix sets ("OUTPut{1-2}:STANdard")
    std::string value;          // default value text
    std::vector<Field> fields;  // empty: one free text
    bool queryOnly = false;     // a setting command is refused (-113)
    std::string error;          // error queued for a refused value; "" = the kind's own
    std::string behaviour;      // name of the behaviour that answers instead ("" = a setting)
    std::vector<std::string> behaviourArgs;
    Behaviour handler;  // set directly, or found by `behaviour` when the table registers

    Param() = default;
    Param(std::string h, std::string v) : header(std::move(h)), value(std::move(v)) {}
    Param(std::string h, std::string v, std::vector<std::string> c);
    Param(std::string h, std::string v, double lo, double hi);
    static Param QueryOnly(std::string h, std::string v)
    {
        Param p(std::move(h), std::move(v));
        p.queryOnly = true;
        return p;
    }
};

struct CustomCommand {
    std::string header;  // canonical, upper case, without '?'; matches the query and the setting
    Behaviour handler;
};

struct ModuleTable {
    std::string name;  // module name as the instrument reports it ("KU9")
    std::string hw = "1.0";
    std::string sw = "1.0";
    std::vector<Param> params;
    std::vector<CustomCommand> commands;  // tried before params
    // Files the module type brings into a seeded store: store-relative path (below "/F0:/",
    // e.g. "YJQB9/LOGO/RK950.lgo") and content; a path ending in '/' is an empty folder.
    std::vector<std::pair<std::string, std::string>> files;
    // Single-header defaults set after the rows ("default" lines): header, value.
    std::vector<std::pair<std::string, std::string>> defaults;
    // "when" rows: the condition ("OUTP1:STAN=PAL|NTSC,OUTP1:MOD=A") and the row whose fields
    // check the header while it holds.
    struct When {
        std::string condition;
        Param row;
    };
    std::vector<When> when;
    // "follow" rows: the condition, whose first setting triggers it, the header and its value.
    struct Follow {
        std::string condition;
        std::string header;
        std::string value;
    };
    std::vector<Follow> follow;
};

// Reads a table in the text form above; nullopt with `error` ("line N: ...") when it is wrong.
std::optional<ModuleTable> ParseModuleTable(std::string_view text, std::string* error = nullptr);

// Adds a table at run time (tests that need a module of their own); a table registered later
// under the same name replaces the earlier one for instruments started afterwards. False (with
// `error`) when a row names a behaviour nobody defines or a header cannot be read.
bool RegisterModuleTable(ModuleTable table, std::string* error = nullptr);
// The table registered under a module name (exact, case-sensitive), or nullptr.
const ModuleTable* FindModuleTable(const std::string& name);
// Every registered module name, sorted.
std::vector<std::string> ModuleTableNames();
// What went wrong with the tables built into the program ("ku9.table: line 3: ..."); empty
// when all of them were taken.
std::vector<std::string> BuiltInTableErrors();

// A behaviour a table row may name; built-in ones and those of the module files are known
// from the start, tests may add their own before registering a table that names them.
void RegisterBehaviour(const std::string& name, Behaviour behaviour);

}  // namespace rk950sim

// Defines the behaviours, or the whole table, of one module file; see the comment at the top.
#define RK950SIM_MODULE(stem) ::rk950sim::ModuleTable rk950sim_module_##stem()
#define RK950SIM_BEHAVIOURS(stem) \
    std::vector<std::pair<std::string, ::rk950sim::Behaviour>> rk950sim_behaviours_##stem()

// Module tables of the simulated RK950: each module type's command set, kept as data.
//
// How to add a module type (or more commands to one):
//   1. Create simulator/modules/<stem>.cpp (stem: lower-case letters, digits and '_', e.g. "ku9"),
//      one file per module type. The build picks every .cpp of that folder up by itself (the
//      next build notices a new file); nothing else needs editing.
//   2. In it, define the table with the macro below; the stem in the macro must equal the
//      file's stem, because the build generates one call per file from the file names:
//
//        #include "simulator/module_table.h"
//        RK950SIM_MODULE(ku9)
//        {
//            rk950sim::ModuleTable t;
//            t.name = "KU9";                       // the name "*OPT?" and "INST:CAT?" show
//            t.hw = "1.0"; t.sw = "1.2";           // versions used when the config gives none
//            t.params = {
//                {"SOUR:AUD1:FREQ", "1000"},                      // free value
//                {"OUTP1:STAT", "ON", {"ON", "OFF"}},             // choices
//                {"SOUR:AUD1:LEV", "-18", -60, 0},                // numeric range
//                rk950sim::Param::QueryOnly("SENS:STAT", "1"),    // query only
//            };
//            return t;
//        }
//
//   A header is written in its full canonical form, upper case, without the leading ':' and
//   without '?' ("SOUR:AUD1:FREQ"); the instrument accepts it in any letter case. `HEADER value`
//   stores the value text as sent (trimmed), `HEADER?` answers the stored text, so a string
//   value is given with its quotes ("\"LOGO1\"") when the instrument quotes it in replies.
//   Numeric suffixes are part of the header: list "OUTP1:STAT" and "OUTP2:STAT" separately.
//   A value outside the choices or the range is refused and queues -224 / -222 on "SYST:ERR?".
//
//   Headers the selected module does not know are looked up in the CPU board's table, as the
//   instrument answers mainframe settings ("SENS:ROSC:FRAME1:FREQ?") whichever module is selected.
//
//   Commands that take arguments in a query or act rather than store ("SOUR:SIGN:CAT? 3",
//   "SYST:RES") go into `commands`: a handler gets the module's state, the mainframe's state,
//   the argument text and a way to queue an error, and returns the reply (std::nullopt for
//   none; a query should always return a text, "" when it fails, so the client is answered).
//   Commands are tried before params, so a command can also take over one header of a param.
//
//   `files` seeds the file store with the module type's own files (signal, picture and logo
//   folders, for example) when the instrument starts with an empty store.
//
//   Tests can register a table at run time with RegisterModuleTable().
//
// The CPU board's own table is "CPU" (modules/cpu.cpp); every instrument carries it at slot 0.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rk950sim {

struct Param {
    std::string header;                // canonical, upper case, e.g. "SENS1:CORR:MDEL:VERT"
    std::string value;                 // default value text
    std::vector<std::string> choices;  // when not empty: allowed values (case-insensitive)
    std::optional<double> min;         // numeric lower limit, when set
    std::optional<double> max;         // numeric upper limit, when set
    bool queryOnly = false;            // a setting command is refused (-113)

    Param(std::string h, std::string v) : header(std::move(h)), value(std::move(v)) {}
    Param(std::string h, std::string v, std::vector<std::string> c)
        : header(std::move(h)), value(std::move(v)), choices(std::move(c))
    {}
    Param(std::string h, std::string v, double lo, double hi)
        : header(std::move(h)), value(std::move(v)), min(lo), max(hi)
    {}
    static Param QueryOnly(std::string h, std::string v)
    {
        Param p(std::move(h), std::move(v));
        p.queryOnly = true;
        return p;
    }
};

// The state a handler may read and change: the module's header -> value map (canonical headers).
using ModuleState = std::map<std::string, std::string>;

struct CommandContext {
    ModuleState& state;      // the selected module's state
    ModuleState& mainframe;  // the CPU board's state (frame resets and other mainframe settings)
    int slot;                // the selected module's slot (0 for the CPU board)
    bool query;              // the header ended in '?'
    std::string args;        // the text after the header, trimmed
    // Queue an instrument error such as "-222,\"Data out of range\"".
    std::function<void(const std::string&)> pushError;
};

struct CustomCommand {
    std::string header;  // canonical, upper case, without '?'; matches the query and the setting
    std::function<std::optional<std::string>(CommandContext&)> handler;
};

struct ModuleTable {
    std::string name;  // module name as the instrument reports it ("KU9")
    std::string hw = "1.0";
    std::string sw = "1.0";
    std::vector<Param> params;
    std::vector<CustomCommand> commands;
    // Files the module type brings into a seeded store: store-relative path (below "/F0:/",
    // e.g. "YJQB9/LOGO/RK950.lgo") and content; a path ending in '/' is an empty folder.
    // simulator/video_generator.h builds the video generators' signal, picture and logo trees.
    std::vector<std::pair<std::string, std::string>> files;
};

// Adds a table at run time (tests that need a module of their own); a table registered later
// under the same name replaces the earlier one for instruments started afterwards.
void RegisterModuleTable(ModuleTable table);
// The table registered under a module name (exact, case-sensitive), or nullptr.
const ModuleTable* FindModuleTable(const std::string& name);
// Every registered module name, sorted.
std::vector<std::string> ModuleTableNames();

}  // namespace rk950sim

// Defines the table function of one module file; see the comment at the top.
#define RK950SIM_MODULE(stem) ::rk950sim::ModuleTable rk950sim_module_##stem()

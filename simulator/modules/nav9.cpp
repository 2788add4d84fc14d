// What the simulated NAV9 does beyond plain settings: the immediate actions (commands without
// a value), and the status texts that follow its reference source.
#include <map>
#include <string>

#include "simulator/module_table.h"

namespace {
std::string Reference(const rk950sim::ModuleState& state)
{
    auto it = state.find("INP:SOUR");
    return it == state.end() ? "GPS" : it->second;
}
}  // namespace

RK950SIM_BEHAVIOURS(nav9)
{
    return {
        // "INP:GPS:ACQ", "SOUR:TIMES:JAMS:EXEC", ...: taken, nothing to answer.
        {"nav9-action",
         [](rk950sim::CommandContext& c) -> std::optional<std::string> {
             if (c.query) {
                 c.pushError("-113,\"Undefined header\"");
                 return "";
             }
             return std::nullopt;
         }},
        // The reference as the module names it.
        {"nav9-reference",
         [](rk950sim::CommandContext& c) -> std::optional<std::string> {
             static const std::map<std::string, std::string> names = {
                 {"INT", "Internal"},   {"GPS", "GPS"},          {"NBUR", "NTSC Burst"},
                 {"N318M", "SMPTE318M"}, {"PBUR", "PAL Burst"}, {"HDSY", "HD SYNC"}};
             auto it = names.find(Reference(c.state));
             return "\"" + (it == names.end() ? std::string("No Signal") : it->second) + "\"";
         }},
        // Locked to an external reference, "INT" otherwise.
        {"nav9-genlock",
         [](rk950sim::CommandContext& c) -> std::optional<std::string> {
             const std::string reference = Reference(c.state);
             return reference == "INT" || reference == "GPS" ? "INT" : "LOCK";
         }},
    };
}

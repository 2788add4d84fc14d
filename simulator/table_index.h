// A module table made ready for lookup: every header of its rows expanded (suffix sets,
// optional nodes) and keyed by its normal form, so a header as a client sends it, in long or
// short form, any letter case, with or without a suffix of 1, finds its row in one look-up.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "simulator/module_table.h"

namespace rk950sim {

struct HeaderRef {
    const Param* row = nullptr;
    std::string canonical;  // short form, suffixes as written: the state's key
};

// One part of a "when" or "follow" condition: the setting's canonical header and the values
// (canonical) that meet it; none: any value.
struct Condition {
    std::string key;
    std::vector<std::string> values;
};

struct CompiledWhen {
    std::vector<Condition> conditions;
    Param row;  // the header's row with the fields that check while the conditions hold
};

struct CompiledFollow {
    std::vector<Condition> conditions;  // [0] names the trigger
    std::string header;                 // canonical
    std::string value;
};

struct CompiledTable {
    ModuleTable table;
    // Every mnemonic in upper case (short and long form) -> its short form.
    std::unordered_map<std::string, std::string> forms;
    std::unordered_map<std::string, HeaderRef> index;  // normal form -> row
    std::vector<std::string> settings;                 // canonical headers that keep a value, in order
    ModuleState defaults;                              // canonical header -> canonical default
    // Settings that depend on others, by canonical header: the "when" rows of a header, the
    // headers whose rows a setting's value chooses, and the "follow" rows a header triggers.
    std::unordered_map<std::string, std::vector<CompiledWhen>> when;
    std::unordered_map<std::string, std::vector<std::string>> dependents;
    std::unordered_map<std::string, std::vector<CompiledFollow>> follow;
};

// The row that checks a value of the setting `canonical` in this state: the first "when" row
// whose condition holds, else `base` (the setting's own row).
const Param& ActiveRow(const CompiledTable& t, const ModuleState& state, const std::string& canonical,
                       const Param& base);

// After `canonical` took `value` (a setting, or a behaviour's news): numbers whose limits
// depend on it are brought within them, and the "follow" rows it triggers run.
void AfterChange(const CompiledTable& t, ModuleState& state, const std::string& canonical, const std::string& value);

// The compiled table of a module name (the newest registered under it), or nullptr.
const CompiledTable* FindCompiledTable(const std::string& name);

// The normal form of a header as received (without a leading ':' and the '?'): each node's
// short form (as `forms` knows it; otherwise the node in upper case) followed by its suffix,
// 1 when none was written. The suffixes go to `suffixes` when given.
std::string HeaderKey(std::string_view header, const std::unordered_map<std::string, std::string>* forms,
                      std::vector<long>* suffixes = nullptr);

// The row a received header reaches in a table, or nullptr.
const HeaderRef* LookupHeader(const CompiledTable& t, std::string_view header, std::vector<long>* suffixes = nullptr);

// A value checked against a row's fields: its canonical text, or nullopt with the error to
// queue ("-222,\"Data out of range\"").
std::optional<std::string> CheckValue(const Param& row, std::string_view value, std::string* error);

// A number through a printf-style format with one conversion (d, i, f, e, g; flags, width and
// precision), always with a '.' whatever the locale; "" gives the shortest exact form.
std::string FormatNumber(std::string_view format, double v);

// The standard text of an error code the tables may name ("-222" -> "-222,\"Data out of range\"");
// "" for a code the instrument does not use.
std::string ErrorText(long code);

}  // namespace rk950sim

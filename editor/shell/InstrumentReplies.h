// Readings of the instrument's own replies, apart from the link that fetches them: the "*OPT?"
// firmware, NAV9 hardware and versions per slot, the "INST:CAT?" module list and the preset
// catalogues.
#pragma once

#include <functional>
#include <vector>

#include "platform/framework.h"

// The CPU board's firmware text in an "*OPT?" reply (between the third ':' and the next double
// quote); FALSE when the reply names no CPU board or the text is missing.
BOOL FirmwareFromOptions(const CString& reply, CString& firmware);
// Whether the first NAV9 entry of a real slot in an "*OPT?" reply has hardware 1.3 or later.
BOOL Nav9NewHardwareFromOptions(const CString& reply);
// Walks an "INST:CAT?" reply ("CPU:0","KU9:1",...), giving each module entry of slots 1 to 4 to
// `take`. FALSE when an entry has no ':' (entries before it were given).
BOOL WalkModuleCatalog(CString reply, const std::function<void(int slot, const CString& name)>& take);
// The quoted name of a "MMEM:PRES:CAT? n" reply; FALSE when it has no pair of quotes.
BOOL PresetNameFromReply(const CString& reply, CString& name);
// Walks a "MMEM:PRES:CAT:ALL?" reply (1,"MORNING",14,"USER"), giving each pair's number to
// `take`. FALSE when the reply holds no quoted name at all.
BOOL WalkPresetCatalog(CString reply, const std::function<void(int number)>& take);

// The versions an "*OPT?" reply lists: "CPU:0:<hw>:<sw>","<name>:<slot>:<hw>:<sw>",...
struct ModuleVersionEntry {
    int slot = 0;  // 1 to 4
    CString name, hardware, software;
};
struct OptionVersions {
    bool cpu = false;  // the CPU board's entry was read
    CString cpuHardware, cpuSoftware;
    std::vector<ModuleVersionEntry> modules;  // in the reply's order
    bool complete = false;                    // every entry was whole and named a slot 1 to 4
};
OptionVersions ReadOptionVersions(const char* reply);

// Whether a version text "major.minor" is major.minor or later, the major and the minor each
// compared as a whole number: "10.0" is later than "2.0", "3.10" later than "3.9". Leading blanks
// are passed over, a missing minor counts as 0 and anything after the minor's digits is ignored.
// A text that does not start with a number names no version and reaches none.
BOOL VersionAtLeast(const CString& version, int major, int minor);

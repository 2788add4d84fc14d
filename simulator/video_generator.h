// What the video generator modules (NXP9, MWK9, MZWK9, JQB9, YJQB9, ...) have in common, for
// their tables: the signal, picture and logo folders with the instrument's escaped file names,
// the signal load and active-signal query, and the overlay, moving-picture and embedded-audio
// settings that they all answer in the same form. A table takes them with one row each:
//
//   video-generator files 525 625 USER   # folders below /F0:/<module>/ (signal groups named),
//                                        # "MMEM:LOAD:SIGN" and "MMEM:SIGN:ACT?"
//   video-generator overlays             # OUTP1:MOV, OUTP1:LOGO, OUTP1:TEXT, OUTP1:CIRC
//   video-generator audio 1 2            # OUTPn:EAUD groups 1-4 and channels 1-16
//
// Escaped names as the instrument keeps them: backquote + 'h' stands for '-', backquote + 's'
// for '/', backquote + 'c' for ':', and '^' for a blank ("COLOR^BARS.cmp" shows as "COLOR BARS").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "simulator/module_table.h"

namespace rk950sim {

// Files below "/F0:/<module>/" (store-relative paths, as ModuleTable::files takes them):
//   SIGNAL/<group>/ for each group name given: signal sets of ".cmp" files, among them names
//     with every escape, an empty set "USER", and the "BARS" and "APL" folders that the
//     editor's catalogue passes over; when more than one group is given, the last one holds
//     only "BARS" and "APL" (a format without signal sets of its own).
//   PICTURE/: picture sets of ".pic" files and an empty set "USER".
//   LOGO/: ".lgo" files and one file of another kind.
// A path ending in '/' is an empty folder.
std::vector<std::pair<std::string, std::string>> VideoGeneratorFiles(const std::string& module,
                                                                     const std::vector<std::string>& groups);

// Adds one "video-generator" row's share to a table whose module line came first: `words` are
// the row's words after "video-generator". False with `error` for a word it does not know.
bool AddVideoGeneratorRows(ModuleTable& table, const std::vector<std::string>& words, std::string& error);

}  // namespace rk950sim

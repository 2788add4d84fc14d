// What the video generator modules (NXP9, MWK9, MZWK9, JQB9, YJQB9, YKUZ9, YWQZ9) have in
// common, for their tables in modules/: the signal, picture and logo folders with the
// instrument's escaped file names, and the overlay, moving-picture and embedded-audio settings
// they all answer in the same form.
//
//   t.files = rk950sim::VideoGeneratorFiles("MWK9", {"525", "625"});
//   auto overlay = rk950sim::VideoOverlayParams();
//   t.params.insert(t.params.end(), overlay.begin(), overlay.end());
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
//     editor's catalogue passes over; the last group given holds no signal set at all.
//   PICTURE/: picture sets of ".pic" files and an empty set "USER".
//   LOGO/: ".lgo" files and one file of another kind.
// A path ending in '/' is an empty folder.
std::vector<std::pair<std::string, std::string>> VideoGeneratorFiles(const std::string& module,
                                                                      const std::vector<std::string>& groups);

// The overlays (logo, ID text, circle) and the moving picture of output 1, with defaults of a
// freshly powered module: positions and diameter in percent 0..100, the logo "RK950.lgo" shown.
std::vector<Param> VideoOverlayParams();

// Embedded audio of one output: groups 1 to 4 (status, bits, pre-emphasis, sampling) and
// channels 1 to 16 (amplitude dBFS, frequency Hz with -1 inactive and 0 silence, click s).
std::vector<Param> EmbeddedAudioParams(int output);

}  // namespace rk950sim

// Types and globals the shell shares with every module editor: module type codes, the slot
// tables filled at start-up, the preset table, the HD clock families and the relay messages.
#pragma once

#include "platform/cstring.h"
#include "platform/winconst.h"
#include "platform/wintypes.h"

// What sits in a slot, by the name the instrument reports for it.
enum ModuleType : int {
    MODULE_NONE = 0,
    MODULE_KU9 = 1,
    MODULE_SKN9 = 2,
    MODULE_ZU9 = 3,
    MODULE_JQB9 = 4,
    MODULE_YJQB9 = 5,
    MODULE_NXP9 = 6,
    MODULE_MWK9 = 7,
    MODULE_MZWK9 = 8,
    MODULE_YKUZ9 = 9,
    MODULE_NAV9 = 10,
    MODULE_YWQZ9 = 11,
};

constexpr int kSlotCount = 4;     // slots 1 to 4; tables are indexed slot - 1
constexpr int kPresetCount = 13;  // numbered presets 1 to 13; tables are indexed n - 1

// ModuleType of slots 1 to 4 (index slot - 1), from the module catalogue read at start-up.
extern int g_slotModuleType[kSlotCount];
// Slot number of the NAV9 module (0 while none was found).
extern int g_nav9Slot;
// The NAV9 module's hardware is version 1.3 or later (genlock alarms and more choices).
extern BOOL g_nav9NewHardware;

// One numbered preset as the instrument lists it.
struct PresetEntry {
    BOOL exists = FALSE;  // listed as stored by "MMEM:PRES:CAT:ALL?"
    CString name;         // its name as the instrument reports it
};
// Presets 1 to 13, index n - 1.
extern PresetEntry g_presetTable[kPresetCount];

// Sample-clock family of an HD standard, and the codes the clock-family queries give when they
// cannot tell one.
enum HdClockFamily : int {
    HDCLOCK_74_25 = 1,      // integer frame rates
    HDCLOCK_74_18 = 2,      // rates divided by 1.001
    HDCLOCK_MIXED = 3,      // a module's compared outputs disagree
    HDCLOCK_SD = 4,         // standard-definition black burst only
    HDCLOCK_NO_SKN9 = -2,   // no SKN9 module installed
    HDCLOCK_FAILED = -3,    // the link failed; also: no ZU9 module installed
    HDCLOCK_UNKNOWN = -4,   // a standard outside the lists; also: no YJQB9 module installed
    HDCLOCK_NO_YKUZ9 = -7,  // no YKUZ9 module installed
    HDCLOCK_NO_NAV9 = -8,   // no NAV9 module installed
};

// Change notifications: posted to the main frame by a module document after its send, and
// sent on by the main frame to the open views concerned. wParam: an HdClockFamily for the
// clock messages, 0 for the frame-reset one; lParam 0.
#define WM_FRAME_RESET_CHANGED (WM_USER + 91)   // 1115
#define WM_SKN9_CLOCK_CHANGED  (WM_USER + 115)  // 1139
#define WM_ZU9_CLOCK_CHANGED   (WM_USER + 126)  // 1150
#define WM_YJQB9_CLOCK_CHANGED (WM_USER + 243)  // 1267
#define WM_YKUZ9_CLOCK_CHANGED (WM_USER + 509)  // 1533
#define WM_NAV9_CLOCK_CHANGED  (WM_USER + 710)  // 1734

// Resource tables of the mainframe window (form 210) and of the preset rename dialog (220),
// with their control numbers.
#pragma once

#define IDS_APPLY_MAINFRAME  152  // "Apply changes to mainframe?"
#define IDD_RK950_FORM       210
#define IDD_RENAME           220
#define IDI_FRAME_RESET_MARK 225  // marker of a slot that a frame reset serves

// Rename dialog.
#define IDC_RENAME_NEW     1291
#define IDC_RENAME_CURRENT 1333

// Mainframe form: the frame-reset rates of resets 1 to 3, and the first marker icon; the marker
// of reset r and slot s is IDC_RK950_RESET_MARK + 3 * (s - 1) + (r - 1).
#define IDC_RK950_RESET_RATE1 1334
#define IDC_RK950_RESET_MARK  1337
// Versions: the CPU board, then module name, hardware and software version per slot 1 to 4.
#define IDC_RK950_CPU_HW        1323
#define IDC_RK950_CPU_SW        1324
#define IDC_RK950_MEMORY_FREE   1325
#define IDC_RK950_MEMORY_USED   1326
#define IDC_RK950_CONTRAST      1331
#define IDC_RK950_CONTRAST_SPIN 1332

constexpr int kRK950SlotNameId[4] = {1327, 1328, 1329, 1317};
constexpr int kRK950SlotHwId[4] = {1310, 1311, 1312, 1313};
constexpr int kRK950SlotSwId[4] = {1318, 1319, 1320, 1321};

inline int RK950ResetMarkId(int reset, int slot)
{
    return IDC_RK950_RESET_MARK + 3 * (slot - 1) + (reset - 1);
}

// Registers the form, the rename dialog, the question string and the marker icon; safe to call
// again (a second registration replaces the first).
void RegisterRK950Resources();

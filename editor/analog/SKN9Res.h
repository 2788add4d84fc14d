// Resource numbers of the SKN9 editor: its form, its three pages, its strings, the messages
// between the pages and the view, and the document's update hints.
#pragma once

#include "platform/winconst.h"

#define IDD_SKN9_FORM    131  // the view's form (also the document template's number)
#define IDD_SKN9_GENLOCK 161  // page "Genlock"
#define IDD_SKN9_OUTPUT  162  // page "Output"
#define IDD_SKN9_TIMING  182  // page "Timing"
#define IDS_APPLY_SKN9   148  // "Apply changes to SKN9?"

// ---- page "Genlock" ----
#define IDC_SKN9_SOURCE            1268
#define IDC_SKN9_LOCK_LOSS_LABEL   1264
#define IDC_SKN9_GO_INTERNAL       1269  // first radio of the lock-loss group
#define IDC_SKN9_STAY_CURRENT      1072
#define IDC_SKN9_FRAME_RESET_LABEL 1266
#define IDC_SKN9_FRAME_RESET       1267
#define IDC_SKN9_TIMING_GROUP      1151
#define IDC_SKN9_LINES_LABEL       1153
#define IDC_SKN9_LINES             1013
#define IDC_SKN9_LINES_SPIN        1106
#define IDC_SKN9_COARSE_LABEL      1154
#define IDC_SKN9_COARSE            1032
#define IDC_SKN9_COARSE_SPIN       1107
#define IDC_SKN9_COARSE_UNIT       1166
#define IDC_SKN9_FINE_LABEL        1155
#define IDC_SKN9_FINE              1034
#define IDC_SKN9_FINE_SPIN         1035
#define IDC_SKN9_FINE_UNIT         1167

// ---- page "Output" ----
#define IDC_SKN9_FORMAT1       1037
#define IDC_SKN9_FORMAT2       1038
#define IDC_SKN9_FORMAT3       1039
#define IDC_SKN9_SIGNAL1_LABEL 1159
#define IDC_SKN9_SIGNAL1       1120
#define IDC_SKN9_SIGNAL2_LABEL 1160
#define IDC_SKN9_SIGNAL2       1121

// ---- page "Timing": one row of controls per output ----
struct SKN9TimingRowIds {
    int group;  // IDC_STATIC for output 1
    int linesLabel, lines, linesSpin;
    int coarseLabel, coarse, coarseSpin, coarseUnit;
    int fineLabel, fine, fineSpin, fineUnit;
};
inline constexpr SKN9TimingRowIds kSKN9TimingRows[3] = {
    {-1, -1, 1016, 1021, -1, 1013, 1110, -1, -1, 1147, 1150, -1},
    {1305, 1302, 1017, 1022, 1294, 1014, 1019, 1297, 1298, 1148, 1151, 1300},
    {1304, 1303, 1018, 1023, 1295, 1015, 1020, 1296, 1299, 1149, 1152, 1301},
};

// ---- page -> view edits and requests (SendMessage) ----
#define WM_SKN9_SOURCE              (WM_USER + 100)  // wParam source code
#define WM_SKN9_GENLOCK_LINES       (WM_USER + 101)  // wParam lines
#define WM_SKN9_LOCK_LOSS           (WM_USER + 102)  // wParam 0 or 1
#define WM_SKN9_FRAME_RESET         (WM_USER + 103)  // lParam double* Hz
#define WM_SKN9_GENLOCK_HORIZONTAL  (WM_USER + 104)  // lParam double* seconds
#define WM_SKN9_OUTPUT_STANDARD     (WM_USER + 105)  // wParam output 0..2, lParam standard code
#define WM_SKN9_OUTPUT_SIGNAL       (WM_USER + 106)  // wParam output, lParam signal code
#define WM_SKN9_OUTPUT_LINES        (WM_USER + 107)  // wParam output, lParam lines
#define WM_SKN9_OUTPUT_HORIZONTAL   (WM_USER + 108)  // wParam output, lParam double* seconds
#define WM_SKN9_READ_OUTPUT_TIMING  (WM_USER + 109)  // wParam output, lParam SKN9TimingReply*
#define WM_SKN9_READ_GENLOCK_TIMING (WM_USER + 111)  // lParam SKN9TimingReply*
#define WM_SKN9_READ_HD_SYNC        (WM_USER + 114)  // wParam int*

// ---- view -> page requests ----
#define WM_SKN9_REFRESH_OUTPUT_TIMING  (WM_USER + 110)  // to "Timing", wParam output 0..2
#define WM_SKN9_REFRESH_GENLOCK_TIMING (WM_USER + 112)  // to "Genlock"
#define WM_SKN9_CHECK_HD_SYNC          (WM_USER + 113)  // to "Genlock"

// The document's update hints, one per setter.
constexpr long kSKN9HintSource = 1;
constexpr long kSKN9HintGenlockLines = 2;
constexpr long kSKN9HintLockLoss = 3;
constexpr long kSKN9HintFrameReset = 4;
constexpr long kSKN9HintGenlockHorizontal = 5;
constexpr long kSKN9HintOutputStandard = 6;
constexpr long kSKN9HintOutputSignal = 7;
constexpr long kSKN9HintOutputLines = 8;
constexpr long kSKN9HintOutputHorizontal = 9;

constexpr int kSKN9Outputs = 3;

// Resource numbers of the ZU9 editor: its form, its three pages, its strings, the messages
// between the pages and the view, and the document's update hints.
#pragma once

#include "platform/winconst.h"

#define IDD_ZU9_FORM     132   // the view's form (also the document template's number)
#define IDD_ZU9_OUTPUT   211   // page "Output"
#define IDD_ZU9_TIMING   213   // page "Timing"
#define IDD_ZU9_TIMECODE 1488  // page "Timecode"
#define IDS_APPLY_ZU9    149   // "Apply changes to ZU9?"

// ---- page "Output": format and signal lists of BLACK 1 to BLACK 4 ----
#define IDC_ZU9_FORMAT1 1270
#define IDC_ZU9_FORMAT2 1271
#define IDC_ZU9_FORMAT3 1272
#define IDC_ZU9_FORMAT4 1273
#define IDC_ZU9_SIGNAL1 1275
#define IDC_ZU9_SIGNAL2 1274
#define IDC_ZU9_SIGNAL3 1122
#define IDC_ZU9_SIGNAL4 1123
inline constexpr int kZU9FormatIds[4] = {IDC_ZU9_FORMAT1, IDC_ZU9_FORMAT2, IDC_ZU9_FORMAT3, IDC_ZU9_FORMAT4};
inline constexpr int kZU9SignalIds[4] = {IDC_ZU9_SIGNAL1, IDC_ZU9_SIGNAL2, IDC_ZU9_SIGNAL3, IDC_ZU9_SIGNAL4};

// ---- page "Timecode": one column of controls per output ----
struct ZU9TimecodeIds {
    int source, offset, vitc1, vitc1Line, vitc2, vitc2Line, dropFrame;
};
inline constexpr ZU9TimecodeIds kZU9TimecodeIds[4] = {
    {1399, 1397, 1561, 1562, 1563, 1564, 1678},
    {1441, 1510, 1565, 1569, 1566, 1570, 1679},
    {1509, 1511, 1567, 1571, 1568, 1572, 1680},
    {1513, 1514, 1573, 1575, 1574, 1576, 1697},
};

// ---- page -> view edits and requests (SendMessage; wParam the output 0..3) ----
#define WM_ZU9_OUTPUT_STANDARD     (WM_USER + 120)  // 1144, lParam standard code
#define WM_ZU9_OUTPUT_SIGNAL       (WM_USER + 121)  // 1145, lParam signal code
#define WM_ZU9_OUTPUT_LINES        (WM_USER + 122)  // 1146, lParam lines
#define WM_ZU9_OUTPUT_HORIZONTAL   (WM_USER + 123)  // 1147, lParam double* seconds
#define WM_ZU9_READ_OUTPUT_TIMING  (WM_USER + 124)  // 1148, lParam OutputTimingReply*
#define WM_ZU9_TIME_SOURCE         (WM_USER + 680)  // 1704, lParam source code
#define WM_ZU9_TIMECODE_OFFSET     (WM_USER + 681)  // 1705, lParam the offset text
#define WM_ZU9_VITC1_ENABLE        (WM_USER + 682)  // 1706, lParam 0 or 1
#define WM_ZU9_VITC2_ENABLE        (WM_USER + 683)  // 1707, lParam 0 or 1
#define WM_ZU9_VITC1_LINE          (WM_USER + 684)  // 1708, lParam line
#define WM_ZU9_VITC2_LINE          (WM_USER + 685)  // 1709, lParam line
#define WM_ZU9_DROP_FRAME          (WM_USER + 686)  // 1710, lParam 0 or 1

// ---- view -> page requests ----
// The standard and signal messages above also go on to the Timing page (and the standard to
// the Timecode page), which show the document again.
#define WM_ZU9_REFRESH_OUTPUT_TIMING (WM_USER + 125)  // 1149, to "Timing", wParam output

// The document's update hints, one per setter.
constexpr long kZU9HintStandard = 1;
constexpr long kZU9HintSignal = 2;
constexpr long kZU9HintLines = 3;
constexpr long kZU9HintHorizontal = 4;
constexpr long kZU9HintTimeSource = 5;
constexpr long kZU9HintOffset = 6;
constexpr long kZU9HintVitc1Enable = 7;
constexpr long kZU9HintVitc1Line = 8;
constexpr long kZU9HintVitc2Enable = 9;
constexpr long kZU9HintVitc2Line = 10;
constexpr long kZU9HintDropFrame = 11;

constexpr int kZU9Outputs = 4;

// Resource numbers of the NAV9 Video Output window: its form and four pages, their controls, the
// messages between the pages and the view, and the document's update hints.
#pragma once

#include "platform/winconst.h"

#define IDD_NAV9VIDEO_FORM     258   // the view's form
#define IDD_NAV9VIDEO_OUTPUT   259   // page "Output"
#define IDD_NAV9VIDEO_TIMING   260   // page "Timing"
#define IDD_NAV9VIDEO_TIMECODE 1482  // page "Timecode"
#define IDD_NAV9VIDEO_LTC      1484  // page "LTC"

constexpr int kNAV9BlackOutputs = 3;
constexpr int kNAV9LtcOutputs = 4;
// An offset text as the instrument gives it: at most this many characters.
constexpr int kNAV9OffsetTextMax = 259;

// ---- page "Output" ----
#define IDC_NAV9V_BLACK1_INPUT  1955  // first radio of the Black 1 direction group
#define IDC_NAV9V_BLACK1_OUTPUT 1956
#define IDC_NAV9V_FORMAT_LABEL1 1957
#define IDC_NAV9V_SIGNAL_LABEL1 1958
#define IDC_NAV9V_FORMAT1       1399
#define IDC_NAV9V_SIGNAL1       1441
#define IDC_NAV9V_FORMAT2       1487
#define IDC_NAV9V_SIGNAL2       1488
#define IDC_NAV9V_FORMAT3       1489
#define IDC_NAV9V_SIGNAL3       1490
#define IDC_NAV9V_BLANK         1491

// ---- page "Timing": one row per black output ----
struct NAV9TimingRowIds {
    int lines, linesSpin;
    int coarse, coarseSpin;
    int fine, fineSpin;
    // Labels switched with the row (-1: none of its own).
    int linesLabel, coarseLabel, coarseUnit, fineLabel, fineUnit;
};
inline constexpr NAV9TimingRowIds kNAV9VideoTimingRows[kNAV9BlackOutputs] = {
    {1397, 1494, 1497, 1500, 1503, 1506, 1963, 1964, 1966, 1965, 1967},
    {1492, 1495, 1498, 1501, 1504, 1507, -1, -1, -1, -1, -1},
    {1493, 1496, 1499, 1502, 1505, 1508, -1, -1, -1, -1, -1},
};

// ---- page "Timecode": one column per black output ----
struct NAV9TimecodeIds {
    int source, offset, dropFrame, vitc1, vitc1Line, vitc2, vitc2Line;
    // Black 1's labels (-1 on the other outputs).
    int sourceLabel, offsetLabel, offsetHint, vitc1LineLabel, vitc2LineLabel;
};
inline constexpr NAV9TimecodeIds kNAV9TimecodeIds[kNAV9BlackOutputs] = {
    {1399, 1397, 1678, 1561, 1562, 1563, 1564, 1959, 1829, 1960, 1961, 1962},
    {1441, 1510, 1679, 1565, 1569, 1566, 1570, -1, -1, -1, -1, -1},
    {1509, 1511, 1680, 1567, 1571, 1568, 1572, -1, -1, -1, -1, -1},
};

// ---- page "LTC": one column per LTC output ----
struct NAV9LtcIds {
    int source, type, offset, level, levelSpin, delay, delaySpin;
};
inline constexpr NAV9LtcIds kNAV9LtcIds[kNAV9LtcOutputs] = {
    {1399, 1528, 1397, 1599, 1600, 1607, 1608},
    {1441, 1529, 1532, 1601, 1602, 1609, 1610},
    {1526, 1530, 1533, 1603, 1604, 1611, 1612},
    {1527, 1531, 1534, 1605, 1606, 1613, 1614},
};
#define IDC_NAV9V_LTC1_INPUT  1994  // first radio of the LTC1 direction group
#define IDC_NAV9V_LTC1_OUTPUT 1995
#define IDC_NAV9V_LTC_LABEL_FIRST 1996  // LTC1's labels 1996 to 2003
#define IDC_NAV9V_LTC_LABEL_LAST  2003

// ---- page -> view edits (SendMessage; wParam the output or LTC index unless said otherwise) ----
#define WM_NAV9V_FORMAT       (WM_USER + 620)  // lParam format; also view -> Timing, Timecode
#define WM_NAV9V_SIGNAL       (WM_USER + 621)  // lParam signal code; also view -> Timing
#define WM_NAV9V_LINES        (WM_USER + 622)  // lParam lines
#define WM_NAV9V_COARSE       (WM_USER + 623)  // lParam double* seconds
#define WM_NAV9V_FINE         (WM_USER + 624)  // lParam double* seconds
#define WM_NAV9V_TC_SOURCE    (WM_USER + 625)  // lParam source
#define WM_NAV9V_TC_OFFSET    (WM_USER + 626)  // lParam text
#define WM_NAV9V_VITC1_ENABLE (WM_USER + 627)  // lParam BOOL
#define WM_NAV9V_VITC2_ENABLE (WM_USER + 628)  // lParam BOOL
#define WM_NAV9V_VITC1_LINE   (WM_USER + 629)  // lParam line
#define WM_NAV9V_VITC2_LINE   (WM_USER + 630)  // lParam line
#define WM_NAV9V_LTC_SOURCE   (WM_USER + 632)  // lParam source
#define WM_NAV9V_LTC_TYPE     (WM_USER + 633)  // lParam type
#define WM_NAV9V_LTC_OFFSET   (WM_USER + 634)  // lParam text
#define WM_NAV9V_LTC_LEVEL    (WM_USER + 635)  // lParam double* volts
#define WM_NAV9V_LTC_DELAY    (WM_USER + 643)  // lParam double* milliseconds
#define WM_NAV9V_DROP_FRAME   (WM_USER + 644)  // lParam BOOL
#define WM_NAV9V_QUERY_TIMING (WM_USER + 647)  // lParam NAV9TimingReply*; 1 when filled
#define WM_NAV9V_BLACK1_INPUT (WM_USER + 649)  // wParam 1 input, 0 output; also view -> Timing, Timecode
#define WM_NAV9V_LTC1_INPUT   (WM_USER + 653)  // wParam 1 input, 0 output
#define WM_NAV9V_BLANK        (WM_USER + 700)  // lParam BOOL (wParam unused)

// ---- view -> page ----
#define WM_NAV9V_REREAD_TIMING (WM_USER + 631)  // to "Timing", wParam output index

// What the Timing page's request gets back.
struct NAV9TimingReply {
    int lines = 0;
    double coarse = 0.0;  // seconds
    double fine = 0.0;    // seconds
};

// The document's update hints, one per setter.
enum NAV9VideoHint : long {
    kNAV9HintFormat = 1,
    kNAV9HintSignal = 2,
    kNAV9HintLines = 3,
    kNAV9HintCoarse = 4,
    kNAV9HintFine = 5,
    kNAV9HintTimecodeSource = 6,
    kNAV9HintTimecodeOffset = 7,
    kNAV9HintVitc1Enable = 8,
    kNAV9HintVitc1Line = 9,
    kNAV9HintVitc2Enable = 10,
    kNAV9HintVitc2Line = 11,
    kNAV9HintBlank = 12,
    kNAV9HintLtcSource = 13,
    kNAV9HintLtcType = 14,
    kNAV9HintLtcOffset = 15,
    kNAV9HintLtcLevel = 16,
    kNAV9HintLtcDelay = 17,
    kNAV9HintDropFrame = 18,
    kNAV9HintBlack1Input = 19,
    kNAV9HintLtc1Input = 20,
};

// Black output formats (the Output page's list index).
enum NAV9BlackFormat : int {
    kNAV9FormatNtsc = 0,
    kNAV9FormatPal = 1,
    kNAV9FormatNtscNoSetup = 2,
    kNAV9FormatHd = 3,  // the HD format's code is the output's signal code
    kNAV9FormatCw = 4,  // Black 3 only
};

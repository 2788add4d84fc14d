// Resource numbers of the NXP9 editor: its form, its pages, its strings, the messages between
// the pages and the view, and the document's update hints.
#pragma once

#include "platform/winconst.h"

#define IDD_NXP9_FORM   234  // the view's form
#define IDD_NXP9_BLACK  235  // page "Black"
#define IDD_NXP9_TIMING 236  // page "Timing"
#define IDD_NXP9_SIGNAL 238  // page "Signal"
#define IDD_NXP9_BARS   239  // page "Bars"
#define IDS_APPLY_NXP9  154  // "Apply changes to NXP9?"

// ---- page "Black" ----
#define IDC_NXP9_BLACK1_FORMAT 1270
#define IDC_NXP9_BLACK2_FORMAT 1271
#define IDC_NXP9_BLACK1_SIGNAL 1275
#define IDC_NXP9_BLACK2_SIGNAL 1274

// ---- page "Signal" ----
#define IDC_NXP9_GROUP       1377  // "Format": the catalogue's groups
#define IDC_NXP9_FOLDER      1378  // "Signal Set"
#define IDC_NXP9_FILE        1379  // "Signal"
#define IDC_NXP9_APL_MODE    1363
#define IDC_NXP9_APL_PERIOD  1365
#define IDC_NXP9_SIGNAL_ID_ENABLE 1383  // first radio of the ID text mode group
#define IDC_NXP9_SIGNAL_ID_DISABLE 1386
#define IDC_NXP9_SIGNAL_ID_FAST   1384
#define IDC_NXP9_SIGNAL_ID_SLOW   1385
#define IDC_NXP9_SIGNAL_ID_TEXT   1380
#define IDC_NXP9_SIGNAL_ID_X      1381
#define IDC_NXP9_SIGNAL_ID_Y      1382
#define IDC_NXP9_SIGNAL_ID_X_SPIN 1387
#define IDC_NXP9_SIGNAL_ID_Y_SPIN 1388

// ---- page "Bars" ----
#define IDC_NXP9_BARS_FORMAT     1375
#define IDC_NXP9_BARS_SIGNAL     1376
#define IDC_NXP9_BARS_ID_ENABLE  1374  // first radio of the ID text mode group
#define IDC_NXP9_BARS_ID_DISABLE 1371
#define IDC_NXP9_BARS_ID_FAST    1373
#define IDC_NXP9_BARS_ID_SLOW    1372
#define IDC_NXP9_BARS_ID_TEXT    1366
#define IDC_NXP9_BARS_ID_X       1367
#define IDC_NXP9_BARS_ID_Y       1368
#define IDC_NXP9_BARS_ID_X_SPIN  1370
#define IDC_NXP9_BARS_ID_Y_SPIN  1369

// Labels of both ID text groups, enabled with the position edits.
#define IDC_NXP9_ID_X_LABEL 1243
#define IDC_NXP9_ID_X_UNIT  1251
#define IDC_NXP9_ID_Y_LABEL 1249
#define IDC_NXP9_ID_Y_UNIT  1252

// ---- page -> view edits and requests (SendMessage); wParam is the output index 0..3 ----
#define WM_NXP9_OUTPUT_STANDARD       (WM_USER + 260)  // lParam standard code ("Black"; also view -> "Timing")
#define WM_NXP9_OUTPUT_SIGNAL         (WM_USER + 261)  // lParam signal code ("Black"; also view -> "Timing")
#define WM_NXP9_OUTPUT_LINES          (WM_USER + 262)  // lParam lines
#define WM_NXP9_OUTPUT_HORIZONTAL     (WM_USER + 263)  // lParam double* seconds
#define WM_NXP9_READ_OUTPUT_TIMING    (WM_USER + 264)  // lParam NXP9TimingReply*; 1 when filled
#define WM_NXP9_REFRESH_OUTPUT_TIMING (WM_USER + 265)  // view -> "Timing"
#define WM_NXP9_SIGNAL_GROUP          (WM_USER + 267)  // lParam group index
#define WM_NXP9_SIGNAL_FILE           (WM_USER + 268)  // lParam text: file name as listed
#define WM_NXP9_SIGNAL_FOLDER         (WM_USER + 269)  // lParam text: folder name
#define WM_NXP9_APL_MODE              (WM_USER + 270)  // lParam text: keyword
#define WM_NXP9_APL_PERIOD            (WM_USER + 271)  // lParam text: keyword
#define WM_NXP9_SIGNAL_ID_TEXT        (WM_USER + 272)  // lParam text
#define WM_NXP9_SIGNAL_ID_MODE        (WM_USER + 273)  // lParam mode (NXP9IdMode)
#define WM_NXP9_SIGNAL_ID_X           (WM_USER + 274)  // lParam percent
#define WM_NXP9_SIGNAL_ID_Y           (WM_USER + 275)  // lParam percent
#define WM_NXP9_BARS_STANDARD         (WM_USER + 276)  // lParam standard code
#define WM_NXP9_BARS_SIGNAL           (WM_USER + 277)  // lParam signal code
#define WM_NXP9_BARS_ID_TEXT          (WM_USER + 278)
#define WM_NXP9_BARS_ID_MODE          (WM_USER + 279)
#define WM_NXP9_BARS_ID_X             (WM_USER + 280)
#define WM_NXP9_BARS_ID_Y             (WM_USER + 281)

// The document's update hints.
constexpr long kNXP9HintOther = 0;
constexpr long kNXP9HintStandard = 1;  // a black output's standard: the view repaints
constexpr long kNXP9HintSignal = 2;
constexpr long kNXP9HintLines = 3;
constexpr long kNXP9HintHorizontal = 4;
constexpr long kNXP9HintFolder = 5;

constexpr int kNXP9Outputs = 4;
// Output indexes: two black outputs, the test signal output, the bars output.
constexpr int kNXP9Black1 = 0;
constexpr int kNXP9Black2 = 1;
constexpr int kNXP9SignalOutput = 2;
constexpr int kNXP9BarsOutput = 3;

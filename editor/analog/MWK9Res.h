// Resource numbers of the MWK9 and MZWK9 editors: forms, pages, strings, control ids, the
// messages between the pages and the view, and the document's update hints.
//
// The two windows exchange the same messages; each module has a base number (MWK9 WM_USER+300,
// MZWK9 WM_USER+400) and a message is the base plus its offset below.
#pragma once

#include "platform/winconst.h"

#define IDD_MWK9_FORM     240
#define IDD_MWK9_SIGNAL   241
#define IDD_MWK9_PICTURE  242
#define IDD_MWK9_OVERLAY  243
#define IDD_MWK9_VIDEO    244
#define IDD_MZWK9_FORM    245
#define IDD_MZWK9_OVERLAY 246
#define IDD_MZWK9_PICTURE 247
#define IDD_MZWK9_SIGNAL  248
#define IDD_MZWK9_VIDEO   249

#define IDS_APPLY_MWK9  155  // "Apply changes to MWK9?"
#define IDS_APPLY_MZWK9 161  // "Apply changes to MZWK9?"

// ---- Signal page ----
#define IDC_MWK9_FORMAT              1174
#define IDC_MWK9_SIGNAL_SET          1292
#define IDC_MWK9_SIGNAL              1175
#define IDC_MWK9_FRAME_PICTURE       1342
#define IDC_MWK9_PICTURE_SET         1340
#define IDC_MWK9_PICTURE             1341
#define IDC_MWK9_FORMAT_LABEL        1343
#define IDC_MWK9_SIGNAL_SET_LABEL    1344
#define IDC_MWK9_SIGNAL_LABEL        1345
#define IDC_MWK9_PICTURE_SET_LABEL   1346
#define IDC_MWK9_PICTURE_LABEL       1347
#define IDC_MWK9_LINES               1178
#define IDC_MWK9_LINES_SPIN          1176
#define IDC_MWK9_COARSE              1403  // MZWK9: 1409
#define IDC_MWK9_COARSE_SPIN         1404  // MZWK9: 1410
#define IDC_MWK9_FINE                1390  // MZWK9: 1407
#define IDC_MWK9_FINE_SPIN           1392  // MZWK9: 1408
#define IDC_MZWK9_COARSE             1409
#define IDC_MZWK9_COARSE_SPIN        1410
#define IDC_MZWK9_FINE               1407
#define IDC_MZWK9_FINE_SPIN          1408

// ---- Video page ----
#define IDC_MWK9_CONFIG_GROUP 1414  // "Composite" (MWK9); "GBR Sync" on the MZWK9 page
#define IDC_MWK9_YC           1411
#define IDC_MWK9_COMPOSITE    1412
#define IDC_MWK9_SYNC_GROUP   1413
#define IDC_MWK9_SYNC_ALL     1395
#define IDC_MWK9_SYNC_GREEN   1396
#define IDC_MWK9_CH1_ON       1226
#define IDC_MWK9_CH1_OFF      1227
#define IDC_MWK9_CH2_ON       1228
#define IDC_MWK9_CH2_OFF      1229
#define IDC_MWK9_CH3_ON       1230
#define IDC_MWK9_CH3_OFF      1231
#define IDC_MWK9_APL_MODE     1363
#define IDC_MWK9_APL_PERIOD   1365

// Offsets of the messages from the module's base number.
enum MWK9Message : UINT {
    MWK9_MSG_FORMAT = 0,  // page -> view; also view -> Signal page on the format hint
    MWK9_MSG_SIGNAL_SET = 1,
    MWK9_MSG_SIGNAL = 2,
    MWK9_MSG_LINES = 3,
    MWK9_MSG_HORIZONTAL = 4,  // lParam double* seconds
    MWK9_MSG_MOVING_HORIZONTAL = 5,
    MWK9_MSG_MOVING_VERTICAL = 6,
    MWK9_MSG_MOVING_PERIOD = 7,
    MWK9_MSG_MOVING_RANDOM = 8,
    MWK9_MSG_LOGO_STATE = 9,
    MWK9_MSG_LOGO_NAME = 10,
    MWK9_MSG_LOGO_X = 11,  // lParam double*
    MWK9_MSG_LOGO_Y = 12,  // lParam double*
    MWK9_MSG_TEXT_STATE = 13,
    MWK9_MSG_TEXT_DATA = 14,
    MWK9_MSG_TEXT_X = 15,
    MWK9_MSG_TEXT_Y = 16,
    MWK9_MSG_CIRCLE_STATE = 17,
    MWK9_MSG_CIRCLE_X = 18,
    MWK9_MSG_CIRCLE_Y = 19,
    MWK9_MSG_DIAMETER = 20,
    MWK9_MSG_Y_STATE = 28,
    MWK9_MSG_PB_STATE = 29,
    MWK9_MSG_PR_STATE = 30,
    MWK9_MSG_TIMING_REQUEST = 46,  // lParam MWK9TimingReply*; 1 when filled
    MWK9_MSG_TIMING_REFRESH = 48,  // view -> Signal page after Apply
    MWK9_MSG_FRAME_PICTURE = 50,   // page -> view; view -> Overlay page (text refresh)
    MWK9_MSG_PICTURE_SET = 51,
    MWK9_MSG_PICTURE = 52,
    MWK9_MSG_LOGO_REFRESH = 54,  // view -> Overlay page after Apply
    MWK9_MSG_BLINK = 55,
    MWK9_MSG_APL_MODE = 58,  // MWK9 only
    MWK9_MSG_APL_PERIOD = 59,
    MWK9_MSG_SYNC = 60,
    MWK9_MSG_VIDEO_CONFIG = 61,   // MWK9 only
    MWK9_MSG_VIDEO_REFRESH = 62,  // view -> Video page after Apply (MZWK9: WM_USER+461)
};

constexpr UINT kMWK9MessageBase = WM_USER + 300;
constexpr UINT kMZWK9MessageBase = WM_USER + 400;
constexpr UINT kMZWK9VideoRefresh = WM_USER + 461;

// The document's update hints.
enum MWK9Hint : long {
    MWK9_HINT_FORMAT = 1,
    MWK9_HINT_SIGNAL_SET = 2,
    MWK9_HINT_SIGNAL = 3,
    MWK9_HINT_LINES = 4,
    MWK9_HINT_HORIZONTAL = 5,
    MWK9_HINT_MOVING_HORIZONTAL = 6,
    MWK9_HINT_MOVING_VERTICAL = 7,
    MWK9_HINT_MOVING_PERIOD = 8,
    MWK9_HINT_MOVING_RANDOM = 9,
    MWK9_HINT_LOGO_STATE = 10,
    MWK9_HINT_LOGO_NAME = 11,
    MWK9_HINT_LOGO_X = 12,
    MWK9_HINT_LOGO_Y = 13,
    MWK9_HINT_TEXT_STATE = 14,
    MWK9_HINT_TEXT_DATA = 15,
    MWK9_HINT_TEXT_X = 16,
    MWK9_HINT_TEXT_Y = 17,
    MWK9_HINT_CIRCLE_STATE = 18,
    MWK9_HINT_CIRCLE_X = 19,
    MWK9_HINT_CIRCLE_Y = 20,
    MWK9_HINT_DIAMETER = 21,
    MWK9_HINT_Y_STATE = 29,
    MWK9_HINT_PB_STATE = 30,
    MWK9_HINT_PR_STATE = 31,
    MWK9_HINT_FRAME_PICTURE = 47,
    MWK9_HINT_PICTURE_SET = 48,
    MWK9_HINT_PICTURE = 49,
    MWK9_HINT_BLINK = 50,
    MWK9_HINT_SYNC = 51,
    MWK9_HINT_VIDEO_CONFIG = 52,
};

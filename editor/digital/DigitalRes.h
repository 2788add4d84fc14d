// Resource numbers of the JQB9 and YJQB9 digital video generator editors: their forms and pages,
// the controls the pages share, and the messages between pages and view, one table per module.
#pragma once

#include "platform/winconst.h"
#include "platform/wintypes.h"

// Forms (also the document templates' numbers) and pages.
#define IDD_JQB9_FORM      133
#define IDD_YJQB9_FORM     134
#define IDD_JQB9_PICTURE   172
#define IDD_JQB9_OVERLAY   173
#define IDD_JQB9_AUDIO     175
#define IDD_JQB9_VIDEO     178
#define IDD_JQB9_BLACK     180
#define IDD_YJQB9_AUDIO    184
#define IDD_YJQB9_BLACK    186
#define IDD_YJQB9_OVERLAY  188
#define IDD_YJQB9_PICTURE  190
#define IDD_YJQB9_VIDEO    192
#define IDD_JQB9_SIGNAL    196
#define IDD_YJQB9_SIGNAL   197
#define IDD_YJQB9_TIMECODE 1487

// Strings.
#define IDS_HD_CLOCK_74_25 143  // "HD Clock is 74.25 MHz.\n\nAre you sure want to change format?"
#define IDS_HD_CLOCK_74_18 144  // "HD Clock is 74.18 MHz.\n\nAre you sure want to change format?"

// ---- Signal and Black pages
#define IDC_DG_FORMAT             1174  // Signal page; the YJQB9 Black page's format list too
#define IDC_DG_SIGNAL             1175
#define IDC_DG_SIGNAL_SET         1292
#define IDC_DG_FRAME_PICTURE      1342
#define IDC_DG_PICTURE_SET        1340
#define IDC_DG_PICTURE            1341
#define IDC_DG_FORMAT_LABEL       1343
#define IDC_DG_SIGNAL_SET_LABEL   1344
#define IDC_DG_SIGNAL_LABEL       1345
#define IDC_DG_PICTURE_SET_LABEL  1346
#define IDC_DG_PICTURE_LABEL      1347
#define IDC_DG_LINES              1178
#define IDC_DG_LINES_SPIN         1176
#define IDC_DG_DELAY              1179
#define IDC_DG_DELAY_SPIN         1177
#define IDC_DG_BLACK_FORMAT       1105  // JQB9 Black page
#define IDC_DG_BLACK_SIGNAL       1106
#define IDC_DG_EDH_ON             1232
#define IDC_DG_EDH_OFF            1233
#define IDC_DG_BITS_8             1262
#define IDC_DG_BITS_10            1263

// ---- Video page
#define IDC_DG_Y_ON        1226
#define IDC_DG_Y_OFF       1227
#define IDC_DG_PB_ON       1228
#define IDC_DG_PB_OFF      1229
#define IDC_DG_PR_ON       1230
#define IDC_DG_PR_OFF      1231
#define IDC_DG_AVT_ON      1417
#define IDC_DG_AVT_OFF     1418
#define IDC_DG_AVT_LABEL   1421

// ---- Timecode page (YJQB9)
#define IDC_TC_SOURCE1        1399
#define IDC_TC_OFFSET1        1397
#define IDC_TC_OUTPUT2_BOX    1721
#define IDC_TC_SOURCE2        1441
#define IDC_TC_OFFSET2        1720
#define IDC_TC_SOURCE2_LABEL  1722
#define IDC_TC_OFFSET2_LABEL  1723
#define IDC_TC_OFFSET2_HINT   1724

// ---- Embedded audio page
#define IDC_EA_GROUP1        1201  // .. 1204
#define IDC_EA_ENABLE        1205
#define IDC_EA_DISABLE       1206
#define IDC_EA_CHANNEL1      1207  // .. 1210
#define IDC_EA_EMPHASIS      1211
#define IDC_EA_SAMPLING      1212
#define IDC_EA_FREQUENCY     1213
#define IDC_EA_AMPLITUDE     1214
#define IDC_EA_AMPLITUDE_SPIN 1215
#define IDC_EA_BITS_20       1216
#define IDC_EA_BITS_24       1217
#define IDC_EA_CHANNEL_BOX   1221
#define IDC_EA_DBFS          1224
#define IDC_EA_EMPHASIS_LABEL 1256
#define IDC_EA_SAMPLING_LABEL 1257
#define IDC_EA_BITS_LABEL    1258
#define IDC_EA_FREQ_LABEL    1259
#define IDC_EA_AMPL_LABEL    1260
#define IDC_EA_CLICK_LABEL   1261
#define IDC_EA_LINK          1286
#define IDC_EA_CLICK         1097

// The messages of one module: page edits to the view (PageEditMessages), the timing questions
// the Signal and Black pages ask the view, and the refreshes the view sends to its pages.
// Index [0] is output 1, [1] output 2.
struct DigitalMessages {
    UINT format, signalSet, signal, framePicture, pictureSet, picture;
    UINT out1Vertical, out1Horizontal;
    UINT moveHorizontal, moveVertical, movePeriod, moveRandom;
    UINT logoState, logoName, logoX, logoY;
    UINT textState, text, textX, textY;
    UINT circleState, circleX, circleY, circleDiameter, blink;
    UINT audioStatus[2], audioEmphasis[2], audioSampling[2], audioBits[2];
    UINT audioFrequency[2], audioAmplitude[2], audioClick[2];
    UINT videoY, videoPb, videoPr, videoBits, videoEdh, avTiming;  // 0: the module has none
    UINT out2Vertical, out2Horizontal, out2Standard, out2Signal, out2Bits, out2Edh;
    UINT timecodeSource[2], timecodeOffset[2];
    // Questions (page -> view, lParam a TimingReply*) and refreshes (view -> page).
    UINT out1Timing, out2Timing;
    UINT signalRefresh, blackRefresh, logoRefresh, textRefresh;
};

constexpr DigitalMessages kJQB9Messages = {
    1154, 1155, 1156, 1204, 1205, 1206,
    1157, 1158,
    1159, 1160, 1161, 1162,
    1163, 1164, 1165, 1166,
    1167, 1168, 1169, 1170,
    1171, 1172, 1173, 1174, 1208,
    {1175, 1191}, {1176, 1192}, {1177, 1193}, {1178, 1194},
    {1179, 1195}, {1180, 1196}, {1181, 1197},
    1182, 1183, 1184, 1185, 1186, 1209,
    1187, 1188, 1189, 1190, 1198, 1199,
    {0, 0}, {0, 0},
    1200, 1201,
    1202, 1203, 1207, 1204,
};

constexpr DigitalMessages kYJQB9Messages = {
    1214, 1215, 1216, 1264, 1265, 1266,
    1217, 1218,
    1219, 1220, 1221, 1222,
    1223, 1224, 1225, 1226,
    1227, 1228, 1229, 1230,
    1231, 1232, 1233, 1234, 1269,
    {1235, 1251}, {1236, 1252}, {1237, 1253}, {1238, 1254},
    {1239, 1255}, {1240, 1256}, {1241, 1257},
    1242, 1243, 1244, 0, 0, 1270,
    1247, 1248, 1249, 1250, 0, 0,
    {1694, 1700}, {1695, 1701},
    1260, 1261,
    1262, 1263, 1268, 1264,
};

// What a Signal or Black page asks the view with its timing question: the output's timing as
// the document read it again from the instrument.
struct TimingReply {
    int lines;
    double delay;  // seconds
};

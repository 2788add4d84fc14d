// Resource numbers of the YKUZ9 editor: its form and two pages, their controls, and the messages
// from the pages to the view (each carries its value in wParam; lParam is 0 unless said).
#pragma once

#include "platform/winconst.h"

#define IDD_YKUZ9_FORM   250
#define IDD_YKUZ9_SIGNAL 251
#define IDD_YKUZ9_MOVE   252

// ---- Signal page ----
#define IDC_YK_GENERATOR       1423
#define IDC_YK_CONVERTER       1424
#define IDC_YK_CONVERTER_MODE  1425
#define IDC_YK_AUDIO_LINK      1430
#define IDC_YK_FORMAT          1174
#define IDC_YK_TEST_SIGNAL     1422
#define IDC_YK_STRUCTURE       1175
#define IDC_YK_ALPHA           1426
#define IDC_YK_PROJECTOR       1434
#define IDC_YK_PATTERN         1433
#define IDC_YK_LINK_B          1427
#define IDC_YK_FPGA            1428
#define IDC_YK_SEE_STATUS      1431
// The gradient offsets (on both pages; the moving picture page keeps them hidden).
#define IDC_YK_GRADIENT_H      1397
#define IDC_YK_GRADIENT_H_SPIN 1436
#define IDC_YK_GRADIENT_V      1398
#define IDC_YK_GRADIENT_V_SPIN 1437

// ---- Moving picture page ----
#define IDC_YK_MOVE_H      1399
#define IDC_YK_MOVE_V      1400
#define IDC_YK_MOVE_PERIOD 1401
#define IDC_YK_MOVE_RANDOM 1432
#define IDC_YK_MOVE_OFF    1435

// ---- page edits ----
#define WM_YKUZ9_GENERATOR_MODE   (WM_USER + 500)  // 1 generator, 0 converter
#define WM_YKUZ9_FORMAT           (WM_USER + 502)  // format index; lParam the item's text
#define WM_YKUZ9_TEST_SIGNAL      (WM_USER + 503)
#define WM_YKUZ9_STRUCTURE        (WM_USER + 504)
#define WM_YKUZ9_ALPHA            (WM_USER + 505)
#define WM_YKUZ9_CONVERTER_MODE   (WM_USER + 506)
#define WM_YKUZ9_LINK_B           (WM_USER + 507)
#define WM_YKUZ9_AUDIO_LINK       (WM_USER + 510)
#define WM_YKUZ9_CONVERTER_STATUS (WM_USER + 511)
#define WM_YKUZ9_PATTERN          (WM_USER + 512)
#define WM_YKUZ9_PROJECTOR        (WM_USER + 513)
#define WM_YKUZ9_MOVE_RANDOM      (WM_USER + 514)
#define WM_YKUZ9_MOVE_H           (WM_USER + 515)  // list index
#define WM_YKUZ9_MOVE_V           (WM_USER + 516)  // list index
#define WM_YKUZ9_MOVE_PERIOD      (WM_USER + 517)  // list index
#define WM_YKUZ9_MOVE_OFF         (WM_USER + 518)
#define WM_YKUZ9_GRADIENT_H       (WM_USER + 519)
#define WM_YKUZ9_GRADIENT_V       (WM_USER + 520)

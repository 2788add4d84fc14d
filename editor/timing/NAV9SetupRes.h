// Resource numbers of the NAV9 status, Setup and GPI windows: their forms and pages, the
// messages between the pages and the views, and the Setup document's update hints.
#pragma once

#include "platform/winconst.h"

// ---- status window (a plain form of read-only texts) ----
#define IDD_NAV9_STATUS_FORM 253
#define IDC_NAV9ST_REFERENCE      1443
#define IDC_NAV9ST_ANTENNA        1446
#define IDC_NAV9ST_LOCAL_TIME     1650
#define IDC_NAV9ST_UTC_TIME       1710
#define IDC_NAV9ST_PROGRAM_TIME   1711
#define IDC_NAV9ST_SATELLITES     1647
#define IDC_NAV9ST_FOM            1649
#define IDC_NAV9ST_SIGNAL_QUALITY 1648
#define IDC_NAV9ST_DIAG_STATUS1   1712  // .. 1718, the seven status lines
#define IDC_NAV9ST_DIAG_GENLOCK1  1941  // .. 1945, the five genlock lines
#define IDC_NAV9ST_GENLOCK_LABEL  1992
#define IDC_NAV9ST_GENLOCK_STATE  1991
#define IDC_NAV9ST_GENLOCK_STATUS 1939
#define IDC_NAV9ST_LTC_STATUS     1940
#define IDC_NAV9ST_LTC_TIME       1993
#define IDC_NAV9ST_TIMECODE       2004
#define IDC_NAV9ST_UPDATE         1684
#define IDC_NAV9ST_CLOSE          1450

// ---- Setup window ----
#define IDD_NAV9_SETUP_FORM    101
#define IDD_NAV9_SETUP_GPS     254  // page "GPS"
#define IDD_NAV9_SETUP_TSOURCE 255  // page "Time Source"
#define IDD_NAV9_SETUP_TSETUP  256  // page "Time Setup"
#define IDD_NAV9_SETUP_GLOCK   257  // page "Reference"

// page "GPS"
#define IDC_NAV9GPS_POSITION  1399
#define IDC_NAV9GPS_POWER     1441
#define IDC_NAV9GPS_THRESHOLD 1617
#define IDC_NAV9GPS_ACQUIRE   1456

// page "Time Source"
#define IDC_NAV9TS_SOURCE        1399
#define IDC_NAV9TS_YEAR          1644
#define IDC_NAV9TS_YEAR_SPIN     1645
#define IDC_NAV9TS_MONTH         1643
#define IDC_NAV9TS_DAY           1641
#define IDC_NAV9TS_DAY_SPIN      1642
#define IDC_NAV9TS_TIME          1397
#define IDC_NAV9TS_SET_TIME      1457
#define IDC_NAV9TS_MODE_GROUP    1990
#define IDC_NAV9TS_FOLLOW        1968  // first of the three mode radios
#define IDC_NAV9TS_SYNC_ONCE     1969
#define IDC_NAV9TS_SYNC_NOW      1970
#define IDC_NAV9TS_PROGRAM_INIT  1458
#define IDC_NAV9TS_PROGRAM_SET   1459
#define IDC_NAV9TS_ALARM_ENABLE  1688
#define IDC_NAV9TS_ALARM_TIME    1646
#define IDC_NAV9TS_DAILY_SYNC    1441
#define IDC_NAV9TS_SYNC_TIME     1460
#define IDC_NAV9TS_MANUAL_SYNC   1461

// page "Time Setup"
#define IDC_NAV9TU_ZONE_OFFSET   1397
#define IDC_NAV9TU_DST_ENABLE    1462
#define IDC_NAV9TU_DST_OFFSET    1463
#define IDC_NAV9TU_DST_MODE      1448
#define IDC_NAV9TU_ONCE_MONTH    1441
#define IDC_NAV9TU_ONCE_YEAR     1475
#define IDC_NAV9TU_ONCE_YEAR_SPIN 1476
#define IDC_NAV9TU_ONCE_DAY      1465
#define IDC_NAV9TU_ONCE_DAY_SPIN 1620
#define IDC_NAV9TU_ONCE_TIME     1467
#define IDC_NAV9TU_START_WEEK    1442
#define IDC_NAV9TU_START_DAY     1443
#define IDC_NAV9TU_START_MONTH   1445
#define IDC_NAV9TU_START_TIME    1471
#define IDC_NAV9TU_END_WEEK      1444
#define IDC_NAV9TU_END_DAY       1446
#define IDC_NAV9TU_END_MONTH     1447
#define IDC_NAV9TU_END_TIME      1472
#define IDC_NAV9TU_LEAP_NOW      1468  // first of the two leap second radios
#define IDC_NAV9TU_LEAP_SCHEDULE 1469
#define IDC_NAV9TU_LEAP_TIME     1470
#define IDC_NAV9TU_LLOS_GPO      1707
#define IDC_NAV9TU_LLOS_BLANK    1708
#define IDC_NAV9TU_SWAR_GPO      1719
#define IDC_NAV9TU_NLLOS_GPO     1971
#define IDC_NAV9TU_NOGL_GPO      1972

// page "Reference"
#define IDC_NAV9GL_SOURCE        1399
#define IDC_NAV9GL_GO_INTERNAL   1473  // first of the two loss-of-lock radios
#define IDC_NAV9GL_STAY_CURRENT  1474
#define IDC_NAV9GL_JAM_PHASE     1638  // first of the three holdover radios
#define IDC_NAV9GL_FAST_SLEW     1639
#define IDC_NAV9GL_STAY_LEGAL    1640
#define IDC_NAV9GL_LINES         1397
#define IDC_NAV9GL_LINES_SPIN    1655
#define IDC_NAV9GL_COARSE        1946
#define IDC_NAV9GL_COARSE_SPIN   1947
#define IDC_NAV9GL_FINE          1948
#define IDC_NAV9GL_FINE_SPIN     1949
#define IDC_NAV9GL_LINES_LABEL   1950
#define IDC_NAV9GL_COARSE_LABEL  1951
#define IDC_NAV9GL_FINE_LABEL    1952
#define IDC_NAV9GL_COARSE_UNIT   1953
#define IDC_NAV9GL_FINE_UNIT     1954
#define IDC_NAV9GL_TIMING_GROUP  1955

// Setup pages -> view (SendMessage): one number per parameter or immediate action.
#define WM_NAV9_ANTENNA_POSITION  (WM_USER + 600)  // wParam 0 fixed, 1 mobile
#define WM_NAV9_ANTENNA_POWER     (WM_USER + 601)  // wParam 0 off, 1 3.3 V, 2 5 V
#define WM_NAV9_WARN_THRESHOLD    (WM_USER + 603)  // wParam 0..11
#define WM_NAV9_TOD_SOURCE        (WM_USER + 605)  // wParam source list index
#define WM_NAV9_JAM_SYNC_ENABLE   (WM_USER + 606)  // wParam 0 / 1
#define WM_NAV9_TOD_TIME          (WM_USER + 607)  // lParam text "h,m,s"
#define WM_NAV9_PROGRAM_INIT      (WM_USER + 608)  // lParam text "h,m,s"
#define WM_NAV9_TIME_OFFSET       (WM_USER + 609)  // lParam text "h,m"
#define WM_NAV9_DST_ENABLE        (WM_USER + 610)  // wParam 0 / 1
#define WM_NAV9_DST_OFFSET        (WM_USER + 611)  // lParam text "h,m"
#define WM_NAV9_DST_LOCAL_YEAR    (WM_USER + 612)  // lParam year
#define WM_NAV9_DST_LOCAL_DAY     (WM_USER + 613)  // lParam day
#define WM_NAV9_DST_LOCAL_TIME    (WM_USER + 614)  // lParam text "h,m,s"
#define WM_NAV9_DST_LOCAL_MONTH   (WM_USER + 615)  // wParam month list position 0..11
#define WM_NAV9_LEAP_UTC          (WM_USER + 616)  // wParam 0 now, 1 scheduled
#define WM_NAV9_LEAP_TIME         (WM_USER + 617)  // lParam text "h,m,s"
#define WM_NAV9_REFERENCE         (WM_USER + 618)  // wParam reference source index
#define WM_NAV9_LOSS_OF_LOCK      (WM_USER + 619)  // wParam 0 / 1
#define WM_NAV9_SET_TIME_OF_DAY   (WM_USER + 639)
#define WM_NAV9_INIT_PROGRAM_TIME (WM_USER + 640)
#define WM_NAV9_EXECUTE_JAM_SYNC  (WM_USER + 641)
#define WM_NAV9_ACQUIRE_POSITION  (WM_USER + 642)
#define WM_NAV9_LLOS_GPO_DELAY    (WM_USER + 645)  // lParam text "h,m,s"
#define WM_NAV9_LLOS_BLANK_DELAY  (WM_USER + 646)
#define WM_NAV9_SWAR_GPO_DELAY    (WM_USER + 648)
#define WM_NAV9_TOD_MODE          (WM_USER + 650)  // wParam 0 follow, 1 once, 2 now
#define WM_NAV9_NLLOS_GPO_DELAY   (WM_USER + 651)
#define WM_NAV9_NOGL_GPO_DELAY    (WM_USER + 652)
#define WM_NAV9_JAM_SYNC_TIME     (WM_USER + 690)  // lParam text "h,m,s"
#define WM_NAV9_TOD_YEAR          (WM_USER + 694)  // lParam year
#define WM_NAV9_TOD_MONTH         (WM_USER + 695)  // wParam month list position 0..11
#define WM_NAV9_TOD_DAY           (WM_USER + 696)  // lParam day
#define WM_NAV9_HOLDOVER_RECOVERY (WM_USER + 711)  // wParam 0..2
#define WM_NAV9_ALARM_TIME        (WM_USER + 712)  // lParam text "h,m,s"
#define WM_NAV9_ALARM_ENABLE      (WM_USER + 713)  // wParam 0 / 1
#define WM_NAV9_GENLOCK_LINES     (WM_USER + 714)  // lParam lines
#define WM_NAV9_GENLOCK_HORIZONTAL (WM_USER + 715) // lParam double* seconds
#define WM_NAV9_DST_MODE          (WM_USER + 900)  // wParam 0 once, 1 recurring
#define WM_NAV9_DST_START_WEEK    (WM_USER + 901)  // wParam list position
#define WM_NAV9_DST_START_DAY     (WM_USER + 902)
#define WM_NAV9_DST_START_MONTH   (WM_USER + 903)
#define WM_NAV9_DST_START_TIME    (WM_USER + 904)  // lParam text "h,m,s"
#define WM_NAV9_DST_END_WEEK      (WM_USER + 905)
#define WM_NAV9_DST_END_DAY       (WM_USER + 906)
#define WM_NAV9_DST_END_MONTH     (WM_USER + 907)
#define WM_NAV9_DST_END_TIME      (WM_USER + 908)

// View -> "Time Source" page: the reference source changed, the source list is refilled.
#define WM_NAV9_REFRESH_TOD_SOURCES (WM_USER + 618)

// The Setup document's update hints.
constexpr long kNAV9HintAntennaPosition = 1;
constexpr long kNAV9HintAntennaPower = 2;
constexpr long kNAV9HintWarnThreshold = 4;
constexpr long kNAV9HintJamSyncEnable = 6;
constexpr long kNAV9HintTimeOfDay = 7;    // only the "Set" button sends these
constexpr long kNAV9HintProgramTime = 8;  // only the program time's "Set" sends it
constexpr long kNAV9HintTimeOffset = 9;
constexpr long kNAV9HintDstEnable = 10;
constexpr long kNAV9HintLeapUtc = 11;
constexpr long kNAV9HintDstOffset = 12;
constexpr long kNAV9HintDstLocalDay = 13;
constexpr long kNAV9HintDstLocalTime = 14;
constexpr long kNAV9HintDstLocalYear = 15;
constexpr long kNAV9HintDstLocalMonth = 16;
constexpr long kNAV9HintLeapTime = 17;
constexpr long kNAV9HintReference = 18;
constexpr long kNAV9HintLossOfLock = 19;
constexpr long kNAV9HintJamSyncTime = 21;
constexpr long kNAV9HintHoldover = 25;
constexpr long kNAV9HintAlarmTime = 26;
constexpr long kNAV9HintAlarmEnable = 27;
constexpr long kNAV9HintLlosGpoDelay = 28;
constexpr long kNAV9HintLlosBlankDelay = 29;
constexpr long kNAV9HintSwarGpoDelay = 30;
constexpr long kNAV9HintGenlockLines = 31;
constexpr long kNAV9HintGenlockHorizontal = 32;
constexpr long kNAV9HintNllosGpoDelay = 34;
constexpr long kNAV9HintNoglGpoDelay = 35;
constexpr long kNAV9HintDstMode = 36;
constexpr long kNAV9HintDstStart = 37;
constexpr long kNAV9HintDstEnd = 38;

// ---- GPI window ----
#define IDD_NAV9_GPI_FORM 1483
#define IDD_NAV9_GPI_PAGE 1485
#define IDC_NAV9GPI_INPUT1   1634  // first of the four input radios: 1634, 1547, 1546, 1709
#define IDC_NAV9GPI_OUTPUT1  1977  // first of six: 1977 .. 1982
#define IDC_NAV9GPI_OUTPUT2  1984  // first of six: 1984 .. 1989
#define WM_NAV9_GPI_INPUT   (WM_USER + 636)  // wParam 0..3
#define WM_NAV9_GPI_OUTPUT1 (WM_USER + 637)  // wParam 0..5
#define WM_NAV9_GPI_OUTPUT2 (WM_USER + 638)  // wParam 0..5
constexpr long kNAV9HintGpiInput = 5;
constexpr long kNAV9HintGpiOutput1 = 6;
constexpr long kNAV9HintGpiOutput2 = 7;

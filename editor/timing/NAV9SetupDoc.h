// Document of the NAV9 module's GPS, time and genlock setup: antenna position and power, the
// GPS signal-warning threshold, the time-of-day source and mode with the internal time and date
// to set, the program time's initial value, the daily jam sync, the program alarm, the GPO alarm
// and blanking delays, the time zone offset, the daylight-saving schedule (once or recurring),
// the leap second, and the genlock reference with its loss-of-lock behaviour and timing.
//
// Apply sends the settings whose flags are raised. Four actions reach the module at once instead:
// setting the time of day (source, mode, time and date go out only there), initialising the
// program time, a manual jam sync and acquiring the GPS position.
//
// Times travel as the module's comma lists ("h,m,s" or "h,m"); texts hold at most 259
// characters and never a control character. Month, week and weekday members are 1-based
// (January, first week, Sunday = 1); their setters take the 0-based list position.
#pragma once

#include <initializer_list>

#include "editor/shell/ModuleEditor.h"
#include "editor/timing/NAV9SetupRes.h"

constexpr int kNAV9TextSize = 260;
using NAV9Text = char[kNAV9TextSize];

// Genlock reference sources, in the order of the "Reference" page's list.
enum NAV9Reference : int {
    NAV9_REF_INTERNAL = 0,
    NAV9_REF_GPS = 1,
    NAV9_REF_NTSC_BURST = 2,
    NAV9_REF_NTSC_10FIELD = 3,
    NAV9_REF_PAL_BURST = 4,
    NAV9_REF_HD_SYNC = 5,
};

// The years the date fields take.
constexpr int kNAV9FirstYear = 2000;
constexpr int kNAV9LastYear = 2999;

// Days of month 1..12 in a year (the Gregorian calendar); 30 for any other month number.
int NAV9DaysInMonth(int month, int year);

enum NAV9SetupDirty : int {
    NAV9_DIRTY_ANTENNA_POSITION,
    NAV9_DIRTY_ANTENNA_POWER,
    NAV9_DIRTY_WARN_THRESHOLD,
    NAV9_DIRTY_JAM_SYNC_ENABLE,
    NAV9_DIRTY_TOD_SOURCE,
    NAV9_DIRTY_TOD_MODE,
    NAV9_DIRTY_TOD_TIME,
    NAV9_DIRTY_TOD_DATE,  // day, month and year together
    NAV9_DIRTY_PROGRAM_INIT,
    NAV9_DIRTY_TIME_OFFSET,
    NAV9_DIRTY_DST_STATE,
    NAV9_DIRTY_DST_MODE,
    NAV9_DIRTY_LEAP_UTC,
    NAV9_DIRTY_DST_OFFSET,
    NAV9_DIRTY_DST_LOCAL_DATE,  // day, month and year together
    NAV9_DIRTY_DST_LOCAL_TIME,
    NAV9_DIRTY_LEAP_TIME,
    NAV9_DIRTY_REFERENCE,
    NAV9_DIRTY_LOSS_OF_LOCK,
    NAV9_DIRTY_JAM_SYNC_TIME,
    NAV9_DIRTY_HOLDOVER,
    NAV9_DIRTY_ALARM_TIME,
    NAV9_DIRTY_ALARM_ENABLE,
    NAV9_DIRTY_LLOS_GPO,
    NAV9_DIRTY_LLOS_BLANK,
    NAV9_DIRTY_SWAR_GPO,
    NAV9_DIRTY_NLLOS_GPO,
    NAV9_DIRTY_NOGL_GPO,
    NAV9_DIRTY_GENLOCK_LINES,
    NAV9_DIRTY_GENLOCK_HORIZONTAL,
    NAV9_DIRTY_DST_START_WEEK,
    NAV9_DIRTY_DST_START_DAY,
    NAV9_DIRTY_DST_START_MONTH,
    NAV9_DIRTY_DST_START_TIME,
    NAV9_DIRTY_DST_END_WEEK,
    NAV9_DIRTY_DST_END_DAY,
    NAV9_DIRTY_DST_END_MONTH,
    NAV9_DIRTY_DST_END_TIME,
    kNAV9SetupDirtyCount
};

class CNAV9SetupDoc : public CModuleDoc {
    DECLARE_DYNCREATE(CNAV9SetupDoc)
public:
    CNAV9SetupDoc();

    BOOL OnNewDocument() override { return DefaultOnNewDocument(this); }
    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;

    // ---- setters (store, raise the flag, mark modified, tell the views)
    void SetAntennaPosition(int value);
    void SetAntennaPower(int value);
    void SetSignalWarnThreshold(int value);
    void SetJamSyncEnable(BOOL value);
    void SetTodSource(int value);
    void SetTodMode(int value);
    void SetTodTime(const char* text);
    void SetTodDay(int day);
    void SetTodMonth(int position);
    void SetTodYear(int year);
    void SetProgramTimeInit(const char* text);
    void SetTimeOffset(const char* text);
    void SetDstEnable(BOOL value);
    void SetLeapUtc(BOOL value);
    void SetDstOffset(const char* text);
    void SetDstLocalDay(int day);
    void SetDstLocalTime(const char* text);
    void SetDstLocalYear(int year);
    void SetDstLocalMonth(int position);
    void SetLeapTime(const char* text);
    void SetReference(int value);
    void SetLossOfLockAction(int value);
    void SetJamSyncTime(const char* text);
    void SetHoldoverRecovery(int value);
    void SetAlarmTime(const char* text);
    void SetAlarmEnable(BOOL value);
    void SetLlosGpoDelay(const char* text);
    void SetLlosBlankDelay(const char* text);
    void SetSwarGpoDelay(const char* text);
    void SetGenlockLines(int lines);
    void SetGenlockHorizontal(double seconds);
    void SetNllosGpoDelay(const char* text);
    void SetNoglGpoDelay(const char* text);
    // The schedule's mode: the page has written m_dstOnce already; the position is not stored.
    void SetDstMode(int position);
    void SetDstStartWeek(int position);
    void SetDstStartDay(int position);
    void SetDstStartMonth(int position);
    void SetDstStartTime(const char* text);
    void SetDstEndWeek(int position);
    void SetDstEndDay(int position);
    void SetDstEndMonth(int position);
    void SetDstEndTime(const char* text);

    // ---- immediate actions (outside Apply; the modified flag is left alone)
    // Sends the pending time-of-day source, time, date and mode, or runs a pending "now".
    void SetTimeOfDay();
    void InitProgramTime();
    void ExecuteJamSync();
    void AcquirePosition();

    BOOL IsDirty(NAV9SetupDirty flag) const { return m_dirty[flag]; }

    int m_antennaPosition = 0;      // 0 fixed, 1 mobile
    int m_antennaPower = 0;         // 0 off, 1 3.3 V, 2 5 V
    int m_signalWarnThreshold = 0;  // 0..11
    // Time-of-day source; by the reference: INT / HD SYNC: 0 internal, 1 LTC; GPS: 0 internal,
    // 1 GPS; the bursts: 0 internal, 1 VITC, 2 LTC.
    int m_todSource = 0;
    BOOL m_todModeEnabled = FALSE;  // the mode applies to the chosen source (the page decides)
    int m_todMode = 0;              // 0 follow, 1 synchronize once, 2 synchronize now
    BOOL m_jamSyncEnable = FALSE;
    NAV9Text m_todTime = "";
    NAV9Text m_programTimeInit = "";
    NAV9Text m_alarmTime = "";
    BOOL m_alarmEnable = FALSE;
    NAV9Text m_jamSyncTime = "";
    NAV9Text m_timeOffset = "";
    BOOL m_dstEnable = FALSE;
    NAV9Text m_dstOffset = "";
    NAV9Text m_dstLocalTime = "";
    NAV9Text m_leapTime = "";
    int m_dstLocalDay = 0;
    int m_dstLocalMonth = 0;
    int m_dstLocalYear = 0;
    BOOL m_dstOnce = FALSE;  // once (TRUE) or recurring schedule
    int m_dstStartWeek = 0;  // 1 first .. 5 last
    int m_dstStartDay = 0;   // 1 Sunday .. 7 Saturday
    int m_dstStartMonth = 0;
    NAV9Text m_dstStartTime = "";
    int m_dstEndWeek = 0;
    int m_dstEndDay = 0;
    int m_dstEndMonth = 0;
    NAV9Text m_dstEndTime = "";
    BOOL m_leapUtc = FALSE;  // leap second at the scheduled time (UTC) or at once (LOC)
    NAV9Text m_swarGpoDelay = "";
    NAV9Text m_nllosGpoDelay = "";
    NAV9Text m_noglGpoDelay = "";
    NAV9Text m_llosGpoDelay = "";
    NAV9Text m_llosBlankDelay = "";
    int m_todDay = 0;
    int m_todMonth = 0;
    int m_todYear = 0;
    int m_genlockLines = 0;
    double m_genlockHorizontal = 0.0;  // seconds
    int m_reference = NAV9_REF_INTERNAL;
    int m_lossOfLockAction = 0;  // 0 go to the internal frequency, 1 stay on the current one
    int m_holdoverRecovery = 0;  // 0 jam phase, 1 fast slew, 2 stay legal

private:
    void Changed(std::initializer_list<NAV9SetupDirty> flags, LPARAM hint);
    void StoreText(NAV9Text& member, const char* text, NAV9SetupDirty flag, LPARAM hint);
    // One line of an immediate action or a send while its flag is raised (formatted only then);
    // the flag is lowered once the line went out.
    BOOL SendPending(CMainFrame* link, NAV9SetupDirty flag, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    // Reads one reply; a query that could not be asked shows the query itself and fails.
    BOOL Ask(CMainFrame* link, const char* query, CString& reply);

    BOOL m_dirty[kNAV9SetupDirtyCount] = {};
};

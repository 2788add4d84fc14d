/*
 * Holds the NAV9 setup in memory and moves it to and from the module as text commands. A setter
 * stores its value, raises a flag in m_dirty and tells the views; SendToInstrument later turns
 * raised flags into command lines, while ReadFromInstrument fills the members directly and raises
 * none. The keyword tables at the top serve both directions, so a number read from a reply goes
 * back out as the same word. The time-of-day and program-time flags are left to SetTimeOfDay and
 * InitProgramTime, which act at once. Whatever the path, the module is selected before the first
 * command.
 */
#include "editor/timing/NAV9SetupDoc.h"

#include <cstdarg>

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

namespace {
constexpr int kReadSteps = 34;
constexpr int kSendSteps = 17;
// Seconds per microsecond. The module talks in microseconds and m_genlockHorizontal is in seconds,
// so reading multiplies by this and sending divides by it.
constexpr double kMicro = 1e-6;

// Order matters in these three tables: the members hold entry index plus one, so "FIRST", "SUN"
// and "JAN" are all 1. Moving an entry changes the meaning of stored numbers in both directions.
const char* const kWeekKeyword[] = {"FIRST", "SECOND", "THIRD", "FOURTH", "LAST"};
const char* const kDayKeyword[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char* const kMonthKeyword[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Here the index is the value itself, 0 to 11, unlike the 1-based tables above; the reader
// therefore subtracts one from what NumberOf returns.
const char* const kThresholdText[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

// The keyword of a 1-based number, or nullptr outside the table (0 included).
template <std::size_t N>
const char* OneBased(const char* const (&table)[N], int number)
{
    // Testing for at least 1 first keeps 0 and negative numbers away from the index. With
    // kDayKeyword, 1 gives "SUN", 7 gives "SAT" and 8 gives nullptr.
    return number >= 1 && static_cast<std::size_t>(number) <= N ? table[number - 1] : nullptr;
}

// The 1-based number of a keyword, or 0 when the table does not hold it.
template <std::size_t N>
int NumberOf(const char* const (&table)[N], const CString& keyword)
{
    // The match is exact, so a reply with extra blanks or in another case counts as not found.
    // Since 0 is never a valid number here, callers can use it as the test for failure.
    for (std::size_t i = 0; i < N; ++i) {
        if (keyword == table[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Position of an exact keyword in the list, or -1.
int IndexOf(const CString& reply, std::initializer_list<const char*> keywords)
{
    // The order of the caller's list is the mapping: the position returned is stored as the
    // member's value, so the words must stand in the order of the member's numbers.
    int i = 0;
    for (const char* keyword : keywords) {
        if (reply == keyword) return i;
        ++i;
    }
    return -1;
}

// Cuts the next ','-separated field off the front of `rest`. Without a ',' the field is empty,
// the rest is used up, the box says so, and FALSE tells the caller; nothing is read past the
// reply's end.
BOOL NextDateField(CString& rest, CString& field, const char* missingBox)
{
    // From "2024,3,10" this takes "2024" and leaves "3,10". The last field of a reply has no ','
    // after it, so callers read it from `rest` and do not call this again for it.
    const int comma = rest.Find(',');
    if (comma < 0) {
        AfxMessageBox(missingBox, MB_OK | MB_ICONWARNING);
        field.Empty();
        rest.Empty();
        return FALSE;
    }
    field = rest.Left(comma);
    rest = rest.Mid(comma + 1);
    return TRUE;
}

// "year,month,day" into three integers; a missing ',' gives the box and 0 for the fields it
// leaves empty.
void ReadDate(const CString& reply, int& year, int& month, int& day, const char* missingBox)
{
    // "2024,3,10" gives 2024, 3 and 10. With "2024,3" the second cut finds no ',', so the result
    // is 2024, 0, 0 and one box; with no ',' at all the box appears twice and all three are 0.
    // Unlike ReadRule, this overwrites its targets whatever the reply holds.
    CString rest = reply, field;
    NextDateField(rest, field, missingBox);
    year = AfxAtoi(field);
    NextDateField(rest, field, missingBox);
    month = AfxAtoi(field);
    day = AfxAtoi(rest);
}

// "week,day,month" keywords into 1-based numbers; a field outside its table leaves its member.
void ReadRule(const CString& reply, int& week, int& day, int& month, const char* weekBox, const char* dayBox)
{
    // "SECOND,SUN,MAR" gives 2, 1 and 3. The fields are judged one by one, so an unknown weekday
    // leaves the old day but still lets week and month change.
    CString rest = reply, field;
    NextDateField(rest, field, weekBox);
    if (int n = NumberOf(kWeekKeyword, field)) week = n;
    NextDateField(rest, field, dayBox);
    if (int n = NumberOf(kDayKeyword, field)) day = n;
    if (int n = NumberOf(kMonthKeyword, rest)) month = n;
}

bool IsBurstReference(int reference)
{
    // Relies on the enum keeping the three sources 2, 3 and 4 next to each other;
    // NAV9_REF_NTSC_10FIELD lies between the bounds and so counts as a burst too.
    return reference >= NAV9_REF_NTSC_BURST && reference <= NAV9_REF_PAL_BURST;
}

// The time-of-day source keyword under a reference, or nullptr when the source has none.
const char* TodSourceKeyword(int reference, int source)
{
    // The same number means different words under different references: source 1 is "GPS" under
    // GPS, "VIT" under a burst and "LTC" otherwise. ReadFromInstrument holds the reverse mapping,
    // and the two have to be changed together.
    if (source == 0) return "INT";
    if (reference == NAV9_REF_GPS) return source == 1 ? "GPS" : nullptr;
    if (IsBurstReference(reference)) return source == 1 ? "VIT" : "LTC";
    return "LTC";
}
}  // namespace

int NAV9DaysInMonth(int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 2: {
        // Century years are leap only when divisible by 400: February has 29 days in 2000 and
        // 2024, but 28 in 2100.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    default: return 30;
    }
}

// Lets MFC create the document from its runtime class, which needs a constructor without
// arguments; the module's name, prompt and clearing function are therefore fixed in the
// constructor.
IMPLEMENT_DYNCREATE(CNAV9SetupDoc, CModuleDoc)

CNAV9SetupDoc::CNAV9SetupDoc() : CModuleDoc("NAV9", IDS_APPLY_NAV9, &CMainFrame::ClearNAV9SetupDocument) {}

// ---- setters ----------------------------------------------------------------------------------
void CNAV9SetupDoc::Changed(std::initializer_list<NAV9SetupDirty> flags, LPARAM hint)
{
    // Flags go up before the views are told, so a view that asks IsDirty during the update already
    // sees the change. The nullptr sender means that the view which made the change is updated as
    // well. Nothing compares old and new values: setting the same value again still marks it for
    // sending.
    for (NAV9SetupDirty flag : flags) m_dirty[flag] = TRUE;
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, hint);
}

void CNAV9SetupDoc::StoreText(NAV9Text& member, const char* text, NAV9SetupDirty flag, LPARAM hint)
{
    // The text is stored before Changed runs, because the views read the member while they handle
    // the hint.
    CopyCommandText(member, text);
    Changed({flag}, hint);
}

// Stores the value as given, with no range check; values outside a setting's range are dealt with
// when the commands are built.
#define NAV9_SETTER(name, type, member, flag, hint) \
    void CNAV9SetupDoc::name(type value)            \
    {                                               \
        member = value;                             \
        Changed({flag}, hint);                      \
    }
// Turns a 0-based list position into the 1-based member: position 2 in a month list stores 3,
// March. A position of -1, a list without a selection, stores 0, for which OneBased finds no
// keyword.
#define NAV9_LIST_SETTER(name, member, flag, hint) \
    void CNAV9SetupDoc::name(int position)         \
    {                                              \
        member = position + 1;                     \
        Changed({flag}, hint);                     \
    }
// Same pattern for texts, through StoreText, so that the copy is made in one place.
#define NAV9_TEXT_SETTER(name, member, flag, hint)                 \
    void CNAV9SetupDoc::name(const char* text)                     \
    {                                                              \
        StoreText(member, text, flag, hint);                       \
    }

// Day, month and year of a date share one flag because they travel in a single command. The parts
// of the daylight-saving rules have a flag each, but SendToInstrument still sends a rule whole
// when one of its three is up.
NAV9_SETTER(SetAntennaPosition, int, m_antennaPosition, NAV9_DIRTY_ANTENNA_POSITION, kNAV9HintAntennaPosition)
NAV9_SETTER(SetAntennaPower, int, m_antennaPower, NAV9_DIRTY_ANTENNA_POWER, kNAV9HintAntennaPower)
NAV9_SETTER(SetSignalWarnThreshold, int, m_signalWarnThreshold, NAV9_DIRTY_WARN_THRESHOLD, kNAV9HintWarnThreshold)
NAV9_SETTER(SetJamSyncEnable, BOOL, m_jamSyncEnable, NAV9_DIRTY_JAM_SYNC_ENABLE, kNAV9HintJamSyncEnable)
NAV9_SETTER(SetTodSource, int, m_todSource, NAV9_DIRTY_TOD_SOURCE, kNAV9HintTimeOfDay)
NAV9_SETTER(SetTodMode, int, m_todMode, NAV9_DIRTY_TOD_MODE, kNAV9HintTimeOfDay)
NAV9_TEXT_SETTER(SetTodTime, m_todTime, NAV9_DIRTY_TOD_TIME, kNAV9HintTimeOfDay)
NAV9_SETTER(SetTodDay, int, m_todDay, NAV9_DIRTY_TOD_DATE, kNAV9HintTimeOfDay)
NAV9_LIST_SETTER(SetTodMonth, m_todMonth, NAV9_DIRTY_TOD_DATE, kNAV9HintTimeOfDay)
NAV9_SETTER(SetTodYear, int, m_todYear, NAV9_DIRTY_TOD_DATE, kNAV9HintTimeOfDay)
NAV9_TEXT_SETTER(SetProgramTimeInit, m_programTimeInit, NAV9_DIRTY_PROGRAM_INIT, kNAV9HintProgramTime)
NAV9_TEXT_SETTER(SetTimeOffset, m_timeOffset, NAV9_DIRTY_TIME_OFFSET, kNAV9HintTimeOffset)
NAV9_SETTER(SetDstEnable, BOOL, m_dstEnable, NAV9_DIRTY_DST_STATE, kNAV9HintDstEnable)
NAV9_SETTER(SetLeapUtc, BOOL, m_leapUtc, NAV9_DIRTY_LEAP_UTC, kNAV9HintLeapUtc)
NAV9_TEXT_SETTER(SetDstOffset, m_dstOffset, NAV9_DIRTY_DST_OFFSET, kNAV9HintDstOffset)
NAV9_SETTER(SetDstLocalDay, int, m_dstLocalDay, NAV9_DIRTY_DST_LOCAL_DATE, kNAV9HintDstLocalDay)
NAV9_TEXT_SETTER(SetDstLocalTime, m_dstLocalTime, NAV9_DIRTY_DST_LOCAL_TIME, kNAV9HintDstLocalTime)
NAV9_SETTER(SetDstLocalYear, int, m_dstLocalYear, NAV9_DIRTY_DST_LOCAL_DATE, kNAV9HintDstLocalYear)
NAV9_LIST_SETTER(SetDstLocalMonth, m_dstLocalMonth, NAV9_DIRTY_DST_LOCAL_DATE, kNAV9HintDstLocalMonth)
NAV9_TEXT_SETTER(SetLeapTime, m_leapTime, NAV9_DIRTY_LEAP_TIME, kNAV9HintLeapTime)
NAV9_SETTER(SetReference, int, m_reference, NAV9_DIRTY_REFERENCE, kNAV9HintReference)
NAV9_SETTER(SetLossOfLockAction, int, m_lossOfLockAction, NAV9_DIRTY_LOSS_OF_LOCK, kNAV9HintLossOfLock)
NAV9_TEXT_SETTER(SetJamSyncTime, m_jamSyncTime, NAV9_DIRTY_JAM_SYNC_TIME, kNAV9HintJamSyncTime)
NAV9_SETTER(SetHoldoverRecovery, int, m_holdoverRecovery, NAV9_DIRTY_HOLDOVER, kNAV9HintHoldover)
NAV9_TEXT_SETTER(SetAlarmTime, m_alarmTime, NAV9_DIRTY_ALARM_TIME, kNAV9HintAlarmTime)
NAV9_SETTER(SetAlarmEnable, BOOL, m_alarmEnable, NAV9_DIRTY_ALARM_ENABLE, kNAV9HintAlarmEnable)
NAV9_TEXT_SETTER(SetLlosGpoDelay, m_llosGpoDelay, NAV9_DIRTY_LLOS_GPO, kNAV9HintLlosGpoDelay)
NAV9_TEXT_SETTER(SetLlosBlankDelay, m_llosBlankDelay, NAV9_DIRTY_LLOS_BLANK, kNAV9HintLlosBlankDelay)
NAV9_TEXT_SETTER(SetSwarGpoDelay, m_swarGpoDelay, NAV9_DIRTY_SWAR_GPO, kNAV9HintSwarGpoDelay)
NAV9_SETTER(SetGenlockLines, int, m_genlockLines, NAV9_DIRTY_GENLOCK_LINES, kNAV9HintGenlockLines)
NAV9_SETTER(SetGenlockHorizontal, double, m_genlockHorizontal, NAV9_DIRTY_GENLOCK_HORIZONTAL,
            kNAV9HintGenlockHorizontal)
NAV9_TEXT_SETTER(SetNllosGpoDelay, m_nllosGpoDelay, NAV9_DIRTY_NLLOS_GPO, kNAV9HintNllosGpoDelay)
NAV9_TEXT_SETTER(SetNoglGpoDelay, m_noglGpoDelay, NAV9_DIRTY_NOGL_GPO, kNAV9HintNoglGpoDelay)
NAV9_LIST_SETTER(SetDstStartWeek, m_dstStartWeek, NAV9_DIRTY_DST_START_WEEK, kNAV9HintDstStart)
NAV9_LIST_SETTER(SetDstStartDay, m_dstStartDay, NAV9_DIRTY_DST_START_DAY, kNAV9HintDstStart)
NAV9_LIST_SETTER(SetDstStartMonth, m_dstStartMonth, NAV9_DIRTY_DST_START_MONTH, kNAV9HintDstStart)
NAV9_TEXT_SETTER(SetDstStartTime, m_dstStartTime, NAV9_DIRTY_DST_START_TIME, kNAV9HintDstStart)
NAV9_LIST_SETTER(SetDstEndWeek, m_dstEndWeek, NAV9_DIRTY_DST_END_WEEK, kNAV9HintDstEnd)
NAV9_LIST_SETTER(SetDstEndDay, m_dstEndDay, NAV9_DIRTY_DST_END_DAY, kNAV9HintDstEnd)
NAV9_LIST_SETTER(SetDstEndMonth, m_dstEndMonth, NAV9_DIRTY_DST_END_MONTH, kNAV9HintDstEnd)
NAV9_TEXT_SETTER(SetDstEndTime, m_dstEndTime, NAV9_DIRTY_DST_END_TIME, kNAV9HintDstEnd)

void CNAV9SetupDoc::SetDstMode(int)
{
    // Only raises the flag and tells the views. The caller must have written m_dstOnce before
    // this, since both the views and the later send take the mode from there.
    Changed({NAV9_DIRTY_DST_MODE}, kNAV9HintDstMode);
}

// ---- reading ----------------------------------------------------------------------------------
BOOL CNAV9SetupDoc::Ask(CMainFrame* link, const char* query, CString& reply)
{
    // The box shows the query so that the user can tell which setting could not be read.
    if (link->Query(query, reply)) return TRUE;
    AfxMessageBox(query, MB_OK | MB_ICONWARNING);
    return FALSE;
}

// Replies are written straight into the members, so no setter runs, no flag is raised and no view
// is told from here. The first query that fails ends the read with FALSE, and members converted
// before it keep their new values.
BOOL CNAV9SetupDoc::ReadFromInstrument()
{
    CString text;
    text.Format("Reading NAV9 Setup [%d] ...", m_slot);
    CModuleTransfer progress(text, kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    // The queries below carry no slot number, so the module has to be selected before any of them
    // is asked.
    if (!SelectModule(link)) {
        AfxMessageBox("Failed INST:SEL", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // One buffer shared by all the conversions below. Each query overwrites it, so a conversion
    // must run right after its own query, which `read` takes care of.
    CString reply;
    // One query, its conversion, one progress step.
    auto read = [&](const char* query, auto convert) {
        if (!Ask(link, query, reply)) return false;
        // The conversion returns nothing: a reply it does not know is not a failure, and the chain
        // goes on to the next query.
        convert();
        progress.Step();
        return true;
    };
    // Builds a conversion for `read` that copies the reply into the given member. It holds
    // references only, to the document's member and to `reply`, and is used up inside this
    // function.
    auto text_of = [&](NAV9Text& member) { return [&member, &reply] { CopyCommandText(member, reply); }; };
    // Any reply other than "0" or "1" leaves the member as it was.
    auto flag_of = [&](BOOL& member) {
        return [&member, &reply] {
            if (reply == "0") member = FALSE;
            if (reply == "1") member = TRUE;
        };
    };

    // The && chain asks from top to bottom and stops at the first failure. Two places depend on
    // the order: INP:SOUR? must come before TOD:SOUR?, whose conversion looks at m_reference, and
    // AUTO:STATe? before AUTO:OFFS?, whose conversion looks at m_dstOnce.
    const bool ok =
        read("INP:SWAR:THRE?",
             [&] {
                 // "0" is entry 1 and becomes 0, "10" becomes 10. An unknown reply gives 0 - 1 =
                 // -1 and ends up as 11, the same as "11" itself.
                 const int n = NumberOf(kThresholdText, reply) - 1;
                 m_signalWarnThreshold = n >= 0 && n <= 10 ? n : 11;
             }) &&
        read("INP:ANT:POS?",
             [&] {
                 if (int i = IndexOf(reply, {"FIX", "MOB"}); i >= 0) m_antennaPosition = i;
             }) &&
        read("INP:ANT:POW?",
             [&] {
                 if (int i = IndexOf(reply, {"OFF", "DC3V", "DC5V"}); i >= 0) m_antennaPower = i;
             }) &&
        read("INP:SOUR?",
             [&] {
                 // List positions 0 to 4 equal the NAV9Reference values. Everything else is taken
                 // as HD sync, which is why its own keyword is not in the list.
                 const int i = IndexOf(reply, {"INT", "GPS", "NBUR", "N318M", "PBUR"});
                 m_reference = i >= 0 ? i : NAV9_REF_HD_SYNC;
             }) &&
        read("SOUR:TIMES:TOD:SOUR?",
             [&] {
                 // The reply is numbered according to the reference just read: "LTC" becomes 2
                 // under a burst but 1 under the internal or HD sync reference. Under GPS an
                 // unknown word leaves the member alone, while the other two branches take it as
                 // LTC.
                 if (m_reference == NAV9_REF_GPS) {
                     if (int i = IndexOf(reply, {"INT", "GPS"}); i >= 0) m_todSource = i;
                 } else if (IsBurstReference(m_reference)) {
                     m_todSource = reply == "INT" ? 0 : reply == "VIT" ? 1 : 2;
                 } else {
                     m_todSource = reply == "INT" ? 0 : 1;
                 }
             }) &&
        read("SOUR:TIMES:TOD:MODE?", [&] { m_todMode = reply == "FOLL" ? 0 : reply == "ONCE" ? 1 : 2; }) &&
        read("SOUR:TIMES:TOD:TIME?", text_of(m_todTime)) &&
        read("SOUR:TIMES:TOD:DATE?",
             [&] { ReadDate(reply, m_todYear, m_todMonth, m_todDay, "NAV9: No data for Internal TOD Date"); }) &&
        read("SOUR:TIMES:PCOU:TIME:INIT?", text_of(m_programTimeInit)) &&
        read("SOUR:TIMES:ALAR:STAT?", flag_of(m_alarmEnable)) &&
        read("SOUR:TIMES:ALAR:TIME?", text_of(m_alarmTime)) &&
        read("SOUR:TIMES:JAMS:STAT?", flag_of(m_jamSyncEnable)) &&
        read("SOUR:TIMES:JAMS:TIME?", text_of(m_jamSyncTime)) &&
        read("SOUR:TIMES:LLOS:GPO:MDEL?", text_of(m_llosGpoDelay)) &&
        read("SOUR:TIMES:SWAR:GPO:MDEL?", text_of(m_swarGpoDelay)) &&
        read("SOUR:TIMES:NLLOS:GPO:MDEL?", text_of(m_nllosGpoDelay)) &&
        read("SOUR:TIMES:NOGL:GPO:MDEL?", text_of(m_noglGpoDelay)) &&
        read("SOUR:TIMES:LLOS:BLA:MDEL?", text_of(m_llosBlankDelay)) &&
        read("SOUR:TIMES:OFFS?", text_of(m_timeOffset)) &&
        read("SOUR:TIMES:AUTO:STATe?",
             [&] {
                 // "OFF" leaves m_dstOnce untouched, so the last known kind of schedule survives
                 // while the schedule is off. An unknown word changes neither member.
                 if (reply == "OFF") m_dstEnable = FALSE;
                 if (reply == "ONCE" || reply == "RECUR") {
                     m_dstEnable = TRUE;
                     m_dstOnce = reply == "ONCE";
                 }
             }) &&
        read("SOUR:TIMES:AUTO:OFFS?",
             [&] {
                 // A recurring schedule's offset is kept without its sign.
                 const int minus = reply.Find('-');
                 // For a recurring schedule "-1,0" is stored as "1,0"; for a single one it stays
                 // "-1,0". Everything up to and including the '-' is cut, and a reply without one
                 // is copied whole.
                 CopyCommandText(m_dstOffset, !m_dstOnce && minus >= 0 ? reply.Mid(minus + 1) : reply);
             }) &&
        read("SOUR:TIMES:AUTO:SDATe?",
             [&] {
                 ReadRule(reply, m_dstStartWeek, m_dstStartDay, m_dstStartMonth,
                          "NAV9: No data for Scheduled DST Start Week number",
                          "NAV9: No data for Scheduled DST Start Day number");
             }) &&
        read("SOUR:TIMES:AUTO:STIME?", text_of(m_dstStartTime)) &&
        read("SOUR:TIMES:AUTO:EDATe?",
             [&] {
                 ReadRule(reply, m_dstEndWeek, m_dstEndDay, m_dstEndMonth,
                          "NAV9: No data for Scheduled DST End Week number",
                          "NAV9: No data for Scheduled DST End Day number");
             }) &&
        read("SOUR:TIMES:AUTO:ETIME?", text_of(m_dstEndTime)) &&
        read("SOUR:TIMES:AUTO:DATE?",
             [&] {
                 ReadDate(reply, m_dstLocalYear, m_dstLocalMonth, m_dstLocalDay,
                          "NAV9: No data for Scheduled Local Date");
             }) &&
        read("SOUR:TIMES:AUTO:TIME?", text_of(m_dstLocalTime)) &&
        read("SOUR:TIMES:LEAP:SOUR?", [&] { m_leapUtc = reply == "UTC"; }) &&
        read("SOUR:TIMES:LEAP:TIME?", text_of(m_leapTime));
    if (!ok) return FALSE;

    // Internal and GPS references have no genlock timing.
    if (m_reference == NAV9_REF_INTERNAL || m_reference == NAV9_REF_GPS) {
        // Nothing is asked in this case; the zeros replace values left over from an earlier
        // reference.
        m_genlockLines = 0;
        m_genlockHorizontal = 0.0;
    } else {
        // Both queries go out as one line, and the fields are taken in the order they were asked:
        // vertical lines first, then the horizontal part in microseconds.
        double microseconds = 0.0;
        if (!CReplyFields(*link, "SOUR:CORR:MDEL:VERT?;:SOUR:CORR:MDEL:HOR?")
                 .Truncated(m_genlockLines)
                 .Real(microseconds))
            return FALSE;
        // A reply of 12.5 microseconds is stored as 0.0000125 seconds.
        m_genlockHorizontal = microseconds * kMicro;
    }
    progress.Step();

    // These two stand outside the chain above because the genlock timing, which is not read
    // through `read`, comes between them. The || asks the second only when the first succeeded.
    if (!read("INP:LLOS:ACT?",
              [&] {
                  if (int i = IndexOf(reply, {"INT", "STA"}); i >= 0) m_lossOfLockAction = i;
              }) ||
        !read("INP:LLOS:REC?", [&] { m_holdoverRecovery = reply == "JAM" ? 0 : reply == "FAST" ? 1 : 2; }))
        return FALSE;

    link->SetStatusText("Ready");
    return TRUE;
}

// ---- sending ----------------------------------------------------------------------------------
BOOL CNAV9SetupDoc::SendPending(CMainFrame* link, NAV9SetupDirty flag, const char* format, ...)
{
    // The result is kept in a variable so that va_end runs before the return whether or not the
    // line went out. The arguments must match the format exactly, as in printf.
    va_list args;
    va_start(args, format);
    const BOOL sent = SendSettingV(*link, m_dirty[flag], format, args);
    va_end(args);
    return sent;
}

// Goes through the settings in a fixed order and returns FALSE at the first line that fails. Flags
// of lines not yet sent then stay raised, so a later send picks up from there without repeating
// what already went out.
BOOL CNAV9SetupDoc::SendToInstrument()
{
    CModuleTransfer progress("Sending...", kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    if (!SelectModule(link)) return FALSE;

    // The arguments go into a printf-style Format, so only plain values such as `const char*` may
    // be passed, not a CString object's wrapper types.
    auto line = [](const char* format, auto... args) {
        CString text;
        text.Format(format, args...);
        return text;
    };
    // A keyword table is never read outside its entries: a value without one sends nothing.
    auto keyword = [&](NAV9SetupDirty flag, const char* format, const char* word) {
        // The flag is lowered even though nothing was sent, and TRUE lets the rest of the send go
        // on; otherwise a value without a keyword would hold up all settings after it.
        if (!word) {
            m_dirty[flag] = FALSE;
            return TRUE;
        }
        return SendPending(link, flag, format, word);
    };
    // The range test guards the table: a threshold of 12 yields nullptr, and `keyword` then skips
    // the command.
    const char* threshold = m_signalWarnThreshold >= 0 && m_signalWarnThreshold <= 11
                                ? kThresholdText[m_signalWarnThreshold]
                                : nullptr;
    static const char* const kReferenceKeyword[] = {"INT", "GPS", "NBUR", "N318M", "PBUR"};
    // Mirrors the reading side: 0 to 4 come from the table and any other number goes out as
    // "HDSY", so this word is never nullptr.
    const char* reference = m_reference >= 0 && m_reference <= 4 ? kReferenceKeyword[m_reference] : "HDSY";

    if (!keyword(NAV9_DIRTY_WARN_THRESHOLD, "INP:SWAR:THRE %s", threshold)) return FALSE;
    if (!keyword(NAV9_DIRTY_ANTENNA_POSITION, "INP:ANT:POS %s", m_antennaPosition == 0 ? "FIX" : "MOB")) return FALSE;
    if (!keyword(NAV9_DIRTY_ANTENNA_POWER, "INP:ANT:POW %s",
                 m_antennaPower == 0   ? "OFF"
                 : m_antennaPower == 1 ? "DC3V"
                                       : "DC5V"))
        return FALSE;
    if (!keyword(NAV9_DIRTY_REFERENCE, "INP:SOUR %s", reference)) return FALSE;
    progress.Step();
    if (!SendPending(link, NAV9_DIRTY_JAM_SYNC_ENABLE, "SOUR:TIMES:JAMS:STAT %d", m_jamSyncEnable)) return FALSE;
    // The sync time only means something while the daily sync is on; otherwise it is dropped.
    if (m_jamSyncEnable != 1) m_dirty[NAV9_DIRTY_JAM_SYNC_TIME] = FALSE;
    if (!SendPending(link, NAV9_DIRTY_JAM_SYNC_TIME, "SOUR:TIMES:JAMS:TIME %s", m_jamSyncTime)) return FALSE;
    // Unlike the jam sync time above, the alarm time is sent when pending whether the alarm is on
    // or off.
    if (!SendPending(link, NAV9_DIRTY_ALARM_ENABLE, "SOUR:TIMES:ALAR:STAT %d", m_alarmEnable)) return FALSE;
    if (!SendPending(link, NAV9_DIRTY_ALARM_TIME, "SOUR:TIMES:ALAR:TIME %s", m_alarmTime)) return FALSE;
    progress.Step();
    // The || chain stops at the first delay that fails; the delays after it keep their flags.
    if (!SendPending(link, NAV9_DIRTY_LLOS_GPO, "SOUR:TIMES:LLOS:GPO:MDEL %s", m_llosGpoDelay) ||
        !SendPending(link, NAV9_DIRTY_SWAR_GPO, "SOUR:TIMES:SWAR:GPO:MDEL %s", m_swarGpoDelay) ||
        !SendPending(link, NAV9_DIRTY_NLLOS_GPO, "SOUR:TIMES:NLLOS:GPO:MDEL %s", m_nllosGpoDelay) ||
        !SendPending(link, NAV9_DIRTY_NOGL_GPO, "SOUR:TIMES:NOGL:GPO:MDEL %s", m_noglGpoDelay) ||
        !SendPending(link, NAV9_DIRTY_LLOS_BLANK, "SOUR:TIMES:LLOS:BLA:MDEL %s", m_llosBlankDelay))
        return FALSE;
    progress.Step();
    if (!SendPending(link, NAV9_DIRTY_TIME_OFFSET, "SOUR:TIMES:OFFS %s", m_timeOffset)) return FALSE;

    // The schedule: a state change decides OFF / ONCE / RECUR and takes a pending mode with it,
    // so no mode follows an OFF.
    const char* schedule = m_dstOnce ? "SOUR:TIMES:AUTO:STATe ONCE" : "SOUR:TIMES:AUTO:STATe RECUR";
    // With the state and mode flags both up and m_dstOnce set, enabling sends a single "ONCE"
    // line, which already carries the mode.
    if (m_dirty[NAV9_DIRTY_DST_STATE]) {
        if (!SendPending(link, NAV9_DIRTY_DST_STATE, "%s", m_dstEnable ? schedule : "SOUR:TIMES:AUTO:STATe OFF"))
            return FALSE;
        m_dirty[NAV9_DIRTY_DST_MODE] = FALSE;
    }
    // Reached with the mode flag still up only when the state did not change. The command is
    // passed as an argument to "%s", so its text is not itself read as a format.
    if (!SendPending(link, NAV9_DIRTY_DST_MODE, "%s", schedule)) return FALSE;
    if (!SendPending(link, NAV9_DIRTY_DST_OFFSET, "SOUR:TIMES:AUTO:OFFS %s", m_dstOffset)) return FALSE;
    progress.Step();

    // A rule goes out as three keywords at once; a field without a keyword sends no rule.
    auto rule = [&](const char* format, NAV9SetupDirty weekFlag, int week, int day, int month) {
        // Takes the day and month flags as weekFlag + 1 and + 2. The enum must therefore keep
        // week, day and month next to each other in that order, for the start rule and the end
        // rule alike.
        NAV9SetupDirty flags[3] = {weekFlag, static_cast<NAV9SetupDirty>(weekFlag + 1),
                                   static_cast<NAV9SetupDirty>(weekFlag + 2)};
        // One raised flag is enough to send all three parts, because the command has no form for a
        // single field here.
        if (!m_dirty[flags[0]] && !m_dirty[flags[1]] && !m_dirty[flags[2]]) return TRUE;
        const char* w = OneBased(kWeekKeyword, week);
        const char* d = OneBased(kDayKeyword, day);
        const char* m = OneBased(kMonthKeyword, month);
        // Week 2, day 1 and month 3 go out as "SECOND,SUN,MAR". A failed line returns before the
        // flags are lowered, so the rule stays pending; a rule with a missing keyword sends
        // nothing, yet its flags are lowered below.
        if (w && d && m && !link->SendLine(line(format, w, d, m))) return FALSE;
        for (NAV9SetupDirty flag : flags) m_dirty[flag] = FALSE;
        return TRUE;
    };
    if (!rule("SOUR:TIMES:AUTO:SDATe %s,%s,%s", NAV9_DIRTY_DST_START_WEEK, m_dstStartWeek, m_dstStartDay,
              m_dstStartMonth) ||
        !SendPending(link, NAV9_DIRTY_DST_START_TIME, "SOUR:TIMES:AUTO:STIME %s", m_dstStartTime))
        return FALSE;
    progress.Step();
    if (!rule("SOUR:TIMES:AUTO:EDATe %s,%s,%s", NAV9_DIRTY_DST_END_WEEK, m_dstEndWeek, m_dstEndDay, m_dstEndMonth) ||
        !SendPending(link, NAV9_DIRTY_DST_END_TIME, "SOUR:TIMES:AUTO:ETIME %s", m_dstEndTime))
        return FALSE;
    progress.Step();
    // Here the month goes out as its 1-based number, not as a keyword, in the same year, month,
    // day order that ReadDate expects back.
    if (!SendPending(link, NAV9_DIRTY_DST_LOCAL_DATE, "SOUR:TIMES:AUTO:DATE %d,%d,%d", m_dstLocalYear, m_dstLocalMonth,
                     m_dstLocalDay) ||
        !SendPending(link, NAV9_DIRTY_DST_LOCAL_TIME, "SOUR:TIMES:AUTO:TIME %s", m_dstLocalTime))
        return FALSE;
    progress.Step();
    if (!SendPending(link, NAV9_DIRTY_LEAP_UTC, "SOUR:TIMES:LEAP:SOUR %s", m_leapUtc == 1 ? "UTC" : "LOC") ||
        !SendPending(link, NAV9_DIRTY_LEAP_TIME, "SOUR:TIMES:LEAP:TIME %s", m_leapTime))
        return FALSE;
    progress.Step();
    // Microseconds with four decimals: the fine part travels to 0.1 ns in the same number.
    if (!SendPending(link, NAV9_DIRTY_GENLOCK_LINES, "SOUR:CORR:MDEL:VERT %d.0", m_genlockLines) ||
        !SendPending(link, NAV9_DIRTY_GENLOCK_HORIZONTAL, "SOUR:CORR:MDEL:HOR %.4f", m_genlockHorizontal / kMicro))
        return FALSE;
    progress.Step();
    // The last alternative of each choice also takes every other number, as for the recovery: 0 is
    // "JAM", 1 is "FAST" and anything else "STAY".
    if (!keyword(NAV9_DIRTY_LOSS_OF_LOCK, "INP:LLOS:ACT %s", m_lossOfLockAction == 0 ? "INT" : "STA") ||
        !keyword(NAV9_DIRTY_HOLDOVER, "INP:LLOS:REC %s",
                 m_holdoverRecovery == 0   ? "JAM"
                 : m_holdoverRecovery == 1 ? "FAST"
                                           : "STAY"))
        return FALSE;
    progress.Step();

    // Reached only when every group above has gone through; an early return skips it.
    FinishSend(link);
    return TRUE;
}

// ---- immediate actions --------------------------------------------------------------------------
void CNAV9SetupDoc::SetTimeOfDay()
{
    // Source, time and date go out before the mode, so the mode command finds them already set.
    // There is no result to return: a failed line simply ends the action and leaves its
    // successors' flags raised.
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return;
    if (m_dirty[NAV9_DIRTY_TOD_SOURCE]) {
        // The word depends on the reference held in the document, so the same m_todSource can send
        // a different keyword after the reference changes.
        const char* word = TodSourceKeyword(m_reference, m_todSource);
        if (word) {
            if (!SendPending(link, NAV9_DIRTY_TOD_SOURCE, "SOUR:TIMES:TOD:SOUR %s", word)) return;
        } else {
            m_dirty[NAV9_DIRTY_TOD_SOURCE] = FALSE;  // GPS has no third source
        }
    }
    if (!SendPending(link, NAV9_DIRTY_TOD_TIME, "SOUR:TIMES:TOD:TIME %s", m_todTime)) return;
    if (!SendPending(link, NAV9_DIRTY_TOD_DATE, "SOUR:TIMES:TOD:DATE %d,%d,%d", m_todYear, m_todMonth, m_todDay))
        return;
    if (m_dirty[NAV9_DIRTY_TOD_MODE]) {
        // Follow and once are states and are sent only when changed. Mode 2 is a command to
        // synchronize now, with its own EXEC line.
        if (m_todMode == 0 || m_todMode == 1) {
            SendPending(link, NAV9_DIRTY_TOD_MODE, m_todMode == 0 ? "SOUR:TIMES:TOD:MODE FOLL" : "SOUR:TIMES:TOD:MODE ONCE");
        } else {
            SendPending(link, NAV9_DIRTY_TOD_MODE, "SOUR:TIMES:TOD:MODE:EXEC");
        }
    } else if (m_todMode == 2 && m_todModeEnabled) {
        // Lets the user repeat "now" without changing the mode: the flag is already down from the
        // first time, so the line is sent directly, provided the mode applies to the chosen
        // source.
        link->SendLine("SOUR:TIMES:TOD:MODE:EXEC");
    }
}

void CNAV9SetupDoc::InitProgramTime()
{
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return;
    // Without a newly set value nothing is sent, so calling this twice in a row initialises the
    // counter once.
    if (!m_dirty[NAV9_DIRTY_PROGRAM_INIT]) return;
    // The value has to arrive before the INIT line that puts it to use. One flag covers both lines
    // and is lowered only after the second, so a failure at either repeats the pair next time;
    // that is why SendPending is not used.
    if (!link->SendLine(CString("SOUR:TIMES:PCOU:TIME:INIT ") + m_programTimeInit)) return;
    if (!link->SendLine("SOUR:TIMES:PCOU:INIT")) return;
    m_dirty[NAV9_DIRTY_PROGRAM_INIT] = FALSE;
}

void CNAV9SetupDoc::ExecuteJamSync()
{
    // No flag is involved: each call that gets a link and selects the module sends the command
    // again.
    CMainFrame* link = ModuleLink();
    if (link && SelectModule(link)) link->SendLine("SOUR:TIMES:JAMS:EXEC");
}

void CNAV9SetupDoc::AcquirePosition()
{
    // Works like ExecuteJamSync, and changes no member of the document; the call does not wait
    // here for a position.
    CMainFrame* link = ModuleLink();
    if (link && SelectModule(link)) link->SendLine("INP:GPS:ACQ");
}

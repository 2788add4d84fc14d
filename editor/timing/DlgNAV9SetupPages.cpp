/*
 * Runs four setup pages of one document: GPS antenna, time source, time and daylight saving setup,
 * and reference timing. On opening, a page copies document values into its controls and then
 * raises m_ready; user edits go out as messages through ReportEdit, ReportText or ReportReal, and
 * some handlers also write the document themselves. The two pages with a date share free functions
 * that keep edit, spin and document in step, using flags in NAV9DateFields to tell typed text from
 * text the page wrote. The reference page loads its members first and lets the dialog's data
 * exchange show them.
 */
#include "editor/timing/DlgNAV9SetupPages.h"
#include "editor/controls/NumberText.h"

#include <cmath>
#include <vector>

#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleForms.h"

namespace {
// Positions run from 0 while the document's months run from 1; Position takes one off when loading
// and OnDateMonth adds one for FitDay.
const std::vector<const char*> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

CSpinButtonCtrl* Spin(CWnd& page, int id)
{
    return dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

// The chosen entry of a list (-1 for none).
int ListSelection(CWnd& page, int id)
{
    auto* list = dynamic_cast<CComboBox*>(page.GetDlgItem(id));
    // -1 stands for a missing list as well as for no selection, so one test below zero covers
    // both.
    return list ? list->GetCurSel() : -1;
}

// A list position from a 1-based member (-1, no selection, outside 1..count).
int Position(int number, int count)
{
    return number >= 1 && number <= count ? number - 1 : -1;
}

// A time control's value as the module's comma list, reported once after the user changed it.
void ReportTime(CNAV9SetupPage& page, CTimeCtrl& control, UINT message, BOOL ready)
{
    // Nothing goes out before the page is ready or without a user change; callers may therefore
    // call this at any time, as ApplyDstEnable does through OnDstOffsetUpdate.
    if (!ready || !control.m_bModified) return;
    page.UpdateData(TRUE);
    CString text;
    // Blanks pad each number to two places: 1:05:30 goes out as " 1, 5,30", and a control without
    // seconds sends " 1, 5".
    if (control.m_bHasSeconds) {
        text.Format("%2d,%2d,%2d", control.m_hours, control.m_minutes, control.m_seconds);
    } else {
        text.Format("%2d,%2d", control.m_hours, control.m_minutes);
    }
    page.ReportText(message, 0, text);
    control.m_bModified = FALSE;
}

// ---- the date fields the Time Source and Time Setup pages share ------------------------------
// The day spin's range by the month and year; a day beyond the month becomes its last day (the
// edit follows without a report).
void FitDay(CNAV9SetupPage& page, NAV9DateFields& date, int month, int year, int& day)
{
    // Day 31 with April chosen: days is 30, so the spin's range ends at 30 and the day becomes 30.
    // The day is a reference into the document, so the correction is stored here.
    const int days = NAV9DaysInMonth(month, year);
    if (CSpinButtonCtrl* spin = Spin(page, date.daySpin)) spin->SetRange(1, static_cast<short>(days));
    if (day <= days) return;
    day = days;
    if (CSpinButtonCtrl* spin = Spin(page, date.daySpin)) spin->SetPos(day);
    // SetDlgItemText runs the page's day handler before it returns; the raised flag lets that
    // handler store the day without a report. The handler drops the flag too, but not while the
    // page is unready, hence the reset below.
    date.dayReformat = TRUE;
    date.dayText = IntText(day);
    page.SetDlgItemText(date.dayEdit, date.dayText);
    date.dayReformat = FALSE;
}

void LoadDateFields(CNAV9SetupPage& page, NAV9DateFields& date, int day, int month, int year)
{
    if (CSpinButtonCtrl* spin = Spin(page, date.yearSpin)) {
        // The range goes in before the position, because a spin forces a position outside its
        // current range to the nearest end.
        spin->SetRange(static_cast<short>(kNAV9FirstYear), static_cast<short>(kNAV9LastYear));
        spin->SetPos(year);
    }
    // The texts are also kept in the date fields: the page's later UpdateData(FALSE) writes them
    // to the edits again and would otherwise show stale ones.
    date.yearText = IntText(year);
    page.SetDlgItemText(date.yearEdit, date.yearText);
    if (CSpinButtonCtrl* spin = Spin(page, date.daySpin)) {
        spin->SetRange(1, static_cast<short>(NAV9DaysInMonth(month, year)));
        spin->SetPos(day);
    }
    date.dayText = IntText(day);
    page.SetDlgItemText(date.dayEdit, date.dayText);
    DeclareFieldExtremes(page, date.yearEdit, IntText(kNAV9FirstYear), IntText(kNAV9LastYear));
    DeclareFieldExtremes(page, date.dayEdit, IntText(1), IntText(31));
}

// A month chosen: the day is pulled into it, then the choice is reported.
void OnDateMonth(CNAV9SetupPage& page, NAV9DateFields& date, int year, int& day, UINT message)
{
    auto* list = dynamic_cast<CComboBox*>(page.GetDlgItem(date.monthList));
    const int position = list ? list->GetCurSel() : -1;
    if (position < 0) return;
    // The month goes to FitDay counted from 1 but to the message as the list position: April is 4
    // here and 3 there. Only the day is written to the document; the month is just reported.
    FitDay(page, date, position + 1, year, day);
    page.ReportEdit(message, static_cast<WPARAM>(position), 0);
}

// The year edit changed: a year of 2000..2999 is stored (and the day pulled into the month),
// reported unless the page wrote it, and the spin follows unless a spin step wrote it.
void OnDateYear(CNAV9SetupPage& page, NAV9DateFields& date, int month, int& year, int& day, UINT message)
{
    page.GetDlgItemText(date.yearEdit, date.yearText);
    const int value = AfxAtoi(date.yearText);
    // While 2025 is being typed, 2, 20 and 202 fall outside and are neither stored nor reported.
    // The flags are still dropped, so that they cannot silence the next update.
    if (value < kNAV9FirstYear || value > kNAV9LastYear) {
        date.yearReformat = date.yearSpinStep = FALSE;
        return;
    }
    // Uses the new year before it is stored: 29 February 2024 changed to 2025 makes the day 28.
    FitDay(page, date, month, value, day);
    year = value;
    if (!date.yearReformat) page.ReportEdit(message, 0, value);
    if (!date.yearSpinStep) {
        if (CSpinButtonCtrl* spin = Spin(page, date.yearSpin)) spin->SetPos(value);
    }
    date.yearReformat = date.yearSpinStep = FALSE;
}

// The day edit changed: stored, reported unless the page wrote it; not held to the month.
void OnDateDay(CNAV9SetupPage& page, NAV9DateFields& date, int& day, UINT message)
{
    page.GetDlgItemText(date.dayEdit, date.dayText);
    const int value = AfxAtoi(date.dayText);
    // Stored before the report, so that the document already holds the new day when the message
    // goes out. On the way to 15, the typed 1 is stored and reported as a day of its own.
    day = value;
    if (!date.dayReformat) page.ReportEdit(message, 0, value);
    if (!date.daySpinStep) {
        if (CSpinButtonCtrl* spin = Spin(page, date.daySpin)) spin->SetPos(value);
    }
    date.dayReformat = date.daySpinStep = FALSE;
}

// Leaving a date edit writes it back from the document without a report.
void RewriteDateField(CNAV9SetupPage& page, int edit, int spinId, BOOL& reformat, int value)
{
    // The edit's handler runs inside SetDlgItemText and must see the flag, or leaving the field
    // would send a report. A rejected year such as 202 is replaced here by the last one the
    // document accepted.
    reformat = TRUE;
    CString text;
    text = IntText(value);
    page.SetDlgItemText(edit, text);
    reformat = FALSE;
    if (CSpinButtonCtrl* spin = Spin(page, spinId)) spin->SetPos(value);
}

// A spin step writes its position into the edit, whose update stores and reports it.
BOOL StepDateSpin(CNAV9SetupPage& page, NAV9DateFields& date, CScrollBar* scroll, UINT code)
{
    // A spin's scroll message brings the spin itself where a scroll bar is expected, so the real
    // class is tested. The release message SB_ENDSCROLL is no step.
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(reinterpret_cast<CWnd*>(scroll));
    if (!spin || code == SB_ENDSCROLL) return FALSE;
    CString text;
    text = IntText(spin->GetPos());
    if (spin->GetDlgCtrlID() == date.yearSpin) {
        // Tells the year handler, which runs inside the next call, not to set the spin again. The
        // report still goes out, since yearReformat stays down.
        date.yearSpinStep = TRUE;
        page.SetDlgItemText(date.yearEdit, text);
        date.yearSpinStep = FALSE;
        return TRUE;
    }
    if (spin->GetDlgCtrlID() == date.daySpin) {
        date.daySpinStep = TRUE;
        page.SetDlgItemText(date.dayEdit, text);
        date.daySpinStep = FALSE;
        return TRUE;
    }
    return FALSE;
}
}  // namespace

// ==== GPS ======================================================================================
BEGIN_MESSAGE_MAP(CDlgNAV9SetupGps, CNAV9SetupPage)
    ON_CBN_SELCHANGE(IDC_NAV9GPS_POSITION, &CDlgNAV9SetupGps::OnPositionChange)
    ON_CBN_SELCHANGE(IDC_NAV9GPS_POWER, &CDlgNAV9SetupGps::OnPowerChange)
    ON_CBN_SELCHANGE(IDC_NAV9GPS_THRESHOLD, &CDlgNAV9SetupGps::OnThresholdChange)
    ON_BN_CLICKED(IDC_NAV9GPS_ACQUIRE, &CDlgNAV9SetupGps::OnAcquire)
END_MESSAGE_MAP()

CDlgNAV9SetupGps::CDlgNAV9SetupGps() : CNAV9SetupPage(IDD_NAV9_SETUP_GPS) {}

BOOL CDlgNAV9SetupGps::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadFromDocument();
    m_ready = TRUE;
    return TRUE;
}

void CDlgNAV9SetupGps::LoadFromDocument()
{
    const CNAV9SetupDoc* doc = Document();
    if (!doc) return;
    // The && chain stops at the first list that cannot be filled, and its result is not used. The
    // document's numbers are list positions: a threshold of 6 selects "6 : Locked+".
    FillList(IDC_NAV9GPS_POSITION, {"Fixed", "Mobile"}, doc->m_antennaPosition) &&
        FillList(IDC_NAV9GPS_POWER, {"Off", "3.3V", "5V"}, doc->m_antennaPower) &&
        FillList(IDC_NAV9GPS_THRESHOLD,
                 {"0 : No Signal", "1 : Low Signal", "2 : Acq. Satellites", "3 : Bad Position", "4 : Acq. Position",
                  "5 : Adj. Phase", "6 : Locked+", "7 : Locked++", "8 : Locked+++", "9 : Locked++++",
                  "10 : Locked+++++", "11 : Locked++++++"},
                 doc->m_signalWarnThreshold);
}

void CDlgNAV9SetupGps::OnPositionChange()
{
    // The list position travels as the message's first value and the second is 0; the document is
    // not written here, unlike in the day and year handlers.
    ReportEdit(WM_NAV9_ANTENNA_POSITION, static_cast<WPARAM>(ListSelection(*this, IDC_NAV9GPS_POSITION)), 0);
}

void CDlgNAV9SetupGps::OnPowerChange()
{
    ReportEdit(WM_NAV9_ANTENNA_POWER, static_cast<WPARAM>(ListSelection(*this, IDC_NAV9GPS_POWER)), 0);
}

void CDlgNAV9SetupGps::OnThresholdChange()
{
    ReportEdit(WM_NAV9_WARN_THRESHOLD, static_cast<WPARAM>(ListSelection(*this, IDC_NAV9GPS_THRESHOLD)),
               0);
}

void CDlgNAV9SetupGps::OnAcquire()
{
    ReportEdit(WM_NAV9_ACQUIRE_POSITION, 0, 0);
}

// ==== Time Source ==============================================================================
BEGIN_MESSAGE_MAP(CDlgNAV9SetupTSource, CNAV9SetupPage)
    ON_CBN_SELCHANGE(IDC_NAV9TS_SOURCE, &CDlgNAV9SetupTSource::OnSourceChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NAV9TS_FOLLOW, IDC_NAV9TS_SYNC_NOW, &CDlgNAV9SetupTSource::OnModeClicked)
    ON_CBN_SELCHANGE(IDC_NAV9TS_MONTH, &CDlgNAV9SetupTSource::OnMonthChange)
    ON_EN_UPDATE(IDC_NAV9TS_DAY, &CDlgNAV9SetupTSource::OnDayUpdate)
    ON_EN_UPDATE(IDC_NAV9TS_YEAR, &CDlgNAV9SetupTSource::OnYearUpdate)
    ON_EN_KILLFOCUS(IDC_NAV9TS_DAY, &CDlgNAV9SetupTSource::OnDayKillFocus)
    ON_EN_KILLFOCUS(IDC_NAV9TS_YEAR, &CDlgNAV9SetupTSource::OnYearKillFocus)
    ON_WM_VSCROLL()
    ON_EN_UPDATE(IDC_NAV9TS_TIME, &CDlgNAV9SetupTSource::OnTodTimeUpdate)
    ON_EN_UPDATE(IDC_NAV9TS_PROGRAM_INIT, &CDlgNAV9SetupTSource::OnProgramInitUpdate)
    ON_EN_UPDATE(IDC_NAV9TS_ALARM_TIME, &CDlgNAV9SetupTSource::OnAlarmTimeUpdate)
    ON_EN_UPDATE(IDC_NAV9TS_SYNC_TIME, &CDlgNAV9SetupTSource::OnSyncTimeUpdate)
    ON_BN_CLICKED(IDC_NAV9TS_SET_TIME, &CDlgNAV9SetupTSource::OnSetTime)
    ON_BN_CLICKED(IDC_NAV9TS_PROGRAM_SET, &CDlgNAV9SetupTSource::OnSetProgramTime)
    ON_BN_CLICKED(IDC_NAV9TS_ALARM_ENABLE, &CDlgNAV9SetupTSource::OnAlarmEnable)
    ON_CBN_SELCHANGE(IDC_NAV9TS_DAILY_SYNC, &CDlgNAV9SetupTSource::OnDailySyncChange)
    ON_BN_CLICKED(IDC_NAV9TS_MANUAL_SYNC, &CDlgNAV9SetupTSource::OnManualSync)
    ON_MESSAGE(WM_NAV9_REFRESH_TOD_SOURCES, &CDlgNAV9SetupTSource::OnRefreshSources)
END_MESSAGE_MAP()

CDlgNAV9SetupTSource::CDlgNAV9SetupTSource()
    : CNAV9SetupPage(IDD_NAV9_SETUP_TSOURCE),
      m_date{IDC_NAV9TS_YEAR, IDC_NAV9TS_YEAR_SPIN, IDC_NAV9TS_MONTH, IDC_NAV9TS_DAY, IDC_NAV9TS_DAY_SPIN, {}, {}}
{}

void CDlgNAV9SetupTSource::DoDataExchange(CDataExchange* pDX)
{
    // The first exchange attaches the time controls to their windows, so it has to run before
    // LoadFromDocument sets a time. Year and day are exchanged as texts, because the date
    // functions parse them themselves.
    DDX_Control(pDX, IDC_NAV9TS_SYNC_TIME, m_syncTime);
    DDX_Control(pDX, IDC_NAV9TS_ALARM_TIME, m_alarmTime);
    DDX_Control(pDX, IDC_NAV9TS_PROGRAM_INIT, m_programInit);
    DDX_Control(pDX, IDC_NAV9TS_TIME, m_todTime);
    DDX_Text(pDX, IDC_NAV9TS_YEAR, m_date.yearText);
    DDX_Text(pDX, IDC_NAV9TS_DAY, m_date.dayText);
    DDX_Radio(pDX, IDC_NAV9TS_FOLLOW, m_mode);
}

BOOL CDlgNAV9SetupTSource::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The date texts and m_mode are set before UpdateData(FALSE), which shows them. With m_ready
    // still down, the updates sent by the edits are ignored.
    LoadDate();
    FillSourceList();
    LoadFromDocument();
    UpdateData(FALSE);
    m_ready = TRUE;
    return TRUE;
}

void CDlgNAV9SetupTSource::LoadDate()
{
    const CNAV9SetupDoc* doc = Document();
    if (doc) LoadDateFields(*this, m_date, doc->m_todDay, doc->m_todMonth, doc->m_todYear);
}

void CDlgNAV9SetupTSource::FillSourceList()
{
    CNAV9SetupDoc* doc = Document();
    if (!doc) return;
    std::vector<const char*> entries;
    // The same number names different sources: 1 is GPS Signal, VITC Input or LTC Input depending
    // on the reference, so the list must be rebuilt when the reference changes.
    switch (doc->m_reference) {
    case NAV9_REF_GPS: entries = {"Internal", "GPS Signal"}; break;
    case NAV9_REF_NTSC_BURST:
    case NAV9_REF_NTSC_10FIELD:
    case NAV9_REF_PAL_BURST: entries = {"Internal", "VITC Input", "LTC Input"}; break;
    default:
        entries = {"Internal", "LTC Input"};
        // The two-entry list has LTC second.
        if (doc->m_todSource >= 2) doc->m_todSource = 1;
        break;
    }
    // Runs after the source may have been lowered from 2 to 1 above, so that the mode controls fit
    // the source shown.
    EnableMode(doc->m_todSource);
    FillList(IDC_NAV9TS_SOURCE, entries, doc->m_todSource);
}

void CDlgNAV9SetupTSource::EnableMode(int source)
{
    CNAV9SetupDoc* doc = Document();
    if (!doc) return;
    // The mode buttons apply only to a time code input: never with the GPS reference, for entries
    // 1 and 2 with the burst references, for entry 1 otherwise. Entry 0, Internal, never
    // qualifies. The middle test needs the three burst constants to be consecutive.
    BOOL applies = FALSE;
    if (doc->m_reference == NAV9_REF_GPS) {
        applies = FALSE;
    } else if (doc->m_reference >= NAV9_REF_NTSC_BURST && doc->m_reference <= NAV9_REF_PAL_BURST) {
        applies = source == 1 || source == 2;
    } else {
        applies = source == 1;
    }
    doc->m_todModeEnabled = applies;
    EnableControls({IDC_NAV9TS_MODE_GROUP, IDC_NAV9TS_FOLLOW, IDC_NAV9TS_SYNC_ONCE, IDC_NAV9TS_SYNC_NOW}, applies);
}

// Only while the page opens: its first data exchange has bound the time controls.
void CDlgNAV9SetupTSource::LoadFromDocument()
{
    const CNAV9SetupDoc* doc = Document();
    if (!doc) return;
    // A list that cannot be filled ends the load, leaving the time controls, check box and mode
    // below untouched.
    if (!FillList(IDC_NAV9TS_DAILY_SYNC, {"Off", "On"}, doc->m_jamSyncEnable ? 1 : 0)) return;
    EnableControls({IDC_NAV9TS_TIME, IDC_NAV9TS_PROGRAM_INIT}, TRUE);
    if (!FillList(IDC_NAV9TS_MONTH, kMonthNames, Position(doc->m_todMonth, 12))) return;
    EnableControls({IDC_NAV9TS_YEAR, IDC_NAV9TS_DAY}, TRUE);
    m_todTime.SetTime(doc->m_todTime);
    m_programInit.SetTime(doc->m_programTimeInit);
    m_alarmTime.SetTime(doc->m_alarmTime);
    m_syncTime.SetTime(doc->m_jamSyncTime);
    CheckDlgButton(IDC_NAV9TS_ALARM_ENABLE, doc->m_alarmEnable ? BST_CHECKED : BST_UNCHECKED);
    EnableControls({IDC_NAV9TS_ALARM_TIME}, doc->m_alarmEnable);
    EnableControls({IDC_NAV9TS_SYNC_TIME}, doc->m_jamSyncEnable);
    // Stored values other than 0 and 1 select the third button, so the group does not open without
    // a choice.
    m_mode = doc->m_todMode == 0 || doc->m_todMode == 1 ? doc->m_todMode : 2;
}

LRESULT CDlgNAV9SetupTSource::OnRefreshSources(WPARAM, LPARAM)
{
    FillSourceList();
    // UpdateData(FALSE) rewrites the year and day edits, which send EN_UPDATE; the guard works on
    // m_ready, which the edit handlers test before they report.
    CQuietWrite quiet(m_ready);
    UpdateData(FALSE);
    return 0;
}

void CDlgNAV9SetupTSource::OnSourceChange()
{
    const int source = ListSelection(*this, IDC_NAV9TS_SOURCE);
    if (source < 0) return;
    ReportEdit(WM_NAV9_TOD_SOURCE, static_cast<WPARAM>(source), 0);
    // Given the list's position rather than the document's source, so the result does not depend
    // on what the report has stored.
    EnableMode(source);
}

void CDlgNAV9SetupTSource::OnModeClicked(UINT id)
{
    // The button's distance from the first one is the mode, 0 for IDC_NAV9TS_FOLLOW; the ids must
    // stay consecutive in button order.
    ReportEdit(WM_NAV9_TOD_MODE, id - IDC_NAV9TS_FOLLOW, 0);
}

void CDlgNAV9SetupTSource::OnMonthChange()
{
    CNAV9SetupDoc* doc = Document();
    // No m_ready test is needed: setting a list's selection in code sends no CBN_SELCHANGE. The
    // day is passed by reference, and OnDateMonth may lower it in the document.
    if (doc) OnDateMonth(*this, m_date, doc->m_todYear, doc->m_todDay, WM_NAV9_TOD_MONTH);
}

void CDlgNAV9SetupTSource::OnDayUpdate()
{
    CNAV9SetupDoc* doc = Document();
    // Edits do send EN_UPDATE when the program sets their text, so without the test opening the
    // page would report the loaded day.
    if (m_ready && doc) OnDateDay(*this, m_date, doc->m_todDay, WM_NAV9_TOD_DAY);
}

void CDlgNAV9SetupTSource::OnYearUpdate()
{
    CNAV9SetupDoc* doc = Document();
    if (m_ready && doc) OnDateYear(*this, m_date, doc->m_todMonth, doc->m_todYear, doc->m_todDay, WM_NAV9_TOD_YEAR);
}

void CDlgNAV9SetupTSource::OnDayKillFocus()
{
    const CNAV9SetupDoc* doc = Document();
    // Writes back the number that OnDateDay stored at the last update, so a day typed as 08
    // returns as 8 without a second report.
    if (m_ready && doc) RewriteDateField(*this, m_date.dayEdit, m_date.daySpin, m_date.dayReformat, doc->m_todDay);
}

void CDlgNAV9SetupTSource::OnYearKillFocus()
{
    const CNAV9SetupDoc* doc = Document();
    if (m_ready && doc)
        RewriteDateField(*this, m_date.yearEdit, m_date.yearSpin, m_date.yearReformat, doc->m_todYear);
}

void CDlgNAV9SetupTSource::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    StepDateSpin(*this, m_date, pScrollBar, nSBCode);
    CNAV9SetupPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CDlgNAV9SetupTSource::OnTodTimeUpdate()
{
    ReportTime(*this, m_todTime, WM_NAV9_TOD_TIME, m_ready);
}

void CDlgNAV9SetupTSource::OnProgramInitUpdate()
{
    // Tested here as well because ReportTime clears m_bModified: afterwards there would be no way
    // to tell that the user made an edit and the Set button should open.
    if (!m_ready || !m_programInit.m_bModified) return;
    ReportTime(*this, m_programInit, WM_NAV9_PROGRAM_INIT, m_ready);
    EnableControls({IDC_NAV9TS_PROGRAM_SET}, TRUE);
}

void CDlgNAV9SetupTSource::OnAlarmTimeUpdate()
{
    ReportTime(*this, m_alarmTime, WM_NAV9_ALARM_TIME, m_ready);
}

void CDlgNAV9SetupTSource::OnSyncTimeUpdate()
{
    ReportTime(*this, m_syncTime, WM_NAV9_JAM_SYNC_TIME, m_ready);
}

void CDlgNAV9SetupTSource::OnSetTime()
{
    ReportEdit(WM_NAV9_SET_TIME_OF_DAY, 0, 0);
}

void CDlgNAV9SetupTSource::OnSetProgramTime()
{
    ReportEdit(WM_NAV9_INIT_PROGRAM_TIME, 0, 0);
    // The button stays shut until OnProgramInitUpdate sees another edit, so repeated clicks do not
    // send the command again.
    EnableControls({IDC_NAV9TS_PROGRAM_SET}, FALSE);
}

void CDlgNAV9SetupTSource::OnAlarmEnable()
{
    const BOOL on = IsDlgButtonChecked(IDC_NAV9TS_ALARM_ENABLE) == BST_CHECKED;
    ReportEdit(WM_NAV9_ALARM_ENABLE, on ? 1 : 0, 0);
    if (on) EnableControls({IDC_NAV9TS_ALARM_TIME}, TRUE);
}

void CDlgNAV9SetupTSource::OnDailySyncChange()
{
    const int position = ListSelection(*this, IDC_NAV9TS_DAILY_SYNC);
    if (position < 0) return;
    ReportEdit(WM_NAV9_JAM_SYNC_ENABLE, static_cast<WPARAM>(position), 0);
    if (position != 0) EnableControls({IDC_NAV9TS_SYNC_TIME}, TRUE);
}

void CDlgNAV9SetupTSource::OnManualSync()
{
    ReportEdit(WM_NAV9_EXECUTE_JAM_SYNC, 0, 0);
}

// ==== Time Setup ===============================================================================
namespace {
// The two groups are never enabled together; EnableSchedule opens at most one of them. A control
// added to either schedule belongs in its array, or it keeps whatever state it had.
constexpr int kOnceControls[] = {IDC_NAV9TU_ONCE_MONTH, IDC_NAV9TU_ONCE_YEAR, IDC_NAV9TU_ONCE_YEAR_SPIN,
                                 IDC_NAV9TU_ONCE_DAY,   IDC_NAV9TU_ONCE_DAY_SPIN, IDC_NAV9TU_ONCE_TIME};
constexpr int kRecurringControls[] = {IDC_NAV9TU_START_WEEK, IDC_NAV9TU_START_DAY, IDC_NAV9TU_START_MONTH,
                                      IDC_NAV9TU_START_TIME, IDC_NAV9TU_END_WEEK,   IDC_NAV9TU_END_DAY,
                                      IDC_NAV9TU_END_MONTH,  IDC_NAV9TU_END_TIME};
// The document counts weeks and weekdays from 1, so week 5 is Last and weekday 1 is Sunday; 0
// selects nothing.
const std::vector<const char*> kWeekNames = {"First", "Second", "Third", "Fourth", "Last"};
const std::vector<const char*> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};

void EnableAll(CWnd& page, const int* ids, size_t count, BOOL enable)
{
    for (size_t i = 0; i < count; ++i) {
        if (CWnd* control = page.GetDlgItem(ids[i])) control->EnableWindow(enable);
    }
}
}  // namespace

// The two recurring times listen for EN_CHANGE, the other time fields for EN_UPDATE; both end in
// ReportTime. The week, day and month lists share one range, which OnRuleChange sorts out by id.
BEGIN_MESSAGE_MAP(CDlgNAV9SetupTSetup, CNAV9SetupPage)
    ON_EN_UPDATE(IDC_NAV9TU_ZONE_OFFSET, &CDlgNAV9SetupTSetup::OnZoneOffsetUpdate)
    ON_BN_CLICKED(IDC_NAV9TU_DST_ENABLE, &CDlgNAV9SetupTSetup::OnDstEnable)
    ON_EN_UPDATE(IDC_NAV9TU_DST_OFFSET, &CDlgNAV9SetupTSetup::OnDstOffsetUpdate)
    ON_CBN_SELCHANGE(IDC_NAV9TU_DST_MODE, &CDlgNAV9SetupTSetup::OnScheduleModeChange)
    ON_CBN_SELCHANGE(IDC_NAV9TU_ONCE_MONTH, &CDlgNAV9SetupTSetup::OnOnceMonthChange)
    ON_EN_UPDATE(IDC_NAV9TU_ONCE_YEAR, &CDlgNAV9SetupTSetup::OnOnceYearUpdate)
    ON_EN_UPDATE(IDC_NAV9TU_ONCE_DAY, &CDlgNAV9SetupTSetup::OnOnceDayUpdate)
    ON_EN_KILLFOCUS(IDC_NAV9TU_ONCE_YEAR, &CDlgNAV9SetupTSetup::OnOnceYearKillFocus)
    ON_EN_KILLFOCUS(IDC_NAV9TU_ONCE_DAY, &CDlgNAV9SetupTSetup::OnOnceDayKillFocus)
    ON_EN_UPDATE(IDC_NAV9TU_ONCE_TIME, &CDlgNAV9SetupTSetup::OnOnceTimeUpdate)
    ON_WM_VSCROLL()
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_NAV9TU_START_WEEK, IDC_NAV9TU_END_MONTH, &CDlgNAV9SetupTSetup::OnRuleChange)
    ON_EN_CHANGE(IDC_NAV9TU_START_TIME, &CDlgNAV9SetupTSetup::OnStartTimeChange)
    ON_EN_CHANGE(IDC_NAV9TU_END_TIME, &CDlgNAV9SetupTSetup::OnEndTimeChange)
    ON_BN_CLICKED(IDC_NAV9TU_LEAP_NOW, &CDlgNAV9SetupTSetup::OnLeapNow)
    ON_BN_CLICKED(IDC_NAV9TU_LEAP_SCHEDULE, &CDlgNAV9SetupTSetup::OnLeapSchedule)
    ON_EN_UPDATE(IDC_NAV9TU_LEAP_TIME, &CDlgNAV9SetupTSetup::OnLeapTimeUpdate)
    ON_EN_UPDATE(IDC_NAV9TU_LLOS_GPO, &CDlgNAV9SetupTSetup::OnLlosGpoUpdate)
    ON_EN_UPDATE(IDC_NAV9TU_LLOS_BLANK, &CDlgNAV9SetupTSetup::OnLlosBlankUpdate)
    ON_EN_UPDATE(IDC_NAV9TU_SWAR_GPO, &CDlgNAV9SetupTSetup::OnSwarGpoUpdate)
    ON_EN_UPDATE(IDC_NAV9TU_NLLOS_GPO, &CDlgNAV9SetupTSetup::OnNllosGpoUpdate)
    ON_EN_UPDATE(IDC_NAV9TU_NOGL_GPO, &CDlgNAV9SetupTSetup::OnNoglGpoUpdate)
END_MESSAGE_MAP()

CDlgNAV9SetupTSetup::CDlgNAV9SetupTSetup()
    : CNAV9SetupPage(IDD_NAV9_SETUP_TSETUP),
      m_date{IDC_NAV9TU_ONCE_YEAR, IDC_NAV9TU_ONCE_YEAR_SPIN, IDC_NAV9TU_ONCE_MONTH, IDC_NAV9TU_ONCE_DAY,
             IDC_NAV9TU_ONCE_DAY_SPIN, {}, {}}
{}

void CDlgNAV9SetupTSetup::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_NAV9TU_NOGL_GPO, m_noglGpo);
    DDX_Control(pDX, IDC_NAV9TU_NLLOS_GPO, m_nllosGpo);
    DDX_Control(pDX, IDC_NAV9TU_SWAR_GPO, m_swarGpo);
    DDX_Control(pDX, IDC_NAV9TU_LLOS_BLANK, m_llosBlank);
    DDX_Control(pDX, IDC_NAV9TU_LLOS_GPO, m_llosGpo);
    DDX_Control(pDX, IDC_NAV9TU_LEAP_TIME, m_leapTime);
    DDX_Control(pDX, IDC_NAV9TU_ONCE_TIME, m_onceTime);
    DDX_Control(pDX, IDC_NAV9TU_START_TIME, m_startTime);
    DDX_Control(pDX, IDC_NAV9TU_END_TIME, m_endTime);
    DDX_Control(pDX, IDC_NAV9TU_DST_OFFSET, m_dstOffset);
    DDX_Control(pDX, IDC_NAV9TU_ZONE_OFFSET, m_zoneOffset);
    DDX_Text(pDX, IDC_NAV9TU_ONCE_DAY, m_date.dayText);
    DDX_Radio(pDX, IDC_NAV9TU_LEAP_NOW, m_leapMode);
    DDX_Text(pDX, IDC_NAV9TU_ONCE_YEAR, m_date.yearText);
}

BOOL CDlgNAV9SetupTSetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadDate();
    LoadFromDocument();
    UpdateData(FALSE);
    m_ready = TRUE;
    return TRUE;
}

void CDlgNAV9SetupTSetup::LoadDate()
{
    const CNAV9SetupDoc* doc = Document();
    if (doc) LoadDateFields(*this, m_date, doc->m_dstLocalDay, doc->m_dstLocalMonth, doc->m_dstLocalYear);
}

// Only while the page opens: its first data exchange has bound the time controls.
void CDlgNAV9SetupTSetup::LoadFromDocument()
{
    const CNAV9SetupDoc* doc = Document();
    if (!doc) return;
    m_zoneOffset.SetTime(doc->m_timeOffset);
    m_llosGpo.SetTime(doc->m_llosGpoDelay);
    m_llosBlank.SetTime(doc->m_llosBlankDelay);
    m_swarGpo.SetTime(doc->m_swarGpoDelay);
    m_nllosGpo.SetTime(doc->m_nllosGpoDelay);
    m_noglGpo.SetTime(doc->m_noglGpoDelay);
    EnableControls({IDC_NAV9TU_ZONE_OFFSET, IDC_NAV9TU_LLOS_GPO, IDC_NAV9TU_LLOS_BLANK, IDC_NAV9TU_SWAR_GPO,
                    IDC_NAV9TU_NLLOS_GPO, IDC_NAV9TU_NOGL_GPO},
                   TRUE);

    CheckDlgButton(IDC_NAV9TU_DST_ENABLE, doc->m_dstEnable ? BST_CHECKED : BST_UNCHECKED);
    // Each list is filled only if the ones before it were; on a failure the times, the leap second
    // choice and the enabling below are skipped. ONCE is position 0, so the document's flag is
    // turned round.
    const BOOL filled = FillList(IDC_NAV9TU_ONCE_MONTH, kMonthNames, Position(doc->m_dstLocalMonth, 12)) &&
                        FillList(IDC_NAV9TU_DST_MODE, {"ONCE", "RECURRING"}, doc->m_dstOnce ? 0 : 1) &&
                        FillList(IDC_NAV9TU_START_WEEK, kWeekNames, Position(doc->m_dstStartWeek, 5)) &&
                        FillList(IDC_NAV9TU_START_DAY, kDayNames, Position(doc->m_dstStartDay, 7)) &&
                        FillList(IDC_NAV9TU_START_MONTH, kMonthNames, Position(doc->m_dstStartMonth, 12)) &&
                        FillList(IDC_NAV9TU_END_WEEK, kWeekNames, Position(doc->m_dstEndWeek, 5)) &&
                        FillList(IDC_NAV9TU_END_DAY, kDayNames, Position(doc->m_dstEndDay, 7)) &&
                        FillList(IDC_NAV9TU_END_MONTH, kMonthNames, Position(doc->m_dstEndMonth, 12));
    if (!filled) return;
    m_startTime.SetTime(doc->m_dstStartTime);
    m_endTime.SetTime(doc->m_dstEndTime);
    m_dstOffset.SetTime(doc->m_dstOffset);
    m_onceTime.SetTime(doc->m_dstLocalTime);
    m_leapTime.SetTime(doc->m_leapTime);

    m_leapMode = doc->m_leapUtc ? 1 : 0;
    // The time field is open only for a scheduled leap second. The buttons themselves are set by
    // the UpdateData(FALSE) that follows in OnInitDialog.
    EnableControls({IDC_NAV9TU_LEAP_TIME}, m_leapMode == 1);

    // The offset's hours follow the mode; a recurring schedule's negative hour shows as 0 (not
    // reported: nothing is sent until the user edits).
    SetOffsetRange(ListSelection(*this, IDC_NAV9TU_DST_MODE) == 0);
    EnableSchedule();
}

BOOL CDlgNAV9SetupTSetup::SetOffsetRange(BOOL once)
{
    m_dstOffset.m_bSignedHours = once;
    // Once allows -23 to 23 hours, recurring 0 to 23. The new field was not given the current
    // hour, so it is set below before the text is redrawn.
    m_dstOffset.m_pHoursField = once ? std::make_unique<FieldInfo>(-23, 23, 1) : std::make_unique<FieldInfo>(0, 23, 1);
    // An offset of -5 hours becomes 0 under a recurring schedule, and the minutes stay. The return
    // value tells the caller to report the change; opening the page ignores it.
    const BOOL moved = !once && m_dstOffset.m_hours < 0;
    if (moved) m_dstOffset.m_hours = 0;
    m_dstOffset.m_pHoursField->SetValueRaw(m_dstOffset.m_hours);
    m_dstOffset.UpdateText();
    return moved;
}

void CDlgNAV9SetupTSetup::EnableSchedule()
{
    const CNAV9SetupDoc* doc = Document();
    const BOOL on = doc && doc->m_dstEnable;
    // The mode comes from the list and the switch from the document, so this must follow a write
    // of m_dstEnable. Without a document all these controls are shut.
    const BOOL once = ListSelection(*this, IDC_NAV9TU_DST_MODE) == 0;
    EnableControls({IDC_NAV9TU_DST_MODE, IDC_NAV9TU_DST_OFFSET}, on);
    EnableAll(*this, kOnceControls, std::size(kOnceControls), on && once);
    EnableAll(*this, kRecurringControls, std::size(kRecurringControls), on && !once);
}

void CDlgNAV9SetupTSetup::ApplyDstEnable()
{
    CNAV9SetupDoc* doc = Document();
    if (!doc) return;
    // The box is set from the document, not from the click, so OnDstEnable must report first: a
    // change the document did not take shows as undone.
    CheckDlgButton(IDC_NAV9TU_DST_ENABLE, doc->m_dstEnable ? BST_CHECKED : BST_UNCHECKED);
    if (doc->m_dstEnable) doc->m_dstOnce = ListSelection(*this, IDC_NAV9TU_DST_MODE) == 0;
    EnableSchedule();
    OnDstOffsetUpdate();
}

void CDlgNAV9SetupTSetup::OnDstEnable()
{
    ReportEdit(WM_NAV9_DST_ENABLE, IsDlgButtonChecked(IDC_NAV9TU_DST_ENABLE) == BST_CHECKED ? 1 : 0, 0);
    ApplyDstEnable();
}

void CDlgNAV9SetupTSetup::OnScheduleModeChange()
{
    CNAV9SetupDoc* doc = Document();
    const int position = ListSelection(*this, IDC_NAV9TU_DST_MODE);
    if (!doc || position < 0) return;
    const BOOL once = position == 0;
    doc->m_dstOnce = once;
    if (SetOffsetRange(once)) {
        // The corrected offset is the user's change: it goes out like an edit.
        m_dstOffset.m_bModified = TRUE;
        // The offset goes out before the mode message below, so the recurring mode is not
        // announced while the last reported hour is still negative.
        OnDstOffsetUpdate();
    }
    EnableSchedule();
    ReportEdit(WM_NAV9_DST_MODE, static_cast<WPARAM>(position), 0);
}

void CDlgNAV9SetupTSetup::OnOnceMonthChange()
{
    CNAV9SetupDoc* doc = Document();
    if (doc) OnDateMonth(*this, m_date, doc->m_dstLocalYear, doc->m_dstLocalDay, WM_NAV9_DST_LOCAL_MONTH);
}

void CDlgNAV9SetupTSetup::OnOnceYearUpdate()
{
    CNAV9SetupDoc* doc = Document();
    if (m_ready && doc)
        OnDateYear(*this, m_date, doc->m_dstLocalMonth, doc->m_dstLocalYear, doc->m_dstLocalDay,
                   WM_NAV9_DST_LOCAL_YEAR);
}

void CDlgNAV9SetupTSetup::OnOnceDayUpdate()
{
    CNAV9SetupDoc* doc = Document();
    if (m_ready && doc) OnDateDay(*this, m_date, doc->m_dstLocalDay, WM_NAV9_DST_LOCAL_DAY);
}

void CDlgNAV9SetupTSetup::OnOnceYearKillFocus()
{
    const CNAV9SetupDoc* doc = Document();
    if (m_ready && doc)
        RewriteDateField(*this, m_date.yearEdit, m_date.yearSpin, m_date.yearReformat, doc->m_dstLocalYear);
}

void CDlgNAV9SetupTSetup::OnOnceDayKillFocus()
{
    const CNAV9SetupDoc* doc = Document();
    if (m_ready && doc)
        RewriteDateField(*this, m_date.dayEdit, m_date.daySpin, m_date.dayReformat, doc->m_dstLocalDay);
}

void CDlgNAV9SetupTSetup::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    StepDateSpin(*this, m_date, pScrollBar, nSBCode);
    CNAV9SetupPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CDlgNAV9SetupTSetup::OnRuleChange(UINT id)
{
    // The position goes out counted from 0 while LoadFromDocument reads numbers from 1: Third is
    // sent as 2 and loaded from 3. An id in the mapped range without a row here is ignored.
    static const struct {
        int control;
        UINT message;
    } kRules[] = {
        {IDC_NAV9TU_START_WEEK, WM_NAV9_DST_START_WEEK}, {IDC_NAV9TU_START_DAY, WM_NAV9_DST_START_DAY},
        {IDC_NAV9TU_START_MONTH, WM_NAV9_DST_START_MONTH}, {IDC_NAV9TU_END_WEEK, WM_NAV9_DST_END_WEEK},
        {IDC_NAV9TU_END_DAY, WM_NAV9_DST_END_DAY},       {IDC_NAV9TU_END_MONTH, WM_NAV9_DST_END_MONTH},
    };
    for (const auto& rule : kRules) {
        if (rule.control != static_cast<int>(id)) continue;
        const int position = ListSelection(*this, rule.control);
        if (position >= 0) ReportEdit(rule.message, static_cast<WPARAM>(position), 0);
    }
}

void CDlgNAV9SetupTSetup::SetLeapSecondMode(int mode)
{
    // The document is written first, then the report goes out; m_leapMode is left to the next data
    // exchange.
    if (CNAV9SetupDoc* doc = Document()) doc->m_leapUtc = mode;
    ReportEdit(WM_NAV9_LEAP_UTC, static_cast<WPARAM>(mode), 0);
    EnableControls({IDC_NAV9TU_LEAP_TIME}, mode == 1);
}

void CDlgNAV9SetupTSetup::OnLeapNow()
{
    SetLeapSecondMode(0);
}

void CDlgNAV9SetupTSetup::OnLeapSchedule()
{
    SetLeapSecondMode(1);
}

void CDlgNAV9SetupTSetup::OnZoneOffsetUpdate()
{
    // Like the other time handlers below, this only pairs a control with its message; readiness
    // and the modified flag are tested in ReportTime.
    ReportTime(*this, m_zoneOffset, WM_NAV9_TIME_OFFSET, m_ready);
}

void CDlgNAV9SetupTSetup::OnDstOffsetUpdate()
{
    // Also called by the page itself after a mode or enable change, where m_bModified decides
    // whether anything is sent.
    ReportTime(*this, m_dstOffset, WM_NAV9_DST_OFFSET, m_ready);
}

void CDlgNAV9SetupTSetup::OnOnceTimeUpdate()
{
    ReportTime(*this, m_onceTime, WM_NAV9_DST_LOCAL_TIME, m_ready);
}

void CDlgNAV9SetupTSetup::OnStartTimeChange()
{
    ReportTime(*this, m_startTime, WM_NAV9_DST_START_TIME, m_ready);
}

void CDlgNAV9SetupTSetup::OnEndTimeChange()
{
    ReportTime(*this, m_endTime, WM_NAV9_DST_END_TIME, m_ready);
}

void CDlgNAV9SetupTSetup::OnLeapTimeUpdate()
{
    ReportTime(*this, m_leapTime, WM_NAV9_LEAP_TIME, m_ready);
}

void CDlgNAV9SetupTSetup::OnLlosGpoUpdate()
{
    ReportTime(*this, m_llosGpo, WM_NAV9_LLOS_GPO_DELAY, m_ready);
}

void CDlgNAV9SetupTSetup::OnLlosBlankUpdate()
{
    ReportTime(*this, m_llosBlank, WM_NAV9_LLOS_BLANK_DELAY, m_ready);
}

void CDlgNAV9SetupTSetup::OnSwarGpoUpdate()
{
    ReportTime(*this, m_swarGpo, WM_NAV9_SWAR_GPO_DELAY, m_ready);
}

void CDlgNAV9SetupTSetup::OnNllosGpoUpdate()
{
    ReportTime(*this, m_nllosGpo, WM_NAV9_NLLOS_GPO_DELAY, m_ready);
}

void CDlgNAV9SetupTSetup::OnNoglGpoUpdate()
{
    ReportTime(*this, m_noglGpo, WM_NAV9_NOGL_GPO_DELAY, m_ready);
}

// ==== Reference ================================================================================
namespace {
// The ranges by the reference source the page was opened with.
const NAV9TimingRange& GenlockRangeOf(int reference)
{
    // Internal, GPS and both NTSC references share the NTSC ranges.
    if (reference == NAV9_REF_PAL_BURST) return nav9timing::kPal;
    if (reference == NAV9_REF_HD_SYNC) return nav9timing::kHdSyncReference;
    return nav9timing::kNtsc;
}

// Whole steps in a value, halves away from zero.
int StepsOf(double value, double step)
{
    // Rounds where a cut would lose a step: a quotient of 12.9999999 counts as 13.
    return static_cast<int>(std::lround(value / step));
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgNAV9SetupGLock, CNAV9SetupPage)
    ON_CBN_SELCHANGE(IDC_NAV9GL_SOURCE, &CDlgNAV9SetupGLock::OnSourceChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NAV9GL_GO_INTERNAL, IDC_NAV9GL_STAY_CURRENT, &CDlgNAV9SetupGLock::OnLossOfLock)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NAV9GL_JAM_PHASE, IDC_NAV9GL_STAY_LEGAL, &CDlgNAV9SetupGLock::OnHoldover)
    ON_EN_UPDATE(IDC_NAV9GL_LINES, &CDlgNAV9SetupGLock::OnLinesUpdate)
    ON_EN_KILLFOCUS(IDC_NAV9GL_LINES, &CDlgNAV9SetupGLock::OnLinesKillFocus)
    ON_EN_UPDATE(IDC_NAV9GL_COARSE, &CDlgNAV9SetupGLock::OnCoarseUpdate)
    ON_EN_UPDATE(IDC_NAV9GL_FINE, &CDlgNAV9SetupGLock::OnFineUpdate)
    ON_EN_KILLFOCUS(IDC_NAV9GL_COARSE, &CDlgNAV9SetupGLock::OnCoarseKillFocus)
    ON_EN_KILLFOCUS(IDC_NAV9GL_FINE, &CDlgNAV9SetupGLock::OnFineKillFocus)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CDlgNAV9SetupGLock::CDlgNAV9SetupGLock() : CNAV9SetupPage(IDD_NAV9_SETUP_GLOCK) {}

void CDlgNAV9SetupGLock::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_NAV9GL_GO_INTERNAL, m_lossOfLock);
    DDX_Radio(pDX, IDC_NAV9GL_JAM_PHASE, m_holdover);
    DDX_Text(pDX, IDC_NAV9GL_LINES, m_timing.m_linesText);
}

BOOL CDlgNAV9SetupGLock::OnInitDialog()
{
    // Order matters: the limits need the loaded reference and delay, the spins need the limits,
    // and the dialog's exchange needs the radio members and lines text already set. The window
    // exists by now, so controls can be reached before the base call.
    LoadFromDocument();
    ComputeLimits();
    UpdateSpins();
    CDialog::OnInitDialog();  // one data exchange: the loaded members into the controls
    m_ready = TRUE;
    return TRUE;
}

void CDlgNAV9SetupGLock::LoadFromDocument()
{
    const CNAV9SetupDoc* doc = Document();
    if (!doc) return;
    m_reference = doc->m_reference;
    m_timing.m_lines = doc->m_genlockLines;
    m_horizontal = doc->m_genlockHorizontal;
    std::vector<const char*> sources = {"Internal", "GPS Signal"};
    // The reference number is the list position, so new entries may only go at the end. Older
    // hardware offers just the first two.
    if (g_nav9NewHardware)
        sources.insert(sources.end(), {"NTSC Burst", "NTSC Burst with 10 FLD ID", "PAL Burst", "HD SYNC"});
    FillList(IDC_NAV9GL_SOURCE, sources, m_reference);
    EnableTiming(m_reference);
    // -1 leaves the whole group clear, so an unknown stored value is not shown as a valid choice.
    m_lossOfLock = doc->m_lossOfLockAction == 0 || doc->m_lossOfLockAction == 1 ? doc->m_lossOfLockAction : -1;
    m_holdover = doc->m_holdoverRecovery >= 0 && doc->m_holdoverRecovery <= 2 ? doc->m_holdoverRecovery : -1;
    m_timing.m_linesText = IntText(m_timing.m_lines);
}

void CDlgNAV9SetupGLock::ComputeLimits()
{
    const NAV9TimingRange& range = GenlockRangeOf(m_reference);
    m_timing.SetRange(range);
    // Values outside the reference's ranges are pulled in, and each move is reported.
    if (m_timing.ClampLines()) ReportEdit(WM_NAV9_GENLOCK_LINES, 0, m_timing.m_lines);
    const double end = m_timing.CoarseEnd();
    // The limit is the same on both sides of zero; a delay beyond it moves to the end on its own
    // side, so with an end of 50, -70 becomes -50.
    if (m_horizontal > end || m_horizontal < -end) {
        m_horizontal = m_horizontal > 0 ? end : -end;
        ReportReal(WM_NAV9_GENLOCK_HORIZONTAL, 0, m_horizontal);
    }
    // The document keeps one delay: whole coarse steps, and the rest in tenths of a nanosecond.
    m_timing.m_coarse = StepsOf(m_horizontal, range.coarseStep) * range.coarseStep;
    // The remainder can be negative, because the coarse part is rounded: with a coarse step of 10,
    // a delay of 26 gives 3 steps, coarse 30 and fine -4. Their sum is the delay to the nearest
    // fine step.
    m_timing.m_fine = StepsOf(m_horizontal - m_timing.m_coarse, kNAV9FineStep) * kNAV9FineStep;
}

void CDlgNAV9SetupGLock::UpdateSpins()
{
    m_timing.UpdateSpins(*this, m_ready);
}

void CDlgNAV9SetupGLock::EnableTiming(int reference)
{
    // The reference constants follow the list's order, so this opens the timing for the three
    // burst entries and HD SYNC and shuts it for Internal and GPS Signal.
    m_timing.Enable(*this, reference >= NAV9_REF_NTSC_BURST);
}

void CDlgNAV9SetupGLock::OnSourceChange()
{
    const int source = ListSelection(*this, IDC_NAV9GL_SOURCE);
    if (source < 0) return;
    EnableTiming(source);
    ReportEdit(WM_NAV9_REFERENCE, static_cast<WPARAM>(source), 0);
}

void CDlgNAV9SetupGLock::OnLossOfLock(UINT id)
{
    ReportEdit(WM_NAV9_LOSS_OF_LOCK, id - IDC_NAV9GL_GO_INTERNAL, 0);
}

void CDlgNAV9SetupGLock::OnHoldover(UINT id)
{
    ReportEdit(WM_NAV9_HOLDOVER_RECOVERY, id - IDC_NAV9GL_JAM_PHASE, 0);
}

void CDlgNAV9SetupGLock::OnLinesUpdate()
{
    if (!m_ready) return;
    // Brings the typed text into m_linesText before CheckLines runs on the same object; its result
    // decides whether the value is reported.
    UpdateData(TRUE);
    if (m_timing.CheckLines(*this, m_ready, IDC_NAV9GL_LINES_SPIN))
        ReportEdit(WM_NAV9_GENLOCK_LINES, 0, m_timing.m_lines);
}

void CDlgNAV9SetupGLock::OnLinesKillFocus()
{
    ReformatLinesOnKillFocus(*this, m_ready, m_timing.m_linesText);
}

void CDlgNAV9SetupGLock::ReportHorizontal()
{
    // Coarse and fine leave as one delay, the reverse of the split in ComputeLimits: 30 and -4 go
    // out as 26.
    ReportReal(WM_NAV9_GENLOCK_HORIZONTAL, 0, m_timing.m_coarse + m_timing.m_fine);
}

void CDlgNAV9SetupGLock::OnCoarseUpdate()
{
    if (!m_ready) return;
    UpdateData(TRUE);
    // Results other than Report send nothing. Coarse and fine edits both end in ReportHorizontal,
    // since a change of either part changes the one delay.
    if (m_timing.CheckCoarse(*this, m_ready) == NAV9TimingEdit::Report) ReportHorizontal();
}

void CDlgNAV9SetupGLock::OnFineUpdate()
{
    if (!m_ready) return;
    UpdateData(TRUE);
    if (m_timing.CheckFine(*this, m_ready) == NAV9TimingEdit::Report) ReportHorizontal();
}

void CDlgNAV9SetupGLock::OnCoarseKillFocus()
{
    if (m_ready) m_timing.RewriteCoarse(*this);
}

void CDlgNAV9SetupGLock::OnFineKillFocus()
{
    if (m_ready) m_timing.RewriteFine(*this);
}

void CDlgNAV9SetupGLock::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(reinterpret_cast<CWnd*>(pScrollBar));
    if (spin && nSBCode != SB_ENDSCROLL) m_timing.OnSpin(*this, spin->GetDlgCtrlID(), spin->GetPos32());
    CNAV9SetupPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

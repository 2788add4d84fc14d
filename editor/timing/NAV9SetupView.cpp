/*
 * Connects the Setup pages with the document. A page sends a message, the map turns it into a call
 * of one CNAV9SetupDoc method, and the document's update hint comes back to OnUpdate, which looks
 * after the Apply button and the list of time sources. In the map, kFromWParam serves switches and
 * list positions, and kFromLParam serves texts, years, days, line counts and the pointer to
 * seconds. The four entries without either call an immediate action that takes no value. An entry
 * must name the parameter that its message really uses, as noted in the resource header.
 */
#include "editor/timing/NAV9SetupView.h"

// The framework can create the view by its class, which needs the constructor without arguments.
// The runtime class information names CTabbedModuleView as the base, while the message map passes
// unhandled messages on to CModuleViewOf<CNAV9SetupDoc>.
IMPLEMENT_DYNCREATE(CNAV9SetupView, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CNAV9SetupView, CModuleViewOf<CNAV9SetupDoc>)
    ON_PAGE_EDIT(WM_NAV9_ANTENNA_POSITION, &CNAV9SetupDoc::SetAntennaPosition, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_ANTENNA_POWER, &CNAV9SetupDoc::SetAntennaPower, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_WARN_THRESHOLD, &CNAV9SetupDoc::SetSignalWarnThreshold, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_ACQUIRE_POSITION, &CNAV9SetupDoc::AcquirePosition)
    ON_PAGE_EDIT(WM_NAV9_TOD_SOURCE, &CNAV9SetupDoc::SetTodSource, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_TOD_MODE, &CNAV9SetupDoc::SetTodMode, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_TOD_TIME, &CNAV9SetupDoc::SetTodTime, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_TOD_YEAR, &CNAV9SetupDoc::SetTodYear, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_TOD_MONTH, &CNAV9SetupDoc::SetTodMonth, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_TOD_DAY, &CNAV9SetupDoc::SetTodDay, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_SET_TIME_OF_DAY, &CNAV9SetupDoc::SetTimeOfDay)
    ON_PAGE_EDIT(WM_NAV9_PROGRAM_INIT, &CNAV9SetupDoc::SetProgramTimeInit, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_INIT_PROGRAM_TIME, &CNAV9SetupDoc::InitProgramTime)
    ON_PAGE_EDIT(WM_NAV9_JAM_SYNC_ENABLE, &CNAV9SetupDoc::SetJamSyncEnable, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_JAM_SYNC_TIME, &CNAV9SetupDoc::SetJamSyncTime, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_EXECUTE_JAM_SYNC, &CNAV9SetupDoc::ExecuteJamSync)
    ON_PAGE_EDIT(WM_NAV9_ALARM_ENABLE, &CNAV9SetupDoc::SetAlarmEnable, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_ALARM_TIME, &CNAV9SetupDoc::SetAlarmTime, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_TIME_OFFSET, &CNAV9SetupDoc::SetTimeOffset, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_DST_ENABLE, &CNAV9SetupDoc::SetDstEnable, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_MODE, &CNAV9SetupDoc::SetDstMode, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_OFFSET, &CNAV9SetupDoc::SetDstOffset, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_DST_LOCAL_YEAR, &CNAV9SetupDoc::SetDstLocalYear, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_DST_LOCAL_MONTH, &CNAV9SetupDoc::SetDstLocalMonth, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_LOCAL_DAY, &CNAV9SetupDoc::SetDstLocalDay, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_DST_LOCAL_TIME, &CNAV9SetupDoc::SetDstLocalTime, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_DST_START_WEEK, &CNAV9SetupDoc::SetDstStartWeek, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_START_DAY, &CNAV9SetupDoc::SetDstStartDay, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_START_MONTH, &CNAV9SetupDoc::SetDstStartMonth, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_START_TIME, &CNAV9SetupDoc::SetDstStartTime, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_DST_END_WEEK, &CNAV9SetupDoc::SetDstEndWeek, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_END_DAY, &CNAV9SetupDoc::SetDstEndDay, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_END_MONTH, &CNAV9SetupDoc::SetDstEndMonth, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_DST_END_TIME, &CNAV9SetupDoc::SetDstEndTime, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_LEAP_UTC, &CNAV9SetupDoc::SetLeapUtc, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_LEAP_TIME, &CNAV9SetupDoc::SetLeapTime, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_LLOS_GPO_DELAY, &CNAV9SetupDoc::SetLlosGpoDelay, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_LLOS_BLANK_DELAY, &CNAV9SetupDoc::SetLlosBlankDelay, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_SWAR_GPO_DELAY, &CNAV9SetupDoc::SetSwarGpoDelay, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_NLLOS_GPO_DELAY, &CNAV9SetupDoc::SetNllosGpoDelay, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_NOGL_GPO_DELAY, &CNAV9SetupDoc::SetNoglGpoDelay, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_REFERENCE, &CNAV9SetupDoc::SetReference, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_LOSS_OF_LOCK, &CNAV9SetupDoc::SetLossOfLockAction, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_HOLDOVER_RECOVERY, &CNAV9SetupDoc::SetHoldoverRecovery, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_GENLOCK_LINES, &CNAV9SetupDoc::SetGenlockLines, kFromLParam)
    ON_PAGE_EDIT(WM_NAV9_GENLOCK_HORIZONTAL, &CNAV9SetupDoc::SetGenlockHorizontal, kFromLParam)
END_MESSAGE_MAP()

CNAV9SetupView::CNAV9SetupView() : CModuleViewOf(IDD_NAV9_SETUP_FORM)
{
    // The pages are members of the view and live exactly as long as it does. Each is paired with
    // its template number and tab title; a number that belongs to another page would give the
    // dialog class controls it does not expect.
    AddPage(m_pageGps, IDD_NAV9_SETUP_GPS, "GPS");
    AddPage(m_pageTimeSource, IDD_NAV9_SETUP_TSOURCE, "Time Source");
    AddPage(m_pageTimeSetup, IDD_NAV9_SETUP_TSETUP, "Time Setup");
    AddPage(m_pageReference, IDD_NAV9_SETUP_GLOCK, "Reference");
}

void CNAV9SetupView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // The time of day and the program time go out only with their "Set" buttons: their edits
    // alone never enable Apply (nor disable it once enabled).
    CWnd* apply = GetDlgItem(kModuleApplyId);
    // Hint 18 on a modified document with a grey Apply enables it; hint 7 or 8 leaves it as it is.
    // The framework's first update has hint 0 and passes the test too, so a document already
    // modified gets Apply at once. Without a document or an Apply control nothing happens. This
    // method never disables the button.
    if (m_pDocument && m_pDocument->IsModified() && apply && !apply->IsWindowEnabled() &&
        lHint != kNAV9HintTimeOfDay && lHint != kNAV9HintProgramTime)
        apply->EnableWindow(TRUE);
    // The page may not have a window yet, hence the handle test. SendMessage returns only after
    // the page has handled the refresh. Its number, WM_USER + 618, is also that of
    // WM_NAV9_REFERENCE; the two are told apart only by the receiver, so this one must go to the
    // page and not to the view.
    if (lHint == kNAV9HintReference && m_pageTimeSource.GetSafeHwnd())
        m_pageTimeSource.SendMessage(WM_NAV9_REFRESH_TOD_SOURCES, 0, 0);
}

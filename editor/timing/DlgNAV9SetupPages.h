// The four pages of the NAV9 Setup window: GPS, Time Source, Time Setup and Reference. Each
// reports an edit at once to the view, which calls the document's setter or one of its
// immediate actions; the pages read the document's members directly.
#pragma once

#include "editor/controls/TimeCtrl.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/QuietWrite.h"
#include "editor/timing/NAV9SetupDoc.h"
#include "editor/timing/NAV9TimingRow.h"

using CNAV9SetupPage = CModulePageOf<CNAV9SetupDoc>;

// A date of edits and spins (year 2000..2999, a month list, a day): the reformat and spin flags
// that keep the page's own writes from being reported or moving the spin again.
struct NAV9DateFields {
    int yearEdit, yearSpin, monthList, dayEdit, daySpin;
    CString yearText;
    CString dayText;
    BOOL yearSpinStep = FALSE;
    BOOL yearReformat = FALSE;
    BOOL daySpinStep = FALSE;
    BOOL dayReformat = FALSE;
};

class CDlgNAV9SetupGps : public CNAV9SetupPage {
public:
    CDlgNAV9SetupGps();
    BOOL OnInitDialog() override;
    void LoadFromDocument();

    BOOL m_ready = FALSE;

    afx_msg void OnPositionChange();
    afx_msg void OnPowerChange();
    afx_msg void OnThresholdChange();
    afx_msg void OnAcquire();
    DECLARE_MESSAGE_MAP()
};

class CDlgNAV9SetupTSource : public CNAV9SetupPage {
public:
    CDlgNAV9SetupTSource();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadDate();
    // The source list for the document's reference, the document's source pulled into it.
    void FillSourceList();
    // Whether the mode applies to `source` under the document's reference: stored in the
    // document and shown by the mode group.
    void EnableMode(int source);
    void LoadFromDocument();

    CTimeOffsetCtrl m_syncTime;
    CTimeOffsetCtrl m_alarmTime;
    CTimeOffsetCtrl m_programInit;
    CTimeOffsetCtrl m_todTime;
    NAV9DateFields m_date;
    int m_mode = -1;
    BOOL m_ready = FALSE;

    afx_msg void OnSourceChange();
    afx_msg void OnModeClicked(UINT id);
    afx_msg void OnMonthChange();
    afx_msg void OnDayUpdate();
    afx_msg void OnYearUpdate();
    afx_msg void OnDayKillFocus();
    afx_msg void OnYearKillFocus();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTodTimeUpdate();
    afx_msg void OnProgramInitUpdate();
    afx_msg void OnAlarmTimeUpdate();
    afx_msg void OnSyncTimeUpdate();
    afx_msg void OnSetTime();
    afx_msg void OnSetProgramTime();
    afx_msg void OnAlarmEnable();
    afx_msg void OnDailySyncChange();
    afx_msg void OnManualSync();
    afx_msg LRESULT OnRefreshSources(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CDlgNAV9SetupTSetup : public CNAV9SetupPage {
public:
    CDlgNAV9SetupTSetup();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadDate();
    void LoadFromDocument();
    // The schedule controls by the document's state and the mode list.
    void EnableSchedule();
    // The offset's hours range for the mode (recurring: 0..23, a negative hour becomes 0).
    // TRUE when the hours were moved.
    BOOL SetOffsetRange(BOOL once);
    void ApplyDstEnable();
    void SetLeapSecondMode(int mode);

    CTimeOffsetCtrl m_noglGpo;
    CTimeOffsetCtrl m_nllosGpo;
    CTimeOffsetCtrl m_swarGpo;
    CTimeOffsetCtrl m_llosBlank;
    CTimeOffsetCtrl m_llosGpo;
    CTimeOffsetCtrl m_leapTime;
    CTimeOffsetCtrl m_onceTime;
    CTimeOffsetCtrl m_startTime;
    CTimeOffsetCtrl m_endTime;
    CTimeCtrl m_dstOffset;
    CTimeCtrl m_zoneOffset;
    NAV9DateFields m_date;
    int m_leapMode = -1;
    BOOL m_ready = FALSE;

    afx_msg void OnZoneOffsetUpdate();
    afx_msg void OnDstEnable();
    afx_msg void OnDstOffsetUpdate();
    afx_msg void OnScheduleModeChange();
    afx_msg void OnOnceMonthChange();
    afx_msg void OnOnceYearUpdate();
    afx_msg void OnOnceDayUpdate();
    afx_msg void OnOnceYearKillFocus();
    afx_msg void OnOnceDayKillFocus();
    afx_msg void OnOnceTimeUpdate();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnRuleChange(UINT id);
    afx_msg void OnStartTimeChange();
    afx_msg void OnEndTimeChange();
    afx_msg void OnLeapNow();
    afx_msg void OnLeapSchedule();
    afx_msg void OnLeapTimeUpdate();
    afx_msg void OnLlosGpoUpdate();
    afx_msg void OnLlosBlankUpdate();
    afx_msg void OnSwarGpoUpdate();
    afx_msg void OnNllosGpoUpdate();
    afx_msg void OnNoglGpoUpdate();
    DECLARE_MESSAGE_MAP()
};

// The timing row of the Reference page: the genlock input's offset.
inline constexpr NAV9TimingRowIds kNAV9GenlockTimingIds = {
    IDC_NAV9GL_LINES,       IDC_NAV9GL_LINES_SPIN,   IDC_NAV9GL_COARSE,      IDC_NAV9GL_COARSE_SPIN,
    IDC_NAV9GL_FINE,        IDC_NAV9GL_FINE_SPIN,    IDC_NAV9GL_LINES_LABEL, IDC_NAV9GL_COARSE_LABEL,
    IDC_NAV9GL_COARSE_UNIT, IDC_NAV9GL_FINE_LABEL,   IDC_NAV9GL_FINE_UNIT};

class CDlgNAV9SetupGLock : public CNAV9SetupPage {
public:
    CDlgNAV9SetupGLock();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    void ComputeLimits();
    void UpdateSpins();
    void EnableTiming(int reference);

    int m_lossOfLock = -1;
    int m_holdover = -1;
    BOOL m_ready = FALSE;
    CNAV9TimingRow m_timing{kNAV9GenlockTimingIds};
    double m_horizontal = 0.0;  // seconds, as the document holds it
    int m_reference = 0;

    afx_msg void OnSourceChange();
    afx_msg void OnLossOfLock(UINT id);
    afx_msg void OnHoldover(UINT id);
    afx_msg void OnLinesUpdate();
    afx_msg void OnLinesKillFocus();
    afx_msg void OnCoarseUpdate();
    afx_msg void OnFineUpdate();
    afx_msg void OnCoarseKillFocus();
    afx_msg void OnFineKillFocus();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void ReportHorizontal();
};

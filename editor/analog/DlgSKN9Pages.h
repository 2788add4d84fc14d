// The three tab pages of the SKN9 window: "Genlock" (source, lock-loss action, CW frame reset
// and the genlock timing), "Output" (standard and signal of the three black outputs) and
// "Timing" (the timing of each output).
//
// A timing is edited in three parts: vertical lines, a horizontal coarse part stepped by the
// clock period (shown in microseconds) and a horizontal fine part in tenths of a nanosecond
// (shown in nanoseconds). Their limits follow the standard. The Genlock page has one such row,
// the Timing page one per output; CSKN9TimingRow is the body both share.
#pragma once

#include "editor/analog/SKN9Doc.h"
#include "editor/analog/SKN9Res.h"
#include "editor/shell/ModuleEditor.h"

// The limits of one timing row. Coarse limits and period are in seconds while they are
// computed, then in clock periods and microseconds (what the spin and the edit count in).
struct SKN9TimingLimits {
    int m_linesMax = 0;
    int m_linesMin = 0;
    double m_coarseMax = 0.0;
    double m_coarseMin = 0.0;
    double m_period = 0.0;
    double m_fineMax = 0.0;  // seconds
    double m_fineMin = 0.0;  // seconds
};

// One output's values as the Timing page holds them (times in seconds).
struct SKN9OutputTiming {
    int m_standard = 0;
    int m_signal = 0;
    int m_lines = 0;
    double m_horizontal = 0.0;
    double m_coarse = 0.0;  // whole clock periods (plus a moved fine limit, see Split)
    double m_fine = 0.0;    // tenths of a nanosecond
};

class CSKN9TimingRow {
public:
    explicit CSKN9TimingRow(const SKN9TimingRowIds& ids) : m_ids(ids) {}

    // New limits in seconds: ± lines, ± coarse, the clock period and ± fine.
    void SetLimits(int lines, double coarse, double period, double fine);
    // Clamps the lines and the offset into the new limits (TRUE in the flags when one moved),
    // splits the offset into coarse and fine parts and turns the limits into periods and µs.
    void ClampAndSplit(BOOL& linesClamped, BOOL& horizontalClamped);
    // Ranges, positions and texts of the row's spins and edits (the page's validation must be
    // off: these are no edits).
    void SetupSpins(CDialog& page, int fineSpinLimit) const;
    void Enable(CDialog& page, BOOL enable) const;

    // The change handlers. Each returns TRUE when the value it accepted is to be reported.
    // A refused value brings the range box and puts the stored part back.
    BOOL CheckLines(CDialog& page, BOOL& validate);
    BOOL CheckCoarse(CDialog& page, BOOL& validate);
    BOOL CheckFine(CDialog& page, BOOL& validate, double fineCheckLimit);
    // Losing the focus rewrites the text in its own format.
    void RewriteLines(CDialog& page, BOOL& validate);
    void RewriteCoarse(CDialog& page);
    void RewriteFine(CDialog& page);
    // A coarse or fine spin moved: its edit gets the new text (TRUE when the spin was one of
    // this row's).
    BOOL OnSpin(CDialog& page, int spinId, int position);

    const SKN9TimingRowIds m_ids;
    SKN9OutputTiming m_value;
    SKN9TimingLimits m_limits;
    CString m_linesText;
    BOOL m_fineFromSpin = FALSE;
    BOOL m_fineFromKillFocus = FALSE;
    BOOL m_coarseFromSpin = FALSE;
    BOOL m_coarseFromKillFocus = FALSE;

private:
    void ShowCoarse(CDialog& page) const;
    void ShowFine(CDialog& page) const;
    double PeriodSeconds() const { return m_limits.m_period * 1e-6; }

    SKN9TimingLimits m_seconds;  // the limits as last set, in seconds
};

// "Genlock" (dialog 161).
class CDlgSKN9Genlock : public CModulePageOf<CSKN9Doc> {
    DECLARE_DYNAMIC(CDlgSKN9Genlock)
public:
    CDlgSKN9Genlock();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    void LoadTiming();
    void ComputeLimits();
    void SetupSpins();
    void EnableControls();

    afx_msg void OnSelchangeSource();
    afx_msg void OnSelchangeFrameReset();
    afx_msg void OnGoInternal();
    afx_msg void OnStayCurrent();
    afx_msg void OnUpdateLines();
    afx_msg void OnKillfocusLines();
    afx_msg void OnUpdateCoarse();
    afx_msg void OnKillfocusCoarse();
    afx_msg void OnUpdateFine();
    afx_msg void OnKillfocusFine();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnRefreshGenlockTiming(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCheckHdSync(WPARAM wParam, LPARAM lParam);

    int m_frameResetIndex;
    int m_sourceIndex;
    int m_lockLossIndex;
    int m_hdSyncFormat;
    BOOL m_validate;
    CSKN9TimingRow m_timing;

protected:
    void ReportLines();
    void ReportHorizontal();
    DECLARE_MESSAGE_MAP()
};

// "Output" (dialog 162).
class CDlgSKN9Output : public CModulePageOf<CSKN9Doc> {
    DECLARE_DYNAMIC(CDlgSKN9Output)
public:
    CDlgSKN9Output();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void FillSignalLists();
    void RefillSignalList(int output);
    void ReportStandard(int output);
    void ReportSignal(int output);

    afx_msg void OnSelchangeFormat1();
    afx_msg void OnSelchangeFormat2();
    afx_msg void OnSelchangeFormat3();
    afx_msg void OnSetfocusFormat3();
    afx_msg void OnSelchangeSignal1();
    afx_msg void OnSelchangeSignal2();

    int m_format1Index;
    int m_format2Index;
    int m_format3Index;  // output 3's standard code minus 5
    int m_signal1Index;
    int m_signal2Index;
    int m_format3Accepted;  // the output-3 format in force, put back when the question is refused

protected:
    // Fills a signal list for a format (FALSE after the memory box).
    BOOL FillSignalList(int listId, int standard, int selection);
    DECLARE_MESSAGE_MAP()
};

// "Timing" (dialog 182).
class CDlgSKN9Timing : public CModulePageOf<CSKN9Doc> {
    DECLARE_DYNAMIC(CDlgSKN9Timing)
public:
    CDlgSKN9Timing();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    void ComputeLimits();
    void SetupSpins();

    afx_msg void OnUpdateLines(UINT id);
    afx_msg void OnKillfocusLines(UINT id);
    afx_msg void OnUpdateCoarse(UINT id);
    afx_msg void OnKillfocusCoarse(UINT id);
    afx_msg void OnUpdateFine(UINT id);
    afx_msg void OnKillfocusFine(UINT id);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnOutputStandard(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshOutputTiming(WPARAM wParam, LPARAM lParam);

    CSKN9TimingRow m_rows[kSKN9Outputs];
    BOOL m_validate;

protected:
    // FALSE for a row that follows the other output's timing.
    BOOL OwnTiming(int output) const;
    int RowOfControl(UINT id, int SKN9TimingRowIds::*member) const;
    void ReportLines(int output);
    void ReportHorizontal(int output);
    // The fine range a typed value is checked against.
    double FineCheckLimit(int output) const;
    DECLARE_MESSAGE_MAP()
};

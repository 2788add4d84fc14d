// The four tab pages of the NAV9 Video Output window: "Output" (format and signal of the three
// black outputs, the Black 1 direction, blank on GPS unlock), "Timing" (each black output's
// timing with ranges by format), "Timecode" (VITC source, offset, insertions and drop frame) and
// "LTC" (the four LTC outputs).
#pragma once

#include "editor/controls/TimeCtrl.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/timing/NAV9TimingRow.h"
#include "editor/timing/NAV9VideoDoc.h"
#include "editor/timing/NAV9VideoRes.h"

// Program-wide memory of the HD-clock question (shared by every Video Output window for the
// whole run): the HD SYNC signal accepted last belongs to the 74.25 MHz family, and per output,
// no HD SYNC signal has been accepted on it yet.
extern BOOL g_nav9LastHdIs7425;
extern BOOL g_nav9HdFirstChoice[kNAV9BlackOutputs];

// The texts the Output page shows for the signal codes ("Black Burst" for 0 ...), or nullptr.
const char* NAV9SignalText(int code);

// "Output" (dialog 259).
class CDlgNAV9VideoOutput : public CModulePageOf<CNAV9VideoDoc> {
    DECLARE_DYNAMIC(CDlgNAV9VideoOutput)
public:
    CDlgNAV9VideoOutput();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    // Fills an output's signal list for its format and selects its signal (the first entry when
    // the list does not hold it). FALSE after the memory box.
    BOOL FillSignalList(int output);
    void EnableBlack1(BOOL enable);
    void OnFormatChange(int output);
    BOOL OnSignalChange(int output);

    afx_msg void OnFormat1() { OnFormatChange(0); }
    afx_msg void OnFormat2() { OnFormatChange(1); }
    afx_msg void OnFormat3() { OnFormatChange(2); }
    afx_msg void OnSignal1() { OnSignalChange(0); }
    afx_msg void OnSignal2() { OnSignalChange(1); }
    afx_msg void OnSignal3() { OnSignalChange(2); }
    afx_msg void OnBlack1Input();
    afx_msg void OnBlack1Output();
    afx_msg void OnBlank();

    int m_black1Direction = -1;  // 0 input, 1 output
    int m_format[kNAV9BlackOutputs] = {};
    int m_signal[kNAV9BlackOutputs] = {};
    int m_acceptedSignal[kNAV9BlackOutputs] = {};  // list position of the signal last accepted

protected:
    // The HD-clock question for an HD SYNC signal about to be accepted on an output: TRUE when it
    // may be (asked and answered Yes, or nothing to ask); the memory then takes its family.
    BOOL AcceptHdSignal(int output, int code);
    DECLARE_MESSAGE_MAP()
};

// "Timing" (dialog 260).
class CDlgNAV9VideoTiming : public CModulePageOf<CNAV9VideoDoc> {
    DECLARE_DYNAMIC(CDlgNAV9VideoTiming)
public:
    CDlgNAV9VideoTiming();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    // Ranges by format and signal; values outside them are pulled in and reported.
    void ComputeLimits();
    void UpdateSpins();

    afx_msg void OnLinesUpdate(UINT id);
    afx_msg void OnLinesKillFocus(UINT id);
    afx_msg void OnCoarseUpdate(UINT id);
    afx_msg void OnCoarseKillFocus(UINT id);
    afx_msg void OnFineUpdate(UINT id);
    afx_msg void OnFineKillFocus(UINT id);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnFormatOrSignal(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRereadTiming(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBlack1Direction(WPARAM wParam, LPARAM lParam);

    CNAV9TimingRow m_rows[kNAV9BlackOutputs];
    int m_format[kNAV9BlackOutputs] = {};
    int m_signal[kNAV9BlackOutputs] = {};
    BOOL m_ready = FALSE;

protected:
    int RowOf(UINT id, int NAV9TimingRowIds::*member) const;
    void EnableBlack1();
    DECLARE_MESSAGE_MAP()
};

// "Timecode" (dialog 1482).
class CDlgNAV9VideoTimecode : public CModulePageOf<CNAV9VideoDoc> {
    DECLARE_DYNAMIC(CDlgNAV9VideoTimecode)
public:
    CDlgNAV9VideoTimecode();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL FillTimeSourceList(int output);
    // The VITC boxes and lines under the format and Black 1 direction rules.
    void ApplyEnableRules();
    void OnFormatChanged(int output);

    afx_msg void OnEditUpdate(UINT id);
    afx_msg void OnCheckClick(UINT id);
    afx_msg void OnOffsetUpdate(UINT id);
    afx_msg void OnVitc1LineUpdate(UINT id);
    afx_msg void OnVitc2LineUpdate(UINT id);
    afx_msg void OnVitc1Click(UINT id);
    afx_msg void OnVitc2Click(UINT id);
    afx_msg void OnSourceChange(UINT id);
    afx_msg void OnDropFrameClick(UINT id);
    afx_msg LRESULT OnFormat(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBlack1Direction(WPARAM wParam, LPARAM lParam);

    CTimeFrameOffsetCtrl m_offset[kNAV9BlackOutputs];
    CString m_vitc1Text[kNAV9BlackOutputs];
    CString m_vitc2Text[kNAV9BlackOutputs];
    int m_source[kNAV9BlackOutputs] = {};
    BOOL m_ready = FALSE;

protected:
    int OutputOf(UINT id, int NAV9TimecodeIds::*member) const;
    // The VITC line check of one insertion (1 or 2).
    void CheckVitcLine(int output, int insertion);
    DECLARE_MESSAGE_MAP()
};

// "LTC" (dialog 1484).
class CDlgNAV9LTC : public CModulePageOf<CNAV9VideoDoc> {
    DECLARE_DYNAMIC(CDlgNAV9LTC)
public:
    CDlgNAV9LTC();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    void UpdateSpins();
    void EnableLtc1(BOOL enable);

    afx_msg void OnOffsetUpdate(UINT id);
    afx_msg void OnLevelUpdate(UINT id);
    afx_msg void OnLevelKillFocus(UINT id);
    afx_msg void OnDelayUpdate(UINT id);
    afx_msg void OnDelayKillFocus(UINT id);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSourceChange(UINT id);
    afx_msg void OnTypeChange(UINT id);
    afx_msg void OnLtc1Input();
    afx_msg void OnLtc1Output();

    CTimeFrameOffsetCtrl m_offset[kNAV9LtcOutputs];
    int m_ltc1Direction = -1;  // 0 input, 1 output
    BOOL m_ready = FALSE;
    double m_level[kNAV9LtcOutputs] = {};  // volts
    double m_delay[kNAV9LtcOutputs] = {};  // milliseconds
    BOOL m_levelReformat[kNAV9LtcOutputs] = {};
    BOOL m_levelFromSpin[kNAV9LtcOutputs] = {};
    BOOL m_delayReformat[kNAV9LtcOutputs] = {};
    BOOL m_delayFromSpin[kNAV9LtcOutputs] = {};

protected:
    int LtcOf(UINT id, int NAV9LtcIds::*member) const;
    void SetFramesLimit(int ltc);
    DECLARE_MESSAGE_MAP()
};

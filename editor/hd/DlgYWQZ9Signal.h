// The "Signal" page of the YWQZ9 window: operation, output mode, test signal or zoneplate,
// format, sample structure, alpha channel, secondary output, trigger, 2xHD content, the output
// timing and the payload identifier; it opens the zoneplate dialog.
//
// The page keeps the output mode, format, sample structure and zoneplate kind it shows in
// program-wide values that the ANC page and the zoneplate dialog read.
#pragma once

#include "editor/hd/YWQZ9Doc.h"
#include "editor/hd/YWQZ9Res.h"
#include "editor/shell/ModuleEditor.h"

extern int g_ywqz9OutputMode;
extern int g_ywqz9FormatIndex;
extern int g_ywqz9SampleStructure;
extern int g_zoneplateType;    // 0..7 while a zoneplate is selected
extern int g_zoneplateCustom;  // 1: the coefficients, not the top frequency, define the zoneplate
extern int g_alphaSelectable;  // 1 when the output mode and format allow an alpha channel
extern ZoneplateParams g_zoneplate;  // the zoneplate dialog's working copy

// Line length, sample period and vertical limit of the output timing for a format name.
struct YWQZ9TimingLimits {
    int lineLength;     // samples
    double period;      // seconds per sample
    int verticalLimit;  // lines
};
YWQZ9TimingLimits YWQZ9TimingFor(const char* formatName);

class CDlgYWQZ9Signal : public CModulePageOf<CYWQZ9Doc> {
    DECLARE_DYNAMIC(CDlgYWQZ9Signal)
public:
    CDlgYWQZ9Signal();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void FillFormatList(int selection);
    void FillSampleStructureList(int selection);
    void FillCombos();
    void InitFromDocument();
    void UpdateTimingLimits();
    void SetupTimingSpins();

    afx_msg void OnGenerator();
    afx_msg void OnConverter();
    afx_msg void OnSelchangeOutputMode();
    afx_msg void OnSelchangeSignal();
    afx_msg void OnSelchangeFormat();
    afx_msg void OnSelchangeSecondary();
    afx_msg void OnSelchangeSample();
    afx_msg void OnSelchangeAlpha();
    afx_msg void OnSelchangeTrigger();
    afx_msg void OnSelchangeDualHd();
    afx_msg void OnSelchangeReference();
    afx_msg void OnChangeLines();
    afx_msg void OnKillfocusLines();
    afx_msg void OnChangeDelay();
    afx_msg void OnKillfocusDelay();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPayloadEnable();
    afx_msg void OnPayloadDisable();
    afx_msg void OnConfigureZoneplate();
    afx_msg LRESULT OnFormatChanged(WPARAM, LPARAM);

    CString m_strVerticalLines;
    int m_formatIndex = -1;
    int m_signalIndex = -1;
    int m_operationMode = -1;
    int m_alphaIndex = -1;
    BOOL m_killFocusUpdate = FALSE;
    BOOL m_spinUpdate = FALSE;
    BOOL m_initialized = FALSE;
    int m_maxLines = 0;
    int m_minLines = 0;
    double m_samplePeriod = 0.0;  // microseconds once the limits are set
    double m_minSamples = 0.0;
    double m_maxSamples = 0.0;
    double m_horizontalDelay = 0.0;  // seconds
    int m_verticalLines = 0;
    int m_outputMode = 0;

protected:
    CComboBox* Combo(int id) const;
    void Enable(std::initializer_list<int> ids, BOOL enable);
    // Fills a list with `items` and selects `selection`; FALSE (after the memory box) when the
    // list could not take them.
    BOOL FillList(int id, const char* const* items, int count, int selection, int itemBytes = 32);
    // The controls that depend on the output mode alone.
    void EnableModeControls(int mode);
    // Writes an edit's text from code: not an edit of the user's.
    void WriteEdit(int id, const CString& text);
    void ShowDelay();
    // Delay in microseconds -> whole samples, rounded half away from zero.
    int SamplesOf(double microseconds) const;

    DECLARE_MESSAGE_MAP()
};

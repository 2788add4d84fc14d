// The "Timecode" and "Embedded Audio" pages of the YWQZ9 window.
//
// Timecode: the source (time of day only with a NAV9 module installed), the initial time with
// "Set" that loads it at once, the offset, ATC-LTC, ATC-VITC and 30-drop-frame, the last only for
// the 29.97 and 59.94 Hz formats.
//
// Embedded Audio: eight groups (link A 1-4, and link B 1-4 in the Level B modes), each with its
// status, sampling and four channels of frequency, amplitude, click, mode and origin; one group
// and one channel shown at a time from the page's own copy of the document's audio.
#pragma once

#include "editor/controls/NumEdit.h"
#include "editor/controls/TimeCtrl.h"
#include "editor/hd/YWQZ9Doc.h"
#include "editor/hd/YWQZ9KeyedPage.h"
#include "editor/hd/YWQZ9Res.h"
#include "editor/shell/ModuleEditor.h"

extern BOOL g_ywqz9TimeOfDayAvailable;

class CDlgYWQZ9Timecode : public CYWQZ9KeyedPage {
    DECLARE_DYNAMIC(CDlgYWQZ9Timecode)
public:
    CDlgYWQZ9Timecode();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    void UpdateDropFrame();
    // Whether a mode's format is a 29.97 or 59.94 Hz one that takes drop-frame time code.
    static BOOL DropFrameFormat(int mode, int format);

    afx_msg void OnSelchangeSource();
    afx_msg void OnChangeInitialTime();
    afx_msg void OnChangeOffset();
    afx_msg void OnSet() { ReportEdit(WM_YWQZ9_TIMECODE_SET, 0, 0); }
    afx_msg void OnLtcOn() { ReportEdit(WM_YWQZ9_LTC, 0, 1); }
    afx_msg void OnLtcOff() { ReportEdit(WM_YWQZ9_LTC, 0, 0); }
    afx_msg void OnVitcOn() { ReportEdit(WM_YWQZ9_ATC_VITC, 0, 1); }
    afx_msg void OnVitcOff() { ReportEdit(WM_YWQZ9_ATC_VITC, 0, 0); }
    afx_msg void OnDropOn() { ReportEdit(WM_YWQZ9_DROP_FRAME, 0, 1); }
    afx_msg void OnDropOff() { ReportEdit(WM_YWQZ9_DROP_FRAME, 0, 0); }
    afx_msg LRESULT OnFormatChanged(WPARAM, LPARAM);

    CTimeFrameOffsetCtrl m_offset;
    CTimeOffsetCtrl m_initialTime;
    BOOL m_initialized = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};

class CDlgYWQZ9Audio : public CModulePageOf<CYWQZ9Doc> {
    DECLARE_DYNAMIC(CDlgYWQZ9Audio)
public:
    CDlgYWQZ9Audio();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The frequency spin and edit as the page's own objects (the first part of the exchange).
    void BindFrequencyControls(CDataExchange* pDX);

    void FillGroupList();
    void ShowGroup();
    void ShowChannel();
    void SetupSpins();

    afx_msg void OnSelchangeGroup();
    afx_msg void OnEnable();
    afx_msg void OnDisable();
    afx_msg void OnSelchangeSampling();
    afx_msg void OnChannel();
    afx_msg void OnChangeFrequency();
    afx_msg void OnKillfocusFrequency();
    afx_msg void OnChangeAmplitude();
    afx_msg void OnKillfocusAmplitude();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSelchangeClick();
    afx_msg void OnSelchangeMode();
    afx_msg void OnChangeOrigin();
    afx_msg LRESULT OnModeChanged(WPARAM, LPARAM);

    CNumSpinCtrl m_frequencySpin;
    CNumEdit m_frequencyEdit;
    int m_groupStatus = 0;  // 0 "Enable", 1 "Disable"
    int m_sampling = 0;
    int m_channel = 0;
    int m_click = 0;
    int m_group = 0;
    int m_mode = 0;
    CString m_strOrigin;
    YWQZ9AudioGroup m_groups[kYWQZ9AudioGroups];
    BOOL m_initialized = FALSE;
    BOOL m_amplitudeSpinUpdate = FALSE;
    BOOL m_frequencySpinUpdate = FALSE;
    BOOL m_amplitudeKillFocus = FALSE;
    BOOL m_frequencyKillFocus = FALSE;
    BOOL m_amplitudeReload = FALSE;
    BOOL m_frequencyReload = FALSE;
    double m_frequencyValue = 0.0;

protected:
    YWQZ9AudioChannel& Current() { return m_groups[m_group].channel[m_channel]; }
    WPARAM Address() const { return static_cast<WPARAM>(m_group * kYWQZ9AudioChannels + m_channel); }
    void WriteAmplitude();
    void WriteFrequency();
    // The members into the controls.
    void Refresh();

    DECLARE_MESSAGE_MAP()
};

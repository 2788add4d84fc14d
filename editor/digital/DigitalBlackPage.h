// The Black page (second output) of the JQB9 and YJQB9 windows: the black output's format, its
// signal (black or a flat field) and its timing; the JQB9 adds its EDH insertion and bit depth.
// Every change is reported to the view at once. A format change is checked first: on the JQB9
// both outputs must share the serial rate (143 or 270 Mb/s), on the YJQB9 the HD clock, which is
// also compared with the SKN9 and ZU9 modules.
#pragma once

#include "editor/digital/DigitalPage.h"
#include "editor/digital/DigitalTiming.h"
#include "platform/framework.h"

// ---- Black ---------------------------------------------------------------------------------------
class CDigitalBlackPage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalBlackPage)
public:
    CDigitalBlackPage(UINT dialogId, const DigitalMessages& messages, BOOL hd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The format list: JQB9 1105 ("525-143", "525-270", "625-270"), YJQB9 1174 (the HD formats).
    int FormatListId() const { return m_hd ? IDC_DG_FORMAT : IDC_DG_BLACK_FORMAT; }

    int m_formatIndex = -1;  // the document's output-2 standard index
    int m_signalIndex = -1;
    int m_resolution = -1;  // JQB9: 0 "8 bits", 1 "10 bits"
    int m_edh = -1;         // JQB9: 0 "On", 1 "Off"
    int m_previousFormat = -1;  // shown again when a format change is refused
    CDigitalTiming m_timing;

protected:
    void LoadFromDocument();
    void SetTimingRanges();
    TimingFrame Frame() const;
    // Whether output 1 and the other modules let the black output take format `c`.
    BOOL FormatAccepted(int c);
    void OnTimingReread();

    afx_msg void OnSetfocusFormat();
    afx_msg void OnSelchangeFormat();
    afx_msg void OnSelchangeSignal();
    afx_msg void OnEdhOn();
    afx_msg void OnEdhOff();
    afx_msg void OnResolution8();
    afx_msg void OnResolution10();
    afx_msg void OnUpdateVerticalLines() { m_timing.OnUpdateLines(*this); }
    afx_msg void OnKillfocusVerticalLines() { m_timing.OnKillfocusLines(*this); }
    afx_msg void OnUpdateHorizontalDelay() { m_timing.OnUpdateDelay(*this); }
    afx_msg void OnKillfocusHorizontalDelay() { m_timing.OnKillfocusDelay(*this); }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};

// The page's dialog template in the module's form; `sd` for the SD module (JQB9).
DialogTemplate DigitalBlackPageTemplate(UINT id, UINT form, bool sd);

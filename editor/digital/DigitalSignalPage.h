// The Signal page of the JQB9 and YJQB9 windows: what output 1 plays (a test signal of the
// module's catalogue, or a frame picture) and output 1's timing offset.
//
// Before a format change the page guards what the other outputs and modules depend on: the JQB9
// the rate of its black output (an SD format of the other line rate asks first), the YJQB9 the
// HD clock of its black output and of the SKN9, ZU9 and YKUZ9 modules. Every edit is reported
// to the view at once; the timing follows the chosen format's frame.
#pragma once

#include "editor/digital/DigitalPage.h"
#include "editor/digital/DigitalTiming.h"
#include "editor/shell/SignalChoice.h"
#include "platform/framework.h"

// ---- Signal ------------------------------------------------------------------------------------
class CDigitalSignalPage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalSignalPage)
public:
    CDigitalSignalPage(UINT dialogId, const DigitalMessages& messages, BOOL hd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The timing frame of the chosen format.
    TimingFrame CurrentFrame() const;

    CSignalChoice m_choice;
    CDigitalTiming m_timing;
    int m_prevFormatIndex = -1;
    BOOL m_twoOutputs = FALSE;  // YJQB9: taken when the page opens

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnSetfocusFormat();
    afx_msg void OnSelchangeFormat();
    afx_msg void OnSelchangeSignalSet();
    afx_msg void OnSelchangeSignal();
    afx_msg void OnSelchangePictureSet();
    afx_msg void OnSelchangePicture();
    afx_msg void OnFramePicture();
    afx_msg void OnUpdateLines();
    afx_msg void OnKillfocusLines();
    afx_msg void OnUpdateDelay();
    afx_msg void OnKillfocusDelay();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    SignalChoiceSource Source() const;
    void LoadTiming();
    // The rate rule (JQB9) or the HD clock question (YJQB9) for a change to `name`: FALSE when
    // the user keeps the old format.
    BOOL FormatChangeAllowed(const CString& name);
    void OnFormatChanged();
    void OnTimingReread();
    // Runs a list's handler with the timing edits quiet, so re-showing their texts reports nothing.
    template <class F>
    void Quietly(F&& f);
};

// The page's dialog template in the module's form; `sd` for the SD module (JQB9).
DialogTemplate DigitalSignalPageTemplate(UINT id, UINT form, bool sd);

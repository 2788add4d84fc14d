// The NAV9 Video Output window: the pages "Output", "Timing", "Timecode" and "LTC" on a tab
// control. The view turns the pages' edits into the document's setters, passes format and signal
// changes on to the pages that follow them, answers the Timing page's request for the module's
// timing, has the Timing page re-read the outputs whose format Apply sent, and keeps the other
// modules' HD clock families that the main frame relays.
#pragma once

#include "editor/shell/ModuleEditor.h"
#include "editor/timing/DlgNAV9Video.h"
#include "editor/timing/NAV9VideoDoc.h"

class CNAV9VideoView : public CModuleViewOf<CNAV9VideoDoc> {
    DECLARE_DYNCREATE(CNAV9VideoView)
public:
    CNAV9VideoView();

    afx_msg LRESULT OnFormat(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSignal(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQueryTiming(WPARAM wParam, LPARAM lParam);

    CDlgNAV9VideoOutput m_outputPage;
    CDlgNAV9VideoTiming m_timingPage;
    CDlgNAV9VideoTimecode m_timecodePage;
    CDlgNAV9LTC m_ltcPage;

protected:
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;
    void RefreshPagesAfterApply() override;
    // "Cancel" drops the changes without a question.
    BOOL CancelAsks() const override { return FALSE; }

    DECLARE_MESSAGE_MAP()
};

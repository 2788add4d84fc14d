// The ZU9 window: the pages "Output", "Timing" and, with a NAV9 module installed and a module
// that carries time code, "Timecode" on a tab control. The view turns the pages' edits into the
// document's setters, tells the Timing and Timecode pages when a standard or signal changed,
// answers the Timing page's re-read after Apply and keeps the other modules' HD clock families
// that the main frame relays.
#pragma once

#include "editor/analog/DlgZU9Pages.h"
#include "editor/analog/ZU9Doc.h"
#include "editor/analog/ZU9Res.h"
#include "editor/shell/ModuleEditor.h"

class CZU9View : public CModuleViewOf<CZU9Doc> {
    DECLARE_DYNCREATE(CZU9View)
public:
    CZU9View();

    afx_msg LRESULT OnOutputStandard(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutputSignal(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReadOutputTiming(WPARAM wParam, LPARAM lParam);

    CDlgZU9Output m_outputPage;
    CDlgZU9Timing m_timingPage;
    CDlgZU9Timecode m_timecodePage;

protected:
    int TabCount() const override;
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;
    void RefreshPagesAfterApply() override;
    // Pending changes are dropped without a question.
    BOOL CancelAsks() const override { return FALSE; }

    DECLARE_MESSAGE_MAP()
};

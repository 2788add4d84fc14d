// The NXP9 window: the pages "Signal", "Bars", "Black" and "Timing" on a tab control. The view
// turns the pages' edits into the document's setters, passes the standard and signal changes
// on to the Timing page (whose limits follow them), answers its re-read requests, and after
// Apply tells the pages what the send read back from the module.
#pragma once

#include "editor/analog/DlgNXP9Pages.h"
#include "editor/analog/NXP9Doc.h"
#include "editor/analog/NXP9Res.h"
#include "editor/shell/ModuleEditor.h"

class CNXP9View : public CModuleViewOf<CNXP9Doc> {
    DECLARE_DYNCREATE(CNXP9View)
public:
    CNXP9View();

    afx_msg LRESULT OnOutputStandard(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutputSignal(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSignalGroup(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBarsStandard(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReadOutputTiming(WPARAM wParam, LPARAM lParam);

    CDlgNxp9Signal m_signalPage;
    CDlgNxp9Bars m_barsPage;
    CDlgNXP9Output m_blackPage;
    CDlgNXP9Timing m_timingPage;

protected:
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;
    void RefreshPagesAfterApply() override;
    // The Timing page learns of a standard or signal change (it recomputes its limits).
    void TellTiming(UINT message, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

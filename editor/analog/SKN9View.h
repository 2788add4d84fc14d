// The SKN9 window: the pages "Genlock", "Output" and "Timing" on a tab control. The view turns
// the pages' edits into the document's setters, answers their re-read requests, tells them
// after Apply which values the instrument may have moved, and keeps the other modules' HD
// clock families that the main frame relays.
#pragma once

#include "editor/analog/DlgSKN9Pages.h"
#include "editor/analog/SKN9Res.h"
#include "editor/shell/ModuleEditor.h"

class CSKN9Doc;

class CSKN9View : public CTabbedModuleView {
    DECLARE_DYNCREATE(CSKN9View)
public:
    CSKN9View();

    CSKN9Doc* GetDocument() const;

    afx_msg LRESULT OnSource(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGenlockLines(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLockLoss(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFrameReset(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGenlockHorizontal(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutputStandard(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutputSignal(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutputLines(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutputHorizontal(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReadOutputTiming(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReadGenlockTiming(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReadHdSync(WPARAM wParam, LPARAM lParam);

    CDlgSKN9Genlock m_genlockPage;
    CDlgSKN9Output m_outputPage;
    CDlgSKN9Timing m_timingPage;

protected:
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;
    void RefreshPagesAfterApply() override;

    DECLARE_MESSAGE_MAP()
};

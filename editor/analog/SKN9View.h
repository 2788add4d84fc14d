// The SKN9 window: the pages "Genlock", "Output" and "Timing" on a tab control. The view turns
// the pages' edits into the document's setters, answers their re-read requests, tells them
// after Apply which values the instrument may have moved, and keeps the other modules' HD
// clock families that the main frame relays.
#pragma once

#include "editor/analog/DlgSKN9Pages.h"
#include "editor/analog/SKN9Res.h"
#include "editor/shell/ModuleEditor.h"

#include "editor/analog/SKN9Doc.h"

class CSKN9View : public CModuleViewOf<CSKN9Doc> {
    DECLARE_DYNCREATE(CSKN9View)
public:
    CSKN9View();

    // The standard goes to the document, then to the Timing page, whose limits follow it.
    afx_msg LRESULT OnOutputStandard(WPARAM wParam, LPARAM lParam);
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

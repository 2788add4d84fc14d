// The YKUZ9 window: the "Signal" and "Moving Picture" pages on a tab control, each page edit
// going straight to the document's setter.
#pragma once

#include "editor/hd/DlgYKUZ9Pages.h"
#include "editor/hd/YKUZ9Doc.h"
#include "editor/shell/ModuleEditor.h"

class CYKUZ9View : public CModuleViewOf<CYKUZ9Doc> {
    DECLARE_DYNCREATE(CYKUZ9View)
public:
    CYKUZ9View();

    // The Signal page sets its gradient fields by the document each time its tab is chosen.
    afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);

    CDlgYKUZ9Signal m_signalPage;
    CDlgYKUZ9Move m_movePage;

protected:
    // A format change repaints the whole window.
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;

    DECLARE_MESSAGE_MAP()
};

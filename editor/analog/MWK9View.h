// The MWK9 and MZWK9 windows: the pages "Signal", "Moving Picture", "Overlay" and "Video/APL"
// ("Video" on the MZWK9) on a tab control. The view turns the pages' reports into the
// document's setters, answers the Signal page's timing request, and after Apply tells the pages
// what the send re-read. One body serves both modules; CMWK9View and CMZWK9View only name their
// window (form, pages, message numbers).
#pragma once

#include "editor/analog/MWK9Doc.h"
#include "editor/analog/MWK9Pages.h"
#include "editor/analog/MWK9Res.h"
#include "editor/shell/ModuleEditor.h"

class CMWK9FamilyView : public CModuleViewOf<CMWK9FamilyDoc> {
    DECLARE_DYNAMIC(CMWK9FamilyView)
public:
    explicit CMWK9FamilyView(const MWK9Window& window);

    afx_msg LRESULT OnTimingRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFramePicture(WPARAM wParam, LPARAM lParam);

    const MWK9Window& m_window;
    CDlgMWK9Signal m_signalPage;
    CDlgMWK9Picture m_picturePage;
    CDlgMWK9Overlay m_overlayPage;
    CDlgMWK9Video m_videoPage;

protected:
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;
    void RefreshPagesAfterApply() override;
    // Apply stays available after a send that stopped before its end.
    BOOL ApplyStaysWhileModified() const override { return TRUE; }
};

class CMWK9View : public CMWK9FamilyView {
    DECLARE_DYNCREATE(CMWK9View)
public:
    CMWK9View();

protected:
    DECLARE_MESSAGE_MAP()
};

class CMZWK9View : public CMWK9FamilyView {
    DECLARE_DYNCREATE(CMZWK9View)
public:
    CMZWK9View();

protected:
    DECLARE_MESSAGE_MAP()
};

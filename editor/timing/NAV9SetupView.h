// The window of the NAV9 Setup document: tabs "GPS", "Time Source", "Time Setup" and
// "Reference". Each page edit becomes a setter call or one of the document's immediate actions;
// Apply stays enabled while there is something to send, and the Time Source page hears of a
// change of the reference source.
#pragma once

#include "editor/shell/ModuleEditor.h"
#include "editor/timing/DlgNAV9SetupPages.h"
#include "editor/timing/NAV9SetupDoc.h"

class CNAV9SetupView : public CModuleViewOf<CNAV9SetupDoc> {
    DECLARE_DYNCREATE(CNAV9SetupView)
public:
    CNAV9SetupView();

    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    CDlgNAV9SetupGps m_pageGps;
    CDlgNAV9SetupTSource m_pageTimeSource;
    CDlgNAV9SetupTSetup m_pageTimeSetup;
    CDlgNAV9SetupGLock m_pageReference;

protected:
    BOOL ApplyStaysWhileModified() const override { return TRUE; }
    BOOL CancelAsks() const override { return FALSE; }

    DECLARE_MESSAGE_MAP()
};

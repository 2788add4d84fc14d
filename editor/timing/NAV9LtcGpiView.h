// The window of the NAV9 module's GPI: one tab, "GPI", whose radios choose the input's function
// and the outputs' alarms.
#pragma once

#include "editor/shell/ModuleEditor.h"
#include "editor/timing/NAV9LtcGpiDoc.h"

class CDlgNAV9GPI : public CModulePageOf<CNAV9LtcGpiDoc> {
public:
    CDlgNAV9GPI();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Copies the document's values, an unknown input as "Jam Sync", an unknown output as "No
    // Genlock Detected".
    void LoadFromDocument();

    int m_input = -1;
    int m_output1 = -1;
    int m_output2 = -1;

    afx_msg void OnInputClicked(UINT id);
    afx_msg void OnOutput1Clicked(UINT id);
    afx_msg void OnOutput2Clicked(UINT id);
    DECLARE_MESSAGE_MAP()
};

class CNAV9LtcGpiView : public CModuleViewOf<CNAV9LtcGpiDoc> {
    DECLARE_DYNCREATE(CNAV9LtcGpiView)
public:
    CNAV9LtcGpiView();

    CDlgNAV9GPI m_pageGpi;

protected:
    BOOL ApplyStaysWhileModified() const override { return TRUE; }
    BOOL CancelAsks() const override { return FALSE; }

    DECLARE_MESSAGE_MAP()
};

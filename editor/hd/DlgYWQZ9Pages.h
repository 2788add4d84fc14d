// The smaller pages of the YWQZ9 window: "Status" (diagnostics and status texts, "Update" and
// "Clear CRC Errors"), "Moving Picture" (the shared moving-picture page, greyed while a
// zoneplate is selected) and "Video" (the three video channels, AV timing and edge filter,
// greyed in converter operation; the channel names follow mode, format and sample structure).
#pragma once

#include "editor/hd/YWQZ9Doc.h"
#include "editor/hd/YWQZ9KeyedPage.h"
#include "editor/hd/YWQZ9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/MovingPicturePage.h"

// ---- Status ----------------------------------------------------------------------------------
class CDlgYWQZ9Status : public CYWQZ9KeyedPage {
    DECLARE_DYNAMIC(CDlgYWQZ9Status)
public:
    CDlgYWQZ9Status();

    BOOL OnInitDialog() override;

    // Each text of the document into its static.
    void ShowStatus();

    afx_msg void OnUpdateStatus();
    afx_msg void OnClearCrcErrors();

    DECLARE_MESSAGE_MAP()
};

// ---- Moving Picture --------------------------------------------------------------------------
class CDlgYWQZ9Picture : public CMovingPicturePage {
    DECLARE_DYNAMIC(CDlgYWQZ9Picture)
public:
    CDlgYWQZ9Picture();

    BOOL OnInitDialog() override;
    CYWQZ9Doc* Document() const { return dynamic_cast<CYWQZ9Doc*>(ViewDocument()); }

    // Every control usable exactly when no zoneplate is selected.
    afx_msg LRESULT OnSignalChanged(WPARAM, LPARAM);

protected:
    void LoadFromDocument() override;
    DECLARE_MESSAGE_MAP()
};

// ---- Video -----------------------------------------------------------------------------------
class CDlgYWQZ9Video : public CModulePageOf<CYWQZ9Doc> {
    DECLARE_DYNAMIC(CDlgYWQZ9Video)
public:
    CDlgYWQZ9Video();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // "G", "B", "R" / "X", "Y", "Z" / "Y", "Cb", "Cr" by output mode, format and sample structure.
    void UpdateChannelLabels();
    static void ChannelNames(int mode, int format, int sample, const char* names[3]);

    afx_msg void OnYOn() { ReportEdit(WM_YWQZ9_VIDEO_Y, 0, 1); }
    afx_msg void OnYOff() { ReportEdit(WM_YWQZ9_VIDEO_Y, 0, 0); }
    afx_msg void OnCbOn() { ReportEdit(WM_YWQZ9_VIDEO_PB, 0, 1); }
    afx_msg void OnCbOff() { ReportEdit(WM_YWQZ9_VIDEO_PB, 0, 0); }
    afx_msg void OnCrOn() { ReportEdit(WM_YWQZ9_VIDEO_PR, 0, 1); }
    afx_msg void OnCrOff() { ReportEdit(WM_YWQZ9_VIDEO_PR, 0, 0); }
    afx_msg void OnAvTimingOn() { ReportEdit(WM_YWQZ9_AV_TIMING, 0, 1); }
    afx_msg void OnAvTimingOff() { ReportEdit(WM_YWQZ9_AV_TIMING, 0, 0); }
    afx_msg void OnEdgeFilterOn() { ReportEdit(WM_YWQZ9_EDGE_FILTER, 0, 1); }
    afx_msg void OnEdgeFilterOff() { ReportEdit(WM_YWQZ9_EDGE_FILTER, 0, 0); }
    afx_msg LRESULT OnOperationChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnStructureChanged(WPARAM, LPARAM);

    int m_y = -1;  // each 0 "On"/"Enable", 1 "Off"/"Disable"
    int m_cr = -1;
    int m_cb = -1;
    int m_avTiming = -1;
    int m_edgeFilter = -1;

protected:
    void EnableControls(BOOL enable);
    DECLARE_MESSAGE_MAP()
};

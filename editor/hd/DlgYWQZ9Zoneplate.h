// "Configure Zoneplate": edits the working copy g_zoneplate within limits that follow from the
// output mode, format and zoneplate kind chosen on the Signal page. "Apply", "Save" and
// "Apply T Reset" act on the instrument at once, through the document of the window the dialog
// was opened from (so with two YWQZ9 modules each dialog reaches its own).
#pragma once

#include "editor/hd/YWQZ9Doc.h"
#include "platform/framework.h"

// Step, minimum and maximum of the twelve zoneplate values for an output mode, format index
// and zoneplate kind.
struct ZoneplateLimits {
    double step[kZoneplateValues];
    double min[kZoneplateValues];
    double max[kZoneplateValues];
};
ZoneplateLimits ComputeZoneplateLimits(int outputMode, int formatIndex, int zoneplateKind);

class CDlgYWQZ9Zoneplate : public CDialog {
    DECLARE_DYNAMIC(CDlgYWQZ9Zoneplate)
public:
    CDlgYWQZ9Zoneplate(CYWQZ9Doc* doc, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void ComputeLimits();
    void SetupSpins();
    void InitLabels();
    // Asks before a coefficient edit turns a kind with a top frequency into a custom one.
    BOOL ConfirmCustom();

    afx_msg void OnChangeValue(UINT editId);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnChannel(UINT radioId);
    afx_msg void OnTimeReset(UINT radioId);
    afx_msg void OnSelchangeShape();
    afx_msg void OnSelchangeSaveSlot();
    afx_msg void OnSave();
    afx_msg void OnApply();
    afx_msg void OnApplyTimeReset();

    BOOL m_initialized = FALSE;
    BOOL m_spinFlag[kZoneplateValues] = {};
    ZoneplateLimits m_limits = {};

    static int EditId(int value);
    static int SpinId(int value);

protected:
    // The stored value shown in its format, with the edit's handler kept out.
    void ShowValue(int value);
    CString Formatted(int value, double number) const;

    CYWQZ9Doc* m_doc;

    DECLARE_MESSAGE_MAP()
};

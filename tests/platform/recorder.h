// A dialog that writes every notification of its controls into a trace.
#pragma once

#include "fixture.h"

// Turns what the controls of a dialog report into short trace entries, so that a test can compare
// the order of notifications as text. Most handlers pass a code and the control's id to Note,
// giving "SEL:7", or "U:7=abc" where the text counts. Spin and scroll handlers write their numbers
// themselves, and two fields set beforehand decide how a spin request is answered.
class CRecorderDlg : public CDialog {
public:
    explicit CRecorderDlg(Trace& trace, UINT id = 0) : CDialog(id), m_trace(trace) {}
    Trace& m_trace;
    int m_deltaRefusal = 0;  // *pResult answered to UDN_DELTAPOS
    int m_deltaReplace = 0;  // when not 0, the parent replaces iDelta by this
    bool m_withText = true;

    CString TextOf(UINT id)
    {
        CString s;
        // An id without a control gives an empty string.
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->GetWindowText(s);
        return s;
    }
    void Note(const char* code, UINT id, bool text = false)
    {
        std::string t = std::string(code) + ":" + std::to_string(id);
        if (text && m_withText) t += "=" + std::string(TextOf(id).GetString());
        m_trace(t);
    }
    afx_msg void OnUpdate(UINT id) { Note("U", id, true); }
    afx_msg void OnChange(UINT id) { Note("C", id, true); }
    afx_msg void OnEditSetFocus(UINT id) { Note("ESF", id); }
    afx_msg void OnEditKillFocus(UINT id) { Note("EKF", id); }
    afx_msg void OnMaxText(UINT id) { Note("MAX", id); }
    afx_msg void OnSelChange(UINT id) { Note("SEL", id); }
    afx_msg void OnComboSetFocus(UINT id) { Note("CSF", id); }
    afx_msg void OnComboKillFocus(UINT id) { Note("CKF", id); }
    afx_msg void OnClicked(UINT id) { Note("BN", id); }
    afx_msg void OnDeltaPos(UINT id, NMHDR* n, LRESULT* r)
    {
        auto* ud = reinterpret_cast<NMUPDOWN*>(n);
        // Written before iDelta is replaced, so the trace shows the step the control asked for.
        m_trace("DP:" + std::to_string(id) + "(" + std::to_string(ud->iPos) + "," + std::to_string(ud->iDelta) + ")");
        if (m_deltaReplace) ud->iDelta = m_deltaReplace;
        *r = m_deltaRefusal;
    }
    afx_msg void OnTabChange(UINT id, NMHDR*, LRESULT* r)
    {
        Note("TAB", id);
        *r = 0;
    }
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar)
    {
        // The position is read as a signed 16-bit number, so 65535 is written as -1. The last
        // number is -1 when no scroll bar control sent it.
        m_trace("VS:" + std::to_string(code) + "," + std::to_string(static_cast<short>(pos)) + "," +
                std::to_string(bar ? bar->GetDlgCtrlID() : -1));
    }
    DECLARE_MESSAGE_MAP()
};

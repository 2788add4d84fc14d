// A page-like dialog holding one of each input control, bound to template edits by data
// exchange as the module pages do, and a fixture that drives it like a user.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/controls/AncPayload.h"
#include "editor/controls/NumEdit.h"
#include "editor/controls/TimeCtrl.h"
#include "platform/framework.h"
#include "platform/test_driver.h"
#include "tests/support/box_icons.h"
#include "key_script.h"

enum : UINT {
    IDD_CONTROLS_TEST = 9100,
    IDC_TIME = 1001,         // CTimeCtrl
    IDC_TIME_OFFSET = 1002,  // CTimeOffsetCtrl
    IDC_TIME_FRAME = 1003,   // CTimeFrameOffsetCtrl
    IDC_PAYLOAD = 1004,      // CAncPayload, multi-line, 64 characters a line
    IDC_NUM = 1005,          // CNumEdit
    IDC_NUM_SPIN = 1006,     // CNumSpinCtrl
    IDC_PLAIN = 1007,        // an ordinary edit to move the focus to
};

// Registers the template: the payload edit is 256 dialog units wide, which is 64 average
// characters of the template font, so each line holds exactly 16 words.
void RegisterControlsTemplate();

class ControlsDialog : public CDialog {
public:
    ControlsDialog() : CDialog(IDD_CONTROLS_TEST) {}

    CTimeCtrl m_time;
    CTimeOffsetCtrl m_timeOffset;
    CTimeFrameOffsetCtrl m_timeFrame;
    CAncPayload m_payload;  // shaped by the globals at the dialog's construction
    CNumEdit m_num;
    CNumSpinCtrl m_numSpin;

    // Every EN_UPDATE / EN_CHANGE of the time and payload edits, as a page would see it:
    // "U<id>" plus "m" when the control's modified flag is set, and "C<id>".
    std::string m_trace;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpdateTime();
    afx_msg void OnChangeTime();
    afx_msg void OnUpdatePayload();
    DECLARE_MESSAGE_MAP()
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the dialog; the payload globals in force now shape its payload control.
    void CreateDialog();

    // Focuses wnd, then plays the script's keys through the platform's user input.
    void Keys(CWnd* wnd, const std::string& script);
    CString Text(CWnd* wnd) const;
    std::pair<int, int> Sel(CEdit* edit) const;

    std::unique_ptr<CTestDriver> m_drv;
    std::unique_ptr<ControlsDialog> m_dlg;
    BOOL m_savedParity = FALSE;
    int m_savedCount = 1;
};

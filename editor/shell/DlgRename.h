// The dialog that asks for a preset's new name.
#pragma once

#include "platform/framework.h"

class CDlgRename : public CDialog {
public:
    explicit CDlgRename(CWnd* pParent = nullptr);

    // Longest name the instrument keeps for a preset.
    static constexpr int kMaxNameLength = 32;

    CString m_currentName;  // shown, read-only
    CString m_newName;      // typed by the user; on OK free of control characters and quotes

    afx_msg void OnSetFocusNewName();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Takes the new name only when it can travel inside the quotes of a command line.
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};

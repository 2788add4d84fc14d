// The mainframe window: frame resets, versions and memory as read, and the display contrast.
#pragma once

#include "platform/framework.h"

class CRK950Doc;

class CRK950View : public CFormView {
    DECLARE_DYNCREATE(CRK950View)
public:
    CRK950View();
    // Tells the main frame that the mainframe window is gone ("Open RK950" is enabled again).
    ~CRK950View() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    CRK950Doc* GetRK950Doc() const;
    // Fills the whole form from the document.
    void ShowSettings();
    void InitContrastSpin();

    CString m_strContrast;
    BOOL m_bInitialized = FALSE;
    int m_contrast = 0;
    CSpinButtonCtrl m_spinContrast;

    afx_msg void OnOK();
    afx_msg void OnCancelButton();
    afx_msg void OnApply();
    afx_msg void OnContrastUpdate();
    afx_msg LRESULT OnFrameResetChanged(WPARAM wParam, LPARAM lParam);

private:
    // The Frame Reset group: rate texts and markers.
    void ShowFrameResets();
    // The version cells of the CPU board and the slots, the memory and the contrast.
    void ShowVersionsAndMemory();
    // Set while the view itself rewrites the contrast edit, whose change then is no user edit.
    BOOL m_bRestoringContrast = FALSE;

    DECLARE_MESSAGE_MAP()
};

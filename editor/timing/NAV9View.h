// The window of the NAV9 module's status: a plain form of read-only texts with "Update", which
// reads the status again, and "Close".
#pragma once

#include "platform/framework.h"

class CNAV9Doc;

class CNAV9View : public CFormView {
    DECLARE_DYNCREATE(CNAV9View)
public:
    CNAV9View();

    CNAV9Doc* GetDocument() const;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void OnInitialUpdate() override;
    void Serialize(CArchive& ar) override;

    // Puts the document's texts into the form's labels.
    void ShowStatus();

    afx_msg void OnUpdateStatus();
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()
};

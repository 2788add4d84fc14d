// The address dialog shown at start-up: the instrument's dotted address in four fields.
#pragma once

#include "platform/framework.h"

class CDlgIPAddress : public CDialog {
public:
    explicit CDlgIPAddress(CWnd* pParent = nullptr);

    CIPAddressCtrl m_ipAddress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

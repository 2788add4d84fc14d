/*
 * Shows the application's target host in the address control and writes it back on OK. Cancel
 * never reaches SetTargetHost, so the host stays as it was.
 */
#include "editor/shell/DlgIPAddress.h"

#include <cstdio>

#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"

CDlgIPAddress::CDlgIPAddress(CWnd* pParent) : CDialog(IDD_IPADDRESS, pParent) {}

void CDlgIPAddress::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IPADDRESS, m_ipAddress);
}

BOOL CDlgIPAddress::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_ipAddress; SetAddress needs that done.
    CDialog::OnInitDialog();
    int field[4] = {0, 0, 0, 0};
    if (CMirvaneApp* app = dynamic_cast<CMirvaneApp*>(AfxGetApp())) {
        // Fields that sscanf can't read keep their 0, so "10.1" shows as 10.1.0.0.
        std::sscanf(app->GetTargetHost(), "%d.%d.%d.%d", &field[0], &field[1], &field[2], &field[3]);
    }
    // The mask keeps the low byte: 300 would show as 44.
    m_ipAddress.SetAddress(static_cast<BYTE>(field[0] & 0xFF), static_cast<BYTE>(field[1] & 0xFF),
                           static_cast<BYTE>(field[2] & 0xFF), static_cast<BYTE>(field[3] & 0xFF));
    UpdateData(FALSE);
    return TRUE;
}

void CDlgIPAddress::OnOK()
{
    if (!UpdateData(TRUE)) return;
    BYTE field[4] = {0, 0, 0, 0};
    m_ipAddress.GetAddress(field[0], field[1], field[2], field[3]);
    CString host;
    host.Format("%d.%d.%d.%d", field[0], field[1], field[2], field[3]);
    if (CMirvaneApp* app = dynamic_cast<CMirvaneApp*>(AfxGetApp())) app->SetTargetHost(host);
    EndDialog(IDOK);
}

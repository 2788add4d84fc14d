#include "editor/shell/DlgRename.h"

#include "editor/shell/RK950Resources.h"

BEGIN_MESSAGE_MAP(CDlgRename, CDialog)
    ON_EN_SETFOCUS(IDC_RENAME_NEW, &CDlgRename::OnSetFocusNewName)
END_MESSAGE_MAP()

CDlgRename::CDlgRename(CWnd* pParent) : CDialog(IDD_RENAME, pParent) {}

void CDlgRename::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RENAME_CURRENT, m_currentName);
    DDX_Text(pDX, IDC_RENAME_NEW, m_newName);
    DDV_MaxChars(pDX, m_newName, kMaxNameLength);
}

BOOL CDlgRename::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The user is here to type the new name.
    if (CWnd* edit = GetDlgItem(IDC_RENAME_NEW)) GotoDlgCtrl(edit);
    return FALSE;
}

void CDlgRename::OnSetFocusNewName()
{
    // Preset names are plain instrument text: no composed input.
    if (CWnd* edit = GetDlgItem(IDC_RENAME_NEW)) edit->EnableInputMethod(FALSE);
}

void CDlgRename::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // The name is sent inside one command line: a line break would end the command early and
    // make the rest a command of its own, so control characters never reach it.
    CString clean;
    for (int i = 0; i < m_newName.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(m_newName.GetAt(i));
        if (c >= 0x20 && c != 0x7F) clean += static_cast<char>(c);
    }
    m_newName = clean;
    // Quotes would end the quoted name; the user edits them out.
    if (m_newName.Find('"') >= 0 || m_newName.Find('\'') >= 0) {
        AfxMessageBox("Can not enter \" and ' character", MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IDC_RENAME_NEW)) GotoDlgCtrl(edit);
        return;
    }
    EndDialog(IDOK);
}

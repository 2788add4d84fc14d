// Dialogs from templates, keyboard navigation, and data exchange between members and controls.
//
// Modal: DoModal creates the dialog from its template, runs OnInitDialog, takes the focus (the
// control that had it gets its kill-focus notification) and runs a nested message loop until
// EndDialog; then the dialog is destroyed and the focus returns (set-focus notification).
// While it runs, posted messages, timers and sends from other threads are handled as usual.
// Modeless: Create(id, parent) makes the dialog (a child when the template has WS_CHILD, as the
// pages of a view do); OnInitDialog runs inside Create. A modeless dialog does not take the focus
// when it is created (a view creating its pages sees no focus notifications from them); it is
// shown when its template has WS_VISIBLE.
//
// Keyboard navigation (PreTranslateMessage of dialogs and form views), for the focus inside it:
//  Tab / Shift+Tab: next / previous enabled, visible WS_TABSTOP control in template order (child
//    dialogs are entered in place), unless the focused control wants Tab (WM_GETDLGCODE).
//  Arrow keys: previous / next button of the radio group, which is checked and clicked, unless
//    the focused control wants arrows (edits, combo boxes, and controls answering DLGC_WANTARROWS).
//  Enter: BN_CLICKED of the focused push button, else WM_COMMAND of the default button (the first
//    made with BS_DEFPUSHBUTTON, or SetDefID; IDOK when none), unless the control wants Enter
//    (multi-line edit with ES_WANTRETURN, DLGC_WANTALLKEYS). A push button that has the focus
//    shows the default frame (BS_DEFPUSHBUTTON) instead of the default button while it has it.
//  Escape: WM_COMMAND IDCANCEL (the Cancel button's handler, else OnCancel).
//  A child dialog (a page) handles Enter and Escape itself, as a dialog of its own: its OnOK and
//  OnCancel end it (hide it) unless its PreTranslateMessage filters those keys.
#pragma once

#include "platform/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modal run; the result given to EndDialog, or -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Modeless creation from a template (OnInitDialog runs inside).
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL OnInitDialog();  // runs UpdateData(FALSE); TRUE puts the focus on the first tab stop
    virtual void OnOK();          // UpdateData(TRUE), then EndDialog(IDOK) when it succeeded
    virtual void OnCancel();      // EndDialog(IDCANCEL)
    // Ends the modal loop with nResult; on a modeless dialog it only hides the window.
    void EndDialog(int nResult);
    BOOL IsModal() const;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;  // MAKELONG(id, DC_HASDEFID) or 0

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The navigation described above; TRUE when the message was a navigation key and was used.
    BOOL IsDialogMessage(LPMSG lpMsg);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // Creates the template's controls as children (used by Create, DoModal and form views).
    BOOL CreateControlsFromTemplate(UINT nIDTemplate);
    int m_nModalResult = 0;
    BOOL m_bInModal = FALSE;
    friend BOOL AfxDialogNavigate(CWnd* root, MSG* pMsg);
    DECLARE_MESSAGE_MAP()
};
#define DC_HASDEFID 0x534B

// Dialog keyboard navigation for any window that hosts controls from a template (used by
// CDialog and CFormView).
BOOL AfxDialogNavigate(CWnd* root, MSG* pMsg);
// Creates the controls of template nIDTemplate as children of parent (template order).
BOOL AfxCreateTemplateControls(CWnd* parent, UINT nIDTemplate);

// ---- data exchange ----------------------------------------------------------------------------
// One UpdateData pass. When a value cannot be taken, Fail() shows nothing by itself: the DDX
// function has shown its prompt, the focus goes to the control, and later exchanges in the same
// pass do nothing; UpdateData then returns FALSE.
class CDataExchange {
public:
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
    BOOL m_bFailed = FALSE;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    void Fail();
};

// Edit text. Into the control only when the text differs from what it shows (an identical
// refresh raises no EN_UPDATE/EN_CHANGE). Numbers in the "C" locale: int as "%d", double with up
// to 15 significant digits, float 6. Out of the control: the whole text must be one number
// (blanks around it allowed), else the prompt "Please enter an integer." / "Please enter a
// number." (warning icon) and the pass fails.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// Character limit: sets the edit's limit when filling it; when taking, a longer text brings
// "Enter no more than %d characters." and fails.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
// Combo-box selection index (-1: none); filling uses SetCurSel and raises nothing.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Combo-box selected text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Radio group starting at nIDC (WS_GROUP): index of the checked button in template order, -1
// when none; filling checks that button and unchecks the rest, raising nothing.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Check box state (BST_...); raising nothing.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Binds rControl (the program's own control object) to template control nIDC on first use, so
// its message map receives that control's messages.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// IP address control's four bytes as one DWORD.
void DDX_IPAddress(CDataExchange* pDX, int nIDC, DWORD& value);

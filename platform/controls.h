// The child controls. Each comment says what the control sends to its parent and when; all
// notifications are synchronous (SendMessage to the direct parent) unless said otherwise.
// Changes made by code never raise a user notification unless the comment says so.
#pragma once

#include <vector>

#include "platform/wnd.h"

typedef UINT_PTR DWORD_PTR;
typedef long LONG;

// ---- edit -------------------------------------------------------------------------------------
// Single- or multi-line text. Notifications (WM_COMMAND to the parent):
//  EN_UPDATE then EN_CHANGE: after every change of the text, with the new text in place: each
//    typed character, Backspace or Delete (one change per keystroke), a paste (one change), and
//    every SetWindowText from code, even when the text stays the same. Refused keys raise nothing.
//  EN_SETFOCUS / EN_KILLFOCUS: when the edit gets or loses the focus (also around a modal box).
//  EN_MAXTEXT: a typed or pasted text was cut at the length limit.
// Styles: ES_NUMBER refuses typed non-digits (text set by code is not checked), ES_READONLY
// refuses typing and pasting, ES_MULTILINE, ES_RIGHT, ES_AUTOHSCROLL. Single-line edits never
// hold CR, LF or other control characters typed or pasted: they are dropped.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selection: start..end (end exclusive); (0, -1) selects everything, (-1, ..) removes it.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    DWORD GetSel() const;
    // Replaces the selection like a paste from code (raises EN_UPDATE/EN_CHANGE).
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // Length limit for typing and pasting (0: the default, no practical limit). Text set by code
    // may be longer.
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // Character nearest the point (client pixels): low word = index in the whole text, high
    // word = line (always 0 in a single-line edit). Characters are laid out at the font's
    // average width, lines at its height; multi-line text wraps at the client width.
    int CharFromPos(CPoint pt) const;
    CPoint PosFromChar(UINT nChar) const;
    int LineFromChar(int nIndex = -1) const;
    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    void LineScroll(int nLines, int nChars = 0);
    int GetFirstVisibleLine() const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void Clear();  // deletes the selection (a change)
    void Copy();   // selection to the layer's clipboard
    void Cut();
    void Paste();  // clipboard text as one typed change
    BOOL Undo();

    // The widest texts the edit is meant to show: for a number, its lowest and highest value in
    // the format its owner writes it. Only a layout check reads them, to make sure the field
    // shows each of them whole; they change nothing the edit does. Set again, they replace the
    // former pair.
    void SetValueExtremes(LPCTSTR lowest, LPCTSTR highest);
    // Those texts; a control that knows its own range and format adds the texts of its ends.
    virtual std::vector<CString> GetValueExtremes() const;
};

// ---- buttons ----------------------------------------------------------------------------------
// Push button (BS_PUSHBUTTON, BS_DEFPUSHBUTTON), check box (BS_CHECKBOX, BS_AUTOCHECKBOX),
// radio (BS_RADIOBUTTON, BS_AUTORADIOBUTTON; a group starts at a control with WS_GROUP and runs
// in template order up to the next WS_GROUP) and group box (BS_GROUPBOX).
//  BN_CLICKED: every user click (mouse, Space on the focused button, Enter on a default or
//    focused push button), also on a radio that is already checked. Auto buttons change their
//    check before BN_CLICKED. SetCheck and data exchange raise nothing.
//  BN_SETFOCUS / BN_KILLFOCUS: only with BS_NOTIFY.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton();
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
};

// ---- combo box --------------------------------------------------------------------------------
// A list of texts in insertion order (CBS_SORT sorts), one or no selected item.
//  CBN_SELCHANGE: only when the user selects an item (click in the list, arrow keys on the
//    focused box); SetCurSel, AddString, ResetContent and data exchange never raise it.
//    CBN_SELENDOK follows CBN_SELCHANGE for a choice from the list; CBN_DROPDOWN/CBN_CLOSEUP
//    frame an opened list.
//  CBN_SETFOCUS / CBN_KILLFOCUS: focus gained / lost (also around a modal box).
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int GetCurSel() const;                             // -1 when none
    int SetCurSel(int nSelect);                        // -1 or out of range: no selection, CB_ERR
    int AddString(LPCTSTR lpszString);                 // index, or CB_ERRSPACE (test hook)
    int InsertString(int nIndex, LPCTSTR lpszString);  // -1 appends
    int DeleteString(UINT nIndex);                     // remaining count, or CB_ERR
    void ResetContent();
    int InitStorage(int nItems, UINT nBytes);  // a hint only; CB_ERRSPACE from the test hook
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;  // case-insensitive, whole text
    int FindString(int nStartAfter, LPCTSTR lpszString) const;     // prefix, case-insensitive
    int SelectString(int nStartAfter, LPCTSTR lpszString);         // silent, like SetCurSel
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    int SetDroppedWidth(UINT nWidth);

    // Test hook: the n-th AddString/InsertString/InitStorage from now (1 = the next) of any combo
    // box fails with CB_ERRSPACE; 0 switches the hook off.
    static void FailAllocationAfter(int nCalls);
};

// ---- spin (up-down) ---------------------------------------------------------------------------
// Range (16- or 32-bit, negative bounds allowed; without one set it runs from 100 down to 0, so
// the up arrow lowers the position) and a signed position. Buddy: SetBuddy, or with UDS_AUTOBUDDY
// the control before it in template order. UDS_SETBUDDYINT writes the position as plain decimal
// into the buddy (the buddy raises its own EN_UPDATE/EN_CHANGE); without it the buddy is never
// touched. UDS_ARROWKEYS: Up/Down on the focused buddy act as clicks.
// A user click (ClickUp/ClickDown, or a test driver click):
//  1. UDN_DELTAPOS (WM_NOTIFY, NMUPDOWN with iPos = current position, iDelta = +1 up / -1 down
//     for an increasing range): first to the spin itself (ON_NOTIFY_REFLECT), then to the parent;
//     a non-zero *pResult refuses the step, and a handler may change iPos/iDelta;
//  2. the new position iPos+iDelta, held at the range's ends (no wrap unless UDS_WRAP);
//  3. UDS_SETBUDDYINT only: the buddy's text;
//  4. WM_VSCROLL (WM_HSCROLL with UDS_HORZ) to the parent: SB_THUMBPOSITION with the position;
//  5. the same with SB_ENDSCROLL.
// A click at an end of the range still raises UDN_DELTAPOS and the scroll messages.
// SetPos from code writes the buddy (UDS_SETBUDDYINT) and sends nothing.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
typedef NMUPDOWN* LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;

struct UDACCEL {
    UINT nSec = 0;
    UINT nInc = 1;
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    DWORD GetRange() const;  // MAKELONG(upper, lower) as 16-bit values
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
    int SetPos(int nPos);  // previous position
    int SetPos32(int nPos);
    int GetPos() const;  // signed position
    int GetPos32(BOOL* lpbError = nullptr) const;
    CWnd* SetBuddy(CWnd* pWndBuddy);  // previous buddy
    CWnd* GetBuddy() const;
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT SetBase(int nBase);
    // User clicks on the arrows (the sequence above).
    void ClickUp();
    void ClickDown();
};

// ---- tab control ------------------------------------------------------------------------------
// Tab labels by index and the selected tab.
//  TCN_SELCHANGING then TCN_SELCHANGE (WM_NOTIFY to the parent): only on the user's choice of a
//  different tab (click, or Left/Right on the focused control). SetCurSel raises nothing.
struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    CString GetItemText(int nItem) const;
    int GetCurSel() const;     // -1 when none
    int SetCurSel(int nItem);  // previous selection; silent
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    // The user's choice of tab nItem (the sequence above; nothing when already selected).
    void ChooseTab(int nItem);
};

// ---- progress bar -----------------------------------------------------------------------------
// 32-bit range, position and step; raises nothing. StepIt that reaches past the upper end wraps
// to the lower end.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl();
    ~CProgressCtrl() override;  // destroys its window
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);  // previous position; held to the range
    int OffsetPos(int nPos);
    int SetStep(int nStep);  // previous step
    int StepIt();            // previous position
};

// ---- static text and icon ---------------------------------------------------------------------
// Text or icon (SS_ICON); raises nothing (STN_CLICKED is not supported).
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic();
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
};

// ---- IP address -------------------------------------------------------------------------------
// Four fields 0..255. A value set by code is reduced to its low 8 bits per field; a blank field
// reads 0. Typing: digits enter the current field (a fourth digit, or '.', moves to the next
// field; values above 255 are held to 255); Backspace erases.
//  EN_CHANGE (WM_COMMAND to the parent): after each user change of a field.
//  IPN_FIELDCHANGED (WM_NOTIFY, NMIPADDRESS): when the user leaves a changed field.
//  EN_SETFOCUS / EN_KILLFOCUS: focus gained / lost.
struct NMIPADDRESS {
    NMHDR hdr;
    int iField = 0;
    int iValue = 0;
};
#define MAKEIPADDRESS(b1, b2, b3, b4) \
    ((DWORD)(((DWORD)(BYTE)(b1) << 24) | ((DWORD)(BYTE)(b2) << 16) | ((DWORD)(BYTE)(b3) << 8) | ((DWORD)(BYTE)(b4))))
#define FIRST_IPADDRESS(x)  ((BYTE)(((x) >> 24) & 0xff))
#define SECOND_IPADDRESS(x) ((BYTE)(((x) >> 16) & 0xff))
#define THIRD_IPADDRESS(x)  ((BYTE)(((x) >> 8) & 0xff))
#define FOURTH_IPADDRESS(x) ((BYTE)((x)&0xff))

class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    CIPAddressCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3);
    void SetAddress(DWORD dwAddress);
    // Number of non-blank fields; blank fields give 0.
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const;
    int GetAddress(DWORD& dwAddress) const;
    void ClearAddress();
    BOOL IsBlank() const;
    void SetFieldFocus(WORD nField);
    void SetFieldRange(int nField, BYTE nLower, BYTE nUpper);
};

// ---- animation --------------------------------------------------------------------------------
// Plays a clip (an animation resource registered with AfxRegisterClip, resources.h). Open fails
// (FALSE) when the clip is not registered or was registered as broken; raises nothing.
class CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    CAnimateCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL Open(UINT nID);
    BOOL Open(LPCTSTR lpszFileName);
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep);
    BOOL Stop();
    BOOL Close();
    BOOL Seek(UINT nTo);
    BOOL IsPlaying() const;
    UINT GetOpenClip() const;  // 0 when none is open
};

// ---- status bar -------------------------------------------------------------------------------
// A row of panes at the bottom of a frame. Pane 0 (id ID_SEPARATOR) stretches and shows messages
// (menu prompts while a menu is open, then the idle text); the other panes show their indicator
// string (the string resource of their id: "CAP", "NUM", "SCRL"). Raises nothing. Shown and
// hidden by the frame's View > Status Bar command.
#define SBPS_NORMAL    0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT    0x0200
#define SBPS_DISABLED  0x04000000
#define SBPS_STRETCH   0x08000000

class CStatusBar : public CWnd {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // Pane rectangle in the bar's client coordinates; pane 0 fills what the others leave.
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // bUpdate repaints the pane at once (recorded as an immediate repaint).
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    // Times pane nIndex was repainted immediately (for tests of "set and repaint").
    int GetPaneRepaintCount(int nIndex) const;
};

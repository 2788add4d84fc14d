// Message numbers, notification codes, styles, key codes, message-box flags and standard ids.
// Numbers a program may define for itself start at WM_USER; the layer's own internal messages
// live in 0x0360..0x037F, below WM_USER, so no private page message can collide with them.
#pragma once

#include "platform/wintypes.h"

// ---- window messages --------------------------------------------------------------------------
#define WM_NULL          0x0000
// Message numbers must stay distinct, since handlers tell messages apart by number alone. The list
// is not sorted throughout: WM_GETDLGCODE (0x0087) stands before WM_NCDESTROY (0x0082), so search
// by value before adding one.
#define WM_CREATE        0x0001
#define WM_DESTROY       0x0002
#define WM_MOVE          0x0003
#define WM_SIZE          0x0005
#define WM_ACTIVATE      0x0006
#define WM_SETFOCUS      0x0007
#define WM_KILLFOCUS     0x0008
#define WM_ENABLE        0x000A
#define WM_SETTEXT       0x000C
#define WM_GETTEXT       0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT         0x000F
#define WM_CLOSE         0x0010
#define WM_QUIT          0x0012
#define WM_SHOWWINDOW    0x0018
#define WM_SETCURSOR     0x0020
#define WM_GETDLGCODE    0x0087
#define WM_NCDESTROY     0x0082
#define WM_NCPAINT       0x0085
#define WM_NOTIFY        0x004E
// AfxUserKey sends these as down, character, up. The three system-key variants lie 4 higher:
// 0x0100 + 4 = 0x0104.
#define WM_KEYDOWN       0x0100
#define WM_KEYUP         0x0101
#define WM_CHAR          0x0102
#define WM_SYSKEYDOWN    0x0104
#define WM_SYSKEYUP      0x0105
#define WM_SYSCHAR       0x0106
#define WM_INITDIALOG    0x0110
#define WM_COMMAND       0x0111
#define WM_SYSCOMMAND    0x0112
#define WM_TIMER         0x0113
#define WM_HSCROLL       0x0114
#define WM_VSCROLL       0x0115
#define WM_INITMENUPOPUP 0x0117
// The low word of wParam is the item id and the high word its flags; AfxUserMenuClosed relies on
// this split.
#define WM_MENUSELECT    0x011F
#define WM_ENTERIDLE     0x0121
#define WM_LBUTTONDOWN   0x0201
#define WM_LBUTTONUP     0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_QUERYDRAGICON 0x0037
#define WM_SETFONT       0x0030
#define WM_GETFONT       0x0031
#define WM_NEXTDLGCTL    0x0028
#define WM_CUT           0x0300
#define WM_COPY          0x0301
#define WM_PASTE         0x0302
#define WM_CLEAR         0x0303
#define WM_UNDO          0x0304
#define WM_USER          0x0400
#define WM_APP           0x8000

// Internal numbers of the layer (never used by programs).
#define WM_PLATFORM_FIRST   0x0360
// The internal numbers must stay between the two bounds, which leave room for 0x037F - 0x0360 + 1
// = 32 messages.
#define WM_IDLEUPDATECMDUI  0x0363  // frames run their status-bar/menu update handlers
#define WM_INITIALUPDATE    0x0364  // a view's OnInitialUpdate, sent by its frame
#define WM_SETMESSAGESTRING 0x0362  // frame shows the prompt of command wParam (0: idle text)
#define WM_PLATFORM_LAST    0x037F

// ---- edit control -----------------------------------------------------------------------------
#define EN_SETFOCUS     0x0100
#define EN_KILLFOCUS    0x0200
#define EN_CHANGE       0x0300
// Equal to WM_USER in value, but a notification code is not a message number, so the two do not
// clash.
#define EN_UPDATE       0x0400
#define EN_MAXTEXT      0x0501
// Zero, so it can't be tested with &. Left alignment means that neither ES_CENTER nor ES_RIGHT is
// set.
#define ES_LEFT         0x0000
#define ES_CENTER       0x0001
#define ES_RIGHT        0x0002
#define ES_MULTILINE    0x0004
#define ES_UPPERCASE    0x0008
#define ES_LOWERCASE    0x0010
#define ES_PASSWORD     0x0020
#define ES_AUTOVSCROLL  0x0040
#define ES_AUTOHSCROLL  0x0080
#define ES_NOHIDESEL    0x0100
#define ES_READONLY     0x0800
#define ES_WANTRETURN   0x1000
#define ES_NUMBER       0x2000
#define EM_GETSEL       0x00B0
#define EM_SETSEL       0x00B1
#define EM_REPLACESEL   0x00C2
#define EM_LIMITTEXT    0x00C5
#define EM_UNDO         0x00C7
// The same message under a second name; a switch can have a case for only one of them.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY  0x00CF
#define EM_GETLIMITTEXT 0x00D5
#define EM_CHARFROMPOS  0x00D7

// ---- buttons ----------------------------------------------------------------------------------
#define BN_CLICKED         0
#define BN_SETFOCUS        6
#define BN_KILLFOCUS       7
// The types up to BS_AUTORADIOBUTTON are numbers, not flags. Mask with BS_TYPEMASK and compare:
// 0x0009 & BS_DEFPUSHBUTTON is non-zero although an auto radio button is no default button.
#define BS_PUSHBUTTON      0x0000
#define BS_DEFPUSHBUTTON   0x0001
#define BS_CHECKBOX        0x0002
#define BS_AUTOCHECKBOX    0x0003
#define BS_RADIOBUTTON     0x0004
#define BS_3STATE          0x0005
#define BS_AUTO3STATE      0x0006
#define BS_GROUPBOX        0x0007
#define BS_AUTORADIOBUTTON 0x0009
#define BS_TYPEMASK        0x000F
#define BS_ICON            0x0040
#define BS_NOTIFY          0x4000
// Check states 0 to 2 are values, while 4 and 8 are flags on top: a checked button held down reads
// 1 + 4 = 5, so mask with 3 to get the check state.
#define BST_UNCHECKED      0
#define BST_CHECKED        1
#define BST_INDETERMINATE  2
#define BST_PUSHED         4
#define BST_FOCUS          8
#define BM_GETCHECK        0x00F0
#define BM_SETCHECK        0x00F1
#define BM_CLICK           0x00F5

// ---- combo box --------------------------------------------------------------------------------
#define CBN_ERRSPACE     (-1)
// These overlap the button codes (6 is both CBN_EDITUPDATE and BN_SETFOCUS), so a code means
// something only together with the control that sent it.
#define CBN_SELCHANGE    1
#define CBN_DBLCLK       2
#define CBN_SETFOCUS     3
#define CBN_KILLFOCUS    4
#define CBN_EDITCHANGE   5
#define CBN_EDITUPDATE   6
#define CBN_DROPDOWN     7
#define CBN_CLOSEUP      8
#define CBN_SELENDOK     9
#define CBN_SELENDCANCEL 10
// The kind is a two-bit number: CBS_DROPDOWNLIST (3) contains the bits of both others, so compare
// style & 3 instead of testing one bit.
#define CBS_SIMPLE       0x0001
#define CBS_DROPDOWN     0x0002
#define CBS_DROPDOWNLIST 0x0003
#define CBS_AUTOHSCROLL  0x0040
#define CBS_SORT         0x0100
#define CBS_HASSTRINGS   0x0200
#define CB_OKAY          0
// Also the index reported when nothing is selected. Index 0 is a real item, so test against
// CB_ERR, not for zero.
#define CB_ERR           (-1)
#define CB_ERRSPACE      (-2)
#define CB_GETCURSEL     0x0147
#define CB_SETCURSEL     0x014E
#define CB_GETCOUNT      0x0146

// ---- static -----------------------------------------------------------------------------------
#define SS_LEFT   0x0000
#define SS_CENTER 0x0001
#define SS_RIGHT  0x0002
#define SS_ICON   0x0003
#define SS_NOTIFY 0x0100
#define SS_SUNKEN 0x1000

// ---- up-down (spin) ---------------------------------------------------------------------------
#define UDN_FIRST       (0U - 721U)
#define UDN_DELTAPOS    (UDN_FIRST - 1)
#define UDS_WRAP        0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT  0x0004
#define UDS_ALIGNLEFT   0x0008
#define UDS_AUTOBUDDY   0x0010
#define UDS_ARROWKEYS   0x0020
#define UDS_HORZ        0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UD_MAXVAL       0x7fff
// The range is symmetric, -32767 to 32767; -32768 is left out although 16 bits could hold it.
#define UD_MINVAL       (-UD_MAXVAL)

// ---- tab control ------------------------------------------------------------------------------
#define TCN_FIRST       (0U - 550U)
#define TCN_SELCHANGE   (TCN_FIRST - 1)
// One below TCN_SELCHANGE in value, yet it comes first in time: the page is asked before the
// change and told after it.
#define TCN_SELCHANGING (TCN_FIRST - 2)
#define TCM_FIRST       0x1300
// 0x1300 + 11 = 0x130B. Unlike the edit, button and combo messages, these lie above WM_USER.
#define TCM_GETCURSEL   (TCM_FIRST + 11)
#define TCM_SETCURSEL   (TCM_FIRST + 12)
#define TCIF_TEXT       0x0001
#define TCS_FOCUSNEVER  0x8000

// ---- progress bar, animation, IP address ------------------------------------------------------
#define PBS_SMOOTH       0x01
#define PBS_VERTICAL     0x04
#define ACS_CENTER       0x0001
#define ACS_TRANSPARENT  0x0002
#define ACS_AUTOPLAY     0x0004
#define IPN_FIRST        (0U - 860U)
#define IPN_FIELDCHANGED (IPN_FIRST - 0)

// ---- generic notification codes ---------------------------------------------------------------
#define NM_CLICK     (0U - 2U)
#define NM_SETFOCUS  (0U - 7U)
#define NM_KILLFOCUS (0U - 8U)

// ---- scroll codes -----------------------------------------------------------------------------
#define SB_LINEUP        0
#define SB_LINEDOWN      1
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK    5
#define SB_ENDSCROLL     8

// ---- window styles ----------------------------------------------------------------------------
#define WS_OVERLAPPED       0x00000000L
#define WS_POPUP            0x80000000L
#define WS_CHILD            0x40000000L
#define WS_MINIMIZE         0x20000000L
#define WS_VISIBLE          0x10000000L
#define WS_DISABLED         0x08000000L
#define WS_CLIPSIBLINGS     0x04000000L
#define WS_CLIPCHILDREN     0x02000000L
#define WS_MAXIMIZE         0x01000000L
// Equals WS_BORDER | WS_DLGFRAME. A window with only a border has one of the two bits, so test
// (style & WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION          0x00C00000L
#define WS_BORDER           0x00800000L
#define WS_DLGFRAME         0x00400000L
#define WS_VSCROLL          0x00200000L
#define WS_HSCROLL          0x00100000L
#define WS_SYSMENU          0x00080000L
#define WS_THICKFRAME       0x00040000L
// This bit and the next have two meanings: group and tab stop for a control in a dialog, minimize
// and maximize box for a frame. Check the kind of window first.
#define WS_GROUP            0x00020000L
#define WS_TABSTOP          0x00010000L
#define WS_MINIMIZEBOX      0x00020000L
#define WS_MAXIMIZEBOX      0x00010000L
// Adds up to 0x00CF0000.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// Extended styles are a separate word: WS_EX_CONTROLPARENT has the value of WS_TABSTOP, so never
// mix them into the normal style.
#define WS_EX_CLIENTEDGE    0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define DS_MODALFRAME       0x80L
#define DS_SETFONT          0x40L
#define DS_CONTROL          0x0400L
#define DS_CENTER           0x0800L
#define FWS_ADDTOTITLE      0x00008000L
#define CBRS_BOTTOM         0x2000L
#define CBRS_TOP            0x1000L

// ---- ShowWindow, SetWindowPos, GetWindow ------------------------------------------------------
#define SW_HIDE           0
#define SW_SHOWNORMAL     1
#define SW_NORMAL         1
#define SW_SHOWMINIMIZED  2
#define SW_SHOWMAXIMIZED  3
#define SW_MAXIMIZE       3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW           5
#define SW_MINIMIZE       6
#define SW_SHOWNA         8
#define SW_RESTORE        9
// The NO flags switch parts off, so 0 means move, resize and reorder. SWP_NOSIZE | SWP_NOZORDER =
// 0x0005 only moves the window.
#define SWP_NOSIZE        0x0001
#define SWP_NOMOVE        0x0002
#define SWP_NOZORDER      0x0004
#define SWP_NOREDRAW      0x0008
#define SWP_NOACTIVATE    0x0010
#define SWP_FRAMECHANGED  0x0020
#define SWP_SHOWWINDOW    0x0040
#define SWP_HIDEWINDOW    0x0080
#define GW_HWNDNEXT       2
#define GW_HWNDPREV       3
#define GW_OWNER          4
#define GW_CHILD          5

// ---- keys -------------------------------------------------------------------------------------
#define VK_BACK       0x08
#define VK_TAB        0x09
#define VK_RETURN     0x0D
#define VK_SHIFT      0x10
#define VK_CONTROL    0x11
#define VK_ESCAPE     0x1B
#define VK_SPACE      0x20
#define VK_PRIOR      0x21
#define VK_NEXT       0x22
#define VK_END        0x23
#define VK_HOME       0x24
#define VK_LEFT       0x25
#define VK_UP         0x26
#define VK_RIGHT      0x27
#define VK_DOWN       0x28
// Key codes are not characters: 0x2D is '-' and 0x2E is '.' in ASCII, but here they are Insert and
// Delete. That is why AfxUserTypeChar maps those characters to the OEM codes.
#define VK_INSERT     0x2D
#define VK_DELETE     0x2E
#define VK_F1         0x70
#define VK_OEM_MINUS  0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_SUBTRACT   0x6D
#define VK_DECIMAL    0x6E

// What a control asks of dialog navigation (answer to WM_GETDLGCODE).
#define DLGC_WANTARROWS      0x0001
#define DLGC_WANTTAB         0x0002
#define DLGC_WANTALLKEYS     0x0004
#define DLGC_WANTMESSAGE     0x0004
#define DLGC_HASSETSEL       0x0008
#define DLGC_DEFPUSHBUTTON   0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON     0x0040
#define DLGC_WANTCHARS       0x0080
#define DLGC_STATIC          0x0100
#define DLGC_BUTTON          0x2000

// ---- message boxes ----------------------------------------------------------------------------
#define MB_OK               0x00000000L
#define MB_OKCANCEL         0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL      0x00000003L
#define MB_YESNO            0x00000004L
#define MB_RETRYCANCEL      0x00000005L
#define MB_TYPEMASK         0x0000000FL
#define MB_ICONHAND         0x00000010L
#define MB_ICONQUESTION     0x00000020L
// Icons are numbers within MB_ICONMASK: 0x30 contains the bits of 0x10 and 0x20, so compare the
// masked value.
#define MB_ICONEXCLAMATION  0x00000030L
#define MB_ICONASTERISK     0x00000040L
#define MB_ICONMASK         0x000000F0L
#define MB_ICONERROR        MB_ICONHAND
#define MB_ICONSTOP         MB_ICONHAND
#define MB_ICONWARNING      MB_ICONEXCLAMATION
#define MB_ICONINFORMATION  MB_ICONASTERISK
#define MB_DEFBUTTON1       0x00000000L
#define MB_DEFBUTTON2       0x00000100L
#define MB_DEFBUTTON3       0x00000200L
#define MB_DEFMASK          0x00000F00L
#define MB_APPLMODAL        0x00000000L
#define MB_SYSTEMMODAL      0x00001000L
#define MB_TASKMODAL        0x00002000L
#define MB_SETFOREGROUND    0x00010000L
#define MB_TOPMOST          0x00040000L
// MessageBeep kinds besides the icon values above.
#define MB_BEEP_SIMPLE 0xFFFFFFFFu

// ---- dialog results and standard command ids -------------------------------------------------
#define IDOK       1
#define IDCANCEL   2
#define IDABORT    3
#define IDRETRY    4
#define IDIGNORE   5
#define IDYES      6
#define IDNO       7
// Shared by labels that the program never looks up, so it does not identify a single control. In a
// 16-bit id field it reads 0xFFFF.
#define IDC_STATIC (-1)

// Command ids must fit the low word of WM_COMMAND's wParam, so 0xFFFF is the ceiling for this
// whole block.
#define ID_APP_ABOUT           0xE140  // 57664
#define ID_APP_EXIT            0xE141  // 57665
#define ID_WINDOW_NEW          0xE130
#define ID_WINDOW_ARRANGE      0xE131  // 57649
// Its presence is how AfxUserOpenPopup recognises the Window menu; a menu without it gets no child
// window entries.
#define ID_WINDOW_CASCADE      0xE132  // 57650
#define ID_WINDOW_TILE_HORZ    0xE133  // 57651
#define ID_WINDOW_TILE_VERT    0xE134
// The same number as AFX_IDW_STATUS_BAR, so one id names both the command and the bar it concerns.
#define ID_VIEW_STATUS_BAR     0xE801  // 59393
// Zero is taken by separators, so no real command may use it.
#define ID_SEPARATOR           0
#define ID_INDICATOR_EXT       0xE700
#define ID_INDICATOR_CAPS      0xE701  // 59137 "CAP"
#define ID_INDICATOR_NUM       0xE702  // 59138 "NUM"
#define ID_INDICATOR_SCRL      0xE703  // 59139 "SCRL"
#define AFX_IDW_STATUS_BAR     0xE801  // 59393
#define AFX_IDW_PANE_FIRST     0xE900  // the view inside a frame
// From here to 0xFFFF there is room for 256 entries.
#define AFX_IDM_FIRST_MDICHILD 0xFF00  // Window-menu entries of open child windows
#define AFX_IDS_APP_TITLE      0xE000  // 57344: application title (message-box caption)
#define AFX_IDS_IDLEMESSAGE    0xE001  // 57345: status-bar idle text ("Ready")
// The low four bits are zero because the system may use them; a handler compares wParam & 0xFFF0,
// so 0xF063 still counts as SC_CLOSE.
#define SC_MINIMIZE            0xF020
#define SC_MAXIMIZE            0xF030
#define SC_CLOSE               0xF060
#define SC_RESTORE             0xF120

// What a person does, as operations on the layer. The test driver and the Qt presentation both
// feed input through these and nothing else, so a test exercises exactly the paths a user does.
// All run on the UI thread and return after the layer has handled the input completely
// (notifications included); input to a disabled window (or one inside a disabled window) is
// ignored and returns FALSE.
#pragma once

#include "platform/wnd.h"

class CMenu;

// A key: key down (through the pre-translate chain of the focused window and its ancestors),
// then, unless the key down was dropped there, the character ch when it is not 0 (again through
// the chain), then key up. shift/ctrl are the modifier state seen by GetKeyState meanwhile.
BOOL AfxUserKey(UINT vk, UINT ch, bool shift = false, bool ctrl = false);
// One typed character (its key code derived from it; '\n' and '\r' are Return, '\t' Tab,
// '\b' Backspace, 0x1B Escape).
BOOL AfxUserTypeChar(char ch, bool ctrl = false);
// Paste of text into the focused edit (one change).
BOOL AfxUserPaste(LPCTSTR text);
// Focus moves to wnd as after a click into it.
BOOL AfxUserSetFocus(CWnd* wnd);
// Mouse click on a button / check box / radio: focus, then the click (BN_CLICKED).
BOOL AfxUserClickButton(CWnd* button);
// Mouse press and release at a client point (WM_LBUTTONDOWN, WM_LBUTTONUP).
BOOL AfxUserClickAt(CWnd* wnd, CPoint pt);
// Choice of an item from a combo box's list: focus, CBN_DROPDOWN, selection, CBN_SELCHANGE,
// CBN_SELENDOK, CBN_CLOSEUP.
BOOL AfxUserSelectComboItem(CWnd* combo, int index);
// Click on a spin arrow (sequence in controls.h); the focus stays where it is.
BOOL AfxUserClickSpin(CWnd* spin, bool up);
// Choice of a tab: the tab control takes the focus (unless TCS_FOCUSNEVER), then
// TCN_SELCHANGING, TCN_SELCHANGE.
BOOL AfxUserChooseTab(CWnd* tab, int index);
// The close box of a top-level window, dialog or MDI child frame (WM_CLOSE; SC_CLOSE through
// WM_SYSCOMMAND for windows with a system menu).
BOOL AfxUserClose(CWnd* wnd);
// A menu popup of frame opens (update handlers run) / an item is highlighted (its prompt in the
// status bar) / the menu closes (idle text) / an item is chosen (WM_COMMAND to the frame; nothing
// when the item is disabled after its update handler ran).
BOOL AfxUserOpenPopup(CWnd* frame, CMenu* popup);
BOOL AfxUserMenuSelect(CWnd* frame, UINT id);
BOOL AfxUserMenuClosed(CWnd* frame);
BOOL AfxUserMenuCommand(CWnd* frame, UINT id);
// A system-menu command (WM_SYSCOMMAND).
BOOL AfxUserSysCommand(CWnd* wnd, UINT id);
// Activation of an MDI child frame (click on it, or its entry in the Window menu).
BOOL AfxUserActivateFrame(CWnd* childFrame);

// Modifier state during user input: negative (high bit) while down.
short GetKeyState(int vk);
#define VK_MENU 0x12

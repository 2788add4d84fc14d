// The user's input as operations on the layer (used by the test driver and the presentation).
#include "platform/user_input.h"

#include <cctype>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/docview.h"
#include "platform/menu.h"
#include "platform/wnd_impl.h"

using namespace platform_detail;

namespace {
// Common gate of the input functions: the window must still have its Impl and accept input.
bool Usable(CWnd* w)
{
    CWnd::Impl* impl = ImplOf(w);
    return impl && IsInputEnabled(impl);
}

// Where keys go when nothing has the focus: the innermost modal dialog, else the main window.
HWND KeyTarget()
{
    if (HWND f = FocusHandle()) return f;
    if (HWND m = InnermostModal()) return m;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

// Looks the window up again because a handler of the preceding message may have destroyed it. A
// message consumed by pre-translation is not dispatched.
void Deliver(MSG& m)
{
    if (!ImplOf(m.hwnd)) return;
    if (!AfxPreTranslateMessage(&m)) DispatchMessage(&m);
}
}  // namespace

BOOL AfxUserKey(UINT vk, UINT ch, bool shift, bool ctrl)
{
    HWND target = KeyTarget();
    // Leaves before the modifier state is touched, so a refused key has no side effects.
    if (!target || !IsInputEnabled(ImplOf(target))) return FALSE;
    SetModifierState(shift, ctrl);
    MSG down;
    down.hwnd = target;
    down.message = WM_KEYDOWN;
    down.wParam = vk;
    down.lParam = 1;
    // Not sent through Deliver, because the result decides whether a character follows.
    bool dropped = AfxPreTranslateMessage(&down) != FALSE;
    if (!dropped) DispatchMessage(&down);
    if (!dropped && ch) {
        MSG c;
        // The target is worked out anew for the character and again for the key up, since handling
        // the key down may have moved the focus or closed a dialog.
        c.hwnd = KeyTarget();
        c.message = WM_CHAR;
        c.wParam = ch;
        c.lParam = 1;
        Deliver(c);
    }
    MSG up;
    up.hwnd = KeyTarget();
    up.message = WM_KEYUP;
    up.wParam = vk;
    // Bits 31 and 30 mark a release of a key that was down; the low 1 is the repeat count.
    up.lParam = static_cast<LPARAM>(0xC0000001u);
    Deliver(up);
    SetModifierState(false, false);
    return TRUE;
}

BOOL AfxUserTypeChar(char c, bool ctrl)
{
    // The ctype functions need a non-negative value, and a plain char above 0x7F can be negative.
    unsigned char u = static_cast<unsigned char>(c);
    UINT vk = 0;
    UINT ch = u;
    bool shift = false;
    switch (c) {
    case '\n':
    case '\r':
        vk = VK_RETURN;
        ch = '\r';
        break;
    case '\t': vk = VK_TAB; break;
    case '\b': vk = VK_BACK; break;
    case 0x1B: vk = VK_ESCAPE; break;
    case ' ': vk = VK_SPACE; break;
    case '-': vk = VK_OEM_MINUS; break;
    case '.': vk = VK_OEM_PERIOD; break;
    default:
        // Digits and letters use their uppercase ASCII code as key code: 'a' gives 0x41 without
        // shift, 'A' gives 0x41 with shift.
        if (std::isdigit(u))
            vk = u;
        else if (std::isalpha(u)) {
            vk = static_cast<UINT>(std::toupper(u));
            shift = std::isupper(u) != 0;
        } else
            vk = 0xDE;  // any other character key
        break;
    }
    // Ctrl with a letter types a control character: 'c' gives 'C' - 'A' + 1 = 3. The key code
    // stays that of the letter.
    if (ctrl && std::isalpha(u)) ch = static_cast<UINT>(std::toupper(u) - 'A' + 1);
    return AfxUserKey(vk, ch, shift, ctrl);
}

BOOL AfxUserPaste(LPCTSTR text)
{
    // Unlike a key, a paste has no fallback target: without a focused window it is refused and the
    // clipboard stays unchanged.
    HWND target = FocusHandle();
    if (!target || !IsInputEnabled(ImplOf(target))) return FALSE;
    Clipboard() = text ? text : "";
    ::SendMessage(target, WM_PASTE, 0, 0);
    return TRUE;
}

BOOL AfxUserSetFocus(CWnd* wnd)
{
    if (!Usable(wnd)) return FALSE;
    MoveFocus(wnd->m_hWnd);
    return TRUE;
}

BOOL AfxUserClickButton(CWnd* button)
{
    if (!Usable(button)) return FALSE;
    // The handle is kept because the press may run handlers that destroy the button; the release
    // then goes by handle, not through the pointer.
    HWND h = button->m_hWnd;
    ::SendMessage(h, WM_LBUTTONDOWN, 1, 0);
    ::SendMessage(h, WM_LBUTTONUP, 0, 0);
    return TRUE;
}

BOOL AfxUserClickAt(CWnd* wnd, CPoint pt)
{
    if (!Usable(wnd)) return FALSE;
    HWND h = wnd->m_hWnd;
    ::SendMessage(h, WM_LBUTTONDOWN, 1, MAKELPARAM(pt.x, pt.y));
    ::SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

BOOL AfxUserSelectComboItem(CWnd* combo, int index)
{
    CWnd::Impl* impl = ImplOf(combo);
    if (!impl || impl->kind != WndKind::Combo || !IsInputEnabled(impl)) return FALSE;
    HWND h = impl->handle;
    if (FocusHandle() != h) MoveFocus(h);
    // Moving the focus runs handlers that may destroy the combo, so its Impl is fetched again
    // before use. The result is TRUE even if it has gone.
    if ((impl = ImplOf(h))) ComboUserSelect(combo, impl, index, true);
    return TRUE;
}

BOOL AfxUserClickSpin(CWnd* spin, bool up)
{
    if (!Usable(spin)) return FALSE;
    SpinStep(spin, up);
    return TRUE;
}

BOOL AfxUserChooseTab(CWnd* tab, int index)
{
    CWnd::Impl* impl = ImplOf(tab);
    if (!impl || impl->kind != WndKind::Tab || !IsInputEnabled(impl)) return FALSE;
    // A click on a tab gives the tab control the focus first (the page's edit loses it).
    HWND h = impl->handle;
    // The style is read before the focus moves; afterwards impl may be stale and is looked up
    // again by handle.
    if (!(impl->style & TCS_FOCUSNEVER) && FocusHandle() != h) MoveFocus(h);
    if ((impl = ImplOf(h))) TabUserChoose(tab, impl, index);
    return TRUE;
}

// TRUE means the request was delivered, not that the window closed: the answer of its handler is
// not examined.
BOOL AfxUserClose(CWnd* wnd)
{
    if (!Usable(wnd)) return FALSE;
    if (wnd->GetStyle() & WS_SYSMENU)
        wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    else
        wnd->SendMessage(WM_CLOSE);
    return TRUE;
}

BOOL AfxUserOpenPopup(CWnd* frame, CMenu* popup)
{
    if (!Usable(frame) || !popup) return FALSE;
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), 0);
    // GetMenuState gives -1 for an absent item, so only a popup holding the cascade command gets
    // the list of child windows, after its update handlers have run.
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame);
        mdi && popup->GetMenuState(ID_WINDOW_CASCADE, MF_BYCOMMAND) != static_cast<UINT>(-1))
        mdi->UpdateWindowMenu(popup);
    return TRUE;
}

BOOL AfxUserMenuSelect(CWnd* frame, UINT id)
{
    if (!Usable(frame)) return FALSE;
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(id, 0), 1);
    return TRUE;
}

BOOL AfxUserMenuClosed(CWnd* frame)
{
    if (!Usable(frame)) return FALSE;
    // Flags 0xFFFF with a zero lParam are the convention for a closed menu; a highlighted item is
    // sent with lParam 1.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    return TRUE;
}

BOOL AfxUserMenuCommand(CWnd* frame, UINT id)
{
    if (!Usable(frame)) return FALSE;
    HWND h = frame->m_hWnd;
    if (CMenu* bar = frame->GetMenu()) {
        if (CMenu* popup = bar->FindPopupOf(id)) {
            AfxUserOpenPopup(frame, popup);
            if (!ImplOf(h)) return FALSE;
            // Read after the popup was opened, so it reflects the update handlers, and before the
            // menu is closed again.
            UINT state = popup->GetMenuState(id, MF_BYCOMMAND);
            AfxUserMenuClosed(frame);
            // The -1 test comes first because -1 has every bit set and would pass for a grayed
            // item.
            if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED))) return FALSE;
        }
    }
    // Also reached when no popup holds the id: the command is then sent without a state check. The
    // window is tested again since closing the menu runs handlers too.
    if (!ImplOf(h)) return FALSE;
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}

BOOL AfxUserSysCommand(CWnd* wnd, UINT id)
{
    if (!Usable(wnd)) return FALSE;
    wnd->SendMessage(WM_SYSCOMMAND, id);
    return TRUE;
}

BOOL AfxUserActivateFrame(CWnd* childFrame)
{
    // The cast yields null for a null pointer or another window type, so both are refused here.
    auto* child = dynamic_cast<CMDIChildWnd*>(childFrame);
    if (!child || !Usable(child)) return FALSE;
    child->MDIActivate();
    return TRUE;
}

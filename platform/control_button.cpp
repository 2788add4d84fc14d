// Buttons: push buttons, check boxes and radio buttons, their groups and clicks, and CButton.
#include "platform/controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <strings.h>

#include "platform/app.h"
#include "platform/controls_impl.h"
#include "platform/resources.h"
#include "platform/user_input.h"

using namespace platform_detail;

// Turns mouse, space-key and BM_CLICK input into button clicks and keeps check marks, radio groups
// and the default frame in step. ButtonProc passes input to ButtonClick, which changes the check
// state according to the style and then sends BN_CLICKED to the parent. The state lives in the
// Impl record, which CButton reads directly or through messages. ShowDefaultFrame and GroupOf work
// on the parent's list of children.
IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {
bool IsAutoRadio(const CWnd::Impl* impl)
{
    return impl->kind == WndKind::Button && (impl->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}
}  // namespace

namespace platform_detail {

bool IsPushButton(const CWnd::Impl* impl)
{
    if (!impl || impl->kind != WndKind::Button) return false;
    UINT t = impl->style & BS_TYPEMASK;
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON;
}

bool IsDefaultPush(const CWnd::Impl* impl)
{
    return impl && impl->kind == WndKind::Button && (impl->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// Puts the default frame on the focused push button if it is a direct child of root, otherwise on
// the one whose id is defId. With defId 1 and the focus on button 2, button 2 gets the frame,
// button 1 loses it and defaultFrameMoved is true. defId itself stays, so the frame can return on
// a later call.
void ShowDefaultFrame(CWnd::Impl* root)
{
    if (!root) return;
    CWnd::Impl* focus = ImplOf(FocusHandle());
    const bool focusHere = focus && focus->parent == root->handle && IsPushButton(focus);
    root->defaultFrameMoved = focusHere && focus->id != root->defId;
    for (HWND c : root->children) {
        CWnd::Impl* ci = ImplOf(c);
        if (!IsPushButton(ci)) continue;
        const bool framed = focusHere ? ci == focus : ci->id == root->defId;
        const DWORD style = (ci->style & ~BS_TYPEMASK) | (framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Buttons that already look right are skipped, which avoids needless change notices.
        if (style == ci->style) continue;
        ci->style = style;
        NotifyChanged(ci, PresenterChange::Style);
    }
}

bool IsRadio(const CWnd::Impl* impl)
{
    if (!impl || impl->kind != WndKind::Button) return false;
    UINT t = impl->style & BS_TYPEMASK;
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

// Returns the run of siblings around hwnd, from the nearest WS_GROUP child at or before it up to
// the next one. For A, B, C, D with the style on A and D, asking for C gives A, B, C. The result
// is empty when hwnd has no parent record or is not in its list.
std::vector<HWND> GroupOf(HWND hwnd)
{
    std::vector<HWND> out;
    CWnd::Impl* impl = ImplOf(hwnd);
    CWnd::Impl* parent = impl ? ImplOf(impl->parent) : nullptr;
    if (!parent) return out;
    // Children are listed in creation order, and handles grow with it.
    const auto& kids = parent->children;
    auto it = std::lower_bound(kids.begin(), kids.end(), hwnd, std::less<HWND>());
    if (it == kids.end() || *it != hwnd) return out;
    auto start = it;
    // Without any WS_GROUP child before it, the group begins at the first child.
    while (start != kids.begin()) {
        CWnd::Impl* s = ImplOf(*start);
        if (s && (s->style & WS_GROUP)) break;
        --start;
    }
    for (auto g = start; g != kids.end(); ++g) {
        CWnd::Impl* gi = ImplOf(*g);
        // The start is exempt because it normally carries WS_GROUP itself and would end the group
        // at once.
        if (g != start && gi && (gi->style & WS_GROUP)) break;
        out.push_back(*g);
    }
    return out;
}

void ButtonClick(CWnd* button)
{
    CWnd::Impl* impl = ImplOf(button);
    if (!impl || impl->kind != WndKind::Button || !IsInputEnabled(impl)) return;
    const UINT type = impl->style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) return;
    if (type == BS_AUTOCHECKBOX) {
        // Any nonzero state is cleared, so a 2 set by BM_SETCHECK also becomes 0.
        impl->check = impl->check ? 0 : 1;
        NotifyChanged(impl, PresenterChange::Check);
    } else if (type == BS_AUTO3STATE) {
        // Cycles 0, 1, 2 and back to 0.
        impl->check = (impl->check + 1) % 3;
        NotifyChanged(impl, PresenterChange::Check);
    } else if (type == BS_AUTORADIOBUTTON) {
        for (HWND g : GroupOf(impl->handle)) {
            CWnd::Impl* gi = ImplOf(g);
            // Other controls in the group, including radio buttons without the auto style, keep
            // their state.
            if (!gi || !IsAutoRadio(gi)) continue;
            int want = g == impl->handle ? 1 : 0;
            if (gi->check != want) {
                gi->check = want;
                NotifyChanged(gi, PresenterChange::Check);
            }
        }
    }
    // Sent last so that the parent's handler already sees the new check state. The handler may
    // destroy the button, so impl must not be used after this.
    NotifyParentCommand(impl, BN_CLICKED);
}

LRESULT ButtonProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled)
{
    handled = true;
    const UINT type = impl->style & BS_TYPEMASK;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (type != BS_GROUPBOX && FocusHandle() != impl->handle) MoveFocus(impl->handle);
        // Looked up again because moving the focus can run handlers that destroy the button.
        if (CWnd::Impl* i = ImplOf(self->m_hWnd)) i->pushed = true;
        return 0;
    case WM_LBUTTONUP:
        if (impl->pushed) {
            // Cleared before the click, since impl may be gone when ButtonClick returns.
            impl->pushed = false;
            ButtonClick(self);
        }
        return 0;
    case WM_CHAR:
        if (wParam == ' ') ButtonClick(self);
        return 0;
    case BM_CLICK: ButtonClick(self); return 0;
    case BM_GETCHECK: return impl->check;
    case BM_SETCHECK:
        // Setting a check from code sends no BN_CLICKED and does not clear the other radio buttons
        // of the group.
        if (impl->check != static_cast<int>(wParam)) {
            impl->check = static_cast<int>(wParam);
            NotifyChanged(impl, PresenterChange::Check);
        }
        return 0;
    case WM_SETFOCUS:
        // Focus notices go only to parents of buttons with BS_NOTIFY, whereas clicks are reported
        // without it.
        if (impl->style & BS_NOTIFY) NotifyParentCommand(impl, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (impl->style & BS_NOTIFY) NotifyParentCommand(impl, BN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        if (type == BS_GROUPBOX) return DLGC_STATIC;
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    default: handled = false; return 0;
    }
}

}  // namespace platform_detail

// ---- CButton ----------------------------------------------------------------------------------
CButton::CButton() = default;

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_BUTTON, lpszCaption, dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

int CButton::GetCheck() const
{
    return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

UINT CButton::GetState() const
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    // The check state takes the low bits: a checked, pushed and focused button gives 1 + 4 + 8 =
    // 13.
    return static_cast<UINT>(impl->check) | (impl->pushed ? BST_PUSHED : 0) | (FocusHandle() == m_hWnd ? BST_FOCUS : 0);
}

void CButton::SetState(BOOL bHighlight)
{
    // Sets the flag without a change notice. While it is set, a WM_LBUTTONUP counts as a click.
    if (Impl* impl = GetImpl()) impl->pushed = bHighlight != FALSE;
}

UINT CButton::GetButtonStyle() const
{
    return GetStyle() & 0xFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL)
{
    // Only the low byte is replaced, so higher style bits such as BS_NOTIFY survive.
    ModifyStyle(0xFF, nStyle & 0xFF);
}

HICON CButton::SetIcon(HICON hIcon)
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    // The previous icon is handed back to the caller and not destroyed here.
    HICON old = impl->More().buttonIcon;
    impl->More().buttonIcon = hIcon;
    NotifyChanged(impl, PresenterChange::Icon);
    return old;
}

HICON CButton::GetIcon() const
{
    Impl* impl = GetImpl();
    return impl ? impl->More().buttonIcon : nullptr;
}

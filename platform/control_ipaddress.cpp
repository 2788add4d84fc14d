// IP address controls: four fields typed one after the other, and CIPAddressCtrl.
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

// Builds an IP address from four fields typed one after the other. IpProc changes the current
// field, IpUpdateText rebuilds the text from all four, and the parent gets EN_CHANGE for each edit
// and IPN_FIELDCHANGED when an edited field is left. They share the current field, the number of
// digits typed in it, and a value and a blank mark for each field. CIPAddressCtrl sets and clears
// the same fields without sending the parent either notification.
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

namespace {
// A blank field keeps its dots, which tells it from a typed 0: the fields 1, blank, 0, 4 give
// "1..0.4".
void IpUpdateText(CWnd::Impl* impl)
{
    std::string t;
    for (int i = 0; i < 4; ++i) {
        if (i) t += '.';
        if (!impl->More().ipBlank[i]) t += Decimal(impl->More().ipField[i]);
    }
    impl->text = t;
    NotifyChanged(impl, PresenterChange::Text);
}

void IpLeaveField(CWnd::Impl* impl)
{
    if (!impl->More().ipFieldDirty) return;
    // Cleared before the parent is told, so a handler that leads back here does not report the
    // same edit twice.
    impl->More().ipFieldDirty = false;
    NMIPADDRESS n;
    n.hdr.code = IPN_FIELDCHANGED;
    n.iField = impl->More().ipCurrent;
    n.iValue = impl->More().ipBlank[impl->More().ipCurrent] ? -1 : impl->More().ipField[impl->More().ipCurrent];
    NotifyParent(impl, &n.hdr);
}

void IpMoveTo(CWnd::Impl* impl, int field)
{
    field = std::clamp(field, 0, 3);
    if (field == impl->More().ipCurrent) return;
    HWND h = impl->handle;
    IpLeaveField(impl);
    if (CWnd::Impl* i = ImplOf(h)) {
        i->More().ipCurrent = field;
        // With the count at 0, the next digit replaces the field's value instead of extending it.
        i->More().ipTyped = 0;
    }
}
}  // namespace

namespace platform_detail {

LRESULT IpProc(CWnd*, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled)
{
    handled = true;
    HWND h = impl->handle;
    switch (message) {
    case WM_CHAR: {
        const UINT ch = static_cast<UINT>(wParam);
        int f = impl->More().ipCurrent;
        if (ch >= '0' && ch <= '9') {
            if (impl->More().ipTyped >= 3) {
                if (f == 3) return 0;
                IpMoveTo(impl, f + 1);
                if (!(impl = ImplOf(h))) return 0;
                f = impl->More().ipCurrent;
            }
            // The first digit replaces the old value and later ones extend it, capped at 255:
            // typing 2, 9, 9 gives 2, 29, 255.
            int v = impl->More().ipTyped == 0 ? 0 : impl->More().ipField[f];
            v = v * 10 + static_cast<int>(ch - '0');
            impl->More().ipField[f] = std::min(v, 255);
            impl->More().ipBlank[f] = false;
            impl->More().ipTyped += 1;
            impl->More().ipFieldDirty = true;
            IpUpdateText(impl);
            NotifyParentCommand(impl, EN_CHANGE);
            // The third digit moves on by itself, except in the last field.
            if ((impl = ImplOf(h)) && impl->More().ipTyped >= 3 && f < 3) IpMoveTo(impl, f + 1);
            return 0;
        }
        if (ch == '.' || ch == ' ') {
            // A separator right after that automatic move finds 0 digits typed and is ignored, so
            // "192." ends in the second field, not the third.
            if (impl->More().ipTyped > 0 && f < 3) IpMoveTo(impl, f + 1);
            return 0;
        }
        if (ch == VK_BACK) {
            // Backspace in a blank field goes to the previous one. Otherwise the last digit falls
            // off, 192 to 19 to 1, and the field turns blank once the value is 0 and no typed
            // digits are counted.
            if (impl->More().ipBlank[f]) {
                if (f > 0) IpMoveTo(impl, f - 1);
                return 0;
            }
            impl->More().ipField[f] /= 10;
            impl->More().ipTyped = std::max(0, impl->More().ipTyped - 1);
            if (impl->More().ipField[f] == 0 && impl->More().ipTyped == 0) impl->More().ipBlank[f] = true;
            impl->More().ipFieldDirty = true;
            IpUpdateText(impl);
            NotifyParentCommand(impl, EN_CHANGE);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT)
            IpMoveTo(impl, impl->More().ipCurrent - 1);
        else if (wParam == VK_RIGHT)
            IpMoveTo(impl, impl->More().ipCurrent + 1);
        else if (wParam == VK_HOME)
            IpMoveTo(impl, 0);
        else if (wParam == VK_END)
            IpMoveTo(impl, 3);
        return 0;
    case WM_SETFOCUS:
        impl->More().ipCurrent = 0;
        impl->More().ipTyped = 0;
        NotifyParentCommand(impl, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // An edited field is reported before EN_KILLFOCUS, and the handler may destroy the window,
        // hence the new lookup.
        IpLeaveField(impl);
        if ((impl = ImplOf(h))) NotifyParentCommand(impl, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        if (FocusHandle() != h) MoveFocus(h);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default: handled = false; return 0;
    }
}

}  // namespace platform_detail

// ---- CIPAddressCtrl ---------------------------------------------------------------------------
CIPAddressCtrl::CIPAddressCtrl() = default;

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_IPADDRESS, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

void CIPAddressCtrl::SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    const BYTE f[4] = {f0, f1, f2, f3};
    for (int i = 0; i < 4; ++i) {
        impl->More().ipField[i] = f[i];
        impl->More().ipBlank[i] = false;
    }
    impl->More().ipTyped = 0;
    IpUpdateText(impl);
}

void CIPAddressCtrl::SetAddress(DWORD a)
{
    SetAddress(FIRST_IPADDRESS(a), SECOND_IPADDRESS(a), THIRD_IPADDRESS(a), FOURTH_IPADDRESS(a));
}

// Returns how many fields are filled; blank ones read as 0. The fields 1, blank, 0, 4 return 3.
// Without a window all four read as 0 and the result is 0.
int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const
{
    Impl* impl = GetImpl();
    BYTE* out[4] = {&f0, &f1, &f2, &f3};
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const bool blank = !impl || impl->More().ipBlank[i];
        *out[i] = blank ? 0 : static_cast<BYTE>(impl->More().ipField[i] & 0xFF);
        n += blank ? 0 : 1;
    }
    return n;
}

// The first field goes into the top byte: 1, 2, 3, 4 give 0x01020304. A blank field is packed as
// 0, so the returned count is what reveals it.
int CIPAddressCtrl::GetAddress(DWORD& a) const
{
    BYTE f0, f1, f2, f3;
    int n = GetAddress(f0, f1, f2, f3);
    a = MAKEIPADDRESS(f0, f1, f2, f3);
    return n;
}

void CIPAddressCtrl::ClearAddress()
{
    Impl* impl = GetImpl();
    if (!impl) return;
    for (int i = 0; i < 4; ++i) {
        impl->More().ipField[i] = 0;
        impl->More().ipBlank[i] = true;
    }
    IpUpdateText(impl);
}

BOOL CIPAddressCtrl::IsBlank() const
{
    Impl* impl = GetImpl();
    if (!impl) return TRUE;
    for (bool b : impl->More().ipBlank)
        if (!b) return FALSE;
    return TRUE;
}

void CIPAddressCtrl::SetFieldFocus(WORD nField)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    if (FocusHandle() != m_hWnd) MoveFocus(m_hWnd);
    // IpProc goes to field 0 when the focus arrives, so the wanted field is stored after the focus
    // has moved, in a record looked up again.
    if ((impl = GetImpl())) {
        impl->More().ipCurrent = std::min<int>(nField, 3);
        impl->More().ipTyped = 0;
    }
}

void CIPAddressCtrl::SetFieldRange(int, BYTE, BYTE) {}

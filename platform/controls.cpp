// The built-in control classes: their class names, the layer's objects of them, and the window
// procedure they share; each kind's own rules are in control_<kind>.cpp.
#include "platform/controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <strings.h>

#include "platform/app.h"
#include "platform/resources.h"
#include "platform/user_input.h"
#include "platform/controls_impl.h"

using namespace platform_detail;

namespace platform_detail {

// Whether name (of the class's length) names class cls: spelled alike (exact) or alike but for
// case. The length is known here, so the exact comparison takes a few loads.
template <size_t N>
__attribute__((always_inline)) inline bool IsClass(std::string_view name, const char (&cls)[N], bool* exact)
{
    if (std::memcmp(name.data(), cls, N - 1) == 0) {
        if (exact) *exact = true;
        return true;
    }
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i + 1 < N; ++i)
        if (lower(name[i]) != lower(cls[i])) return false;
    return true;
}

WndKind KindFromClassName(std::string_view name, bool* exact)
{
    // Every control of every page is classed here: the length leaves one or two names to compare,
    // and templates spell them as the class does (the case-blind comparison is the rare path).
    if (exact) *exact = false;
    switch (name.size()) {
    case 4: return IsClass(name, WC_EDIT, exact) ? WndKind::Edit : WndKind::Generic;
    case 6:
        return IsClass(name, WC_BUTTON, exact)   ? WndKind::Button
               : IsClass(name, WC_STATIC, exact) ? WndKind::Static
                                                 : WndKind::Generic;
    case 8: return IsClass(name, WC_COMBOBOX, exact) ? WndKind::Combo : WndKind::Generic;
    case 9: return IsClass(name, "MDIClient", exact) ? WndKind::MDIClient : WndKind::Generic;
    case 12: return IsClass(name, WC_ANIMATE, exact) ? WndKind::Animate : WndKind::Generic;
    case 14: return IsClass(name, WC_IPADDRESS, exact) ? WndKind::IPAddress : WndKind::Generic;
    case 15:
        return IsClass(name, WC_UPDOWN, exact)       ? WndKind::Spin
               : IsClass(name, WC_TABCONTROL, exact) ? WndKind::Tab
                                                     : WndKind::Generic;
    case 17: return IsClass(name, WC_PROGRESS, exact) ? WndKind::Progress : WndKind::Generic;
    case 18: return IsClass(name, "msctls_statusbar32", exact) ? WndKind::StatusBar : WndKind::Generic;
    default: return WndKind::Generic;
    }
}

template <class Control>
CWnd* Place(void* room)
{
    static_assert(sizeof(Control) <= kLayerObjectRoom && alignof(Control) <= alignof(std::max_align_t));
    return new (room) Control();
}

CWnd* PlaceLayerObject(WndKind kind, void* room)
{
    switch (kind) {
    case WndKind::Edit: return Place<CEdit>(room);
    case WndKind::Button: return Place<CButton>(room);
    case WndKind::Combo: return Place<CComboBox>(room);
    case WndKind::Static: return Place<CStatic>(room);
    case WndKind::Spin: return Place<CSpinButtonCtrl>(room);
    case WndKind::Tab: return Place<CTabCtrl>(room);
    case WndKind::Progress: return Place<CProgressCtrl>(room);
    case WndKind::IPAddress: return Place<CIPAddressCtrl>(room);
    case WndKind::Animate: return Place<CAnimateCtrl>(room);
    case WndKind::StatusBar: return Place<CStatusBar>(room);
    default: return Place<CWnd>(room);
    }
}

LRESULT ControlDefProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) return 0;  // no built-in class does anything on creation
    bool handled = false;
    LRESULT r = 0;
    switch (impl->kind) {
    case WndKind::Edit: r = EditProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::Button: r = ButtonProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::Combo: r = ComboProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::IPAddress: r = IpProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::Tab: r = TabProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::Static:
        if (message == WM_GETDLGCODE) {
            handled = true;
            r = DLGC_STATIC;
        }
        break;
    default: break;
    }
    if (handled) return r;
    switch (message) {
    case WM_SETTEXT:
        impl->text = reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : "";
        NotifyChanged(impl, PresenterChange::Text);
        return TRUE;
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buf || max <= 0) return 0;
        const int n = std::min(max - 1, impl->text.GetLength());
        std::memcpy(buf, impl->text.GetString(), static_cast<size_t>(n));
        buf[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH: return impl->text.GetLength();
    case WM_CLOSE:
        // A dialog's close box acts as its Cancel button; other windows go away.
        if (std::strcmp(impl->className, "#32770") == 0) {
            CWnd* cancel = self->GetDlgItem(IDCANCEL);
            self->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                              reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        } else
            self->DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: self->SendMessage(WM_CLOSE); break;
        case SC_MINIMIZE: self->ShowWindow(SW_MINIMIZE); break;
        case SC_MAXIMIZE: self->ShowWindow(SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: self->ShowWindow(SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_LBUTTONDOWN:
        if ((impl->style & WS_TABSTOP) && FocusHandle() != impl->handle) MoveFocus(impl->handle);
        return 0;
    default: return 0;
    }
}

}  // namespace platform_detail

// Internal to the control files (controls.cpp, control_*.cpp): what more than one of them uses.
#pragma once

#include <charconv>
#include <string>

#include "platform/wnd_impl.h"

// A number as the controls show it (a spin's buddy, an address field).
inline std::string Decimal(int v)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace platform_detail {

// The built-in behaviour of each kind that has one; ControlDefProc (controls.cpp) calls the
// window's own and falls back on what every window does. handled says whether it answered.
LRESULT EditProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT ButtonProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled);
LRESULT ComboProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT IpProc(CWnd*, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled);
LRESULT TabProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled);

}  // namespace platform_detail

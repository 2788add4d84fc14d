// Internal to the window files (wnd*.cpp): the state more than one of them touches.
#pragma once

#include "platform/wnd_impl.h"

namespace platform_detail {

// Message dispatches running on this thread, innermost first: a window object deleted by a
// handler marks its own dispatches, so they touch it no more.
struct DispatchFrame {
    const CWnd* wnd;
    bool gone;
    DispatchFrame* outer;
};
extern constinit thread_local DispatchFrame* t_dispatches;  // wnd_dispatch.cpp

extern HWND g_focus;    // wnd_focus.cpp
extern CRect g_screen;  // wnd_geometry.cpp

}  // namespace platform_detail

// Keyboard focus, the modifier keys' state, the stack of modal loops, caret and input method.
#include "platform/wnd.h"

#include <algorithm>
#include <vector>

#include "platform/app.h"
#include "platform/wnd_impl.h"
#include "platform/wnd_shared.h"

using namespace platform_detail;

namespace {
bool g_shift = false, g_ctrl = false;
std::vector<HWND> g_modalStack;
}  // namespace

namespace platform_detail {

HWND g_focus = nullptr;

HWND FocusHandle()
{
    if (g_focus && !ImplOf(g_focus)) g_focus = nullptr;
    return g_focus;
}

void MoveFocus(HWND to)
{
    HWND from = FocusHandle();
    if (from == to) return;
    if (to && !ImplOf(to)) return;
    g_focus = nullptr;
    if (from) ::SendMessage(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    // A kill-focus handler that moved the focus itself (or opened a box) has the last word.
    if (g_focus != nullptr) return;
    if (to && !ImplOf(to)) to = nullptr;
    g_focus = to;
    // Every window around the new focus remembers it: a document window that another one covered
    // gives the keys back to the control they left, however the other one took them.
    for (CWnd::Impl* i = to ? ImplOf(ImplOf(to)->parent) : nullptr; i; i = ImplOf(i->parent)) i->lastFocus = to;
    // A push button that takes the focus shows the default frame while it has it (Enter presses
    // it); when the focus leaves the buttons, also for no window at all, the frame goes back to
    // the default button.
    {
        CWnd::Impl* toParent = to ? ImplOf(ImplOf(to)->parent) : nullptr;
        CWnd::Impl* fromImpl = ImplOf(from);
        CWnd::Impl* fromParent = fromImpl ? ImplOf(fromImpl->parent) : nullptr;
        if (toParent && (toParent->defaultFrameMoved || IsPushButton(ImplOf(to)))) ShowDefaultFrame(toParent);
        if (fromParent && fromParent != toParent && fromParent->defaultFrameMoved) ShowDefaultFrame(fromParent);
    }
    CWnd* fromW = WrapperOf(from);
    CWnd* toW = WrapperOf(to);
    ForEachPresenter([&](IPresenter* p) { p->FocusChanged(fromW, toW); });
    if (to) ::SendMessage(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
}

HWND TakeFocusForModal()
{
    HWND previous = FocusHandle();
    if (previous) MoveFocus(nullptr);
    return previous;
}

void ReturnFocusAfterModal(HWND previous)
{
    if (previous && ImplOf(previous) && FocusHandle() == nullptr) MoveFocus(previous);
}

bool IsInputEnabled(CWnd::Impl* impl)
{
    for (CWnd::Impl* i = impl; i; i = ImplOf(i->parent))
        if (i->style & WS_DISABLED) return false;
    return impl != nullptr;
}

bool GetKeyStateShiftImpl()
{
    return g_shift;
}

void SetModifierState(bool shift, bool ctrl)
{
    g_shift = shift;
    g_ctrl = ctrl;
}

void PushModal(HWND hwnd)
{
    g_modalStack.push_back(hwnd);
}

void PopModal(HWND hwnd)
{
    auto it = std::find(g_modalStack.rbegin(), g_modalStack.rend(), hwnd);
    if (it != g_modalStack.rend()) g_modalStack.erase(std::next(it).base());
}

HWND InnermostModal()
{
    while (!g_modalStack.empty() && !ImplOf(g_modalStack.back())) g_modalStack.pop_back();
    return g_modalStack.empty() ? nullptr : g_modalStack.back();
}

}  // namespace platform_detail

bool GetKeyStateShift()
{
    return g_shift;
}

short GetKeyState(int vk)
{
    bool down = (vk == VK_SHIFT && g_shift) || (vk == VK_CONTROL && g_ctrl);
    return down ? static_cast<short>(0x8000) : 0;
}

CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    if (GetImpl()) MoveFocus(m_hWnd);
    return old;
}

CWnd* CWnd::GetFocus()
{
    return WrapperOf(FocusHandle());
}

void CWnd::HideCaret()
{
    Impl* impl = GetImpl();
    if (impl && !impl->caretHidden) {
        impl->caretHidden = true;
        NotifyChanged(impl, PresenterChange::Caret);
    }
}

void CWnd::ShowCaret()
{
    Impl* impl = GetImpl();
    if (impl && impl->caretHidden) {
        impl->caretHidden = false;
        NotifyChanged(impl, PresenterChange::Caret);
    }
}

BOOL CWnd::IsCaretHidden() const
{
    Impl* impl = GetImpl();
    return impl && impl->caretHidden;
}

void CWnd::EnableInputMethod(BOOL bEnable)
{
    Impl* impl = GetImpl();
    if (impl && impl->imeEnabled != static_cast<bool>(bEnable)) {
        impl->imeEnabled = bEnable != FALSE;
        NotifyChanged(impl, PresenterChange::InputMethod);
    }
}

BOOL CWnd::IsInputMethodEnabled() const
{
    Impl* impl = GetImpl();
    return impl ? impl->imeEnabled : TRUE;
}

// The user's keys, typed characters, focus changes, resizes, moves and closes, turned into the
// operations the test driver uses.
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMenuBar>
#include <QTimer>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

namespace {

// The layer's key code (VK_...) and character of a Qt key press (US layout for the punctuation
// keys).
struct KeyCode {
    UINT vk = 0;
    UINT ch = 0;
};

KeyCode ConvertKey(const QKeyEvent* e)
{
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    KeyCode out;
    const QString text = e->text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F) out.ch = text[0].unicode();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        out.vk = 'A' + (k - Qt::Key_A);
        if (ctrl) out.ch = out.vk - 'A' + 1;
        return out;
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        out.vk = keypad ? 0x60 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
        return out;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
        out.vk = VK_F1 + (k - Qt::Key_F1);
        out.ch = 0;
        return out;
    }
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return {VK_RETURN, '\r'};
    case Qt::Key_Escape: return {VK_ESCAPE, 0x1B};
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return {VK_TAB, '\t'};
    case Qt::Key_Backspace: return {VK_BACK, '\b'};
    case Qt::Key_Space: return {VK_SPACE, ' '};
    case Qt::Key_Delete: return {VK_DELETE, 0};
    case Qt::Key_Insert: return {VK_INSERT, 0};
    case Qt::Key_Left: return {VK_LEFT, 0};
    case Qt::Key_Right: return {VK_RIGHT, 0};
    case Qt::Key_Up: return {VK_UP, 0};
    case Qt::Key_Down: return {VK_DOWN, 0};
    case Qt::Key_Home: return {VK_HOME, 0};
    case Qt::Key_End: return {VK_END, 0};
    case Qt::Key_PageUp: return {VK_PRIOR, 0};
    case Qt::Key_PageDown: return {VK_NEXT, 0};
    case Qt::Key_Minus:
    case Qt::Key_Underscore: out.vk = keypad ? VK_SUBTRACT : VK_OEM_MINUS; return out;
    case Qt::Key_Period:
    case Qt::Key_Greater: out.vk = keypad ? VK_DECIMAL : VK_OEM_PERIOD; return out;
    case Qt::Key_Comma:
    case Qt::Key_Less: out.vk = 0xBC; return out;
    case Qt::Key_Plus:
    case Qt::Key_Equal: out.vk = keypad ? 0x6B : 0xBB; return out;
    case Qt::Key_Asterisk: out.vk = keypad ? 0x6A : 0; return out;
    case Qt::Key_Slash:
    case Qt::Key_Question: out.vk = keypad ? 0x6F : 0xBF; return out;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: out.vk = 0xBA; return out;
    default:
        out.vk = 0;  // typed as a character when it makes one
        return out;
    }
}

}  // namespace

// ---- user input -------------------------------------------------------------------------------
HWND QtPresentation::State::MirroredOf(QWidget* w, bool controlsOnly)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        const QVariant v = p->property(kHwndProperty);
        if (v.isValid()) {
            const HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
            Item* it = Find(h);
            if (!it) return nullptr;
            if (controlsOnly && !IsLeafControl(it->kind)) return nullptr;
            return h;
        }
        if (p->isWindow()) return nullptr;
    }
    return nullptr;
}

bool QtPresentation::State::OnKeyPress(QKeyEvent* e)
{
    if (!InputAllowed()) return true;
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return true;  // menu mnemonics are Qt's shortcuts and were handled before this
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const KeyCode k = ConvertKey(e);
    HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
    // The desktop's clipboard is the one the user means: it goes in before a paste key and
    // takes what a copy or cut key leaves.
    const bool pasteKey = (ctrl && k.vk == 'V') || (shift && !ctrl && k.vk == VK_INSERT);
    const bool copyKey = (ctrl && (k.vk == 'C' || k.vk == 'X' || k.vk == VK_INSERT)) || (shift && k.vk == VK_DELETE);
    if (pasteKey) {
        const QByteArray text = FromQ(QGuiApplication::clipboard()->text());
        platform_detail::Clipboard() = CString(text.constData());
        AfxUserKey(k.vk, k.ch, shift, ctrl);
    } else if (copyKey) {
        const CString old = platform_detail::Clipboard();
        AfxUserKey(k.vk, k.ch, shift, ctrl);
        const CString& now = platform_detail::Clipboard();
        if (!(now == old) || now.GetLength() > 0) QGuiApplication::clipboard()->setText(ToQ(now));
    } else if (k.vk) {
        AfxUserKey(k.vk, k.ch, shift, ctrl);
    } else if (k.ch >= 0x20 && k.ch < 0x7F) {
        AfxUserTypeChar(static_cast<char>(k.ch), ctrl);
    } else {
        return true;
    }
    AfterInput(before);
    return true;
}

// A held key repeats only where it was pressed. Its repeats stop at any other window: a Return
// that answered a box and is still down chooses nothing in the menu a click opens next, and does
// not press the default button of the window that opens after the box. A repeat is what Qt marks
// as one, or a press with the time of the key's last release: the window system sends each repeat
// as a release and a press with one time, and Qt cannot always tell when they arrive apart.
bool QtPresentation::State::OnWindowKey(QObject* window, QKeyEvent* e)
{
    QObject* here = QApplication::activePopupWidget();
    if (!here) here = window;
    KeyHeld& held = keysHeld[e->key()];
    if (e->type() == QEvent::KeyRelease) {
        held.releaseTime = e->timestamp();
        return e->isAutoRepeat() && held.pressedIn != here;
    }
    if (e->type() != QEvent::KeyPress) return false;
    const bool repeat = e->isAutoRepeat() || (e->timestamp() != 0 && e->timestamp() == held.releaseTime);
    if (!repeat) {
        held.pressedIn = here;
        return false;
    }
    return held.pressedIn != here;
}

void QtPresentation::State::OnInputMethod(QInputMethodEvent* e)
{
    if (!InputAllowed()) return;
    const QString commit = e->commitString();
    if (commit.isEmpty()) return;
    HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
    // One keystroke per character, as typing it would be; only characters the instrument's
    // texts can hold get through.
    for (QChar c : commit)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) AfxUserTypeChar(static_cast<char>(c.unicode()));
    AfterInput(before);
}

void QtPresentation::State::OnFocusIn(QWidget* w, Qt::FocusReason reason)
{
    if (syncing || modalBoxes > 0 || !InputAllowed()) return;
    const HWND h = MirroredOf(w, true);
    CWnd* wnd = CWnd::FromHandle(h);
    if (!wnd) return;
    CWnd* focus = CWnd::GetFocus();
    if (reason == Qt::MouseFocusReason) {
        if (focus != wnd) {
            HWND before = focus ? focus->GetSafeHwnd() : nullptr;
            AfxUserSetFocus(wnd);
            AfterInput(before);
        }
        return;
    }
    if (reason == Qt::ActiveWindowFocusReason) {
        // The user brought another window forward: its control takes the focus, as it would.
        if (!focus || focus->GetTopLevelParent() != wnd->GetTopLevelParent()) {
            HWND before = focus ? focus->GetSafeHwnd() : nullptr;
            AfxUserSetFocus(wnd);
            AfterInput(before);
        }
        return;
    }
    // Qt moved its focus by itself (a widget was hidden ...): show the layer's focus again.
    QTimer::singleShot(0, w, [this] { SyncFocus(); });
}

void QtPresentation::State::OnUserResized(HWND h, QSize client)
{
    if (syncing) return;
    pendingGeometry[h].client = client;
    TakeUserGeometry(h);
}

void QtPresentation::State::OnUserMoved(HWND h, QPoint pos)
{
    if (syncing) return;
    pendingGeometry[h].pos = pos;
    TakeUserGeometry(h);
}

void QtPresentation::State::OnWindowState(HWND h)
{
    if (syncing) return;
    pendingGeometry[h];
    TakeUserGeometry(h);
}

// Inside a blocking read the layer takes no input: what the user did to a window is applied once
// the read is over. A child window's change goes to the layer at once; a top-level window's once
// Qt has handled the window system's events of the moment, because a window manager that
// maximises a window tells its new place and size before its new state.
void QtPresentation::State::TakeUserGeometry(HWND h)
{
    if (!InputAllowed()) return;
    Item* it = Find(h);
    if (!it || it->kind != WKind::TopLevel) {
        ApplyPendingGeometry(h);
        return;
    }
    if (geometryTimerSet) return;
    geometryTimerSet = true;
    QTimer::singleShot(0, filter, [this] {
        geometryTimerSet = false;
        ApplyPendingGeometry();
    });
}

void QtPresentation::State::ApplyPendingGeometry(HWND only)
{
    if (pendingGeometry.empty() || !InputAllowed()) return;
    std::vector<std::pair<HWND, PendingGeometry>> due;
    for (auto it = pendingGeometry.begin(); it != pendingGeometry.end();)
        if (!only || it->first == only) {
            due.emplace_back(*it);
            it = pendingGeometry.erase(it);
        } else
            ++it;
    for (const auto& [h, g] : due) {
        TakeWindowState(h);
        CWnd* w = CWnd::FromHandle(h);
        CWnd::Impl* im = ImplOf(h);
        if (!w || !im) continue;
        if (g.pos && (im->rect.left != g.pos->x() || im->rect.top != g.pos->y()))
            w->SetWindowPos(nullptr, g.pos->x(), g.pos->y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!g.client || !ImplOf(h)) continue;
        CRect cr;
        w->GetClientRect(&cr);
        const int dw = g.client->width() - cr.Width(), dh = g.client->height() - cr.Height();
        if (dw == 0 && dh == 0) continue;
        const CRect r = ImplOf(h)->rect;
        w->MoveWindow(r.left, r.top, r.Width() + dw, r.Height() + dh);
    }
}

// A top-level window that the window manager maximised, minimised or restored: the layer takes
// the state before the place and size that come with it, so that a maximised window's rectangle
// is never taken for its normal one (the one a program stores to open at next time).
void QtPresentation::State::TakeWindowState(HWND h)
{
    Item* it = Find(h);
    CWnd* w = CWnd::FromHandle(h);
    if (!it || it->kind != WKind::TopLevel || !it->outer || !w) return;
    const Qt::WindowStates st = it->outer->windowState();
    const UINT want = (st & Qt::WindowMinimized)                               ? SC_MINIMIZE
                      : (st & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? SC_MAXIMIZE
                                                                             : SC_RESTORE;
    const UINT now = w->IsIconic() ? SC_MINIMIZE : w->IsZoomed() ? SC_MAXIMIZE : SC_RESTORE;
    if (want == now) return;
    HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
    // The window manager places and sizes the window itself; the layer's rectangle is not given
    // back to it (Qt may not yet know the new size, and would put the old one back).
    followingWindowManager = h;
    // Not refused as input to a disabled window: the window manager changes the state of a window
    // that owns a running modal dialog as well, and has done so already. A layer left in the old
    // state would take the maximised size for the normal one.
    w->SendMessage(WM_SYSCOMMAND, want);
    followingWindowManager = nullptr;
    AfterInput(before);
}

void QtPresentation::State::OnClose(HWND h)
{
    CWnd* w = CWnd::FromHandle(h);
    if (!w || !InputAllowed()) return;
    AfxUserClose(w);
}

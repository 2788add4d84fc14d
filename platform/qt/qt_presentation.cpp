/*
 * Mirrors the layer's windows as Qt widgets and passes what the user does to those widgets back to
 * the layer. Calls from the layer look up the window's Item in the shared State and bring its
 * widget up to date; a window that has no Item yet is mostly given one at that moment. The other
 * way, widgets call the hooks set in the constructor, which run the layer's user operations and
 * then AfterInput with the focus held before. Install must come before the layer can report
 * anything here, and Uninstall undoes it before the widgets are deleted.
 */
#include "platform/qt/qt_presentation.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <clocale>
#include <vector>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

namespace rkqt {

// Set by Install and cleared by Uninstall only while it still points to the same object, so a
// later instance is not unset by an earlier one.
QtPresentation* g_instance = nullptr;

const char* const kHwndProperty = "rk_hwnd";

// Texts of the layer are UTF-8; a text that is not (bytes from elsewhere) is shown as Latin-1.
QString ToQ(const char* s)
{
    if (!s) return QString();
    QString out = QString::fromUtf8(s);
    // Qt puts U+FFFD where bytes are not valid UTF-8, but a text may also hold that character
    // itself, as EF BF BD, and then stays UTF-8. A lone byte E9 fails the first reading and
    // becomes é through Latin-1.
    if (out.contains(QChar::ReplacementCharacter) && !QByteArray(s).contains("\xEF\xBF\xBD"))
        out = QString::fromLatin1(s);
    return out;
}
QString ToQ(const CString& s)
{
    return ToQ(s.GetString());
}
QByteArray FromQ(const QString& s)
{
    return s.toUtf8();
}

// A static shows '&' as the underline of the next letter; Qt labels without a buddy would show
// the ampersand itself.
QString WithoutMnemonic(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&')) {
            // A doubled ampersand stands for one real one, a single one is dropped, also at the
            // end: "&Save && Exit" gives "Save & Exit".
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) out += QLatin1Char('&'), ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

// The kinds left out here are those that hold or frame other windows. WindowChanged rebuilds a
// widget for a new kind only when this is true.
bool IsLeafControl(WKind k)
{
    return k != WKind::TopLevel && k != WKind::MdiChild && k != WKind::MdiArea && k != WKind::Container &&
           k != WKind::StatusBar;
}

// The window class decides first and the style bits only within it, so a button type not listed
// counts as a push button. Generic windows go on to the tests below the switch, which look at
// WS_CHILD and the parent.
WKind KindOf(const CWnd::Impl* im)
{
    switch (im->kind) {
    case WndKind::Edit: return (im->style & ES_MULTILINE) ? WKind::MultiEdit : WKind::Edit;
    case WndKind::Button:
        switch (im->style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return WKind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return WKind::Radio;
        case BS_GROUPBOX: return WKind::GroupBox;
        default: return WKind::PushButton;
        }
    case WndKind::Combo: return WKind::Combo;
    case WndKind::Static: return ((im->style & 0x1F) == SS_ICON) ? WKind::Icon : WKind::Static;
    case WndKind::Spin: return WKind::Spin;
    case WndKind::Tab: return WKind::Tab;
    case WndKind::Progress: return WKind::Progress;
    case WndKind::IPAddress: return WKind::IPAddress;
    case WndKind::Animate: return WKind::Animate;
    case WndKind::StatusBar: return WKind::StatusBar;
    case WndKind::MDIClient: return WKind::MdiArea;
    case WndKind::Generic: break;
    }
    // A window without WS_CHILD is top-level even if it has a parent. This is tested first, so
    // only a true child of the MDI client becomes an MdiChild.
    if (!(im->style & WS_CHILD) || !im->parent) return WKind::TopLevel;
    if (const CWnd::Impl* parent = ImplOf(im->parent); parent && parent->kind == WndKind::MDIClient)
        return WKind::MdiChild;
    return WKind::Container;
}

}  // namespace rkqt

// ---- QtPresentation ---------------------------------------------------------------------------
QtPresentation::QtPresentation() : d(std::make_unique<State>())
{
    d->self = this;
    State* s = d.get();
    // The hooks hold the State pointer and a window handle, never a CWnd pointer: each call finds
    // the window anew and does nothing if it is gone.
    d->hooks.clientResized = [s](HWND h, QSize size) { s->OnUserResized(h, size); };
    d->hooks.moved = [s](HWND h, QPoint p) { s->OnUserMoved(h, p); };
    d->hooks.windowState = [s](HWND h) { s->OnWindowState(h); };
    d->hooks.close = [s](HWND h) { s->OnClose(h); };
    d->hooks.minimized = [s](HWND h, bool minimized) {
        CWnd* w = CWnd::FromHandle(h);
        // Equal states mean the layer already knows, and syncing means code moved the widget.
        // Without this test a change made by the layer would come back as a user command.
        if (!w || s->syncing || (w->IsIconic() != FALSE) == minimized) return;
        HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
        AfxUserSysCommand(w, minimized ? SC_MINIMIZE : SC_RESTORE);
        s->AfterInput(before);
    };
    d->hooks.systemMenu = [s](HWND h, QPoint at) { s->ShowSystemMenu(h, at); };
    d->hooks.editMouse = [s](HWND h, int kind, QPoint p, int index) { s->OnEditMouse(h, kind, p, index); };
    d->hooks.spinClick = [s](HWND h, bool up) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w || !s->InputAllowed()) return;
        HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
        AfxUserClickSpin(w, up);
        s->AfterInput(before);
    };
    d->hooks.tabClick = [s](HWND h, int index) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w || !s->InputAllowed()) return;
        HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
        // Focus moves before the tab is chosen, as with a real click, so handlers of the focus
        // change run first.
        if (CWnd::GetFocus() != w) AfxUserSetFocus(w);
        AfxUserChooseTab(w, index);
        s->AfterInput(before);
        // Looked up only now, because the program's handlers ran in the calls above and may have
        // destroyed the window.
        if (Item* it = s->Find(h)) s->SyncContent(*it);
    };
    d->hooks.ipFieldClick = [s](HWND h, int field) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w || !s->InputAllowed()) return;
        HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
        if (CWnd::GetFocus() != w) AfxUserSetFocus(w);
        if (w->IsKindOf(RUNTIME_CLASS(CIPAddressCtrl)))
            static_cast<CIPAddressCtrl*>(w)->SetFieldFocus(static_cast<WORD>(field));
        s->AfterInput(before);
    };
    d->waitTimer.setSingleShot(true);
    d->filter = new InputFilter(d.get());
}

QtPresentation::~QtPresentation()
{
    // Comes first so that the layer and the event filter no longer reach this object while its
    // widgets are deleted.
    Uninstall();
    // Only top-level widgets are deleted here; Qt deletes child widgets with their parent. The
    // QPointer is null for a window that already went that way.
    for (auto& [h, item] : d->items)
        if (item.kind == WKind::TopLevel && item.outer) delete item.outer.data();
    d->items.clear();
    delete d->filter;
}

void QtPresentation::Install()
{
    if (d->installed) return;
    d->installed = true;
    g_instance = this;
    qApp->installEventFilter(d->filter);
    // Centring and maximising in the layer use the desktop the windows are shown on; a window
    // stored on a screen that is gone is told by the work areas of all of them.
    std::vector<CRect> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->availableGeometry();
        // CRect's right and bottom lie one past the last pixel, while QRect::right() is the last
        // pixel itself. For a width of 1920 from 0, this gives 1920 and not 1919.
        const CRect area(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
        // The primary screen goes to the front and the others keep their order: A, B (primary), C
        // becomes B, A, C.
        areas.insert(screen == primary ? areas.begin() : areas.end(), area);
    }
    AfxSetScreenRects(areas);
    AfxAddPresenter(this);
    AfxSetUiService(this);
}

void QtPresentation::Uninstall()
{
    if (!d->installed) return;
    d->installed = false;
    AfxRemovePresenter(this);
    if (AfxGetUiService() == this) AfxSetUiService(nullptr);
    if (qApp) qApp->removeEventFilter(d->filter);
    if (g_instance == this) g_instance = nullptr;
    // Qt keeps override cursors on a stack for the whole application, so one still set here would
    // outlive the presentation.
    if (d->waitCursorShown) {
        QApplication::restoreOverrideCursor();
        d->waitCursorShown = false;
    }
}

QtPresentation* QtPresentation::Instance()
{
    return g_instance;
}

QWidget* QtPresentation::WidgetOf(const CWnd* wnd) const
{
    Item* it = d->Find(wnd);
    return it ? it->outer.data() : nullptr;
}

QWidget* QtPresentation::ClientWidgetOf(const CWnd* wnd) const
{
    Item* it = d->Find(wnd);
    return it ? it->client.data() : nullptr;
}

void QtPresentation::WindowCreated(CWnd* wnd)
{
    if (wnd) d->Ensure(wnd->GetSafeHwnd());
}

void QtPresentation::WindowDestroyed(CWnd* wnd)
{
    if (!wnd) return;
    const HWND h = wnd->GetSafeHwnd();
    // Children go with their parent.
    std::vector<HWND> gone{h};
    // The list grows while it is walked, so each child found is searched for children in turn; an
    // index stays valid when push_back moves the storage. A frame F with dialog D holding button B
    // gives F, D, B, and the reverse loop drops B, D, F, children before parents.
    for (size_t i = 0; i < gone.size(); ++i)
        for (auto& [ch, item] : d->items)
            if (CWnd::Impl* im = ImplOf(ch); im && im->parent == gone[i] && ch != gone[i])
                if (std::find(gone.begin(), gone.end(), ch) == gone.end()) gone.push_back(ch);
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) d->Drop(*it);
}

void QtPresentation::WindowMoved(CWnd* wnd)
{
    Item* it = d->Find(wnd);
    // Also reached with a null wnd, which Find answers with null and WindowCreated ignores.
    if (!it) {
        WindowCreated(wnd);
        return;
    }
    d->SyncGeometry(*it);
    // A moved window's own client offset may change the place of its children.
    d->SyncChildrenGeometry(it->hwnd);
    if (it->kind == WKind::StatusBar) d->SyncStatusBar(*it);
}

void QtPresentation::WindowShown(CWnd* wnd, BOOL)
{
    Item* it = d->Find(wnd);
    if (!it) {
        WindowCreated(wnd);
        return;
    }
    d->SyncState(*it);
    if (it->kind == WKind::TopLevel) d->BuildMenuBar(*it);
    d->SyncFocus();
}

void QtPresentation::WindowEnabled(CWnd* wnd, BOOL)
{
    if (Item* it = d->Find(wnd)) d->SyncState(*it);
}

void QtPresentation::WindowChanged(CWnd* wnd, PresenterChange what)
{
    Item* it = d->Find(wnd);
    if (!it) {
        WindowCreated(wnd);
        return;
    }
    CWnd::Impl* im = ImplOf(it->hwnd);
    if (!im) return;
    switch (what) {
    case PresenterChange::Style:
        // The widget class cannot change in place, so a leaf control is rebuilt, and the Item
        // pointer is not used after that.
        if (IsLeafControl(it->kind) && KindOf(im) != it->kind) {
            d->Recreate(it->hwnd);  // e.g. a push button became a check box
            return;
        }
        d->SyncStyleFlags(*it);
        d->SyncGeometry(*it);
        d->SyncContent(*it);
        d->SyncState(*it);
        break;
    case PresenterChange::Layout:
        d->SyncGeometry(*it);
        d->SyncChildrenGeometry(it->hwnd);
        if (auto* main = dynamic_cast<CMDIFrameWnd*>(wnd)) d->SyncMdiStacking(main);
        break;
    default: d->SyncContent(*it); break;
    }
}

void QtPresentation::FocusChanged(CWnd* oldFocus, CWnd* newFocus)
{
    // The IP address control marks its current field, and an edit shows its selection, only while
    // it has the focus.
    for (CWnd* w : {oldFocus, newFocus})
        if (Item* it = d->Find(w);
            it && (it->kind == WKind::IPAddress || it->kind == WKind::Edit || it->kind == WKind::MultiEdit))
            d->SyncContent(*it);
    d->SyncFocus();
}

void QtPresentation::Repainted(CWnd* wnd)
{
    Item* it = d->Find(wnd);
    if (!it || !it->outer) return;
    d->SyncContent(*it);
    // repaint() draws before it returns, where update() would wait for the event loop.
    if (it->outer->isVisible()) it->outer->repaint();
}

void QtPresentation::MenuChanged(CWnd* frame, CMenu* menu)
{
    if (d->menuOpening) return;  // the popup is filled once its update handlers are done
    Item* top = d->TopItemOf(frame);
    if (!top) return;
    if (!menu || menu == frame->GetMenu()) {
        d->BuildMenuBar(*top);
        return;
    }
    // Submenus are found here too, since MenuFor keeps popups of all depths in this one map. An
    // open popup is refilled in place. A closed one is left alone while another menu is open, as
    // it is filled again when it opens.
    auto found = top->menus.find(menu->GetSafeHmenu());
    if (found != top->menus.end() && found->second) {
        if (found->second->isVisible())
            d->FillMenu(top->hwnd, found->second, menu);
        else if (d->openMenus == 0)
            d->BuildMenuBar(*top);
    }
}

void QtPresentation::StatusBarChanged(CStatusBar* bar, int)
{
    Item* it = d->Find(bar);
    if (!it) return;
    d->SyncStatusBar(*it);
}

void QtPresentation::FrameActivated(CWnd* frame)
{
    CWnd::Impl* im = frame ? ImplOf(frame->GetSafeHwnd()) : nullptr;
    if (!im) return;
    if (Item* area = d->Find(im->parent); area && area->kind == WKind::MdiArea) d->SyncMdiActive(*area);
}

// ---- entry points -----------------------------------------------------------------------------
int AfxRunWithQt(CWinApp& app, int& argc, char** argv)
{
    QApplication qapp(argc, argv);
    // QApplication adopted the user's locale for the C library; numbers stay in the "C" form.
    std::setlocale(LC_NUMERIC, "C");
    // The layer's own loop decides when the program ends, so closing the last Qt window must not
    // make Qt quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // Declared after qapp and so destroyed before it, since widgets must not outlive the
    // QApplication.
    QtPresentation presentation;
    presentation.Install();
    const int code = AfxWinMain(app);
    presentation.Uninstall();
    return code;
}

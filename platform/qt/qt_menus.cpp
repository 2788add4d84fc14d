// The menu bar of a top-level window and its popups, filled from the layer's menus when they open.
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

Item* QtPresentation::State::TopItemOf(CWnd* frame)
{
    Item* it = Find(frame);
    return (it && it->kind == WKind::TopLevel) ? it : nullptr;
}

QMenu* QtPresentation::State::MenuFor(Item& top, CMenu* popup)
{
    const HMENU hm = popup->GetSafeHmenu();
    QPointer<QMenu>& slot = top.menus[hm];
    if (slot) return slot;
    auto* tw = static_cast<TopLevelWindow*>(top.outer.data());
    auto* qm = new QMenu(tw);
    const HWND frame = top.hwnd;
    QObject::connect(qm, &QMenu::aboutToShow, qm, [this, frame, hm, qm] {
        ++openMenus;
        CWnd* f = CWnd::FromHandle(frame);
        CMenu* cm = CMenu::FromHandle(hm);
        if (!f || !cm) return;
        if (InputAllowed()) {
            menuOpening = true;
            AfxUserOpenPopup(f, cm);  // update handlers run now
            menuOpening = false;
        }
        if ((cm = CMenu::FromHandle(hm)) != nullptr) FillMenu(frame, qm, cm);
    });
    QObject::connect(qm, &QMenu::aboutToHide, qm, [this, frame, qm] {
        openMenus = std::max(0, openMenus - 1);
        CWnd* f = CWnd::FromHandle(frame);
        // Only the closing of a popup of the bar ends the menu (submenus close inside it).
        Item* top = Find(frame);
        auto* tw = top ? static_cast<TopLevelWindow*>(top->outer.data()) : nullptr;
        const bool ofBar = tw && tw->menuBar && tw->menuBar->actions().contains(qm->menuAction());
        if (f && ofBar && InputAllowed()) AfxUserMenuClosed(f);
        if (openMenus == 0 && barDirty) {
            QTimer::singleShot(0, qm, [this, frame] {
                if (Item* t = Find(frame); t && openMenus == 0) BuildMenuBar(*t);
            });
        }
    });
    QObject::connect(qm, &QMenu::hovered, qm, [this, frame](QAction* a) {
        CWnd* f = CWnd::FromHandle(frame);
        if (!f || a->menu() || a->isSeparator() || !InputAllowed()) return;
        AfxUserMenuSelect(f, a->data().toUInt());
    });
    slot = qm;
    return qm;
}

void QtPresentation::State::FillMenu(HWND frame, QMenu* qm, CMenu* cm)
{
    Item* top = Find(frame);
    if (!top) return;
    qm->clear();
    const UINT n = cm->GetMenuItemCount();
    for (UINT i = 0; i < n; ++i) {
        const int pos = static_cast<int>(i);
        const UINT state = cm->GetMenuState(i, MF_BYPOSITION);
        CString text;
        cm->GetMenuString(i, text, MF_BYPOSITION);
        if (CMenu* sub = cm->GetSubMenu(pos)) {
            QMenu* sm = MenuFor(*top, sub);
            sm->setTitle(ToQ(text));
            sm->menuAction()->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
            qm->addMenu(sm);
            continue;
        }
        if (state & MF_SEPARATOR) {
            qm->addSeparator();
            continue;
        }
        const UINT id = cm->GetMenuItemID(pos);
        QAction* a = qm->addAction(ToQ(text));
        a->setData(id);
        a->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
        a->setCheckable((state & MF_CHECKED) != 0);
        a->setChecked((state & MF_CHECKED) != 0);
        QObject::connect(a, &QAction::triggered, a, [this, frame, id] {
            CWnd* f = CWnd::FromHandle(frame);
            if (!f || !InputAllowed()) return;
            HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
            AfxUserMenuCommand(f, id);
            AfterInput(before);
        });
    }
}

void QtPresentation::State::ShowSystemMenu(HWND frame, QPoint at)
{
    CWnd* w = CWnd::FromHandle(frame);
    CWnd::Impl* im = ImplOf(frame);
    Item* top = Find(frame);
    if (!w || !im || !top || !(im->style & WS_SYSMENU) || !InputAllowed()) return;
    CMenu* sys = w->GetSystemMenu(FALSE);
    if (!sys) return;
    // The window manager's menu has the standard commands (SC_*); only the program's own show.
    auto* qm = new QMenu(top->outer.data());
    qm->setAttribute(Qt::WA_DeleteOnClose);
    const UINT n = sys->GetMenuItemCount();
    for (UINT i = 0; i < n; ++i) {
        const UINT state = sys->GetMenuState(i, MF_BYPOSITION);
        const UINT id = sys->GetMenuItemID(static_cast<int>(i));
        if ((state & MF_SEPARATOR) || id == 0 || id >= 0xF000) continue;  // SC_* from 0xF000
        CString text;
        sys->GetMenuString(i, text, MF_BYPOSITION);
        QAction* a = qm->addAction(ToQ(text));
        a->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
        // The command runs once the popup has closed and gone: it may run a dialog of its own
        // (the About box), whose loop must not delete the popup under its own handler.
        QWidget* window = top->outer.data();
        QObject::connect(a, &QAction::triggered, window, [this, frame, id, window] {
            QTimer::singleShot(0, window, [this, frame, id] {
                CWnd* f = CWnd::FromHandle(frame);
                if (!f || !InputAllowed()) return;
                HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
                AfxUserSysCommand(f, id);
                AfterInput(before);
            });
        });
    }
    if (qm->isEmpty()) {
        delete qm;
        return;
    }
    qm->popup(at);
}

void QtPresentation::State::BuildMenuBar(Item& top)
{
    auto* tw = static_cast<TopLevelWindow*>(top.outer.data());
    CWnd* w = CWnd::FromHandle(top.hwnd);
    if (!tw || !w) return;
    if (openMenus > 0) {
        barDirty = true;
        return;
    }
    barDirty = false;
    CMenu* menu = w->GetMenu();
    const bool hadBar = tw->menuBar && !tw->menuBar->isHidden();
    if (!menu) {
        if (tw->menuBar) {
            tw->menuBar->clear();
            tw->menuBar->hide();
        }
    } else {
        if (!tw->menuBar) tw->menuBar = new QMenuBar(tw);
        QMenuBar* bar = tw->menuBar;
        bar->clear();
        const UINT n = menu->GetMenuItemCount();
        const HWND frame = top.hwnd;
        for (UINT i = 0; i < n; ++i) {
            const int pos = static_cast<int>(i);
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            const UINT state = menu->GetMenuState(i, MF_BYPOSITION);
            if (CMenu* sub = menu->GetSubMenu(pos)) {
                QMenu* qm = MenuFor(top, sub);
                qm->setTitle(ToQ(text));
                qm->menuAction()->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
                bar->addMenu(qm);
                // Filled now so the bar's shortcuts and a screenshot see the items; filled again
                // after the update handlers whenever it opens.
                FillMenu(frame, qm, sub);
            } else if (!(state & MF_SEPARATOR)) {
                const UINT id = menu->GetMenuItemID(pos);
                QAction* a = bar->addAction(ToQ(text));
                a->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
                QObject::connect(a, &QAction::triggered, a, [this, frame, id] {
                    CWnd* f = CWnd::FromHandle(frame);
                    if (f && InputAllowed()) AfxUserMenuCommand(f, id);
                });
            }
        }
        bar->show();
    }
    const bool hasBar = tw->menuBar && !tw->menuBar->isHidden();
    if (hadBar != hasBar) {
        SyncGeometry(top);  // the window grows or shrinks by the bar; the client area stays
    } else {
        tw->Relayout();
    }
}

// A click on a menu title opens its menu and nothing more. The popup can map under the pointer
// (a frame the window manager is still placing, a bar laid out anew), and X then reports the
// release to the popup, which took the pointer. Where the popup's place and Qt's idea of where
// the press was disagree (as when the window manager moved the frame), Qt puts a drag with the
// button down in front of that release, carrying the release's own time; a drag that ends on an
// item chooses it. So until the button of the press on the bar comes up, a release in the menu
// counts only after the pointer truly moved in it before the release.
bool QtPresentation::State::OnMenuMouse(QWidget* w, QMouseEvent* e)
{
    if (qobject_cast<QMenuBar*>(w)) {
        if (e->type() == QEvent::MouseButtonPress && e->button() == Qt::LeftButton) {
            barPressHeld = true;
            menuDragged = false;
            menuMoveTime = 0;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            barPressHeld = false;
        }
        return false;
    }
    if (!barPressHeld || !qobject_cast<QMenu*>(w)) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: barPressHeld = false; return false;
    case QEvent::MouseMove:
        // A move earlier than the last one seen means the pointer went somewhere in between.
        if (menuMoveTime != 0 && e->timestamp() != menuMoveTime) menuDragged = true;
        menuMoveTime = e->timestamp();
        return false;
    case QEvent::MouseButtonRelease: {
        barPressHeld = false;
        const bool dragged = menuDragged || (menuMoveTime != 0 && menuMoveTime != e->timestamp());
        return !dragged;  // unchosen: the menu stays open for the user's next click
    }
    default: return false;
    }
}

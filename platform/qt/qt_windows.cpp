// The main window and the windows in it as the presentation mirrors them: top-level windows and
// dialogs, the MDI work area and its document windows, plain containers; making and dropping the
// widget of every layer window, and keeping its place, visibility, content and focus.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMdiArea>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

// ---- fonts ------------------------------------------------------------------------------------
// The templates were laid out for an 8-point font whose average character the layer knows
// (charSize). The desktop's sans-serif font is used at the largest size whose average character
// still fits in that cell, so texts fit the controls the templates size for them.
QFont QtPresentation::State::FontFor(CSize charSize)
{
    const auto key = std::make_pair(charSize.cx, charSize.cy);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    base.setStyleHint(QFont::SansSerif);
    QFont chosen = base;
    for (int px = 24; px >= 6; --px) {
        QFont f = base;
        f.setPixelSize(px);
        QFontMetrics fm(f);
        const int avg =
            (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
        chosen = f;
        if (avg <= charSize.cx && fm.height() <= charSize.cy) break;
    }
    fonts[key] = chosen;
    return chosen;
}

// ---- creation ---------------------------------------------------------------------------------
Item* QtPresentation::State::Ensure(HWND h)
{
    if (!h) return nullptr;
    if (Item* it = Find(h)) return it;
    CWnd::Impl* im = ImplOf(h);
    if (!im || im->destroying) return nullptr;
    Create(h, im);
    return Find(h);
}

void QtPresentation::State::Create(HWND h, CWnd::Impl* im)
{
    const WKind kind = KindOf(im);
    Item* parent = nullptr;
    if (kind != WKind::TopLevel) {
        parent = Ensure(im->parent);
        if (!parent || !parent->client) return;
    }
    QWidget* pw = parent ? parent->client.data() : nullptr;
    Item item;
    item.hwnd = h;
    item.kind = kind;
    ++syncing;
    switch (kind) {
    case WKind::TopLevel:
    case WKind::MdiChild:
    case WKind::MdiArea:
    case WKind::Container: MakeFrameWidget(item, parent, pw, h, im); break;
    case WKind::Edit:
    case WKind::MultiEdit: MakeEditWidget(item, parent, pw, h, im); break;
    case WKind::PushButton:
    case WKind::CheckBox:
    case WKind::Radio:
    case WKind::GroupBox: MakeButtonWidget(item, parent, pw, h, im); break;
    case WKind::Combo: MakeComboWidget(item, parent, pw, h, im); break;
    case WKind::Static:
    case WKind::Icon: MakeStaticWidget(item, parent, pw, h, im); break;
    case WKind::Spin:
    case WKind::Tab:
    case WKind::Progress:
    case WKind::IPAddress:
    case WKind::Animate: MakeCommonWidget(item, parent, pw, h, im); break;
    case WKind::StatusBar: MakeStatusBarWidget(item, parent, pw, h, im); break;
    }
    if (!item.outer) {
        --syncing;
        return;
    }
    item.outer->setProperty(kHwndProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
    if (item.client && item.client != item.outer)
        item.client->setProperty(kHwndProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
    // Backgrounds first: what lies under the other controls must not cover them.
    if (kind == WKind::GroupBox || kind == WKind::Tab) item.outer->lower();
    Item& stored = items[h] = item;
    SyncAll(stored);
    --syncing;
}


void QtPresentation::State::Drop(HWND h)
{
    auto it = items.find(h);
    if (it == items.end()) return;
    QPointer<QWidget> outer = it->second.outer;
    const WKind kind = it->second.kind;
    items.erase(it);
    if (!outer) return;
    ++syncing;
    if (kind == WKind::MdiChild) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(outer.data()))
            if (QMdiArea* area = sub->mdiArea()) {
                QSignalBlocker block(area);
                area->removeSubWindow(sub);
            }
    }
    outer->hide();
    outer->setProperty(kHwndProperty, QVariant());
    outer->deleteLater();
    --syncing;
}

void QtPresentation::State::Recreate(HWND h)
{
    Drop(h);
    Ensure(h);
    SyncFocus();
}

QPoint QtPresentation::State::ParentOffset(const Item& it)
{
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!im) return {};
    const Item* parent = Find(im->parent);
    if (!parent || parent->kind == WKind::TopLevel || parent->kind == WKind::MdiChild || parent->kind == WKind::MdiArea)
        return {};
    return parent->clientOffset;
}

void QtPresentation::State::SyncGeometry(Item& it)
{
    CWnd* w = CWnd::FromHandle(it.hwnd);
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!w || !im || !it.outer) return;
    ++syncing;
    CRect wr, cr;
    w->GetWindowRect(&wr);
    w->GetClientRect(&cr);
    CPoint origin(0, 0);
    w->ClientToScreen(&origin);
    it.clientOffset = QPoint(origin.x - wr.left, origin.y - wr.top);
    const QSize clientSize(std::max(0L, cr.Width()), std::max(0L, cr.Height()));
    switch (it.kind) {
    case WKind::TopLevel: {
        auto* tw = static_cast<TopLevelWindow*>(it.outer.data());
        tw->reportResize = false;
        // The window manager sizes a window it maximised, minimised or restored; the layer
        // follows it.
        if (it.hwnd != followingWindowManager &&
            !(tw->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
            tw->SetClientSize(clientSize, (im->style & WS_THICKFRAME) != 0);
        if (!tw->isVisible()) tw->move(wr.left, wr.top);
        tw->reportResize = true;
        break;
    }
    case WKind::MdiChild: {
        auto* sub = static_cast<MdiSub*>(it.outer.data());
        sub->reportMoves = false;
        if (auto* cf = dynamic_cast<ClientFrame*>(sub->widget())) cf->reportResize = false;
        sub->ensurePolished();
        const QMargins m = sub->contentsMargins();
        const QSize total(clientSize.width() + m.left() + m.right(), clientSize.height() + m.top() + m.bottom());
        if (sub->isMinimized()) {
            sub->move(im->rect.left, im->rect.top);  // its title bar only, where it was put
        } else if (im->style & WS_THICKFRAME) {
            sub->setMinimumSize(0, 0);
            sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            sub->setGeometry(QRect(QPoint(im->rect.left, im->rect.top), total));
        } else {
            sub->setFixedSize(total);
            sub->move(im->rect.left, im->rect.top);
        }
        if (auto* cf = dynamic_cast<ClientFrame*>(sub->widget())) cf->reportResize = true;
        sub->reportMoves = true;
        break;
    }
    default: {
        const QPoint po = ParentOffset(it);
        QRect r(im->rect.left + po.x(), im->rect.top + po.y(), im->rect.Width(), im->rect.Height());
        if (it.kind == WKind::Combo) {
            // A drop-down's rectangle includes its list; the closed box is one line high.
            r.setHeight(std::min(r.height(), it.outer->sizeHint().height()));
        }
        it.outer->setGeometry(r);
        break;
    }
    }
    --syncing;
}

void QtPresentation::State::SyncChildrenGeometry(HWND parent)
{
    std::vector<HWND> children;
    for (auto& [h, item] : items)
        if (CWnd::Impl* im = ImplOf(h); im && im->parent == parent) children.push_back(h);
    for (HWND h : children)
        if (Item* it = Find(h)) SyncGeometry(*it);
}

void QtPresentation::State::SyncStyleFlags(Item& it)
{
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!im || !it.outer) return;
    if (it.kind == WKind::TopLevel) {
        Qt::WindowFlags f = it.outer->windowFlags() & Qt::WindowType_Mask;
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (im->style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (im->style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
        if (im->style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
        if (f != it.outer->windowFlags()) {
            const bool visible = it.outer->isVisible();
            it.outer->setWindowFlags(f);
            if (visible) it.outer->show();
        }
    } else if (it.kind == WKind::MdiChild) {
        Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (im->style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (im->style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
        if (im->style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
        if (f != it.outer->windowFlags()) {
            const bool visible = it.outer->isVisible();
            it.outer->setWindowFlags(f);
            if (visible) it.outer->show();
        }
    }
}

void QtPresentation::State::SyncState(Item& it)
{
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!im || !it.outer) return;
    ++syncing;
    // A top-level window is disabled while a modal dialog it owns runs; Qt's modality keeps the
    // input from it already, and a disabled Qt window would grey out every control in it.
    if (it.kind != WKind::TopLevel) it.outer->setEnabled(!(im->style & WS_DISABLED));
    const bool visible = (im->style & WS_VISIBLE) != 0;
    if (it.kind == WKind::TopLevel) {
        if (visible && !it.outer->isVisible()) {
            // A modal dialog is modal from its first showing: hiding it again to change the
            // modality can leave an X window mapped a second time with no expose to follow,
            // and it never gets painted.
            if (platform_detail::InnermostModal() == it.hwnd) it.outer->setWindowModality(Qt::ApplicationModal);
            it.outer->show();
            it.outer->raise();
        } else if (!visible && it.outer->isVisible()) {
            it.outer->hide();
        }
    } else {
        it.outer->setVisible(visible);
    }
    --syncing;
}

void QtPresentation::State::SyncContent(Item& it)
{
    CWnd* w = CWnd::FromHandle(it.hwnd);
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!w || !im || !it.outer) return;
    ++syncing;
    QSignalBlocker block(it.outer.data());
    const QString text = ToQ(im->text);
    // A control given a font of its own (SetFont) shows it at that font's proportions.
    if (IsLeafControl(it.kind)) {
        if (im->font && !im->font->m_faceName.IsEmpty()) {
            // A named face (such as a fixed-pitch one for a grid of words) at its point size.
            QFont named(ToQ(im->font->m_faceName));
            named.setPointSize(im->font->m_pointSize > 0 ? im->font->m_pointSize : 8);
            if (im->font->m_faceName.Find("Courier") >= 0) named.setStyleHint(QFont::TypeWriter);
            it.outer->setFont(named);
        } else if (CWnd::Impl* parent = ImplOf(im->parent); parent && !(parent->charSize == im->charSize)) {
            it.outer->setFont(FontFor(im->charSize));
        }
    }
    switch (it.kind) {
    case WKind::TopLevel:
    case WKind::MdiChild:
    case WKind::Container:
    case WKind::MdiArea: ShowFrameContent(it, w, im, text); break;
    case WKind::Edit:
    case WKind::MultiEdit: ShowEditContent(it, w, im, text); break;
    case WKind::PushButton:
    case WKind::CheckBox:
    case WKind::Radio:
    case WKind::GroupBox: ShowButtonContent(it, w, im, text); break;
    case WKind::Combo: ShowComboContent(it, w, im, text); break;
    case WKind::Static:
    case WKind::Icon: ShowStaticContent(it, w, im, text); break;
    case WKind::Spin:
    case WKind::Tab:
    case WKind::Progress:
    case WKind::IPAddress:
    case WKind::Animate: ShowCommonContent(it, w, im, text); break;
    case WKind::StatusBar: SyncStatusBar(it); break;
    }
    --syncing;
}


void QtPresentation::State::SyncMdiActive(Item& area)
{
    auto* qa = qobject_cast<QMdiArea*>(area.outer.data());
    CWnd* client = CWnd::FromHandle(area.hwnd);
    if (!qa || !client) return;
    CWnd* main = client->GetParent();
    if (!main || !main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return;
    CMDIChildWnd* active = static_cast<CMDIFrameWnd*>(main)->MDIGetActive();
    Item* sub = Find(active);
    if (!sub || !sub->outer || qa->activeSubWindow() == sub->outer) return;
    ++syncing;
    QSignalBlocker block(qa);
    qa->setActiveSubWindow(static_cast<QMdiSubWindow*>(sub->outer.data()));
    --syncing;
}

// The document windows lie one over the other as the layer stacks them, so a cascade or an
// overlapping tile leaves every title bar in view.
void QtPresentation::State::SyncMdiStacking(CMDIFrameWnd* main)
{
    ++syncing;
    for (CMDIChildWnd* child : main->GetMDIChildrenInZOrder())
        if (Item* sub = Find(child); sub && sub->outer) sub->outer->raise();
    --syncing;
}

void QtPresentation::State::SyncAll(Item& it)
{
    SyncStyleFlags(it);
    SyncGeometry(it);
    SyncContent(it);
    SyncState(it);
    if (it.kind == WKind::TopLevel) BuildMenuBar(it);
}

void QtPresentation::State::SyncFocus()
{
    CWnd* f = CWnd::GetFocus();
    if (!f) return;
    Item* it = Find(f);
    if (!it || !it->outer) return;
    QWidget* target = it->kind == WKind::TopLevel || it->kind == WKind::MdiChild ? it->client.data() : it->outer.data();
    if (!target || target->hasFocus()) return;
    // Qt activates the document window that takes its focus. When the layer's focus stayed in a
    // document window other than the active one (a window opened from the menu while the user
    // worked in another), that must not bring the old window back over the new one.
    for (CWnd* p = f; p; p = p->GetParent()) {
        auto* child = dynamic_cast<CMDIChildWnd*>(p);
        if (!child) continue;
        CWnd* client = child->GetParent();
        auto* main = client ? dynamic_cast<CMDIFrameWnd*>(client->GetParent()) : nullptr;
        if (main && main->MDIGetActive() != child) {
            if (Item* area = Find(client)) SyncMdiActive(*area);
            return;
        }
        break;
    }
    ++syncing;
    // The layer moves the focus by its own keys, so Qt never learns that it came by keyboard;
    // without that the style draws no focus mark on check boxes, radios and buttons.
    target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    target->setFocus(Qt::OtherFocusReason);
    QWidget* win = target->window();
    if (win && win->isVisible() && !win->isActiveWindow() && QApplication::activeWindow()) win->activateWindow();
    --syncing;
}

void QtPresentation::State::AfterInput(HWND before)
{
    if (Item* it = Find(before)) SyncContent(*it);
    if (CWnd* f = CWnd::GetFocus())
        if (Item* it = Find(f)) SyncContent(*it);
    SyncFocus();
}
void QtPresentation::State::MakeFrameWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im)
{
    switch (item.kind) {
    case WKind::TopLevel: {
        QWidget* owner = nullptr;
        if (im->parent) {
            HWND top = im->parent;
            while (CWnd::Impl* p = ImplOf(top)) {
                if (!p->parent || !(p->style & WS_CHILD)) break;
                top = p->parent;
            }
            if (Item* o = Ensure(top)) owner = o->outer;
        } else if (auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandle(h)); dlg && !dlg->IsModal() && dlg->m_pParentWnd) {
            // A modeless dialog stays above the window that made it and, when that one runs
            // modally, is not shut out by its modality (a progress window's Cancel).
            if (CWnd* top = dlg->m_pParentWnd->GetTopLevelParent(); top && top->m_hWnd != h)
                if (Item* o = Ensure(top->m_hWnd)) owner = o->outer;
        }
        const bool dialog = im->isDialog || owner;
        auto* tw = new TopLevelWindow(&hooks, h, owner, dialog ? Qt::Dialog : Qt::Window);
        tw->setFont(FontFor(im->charSize));
        tw->setWindowIcon(QIcon(ProgramIcon(32)));
        item.outer = tw;
        item.client = tw->client;
        break;
    }
    case WKind::MdiChild: {
        auto* area = qobject_cast<QMdiArea*>(parent->outer.data());
        auto* sub = new MdiSub(&hooks, h);
        auto* cl = new ClientFrame(&hooks, h, nullptr);
        sub->setWidget(cl);
        sub->setWindowIcon(QIcon(ProgramIcon(16)));
        if (area) {
            QSignalBlocker block(area);
            area->addSubWindow(sub);
        }
        item.outer = sub;
        item.client = cl;
        break;
    }
    case WKind::MdiArea: {
        auto* area = new MdiArea(pw);
        area->setActivationOrder(QMdiArea::CreationOrder);
        // Windows reaching beyond the work area stay reachable: it scrolls to them.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [this, h](QMdiSubWindow* sub) {
            if (syncing || !sub) return;
            Item* a = Find(h);
            const HWND frameH = reinterpret_cast<HWND>(sub->property(kHwndProperty).value<quintptr>());
            CWnd* frame = CWnd::FromHandle(frameH);
            CWnd* client = CWnd::FromHandle(h);
            if (!a || !frame || !client) return;
            CWnd* main = client->GetParent();
            CMDIChildWnd* active = nullptr;
            if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
                active = static_cast<CMDIFrameWnd*>(main)->MDIGetActive();
            if (active != frame && InputAllowed()) {
                HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
                AfxUserActivateFrame(frame);
                AfterInput(before);
            }
            if (Item* again = Find(h)) SyncMdiActive(*again);
        });
        item.outer = area;
        item.client = area->viewport();
        break;
    }
    case WKind::Container: {
        auto* f = new ClientFrame(&hooks, h, pw);
        item.outer = f;
        item.client = f;
        break;
    }
    default: break;
    }
}

void QtPresentation::State::ShowFrameContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text)
{
    switch (it.kind) {
    case WKind::TopLevel: it.outer->setWindowTitle(text); break;
    case WKind::MdiChild: it.outer->setWindowTitle(text); break;
    case WKind::Container:
        static_cast<QFrame*>(it.outer.data())
            ->setFrameStyle((im->exStyle & WS_EX_CLIENTEDGE) ? (QFrame::StyledPanel | QFrame::Sunken)
                            : (im->style & WS_BORDER)        ? (QFrame::Box | QFrame::Plain)
                                                             : QFrame::NoFrame);
        break;
    case WKind::MdiArea: SyncMdiActive(it); break;
    default: break;
    }
}

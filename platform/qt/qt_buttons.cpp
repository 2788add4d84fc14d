// Push buttons, check boxes, radio buttons and group boxes.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

// Builds the Qt widget behind a button-like control and keeps it showing the state the layer
// holds. The layer's window data is the master: ShowButtonContent copies it to the widget, and a
// click travels back through AfxUserClickButton. SyncContent then runs after the click, so the
// widget shows what the layer decided and not what Qt toggled.
void QtPresentation::State::MakeButtonWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im)
{
    const WKind kind = item.kind;
    switch (item.kind) {
    case WKind::PushButton:
    case WKind::CheckBox:
    case WKind::Radio: {
        QAbstractButton* b = nullptr;
        if (kind == WKind::PushButton) {
            auto* pb = new QPushButton(pw);
            // Qt would otherwise let a focused button in a dialog take over the default mark,
            // which ShowButtonContent sets from the layer.
            pb->setAutoDefault(false);
            b = pb;
        } else if (kind == WKind::CheckBox) {
            b = new CheckWidget(pw);
        } else {
            auto* rb = new RadioWidget(pw);
            // Auto-exclusive siblings would uncheck each other, and Qt refuses to uncheck the
            // checked one, so im->check could not be shown.
            rb->setAutoExclusive(false);
            b = rb;
        }
        b->setFocusPolicy(Qt::ClickFocus);
        QObject::connect(b, &QAbstractButton::clicked, b, [this, h] {
            // Looked up by handle on each click, and again after it, because the click's handler
            // may destroy the window.
            CWnd* w = CWnd::FromHandle(h);
            if (w && InputAllowed()) {
                HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
                AfxUserClickButton(w);
                AfterInput(before);
            }
            if (Item* it = Find(h)) SyncContent(*it);  // Qt toggled its own check: show the layer's again
        });
        item.outer = item.client = b;
        break;
    }
    case WKind::GroupBox: {
        auto* g = new GroupBoxWidget(pw);
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setFocusPolicy(Qt::NoFocus);
        item.outer = item.client = g;
        break;
    }
    default: break;
    }
}

void QtPresentation::State::ShowButtonContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text)
{
    switch (it.kind) {
    case WKind::PushButton: {
        auto* b = static_cast<QPushButton*>(it.outer.data());
        b->setText(text);
        b->setDefault(platform_detail::IsDefaultPush(im));
        if (im->More().buttonIcon) {
            b->setIcon(QIcon(ProgramIcon(32)));
            b->setIconSize(QSize(32, 32));
        }
        break;
    }
    case WKind::CheckBox: {
        auto* b = static_cast<QCheckBox*>(it.outer.data());
        b->setText(text);
        b->setTristate((im->style & BS_TYPEMASK) == BS_3STATE || (im->style & BS_TYPEMASK) == BS_AUTO3STATE);
        // Setting the state from code does not emit clicked, so this cannot loop back into
        // AfxUserClickButton.
        b->setCheckState(im->check == BST_CHECKED         ? Qt::Checked
                         : im->check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
        break;
    }
    case WKind::Radio: {
        auto* b = static_cast<QRadioButton*>(it.outer.data());
        b->setText(text);
        b->setChecked(im->check == BST_CHECKED);
        break;
    }
    case WKind::GroupBox: static_cast<QGroupBox*>(it.outer.data())->setTitle(text); break;
    default: break;
    }
}

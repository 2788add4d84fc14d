// The common controls: spin arrows, tab controls, progress bars, IP address fields and the busy
// animation.
#include <QProgressBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

// Creates the widgets for the common controls and copies the layer's values into them. The
// creation step picks the widget by the item's kind, and ShowCommonContent casts the stored widget
// back by the same kind, so both switches must agree on the type. Widgets that are given the hooks
// and the window handle get them at construction; the progress bar and the animation take no such
// link and just display.
void QtPresentation::State::MakeCommonWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im)
{
    switch (item.kind) {
    case WKind::Spin: item.outer = item.client = new SpinWidget(&hooks, h, pw); break;
    case WKind::Tab: {
        auto* t = new TabCtrlWidget(&hooks, h, pw);
        item.outer = item.client = t;
        break;
    }
    case WKind::Progress: {
        auto* p = new QProgressBar(pw);
        p->setTextVisible(false);
        p->setFocusPolicy(Qt::NoFocus);
        item.outer = item.client = p;
        break;
    }
    case WKind::IPAddress: item.outer = item.client = new IPWidget(&hooks, h, pw); break;
    case WKind::Animate: item.outer = item.client = new AnimWidget(pw); break;
    default: break;
    }
}

void QtPresentation::State::ShowCommonContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text)
{
    switch (it.kind) {
    case WKind::Spin: static_cast<SpinWidget*>(it.outer.data())->SetHorizontal((im->style & UDS_HORZ) != 0); break;
    case WKind::Tab: {
        auto* t = static_cast<TabCtrlWidget*>(it.outer.data());
        // Rebuilding the tabs changes the bar's current index, and the blocked signals keep that
        // from looking like a user's tab change.
        QSignalBlocker b2(t->bar);
        bool same = t->bar->count() == static_cast<int>(im->More().tabs.size());
        for (int i = 0; same && i < t->bar->count(); ++i)
            same = t->bar->tabText(i) == ToQ(im->More().tabs[static_cast<size_t>(i)]);
        if (!same) {
            while (t->bar->count()) t->bar->removeTab(0);
            for (const CString& s : im->More().tabs) t->bar->addTab(ToQ(s));
        }
        t->bar->setCurrentIndex(im->More().tabSel);
        // A control 100 wide gets a bar 96 wide, starting at 2; a width below 4 gives 0 instead of
        // a negative one.
        t->bar->setGeometry(2, 0, std::max(0, t->width() - 4), t->bar->sizeHint().height());
        t->update();
        break;
    }
    case WKind::Progress: {
        auto* p = static_cast<QProgressBar*>(it.outer.data());
        // Limits may come reversed: lower 100 and upper 0 give the range 0 to 100, drawn inverted.
        const int lo = std::min(im->More().progLower, im->More().progUpper),
                  hi = std::max(im->More().progLower, im->More().progUpper);
        // Qt shows a busy bar for the range 0 to 0, so equal limits are widened by one.
        p->setRange(lo, hi == lo ? lo + 1 : hi);
        p->setInvertedAppearance(im->More().progLower > im->More().progUpper);
        p->setOrientation((im->style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        // Qt ignores a value outside the range, so it is clamped to the nearer end.
        p->setValue(std::clamp(im->More().progPos, lo, hi));
        break;
    }
    case WKind::IPAddress: {
        auto* ip = static_cast<IPWidget*>(it.outer.data());
        for (int i = 0; i < 4; ++i) {
            // A blank field shows nothing, which keeps it distinct from a field holding 0.
            const QString f = im->More().ipBlank[i] ? QString() : QString::number(im->More().ipField[i]);
            if (ip->fields[i]->text() != f) ip->fields[i]->setText(f);
            // The field the user types into, while the control has the focus.
            const bool current = CWnd::GetFocus() == w && im->More().ipCurrent == i;
            ip->fields[i]->setAutoFillBackground(current);
            ip->fields[i]->setBackgroundRole(current ? QPalette::Highlight : QPalette::Base);
            ip->fields[i]->setForegroundRole(current ? QPalette::HighlightedText : QPalette::Text);
        }
        break;
    }
    case WKind::Animate:
        static_cast<AnimWidget*>(it.outer.data())->SetPlaying(im->More().playing, im->More().clip != 0);
        break;
    default: break;
    }
}

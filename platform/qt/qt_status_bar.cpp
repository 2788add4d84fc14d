// The status bar and its panes.
#include <QLabel>
#include <algorithm>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

// Builds the status bar's widget and keeps its pane labels in step with the bar object. A sync
// first makes the number of labels equal the pane count, then gives each label its rectangle, text
// and alignment. The widget has to be made first, since a sync returns early while the item has no
// outer widget.
void QtPresentation::State::MakeStatusBarWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im)
{
    switch (item.kind) {
    case WKind::StatusBar: item.outer = item.client = new StatusBarWidget(pw); break;
    default: break;
    }
}

void QtPresentation::State::SyncStatusBar(Item& it)
{
    CWnd* w = CWnd::FromHandle(it.hwnd);
    if (!w || !w->IsKindOf(RUNTIME_CLASS(CStatusBar)) || !it.outer) return;
    auto* bar = static_cast<CStatusBar*>(w);
    auto* sw = static_cast<StatusBarWidget*>(it.outer.data());
    const int n = std::max(0, bar->GetCount());
    // Labels are removed and added at the end only, so the others keep their index and text.
    while (static_cast<int>(sw->panes.size()) > n) {
        delete sw->panes.back();
        sw->panes.pop_back();
    }
    while (static_cast<int>(sw->panes.size()) < n) {
        auto* l = new QLabel(sw);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setIndent(2);
        l->show();
        l->lower();  // a progress bar made inside pane 0 stays on top
        sw->panes.push_back(l);
    }
    for (int i = 0; i < n; ++i) {
        CRect r;
        bar->GetItemRect(i, &r);
        QLabel* l = sw->panes[static_cast<size_t>(i)];
        l->setGeometry(r.left + it.clientOffset.x(), r.top + it.clientOffset.y(), r.Width(), r.Height());
        const UINT style = bar->GetPaneStyle(i);
        const QString paneText = (style & SBPS_DISABLED) ? QString() : ToQ(bar->GetPaneText(i));
        // Setting only text that differs spares unchanged panes the immediate repaint.
        if (l->text() != paneText) {
            l->setText(paneText);
            // Long operations set their progress text without returning to the loop.
            if (l->isVisible()) l->repaint();
        }
        l->setAlignment((i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
}

// Combo boxes: the closed box and its list of items.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

// Mirrors a combo box of the layer in a Qt combo box. The items, selection and text come from the
// layer's window data through ShowComboContent, while a user's choice goes to
// AfxUserSelectComboItem and is then synced back. The choice handler finds the window by handle,
// since handling the choice may destroy it.
void QtPresentation::State::MakeComboWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im)
{
    switch (item.kind) {
    case WKind::Combo: {
        auto* c = new ComboWidget(pw);
        c->setFocusPolicy(Qt::ClickFocus);
        // Enter in an editable box would otherwise add the typed text to Qt's list, which would
        // then differ from im->items.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Qt emits activated for a user's choice, not for setCurrentIndex, so syncing does not
        // trigger it.
        QObject::connect(c, &QComboBox::activated, c, [this, h](int index) {
            CWnd* w = CWnd::FromHandle(h);
            if (w && InputAllowed()) {
                HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
                AfxUserSelectComboItem(w, index);
                AfterInput(before);
            }
            if (Item* it = Find(h)) SyncContent(*it);
        });
        item.outer = item.client = c;
        break;
    }
    default: break;
    }
}

void QtPresentation::State::ShowComboContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text)
{
    switch (it.kind) {
    case WKind::Combo: {
        auto* c = static_cast<QComboBox*>(it.outer.data());
        // The list is rebuilt only when the count or a text differs.
        bool same = c->count() == static_cast<int>(im->items.size());
        for (int i = 0; same && i < c->count(); ++i) same = c->itemText(i) == ToQ(im->items[static_cast<size_t>(i)]);
        if (!same) {
            c->clear();
            QStringList list;
            for (const CString& s : im->items) list << ToQ(s);
            c->addItems(list);
        }
        const bool editable = (im->style & 3) != CBS_DROPDOWNLIST;
        if (c->isEditable() != editable) c->setEditable(editable);
        c->setCurrentIndex(im->curSel >= 0 && im->curSel < c->count() ? im->curSel : -1);
        // Must follow setCurrentIndex, which puts the item's text into the edit field and would
        // overwrite text that is not in the list.
        if (editable && c->lineEdit()) {
            QSignalBlocker b2(c->lineEdit());
            c->lineEdit()->setText(text);
            c->lineEdit()->setReadOnly(false);
        }
        break;
    }
    default: break;
    }
}

// One-line and multi-line edits: the widget, the text and selection the layer holds, and the
// mouse in them.
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

void QtPresentation::State::MakeEditWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im)
{
    switch (item.kind) {
    case WKind::Edit: {
        auto* e = new EditWidget(&hooks, h, pw);
        e->setFocusPolicy(Qt::ClickFocus);
        item.outer = item.client = e;
        break;
    }
    case WKind::MultiEdit: {
        auto* e = new MultiEditWidget(&hooks, h, pw);
        e->setFocusPolicy(Qt::ClickFocus);
        e->setLineWrapMode(QTextEdit::WidgetWidth);
        item.outer = item.client = e;
        break;
    }
    default: break;
    }
}

void QtPresentation::State::SyncEditSelection(Item& it, CWnd::Impl* im)
{
    int s = im->selStart, e = im->selEnd;
    // An edit shows its selection only while it has the focus (unless its style keeps it shown);
    // the selection itself stays in the layer and shows again when the focus comes back.
    if (!(im->style & ES_NOHIDESEL) && CWnd::GetFocus() != CWnd::FromHandle(it.hwnd)) s = e;
    if (it.kind == WKind::Edit) {
        auto* le = static_cast<QLineEdit*>(it.outer.data());
        const int len = le->text().size();
        s = std::clamp(s, 0, len);
        e = std::clamp(e, 0, len);
        if (s == e)
            le->setCursorPosition(e);
        else if (s < e)
            le->setSelection(s, e - s);
        else
            le->setSelection(s, e - s);  // negative length: caret at e
    } else if (it.kind == WKind::MultiEdit) {
        auto* te = static_cast<QTextEdit*>(it.outer.data());
        // The layer counts CR LF as two characters; the widget holds LF only.
        const CString& text = im->text;
        auto toQt = [&](int index) {
            int crs = 0;
            for (int i = 0; i < index && i < text.GetLength(); ++i)
                if (text[i] == '\r') ++crs;
            return index - crs;
        };
        QTextCursor c = te->textCursor();
        const int n = te->document()->characterCount() - 1;
        c.setPosition(std::clamp(toQt(s), 0, n));
        c.setPosition(std::clamp(toQt(e), 0, n), QTextCursor::KeepAnchor);
        te->setTextCursor(c);
    }
}
void QtPresentation::State::ShowEditContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text)
{
    switch (it.kind) {
    case WKind::Edit: {
        auto* le = static_cast<QLineEdit*>(it.outer.data());
        if (le->text() != text) le->setText(text);
        le->setEchoMode((im->style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
        const Qt::Alignment a = (im->style & ES_RIGHT)    ? Qt::AlignRight
                                : (im->style & ES_CENTER) ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
        le->setAlignment(a | Qt::AlignVCenter);
        le->setFrame((im->style & WS_BORDER) || (im->exStyle & WS_EX_CLIENTEDGE));
        // Read-only also hides Qt's caret, which is how a hidden caret shows.
        le->setReadOnly((im->style & ES_READONLY) || im->caretHidden);
        QPalette pal = le->palette();
        pal.setColor(QPalette::Base, (im->style & ES_READONLY) ? QApplication::palette().color(QPalette::Window)
                                                               : QApplication::palette().color(QPalette::Base));
        le->setPalette(pal);
        le->setAttribute(Qt::WA_InputMethodEnabled, im->imeEnabled);
        SyncEditSelection(it, im);
        break;
    }
    case WKind::MultiEdit: {
        auto* te = static_cast<QTextEdit*>(it.outer.data());
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (te->toPlainText() != plain) te->setPlainText(plain);
        // Lines as far apart as the layer has them: the height of the edit's character cell.
        const qreal pitch = static_cast<qreal>(std::max<long>(1, im->charSize.cy));
        const QTextBlockFormat first = te->document()->firstBlock().blockFormat();
        if (first.lineHeightType() != QTextBlockFormat::FixedHeight || first.lineHeight() != pitch) {
            QTextBlockFormat lines;
            lines.setLineHeight(pitch, QTextBlockFormat::FixedHeight);
            QTextCursor all(te->document());
            all.select(QTextCursor::Document);
            all.mergeBlockFormat(lines);
        }
        te->setReadOnly((im->style & ES_READONLY) || im->caretHidden);
        te->setAttribute(Qt::WA_InputMethodEnabled, im->imeEnabled);
        SyncEditSelection(it, im);
        break;
    }
    default: break;
    }
}

void QtPresentation::State::OnEditMouse(HWND h, int kind, QPoint pos, int index)
{
    CWnd* w = CWnd::FromHandle(h);
    CWnd::Impl* im = ImplOf(h);
    if (!w || !im || !InputAllowed()) return;
    HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
    // The layer lays characters out by the font's average width; the click goes to the point
    // where the layer has the character Qt shows under the pointer.
    CPoint pt(pos.x(), pos.y());
    if (index >= 0 && (im->style & ES_MULTILINE)) {
        // The widget holds LF where the layer holds CR LF.
        const CString& text = im->text;
        int q = 0, i = 0;
        for (; i < text.GetLength() && q < index; ++i)
            if (!(text[i] == '\r' && text[i + 1] == '\n')) ++q;
        index = i;
    }
    if (index >= 0 && w->IsKindOf(RUNTIME_CLASS(CEdit))) {
        auto* edit = static_cast<CEdit*>(w);
        const int len = im->text.GetLength();
        const CPoint p = edit->PosFromChar(static_cast<UINT>(std::min(index, len)));
        pt = CPoint(p.x + 1, p.y + im->charSize.cy / 2);
    }
    if (kind == 0) {
        if (CWnd::GetFocus() != w) AfxUserSetFocus(w);
        AfxUserClickAt(w, pt);
        dragAnchor = ImplOf(h) ? ImplOf(h)->selStart : -1;
    } else if (kind == 1 && dragAnchor >= 0 && index >= 0) {
        // Dragging selects from where the click put the caret; selecting raises nothing.
        w->SendMessage(EM_SETSEL, static_cast<WPARAM>(dragAnchor), static_cast<LPARAM>(index));
    } else if (kind == 2) {
        dragAnchor = -1;
    }
    AfterInput(before);
}

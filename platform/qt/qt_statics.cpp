// Static texts and icons, and the pictures the presentation draws for icons.
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

namespace rkqt {

// The program's own icon: a waveform on a screen, drawn, so no picture file is needed.
QPixmap ProgramIcon(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(size * 0.06, size * 0.12, size * 0.88, size * 0.76);
    p.setPen(QPen(QColor(40, 40, 60), std::max(1.0, size / 24.0)));
    p.setBrush(QColor(20, 60, 90));
    p.drawRoundedRect(r, size * 0.08, size * 0.08);
    QPainterPath wave;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double x = r.left() + r.width() * (0.1 + 0.8 * i / steps);
        const bool high = (i / 6) % 2 == 0;
        const double y = r.top() + r.height() * (high ? 0.3 : 0.7);
        if (i == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    p.setPen(QPen(QColor(120, 230, 140), std::max(1.5, size / 14.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    return pm;
}

// The picture of an icon resource, chosen by what it was registered as: the standard warning
// sign, a small marker, or the program's own icon for anything else.
QPixmap IconPicture(const CString& description, int size)
{
    if (description.CompareNoCase("modules differ") == 0)
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size);
    if (description.Find("marker") >= 0) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 70, 0), 1));
        p.setBrush(QColor(30, 160, 60));
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
        return pm;
    }
    return ProgramIcon(size);
}

namespace {

// Higher than any text in a control.
constexpr int kUnbounded = 1 << 20;

// The size text takes wrapped at width, measured as a label draws it (QPainter::drawText).
QSize WrappedSize(const QFontMetrics& fm, int width, const QString& text)
{
    return fm.boundingRect(QRect(0, 0, width, kUnbounded), Qt::AlignLeft | Qt::TextWordWrap, text).size();
}

// The lines a label wraps text into at width: at word boundaries, a word wider than the line kept
// whole on a line of its own, a line feed ending a line and a carriage return drawn as a blank.
// Each line without the blanks it ends in.
QStringList WrappedLines(const QString& text, const QFont& font, QPaintDevice* device, int width)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, font, device);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString piece = t.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
        lines << piece;
    }
    layout.endLayout();
    return lines;
}

// line as it fits width: whole where it fits, else as many of its first letters as fit with "…"
// after them. `more`: text follows that is left out, so the line ends in "…" even where it fits.
// Measured in fractions of a pixel, as the label lays its lines out: a line rounded down to fit
// would be wrapped again when drawn.
QString Shortened(const QFontMetricsF& fm, const QString& line, qreal width, bool more)
{
    if (!more && fm.horizontalAdvance(line) <= width) return line;
    const QString dots(QChar(0x2026));
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, line);
    letters.toEnd();
    for (qsizetype end = line.size(); end > 0; end = letters.toPreviousBoundary()) {
        QString head = line.left(end);
        while (!head.isEmpty() && head.back().isSpace()) head.chop(1);
        if (fm.horizontalAdvance(head + dots) <= width) return head + dots;
    }
    return fm.horizontalAdvance(dots) <= width ? dots : QString();
}

}  // namespace

StaticTextWidget::StaticTextWidget(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void StaticTextWidget::SetFullText(const QString& text)
{
    m_full = text;
    Relayout();
}

QRect StaticTextWidget::TextRect() const
{
    // Where QLabel draws: inside its margin, and in a frame with no indent set, half an 'x' in
    // from each side its alignment names.
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    if (inset < 0 && frameWidth() > 0) inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
        if (a & Qt::AlignLeft) r.setLeft(r.left() + inset);
        if (a & Qt::AlignRight) r.setRight(r.right() - inset);
        if (a & Qt::AlignTop) r.setTop(r.top() + inset);
        if (a & Qt::AlignBottom) r.setBottom(r.bottom() - inset);
    }
    return r;
}

QSize StaticTextWidget::NeededSize() const
{
    if (m_full.isEmpty()) return QSize(0, 0);
    return WrappedSize(fontMetrics(), TextRect().width(), m_full);
}

void StaticTextWidget::Relayout()
{
    const QRect box = TextRect();
    const QSize need = NeededSize();
    QString shown = m_full;
    if (need.width() > box.width() || need.height() > box.height()) {
        // The most whole lines that fit, each line too wide cut short, the last one shown ending
        // in "…" when lines follow it. Measured once more as drawn, so that no line shown could
        // wrap again below the bottom edge.
        const QStringList lines = WrappedLines(m_full, font(), this, box.width());
        const QFontMetricsF fm(font(), this);
        shown.clear();
        for (qsizetype n = lines.size(); n > 0; --n) {
            QStringList kept;
            for (qsizetype i = 0; i < n; ++i)
                kept << Shortened(fm, lines[i], box.width(), i == n - 1 && n < lines.size());
            const QString candidate = kept.join(QLatin1Char('\n'));
            if (WrappedSize(fontMetrics(), box.width(), candidate).height() <= box.height()) {
                shown = candidate;
                break;
            }
        }
    }
    if (text() != shown) setText(shown);
    setToolTip(shown == m_full ? QString() : m_full);
}

bool StaticTextWidget::event(QEvent* e)
{
    const bool handled = QLabel::event(e);
    switch (e->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange: Relayout(); break;
    default: break;
    }
    return handled;
}

}  // namespace rkqt

void QtPresentation::State::MakeStaticWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im)
{
    switch (item.kind) {
    case WKind::Static: {
        auto* l = new StaticTextWidget(pw);
        item.outer = item.client = l;
        break;
    }
    case WKind::Icon: {
        auto* l = new QLabel(pw);
        l->setFocusPolicy(Qt::NoFocus);
        item.outer = item.client = l;
        break;
    }
    default: break;
    }
}

void QtPresentation::State::ShowStaticContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text)
{
    switch (it.kind) {
    case WKind::Static: {
        auto* l = static_cast<StaticTextWidget*>(it.outer.data());
        const UINT align = im->style & 0x1F;
        l->setAlignment((align == SS_CENTER  ? Qt::AlignHCenter
                         : align == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft) |
                        Qt::AlignTop);
        l->setFrameStyle((im->style & SS_SUNKEN) ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        // Laid out in the frame and alignment it is drawn with.
        l->SetFullText(WithoutMnemonic(text));
        break;
    }
    case WKind::Icon: {
        auto* l = static_cast<QLabel*>(it.outer.data());
        const int side = std::min(32, std::min(l->width(), l->height()));
        l->setPixmap(IconPicture(AfxIconDescription(AfxIconResourceId(im->More().iconBig)), std::max(8, side)));
        l->setAlignment(Qt::AlignCenter);
        break;
    }
    default: break;
    }
}

// Static texts and icons, and the pictures the presentation draws for icons.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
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
}  // namespace rkqt

void QtPresentation::State::MakeStaticWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im)
{
    switch (item.kind) {
    case WKind::Static: {
        auto* l = new QLabel(pw);
        l->setFocusPolicy(Qt::NoFocus);
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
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
        auto* l = static_cast<QLabel*>(it.outer.data());
        l->setText(WithoutMnemonic(text));
        const UINT align = im->style & 0x1F;
        l->setAlignment((align == SS_CENTER  ? Qt::AlignHCenter
                         : align == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft) |
                        Qt::AlignTop);
        l->setFrameStyle((im->style & SS_SUNKEN) ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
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

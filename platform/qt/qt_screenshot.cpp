// Pictures of windows for the screenshot tests.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

// Grabs the widget behind a window into a pixmap, draws a border and caption bar around it when
// the widget is top-level, and writes the result as a PNG. Returns FALSE when there is no
// presentation, no widget for the window, no path, or when saving fails.
BOOL AfxQtSaveScreenshot(CWnd* wnd, const char* pngPath)
{
    QtPresentation* p = QtPresentation::Instance();
    QWidget* w = p ? p->WidgetOf(wnd) : nullptr;
    if (!w || !pngPath) return FALSE;
    // Delivers the layout requests still queued for widgets, so the grab shows the settled layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPixmap content = w->grab();
    QImage out;
    if (w->isWindow()) {
        // A title bar like a window manager's, so the picture shows the caption too.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const QFontMetrics fm(titleFont);
        // With a font 16 pixels high the caption is 24, so content of 200 by 100 gives an image of
        // 202 by 126.
        const int border = 1, caption = fm.height() + 8;
        out = QImage(content.width() + 2 * border, content.height() + caption + 2 * border, QImage::Format_ARGB32);
        out.fill(QColor(90, 90, 90));
        QPainter painter(&out);
        const QRect bar(border, border, content.width(), caption);
        painter.fillRect(bar, QColor(52, 84, 140));
        const QPixmap icon = w->windowIcon().pixmap(caption - 8, caption - 8);
        painter.drawPixmap(bar.left() + 4, bar.top() + 4, icon);
        painter.setFont(titleFont);
        painter.setPen(Qt::white);
        painter.drawText(bar.adjusted(caption + 2, 0, -caption, 0), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
        painter.drawText(QRect(bar.right() - caption, bar.top(), caption, caption), Qt::AlignCenter,
                         QString(QChar(0x00D7)));
        painter.drawPixmap(border, border + caption, content);
    } else {
        out = content.toImage();
    }
    const QFileInfo info(QString::fromUtf8(pngPath));
    QDir().mkpath(info.absolutePath());
    return out.save(info.absoluteFilePath(), "PNG") ? TRUE : FALSE;
}

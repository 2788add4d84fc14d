/*
 * Implements the Qt widgets that stand for windows and controls. Many of them hold a window handle
 * and a shared table of hooks: they turn Qt events into hook calls carrying that handle, and often
 * leave out Qt's default action so that the receiver of the hook decides what happens. A hook may
 * be unset, so each is tested before it is called; the table itself is not, and must outlive the
 * widgets. Child widgets are placed by hand in resize handlers, without Qt layouts.
 */
#include "platform/qt/qt_widgets.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <qdrawutil.h>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTabWidgetFrame>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace rkqt {

// ---- top-level window -------------------------------------------------------------------------
TopLevelWindow::TopLevelWindow(Hooks* hooks, HWND hwnd, QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), m_hooks(hooks), m_hwnd(hwnd)
{
    // The client area is a child of its own, so coordinates inside it start at 0 below the menu
    // bar, however high that is.
    client = new QWidget(this);
    setFocusPolicy(Qt::NoFocus);
    client->setFocusPolicy(Qt::NoFocus);
}

int TopLevelWindow::MenuHeight(int width) const
{
    // Asks isHidden() rather than isVisible(), so a menu bar whose window is not shown yet still
    // counts.
    if (!menuBar || menuBar->isHidden()) return 0;
    // A narrow window can make the menu bar wrap onto more rows; where the bar gives no height for
    // a width, its size hint serves.
    int h = menuBar->heightForWidth(width);
    return h > 0 ? h : menuBar->sizeHint().height();
}

// s is the size of the client area, and the menu's height at that width is added to it: 300 by 200
// with a menu 22 high makes a window of 300 by 222.
void TopLevelWindow::SetClientSize(QSize s, bool resizable)
{
    const QSize total(s.width(), s.height() + MenuHeight(s.width()));
    if (resizable) {
        // An earlier fixed size leaves minimum and maximum equal, which would hold back the
        // resize, so both limits are opened first.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(total);
    } else {
        setFixedSize(total);
    }
    // A resize to the same size sends no event, and a hidden window gets its event only when
    // shown, so the children are placed here as well.
    Relayout();
}

void TopLevelWindow::Relayout()
{
    const int mh = MenuHeight(width());
    if (menuBar) menuBar->setGeometry(0, 0, width(), mh);
    // Clamped at 0 for a window lower than its menu bar.
    client->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

void TopLevelWindow::resizeEvent(QResizeEvent*)
{
    Relayout();
    // Comes after Relayout(), so the size reported is the new client area without the menu.
    if (reportResize && m_hooks->clientResized) m_hooks->clientResized(m_hwnd, client->size());
}

void TopLevelWindow::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // The layer's window rectangle is the frame's, as pos() is.
    if (m_hooks->moved) m_hooks->moved(m_hwnd, pos());
}

void TopLevelWindow::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && m_hooks->windowState) m_hooks->windowState(m_hwnd);
}

void TopLevelWindow::closeEvent(QCloseEvent* e)
{
    // The layer decides whether the window closes (documents may refuse).
    e->ignore();
    // With no hook set the window simply stays open.
    if (m_hooks->close) m_hooks->close(m_hwnd);
}

void TopLevelWindow::contextMenuEvent(QContextMenuEvent* e)
{
    // The window manager draws the title bar and its own menu; the commands a program added to
    // its window's system menu are offered here instead.
    e->accept();
    if (m_hooks->systemMenu) m_hooks->systemMenu(m_hwnd, e->globalPos());
}

// ---- containers -------------------------------------------------------------------------------
ClientFrame::ClientFrame(Hooks* hooks, HWND hwnd, QWidget* parent) : QFrame(parent), m_hooks(hooks), m_hwnd(hwnd)
{
    setFocusPolicy(Qt::NoFocus);
}

void ClientFrame::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // Reports the widget's whole size, its frame included.
    if (reportResize && m_hooks->clientResized) m_hooks->clientResized(m_hwnd, size());
}

// Once a scroll step is done or a dragged thumb is released, both bars go back to 0, so the next
// scroll counts from where the view then stands.
MdiArea::MdiArea(QWidget* parent) : QMdiArea(parent)
{
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // After Qt's own handler has moved the windows; a dragged thumb waits for its release.
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] {
            if (!bar->isSliderDown()) MeasureFromTheView();
        });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { MeasureFromTheView(); });
    }
}

void MdiArea::scrollContentsBy(int dx, int dy)
{
    // Only the user's scrolling moves the windows (and tells the program, window by window).
    if (!m_measuring) QMdiArea::scrollContentsBy(dx, dy);
}

void MdiArea::MeasureFromTheView()
{
    QScrollBar* bars[] = {horizontalScrollBar(), verticalScrollBar()};
    // setValue(0) below emits valueChanged, which leads back here; m_measuring ends that inner
    // call. With both bars at 0 there is nothing to measure.
    if (m_measuring || (bars[0]->value() == 0 && bars[1]->value() == 0)) return;
    // At 0, Qt's range is what lies beyond the view on each side. Going there moves nothing.
    m_measuring = true;
    for (QScrollBar* bar : bars) {
        // setValue() clamps to the range, so the range must take in 0 first: from 20 to 80 the
        // value would stop at 20, while 0 to 80 lets it reach 0.
        bar->setRange(std::min(bar->minimum(), 0), std::max(bar->maximum(), 0));
        bar->setValue(0);
    }
    m_measuring = false;
    // Qt measures the range anew whenever a window moves; one that stays where it is will do.
    const QList<QMdiSubWindow*> windows = subWindowList();
    if (windows.isEmpty()) return;
    QMoveEvent stays(windows.first()->pos(), windows.first()->pos());
    // Given straight to the area's event filter instead of being sent to the window, so the
    // window's own moveEvent does not run and no move is reported.
    QMdiArea::eventFilter(windows.first(), &stays);
}

MdiSub::MdiSub(Hooks* hooks, HWND hwnd) : m_hooks(hooks), m_hwnd(hwnd)
{
    // Closing is only a request passed to the hook, so it must not delete the widget.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void MdiSub::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (m_hooks->close) m_hooks->close(m_hwnd);
}

void MdiSub::moveEvent(QMoveEvent* e)
{
    QMdiSubWindow::moveEvent(e);
    if (reportMoves && m_hooks->moved) m_hooks->moved(m_hwnd, pos());
}

// A window of fixed size could not shrink to its minimised form, so minimising opens its limits
// and keeps the size, and leaving that state fixes it again. Other state changes, such as
// maximising, also end in the minimized hook, which is then told false.
void MdiSub::changeEvent(QEvent* e)
{
    QMdiSubWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) {
        // Equal limits mark a fixed size. A window fixed at 320 by 240 stores that in
        // m_fixedBeforeMinimise; a non-empty value there means a size is waiting to be put back.
        if (minimumSize() == maximumSize() && m_fixedBeforeMinimise.isEmpty()) {
            m_fixedBeforeMinimise = maximumSize();
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(minimumSizeHint());
        }
    } else if (!m_fixedBeforeMinimise.isEmpty()) {
        // Qt puts back the sizes it kept for the minimised state after this change: the window's
        // own size goes back once it is done.
        const QSize fixed = m_fixedBeforeMinimise;
        m_fixedBeforeMinimise = QSize();
        // A zero timer runs when control is back in the event loop. Passing this as the context
        // drops the call if the window is destroyed before then.
        QTimer::singleShot(0, this, [this, fixed] {
            if (!isMinimized()) setFixedSize(fixed);
        });
    }
    if (m_hooks->minimized) m_hooks->minimized(m_hwnd, isMinimized());
}

// ---- edits ------------------------------------------------------------------------------------
EditWidget::EditWidget(Hooks* hooks, HWND hwnd, QWidget* parent) : QLineEdit(parent), m_hooks(hooks), m_hwnd(hwnd)
{
    // Dragged or dropped text would change the widget's content without going through the hooks.
    setAcceptDrops(false);
    setDragEnabled(false);
}

// The base handler is not called, so Qt moves neither cursor nor selection. The hook gets the
// phase (0 press, 1 move, 2 release), the point in the widget and the text position nearest to it.
void EditWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_hooks->editMouse)
        m_hooks->editMouse(m_hwnd, 0, e->position().toPoint(), cursorPositionAt(e->position().toPoint()));
}

void EditWidget::mouseMoveEvent(QMouseEvent* e)
{
    // A move event names no button of its own, so the buttons held down are tested instead of
    // button().
    if ((e->buttons() & Qt::LeftButton) && m_hooks->editMouse)
        m_hooks->editMouse(m_hwnd, 1, e->position().toPoint(), cursorPositionAt(e->position().toPoint()));
}

void EditWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_hooks->editMouse)
        m_hooks->editMouse(m_hwnd, 2, e->position().toPoint(), cursorPositionAt(e->position().toPoint()));
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends a double click in place of the second press, so passing it on as a press keeps
    // every release paired with one.
    mousePressEvent(e);
}

void EditWidget::contextMenuEvent(QContextMenuEvent* e)
{
    // Qt's menu would edit the text itself; cut, copy and paste go through the keyboard.
    e->accept();
}

MultiEditWidget::MultiEditWidget(Hooks* hooks, HWND hwnd, QWidget* parent)
    : QTextEdit(parent), m_hooks(hooks), m_hwnd(hwnd)
{
    setAcceptRichText(false);
    setUndoRedoEnabled(false);  // the layer keeps the text
    setAcceptDrops(false);
    // The viewport is a separate widget and the one under the mouse, so drops are turned off there
    // too.
    viewport()->setAcceptDrops(false);
}

void MultiEditWidget::mousePressEvent(QMouseEvent* e)
{
    // The position counts through the whole document, a paragraph break being one character: with
    // "ab" above "cd", the start of the second line is 3.
    if (e->button() == Qt::LeftButton && m_hooks->editMouse)
        m_hooks->editMouse(m_hwnd, 0, e->position().toPoint(), cursorForPosition(e->position().toPoint()).position());
}

void MultiEditWidget::mouseMoveEvent(QMouseEvent* e)
{
    if ((e->buttons() & Qt::LeftButton) && m_hooks->editMouse)
        m_hooks->editMouse(m_hwnd, 1, e->position().toPoint(), cursorForPosition(e->position().toPoint()).position());
}

void MultiEditWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_hooks->editMouse)
        m_hooks->editMouse(m_hwnd, 2, e->position().toPoint(), cursorForPosition(e->position().toPoint()).position());
}

void MultiEditWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e);
}

void MultiEditWidget::contextMenuEvent(QContextMenuEvent* e)
{
    // Accepted without showing a menu; if ignored, the event would pass to the parent and could
    // end in the top-level window's system menu.
    e->accept();
}

void ComboWidget::wheelEvent(QWheelEvent* e)
{
    // The wheel does not change the selection; ignoring the event lets the parent have it.
    e->ignore();
}

// ---- group box --------------------------------------------------------------------------------
void GroupBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    // The frame's top edge runs through the middle of the caption: with a font 16 high it lies at
    // y = 8.
    const int line = fm.height() / 2;
    const QString caption = title();
    const int indent = fm.averageCharWidth() + 2, gap = 2;
    const int captionWidth = caption.isEmpty() ? 0 : fm.size(Qt::TextShowMnemonic, caption).width();
    // The etched frame, its top line left open where the caption stands.
    if (captionWidth > 0) {
        // With an indent of 8 and a caption 40 wide, the 44 pixels from x = 6 on stay free of the
        // line, 2 on each side of the text.
        QRegion open(rect());
        open -= QRect(indent - gap, 0, captionWidth + 2 * gap, fm.height());
        p.setClipRegion(open);
    }
    qDrawShadeRect(&p, QRect(0, line, width(), height() - line), palette(), true, 1, 0);
    // The caption stands in the very area cut out of the clip region, so clipping has to end
    // before it is drawn.
    p.setClipping(false);
    if (captionWidth > 0)
        style()->drawItemText(&p, QRect(indent, 0, captionWidth, fm.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                              QPalette::WindowText);
}

// ---- spin -------------------------------------------------------------------------------------
SpinWidget::SpinWidget(Hooks* hooks, HWND hwnd, QWidget* parent) : QWidget(parent)
{
    up = new QToolButton(this);
    down = new QToolButton(this);
    for (QToolButton* b : {up, down}) {
        b->setFocusPolicy(Qt::NoFocus);
        // A button held down keeps emitting clicked, so the hook is called again for each repeat.
        b->setAutoRepeat(true);
        b->setAutoRaise(false);
    }
    QObject::connect(up, &QToolButton::clicked, this, [hooks, hwnd] {
        if (hooks->spinClick) hooks->spinClick(hwnd, true);
    });
    QObject::connect(down, &QToolButton::clicked, this, [hooks, hwnd] {
        if (hooks->spinClick) hooks->spinClick(hwnd, false);
    });
    setFocusPolicy(Qt::NoFocus);
    // Also gives the buttons their first arrows and places.
    SetHorizontal(false);
}

void SpinWidget::SetHorizontal(bool horizontal)
{
    m_horizontal = horizontal;
    up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    Layout();
}

void SpinWidget::resizeEvent(QResizeEvent*)
{
    Layout();
}

// The second button takes the odd pixel, so no gap is left: a width of 17 is split into 8 and 9.
// Side by side, down is on the left; stacked, up is on top.
void SpinWidget::Layout()
{
    const int w = width(), h = height();
    if (m_horizontal) {
        down->setGeometry(0, 0, w / 2, h);
        up->setGeometry(w / 2, 0, w - w / 2, h);
    } else {
        up->setGeometry(0, 0, w, h / 2);
        down->setGeometry(0, h / 2, w, h - h / 2);
    }
}

// ---- tab control ------------------------------------------------------------------------------
TabBarWidget::TabBarWidget(Hooks* hooks, HWND hwnd, QWidget* parent) : QTabBar(parent), m_hooks(hooks), m_hwnd(hwnd)
{
    setFocusPolicy(Qt::NoFocus);
    setDrawBase(false);
    setExpanding(false);
}

// Without the base handler a click does not switch tabs by itself; the hook only learns which tab
// was hit. tabAt() gives -1 beside the tabs, and such a click is dropped.
void TabBarWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    const int index = tabAt(e->position().toPoint());
    if (index >= 0 && m_hooks->tabClick) m_hooks->tabClick(m_hwnd, index);
}

void TabBarWidget::wheelEvent(QWheelEvent* e)
{
    e->ignore();
}

void TabBarWidget::paintEvent(QPaintEvent* e)
{
    QTabBar::paintEvent(e);
    const int current = currentIndex();
    // The bar takes no focus itself; its parent does, so the parent's focus decides whether the
    // current tab gets a focus mark.
    if (current < 0 || !parentWidget() || !parentWidget()->hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = tabRect(current).adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
}

TabCtrlWidget::TabCtrlWidget(Hooks* hooks, HWND hwnd, QWidget* parent) : QWidget(parent)
{
    bar = new TabBarWidget(hooks, hwnd, this);
    setFocusPolicy(Qt::ClickFocus);
}

void TabCtrlWidget::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // The bar paints the focus mark from this widget's focus, so it must be repainted when that
    // changes.
    bar->update();
}

void TabCtrlWidget::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    bar->update();
}

void TabCtrlWidget::resizeEvent(QResizeEvent*)
{
    bar->setGeometry(2, 0, std::max(0, width() - 4), bar->sizeHint().height());
}

void TabCtrlWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    // The frame starts one pixel above the bar's lower edge so that the two overlap: a bar 24 high
    // puts it at y = 23.
    const int top = bar->sizeHint().height() - 1;
    opt.rect = QRect(0, top, width(), height() - top);
    opt.shape = QTabBar::RoundedNorth;
    opt.tabBarSize = bar->sizeHint();
    opt.tabBarRect = bar->geometry();
    opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

// ---- IP address -------------------------------------------------------------------------------
IPWidget::IPWidget(Hooks* hooks, HWND hwnd, QWidget* parent) : QFrame(parent), m_hooks(hooks), m_hwnd(hwnd)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::ClickFocus);
    // Labels rather than line edits: they centre a number in a narrow field without scrolling,
    // and the layer edits the fields anyway.
    for (int i = 0; i < 4; ++i) {
        fields[i] = new QLabel(this);
        fields[i]->setObjectName(QStringLiteral("ipField%1").arg(i));
        fields[i]->setAlignment(Qt::AlignCenter);
        fields[i]->setTextFormat(Qt::PlainText);
        fields[i]->setFocusPolicy(Qt::NoFocus);
        // Clicks land on the labels, so the filter catches them there and can tell which field was
        // hit.
        fields[i]->installEventFilter(this);
        if (i < 3) {
            m_dots[i] = new QLabel(QStringLiteral("."), this);
            m_dots[i]->setAlignment(Qt::AlignCenter);
        }
    }
}

void IPWidget::resizeEvent(QResizeEvent*)
{
    const QRect r = contentsRect();
    const int dot = std::max(4, fontMetrics().horizontalAdvance(QLatin1Char('.')) + 2);
    // Division leaves up to 3 pixels over, and x centres the row: 120 wide with dots of 6 gives
    // fields of 25, and the row starts 1 pixel in.
    const int field = std::max(0, (r.width() - 3 * dot) / 4);
    int x = r.left() + (r.width() - 4 * field - 3 * dot) / 2;
    for (int i = 0; i < 4; ++i) {
        fields[i]->setGeometry(x, r.top(), field, r.height());
        x += field;
        if (i < 3) {
            m_dots[i]->setGeometry(x, r.top(), dot, r.height());
            x += dot;
        }
    }
}

// Presses and double clicks are reported with the field's index, 0 to 3. They are consumed even
// when no hook is set, as are releases, moves and context menus, so the labels do not handle them.
bool IPWidget::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 4; ++i)
            if (watched == fields[i] && m_hooks->ipFieldClick) m_hooks->ipFieldClick(m_hwnd, i);
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove || e->type() == QEvent::ContextMenu)
        return true;
    return QFrame::eventFilter(watched, e);
}

// ---- animation --------------------------------------------------------------------------------
AnimWidget::AnimWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_timer.setInterval(100);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        // Eight steps of 100 ms make one round last 0.8 seconds.
        m_phase = (m_phase + 1) % 8;
        update();
    });
}

void AnimWidget::SetPlaying(bool playing, bool open)
{
    m_open = open;
    // The timer is touched only on a change, so a repeated call does not restart its interval.
    // m_phase is kept, so playing resumes at the dot where it stopped.
    if (playing != m_playing) {
        m_playing = playing;
        if (playing)
            m_timer.start();
        else
            m_timer.stop();
    }
    update();
}

void AnimWidget::paintEvent(QPaintEvent*)
{
    if (!m_open) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double radius = side * 0.35;
    // At a side of 100 the dots have radius 9 on a circle of 35 and reach 44 from the centre,
    // within the 50 available. Below a side of about 22 they stay at 2, so they remain visible.
    const double dot = std::max(2.0, side * 0.09);
    const QPointF c(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees starting at the right; y grows downwards, so the bright dot runs
        // clockwise and i = 2 is at the bottom.
        const double a = i * 3.14159265358979 / 4.0;
        const QPointF at(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
        QColor col = palette().color(QPalette::WindowText);
        col.setAlpha((m_playing && i == m_phase) ? 255 : 70);
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawEllipse(at, dot, dot);
    }
}

StatusBarWidget::StatusBarWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Fills the ground around the pane labels, which need not cover the whole bar.
    setAutoFillBackground(true);
}

}  // namespace rkqt

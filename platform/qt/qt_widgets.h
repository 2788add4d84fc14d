// The widget classes the presentation uses for the layer's windows. Each one only shows state
// and reports the user's mouse actions to the presentation (qt_presentation.cpp); keys are taken
// off every mirrored widget by the presentation's event filter before Qt could act on them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/msgloop.h"

namespace rkqt {

// What a widget tells the presentation.
struct Hooks {
    std::function<void(HWND, QSize)> clientResized;  // user resized a window's client area
    std::function<void(HWND, QPoint)> moved;         // user moved a window (its frame's top left)
    std::function<void(HWND)> close;                 // the close box
    std::function<void(HWND, bool)> minimized;       // an MDI child's minimise / restore button
    std::function<void(HWND)> windowState;            // a top-level window maximised, minimised or restored
    // Mouse in an edit: kind 0 press, 1 drag, 2 release; pos in widget pixels; index = character
    // under the pointer by Qt's own layout, -1 when unknown.
    std::function<void(HWND, int, QPoint, int)> editMouse;
    std::function<void(HWND, bool)> spinClick;  // up arrow = true
    std::function<void(HWND, int)> tabClick;
    std::function<void(HWND, int)> ipFieldClick;
    std::function<void(HWND, QPoint)> systemMenu;  // right click on a window's own background
};

// A top-level window: optional menu bar on top, the client area below it.
class TopLevelWindow : public QWidget {
public:
    TopLevelWindow(Hooks* hooks, HWND hwnd, QWidget* owner, Qt::WindowFlags flags);
    QWidget* client = nullptr;
    QMenuBar* menuBar = nullptr;
    int MenuHeight(int width) const;
    // Sizes the window so that its client area gets size s (fixed when !resizable).
    void SetClientSize(QSize s, bool resizable);
    void Relayout();
    bool reportResize = true;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    Hooks* m_hooks;
    HWND m_hwnd;
};

// A plain container (views, pages, the client of an MDI child frame).
class ClientFrame : public QFrame {
public:
    ClientFrame(Hooks* hooks, HWND hwnd, QWidget* parent);
    bool reportResize = false;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Hooks* m_hooks;
    HWND m_hwnd;
};

// The work area. Its bars cover the document windows and the view together, as they lie now:
// they reach as far beyond each edge of the view as some window does, and no further. Qt counts
// its range from wherever its value stood and keeps that origin as windows move and the area is
// resized, so its bars kept empty space and its own corrections of the value moved the windows
// behind the program's back. Here the value goes back to 0, the view itself, as soon as a scroll
// of the user's is done, and nothing moves for that; at 0 Qt's range is the windows and the view.
class MdiArea : public QMdiArea {
public:
    explicit MdiArea(QWidget* parent);

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    void MeasureFromTheView();
    bool m_measuring = false;
};

class MdiSub : public QMdiSubWindow {
public:
    MdiSub(Hooks* hooks, HWND hwnd);
    bool reportMoves = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    // A window of fixed size lets go of its size while minimised, so that only its title bar
    // shows, and takes it back when restored.
    void changeEvent(QEvent* e) override;

private:
    Hooks* m_hooks;
    HWND m_hwnd;
    QSize m_fixedBeforeMinimise;
};

class EditWidget : public QLineEdit {
public:
    EditWidget(Hooks* hooks, HWND hwnd, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    Hooks* m_hooks;
    HWND m_hwnd;
};

// A multi-line edit. Its lines stand as far apart as the layer lays them out (the height of the
// edit's character cell), so a line is where the program expects it, and labels placed beside
// the lines by dialog units stay beside them.
class MultiEditWidget : public QTextEdit {
public:
    MultiEditWidget(Hooks* hooks, HWND hwnd, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    Hooks* m_hooks;
    HWND m_hwnd;
};

// Check boxes and radios take a click anywhere in their rectangle, as the layer's buttons do
// (Qt's own take it only on the indicator and the text).
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A group box as the dialog templates place their controls in it: the frame's top line runs
// through the middle of the caption's height and the caption stands on it, at the left, with a
// small gap on each side. (Styles that put the caption above the frame push the line down onto
// the first row of controls.)
class GroupBoxWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A static text control. It draws the whole lines of its text that fit its height, wrapped at
// words as a label wraps them, and where text is left out the last line shown ends in "…"; a line
// (a single word, a file name) wider than the control is cut short with "…" as well. So no line
// is drawn cut through by the bottom edge, and none runs past the right one. A text that fits is
// drawn exactly as a plain label draws it. The full text is kept and laid out again when the
// size, the font or the frame changes; while part of it is left out, it is the tooltip.
class StaticTextWidget : public QLabel {
public:
    explicit StaticTextWidget(QWidget* parent);
    // Plain text; what is drawn is QLabel::text().
    void SetFullText(const QString& text);
    const QString& FullText() const { return m_full; }
    // Where the text is drawn: the contents less the label's margin and, in a frame, its indent.
    QRect TextRect() const;
    // The size the full text takes, wrapped at words at the width of TextRect(). Where it is
    // wider or higher than TextRect(), part of the text is left out.
    QSize NeededSize() const;

protected:
    // A new size, font, style or frame lays the text out again.
    bool event(QEvent* e) override;

private:
    // Chooses what is drawn of the full text in the size, font, frame and alignment the label has
    // now (the alignment is set before the text: it sends no event).
    void Relayout();
    QString m_full;
};

class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // The wheel would change the selection behind the layer's back.
    void wheelEvent(QWheelEvent* e) override;
};

// Up-down arrows beside (not inside) their buddy, like the layer's spin control.
class SpinWidget : public QWidget {
public:
    SpinWidget(Hooks* hooks, HWND hwnd, QWidget* parent);
    void SetHorizontal(bool horizontal);
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Layout();
    bool m_horizontal = false;
};

class TabBarWidget : public QTabBar {
public:
    TabBarWidget(Hooks* hooks, HWND hwnd, QWidget* parent);

protected:
    // The layer decides the selection: a click only reports the tab.
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    // The control around the bar holds the focus; its current tab shows it.
    void paintEvent(QPaintEvent* e) override;

private:
    Hooks* m_hooks;
    HWND m_hwnd;
};

// Tabs along the top and the pane below them; the pages are sibling windows laid over it.
class TabCtrlWidget : public QWidget {
public:
    TabCtrlWidget(Hooks* hooks, HWND hwnd, QWidget* parent);
    TabBarWidget* bar = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class IPWidget : public QFrame {
public:
    IPWidget(Hooks* hooks, HWND hwnd, QWidget* parent);
    QLabel* fields[4] = {};  // object names "ipField0" .. "ipField3"

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Hooks* m_hooks;
    HWND m_hwnd;
    QLabel* m_dots[3] = {};
};

// The busy indicator of an animation control: a ring of dots, one lit, turning while it plays.
class AnimWidget : public QWidget {
public:
    explicit AnimWidget(QWidget* parent);
    void SetPlaying(bool playing, bool open);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QTimer m_timer;
    int m_phase = 0;
    bool m_playing = false;
    bool m_open = false;
};

class StatusBarWidget : public QWidget {
public:
    explicit StatusBarWidget(QWidget* parent);
    std::vector<QLabel*> panes;
};

}  // namespace rkqt

// What the files of the Qt presentation share: the mirror of each layer window (Item), the
// presentation's state and the small conversions every part uses. Private to platform/qt/.
#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/framework.h"
#include "platform/qt/qt_presentation.h"
#include "platform/qt/qt_widgets.h"
#include "platform/wnd_impl.h"

namespace rkqt {

extern QtPresentation* g_instance;

extern const char* const kHwndProperty;

QString ToQ(const char* s);
QString ToQ(const CString& s);
QByteArray FromQ(const QString& s);
QString WithoutMnemonic(const QString& s);

enum class WKind {
    TopLevel,
    MdiChild,
    MdiArea,
    Container,
    Edit,
    MultiEdit,
    PushButton,
    CheckBox,
    Radio,
    GroupBox,
    Combo,
    Static,
    Icon,
    Spin,
    Tab,
    Progress,
    IPAddress,
    Animate,
    StatusBar,
};

bool IsLeafControl(WKind k);
WKind KindOf(const CWnd::Impl* im);

// The program's own icon, drawn at size; the picture of an icon resource by its description.
QPixmap ProgramIcon(int size);
QPixmap IconPicture(const CString& description, int size);

}  // namespace rkqt

using namespace rkqt;

// The mirror of one layer window.
struct Item {
    HWND hwnd = nullptr;
    WKind kind = WKind::Container;
    QPointer<QWidget> outer;                 // placed into the parent's client (window, subwindow, control)
    QPointer<QWidget> client;                // where the children go
    QPoint clientOffset;                     // of the layer's client origin inside the window rectangle
    std::map<HMENU, QPointer<QMenu>> menus;  // top-level windows: the popups of the menu bar
};

class InputFilter;

struct QtPresentation::State {
    QtPresentation* self = nullptr;
    Hooks hooks;
    std::unordered_map<HWND, Item> items;
    int syncing = 0;     // code is changing widgets: their signals are not the user's
    int blocking = 0;    // inside a blocking socket call: no input
    int modalBoxes = 0;  // message boxes / choosers up (focus belongs to them)
    bool menuOpening = false;
    int openMenus = 0;
    bool barDirty = false;
    std::atomic<bool> woken{false};
    QTimer waitTimer;
    bool waitCursorShown = false;
    std::map<std::pair<long, long>, QFont> fonts;
    InputFilter* filter = nullptr;
    bool installed = false;

    Item* Find(HWND h)
    {
        auto it = items.find(h);
        return it == items.end() ? nullptr : &it->second;
    }
    Item* Find(const CWnd* w) { return w ? Find(w->GetSafeHwnd()) : nullptr; }
    bool InputAllowed() const { return blocking == 0; }

    QFont FontFor(CSize charSize);
    Item* Ensure(HWND h);
    void Create(HWND h, CWnd::Impl* im);
    void Drop(HWND h);
    void Recreate(HWND h);
    // The widget of each kind of window, made into item (outer, client) and shown (content).
    void MakeFrameWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im);
    void MakeEditWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im);
    void MakeButtonWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im);
    void MakeComboWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im);
    void MakeStaticWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im);
    void MakeCommonWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im);
    void MakeStatusBarWidget(Item& item, Item* parent, QWidget* pw, HWND h, CWnd::Impl* im);
    void ShowFrameContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text);
    void ShowEditContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text);
    void ShowButtonContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text);
    void ShowComboContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text);
    void ShowStaticContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text);
    void ShowCommonContent(Item& it, CWnd* w, CWnd::Impl* im, const QString& text);
    QPoint ParentOffset(const Item& it);
    void SyncGeometry(Item& it);
    void SyncState(Item& it);
    void SyncContent(Item& it);
    void SyncAll(Item& it);
    void SyncStyleFlags(Item& it);
    void SyncChildrenGeometry(HWND parent);
    void SyncEditSelection(Item& it, CWnd::Impl* im);
    void SyncStatusBar(Item& it);
    void SyncFocus();
    void SyncMdiActive(Item& area);
    void SyncMdiStacking(CMDIFrameWnd* main);
    void AfterInput(HWND before);

    // Menus of a top-level window.
    Item* TopItemOf(CWnd* frame);
    void BuildMenuBar(Item& top);
    QMenu* MenuFor(Item& top, CMenu* popup);
    void FillMenu(HWND frame, QMenu* qm, CMenu* cm);
    // The program's own commands of a window's system menu as a popup at a screen point.
    void ShowSystemMenu(HWND frame, QPoint at);

    // Mouse and key input.
    HWND MirroredOf(QWidget* w, bool controlsOnly);
    bool OnKeyPress(QKeyEvent* e);
    bool OnMenuMouse(QWidget* w, QMouseEvent* e);
    bool OnWindowKey(QObject* window, QKeyEvent* e);
    void OnInputMethod(QInputMethodEvent* e);
    void OnFocusIn(QWidget* w, Qt::FocusReason reason);
    void OnEditMouse(HWND h, int kind, QPoint pos, int index);
    void OnUserResized(HWND h, QSize client);
    void OnUserMoved(HWND h, QPoint pos);
    void OnWindowState(HWND h);
    void TakeUserGeometry(HWND h);
    // Applies what the user did to windows (all of them, or only one) that the layer has not yet.
    void ApplyPendingGeometry(HWND only = nullptr);
    void TakeWindowState(HWND h);
    void OnClose(HWND h);

    QWidget* DialogParent();
    void RunModal(const std::function<bool()>& done, LoopWait::Kind kind);
    int dragAnchor = -1;
    // What the user did to windows during a blocking read: new places and client sizes (a window
    // listed with neither changed its state, which is read from the widget when it is applied).
    struct PendingGeometry {
        std::optional<QPoint> pos;
        std::optional<QSize> client;
    };
    std::map<HWND, PendingGeometry> pendingGeometry;
    bool geometryTimerSet = false;
    HWND followingWindowManager = nullptr;  // a top-level window taking the state its window manager gave it
    // A press on the menu bar whose button is still down, and whether the pointer has been dragged
    // in its menu since (the time of the last move seen there).
    bool barPressHeld = false;
    bool menuDragged = false;
    quint64 menuMoveTime = 0;
    // Where each key was last pressed afresh, and the time of its last release (a repeat comes as
    // a release and a press with one time).
    struct KeyHeld {
        QPointer<QObject> pressedIn;
        quint64 releaseTime = 0;
    };
    std::map<int, KeyHeld> keysHeld;
};

class InputFilter : public QObject {
public:
    explicit InputFilter(QtPresentation::State* s) : m_s(s) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod: {
            // The window system's keys come to a top-level window first, which hands them on.
            if (e->type() != QEvent::InputMethod && watched->isWindowType())
                return m_s->OnWindowKey(watched, static_cast<QKeyEvent*>(e));
            if (!watched->isWidgetType() || QApplication::activePopupWidget()) return false;
            QWidget* w = static_cast<QWidget*>(watched);
            // The menu bar's own keyboard navigation (after Alt) stays Qt's.
            if (qobject_cast<QMenuBar*>(w) || !m_s->MirroredOf(w, false)) return false;
            if (e->type() == QEvent::KeyPress) return m_s->OnKeyPress(static_cast<QKeyEvent*>(e));
            if (e->type() == QEvent::InputMethod) m_s->OnInputMethod(static_cast<QInputMethodEvent*>(e));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return watched->isWidgetType() && m_s->OnMenuMouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(e));
        case QEvent::FocusIn:
            if (watched->isWidgetType())
                m_s->OnFocusIn(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(e)->reason());
            return false;
        default: return false;
        }
    }

private:
    QtPresentation::State* m_s;
};

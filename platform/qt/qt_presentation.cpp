#include "platform/qt/qt_presentation.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <clocale>
#include <map>
#include <unordered_map>

#include "platform/framework.h"
#include "platform/qt/qt_widgets.h"
#include "platform/wnd_impl.h"

using platform_detail::ImplOf;
using namespace rkqt;

namespace {

QtPresentation* g_instance = nullptr;

const char* const kHwndProperty = "rk_hwnd";

// Texts of the layer are UTF-8; a text that is not (bytes from elsewhere) is shown as Latin-1.
QString ToQ(const char* s)
{
    if (!s) return QString();
    QString out = QString::fromUtf8(s);
    if (out.contains(QChar::ReplacementCharacter) && !QByteArray(s).contains("\xEF\xBF\xBD"))
        out = QString::fromLatin1(s);
    return out;
}
QString ToQ(const CString& s)
{
    return ToQ(s.GetString());
}
QByteArray FromQ(const QString& s)
{
    return s.toUtf8();
}

// A static shows '&' as the underline of the next letter; Qt labels without a buddy would show
// the ampersand itself.
QString WithoutMnemonic(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&')) {
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) out += QLatin1Char('&'), ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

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

bool IsLeafControl(WKind k)
{
    return k != WKind::TopLevel && k != WKind::MdiChild && k != WKind::MdiArea && k != WKind::Container &&
           k != WKind::StatusBar;
}

WKind KindOf(const CWnd::Impl* im)
{
    switch (im->kind) {
    case WndKind::Edit: return (im->style & ES_MULTILINE) ? WKind::MultiEdit : WKind::Edit;
    case WndKind::Button:
        switch (im->style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return WKind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return WKind::Radio;
        case BS_GROUPBOX: return WKind::GroupBox;
        default: return WKind::PushButton;
        }
    case WndKind::Combo: return WKind::Combo;
    case WndKind::Static: return ((im->style & 0x1F) == SS_ICON) ? WKind::Icon : WKind::Static;
    case WndKind::Spin: return WKind::Spin;
    case WndKind::Tab: return WKind::Tab;
    case WndKind::Progress: return WKind::Progress;
    case WndKind::IPAddress: return WKind::IPAddress;
    case WndKind::Animate: return WKind::Animate;
    case WndKind::StatusBar: return WKind::StatusBar;
    case WndKind::MDIClient: return WKind::MdiArea;
    case WndKind::Generic: break;
    }
    if (!(im->style & WS_CHILD) || !im->parent) return WKind::TopLevel;
    if (const CWnd::Impl* parent = ImplOf(im->parent); parent && parent->kind == WndKind::MDIClient)
        return WKind::MdiChild;
    return WKind::Container;
}

// The layer's key code (VK_...) and character of a Qt key press (US layout for the punctuation
// keys).
struct KeyCode {
    UINT vk = 0;
    UINT ch = 0;
};

KeyCode ConvertKey(const QKeyEvent* e)
{
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    KeyCode out;
    const QString text = e->text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F) out.ch = text[0].unicode();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        out.vk = 'A' + (k - Qt::Key_A);
        if (ctrl) out.ch = out.vk - 'A' + 1;
        return out;
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        out.vk = keypad ? 0x60 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
        return out;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
        out.vk = VK_F1 + (k - Qt::Key_F1);
        out.ch = 0;
        return out;
    }
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return {VK_RETURN, '\r'};
    case Qt::Key_Escape: return {VK_ESCAPE, 0x1B};
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return {VK_TAB, '\t'};
    case Qt::Key_Backspace: return {VK_BACK, '\b'};
    case Qt::Key_Space: return {VK_SPACE, ' '};
    case Qt::Key_Delete: return {VK_DELETE, 0};
    case Qt::Key_Insert: return {VK_INSERT, 0};
    case Qt::Key_Left: return {VK_LEFT, 0};
    case Qt::Key_Right: return {VK_RIGHT, 0};
    case Qt::Key_Up: return {VK_UP, 0};
    case Qt::Key_Down: return {VK_DOWN, 0};
    case Qt::Key_Home: return {VK_HOME, 0};
    case Qt::Key_End: return {VK_END, 0};
    case Qt::Key_PageUp: return {VK_PRIOR, 0};
    case Qt::Key_PageDown: return {VK_NEXT, 0};
    case Qt::Key_Minus:
    case Qt::Key_Underscore: out.vk = keypad ? VK_SUBTRACT : VK_OEM_MINUS; return out;
    case Qt::Key_Period:
    case Qt::Key_Greater: out.vk = keypad ? VK_DECIMAL : VK_OEM_PERIOD; return out;
    case Qt::Key_Comma:
    case Qt::Key_Less: out.vk = 0xBC; return out;
    case Qt::Key_Plus:
    case Qt::Key_Equal: out.vk = keypad ? 0x6B : 0xBB; return out;
    case Qt::Key_Asterisk: out.vk = keypad ? 0x6A : 0; return out;
    case Qt::Key_Slash:
    case Qt::Key_Question: out.vk = keypad ? 0x6F : 0xBF; return out;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: out.vk = 0xBA; return out;
    default:
        out.vk = 0;  // typed as a character when it makes one
        return out;
    }
}

UINT ResultOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    default: return IDCANCEL;
    }
}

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

}  // namespace

// ---- state ------------------------------------------------------------------------------------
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
    void AfterInput(HWND before);

    // Menus of a top-level window.
    Item* TopItemOf(CWnd* frame);
    void BuildMenuBar(Item& top);
    QMenu* MenuFor(Item& top, CMenu* popup);
    void FillMenu(HWND frame, QMenu* qm, CMenu* cm);

    // Mouse and key input.
    HWND MirroredOf(QWidget* w, bool controlsOnly);
    bool OnKeyPress(QKeyEvent* e);
    void OnInputMethod(QInputMethodEvent* e);
    void OnFocusIn(QWidget* w, Qt::FocusReason reason);
    void OnEditMouse(HWND h, int kind, QPoint pos, int index);
    void OnUserResized(HWND h, QSize client);
    void OnUserMoved(HWND h, QPoint pos);
    void OnClose(HWND h);

    QWidget* DialogParent();
    void RunModal(const std::function<bool()>& done, LoopWait::Kind kind);
    int dragAnchor = -1;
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
            if (!watched->isWidgetType() || QApplication::activePopupWidget()) return false;
            QWidget* w = static_cast<QWidget*>(watched);
            // The menu bar's own keyboard navigation (after Alt) stays Qt's.
            if (qobject_cast<QMenuBar*>(w) || !m_s->MirroredOf(w, false)) return false;
            if (e->type() == QEvent::KeyPress) return m_s->OnKeyPress(static_cast<QKeyEvent*>(e));
            if (e->type() == QEvent::InputMethod) m_s->OnInputMethod(static_cast<QInputMethodEvent*>(e));
            return true;
        }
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

// ---- fonts ------------------------------------------------------------------------------------
// The templates were laid out for an 8-point font whose average character the layer knows
// (charSize). The desktop's sans-serif font is used at the largest size whose average character
// still fits in that cell, so texts fit the controls the templates size for them.
QFont QtPresentation::State::FontFor(CSize charSize)
{
    const auto key = std::make_pair(charSize.cx, charSize.cy);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    base.setStyleHint(QFont::SansSerif);
    QFont chosen = base;
    for (int px = 24; px >= 6; --px) {
        QFont f = base;
        f.setPixelSize(px);
        QFontMetrics fm(f);
        const int avg =
            (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
        chosen = f;
        if (avg <= charSize.cx && fm.height() <= charSize.cy) break;
    }
    fonts[key] = chosen;
    return chosen;
}

// ---- creation ---------------------------------------------------------------------------------
Item* QtPresentation::State::Ensure(HWND h)
{
    if (!h) return nullptr;
    if (Item* it = Find(h)) return it;
    CWnd::Impl* im = ImplOf(h);
    if (!im || im->destroying) return nullptr;
    Create(h, im);
    return Find(h);
}

void QtPresentation::State::Create(HWND h, CWnd::Impl* im)
{
    const WKind kind = KindOf(im);
    Item* parent = nullptr;
    if (kind != WKind::TopLevel) {
        parent = Ensure(im->parent);
        if (!parent || !parent->client) return;
    }
    QWidget* pw = parent ? parent->client.data() : nullptr;
    Item item;
    item.hwnd = h;
    item.kind = kind;
    ++syncing;
    switch (kind) {
    case WKind::TopLevel: {
        QWidget* owner = nullptr;
        if (im->parent) {
            HWND top = im->parent;
            while (CWnd::Impl* p = ImplOf(top)) {
                if (!p->parent || !(p->style & WS_CHILD)) break;
                top = p->parent;
            }
            if (Item* o = Ensure(top)) owner = o->outer;
        }
        const bool dialog = im->isDialog || owner;
        auto* tw = new TopLevelWindow(&hooks, h, owner, dialog ? Qt::Dialog : Qt::Window);
        tw->setFont(FontFor(im->charSize));
        tw->setWindowIcon(QIcon(ProgramIcon(32)));
        item.outer = tw;
        item.client = tw->client;
        break;
    }
    case WKind::MdiChild: {
        auto* area = qobject_cast<QMdiArea*>(parent->outer.data());
        auto* sub = new MdiSub(&hooks, h);
        auto* cl = new ClientFrame(&hooks, h, nullptr);
        sub->setWidget(cl);
        sub->setWindowIcon(QIcon(ProgramIcon(16)));
        if (area) {
            QSignalBlocker block(area);
            area->addSubWindow(sub);
        }
        item.outer = sub;
        item.client = cl;
        break;
    }
    case WKind::MdiArea: {
        auto* area = new QMdiArea(pw);
        area->setActivationOrder(QMdiArea::CreationOrder);
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [this, h](QMdiSubWindow* sub) {
            if (syncing || !sub) return;
            Item* a = Find(h);
            const HWND frameH = reinterpret_cast<HWND>(sub->property(kHwndProperty).value<quintptr>());
            CWnd* frame = CWnd::FromHandle(frameH);
            CWnd* client = CWnd::FromHandle(h);
            if (!a || !frame || !client) return;
            CWnd* main = client->GetParent();
            CMDIChildWnd* active = nullptr;
            if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
                active = static_cast<CMDIFrameWnd*>(main)->MDIGetActive();
            if (active != frame && InputAllowed()) {
                HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
                AfxUserActivateFrame(frame);
                AfterInput(before);
            }
            if (Item* again = Find(h)) SyncMdiActive(*again);
        });
        item.outer = area;
        item.client = area->viewport();
        break;
    }
    case WKind::Container: {
        auto* f = new ClientFrame(&hooks, h, pw);
        item.outer = f;
        item.client = f;
        break;
    }
    case WKind::Edit: {
        auto* e = new EditWidget(&hooks, h, pw);
        e->setFocusPolicy(Qt::ClickFocus);
        item.outer = item.client = e;
        break;
    }
    case WKind::MultiEdit: {
        auto* e = new MultiEditWidget(&hooks, h, pw);
        e->setFocusPolicy(Qt::ClickFocus);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        item.outer = item.client = e;
        break;
    }
    case WKind::PushButton:
    case WKind::CheckBox:
    case WKind::Radio: {
        QAbstractButton* b = nullptr;
        if (kind == WKind::PushButton) {
            auto* pb = new QPushButton(pw);
            pb->setAutoDefault(false);
            b = pb;
        } else if (kind == WKind::CheckBox) {
            b = new CheckWidget(pw);
        } else {
            auto* rb = new RadioWidget(pw);
            rb->setAutoExclusive(false);
            b = rb;
        }
        b->setFocusPolicy(Qt::ClickFocus);
        QObject::connect(b, &QAbstractButton::clicked, b, [this, h] {
            CWnd* w = CWnd::FromHandle(h);
            if (w && InputAllowed()) {
                HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
                AfxUserClickButton(w);
                AfterInput(before);
            }
            if (Item* it = Find(h)) SyncContent(*it);  // Qt toggled its own check: show the layer's again
        });
        item.outer = item.client = b;
        break;
    }
    case WKind::GroupBox: {
        auto* g = new QGroupBox(pw);
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setFocusPolicy(Qt::NoFocus);
        item.outer = item.client = g;
        break;
    }
    case WKind::Combo: {
        auto* c = new ComboWidget(pw);
        c->setFocusPolicy(Qt::ClickFocus);
        c->setInsertPolicy(QComboBox::NoInsert);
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
    case WKind::StatusBar: item.outer = item.client = new StatusBarWidget(pw); break;
    }
    if (!item.outer) {
        --syncing;
        return;
    }
    item.outer->setProperty(kHwndProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
    if (item.client && item.client != item.outer)
        item.client->setProperty(kHwndProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
    // Backgrounds first: what lies under the other controls must not cover them.
    if (kind == WKind::GroupBox || kind == WKind::Tab) item.outer->lower();
    Item& stored = items[h] = item;
    SyncAll(stored);
    --syncing;
}

void QtPresentation::State::Drop(HWND h)
{
    auto it = items.find(h);
    if (it == items.end()) return;
    QPointer<QWidget> outer = it->second.outer;
    const WKind kind = it->second.kind;
    items.erase(it);
    if (!outer) return;
    ++syncing;
    if (kind == WKind::MdiChild) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(outer.data()))
            if (QMdiArea* area = sub->mdiArea()) {
                QSignalBlocker block(area);
                area->removeSubWindow(sub);
            }
    }
    outer->hide();
    outer->setProperty(kHwndProperty, QVariant());
    outer->deleteLater();
    --syncing;
}

void QtPresentation::State::Recreate(HWND h)
{
    Drop(h);
    Ensure(h);
    SyncFocus();
}

// ---- mirroring --------------------------------------------------------------------------------
QPoint QtPresentation::State::ParentOffset(const Item& it)
{
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!im) return {};
    const Item* parent = Find(im->parent);
    if (!parent || parent->kind == WKind::TopLevel || parent->kind == WKind::MdiChild || parent->kind == WKind::MdiArea)
        return {};
    return parent->clientOffset;
}

void QtPresentation::State::SyncGeometry(Item& it)
{
    CWnd* w = CWnd::FromHandle(it.hwnd);
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!w || !im || !it.outer) return;
    ++syncing;
    CRect wr, cr;
    w->GetWindowRect(&wr);
    w->GetClientRect(&cr);
    CPoint origin(0, 0);
    w->ClientToScreen(&origin);
    it.clientOffset = QPoint(origin.x - wr.left, origin.y - wr.top);
    const QSize clientSize(std::max(0L, cr.Width()), std::max(0L, cr.Height()));
    switch (it.kind) {
    case WKind::TopLevel: {
        auto* tw = static_cast<TopLevelWindow*>(it.outer.data());
        tw->reportResize = false;
        tw->SetClientSize(clientSize, (im->style & WS_THICKFRAME) != 0);
        if (!tw->isVisible()) tw->move(wr.left, wr.top);
        tw->reportResize = true;
        break;
    }
    case WKind::MdiChild: {
        auto* sub = static_cast<MdiSub*>(it.outer.data());
        sub->reportMoves = false;
        if (auto* cf = dynamic_cast<ClientFrame*>(sub->widget())) cf->reportResize = false;
        sub->ensurePolished();
        const QMargins m = sub->contentsMargins();
        const QSize total(clientSize.width() + m.left() + m.right(), clientSize.height() + m.top() + m.bottom());
        if (im->style & WS_THICKFRAME) {
            sub->setMinimumSize(0, 0);
            sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            sub->setGeometry(QRect(QPoint(im->rect.left, im->rect.top), total));
        } else {
            sub->setFixedSize(total);
            sub->move(im->rect.left, im->rect.top);
        }
        if (auto* cf = dynamic_cast<ClientFrame*>(sub->widget())) cf->reportResize = true;
        sub->reportMoves = true;
        break;
    }
    default: {
        const QPoint po = ParentOffset(it);
        QRect r(im->rect.left + po.x(), im->rect.top + po.y(), im->rect.Width(), im->rect.Height());
        if (it.kind == WKind::Combo) {
            // A drop-down's rectangle includes its list; the closed box is one line high.
            r.setHeight(std::min(r.height(), it.outer->sizeHint().height()));
        }
        it.outer->setGeometry(r);
        break;
    }
    }
    --syncing;
}

void QtPresentation::State::SyncChildrenGeometry(HWND parent)
{
    std::vector<HWND> children;
    for (auto& [h, item] : items)
        if (CWnd::Impl* im = ImplOf(h); im && im->parent == parent) children.push_back(h);
    for (HWND h : children)
        if (Item* it = Find(h)) SyncGeometry(*it);
}

void QtPresentation::State::SyncStyleFlags(Item& it)
{
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!im || !it.outer) return;
    if (it.kind == WKind::TopLevel) {
        Qt::WindowFlags f = it.outer->windowFlags() & Qt::WindowType_Mask;
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (im->style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (im->style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
        if (im->style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
        if (f != it.outer->windowFlags()) {
            const bool visible = it.outer->isVisible();
            it.outer->setWindowFlags(f);
            if (visible) it.outer->show();
        }
    } else if (it.kind == WKind::MdiChild) {
        Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (im->style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (im->style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
        if (im->style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
        if (f != it.outer->windowFlags()) {
            const bool visible = it.outer->isVisible();
            it.outer->setWindowFlags(f);
            if (visible) it.outer->show();
        }
    }
}

void QtPresentation::State::SyncState(Item& it)
{
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!im || !it.outer) return;
    ++syncing;
    // A top-level window is disabled while a modal dialog it owns runs; Qt's modality keeps the
    // input from it already, and a disabled Qt window would grey out every control in it.
    if (it.kind != WKind::TopLevel) it.outer->setEnabled(!(im->style & WS_DISABLED));
    const bool visible = (im->style & WS_VISIBLE) != 0;
    if (it.kind == WKind::TopLevel) {
        if (visible && !it.outer->isVisible()) {
            // A modal dialog is modal from its first showing: hiding it again to change the
            // modality can leave an X window mapped a second time with no expose to follow,
            // and it never gets painted.
            if (platform_detail::InnermostModal() == it.hwnd) it.outer->setWindowModality(Qt::ApplicationModal);
            it.outer->show();
            it.outer->raise();
        } else if (!visible && it.outer->isVisible()) {
            it.outer->hide();
        }
    } else {
        it.outer->setVisible(visible);
    }
    --syncing;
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
        auto* te = static_cast<QPlainTextEdit*>(it.outer.data());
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

void QtPresentation::State::SyncContent(Item& it)
{
    CWnd* w = CWnd::FromHandle(it.hwnd);
    CWnd::Impl* im = ImplOf(it.hwnd);
    if (!w || !im || !it.outer) return;
    ++syncing;
    QSignalBlocker block(it.outer.data());
    const QString text = ToQ(im->text);
    // A control given a font of its own (SetFont) shows it at that font's proportions.
    if (IsLeafControl(it.kind)) {
        if (im->font && !im->font->m_faceName.IsEmpty()) {
            // A named face (such as a fixed-pitch one for a grid of words) at its point size.
            QFont named(ToQ(im->font->m_faceName));
            named.setPointSize(im->font->m_pointSize > 0 ? im->font->m_pointSize : 8);
            if (im->font->m_faceName.Find("Courier") >= 0) named.setStyleHint(QFont::TypeWriter);
            it.outer->setFont(named);
        } else if (CWnd::Impl* parent = ImplOf(im->parent); parent && !(parent->charSize == im->charSize)) {
            it.outer->setFont(FontFor(im->charSize));
        }
    }
    switch (it.kind) {
    case WKind::TopLevel: it.outer->setWindowTitle(text); break;
    case WKind::MdiChild: it.outer->setWindowTitle(text); break;
    case WKind::Container:
        static_cast<QFrame*>(it.outer.data())
            ->setFrameStyle((im->exStyle & WS_EX_CLIENTEDGE) ? (QFrame::StyledPanel | QFrame::Sunken)
                            : (im->style & WS_BORDER)        ? (QFrame::Box | QFrame::Plain)
                                                             : QFrame::NoFrame);
        break;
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
        auto* te = static_cast<QPlainTextEdit*>(it.outer.data());
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (te->toPlainText() != plain) te->setPlainText(plain);
        te->setReadOnly((im->style & ES_READONLY) || im->caretHidden);
        te->setAttribute(Qt::WA_InputMethodEnabled, im->imeEnabled);
        SyncEditSelection(it, im);
        break;
    }
    case WKind::PushButton: {
        auto* b = static_cast<QPushButton*>(it.outer.data());
        b->setText(text);
        b->setDefault(platform_detail::IsDefaultPush(im));
        if (im->More().buttonIcon) {
            b->setIcon(QIcon(ProgramIcon(32)));
            b->setIconSize(QSize(32, 32));
        }
        break;
    }
    case WKind::CheckBox: {
        auto* b = static_cast<QCheckBox*>(it.outer.data());
        b->setText(text);
        b->setTristate((im->style & BS_TYPEMASK) == BS_3STATE || (im->style & BS_TYPEMASK) == BS_AUTO3STATE);
        b->setCheckState(im->check == BST_CHECKED         ? Qt::Checked
                         : im->check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
        break;
    }
    case WKind::Radio: {
        auto* b = static_cast<QRadioButton*>(it.outer.data());
        b->setText(text);
        b->setChecked(im->check == BST_CHECKED);
        break;
    }
    case WKind::GroupBox: static_cast<QGroupBox*>(it.outer.data())->setTitle(text); break;
    case WKind::Combo: {
        auto* c = static_cast<QComboBox*>(it.outer.data());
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
        if (editable && c->lineEdit()) {
            QSignalBlocker b2(c->lineEdit());
            c->lineEdit()->setText(text);
            c->lineEdit()->setReadOnly(false);
        }
        break;
    }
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
    case WKind::Spin: static_cast<SpinWidget*>(it.outer.data())->SetHorizontal((im->style & UDS_HORZ) != 0); break;
    case WKind::Tab: {
        auto* t = static_cast<TabCtrlWidget*>(it.outer.data());
        QSignalBlocker b2(t->bar);
        bool same = t->bar->count() == static_cast<int>(im->More().tabs.size());
        for (int i = 0; same && i < t->bar->count(); ++i)
            same = t->bar->tabText(i) == ToQ(im->More().tabs[static_cast<size_t>(i)]);
        if (!same) {
            while (t->bar->count()) t->bar->removeTab(0);
            for (const CString& s : im->More().tabs) t->bar->addTab(ToQ(s));
        }
        t->bar->setCurrentIndex(im->More().tabSel);
        t->bar->setGeometry(2, 0, std::max(0, t->width() - 4), t->bar->sizeHint().height());
        t->update();
        break;
    }
    case WKind::Progress: {
        auto* p = static_cast<QProgressBar*>(it.outer.data());
        const int lo = std::min(im->More().progLower, im->More().progUpper),
                  hi = std::max(im->More().progLower, im->More().progUpper);
        p->setRange(lo, hi == lo ? lo + 1 : hi);
        p->setInvertedAppearance(im->More().progLower > im->More().progUpper);
        p->setOrientation((im->style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        p->setValue(std::clamp(im->More().progPos, lo, hi));
        break;
    }
    case WKind::IPAddress: {
        auto* ip = static_cast<IPWidget*>(it.outer.data());
        for (int i = 0; i < 4; ++i) {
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
    case WKind::StatusBar: SyncStatusBar(it); break;
    case WKind::MdiArea: SyncMdiActive(it); break;
    }
    --syncing;
}

void QtPresentation::State::SyncStatusBar(Item& it)
{
    CWnd* w = CWnd::FromHandle(it.hwnd);
    if (!w || !w->IsKindOf(RUNTIME_CLASS(CStatusBar)) || !it.outer) return;
    auto* bar = static_cast<CStatusBar*>(w);
    auto* sw = static_cast<StatusBarWidget*>(it.outer.data());
    const int n = std::max(0, bar->GetCount());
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
        if (l->text() != paneText) {
            l->setText(paneText);
            // Long operations set their progress text without returning to the loop.
            if (l->isVisible()) l->repaint();
        }
        l->setAlignment((i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
}

void QtPresentation::State::SyncMdiActive(Item& area)
{
    auto* qa = qobject_cast<QMdiArea*>(area.outer.data());
    CWnd* client = CWnd::FromHandle(area.hwnd);
    if (!qa || !client) return;
    CWnd* main = client->GetParent();
    if (!main || !main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return;
    CMDIChildWnd* active = static_cast<CMDIFrameWnd*>(main)->MDIGetActive();
    Item* sub = Find(active);
    if (!sub || !sub->outer || qa->activeSubWindow() == sub->outer) return;
    ++syncing;
    QSignalBlocker block(qa);
    qa->setActiveSubWindow(static_cast<QMdiSubWindow*>(sub->outer.data()));
    --syncing;
}

void QtPresentation::State::SyncAll(Item& it)
{
    SyncStyleFlags(it);
    SyncGeometry(it);
    SyncContent(it);
    SyncState(it);
    if (it.kind == WKind::TopLevel) BuildMenuBar(it);
}

void QtPresentation::State::SyncFocus()
{
    CWnd* f = CWnd::GetFocus();
    if (!f) return;
    Item* it = Find(f);
    if (!it || !it->outer) return;
    QWidget* target = it->kind == WKind::TopLevel || it->kind == WKind::MdiChild ? it->client.data() : it->outer.data();
    if (!target || target->hasFocus()) return;
    // Qt activates the document window that takes its focus. When the layer's focus stayed in a
    // document window other than the active one (a window opened from the menu while the user
    // worked in another), that must not bring the old window back over the new one.
    for (CWnd* p = f; p; p = p->GetParent()) {
        auto* child = dynamic_cast<CMDIChildWnd*>(p);
        if (!child) continue;
        CWnd* client = child->GetParent();
        auto* main = client ? dynamic_cast<CMDIFrameWnd*>(client->GetParent()) : nullptr;
        if (main && main->MDIGetActive() != child) {
            if (Item* area = Find(client)) SyncMdiActive(*area);
            return;
        }
        break;
    }
    ++syncing;
    target->setFocus(Qt::OtherFocusReason);
    QWidget* win = target->window();
    if (win && win->isVisible() && !win->isActiveWindow() && QApplication::activeWindow()) win->activateWindow();
    --syncing;
}

void QtPresentation::State::AfterInput(HWND before)
{
    if (Item* it = Find(before)) SyncContent(*it);
    if (CWnd* f = CWnd::GetFocus())
        if (Item* it = Find(f)) SyncContent(*it);
    SyncFocus();
}

// ---- menus ------------------------------------------------------------------------------------
Item* QtPresentation::State::TopItemOf(CWnd* frame)
{
    Item* it = Find(frame);
    return (it && it->kind == WKind::TopLevel) ? it : nullptr;
}

QMenu* QtPresentation::State::MenuFor(Item& top, CMenu* popup)
{
    const HMENU hm = popup->GetSafeHmenu();
    QPointer<QMenu>& slot = top.menus[hm];
    if (slot) return slot;
    auto* tw = static_cast<TopLevelWindow*>(top.outer.data());
    auto* qm = new QMenu(tw);
    const HWND frame = top.hwnd;
    QObject::connect(qm, &QMenu::aboutToShow, qm, [this, frame, hm, qm] {
        ++openMenus;
        CWnd* f = CWnd::FromHandle(frame);
        CMenu* cm = CMenu::FromHandle(hm);
        if (!f || !cm) return;
        if (InputAllowed()) {
            menuOpening = true;
            AfxUserOpenPopup(f, cm);  // update handlers run now
            menuOpening = false;
        }
        if ((cm = CMenu::FromHandle(hm)) != nullptr) FillMenu(frame, qm, cm);
    });
    QObject::connect(qm, &QMenu::aboutToHide, qm, [this, frame, qm] {
        openMenus = std::max(0, openMenus - 1);
        CWnd* f = CWnd::FromHandle(frame);
        // Only the closing of a popup of the bar ends the menu (submenus close inside it).
        Item* top = Find(frame);
        auto* tw = top ? static_cast<TopLevelWindow*>(top->outer.data()) : nullptr;
        const bool ofBar = tw && tw->menuBar && tw->menuBar->actions().contains(qm->menuAction());
        if (f && ofBar && InputAllowed()) AfxUserMenuClosed(f);
        if (openMenus == 0 && barDirty) {
            QTimer::singleShot(0, qm, [this, frame] {
                if (Item* t = Find(frame); t && openMenus == 0) BuildMenuBar(*t);
            });
        }
    });
    QObject::connect(qm, &QMenu::hovered, qm, [this, frame](QAction* a) {
        CWnd* f = CWnd::FromHandle(frame);
        if (!f || a->menu() || a->isSeparator() || !InputAllowed()) return;
        AfxUserMenuSelect(f, a->data().toUInt());
    });
    slot = qm;
    return qm;
}

void QtPresentation::State::FillMenu(HWND frame, QMenu* qm, CMenu* cm)
{
    Item* top = Find(frame);
    if (!top) return;
    qm->clear();
    const UINT n = cm->GetMenuItemCount();
    for (UINT i = 0; i < n; ++i) {
        const int pos = static_cast<int>(i);
        const UINT state = cm->GetMenuState(i, MF_BYPOSITION);
        CString text;
        cm->GetMenuString(i, text, MF_BYPOSITION);
        if (CMenu* sub = cm->GetSubMenu(pos)) {
            QMenu* sm = MenuFor(*top, sub);
            sm->setTitle(ToQ(text));
            sm->menuAction()->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
            qm->addMenu(sm);
            continue;
        }
        if (state & MF_SEPARATOR) {
            qm->addSeparator();
            continue;
        }
        const UINT id = cm->GetMenuItemID(pos);
        QAction* a = qm->addAction(ToQ(text));
        a->setData(id);
        a->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
        a->setCheckable((state & MF_CHECKED) != 0);
        a->setChecked((state & MF_CHECKED) != 0);
        QObject::connect(a, &QAction::triggered, a, [this, frame, id] {
            CWnd* f = CWnd::FromHandle(frame);
            if (!f || !InputAllowed()) return;
            HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
            AfxUserMenuCommand(f, id);
            AfterInput(before);
        });
    }
}

void QtPresentation::State::BuildMenuBar(Item& top)
{
    auto* tw = static_cast<TopLevelWindow*>(top.outer.data());
    CWnd* w = CWnd::FromHandle(top.hwnd);
    if (!tw || !w) return;
    if (openMenus > 0) {
        barDirty = true;
        return;
    }
    barDirty = false;
    CMenu* menu = w->GetMenu();
    const bool hadBar = tw->menuBar && !tw->menuBar->isHidden();
    if (!menu) {
        if (tw->menuBar) {
            tw->menuBar->clear();
            tw->menuBar->hide();
        }
    } else {
        if (!tw->menuBar) tw->menuBar = new QMenuBar(tw);
        QMenuBar* bar = tw->menuBar;
        bar->clear();
        const UINT n = menu->GetMenuItemCount();
        const HWND frame = top.hwnd;
        for (UINT i = 0; i < n; ++i) {
            const int pos = static_cast<int>(i);
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            const UINT state = menu->GetMenuState(i, MF_BYPOSITION);
            if (CMenu* sub = menu->GetSubMenu(pos)) {
                QMenu* qm = MenuFor(top, sub);
                qm->setTitle(ToQ(text));
                qm->menuAction()->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
                bar->addMenu(qm);
                // Filled now so the bar's shortcuts and a screenshot see the items; filled again
                // after the update handlers whenever it opens.
                FillMenu(frame, qm, sub);
            } else if (!(state & MF_SEPARATOR)) {
                const UINT id = menu->GetMenuItemID(pos);
                QAction* a = bar->addAction(ToQ(text));
                a->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
                QObject::connect(a, &QAction::triggered, a, [this, frame, id] {
                    CWnd* f = CWnd::FromHandle(frame);
                    if (f && InputAllowed()) AfxUserMenuCommand(f, id);
                });
            }
        }
        bar->show();
    }
    const bool hasBar = tw->menuBar && !tw->menuBar->isHidden();
    if (hadBar != hasBar) {
        SyncGeometry(top);  // the window grows or shrinks by the bar; the client area stays
    } else {
        tw->Relayout();
    }
}

// ---- user input -------------------------------------------------------------------------------
HWND QtPresentation::State::MirroredOf(QWidget* w, bool controlsOnly)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        const QVariant v = p->property(kHwndProperty);
        if (v.isValid()) {
            const HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
            Item* it = Find(h);
            if (!it) return nullptr;
            if (controlsOnly && !IsLeafControl(it->kind)) return nullptr;
            return h;
        }
        if (p->isWindow()) return nullptr;
    }
    return nullptr;
}

bool QtPresentation::State::OnKeyPress(QKeyEvent* e)
{
    if (!InputAllowed()) return true;
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return true;  // menu mnemonics are Qt's shortcuts and were handled before this
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const KeyCode k = ConvertKey(e);
    HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
    // The desktop's clipboard is the one the user means: it goes in before a paste key and
    // takes what a copy or cut key leaves.
    const bool pasteKey = (ctrl && k.vk == 'V') || (shift && !ctrl && k.vk == VK_INSERT);
    const bool copyKey = (ctrl && (k.vk == 'C' || k.vk == 'X' || k.vk == VK_INSERT)) || (shift && k.vk == VK_DELETE);
    if (pasteKey) {
        const QByteArray text = FromQ(QGuiApplication::clipboard()->text());
        platform_detail::Clipboard() = CString(text.constData());
        AfxUserKey(k.vk, k.ch, shift, ctrl);
    } else if (copyKey) {
        const CString old = platform_detail::Clipboard();
        AfxUserKey(k.vk, k.ch, shift, ctrl);
        const CString& now = platform_detail::Clipboard();
        if (!(now == old) || now.GetLength() > 0) QGuiApplication::clipboard()->setText(ToQ(now));
    } else if (k.vk) {
        AfxUserKey(k.vk, k.ch, shift, ctrl);
    } else if (k.ch >= 0x20 && k.ch < 0x7F) {
        AfxUserTypeChar(static_cast<char>(k.ch), ctrl);
    } else {
        return true;
    }
    AfterInput(before);
    return true;
}

void QtPresentation::State::OnInputMethod(QInputMethodEvent* e)
{
    if (!InputAllowed()) return;
    const QString commit = e->commitString();
    if (commit.isEmpty()) return;
    HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
    // One keystroke per character, as typing it would be; only characters the instrument's
    // texts can hold get through.
    for (QChar c : commit)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) AfxUserTypeChar(static_cast<char>(c.unicode()));
    AfterInput(before);
}

void QtPresentation::State::OnFocusIn(QWidget* w, Qt::FocusReason reason)
{
    if (syncing || modalBoxes > 0 || !InputAllowed()) return;
    const HWND h = MirroredOf(w, true);
    CWnd* wnd = CWnd::FromHandle(h);
    if (!wnd) return;
    CWnd* focus = CWnd::GetFocus();
    if (reason == Qt::MouseFocusReason) {
        if (focus != wnd) {
            HWND before = focus ? focus->GetSafeHwnd() : nullptr;
            AfxUserSetFocus(wnd);
            AfterInput(before);
        }
        return;
    }
    if (reason == Qt::ActiveWindowFocusReason) {
        // The user brought another window forward: its control takes the focus, as it would.
        if (!focus || focus->GetTopLevelParent() != wnd->GetTopLevelParent()) {
            HWND before = focus ? focus->GetSafeHwnd() : nullptr;
            AfxUserSetFocus(wnd);
            AfterInput(before);
        }
        return;
    }
    // Qt moved its focus by itself (a widget was hidden ...): show the layer's focus again.
    QTimer::singleShot(0, w, [this] { SyncFocus(); });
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

void QtPresentation::State::OnUserResized(HWND h, QSize client)
{
    if (syncing || !InputAllowed()) return;
    CWnd* w = CWnd::FromHandle(h);
    CWnd::Impl* im = ImplOf(h);
    if (!w || !im) return;
    CRect cr;
    w->GetClientRect(&cr);
    const int dw = client.width() - cr.Width(), dh = client.height() - cr.Height();
    if (dw == 0 && dh == 0) return;
    const CRect r = im->rect;
    w->MoveWindow(r.left, r.top, r.Width() + dw, r.Height() + dh);
}

void QtPresentation::State::OnUserMoved(HWND h, QPoint pos)
{
    if (syncing || !InputAllowed()) return;
    CWnd* w = CWnd::FromHandle(h);
    CWnd::Impl* im = ImplOf(h);
    if (!w || !im || (im->rect.left == pos.x() && im->rect.top == pos.y())) return;
    w->SetWindowPos(nullptr, pos.x(), pos.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void QtPresentation::State::OnClose(HWND h)
{
    CWnd* w = CWnd::FromHandle(h);
    if (!w || !InputAllowed()) return;
    AfxUserClose(w);
}

// ---- modal helpers ----------------------------------------------------------------------------
QWidget* QtPresentation::State::DialogParent()
{
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* a = QApplication::activeWindow()) return a;
    if (CWnd* main = AfxGetMainWnd())
        if (Item* it = Find(main)) return it->outer;
    return nullptr;
}

// Keeps the layer's messages, sends and timers going while a Qt dialog of the presentation is
// up, as the loop of a message box does.
void QtPresentation::State::RunModal(const std::function<bool()>& done, LoopWait::Kind kind)
{
    ++modalBoxes;
    while (!done()) {
        if (AfxPumpMessage()) continue;
        if (done()) break;
        LoopWait wait;
        wait.kind = kind;
        wait.timeoutMs = AfxIsFakeClock() ? -1 : AfxNextTimerDueInMs();
        self->WaitForWork(wait);
    }
    --modalBoxes;
}

// ---- QtPresentation ---------------------------------------------------------------------------
QtPresentation::QtPresentation() : d(std::make_unique<State>())
{
    d->self = this;
    State* s = d.get();
    d->hooks.clientResized = [s](HWND h, QSize size) { s->OnUserResized(h, size); };
    d->hooks.moved = [s](HWND h, QPoint p) { s->OnUserMoved(h, p); };
    d->hooks.close = [s](HWND h) { s->OnClose(h); };
    d->hooks.editMouse = [s](HWND h, int kind, QPoint p, int index) { s->OnEditMouse(h, kind, p, index); };
    d->hooks.spinClick = [s](HWND h, bool up) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w || !s->InputAllowed()) return;
        HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
        AfxUserClickSpin(w, up);
        s->AfterInput(before);
    };
    d->hooks.tabClick = [s](HWND h, int index) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w || !s->InputAllowed()) return;
        HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
        if (CWnd::GetFocus() != w) AfxUserSetFocus(w);
        AfxUserChooseTab(w, index);
        s->AfterInput(before);
        if (Item* it = s->Find(h)) s->SyncContent(*it);
    };
    d->hooks.ipFieldClick = [s](HWND h, int field) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w || !s->InputAllowed()) return;
        HWND before = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
        if (CWnd::GetFocus() != w) AfxUserSetFocus(w);
        if (w->IsKindOf(RUNTIME_CLASS(CIPAddressCtrl)))
            static_cast<CIPAddressCtrl*>(w)->SetFieldFocus(static_cast<WORD>(field));
        s->AfterInput(before);
    };
    d->waitTimer.setSingleShot(true);
    d->filter = new InputFilter(d.get());
}

QtPresentation::~QtPresentation()
{
    Uninstall();
    for (auto& [h, item] : d->items)
        if (item.kind == WKind::TopLevel && item.outer) delete item.outer.data();
    d->items.clear();
    delete d->filter;
}

void QtPresentation::Install()
{
    if (d->installed) return;
    d->installed = true;
    g_instance = this;
    qApp->installEventFilter(d->filter);
    // Centring and maximising in the layer use the desktop the windows are shown on.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->availableGeometry();
        AfxSetScreenRect(CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height()));
    }
    AfxAddPresenter(this);
    AfxSetUiService(this);
}

void QtPresentation::Uninstall()
{
    if (!d->installed) return;
    d->installed = false;
    AfxRemovePresenter(this);
    if (AfxGetUiService() == this) AfxSetUiService(nullptr);
    if (qApp) qApp->removeEventFilter(d->filter);
    if (g_instance == this) g_instance = nullptr;
    if (d->waitCursorShown) {
        QApplication::restoreOverrideCursor();
        d->waitCursorShown = false;
    }
}

QtPresentation* QtPresentation::Instance()
{
    return g_instance;
}

QWidget* QtPresentation::WidgetOf(const CWnd* wnd) const
{
    Item* it = d->Find(wnd);
    return it ? it->outer.data() : nullptr;
}

QWidget* QtPresentation::ClientWidgetOf(const CWnd* wnd) const
{
    Item* it = d->Find(wnd);
    return it ? it->client.data() : nullptr;
}

void QtPresentation::WindowCreated(CWnd* wnd)
{
    if (wnd) d->Ensure(wnd->GetSafeHwnd());
}

void QtPresentation::WindowDestroyed(CWnd* wnd)
{
    if (!wnd) return;
    const HWND h = wnd->GetSafeHwnd();
    // Children go with their parent.
    std::vector<HWND> gone{h};
    for (size_t i = 0; i < gone.size(); ++i)
        for (auto& [ch, item] : d->items)
            if (CWnd::Impl* im = ImplOf(ch); im && im->parent == gone[i] && ch != gone[i])
                if (std::find(gone.begin(), gone.end(), ch) == gone.end()) gone.push_back(ch);
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) d->Drop(*it);
}

void QtPresentation::WindowMoved(CWnd* wnd)
{
    Item* it = d->Find(wnd);
    if (!it) {
        WindowCreated(wnd);
        return;
    }
    d->SyncGeometry(*it);
    // A moved window's own client offset may change the place of its children.
    d->SyncChildrenGeometry(it->hwnd);
    if (it->kind == WKind::StatusBar) d->SyncStatusBar(*it);
}

void QtPresentation::WindowShown(CWnd* wnd, BOOL)
{
    Item* it = d->Find(wnd);
    if (!it) {
        WindowCreated(wnd);
        return;
    }
    d->SyncState(*it);
    if (it->kind == WKind::TopLevel) d->BuildMenuBar(*it);
    d->SyncFocus();
}

void QtPresentation::WindowEnabled(CWnd* wnd, BOOL)
{
    if (Item* it = d->Find(wnd)) d->SyncState(*it);
}

void QtPresentation::WindowChanged(CWnd* wnd, PresenterChange what)
{
    Item* it = d->Find(wnd);
    if (!it) {
        WindowCreated(wnd);
        return;
    }
    CWnd::Impl* im = ImplOf(it->hwnd);
    if (!im) return;
    switch (what) {
    case PresenterChange::Style:
        if (IsLeafControl(it->kind) && KindOf(im) != it->kind) {
            d->Recreate(it->hwnd);  // e.g. a push button became a check box
            return;
        }
        d->SyncStyleFlags(*it);
        d->SyncGeometry(*it);
        d->SyncContent(*it);
        d->SyncState(*it);
        break;
    case PresenterChange::Layout:
        d->SyncGeometry(*it);
        d->SyncChildrenGeometry(it->hwnd);
        break;
    default: d->SyncContent(*it); break;
    }
}

void QtPresentation::FocusChanged(CWnd* oldFocus, CWnd* newFocus)
{
    // The IP address control marks its current field, and an edit shows its selection, only while
    // it has the focus.
    for (CWnd* w : {oldFocus, newFocus})
        if (Item* it = d->Find(w);
            it && (it->kind == WKind::IPAddress || it->kind == WKind::Edit || it->kind == WKind::MultiEdit))
            d->SyncContent(*it);
    d->SyncFocus();
}

void QtPresentation::Repainted(CWnd* wnd)
{
    Item* it = d->Find(wnd);
    if (!it || !it->outer) return;
    d->SyncContent(*it);
    if (it->outer->isVisible()) it->outer->repaint();
}

void QtPresentation::MenuChanged(CWnd* frame, CMenu* menu)
{
    if (d->menuOpening) return;  // the popup is filled once its update handlers are done
    Item* top = d->TopItemOf(frame);
    if (!top) return;
    if (!menu || menu == frame->GetMenu()) {
        d->BuildMenuBar(*top);
        return;
    }
    auto found = top->menus.find(menu->GetSafeHmenu());
    if (found != top->menus.end() && found->second) {
        if (found->second->isVisible())
            d->FillMenu(top->hwnd, found->second, menu);
        else if (d->openMenus == 0)
            d->BuildMenuBar(*top);
    }
}

void QtPresentation::StatusBarChanged(CStatusBar* bar, int)
{
    Item* it = d->Find(bar);
    if (!it) return;
    d->SyncStatusBar(*it);
}

void QtPresentation::FrameActivated(CWnd* frame)
{
    CWnd::Impl* im = frame ? ImplOf(frame->GetSafeHwnd()) : nullptr;
    if (!im) return;
    if (Item* area = d->Find(im->parent); area && area->kind == WKind::MdiArea) d->SyncMdiActive(*area);
}

// ---- UI service -------------------------------------------------------------------------------
namespace {
struct BoxCall {
    QtPresentation* self;
    const MessageBoxRequest* request;
    int result;
};
struct FileCall {
    QtPresentation* self;
    FileChooserRequest* request;
    BOOL result;
};
struct FolderCall {
    QtPresentation* self;
    FolderChooserRequest* request;
    BOOL result;
};

void QtFilters(const CString& filter, QStringList* list)
{
    // "Name (*.x)|*.x|All files (*.*)|*.*||": pairs of a name and its patterns.
    const QStringList parts = ToQ(filter).split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString name = parts[i];
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren > 0) name = name.left(paren).trimmed();
        QString patterns = parts[i + 1];
        // An entry without patterns ("*.txt||") filters by its own name.
        if (patterns.isEmpty()) patterns = name;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        *list << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
}
}  // namespace

int QtPresentation::ShowMessageBox(const MessageBoxRequest& r)
{
    if (!AfxIsUiThread()) {
        BoxCall call{this, &r, IDCANCEL};
        AfxCallOnUiThread(
            [](void* p) {
                auto* c = static_cast<BoxCall*>(p);
                c->result = c->self->ShowMessageBox(*c->request);
            },
            &call);
        return call.result;
    }
    // The window the user was in gets the keyboard back when the box closes, with the layer's
    // focus in it, as an owned box does; not every window manager re-activates it by itself.
    QPointer<QWidget> wasActive = QApplication::activeWindow();
    QMessageBox box(d->DialogParent());
    box.setWindowTitle(ToQ(r.caption));
    box.setText(ToQ(r.text));
    box.setTextFormat(Qt::PlainText);
    switch (r.iconShown & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<QMessageBox::StandardButton> buttons;
    switch (r.buttons & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MB_ABORTRETRYIGNORE: buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    case MB_YESNOCANCEL: buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MB_YESNO: buttons = {QMessageBox::Yes, QMessageBox::No}; break;
    case MB_RETRYCANCEL: buttons = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default: buttons = {QMessageBox::Ok}; break;
    }
    QMessageBox::StandardButtons set;
    for (auto b : buttons) set |= b;
    box.setStandardButtons(set);
    const size_t def = std::min(static_cast<size_t>(std::max(0, r.defaultButton)), buttons.size() - 1);
    box.setDefaultButton(buttons[def]);
    if (set & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box.setEscapeButton(buttons[0]);
    box.setWindowModality(Qt::ApplicationModal);
    bool done = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&done] { done = true; });
    box.show();
    d->RunModal([&done] { return done; }, LoopWait::MessageBox);
    box.hide();
    if (wasActive && wasActive->isVisible() && !wasActive->isActiveWindow()) wasActive->activateWindow();
    d->SyncFocus();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return ResultOf(buttons.size() == 1 ? buttons[0] : QMessageBox::Cancel);
    return static_cast<int>(ResultOf(box.standardButton(clicked)));
}

BOOL QtPresentation::ChooseFile(FileChooserRequest& r)
{
    if (!AfxIsUiThread()) {
        FileCall call{this, &r, FALSE};
        AfxCallOnUiThread(
            [](void* p) {
                auto* c = static_cast<FileCall*>(p);
                c->result = c->self->ChooseFile(*c->request);
            },
            &call);
        return call.result;
    }
    QFileDialog dlg(d->DialogParent(), ToQ(r.title), ToQ(r.initialDir));
    dlg.setAcceptMode(r.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(r.bOpen && (r.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    QtFilters(r.filter, &filters);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dlg.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (r.defaultExt.GetLength()) dlg.setDefaultSuffix(ToQ(r.defaultExt));
    if (r.fileName.GetLength()) dlg.selectFile(ToQ(r.fileName));
    if (!r.bOpen && !(r.flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setWindowModality(Qt::ApplicationModal);
    bool done = false;
    QObject::connect(&dlg, &QDialog::finished, &dlg, [&done] { done = true; });
    dlg.show();
    d->RunModal([&done] { return done; }, LoopWait::Chooser);
    if (dlg.result() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return FALSE;
    r.path = CString(FromQ(QDir::toNativeSeparators(dlg.selectedFiles().first())).constData());
    r.filterIndex = filters.isEmpty() ? 1 : static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    if (r.filterIndex < 1) r.filterIndex = 1;
    return TRUE;
}

BOOL QtPresentation::ChooseFolder(FolderChooserRequest& r)
{
    if (!AfxIsUiThread()) {
        FolderCall call{this, &r, FALSE};
        AfxCallOnUiThread(
            [](void* p) {
                auto* c = static_cast<FolderCall*>(p);
                c->result = c->self->ChooseFolder(*c->request);
            },
            &call);
        return call.result;
    }
    QFileDialog dlg(d->DialogParent(), ToQ(r.title), ToQ(r.initialFolder));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    dlg.setWindowModality(Qt::ApplicationModal);
    bool done = false;
    QObject::connect(&dlg, &QDialog::finished, &dlg, [&done] { done = true; });
    dlg.show();
    d->RunModal([&done] { return done; }, LoopWait::Chooser);
    if (dlg.result() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return FALSE;
    r.path = CString(FromQ(dlg.selectedFiles().first()).constData());
    return TRUE;
}

void QtPresentation::ModalDialogStarted(CDialog* dialog)
{
    Item* it = d->Find(dialog);
    if (!it || !it->outer || it->kind != WKind::TopLevel) return;
    if (it->outer->windowModality() == Qt::ApplicationModal) {
        d->SyncFocus();
        return;
    }
    // Modality must be set while the window is hidden.
    ++d->syncing;
    const bool visible = it->outer->isVisible();
    it->outer->hide();
    it->outer->setWindowModality(Qt::ApplicationModal);
    if (visible || (ImplOf(it->hwnd) && (ImplOf(it->hwnd)->style & WS_VISIBLE))) it->outer->show();
    --d->syncing;
    d->SyncFocus();
}

void QtPresentation::ModalDialogEnded(CDialog*, int) {}

bool QtPresentation::WaitForWork(const LoopWait& wait)
{
    if (d->woken.exchange(false)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return true;
    }
    if (wait.timeoutMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return true;
    }
    if (wait.timeoutMs > 0) d->waitTimer.start(static_cast<int>(std::min<std::int64_t>(wait.timeoutMs, 1 << 30)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    d->waitTimer.stop();
    d->woken = false;
    return true;
}

void QtPresentation::Wake()
{
    d->woken = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        if (QAbstractEventDispatcher* disp = QAbstractEventDispatcher::instance(app->thread())) disp->wakeUp();
}

void QtPresentation::BlockingWaitSlice(int)
{
    // Paint, but leave the user's input queued until the call is over.
    ++d->blocking;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --d->blocking;
}

void QtPresentation::Beep(UINT)
{
    QApplication::beep();
}

void QtPresentation::WaitCursor(int depth)
{
    if (depth > 0 && !d->waitCursorShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        d->waitCursorShown = true;
    } else if (depth <= 0 && d->waitCursorShown) {
        QApplication::restoreOverrideCursor();
        d->waitCursorShown = false;
    }
}

// ---- entry points -----------------------------------------------------------------------------
int AfxRunWithQt(CWinApp& app, int& argc, char** argv)
{
    QApplication qapp(argc, argv);
    // QApplication adopted the user's locale for the C library; numbers stay in the "C" form.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    QtPresentation presentation;
    presentation.Install();
    const int code = AfxWinMain(app);
    presentation.Uninstall();
    return code;
}

BOOL AfxQtSaveScreenshot(CWnd* wnd, const char* pngPath)
{
    QtPresentation* p = QtPresentation::Instance();
    QWidget* w = p ? p->WidgetOf(wnd) : nullptr;
    if (!w || !pngPath) return FALSE;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPixmap content = w->grab();
    QImage out;
    if (w->isWindow()) {
        // A title bar like a window manager's, so the picture shows the caption too.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const QFontMetrics fm(titleFont);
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

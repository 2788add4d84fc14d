// The Qt presentation, offscreen: Qt key and mouse events reach the layer as user operations
// (with the layer's notifications, in order), changes made by code show in the widgets at once,
// boxes asked for by any thread are Qt boxes on the UI thread, and pictures of a dialog and of a
// main frame with an MDI child are saved for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <functional>
#include <string>
#include <thread>

#include <QTest>
#include <QWindow>

#include "platform/framework.h"
#include "platform/qt/qt_presentation.h"
#include "tests/support/screenshot_check.h"

namespace {

// The application object: its title is the caption of message boxes, its main window hosts the
// document windows.
// The application object, made in main() (one built during static initialisation could run
// before the layer's own globals are ready). A test may give it an InitInstance.
class TestApp : public CWinApp {
public:
    using CWinApp::CWinApp;
    std::function<BOOL(CWinApp&)> init;
    bool exited = false;
    BOOL InitInstance() override { return init ? init(*this) : TRUE; }
    int ExitInstance() override
    {
        exited = true;
        return 7;
    }
};
TestApp* g_app = nullptr;

constexpr UINT kDialogId = 7100;
constexpr UINT kMainId = 7200;
constexpr UINT kDocId = 7300;
constexpr UINT kCmdHello = 7401;

enum : int {
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_COUNT_SPIN = 1003,
    IDC_ENABLED = 1004,
    IDC_NORMAL = 1005,
    IDC_FAST = 1006,
    IDC_STANDARD = 1007,
    IDC_ADDRESS = 1008,
    IDC_PAGES = 1009,
    IDC_PROGRESS = 1010,
    IDC_BUSY = 1011,
    IDC_LOGO = 1012,
    IDC_NOTES = 1013,
    IDC_CHECK = 1014,
};

DlgItemTemplate Item(const char* cls, int id, const char* text, int x, int y, int cx, int cy, DWORD style,
                     std::vector<std::string> items = {})
{
    DlgItemTemplate t;
    t.className = cls;
    t.id = id;
    t.text = text;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.style = WS_CHILD | WS_VISIBLE | style;
    t.items = std::move(items);
    return t;
}

void RegisterResources()
{
    DialogTemplate d;
    d.id = kDialogId;
    d.caption = "Output Settings";
    d.cx = 226;
    d.cy = 176;
    d.items = {
        Item(WC_STATIC, IDC_STATIC, "&Name:", 7, 9, 36, 8, SS_LEFT),
        Item(WC_EDIT, IDC_NAME, "", 46, 7, 104, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
        Item(WC_STATIC, IDC_STATIC, "&Count:", 7, 27, 36, 8, SS_LEFT),
        Item(WC_EDIT, IDC_COUNT, "", 46, 25, 40, 12, WS_BORDER | WS_TABSTOP | ES_NUMBER),
        Item(WC_UPDOWN, IDC_COUNT_SPIN, "", 86, 25, 10, 12,
             UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT),
        Item(WC_BUTTON, IDC_ENABLED, "&Enabled", 160, 26, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
        Item(WC_BUTTON, IDC_STATIC, "Mode", 7, 42, 100, 40, BS_GROUPBOX),
        Item(WC_BUTTON, IDC_NORMAL, "N&ormal", 14, 54, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
        Item(WC_BUTTON, IDC_FAST, "&Fast", 14, 67, 80, 10, BS_AUTORADIOBUTTON),
        Item(WC_STATIC, IDC_STATIC, "&Standard:", 115, 44, 60, 8, SS_LEFT),
        Item(WC_COMBOBOX, IDC_STANDARD, "", 115, 54, 104, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
             {"PAL", "NTSC", "SECAM"}),
        Item(WC_STATIC, IDC_STATIC, "&Address:", 115, 71, 60, 8, SS_LEFT),
        Item(WC_IPADDRESS, IDC_ADDRESS, "", 115, 81, 104, 12, WS_TABSTOP),
        Item(WC_TABCONTROL, IDC_PAGES, "", 7, 88, 100, 46, WS_TABSTOP),
        Item(WC_EDIT, IDC_NOTES, "", 115, 99, 104, 35,
             WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL),
        Item(WC_ANIMATE, IDC_BUSY, "", 12, 106, 20, 20, ACS_CENTER),
        Item(WC_STATIC, IDC_LOGO, "", 40, 106, 20, 20, SS_ICON),
        Item(WC_PROGRESS, IDC_PROGRESS, "", 7, 141, 212, 9, 0),
        Item(WC_BUTTON, IDC_CHECK, "C&heck", 7, 156, 50, 14, WS_TABSTOP),
        Item(WC_BUTTON, IDOK, "OK", 115, 156, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
        Item(WC_BUTTON, IDCANCEL, "Cancel", 169, 156, 50, 14, WS_TABSTOP),
    };
    AfxRegisterDialogTemplate(d);

    // The form of a document window.
    DialogTemplate form;
    form.id = kDocId;
    form.cx = 186;
    form.cy = 60;
    form.style = WS_CHILD;
    form.items = {
        Item(WC_STATIC, IDC_STATIC, "Frequency:", 7, 9, 50, 8, SS_LEFT),
        Item(WC_EDIT, IDC_NAME, "27.000", 60, 7, 60, 12, WS_BORDER | WS_TABSTOP | ES_RIGHT),
        Item(WC_STATIC, IDC_STATIC, "MHz", 124, 9, 30, 8, SS_LEFT),
        Item(WC_BUTTON, IDC_ENABLED, "&Locked", 7, 26, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
        Item(WC_BUTTON, IDOK, "OK", 129, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
    };
    AfxRegisterDialogTemplate(form);

    AfxRegisterMenu(
        kMainId,
        {
            MenuPopup("&File", {MenuItem("&Hello", kCmdHello), MenuSeparator(), MenuItem("E&xit", ID_APP_EXIT)}),
            MenuPopup("&View", {MenuItem("&Status Bar", ID_VIEW_STATUS_BAR)}),
            MenuPopup("&Window", {MenuItem("&Cascade", ID_WINDOW_CASCADE), MenuItem("&Tile", ID_WINDOW_TILE_HORZ)}),
        });
    AfxRegisterStrings({
        {AFX_IDS_APP_TITLE, "Sample Setup"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {kMainId, "Sample Setup"},
        {kDocId, "\nGenerator\nGenerator"},
        {kCmdHello, "Says hello\nHello"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
    });
    AfxRegisterIcon(128, "program");
    AfxRegisterClip(1, false);
}

// The dialog under test: each handler appends a tag to the trace.
class SettingsDialog : public CDialog {
public:
    SettingsDialog() : CDialog(kDialogId) {}
    std::string trace;
    int boxAnswer = 0;
    bool boxOnOk = false;  // OK refuses with a box, as a dialog checking its input does

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_COUNT_SPIN));
        spin->SetRange(0, 10);
        spin->SetPos(5);
        auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_PAGES));
        tabs->InsertItem(0, "Video");
        tabs->InsertItem(1, "Audio");
        tabs->SetCurSel(0);
        static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->SetRange32(0, 100);
        static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->SetPos(30);
        static_cast<CStatic*>(GetDlgItem(IDC_LOGO))->SetIcon(AfxLoadIconResource(128));
        static_cast<CComboBox*>(GetDlgItem(IDC_STANDARD))->SetCurSel(0);
        static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->SetAddress(192, 168, 0, 10);
        static_cast<CAnimateCtrl*>(GetDlgItem(IDC_BUSY))->Open(1u);
        static_cast<CAnimateCtrl*>(GetDlgItem(IDC_BUSY))->Play(0, 0xFFFF, 0xFFFFFFFF);
        CheckRadioButton(IDC_NORMAL, IDC_FAST, IDC_NORMAL);
        SetDlgItemText(IDC_NOTES, "Line one\r\nLine two");
        trace.clear();
        return TRUE;
    }

protected:
    void Tag(const char* t) { trace += t; }
    void OnNameUpdate() { Tag("u"); }
    void OnNameChange() { Tag("c"); }
    void OnNameSetFocus() { Tag("S"); }
    void OnNameKillFocus() { Tag("K"); }
    void OnCountChange() { Tag("n"); }
    void OnEnabled() { Tag("B"); }
    void OnNormal() { Tag("R1"); }
    void OnFast() { Tag("R2"); }
    void OnStandard() { Tag("L"); }
    void OnAddressChange() { Tag("i"); }
    void OnDelta(NMHDR*, LRESULT* r)
    {
        Tag("D");
        *r = 0;
    }
    void OnPage(NMHDR*, LRESULT* r)
    {
        Tag("T");
        *r = 0;
    }
    void OnCheck() { boxAnswer = AfxMessageBox("Value out of range.", MB_OKCANCEL | MB_ICONWARNING); }
    void OnVScroll(UINT code, UINT, CScrollBar*) { Tag(code == SB_ENDSCROLL ? "E" : "V"); }
    void OnOK() override
    {
        Tag("O");
        if (boxOnOk) boxAnswer = AfxMessageBox("Can not enter that.", MB_OK | MB_ICONWARNING);
    }
    void OnCancel() override { Tag("X"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SettingsDialog, CDialog)
    ON_EN_UPDATE(IDC_NAME, &SettingsDialog::OnNameUpdate)
    ON_EN_CHANGE(IDC_NAME, &SettingsDialog::OnNameChange)
    ON_EN_SETFOCUS(IDC_NAME, &SettingsDialog::OnNameSetFocus)
    ON_EN_KILLFOCUS(IDC_NAME, &SettingsDialog::OnNameKillFocus)
    ON_EN_CHANGE(IDC_COUNT, &SettingsDialog::OnCountChange)
    ON_BN_CLICKED(IDC_ENABLED, &SettingsDialog::OnEnabled)
    ON_BN_CLICKED(IDC_NORMAL, &SettingsDialog::OnNormal)
    ON_BN_CLICKED(IDC_FAST, &SettingsDialog::OnFast)
    ON_BN_CLICKED(IDC_CHECK, &SettingsDialog::OnCheck)
    ON_CBN_SELCHANGE(IDC_STANDARD, &SettingsDialog::OnStandard)
    ON_EN_CHANGE(IDC_ADDRESS, &SettingsDialog::OnAddressChange)
    ON_NOTIFY(UDN_DELTAPOS, IDC_COUNT_SPIN, &SettingsDialog::OnDelta)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PAGES, &SettingsDialog::OnPage)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

// Qt input as a user's: events sent through QApplication, so the presentation's filter and Qt's
// focus-on-click handling see them.
void Click(QWidget* w, QPoint at = QPoint(-1, -1))
{
    if (at.x() < 0) at = w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const char* text)
{
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        int key = 0;
        if (c >= 'a' && c <= 'z')
            key = Qt::Key_A + (c - 'a');
        else if (c >= 'A' && c <= 'Z')
            key = Qt::Key_A + (c - 'A');
        else if (c >= '0' && c <= '9')
            key = Qt::Key_0 + (c - '0');
        else if (c == '.')
            key = Qt::Key_Period;
        else if (c == ' ')
            key = Qt::Key_Space;
        Key(w, key, Qt::NoModifier, QString(QChar(c)));
    }
}

// Lets Qt handle what is pending (show events, posted calls) without waiting.
void Settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

std::string Shot(const char* name)
{
    return std::string(RK_SCREENSHOT_DIR) + "/" + name;
}

class QtPresentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxResetResources();
        RegisterResources();
        presentation = std::make_unique<QtPresentation>();
        presentation->Install();
        scope = std::make_unique<QObject>();
        DrainQueue();
    }
    // A destroyed main window leaves WM_QUIT behind; the next test's loops must not see it.
    static void DrainQueue()
    {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
    void TearDown() override
    {
        if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
        scope.reset();  // timers of this test die with it
        g_app->init = nullptr;
        g_app->m_pMainWnd = nullptr;
        presentation.reset();
        Settle();
        DrainQueue();
    }
    // The dialog as a modeless top-level window, shown and active.
    void OpenDialog()
    {
        ASSERT_TRUE(dlg.Create(kDialogId, nullptr));
        dlg.ShowWindow(SW_SHOW);
        QWidget* win = presentation->WidgetOf(&dlg);
        ASSERT_NE(win, nullptr);
        win->activateWindow();
        Settle();
        dlg.trace.clear();
    }
    QWidget* W(int id) { return presentation->WidgetOf(dlg.GetDlgItem(id)); }
    template <class T>
    T* As(int id)
    {
        return qobject_cast<T*>(W(id));
    }

    std::unique_ptr<QtPresentation> presentation;
    std::unique_ptr<QObject> scope;
    SettingsDialog dlg;
};

TEST_F(QtPresentationTest, EveryControlKindGetsItsWidget)
{
    OpenDialog();
    EXPECT_TRUE(presentation->WidgetOf(&dlg)->isWindow());
    EXPECT_EQ(presentation->WidgetOf(&dlg)->windowTitle(), QStringLiteral("Output Settings"));
    EXPECT_NE(As<QLineEdit>(IDC_NAME), nullptr);
    EXPECT_NE(As<QCheckBox>(IDC_ENABLED), nullptr);
    EXPECT_NE(As<QRadioButton>(IDC_FAST), nullptr);
    EXPECT_NE(As<QComboBox>(IDC_STANDARD), nullptr);
    EXPECT_NE(As<QProgressBar>(IDC_PROGRESS), nullptr);
    EXPECT_NE(As<QPushButton>(IDOK), nullptr);
    for (int id : {IDC_COUNT_SPIN, IDC_ADDRESS, IDC_PAGES, IDC_BUSY, IDC_LOGO, IDC_NOTES})
        EXPECT_NE(W(id), nullptr) << id;
    // Placed where the template puts them: dialog units by the template font's character cell.
    CRect r;
    dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    EXPECT_EQ(W(IDC_NAME)->geometry(), QRect(r.left, r.top, r.Width(), r.Height()));
    EXPECT_TRUE(As<QPushButton>(IDOK)->isDefault());
    EXPECT_EQ(As<QComboBox>(IDC_STANDARD)->count(), 3);
    EXPECT_EQ(As<QProgressBar>(IDC_PROGRESS)->value(), 30);
    EXPECT_TRUE(As<QRadioButton>(IDC_NORMAL)->isChecked());
}

TEST_F(QtPresentationTest, TypedKeysGoThroughTheLayerOneAtATime)
{
    OpenDialog();
    QLineEdit* name = As<QLineEdit>(IDC_NAME);
    Click(name);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_NAME));
    Type(name, "ab");
    Key(name, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    CString text;
    dlg.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(std::string(text), "a");
    EXPECT_EQ(name->text(), QStringLiteral("a"));
    EXPECT_EQ(dlg.trace, "Sucucuc");

    // Digits only: the layer refuses the letter, and the Qt edit never shows it.
    QLineEdit* count = As<QLineEdit>(IDC_COUNT);
    Click(count);
    dlg.trace.clear();
    dlg.SetDlgItemText(IDC_COUNT, "");
    Type(count, "1x2");
    dlg.GetDlgItemText(IDC_COUNT, text);
    EXPECT_EQ(std::string(text), "12");
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    EXPECT_EQ(dlg.trace, "nnn");  // the clearing, then one change per accepted key
}

TEST_F(QtPresentationTest, TabMovesTheLayersFocusAndQtFollows)
{
    OpenDialog();
    Click(W(IDC_NAME));
    ASSERT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_NAME));
    dlg.trace.clear();
    Key(W(IDC_NAME), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_COUNT));
    EXPECT_TRUE(W(IDC_COUNT)->hasFocus());
    EXPECT_EQ(dlg.trace, "K");
    Key(W(IDC_COUNT), Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"));
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_NAME));
    EXPECT_TRUE(W(IDC_NAME)->hasFocus());
    EXPECT_EQ(dlg.trace, "KS");
    // Up/Down on the spin's buddy step the spin (its arrow-keys style) through the layer.
    Key(W(IDC_NAME), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    dlg.trace.clear();
    Key(W(IDC_COUNT), Qt::Key_Up);
    EXPECT_EQ(As<QLineEdit>(IDC_COUNT)->text(), QStringLiteral("6"));
}

TEST_F(QtPresentationTest, ClicksBecomeTheLayersNotifications)
{
    OpenDialog();
    // Check box: the layer checks it and reports the click; Qt shows the layer's state.
    Click(W(IDC_ENABLED));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLED), 1u);
    EXPECT_TRUE(As<QCheckBox>(IDC_ENABLED)->isChecked());
    // Radio: the other one of the group is unchecked by the layer.
    Click(W(IDC_FAST));
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_NORMAL, IDC_FAST), IDC_FAST);
    EXPECT_FALSE(As<QRadioButton>(IDC_NORMAL)->isChecked());
    EXPECT_TRUE(As<QRadioButton>(IDC_FAST)->isChecked());
    // Clicking the checked radio again still reports a click.
    Click(W(IDC_FAST));
    EXPECT_EQ(dlg.trace, "BR2R2");

    // Spin arrow: delta, buddy text, thumb position, end of scroll.
    dlg.trace.clear();
    auto arrows = W(IDC_COUNT_SPIN)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    Click(up);
    EXPECT_EQ(dlg.trace, "DnVE");
    EXPECT_EQ(As<QLineEdit>(IDC_COUNT)->text(), QStringLiteral("6"));

    // Tab: the layer chooses, then Qt shows the choice.
    dlg.trace.clear();
    QTabBar* bar = W(IDC_PAGES)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    Click(bar, bar->tabRect(1).center());
    EXPECT_EQ(dlg.trace, "T");
    EXPECT_EQ(static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_PAGES))->GetCurSel(), 1);
    EXPECT_EQ(bar->currentIndex(), 1);

    // Combo: Down on the focused box selects the next item, a user selection.
    dlg.trace.clear();
    QComboBox* combo = As<QComboBox>(IDC_STANDARD);
    Click(combo);
    Settle();
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    ASSERT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_STANDARD));
    Key(combo, Qt::Key_Down);
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_STANDARD))->GetCurSel(), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(dlg.trace, "L");

    // IP address: typed digits and dots fill the fields in the layer.
    dlg.trace.clear();
    auto* ip = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_ADDRESS));
    ip->ClearAddress();
    Click(W(IDC_ADDRESS));
    ip->SetFieldFocus(0);
    Type(W(IDC_ADDRESS), "10.1.2.3");
    DWORD addr = 0;
    ip->GetAddress(addr);
    EXPECT_EQ(addr, static_cast<DWORD>(MAKEIPADDRESS(10, 1, 2, 3)));
    auto* field3 = W(IDC_ADDRESS)->findChild<QLabel*>(QStringLiteral("ipField3"));
    ASSERT_NE(field3, nullptr);
    EXPECT_EQ(field3->text(), QStringLiteral("3"));
    EXPECT_NE(dlg.trace.find('i'), std::string::npos);

    // A click in a multi-line edit puts the layer's caret before the character Qt draws under
    // the pointer ("Line two", 't' of "two": index 5 of the second line; CR LF counts two).
    auto* notes = qobject_cast<QPlainTextEdit*>(W(IDC_NOTES));
    ASSERT_NE(notes, nullptr);
    QTextCursor at(notes->document());
    at.setPosition(9 + 5);
    const QRect caret = notes->cursorRect(at);
    Click(notes->viewport(), QPoint(caret.left() + 1, caret.center().y()));
    int start = -1, end = -1;
    static_cast<CEdit*>(dlg.GetDlgItem(IDC_NOTES))->GetSel(start, end);
    EXPECT_EQ(start, 10 + 5);
    EXPECT_EQ(end, 10 + 5);
    EXPECT_EQ(notes->textCursor().position(), 9 + 5);
}

TEST_F(QtPresentationTest, ChangesMadeByCodeShowAtOnceAndRaiseNothing)
{
    OpenDialog();
    dlg.SetDlgItemText(IDC_NAME, "Studio 4");
    EXPECT_EQ(As<QLineEdit>(IDC_NAME)->text(), QStringLiteral("Studio 4"));
    // An edit without the focus keeps its selection out of sight (it shows with the focus, below).
    static_cast<CEdit*>(dlg.GetDlgItem(IDC_NAME))->SetSel(0, 6);
    EXPECT_FALSE(As<QLineEdit>(IDC_NAME)->hasSelectedText());
    dlg.CheckDlgButton(IDC_ENABLED, BST_CHECKED);
    EXPECT_TRUE(As<QCheckBox>(IDC_ENABLED)->isChecked());
    static_cast<CComboBox*>(dlg.GetDlgItem(IDC_STANDARD))->SetCurSel(2);
    EXPECT_EQ(As<QComboBox>(IDC_STANDARD)->currentText(), QStringLiteral("SECAM"));
    static_cast<CComboBox*>(dlg.GetDlgItem(IDC_STANDARD))->AddString("PAL-M");
    EXPECT_EQ(As<QComboBox>(IDC_STANDARD)->itemText(3), QStringLiteral("PAL-M"));
    static_cast<CProgressCtrl*>(dlg.GetDlgItem(IDC_PROGRESS))->SetPos(75);
    EXPECT_EQ(As<QProgressBar>(IDC_PROGRESS)->value(), 75);
    static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_PAGES))->SetCurSel(1);
    EXPECT_EQ(W(IDC_PAGES)->findChild<QTabBar*>()->currentIndex(), 1);
    static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_ADDRESS))->SetAddress(10, 0, 0, 7);
    EXPECT_EQ(W(IDC_ADDRESS)->findChild<QLabel*>(QStringLiteral("ipField3"))->text(), QStringLiteral("7"));
    dlg.GetDlgItem(IDC_COUNT)->EnableWindow(FALSE);
    EXPECT_FALSE(W(IDC_COUNT)->isEnabled());
    dlg.GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(W(IDC_PROGRESS)->isVisible());
    dlg.GetDlgItem(IDC_NAME)->SetFocus();
    EXPECT_TRUE(W(IDC_NAME)->hasFocus());
    EXPECT_EQ(As<QLineEdit>(IDC_NAME)->selectedText(), QStringLiteral("Studio"));
    // Only the edit's own notifications and its focus: no selection or click was reported.
    EXPECT_EQ(dlg.trace, "ucS");
    dlg.GetDlgItem(IDC_ENABLED)->SetFocus();
    EXPECT_FALSE(As<QLineEdit>(IDC_NAME)->hasSelectedText());
    int start = -1, end = -1;
    static_cast<CEdit*>(dlg.GetDlgItem(IDC_NAME))->GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 6));

    // A disabled control takes no clicks.
    dlg.trace.clear();
    dlg.GetDlgItem(IDC_ENABLED)->EnableWindow(FALSE);
    Click(W(IDC_ENABLED));
    EXPECT_EQ(dlg.trace, "");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLED), 1u);
}

// Answers the next Qt message box with `button` once it is up, and remembers what it showed.
struct BoxAnswer {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onUiThread = false;
    bool seen = false;
};

void AnswerNextBox(QObject* scope, BoxAnswer* out, QMessageBox::StandardButton button)
{
    auto* timer = new QTimer(scope);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, out, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        if (!box) return;
        out->text = box->text();
        out->caption = box->windowTitle();
        out->icon = box->icon();
        out->onUiThread = QThread::currentThread() == qApp->thread();
        out->seen = true;
        timer->stop();
        timer->deleteLater();
        Click(box->button(button));
    });
    timer->start();
}

TEST_F(QtPresentationTest, MessageBoxIsAQtBoxAndItsAnswerReturns)
{
    OpenDialog();
    BoxAnswer seen;
    AnswerNextBox(scope.get(), &seen, QMessageBox::Cancel);
    Click(W(IDC_CHECK));
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, QStringLiteral("Value out of range."));
    EXPECT_EQ(seen.caption, QStringLiteral("Sample Setup"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(dlg.boxAnswer, IDCANCEL);
}

// A box that refuses a dialog's input hands the keyboard back to the control that had it: the
// user's next keys land in the field, through the layer.
TEST_F(QtPresentationTest, KeysAfterABoxGoToTheControlThatHadTheFocus)
{
    OpenDialog();
    dlg.boxOnOk = true;
    Click(W(IDC_NAME));
    Type(W(IDC_NAME), "ab");
    BoxAnswer seen;
    AnswerNextBox(scope.get(), &seen, QMessageBox::Ok);
    Key(W(IDC_NAME), Qt::Key_Return);
    ASSERT_TRUE(seen.seen);
    Settle();
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_NAME);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    Type(focused, "cd");
    CString name;
    dlg.GetDlgItemText(IDC_NAME, name);
    EXPECT_EQ(std::string(name), "abcd");
}

TEST_F(QtPresentationTest, BoxOfAWorkerThreadIsShownByTheUiThread)
{
    OpenDialog();
    BoxAnswer seen;
    AnswerNextBox(scope.get(), &seen, QMessageBox::Yes);
    std::atomic<int> answer{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        answer = AfxMessageBox("Copy finished. Start another?", MB_YESNO | MB_ICONQUESTION);
        finished = true;
    });
    // The UI thread idles in the layer's loop, as a program does.
    for (int i = 0; i < 2000 && !finished; ++i) {
        AfxPumpPending();
        LoopWait wait;
        wait.timeoutMs = 5;
        presentation->WaitForWork(wait);
    }
    worker.join();
    EXPECT_TRUE(seen.seen);
    EXPECT_TRUE(seen.onUiThread);
    EXPECT_EQ(seen.text, QStringLiteral("Copy finished. Start another?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(answer.load(), IDYES);
}

TEST_F(QtPresentationTest, BlockingWaitRepaintsButTakesNoInput)
{
    OpenDialog();
    // Input that arrives while a socket call blocks is not handed to the layer then.
    QCoreApplication::postEvent(W(IDC_ENABLED), new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                                W(IDC_ENABLED)->mapToGlobal(QPointF(5, 5)),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(W(IDC_ENABLED), new QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5),
                                                                W(IDC_ENABLED)->mapToGlobal(QPointF(5, 5)),
                                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    AfxBlockingWait(10);
    EXPECT_EQ(dlg.trace, "");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLED), 0u);
}

TEST_F(QtPresentationTest, ScreenshotOfTheSampleDialog)
{
    OpenDialog();
    dlg.SetDlgItemText(IDC_NAME, "Studio 4 output");
    dlg.SetDlgItemText(IDC_COUNT, "5");
    Settle();
    const std::string path = Shot("sample_dialog.png");
    ASSERT_TRUE(CheckedScreenshot(&dlg, path));
    QImage img(QString::fromStdString(path));
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.width(), 300);
    ASSERT_TRUE(AfxQtSaveScreenshot(dlg.GetDlgItem(IDC_ADDRESS), Shot("ip_address.png").c_str()));
}

// A modal dialog runs the layer's own loop; Qt's input reaches it while that loop waits.
TEST_F(QtPresentationTest, ModalDialogTakesQtInputWhileItsLoopWaits)
{
    CDialog modal(kDialogId);
    bool wasModal = false;
    QString typed;
    QTimer::singleShot(20, scope.get(), [&] {
        QWidget* win = presentation->WidgetOf(&modal);
        ASSERT_NE(win, nullptr);
        wasModal = win->windowModality() == Qt::ApplicationModal && win->isVisible();
        QWidget* name = presentation->WidgetOf(modal.GetDlgItem(IDC_NAME));
        Click(name);
        Type(name, "ok");
        typed = qobject_cast<QLineEdit*>(name)->text();
        Key(name, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));  // the default button
    });
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(typed, QStringLiteral("ok"));
    EXPECT_EQ(presentation->WidgetOf(&modal), nullptr);
}

// A program's loop: it idles in Qt's event processing and ends when the user closes the window.
TEST_F(QtPresentationTest, ProgramLoopEndsWhenTheUserClosesTheMainWindow)
{
    TestApp& app = *g_app;
    app.init = [](CWinApp& a) {
        auto* frame = new CFrameWnd;
        frame->Create(nullptr, "Loop", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0);
        a.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        return TRUE;
    };
    app.exited = false;
    bool closed = false;
    QTimer::singleShot(20, scope.get(), [&] {
        QWidget* win = presentation->WidgetOf(app.m_pMainWnd);
        ASSERT_NE(win, nullptr);
        closed = win->close() == false;  // the layer decides; Qt's own close is refused
    });
    EXPECT_EQ(AfxWinMain(app), 7);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(app.exited);
}

// A frame that closes itself on its second timer tick.
class TimerFrame : public CFrameWnd {
public:
    int* ticks = nullptr;
    void OnTimer(UINT_PTR)
    {
        if (++*ticks == 2) {
            KillTimer(1);
            PostMessage(WM_CLOSE);
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TimerFrame, CFrameWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// While the program's loop waits inside Qt's event processing, the layer's timers still come.
TEST_F(QtPresentationTest, ProgramLoopWakesForTheLayersTimers)
{
    TestApp& app = *g_app;
    int ticks = 0;
    HWND frameHandle = nullptr;
    app.init = [&](CWinApp& a) {
        auto* frame = new TimerFrame;
        frame->ticks = &ticks;
        frame->Create(nullptr, "Timer", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0);
        a.m_pMainWnd = frame;
        frameHandle = frame->GetSafeHwnd();
        frame->ShowWindow(SW_SHOW);
        frame->SetTimer(1, 20);
        return TRUE;
    };
    // Should the timers not wake the loop, this ends it after a while and the check below fails.
    QTimer::singleShot(3000, scope.get(), [&] { ::PostMessage(frameHandle, WM_CLOSE); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(AfxWinMain(app), 7);
    EXPECT_EQ(ticks, 2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

// ---- a main frame with an MDI child -----------------------------------------------------------
class GeneratorDoc : public CDocument {
    DECLARE_DYNCREATE(GeneratorDoc)
};
IMPLEMENT_DYNCREATE(GeneratorDoc, CDocument)

class GeneratorView : public CFormView {
    DECLARE_DYNCREATE(GeneratorView)
public:
    GeneratorView() : CFormView(kDocId) {}
    void OnInitialUpdate() override
    {
        CFormView::OnInitialUpdate();
        ResizeParentToFit(FALSE);
    }
};
IMPLEMENT_DYNCREATE(GeneratorView, CFormView)

class MainFrame : public CMDIFrameWnd {
public:
    CStatusBar m_wndStatusBar;
    int hello = 0;
    CDocTemplate* opens = nullptr;  // Hello opens a document of it when set
    int readMs = 0;                 // and first waits on the instrument this long, taking no input
    int OnCreate(LPCREATESTRUCT cs)
    {
        if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        m_wndStatusBar.Create(this);
        m_wndStatusBar.SetIndicators(indicators, 4);
        return 0;
    }
    void OnHello()
    {
        ++hello;
        for (int waited = 0; waited < readMs; waited += 10) AfxBlockingWait(10);
        if (opens) opens->OpenDocumentFile(nullptr);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(kCmdHello, &MainFrame::OnHello)
END_MESSAGE_MAP()

// The sample main frame as the program's main window, shown at r / destroyed again.
MainFrame* ShowMainFrame(int x, int y, int w, int h)
{
    auto* frame = new MainFrame;
    if (!frame->LoadFrame(kMainId)) return nullptr;
    g_app->m_pMainWnd = frame;
    frame->MoveWindow(x, y, w, h);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return frame;
}

void CloseMainFrame(MainFrame* frame)
{
    frame->DestroyWindow();
    g_app->m_pMainWnd = nullptr;
    Settle();
}

// Activates a main window and finds its menu bar and first menu ("File"); null where missing.
QMenu* ActiveMenuBar(QWidget* top, QMenuBar** bar)
{
    top->activateWindow();
    Settle();
    *bar = top->findChild<QMenuBar*>();
    return (*bar && !(*bar)->actions().isEmpty()) ? (*bar)->actions()[0]->menu() : nullptr;
}

TEST_F(QtPresentationTest, MainFrameWithMdiChildMenuAndStatusBar)
{
    auto* frame = new MainFrame;
    ASSERT_TRUE(frame->LoadFrame(kMainId));
    g_app->m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 640, 420);
    CMultiDocTemplate tmpl(kDocId, RUNTIME_CLASS(GeneratorDoc), RUNTIME_CLASS(CMDIChildWnd),
                           RUNTIME_CLASS(GeneratorView));
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    CDocument* doc = tmpl.OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    // The document window may not be resized or maximized.
    child->ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
    Settle();

    auto* area = qobject_cast<QMdiArea*>(presentation->WidgetOf(frame->GetMDIClient()));
    ASSERT_NE(area, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(presentation->WidgetOf(child));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    CString title;
    child->GetWindowText(title);
    EXPECT_EQ(sub->windowTitle(), QString::fromUtf8(title.GetString()));

    // The menu bar comes from the layer's menu; choosing an item is the layer's command.
    QMenuBar* bar = presentation->WidgetOf(frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->actions().size(), 3);
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    QAction* hello = file->actions()[0];
    emit file->hovered(hello);
    EXPECT_EQ(std::string(frame->m_wndStatusBar.GetPaneText(0)), "Says hello");
    emit file->aboutToHide();
    hello->trigger();
    EXPECT_EQ(frame->hello, 1);
    EXPECT_EQ(std::string(frame->m_wndStatusBar.GetPaneText(0)), "Ready");

    // Opening a popup runs its update handlers; the items show what they left: View > Status
    // Bar as the layer has it, the Window menu with the open document window added.
    QMenu* view = bar->actions()[1]->menu();
    emit view->aboutToShow();
    ASSERT_FALSE(view->actions().isEmpty());
    const UINT state = frame->GetMenu()->GetSubMenu(1)->GetMenuState(0, MF_BYPOSITION);
    EXPECT_EQ(view->actions()[0]->isChecked(), (state & MF_CHECKED) != 0);
    EXPECT_EQ(view->actions()[0]->isEnabled(), (state & MF_GRAYED) == 0);
    emit view->aboutToHide();
    QMenu* window = bar->actions()[2]->menu();
    emit window->aboutToShow();
    EXPECT_GT(window->actions().size(), 2);
    emit window->aboutToHide();

    // A progress bar made inside status pane 0 shows over the pane.
    CRect pane;
    frame->m_wndStatusBar.GetItemRect(0, &pane);
    pane.left += pane.Width() / 2;
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, pane, &frame->m_wndStatusBar, 1));
    progress.SetPos(60);
    frame->m_wndStatusBar.SetPaneText(0, "Reading presets...");
    auto* bar0 = qobject_cast<QProgressBar*>(presentation->WidgetOf(&progress));
    ASSERT_NE(bar0, nullptr);
    QWidget* statusWidget = presentation->WidgetOf(&frame->m_wndStatusBar);
    EXPECT_EQ(bar0->parentWidget(), statusWidget);
    EXPECT_EQ(bar0->value(), 60);
    QList<QLabel*> panes = statusWidget->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panes.size(), 4);
    QLabel* pane0 = nullptr;
    for (QLabel* l : panes)
        if (l->text() == QStringLiteral("Reading presets...")) pane0 = l;
    ASSERT_NE(pane0, nullptr);
    EXPECT_LT(statusWidget->children().indexOf(pane0), statusWidget->children().indexOf(bar0));

    // A second document; tiling is the layer's, the subwindows follow it.
    // The user works in the first one and opens another from the menu.
    Click(presentation->WidgetOf(child->GetActiveView()->GetDlgItem(IDC_NAME)));
    frame->opens = &tmpl;
    hello->trigger();
    frame->opens = nullptr;
    Settle();
    ASSERT_EQ(frame->GetMDIChildren().size(), 2u);
    // The new document window is the active one in Qt too, on top of the first.
    auto* second = qobject_cast<QMdiSubWindow*>(presentation->WidgetOf(frame->MDIGetActive()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(area->activeSubWindow(), second);
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), second);
    frame->MDITile();
    Settle();
    ASSERT_EQ(area->subWindowList().size(), 2);
    for (CMDIChildWnd* c : frame->GetMDIChildren()) {
        CRect r;
        c->GetWindowRect(&r);
        frame->GetMDIClient()->ScreenToClient(&r);
        EXPECT_EQ(presentation->WidgetOf(c)->pos(), QPoint(r.left, r.top));
    }
    // Activating a subwindow in Qt activates the document window in the layer.
    CMDIChildWnd* first = frame->GetMDIChildren()[0];
    ASSERT_NE(frame->MDIGetActive(), first);
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(presentation->WidgetOf(first)));
    EXPECT_EQ(frame->MDIGetActive(), first);

    Settle();
    ASSERT_TRUE(CheckedScreenshot(frame, Shot("main_frame_mdi.png")));
    progress.DestroyWindow();

    // The user resizes the main window: the layer's frame gets the new client size and lays out
    // its status bar again, which the widgets follow.
    presentation->WidgetOf(frame)->resize(700, 480);
    Settle();
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 700);
    CRect sb;
    frame->m_wndStatusBar.GetWindowRect(&sb);
    frame->ScreenToClient(&sb);
    EXPECT_EQ(statusWidget->geometry(), QRect(sb.left, sb.top, sb.Width(), sb.Height()));

    // The close box of a document window closes it in the layer.
    presentation->WidgetOf(first)->close();
    Settle();
    EXPECT_EQ(frame->GetMDIChildren().size(), 1u);
    EXPECT_EQ(area->subWindowList().size(), 1);
    frame->DestroyWindow();
    g_app->m_pMainWnd = nullptr;
    Settle();
}

// A user's first click on the menu bar: press, a human pause, release. The menu opens and stays
// open; choosing its item with the mouse runs the command once the menu has closed, so the window
// it opens after a blocking read is shown at once and the menu bar takes the next click.
TEST_F(QtPresentationTest, MenuChosenWithTheMouseOpensItsWindowAndTheBarStaysUsable)
{
    CMultiDocTemplate tmpl(kDocId, RUNTIME_CLASS(GeneratorDoc), RUNTIME_CLASS(CMDIChildWnd),
                           RUNTIME_CLASS(GeneratorView));
    MainFrame* frame = ShowMainFrame(0, 0, 640, 420);
    ASSERT_NE(frame, nullptr);
    frame->opens = &tmpl;
    frame->readMs = 200;
    QWidget* top = presentation->WidgetOf(frame);
    QMenuBar* bar = nullptr;
    QMenu* file = ActiveMenuBar(top, &bar);
    ASSERT_NE(file, nullptr);

    const auto clickTitle = [&] {
        const QPoint at = bar->actionGeometry(bar->actions()[0]).center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(150);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    };
    clickTitle();
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(frame->hello, 0);

    QAction* item = file->actions()[0];
    const QPoint at = file->actionGeometry(item).center();
    QTest::mouseMove(file, at);
    QTest::mousePress(file, Qt::LeftButton, Qt::NoModifier, at, 120);
    QTest::mouseRelease(file, Qt::LeftButton, Qt::NoModifier, at, 80);
    for (int i = 0; i < 100 && frame->GetMDIChildren().empty(); ++i) QTest::qWait(10);
    Settle();
    EXPECT_EQ(frame->hello, 1);
    EXPECT_FALSE(file->isVisible());
    ASSERT_EQ(frame->GetMDIChildren().size(), 1u);
    QWidget* sub = presentation->WidgetOf(frame->GetMDIChildren()[0]);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->visibleRegion().isEmpty());

    // The next click on the bar is the menu's, not swallowed.
    clickTitle();
    EXPECT_TRUE(file->isVisible());
    file->hide();
    Settle();
    CloseMainFrame(frame);
}


// One click on a menu title in a user's X server: the press opens the popup, which can map under
// the pointer (a frame the window manager is still placing, a bar laid out anew). X reports the
// release to the popup, which took the pointer, at the pointer's place inside it, a pixel or two
// from where Qt saw the press. The menu stays open and nothing runs; dragging onto an item still
// chooses it.
TEST_F(QtPresentationTest, ClickOnAMenuTitleOnlyOpensItsMenuWhenThePopupMapsUnderThePointer)
{
    MainFrame* frame = ShowMainFrame(200, 200, 640, 420);
    ASSERT_NE(frame, nullptr);
    QWidget* top = presentation->WidgetOf(frame);
    QMenuBar* bar = nullptr;
    QMenu* file = ActiveMenuBar(top, &bar);
    ASSERT_NE(file, nullptr);
    QWindow* barWindow = top->windowHandle();
    ASSERT_NE(barWindow, nullptr);

    const QPoint title = bar->mapTo(top, bar->actionGeometry(bar->actions()[0]).center());
    QTest::mousePress(barWindow, Qt::LeftButton, Qt::NoModifier, title);
    Settle();
    ASSERT_TRUE(file->isVisible());
    // The popup lies with its first item under the pointer.
    const QPoint item = file->actionGeometry(file->actions()[0]).center();
    const QPoint pointer = barWindow->mapToGlobal(title) + QPoint(1, 1);
    file->move(file->pos() + pointer - file->mapToGlobal(item));
    Settle();
    ASSERT_EQ(file->mapToGlobal(item), pointer);
    QTest::qWait(100);
    QTest::mouseRelease(file->windowHandle(), Qt::LeftButton, Qt::NoModifier, item);
    Settle();
    EXPECT_EQ(frame->hello, 0);
    EXPECT_TRUE(file->isVisible());

    // Then the user clicks the item: it runs.
    QTest::mouseClick(file->windowHandle(), Qt::LeftButton, Qt::NoModifier, item);
    Settle();
    EXPECT_EQ(frame->hello, 1);
    EXPECT_FALSE(file->isVisible());

    // Pressed on the title and dragged down onto the item, the release chooses it.
    QTest::mousePress(barWindow, Qt::LeftButton, Qt::NoModifier, title);
    Settle();
    ASSERT_TRUE(file->isVisible());
    const QPoint far = file->actionGeometry(file->actions()[0]).center();
    QTest::mouseMove(file->windowHandle(), far);
    QTest::mouseRelease(file->windowHandle(), Qt::LeftButton, Qt::NoModifier, far);
    Settle();
    EXPECT_EQ(frame->hello, 2);
    EXPECT_FALSE(file->isVisible());
    CloseMainFrame(frame);
}


// A form whose default button counts its presses.
class CountingView : public CFormView {
    DECLARE_DYNCREATE(CountingView)
public:
    CountingView() : CFormView(kDocId) {}
    int oks = 0;
    void OnDefaultButton() { ++oks; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CountingView, CFormView)
BEGIN_MESSAGE_MAP(CountingView, CFormView)
    ON_BN_CLICKED(IDOK, &CountingView::OnDefaultButton)
END_MESSAGE_MAP()

// A key held down repeats only in the window where it was pressed, as an X server delivers it:
// each repeat is a release and a press with one time, which Qt does not always mark as a repeat.
// Return that answered a box and stays down (its release went to the box, or was made up) neither
// presses the default button of the window under the box nor chooses in the menu a click opens
// next; a key pressed in a window repeats there, and a fresh press in the menu chooses.
TEST_F(QtPresentationTest, KeyHeldDownRepeatsOnlyInTheWindowWhereItWasPressed)
{
    CMultiDocTemplate tmpl(kDocId, RUNTIME_CLASS(GeneratorDoc), RUNTIME_CLASS(CMDIChildWnd),
                           RUNTIME_CLASS(CountingView));
    MainFrame* frame = ShowMainFrame(200, 200, 640, 420);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(tmpl.OpenDocumentFile(nullptr), nullptr);
    Settle();
    ASSERT_EQ(frame->GetMDIChildren().size(), 1u);
    auto* view = static_cast<CountingView*>(static_cast<CFrameWnd*>(frame->GetMDIChildren()[0])->GetActiveView());
    ASSERT_NE(view, nullptr);
    CWnd* edit = view->GetDlgItem(IDC_NAME);
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    QWidget* top = presentation->WidgetOf(frame);
    QMenuBar* bar = nullptr;
    QMenu* file = ActiveMenuBar(top, &bar);
    ASSERT_NE(file, nullptr);

    // The window system hands keys to the top-level window that has them (a popup takes them all).
    quint64 now = 5000;
    const auto key = [&](QWindow* to, QEvent::Type type, int code, const char* text, bool qtRepeat, quint64 time) {
        QKeyEvent e(type, code, Qt::NoModifier, QString::fromLatin1(text), qtRepeat);
        e.setTimestamp(time);
        QApplication::sendEvent(to, &e);
        Settle();
    };
    const auto repeats = [&](int code, const char* text, int count) {
        for (int i = 0; i < count; ++i) {
            now += 40;
            QWidget* popup = QApplication::activePopupWidget();
            QWindow* to = popup ? popup->windowHandle() : top->windowHandle();
            // Every other pair comes in two reads, and Qt takes it for a release and a fresh press.
            key(to, QEvent::KeyRelease, code, text, i % 2 == 0, now);
            key(to, QEvent::KeyPress, code, text, i % 2 == 0, now);
        }
    };

    // Return answers a box over the main window; its release is made up, with no time.
    QWidget box;
    box.setGeometry(300, 300, 200, 100);
    box.show();
    Settle();
    key(box.windowHandle(), QEvent::KeyPress, Qt::Key_Return, "\r", false, now);
    box.hide();
    key(top->windowHandle(), QEvent::KeyRelease, Qt::Key_Return, "\r", false, 0);
    repeats(Qt::Key_Return, "\r", 4);
    EXPECT_EQ(view->oks, 0);

    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(top, bar->actionGeometry(bar->actions()[0]).center()));
    Settle();
    ASSERT_TRUE(file->isVisible());
    repeats(Qt::Key_Return, "\r", 4);
    EXPECT_EQ(frame->hello, 0);
    EXPECT_TRUE(file->isVisible());

    // The user lets the key go and presses it again: the item under the highlight runs.
    key(file->windowHandle(), QEvent::KeyRelease, Qt::Key_Return, "\r", false, now += 300);
    file->setActiveAction(file->actions()[0]);
    key(file->windowHandle(), QEvent::KeyPress, Qt::Key_Return, "\r", false, now += 300);
    key(file->windowHandle(), QEvent::KeyRelease, Qt::Key_Return, "\r", false, now += 80);
    EXPECT_EQ(frame->hello, 1);
    EXPECT_FALSE(file->isVisible());

    // A key pressed in the window repeats there.
    Settle();
    edit->SetFocus();
    Settle();
    CString before;
    edit->GetWindowText(before);
    key(top->windowHandle(), QEvent::KeyPress, Qt::Key_X, "x", false, now += 300);
    repeats(Qt::Key_X, "x", 3);
    key(top->windowHandle(), QEvent::KeyRelease, Qt::Key_X, "x", false, now += 30);
    CString after;
    edit->GetWindowText(after);
    const std::string typed = after.GetString();
    EXPECT_EQ(std::count(typed.begin(), typed.end(), 'x'), 4) << "was \"" << before.GetString() << "\", now \"" << typed << "\"";

    // Return pressed in the window presses its default button, and so do its repeats.
    key(top->windowHandle(), QEvent::KeyPress, Qt::Key_Return, "\r", false, now += 300);
    repeats(Qt::Key_Return, "\r", 2);
    key(top->windowHandle(), QEvent::KeyRelease, Qt::Key_Return, "\r", false, now += 30);
    EXPECT_EQ(view->oks, 3);
    CloseMainFrame(frame);
}


// ---- arranging document windows ----------------------------------------------------------------
// What a user sees of the document windows after Window > Tile or Cascade: the title bar of every
// window (the band above its client) in view and covered by no window stacked over it; a tile
// that has room puts them side by side at their own size, none over another.
struct Arranged {
    QMdiArea* area;
    std::vector<QMdiSubWindow*> stack;  // bottom first
};

Arranged Arrangement(QtPresentation& p, MainFrame* frame)
{
    Arranged a{qobject_cast<QMdiArea*>(p.WidgetOf(frame->GetMDIClient())), {}};
    if (a.area)
        for (QMdiSubWindow* s : a.area->subWindowList(QMdiArea::StackingOrder)) a.stack.push_back(s);
    return a;
}

QRect TitleBar(QMdiSubWindow* s)
{
    return QRect(s->geometry().topLeft(), QSize(s->width(), s->widget()->geometry().top()));
}

void ExpectEveryTitleInViewAndUncovered(const Arranged& a)
{
    const QRect view(QPoint(0, 0), a.area->viewport()->size());
    for (size_t i = 0; i < a.stack.size(); ++i) {
        const QRect title = TitleBar(a.stack[i]);
        // Where the area is narrower than the window, the title's start with its caption.
        const bool inView = view.contains(title.topLeft()) && view.contains(title.bottomLeft()) &&
                            (view & title).width() >= std::min(title.width(), 120);
        EXPECT_TRUE(inView) << a.stack[i]->windowTitle().toStdString() << " title at "
                                          << title.x() << "," << title.y() << " " << title.width() << "x"
                                          << title.height();
        for (size_t j = i + 1; j < a.stack.size(); ++j)
            EXPECT_FALSE(a.stack[j]->geometry().intersects(title))
                << a.stack[j]->windowTitle().toStdString() << " covers the title of "
                << a.stack[i]->windowTitle().toStdString();
    }
}

TEST_F(QtPresentationTest, TileAndCascadeKeepEveryTitleBarInView)
{
    CMultiDocTemplate tmpl(kDocId, RUNTIME_CLASS(GeneratorDoc), RUNTIME_CLASS(CMDIChildWnd),
                           RUNTIME_CLASS(GeneratorView));
    MainFrame* frame = ShowMainFrame(0, 0, 900, 700);
    ASSERT_NE(frame, nullptr);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(tmpl.OpenDocumentFile(nullptr), nullptr);
        frame->MDIGetActive()->ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
    }
    // The user brings the first window forward, as after working in it.
    frame->MDIActivate(frame->GetMDIChildren()[0]);
    Settle();
    std::vector<QSize> sizes;
    for (CMDIChildWnd* c : frame->GetMDIChildren()) sizes.push_back(presentation->WidgetOf(c)->size());
    CRect one;
    frame->GetMDIChildren()[0]->GetWindowRect(&one);

    struct Case {
        const char* what;
        int mainWidth, mainHeight;
        UINT command;
        bool sideBySide;  // room for all: none covers another
    };
    const Case cases[] = {
        {"tile with room for two rows of two", 2 * one.Width() + 40, 2 * one.Height() + 140, ID_WINDOW_TILE_HORZ, true},
        {"tile in an area smaller than two windows", one.Width() + 60, one.Height() + 130, ID_WINDOW_TILE_HORZ, false},
        {"tile in an area narrower than one window", one.Width() - 40, 2 * one.Height(), ID_WINDOW_TILE_HORZ, false},
        {"cascade", 900, 700, ID_WINDOW_CASCADE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->MoveWindow(0, 0, c.mainWidth, c.mainHeight);
        frame->SendMessage(WM_COMMAND, c.command);
        Settle();
        const Arranged a = Arrangement(*presentation, frame);
        ASSERT_EQ(a.stack.size(), 4u);
        // The active window is on top, the others keep their size.
        EXPECT_EQ(a.stack.back(), presentation->WidgetOf(frame->MDIGetActive()));
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(presentation->WidgetOf(frame->GetMDIChildren()[i])->size(), sizes[i]);
        ExpectEveryTitleInViewAndUncovered(a);
        if (c.sideBySide) {
            const QRect view(QPoint(0, 0), a.area->viewport()->size());
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_TRUE(view.contains(a.stack[i]->geometry()));
                for (size_t j = i + 1; j < 4; ++j) EXPECT_FALSE(a.stack[i]->geometry().intersects(a.stack[j]->geometry()));
            }
        }
        if (c.command == ID_WINDOW_TILE_HORZ && !c.sideBySide && c.mainWidth > one.Width()) {
            // Overlapping, they still spread over the area: one reaches its right edge.
            int right = 0;
            for (QMdiSubWindow* s : a.stack) right = std::max(right, s->geometry().right() + 1);
            EXPECT_GE(right, a.area->viewport()->width() - 2);
        }
    }
    CloseMainFrame(frame);
}


// A control the keyboard reached shows it: its picture with the focus differs from its picture
// without, for every kind that can hold the focus.
TEST_F(QtPresentationTest, KeyboardFocusIsMarkedOnEveryControlThatTakesIt)
{
    OpenDialog();
    Click(W(IDC_NAME));
    // Tab forward to each; Shift+Tab from the first one wraps to the last button.
    const struct {
        int id;
        bool back;
    } reached[] = {{IDC_ENABLED, false}, {IDC_NORMAL, false}, {IDC_STANDARD, false}, {IDCANCEL, true}};
    for (auto [id, back] : reached) {
        SCOPED_TRACE(id);
        if (back) Click(W(IDC_NAME));
        for (int i = 0; i < 20 && CWnd::GetFocus() != dlg.GetDlgItem(id); ++i)
            Key(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\t"));
        ASSERT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(id));
        Settle();
        ASSERT_TRUE(W(id)->hasFocus());
        const QImage focused = W(id)->grab().toImage();
        Key(QApplication::focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        Settle();
        ASSERT_FALSE(W(id)->hasFocus());
        EXPECT_NE(focused, W(id)->grab().toImage());
    }
    // Space toggles the focused check box, and the mark stays.
    for (int i = 0; i < 20 && CWnd::GetFocus() != dlg.GetDlgItem(IDC_ENABLED); ++i)
        Key(QApplication::focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    Key(W(IDC_ENABLED), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLED), 1u);
    Settle();
    ASSERT_TRUE(CheckedScreenshot(dlg.GetDlgItem(IDC_ENABLED), Shot("focused_check_box.png")));
}

// A resize the user makes while a socket call blocks reaches the layer once the call is over.
TEST_F(QtPresentationTest, ResizeDuringABlockingReadIsAppliedWhenItEnds)
{
    MainFrame* frame = ShowMainFrame(0, 0, 640, 420);
    ASSERT_NE(frame, nullptr);
    Settle();
    QWidget* top = presentation->WidgetOf(frame);
    // The user drags the frame's edge while the command waits on the instrument.
    QTimer::singleShot(0, scope.get(), [top] { top->resize(700, 480); });
    frame->readMs = 200;
    frame->SendMessage(WM_COMMAND, kCmdHello);
    Settle();
    LoopWait idle;
    idle.timeoutMs = 0;
    presentation->WaitForWork(idle);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 700);
    // The status bar is laid out for the new size too.
    CRect sb;
    frame->m_wndStatusBar.GetWindowRect(&sb);
    frame->ScreenToClient(&sb);
    EXPECT_EQ(presentation->WidgetOf(&frame->m_wndStatusBar)->geometry(), QRect(sb.left, sb.top, sb.Width(), sb.Height()));
    EXPECT_EQ(sb.Width(), 700);
    CloseMainFrame(frame);
}

// A main window shrunk below its document window: the work area scrolls to all of it.
TEST_F(QtPresentationTest, WorkAreaScrollsToWindowsReachingBeyondIt)
{
    CMultiDocTemplate tmpl(kDocId, RUNTIME_CLASS(GeneratorDoc), RUNTIME_CLASS(CMDIChildWnd),
                           RUNTIME_CLASS(GeneratorView));
    MainFrame* frame = ShowMainFrame(0, 0, 640, 420);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(tmpl.OpenDocumentFile(nullptr), nullptr);
    CMDIChildWnd* child = frame->MDIGetActive();
    child->ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
    child->SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Settle();
    auto* area = qobject_cast<QMdiArea*>(presentation->WidgetOf(frame->GetMDIClient()));
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    presentation->WidgetOf(frame)->resize(250, 150);
    Settle();
    QWidget* sub = presentation->WidgetOf(child);
    QWidget* ok = presentation->WidgetOf(child->GetActiveView()->GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    const QRect view = area->viewport()->rect();
    ASSERT_FALSE(view.contains(QRect(ok->mapTo(area->viewport(), QPoint(0, 0)), ok->size())));
    // The range reaches the window's far corner, and scrolling there shows its button.
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), sub->geometry().bottom() + 1 - view.height());
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), sub->geometry().right() + 1 - view.width());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    Settle();
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(ok->mapTo(area->viewport(), QPoint(0, 0)), ok->size())));
    // The layer has the window where it is shown.
    CRect r;
    child->GetWindowRect(&r);
    frame->GetMDIClient()->ScreenToClient(&r);
    EXPECT_EQ(sub->pos(), QPoint(r.left, r.top));
    ASSERT_TRUE(CheckedScreenshot(frame, Shot("work_area_scrolled.png")));
    CloseMainFrame(frame);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    TestApp app_object("Sample Setup");
    g_app = &app_object;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

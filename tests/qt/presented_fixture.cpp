// The shared fixture of the Qt presentation's tests: the sample resources, the main frame, Qt
// input as a user's, and the program's own main(), which makes the QApplication and the
// application object before any test runs.
#include "tests/qt/presented_fixture.h"

#include <QCoreApplication>
#include <QTest>
#include <clocale>
#include <utility>
#include <vector>

namespace presented {

// Points to the application object in main(), which sets it before the tests run. ShowMainFrame
// and CloseMainFrame keep its main window up to date.
TestApp* g_app = nullptr;

namespace {

// Adds WS_CHILD and WS_VISIBLE to the style, so the tables below give just what is particular to a
// control.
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

}  // namespace

void RegisterResources()
{
    DialogTemplate d;
    d.id = kDialogId;
    d.caption = "Output Settings";
    d.cx = 226;
    d.cy = 176;
    // The order matters. It is the tab order, and a label's mnemonic goes to the control after it.
    // UDS_AUTOBUDDY makes the spin take the control before it as its buddy, so it has to follow
    // the count's edit. WS_GROUP on the first radio button starts the group that Fast belongs to.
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
    // A child without a caption, since the form sits inside a document window that has a title of
    // its own.
    form.style = WS_CHILD;
    form.items = {
        Item(WC_STATIC, IDC_STATIC, "Frequency:", 7, 9, 50, 8, SS_LEFT),
        Item(WC_EDIT, IDC_NAME, "27.000", 60, 7, 60, 12, WS_BORDER | WS_TABSTOP | ES_RIGHT),
        Item(WC_STATIC, IDC_STATIC, "MHz", 124, 9, 30, 8, SS_LEFT),
        Item(WC_BUTTON, IDC_ENABLED, "&Locked", 7, 26, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
        Item(WC_BUTTON, IDOK, "OK", 129, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
    };
    AfxRegisterDialogTemplate(form);

    // The menu is registered under the id that ShowMainFrame passes to LoadFrame; the title string
    // below shares it.
    AfxRegisterMenu(
        kMainId,
        {
            MenuPopup("&File", {MenuItem("&Hello", kCmdHello), MenuSeparator(), MenuItem("E&xit", ID_APP_EXIT)}),
            MenuPopup("&View", {MenuItem("&Status Bar", ID_VIEW_STATUS_BAR)}),
            MenuPopup("&Window", {MenuItem("&Cascade", ID_WINDOW_CASCADE), MenuItem("&Tile", ID_WINDOW_TILE_HORZ)}),
        });
    // Line breaks separate the parts of a string. The document's string starts with one, which
    // leaves its first part, the window title, empty. In the command's string the status bar
    // prompt comes first and the tooltip second.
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

void Click(QWidget* w, QPoint at)
{
    // A negative x stands for the middle of the widget; y is not looked at for this.
    if (at.x() < 0) at = w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

// Delivers the press and the release straight to the widget, before returning and whether or not
// it has the focus. A test that depends on focus has to set it first.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    // These can live on the stack because sendEvent, unlike postEvent, does not take ownership of
    // the event.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Sends one press and release per character. The key code ignores case, so 'a' and 'A' both give
// Key_A without a Shift modifier, and the letter's case travels in the event's text. For '7' the
// code is Key_0 + 7, which is Key_7. A character outside the listed ones goes out with key code 0
// and its text.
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

void Settle()
{
    // Several passes, because handling one event can queue others, as a resize does with a
    // repaint.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

CRect WindowRectOf(CWnd* w)
{
    CRect r;
    w->GetWindowRect(&r);
    return r;
}

// The rectangle the window has when restored. For a maximised or minimised window it differs from
// the one WindowRectOf returns.
CRect NormalRectOf(CWnd* w)
{
    WINDOWPLACEMENT wp{};
    w->GetWindowPlacement(&wp);
    return CRect(wp.rcNormalPosition);
}

std::string Shot(const char* name)
{
    // Builds the path without creating the folder.
    return std::string(RK_SCREENSHOT_DIR) + "/" + name;
}

IMPLEMENT_DYNCREATE(GeneratorDoc, CDocument)
IMPLEMENT_DYNCREATE(GeneratorView, CFormView)

BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(kCmdHello, &MainFrame::OnHello)
END_MESSAGE_MAP()

MainFrame* ShowMainFrame(int x, int y, int w, int h)
{
    auto* frame = new MainFrame;
    // Leaves before the application is told of the frame, so a failed load does not become its
    // main window.
    if (!frame->LoadFrame(kMainId)) return nullptr;
    g_app->m_pMainWnd = frame;
    // Placed before it is shown, so the first layout a user would see already has the requested
    // size.
    frame->MoveWindow(x, y, w, h);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return frame;
}

void CloseMainFrame(MainFrame* frame)
{
    frame->DestroyWindow();
    // Cleared so that the application does not keep a pointer to a destroyed window; the events
    // left over from closing are handled after that.
    g_app->m_pMainWnd = nullptr;
    Settle();
}

// Checks that the status bar's widget lies where the framework has the bar, and returns that
// rectangle in client coordinates. It uses EXPECT because a fatal ASSERT cannot be used in a
// function that returns a value.
CRect ExpectMainFrameLaidOut(QtPresentation& p, MainFrame* frame, int clientWidth)
{
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(client.Width(), clientWidth);
    CRect sb;
    frame->m_wndStatusBar.GetWindowRect(&sb);
    // GetWindowRect gives screen coordinates, while a widget's geometry is relative to its parent,
    // so the two could not be compared without this.
    frame->ScreenToClient(&sb);
    // QRect takes a width and height where CRect holds right and bottom: a bar from top 380 to
    // bottom 400 is passed with height 20.
    EXPECT_EQ(p.WidgetOf(&frame->m_wndStatusBar)->geometry(), QRect(sb.left, sb.top, sb.Width(), sb.Height()));
    return sb;
}

}  // namespace presented

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Comes after the QApplication, which on Unix takes the locale from the environment. Under a
    // locale with a decimal comma, C functions would stop reading "27.5" at the point.
    std::setlocale(LC_NUMERIC, "C");
    // Tests close their last window again and again, and without this Qt would ask the application
    // to quit each time.
    QApplication::setQuitOnLastWindowClosed(false);
    // Declared after the QApplication and therefore destroyed before it, so Qt is still there
    // while this object goes.
    presented::TestApp app_object("Sample Setup");
    presented::g_app = &app_object;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

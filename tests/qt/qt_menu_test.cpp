// The Qt presentation, offscreen, with a main frame: its menu bar, status bar and MDI child come
// from the layer, menus chosen with the mouse or the keyboard run the layer's commands as a user
// expects, and a picture of the main frame with an MDI child is saved for a person to look at.
#include "tests/qt/presented_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <string>

namespace presented {
namespace {

// The sample main frame shown at x, y as the active main window, and what a user reaches in its
// menu bar: the first menu ("File") and the middle of its title, in the window's coordinates.
// The menu is null where the frame, its bar or the menu is missing.
struct MainFrameMenu {
    MainFrame* frame = nullptr;
    QWidget* top = nullptr;
    QMenuBar* bar = nullptr;
    QMenu* file = nullptr;
    QPoint title;
};

MainFrameMenu ShowMainFrameAndItsMenu(QtPresentation& p, int x, int y)
{
    MainFrameMenu m;
    m.frame = ShowMainFrame(x, y, 640, 420);
    if (!m.frame) return m;
    m.top = p.WidgetOf(m.frame);
    m.top->activateWindow();
    Settle();
    m.bar = m.top->findChild<QMenuBar*>();
    if (!m.bar || m.bar->actions().isEmpty()) return m;
    m.file = m.bar->actions()[0]->menu();
    m.title = m.bar->mapTo(m.top, m.bar->actionGeometry(m.bar->actions()[0]).center());
    return m;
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
    QPointer<QProgressBar> shownBar = bar0;
    progress.DestroyWindow();
    // The bar goes when the read ends; the pane's text stays on show where it was.
    Settle();
    EXPECT_FALSE(shownBar && shownBar->isVisible());
    EXPECT_TRUE(pane0->isVisible());
    EXPECT_EQ(pane0->text(), QString::fromUtf8(frame->m_wndStatusBar.GetPaneText(0).GetString()));

    // The user resizes the main window: the layer's frame gets the new client size and lays out
    // its status bar again, which the widgets follow.
    presentation->WidgetOf(frame)->resize(700, 480);
    Settle();
    ExpectMainFrameLaidOut(*presentation, frame, 700);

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
    const MainFrameMenu m = ShowMainFrameAndItsMenu(*presentation, 0, 0);
    ASSERT_NE(m.file, nullptr);
    m.frame->opens = &tmpl;
    m.frame->readMs = 200;

    const auto clickTitle = [&] {
        const QPoint at = m.bar->actionGeometry(m.bar->actions()[0]).center();
        QTest::mousePress(m.bar, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(150);
        QTest::mouseRelease(m.bar, Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    };
    clickTitle();
    EXPECT_TRUE(m.file->isVisible());
    EXPECT_EQ(m.frame->hello, 0);

    QAction* item = m.file->actions()[0];
    const QPoint at = m.file->actionGeometry(item).center();
    QTest::mouseMove(m.file, at);
    QTest::mousePress(m.file, Qt::LeftButton, Qt::NoModifier, at, 120);
    QTest::mouseRelease(m.file, Qt::LeftButton, Qt::NoModifier, at, 80);
    for (int i = 0; i < 100 && m.frame->GetMDIChildren().empty(); ++i) QTest::qWait(10);
    Settle();
    EXPECT_EQ(m.frame->hello, 1);
    EXPECT_FALSE(m.file->isVisible());
    ASSERT_EQ(m.frame->GetMDIChildren().size(), 1u);
    QWidget* sub = presentation->WidgetOf(m.frame->GetMDIChildren()[0]);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->visibleRegion().isEmpty());

    // The next click on the bar is the menu's, not swallowed.
    clickTitle();
    EXPECT_TRUE(m.file->isVisible());
    m.file->hide();
    Settle();
    CloseMainFrame(m.frame);
}


// One click on a menu title in a user's X server: the press opens the popup, which can map under
// the pointer (a frame the window manager is still placing, a bar laid out anew). X reports the
// release to the popup, which took the pointer, at the pointer's place inside it, a pixel or two
// from where Qt saw the press. The menu stays open and nothing runs; dragging onto an item still
// chooses it.
TEST_F(QtPresentationTest, ClickOnAMenuTitleOnlyOpensItsMenuWhenThePopupMapsUnderThePointer)
{
    const MainFrameMenu m = ShowMainFrameAndItsMenu(*presentation, 200, 200);
    ASSERT_NE(m.file, nullptr);
    QWindow* barWindow = m.top->windowHandle();
    ASSERT_NE(barWindow, nullptr);

    QTest::mousePress(barWindow, Qt::LeftButton, Qt::NoModifier, m.title);
    Settle();
    ASSERT_TRUE(m.file->isVisible());
    // The popup lies with its first item under the pointer.
    const QPoint item = m.file->actionGeometry(m.file->actions()[0]).center();
    const QPoint pointer = barWindow->mapToGlobal(m.title) + QPoint(1, 1);
    m.file->move(m.file->pos() + pointer - m.file->mapToGlobal(item));
    Settle();
    ASSERT_EQ(m.file->mapToGlobal(item), pointer);
    QTest::qWait(100);
    QTest::mouseRelease(m.file->windowHandle(), Qt::LeftButton, Qt::NoModifier, item);
    Settle();
    EXPECT_EQ(m.frame->hello, 0);
    EXPECT_TRUE(m.file->isVisible());

    // Then the user clicks the item: it runs.
    QTest::mouseClick(m.file->windowHandle(), Qt::LeftButton, Qt::NoModifier, item);
    Settle();
    EXPECT_EQ(m.frame->hello, 1);
    EXPECT_FALSE(m.file->isVisible());

    // Pressed on the title and dragged down onto the item, the release chooses it.
    QTest::mousePress(barWindow, Qt::LeftButton, Qt::NoModifier, m.title);
    Settle();
    ASSERT_TRUE(m.file->isVisible());
    const QPoint far = m.file->actionGeometry(m.file->actions()[0]).center();
    QTest::mouseMove(m.file->windowHandle(), far);
    QTest::mouseRelease(m.file->windowHandle(), Qt::LeftButton, Qt::NoModifier, far);
    Settle();
    EXPECT_EQ(m.frame->hello, 2);
    EXPECT_FALSE(m.file->isVisible());
    CloseMainFrame(m.frame);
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
    const MainFrameMenu m = ShowMainFrameAndItsMenu(*presentation, 200, 200);
    ASSERT_NE(m.file, nullptr);
    MainFrame* frame = m.frame;
    QWidget* top = m.top;
    QMenu* file = m.file;
    ASSERT_NE(tmpl.OpenDocumentFile(nullptr), nullptr);
    Settle();
    ASSERT_EQ(frame->GetMDIChildren().size(), 1u);
    auto* view = static_cast<CountingView*>(static_cast<CFrameWnd*>(frame->GetMDIChildren()[0])->GetActiveView());
    ASSERT_NE(view, nullptr);
    CWnd* edit = view->GetDlgItem(IDC_NAME);
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    top->activateWindow();
    Settle();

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

    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, m.title);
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

}  // namespace
}  // namespace presented

namespace presented {
namespace {

// A dialog that adds a command to its system menu, as the utilities add their About item; the
// command runs a dialog of its own, as the About item does.
class SysMenuDialog : public CDialog {
public:
    SysMenuDialog() : CDialog(kDialogId) {}
    std::vector<UINT> commands;
    INT_PTR aboutResult = 0;
    QObject* scope = nullptr;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        GetSystemMenu(FALSE)->AppendMenu(MF_SEPARATOR);
        GetSystemMenu(FALSE)->AppendMenu(MF_STRING, 16, "&About Output...");
        return TRUE;
    }
    void OnSysCommand(UINT id, LPARAM lParam)
    {
        commands.push_back(id);
        if (id != 16) return CDialog::OnSysCommand(id, lParam);
        CDialog about(kDialogId);
        QTimer::singleShot(30, scope, [&about] { about.EndDialog(IDOK); });
        aboutResult = about.DoModal();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SysMenuDialog, CDialog)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// The window manager's title bar has no room for a program's own system-menu commands: a right
// click on the window offers them, and choosing one with the mouse sends it as the system
// command, which may run a dialog of its own.
TEST_F(QtPresentationTest, SystemMenuCommandsOfTheProgramAreOfferedByARightClick)
{
    SysMenuDialog sys;
    sys.scope = scope.get();
    ASSERT_TRUE(sys.Create(kDialogId, nullptr));
    sys.ShowWindow(SW_SHOW);
    Settle();
    QWidget* win = presentation->WidgetOf(&sys);
    ASSERT_NE(win, nullptr);
    const QPoint at = win->rect().bottomLeft() + QPoint(4, -4);
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, win->mapToGlobal(at));
    QApplication::sendEvent(win, &right);
    Settle();
    QPointer<QMenu> popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_FALSE(popup.isNull());
    QStringList texts;
    for (QAction* a : popup->actions()) texts << a->text();
    EXPECT_EQ(texts, QStringList{QStringLiteral("&About Output...")});  // not the standard Close
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(popup->actions()[0]).center());
    for (int i = 0; i < 50 && sys.aboutResult == 0; ++i) {
        QTest::qWait(10);
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    }
    Settle();
    EXPECT_EQ(sys.commands, std::vector<UINT>{16u});
    EXPECT_EQ(sys.aboutResult, IDOK);
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
    sys.DestroyWindow();
}

}  // namespace
}  // namespace presented

// The Qt presentation, offscreen, and the layer's waits: boxes asked for by any thread are Qt boxes
// on the UI thread, a blocking wait repaints but takes no input until it ends, a modal dialog and
// the program's loop take Qt's input and the layer's timers while they wait, and a picture of the
// sample dialog is saved for a person to look at.
#include "tests/qt/presented_fixture.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace presented {
namespace {

// Answers the next Qt message box with `button` once it is up, and remembers what it showed.
struct BoxAnswer {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onUiThread = false;
    bool seen = false;
    int width = 0;  // of the box as shown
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
        out->width = box->width();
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

// A box of a short text is wide enough for its whole title in the title bar, beside the bar's
// icon and buttons: a window manager cuts a title that does not fit.
TEST_F(QtPresentationTest, AShortBoxShowsItsWholeTitle)
{
    OpenDialog();
    for (const char* caption : {"RK9 Setup", "A caption far longer than the text of its box"}) {
        SCOPED_TRACE(caption);
        BoxAnswer seen;
        AnswerNextBox(scope.get(), &seen, QMessageBox::Ok);
        dlg.MessageBox("Socket error.", caption, MB_OK | MB_ICONERROR);
        ASSERT_TRUE(seen.seen);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // The title, and the icon and three buttons of the bar, each about a line high.
        EXPECT_GE(seen.width, fm.horizontalAdvance(QString::fromUtf8(caption)) + 4 * fm.height());
    }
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

// A modeless window made by a modal dialog while it runs (a progress window) belongs to that
// dialog: it stays above it, and the dialog's modality does not shut it out of the user's clicks.
TEST_F(QtPresentationTest, ModelessWindowOfAModalDialogTakesClicks)
{
    CDialog modal(kDialogId);
    SettingsDialog tool;
    bool owned = false;
    QTimer::singleShot(20, scope.get(), [&] {
        ASSERT_TRUE(tool.Create(kDialogId, &modal));
        tool.ShowWindow(SW_SHOW);
        Settle();
        QWidget* win = presentation->WidgetOf(&tool);
        ASSERT_NE(win, nullptr);
        owned = win->parentWidget() == presentation->WidgetOf(&modal);
        Click(presentation->WidgetOf(tool.GetDlgItem(IDCANCEL)));
        Settle();
        tool.DestroyWindow();
        modal.EndDialog(IDOK);
    });
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_TRUE(owned);
    EXPECT_EQ(tool.trace, "X");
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

// A resize the user makes while a socket call blocks reaches the layer once the call is over.
TEST_F(QtPresentationTest, ResizeDuringABlockingReadIsAppliedWhenItEnds)
{
    MainFrame* frame = ShowMainFrame(0, 0, 640, 420);
    ASSERT_NE(frame, nullptr);
    Settle();
    QWidget* top = presentation->WidgetOf(frame);
    // The user drags the frame's edge while the command waits on the instrument.
    QTimer::singleShot(0, scope.get(), [top] { top->resize(700, 480); });
    RunReadingCommand(frame, 200);
    // The status bar is laid out for the new size too.
    const CRect sb = ExpectMainFrameLaidOut(*presentation, frame, 700);
    EXPECT_EQ(sb.Width(), 700);
    CloseMainFrame(frame);
}

}  // namespace
}  // namespace presented

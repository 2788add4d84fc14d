// The Qt presentation's tests share one program: the application object, the sample resources
// (a settings dialog with a control of every kind, a main frame with its menu, status bar and
// document windows), the fixture that installs the presentation for each test, and Qt input as a
// user's.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework.h"
#include "platform/qt/qt_presentation.h"
#include "tests/support/screenshot_check.h"

namespace presented {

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
extern TestApp* g_app;

inline constexpr UINT kDialogId = 7100;
inline constexpr UINT kMainId = 7200;
inline constexpr UINT kDocId = 7300;
inline constexpr UINT kCmdHello = 7401;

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

// The dialog, the document form, the main menu and the strings the tests use, registered anew for
// each test.
void RegisterResources();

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

// ---- a main frame with an MDI child -----------------------------------------------------------
class GeneratorDoc : public CDocument {
    DECLARE_DYNCREATE(GeneratorDoc)
};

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

// The sample main frame as the program's main window, shown at r / destroyed again.
MainFrame* ShowMainFrame(int x, int y, int w, int h);
void CloseMainFrame(MainFrame* frame);
// After the user resized the main window: the layer's frame has the new client width, and the
// status bar's widget is where the layer laid the bar out. Returns that place (client coordinates).
CRect ExpectMainFrameLaidOut(QtPresentation& p, MainFrame* frame, int clientWidth);

// Qt input as a user's: events sent through QApplication, so the presentation's filter and Qt's
// focus-on-click handling see them.
void Click(QWidget* w, QPoint at = QPoint(-1, -1));
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString());
void Type(QWidget* w, const char* text);

// Lets Qt handle what is pending (show events, posted calls) without waiting.
void Settle();

// A window's rectangle as the layer holds it, and its normal (restored) rectangle.
CRect WindowRectOf(CWnd* w);
CRect NormalRectOf(CWnd* w);

// Where a test's picture is saved for a person to look at.
std::string Shot(const char* name);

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
    // The frame's Hello command, waiting `ms` on the instrument as a read does (taking no input),
    // and the loop's work left behind it done.
    void RunReadingCommand(MainFrame* frame, int ms)
    {
        frame->readMs = ms;
        frame->SendMessage(WM_COMMAND, kCmdHello);
        Settle();
        LoopWait idle;
        idle.timeoutMs = 0;
        presentation->WaitForWork(idle);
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

}  // namespace presented

// The Qt presentation of the platform layer.
//
// Every window of the layer is shown as a Qt 6 widget: top-level frames and dialogs as windows,
// MDI child frames inside a QMdiArea, the template controls as the matching widgets. The layer
// keeps all state and raises every notification; the presentation only mirrors that state (under
// QSignalBlocker, so a refresh never comes back as an edit) and turns the user's keyboard and
// mouse input into the same operations the test driver uses (platform/user_input.h). Keys never
// edit a Qt widget by themselves: they go one at a time through the layer's pre-translate chain,
// and the widget shows the text and selection the layer ends up with.
//
// Loops: the layer's message loops stay in charge. When a loop has nothing to do it asks the UI
// service to wait, and the presentation waits inside Qt's event processing, so Qt input arrives
// while the program is idle, in a modal dialog or in a message box alike. Message boxes and
// choosers are Qt dialogs shown without exec(): a loop of the presentation keeps handling the
// layer's posted and sent messages and timers while they are up. While a blocking socket call
// waits, only Qt's non-input events are processed: windows repaint, input waits.
//
// A program's main():
//   int main(int argc, char** argv) { return AfxRunWithQt(theApp, argc, argv); }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/presenter.h"

class CWinApp;
class CWnd;
class QWidget;

// Creates the QApplication, installs the presentation as presenter and UI service, runs the
// application (InitInstance, the message loop, ExitInstance) and returns its exit code.
int AfxRunWithQt(CWinApp& app, int& argc, char** argv);

// Saves a picture of wnd (a window with its menu bar, or a single control) as PNG. Top-level
// windows get a drawn title bar, since the offscreen platform has no window manager to draw one.
// FALSE when wnd has no widget or the file cannot be written.
BOOL AfxQtSaveScreenshot(CWnd* wnd, const char* pngPath);

// What a user would find wrong in the layout of wnd and the windows inside it, as the installed
// presentation draws them: a text that does not fit its control in the font shown (labels,
// buttons, check boxes, radios, group titles, one-line edits, every combo item, tabs, three digits
// in each address field), a control that leaves its parent, two controls that overlap where
// neither is a frame around the other (group box, tab control, frame rectangle), a control on or
// above a group box's top line as drawn, a label against its side lines. Hidden windows and what they hold are left out, and
// so are document windows overlapping each other in the main window. One line per problem,
// naming the window path, the control and the sizes; empty when the layout is sound.
std::vector<std::string> AfxQtLayoutProblems(CWnd* wnd);

class QtPresentation final : public IPresenter, public IUiService {
public:
    // Needs a QApplication.
    QtPresentation();
    ~QtPresentation() override;  // uninstalls itself
    QtPresentation(const QtPresentation&) = delete;
    QtPresentation& operator=(const QtPresentation&) = delete;

    // Becomes the layer's presenter and UI service / stops being them.
    void Install();
    void Uninstall();
    static QtPresentation* Instance();  // the installed one, or null

    // The widget that shows wnd: the control, or for a top-level window or MDI child frame the
    // window / subwindow around its client area. Null when wnd is not shown.
    QWidget* WidgetOf(const CWnd* wnd) const;
    // Where wnd's child windows are placed (the client area).
    QWidget* ClientWidgetOf(const CWnd* wnd) const;

    // IPresenter
    void WindowCreated(CWnd* wnd) override;
    void WindowDestroyed(CWnd* wnd) override;
    void WindowMoved(CWnd* wnd) override;
    void WindowShown(CWnd* wnd, BOOL visible) override;
    void WindowEnabled(CWnd* wnd, BOOL enabled) override;
    void WindowChanged(CWnd* wnd, PresenterChange what) override;
    void FocusChanged(CWnd* oldFocus, CWnd* newFocus) override;
    void Repainted(CWnd* wnd) override;
    void MenuChanged(CWnd* frame, CMenu* menu) override;
    void StatusBarChanged(CStatusBar* bar, int pane) override;
    void FrameActivated(CWnd* frame) override;

    // IUiService
    int ShowMessageBox(const MessageBoxRequest& request) override;
    BOOL ChooseFile(FileChooserRequest& request) override;
    BOOL ChooseFolder(FolderChooserRequest& request) override;
    void ModalDialogStarted(CDialog* dialog) override;
    void ModalDialogEnded(CDialog* dialog, int result) override;
    bool WaitForWork(const LoopWait& wait) override;
    void Wake() override;
    void BlockingWaitSlice(int sliceMs) override;
    void Beep(UINT type) override;
    void WaitCursor(int depth) override;

    struct State;

private:
    std::unique_ptr<State> d;
};

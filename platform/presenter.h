// The seams between the headless layer and whatever shows it.
//
// IPresenter: observers told about every visible change of a window, so a presentation (Qt) can
// mirror it. They only look; user input goes back into the layer exclusively through the public
// operations the test driver uses too (typing, clicks, selections, keys, focus, menu commands).
// Calls come on the UI thread, after the layer's state has changed.
//
// IUiService: the one service that shows what needs a person: message boxes, file and folder
// choosers, the waiting of the message loops, beeps and the wait cursor. Exactly one is installed;
// the default one (before any is set) answers every box with its default button, cancels every
// chooser and records nothing. The test driver installs a scripted one, the Qt presentation its
// own.
#pragma once

#include "platform/choosers.h"
#include "platform/wnd.h"

class CMenu;
class CStatusBar;
class CDialog;

enum class PresenterChange {
    Text,         // window text / caption
    Style,        // style bits (frame styles, read-only, default button ...)
    Items,        // combo-box items, tab labels
    Selection,    // combo or tab selection, edit selection range
    Range,        // spin / progress range
    Position,     // spin / progress position
    Check,        // button check state
    Icon,         // icon of a static, button or window
    Caret,        // caret shown / hidden
    InputMethod,  // input method on / off
    Animation,    // clip opened, playing, stopped
    Title,        // frame title
    Layout,       // several children moved at once (cascade, tile, RecalcLayout)
};

class IPresenter {
public:
    virtual ~IPresenter() = default;
    virtual void WindowCreated(CWnd* /*wnd*/) {}
    // Still valid during the call; gone afterwards.
    virtual void WindowDestroyed(CWnd* /*wnd*/) {}
    virtual void WindowMoved(CWnd* /*wnd*/) {}
    virtual void WindowShown(CWnd* /*wnd*/, BOOL /*visible*/) {}
    virtual void WindowEnabled(CWnd* /*wnd*/, BOOL /*enabled*/) {}
    virtual void WindowChanged(CWnd* /*wnd*/, PresenterChange /*what*/) {}
    virtual void FocusChanged(CWnd* /*oldFocus*/, CWnd* /*newFocus*/) {}
    // An immediate repaint (UpdateWindow, a status pane set with bUpdate).
    virtual void Repainted(CWnd* /*wnd*/) {}
    // A menu bar of a frame or any of its popups changed (items, texts, enabled, checked).
    virtual void MenuChanged(CWnd* /*frame*/, CMenu* /*menu*/) {}
    virtual void StatusBarChanged(CStatusBar* /*bar*/, int /*pane*/) {}
    // A frame became the active MDI child.
    virtual void FrameActivated(CWnd* /*frame*/) {}
};

void AfxAddPresenter(IPresenter* presenter);
void AfxRemovePresenter(IPresenter* presenter);

// A message box as the program asked for it.
struct MessageBoxRequest {
    CString text;
    CString caption;
    UINT type = MB_OK;      // as passed by the call
    UINT buttons = MB_OK;   // type & MB_TYPEMASK
    UINT iconNamed = 0;     // type & MB_ICONMASK: what the call named (0: none)
    UINT iconShown = 0;     // the icon shown: iconNamed, or the program's default when none
    int defaultButton = 0;  // 0, 1, 2 from MB_DEFBUTTONn
    HWND owner = nullptr;
    bool fromOtherThread = false;
};

// What a message loop that has nothing to do waits for.
struct LoopWait {
    enum Kind { MainLoop, ModalDialog, MessageBox, Chooser } kind = MainLoop;
    CDialog* dialog = nullptr;    // for ModalDialog
    std::int64_t timeoutMs = -1;  // until the next timer of the real clock; -1: none
};

class IUiService {
public:
    virtual ~IUiService() = default;
    // Shows a box and returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO ...). Runs on the UI
    // thread; the layer has already moved the focus away and will give it back.
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Choosers: TRUE with request.path filled, FALSE when cancelled.
    virtual BOOL ChooseFile(FileChooserRequest& request) = 0;
    virtual BOOL ChooseFolder(FolderChooserRequest& request) = 0;
    // A modal dialog is up (OnInitDialog ran, its loop is about to start) / has ended.
    virtual void ModalDialogStarted(CDialog* /*dialog*/) {}
    virtual void ModalDialogEnded(CDialog* /*dialog*/, int /*result*/) {}
    // The calling loop has nothing to do: wait until Wake() or the timeout (processing the
    // presentation's own events meanwhile). Return false to give up the loop: a modal dialog then
    // ends with IDCANCEL, the main loop ends (a headless test with nothing left to happen).
    virtual bool WaitForWork(const LoopWait& wait) = 0;
    // Work arrived for the UI thread (a post or a send from any thread, a timer). Thread-safe.
    virtual void Wake() = 0;
    // Called by AfxBlockingWait on the UI thread: repaint what needs it; handle no input.
    virtual void BlockingWaitSlice(int /*sliceMs*/) {}
    virtual void Beep(UINT /*type*/) {}
    // Wait cursor count changed (0: normal cursor).
    virtual void WaitCursor(int /*depth*/) {}
};

void AfxSetUiService(IUiService* service);  // null restores the default
IUiService* AfxGetUiService();

// The headless test driver: plays the user, answers boxes, dialogs and choosers from a script,
// and owns the fake clock. It installs itself as the UI service for its lifetime.
//
//   CTestDriver drv;                                   // fake clock, this thread = UI thread
//   drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });   // gtest glue
//   drv.ExpectBox("Apply changes to KU9?", IDNO);      // next box: text must match, answer No
//   drv.OnModal(100, [&](CDialog& dlg) { drv.Type(dlg.GetDlgItem(1000), "10.0.0.7");
//                                          drv.Click(dlg.GetDlgItem(IDOK)); });
//   drv.StartApp(theApp);                              // InitApplication + InitInstance
//   drv.Type(page->GetDlgItem(1002), "12");           // one keystroke per character
//   drv.Command(ID_APP_EXIT);                          // a menu command of the main frame
//   drv.Advance(30000);                                // fake time, then pending messages
//   EXPECT_TRUE(drv.Failures().empty());               // unexpected boxes etc. end up here
//
// Input goes through the same paths as real input: keys through the pre-translate chain of the
// focused window and its ancestors, then TranslateMessage/DispatchMessage; clicks move the focus
// like a mouse click does. Messages posted meanwhile wait until Pump/Advance (or a modal loop).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/presenter.h"

class CTestDriver : public IUiService {
public:
    // An expected box whose icon is left out: its call names none, so it must show the icon
    // that the default icon rule gives its button set.
    static constexpr UINT kDefaultIcon = 0xFFFFFFFFu;
    static constexpr UINT kAnyButtons = 0xFFFFFFFFu;

    CTestDriver();
    ~CTestDriver() override;  // restores the default UI service and the real clock
    CTestDriver(const CTestDriver&) = delete;
    CTestDriver& operator=(const CTestDriver&) = delete;

    // ---- failures: an unexpected box, a box that differs from the script, a modal dialog with
    // no answerer, a chooser with no answer, a modal loop that waited in vain. Each is recorded
    // and passed to the failure handler (if set).
    void SetFailureHandler(std::function<void(const std::string&)> handler);
    const std::vector<std::string>& Failures() const { return m_failures; }
    void ClearFailures() { m_failures.clear(); }

    // ---- leftovers: what the script still waits for (an expected box or box part, a once-only
    // modal answerer, a file or folder answer), one description each, in the order queued.
    // Lasting modal answerers and the box handler are guards, never leftovers.
    std::vector<std::string> Leftovers() const;
    // When the driver is destroyed every leftover is a failure of the script: it goes to the
    // leftover reporter of the program (set once, e.g. by the test programs' support), or to the
    // failure handler when the program has none.
    static void SetLeftoverReporter(std::function<void(const std::string&)> reporter);

    // ---- application
    // InitApplication and InitInstance; when InitInstance returns FALSE, ExitInstance runs at
    // once (as in a program). Returns InitInstance's result. The message loop is not entered.
    BOOL StartApp(CWinApp& app);
    // Destroys the main window if it still exists, handles what is pending, runs ExitInstance
    // (unless it already ran) and returns its result.
    int EndApp(CWinApp& app);
    // TRUE once the main window was destroyed (the program's loop would have ended).
    BOOL MainWindowGone(CWinApp& app) const;
    // Runs the real message loop (CWinApp::Run) until it ends; WaitForWork gives up when nothing
    // can happen any more.
    int RunLoop(CWinApp& app);

    // ---- queue and clock
    int Pump();                     // handles all pending messages and due timers
    void Advance(std::int64_t ms);  // fake clock forward, then Pump
    // Handles messages (waiting for other threads, advancing the fake clock to due timers) until
    // done() holds or realTimeoutMs of real time passed; false on the time-out.
    bool PumpUntil(const std::function<bool()>& done, int realTimeoutMs = 10000);
    // Real milliseconds a waiting modal loop allows other threads before it gives up (default
    // 10000).
    void SetIdleLimitMs(int ms) { m_idleLimitMs = ms; }
    // Fake time a waiting loop may let pass by running timers before it gives up (a dialog whose
    // timers never end it); default 10 minutes.
    void SetFakeTimeLimitMs(std::int64_t ms) { m_fakeLimitMs = ms; }

    // ---- the user
    void SetFocus(CWnd* wnd);  // as a click into it / Tab to it
    // Focuses wnd, then one keystroke per character ('\n' is Return, '\t' Tab, '\b' Backspace).
    void Type(CWnd* wnd, const char* text);
    void TypeKeys(const char* text);  // into the window that has the focus
    // One key (key down, character when it makes one, key up) into the focused window.
    void PressKey(UINT vk, bool shift = false, bool ctrl = false);
    void Paste(CWnd* wnd, const char* text);  // focus, then one paste of text at the caret
    // Mouse click on a button, check box or radio (focus moves to it, then BN_CLICKED).
    void Click(CWnd* button);
    void Click(CWnd* parent, int id) { Click(parent ? parent->GetDlgItem(id) : nullptr); }
    // Mouse click at a point in a window's client area (WM_LBUTTONDOWN/UP).
    void ClickAt(CWnd* wnd, CPoint pt);
    void SelectComboItem(CWnd* combo, int index);  // the user's choice from the list
    void ClickSpin(CWnd* spin, bool up);
    void ChooseTab(CWnd* tab, int index);
    void CloseWindow(CWnd* wnd);  // the close box: WM_CLOSE (SC_CLOSE for dialogs)

    // ---- menus of a frame (the main window when null)
    void Command(UINT id, CWnd* frame = nullptr);  // the user chooses the item
    // Runs the update handlers of the popup holding id, as opening it does, then reads the item.
    BOOL IsCommandEnabled(UINT id, CWnd* frame = nullptr);
    BOOL IsCommandChecked(UINT id, CWnd* frame = nullptr);
    CString MenuText(UINT id, CWnd* frame = nullptr);
    void OpenPopup(CMenu* popup, CWnd* frame = nullptr);
    // Highlights item id in an open menu (its prompt in the status bar) / closes the menu.
    void HoverMenuItem(UINT id, CWnd* frame = nullptr);
    void CloseMenu(CWnd* frame = nullptr);

    // ---- message boxes: a queue of expected boxes, answered in order
    struct BoxRecord {
        MessageBoxRequest request;
        int answer = 0;
    };
    // The icons the program under test must show on a box whose call names none: okIcon on OK
    // and OK/Cancel boxes (and the other two-button sets), yesNoIcon on Yes/No and Yes/No/Cancel.
    // Held by the test independently of what the program configured, so a program that sets its
    // defaults wrongly fails. Checked on every box shown; the default is no icon at all.
    void SetDefaultIconRule(UINT okIcon, UINT yesNoIcon);
    UINT DefaultIconFor(UINT buttons) const;
    // Next box: text must equal `text`, it must show `icon` (kDefaultIcon: name no icon and show
    // the rule's) and, unless "any", have `buttons`; answered with `answer`.
    void ExpectBox(const char* text, int answer, UINT icon = kDefaultIcon, UINT buttons = kAnyButtons);
    // Same, but the text must only contain `part`.
    void ExpectBoxContaining(const char* part, int answer, UINT icon = kDefaultIcon, UINT buttons = kAnyButtons);
    // Answers boxes that no expectation is waiting for (instead of failing). Return 0 to fail.
    void SetBoxHandler(std::function<int(const MessageBoxRequest&)> handler);
    size_t PendingBoxExpectations() const { return m_expectedBoxes.size(); }
    const std::vector<BoxRecord>& Boxes() const { return m_boxes; }  // every box shown
    // Called while a box is up (before it is answered), e.g. to check the focus.
    void SetBoxObserver(std::function<void(const MessageBoxRequest&)> observer);

    // ---- modal dialogs: fn runs once the dialog with template id is up (after OnInitDialog).
    // It may drive it and end it (Click OK, EndDialog); otherwise the dialog's loop runs on
    // until something ends it. once = false keeps the answerer for later runs.
    // A once-only answerer is an expectation: the dialog must come (a leftover otherwise).
    void OnModal(UINT templateId, std::function<void(CDialog&)> fn, bool once = true);
    // A guard: answers every run of the dialog, however many, none included. For a script that
    // does not require the dialog but must not be stuck on it if it comes.
    void GuardModal(UINT templateId, std::function<void(CDialog&)> fn) { OnModal(templateId, std::move(fn), false); }
    const std::vector<UINT>& ModalLog() const { return m_modalLog; }  // template ids, in order

    // ---- choosers: answers in order; a null path cancels. Each answer is an expectation: the
    // chooser must come (a leftover otherwise).
    // filterIndex: the filter entry the user picked (from 1).
    void AnswerFileChooser(const char* path, int filterIndex = 1);
    void AnswerFolderChooser(const char* path);
    const std::vector<FileChooserRequest>& FileChoosers() const { return m_fileChoosers; }
    const std::vector<FolderChooserRequest>& FolderChoosers() const { return m_folderChoosers; }

    // ---- logs
    const std::vector<UINT>& Beeps() const { return m_beeps; }
    // Wait-cursor depth after every change, in order ({1, 0} for one balanced CWaitCursor).
    const std::vector<int>& CursorLog() const { return m_cursorLog; }
    int WaitCursorDepth() const;

    // ---- IUiService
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

private:
    struct ExpectedBox {
        std::string text;
        bool containsOnly = false;
        int answer = IDOK;
        UINT icon = kDefaultIcon;
        UINT buttons = kAnyButtons;
    };
    struct ModalAnswerer {
        UINT id = 0;
        std::function<void(CDialog&)> fn;
        bool once = true;
    };
    void Fail(const std::string& message);
    CWnd* FrameOrMain(CWnd* frame) const;
    void KeyMessage(UINT message, UINT vk, UINT ch);

    std::function<void(const std::string&)> m_failureHandler;
    std::vector<std::string> m_failures;
    std::deque<ExpectedBox> m_expectedBoxes;
    std::function<int(const MessageBoxRequest&)> m_boxHandler;
    std::function<void(const MessageBoxRequest&)> m_boxObserver;
    std::vector<BoxRecord> m_boxes;
    std::vector<ModalAnswerer> m_modalAnswerers;
    std::vector<UINT> m_modalLog;
    struct FileAnswer {
        bool chosen;
        std::string path;
        int filterIndex;
    };
    std::deque<FileAnswer> m_fileAnswers;
    std::deque<std::pair<bool, std::string>> m_folderAnswers;
    std::vector<FileChooserRequest> m_fileChoosers;
    std::vector<FolderChooserRequest> m_folderChoosers;
    std::vector<UINT> m_beeps;
    UINT m_defaultOkIcon = 0, m_defaultYesNoIcon = 0;
    std::vector<int> m_cursorLog;
    int m_idleLimitMs = 10000;
    std::int64_t m_fakeLimitMs = 600000;
    std::int64_t m_fakeAdvanced = 0;  // by WaitForWork since the innermost loop began
    bool m_shift = false, m_ctrl = false;
    struct WakeState;
    WakeState* m_wake;
};

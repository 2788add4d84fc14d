// The headless test driver: scripted answers, the user's input and the fake clock.
#include "platform/test_driver.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/user_input.h"
#include "platform/wnd_impl.h"

using namespace platform_detail;

// Plays the user for a program without a screen, answers its boxes, dialogs and choosers, and runs
// its clock. The constructor installs the driver as the UI service, so the program's requests come
// back through the service methods, which take the next scripted answer and log the request. A
// script must therefore be queued before the action that brings up the box or dialog. User actions
// go to the AfxUser functions, and a refusal becomes a recorded failure. Another thread calls Wake
// to set a flag under the mutex, which WaitForWork and PumpUntil consume; a second mutex guards
// the logs.
struct CTestDriver::WakeState {
    std::mutex m;
    std::condition_variable cv;
    bool woken = false;
    std::mutex logMutex;
};

namespace {
const char* ButtonsName(UINT b)
{
    switch (b) {
    case MB_OK: return "OK";
    case MB_OKCANCEL: return "OK/Cancel";
    case MB_YESNO: return "Yes/No";
    case MB_YESNOCANCEL: return "Yes/No/Cancel";
    case MB_RETRYCANCEL: return "Retry/Cancel";
    default: return "other";
    }
}

// Both icons are given because a failure may turn on the difference: the icon shown can come from
// a default while the call itself named none (0).
std::string Describe(const MessageBoxRequest& r)
{
    CString s;
    s.Format("\"%s\" (icon 0x%X shown, 0x%X named, buttons %s)", r.text.GetString(), r.iconShown, r.iconNamed,
             ButtonsName(r.buttons));
    return s.str();
}

// Picks the answer for a box the script gave none for. It declines where the buttons allow it, so
// Yes/No gives IDNO and Yes/No/Cancel gives IDCANCEL. The result is never 0, which ShowMessageBox
// uses for "no answer".
int SafeAnswer(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}
}  // namespace

CTestDriver::CTestDriver() : m_wake(new WakeState)
{
    // The thread that builds the driver counts as the UI thread until StartApp names its own
    // caller.
    SetUiThread(std::this_thread::get_id());
    AfxUseFakeClock(true);
    AfxSetUiService(this);
}

namespace {
// The function-local static is built on first use, so a reporter can be set even during static
// initialisation. It belongs to the program and outlives each driver.
std::function<void(const std::string&)>& LeftoverReporter()
{
    static std::function<void(const std::string&)> reporter;
    return reporter;
}
}  // namespace

CTestDriver::~CTestDriver()
{
    for (const std::string& left : Leftovers()) {
        const std::string message = "left unused by the script: " + left;
        // Recorded directly and not through Fail, because a leftover goes to the program-wide
        // reporter first and to this driver's handler only when there is none.
        m_failures.push_back(message);
        if (LeftoverReporter())
            LeftoverReporter()(message);
        else if (m_failureHandler)
            m_failureHandler(message);
    }
    // Only the driver's own registration is undone; a service installed over it later stays in
    // place.
    if (AfxGetUiService() == this) AfxSetUiService(nullptr);
    AfxUseFakeClock(false);
    // Comes last, after the driver has been unregistered, since Wake and the logging methods use
    // this state.
    delete m_wake;
}

void CTestDriver::SetFailureHandler(std::function<void(const std::string&)> handler)
{
    m_failureHandler = std::move(handler);
}

void CTestDriver::SetLeftoverReporter(std::function<void(const std::string&)> reporter)
{
    LeftoverReporter() = std::move(reporter);
}

// The list is grouped by kind: boxes, once-only dialog answerers, file answers, then folder
// answers. Order of queuing holds only within a group. Nothing is removed, so a test may call it
// at any point.
std::vector<std::string> CTestDriver::Leftovers() const
{
    std::vector<std::string> left;
    for (const ExpectedBox& e : m_expectedBoxes)
        left.push_back((e.containsOnly ? "a box containing \"" : "the box \"") + e.text + "\"");
    for (const ModalAnswerer& a : m_modalAnswerers)
        if (a.once) left.push_back(FormatC("the once-only answerer of modal dialog %u", a.id));
    for (const FileAnswer& a : m_fileAnswers)
        left.push_back(a.chosen ? "the file chooser answer \"" + a.path + "\""
                                : std::string("the file chooser answer Cancel"));
    for (const auto& [chosen, path] : m_folderAnswers)
        left.push_back(chosen ? "the folder chooser answer \"" + path + "\""
                              : std::string("the folder chooser answer Cancel"));
    return left;
}

// Records the message before the handler sees it. It does not stop the caller, so each caller goes
// on with a fallback answer or returns.
void CTestDriver::Fail(const std::string& message)
{
    m_failures.push_back(message);
    if (m_failureHandler) m_failureHandler(message);
}

BOOL CTestDriver::StartApp(CWinApp& app)
{
    SetUiThread(std::this_thread::get_id());
    // A failure here returns without ExitInstance; only a failed InitInstance gets the clean-up
    // below.
    if (!app.InitApplication()) return FALSE;
    if (!app.InitInstance()) {
        // The window may exist already when InitInstance fails, so it is destroyed before
        // ExitInstance runs.
        if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd) app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
        return FALSE;
    }
    return TRUE;
}

int CTestDriver::EndApp(CWinApp& app)
{
    if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd) app.m_pMainWnd->DestroyWindow();
    // Handles what destroying the window left in the queue before ExitInstance runs.
    Pump();
    // Forget a quit request left behind by the main window.
    MSG msg;
    // Other messages found on the way are still dispatched; only WM_QUIT is dropped, as it would
    // end the next message loop at once.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT) DispatchMessage(&msg);
    return app.ExitInstance();
}

BOOL CTestDriver::MainWindowGone(CWinApp& app) const
{
    return (app.m_pMainWnd == nullptr || app.m_pMainWnd->m_hWnd == nullptr) ? TRUE : FALSE;
}

int CTestDriver::RunLoop(CWinApp& app)
{
    // Fake time counted for an earlier loop must not use up this loop's limit.
    m_fakeAdvanced = 0;
    return app.Run();
}

int CTestDriver::Pump()
{
    int n = 0;
    // One round can post new messages, so rounds repeat until one handles nothing. The cap of
    // 10000 keeps a handler that reposts its own message from hanging the test.
    for (int round = 0; round < 10000; ++round) {
        int k = AfxPumpPending();
        if (k == 0) break;
        n += k;
    }
    return n;
}

void CTestDriver::Advance(std::int64_t ms)
{
    // Timers fall due in order, each handled before the clock moves past the next one.
    std::int64_t left = ms;
    while (left > 0) {
        std::int64_t next = AfxNextTimerDueInMs();
        // Stops at the next timer if it comes before the end. With a 100 ms repeating timer, 250
        // ms runs as steps of 100, 100 and 50. A timer due now (0) still takes a step of 1,
        // otherwise the loop would never end.
        std::int64_t step = (next >= 0 && next < left) ? std::max<std::int64_t>(next, 1) : left;
        AfxAdvanceFakeClock(step);
        left -= step;
        Pump();
    }
    // Also covers a call with 0, where the loop does not run but pending messages must still be
    // handled.
    Pump();
}

// Each round tries pending messages first, then a short real wait for other threads, and moves the
// fake clock only when both brought nothing. The deadline is looked at only after a Pump that
// found nothing.
bool CTestDriver::PumpUntil(const std::function<bool()>& done, int realTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    while (!done()) {
        if (Pump() > 0) continue;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::unique_lock<std::mutex> lock(m_wake->m);
        // Testing the flag first keeps a Wake that came before the wait from being lost. The 5 ms
        // limit lets done() be tested again even without a Wake.
        if (!m_wake->woken) m_wake->cv.wait_for(lock, std::chrono::milliseconds(5));
        m_wake->woken = false;
        lock.unlock();
        // Checked again because the wait may have let another thread finish the work or post a
        // message, which must be handled before fake time passes.
        if (!done() && Pump() == 0 && AfxIsFakeClock()) {
            std::int64_t next = AfxNextTimerDueInMs();
            if (next >= 0) Advance(std::max<std::int64_t>(next, 1));
        }
    }
    return true;
}

// ---- the user ---------------------------------------------------------------------------------
void CTestDriver::SetFocus(CWnd* wnd)
{
    if (!AfxUserSetFocus(wnd)) Fail("SetFocus: the window is missing or disabled");
}

void CTestDriver::Type(CWnd* wnd, const char* text)
{
    // When the focus cannot be set nothing is typed, so the text does not land in whichever window
    // had the focus before.
    if (!wnd || !AfxUserSetFocus(wnd)) {
        Fail(std::string("Type: the window is missing or disabled (text \"") + (text ? text : "") + "\")");
        return;
    }
    TypeKeys(text);
}

void CTestDriver::TypeKeys(const char* text)
{
    for (const char* p = text; p && *p; ++p) AfxUserTypeChar(*p, m_ctrl);
}

// Works out the character that goes with the key; 0 stands for a key that makes none, such as an
// arrow key. Ctrl wins over Shift for letters: C gives 3 with Ctrl, 'C' (67) with Shift and 'c'
// (99) with neither.
void CTestDriver::PressKey(UINT vk, bool shift, bool ctrl)
{
    UINT ch = 0;
    if (vk == VK_RETURN)
        ch = '\r';
    else if (vk == VK_ESCAPE)
        ch = 0x1B;
    else if (vk == VK_TAB)
        ch = '\t';
    else if (vk == VK_BACK)
        ch = '\b';
    else if (vk == VK_SPACE)
        ch = ' ';
    else if (vk >= '0' && vk <= '9')
        ch = vk;
    else if (vk >= 'A' && vk <= 'Z')
        ch = ctrl ? vk - 'A' + 1 : (shift ? vk : vk + 32);
    AfxUserKey(vk, ch, shift, ctrl);
}

void CTestDriver::Paste(CWnd* wnd, const char* text)
{
    if (!wnd || !AfxUserSetFocus(wnd) || !AfxUserPaste(text)) Fail("Paste: the window is missing or disabled");
}

void CTestDriver::Click(CWnd* button)
{
    if (!AfxUserClickButton(button)) Fail("Click: the button is missing or disabled");
}

void CTestDriver::ClickAt(CWnd* wnd, CPoint pt)
{
    if (!AfxUserClickAt(wnd, pt)) Fail("ClickAt: the window is missing or disabled");
}

void CTestDriver::SelectComboItem(CWnd* combo, int index)
{
    if (!AfxUserSelectComboItem(combo, index)) Fail("SelectComboItem: the combo box is missing or disabled");
}

void CTestDriver::ClickSpin(CWnd* spin, bool up)
{
    if (!AfxUserClickSpin(spin, up)) Fail("ClickSpin: the spin is missing or disabled");
}

void CTestDriver::ChooseTab(CWnd* tab, int index)
{
    if (!AfxUserChooseTab(tab, index)) Fail("ChooseTab: the tab control is missing or disabled");
}

void CTestDriver::CloseWindow(CWnd* wnd)
{
    if (!AfxUserClose(wnd)) Fail("CloseWindow: the window is missing or disabled");
}

// ---- menus ------------------------------------------------------------------------------------
CWnd* CTestDriver::FrameOrMain(CWnd* frame) const
{
    // Still null when there is no main window either, so callers that use the frame themselves
    // test for it.
    return frame ? frame : AfxGetMainWnd();
}

void CTestDriver::Command(UINT id, CWnd* frame)
{
    CWnd* f = FrameOrMain(frame);
    if (!AfxUserMenuCommand(f, id)) {
        CString s;
        s.Format("Command %u: no frame, or the item is disabled", id);
        Fail(s.str());
    }
}

// A missing menu or item gives FALSE without recording a failure, unlike Command.
BOOL CTestDriver::IsCommandEnabled(UINT id, CWnd* frame)
{
    CWnd* f = FrameOrMain(frame);
    CMenu* bar = f ? f->GetMenu() : nullptr;
    CMenu* popup = bar ? bar->FindPopupOf(id) : nullptr;
    if (!popup) return FALSE;
    // Opening the popup lets its update handlers run, so the state must be read after this and not
    // before. It is closed again so that no menu stays open.
    AfxUserOpenPopup(f, popup);
    AfxUserMenuClosed(f);
    UINT state = popup->GetMenuState(id, MF_BYCOMMAND);
    // GetMenuState returns -1 for an item it cannot find. That value has every bit set, so it is
    // ruled out before the flags are tested.
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

BOOL CTestDriver::IsCommandChecked(UINT id, CWnd* frame)
{
    CWnd* f = FrameOrMain(frame);
    CMenu* bar = f ? f->GetMenu() : nullptr;
    CMenu* popup = bar ? bar->FindPopupOf(id) : nullptr;
    if (!popup) return FALSE;
    AfxUserOpenPopup(f, popup);
    AfxUserMenuClosed(f);
    UINT state = popup->GetMenuState(id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

// Does not open the popup, so it returns the text the item has at this moment, or an empty string
// when there is no menu bar.
CString CTestDriver::MenuText(UINT id, CWnd* frame)
{
    CWnd* f = FrameOrMain(frame);
    CMenu* bar = f ? f->GetMenu() : nullptr;
    CString s;
    if (bar) bar->GetMenuString(id, s, MF_BYCOMMAND);
    return s;
}

void CTestDriver::OpenPopup(CMenu* popup, CWnd* frame)
{
    AfxUserOpenPopup(FrameOrMain(frame), popup);
}

void CTestDriver::HoverMenuItem(UINT id, CWnd* frame)
{
    AfxUserMenuSelect(FrameOrMain(frame), id);
}

void CTestDriver::CloseMenu(CWnd* frame)
{
    AfxUserMenuClosed(FrameOrMain(frame));
}

// ---- scripts ----------------------------------------------------------------------------------
void CTestDriver::SetDefaultIconRule(UINT okIcon, UINT yesNoIcon)
{
    m_defaultOkIcon = okIcon;
    m_defaultYesNoIcon = yesNoIcon;
}

UINT CTestDriver::DefaultIconFor(UINT buttons) const
{
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? m_defaultYesNoIcon : m_defaultOkIcon;
}

void CTestDriver::ExpectBox(const char* text, int answer, UINT icon, UINT buttons)
{
    m_expectedBoxes.push_back(ExpectedBox{text ? text : "", false, answer, icon, buttons});
}

void CTestDriver::ExpectBoxContaining(const char* part, int answer, UINT icon, UINT buttons)
{
    m_expectedBoxes.push_back(ExpectedBox{part ? part : "", true, answer, icon, buttons});
}

void CTestDriver::SetBoxHandler(std::function<int(const MessageBoxRequest&)> handler)
{
    m_boxHandler = std::move(handler);
}

void CTestDriver::SetBoxObserver(std::function<void(const MessageBoxRequest&)> observer)
{
    m_boxObserver = std::move(observer);
}

void CTestDriver::OnModal(UINT templateId, std::function<void(CDialog&)> fn, bool once)
{
    // Answerers are searched in the order added. Two once-only ones for dialog 100 serve its first
    // and second run, while a lasting one hides any added after it for the same id.
    m_modalAnswerers.push_back(ModalAnswerer{templateId, std::move(fn), once});
}

void CTestDriver::AnswerFileChooser(const char* path, int filterIndex)
{
    // A null path is stored as "not chosen", which ChooseFile turns into a cancelled chooser.
    m_fileAnswers.push_back({path != nullptr, path ? path : "", filterIndex});
}

void CTestDriver::AnswerFolderChooser(const char* path)
{
    m_folderAnswers.emplace_back(path != nullptr, path ? path : "");
}

int CTestDriver::WaitCursorDepth() const
{
    return AfxGetWaitCursorDepth();
}

// ---- IUiService -------------------------------------------------------------------------------
int CTestDriver::ShowMessageBox(const MessageBoxRequest& request)
{
    // Runs before the script is consulted, so an observer can still queue the expectation for this
    // very box.
    if (m_boxObserver) m_boxObserver(request);
    UINT ruleIcon = DefaultIconFor(request.buttons);
    // Applies to expected and handled boxes alike. With a rule of 0x40 for OK and 0x20 for Yes/No,
    // a Yes/No box that names no icon and shows 0x40 fails here.
    if (request.iconNamed == 0 && request.iconShown != ruleIcon)
        Fail("message box " + Describe(request) + " names no icon but does not show the default icon 0x" +
             FormatC("%X", ruleIcon));
    int answer = 0;
    if (!m_expectedBoxes.empty()) {
        // Copied before the pop, which destroys the queued entry.
        ExpectedBox e = m_expectedBoxes.front();
        m_expectedBoxes.pop_front();
        const std::string& text = request.text.str();
        bool textOk = e.containsOnly ? text.find(e.text) != std::string::npos : text == e.text;
        // kDefaultIcon also demands that the call named no icon; naming the very icon the rule
        // gives is a mismatch. A given icon is compared only with the one shown.
        bool iconOk = e.icon == kDefaultIcon ? request.iconNamed == 0 && request.iconShown == ruleIcon
                                             : e.icon == request.iconShown;
        bool buttonsOk = e.buttons == kAnyButtons || e.buttons == request.buttons;
        if (!textOk || !iconOk || !buttonsOk)
            Fail("message box " + Describe(request) + " differs from the expected \"" + e.text + "\" (icon " +
                 (e.icon == kDefaultIcon ? FormatC("0x%X by default", ruleIcon) : FormatC("0x%X", e.icon)) +
                 (e.buttons == kAnyButtons ? std::string() : std::string(", buttons ") + ButtonsName(e.buttons)) +
                 ")");
        // A box that differs still uses up its entry and gets the scripted answer, so later
        // expectations stay in step with later boxes.
        answer = e.answer;
    } else if (m_boxHandler) {
        answer = m_boxHandler(request);
        if (answer == 0) Fail("unexpected message box " + Describe(request));
    } else
        Fail("unexpected message box " + Describe(request));
    // Reached with 0 after an unexpected box, a handler that declined or an expectation queued
    // with answer 0. The program always gets a nonzero answer.
    if (answer == 0) answer = SafeAnswer(request.buttons);
    {
        std::lock_guard<std::mutex> lock(m_wake->logMutex);
        m_boxes.push_back(BoxRecord{request, answer});
    }
    return answer;
}

BOOL CTestDriver::ChooseFile(FileChooserRequest& request)
{
    // Logged before the answer is looked up, so unexpected and cancelled choosers appear in the
    // log too.
    m_fileChoosers.push_back(request);
    if (m_fileAnswers.empty()) {
        Fail("unexpected file chooser");
        return FALSE;
    }
    const FileAnswer answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    if (!answer.chosen) return FALSE;
    request.path = answer.path;
    request.filterIndex = answer.filterIndex;
    // The log holds a copy made before the answer, so the chosen path and filter are written into
    // it as well.
    m_fileChoosers.back().path = answer.path;
    m_fileChoosers.back().filterIndex = answer.filterIndex;
    return TRUE;
}

BOOL CTestDriver::ChooseFolder(FolderChooserRequest& request)
{
    m_folderChoosers.push_back(request);
    if (m_folderAnswers.empty()) {
        Fail("unexpected folder chooser");
        return FALSE;
    }
    // The binding holds a copy of the front entry, so it stays valid after the pop.
    auto [chosen, path] = m_folderAnswers.front();
    m_folderAnswers.pop_front();
    if (!chosen) return FALSE;
    request.path = path;
    m_folderChoosers.back().path = path;
    return TRUE;
}

void CTestDriver::ModalDialogStarted(CDialog* dialog)
{
    // The dialog's loop is now the innermost one and starts with the full fake-time allowance.
    m_fakeAdvanced = 0;
    m_modalLog.push_back(dialog->m_nIDTemplate);
    for (size_t i = 0; i < m_modalAnswerers.size(); ++i) {
        if (m_modalAnswerers[i].id != dialog->m_nIDTemplate) continue;
        // The function is copied and a once-only entry erased before the call. The answerer may
        // open another dialog or add answerers, which changes the vector while it runs.
        auto fn = m_modalAnswerers[i].fn;
        if (m_modalAnswerers[i].once) m_modalAnswerers.erase(m_modalAnswerers.begin() + static_cast<long>(i));
        fn(*dialog);
        return;
    }
    CString s;
    s.Format("modal dialog %u with no answerer", dialog->m_nIDTemplate);
    Fail(s.str());
    // Without an answerer nothing would end the dialog, so it is cancelled and the test can go on
    // after the failure.
    dialog->EndDialog(IDCANCEL);
}

void CTestDriver::ModalDialogEnded(CDialog*, int) {}

// Returns true when the loop should look for work again and false when it should give up. The idle
// time counts from each call, so any work found starts it afresh.
bool CTestDriver::WaitForWork(const LoopWait& wait)
{
    // Nothing queued: give other threads a moment, then let fake time run to the next timer;
    // when neither brings anything within the idle limit, the loop gives up (a failure).
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_wake->m);
            if (!m_wake->woken) m_wake->cv.wait_for(lock, std::chrono::milliseconds(10));
            if (m_wake->woken) {
                // Cleared under the lock, so one Wake ends one wait and a later one is noticed
                // again.
                m_wake->woken = false;
                return true;
            }
        }
        if (QueueHasWork()) return true;
        // On the real clock, a wait that has a time-out returns to the loop after one short pause,
        // leaving the loop to check its timers.
        if (AfxIsFakeClock()) {
            std::int64_t next = AfxNextTimerDueInMs();
            if (next >= 0) {
                // Tested before the next step is added. With a limit of 600000 and a timer every
                // 1000 ms, the loop still runs at exactly 600000 and gives up once the total is
                // 601000.
                if (m_fakeAdvanced > m_fakeLimitMs) {
                    CString s;
                    s.Format("a waiting loop ran timers for %lld ms of fake time without ending",
                             static_cast<long long>(m_fakeAdvanced));
                    Fail(s.str());
                    m_fakeAdvanced = 0;
                    return false;
                }
                m_fakeAdvanced += std::max<std::int64_t>(next, 1);
                // A timer due now still moves the clock by 1 ms, so a timer that is always due
                // also counts towards the limit.
                AfxAdvanceFakeClock(std::max<std::int64_t>(next, 1));
                return true;
            }
        } else if (wait.timeoutMs >= 0)
            return true;
        auto waited = std::chrono::steady_clock::now() - start;
        if (waited > std::chrono::milliseconds(m_idleLimitMs)) {
            const char* what = wait.kind == LoopWait::ModalDialog ? "a modal dialog" : "the message loop";
            CString s;
            s.Format("%s waited %d ms with nothing to do", what, m_idleLimitMs);
            // Only a stuck modal dialog is a failure; the main message loop running dry is an
            // ordinary way for RunLoop to end.
            if (wait.kind == LoopWait::ModalDialog) Fail(s.str());
            return false;
        }
    }
}

void CTestDriver::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_wake->m);
        // The flag outlasts the notification, so a Wake that comes while nobody is waiting ends
        // the next wait at once. Several such calls merge into one.
        m_wake->woken = true;
    }
    m_wake->cv.notify_all();
}

void CTestDriver::BlockingWaitSlice(int) {}

void CTestDriver::Beep(UINT type)
{
    // Shares the log mutex with the box and cursor logs, apart from the wake mutex, so logging
    // never holds up a Wake.
    std::lock_guard<std::mutex> lock(m_wake->logMutex);
    m_beeps.push_back(type);
}

void CTestDriver::WaitCursor(int depth)
{
    std::lock_guard<std::mutex> lock(m_wake->logMutex);
    m_cursorLog.push_back(depth);
}

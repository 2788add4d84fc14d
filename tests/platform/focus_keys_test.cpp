// Focus notifications, the focus hand-over around modal boxes, and dialog keyboard routing.
#include "recorder.h"

namespace {
constexpr UINT kDlg = 5101;
constexpr UINT kPageDlg = 5102;
constexpr UINT kModal = 5103;
constexpr UINT kGroupDlg = 5104;
enum : int {
    kName = 1001,
    kCombo = 1002,
    kOther = 1003,
    kRadio1 = 1010,
    kRadio2 = 1011,
    kRadio3 = 1012,
    kDefault = 1020,
    kPush = 1021,
    kPageEdit = 1100
};

// A page that drops Enter and Escape key messages, as the editors' pages do.
class CFilterPage : public CRecorderDlg {
public:
    using CRecorderDlg::CRecorderDlg;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR;
        if (key && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
        return CRecorderDlg::PreTranslateMessage(pMsg);
    }
    void OnOK() override
    {
        m_trace("page-OK");
        CDialog::OnOK();
    }
};

class CHostDlg : public CRecorderDlg {
public:
    using CRecorderDlg::CRecorderDlg;
    void OnOK() override { m_trace("OK"); }
    void OnCancel() override { m_trace("CANCEL"); }
};

// The ids of parent's buttons that show the default frame.
std::string framed(CWnd* parent)
{
    std::string ids;
    for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        if ((c->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON && dynamic_cast<CButton*>(c))
            ids += (ids.empty() ? "" : " ") + std::to_string(c->GetDlgCtrlID());
    return ids;
}

class FocusKeysTest : public PlatformTest {
protected:
    FocusKeysTest() : dlg(trace, kDlg)
    {
        DlgItemTemplate combo = Ctl(WC_COMBOBOX, kCombo, CBS_DROPDOWNLIST | WS_TABSTOP);
        combo.items = {"a", "b"};
        RegisterDialog(kDlg, {
                                 Ctl(WC_EDIT, kName, WS_TABSTOP),
                                 combo,
                                 Ctl(WC_STATIC, IDC_STATIC, 0, "label"),
                                 Ctl(WC_EDIT, kOther, WS_TABSTOP),
                                 Ctl(WC_BUTTON, kRadio1, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "1"),
                                 Ctl(WC_BUTTON, kRadio2, BS_AUTORADIOBUTTON, "2"),
                                 Ctl(WC_BUTTON, kRadio3, BS_AUTORADIOBUTTON, "3"),
                                 Ctl(WC_BUTTON, kDefault, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "Default"),
                                 Ctl(WC_BUTTON, kPush, BS_PUSHBUTTON | WS_TABSTOP, "Push"),
                                 Ctl(WC_BUTTON, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
                             });
        RegisterDialog(kPageDlg, {Ctl(WC_EDIT, kPageEdit, WS_TABSTOP)}, WS_CHILD | WS_VISIBLE);
        EXPECT_TRUE(dlg.Create(kDlg));
        dlg.m_withText = false;
    }
    CWnd* Item(int id) { return dlg.GetDlgItem(id); }
    // A page of the dialog with an edit and buttons of its own: its default OK and an Apply.
    void CreateButtonPage(CDialog& page)
    {
        RegisterDialog(kGroupDlg, {Ctl(WC_EDIT, kPageEdit, WS_TABSTOP),
                                   Ctl(WC_BUTTON, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK"),
                                   Ctl(WC_BUTTON, kPush, BS_PUSHBUTTON | WS_TABSTOP, "Apply")},
                       WS_CHILD | WS_VISIBLE);
        ASSERT_TRUE(page.Create(kGroupDlg, &dlg));
    }
    Trace trace;
    CHostDlg dlg;
};

TEST_F(FocusKeysTest, FocusMovesKillBeforeSet)
{
    drv.SetFocus(Item(kName));
    drv.SetFocus(Item(kCombo));
    drv.SetFocus(Item(kOther));
    EXPECT_EQ(trace.take(), "ESF:1001 EKF:1001 CSF:1002 CKF:1002 ESF:1003");
}

TEST_F(FocusKeysTest, ABoxTakesTheFocusFromTheControlWhoseHandlerOpenedIt)
{
    drv.SetFocus(Item(kName));
    trace.take();
    drv.ExpectBox("Out of range", IDOK, MB_ICONWARNING);
    drv.SetBoxObserver([&](const MessageBoxRequest&) { trace("BOX"); });
    // The box is opened from inside the edit's own change notification.
    struct Opener : CRecorderDlg {
        using CRecorderDlg::CRecorderDlg;
    };
    dlg.m_trace("type");
    drv.Type(Item(kName), "x");
    AfxMessageBox("Out of range", MB_ICONWARNING);
    EXPECT_EQ(trace.take(), "type U:1001 C:1001 EKF:1001 BOX ESF:1001");
    EXPECT_EQ(CWnd::GetFocus(), Item(kName));
}

TEST_F(FocusKeysTest, ModalDialogTakesAndReturnsTheFocus)
{
    RegisterDialog(kModal, {Ctl(WC_EDIT, 100, WS_TABSTOP), Ctl(WC_BUTTON, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK")});
    drv.SetFocus(Item(kCombo));
    trace.take();
    drv.OnModal(kModal, [&](CDialog& d) {
        trace("modal-up");
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(100));
        drv.Click(d.GetDlgItem(IDOK));
    });
    CDialog modal(kModal);
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(trace.take(), "CKF:1002 modal-up CSF:1002");
}

TEST_F(FocusKeysTest, TabFollowsTemplateOrderAndArrowsStayInTheRadioGroup)
{
    drv.SetFocus(Item(kName));
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        drv.PressKey(VK_TAB);
        seen.push_back(CWnd::GetFocus()->GetDlgCtrlID());
    }
    EXPECT_EQ(seen, (std::vector<int>{kCombo, kOther, kRadio1, kDefault, kPush, IDCANCEL}));
    drv.PressKey(VK_TAB, true);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), kPush);

    drv.SetFocus(Item(kRadio1));
    trace.take();
    drv.PressKey(VK_DOWN);
    drv.PressKey(VK_DOWN);
    drv.PressKey(VK_DOWN);
    EXPECT_EQ(trace.take(), "BN:1011 BN:1012 BN:1010");
    EXPECT_EQ(dlg.IsDlgButtonChecked(kRadio1), 1u);
    // Tab leaves the group as one stop.
    drv.PressKey(VK_TAB);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), kDefault);
}

// A list that a template puts after the radios of their group (no group of its own) is a tab stop
// of its own: Tab from the radios reaches it, and Shift+Tab goes back to the checked radio.
TEST_F(FocusKeysTest, TabReachesATabStopInsideARadioGroup)
{
    DlgItemTemplate list = Ctl(WC_COMBOBOX, kCombo, CBS_DROPDOWNLIST | WS_TABSTOP);
    list.items = {"50 us", "none"};
    RegisterDialog(kGroupDlg, {
                                  Ctl(WC_BUTTON, kRadio1, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "On"),
                                  Ctl(WC_BUTTON, kRadio2, BS_AUTORADIOBUTTON, "Off"),
                                  list,
                                  Ctl(WC_BUTTON, kDefault, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "OK"),
                              });
    CHostDlg page(trace, kGroupDlg);
    ASSERT_TRUE(page.Create(kGroupDlg));
    page.CheckRadioButton(kRadio1, kRadio2, kRadio2);
    drv.SetFocus(page.GetDlgItem(kRadio2));
    drv.PressKey(VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(kCombo));
    drv.PressKey(VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(kDefault));
    drv.PressKey(VK_TAB, true);
    drv.PressKey(VK_TAB, true);
    EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(kRadio2));
    page.DestroyWindow();
}

TEST_F(FocusKeysTest, EnterAndEscapeRouting)
{
    struct Case {
        int focus;
        UINT key;
        const char* trace;
    };
    const Case cases[] = {
        {kName, VK_RETURN, "BN:1020"},  // the default button
        {kPush, VK_RETURN, "BN:1021"},  // a focused push button
        {kName, VK_ESCAPE, "CANCEL"},   // Escape is the Cancel button
        {kCombo, VK_RETURN, "BN:1020"},
    };
    for (const Case& c : cases) {
        drv.SetFocus(Item(c.focus));
        trace.take();
        drv.PressKey(c.key);
        EXPECT_EQ(trace.take(), c.trace) << c.focus << " " << c.key;
    }
    // Without a default button Enter is IDOK.
    dlg.SetDefID(0);
    drv.SetFocus(Item(kName));
    trace.take();
    drv.PressKey(VK_RETURN);
    EXPECT_EQ(trace.take(), "OK");
}

// The default frame is on the button Enter presses: a push button that takes the focus has it
// while it keeps the focus, then it goes back to the dialog's default button. The dialog's
// default stays what it was throughout.
TEST_F(FocusKeysTest, TheDefaultFrameShowsWhatEnterPresses)
{
    Trace pageTrace;
    CRecorderDlg page(pageTrace, kGroupDlg);
    CreateButtonPage(page);
    const struct Step {
        const char* how;  // "tab", "click" or "code" to the control
        int to;
        std::string dialogFrame, pageFrame, enter;
    } steps[] = {
        {"code", kRadio1, "1020", "1", "BN:1020"},
        {"tab", kDefault, "1020", "1", "BN:1020"},
        {"tab", kPush, "1021", "1", "BN:1021"},
        {"tab", IDCANCEL, "2", "1", "CANCEL"},
        {"tab", -kPageEdit, "1020", "1", ""},  // into the page, whose own OK hides it
        {"click", kPush, "1021", "1", "BN:1021"},
        {"code", kOther, "1020", "1", "BN:1020"},
        {"click", IDCANCEL, "2", "1", "CANCEL"},
        {"code", -kPush, "1020", "1021", "page BN:1021"},  // each keeps a frame of its own
        {"code", kName, "1020", "1", "BN:1020"},           // leaving the page gives its frame back
    };
    for (const Step& s : steps) {
        CWnd* to = s.to < 0 ? page.GetDlgItem(-s.to) : Item(s.to);
        SCOPED_TRACE(std::string(s.how) + " " + std::to_string(s.to));
        if (std::string(s.how) == "tab")
            drv.PressKey(VK_TAB);
        else if (std::string(s.how) == "click")
            drv.Click(to);
        else
            drv.SetFocus(to);
        ASSERT_EQ(CWnd::GetFocus(), to);
        EXPECT_EQ(framed(&dlg), s.dialogFrame);
        EXPECT_EQ(framed(&page), s.pageFrame);
        EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(kDefault, DC_HASDEFID)));
        EXPECT_EQ(page.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
        trace.take();
        pageTrace.take();
        drv.PressKey(VK_RETURN);
        std::string pressed = trace.take();
        if (std::string p = pageTrace.take(); !p.empty()) pressed = "page " + p;
        EXPECT_EQ(pressed, s.enter);
        if (!page.IsWindowVisible()) page.ShowWindow(SW_SHOW);
    }
    // A new default moves the frame unless a push button holds the focus.
    dlg.SetDefID(kPush);
    EXPECT_EQ(framed(&dlg), "1021");
    drv.SetFocus(Item(IDCANCEL));
    dlg.SetDefID(kDefault);
    EXPECT_EQ(framed(&dlg), "2");
    drv.SetFocus(Item(kName));
    EXPECT_EQ(framed(&dlg), "1020");
    page.DestroyWindow();
}

TEST_F(FocusKeysTest, PagesFilterEnterAndEscapeOrEndThemselves)
{
    Trace pageTrace;
    CFilterPage filtered(pageTrace, kPageDlg);
    CRecorderDlg plain(pageTrace, kPageDlg);
    ASSERT_TRUE(filtered.Create(kPageDlg, &dlg));
    ASSERT_TRUE(plain.Create(kPageDlg, &dlg));

    drv.Type(filtered.GetDlgItem(kPageEdit), "7");
    pageTrace.take();
    drv.PressKey(VK_RETURN);
    drv.PressKey(VK_ESCAPE);
    EXPECT_EQ(pageTrace.take(), "");
    EXPECT_EQ(trace.take(), "");
    EXPECT_TRUE(filtered.GetStyle() & WS_VISIBLE);
    CString s;
    filtered.GetDlgItem(kPageEdit)->GetWindowText(s);
    EXPECT_EQ(std::string(s), "7");

    // A page without the filter takes Enter as its own OK and hides.
    drv.SetFocus(plain.GetDlgItem(kPageEdit));
    drv.PressKey(VK_RETURN);
    EXPECT_FALSE(plain.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(trace.take(), "");
}

// A control disabled while it has the focus passes it on to the next control in Tab order, and
// the default frame goes back to the default button, so the keys go on acting (an Apply button
// that disables itself once it has sent). A window disabled around the focus takes it away.
TEST_F(FocusKeysTest, DisablingTheFocusedControlPassesTheFocusOn)
{
    Trace pageTrace;
    CRecorderDlg page(pageTrace, kGroupDlg);
    CreateButtonPage(page);

    drv.SetFocus(Item(kName));
    trace.take();
    Item(kName)->EnableWindow(FALSE);
    EXPECT_EQ(trace.take(), "EKF:1001 CSF:1002");
    EXPECT_EQ(CWnd::GetFocus(), Item(kCombo));
    drv.SetFailureHandler(nullptr);
    drv.Click(Item(kName));
    EXPECT_EQ(drv.Failures().size(), 1u);
    drv.ClearFailures();
    drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });

    const struct Case {
        const char* what;
        CWnd* focused;
        CWnd* disabled;
        CWnd* next;  // nullptr: the focus is gone
        bool withPage;
        std::string dialogFrame, pageFrame, enter, tab;
    } cases[] = {
        {"a push button: the next one takes the frame", Item(kPush), Item(kPush), Item(IDCANCEL), false, "2", "1",
         "CANCEL", "CSF:1002"},
        {"the last button: Tab order wraps to a list", Item(IDCANCEL), Item(IDCANCEL), Item(kCombo), false, "1020", "1",
         "BN:1020", "CKF:1002 ESF:1003"},
        {"the page around the focus: its frame goes back", page.GetDlgItem(kPush), &page, nullptr, true, "1020", "1",
         "", ""},
        {"the page's last button: Tab order goes on in the dialog", page.GetDlgItem(kPush), page.GetDlgItem(kPush),
         Item(kCombo), true, "1020", "1", "BN:1020", "CKF:1002 ESF:1003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page.ShowWindow(c.withPage ? SW_SHOW : SW_HIDE);
        drv.SetFocus(c.focused);
        ASSERT_EQ(CWnd::GetFocus(), c.focused);
        c.disabled->EnableWindow(FALSE);
        EXPECT_EQ(CWnd::GetFocus(), c.next);
        EXPECT_EQ(framed(&dlg), c.dialogFrame);
        EXPECT_EQ(framed(&page), c.pageFrame);
        trace.take();
        pageTrace.take();
        drv.PressKey(VK_RETURN);
        EXPECT_EQ(trace.take() + pageTrace.take(), c.enter);
        drv.PressKey(VK_TAB);
        EXPECT_EQ(trace.take() + pageTrace.take(), c.tab);
        if (!c.next) c.disabled->EnableWindow(TRUE);
    }
    page.DestroyWindow();
}
}  // namespace

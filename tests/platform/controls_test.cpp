// Notification rules of the controls: what raises what, in which order, and what stays silent.
#include "recorder.h"
#include "platform/wnd_impl.h"

namespace {
// Template id under which the fixture registers its dialog; the tests that build a dialog of their
// own register under 5002, 5003 and 5004, so the templates do not collide.
constexpr UINT kDlg = 5001;
// The recorded strings contain these numbers ("U:1020=-5" is the spin's buddy), so renumbering a
// control means changing the expected traces as well.
enum : int {
    kEdit = 1001,
    kNumber = 1002,
    kLimited = 1003,
    kCombo = 1010,
    kSpinBuddy = 1020,
    kSpin = 1021,
    kPlainBuddy = 1022,
    kPlainSpin = 1023,
    kRadioA = 1030,
    kRadioB = 1031,
    kRadioC = 1032,
    kCheck = 1040,
    kTab = 1050,
    kProgress = 1060,
    kIp = 1070,
    kMulti = 1080
};

// Builds one dialog holding the controls under test and records what reaches it as short text
// entries. GoogleTest makes a new fixture for each test, so positions, texts and selections do not
// carry over from one test to the next.
class ControlsTest : public PlatformTest {
protected:
    // Registration has to come before Create, which finds the template by its id.
    ControlsTest() : dlg(trace, kDlg)
    {
        // The three items come from the template, which selects none of them: a test starts with
        // GetCount() 3 and GetCurSel() -1.
        DlgItemTemplate combo = Ctl(WC_COMBOBOX, kCombo, CBS_DROPDOWNLIST | WS_TABSTOP);
        combo.items = {"zero", "one", "two"};
        // Radio ids deliberately out of order: the group runs in template order.
        RegisterDialog(kDlg, {
                                 Ctl(WC_EDIT, kEdit, WS_TABSTOP | ES_AUTOHSCROLL),
                                 Ctl(WC_EDIT, kNumber, WS_TABSTOP | ES_NUMBER),
                                 Ctl(WC_EDIT, kLimited, WS_TABSTOP),
                                 combo,
                                 Ctl(WC_EDIT, kSpinBuddy, WS_TABSTOP),
                                 Ctl(WC_UPDOWN, kSpin, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS),
                                 Ctl(WC_EDIT, kPlainBuddy, WS_TABSTOP),
                                 Ctl(WC_UPDOWN, kPlainSpin, UDS_AUTOBUDDY),
                                 Ctl(WC_BUTTON, kRadioC, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "C"),
                                 Ctl(WC_BUTTON, kRadioA, BS_AUTORADIOBUTTON, "A"),
                                 Ctl(WC_BUTTON, kRadioB, BS_AUTORADIOBUTTON, "B"),
                                 Ctl(WC_BUTTON, kCheck, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, "check"),
                                 Ctl(WC_TABCONTROL, kTab, WS_TABSTOP),
                                 Ctl(WC_PROGRESS, kProgress, 0),
                                 Ctl(WC_IPADDRESS, kIp, WS_TABSTOP),
                                 Ctl(WC_EDIT, kMulti, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN),
                             });
        // EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(dlg.Create(kDlg));
        // The limit is set after creation, on the live control; the length test relies on it being
        // 3.
        static_cast<CEdit*>(dlg.GetDlgItem(kLimited))->SetLimitText(3);
        // take() hands out the record and empties it. Dropping what creation raised lets a test
        // compare its first trace exactly.
        trace.take();
    }
    CWnd* Item(int id) { return dlg.GetDlgItem(id); }
    // Must stay declared before dlg: members are built in this order, and dlg is given the trace
    // in its constructor.
    Trace trace;
    CRecorderDlg dlg;
};

// U is the update entry and C the change entry that follows it, both already carrying the new
// text; ESF is the edit gaining focus. Typing "ab" therefore gives two pairs, one for "a" and one
// for "ab".
TEST_F(ControlsTest, TypedTextChangesOneKeystrokeAtATimeWithTheNewTextInPlace)
{
    drv.Type(Item(kEdit), "ab");
    EXPECT_EQ(trace.take(), "ESF:1001 U:1001=a C:1001=a U:1001=ab C:1001=ab");
    drv.PressKey(VK_BACK);
    EXPECT_EQ(trace.take(), "U:1001=a C:1001=a");
    // A paste counts as a single change: three characters arrive at the caret behind "a" and raise
    // one pair. The edit still has the focus, so no ESF entry appears.
    drv.Paste(Item(kEdit), "xyz");
    EXPECT_EQ(trace.take(), "U:1001=axyz C:1001=axyz");
}

TEST_F(ControlsTest, TextSetByCodeAlwaysNotifiesEvenWhenUnchanged)
{
    // Setting the same "5" again raises a second pair. A handler that writes its own edit's text
    // is thus notified again even if nothing differs, and needs its own guard against recursion.
    Item(kEdit)->SetWindowText("5");
    Item(kEdit)->SetWindowText("5");
    EXPECT_EQ(trace.take(), "U:1001=5 C:1001=5 U:1001=5 C:1001=5");
}

TEST_F(ControlsTest, SingleLineEditDropsControlCharactersTypedOrPasted)
{
    // Typing also gives the edit the focus, which the AfxUserKey calls below depend on, as they
    // name no window.
    drv.Type(Item(kEdit), "a");
    AfxUserKey(0, 0x02);  // a control character that is no edit command
    AfxUserKey(0, '\n');
    // The line break and the 0x01 are filtered out of the pasted text and the rest is kept, so
    // "cd" joins the "a".
    drv.Paste(Item(kEdit), "c\r\nd\x01");
    CString s;
    Item(kEdit)->GetWindowText(s);
    EXPECT_EQ(std::string(s), "acd");
    // The multi-line edit accepts the newline and stores it as a CR LF pair.
    drv.Type(Item(kMulti), "x\ny");
    Item(kMulti)->GetWindowText(s);
    EXPECT_EQ(std::string(s), "x\r\ny");
}

TEST_F(ControlsTest, DigitsOnlyAndLengthLimitApplyToTheUserNotToCode)
{
    struct Case {
        int id;
        const char* typed;
        const char* expected;
    };
    // The limited edit comes last on purpose of the check after the loop: it is then full and has
    // the focus.
    const Case cases[] = {
        {kNumber, "1a2-3", "123"},
        {kLimited, "abcdef", "abc"},
    };
    for (const Case& c : cases) {
        drv.Type(Item(c.id), c.typed);
        CString s;
        Item(c.id)->GetWindowText(s);
        EXPECT_EQ(std::string(s), c.expected) << c.typed;
    }
    trace.take();
    // Nothing fits into the full field, so the text does not change and no U or C is raised, just
    // the notice that the limit was hit.
    drv.Paste(Item(kLimited), "zz");
    EXPECT_EQ(trace.take(), "MAX:1003");
    // Neither the digit filter nor the limit of 3 touches text set by code, so a page must check
    // such values itself.
    Item(kNumber)->SetWindowText("x-1");
    Item(kLimited)->SetWindowText("longer text");
    CString s;
    Item(kNumber)->GetWindowText(s);
    EXPECT_EQ(std::string(s), "x-1");
    Item(kLimited)->GetWindowText(s);
    EXPECT_EQ(std::string(s), "longer text");
}

TEST_F(ControlsTest, ComboSelectionByCodeIsSilentAndOnlyTheUserRaisesSelChange)
{
    auto* combo = static_cast<CComboBox*>(Item(kCombo));
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetCurSel(), -1);
    // From here to the empty trace, selecting, adding and clearing by code raise nothing. A page
    // that changes the selection itself has to call its own update afterwards.
    EXPECT_EQ(combo->SetCurSel(1), 1);
    combo->AddString("three");
    combo->ResetContent();
    combo->AddString("a");
    combo->AddString("b");
    EXPECT_EQ(trace.take(), "");
    // Two items are left, so index 5 is out of range: the call reports CB_ERR and the box has no
    // selection.
    EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), -1);
    // The user's choice first moves the focus (CSF) and then reports the selection (SEL). The Up
    // key afterwards moves from item 1 to item 0 with a single SEL, as the focus is already there.
    drv.SelectComboItem(combo, 1);
    EXPECT_EQ(trace.take(), "CSF:1010 SEL:1010");
    drv.PressKey(VK_UP);
    EXPECT_EQ(trace.take(), "SEL:1010");
    EXPECT_EQ(combo->GetCurSel(), 0);
}

TEST_F(ControlsTest, ComboAllocationFailureHook)
{
    auto* combo = static_cast<CComboBox*>(Item(kCombo));
    // The count covers InitStorage too: it is the first allocation and succeeds, the AddString of
    // "x" is the second and fails. The failure happens once and leaves no item behind, so "y" gets
    // index 3 after the three template items.
    CComboBox::FailAllocationAfter(2);
    EXPECT_GE(combo->InitStorage(10, 100), 0);
    EXPECT_EQ(combo->AddString("x"), CB_ERRSPACE);
    EXPECT_EQ(combo->AddString("y"), 3);
}

TEST_F(ControlsTest, ComboItemDataStaysWithItsItemThroughInsertsAndDeletes)
{
    auto* combo = static_cast<CComboBox*>(Item(kCombo));  // "zero", "one", "two" from the template
    // Reads the data of all items in list order, so one comparison shows both the values and which
    // item they belong to.
    auto data = [&] {
        std::vector<DWORD_PTR> all;
        for (int i = 0; i < combo->GetCount(); ++i) all.push_back(combo->GetItemData(i));
        return all;
    };
    EXPECT_EQ(data(), (std::vector<DWORD_PTR>{0, 0, 0}));
    EXPECT_EQ(combo->SetItemData(1, 11), CB_OKAY);
    // Inserting in front shifts "one" from index 1 to 2, and its 11 has to move along with it.
    EXPECT_EQ(combo->InsertString(0, "first"), 0);
    EXPECT_EQ(combo->AddString("last"), 4);
    EXPECT_EQ(combo->SetItemData(4, 44), CB_OKAY);
    EXPECT_EQ(data(), (std::vector<DWORD_PTR>{0, 0, 11, 0, 44}));
    EXPECT_EQ(combo->DeleteString(0), 4);
    // After the first delete "last" sits at index 3 with its 44. Removing it and appending "end"
    // at the same index must give 0, not the 44 left by the former item.
    EXPECT_EQ(combo->DeleteString(3), 3);
    EXPECT_EQ(combo->InsertString(-1, "end"), 3);
    EXPECT_EQ(data(), (std::vector<DWORD_PTR>{0, 11, 0, 0}));
    // Four items remain, so 4 is the first invalid index. The error comes back through the data
    // type, hence the cast; stored data of the same value could not be told apart from it.
    EXPECT_EQ(combo->GetItemData(4), static_cast<DWORD_PTR>(CB_ERR));
    EXPECT_EQ(combo->SetItemData(4, 1), CB_ERR);
    combo->ResetContent();
    combo->AddString("again");
    EXPECT_EQ(data(), (std::vector<DWORD_PTR>{0}));
}

TEST(ControlIds, UnnamedControlsAreFoundInTemplateOrderAndRenamedControlsByTheirNewId)
{
    // A plain TEST has no fixture to supply a driver, so this one makes its own.
    CTestDriver drv;
    Trace trace;
    CRecorderDlg dlg(trace, 5003);
    RegisterDialog(5003, {Ctl(WC_STATIC, IDC_STATIC, SS_LEFT, "first"), Ctl(WC_EDIT, 1102, WS_TABSTOP),
                          Ctl(WC_BUTTON, IDC_STATIC, BS_GROUPBOX, "second"),
                          Ctl(WC_BUTTON, 1101, BS_AUTORADIOBUTTON | WS_GROUP, "A"),
                          Ctl(WC_BUTTON, 1100, BS_AUTORADIOBUTTON, "B"), Ctl(WC_STATIC, IDC_STATIC, SS_LEFT, "third")});
    ASSERT_TRUE(dlg.Create(5003));
    // A missing window gives an empty string, just as a window without text does; where that
    // matters the test also checks the window's id.
    auto textOf = [](CWnd* w) {
        CString s;
        if (w) w->GetWindowText(s);
        return std::string(s.GetString());
    };
    // Several controls share IDC_STATIC, and the lookup returns the first in template order. The
    // radios are numbered against that order to show that a unique id is found wherever it stands.
    EXPECT_EQ(textOf(dlg.GetDlgItem(IDC_STATIC)), "first");
    EXPECT_EQ(textOf(dlg.GetDlgItem(1100)), "B");
    EXPECT_EQ(textOf(dlg.GetDlgItem(1101)), "A");
    // A range that holds the unnamed controls reaches them too (the group box is a button).
    dlg.CheckRadioButton(IDC_STATIC, 1101, 1100);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_STATIC, 1101), 1100);
    // Naming the shared id as the one to check marks the group box and clears "B", which lies in
    // the same range.
    dlg.CheckRadioButton(IDC_STATIC, 1101, IDC_STATIC);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_STATIC, 1101), IDC_STATIC);
    EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(1100))->GetCheck(), BST_UNCHECKED);

    // Once the first holder of the shared id is gone, the lookup must move on to the next one and
    // not keep a stale result.
    dlg.GetDlgItem(IDC_STATIC)->DestroyWindow();
    EXPECT_EQ(textOf(dlg.GetDlgItem(IDC_STATIC)), "second");
    CWnd* second = dlg.GetDlgItem(IDC_STATIC);
    // SetDlgCtrlID returns the previous id. The same window is then found under 1099, and "third"
    // becomes the first unnamed control.
    EXPECT_EQ(second->SetDlgCtrlID(1099), IDC_STATIC);
    EXPECT_EQ(dlg.GetDlgItem(1099), second);
    EXPECT_EQ(textOf(dlg.GetDlgItem(IDC_STATIC)), "third");
    // The renamed edit was created before "third", so it now comes first: the order follows
    // creation, not the time of renaming.
    dlg.GetDlgItem(1102)->SetDlgCtrlID(IDC_STATIC);
    EXPECT_EQ(dlg.GetDlgItem(1102), nullptr);
    EXPECT_EQ(textOf(dlg.GetDlgItem(IDC_STATIC)), "");  // the edit, made before "third"
    EXPECT_EQ(dlg.GetDlgItem(IDC_STATIC)->GetDlgCtrlID(), IDC_STATIC);
    dlg.DestroyWindow();
}

TEST_F(ControlsTest, RadioClickAlwaysNotifiesAndDataExchangeFollowsTemplateOrder)
{
    // The second click hits a radio that is already checked and still sends its notification, so a
    // handler cannot take a click as proof of a change.
    drv.Click(Item(kRadioA));
    drv.Click(Item(kRadioA));
    EXPECT_EQ(trace.take(), "BN:1030 BN:1030");
    EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioA), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioC), 0u);

    struct Case {
        int checkedId;
        int index;
    };
    // The exchanged index counts from the radio with WS_GROUP in template order: C is 0, A is 1, B
    // is 2, and no checked radio is -1. Id 0 matches none of them and so clears the group.
    for (Case c : {Case{kRadioC, 0}, Case{kRadioA, 1}, Case{kRadioB, 2}, Case{0, -1}}) {
        dlg.CheckRadioButton(kRadioA, kRadioC, c.checkedId);
        CDataExchange save(&dlg, TRUE);
        // Starts at a value that is no valid index, so a save that wrote nothing would show.
        int value = 99;
        // DDX_Radio needs the group's first radio in template order, which here is C although A
        // has the lowest id.
        DDX_Radio(&save, kRadioC, value);
        EXPECT_EQ(value, c.index) << c.checkedId;
        CDataExchange load(&dlg, FALSE);
        int back = c.index;
        DDX_Radio(&load, kRadioC, back);
        EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioA, kRadioC), c.checkedId);
    }
    // The last take() was before the loop, so the empty trace covers CheckRadioButton and both
    // directions of DDX_Radio as well as this SetCheck.
    static_cast<CButton*>(Item(kCheck))->SetCheck(1);
    EXPECT_EQ(trace.take(), "");
}

TEST_F(ControlsTest, SpinClickSequenceWithBuddyInteger)
{
    auto* spin = static_cast<CSpinButtonCtrl*>(Item(kSpin));
    spin->SetRange32(-5, 5);
    // With UDS_SETBUDDYINT the position is written into the buddy, which notifies like any text
    // set by code. No step request (DP) and no scroll entry (VS) comes with it.
    spin->SetPos(-5);
    EXPECT_EQ(trace.take(), "U:1020=-5 C:1020=-5");
    drv.ClickSpin(spin, true);
    // The order a page can rely on: the step is proposed with the old position and the delta, then
    // the buddy's text changes, then come the scroll codes 4 (thumb position) and 8 (end of
    // scroll) with the new position.
    EXPECT_EQ(trace.take(), "DP:1021(-5,1) U:1020=-4 C:1020=-4 VS:4,-4,1021 VS:8,-4,1021");
    EXPECT_EQ(spin->GetPos(), -4);
    // Two steps down from -4: the first reaches -5, the second is held at the range's end.
    drv.ClickSpin(spin, false);
    drv.ClickSpin(spin, false);
    EXPECT_EQ(spin->GetPos(), -5);  // held at the end
    trace.take();
    // A handler that refuses the proposal stops everything behind it: no text change, no scroll
    // entries, and the position stays -5.
    dlg.m_deltaRefusal = 1;
    drv.ClickSpin(spin, true);
    EXPECT_EQ(trace.take(), "DP:1021(-5,1)");
    dlg.m_deltaRefusal = 0;
    // The handler may also replace the delta: -5 plus 3 gives -2.
    dlg.m_deltaReplace = 3;
    drv.ClickSpin(spin, true);
    EXPECT_EQ(spin->GetPos(), -2);
    dlg.m_deltaReplace = 0;
    trace.take();
    // UDS_ARROWKEYS makes the buddy's arrow keys work the spin, so the buddy needs the focus; the
    // entries from moving it are dropped before the key is pressed.
    drv.SetFocus(Item(kSpinBuddy));
    trace.take();
    drv.PressKey(VK_UP);
    EXPECT_EQ(trace.take(), "DP:1021(-2,1) U:1020=-1 C:1020=-1 VS:4,-1,1021 VS:8,-1,1021");
}

TEST_F(ControlsTest, SpinWithoutBuddyIntegerLeavesTheBuddyAndDefaultsToAnInvertedRange)
{
    auto* spin = static_cast<CSpinButtonCtrl*>(Item(kPlainSpin));
    int lo, hi;
    // Without SetRange32 the lower bound is 100 and the upper 0. "Up" means towards the upper
    // bound, so the proposed delta is -1 and 50 becomes 49.
    spin->GetRange32(lo, hi);
    EXPECT_EQ(lo, 100);
    EXPECT_EQ(hi, 0);
    spin->SetPos(50);
    drv.ClickSpin(spin, true);
    EXPECT_EQ(spin->GetPos(), 49);  // up lowers the position in the default range
    // Without UDS_SETBUDDYINT there is no U or C entry: a page has to fill the buddy itself from
    // the scroll entries.
    EXPECT_EQ(trace.take(), "DP:1023(50,-1) VS:4,49,1023 VS:8,49,1023");
    CString s;
    Item(kPlainBuddy)->GetWindowText(s);
    EXPECT_EQ(std::string(s), "");
}

// Arrows aligned to a side sit inside the buddy's former width, once: a page that names the
// template's own buddy again leaves the field as wide as its sister fields.
TEST(SpinAlignment, ArrowsTakeTheirWidthFromTheBuddyOnceHoweverOftenItIsNamed)
{
    constexpr UINT kAligned = 5004;
    // Three edits of equal width: 1101 is the spin's automatic buddy as the control just before
    // it, 1103 stays alone as the measure of full width, and 1104 becomes the buddy later.
    RegisterDialog(kAligned, {Ctl(WC_EDIT, 1101, WS_TABSTOP, "", 10, 10, 50, 12),
                              Ctl(WC_UPDOWN, 1102, UDS_AUTOBUDDY | UDS_ALIGNRIGHT, "", 60, 10, 10, 12),
                              Ctl(WC_EDIT, 1103, WS_TABSTOP, "", 10, 30, 50, 12),
                              Ctl(WC_EDIT, 1104, WS_TABSTOP, "", 10, 50, 50, 12)});
    CDialog dlg(kAligned);
    ASSERT_TRUE(dlg.Create(kAligned));
    // Reads the rectangle anew on each call, so widths before and after a SetBuddy can be
    // compared.
    const auto width = [&dlg](int id) {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        return r.Width();
    };
    const int full = width(1103);
    auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(1102));
    const int narrowed = width(1101);
    // Creation alone has already narrowed the automatic buddy by the arrows' width.
    EXPECT_EQ(narrowed, full - width(1102));
    // Naming the same buddy again must not subtract the width a second or third time.
    spin->SetBuddy(dlg.GetDlgItem(1101));
    spin->SetBuddy(dlg.GetDlgItem(1101));
    EXPECT_EQ(width(1101), narrowed);
    CRect edit, arrows;
    dlg.GetDlgItem(1101)->GetWindowRect(&edit);
    spin->GetWindowRect(&arrows);
    EXPECT_EQ(arrows.left, edit.right);  // still against the field's right edge
    // Another buddy gives up the arrows' width in its turn.
    spin->SetBuddy(dlg.GetDlgItem(1104));
    EXPECT_EQ(width(1104), full - width(1102));
    dlg.DestroyWindow();
}

TEST_F(ControlsTest, TabChoiceByUserOnlyAndProgressWraps)
{
    auto* tab = static_cast<CTabCtrl*>(Item(kTab));
    tab->InsertItem(0, "First");
    tab->InsertItem(1, "Second");
    // The first inserted tab becomes the current one without a notification.
    EXPECT_EQ(tab->GetCurSel(), 0);
    tab->SetCurSel(1);
    EXPECT_EQ(trace.take(), "");
    // Tab 1 is current, so the first choice of tab 0 is a change and is reported; the second picks
    // the tab already shown and adds nothing.
    drv.ChooseTab(tab, 0);
    drv.ChooseTab(tab, 0);
    EXPECT_EQ(trace.take(), "TAB:1050");

    auto* bar = static_cast<CProgressCtrl*>(Item(kProgress));
    bar->SetRange32(0, 10);
    bar->SetStep(4);
    bar->SetPos(8);
    // 8 plus a step of 4 is 12, past the end of 10: the bar starts again at 0 and does not stop at
    // 10.
    bar->StepIt();
    EXPECT_EQ(bar->GetPos(), 0);
}

TEST_F(ControlsTest, IpAddressFieldsAndBlanks)
{
    auto* ip = static_cast<CIPAddressCtrl*>(Item(kIp));
    BYTE a, b, c, d;
    // The return value counts the fields that are filled in: 0 for a blank control, 4 after
    // SetAddress.
    EXPECT_EQ(ip->GetAddress(a, b, c, d), 0);
    EXPECT_TRUE(ip->IsBlank());
    // The mask cuts 300 down to one byte, 44, which is what the third field must return.
    ip->SetAddress(MAKEIPADDRESS(10, 0, 300 & 0xFF, 7));
    EXPECT_EQ(ip->GetAddress(a, b, c, d), 4);
    EXPECT_EQ(c, 300 & 0xFF);
    ip->ClearAddress();
    drv.Type(ip, "192.168.1");
    EXPECT_EQ(ip->GetAddress(a, b, c, d), 3);
    EXPECT_EQ(a, 192);
    EXPECT_EQ(b, 168);
    EXPECT_EQ(c, 1);
    // The unfilled field reads as 0, the same as a typed 0; the count of 3 above is what tells an
    // incomplete address apart.
    EXPECT_EQ(d, 0);
}

// Horizontal units are quarters of the average character width, vertical ones eighths of its
// height. At size 8 the character is 6 by 13 pixels: x = 40*6/4 = 60, y = 16*13/8 = 26, right = 60
// + 100*6/4 = 210, bottom = 26 + 13 = 39. At size 9 it is 7 by 15. The arguments are position and
// size, the result holds edges.
TEST(DialogUnits, ConvertByTheTemplateFontsAverageCharacter)
{
    DialogTemplate t;
    t.fontSize = 8;
    EXPECT_EQ(AfxDialogUnitsToPixels(t, 40, 16, 100, 8), CRect(60, 26, 210, 39));
    t.fontSize = 9;
    EXPECT_EQ(AfxDialogUnitsToPixels(t, 4, 8, 4, 8), CRect(7, 15, 14, 30));
}
}  // namespace

namespace {
// A spin that handles its own step notification (reflection), like a numeric spin does.
class CSelfSpin : public CSpinButtonCtrl {
public:
    // Borrowed from the test and used without a check, so it must be set before the first step.
    Trace* trace = nullptr;
    // Records the position it was given, then overwrites it in the shared notification structure.
    // The result of 0 lets the step go on.
    afx_msg void OnDeltaPos(NMHDR* n, LRESULT* r)
    {
        // The cast holds because this handler is mapped to UDN_DELTAPOS alone, whose structure
        // begins with the NMHDR.
        auto* ud = reinterpret_cast<NMUPDOWN*>(n);
        (*trace)("self(" + std::to_string(ud->iPos) + ")");
        // Far from the real position, so whatever later uses this value shows up in the trace.
        ud->iPos = 500;
        *r = 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfSpin, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CSelfSpin::OnDeltaPos)
END_MESSAGE_MAP()

TEST_F(ControlsTest, AReflectedStepReachesTheSpinFirstAndThenItsParent)
{
    CSelfSpin spin;
    spin.trace = &trace;
    CDataExchange dx(&dlg, FALSE);
    // Attaches the C++ object to the existing control; from then on its message map sees the
    // reflected notification.
    DDX_Control(&dx, kPlainSpin, spin);
    spin.SetRange32(0, 1000);
    // 999 tells the old position from the 500 the handler puts in: the spin sees 999, the parent
    // sees 500, and the step ends at 500 + 1 = 501.
    spin.SetPos(999);
    drv.ClickSpin(&spin, true);
    EXPECT_EQ(trace.take(), "self(999) DP:1023(500,1) VS:4,501,1023 VS:8,501,1023");
    EXPECT_EQ(spin.GetPos(), 501);
}

// Keeps a trace of its own, so what presenters are told stays apart from what the dialog is
// notified of.
class RecordingPresenter : public IPresenter {
public:
    Trace trace;
    // Records text and input-method changes and ignores other kinds. It asks the window for its
    // state during the call, which shows that the change is already in place.
    void WindowChanged(CWnd* w, PresenterChange what) override
    {
        if (what == PresenterChange::Text) trace("text:" + std::to_string(w->GetDlgCtrlID()));
        if (what == PresenterChange::InputMethod)
            trace(std::string("ime:") + (w->IsInputMethodEnabled() ? "on" : "off"));
    }
    // The new focus window may be null when the focus goes nowhere; that is recorded as 0.
    void FocusChanged(CWnd*, CWnd* to) override { trace("focus:" + std::to_string(to ? to->GetDlgCtrlID() : 0)); }
    void WindowEnabled(CWnd* w, BOOL on) override
    {
        trace("enabled:" + std::to_string(w->GetDlgCtrlID()) + (on ? "+" : "-"));
    }
};

TEST_F(ControlsTest, PresentersSeeEveryChangeAfterItHappened)
{
    RecordingPresenter p;
    AfxAddPresenter(&p);
    Item(kEdit)->EnableInputMethod(FALSE);
    drv.Type(Item(kEdit), "1");
    Item(kNumber)->EnableWindow(FALSE);
    // Unregistered while p is still alive, since the layer was given its address. The text set
    // next must leave no entry.
    AfxRemovePresenter(&p);
    Item(kEdit)->SetWindowText("unseen");
    EXPECT_EQ(p.trace.take(), "ime:off focus:1001 text:1001 enabled:1002-");
    EXPECT_FALSE(Item(kEdit)->IsInputMethodEnabled());
}
}  // namespace

namespace {

TEST(TemplateIconTest, AnIconControlShowsTheIconItsTemplateNames)
{
    CTestDriver drv;
    // Registered before the dialog is created, so the id is known when the template's icon control
    // is built.
    AfxRegisterIcon(225, "Frame reset marker");
    Trace trace;
    CRecorderDlg dlg(trace, 5002);
    RegisterDialog(5002, {Ctl(WC_STATIC, 1090, SS_ICON, IconText(225).c_str()), Ctl(WC_STATIC, 1091, SS_LEFT, "#225")});
    ASSERT_TRUE(dlg.Create(5002));
    auto* icon = static_cast<CStatic*>(dlg.GetDlgItem(1090));
    // Leads the control's icon handle back to the resource id, which proves that the template's
    // 225 was loaded and not just stored as text.
    EXPECT_EQ(AfxIconResourceId(icon->GetIcon()), 225u);
    EXPECT_EQ(std::string(AfxIconDescription(225)), "Frame reset marker");
    CString text;
    icon->GetWindowText(text);
    // The icon reference is used up at creation and must not remain as the control's caption.
    EXPECT_TRUE(text.IsEmpty());
    // A plain text control keeps its text, whatever it looks like.
    dlg.GetDlgItem(1091)->GetWindowText(text);
    EXPECT_EQ(std::string(text), "#225");
    dlg.DestroyWindow();
}

}  // namespace

namespace {
// The edit keys of a Linux desktop, in braces: {C-A} is Ctrl+A, {S-Ins} Shift+Insert; plain
// characters are typed.
void PressEditKeys(CTestDriver& drv, const std::string& script)
{
    struct Named {
        const char* name;
        UINT vk;
        bool shift, ctrl;
    };
    // Letters use their capital as the key code, as Windows virtual keys do. A new key in a script
    // needs an entry here first.
    static const Named kNamed[] = {
        {"C-A", 'A', false, true},         {"C-X", 'X', false, true},         {"C-C", 'C', false, true},
        {"C-V", 'V', false, true},         {"C-Z", 'Z', false, true},         {"S-Del", VK_DELETE, true, false},
        {"S-Ins", VK_INSERT, true, false}, {"C-Ins", VK_INSERT, false, true}, {"S-Home", VK_HOME, true, false},
        {"S-End", VK_END, true, false},    {"S-Left", VK_LEFT, true, false},  {"S-Right", VK_RIGHT, true, false},
        {"Home", VK_HOME, false, false},   {"End", VK_END, false, false},     {"Left", VK_LEFT, false, false},
    };
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            drv.TypeKeys(script.substr(i, 1).c_str());
            continue;
        }
        // For "{C-A}-35" the brace closes at index 4, the name is "C-A", and setting i to 4 makes
        // the loop go on with the '-'.
        const size_t close = script.find('}', i);
        const std::string name = script.substr(i + 1, close - i - 1);
        bool known = false;
        for (const Named& n : kNamed)
            if (name == n.name) drv.PressKey(n.vk, n.shift, n.ctrl), known = true;
        // In a helper this ends the helper alone, not the test that called it, and it requires the
        // void return type.
        ASSERT_TRUE(known) << name;
        i = close;
    }
}
}  // namespace

// Each key edits through the layer, so the page sees the same EN_UPDATE / EN_CHANGE as for typed
// text: the last notification carries the text the keys leave.
TEST_F(ControlsTest, LinuxEditKeysSelectCutCopyPasteAndUndoThroughTheLayer)
{
    struct Case {
        const char* keys;  // pressed with "-20" in the edit and the caret at its end
        const char* text;
        const char* clipboard;
    };
    // The keys build on one another within a case: in "{S-Left}{S-Left}{S-Del}" the two steps
    // select "20", which is cut to the clipboard and leaves "-".
    const Case cases[] = {
        {"{C-A}-35", "-35", "old"},                     // select all and type replaces
        {"{S-Home}5", "5", "old"},                      // Shift+Home selects back to the start
        {"{Home}{S-End}7", "7", "old"},                 // Shift+End selects to the end
        {"{S-Left}{S-Left}{S-Del}", "-", "20"},         // Shift+arrows select, Shift+Delete cuts
        {"{Left}{S-Right}{C-X}", "-2", "0"},            // Ctrl+X cuts
        {"{C-A}{C-Ins}{End}{S-Ins}", "-20-20", "-20"},  // Ctrl+Insert copies, Shift+Insert pastes
        {"{C-A}{C-C}{End}{C-V}", "-20-20", "-20"},      // Ctrl+C and Ctrl+V alike
        {"5{C-Z}", "-20", "old"},                       // Ctrl+Z takes back the last change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Item(kEdit)->SetWindowText("-20");
        drv.SetFocus(Item(kEdit));
        // Setting the text does not promise a caret position; End puts it behind the "0", where
        // the cases expect it.
        drv.PressKey(VK_END);
        // A known content shows that keys which neither cut nor copy leave the clipboard alone.
        platform_detail::Clipboard() = "old";
        trace.take();
        PressEditKeys(drv, c.keys);
        CString s;
        Item(kEdit)->GetWindowText(s);
        EXPECT_EQ(std::string(s), c.text);
        EXPECT_EQ(std::string(platform_detail::Clipboard()), c.clipboard);
        const std::string t = trace.take();
        // The number of notifications differs from case to case, so the tail of the trace is
        // compared: "{C-A}-35" must end in "C:1001=-35".
        const std::string last = "C:1001=" + std::string(c.text);
        // A trace shorter than the expected tail is compared whole; the unsigned subtraction would
        // otherwise wrap round.
        EXPECT_EQ(t.substr(t.size() >= last.size() ? t.size() - last.size() : 0), last) << t;
    }
    // A read-only edit keeps its text whatever the keys.
    Item(kEdit)->SetWindowText("-20");
    Item(kEdit)->SendMessage(EM_SETREADONLY, TRUE);
    drv.SetFocus(Item(kEdit));
    // The last case left "old" in the clipboard, so a paste that got through would change the
    // text, as would the cut or the undo.
    PressEditKeys(drv, "{C-A}{S-Del}{C-V}{C-Z}");
    CString s;
    Item(kEdit)->GetWindowText(s);
    EXPECT_EQ(std::string(s), "-20");
}

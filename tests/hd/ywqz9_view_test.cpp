// The YWQZ9 window: its tabs and buttons, the Signal page's lists, limits and edits, and the
// zoneplate dialog.
#include <functional>
#include <string>

#include "editor/hd/DlgYWQZ9Zoneplate.h"
#include "editor/hd/YWQZ9View.h"
#include "platform/socket.h"
#include "ywqz9_fixture.h"

namespace {
// Fixture for tests that open one or more YWQZ9 windows, work their controls through drv and
// compare what the simulated instrument receives. The instrument's state has to be set before
// OpenView, since the window loads its controls from it. Edits change the document first and reach
// the instrument with Apply or OK, while the zoneplate dialog sends lines through buttons of its
// own.
class YWQZ9ViewTest : public YWQZ9Test {
public:
    // The slot picks the module, so two windows can be open side by side. The cast gives null if
    // no window opened, which is why the tests assert on the result.
    CYWQZ9View* OpenView(int slot = kSlot)
    {
        Open(slot);
        return dynamic_cast<CYWQZ9View*>(View(slot));
    }
    CYWQZ9View* V(int slot = kSlot) const { return dynamic_cast<CYWQZ9View*>(View(slot)); }
    // Gives null when the slot has no window. The page's controls exist while another tab is in
    // front, so tests can read them without choosing the Signal tab first.
    CWnd* Sig(int id, int slot = kSlot) const { return V(slot) ? V(slot)->m_signalPage.GetDlgItem(id) : nullptr; }
    // Spin and List also give null when the control has another class than the one asked for.
    CSpinButtonCtrl* Spin(int id) const { return dynamic_cast<CSpinButtonCtrl*>(Sig(id)); }
    CComboBox* List(int id) const { return dynamic_cast<CComboBox*>(Sig(id)); }
    std::string Shown(int id) const { return Text(Sig(id)); }
    Lines Apply()
    {
        // Drops the lines of opening the window and of earlier steps, so the result holds just
        // what this Apply sends.
        inst->ClearLog();
        drv.Click(V()->GetDlgItem(kModuleApplyId));
        return Settled();
    }
    // Opens the zoneplate dialog from the Signal page and runs `drive` while it is up.
    void WithZoneplateDialog(const std::function<void(CDialog&)>& drive, int slot = kSlot)
    {
        // The callback has to be registered before the click, because the click returns only after
        // the modal dialog has closed. For the same reason `drive` must end the dialog itself,
        // with OK or Cancel.
        drv.OnModal(IDD_YWQZ9_ZONEPLATE, drive);
        drv.Click(Sig(IDC_YS_ZONEPLATE_BUTTON, slot));
    }
};

// Adds the select line that goes before a block of settings, so that the expected lists name only
// the settings themselves.
Lines Framed(Lines settings)
{
    settings.insert(settings.begin(), YWQZ9Test::Select());
    return settings;
}

// A missing spin control gives {0, 0}, so the comparison fails instead of the test crashing.
std::pair<int, int> RangeOf(CSpinButtonCtrl* spin)
{
    int lower = 0, upper = 0;
    if (spin) spin->GetRange32(lower, upper);
    return {lower, upper};
}
}  // namespace

TEST_F(YWQZ9ViewTest, TheWindowOpensOnStatusWithItsSevenTabs)
{
    StartInstrument();
    CYWQZ9View* view = OpenView();
    ASSERT_NE(view, nullptr);
    const char* labels[] = {"Status", "Signal", "Moving Picture", "Video", "ANC Payload", "Timecode", "Embedded Audio"};
    // Stops the test here if the count is wrong, so the loop does not ask for tabs that are not
    // there.
    ASSERT_EQ(view->m_tab.GetItemCount(), 7);
    for (int i = 0; i < 7; ++i) {
        TCITEM item;
        char text[64] = {};
        // The mask tells GetItem to fetch the text, which it writes into the buffer given by
        // pszText, up to cchTextMax characters. The buffer is of type char, so its size in bytes
        // is also its length in characters.
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        view->m_tab.GetItem(i, &item);
        EXPECT_STREQ(text, labels[i]);
    }
    // Both directions are checked on two pages: choosing a tab has to hide the old page as well as
    // show the new one.
    EXPECT_TRUE(view->m_statusPage.IsWindowVisible());
    EXPECT_FALSE(view->m_signalPage.IsWindowVisible());
    drv.ChooseTab(&view->m_tab, 1);
    EXPECT_TRUE(view->m_signalPage.IsWindowVisible());
    EXPECT_FALSE(view->m_statusPage.IsWindowVisible());
    // Nothing has been edited yet, so there is nothing to apply.
    EXPECT_FALSE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
    // The window has a fixed size: its frame has neither a sizing border nor a maximize box.
    EXPECT_EQ(view->GetParentFrame()->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(YWQZ9ViewTest, FocusStartsOnOk)
{
    StartInstrument();
    CYWQZ9View* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CWnd::GetFocus(), view->GetDlgItem(IDC_YWQZ9_OK));
}

// The Status and Timecode pages let Return and Escape through to their own handling; neither key
// may end a page, which would leave its tab blank.
TEST_F(YWQZ9ViewTest, ReturnAndEscapeLeaveThePagesThatTakeThemShown)
{
    StartInstrument();
    CYWQZ9View* view = OpenView();
    ASSERT_NE(view, nullptr);
    // The tab index and the page must belong together, because the focus control is looked up on
    // that page and has to be visible to take the key.
    struct Row {
        int tab;
        CDialog* page;
        int focus;
        UINT key;
    };
    const Row rows[] = {
        {0, &view->m_statusPage, IDC_YST_CLEAR_CRC, VK_ESCAPE},
        {5, &view->m_timecodePage, IDC_YT_INITIAL, VK_ESCAPE},
        {5, &view->m_timecodePage, IDC_YT_INITIAL, VK_RETURN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "tab " << row.tab << " key " << row.key);
        drv.ChooseTab(&view->m_tab, row.tab);
        drv.SetFocus(row.page->GetDlgItem(row.focus));
        drv.PressKey(row.key);
        // By default a CDialog answers these keys by calling EndDialog, which hides it. For a page
        // inside a tab that would leave an empty area while the window itself stays open, so both
        // are checked.
        EXPECT_TRUE(row.page->IsWindowVisible());
        EXPECT_TRUE(view->IsWindowVisible());
    }
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(YWQZ9ViewTest, TheSignalPageShowsTheModule)
{
    StartInstrument({Set("OUTP1:MOD", "MD_2X720_HD"), Set("OUTP1:STAN", "HD720_2997P"), Set("OUTP:TRI", "PXL_CLOCK"),
                     Set("OUTP1:DHD", "SIG_BLK"), Set("OUTP1:BLAC", "1"), Set("OUTP1:VPID:STAT", "0"),
                     Set("OUTP1:SYNT:SIGN", "FILE"), Set("OUTP1:SYNT:SIGN:LOAD", "\"Ramp\"")});
    ASSERT_NE(OpenView(), nullptr);
    EXPECT_EQ(Shown(IDC_YS_OUTPUT_MODE), "3G-Level B (2xHD 720)");
    EXPECT_EQ(ComboTexts(Sig(IDC_YS_FORMAT)),
              (std::vector<std::string>{"720 50p", "720 59.94p", "720 60p", "720 23.98p", "720 24p", "720 25p",
                                        "720 29.97p", "720 30p"}));
    // The instrument's token and the text shown differ: HD720_2997P appears as "720 29.97p".
    EXPECT_EQ(Shown(IDC_YS_FORMAT), "720 29.97p");
    // When the source is a file, the name comes from the LOAD setting and is shown without its
    // quotes.
    EXPECT_EQ(Shown(IDC_YS_SIGNAL), "Ramp");
    // Files and zoneplates share one list, with the second custom zoneplate as its last entry.
    EXPECT_EQ(ComboTexts(Sig(IDC_YS_SIGNAL)).size(), 16u);
    EXPECT_EQ(ComboTexts(Sig(IDC_YS_SIGNAL)).back(), "Custom-2 Zoneplate");
    EXPECT_EQ(Shown(IDC_YS_TRIGGER), "Pixel Clock");
    EXPECT_EQ(Shown(IDC_YS_DUAL_HD), "Test Signal/Black");
    EXPECT_EQ(Shown(IDC_YS_SECONDARY), "Black");
    EXPECT_EQ(V()->m_signalPage.IsDlgButtonChecked(IDC_YS_GENERATOR), (UINT)BST_CHECKED);
    EXPECT_EQ(V()->m_signalPage.IsDlgButtonChecked(IDC_YS_PAYLOAD_DISABLE), (UINT)BST_CHECKED);
    // 2xHD content only for the 2xHD modes, the timing reference only for the HD modes, no
    // sample structure or alpha in HD, and no zoneplate to configure for a file.
    EXPECT_TRUE(Sig(IDC_YS_DUAL_HD)->IsWindowEnabled());
    EXPECT_FALSE(Sig(IDC_YS_REFERENCE)->IsWindowEnabled());
    EXPECT_FALSE(Sig(IDC_YS_SAMPLE)->IsWindowEnabled());
    EXPECT_FALSE(Sig(IDC_YS_ALPHA)->IsWindowEnabled());
    EXPECT_FALSE(Sig(IDC_YS_ZONEPLATE_BUTTON)->IsWindowEnabled());
    EXPECT_FALSE(Doc()->IsModified());
}

// Each row: what the user does on the Signal page of a freshly opened window, and what "Apply"
// sends.
TEST_F(YWQZ9ViewTest, SignalPageEditsAreSentByApply)
{
    // The edit gets the fixture as its argument, and `sent` holds the expected lines without the
    // select line.
    struct Row {
        const char* what;
        std::function<void(YWQZ9ViewTest&)> edit;
        Lines sent;
    };
    // The first two rows show how one choice pulls others along. A new mode also sends the first
    // format and the first sample structure of its lists, and a new format also sends a sample
    // structure.
    const std::vector<Row> rows = {
        {"an output mode starts its lists at their first entries",
         [](YWQZ9ViewTest& t) { t.Pick(t.Sig(IDC_YS_OUTPUT_MODE), "3G-Level A (2K x 1080)"); },
         {"OUTP1:MOD MODE_3GA_2K", "OUTP1:STAN TK1080_23P", "OUTP1:SAMP GBR444_12B"}},
        {"a format", [](YWQZ9ViewTest& t) { t.Pick(t.Sig(IDC_YS_FORMAT), "1080 29.97sF"); },
         {"OUTP1:STAN HD1080_29SF", "OUTP1:SAMP GBR444_10B"}},
        {"a sample structure and its alpha channel",
         [](YWQZ9ViewTest& t) {
             // The format has to come first: at the starting format the sample structure is
             // greyed, and 25p makes it available. The alpha list in turn needs a sample structure
             // with "+A".
             t.Pick(t.Sig(IDC_YS_FORMAT), "1080 25p");
             t.Pick(t.Sig(IDC_YS_SAMPLE), "YCbCr+A 4:4:4 10 bits");
             t.Pick(t.Sig(IDC_YS_ALPHA), "40% Flat Field");
         },
         {"OUTP1:STAN HD1080_25P", "OUTP1:SAMP YCB444A_10B", "OUTP1:ALPH FF_40P"}},
        {"a file of the list", [](YWQZ9ViewTest& t) { t.Pick(t.Sig(IDC_YS_SIGNAL), "Multiburst"); },
         {"OUTP1:SYNT:SIGN:LOAD \"Multiburst\""}},
        {"a zoneplate", [](YWQZ9ViewTest& t) { t.Pick(t.Sig(IDC_YS_SIGNAL), "Custom-1 Zoneplate"); },
         {"OUTP1:SYNT:SIGN ZP_1_CUSTOM"}},
        {"the small lists",
         [](YWQZ9ViewTest& t) {
             // The expected lines are in the order of these edits, and each small list sends its
             // own setting without touching the others.
             t.Pick(t.Sig(IDC_YS_TRIGGER), "Line Pulse");
             t.Pick(t.Sig(IDC_YS_SECONDARY), "Black");
             t.drv.Click(t.Sig(IDC_YS_PAYLOAD_DISABLE));
         },
         {"OUTP:TRI LINE_PULSE", "OUTP1:BLAC 1", "OUTP1:VPID:STAT 0"}},
        {"converter", [](YWQZ9ViewTest& t) { t.drv.Click(t.Sig(IDC_YS_CONVERTER)); }, {"OUTP1:SYNT:STATE CONV"}},
        {"lines and a delay snapped to whole samples of 1/148.5 MHz",
         [](YWQZ9ViewTest& t) {
             // The delay is rounded to a whole number of samples: 1.0 x 148.5 = 148.5, which
             // becomes 149, and 149 / 148.5 = 1.00336700. A single sample, as in the spin row
             // below, is 1 / 148.5 = 0.00673401.
             t.Retype(t.Sig(IDC_YS_LINES), "-40");
             t.Retype(t.Sig(IDC_YS_DELAY), "1.0");
         },
         {"SENS1:CORR:MDEL:VERT -40", "SENS1:CORR:MDEL:HOR 1.00336700"}},
        {"a spin click on the delay moves it by one sample",
         [](YWQZ9ViewTest& t) { t.drv.ClickSpin(t.Sig(IDC_YS_DELAY_SPIN), true); },
         {"SENS1:CORR:MDEL:HOR 0.00673401"}},
    };
    // 3G-Level A, 1080 59.94p: a sample is 1.001/148.5 MHz; the delay starts at 0.
    StartInstrument({Set("OUTP1:STAN", "HD1080_60P")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(OpenView(), nullptr);
        drv.ChooseTab(&V()->m_tab, 1);
        row.edit(*this);
        EXPECT_EQ(Apply(), Framed(row.sent));
        // Once the edits are sent the button is greyed again, so a second Apply cannot repeat
        // them.
        EXPECT_FALSE(V()->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
        drv.CloseWindow(V()->GetParentFrame());
        // Put the module back for the next row.
        inst->SetState(kSlot, "OUTP1:MOD", "MODE_3GA");
        inst->SetState(kSlot, "OUTP1:STAN", "HD1080_60P");
        inst->SetState(kSlot, "OUTP1:SYNT:STATE", "GEN");
        // Settings not named here, such as the trigger, the signal and the vertical lines, keep
        // what the earlier rows sent. A new row must not count on their starting values, or it has
        // to put them back here too.
        inst->SetState(kSlot, "SENS1:CORR:MDEL:HOR", "0");
    }
    EXPECT_TRUE(inst->Errors().empty());
}

// The timing limits follow the format shown: lines, samples and the sample's length.
TEST_F(YWQZ9ViewTest, TimingLimitsFollowTheFormat)
{
    // The limits are symmetric, so each row gives only the positive one. The box states the delay
    // limit in microseconds, which is the number of samples divided by the sample clock: 2640 /
    // 148.5 = 17.7778 for the first row and 2200 / 74.25 = 29.6296 for the last.
    struct Row {
        const char* mode;
        const char* format;
        int lines;
        int samples;
        const char* delayBox;  // after typing 40 microseconds
    };
    const Row rows[] = {
        {"3G-Level A (1920 x 1080)", "1080 50p", 1125, 2640,
         "Horizontal delay must be within\n-17.7778 to  17.7778 [usec]."},
        {"HD (1920 x 1080)", "1080 23.98sF", 562, 2750, "Horizontal delay must be within\n-37.0000 to  37.0000 [usec]."},
        {"3G-Level A (2K x 1080)", "2K 25p", 1125, 2640, "Horizontal delay must be within\n-35.5556 to  35.5556 [usec]."},
        {"HD (1920 x 720)", "720 60p", 562, 2200, "Horizontal delay must be within\n-29.6296 to  29.6296 [usec]."},
    };
    StartInstrument();
    ASSERT_NE(OpenView(), nullptr);
    drv.ChooseTab(&V()->m_tab, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        // All rows use the same window, so the limits must change with the lists. The mode is
        // picked first because it replaces the format list.
        Pick(Sig(IDC_YS_OUTPUT_MODE), row.mode);
        Pick(Sig(IDC_YS_FORMAT), row.format);
        EXPECT_EQ(RangeOf(Spin(IDC_YS_LINES_SPIN)), std::make_pair(-row.lines, row.lines));
        // The delay's spin control counts whole samples, although the edit beside it shows
        // microseconds.
        EXPECT_EQ(RangeOf(Spin(IDC_YS_DELAY_SPIN)), std::make_pair(-row.samples, row.samples));
        drv.ExpectBox(FormatC("Vertical lines must be within\n%d to %d.", -row.lines, row.lines).c_str(), IDOK,
                      MB_ICONWARNING);
        // One line above the limit is the smallest value that must be refused. The edit returns to
        // 0 because no row ever gets a value accepted.
        PasteOver(Sig(IDC_YS_LINES), FormatC("%d", row.lines + 1).c_str());
        EXPECT_EQ(Shown(IDC_YS_LINES), "0");
        drv.ExpectBox(row.delayBox, IDOK, MB_ICONWARNING);
        // 40 lies above the largest limit in the table, 37.0000, so the one value is refused in
        // every row.
        PasteOver(Sig(IDC_YS_DELAY), "40");
        // The delay is shown with four decimals, padded to eight characters, hence the two leading
        // blanks.
        EXPECT_EQ(Shown(IDC_YS_DELAY), "  0.0000");
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    }
}

TEST_F(YWQZ9ViewTest, VerticalLinesTakeOnlyWholeNumbers)
{
    struct Row {
        const char* typed;
        const char* shown;  // right after typing
        int lines;          // what the document holds then
    };
    // The rows build on each other: a refused text brings back what the row before left, so "5a",
    // "/5" and "3/" all return to 12. The slash is the character just before '0', which tests the
    // edge of the digit check. A lone minus stays visible, as a number may follow, but counts as
    // 0.
    const Row rows[] = {
        {"-", "-", 0},    {"12", "12", 12}, {"5a", "12", 12}, {"/5", "12", 12},
        {"3/", "12", 12}, {"", "0", 0},     {"-7", "-7", -7},
    };
    // Starting at 4 makes the first row meaningful: the document has to change to 0, and does not
    // merely hold it already.
    StartInstrument({Set("SENS1:CORR:MDEL:VERT", "4")});
    ASSERT_NE(OpenView(), nullptr);
    drv.ChooseTab(&V()->m_tab, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        PasteOver(Sig(IDC_YS_LINES), row.typed);
        EXPECT_EQ(Shown(IDC_YS_LINES), row.shown);
        EXPECT_EQ(Doc()->m_verticalDelay, row.lines);
    }
    // Typed key by key, a refused last key is taken back alone.
    Retype(Sig(IDC_YS_LINES), "25x");
    EXPECT_EQ(Shown(IDC_YS_LINES), "25");
    EXPECT_EQ(Doc()->m_verticalDelay, 25);
    // Leaving the edit shows the plain number.
    PasteOver(Sig(IDC_YS_LINES), "-");
    // Moving the focus away ends the typing, so the lone minus that was left standing is replaced
    // by the 0 it stands for.
    drv.SetFocus(Sig(IDC_YS_DELAY));
    EXPECT_EQ(Shown(IDC_YS_LINES), "0");
    // Characters that do not belong in a number are taken back silently; a box is shown for values
    // outside the limits, not for these.
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(YWQZ9ViewTest, ListsAndChoicesFollowTheOutputModeAndFormat)
{
    StartInstrument();
    ASSERT_NE(OpenView(), nullptr);
    drv.ChooseTab(&V()->m_tab, 1);

    Pick(Sig(IDC_YS_OUTPUT_MODE), "3G-Level A (1280 x 720)");
    EXPECT_EQ(ComboTexts(Sig(IDC_YS_FORMAT)).size(), 8u);
    EXPECT_EQ(ComboTexts(Sig(IDC_YS_SAMPLE)), (std::vector<std::string>{"RGB 4:4:4 10 bits", "RGB+A 4:4:4 10 bits",
                                                                        "YCbCr 4:4:4 10 bits", "YCbCr+A 4:4:4 10 bits"}));
    EXPECT_TRUE(Sig(IDC_YS_SAMPLE)->IsWindowEnabled());
    const struct {
        const char* sample;
        // The structure without alpha sits between two that have it, so the alpha list must switch
        // off and then on again.
        bool alpha;
    } alpha[] = {{"RGB+A 4:4:4 10 bits", true}, {"YCbCr 4:4:4 10 bits", false}, {"YCbCr+A 4:4:4 10 bits", true}};
    for (const auto& a : alpha) {
        Pick(Sig(IDC_YS_SAMPLE), a.sample);
        // IsWindowEnabled returns a BOOL, so the flag is turned into TRUE or FALSE to compare like
        // with like.
        EXPECT_EQ(Sig(IDC_YS_ALPHA)->IsWindowEnabled(), a.alpha ? TRUE : FALSE) << a.sample;
    }

    // At the three highest progressive rates the sample structure cannot be chosen, in Level A and
    // Level B alike. Going on to 24p in the same window checks that the list is released again.
    for (const char* mode : {"3G-Level A (1920 x 1080)", "3G-Level B (1920 x 1080)"}) {
        Pick(Sig(IDC_YS_OUTPUT_MODE), mode);
        for (const char* format : {"1080 50p", "1080 59.94p", "1080 60p"}) {
            Pick(Sig(IDC_YS_FORMAT), format);
            EXPECT_FALSE(Sig(IDC_YS_SAMPLE)->IsWindowEnabled()) << mode << format;
            EXPECT_FALSE(Sig(IDC_YS_ALPHA)->IsWindowEnabled()) << mode << format;
        }
        Pick(Sig(IDC_YS_FORMAT), "1080 24p");
        EXPECT_TRUE(Sig(IDC_YS_SAMPLE)->IsWindowEnabled()) << mode;
    }
    // Depends on the loop ending with 3G-Level B and 24p still selected.
    EXPECT_EQ(ComboTexts(Sig(IDC_YS_SAMPLE)).size(), 8u);  // 3G-Level B offers 4:2:2 too

    // With the converter as source there is no test signal to choose. Picking an HD mode then
    // makes the signal list usable again, although nobody clicked the generator button.
    drv.Click(Sig(IDC_YS_CONVERTER));
    EXPECT_FALSE(Sig(IDC_YS_SIGNAL)->IsWindowEnabled());
    EXPECT_FALSE(Sig(IDC_YS_ZONEPLATE_BUTTON)->IsWindowEnabled());
    Pick(Sig(IDC_YS_OUTPUT_MODE), "HD (1920 x 1080)");
    EXPECT_TRUE(Sig(IDC_YS_SIGNAL)->IsWindowEnabled());
    EXPECT_TRUE(Sig(IDC_YS_REFERENCE)->IsWindowEnabled());
}

TEST_F(YWQZ9ViewTest, AZoneplateSignalEnablesItsConfiguration)
{
    StartInstrument({Set("OUTP1:SYNT:SIGN", "ZP_2_CUSTOM")});
    ASSERT_NE(OpenView(), nullptr);
    // These globals are already set when the window has loaded, before the Signal tab is chosen.
    // They are shared by all windows, and picking another zoneplate below overwrites them.
    EXPECT_EQ(g_zoneplateType, 7);
    EXPECT_EQ(g_zoneplateCustom, 1);
    EXPECT_TRUE(Sig(IDC_YS_ZONEPLATE_BUTTON)->IsWindowEnabled());
    drv.ChooseTab(&V()->m_tab, 1);
    Pick(Sig(IDC_YS_SIGNAL), "Diagonal Zoneplate");
    EXPECT_EQ(g_zoneplateType, 1);
    EXPECT_EQ(g_zoneplateCustom, 0);
    // Picking a zoneplate moves the focus to its configuration button, so the dialog can be opened
    // from the keyboard straight away.
    EXPECT_EQ(CWnd::GetFocus(), Sig(IDC_YS_ZONEPLATE_BUTTON));
    Pick(Sig(IDC_YS_SIGNAL), "Pluge");
    EXPECT_FALSE(Sig(IDC_YS_ZONEPLATE_BUTTON)->IsWindowEnabled());
}

TEST_F(YWQZ9ViewTest, CancelDropsChangesWithoutAskingAndOkAsks)
{
    StartInstrument();
    ASSERT_NE(OpenView(), nullptr);
    drv.ChooseTab(&V()->m_tab, 1);
    Pick(Sig(IDC_YS_TRIGGER), "Pixel Clock");
    EXPECT_TRUE(V()->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
    inst->ClearLog();
    drv.Click(V()->GetDlgItem(IDC_YWQZ9_CANCEL));
    // Closing is finished by messages still in the queue. Without running them, the document could
    // still be there at the next check.
    drv.Pump();
    EXPECT_EQ(Doc(), nullptr);
    // No box was announced for Cancel, and no line may reach the instrument.
    EXPECT_TRUE(Settled().empty());

    ASSERT_NE(OpenView(), nullptr);
    drv.ChooseTab(&V()->m_tab, 1);
    Pick(Sig(IDC_YS_TRIGGER), "Line Pulse");
    // The box is answered with Yes, so OK sends the change and then closes the window. The single
    // line expected also shows that the "Pixel Clock" dropped by Cancel has not come back.
    drv.ExpectBox("Apply changes to YWQZ9?", IDYES, MB_ICONWARNING, MB_YESNOCANCEL);
    inst->ClearLog();
    drv.Click(V()->GetDlgItem(IDC_YWQZ9_OK));
    drv.Pump();
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(Settled(), Framed({"OUTP:TRI LINE_PULSE"}));
}

// ---- zoneplate -------------------------------------------------------------------------------------
TEST(ZoneplateLimits, FollowTheRasterAndTheKind)
{
    // 3G-Level A, 1080 50p.
    const ZoneplateLimits circle = ComputeZoneplateLimits(2, 0, 0);
    // The values hang together: KXT is 50 times KX at this 50p format, KX2 is twice KXY, and the
    // circle's frequency limit equals that of KX.
    const struct {
        int value;
        double max;
    } expected[] = {{ZP_KX, 539.98},   {ZP_KY, 539.98},    {ZP_KX2, 4556.11}, {ZP_KY2, 4556.11},
                    {ZP_KXY, 2278.06}, {ZP_KXT, 26999.18}, {ZP_KYT, 26999.18}, {ZP_KT2, 2499.92},
                    {ZP_FREQUENCY, 539.98}};
    for (const auto& e : expected) {
        // The tolerance is half a unit of the last digit in the table. Minimum and step are
        // compared without it, because they follow from the computed maximum: the range from -max
        // to max is divided into 65536 steps.
        EXPECT_NEAR(circle.max[e.value], e.max, 0.005) << e.value;
        EXPECT_DOUBLE_EQ(circle.min[e.value], -circle.max[e.value]) << e.value;
        EXPECT_DOUBLE_EQ(circle.step[e.value], 2 * circle.max[e.value] / 65536) << e.value;
    }
    EXPECT_NEAR(circle.max[ZP_KT], 24.9992, 0.00005);
    // The amplitude is kept out of the table because its step is a fixed 0.5 and not a fraction of
    // its range.
    EXPECT_DOUBLE_EQ(circle.max[ZP_AMPLITUDE], 798.0);
    EXPECT_DOUBLE_EQ(circle.step[ZP_AMPLITUDE], 0.5);
    EXPECT_NEAR(ComputeZoneplateLimits(2, 0, 3).max[ZP_FREQUENCY], 437.39, 0.005);  // H Sweep, MHz
    // The diagonal's limit is the circle's times the square root of two, 539.98 x 1.4142 = 763.65,
    // and the V Sweep's equals that of KY2.
    EXPECT_NEAR(ComputeZoneplateLimits(2, 0, 1).max[ZP_FREQUENCY], 763.65, 0.005);  // Diagonal
    EXPECT_NEAR(ComputeZoneplateLimits(2, 0, 5).max[ZP_FREQUENCY], 4556.11, 0.005);  // V Sweep
}

TEST_F(YWQZ9ViewTest, TheZoneplateDialogEditsAndSendsToItsOwnModule)
{
    StartInstrument({Set("OUTP1:SYNT:SIGN", "ZP_HSWEEP"), Set("OUTP1:STAN", "HD1080_50P"),
                     Set("OUTP1:ZONE:KX", "10.5", kOtherSlot)});
    // The order matters: whatever zoneplate data the windows share now comes from the other slot,
    // with its KX of 10.5. The dialog must ask its own module again to show 0.00.
    ASSERT_NE(OpenView(kSlot), nullptr);
    ASSERT_NE(OpenView(kOtherSlot), nullptr);  // opened last: its read came after this one's
    drv.ChooseTab(&V(kSlot)->m_tab, 1);
    inst->ClearLog();
    WithZoneplateDialog([this](CDialog& dlg) {
        EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_NAME)), "H Sweep Zoneplate");
        EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_FREQUENCY_UNIT)), "MHz");
        EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_KX)), "0.00");  // this module's, not the other's
        drv.ExpectBox("Frequency must be within\n-437.39 to 437.39 .", IDOK, MB_ICONWARNING);
        PasteOver(dlg.GetDlgItem(IDC_ZP_FREQUENCY), "500");
        EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_FREQUENCY)), "0.00");
        // A frequency inside the limits is taken without a question. It goes out with Apply even
        // though the edit is greyed further down.
        Retype(dlg.GetDlgItem(IDC_ZP_FREQUENCY), "12.5");
        // A coefficient of the geometry asks first; No keeps the typed text but stores nothing.
        drv.ExpectBox("Top parameter will be invalid. Continue?", IDNO, MB_ICONWARNING, MB_YESNO);
        Retype(dlg.GetDlgItem(IDC_ZP_KX), "3");
        EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_KX)), "3");
        // The text on screen and the stored value differ at this point. No KX line may appear in
        // the log, despite the "3" still in the edit.
        EXPECT_FALSE(g_zoneplate.changed[ZP_KX]);
        drv.ExpectBox("Top parameter will be invalid. Continue?", IDYES, MB_ICONWARNING, MB_YESNO);
        // Only one box is expected for two keystrokes. After the Yes the frequency is greyed, and
        // later coefficients are taken without asking.
        Retype(dlg.GetDlgItem(IDC_ZP_KX2), "-2");
        EXPECT_FALSE(dlg.GetDlgItem(IDC_ZP_FREQUENCY)->IsWindowEnabled());
        Retype(dlg.GetDlgItem(IDC_ZP_KY), "4");  // asks no more
        Retype(dlg.GetDlgItem(IDC_ZP_KT), "1.5");
        // One click adds the amplitude's step of 0.5, taking it from 700.0 to 700.5.
        drv.ClickSpin(dlg.GetDlgItem(IDC_ZP_AMPLITUDE_SPIN), true);
        EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_AMPLITUDE)), "700.5");
        drv.Click(&dlg, IDC_ZP_CB_OFF);
        Pick(dlg.GetDlgItem(IDC_ZP_SHAPE), "Square");
        drv.Click(&dlg, IDC_ZP_APPLY);
        // Typed after Apply, so it is still waiting when Save and the TRESET button are clicked.
        // Neither of them sends it; it goes out with OK.
        Retype(dlg.GetDlgItem(IDC_ZP_K), "0.25");
        Pick(dlg.GetDlgItem(IDC_ZP_SAVE_SLOT), "User Custom 2");
        drv.Click(&dlg, IDC_ZP_SAVE);
        drv.Click(&dlg, IDC_ZP_TRESET_ENABLE);
        drv.Click(&dlg, IDC_ZP_APPLY_TRESET);
        drv.Click(&dlg, IDOK);
    });
    const std::string sel = Select(kSlot);
    // The first pair is the query made on opening, and each button then sends a block with its own
    // select line. Apply sends the values in a fixed order, not in the order of typing: the
    // amplitude comes first although it was changed after the coefficients.
    EXPECT_EQ(Settled(), (Lines{sel, "OUTP1:ZONE:DAT?", sel, "OUTP1:ZONE:AMPL 700.500000",
                                "OUTP1:ZONE:FREQ 12.500000", "OUTP1:ZONE:KXSQ -2.000000", "OUTP1:ZONE:KY 4.000000",
                                "OUTP1:ZONE:KT 1.500000", "OUTP1:ZONE:VID:PB:STAT 0", "OUTP1:ZONE:WAV SQUA", sel,
                                "OUTP1:ZONE:SAVE 2", sel, "OUTP1:ZONE:TRES:STAT 1", sel, "OUTP1:ZONE:K 0.250000"}));
    // The other module must keep its waveform, which shows that "Square" went to the slot the
    // dialog was opened from.
    EXPECT_EQ(inst->State(kOtherSlot, "OUTP1:ZONE:WAV"), "SINE");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_TRUE(inst->Errors().empty());
}

TEST_F(YWQZ9ViewTest, ZoneplateDataThatCannotBeAskedForLeavesTheValuesAsTheyWere)
{
    // The instrument holds other values than the window read: had the query gone out, the
    // dialog would show them.
    StartInstrument({Set("OUTP1:SYNT:SIGN", "ZP_HSWEEP"), Set("OUTP1:ZONE:KX", "10.5"), Set("OUTP1:ZONE:WAV", "TRIA")});
    ASSERT_NE(OpenView(), nullptr);
    drv.ChooseTab(&V()->m_tab, 1);
    // A copy and not a reference, since the document's own values are what the failed query might
    // change.
    const ZoneplateParams before = Doc()->m_zoneplate;
    // The link breaks on that very query, the way a peer's reset breaks a send.
    struct ResetOnSend {
        // Set up only after the window has opened, so that its reading still gets through. The
        // destructor clears the fault even if an assertion leaves the test early, so it cannot
        // spill over into the next test.
        ResetOnSend() { SetSendFailsForTest("OUTP1:ZONE:DAT?"); }
        ~ResetOnSend() { SetSendFailsForTest(nullptr); }
    } reset;
    // Two boxes are expected in this order: first the lost connection, then the text of the line
    // that could not be sent.
    drv.ExpectBox("Connection closed by foreign host.", IDOK, MB_ICONERROR);
    drv.ExpectBox("OUTP1:ZONE:DAT?", IDOK);
    WithZoneplateDialog([this](CDialog& dlg) {
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);  // both came before the dialog
        EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_KX)), "0.00");
        drv.Click(&dlg, IDCANCEL);
    });
    // The fault has been used up, which proves that the query was really attempted and not just
    // left out.
    EXPECT_FALSE(SendFaultPendingForTest());
    const ZoneplateParams& after = Doc()->m_zoneplate;
    // Every value is compared, not only the KX shown in the dialog, so a partly overwritten set
    // would be noticed.
    for (int v = 0; v < kZoneplateValues; ++v) EXPECT_EQ(after.value[v], before.value[v]) << "value " << v;
    EXPECT_EQ(after.waveform, before.waveform);
    EXPECT_EQ(after.yState, before.yState);
    EXPECT_TRUE(Frame()->ConnectionLost());  // the next line opens a new connection
}

TEST_F(YWQZ9ViewTest, ZoneplateChannelLabelsFollowTheSampleStructure)
{
    struct Row {
        const char* mode;
        const char* format;
        const char* sample;  // nullptr: none to choose
        const char* labels[3];
    };
    // The labels follow the channels' order, so RGB appears as G, B, R. The alpha variant is
    // labelled like plain RGB, and HD, which has no sample structure to choose, uses the YCbCr
    // names.
    const Row rows[] = {
        {"3G-Level A (2K x 1080)", "2K 24p", "XYZ 4:4:4 12 bits", {"X :", "Y :", "Z :"}},
        {"3G-Level A (2K x 1080)", "2K 24p", "RGB 4:4:4 12 bits", {"G :", "B :", "R :"}},
        {"3G-Level A (1920 x 1080)", "1080 25p", "RGB+A 4:4:4 10 bits", {"G :", "B :", "R :"}},
        {"3G-Level A (1920 x 1080)", "1080 25p", "YCbCr 4:4:4 10 bits", {"Y :", "Cb :", "Cr :"}},
        {"HD (1920 x 1080)", "1080 25p", nullptr, {"Y :", "Cb :", "Cr :"}},
    };
    StartInstrument({Set("OUTP1:SYNT:SIGN", "ZP_CIRCLE")});
    ASSERT_NE(OpenView(), nullptr);
    drv.ChooseTab(&V()->m_tab, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " " + (row.sample ? row.sample : ""));
        Pick(Sig(IDC_YS_OUTPUT_MODE), row.mode);
        Pick(Sig(IDC_YS_FORMAT), row.format);
        if (row.sample) Pick(Sig(IDC_YS_SAMPLE), row.sample);
        // The configuration button works only for a zoneplate signal, so one is picked before the
        // dialog is opened.
        Pick(Sig(IDC_YS_SIGNAL), "Circle Zoneplate");
        // Capturing by reference is enough, because the callback runs during the click, while
        // `row` is still alive.
        WithZoneplateDialog([&](CDialog& dlg) {
            EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_Y_LABEL)), row.labels[0]);
            EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_CB_LABEL)), row.labels[1]);
            EXPECT_EQ(Text(dlg.GetDlgItem(IDC_ZP_CR_LABEL)), row.labels[2]);
            // Ends the dialog without sending anything; the click that opened it would otherwise
            // never return.
            drv.Click(&dlg, IDCANCEL);
        });
    }
}

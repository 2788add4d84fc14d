// The JQB9 and YJQB9 windows: their tabs, the page edits reaching the instrument through Apply,
// the buttons, the relays, and the pages one by one.
#include "digital_fixture.h"
#include "editor/shell/MirvaneTypes.h"
#include "tests/support/tab_walk.h"

namespace {
// These labels are expected on both modules whatever the options, so their indexes are fixed:
// Signal is 0 and Video is 4, the number the Video tests pass to ShowPage.
const Lines kFirstTabs = {"Signal", "Moving Picture", "Overlay", "Audio", "Video"};

// Puts the optional tabs behind the fixed ones in window order. Tabs({"Black", "Black (Audio)"})
// gives seven labels, with the last at index 6; a Timecode label after them lands at index 7.
Lines Tabs(std::initializer_list<const char*> more)
{
    Lines tabs = kFirstTabs;
    tabs.insert(tabs.end(), more.begin(), more.end());
    return tabs;
}
}  // namespace

TEST_F(JQB9Test, TheBlackTabsExistOnlyWithTheSecondOutput)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP:CONF", "0")}}), nullptr);
    EXPECT_EQ(TabLabels(), kFirstTabs);
    EXPECT_EQ(View()->PageCount(), 5);
    for (int tab = 0; tab < 5; ++tab) {
        ShowPage(tab);
        EXPECT_TRUE(View()->Page(tab)->IsWindowVisible());
        // With one output the black page has no window at all, which is more than being hidden
        // behind another tab.
        EXPECT_FALSE(View()->m_blackPage.GetSafeHwnd());
    }
    // Only the window closes here. The simulated instrument stays up, so the changed OUTP:CONF
    // below is what Open() finds when it builds the tabs again.
    drv.CloseWindow(View()->GetParentFrame());

    inst->SetState(1, "OUTP:CONF", "1");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TabLabels(), Tabs({"Black", "Black (Audio)"}));
    // Five fixed tabs come first, so 6 is "Black (Audio)". The neighbouring black page and the
    // ordinary audio page must both stay hidden while it shows.
    ShowPage(6);
    EXPECT_TRUE(View()->m_blackAudioPage.IsWindowVisible());
    EXPECT_FALSE(View()->m_blackPage.IsWindowVisible());
    EXPECT_FALSE(View()->m_audioPage.IsWindowVisible());
}

TEST_F(YJQB9Test, TheTimecodeTabNeedsNewHardwareAndANav9Module)
{
    // "2.0" is the lowest version here that gets the tab and "1.5" is refused. "10.0" guards
    // against comparing versions as text, where it would sort before "2.0" and lose the tab. The
    // row with "2.1" and no NAV9 shows that hardware alone is not enough.
    struct Case {
        const char* hardware;
        bool nav9;
        const char* outputs;
        Lines tabs;
    } cases[] = {
        {"2.1", true, "0", Tabs({"Timecode"})},
        {"2.0", true, "1", Tabs({"Black", "Black (Audio)", "Timecode"})},
        {"10.0", true, "1", Tabs({"Black", "Black (Audio)", "Timecode"})},
        {"1.5", true, "1", Tabs({"Black", "Black (Audio)"})},
        {"2.1", false, "1", Tabs({"Black", "Black (Audio)"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hardware) + (c.nav9 ? " with NAV9" : " without NAV9") + ", outputs " + c.outputs);
        ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP:CONF", c.outputs)}, .yjqb9Hardware = c.hardware, .nav9 = c.nav9}),
                  nullptr);
        EXPECT_EQ(TabLabels(), c.tabs);
        // The page exists without its tab too.
        EXPECT_TRUE(View()->m_timecodePage.GetSafeHwnd());
        if (c.tabs.back() == "Timecode") {
            // Timecode is the last tab, but its index depends on the outputs: 5 with one output
            // (six tabs), 7 with two (eight tabs).
            ShowPage(static_cast<int>(c.tabs.size()) - 1);
            EXPECT_TRUE(View()->m_timecodePage.IsWindowVisible());
        }
        // The editor goes first, while its instrument still runs; then the simulator is stopped
        // and dropped, so the next case starts from its own hardware version and outputs.
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

TEST_F(YJQB9Test, TheOtherModulesClockChangesAreKept)
{
    ASSERT_NE(OpenWindow(), nullptr);
    // Each message is paired with the document field it must land in, so a handler that stores
    // into a neighbour's field fails on its own row.
    struct Case {
        UINT message;
        int CYJQB9Doc::*member;
    } cases[] = {{WM_SKN9_CLOCK_CHANGED, &CYJQB9Doc::m_peerClockSKN9},
                 {WM_ZU9_CLOCK_CHANGED, &CYJQB9Doc::m_peerClockZU9},
                 {WM_NAV9_CLOCK_CHANGED, &CYJQB9Doc::m_peerClockNAV9},
                 {WM_YKUZ9_CLOCK_CHANGED, &CYJQB9Doc::m_peerClockYKUZ9}};
    for (const Case& c : cases) {
        // The clock state travels in the message's first parameter and is stored as it comes.
        EXPECT_EQ(View()->SendMessage(c.message, HDCLOCK_MIXED, 0), 0);
        EXPECT_EQ(Doc()->*c.member, HDCLOCK_MIXED);
    }
    // The clocks belong to other modules, so hearing of them must leave nothing for Apply to send.
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(JQB9Test, CancelAsksOnlyWhenModifiedAndApplyStaysWhileALoadIsPending)
{
    ASSERT_NE(OpenWindow(), nullptr);
    drv.Click(Ctl(kModuleCancelId));
    EXPECT_EQ(Doc(), nullptr);

    ASSERT_NE(Open(), nullptr);
    Doc()->SetCircleX(3);
    EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());
    // Answering Cancel to the question keeps the window open, so the document is still there for
    // the next step.
    drv.ExpectBox("Apply changes to JQB9?", IDCANCEL, MB_ICONWARNING);
    drv.Click(Ctl(kModuleCancelId));
    ASSERT_NE(Doc(), nullptr);

    // The module has no such file, so the load fails with the error box below. The load then still
    // counts as pending, which keeps the Apply button enabled.
    Doc()->SetSignalSet(0, "USER");
    Doc()->SetSignal(0, "GONE.cmp");
    drv.ExpectBox("/525`h143/USER/GONE.cmp is not assigned to test signal key.", IDOK, MB_ICONERROR);
    Apply();
    EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());
}

// Yes sends before the window closes; a send that leaves the window modified (a load the module
// did not find) has the question asked again, and No then closes it.
TEST_F(JQB9Test, CancelAnsweredYesSendsAndAsksAgainWhileSomethingIsStillPending)
{
    ASSERT_NE(OpenWindow(), nullptr);
    Doc()->SetCircleX(3);
    drv.ExpectBox("Apply changes to JQB9?", IDYES, MB_ICONWARNING, MB_YESNOCANCEL);
    // Cleared just before the click, so the log checked at the end holds only what Cancel itself
    // sent.
    inst->ClearLog();
    drv.Click(Ctl(kModuleCancelId));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(SettledLog(), Framed({"OUTP1:CIRC:POS:HOR 3"}));

    ASSERT_NE(Open(), nullptr);
    Doc()->SetSignalSet(0, "USER");
    Doc()->SetSignal(0, "GONE.cmp");
    // The boxes are expected in this order: the question, the failed load that Yes brings about,
    // then the question again.
    drv.ExpectBox("Apply changes to JQB9?", IDYES, MB_ICONWARNING, MB_YESNOCANCEL);
    drv.ExpectBox("/525`h143/USER/GONE.cmp is not assigned to test signal key.", IDOK, MB_ICONERROR);
    drv.ExpectBox("Apply changes to JQB9?", IDNO, MB_ICONWARNING, MB_YESNOCANCEL);
    inst->ClearLog();
    drv.Click(Ctl(kModuleCancelId));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Doc(), nullptr);
    // The load appears once: answering No the second time sends nothing more.
    EXPECT_EQ(SettledLog(), Framed({"MMEM:LOAD:SIGN 1,\"/525`h143/USER/GONE.cmp\"", "*OPC?"}));
}

TEST_F(YJQB9Test, CancelDropsTheChangesWithoutAQuestion)
{
    ASSERT_NE(OpenWindow(), nullptr);
    // The same edit that raises the question on the JQB9. No box is expected here, and the empty
    // log shows that the edit was dropped and not sent.
    Doc()->SetCircleX(3);
    inst->ClearLog();
    drv.Click(Ctl(kModuleCancelId));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(inst->Log().empty());
}

// ---- Video ------------------------------------------------------------------------------------------
TEST_F(JQB9Test, VideoPageReportsEachClickAndGatesTheAvTimingMode)
{
    // Starting from 8 bits and Y off makes the clicks on 10 bits and Y on real changes.
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:VID:NBIT", "8"), Jqb9("OUTP1:VID:Y:STAT", "0")}, .firmware = "3.0"}),
              nullptr);
    CDigitalVideoPage& page = View()->m_videoPage;
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_DG_BITS_8), (UINT)BST_CHECKED);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_DG_Y_OFF), (UINT)BST_CHECKED);
    EXPECT_FALSE(page.GetDlgItem(IDC_DG_AVT_ON)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_DG_AVT_LABEL)->IsWindowEnabled());
    ShowPage(4);
    // Apply sends in its own order, not that of the clicks: Y, bits, EDH, PR go out as Y, PR,
    // NBIT, EDH. The two clicks on PR off give a single line.
    for (int id : {IDC_DG_Y_ON, IDC_DG_BITS_10, IDC_DG_EDH_OFF, IDC_DG_PR_OFF, IDC_DG_PR_OFF}) drv.Click(&page, id);
    // Clicking the chosen button again sends it again (a repeat is harmless to the module).
    EXPECT_EQ(Apply(), Framed({"OUTP1:VID:Y:STAT 1", "OUTP1:VID:PR:STAT 0", "OUTP1:VID:NBIT 10", "OUTP1:VID:EDH:STAT 0"}));
}

TEST_F(YJQB9Test, VideoPageHasNoResolutionOrEdhAndTakesTheAvTimingModeFromFirmware31)
{
    ASSERT_NE(OpenWindow({.firmware = "3.1"}), nullptr);
    CDigitalVideoPage& page = View()->m_videoPage;
    // A null item means that the control does not exist on this module's page, not that it is
    // merely disabled.
    EXPECT_EQ(page.GetDlgItem(IDC_DG_BITS_8), nullptr);
    EXPECT_EQ(page.GetDlgItem(IDC_DG_EDH_ON), nullptr);
    EXPECT_TRUE(page.GetDlgItem(IDC_DG_AVT_ON)->IsWindowEnabled());
    ShowPage(4);
    drv.Click(&page, IDC_DG_AVT_ON);
    drv.Click(&page, IDC_DG_PB_OFF);
    EXPECT_EQ(Apply(), Framed({"OUTP1:VID:PB:STAT 0", "OUTP1:VID:AVT:STAT 1"}));
}

// ---- Timecode -------------------------------------------------------------------------------------
TEST_F(YJQB9Test, TimecodePageReportsSourcesAndOffsetsOfBothOutputs)
{
    // Only output 2 gets a source and an offset, so a page that mixed up the outputs would show
    // them in the wrong place.
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP2:TIMEC:SOUR", "TOD"), Yjqb9("OUTP2:TIMEC:OFFS", "1,2,3,4")}}), nullptr);
    CDigitalTimecodePage& page = View()->m_timecodePage;
    EXPECT_EQ(ComboTexts(page.GetDlgItem(IDC_TC_SOURCE1)), (Lines{"Disable", "Time of Day", "Program Time"}));
    EXPECT_EQ(Text(page.GetDlgItem(IDC_TC_SOURCE2)), "Time of Day");
    EXPECT_EQ(page.m_offset2.m_hours, 1);
    EXPECT_EQ(page.m_offset2.m_frames, 4);
    EXPECT_TRUE(page.GetDlgItem(IDC_TC_SOURCE2)->IsWindowEnabled());
    // Five fixed tabs and two black ones put Timecode at index 7.
    ShowPage(7);

    Pick(page.GetDlgItem(IDC_TC_SOURCE1), "Program Time");
    Pick(page.GetDlgItem(IDC_TC_SOURCE2), "Disable");
    // Hours of output 1 typed as -1: the control's own re-formatting sends nothing more.
    drv.SetFocus(&page.m_offset1);
    // The keys go to whatever has the focus, hence the SetFocus before them. The untyped fields
    // count as 0, and the stored text has a space after each comma.
    drv.TypeKeys("-1");
    EXPECT_EQ(Doc()->m_tcOffset[0].str(), "-1, 0, 0, 0");
    // Lines are grouped by output, so output 1's offset, typed last, goes out before output 2's
    // source. Output 2's offset was not touched and is not sent.
    EXPECT_EQ(Apply(), Framed({"OUTP1:TIMEC:SOUR PCOU", "OUTP1:TIMEC:OFFS -1, 0, 0, 0", "OUTP2:TIMEC:SOUR DIS"}));
}

TEST_F(YJQB9Test, TimecodePageOfOneOutputShowsOutput2Disabled)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP:CONF", "0")}}), nullptr);
    CDigitalTimecodePage& page = View()->m_timecodePage;
    for (int id : {IDC_TC_SOURCE2, IDC_TC_OFFSET2, IDC_TC_OUTPUT2_BOX, IDC_TC_SOURCE2_LABEL, IDC_TC_OFFSET2_LABEL,
                   IDC_TC_OFFSET2_HINT}) {
        EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    EXPECT_TRUE(page.GetDlgItem(IDC_TC_SOURCE1)->IsWindowEnabled());
    EXPECT_EQ(Text(page.GetDlgItem(IDC_TC_SOURCE2)), "Disable");
    // Compared with output 1's field, which nobody has edited, so the check does not depend on how
    // the control formats an offset.
    EXPECT_EQ(Text(page.GetDlgItem(IDC_TC_OFFSET2)), Text(page.GetDlgItem(IDC_TC_OFFSET1)));
}

// Every list, field and check box of every tab is reached with the Tab key: on the audio pages
// the emphasis and sampling lists follow the status radios, and Tab went past them.
TEST_F(JQB9Test, TabReachesEveryControlOfEveryPage)
{
    ASSERT_NE(OpenWindow(), nullptr);
    for (int tab = 0; tab < static_cast<int>(TabLabels().size()); ++tab) {
        SCOPED_TRACE(TabLabels()[static_cast<size_t>(tab)]);
        // The page has to be the visible one before the walk, which returns the ids it could not
        // reach; a failure therefore names the controls.
        ShowPage(tab);
        EXPECT_EQ(tabwalk::NotReachedByTab(drv, View()), std::vector<int>());
    }
}

TEST_F(YJQB9Test, TabReachesEveryControlOfEveryPage)
{
    // Two outputs are set explicitly so that the walk covers the black pages as well.
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP:CONF", "1")}}), nullptr);
    for (int tab = 0; tab < static_cast<int>(TabLabels().size()); ++tab) {
        SCOPED_TRACE(TabLabels()[static_cast<size_t>(tab)]);
        ShowPage(tab);
        EXPECT_EQ(tabwalk::NotReachedByTab(drv, View()), std::vector<int>());
    }
}

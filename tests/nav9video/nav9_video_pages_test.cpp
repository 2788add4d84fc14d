// The NAV9 Video Output window's pages as a user works them: the HD-clock question with its
// program-wide memory, the timing ranges by format and their re-read after Apply, the VITC line
// checks and memory, the LTC fields and the Black 1 / LTC1 direction.
#include "nav9_video_fixture.h"

class NAV9VideoPagesTest : public NAV9VideoTest {
protected:
    CNAV9VideoView* OpenWith(std::vector<rk950sim::StateValue> state = {},
                             std::vector<rk950sim::ModuleInfo> modules = {{"NAV9", 3, "1.3", "1.5"}})
    {
        Start(std::move(state), std::move(modules));
        return Open();
    }
    CDialog& Output() { return View()->m_outputPage; }
    CDialog& Timing() { return View()->m_timingPage; }
    CDialog& Timecode() { return View()->m_timecodePage; }
    CDialog& Ltc() { return View()->m_ltcPage; }
    std::string Selected(CDialog& page, int id)
    {
        CComboBox* box = dynamic_cast<CComboBox*>(page.GetDlgItem(id));
        CString text;
        if (box && box->GetCurSel() >= 0) box->GetLBText(box->GetCurSel(), text);
        return text.str();
    }
    // Types into an edit and leaves it (the focus goes to OK).
    void Enter(CDialog& page, int id, const char* text)
    {
        Retype(page.GetDlgItem(id), text);
        drv.SetFocus(Ctl(kModuleOkId));
    }
    std::vector<std::string> Lines(std::vector<std::string> lines) { return Selected(std::move(lines)); }
    using NAV9VideoTest::Selected;
};

TEST_F(NAV9VideoPagesTest, HdClockQuestionRemembersTheLastAcceptedFamilyForTheWholeProgram)
{
    ASSERT_NE(OpenWith({{3, "OUTP2:STAN", "HD1080_50I"}}), nullptr);
    CNAV9VideoDoc* doc = Doc();
    // The first HD signal accepted on an output asks nothing and sets the memory (74.25 MHz).
    Pick(Output().GetDlgItem(IDC_NAV9V_SIGNAL2), "1080 60i");
    EXPECT_TRUE(drv.Boxes().empty());
    EXPECT_EQ(doc->m_blackSignal[1], 15);
    // Now the other family asks; No puts the list back and reports nothing.
    drv.ExpectBox("HD Clock is 74.18 MHz.\n\nAre you sure want to change format?", IDNO, MB_ICONWARNING, MB_YESNO);
    Pick(Output().GetDlgItem(IDC_NAV9V_SIGNAL2), "1080 59.94i");
    EXPECT_EQ(Selected(Output(), IDC_NAV9V_SIGNAL2), "1080 60i");
    EXPECT_EQ(doc->m_blackSignal[1], 15);
    // Black 1's first HD format asks nothing, whatever the memory holds, and takes the first
    // entry's family.
    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT1), "HD SYNC");
    EXPECT_EQ(Selected(Output(), IDC_NAV9V_SIGNAL1), "1080 59.94i");
    EXPECT_FALSE(g_nav9LastHdIs7425);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);

    // The memory outlives the window: a new window asks for Black 2 at once (Yes this time).
    View()->GetDocument()->SetModifiedFlag(FALSE);
    drv.CloseWindow(View()->GetParentFrame());
    drv.Pump();
    ASSERT_NE(Open(), nullptr);
    drv.ExpectBox("HD Clock is 74.25 MHz.\n\nAre you sure want to change format?", IDYES, MB_ICONWARNING, MB_YESNO);
    Pick(Output().GetDlgItem(IDC_NAV9V_SIGNAL2), "1080 30p");
    EXPECT_EQ(Doc()->m_blackSignal[1], 19);
    EXPECT_TRUE(g_nav9LastHdIs7425);
    // A signal alone moves no timing: nothing is read back.
    EXPECT_EQ(Apply(), Lines({"OUTP2:STAN HD1080_30P"}));
}

TEST_F(NAV9VideoPagesTest, RefusedFormatChangeLeavesTheOutputAndItsTimingAlone)
{
    ASSERT_NE(OpenWith({{3, "OUTP2:STAN", "PAL"}, {3, "SENS2:CORR:MDEL:VERT", "1000"}}), nullptr);
    CNAV9VideoDoc* doc = Doc();
    g_nav9HdFirstChoice[1] = FALSE;  // Black 2 carried a 74.25 MHz signal earlier in the run
    g_nav9LastHdIs7425 = TRUE;
    drv.ExpectBox("HD Clock is 74.18 MHz.\n\nAre you sure want to change format?", IDNO, MB_ICONWARNING, MB_YESNO);
    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT2), "HD SYNC");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Selected(Output(), IDC_NAV9V_FORMAT2), "PAL");
    EXPECT_EQ(Selected(Output(), IDC_NAV9V_SIGNAL2), "Black Burst");
    EXPECT_EQ(doc->m_blackFormat[1], kNAV9FormatPal);
    EXPECT_EQ(doc->m_timingLines[1], 1000);
    EXPECT_EQ(Text(Timing().GetDlgItem(1492)), "1000");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
}

TEST_F(NAV9VideoPagesTest, FormatChangeRefillsTheSignalListAndMovesTheTimingIntoTheNewRanges)
{
    ASSERT_NE(OpenWith({{3, "OUTP1:STAN", "PAL"},
                        {3, "OUTP1:SIGN", "BB_NO_FREF"},
                        {3, "SENS1:CORR:MDEL:VERT", "1000"},
                        {3, "SENS1:CORR:MDEL:HOR", "60"},
                        {3, "OUTP3:SIGN", "BB_10FID"}}),
              nullptr);
    CNAV9VideoDoc* doc = Doc();
    // A signal outside its format's list shows the first entry and is not sent by itself.
    EXPECT_EQ(Selected(Output(), IDC_NAV9V_SIGNAL3), "Black Burst");
    EXPECT_EQ(ComboTexts(Output().GetDlgItem(IDC_NAV9V_FORMAT3)).back(), "CW 10MHz");
    EXPECT_EQ(ComboTexts(Output().GetDlgItem(IDC_NAV9V_FORMAT1)).size(), 4u);

    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT1), "NTSC");
    EXPECT_EQ(ComboTexts(Output().GetDlgItem(IDC_NAV9V_SIGNAL1)),
              (std::vector<std::string>{"Black Burst", "Black Burst with Field REF"}));
    EXPECT_EQ(doc->m_blackSignal[0], 0);
    EXPECT_EQ(doc->m_timingLines[0], 525);
    EXPECT_EQ(Text(Timing().GetDlgItem(1397)), "525");
    // HD: the coarse delay becomes 2200 samples of 1080 59.94i.
    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT1), "HD SYNC");
    EXPECT_DOUBLE_EQ(doc->m_timingCoarse[0], 2200 * 1.3454558909104365e-8);
    EXPECT_EQ(Text(Timing().GetDlgItem(1497)), " 29.6000");
    EXPECT_EQ(Apply(), Lines({"OUTP1:STAN HD1080_59I", "SENS1:CORR:MDEL:VERT 525.0", "SENS1:CORR:MDEL:HOR 29.60002960",
                              "INST:SEL \"NAV9:3\"",
                              "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?;:SENS1:CORR:MDEL:HOR:FIN?"}));
}

TEST_F(NAV9VideoPagesTest, TimingRangesFollowTheFormat)
{
    ASSERT_NE(OpenWith({{3, "OUTP2:STAN", "PAL"}, {3, "OUTP3:STAN", "HD720_50P"}}), nullptr);
    CNAV9VideoDoc* doc = Doc();
    struct Case {
        const char* what;
        int edit;
        const char* typed;
        const char* box;  // nullptr: accepted
    };
    // Typed a character at a time: each prefix is checked (and stored when it passes) on its way.
    const Case cases[] = {
        {"NTSC coarse beyond", 1497, "64", "Horizontal delay must be within\n-63.5556 to  63.5556 [usec]."},
        {"NTSC coarse end", 1497, "63.5556", nullptr},
        {"PAL coarse end", 1498, "-64", nullptr},
        {"NTSC lines", 1397, "-600", "Vertical lines must be within\n-525 to 525."},
        {"PAL lines", 1492, "1000", nullptr},
        {"NTSC fine", 1503, "8", nullptr},
        // 720 50p takes the ranges of 1080 59.94i.
        {"HD fine", 1505, "8", "Horizontal delay must be within\n -7.0000 to   7.0000 [nsec]."},
        {"HD coarse end", 1499, "29.6", nullptr},
        {"HD lines", 1493, "563", "Vertical lines must be within\n-562 to 562."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.box) drv.ExpectBoxContaining(c.box, IDOK, MB_ICONWARNING);
        Retype(Timing().GetDlgItem(c.edit), c.typed);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    }
    EXPECT_EQ(doc->m_timingLines[1], 1000);
    EXPECT_NEAR(doc->m_timingCoarse[0], 63.5556e-6, 1e-10);
    EXPECT_DOUBLE_EQ(doc->m_timingFine[0], 8e-9);
    EXPECT_NEAR(doc->m_timingCoarse[2], 2200 * 1.3454558909104365e-8, 1e-12);
    EXPECT_EQ(doc->m_timingLines[0], -60);  // the last prefix that passed
    EXPECT_EQ(Text(Timing().GetDlgItem(1397)), "-60");
    EXPECT_EQ(doc->m_timingFine[2], 0.0);

    // A typed value is taken at its step and shown in its format once the field is left.
    Enter(Timing(), 1497, "10.007");
    EXPECT_DOUBLE_EQ(doc->m_timingCoarse[0], 540 * 1.8518518518518518e-8);
    EXPECT_EQ(Text(Timing().GetDlgItem(1497)), " 10.0000");
    EXPECT_EQ(dynamic_cast<CSpinButtonCtrl*>(Timing().GetDlgItem(1500))->GetPos32(), 540);
    // A spin step moves by one step and reports it.
    drv.ClickSpin(Timing().GetDlgItem(1500), true);
    EXPECT_DOUBLE_EQ(doc->m_timingCoarse[0], 541 * 1.8518518518518518e-8);
    EXPECT_EQ(Text(Timing().GetDlgItem(1497)), " 10.0185");
}

TEST_F(NAV9VideoPagesTest, ApplyOfAFormatShowsTheTimingTheModuleApplied)
{
    ASSERT_NE(OpenWith(), nullptr);
    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT2), "PAL");
    // The module moves the output's timing with the new format.
    inst->SetState(3, "SENS2:CORR:MDEL:VERT", "7");
    inst->SetState(3, "SENS2:CORR:MDEL:HOR", "1.5");
    // PAL's VITC lines are shown now, and sent.
    EXPECT_EQ(Apply(), Lines({"OUTP2:STAN PAL", "OUTP2:SIGN BB", "OUTP2:TIMEC:VIT1:LIN 19", "OUTP2:TIMEC:VIT2:LIN 21",
                              "INST:SEL \"NAV9:3\"",
                              "SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?;:SENS2:CORR:MDEL:HOR:FIN?"}));
    EXPECT_EQ(Text(Timing().GetDlgItem(1492)), "7");
    EXPECT_EQ(Text(Timing().GetDlgItem(1498)), "  1.5000");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
}

TEST_F(NAV9VideoPagesTest, VitcLinesAreCheckedByRasterAndRememberedPerFormat)
{
    ASSERT_NE(OpenWith({{3, "OUTP2:TIMEC:VIT1:STAT", "1"}, {3, "OUTP3:STAN", "PAL"}}), nullptr);
    CNAV9VideoDoc* doc = Doc();
    CWnd* line1 = Timecode().GetDlgItem(1562);
    // NTSC: one digit waits for the second; 3 alone is outside 10..20.
    Retype(line1, "15");
    EXPECT_EQ(doc->m_vitc1Line[0], 15);
    drv.ExpectBox("VITC for NTSC must be within lines \n10 to 20.", IDOK, MB_ICONWARNING);
    Retype(line1, "3");
    EXPECT_EQ(Text(line1), "15");
    // PAL takes 6..22 at once; a quote is dropped with a box after the line is taken.
    Retype(Timecode().GetDlgItem(1571), "7");
    EXPECT_EQ(doc->m_vitc1Line[2], 7);
    drv.ExpectBox("Can not enter \" and ' character", IDOK, MB_ICONWARNING);
    Retype(Timecode().GetDlgItem(1571), "21'");
    EXPECT_EQ(doc->m_vitc1Line[2], 21);
    EXPECT_EQ(Text(Timecode().GetDlgItem(1571)), "21");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);

    // Black 2 goes PAL: its lines show PAL's (the defaults) and Apply sends what is shown; back
    // on NTSC the NTSC lines return.
    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT2), "PAL");
    EXPECT_EQ(Text(Timecode().GetDlgItem(1569)), "19");
    EXPECT_EQ(Text(Timecode().GetDlgItem(1570)), "21");
    const std::vector<std::string> sent = Apply();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "OUTP2:TIMEC:VIT1:LIN 19"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "OUTP2:TIMEC:VIT2:LIN 21"), sent.end());
    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT2), "NTSC");
    EXPECT_EQ(Text(Timecode().GetDlgItem(1569)), "14");
    EXPECT_EQ(doc->m_vitc1Line[1], 14);

    // HD and CW carry no VITC: the boxes are shown off and greyed, the document keeps its flags.
    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT2), "HD SYNC");
    EXPECT_EQ(Timecode().IsDlgButtonChecked(1565), BST_UNCHECKED);
    EXPECT_FALSE(Timecode().GetDlgItem(1565)->IsWindowEnabled());
    EXPECT_FALSE(Timecode().GetDlgItem(1569)->IsWindowEnabled());
    EXPECT_TRUE(doc->m_vitc1Enable[1]);
}

TEST_F(NAV9VideoPagesTest, TimecodeEditsReachTheDocument)
{
    ASSERT_NE(OpenWith(), nullptr);
    CNAV9VideoDoc* doc = Doc();
    Pick(Timecode().GetDlgItem(1441), "Time of Day");
    drv.Click(Timecode().GetDlgItem(1680));
    drv.Click(Timecode().GetDlgItem(1566));  // VITC2 of Black 2 on: its line opens
    EXPECT_TRUE(Timecode().GetDlgItem(1570)->IsWindowEnabled());
    drv.SetFocus(Timecode().GetDlgItem(1510));
    drv.TypeKeys("1");
    EXPECT_EQ(Apply(), Lines({"OUTP2:TIMEC:SOUR TOD", "OUTP2:TIMEC:OFFS  1, 0, 0, 0", "OUTP2:TIMEC:VIT2:STAT 1",
                              "OUTP3:TIMEC:DROP:STAT 1"}));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(NAV9VideoPagesTest, LtcLevelDelayTypeAndOffset)
{
    ASSERT_NE(OpenWith({{3, "OUTP4:LTC2:TYPE", "N25_FPS"}}), nullptr);
    CNAV9VideoDoc* doc = Doc();
    Enter(Ltc(), 1599, "2.3");
    EXPECT_DOUBLE_EQ(doc->m_ltcLevel[0], 2.3);
    EXPECT_EQ(Text(Ltc().GetDlgItem(1599)), "2.3");
    EXPECT_EQ(dynamic_cast<CSpinButtonCtrl*>(Ltc().GetDlgItem(1600))->GetPos32(), 4);
    // The level spin runs from 0.5 V to 5.0 V in half volts.
    for (int i = 0; i < 12; ++i) drv.ClickSpin(Ltc().GetDlgItem(1600), true);
    EXPECT_EQ(Text(Ltc().GetDlgItem(1599)), "5.0");
    EXPECT_DOUBLE_EQ(doc->m_ltcLevel[0], 5.0);
    drv.ClickSpin(Ltc().GetDlgItem(1608), false);
    EXPECT_EQ(Text(Ltc().GetDlgItem(1607)), "-0.01");

    // 25 FPS: the frames of LTC2's offset stop at 24 (29 starts again from the 9); the type
    // chosen next counts from the next offset edit on.
    CTimeFrameOffsetCtrl& offset = dynamic_cast<CDlgNAV9LTC&>(Ltc()).m_offset[1];
    drv.SetFocus(&offset);
    offset.SelectField(3);
    drv.TypeKeys("29");
    EXPECT_EQ(doc->m_ltcOffset[1].str(), " 0, 0, 0, 9");
    Pick(Ltc().GetDlgItem(1529), "30 FPS");
    drv.SetFocus(&offset);
    offset.SelectField(3);
    drv.TypeKeys("29");
    EXPECT_EQ(doc->m_ltcOffset[1].str(), " 0, 0, 0,29");
    const std::vector<std::string> sent = Apply();
    EXPECT_EQ(sent, Lines({"OUTP4:LTC1:LEV 5.0", "OUTP4:LTC1:MDEL -0.01", "OUTP4:LTC2:TYPE N30_FPS",
                           "OUTP4:LTC2:OFFS  0, 0, 0,29"}));
}

TEST_F(NAV9VideoPagesTest, InputConnectorsGreyTheirControlsOnEveryPage)
{
    ASSERT_NE(OpenWith(), nullptr);
    CNAV9VideoDoc* doc = Doc();
    drv.Click(Output().GetDlgItem(IDC_NAV9V_BLACK1_INPUT));
    EXPECT_TRUE(doc->m_black1Input);
    for (auto [page, id] : std::vector<std::pair<CDialog*, int>>{{&Output(), IDC_NAV9V_FORMAT1},
                                                                 {&Timing(), 1397},
                                                                 {&Timing(), 1500},
                                                                 {&Timecode(), 1399},
                                                                 {&Timecode(), 1562},
                                                                 {&Timecode(), 1397}}) {
        EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    EXPECT_TRUE(Timing().GetDlgItem(1492)->IsWindowEnabled());
    // A change on another output leaves Black 1 greyed.
    Pick(Output().GetDlgItem(IDC_NAV9V_FORMAT2), "PAL");
    EXPECT_FALSE(Timecode().GetDlgItem(1561)->IsWindowEnabled());
    drv.Click(Output().GetDlgItem(IDC_NAV9V_BLACK1_OUTPUT));
    EXPECT_TRUE(Timecode().GetDlgItem(1561)->IsWindowEnabled());
    EXPECT_TRUE(Timing().GetDlgItem(1397)->IsWindowEnabled());

    drv.Click(Ltc().GetDlgItem(IDC_NAV9V_LTC1_INPUT));
    EXPECT_FALSE(Ltc().GetDlgItem(1600)->IsWindowEnabled());
    EXPECT_FALSE(Ltc().GetDlgItem(1397)->IsWindowEnabled());
    EXPECT_TRUE(Ltc().GetDlgItem(1602)->IsWindowEnabled());
    EXPECT_EQ(Apply(), Lines({"OUTP2:STAN PAL", "OUTP2:SIGN BB", "OUTP2:TIMEC:VIT1:LIN 19", "OUTP2:TIMEC:VIT2:LIN 21",
                              "OUTP1:STAT 0", "OUTP4:LTC1:STAT 1",
                              "INST:SEL \"NAV9:3\"",
                              "SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?;:SENS2:CORR:MDEL:HOR:FIN?"}));
}

TEST_F(NAV9VideoPagesTest, OlderHardwareShowsBothConnectorsAsOutputs)
{
    ASSERT_NE(OpenWith({{3, "OUTP1:STAT", "1"}, {3, "OUTP4:LTC1:STAT", "1"}}, {{"NAV9", 3, "1.2", "1.5"}}), nullptr);
    CNAV9VideoDoc* doc = Doc();
    EXPECT_FALSE(doc->m_black1Input);
    EXPECT_FALSE(doc->m_ltc1Input);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(Output().GetDlgItem(IDC_NAV9V_BLACK1_INPUT)->IsWindowEnabled());
    EXPECT_EQ(Output().IsDlgButtonChecked(IDC_NAV9V_BLACK1_OUTPUT), BST_CHECKED);
    EXPECT_TRUE(Output().GetDlgItem(IDC_NAV9V_FORMAT1)->IsWindowEnabled());
    EXPECT_FALSE(Ltc().GetDlgItem(IDC_NAV9V_LTC1_OUTPUT)->IsWindowEnabled());
    EXPECT_EQ(Ltc().IsDlgButtonChecked(IDC_NAV9V_LTC1_OUTPUT), BST_CHECKED);
    EXPECT_TRUE(Timing().GetDlgItem(1397)->IsWindowEnabled());
}

// The arrow keys on LTC1's direction radios choose between "Input" and "Output (if allowed)" and
// go nowhere else: the lists and fields of LTC2 to LTC4 that follow them on the page are not
// part of that choice.
TEST_F(NAV9VideoPagesTest, ArrowKeysStayOnTheLtc1DirectionRadios)
{
    ASSERT_NE(OpenWith(), nullptr);
    drv.ChooseTab(Ctl(kModuleTabControlId), 3);
    CWnd* input = Ltc().GetDlgItem(IDC_NAV9V_LTC1_INPUT);
    CWnd* output = Ltc().GetDlgItem(IDC_NAV9V_LTC1_OUTPUT);
    const struct {
        CWnd* from;
        UINT key;
        CWnd* to;
    } steps[] = {{output, VK_DOWN, input}, {input, VK_UP, output}, {output, VK_RIGHT, input}, {input, VK_LEFT, output}};
    for (const auto& step : steps) {
        drv.SetFocus(step.from);
        drv.PressKey(step.key);
        EXPECT_EQ(CWnd::GetFocus(), step.to) << Text(step.from) << " key " << step.key;
    }
    EXPECT_EQ(Ltc().IsDlgButtonChecked(IDC_NAV9V_LTC1_OUTPUT), BST_CHECKED);
}

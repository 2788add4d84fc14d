// The pages of the MWK9 and MZWK9 windows: what each choice and entry reports, in which order,
// the checks of every entry, and what the pages show after Apply.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/analog/MWK9Pages.h"
#include "editor/shell/OverlayPage.h"
#include "mwk9_fixture.h"
#include "tests/support/hint_spy.h"
#include "tests/support/tab_walk.h"

namespace {

enum Page { SIGNAL = 0, MOVING = 1, OVERLAY = 2, VIDEO = 3 };

std::string Shown(CWnd* wnd)
{
    return EditorTest::Text(wnd);
}

}  // namespace

// ---- Signal ------------------------------------------------------------------------------------
TEST_F(MWK9Test, TimingOutsideTheFormatIsClampedAtOpen)
{
    ASSERT_NE(OpenWith({{"SENS1:CORR:MDEL:VERT", "600"}, {"SENS1:CORR:MDEL:HOR", "-64"}}), nullptr);
    // NTSC: ±525 lines and ±63.55556363 µs.
    EXPECT_EQ(Doc()->m_verticalDelay, 525);
    EXPECT_DOUBLE_EQ(Doc()->m_horizontalDelay, -6.355556363e-05);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());
    EXPECT_EQ(Shown(PageCtl(SIGNAL, IDC_MWK9_LINES)), "525");
    EXPECT_EQ(Apply(), Lines({"INST:SEL \"MWK9:1\"", "SENS1:CORR:MDEL:VERT 525", "SENS1:CORR:MDEL:HOR -63.55556363",
                              "*OPC?", "SYST:ERR?", ":OUTP1:STAN?"}));
}

// A new format: its first signal set and signal are reported before the format itself, and the
// format's narrower limits clamp the timing while the format report is handled.
TEST_F(MWK9Test, FormatChangeReportsSetSignalThenFormat)
{
    ASSERT_NE(OpenWith({{"SENS1:CORR:MDEL:VERT", "300"}}), nullptr);
    HintSpy spy(Doc());
    Pick(PageCtl(SIGNAL, IDC_MWK9_FORMAT), "525 GBR");
    // The clamp of the lines is reported while the format's hint is still on its way: the spy,
    // after the window's view, sees it first.
    EXPECT_EQ(spy.hints, std::vector<long>({MWK9_HINT_SIGNAL_SET, MWK9_HINT_SIGNAL, MWK9_HINT_LINES, MWK9_HINT_FORMAT}));
    const ActiveSignalInfo& active = Doc()->m_activeSignal;
    EXPECT_EQ(active.m_setName, "525 GBR");
    EXPECT_EQ(active.m_formatCode, 4);
    EXPECT_EQ(active.m_signalSetName, "COLOR");
    EXPECT_EQ(active.m_signalName, "COLOR^BARS.cmp");  // the file's name, extension and all
    EXPECT_EQ(Doc()->m_verticalDelay, 262);
    EXPECT_EQ(ComboTexts(PageCtl(SIGNAL, IDC_MWK9_SIGNAL)), Lines({"COLOR BARS", "RED FIELD", "SMPTE-BARS", "Y/C RAMP"}));

    // A format without signal sets: empty lists, only the format is reported.
    spy.hints.clear();
    Pick(PageCtl(SIGNAL, IDC_MWK9_FORMAT), "625p");
    EXPECT_EQ(spy.hints, std::vector<long>({MWK9_HINT_FORMAT}));
    EXPECT_TRUE(ComboTexts(PageCtl(SIGNAL, IDC_MWK9_SIGNAL_SET)).empty());
    EXPECT_TRUE(ComboTexts(PageCtl(SIGNAL, IDC_MWK9_SIGNAL)).empty());

    Pick(PageCtl(SIGNAL, IDC_MWK9_FORMAT), "PAL");
    Pick(PageCtl(SIGNAL, IDC_MWK9_SIGNAL_SET), "TIMING");
    Pick(PageCtl(SIGNAL, IDC_MWK9_SIGNAL), "16:9 FRAME");
    const Lines sent = Apply();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[1], "MMEM:LOAD:SIGN 1,\"/PAL/TIMING/16`c9^FRAME.cmp\"");
}

TEST_F(MWK9Test, FramePictureSwitchesTheChoiceAndLoadsThePicture)
{
    ASSERT_NE(OpenWith(), nullptr);
    CWnd* check = PageCtl(SIGNAL, IDC_MWK9_FRAME_PICTURE);
    EXPECT_FALSE(PageCtl(SIGNAL, IDC_MWK9_PICTURE)->IsWindowEnabled());
    Doc()->m_text.text = "NEW";  // as a send's re-read leaves it
    HintSpy spy(Doc());
    drv.Click(check);
    EXPECT_EQ(spy.hints, std::vector<long>({MWK9_HINT_PICTURE, MWK9_HINT_FRAME_PICTURE}));
    EXPECT_TRUE(PageCtl(SIGNAL, IDC_MWK9_PICTURE)->IsWindowEnabled());
    EXPECT_FALSE(PageCtl(SIGNAL, IDC_MWK9_FORMAT)->IsWindowEnabled());
    // The Overlay page shows the document's ID text again.
    EXPECT_EQ(Shown(PageCtl(OVERLAY, IDC_OVL_TEXT)), "NEW");
    EXPECT_EQ(Apply(), Lines({"INST:SEL \"MWK9:1\"", "MMEM:LOAD:SIGN 1,\"/PICTURE/CHARTS/RESOLUTION.pic\"", "*OPC?",
                              "*OPC?", "SYST:ERR?",
                              "OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?", "OUTP1:TEXT:DATA?", ":OUTP1:STAN?"}));

    spy.hints.clear();
    drv.Click(check);
    EXPECT_EQ(spy.hints, std::vector<long>({MWK9_HINT_SIGNAL, MWK9_HINT_FRAME_PICTURE}));
    EXPECT_TRUE(PageCtl(SIGNAL, IDC_MWK9_FORMAT)->IsWindowEnabled());
}

TEST_F(MWK9Test, NoPictureFoldersDisableFramePicture)
{
    StartWith();
    inst->ScriptReply(rk950sim::Match::Line("MMEM:CAT? \"/F0:/MWK9/PICTURE\""), "0,0");
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(PageCtl(SIGNAL, IDC_MWK9_FRAME_PICTURE)->IsWindowEnabled());
    EXPECT_FALSE(PageCtl(SIGNAL, IDC_MWK9_PICTURE_SET)->IsWindowEnabled());
    EXPECT_TRUE(PageCtl(SIGNAL, IDC_MWK9_FORMAT)->IsWindowEnabled());
}

// The fine part counts whole tenths of a nanosecond as typed (0.3 is three tenths, not 2.999...);
// each keystroke is checked; the coarse part counts whole sample periods.
TEST_F(MWK9Test, TimingEntries)
{
    ASSERT_NE(OpenWith(), nullptr);
    CDlgMWK9Signal& page = View()->m_signalPage;
    Retype(PageCtl(SIGNAL, IDC_MWK9_FINE), "0.3");
    EXPECT_EQ(page.m_fineTenths, 3);
    EXPECT_NEAR(Doc()->m_horizontalDelay, 0.3e-9, 1e-18);
    Retype(PageCtl(SIGNAL, IDC_MWK9_FINE), "-9.99");
    EXPECT_EQ(page.m_fineTenths, -99);
    drv.ExpectBox("Horizontal fine must be within\n-10.00 to  10.00 [nsec].", IDOK, MB_ICONWARNING);
    Retype(PageCtl(SIGNAL, IDC_MWK9_FINE), "12");  // refused at the second digit
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(page.m_fineTenths, 10);  // "1" was accepted on the way

    // NTSC: 54 MHz, so 1.0 µs is 54 periods.
    Retype(PageCtl(SIGNAL, IDC_MWK9_COARSE), "1.0");
    EXPECT_EQ(page.m_coarsePeriods, 54);
    drv.SetFocus(PageCtl(SIGNAL, IDC_MWK9_FINE));
    EXPECT_EQ(Shown(PageCtl(SIGNAL, IDC_MWK9_COARSE)), "  1.0000");
    EXPECT_EQ(Shown(PageCtl(SIGNAL, IDC_MWK9_FINE)), "  1.00");
    EXPECT_NEAR(Doc()->m_horizontalDelay, 1e-6 + 1e-9, 1e-15);

    drv.ExpectBox("Vertical lines must be within\n-525 to 525.", IDOK, MB_ICONWARNING);
    Retype(PageCtl(SIGNAL, IDC_MWK9_LINES), "600");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Doc()->m_verticalDelay, 60);  // "60" was accepted on the way
    EXPECT_EQ(Shown(PageCtl(SIGNAL, IDC_MWK9_LINES)), "60");
}

// After a load the page shows the timing the instrument holds, clamped to the format.
TEST_F(MWK9Test, TimingShownAgainAfterALoad)
{
    ASSERT_NE(OpenWith(), nullptr);
    Pick(PageCtl(SIGNAL, IDC_MWK9_SIGNAL), "SMPTE-BARS");
    // The module reports a timing beyond the NTSC frame (the simulated one brings its own
    // timing within the loaded format's frame).
    inst->ScriptReply(rk950sim::Match::Line("SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?"), "-700;0.00000");
    Apply();
    EXPECT_EQ(Shown(PageCtl(SIGNAL, IDC_MWK9_LINES)), "-525");
    EXPECT_EQ(Doc()->m_verticalDelay, -525);
    EXPECT_TRUE(Doc()->IsModified());
}

// The timing the instrument holds cannot be read after a load: the link reports why, and the page
// keeps the timing that was sent.
TEST_F(MWK9Test, FailedTimingRequestAfterALoadKeepsThePage)
{
    ASSERT_NE(OpenWith(), nullptr);
    Retype(PageCtl(SIGNAL, IDC_MWK9_LINES), "7");
    Pick(PageCtl(SIGNAL, IDC_MWK9_SIGNAL), "SMPTE-BARS");
    inst->Withhold(rk950sim::Match::Line("SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?"));
    drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
    drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    const Lines sent = Apply();
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?");
    EXPECT_EQ(Shown(PageCtl(SIGNAL, IDC_MWK9_LINES)), "7");
    EXPECT_EQ(View()->m_signalPage.m_lines, 7);
    EXPECT_FALSE(Doc()->IsModified());
}

// A format no row of the wide limits knows keeps defined limits (those of 1080 60i).
TEST_F(MZWK9Test, UnknownWideFormatKeepsDefinedLimits)
{
    ASSERT_NE(OpenWith({{"SENS1:CORR:MDEL:VERT", "700"}}), nullptr);
    EXPECT_EQ(Doc()->m_verticalDelay, 562);  // 1080 59i YPbPr
    Pick(PageCtl(SIGNAL, IDC_MWK9_FORMAT), "720 50p GBR");
    EXPECT_EQ(Doc()->m_verticalDelay, 375);
    EXPECT_EQ(Doc()->m_activeSignal.m_formatCode, 5);
    Pick(PageCtl(SIGNAL, IDC_MWK9_FORMAT), "WIDE");
    EXPECT_EQ(Doc()->m_activeSignal.m_formatCode, 33);
    int lower = 0, upper = 0;
    dynamic_cast<CSpinButtonCtrl*>(PageCtl(SIGNAL, IDC_MZWK9_COARSE_SPIN))->GetRange32(lower, upper);
    EXPECT_EQ(upper, 2200);
    EXPECT_EQ(lower, -2200);
    drv.ExpectBox("Vertical lines must be within\n-562 to 562.", IDOK, MB_ICONWARNING);
    Retype(PageCtl(SIGNAL, IDC_MWK9_LINES), "563");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

TEST_F(MZWK9Test, FineTimingStaysOffForAWindowOpenedOnAPicture)
{
    StartWith();
    inst->ScriptReply(rk950sim::Match::Line("MMEM:SIGN:ACT? 2"), "\"/../PICTURE/NATURE/LAKE.pic\"");
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(PageCtl(SIGNAL, IDC_MZWK9_FINE)->IsWindowEnabled());
    drv.Click(PageCtl(SIGNAL, IDC_MWK9_FRAME_PICTURE));
    EXPECT_TRUE(PageCtl(SIGNAL, IDC_MWK9_FORMAT)->IsWindowEnabled());
    EXPECT_FALSE(PageCtl(SIGNAL, IDC_MZWK9_FINE)->IsWindowEnabled());
}

// ---- Overlay -----------------------------------------------------------------------------------
// Each entry: the edit, the text typed, then the value the document holds (the refused ones keep
// the value before, shown again in the edit) and the box of a refusal.
TEST_F(MWK9Test, OverlayEntries)
{
    struct Row {
        int edit;
        const char* typed;
        double stored;
        const char* box;
        const char* shown;  // the edit afterwards
    };
    const Row rows[] = {
        {IDC_OVL_LOGO_X, "-12.34", -12.3, nullptr, "-12.34"},
        {IDC_OVL_LOGO_X, "-12.36", -12.4, nullptr, "-12.36"},
        {IDC_OVL_LOGO_X, "-12.35", -12.4, nullptr, "-12.35"},  // half away from zero
        {IDC_OVL_LOGO_X, "-100.04", -100.0, nullptr, "-100.04"},
        {IDC_OVL_LOGO_X, "-100.1", -100.0, "Position X must be within\n-100.0 to    0.0 [%].", "-100.0"},
        {IDC_OVL_LOGO_Y, "5", -10.0, "Position Y must be within\n-100.0 to    0.0 [%].", " -10.0"},
        {IDC_OVL_LOGO_Y, "-", 0.0, nullptr, "-"},
        {IDC_OVL_TEXT_X, "100", 100, nullptr, "100"},
        {IDC_OVL_TEXT_Y, "101", 10, "Position Y must be within\n0 to 100 [%].", "10"},
        {IDC_OVL_CIRCLE_X, "-50", -50, nullptr, "-50"},
        {IDC_OVL_CIRCLE_Y, "51", 5, "Position Y must be within\n-50 to 50 [%].", "5"},
        {IDC_OVL_DIAMETER, "-1", 0, "Diameter must be within\n0 to 100 [%].", "0"},  // "-" alone is 0
    };
    ASSERT_NE(OpenWith({{"OUTP1:TEXT:STAT", "1"}, {"OUTP1:CIRC:STAT", "1"}}), nullptr);
    ShowPage(OVERLAY);
    CMWK9Doc* doc = Doc();
    auto stored = [&](int edit) -> double {
        switch (edit) {
        case IDC_OVL_LOGO_X: return doc->m_logo.x;
        case IDC_OVL_LOGO_Y: return doc->m_logo.y;
        case IDC_OVL_TEXT_X: return doc->m_text.x;
        case IDC_OVL_TEXT_Y: return doc->m_text.y;
        case IDC_OVL_CIRCLE_X: return doc->m_circle.x;
        case IDC_OVL_CIRCLE_Y: return doc->m_circle.y;
        default: return doc->m_circle.diameter;
        }
    };
    // Values before the table's refusals: text Y 10, circle Y 5.
    Retype(PageCtl(OVERLAY, IDC_OVL_TEXT_Y), "10");
    Retype(PageCtl(OVERLAY, IDC_OVL_CIRCLE_Y), "5");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        if (row.box) drv.ExpectBox(row.box, IDOK, MB_ICONWARNING);
        Retype(PageCtl(OVERLAY, row.edit), row.typed);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_DOUBLE_EQ(stored(row.edit), row.stored);
        EXPECT_EQ(Shown(PageCtl(OVERLAY, row.edit)), row.shown);
    }
    // Leaving an edit writes the stored value in the edit's format.
    drv.SetFocus(PageCtl(OVERLAY, IDC_OVL_LOGO_X));
    drv.SetFocus(PageCtl(OVERLAY, IDC_OVL_TEXT_X));
    EXPECT_EQ(Shown(PageCtl(OVERLAY, IDC_OVL_LOGO_X)), "-100.0");
    EXPECT_EQ(Shown(PageCtl(OVERLAY, IDC_OVL_LOGO_Y)), "   0.0");
}

// Stored positions beyond the page's ranges are brought into them when the page shows them, so a
// refused entry has a value to go back to and the box comes once.
TEST_F(MWK9Test, OverlayValuesOutsideTheRangesAreClampedAtOpen)
{
    StartWith();
    inst->ScriptReply(rk950sim::Match::Line("OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?"), "-120.0;3.5;1");
    inst->ScriptReply(rk950sim::Match::Line("OUTP1:CIRC:STAT?;DIAM?;POS:HOR?;VERT?"), "1;150;60;-70");
    ASSERT_NE(Open(), nullptr);
    CMWK9Doc* doc = Doc();
    EXPECT_DOUBLE_EQ(doc->m_logo.x, -100.0);
    EXPECT_DOUBLE_EQ(doc->m_logo.y, 0.0);
    EXPECT_EQ(doc->m_circle.diameter, 100);
    EXPECT_EQ(doc->m_circle.x, 50);
    EXPECT_EQ(doc->m_circle.y, -50);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Shown(PageCtl(OVERLAY, IDC_OVL_DIAMETER)), "100");
    ShowPage(OVERLAY);
    drv.ExpectBox("Diameter must be within\n0 to 100 [%].", IDOK, MB_ICONWARNING);
    Retype(PageCtl(OVERLAY, IDC_OVL_DIAMETER), "-3");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(drv.Boxes().size(), 1u);
    EXPECT_EQ(Shown(PageCtl(OVERLAY, IDC_OVL_DIAMETER)), "0");  // "-" alone was taken as 0
}

TEST_F(MWK9Test, IdTextDropsQuotes)
{
    ASSERT_NE(OpenWith({{"OUTP1:TEXT:STAT", "1"}}), nullptr);
    ShowPage(OVERLAY);
    drv.ExpectBox("Can not enter \" and ' character", IDOK, MB_ICONWARNING);
    Retype(PageCtl(OVERLAY, IDC_OVL_TEXT), "A\"B");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Shown(PageCtl(OVERLAY, IDC_OVL_TEXT)), "AB");
    EXPECT_EQ(Doc()->m_text.text, "AB");
}

TEST_F(MWK9Test, IdTextIsTypedWithoutInputMethod)
{
    ASSERT_NE(OpenWith({{"OUTP1:TEXT:STAT", "1"}}), nullptr);
    ShowPage(OVERLAY);
    EXPECT_TRUE(PageCtl(OVERLAY, IDC_OVL_TEXT)->IsInputMethodEnabled());
    drv.SetFocus(PageCtl(OVERLAY, IDC_OVL_TEXT));
    EXPECT_FALSE(PageCtl(OVERLAY, IDC_OVL_TEXT)->IsInputMethodEnabled());
}

TEST_F(MWK9Test, LogoAndBlinkChoices)
{
    ASSERT_NE(OpenWith({{"OUTP1:LOGO:STAT", "0"}}), nullptr);
    ShowPage(OVERLAY);
    EXPECT_EQ(ComboTexts(PageCtl(OVERLAY, IDC_OVL_LOGO_LIST)), Lines({"RK950.lgo", "STATION`h1.lgo", "TEST^CARD.lgo"}));
    EXPECT_FALSE(PageCtl(OVERLAY, IDC_OVL_LOGO_LIST)->IsWindowEnabled());
    HintSpy spy(Doc());
    // "Enable" with no logo selected: the first logo is chosen and reported after the state.
    drv.Click(PageCtl(OVERLAY, IDC_OVL_LOGO_ENABLE));
    EXPECT_EQ(spy.hints, std::vector<long>({MWK9_HINT_LOGO_STATE, MWK9_HINT_LOGO_NAME}));
    EXPECT_EQ(Doc()->m_logo.selected, "RK950.lgo");
    EXPECT_TRUE(PageCtl(OVERLAY, IDC_OVL_LOGO_LIST)->IsWindowEnabled());
    drv.Click(PageCtl(OVERLAY, IDC_OVL_BLINK_FAST));
    EXPECT_EQ(Doc()->m_blink, 2);
    drv.Click(PageCtl(OVERLAY, IDC_OVL_BLINK_SLOW));
    EXPECT_EQ(Doc()->m_blink, 3);
    EXPECT_EQ(Apply(), Lines({"INST:SEL \"MWK9:1\"", "OUTP1:OVER:BLIN:STAT 1", "OUTP1:OVER:BLIN:PER 1.0",
                              "OUTP1:LOGO:SEL \"RK950.lgo\"", "OUTP1:LOGO:STAT 1", "OUTP1:LOGO:SAVE", "*OPC?",
                              "SYST:ERR?", "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?", ":OUTP1:STAN?"}));
}

TEST_F(MWK9Test, ModuleWithoutLogos)
{
    StartWith();
    inst->ScriptReply(rk950sim::Match::Line("MMEM:CAT? \"/F0:/MWK9/LOGO\""), "0,0");
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(ComboTexts(PageCtl(OVERLAY, IDC_OVL_LOGO_LIST)).empty());
    EXPECT_FALSE(PageCtl(OVERLAY, IDC_OVL_LOGO_ENABLE)->IsWindowEnabled());
    EXPECT_FALSE(PageCtl(OVERLAY, IDC_OVL_LOGO_DISABLE)->IsWindowEnabled());
}

// ---- Video -------------------------------------------------------------------------------------
TEST_F(MWK9Test, VideoGroupsFollowTheStandard)
{
    struct Row {
        const char* standard;
        bool composite;
        bool sync;
    };
    for (const Row& row : {Row{"1", true, false}, Row{"10", true, false}, Row{"32768", false, true},
                           Row{"5", false, false}}) {
        SCOPED_TRACE(row.standard);
        ASSERT_NE(OpenWith({{"OUTP1:STAN", row.standard}}), nullptr);
        EXPECT_EQ(PageCtl(VIDEO, IDC_MWK9_YC)->IsWindowEnabled() != FALSE, row.composite);
        EXPECT_EQ(PageCtl(VIDEO, IDC_MWK9_CONFIG_GROUP)->IsWindowEnabled() != FALSE, row.composite);
        EXPECT_EQ(PageCtl(VIDEO, IDC_MWK9_SYNC_ALL)->IsWindowEnabled() != FALSE, row.sync);
        EXPECT_EQ(PageCtl(VIDEO, IDC_MWK9_SYNC_GROUP)->IsWindowEnabled() != FALSE, row.sync);
        EndEditor();
        inst.reset();
    }
}

TEST_F(MWK9Test, VideoChoicesReportAndAplIsShownAfterApply)
{
    ASSERT_NE(OpenWith(), nullptr);
    ShowPage(VIDEO);
    CDlgMWK9Video& page = View()->m_videoPage;
    EXPECT_EQ(page.m_configRadio, 1);  // "COMP": "Composite"
    EXPECT_EQ(ComboTexts(PageCtl(VIDEO, IDC_MWK9_APL_MODE)),
              Lines({"APL OFF", "High APL", "Low APL", "APL(Bounce)", "Bounce"}));
    EXPECT_EQ(dynamic_cast<CComboBox*>(PageCtl(VIDEO, IDC_MWK9_APL_MODE))->GetCurSel(), -1);
    drv.Click(PageCtl(VIDEO, IDC_MWK9_YC));
    drv.Click(PageCtl(VIDEO, IDC_MWK9_CH2_OFF));
    Pick(PageCtl(VIDEO, IDC_MWK9_APL_MODE), "High APL");
    Pick(PageCtl(VIDEO, IDC_MWK9_APL_PERIOD), "2.0 sec");
    EXPECT_EQ(Apply(), Lines({"INST:SEL \"MWK9:1\"", ":OUTP1:STAN?", "OUTP1:VID:CONF YC", "OUTP1:VID:PB:STAT 0",
                              "OUTP1:APL:MOD APL_HIGH", "OUTP1:APL:PER 2.0", "*OPC?", "SYST:ERR?", ":OUTP1:STAN?"}));
    EXPECT_EQ(Text(PageCtl(VIDEO, IDC_MWK9_APL_MODE)), "High APL");
    EXPECT_EQ(Text(PageCtl(VIDEO, IDC_MWK9_APL_PERIOD)), "2.0 sec");
    // A click on the radio already chosen reports again.
    drv.Click(PageCtl(VIDEO, IDC_MWK9_CH2_OFF));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Doc()->m_pbStateDirty);
}

TEST_F(MZWK9Test, VideoPageHasSyncAndChannelsOnly)
{
    ASSERT_NE(OpenWith({{"OUTP1:STAN", "32773"}}), nullptr);  // 720 50p GBR
    EXPECT_EQ(PageCtl(VIDEO, IDC_MWK9_APL_MODE), nullptr);
    EXPECT_EQ(PageCtl(VIDEO, IDC_MWK9_YC), nullptr);
    EXPECT_TRUE(PageCtl(VIDEO, IDC_MWK9_SYNC_GREEN)->IsWindowEnabled());
    drv.Click(PageCtl(VIDEO, IDC_MWK9_SYNC_GREEN));
    drv.Click(PageCtl(VIDEO, IDC_MWK9_CH3_OFF));
    EXPECT_EQ(Apply(), Lines({"INST:SEL \"MZWK9:2\"", ":OUTP1:STAN?", "OUTP1:VID:SYNC:STAT 0", "OUTP1:VID:PR:STAT 0",
                              "*OPC?", "SYST:ERR?", ":OUTP1:STAN?"}));
}

// ---- Moving Picture ----------------------------------------------------------------------------
TEST_F(MWK9Test, MovingPictureSteps)
{
    ASSERT_NE(OpenWith({{"OUTP1:MOV:HOR", "6"}}), nullptr);
    ShowPage(MOVING);
    // A stored step off the grid is shown as it is, the spin at its quotient.
    EXPECT_EQ(Shown(PageCtl(MOVING, IDC_MP_HSTEP)), "6");
    struct Row {
        const char* typed;
        int stored;
        const char* box;
    };
    const Row rows[] = {
        {"5", 4, nullptr},
        {"6", 8, nullptr},  // a half rounds away from zero
        {"-6", -8, nullptr},
        {"61", 60, nullptr},
        {"62", 8, "Horizontal step must be within\n-60 to 60."},  // 64 is beyond; "6" was taken first
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        if (row.box) drv.ExpectBox(row.box, IDOK, MB_ICONWARNING);
        Retype(PageCtl(MOVING, IDC_MP_HSTEP), row.typed);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Doc()->m_moving.horizontal, row.stored);
    }
    EXPECT_EQ(Shown(PageCtl(MOVING, IDC_MP_HSTEP)), "8");
    drv.ExpectBox("Vertical step must be within\n-15 to 15.", IDOK, MB_ICONWARNING);
    Retype(PageCtl(MOVING, IDC_MP_VSTEP), "16");
    drv.ExpectBox("Period must be within\n1 to 16.", IDOK, MB_ICONWARNING);
    Retype(PageCtl(MOVING, IDC_MP_PERIOD), "17");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    drv.Click(PageCtl(MOVING, IDC_MP_RANDOM_ENABLE));
    EXPECT_EQ(Apply(), Lines({"INST:SEL \"MWK9:1\"", "OUTP1:MOV:HOR 8", "OUTP1:MOV:VERT 1", "OUTP1:MOV:PER 1",
                              "OUTP1:MOV:RAND:STAT 1", "*OPC?", "SYST:ERR?", ":OUTP1:STAN?"}));
}

// One spin click on the Signal, Overlay and Moving Picture pages writes the next value into its
// edit and reports it once; Apply then sends every value the spins reached.
TEST_F(MWK9Test, SpinClicksWriteTheEditAndReportOnce)
{
    struct Row {
        Page page;
        int spin;
        bool up;
        int edit;
        const char* shown;
        long hint;
        double (*value)(const CMWK9Doc&);
        double expected;
    };
    const Row rows[] = {
        {SIGNAL, IDC_MWK9_LINES_SPIN, true, IDC_MWK9_LINES, "1", MWK9_HINT_LINES,
         [](const CMWK9Doc& d) { return double(d.m_verticalDelay); }, 1},
        // NTSC: one sample period of 54 MHz.
        {SIGNAL, IDC_MWK9_COARSE_SPIN, true, IDC_MWK9_COARSE, "  0.0185", MWK9_HINT_HORIZONTAL,
         [](const CMWK9Doc& d) { return d.m_horizontalDelay * 1e9; }, 1e3 / 54},
        {SIGNAL, IDC_MWK9_FINE_SPIN, false, IDC_MWK9_FINE, " -0.10", MWK9_HINT_HORIZONTAL,
         [](const CMWK9Doc& d) { return d.m_horizontalDelay * 1e9; }, 1e3 / 54 - 0.1},
        {OVERLAY, IDC_OVL_LOGO_X_SPIN, false, IDC_OVL_LOGO_X, " -90.1", MWK9_HINT_LOGO_X,
         [](const CMWK9Doc& d) { return d.m_logo.x; }, -90.1},
        {OVERLAY, IDC_OVL_TEXT_Y_SPIN, true, IDC_OVL_TEXT_Y, "86", MWK9_HINT_TEXT_Y,
         [](const CMWK9Doc& d) { return double(d.m_text.y); }, 86},
        {OVERLAY, IDC_OVL_DIAMETER_SPIN, false, IDC_OVL_DIAMETER, "49", MWK9_HINT_DIAMETER,
         [](const CMWK9Doc& d) { return double(d.m_circle.diameter); }, 49},
        {MOVING, IDC_MP_HSTEP_SPIN, true, IDC_MP_HSTEP, "4", MWK9_HINT_MOVING_HORIZONTAL,
         [](const CMWK9Doc& d) { return double(d.m_moving.horizontal); }, 4},
        {MOVING, IDC_MP_PERIOD_SPIN, true, IDC_MP_PERIOD, "2", MWK9_HINT_MOVING_PERIOD,
         [](const CMWK9Doc& d) { return double(d.m_moving.period); }, 2},
    };
    ASSERT_NE(OpenWith({{"OUTP1:TEXT:STAT", "1"}, {"OUTP1:CIRC:STAT", "1"}}), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.spin);
        ShowPage(row.page);
        HintSpy spy(Doc());
        drv.ClickSpin(PageCtl(row.page, row.spin), row.up);
        EXPECT_EQ(Shown(PageCtl(row.page, row.edit)), row.shown);
        EXPECT_EQ(spy.hints, std::vector<LPARAM>({row.hint}));
        EXPECT_NEAR(row.value(*Doc()), row.expected, 1e-6);
    }
    EXPECT_TRUE(drv.Boxes().empty());
    EXPECT_EQ(Apply(), Lines({"INST:SEL \"MWK9:1\"", "SENS1:CORR:MDEL:VERT 1", "SENS1:CORR:MDEL:HOR 0.01841852",
                              "OUTP1:MOV:HOR 4", "OUTP1:MOV:PER 2", "OUTP1:LOGO:POS:HOR -90.1", "OUTP1:LOGO:SAVE",
                              "OUTP1:TEXT:POS:VERT 86", "OUTP1:TEXT:SAVE", "OUTP1:CIRC:DIAM 49", "*OPC?",
                              "SYST:ERR?", ":OUTP1:STAN?"}));
}

TEST_F(MZWK9Test, StoredVerticalStepIsClampedAtOpen)
{
    StartWith();
    inst->ScriptReply(rk950sim::Match::Line("OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?"), "0;20;1;0");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Doc()->m_moving.vertical, 15);
    EXPECT_EQ(Shown(PageCtl(MOVING, IDC_MP_VSTEP)), "15");
    EXPECT_TRUE(Doc()->IsModified());
}

// The keys go back to the control they left when the user returns to this window: after another
// window opened over it (its view takes the focus before it is made the active one), after that
// window was chosen and left again, and after it closed.
TEST_F(MWK9Test, KeysReturnToTheControlLeftWhenAnotherWindowWasOnTop)
{
    ASSERT_NE(OpenWith(), nullptr);
    auto* mine = static_cast<CMDIChildWnd*>(View()->GetParentFrame());
    CWnd* lines = PageCtl(SIGNAL, IDC_MWK9_LINES);
    drv.SetFocus(lines);
    drv.Command(ID_OPEN_SLOT1 + 1);  // the MZWK9 window
    CMDIChildWnd* other = Frame()->MDIGetActive();
    ASSERT_NE(other, mine);
    EXPECT_TRUE(other->IsChild(CWnd::GetFocus()));

    mine->MDIActivate();
    EXPECT_EQ(CWnd::GetFocus(), lines);
    other->MDIActivate();
    drv.CloseWindow(other);
    ASSERT_EQ(Frame()->MDIGetActive(), mine);
    EXPECT_EQ(CWnd::GetFocus(), lines);
    drv.PressKey(VK_END);
    drv.TypeKeys("7");
    EXPECT_EQ(Doc()->m_verticalDelay, 7);  // "07"
}

TEST_F(MWK9Test, TabReachesEveryControlOfEveryPage)
{
    ASSERT_NE(OpenWith({{"OUTP1:STAN", "32772"}}), nullptr);
    for (int page : {SIGNAL, MOVING, OVERLAY, VIDEO}) {
        SCOPED_TRACE(page);
        ShowPage(page);
        EXPECT_EQ(tabwalk::NotReachedByTab(drv, View()), std::vector<int>());
    }
}

TEST_F(MZWK9Test, TabReachesEveryControlOfEveryPage)
{
    ASSERT_NE(OpenWith(), nullptr);
    for (int page : {SIGNAL, MOVING, OVERLAY, VIDEO}) {
        SCOPED_TRACE(page);
        ShowPage(page);
        EXPECT_EQ(tabwalk::NotReachedByTab(drv, View()), std::vector<int>());
    }
}

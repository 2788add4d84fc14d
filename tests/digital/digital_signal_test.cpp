// The Signal page of the JQB9 and YJQB9 windows: the lists cascading from the module's catalogue,
// the frame picture, the questions before a format change (the black output's rate on the JQB9,
// the HD clocks on the YJQB9) and output 1's timing in the frame of each format.
#include <string>
#include <tuple>
#include <utility>

#include "digital_fixture.h"
#include "editor/shell/MirvaneTypes.h"

namespace {

const char* const kQuestion = "\n\nAre you sure want to change format?";

template <class Base>
class SignalPageTest : public Base {
public:
    SignalPageTest()
    {
        this->hostFirst = 100;
        this->hostLast = 119;
    }
    CDigitalSignalPage& Page() { return this->View()->m_signalPage; }
    CWnd* Item(int id) { return Page().GetDlgItem(id); }
    std::string Shown(int id) { return EditorTest::Text(Item(id)); }
    Lines Entries(int id) { return EditorTest::ComboTexts(Item(id)); }
    // The spin's range as the user can move it.
    std::pair<int, int> SpinRange(int id)
    {
        int low = 0, high = 0;
        dynamic_cast<CSpinButtonCtrl*>(Item(id))->GetRange32(low, high);
        return {low, high};
    }
};

using JQB9SignalTest = SignalPageTest<JQB9Test>;
using YJQB9SignalTest = SignalPageTest<YJQB9Test>;

// The loads among the lines sent.
Lines Loads(const Lines& sent)
{
    Lines loads;
    for (const std::string& line : sent) {
        if (line.rfind("MMEM:LOAD", 0) == 0) loads.push_back(line);
    }
    return loads;
}

std::string Box(const char* first, const char* rest = kQuestion)
{
    return std::string(first) + rest;
}

}  // namespace

// ---- the lists ----------------------------------------------------------------------------------
TEST_F(JQB9SignalTest, ListsCascadeFromTheCatalogueAndTheChoiceIsLoaded)
{
    ASSERT_NE(OpenWindow(), nullptr);
    // Groups and sets show as the user reads them; the loaded signal is selected.
    EXPECT_EQ(Entries(IDC_DG_FORMAT), (Lines{"525-143", "525-270", "625-270", "USER"}));
    EXPECT_EQ(Shown(IDC_DG_FORMAT), "525-143");
    EXPECT_EQ(Entries(IDC_DG_SIGNAL_SET), (Lines{"COLOR", "CROSS-1", "LINEARITY", "MULTIBURST", "TIMING", "USER"}));
    EXPECT_EQ(Shown(IDC_DG_SIGNAL_SET), "COLOR");
    EXPECT_EQ(Entries(IDC_DG_SIGNAL), (Lines{"COLOR BARS", "RED FIELD", "SMPTE-BARS", "Y/C RAMP"}));
    EXPECT_EQ(Shown(IDC_DG_SIGNAL), "COLOR BARS");
    EXPECT_EQ(Entries(IDC_DG_PICTURE_SET), (Lines{"CHARTS", "NATURE", "PEOPLE", "USER"}));
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_DG_FRAME_PICTURE), (UINT)BST_UNCHECKED);
    EXPECT_TRUE(Item(IDC_DG_SIGNAL)->IsWindowEnabled());
    EXPECT_FALSE(Item(IDC_DG_PICTURE)->IsWindowEnabled());
    EXPECT_FALSE(Doc()->IsModified());

    // A new format brings its first set and signal; each choice below refills what depends on it.
    Pick(Item(IDC_DG_FORMAT), "625-270");
    const ActiveSignalInfo& active = Doc()->m_activeSignal;
    EXPECT_EQ(active.m_setName.str(), "625`h270");  // named as the catalogue lists it
    EXPECT_EQ(active.m_formatCode, 2);
    EXPECT_EQ(active.m_signalSetName.str(), "COLOR");
    EXPECT_EQ(active.m_signalName.str(), "COLOR^BARS.cmp");
    Pick(Item(IDC_DG_SIGNAL_SET), "TIMING");
    EXPECT_EQ(Entries(IDC_DG_SIGNAL), (Lines{"16:9 FRAME", "PLUGE"}));
    EXPECT_EQ(Shown(IDC_DG_SIGNAL), "16:9 FRAME");
    Pick(Item(IDC_DG_SIGNAL), "PLUGE");
    const Lines sent = Apply();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[1], "MMEM:LOAD:SIGN 1,\"/625`h270/TIMING/PLUGE.cmp\"");
    EXPECT_EQ(inst->State(1, "MMEM:SIGN:ACT").value_or(""), "\"/625`h270/TIMING/PLUGE.cmp\"");
}

// A format without signal sets and a set without files select nothing and name nothing: no load
// goes out for them, no file of another set is loaded in their place, and no error comes back.
TEST_F(JQB9SignalTest, EmptyFoldersSelectNothingAndLoadNothing)
{
    ASSERT_NE(OpenWindow(), nullptr);
    Pick(Item(IDC_DG_FORMAT), "USER");
    EXPECT_TRUE(Entries(IDC_DG_SIGNAL_SET).empty());
    EXPECT_TRUE(Entries(IDC_DG_SIGNAL).empty());
    EXPECT_EQ(Doc()->m_activeSignal.m_setName.str(), "USER");
    for (BOOL dirty : Doc()->m_signalLoadDirty) EXPECT_FALSE(dirty);

    Pick(Item(IDC_DG_FORMAT), "525-270");
    Pick(Item(IDC_DG_SIGNAL_SET), "USER");
    EXPECT_TRUE(Entries(IDC_DG_SIGNAL).empty());
    EXPECT_EQ(Shown(IDC_DG_SIGNAL), "");
    EXPECT_EQ(Doc()->m_activeSignal.m_signalName.str(), "");
    EXPECT_EQ(Loads(Apply()), Lines{});

    // The same for an empty picture set (the switch to a picture reads the ID text again).
    drv.Click(Item(IDC_DG_FRAME_PICTURE));
    Pick(Item(IDC_DG_PICTURE_SET), "USER");
    EXPECT_TRUE(Entries(IDC_DG_PICTURE).empty());
    EXPECT_EQ(Loads(Apply()), Lines{});
}

TEST_F(JQB9SignalTest, FramePictureSwitchesTheChoiceAndLoadsThePicture)
{
    ASSERT_NE(OpenWindow(), nullptr);
    drv.Click(Item(IDC_DG_FRAME_PICTURE));
    EXPECT_TRUE(Doc()->m_activeSignal.m_bFramePicture);
    for (int id : {IDC_DG_PICTURE_SET_LABEL, IDC_DG_PICTURE_SET, IDC_DG_PICTURE_LABEL, IDC_DG_PICTURE})
        EXPECT_TRUE(Item(id)->IsWindowEnabled()) << id;
    for (int id : {IDC_DG_FORMAT_LABEL, IDC_DG_FORMAT, IDC_DG_SIGNAL_SET_LABEL, IDC_DG_SIGNAL_SET, IDC_DG_SIGNAL_LABEL,
                   IDC_DG_SIGNAL})
        EXPECT_FALSE(Item(id)->IsWindowEnabled()) << id;
    Pick(Item(IDC_DG_PICTURE_SET), "PEOPLE");
    EXPECT_EQ(Entries(IDC_DG_PICTURE), (Lines{"FACE 1", "GROUP:4"}));
    Pick(Item(IDC_DG_PICTURE), "GROUP:4");
    Lines sent = Apply();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[1], "MMEM:LOAD:SIGN 1,\"/PICTURE/PEOPLE/GROUP`c4.pic\"");

    // Back to the signal: the chosen one is loaded again.
    drv.Click(Item(IDC_DG_FRAME_PICTURE));
    EXPECT_FALSE(Doc()->m_activeSignal.m_bFramePicture);
    sent = Apply();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[1], "MMEM:LOAD:SIGN 1,\"/525`h143/COLOR/COLOR^BARS.cmp\"");
}

TEST_F(JQB9SignalTest, AModuleWithoutPicturesOffersNoFramePicture)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("MMEM:SIGN:ACT", "\"/../PICTURE/NATURE/LAKE.pic\"")}}), nullptr);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_DG_FRAME_PICTURE), (UINT)BST_CHECKED);
    EXPECT_EQ(Shown(IDC_DG_PICTURE), "LAKE");
    // The same lists from a catalogue without picture folders, whatever the document's flag says.
    Doc()->m_pictureCatalog.Clear();
    Page().m_choice.Fill();
    for (int id : {IDC_DG_FRAME_PICTURE, IDC_DG_PICTURE_SET_LABEL, IDC_DG_PICTURE_SET, IDC_DG_PICTURE_LABEL,
                   IDC_DG_PICTURE})
        EXPECT_FALSE(Item(id)->IsWindowEnabled()) << id;
}

// ---- the questions before a format change ----------------------------------------------------------
TEST_F(JQB9SignalTest, TheBlackOutputsRateIsAskedAboutBeforeTheOtherRate)
{
    struct Case {
        const char* outputs;
        const char* black;  // output 2's standard
        const char* to;
        const char* question;  // nullptr: none
    } cases[] = {
        {"1", "D1_NTSC", "625-270", nullptr},
        {"1", "D1_NTSC", "525-143", "Current Black format is 525-270."},
        {"1", "D1_PAL", "525-143", "Current Black format is 625-270."},
        {"1", "D2_NTSC", "625-270", "Current Black format is 525-143."},
        {"0", "D2_NTSC", "625-270", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.black) + " -> " + c.to + ", outputs " + c.outputs);
        // Output 1 starts on "525-270" (a format none of the cases asks about leaving).
        ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP:CONF", c.outputs), Jqb9("OUTP2:STAN", c.black),
                                        Jqb9("MMEM:SIGN:ACT", "\"/525`h270/COLOR/COLOR^BARS.cmp\"")}}),
                  nullptr);
        if (c.question) {
            // No keeps the format and reports nothing; Yes changes it.
            drv.ExpectBox(Box(c.question).c_str(), IDNO, MB_ICONWARNING, MB_YESNO);
            Pick(Item(IDC_DG_FORMAT), c.to);
            EXPECT_EQ(Shown(IDC_DG_FORMAT), "525-270");
            EXPECT_FALSE(Doc()->IsModified());
            drv.ExpectBox(Box(c.question).c_str(), IDYES, MB_ICONWARNING, MB_YESNO);
        }
        Pick(Item(IDC_DG_FORMAT), c.to);
        EXPECT_EQ(Shown(IDC_DG_FORMAT), c.to);
        EXPECT_EQ(CWJQB9::UnescapeName(Doc()->m_activeSignal.m_setName).str(), c.to);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

TEST_F(YJQB9SignalTest, TheHdClockQuestionComparesTheBlackOutputFirstThenTheOtherModules)
{
    const char* const k7418 = "HD Clock is 74.18 MHz.";
    const char* const k7425 = "HD Clock is 74.25 MHz.";
    struct Case {
        const char* name;
        const char* outputs;
        const char* black;
        int skn9, zu9, ykuz9;
        const char* from;  // the loaded signal's group
        const char* to;
        const char* question;
    } cases[] = {
        // The black output is compared first: it decides although the SKN9 runs the other clock.
        {"black output first", "1", "HD1080_59I", HDCLOCK_74_25, HDCLOCK_FAILED, HDCLOCK_NO_YKUZ9, "1080^59.94i",
         "1080 60i", k7418},
        {"SKN9 after an agreeing black output", "1", "HD1080_59I", HDCLOCK_74_25, HDCLOCK_FAILED, HDCLOCK_NO_YKUZ9,
         "1080^60i", "1080 59.94i", k7425},
        {"ZU9", "1", "HD1080_60I", HDCLOCK_MIXED, HDCLOCK_74_18, HDCLOCK_NO_YKUZ9, "1080^59.94i", "720 60p", k7418},
        {"YKUZ9", "0", "HD1080_60I", HDCLOCK_SD, HDCLOCK_FAILED, HDCLOCK_74_18, "1080^59.94i", "720 60p", k7418},
        {"one output: no black output", "0", "HD1080_59I", HDCLOCK_NO_SKN9, HDCLOCK_FAILED, HDCLOCK_NO_YKUZ9,
         "1080^59.94i", "720 24p", nullptr},
        {"a group outside the format list", "1", "HD1080_59I", HDCLOCK_74_18, HDCLOCK_74_25, HDCLOCK_74_18,
         "1080^59.94i", "USER", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string active = std::string("\"/") + c.from + "/COLOR/COLOR^BARS.cmp\"";
        ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP:CONF", c.outputs), Yjqb9("OUTP2:STAN", c.black),
                                        Yjqb9("MMEM:SIGN:ACT", active.c_str())}}),
                  nullptr);
        Doc()->m_peerClockSKN9 = c.skn9;
        Doc()->m_peerClockZU9 = c.zu9;
        Doc()->m_peerClockYKUZ9 = c.ykuz9;
        const std::string from = Shown(IDC_DG_FORMAT);
        if (c.question) {
            drv.ExpectBox(Box(c.question).c_str(), IDNO, MB_ICONWARNING, MB_YESNO);
            Pick(Item(IDC_DG_FORMAT), c.to);
            EXPECT_EQ(Shown(IDC_DG_FORMAT), from);
            EXPECT_FALSE(Doc()->IsModified());
            drv.ExpectBox(Box(c.question).c_str(), IDYES, MB_ICONWARNING, MB_YESNO);
        }
        Pick(Item(IDC_DG_FORMAT), c.to);
        EXPECT_EQ(Shown(IDC_DG_FORMAT), c.to);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

// The YJQB9 reports the format by its place in the HD format list, and its timing again in the
// new frame, so the timing reaches the module after the new signal's load.
TEST_F(YJQB9SignalTest, AFormatChangeReportsTheHdFormatAndTheTimingAgain)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP:CONF", "0"), Yjqb9("SENS1:CORR:MDEL:VERT", "-7"),
                                    Yjqb9("SENS1:CORR:MDEL:HOR", "1.3468")}}),
              nullptr);
    Doc()->m_peerClockSKN9 = HDCLOCK_NO_SKN9;
    struct Case {
        const char* to;
        int format;
    } cases[] = {{"720 60p", 12}, {"1080 60i", 0}, {"USER", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Pick(Item(IDC_DG_FORMAT), c.to);
        EXPECT_EQ(Doc()->m_activeSignal.m_formatCode, c.format);
    }
    Pick(Item(IDC_DG_FORMAT), "720 24p");
    const Lines sent = Apply();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(Lines(sent.begin() + 1, sent.begin() + 5),
              (Lines{"MMEM:LOAD:SIGN 2,\"/720^24p/COLOR/COLOR^BARS.cmp\"", "*OPC?", "SENS1:CORR:MDEL:VERT -7",
                     "SENS1:CORR:MDEL:HOR 1.34680135"}));
}

// ---- timing -----------------------------------------------------------------------------------------
// Each format's frame: the lines and the delay beyond its limits are refused with the limits
// named, the spins reach exactly the limits in whole steps.
template <class Fixture>
void CheckFrames(Fixture& t, std::initializer_list<std::tuple<const char*, int, int, const char*>> frames)
{
    for (const auto& [format, lines, steps, limit] : frames) {
        SCOPED_TRACE(format);
        t.Pick(t.Item(IDC_DG_FORMAT), format);
        EXPECT_EQ(t.SpinRange(IDC_DG_LINES_SPIN), std::make_pair(-lines, lines));
        EXPECT_EQ(t.SpinRange(IDC_DG_DELAY_SPIN), std::make_pair(-steps, steps));
        const std::string tooMany = std::to_string(lines + 1);
        t.drv.ExpectBox(("Vertical lines must be within\n" + std::to_string(-lines) + " to " + std::to_string(lines) + ".")
                            .c_str(),
                        IDOK, MB_ICONWARNING);
        t.PasteOver(t.Item(IDC_DG_LINES), tooMany.c_str());
        t.drv.ExpectBox((std::string("Horizontal delay must be within\n-") + limit + " to  " + limit + " [usec].").c_str(),
                        IDOK, MB_ICONWARNING);
        t.PasteOver(t.Item(IDC_DG_DELAY), "99");
        EXPECT_EQ(t.drv.PendingBoxExpectations(), 0u);
    }
}

TEST_F(JQB9SignalTest, EachSdFormatHasItsFrame)
{
    // One output: no question about the black output's rate.
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP:CONF", "0")}}), nullptr);
    CheckFrames(*this,
                {{"525-270", 525, 3432, "63.5556"}, {"625-270", 1250, 3456, "64.0000"}, {"525-143", 525, 910, "63.5556"}});
    // Nothing refused was reported.
    EXPECT_FALSE(Doc()->m_out1VerticalDirty);
    EXPECT_FALSE(Doc()->m_out1HorizontalDirty);
}

TEST_F(YJQB9SignalTest, EachHdFormatHasItsFrame)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP:CONF", "0")}}), nullptr);
    Doc()->m_peerClockSKN9 = HDCLOCK_NO_SKN9;
    // 1/(74.25 MHz x 1.001) steps for the 1/1.001 rates: 2200 of them are 29.6000 us, not 29.6296.
    CheckFrames(*this,
                {{"1080 60i", 562, 2200, "29.6296"},
                 {"1080 59.94i", 562, 2200, "29.6000"},
                 {"720 60p", 375, 1650, "22.2222"},
                 {"720 24p", 375, 4125, "55.5556"},
                 {"USER", 562, 2200, "29.6296"}});
}

// Typed microseconds become whole steps of the format's clock, counted decimally.
TEST_F(JQB9SignalTest, ATypedDelayIsTakenInWholeStepsOfTheFormat)
{
    ASSERT_NE(OpenWindow(), nullptr);
    ASSERT_EQ(Shown(IDC_DG_FORMAT), "525-143");
    struct Case {
        const char* typed;
        double seconds;  // stored and reported
    } cases[] = {
        {"63.56", 910 * 6.984127871000365e-8},
        {"-63.5556", -910 * 6.984127871000365e-8},
        {"0.0349", 0.0},  // under half a step
        {"0.0350", 6.984127871000365e-8},
        {"x", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PasteOver(Item(IDC_DG_DELAY), c.typed);
        EXPECT_DOUBLE_EQ(Doc()->m_out1Horizontal, c.seconds);
    }
    // One step past the limit is refused and the stored delay shows again.
    PasteOver(Item(IDC_DG_DELAY), "1");
    drv.ExpectBox("Horizontal delay must be within\n-63.5556 to  63.5556 [usec].", IDOK, MB_ICONWARNING);
    PasteOver(Item(IDC_DG_DELAY), "63.6");
    EXPECT_EQ(Shown(IDC_DG_DELAY), "  0.9778");
    EXPECT_DOUBLE_EQ(Doc()->m_out1Horizontal, 14 * 6.984127871000365e-8);

    // The spin moves one step per click, reported once through the edit's text.
    drv.ClickSpin(Item(IDC_DG_DELAY_SPIN), true);
    EXPECT_EQ(Shown(IDC_DG_DELAY), "  1.0476");
    EXPECT_DOUBLE_EQ(Doc()->m_out1Horizontal, 15 * 6.984127871000365e-8);
}

TEST_F(JQB9SignalTest, ANarrowerFormatPullsTheTimingInBeforeItIsReported)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("MMEM:SIGN:ACT", "\"/625`h270/COLOR/COLOR^BARS.cmp\""),
                                    Jqb9("OUTP1:STAN", "D1_PAL"), Jqb9("OUTP2:STAN", "D1_PAL"),
                                    Jqb9("SENS1:CORR:MDEL:VERT", "1000"), Jqb9("SENS1:CORR:MDEL:HOR", "-64")}}),
              nullptr);
    EXPECT_EQ(Shown(IDC_DG_LINES), "1000");
    EXPECT_FALSE(Doc()->IsModified());
    Pick(Item(IDC_DG_FORMAT), "525-270");
    EXPECT_EQ(Doc()->m_out1Vertical, 525);
    EXPECT_EQ(Shown(IDC_DG_LINES), "525");
    EXPECT_DOUBLE_EQ(Doc()->m_out1Horizontal, -63.55556363e-6);
    EXPECT_EQ(Shown(IDC_DG_DELAY), "-63.5556");
    const Lines sent = Apply();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(Lines(sent.begin() + 1, sent.begin() + 5),
              (Lines{"MMEM:LOAD:SIGN 1,\"/525`h270/COLOR/COLOR^BARS.cmp\"", "*OPC?", "SENS1:CORR:MDEL:VERT 525",
                     "SENS1:CORR:MDEL:HOR -63.55556363"}));
}

TEST_F(JQB9SignalTest, LinesAreTakenAsTheirLeadingWholeNumber)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("SENS1:CORR:MDEL:VERT", "5")}}), nullptr);
    PasteOver(Item(IDC_DG_LINES), "x");
    EXPECT_EQ(Doc()->m_out1Vertical, 0);
    PasteOver(Item(IDC_DG_LINES), "-12abc");
    EXPECT_EQ(Doc()->m_out1Vertical, -12);
    drv.ClickSpin(Item(IDC_DG_LINES_SPIN), false);
    EXPECT_EQ(Doc()->m_out1Vertical, -13);
    EXPECT_EQ(Apply(), Framed({"SENS1:CORR:MDEL:VERT -13"}));
}

// The module answers the delay in four decimals: at the edge of the frame that answer is the
// edge itself, so opening the window pulls nothing in and leaves the document unchanged.
TEST_F(JQB9SignalTest, ADelayAtTheEdgeOfTheFrameIsInside)
{
    struct Case {
        const char* signal;
        const char* standard;
        const char* delay;
    } cases[] = {
        {"\"/525`h270/COLOR/COLOR^BARS.cmp\"", "D1_NTSC", "-63.5556"},
        {"\"/625`h270/COLOR/COLOR^BARS.cmp\"", "D1_PAL", "64.0000"},
        {"\"/525`h143/COLOR/COLOR^BARS.cmp\"", "D2_NTSC", "63.5556"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        ASSERT_NE(OpenWindow({.state = {Jqb9("MMEM:SIGN:ACT", c.signal), Jqb9("OUTP1:STAN", c.standard),
                                        Jqb9("SENS1:CORR:MDEL:HOR", c.delay)}}),
                  nullptr);
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(Shown(IDC_DG_DELAY), std::string(c.delay[0] == '-' ? "" : " ") + c.delay);
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

// The SD module takes the delay on its own clock: after an Apply that sent it, the page shows
// the timing the module reports, without reporting it back.
TEST_F(JQB9SignalTest, AfterApplyThePageShowsTheTimingTheModuleTook)
{
    ASSERT_NE(OpenWindow(), nullptr);
    PasteOver(Item(IDC_DG_DELAY), "1");
    const Lines sent = Apply();
    EXPECT_EQ(sent.back(), "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?");
    EXPECT_EQ(Shown(IDC_DG_DELAY), "  0.9778");

    inst->SetState(1, "SENS1:CORR:MDEL:VERT", "12");
    inst->SetState(1, "SENS1:CORR:MDEL:HOR", "-1.5");
    Page().SendMessage(kJQB9Messages.signalRefresh, 0, 0);
    EXPECT_EQ(Shown(IDC_DG_LINES), "12");
    EXPECT_EQ(Shown(IDC_DG_DELAY), " -1.5000");
    EXPECT_FALSE(Doc()->IsModified());
    // Edits go on from there.
    drv.ClickSpin(Item(IDC_DG_LINES_SPIN), true);
    EXPECT_EQ(Doc()->m_out1Vertical, 13);
}

// The timing cannot be read again after the Apply that sent the delay: the link reports why, and
// the page keeps the values it showed.
TEST_F(JQB9SignalTest, AFailedTimingRereadLeavesThePagesValues)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("SENS1:CORR:MDEL:VERT", "5")}}), nullptr);
    PasteOver(Item(IDC_DG_DELAY), "1");
    drv.SetFocus(Item(IDC_DG_LINES));
    const std::string delay = Shown(IDC_DG_DELAY);
    inst->Withhold(rk950sim::Match::Line("SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?"));
    drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
    drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    const Lines sent = Apply();
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(Lines(sent.end() - 2, sent.end()),
              Lines({"INST:SEL \"JQB9:1\"", "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?"}));
    EXPECT_EQ(Shown(IDC_DG_LINES), "5");
    EXPECT_EQ(Shown(IDC_DG_DELAY), delay);
    EXPECT_FALSE(Doc()->IsModified());
}

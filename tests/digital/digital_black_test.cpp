// The Black page of the JQB9 and YJQB9 windows: what it shows of the black output, the reports
// that reach the instrument through Apply, the format rules against output 1 and the other
// modules' clocks, and the timing edits within the format's frame.
#include <cmath>

#include "digital_fixture.h"
#include "tests/support/hint_spy.h"
#include "editor/shell/MirvaneTypes.h"

namespace {
// The index BlackPage hands to ShowPage. It has to be the tab that carries m_blackPage, because
// the tests read their controls from that page afterwards.
constexpr int kBlackTab = 5;

// This file's instruments live on 127.0.24.120 to 139.
class JQB9BlackTest : public JQB9Test {
public:
    // A derived constructor's body runs after the base's, so these values replace what JQB9Test
    // set, and they are in place before a test body calls OpenWindow.
    JQB9BlackTest() { hostFirst = 120, hostLast = 139; }
};
class YJQB9BlackTest : public YJQB9Test {
public:
    // The same range as the JQB9 fixture above and the Black screenshot fixtures. A change to it
    // has to be made in all of them.
    YJQB9BlackTest() { hostFirst = 120, hostLast = 139; }
};

// Brings the tab to the front, then returns a reference into the open view. View() must not be
// null, hence the OpenWindow assertion before each use. The reference dies with the window, so the
// looping tests fetch it again in every round.
template <class Fixture>
CDigitalBlackPage& BlackPage(Fixture& t)
{
    t.ShowPage(kBlackTab);
    return t.View()->m_blackPage;
}

// Returns the control's text untrimmed. The delay field pads its numbers to eight characters, so
// expected values carry leading spaces, such as "  0.0000" or " 10.0000".
template <class Fixture>
std::string Shown(Fixture& t, int id)
{
    return EditorTest::Text(t.View()->m_blackPage.GetDlgItem(id));
}

// Gives the selected entry of a combo box. A control that is missing or no combo box, or a list
// with nothing selected, yields an empty string, so the caller's comparison fails instead of
// reading entry -1.
template <class Fixture>
std::string ListText(Fixture& t, int id)
{
    auto* list = dynamic_cast<CComboBox*>(t.View()->m_blackPage.GetDlgItem(id));
    CString text;
    if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
    return text.str();
}

// After the send, the page's refresh reads the black output's timing again.
Lines WithTimingReread(Lines sent)
{
    // The selection names the JQB9 in slot 1, so this helper fits only the JQB9 tests. `sent` is
    // the caller's list by value and can be extended in place.
    sent.push_back("INST:SEL \"JQB9:1\"");
    sent.push_back("SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?");
    return sent;
}

// The inner quotes belong to the value. The first path part is output 1's format group, and the
// tests pair it with OUTP1:STAN D1_PAL so that path and standard both say 625-270.
const char* const kJQB9Output1On625 = "\"/625`h270/COLOR/COLOR^BARS.cmp\"";
}  // namespace

// Each round runs against a fresh instrument with another firmware. The two flat fields added by
// 3.1 stand at the end of the list, so the first two entries keep their positions on both
// versions.
TEST_F(JQB9BlackTest, BlackPageShowsTheBlackOutputAndOffersTheLateItemsFromFirmware31)
{
    struct Case {
        const char* firmware;
        Lines signals;
    } cases[] = {
        {"3.0", {"Black", "40% Flat Field"}},
        {"3.1", {"Black", "40% Flat Field", "50% Flat Field", "100% Flat Field"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        // The values are chosen so that the page has to show them through its own tables: D1_PAL
        // as "625-270" and GRAY as "40% Flat Field".
        ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP2:STAN", "D1_PAL"), Jqb9("OUTP2:SIGN", "GRAY"),
                                        Jqb9("OUTP2:VID:EDH:STAT", "0"), Jqb9("OUTP2:VID:NBIT", "8"),
                                        Jqb9("SENS2:CORR:MDEL:VERT", "-1000"), Jqb9("SENS2:CORR:MDEL:HOR", "-12.5")},
                              .firmware = c.firmware}),
                  nullptr);
        CDigitalBlackPage& page = BlackPage(*this);
        // The list order is that of the standard codes used elsewhere in these tests: 0 for
        // D2_NTSC, 1 for D1_NTSC, 2 for D1_PAL. Reordering the list alone would break the match
        // between selection and code.
        EXPECT_EQ(ComboTexts(page.GetDlgItem(IDC_DG_BLACK_FORMAT)), (Lines{"525-143", "525-270", "625-270"}));
        EXPECT_EQ(ComboTexts(page.GetDlgItem(IDC_DG_BLACK_SIGNAL)), c.signals);
        EXPECT_EQ(ListText(*this, IDC_DG_BLACK_FORMAT), "625-270");
        EXPECT_EQ(ListText(*this, IDC_DG_BLACK_SIGNAL), "40% Flat Field");
        EXPECT_TRUE(page.IsDlgButtonChecked(IDC_DG_EDH_OFF));
        EXPECT_TRUE(page.IsDlgButtonChecked(IDC_DG_BITS_8));
        EXPECT_EQ(Shown(*this, IDC_DG_LINES), "-1000");
        EXPECT_EQ(Shown(*this, IDC_DG_DELAY), "-12.5000");
        // Filling the controls from the values read must not count as editing them, or a window
        // that was merely opened would look changed.
        EXPECT_FALSE(Doc()->IsModified());
        // The editor ends before its instrument stops, so no window is left talking to a closed
        // link when the next round starts its own instrument.
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

// Firmware 3.0 offers 14 formats and two signals, 3.1 offers 20 and four. HD720_59P is the format
// under test because it is the last one both versions know.
TEST_F(YJQB9BlackTest, BlackPageOffersTwentyFormatsAndFourSignalsFromFirmware31)
{
    struct Case {
        const char* firmware;
        size_t formats, signals;
    } cases[] = {{"3.0", 14, 2}, {"3.1", 20, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP2:STAN", "HD720_59P")}, .firmware = c.firmware}), nullptr);
        CDigitalBlackPage& page = BlackPage(*this);
        const Lines formats = ComboTexts(page.GetDlgItem(IDC_DG_FORMAT));
        // An ASSERT, since the lines below index the list directly: with fewer than 14 entries
        // formats[13] would read past its end.
        ASSERT_EQ(formats.size(), c.formats);
        EXPECT_EQ(formats.front(), "1080 60i");
        // Entry 13 closes the 3.0 list and keeps its place in the 3.1 list, where six more follow,
        // up to "720 23.98p" at 19. The position doubles as the format code, so additions belong
        // at the end.
        EXPECT_EQ(formats[13], "720 59.94p");
        EXPECT_EQ(formats.back(), c.formats == 20 ? "720 23.98p" : "720 59.94p");
        EXPECT_EQ(ComboTexts(page.GetDlgItem(IDC_DG_BLACK_SIGNAL)).size(), c.signals);
        EXPECT_EQ(ListText(*this, IDC_DG_FORMAT), "720 59.94p");
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

// Makes one edit after another on the page, checks that each is reported to the document, then
// compares what Apply writes. The order of the edits differs on purpose from the order of the
// send.
TEST_F(JQB9BlackTest, BlackPageEditsReachTheInstrument)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("MMEM:SIGN:ACT", kJQB9Output1On625), Jqb9("OUTP1:STAN", "D1_PAL"),
                                    Jqb9("OUTP2:STAN", "D1_PAL")}}),
              nullptr);
    CDigitalBlackPage& page = BlackPage(*this);
    // Created once the page is shown, so the list holds only what the edits below report.
    HintSpy log(Doc());
    Pick(page.GetDlgItem(IDC_DG_BLACK_SIGNAL), "100% Flat Field");
    // Off, on and off again gives three reports, but the send writes the final state, so a single
    // "EDH:STAT 0" is expected further down.
    drv.Click(&page, IDC_DG_EDH_OFF);
    drv.Click(&page, IDC_DG_EDH_ON);
    drv.Click(&page, IDC_DG_EDH_OFF);
    drv.Click(&page, IDC_DG_BITS_8);
    PasteOver(page.GetDlgItem(IDC_DG_LINES), "-7");
    // 2.5 us is 135 steps of 1/54 MHz.
    PasteOver(page.GetDlgItem(IDC_DG_DELAY), "2.5");
    // Seven edits, seven hints, in the order they were made. The clicks that return to an earlier
    // value are reported too.
    EXPECT_EQ(log.hints,
              (std::vector<LPARAM>{kHintOut2Signal, kHintOut2Edh, kHintOut2Edh, kHintOut2Edh, kHintOut2Bits,
                                   kHintOut2Vertical, kHintOut2Horizontal}));
    // The send follows its own order: signal, lines, delay, EDH, bits. OUTP2:STAN is absent
    // because the format was not changed. The delay goes out in microseconds with eight decimals.
    EXPECT_EQ(Apply(), WithTimingReread(Framed({"OUTP2:SIGN WHIT", "SENS2:CORR:MDEL:VERT -7",
                                                "SENS2:CORR:MDEL:HOR 2.50000000", "OUTP2:VID:EDH:STAT 0",
                                                "OUTP2:VID:NBIT 8"})));
    EXPECT_FALSE(Doc()->IsModified());
}

// The delay is edited on the page while the line count changes behind its back. Apply sends the
// delay alone, then the reread brings both values, so the page ends with 12 lines and 10 us.
TEST_F(JQB9BlackTest, ApplyShowsTheBlackTimingAsTheInstrumentHasIt)
{
    ASSERT_NE(OpenWindow(), nullptr);
    CDigitalBlackPage& page = BlackPage(*this);
    PasteOver(page.GetDlgItem(IDC_DG_DELAY), "10");
    // The instrument moved the lines on its own meanwhile: the refresh shows its values.
    inst->SetState(1, "SENS2:CORR:MDEL:VERT", "12");
    // Started after the paste, whose own report would otherwise be in the list. From here on the
    // list has to stay empty.
    HintSpy log(Doc());
    Apply();
    EXPECT_EQ(Shown(*this, IDC_DG_LINES), "12");
    EXPECT_EQ(Shown(*this, IDC_DG_DELAY), " 10.0000");
    // The page holds the line count as a number beside the text. Both must follow the refresh, or
    // they would disagree at the next edit.
    EXPECT_EQ(page.m_timing.m_lines, 12);
    // The refresh writes the page without reporting anything back.
    EXPECT_TRUE(log.hints.empty());
    EXPECT_FALSE(Doc()->IsModified());
}

// The rule splits the formats in two groups: 525-143 by itself, 525-270 and 625-270 together.
// Moving between groups relative to output 1 asks first; within a group, as in 625-270 to 525-270,
// the change is taken at once.
TEST_F(JQB9BlackTest, BlackFormatMustShareOutput1sSerialRate)
{
    struct Case {
        const char* output1Signal;  // the active signal's path (its group is output 1's format)
        const char* output1Standard;
        const char* from;
        const char* to;
        // The text names output 1's format, not the one being left on the Black page. In these
        // cases the two are the same at the start.
        const char* question;  // nullptr: none
        int answer;
        const char* shownAfter;
    } cases[] = {
        {"\"/525`h143/COLOR/COLOR^BARS.cmp\"", "D2_NTSC", "D2_NTSC", "525-270",
         "Current signal format is 525-143.\n\nAre you sure want to change format?", IDNO, "525-143"},
        {"\"/525`h143/COLOR/COLOR^BARS.cmp\"", "D2_NTSC", "D2_NTSC", "625-270",
         "Current signal format is 525-143.\n\nAre you sure want to change format?", IDYES, "625-270"},
        {kJQB9Output1On625, "D1_PAL", "D1_PAL", "525-270", nullptr, 0, "525-270"},
        {kJQB9Output1On625, "D1_PAL", "D1_PAL", "525-143",
         "Current signal format is 625-270.\n\nAre you sure want to change format?", IDNO, "625-270"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output1Signal) + " -> " + c.to);
        ASSERT_NE(OpenWindow({.state = {Jqb9("MMEM:SIGN:ACT", c.output1Signal), Jqb9("OUTP1:STAN", c.output1Standard),
                                        Jqb9("OUTP2:STAN", c.from)}}),
                  nullptr);
        CDigitalBlackPage& page = BlackPage(*this);
        // The expectation must be set before the pick, because the box opens while the pick is
        // still being handled.
        if (c.question) drv.ExpectBox(c.question, c.answer, MB_ICONWARNING, MB_YESNO);
        Pick(page.GetDlgItem(IDC_DG_BLACK_FORMAT), c.to);
        // Zero pending shows that the expected question really came. Without this check, a change
        // taken silently would pass in the case answered with Yes.
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(ListText(*this, IDC_DG_BLACK_FORMAT), c.shownAfter);
        // Derived from the list: the change was accepted if the list now shows the format picked.
        // A No puts the old entry back and must leave both the document and its standard flag
        // untouched.
        const bool accepted = std::string(c.shownAfter) == c.to;
        EXPECT_EQ(Doc()->IsModified(), accepted);
        EXPECT_EQ(Doc()->m_out2StandardDirty, accepted);
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

// Picking a format compares its clock with those of output 1, the SKN9 and the ZU9. In the first
// case 1080 60i suits both peers at 74.25, yet output 1 at 74.18 raises the question. In the
// second, output 1 agrees with 1080 50i and the SKN9 at 74.18 raises it.
TEST_F(YJQB9BlackTest, BlackFormatAsksTheHdClockQuestionAgainstOutput1AndThePeers)
{
    // The question quotes the clock that stands in the way, not the clock of the format picked.
    constexpr const char* k7418 = "HD Clock is 74.18 MHz.\n\nAre you sure want to change format?";
    constexpr const char* k7425 = "HD Clock is 74.25 MHz.\n\nAre you sure want to change format?";
    struct Case {
        const char* name;
        const char* output1Group;  // signal group of output 1
        const char* output1Standard;
        int skn9, zu9;  // relayed families
        const char* to;
        const char* question;
        int answer;
    } cases[] = {
        {"output 1 at 74.18 first", "1080^59.94i", "HD1080_59I", HDCLOCK_74_25, HDCLOCK_74_25, "1080 60i", k7418, IDNO},
        {"the SKN9 when output 1 agrees", "1080^60i", "HD1080_60I", HDCLOCK_74_18, HDCLOCK_FAILED, "1080 50i", k7418,
         IDYES},
        {"the ZU9 last", "1080^60i", "HD1080_60I", HDCLOCK_SD, HDCLOCK_74_25, "1080 59.94i", k7425, IDNO},
        {"same clock everywhere", "1080^59.94i", "HD1080_59I", HDCLOCK_74_18, HDCLOCK_74_18, "720 59.94p", nullptr, 0},
        {"mixed and absent peers never conflict", "1080^60i", "HD1080_60I", HDCLOCK_MIXED, HDCLOCK_NO_YKUZ9,
         "1080 60i", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenWindow({.state = {Yjqb9("MMEM:SIGN:ACT", (std::string("\"/") + c.output1Group +
                                                                 "/COLOR/COLOR^BARS.cmp\"").c_str()),
                                        Yjqb9("OUTP1:STAN", c.output1Standard), Yjqb9("OUTP2:STAN", "HD1080_24P")}}),
                  nullptr);
        // The peers' families are delivered as messages to the view, after the read has set its
        // own idea of them and before the pick that compares against them.
        View()->SendMessage(WM_SKN9_CLOCK_CHANGED, static_cast<WPARAM>(c.skn9), 0);
        View()->SendMessage(WM_ZU9_CLOCK_CHANGED, static_cast<WPARAM>(c.zu9), 0);
        // The YKUZ9 is not compared on this page.
        View()->SendMessage(WM_YKUZ9_CLOCK_CHANGED, static_cast<WPARAM>(HDCLOCK_74_18), 0);
        CDigitalBlackPage& page = BlackPage(*this);
        if (c.question) drv.ExpectBox(c.question, c.answer, MB_ICONWARNING, MB_YESNO);
        Pick(page.GetDlgItem(IDC_DG_FORMAT), c.to);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        // Cases without a question carry answer 0, which differs from IDNO, so they count as
        // accepted along with those answered Yes.
        const bool accepted = c.answer != IDNO;
        // After a No the list has to return to 1080 24p, the format the window was opened with.
        EXPECT_EQ(ListText(*this, IDC_DG_FORMAT), accepted ? c.to : "1080 24p");
        EXPECT_EQ(Doc()->m_out2StandardDirty, accepted);
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

// Goes from 625-270 to 525-270, which needs no question, with a timing that fits the old frame but
// not the new one: 1000 lines become 525, and 64 us becomes 63.5556 us.
TEST_F(JQB9BlackTest, AFormatChangeReportsTheFormatThenTheClampedAndCurrentTiming)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("MMEM:SIGN:ACT", kJQB9Output1On625), Jqb9("OUTP1:STAN", "D1_PAL"),
                                    Jqb9("OUTP2:STAN", "D1_PAL"), Jqb9("SENS2:CORR:MDEL:VERT", "1000"),
                                    Jqb9("SENS2:CORR:MDEL:HOR", "64")}}),
              nullptr);
    CDigitalBlackPage& page = BlackPage(*this);
    HintSpy log(Doc());
    Pick(page.GetDlgItem(IDC_DG_BLACK_FORMAT), "525-270");
    // The vertical and horizontal hints come twice: once for the values pulled into the new frame,
    // then once more for the timing as it stands. The format's hint has to come first, since the
    // limits depend on it.
    EXPECT_EQ(log.hints, (std::vector<LPARAM>{kHintOut2Standard, kHintOut2Vertical, kHintOut2Horizontal,
                                              kHintOut2Vertical, kHintOut2Horizontal}));
    EXPECT_EQ(Doc()->m_out2Standard, 1);
    EXPECT_EQ(Doc()->m_out2Vertical, 525);
    // The clamped delay is a whole number of steps of the new frame: 3432 x 1/54 MHz.
    EXPECT_NEAR(Doc()->m_out2Horizontal, 3432 / 54e6, 1e-15);
    // The page rounds to four decimals, while the send below carries eight, 63.55555556. Although
    // each timing value was reported twice, it is written once.
    EXPECT_EQ(Shown(*this, IDC_DG_LINES), "525");
    EXPECT_EQ(Shown(*this, IDC_DG_DELAY), " 63.5556");
    EXPECT_EQ(Apply(), WithTimingReread(Framed(
                           {"OUTP2:STAN D1_NTSC", "SENS2:CORR:MDEL:VERT 525", "SENS2:CORR:MDEL:HOR 63.55555556"})));
}

// The limit is tested on the rounded step, not on the typed number. 63.56 us is 910.06 steps and
// becomes 910, which is allowed; 63.6 us is 910.6 steps, becomes 911 and is refused.
TEST_F(JQB9BlackTest, TimingEntriesOutsideTheFrameAreRefusedWithoutAReport)
{
    // "525-143": 910 steps of 1/14.31818 MHz either side.
    struct Case {
        const char* edit;
        int id;
        const char* text;
        const char* box;  // nullptr: taken
        // An accepted entry stays as typed while the field has the focus, so "63.56" is still
        // shown though 63.5556 is stored. A refused one is replaced by the stored value in the
        // field's own format.
        std::string shownAfter;
        // "x" reads as 0 and is accepted. "1e300" makes sure that a number far beyond any step
        // count is refused like other values outside the frame.
        double stored;  // lines, or the delay in microseconds
    } cases[] = {
        {"lines", IDC_DG_LINES, "525", nullptr, "525", 525},
        {"lines", IDC_DG_LINES, "x", nullptr, "x", 0},
        {"lines", IDC_DG_LINES, "-526", "Vertical lines must be within\n-525 to 525.", "0", 0},
        {"delay", IDC_DG_DELAY, "63.56", nullptr, "63.56", 63.5556},
        {"delay", IDC_DG_DELAY, "-63.5556", nullptr, "-63.5556", -63.5556},
        {"delay", IDC_DG_DELAY, "63.6", "Horizontal delay must be within\n-63.5556 to  63.5556 [usec].", "  0.0000",
         0},
        {"delay", IDC_DG_DELAY, "1e300", "Horizontal delay must be within\n-63.5556 to  63.5556 [usec].", "  0.0000",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP2:STAN", "D2_NTSC")}}), nullptr);
        CDigitalBlackPage& page = BlackPage(*this);
        if (c.box) drv.ExpectBox(c.box, IDOK, MB_ICONWARNING);
        PasteOver(page.GetDlgItem(c.id), c.text);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Shown(*this, c.id), c.shownAfter);
        // Every accepted entry marks the document, even "x", which stores the 0 that was there
        // before. A refused one leaves it unmodified.
        EXPECT_EQ(Doc()->IsModified(), c.box == nullptr);
        if (c.id == IDC_DG_LINES) {
            EXPECT_EQ(Doc()->m_out2Vertical, static_cast<int>(c.stored));
        } else {
            // Expected delays are written with four decimals, so the tolerance is half a unit of
            // the fourth.
            EXPECT_NEAR(Doc()->m_out2Horizontal * 1e6, c.stored, 5e-5);
        }
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

// The reply 63.5556 lies a little above the exact limit but rounds to step 910, so it must not be
// treated as outside. 63.6 and 64 round to more than 910 steps and are pulled in.
TEST_F(JQB9BlackTest, TimingReadOutsideTheFrameIsPulledInAndReported)
{
    // "525-143" ends at 910 steps, 63.55556 us; the instrument answers with four decimals.
    struct Case {
        const char* lines;
        const char* delay;
        std::string linesShown, delayShown;
        // True as soon as one of the two values had to move: in the last case the lines are fine
        // and the delay alone marks the document.
        bool reported;
    } cases[] = {
        {"525", "63.5556", "525", " 63.5556", false},
        {"-600", "-63.6", "-525", "-63.5556", true},
        {"0", "64", "0", " 63.5556", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lines) + " " + c.delay);
        ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP2:STAN", "D2_NTSC"), Jqb9("SENS2:CORR:MDEL:VERT", c.lines),
                                        Jqb9("SENS2:CORR:MDEL:HOR", c.delay)}}),
                  nullptr);
        // Called to bring the page up; the returned reference is not needed, since Shown finds the
        // controls itself.
        BlackPage(*this);
        EXPECT_EQ(Shown(*this, IDC_DG_LINES), c.linesShown);
        EXPECT_EQ(Shown(*this, IDC_DG_DELAY), c.delayShown);
        EXPECT_EQ(Doc()->IsModified(), c.reported);
        EndEditor();
        inst->Stop();
        inst.reset();
    }
}

TEST_F(YJQB9BlackTest, DelayStepsAreTheFormatsSamplePeriods)
{
    struct Entry {
        const char* text;
        const char* box;  // nullptr: taken
    };
    // Types one delay and checks that the named box, or none, appeared. The box is announced
    // before the paste, which is what triggers it.
    auto enter = [this](const Entry& e) {
        SCOPED_TRACE(e.text);
        if (e.box) drv.ExpectBox(e.box, IDOK, MB_ICONWARNING);
        PasteOver(View()->m_blackPage.GetDlgItem(IDC_DG_DELAY), e.text);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    };
    // "1080 60i": 2200 samples of 1/74.25 MHz either side, 29.6296 us. 12 us is 891 samples
    // exactly (the binary quotient falls just short of it).
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP2:STAN", "HD1080_60I"), Yjqb9("SENS2:CORR:MDEL:HOR", "12")}}), nullptr);
    CDigitalBlackPage& page = BlackPage(*this);
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(IDC_DG_DELAY_SPIN));
    ASSERT_NE(spin, nullptr);
    // The spin counts in samples. Cutting off the fraction instead of rounding would give 890
    // here.
    EXPECT_EQ(spin->GetPos32(), 891);
    // False steps down, so 891 becomes 890 samples, which is 11.9865 us.
    drv.ClickSpin(spin, false);
    EXPECT_EQ(Shown(*this, IDC_DG_DELAY), " 11.9865");
    EXPECT_DOUBLE_EQ(Doc()->m_out2Horizontal, 890 / 74.25e6);
    // 29.63 us is 2200.03 samples and rounds to the limit of 2200; 29.64 us is 2200.8, rounds to
    // 2201 and is refused.
    enter({"29.63", nullptr});
    EXPECT_DOUBLE_EQ(Doc()->m_out2Horizontal, 2200 / 74.25e6);
    enter({"29.64", "Horizontal delay must be within\n-29.6296 to  29.6296 [usec]."});

    // "1080 59.94i" takes the period of 74.25 MHz x 1.001: 29.6000 us, the delay is pulled in.
    View()->SendMessage(WM_SKN9_CLOCK_CHANGED, static_cast<WPARAM>(HDCLOCK_74_18), 0);
    // The SKN9 was just reported at 74.18, the family of the new format, so no clock question is
    // expected here. The frame stays at 2200 samples but each is shorter, so the old 29.6296 us no
    // longer fits.
    Pick(page.GetDlgItem(IDC_DG_FORMAT), "1080 59.94i");
    EXPECT_DOUBLE_EQ(Doc()->m_out2Horizontal, 2200 * 1.3454558909104365e-8);
    EXPECT_EQ(Shown(*this, IDC_DG_DELAY), " 29.6000");
    enter({"-29.6", nullptr});
    // 29.62 us would have fitted the previous format, at 2199 samples. With the shorter period it
    // is 2201.5 samples, beyond the limit, and the field falls back to the last delay taken.
    enter({"29.62", "Horizontal delay must be within\n-29.6000 to  29.6000 [usec]."});
    EXPECT_EQ(Shown(*this, IDC_DG_DELAY), "-29.6000");
}

TEST_F(JQB9BlackTest, SpinsAndLeavingTheDelayReportEachValueOnce)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP2:STAN", "D1_NTSC"), Jqb9("SENS2:CORR:MDEL:HOR", "1")}}), nullptr);
    CDigitalBlackPage& page = BlackPage(*this);
    HintSpy log(Doc());
    // One microsecond is 54 steps of 1/54 MHz; one step up makes 55, shown as 1.0185. Text, stored
    // delay and spin position must all agree on that step.
    drv.ClickSpin(page.GetDlgItem(IDC_DG_DELAY_SPIN), true);
    EXPECT_EQ(Shown(*this, IDC_DG_DELAY), "  1.0185");
    EXPECT_NEAR(Doc()->m_out2Horizontal, 55 / 54e6, 1e-15);
    EXPECT_EQ(dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(IDC_DG_DELAY_SPIN))->GetPos32(), 55);
    drv.ClickSpin(page.GetDlgItem(IDC_DG_LINES_SPIN), false);
    EXPECT_EQ(Shown(*this, IDC_DG_LINES), "-1");
    EXPECT_EQ(Doc()->m_out2Vertical, -1);

    // Typed text is rewritten in the field's format on leaving, without a second report.
    PasteOver(page.GetDlgItem(IDC_DG_DELAY), "2.01");
    drv.SetFocus(page.GetDlgItem(IDC_DG_LINES));
    EXPECT_EQ(Shown(*this, IDC_DG_DELAY), "  2.0185");
    // 2.01 us is 108.5 steps and is stored as 109, shown as 2.0185. The paste gave the one report;
    // rewriting the text on leaving changes the control again and must not add another.
    EXPECT_EQ(log.hints, (std::vector<LPARAM>{kHintOut2Horizontal, kHintOut2Vertical, kHintOut2Horizontal}));
    // After a rewrite by the page itself, the next typed value must be reported again, so the list
    // grows from three to four.
    PasteOver(page.GetDlgItem(IDC_DG_DELAY), "3");
    EXPECT_EQ(log.hints.size(), 4u);
}

// The ZU9 window end to end: the read, the time-code gate, page edits and the lines Apply
// sends, the HD-clock question, the timing limits by standard and the VITC line checks.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "editor/analog/OutputTimingPage.h"
#include "editor/analog/SKN9Doc.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "zu9_fixture.h"

namespace {
using State = std::vector<rk950sim::StateValue>;

rk950sim::StateValue Z(const char* header, const char* value)
{
    return ZU9Test::Zu9(header, value);
}

const char* kSelect = "INST:SEL \"ZU9:2\"";
const char* kHd7425Question = "HD Clock is 74.25 MHz.\n\nAre you sure want to change format?";
const char* kHd7418Question = "HD Clock is 74.18 MHz.\n\nAre you sure want to change format?";

// The queries of one output's read, in order.
Lines OutputRead(int n, bool hd)
{
    Lines lines = {FormatC("OUTP%d:STAN?", n)};
    if (!hd) lines.push_back(FormatC("OUTP%d:SIGN?", n));
    for (const char* q : {"SENS%d:CORR:MDEL:VERT?;:SENS%d:CORR:MDEL:HOR?"}) lines.push_back(FormatC(q, n, n));
    for (const char* q : {"OUTP%d:TIMEC:SOUR?", "OUTP%d:TIMEC:OFFS?", "OUTP%d:TIMEC:VIT1:STAT?", "OUTP%d:TIMEC:VIT2:STAT?",
                          "OUTP%d:TIMEC:VIT1:LIN?", "OUTP%d:TIMEC:VIT2:LIN?", "OUTP%d:TIMEC:DROP:STAT?"})
        lines.push_back(FormatC(q, n));
    return lines;
}
Lines Reread(int n)
{
    return {kSelect, FormatC("SENS%d:CORR:MDEL:VERT?;:SENS%d:CORR:MDEL:HOR?", n, n)};
}
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
}  // namespace

TEST(ZU9Options, TimecodeNeedsTheModulesOwnEntryAtVersion12OrLater)
{
    struct Row {
        const char* reply;
        BOOL timecode;
    } rows[] = {
        {R"("CPU:0:1.0:1.50","ZU9:2:1.1:1.0")", FALSE},
        {R"("CPU:0:1.0:1.50","ZU9:2:1.2:1.0")", TRUE},
        {R"("CPU:0:1.0:1.50","ZU9:2:1.10:1.0")", TRUE},  // by number, not as text
        {R"("CPU:0:1.0:1.50","ZU9:2:2.0:1.0")", TRUE},
        {R"("CPU:0:1.0:1.50","ZU9:2:0.9:1.0")", FALSE},
        {R"("CPU:0:1.0:1.50","KU9:1:1.0:1.0","ZU9:3:1.1:1.0","ZU9:2:1.3:1.0")", TRUE},  // another slot's
        {R"("CPU:0:1.0:1.50","ZU9:3:1.1:1.0")", TRUE},  // no entry of its own
        {R"("CPU:0:1.0:1.50","ZU9:2:1.1)", FALSE},      // cut short after the version
        {R"("CPU:0:1.0:1.50","ZU9:2)", TRUE},           // cut short before it
        {R"("CPU:0:1.0:1.50",)", TRUE},
        {R"("ZU9:2:1.1:1.0")", TRUE},  // no CPU entry: nothing to walk from
        {"", TRUE},
    };
    for (const Row& row : rows) EXPECT_EQ(CZU9Doc::TimecodeFromOptions(row.reply, 2), row.timecode) << row.reply;
}

TEST(ZU9Keywords, SignalCodesAndTheFamilyTheOutputsSendTogether)
{
    EXPECT_EQ(CZU9Doc::SignalCode("HD1080_59I"), 14);
    EXPECT_EQ(CZU9Doc::SignalCode("CB75_OR"), 33);
    EXPECT_EQ(CZU9Doc::SignalCode("HD1080_50P"), 0);  // outside the table: black burst
    EXPECT_STREQ(CZU9Doc::SignalKeyword(15), "HD1080_60I");
    EXPECT_STREQ(CZU9Doc::SignalKeyword(99), "BB");

    struct Row {
        int standard[4];
        int signal[4];
        int family;
    } rows[] = {
        {{0, 1, 2, 0}, {0, 0, 0, 0}, HDCLOCK_SD},
        {{0, 3, 0, 0}, {0, 15, 0, 0}, HDCLOCK_74_25},
        {{3, 0, 3, 0}, {15, 0, 14, 0}, HDCLOCK_MIXED},
        {{3, 3, 0, 3}, {14, 20, 0, 25}, HDCLOCK_74_18},
    };
    for (const Row& row : rows) {
        CZU9Doc doc;
        for (int k = 0; k < 4; ++k) {
            doc.m_standard[k] = row.standard[k];
            doc.m_signal[k] = row.signal[k];
        }
        EXPECT_EQ(doc.OutputsClockFamily(), row.family);
    }
}

TEST(OutputTimingRows, OneLineOfEachStandardInWholeSampleSteps)
{
    struct Row {
        int standard, signal, lines, steps;
        double stepNs;
    } rows[] = {
        {0, 0, 525, 3432, 18.5185}, {1, 0, 1250, 3456, 18.5185}, {2, 0, 525, 3432, 18.5185},
        {7, 0, 525, 3432, 18.5185},  // any other code: NTSC's
        {3, 14, 562, 2200, 13.4546}, {3, 15, 562, 2200, 13.4680}, {3, 16, 562, 2640, 13.4680},
        {3, 17, 562, 2750, 13.4680}, {3, 18, 562, 2750, 13.4546}, {3, 19, 562, 2200, 13.4680},
        {3, 20, 562, 2200, 13.4546}, {3, 21, 562, 2640, 13.4680}, {3, 22, 562, 2750, 13.4680},
        {3, 23, 562, 2750, 13.4546}, {3, 24, 375, 1650, 13.4680}, {3, 25, 375, 1650, 13.4546},
        {3, 26, 375, 1980, 13.4680}, {3, 0, 562, 2200, 13.4546},  // not an HD code: 1080 59.94i's
    };
    for (const Row& row : rows) {
        const OutputTimingRow r = OutputTimingRowOf(row.standard, row.signal, OutputTimingRows::WithHd);
        EXPECT_EQ(r.lines, row.lines) << row.standard << "/" << row.signal;
        EXPECT_NEAR(r.step * 1e9, row.stepNs, 1e-4) << row.standard << "/" << row.signal;
        EXPECT_EQ(static_cast<int>(r.delay / r.step + 1e-6), row.steps) << row.standard << "/" << row.signal;
    }
    // Without the HD rows, HD sync is a code like any other.
    EXPECT_EQ(OutputTimingRowOf(3, 15, OutputTimingRows::SdOnly).lines, 525);
}

TEST_F(ZU9Test, ReadAsksThePeersFirstThenEveryOutputInOrder)
{
    StartZU9({{"SKN9", 1, "", ""}, {"NAV9", 3, "", ""}, {"YJQB9", 4, "", ""}},
             {Z("OUTP1:STAN", "HD1080_59I"), Z("OUTP2:STAN", "PAL"), Z("OUTP2:SIGN", "BB_NO_FREF"),
              Z("OUTP4:SIGN", "CB_SMPTE"), Z("SENS1:CORR:MDEL:VERT", "3"), Z("SENS1:CORR:MDEL:HOR", "1.5"),
              Z("OUTP1:TIMEC:SOUR", "COUN"), Z("OUTP1:TIMEC:OFFS", "-1,2,3,4"), Z("OUTP2:TIMEC:VIT1:STAT", "1"),
              Z("OUTP2:TIMEC:VIT1:LIN", "12"), Z("OUTP3:TIMEC:DROP:STAT", "0")});
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);

    // The peers' queries select those modules, so they come first; the NAV9 is not asked.
    const Lines expected = Join({{"INST:SEL \"SKN9:1\"", "OUTP3:STAN?", "INST:SEL \"YJQB9:4\"", "OUTP1:STAN?", kSelect,
                                  "*OPT?", "OUTP3:CONF?"},
                                 OutputRead(1, true), OutputRead(2, false), OutputRead(3, false), OutputRead(4, false)});
    EXPECT_EQ(inst->Log(), expected);

    CZU9Doc* doc = Doc();
    EXPECT_EQ(doc->m_skn9ClockFamily, HDCLOCK_SD);
    EXPECT_EQ(doc->m_nav9ClockFamily, HDCLOCK_SD);
    EXPECT_EQ(doc->m_yjqb9ClockFamily, HDCLOCK_74_18);
    EXPECT_EQ(doc->m_ykuz9ClockFamily, HDCLOCK_NO_YKUZ9);
    EXPECT_TRUE(doc->m_bTimecode);
    EXPECT_TRUE(doc->m_bSignalOption);
    EXPECT_EQ(doc->m_standard[0], kZU9StandardHdSync);
    EXPECT_EQ(doc->m_signal[0], 14);
    EXPECT_EQ(doc->m_standard[1], kZU9StandardPal);
    EXPECT_EQ(doc->m_signal[1], 2);
    EXPECT_EQ(doc->m_signal[3], 30);
    EXPECT_EQ(doc->m_lines[0], 3);
    EXPECT_DOUBLE_EQ(doc->m_horizontal[0], 1.5e-6);
    EXPECT_EQ(doc->m_timeSource[0], 2);
    EXPECT_EQ(std::string(doc->m_offset[0]), "-1,2,3,4");
    EXPECT_TRUE(doc->m_vitc1Enable[1]);
    EXPECT_EQ(doc->m_vitc1Line[1], 12);
    EXPECT_EQ(doc->m_vitc2Line[1], 16);
    EXPECT_FALSE(doc->m_dropFrame[2]);
    EXPECT_TRUE(doc->m_dropFrame[3]);

    // The pages show it; the window opens clean on its first tab.
    EXPECT_EQ(view->m_tab.GetItemCount(), 3);
    EXPECT_EQ(Text(Output(IDC_ZU9_FORMAT1)), "HD SYNC");
    EXPECT_EQ(Text(Output(IDC_ZU9_SIGNAL1)), "1080 59.94i");
    EXPECT_EQ(Text(Output(IDC_ZU9_SIGNAL2)), "Black Burst No Field REF");
    EXPECT_EQ(Text(Output(IDC_ZU9_SIGNAL4)), "SMPTE Color Bar");
    EXPECT_EQ(Text(Timing(1276)), "3");
    EXPECT_EQ(Text(Timing(1278)), "  1.5000");
    EXPECT_EQ(SpinRange(Timing(1277)), std::make_pair(-562, 562));
    EXPECT_EQ(Text(Timecode(1399)), "Program Time");
    EXPECT_EQ(Text(Timecode(1397)), " -1 : 02 : 03 : 04");
    EXPECT_FALSE(Timecode(1561)->IsWindowEnabled());  // HD sync has no VITC
    EXPECT_TRUE(Timecode(1565)->IsWindowEnabled());
    EXPECT_EQ(view->m_timecodePage.IsDlgButtonChecked(1565), (UINT)BST_CHECKED);
    EXPECT_TRUE(Timecode(1569)->IsWindowEnabled());
    EXPECT_EQ(Text(Timecode(1569)), "12");
    EXPECT_FALSE(Timecode(1570)->IsWindowEnabled());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
    EXPECT_TRUE(view->m_outputPage.IsWindowVisible());
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
    EXPECT_TRUE(drv.Boxes().empty());
}

// The Timecode tab needs a NAV9 module's time and a ZU9 that inserts it (version 1.2 or later);
// the page exists all the same and follows the refreshes.
TEST_F(ZU9Test, TimecodeTabOnlyWithANav9AndAModuleOf12OrLater)
{
    struct Row {
        const char* version;
        int tabs;
    } rows[] = {{"1.1", 2}, {"1.2", 3}, {"1.10", 3}, {"2.0", 3}};
    StartZU9({{"NAV9", 3, "", ""}});
    for (const Row& row : rows) {
        const int rule = inst->ScriptReply(rk950sim::Match::Line("*OPT?"),
                                           FormatC("\"CPU:0:1.0:1.50\",\"ZU9:1:1.1:1.0\",\"ZU9:2:%s:1.0\"", row.version));
        CZU9View* view = OpenZU9();
        ASSERT_NE(view, nullptr) << row.version;
        EXPECT_EQ(view->m_tab.GetItemCount(), row.tabs) << row.version;
        EXPECT_NE(view->m_timecodePage.GetSafeHwnd(), nullptr);
        drv.Click(view->GetDlgItem(kModuleOkId));
        inst->RemoveRule(rule);
    }
}

TEST_F(ZU9Test, WithoutANav9TheTimecodeTabIsMissing)
{
    StartZU9({}, {}, "2.0");
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_tab.GetItemCount(), 2);
    EXPECT_EQ(Doc()->m_nav9ClockFamily, HDCLOCK_NO_NAV9);
}

// Each edit on a page, and exactly the lines Apply then sends (an output whose standard was
// sent has its timing asked again for the Timing page).
TEST_F(ZU9Test, EditsAreSentByApplyInTheirFormats)
{
    struct Row {
        const char* what;
        std::function<void(ZU9Test&)> edit;
        Lines sent;
        bool posts = false;  // the frame resets and the module's clock are told to the others
    } rows[] = {
        {"lines", [](ZU9Test& t) { t.Retype(t.Timing(1276), "3"); }, {"SENS1:CORR:MDEL:VERT 3.0"}},
        {"delay in whole sample steps",
         [](ZU9Test& t) { t.Retype(t.Timing(1282), "1.5"); },
         {"SENS2:CORR:MDEL:HOR 1.50000000"}},
        {"delay rounded to a step",
         [](ZU9Test& t) { t.Retype(t.Timing(1278), "10"); },
         {"SENS1:CORR:MDEL:HOR 10.00000000"}},
        {"HD sync: the format is one STAN line",
         [](ZU9Test& t) {
             t.Pick(t.Output(IDC_ZU9_FORMAT2), "HD SYNC");
             t.Pick(t.Output(IDC_ZU9_SIGNAL2), "1080 60i");
         },
         Join({{"OUTP2:STAN HD1080_60I"}}),
         true},
        {"signal", [](ZU9Test& t) { t.Pick(t.Output(IDC_ZU9_SIGNAL3), "75% Color Bar"); }, {"OUTP3:SIGN CB75PER"}, true},
        {"source", [](ZU9Test& t) { t.Pick(t.Timecode(1513), "Program Time"); }, {"OUTP4:TIMEC:SOUR COUN"}},
        {"offset minutes of Black 3",
         [](ZU9Test& t) {
             t.drv.SetFocus(t.Timecode(1511));
             t.drv.PressKey(VK_RIGHT);
             t.drv.TypeKeys("5");
         },
         {"OUTP3:TIMEC:OFFS  0, 5, 0, 0"}},
        {"VITC1 on", [](ZU9Test& t) { t.drv.Click(t.Timecode(1561)); }, {"OUTP1:TIMEC:VIT1:STAT 1"}},
        {"VITC2 line", [](ZU9Test& t) { t.Retype(t.Timecode(1576), "18"); }, {"OUTP4:TIMEC:VIT2:LIN 18"}},
        {"drop frame off", [](ZU9Test& t) { t.drv.Click(t.Timecode(1680)); }, {"OUTP3:TIMEC:DROP:STAT 0"}},
    };
    StartZU9({{"NAV9", 3, "", ""}}, {Z("OUTP4:TIMEC:VIT2:STAT", "1")});
    for (const Row& row : rows) {
        CZU9View* view = OpenZU9();
        ASSERT_NE(view, nullptr) << row.what;
        row.edit(*this);
        Lines expected = Framed(row.sent);
        if (std::string(row.what).rfind("HD sync", 0) == 0) expected = Join({expected, Reread(2)});
        Posted(WM_FRAME_RESET_CHANGED);
        Posted(WM_ZU9_CLOCK_CHANGED);
        EXPECT_EQ(Apply(), expected) << row.what;
        EXPECT_EQ(Posted(WM_FRAME_RESET_CHANGED).size(), row.posts ? 1u : 0u) << row.what;
        EXPECT_EQ(Posted(WM_ZU9_CLOCK_CHANGED).size(), row.posts ? 1u : 0u) << row.what;
        EXPECT_FALSE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled()) << row.what;
        EXPECT_FALSE(Doc()->IsModified()) << row.what;
        drv.Click(view->GetDlgItem(kModuleOkId));
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(ZU9Test, CancelDropsPendingChangesWithoutAQuestion)
{
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    Retype(Timing(1276), "7");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
    inst->ClearLog();
    drv.Click(view->GetDlgItem(kModuleCancelId));
    EXPECT_EQ(Doc(), nullptr);  // closed at once
    EXPECT_TRUE(inst->Log().empty());
}

// A new HD format is weighed against the peers' clocks (YJQB9, SKN9, YKUZ9) and against the
// module's other HD outputs; the question names the clock of the other side.
TEST_F(ZU9Test, RefusedFormatChangeLeavesDocumentAndTimingAsTheyWere)
{
    StartZU9({{"YJQB9", 4, "", ""}}, {Z("OUTP2:SIGN", "BB_NO_FREF"), Z("SENS2:CORR:MDEL:VERT", "1000")});
    inst->SetState(4, "OUTP1:STAN", "HD1080_60I");
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    CZU9Doc* doc = Doc();
    ASSERT_EQ(doc->m_yjqb9ClockFamily, HDCLOCK_74_25);

    // HD sync offers 1080 59.94i first, a 74.18 MHz format.
    drv.ExpectBox(kHd7425Question, IDNO, MB_ICONWARNING, MB_YESNO);
    Pick(Output(IDC_ZU9_FORMAT2), "HD SYNC");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Text(Output(IDC_ZU9_FORMAT2)), "PAL");
    EXPECT_EQ(Text(Output(IDC_ZU9_SIGNAL2)), "Black Burst No Field REF");
    // The HD limits (562 lines) never reached the Timing page: nothing clamped, nothing pending.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_lines[1], 1000);
    EXPECT_FALSE(doc->m_linesDirty[1]);
    EXPECT_EQ(Text(Timing(1280)), "1000");

    drv.ExpectBox(kHd7425Question, IDYES, MB_ICONWARNING, MB_YESNO);
    Pick(Output(IDC_ZU9_FORMAT2), "HD SYNC");
    EXPECT_EQ(doc->m_standard[1], kZU9StandardHdSync);
    EXPECT_EQ(doc->m_signal[1], 14);
    EXPECT_EQ(doc->m_lines[1], 562);  // clamped into the new limits and reported
    EXPECT_EQ(SpinRange(Timing(1281)), std::make_pair(-562, 562));
    EXPECT_EQ(Apply(), Join({Framed({"OUTP2:STAN HD1080_59I", "SENS2:CORR:MDEL:VERT 562.0"}), Reread(2)}));
    EXPECT_FALSE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
}

TEST_F(ZU9Test, OtherHdOutputsDecideAndTheFocusAfterTheQuestionIsSkippedOnce)
{
    StartZU9({}, {Z("OUTP1:STAN", "HD1080_60I"), Z("OUTP3:STAN", "HD1080_60I")});
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    CDlgZU9Output& page = view->m_outputPage;

    // BLACK 3 to 720 59.94p (74.18 MHz) against BLACK 1 at 1080 60i (74.25 MHz): refused.
    drv.ExpectBox(kHd7425Question, IDNO, MB_ICONWARNING, MB_YESNO);
    Pick(Output(IDC_ZU9_SIGNAL3), "720 59.94p");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    // The focus that came back from the box did not take the refused entry as the one in force.
    EXPECT_EQ(Text(Output(IDC_ZU9_SIGNAL3)), "1080 60i");
    EXPECT_EQ(page.m_signalSel[2], 1);
    EXPECT_FALSE(page.m_skipSignalFocus[2]);
    EXPECT_FALSE(Doc()->IsModified());

    // BLACK 1 to 1080 59.94i against BLACK 3 at 60i: the question names 74.25 MHz; Yes reports.
    drv.ExpectBox(kHd7425Question, IDYES, MB_ICONWARNING, MB_YESNO);
    Pick(Output(IDC_ZU9_SIGNAL1), "1080 59.94i");
    EXPECT_EQ(Doc()->m_signal[0], 14);
    // And now BLACK 3 to 1080 50i (74.25) against BLACK 1 at 59.94i: 74.18 MHz named.
    drv.ExpectBox(kHd7418Question, IDYES, MB_ICONWARNING, MB_YESNO);
    Pick(Output(IDC_ZU9_SIGNAL3), "1080 50i");
    EXPECT_EQ(Doc()->m_signal[2], 16);
    EXPECT_EQ(Apply(), Join({Framed({"OUTP1:STAN HD1080_59I", "OUTP3:STAN HD1080_50I"})}));
}

TEST_F(ZU9Test, SignalListsFollowStandardAndOption)
{
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ComboTexts(Output(IDC_ZU9_SIGNAL1)).size(), 2u);
    EXPECT_EQ(ComboTexts(Output(IDC_ZU9_SIGNAL3)).size(), 9u);
    EXPECT_EQ(ComboTexts(Output(IDC_ZU9_SIGNAL4)).size(), 9u);

    // BLACK 1 with field reference to PAL: PAL has no such entry, black burst stands in and is
    // reported after the standard.
    Pick(Output(IDC_ZU9_SIGNAL1), "Black Burst with Field REF");
    Pick(Output(IDC_ZU9_FORMAT1), "PAL");
    EXPECT_EQ(Text(Output(IDC_ZU9_SIGNAL1)), "Black Burst");
    EXPECT_EQ(Apply(), Join({Framed({"OUTP1:STAN PAL", "OUTP1:SIGN BB"}), Reread(1)}));
    drv.Click(view->GetDlgItem(kModuleOkId));

    // Without the signal option BLACK 3 and 4 offer black burst only.
    inst->SetState(2, "OUTP3:CONF", "0");
    ASSERT_NE(OpenZU9(), nullptr);
    EXPECT_EQ(ComboTexts(Output(IDC_ZU9_SIGNAL3)), (std::vector<std::string>{"Black Burst", "Black Burst with Field REF"}));
}

TEST_F(ZU9Test, TimingEditsAreCheckedAgainstTheStandardsLimits)
{
    StartZU9({}, {Z("SENS2:CORR:MDEL:VERT", "1000"), Z("SENS1:CORR:MDEL:HOR", "-0.018518")});
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    CZU9Doc* doc = Doc();
    EXPECT_EQ(SpinRange(Timing(1277)), std::make_pair(-525, 525));
    EXPECT_EQ(SpinRange(Timing(1279)), std::make_pair(-3432, 3432));  // 3432.0004 steps, cut
    EXPECT_EQ(SpinRange(Timing(1281)), std::make_pair(-1250, 1250));  // PAL
    EXPECT_EQ(SpinRange(Timing(1283)), std::make_pair(-3456, 3456));

    // Lines: both ends included; a value outside brings the box and the stored value back.
    PasteOver(Timing(1276), "-525");
    EXPECT_EQ(doc->m_lines[0], -525);
    drv.ExpectBox("Vertical lines must be within\n-525 to 525.", IDOK, MB_ICONWARNING);
    PasteOver(Timing(1276), "-526");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Text(Timing(1276)), "-525");
    EXPECT_EQ(doc->m_lines[0], -525);

    // Delay: rounded to whole 1/54 MHz steps; the limits in the box each in eight places.
    drv.ExpectBox("Horizontal delay must be within\n-63.5556 to  63.5556 [usec].", IDOK, MB_ICONWARNING);
    PasteOver(Timing(1278), "64");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    PasteOver(Timing(1278), "63.56");
    EXPECT_NEAR(doc->m_horizontal[0], 3432 / 54e6, 1e-15);
    EXPECT_EQ(SpinPos(Timing(1279)), 3432);
    EXPECT_EQ(Text(Timing(1278)), "63.56");  // shown as typed until the edit loses the focus
    drv.SetFocus(Timing(1276));
    EXPECT_EQ(Text(Timing(1278)), " 63.5556");

    // The delay spin writes its steps as microseconds; the change is stored and reported.
    drv.ClickSpin(Timing(1283), false);
    EXPECT_EQ(Text(Timing(1282)), " -0.0185");
    EXPECT_NEAR(doc->m_horizontal[1], -1 / 54e6, 1e-15);
    drv.ClickSpin(Timing(1283), false);
    EXPECT_EQ(Text(Timing(1282)), " -0.0370");
    EXPECT_NEAR(doc->m_horizontal[1], -2 / 54e6, 1e-15);

    // PAL to NTSC with 1000 lines stored: clamped to 525 and reported before the new ranges show.
    Pick(Output(IDC_ZU9_FORMAT2), "NTSC");
    EXPECT_EQ(doc->m_lines[1], 525);
    EXPECT_TRUE(doc->m_linesDirty[1]);
    EXPECT_EQ(Text(Timing(1280)), "525");
    EXPECT_EQ(SpinRange(Timing(1281)), std::make_pair(-525, 525));
    EXPECT_EQ(Apply(), Join({Framed({"SENS1:CORR:MDEL:VERT -525.0", "SENS1:CORR:MDEL:HOR 63.55555556",
                                     "OUTP2:STAN NTSC", "OUTP2:SIGN BB", "SENS2:CORR:MDEL:VERT 525.0",
                                     "SENS2:CORR:MDEL:HOR -0.03703704"}),
                             Reread(2)}));
}

// The VITC lines: PAL 6 to 22, NTSC 10 to 20; one or two typed digits of a longer line are not
// checked yet.
TEST_F(ZU9Test, VitcLinesAreCheckedByTheOutputsStandard)
{
    struct Row {
        int output;  // 0 NTSC, 1 PAL
        const char* typed;
        const char* box;  // nullptr: accepted
        int stored;
    } rows[] = {
        {0, "15", nullptr, 15},
        {0, "3", "VITC for NTSC must be within lines \n10 to 20.", 14},
        {0, "6", "VITC for NTSC must be within lines \n10 to 20.", 14},
        {0, "21", "VITC for NTSC must be within lines \n10 to 20.", 14},
        {1, "6", nullptr, 6},
        {1, "21", nullptr, 21},
        {1, "23", "VITC for PAL must be within lines\n6 to 22.", 14},
        {0, "2", nullptr, 14},  // too short to tell: neither checked nor reported
        {0, "1\"5", "Can not enter \" and ' character", 15},  // the line without the quote is taken
    };
    StartZU9({{"NAV9", 3, "", ""}}, {Z("OUTP1:TIMEC:VIT1:STAT", "1"), Z("OUTP2:TIMEC:VIT1:STAT", "1")});
    const int lineIds[] = {1562, 1569};
    for (const Row& row : rows) {
        CZU9View* view = OpenZU9();
        ASSERT_NE(view, nullptr);
        if (row.box) drv.ExpectBox(row.box, IDOK, MB_ICONWARNING);
        drv.SetFocus(Timecode(lineIds[row.output]));
        drv.PressKey('A', false, true);
        drv.TypeKeys(row.typed);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u) << row.typed;
        EXPECT_EQ(Doc()->m_vitc1Line[row.output], row.stored) << row.output << " " << row.typed;
        if (row.box) {
            EXPECT_EQ(Text(Timecode(lineIds[row.output])), std::to_string(row.stored)) << row.typed;
        }
        Doc()->SetModifiedFlag(FALSE);
        drv.Click(view->GetDlgItem(kModuleOkId));
    }
}

// The timing of an output whose standard was sent cannot be read again: the link reports why, and
// the Timing page and the document keep the timing they had.
TEST_F(ZU9Test, FailedTimingRereadKeepsTheTimingPage)
{
    StartZU9({}, {Z("SENS2:CORR:MDEL:VERT", "7")});
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    Pick(Output(IDC_ZU9_FORMAT2), "HD SYNC");
    Pick(Output(IDC_ZU9_SIGNAL2), "1080 60i");
    inst->Withhold(rk950sim::Match::Line("SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?"));
    drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
    drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    EXPECT_EQ(Apply(), Join({Framed({"OUTP2:STAN HD1080_60I"}), Reread(2)}));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Text(Timing(1280)), "7");
    EXPECT_EQ(Doc()->m_lines[1], 7);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ZU9Test, HdSyncHasNoVitcUntilTheOutputIsSdAgain)
{
    StartZU9({{"NAV9", 3, "", ""}}, {Z("OUTP1:STAN", "HD1080_50I"), Z("OUTP1:TIMEC:VIT2:STAT", "1")});
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    for (int id : {1561, 1563, 1562, 1564}) EXPECT_FALSE(Timecode(id)->IsWindowEnabled()) << id;
    EXPECT_EQ(view->m_timecodePage.IsDlgButtonChecked(1563), (UINT)BST_UNCHECKED);
    EXPECT_TRUE(Doc()->m_vitc2Enable[0]);  // the document keeps its switch

    Pick(Output(IDC_ZU9_FORMAT1), "NTSC");
    EXPECT_TRUE(Timecode(1563)->IsWindowEnabled());
    EXPECT_EQ(view->m_timecodePage.IsDlgButtonChecked(1563), (UINT)BST_CHECKED);
    EXPECT_TRUE(Timecode(1564)->IsWindowEnabled());
    EXPECT_FALSE(Timecode(1562)->IsWindowEnabled());
}

// What the instrument tells is taken within bounds: a peer whose standard the editor does not
// know leaves its family unknown and the window opens, an offset text is cut at 259 characters.
TEST_F(ZU9Test, UnknownPeerFamilyAndLongTextsDoNotKeepTheWindowShut)
{
    StartZU9({{"SKN9", 1, "", ""}}, {Z("OUTP1:TIMEC:OFFS", std::string(300, '1').c_str())});
    inst->SetState(1, "OUTP3:STAN", "HD1080_50P");
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Doc()->m_skn9ClockFamily, HDCLOCK_UNKNOWN);
    EXPECT_EQ(Doc()->m_offset[0].GetLength(), kZU9OffsetMax);
}

// A time-code query that cannot be sent names itself in a box without an icon (after the link's
// own boxes); the window does not open.
TEST_F(ZU9Test, FailedTimecodeQueryIsNamedInABoxWithoutIcon)
{
    StartZU9();
    inst->CloseOn(rk950sim::Match::Line("OUTP2:TIMEC:SOUR?"));
    std::vector<std::string> named;
    drv.SetBoxHandler([&](const MessageBoxRequest& box) {
        const std::string text = box.text.GetString();
        if (text == "Connection closed by foreign host.") return IDOK;
        EXPECT_EQ(box.iconNamed, 0u) << text;
        named.push_back(text);
        return IDOK;
    });
    EXPECT_EQ(OpenZU9(), nullptr);
    // Which query is the first that cannot be sent depends on when the closed socket tells.
    ASSERT_EQ(named.size(), 1u);
    const std::vector<std::string> names = {"Failed OUTP2:TIMEC:OFFS?", "OUTP2:TIMEC:VIT1:STAT?",
                                            "OUTP2:TIMEC:VIT2:STAT?", "Failed OUTP2:TIMEC:VIT1:LIN?"};
    EXPECT_NE(std::find(names.begin(), names.end(), named[0]), names.end()) << named[0];
}

// A reply lost to a time-out ends the read, also one the read could go on without (an unknown
// time-code source keeps the one held): no window shows a setting it never got. (The late replies
// are dropped when they come, so the queries after them get their own.)
TEST_F(ZU9Test, RepliesLostToATimeOutOpenNoWindow)
{
    // Late by far more real time than the fake clock's grace before a time-out.
    constexpr auto kLate = std::chrono::milliseconds(4000);
    StartZU9({{"NAV9", 3, "", ""}});
    const int source = inst->DelayReply(rk950sim::Match::Line("OUTP1:TIMEC:SOUR?"), kLate);
    drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
    drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    drv.ExpectBox("Failed OUTP1:TIMEC:OFFS?", IDOK);  // the time-code queries name their own
    EXPECT_EQ(OpenZU9(), nullptr);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    inst->RemoveRule(source);

    inst->DelayReply(rk950sim::Match::Line("OUTP2:STAN?"), kLate);
    drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
    drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    EXPECT_EQ(OpenZU9(), nullptr);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

// The other modules' clocks reach the view by the main frame's relay; the view keeps each in its
// document, and a send of an HD format tells the others the module's new clock.
TEST_F(ZU9Test, PeerClocksAreKeptAndTheOwnClockIsRelayedAfterASend)
{
    struct Row {
        UINT message;
        int CZU9Doc::*member;
    } rows[] = {{WM_SKN9_CLOCK_CHANGED, &CZU9Doc::m_skn9ClockFamily},
                {WM_NAV9_CLOCK_CHANGED, &CZU9Doc::m_nav9ClockFamily},
                {WM_YJQB9_CLOCK_CHANGED, &CZU9Doc::m_yjqb9ClockFamily},
                {WM_YKUZ9_CLOCK_CHANGED, &CZU9Doc::m_ykuz9ClockFamily}};
    StartZU9({{"SKN9", 1, "", ""}});
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    for (const Row& row : rows) {
        view->SendMessage(row.message, HDCLOCK_74_18, 0);
        EXPECT_EQ(Doc()->*row.member, HDCLOCK_74_18) << row.message;
    }
    EXPECT_FALSE(Doc()->IsModified());
    for (const Row& row : rows) view->SendMessage(row.message, HDCLOCK_SD, 0);

    // The SKN9 window learns the ZU9's new family from the relay.
    drv.Command(ID_OPEN_SLOT1);
    auto* skn9 = dynamic_cast<CSKN9Doc*>(Frame()->m_pSlotDoc[0]);
    ASSERT_NE(skn9, nullptr);
    EXPECT_EQ(skn9->m_zu9ClockFamily, HDCLOCK_SD);
    Pick(Output(IDC_ZU9_FORMAT2), "HD SYNC");
    Pick(Output(IDC_ZU9_SIGNAL2), "1080 60i");
    drv.Click(view->GetDlgItem(kModuleApplyId));
    drv.Pump();
    EXPECT_EQ(skn9->m_zu9ClockFamily, HDCLOCK_74_25);
}

// The spins of an HD sync output follow its format: ± the format's lines, and ± one line in
// whole samples of its clock.
TEST_F(ZU9Test, TimingSpinsFollowEveryHdFormat)
{
    struct Row {
        const char* format;
        int lines, steps;
    } rows[] = {{"1080 59.94i", 562, 2200}, {"1080 60i", 562, 2200},    {"1080 50i", 562, 2640},
                {"1080 24sF", 562, 2750},   {"1080 23.98sF", 562, 2750}, {"1080 30p", 562, 2200},
                {"1080 29.97p", 562, 2200}, {"1080 25p", 562, 2640},    {"1080 24p", 562, 2750},
                {"1080 23.98p", 562, 2750}, {"720 60p", 375, 1650},      {"720 59.94p", 375, 1650},
                {"720 50p", 375, 1980}};
    StartZU9({}, {Z("OUTP4:STAN", "HD1080_59I")});
    ASSERT_NE(OpenZU9(), nullptr);
    for (const Row& row : rows) {
        Pick(Output(IDC_ZU9_SIGNAL4), row.format);
        EXPECT_EQ(SpinRange(Timing(1289)), std::make_pair(-row.lines, row.lines)) << row.format;
        EXPECT_EQ(SpinRange(Timing(1291)), std::make_pair(-row.steps, row.steps)) << row.format;
    }
}

// The SKN9 window end to end: the read, page edits and the lines Apply sends, the re-reads
// after Apply, the limits of the timings, the HD clock question and the clock relays.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "editor/digital/YJQB9Doc.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "skn9_fixture.h"

namespace {
using State = std::vector<rk950sim::StateValue>;

// The slot is fixed to 2 here. Values for a peer module are written out with their own slot
// instead, as in {3, "OUTP1:STAN", "HD1080_59I"}.
rk950sim::StateValue S(const char* header, const char* value)
{
    return SKN9Test::Skn9(header, value);
}

const char* kSelect = "INST:SEL \"SKN9:2\"";
const Lines kGenlockReread = {kSelect, "SOUR:CORR:MDEL:VERT?;HOR?"};
// The number n counts from 1 as in the instrument's headers, while the document's arrays count
// from 0: OutputReread(3) belongs to m_output[2].
Lines OutputReread(int n)
{
    return {kSelect, FormatC("SENS%d:CORR:MDEL:VERT?;:SENS%d:CORR:MDEL:HOR?", n, n)};
}
// Every part keeps its own select line, so two re-reads in a row select the module twice, just as
// the log shows them.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The module's own defaults, put back between the rows of a table.
const State kDefaults = {S("INP:SOUR", "INT"),          S("INP:SEL", "REF"),
                         S("INP:REF:STAN", "NBUR"),     S("INP:REF:HDSY", "HD1080_59I"),
                         S("INP:LLOS:ACT", "INT"),      S("INP:CWAV:FRAM", "0.000"),
                         S("SOUR:CORR:MDEL:VERT", "0"), S("SOUR:CORR:MDEL:HOR", "0.0000"),
                         S("OUTP1:STAN", "NTSC"),       S("OUTP1:SIGN", "BB"),
                         S("OUTP2:STAN", "PAL"),        S("OUTP2:SIGN", "BB"),
                         S("OUTP3:STAN", "BB"),         S("SENS1:CORR:MDEL:VERT", "0"),
                         S("SENS1:CORR:MDEL:HOR", "0.0000"), S("SENS2:CORR:MDEL:VERT", "0"),
                         S("SENS2:CORR:MDEL:HOR", "0.0000"),
                         S("SENS3:CORR:MDEL:VERT", "0"), S("SENS3:CORR:MDEL:HOR", "0.0000")};

// Both bounds are preset to 0, so a missing control or one of another class reads as the range 0
// to 0 and fails the comparisons that follow instead of leaving them with undefined values.
void Range(CWnd* spin, int& lower, int& upper)
{
    lower = upper = 0;
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(spin)) s->GetRange(lower, upper);
}
}  // namespace

// Lets a test run a whole table of cases against one instrument. Reopen closes the window of the
// previous row, resets the module's state and opens a new window, so that no pending edit or
// stored value passes from one row to the next.
class SKN9Window : public SKN9Test {
protected:
    // A fresh window on the defaults and the given values.
    CSKN9View* Reopen(const State& state)
    {
        // The order matters: the old window goes first, with its modified flag cleared so that the
        // last row's edits are not left pending, then the state is written, and the window opens
        // last because it reads the instrument while opening. A test that needs peers must call
        // StartSKN9 itself beforehand, since an instrument started here has none.
        if (!inst) StartSKN9();
        if (CSKN9Doc* doc = Doc()) {
            doc->SetModifiedFlag(FALSE);
            drv.Click(View(), kModuleOkId);
        }
        for (const auto& v : kDefaults) inst->SetState(v.slot, v.header, v.value);
        // Written after the defaults, so a row's value wins: a row that gives OUTP3:STAN replaces
        // the default BB, and a row that gives nothing runs on the defaults alone.
        for (const auto& v : state) inst->SetState(v.slot, v.header, v.value);
        return OpenSKN9();
    }
    std::string Shown(CWnd* wnd) { return Text(wnd); }
};

TEST_F(SKN9Window, ReadAsksThePeersFirstThenTheModulesGroupsInOrder)
{
    // The values are chosen away from the defaults wherever the checks below look at them, so a
    // field that was not read would show. The HD sync format is given in lower case on purpose,
    // and the horizontal values are in microseconds.
    StartSKN9({{"ZU9", 3, "", ""}, {"YJQB9", 4, "", ""}},
              {S("INP:SOUR", "EXT"), S("INP:SEL", "REF"), S("INP:REF:STAN", "HDSY"), S("INP:REF:HDSY", "hd720_50p"),
               S("SOUR:CORR:MDEL:VERT", "12"), S("SOUR:CORR:MDEL:HOR", "-1.5"), S("INP:CWAV:FRAM", "6.25"),
               S("INP:LLOS:ACT", "STA"), S("OUTP1:STAN", "NTSC_NSU"), S("OUTP1:SIGN", "BB_FREF"),
               S("OUTP2:STAN", "HDSY"), S("OUTP3:STAN", "HD720_50P"), S("SENS3:CORR:MDEL:VERT", "-100"),
               S("SENS3:CORR:MDEL:HOR", "3.2")});
    CSKN9View* view = OpenSKN9();
    ASSERT_NE(view, nullptr);
    // No NAV9 or YKUZ9 is installed: neither is asked.
    const Lines expected = {"INST:SEL \"ZU9:3\"",
                            "OUTP1:STAN?",
                            "OUTP2:STAN?",
                            "OUTP3:STAN?",
                            "OUTP4:STAN?",
                            "INST:SEL \"YJQB9:4\"",
                            "OUTP1:STAN?",
                            kSelect,
                            "INP:SOUR?",
                            "INP:SEL?",
                            "INP:REF:STAN?",
                            kSelect,
                            "INP:REF:HDSY?",
                            "SOUR:CORR:MDEL:VERT?;HOR?",
                            "INP:CWAV:FRAM?;:INP:LLOS:ACT?",
                            "OUTP1:STAN?;:OUTP1:SIGN?",
                            "OUTP2:STAN?;:OUTP2:SIGN?",
                            "OUTP3:STAN?",
                            "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?",
                            "SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?",
                            "SENS3:CORR:MDEL:VERT?;:SENS3:CORR:MDEL:HOR?"};
    // The whole log is compared, so an extra query fails the test as well as a missing one. The
    // second select line comes with the query for the HD sync format, which is a read of its own
    // that Apply repeats in the same form. Output 3 is asked for its standard alone, as it has no
    // signal setting.
    EXPECT_EQ(inst->Log(), expected);

    CSKN9Doc* doc = Doc();
    EXPECT_EQ(doc->m_zu9ClockFamily, HDCLOCK_SD);
    EXPECT_EQ(doc->m_nav9ClockFamily, HDCLOCK_NO_NAV9);
    EXPECT_EQ(doc->m_yjqb9ClockFamily, HDCLOCK_74_18);
    EXPECT_EQ(doc->m_ykuz9ClockFamily, HDCLOCK_NO_YKUZ9);
    EXPECT_EQ(doc->m_source, SKN9_SOURCE_HD_SYNC);
    EXPECT_EQ(doc->m_hdSyncFormat, 12);  // the format's letter case does not matter
    EXPECT_EQ(doc->m_genlockLines, 12);
    // The instrument speaks in microseconds and the document keeps seconds, so -1.5 arrives as
    // -1.5e-6.
    EXPECT_DOUBLE_EQ(doc->m_genlockHorizontal, -1.5e-6);
    EXPECT_DOUBLE_EQ(doc->m_frameResetRate, 6.25);
    EXPECT_EQ(doc->m_lockLossAction, 1);
    EXPECT_EQ(doc->m_output[0].m_standard, 2);
    EXPECT_EQ(doc->m_output[0].m_signal, 1);
    EXPECT_EQ(doc->m_output[1].m_standard, kSKN9StandardHdSync);
    // HD720_50P is entry 18 among the output standards but entry 12 among the HD sync formats
    // above. The two lists are numbered separately, and an index must not be carried from one to
    // the other.
    EXPECT_EQ(doc->m_output[2].m_standard, 18);
    EXPECT_EQ(doc->m_output[2].m_lines, -100);
    EXPECT_DOUBLE_EQ(doc->m_output[2].m_horizontal, 3.2e-6);

    // The pages show it; nothing is pending, so the window opens clean.
    EXPECT_EQ(Shown(Genlock(IDC_SKN9_SOURCE)), "HD SYNC");
    EXPECT_EQ(view->m_genlockPage.IsDlgButtonChecked(IDC_SKN9_STAY_CURRENT), (UINT)BST_CHECKED);
    EXPECT_EQ(Shown(Genlock(IDC_SKN9_FRAME_RESET)), "6.250 Hz : PAL and 50 Hz group");
    // The rate is shown although the source is HD sync, but it can be changed only while the
    // source is CW.
    EXPECT_FALSE(Genlock(IDC_SKN9_FRAME_RESET)->IsWindowEnabled());
    EXPECT_EQ(Shown(Genlock(IDC_SKN9_LINES)), "12");
    // -1.5 us is exactly 81 periods of 1/54 MHz, so nothing is left for the fine part. The leading
    // blanks belong to the expected text, because the fields are written in a fixed width.
    EXPECT_EQ(Shown(Genlock(IDC_SKN9_COARSE)), " -1.5000");
    EXPECT_EQ(Shown(Genlock(IDC_SKN9_FINE)), "  0.00");
    EXPECT_EQ(Shown(Output(IDC_SKN9_FORMAT1)), "NTSC No Setup");
    EXPECT_EQ(Shown(Output(IDC_SKN9_SIGNAL1)), "Black Burst with Field REF");
    EXPECT_EQ(Shown(Output(IDC_SKN9_FORMAT2)), "HD SYNC (SAME AS BLACK3)");
    // With HD sync on output 2 there is no signal to choose: the list is emptied and switched off
    // together with its label, and the output's row on the Timing page (1017 is its lines field)
    // is off too.
    EXPECT_TRUE(ComboTexts(Output(IDC_SKN9_SIGNAL2)).empty());
    EXPECT_FALSE(Output(IDC_SKN9_SIGNAL2)->IsWindowEnabled());
    EXPECT_FALSE(Output(IDC_SKN9_SIGNAL2_LABEL)->IsWindowEnabled());
    EXPECT_EQ(Shown(Output(IDC_SKN9_FORMAT3)), "720 50p");
    EXPECT_FALSE(Timing(1017)->IsWindowEnabled());
    EXPECT_EQ(Shown(Timing(1018)), "-100");
    // 3.2 us: 238 periods of 1/74.25 MHz and -5.4 ns.
    EXPECT_EQ(Shown(Timing(1015)), "  3.2054");
    // 3.2 us is 237.6 periods. The split goes to the nearest whole number, 238, and not to the one
    // below, which is why the fine part comes out negative.
    EXPECT_EQ(Shown(Timing(1149)), " -5.40");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
    EXPECT_TRUE(view->m_genlockPage.IsWindowVisible());
    EXPECT_FALSE(view->m_timingPage.IsWindowVisible());
    // Each wait cursor that was set during the read has been taken back.
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
    EXPECT_TRUE(drv.Boxes().empty());
}

// The NAV9 and YKUZ9 families are read into the document as well (the YKUZ9 by its own list of
// standards), in place of the absence codes the document starts with.
TEST_F(SKN9Window, ReadStoresTheNav9AndYkuz9Families)
{
    // The three NAV9 outputs carry different formats of one clock family, 59.94 and 29.97 Hz, so
    // the family is a single one, 74.18. The YKUZ9 standard is given by its own keyword and
    // belongs to 74.25.
    StartSKN9({{"NAV9", 3, "1.3", "1.5"}, {"YKUZ9", 4, "", ""}},
              {{3, "OUTP1:STAN", "HD1080_59I"}, {3, "OUTP2:STAN", "HD720_59P"}, {3, "OUTP3:STAN", "HD1080_29P"},
               {4, "OUTP1:STAN", "TK1080_25SF"}});
    ASSERT_NE(OpenSKN9(), nullptr);
    CSKN9Doc* doc = Doc();
    // With no ZU9 and no YJQB9 installed these two stay at FAILED and UNKNOWN. NAV9 and YKUZ9 have
    // codes of their own for a missing module, which the first test checks.
    EXPECT_EQ(doc->m_zu9ClockFamily, HDCLOCK_FAILED);
    EXPECT_EQ(doc->m_nav9ClockFamily, HDCLOCK_74_18);
    EXPECT_EQ(doc->m_yjqb9ClockFamily, HDCLOCK_UNKNOWN);
    EXPECT_EQ(doc->m_ykuz9ClockFamily, HDCLOCK_74_25);
    const Lines log = inst->Log();
    // Stops the test before begin() + 7 could run past the end of a shorter log.
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(Lines(log.begin(), log.begin() + 7), (Lines{"INST:SEL \"NAV9:3\"", "OUTP1:STAN?", "OUTP2:STAN?",
                                                         "OUTP3:STAN?", "INST:SEL \"YKUZ9:4\"", "OUTP1:STAN?",
                                                         kSelect}));
}

// The source is read at up to three levels; the internal source has no timing to ask for.
TEST_F(SKN9Window, ReadTellsTheSourceByItsThreeLevels)
{
    struct Row {
        const char *sour, *sel, *stan;
        int source;
        bool timingAsked;
    };
    // Each level matters only if the one before leads to it. INT gives source 0 although CW and
    // NBUR are stored below it, and EXT with CW gives source 7 whatever the reference standard
    // says. Only EXT with REF goes on to the third level.
    const std::vector<Row> rows = {
        {"INT", "CW", "NBUR", 0, false},  {"EXT", "CW", "NBUR", 7, true},  {"EXT", "REF", "NBUR", 1, true},
        {"EXT", "REF", "PBUR", 2, true},  {"EXT", "REF", "N318M", 3, true}, {"EXT", "REF", "PSYN", 4, true},
        {"EXT", "REF", "NSYN", 5, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.sour) + " " + row.sel + " " + row.stan);
        // 7 lines are stored for the internal row too. That the document then holds 0 shows the
        // value was not asked for, and not merely that it was zero.
        ASSERT_NE(Reopen({S("INP:SOUR", row.sour), S("INP:SEL", row.sel), S("INP:REF:STAN", row.stan),
                          S("SOUR:CORR:MDEL:VERT", "7")}),
                  nullptr);
        EXPECT_EQ(Doc()->m_source, row.source);
        const Lines log = inst->Log();
        EXPECT_EQ(std::count(log.begin(), log.end(), "SOUR:CORR:MDEL:VERT?;HOR?"), row.timingAsked ? 1 : 0);
        EXPECT_EQ(Doc()->m_genlockLines, row.timingAsked ? 7 : 0);
        // These controls belong to any external source, CW included, whereas the frame reset below
        // is for CW alone.
        for (int id : {IDC_SKN9_LINES, IDC_SKN9_GO_INTERNAL, IDC_SKN9_TIMING_GROUP}) {
            EXPECT_EQ(Genlock(id)->IsWindowEnabled() != FALSE, row.source != 0) << id;
        }
        EXPECT_EQ(Genlock(IDC_SKN9_FRAME_RESET)->IsWindowEnabled() != FALSE, row.source == 7);
    }
}

// A reply outside the keyword tables keeps the window closed; a peer whose standard lies
// outside the clock lists does not.
TEST_F(SKN9Window, OnlyTheModulesOwnUnknownRepliesKeepTheWindowClosed)
{
    StartSKN9({{"YJQB9", 3, "", ""}});
    struct Row {
        const char* query;
        const char* reply;
        bool opens;
    };
    // The rows rely on how the queries are worded. The SKN9 asks for its output 1 standard and
    // signal in one line, so a plain OUTP1:STAN? reaches the YJQB9 only, while OUTP3:STAN? is the
    // SKN9's own. The two rows replying "int" show that these keywords must match in letter case,
    // unlike the HD sync format. BB_REF is no signal keyword, and NTSC is no standard for output
    // 3.
    const std::vector<Row> rows = {
        {"OUTP1:STAN?", "HD1080_48P", true},  // the YJQB9's standard: its family is unknown
        {"OUTP1:STAN?;:OUTP1:SIGN?", "HD1080_60I;BB", false},
        {"OUTP1:STAN?;:OUTP1:SIGN?", "NTSC", false},  // no ';'
        {"OUTP2:STAN?;:OUTP2:SIGN?", "PAL;BB_REF", false},
        {"OUTP3:STAN?", "NTSC", false},
        {"INP:CWAV:FRAM?;:INP:LLOS:ACT?", "0.000;int", false},
        {"INP:SOUR?", "int", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.query) + " -> " + row.reply);
        // The rule replaces the reply to this one line, whatever state the instrument holds. It is
        // removed directly after the opening, before the checks, so that the next row meets the
        // normal replies again.
        const int rule = inst->ScriptReply(rk950sim::Match::Line(row.query), row.reply);
        CSKN9View* view = Reopen({});
        inst->RemoveRule(rule);
        EXPECT_EQ(view != nullptr, row.opens);
        if (row.opens) {
            EXPECT_EQ(Doc()->m_yjqb9ClockFamily, HDCLOCK_UNKNOWN);
        }
        // The open command is off while the window is open and comes back when the opening failed,
        // so the user can try again.
        EXPECT_EQ(drv.IsCommandEnabled(ID_OPEN_SLOT1 + 1), !row.opens);
    }
    // An opening that fails on an unknown reply brings no message box.
    EXPECT_TRUE(drv.Boxes().empty());
}

// Each row: the module's state, what the user does on a freshly opened window, the lines Apply
// sends and the re-reads that follow them.
TEST_F(SKN9Window, PageEditsAreSentByApplyAsTheirCommands)
{
    using Edit = std::function<void(SKN9Window&)>;
    struct Row {
        const char* what;
        State state;
        Edit edit;
        Lines sent;
        Lines rereads;
    };
    // Most genlock rows start from this external source, because the timing and lock-loss settings
    // take effect only with one. It leaves the other values at the defaults.
    const State ntscBurst = {S("INP:SOUR", "EXT"), S("INP:SEL", "REF"), S("INP:REF:STAN", "NBUR")};
    // Re-reads follow a new external source, a new output standard or a horizontal offset; line
    // counts, signals, the frame reset and lock loss bring none. The frame reset is sent six
    // characters wide, so 6.250 has two blanks before it and 14.985 one. Offsets go out in
    // microseconds with four decimals: a fine step of 0.1 ns is 0.0001, and one coarse period of
    // 1/74.25 MHz, 13.47 ns, becomes 0.0135. A new format keeps the position in the signal list,
    // so the second entry turns from BB_FREF into BB_NO_FREF for PAL.
    const std::vector<Row> rows = {
        {"source NTSC Burst: one compound line",
         {},
         [](SKN9Window& t) { t.Pick(t.Genlock(IDC_SKN9_SOURCE), "NTSC Burst"); },
         {"INP:SOUR EXT;:INP:SEL REF;:INP:REF:STAN NBUR"},
         kGenlockReread},
        {"source CW brings its frame reset",
         {},
         [](SKN9Window& t) { t.Pick(t.Genlock(IDC_SKN9_SOURCE), "CW"); },
         {"INP:SOUR EXT;:INP:SEL CW", "INP:CWAV:FRAM 14.985"},
         kGenlockReread},
        {"source Internal",
         ntscBurst,
         [](SKN9Window& t) { t.Pick(t.Genlock(IDC_SKN9_SOURCE), "Internal"); },
         {"INP:SOUR INT"},
         {}},
        {"frame reset 6.250 Hz in its field width",
         {S("INP:SOUR", "EXT"), S("INP:SEL", "CW"), S("INP:CWAV:FRAM", "14.985")},
         [](SKN9Window& t) { t.Pick(t.Genlock(IDC_SKN9_FRAME_RESET), "6.250 Hz : PAL and 50 Hz group"); },
         {"INP:CWAV:FRAM  6.250"},
         {}},
        {"keep composite timing",
         {S("INP:SOUR", "EXT"), S("INP:SEL", "CW"), S("INP:CWAV:FRAM", "14.985")},
         [](SKN9Window& t) { t.Pick(t.Genlock(IDC_SKN9_FRAME_RESET), "Keep Composite Timing"); },
         {"INP:CWAV:FRAM  0.000"},
         {}},
        {"lock loss: stay",
         ntscBurst,
         [](SKN9Window& t) { t.drv.Click(t.Genlock(IDC_SKN9_STAY_CURRENT)); },
         {"INP:LLOS:ACT STA"},
         {}},
        {"genlock lines typed",
         ntscBurst,
         [](SKN9Window& t) { t.Retype(t.Genlock(IDC_SKN9_LINES), "-12"); },
         {"SOUR:CORR:MDEL:VERT -12"},
         {}},
        {"genlock coarse typed, in microseconds",
         ntscBurst,
         [](SKN9Window& t) { t.Retype(t.Genlock(IDC_SKN9_COARSE), "1.5"); },
         {"SOUR:CORR:MDEL:HOR 1.5000"},
         kGenlockReread},
        {"genlock fine one step down",
         ntscBurst,
         [](SKN9Window& t) { t.drv.ClickSpin(t.Genlock(IDC_SKN9_FINE_SPIN), false); },
         {"SOUR:CORR:MDEL:HOR -0.0001"},
         kGenlockReread},
        {"output 1 to PAL keeps the field-reference entry",
         {S("OUTP1:SIGN", "BB_FREF")},
         [](SKN9Window& t) { t.Pick(t.Output(IDC_SKN9_FORMAT1), "PAL"); },
         {"OUTP1:STAN PAL", "OUTP1:SIGN BB_NO_FREF"},
         OutputReread(1)},
        {"output 2 signal",
         {},
         [](SKN9Window& t) { t.Pick(t.Output(IDC_SKN9_SIGNAL2), "Black Burst with No Field REF"); },
         {"OUTP2:SIGN BB_NO_FREF"},
         {}},
        {"output 2 to HD sync: its signal is not sent",
         {},
         [](SKN9Window& t) { t.Pick(t.Output(IDC_SKN9_FORMAT2), "HD SYNC (SAME AS BLACK3)"); },
         {"OUTP2:STAN HDSY"},
         OutputReread(2)},
        {"output 3 to an HD format",
         {},
         [](SKN9Window& t) { t.Pick(t.Output(IDC_SKN9_FORMAT3), "1080 59.94i"); },
         {"OUTP3:STAN HD1080_59I"},
         OutputReread(3)},
        {"output 1 lines and fine typed",
         {},
         [](SKN9Window& t) {
             t.Retype(t.Timing(1016), "12");
             // 0.75 ns is cut to 0.7 ns, not rounded to 0.8, and goes out as 0.0007 us.
             t.Retype(t.Timing(1147), "0.75");
         },
         {"SENS1:CORR:MDEL:VERT 12", "SENS1:CORR:MDEL:HOR 0.0007"},
         OutputReread(1)},
        {"output 3 coarse one period up",
         {S("OUTP3:STAN", "HD1080_60I")},
         [](SKN9Window& t) { t.drv.ClickSpin(t.Timing(1020), true); },
         {"SENS3:CORR:MDEL:HOR 0.0135"},
         OutputReread(3)},
        {"everything in the send's order",
         {},
         [](SKN9Window& t) {
             // The edits are made in nearly the reverse of the order expected below: genlock
             // first, then the outputs by number, and within an output its standard, signal and
             // timing. Output 2 changes only its lines, so it is missing from the re-reads.
             t.Pick(t.Output(IDC_SKN9_FORMAT3), "720 50p");
             t.Retype(t.Timing(1017), "3");
             t.Pick(t.Output(IDC_SKN9_FORMAT1), "NTSC No Setup");
             t.Pick(t.Genlock(IDC_SKN9_SOURCE), "625 SYNC");
         },
         {"INP:SOUR EXT;:INP:SEL REF;:INP:REF:STAN PSYN", "OUTP1:STAN NTSC_NSU", "OUTP1:SIGN BB",
          "SENS2:CORR:MDEL:VERT 3", "OUTP3:STAN HD720_50P"},
         Join({kGenlockReread, OutputReread(1), OutputReread(3)})},
    };
    // One instrument serves all rows, since Reopen puts its state back before each.
    StartSKN9();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CSKN9View* view = Reopen(row.state);
        ASSERT_NE(view, nullptr);
        row.edit(*this);
        // Checked before Apply so that the clean state afterwards is known to come from the send.
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
        // The whole exchange is compared: the select line, the settings, the completion and error
        // queries and the re-reads, with nothing between them.
        EXPECT_EQ(Apply(), SentAs(row.sent, row.rereads));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
        EXPECT_EQ(StatusText(), "Ready");
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

// Settings that cannot be sent yet (the genlock timing while the source is internal, output 2's
// timing while it carries HD sync) stay pending, and no re-read overwrites them.
TEST_F(SKN9Window, PendingSettingsWaitAndSurviveTheReReads)
{
    StartSKN9();
    CSKN9View* view = Reopen({S("SENS2:CORR:MDEL:VERT", "9")});
    ASSERT_NE(view, nullptr);
    CSKN9Doc* doc = Doc();

    // Set through the document, because the page's lines field is disabled while the source is
    // internal.
    doc->SetGenlockLines(5);
    // Apply still sends its frame of select line, *OPC? and error query, but no setting. The flag
    // stays up, so the value is not lost.
    EXPECT_EQ(Apply(), SentAs({}));
    EXPECT_TRUE(doc->m_genlockLinesDirty);
    // Both variables start from values other than the expected ones, so the checks prove that the
    // call filled them. The instrument holds 0 lines; the 5 that comes back is the pending value,
    // which takes precedence, while the horizontal offset has no pending edit and reads as 0.
    int lines = 0;
    double horizontal = 1.0;
    ASSERT_TRUE(doc->ReadGenlockTiming(&lines, &horizontal));
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(horizontal, 0.0);

    Retype(Timing(1017), "40");
    Pick(Output(IDC_SKN9_FORMAT2), "HD SYNC (SAME AS BLACK3)");
    EXPECT_FALSE(Timing(1017)->IsWindowEnabled());
    // The re-read of output 2 finds the instrument's old 9 lines, but the document keeps the 40
    // that the user typed, because its dirty flag is still set.
    EXPECT_EQ(Apply(), SentAs({"OUTP2:STAN HDSY"}, OutputReread(2)));
    EXPECT_EQ(doc->m_output[1].m_lines, 40);
    EXPECT_TRUE(doc->m_outputFlags[1].m_linesDirty);
    EXPECT_EQ(Shown(Timing(1017)), "40");

    // An SD standard for output 2 and an external source: the waiting settings go out.
    Pick(Output(IDC_SKN9_FORMAT2), "PAL");
    Pick(Genlock(IDC_SKN9_SOURCE), "NTSC Burst");
    // Both waiting line counts go out in their usual places, each after the setting that made it
    // possible: the 5 after the new source and the 40 after output 2's standard and signal.
    EXPECT_EQ(Apply(), SentAs({"INP:SOUR EXT;:INP:SEL REF;:INP:REF:STAN NBUR", "SOUR:CORR:MDEL:VERT 5",
                                   "OUTP2:STAN PAL", "OUTP2:SIGN BB", "SENS2:CORR:MDEL:VERT 40"},
                                  Join({kGenlockReread, OutputReread(2)})));
    // Checked in the instrument itself, since the page already showed 40 before anything was sent.
    EXPECT_EQ(inst->State(2, "SENS2:CORR:MDEL:VERT"), "40");
    EXPECT_EQ(Shown(Timing(1017)), "40");
    EXPECT_TRUE(drv.Boxes().empty());
}

// The bounds of the genlock timing by source, HD sync format and CW frame reset: spin ranges
// and the range box of the coarse part.
TEST_F(SKN9Window, GenlockLimitsFollowTheSource)
{
    struct Row {
        const char* what;
        State state;
        int lines;
        int coarsePeriods;
        const char* coarseBox;
    };
    // The coarse bound is a number of periods of 1/54 MHz for every source here, HD sync too, and
    // the box shows it in microseconds: 3432 / 54 = 63.5556, 1920 / 54 = 35.5556 and 1200 / 54 =
    // 22.2222. With HD sync the detected format chooses the bounds, with CW the frame reset rate
    // does. Rows without INP:SEL rely on the default REF.
    const std::vector<Row> rows = {
        {"NTSC Burst",
         {S("INP:SOUR", "EXT"), S("INP:REF:STAN", "NBUR")},
         525,
         3432,
         "Horizontal coarse must be within\n-63.5556 to  63.5556 [usec]."},
        {"625 SYNC", {S("INP:SOUR", "EXT"), S("INP:REF:STAN", "PSYN")}, 1250, 3456,
         "Horizontal coarse must be within\n-64.0000 to  64.0000 [usec]."},
        {"HD SYNC, 1080 50i detected",
         {S("INP:SOUR", "EXT"), S("INP:REF:STAN", "HDSY"), S("INP:REF:HDSY", "HD1080_50I")},
         562,
         1920,
         "Horizontal coarse must be within\n-35.5556 to  35.5556 [usec]."},
        {"HD SYNC, 1080 23.98p detected",
         {S("INP:SOUR", "EXT"), S("INP:REF:STAN", "HDSY"), S("INP:REF:HDSY", "HD1080_23P")},
         562,
         2000,
         "Horizontal coarse must be within\n-37.0370 to  37.0370 [usec]."},
        {"HD SYNC, none detected",
         {S("INP:SOUR", "EXT"), S("INP:REF:STAN", "HDSY"), S("INP:REF:HDSY", "NONE")},
         375,
         1200,
         "Horizontal coarse must be within\n-22.2222 to  22.2222 [usec]."},
        {"CW at 15 Hz",
         {S("INP:SOUR", "EXT"), S("INP:SEL", "CW"), S("INP:CWAV:FRAM", "15.000")},
         1125,
         2000,
         "Horizontal coarse must be within\n-37.0370 to  37.0370 [usec]."},
        {"CW at 6.25 Hz",
         {S("INP:SOUR", "EXT"), S("INP:SEL", "CW"), S("INP:CWAV:FRAM", "6.250")},
         1250,
         3456,
         "Horizontal coarse must be within\n-64.0000 to  64.0000 [usec]."},
    };
    StartSKN9();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(Reopen(row.state), nullptr);
        int lower, upper;
        Range(Genlock(IDC_SKN9_LINES_SPIN), lower, upper);
        EXPECT_EQ(lower, -row.lines);
        EXPECT_EQ(upper, row.lines);
        Range(Genlock(IDC_SKN9_COARSE_SPIN), lower, upper);
        EXPECT_EQ(lower, -row.coarsePeriods);
        EXPECT_EQ(upper, row.coarsePeriods);
        // The fine range in tenths of a nanosecond is the same 10 ns for all these sources.
        Range(Genlock(IDC_SKN9_FINE_SPIN), lower, upper);
        EXPECT_EQ(lower, -100);
        EXPECT_EQ(upper, 100);
        drv.ExpectBox(row.coarseBox, IDOK, MB_ICONWARNING);
        // Every limit in the table lies between 9 and 99 us, so the same two keystrokes serve each
        // row. The box must be expected beforehand, as it comes up during the typing. The field
        // then falls back to the last accepted value, 9 us or 486 periods.
        Retype(Genlock(IDC_SKN9_COARSE), "99");  // "9" is taken, "99" is refused
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Shown(Genlock(IDC_SKN9_COARSE)), "  9.0000");
    }
}

// Typed values on the Genlock page with a PAL source: rounding to whole periods, the fine part
// cut to tenths of a nanosecond, and the range boxes.
TEST_F(SKN9Window, TypedGenlockTimingIsRoundedOrRefused)
{
    struct Row {
        int edit;
        const char* typed;
        const char* box;  // nullptr: accepted
        const char* shown;
        int lines;
        double horizontal;
    };
    // Text is judged keystroke by keystroke, and a refusal brings back the last accepted value.
    // 64.0001 us is 3456.005 periods, which rounds to the limit 3456 and is taken; 64.01 us rounds
    // to 3457 and is refused, leaving 64. A fine 10.05 is cut to 10.0 ns, while 10.1 is one tenth
    // too many. Of -1251 the part -125 was still in range, so that stays. An accepted text is left
    // as typed while its field has the focus.
    const std::vector<Row> rows = {
        {IDC_SKN9_COARSE, "64.0001", nullptr, "64.0001", 0, 64e-6},
        {IDC_SKN9_COARSE, "64.01", "Horizontal coarse must be within\n-64.0000 to  64.0000 [usec].", " 64.0000", 0,
         64e-6},
        {IDC_SKN9_FINE, "10.05", nullptr, "10.05", 0, 10e-9},
        {IDC_SKN9_FINE, "10.1", "Horizontal fine must be within\n-10.00 to  10.00 [nsec].", " 10.00", 0, 10e-9},
        {IDC_SKN9_LINES, "1250", nullptr, "1250", 1250, 0.0},
        {IDC_SKN9_LINES, "-1251", "Vertical lines must be within\n-1250 to 1250.", "-125", -125, 0.0},
    };
    StartSKN9();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        ASSERT_NE(Reopen({S("INP:SOUR", "EXT"), S("INP:REF:STAN", "PBUR")}), nullptr);
        if (row.box) drv.ExpectBox(row.box, IDOK, MB_ICONWARNING);
        Retype(Genlock(row.edit), row.typed);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Shown(Genlock(row.edit)), row.shown);
        if (row.box) {
            // After the box the focus is still in the refused field, so the user can correct the
            // entry.
            EXPECT_EQ(CWnd::GetFocus(), Genlock(row.edit));
        }
        EXPECT_EQ(Doc()->m_genlockLines, row.lines);
        // The offset is a floating-point sum of both parts in seconds. The tolerance of 1e-15 is
        // far below the smallest step of 0.1 ns, so it hides no wrong step.
        EXPECT_NEAR(Doc()->m_genlockHorizontal, row.horizontal, 1e-15);
    }
    // Losing the focus shows the parts in their own formats: 0.75 ns is cut to 0.7.
    Retype(Genlock(IDC_SKN9_FINE), "0.75");
    // The window of the last row is still open here; moving the focus away is what makes the page
    // rewrite the field.
    drv.SetFocus(Genlock(IDC_SKN9_LINES));
    EXPECT_EQ(Shown(Genlock(IDC_SKN9_FINE)), "  0.70");
}

// A genlock offset is shown as whole periods of 1/54 MHz and a fine rest; a rest that reaches the
// fine limit (7 ns for an HD sync source) moves that limit over to the coarse part, while an SD
// source's rest stays within half a period and never reaches its 10 ns.
TEST_F(SKN9Window, AFineRestAtItsLimitMovesToTheCoarsePart)
{
    // For an HD sync source 193.1852 ns splits into 185.1852 and 8. As 8 reaches the limit, 7
    // moves over, giving a coarse 192.1852 (shown as 0.1922) and a fine 1.0. A rest of exactly 7
    // moves entirely and leaves 0. With PAL the 8 stays, being below half a period, 9.26 ns. The
    // coarse part is therefore not necessarily a whole number of periods.
    struct Row {
        const char* what;
        State state;
        const char* coarse;
        const char* fine;
        int finePosition;  // tenths of a nanosecond
    };
    // 10 periods (185.1852 ns) and 8 ns, or 7 ns (the limit itself).
    const std::vector<Row> rows = {
        {"HD SYNC",
         {S("INP:SOUR", "EXT"), S("INP:REF:STAN", "HDSY"), S("INP:REF:HDSY", "HD1080_60I"),
          S("SOUR:CORR:MDEL:HOR", "0.1931851852")},
         "  0.1922",
         "  1.00",
         10},
        {"HD SYNC, at the limit",
         {S("INP:SOUR", "EXT"), S("INP:REF:STAN", "HDSY"), S("INP:REF:HDSY", "HD1080_60I"),
          S("SOUR:CORR:MDEL:HOR", "0.1921851852")},
         "  0.1922",
         "  0.00",
         0},
        {"PAL Burst", {S("INP:SOUR", "EXT"), S("INP:REF:STAN", "PBUR"), S("SOUR:CORR:MDEL:HOR", "0.1931851852")},
         "  0.1852", "  8.00", 80},
    };
    StartSKN9();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(Reopen(row.state), nullptr);
        EXPECT_EQ(Shown(Genlock(IDC_SKN9_COARSE)), row.coarse);
        EXPECT_EQ(Shown(Genlock(IDC_SKN9_FINE)), row.fine);
        auto* fineSpin = dynamic_cast<CSpinButtonCtrl*>(Genlock(IDC_SKN9_FINE_SPIN));
        ASSERT_NE(fineSpin, nullptr);
        // The spin has to agree with the text, or the next click would start from another value
        // than the one shown.
        EXPECT_EQ(fineSpin->GetPos(), row.finePosition);
        EXPECT_FALSE(Doc()->IsModified());  // the split changes nothing of the offset
        // The offset is taken from the row's last state entry, so SOUR:CORR:MDEL:HOR has to stay
        // last in each row.
        EXPECT_NEAR(Doc()->m_genlockHorizontal, std::atof(row.state.back().value.c_str()) * 1e-6, 1e-15);
    }
}

// The Timing page's bounds by each output's standard.
TEST_F(SKN9Window, OutputTimingLimitsFollowTheStandard)
{
    struct Row {
        const char* header;
        const char* standard;
        int output;
        int lines, coarsePeriods, fineTenths;
    };
    // The coarse bounds count periods of 1/54 MHz for NTSC and PAL and of 1/74.25 MHz for the HD
    // formats. The fine limits reach just past half of such a period: 10 ns against 9.26 and 7 ns
    // against 6.73, so any rest left by rounding fits. The 59.94 and 60 Hz versions of a format
    // share the same bounds.
    const std::vector<Row> rows = {
        {"OUTP1:STAN", "NTSC", 0, 525, 3432, 100},        {"OUTP1:STAN", "PAL", 0, 1250, 3456, 100},
        {"OUTP2:STAN", "NTSC_NSU", 1, 525, 3432, 100},    {"OUTP3:STAN", "HD1080_60I", 2, 562, 2200, 70},
        {"OUTP3:STAN", "HD1080_59I", 2, 562, 2200, 70},   {"OUTP3:STAN", "HD1080_50I", 2, 562, 2640, 70},
        {"OUTP3:STAN", "HD1080_24SF", 2, 562, 2750, 70},  {"OUTP3:STAN", "HD1080_23SF", 2, 562, 2750, 70},
        {"OUTP3:STAN", "HD720_59P", 2, 375, 1650, 70},    {"OUTP3:STAN", "HD720_50P", 2, 375, 1980, 70},
    };
    StartSKN9();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.standard);
        ASSERT_NE(Reopen({S(row.header, row.standard)}), nullptr);
        // The output index counts from 0, so the OUTP3 rows use 2.
        const SKN9TimingRowIds& ids = kSKN9TimingRows[row.output];
        int lower, upper;
        Range(Timing(ids.linesSpin), lower, upper);
        EXPECT_EQ(upper, row.lines);
        EXPECT_EQ(lower, -row.lines);
        Range(Timing(ids.coarseSpin), lower, upper);
        EXPECT_EQ(upper, row.coarsePeriods);
        EXPECT_EQ(lower, -row.coarsePeriods);
        Range(Timing(ids.fineSpin), lower, upper);
        EXPECT_EQ(upper, row.fineTenths);
        EXPECT_EQ(lower, -row.fineTenths);
        EXPECT_TRUE(Timing(ids.lines)->IsWindowEnabled());
    }
    // Output 3's fine part keeps to its own 7 ns.
    drv.ExpectBox("Horizontal fine must be within\n -7.00 to   7.00 [nsec].", IDOK, MB_ICONWARNING);
    // Output 3 still has the last row's HD format, so its row can be edited. The 7 is taken, and
    // 7.1, or 71 tenths, exceeds the 70 allowed.
    Retype(Timing(1149), "7.1");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

// A clamp the limits force is reported at once: it marks the window modified.
TEST_F(SKN9Window, ValuesBeyondTheLimitsAreClampedAndReported)
{
    StartSKN9();
    // 900 lines exceed the 525 of the default reference NTSC Burst, so the opening itself clamps
    // them. Output 3's 500 lines fit 1080 50i, whose limit is 562, and stay for the second half of
    // the test.
    CSKN9View* view =
        Reopen({S("INP:SOUR", "EXT"), S("SOUR:CORR:MDEL:VERT", "900"), S("OUTP3:STAN", "HD1080_50I"),
                S("SENS3:CORR:MDEL:VERT", "500")});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Doc()->m_genlockLines, 525);
    EXPECT_EQ(Shown(Genlock(IDC_SKN9_LINES)), "525");
    // The instrument still holds 900 at this point, so the window must count as modified and offer
    // Apply, although the user has not touched anything.
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());

    // 720 60p allows 375 lines only, so the new format pulls the 500 down and marks the lines for
    // sending along with the standard.
    Pick(Output(IDC_SKN9_FORMAT3), "720 60p");
    EXPECT_EQ(Doc()->m_output[2].m_lines, 375);
    EXPECT_TRUE(Doc()->m_outputFlags[2].m_linesDirty);
    EXPECT_EQ(Shown(Timing(1018)), "375");
    EXPECT_EQ(Apply(), SentAs({"SOUR:CORR:MDEL:VERT 525", "OUTP3:STAN HD720_60P", "SENS3:CORR:MDEL:VERT 375"},
                                  OutputReread(3)));
}

// The signal lists follow the output's format.
TEST_F(SKN9Window, SignalListsFollowTheFormat)
{
    StartSKN9();
    // Starts output 2 on its second entry, so that the return to PAL further down can show whether
    // the old choice comes back.
    ASSERT_NE(Reopen({S("OUTP2:SIGN", "BB_NO_FREF")}), nullptr);
    const Lines pal = {"Black Burst", "Black Burst with No Field REF"};
    EXPECT_EQ(ComboTexts(Output(IDC_SKN9_SIGNAL1)), (Lines{"Black Burst", "Black Burst with Field REF"}));
    EXPECT_EQ(ComboTexts(Output(IDC_SKN9_SIGNAL2)), pal);
    EXPECT_EQ(Shown(Output(IDC_SKN9_SIGNAL2)), "Black Burst with No Field REF");

    Pick(Output(IDC_SKN9_FORMAT2), "HD SYNC (SAME AS BLACK3)");
    EXPECT_TRUE(ComboTexts(Output(IDC_SKN9_SIGNAL2)).empty());
    EXPECT_FALSE(Output(IDC_SKN9_SIGNAL2)->IsWindowEnabled());
    EXPECT_FALSE(Output(IDC_SKN9_SIGNAL2_LABEL)->IsWindowEnabled());
    // Output 2's timing row is off as a whole, not just its edit fields.
    for (int id : {1305, 1302, 1017, 1022, 1014, 1019, 1148, 1151, 1300}) EXPECT_FALSE(Timing(id)->IsWindowEnabled()) << id;

    Pick(Output(IDC_SKN9_FORMAT2), "PAL");
    EXPECT_EQ(ComboTexts(Output(IDC_SKN9_SIGNAL2)), pal);
    // The list is filled anew and starts at its first entry; the earlier choice is not restored.
    // The signal is marked dirty, so Apply sends it with the standard.
    EXPECT_EQ(Shown(Output(IDC_SKN9_SIGNAL2)), "Black Burst");
    EXPECT_TRUE(Output(IDC_SKN9_SIGNAL2_LABEL)->IsWindowEnabled());
    EXPECT_TRUE(Timing(1017)->IsWindowEnabled());
    EXPECT_EQ(Doc()->m_output[1].m_signal, 0);
    EXPECT_TRUE(Doc()->m_outputFlags[1].m_signalDirty);

    // Output 3 in black burst follows output 2: its timing row is off.
    EXPECT_FALSE(Timing(1018)->IsWindowEnabled());
    // An HD format gives output 3 a timing of its own, so its row comes on at once, before Apply.
    Pick(Output(IDC_SKN9_FORMAT3), "1080 24p");
    EXPECT_TRUE(Timing(1018)->IsWindowEnabled());

    // The failure is injected while the new format refills output 1's signal list. The page must
    // report it with one box and leave the list empty, not half filled.
    drv.ExpectBox("Insufficient memory!\nCan not continue.", IDOK, MB_ICONERROR);
    CComboBox::FailAllocationAfter(2);  // room reserved, then "Black Burst" cannot be added
    Pick(Output(IDC_SKN9_FORMAT1), "PAL");
    // Put back to 0 right after the pick, so that the counter does not reach the lists filled
    // later.
    CComboBox::FailAllocationAfter(0);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_TRUE(ComboTexts(Output(IDC_SKN9_SIGNAL1)).empty());
}

// Output 3's new HD format is weighed against the other modules' clocks, YJQB9 first, then ZU9
// and YKUZ9; a refusal leaves everything as it was.
TEST_F(SKN9Window, TheHdClockQuestionIsAskedInPeerOrder)
{
    struct Row {
        int yjqb9, zu9, ykuz9;
        const char* format;
        const char* question;  // nullptr: none
    };
    const char* q7425 = "HD Clock is 74.25 MHz.\n\nAre you sure want to change format?";
    const char* q7418 = "HD Clock is 74.18 MHz.\n\nAre you sure want to change format?";
    // The first peer in order whose clock is known and differs asks the question, and there is one
    // question at most. In row 1 the YJQB9 agrees, so the search goes on to the ZU9. In row 2 the
    // YJQB9 already differs, and its 74.18 is the clock named. UNKNOWN, FAILED, MIXED and SD have
    // no say, so in rows 3 to 5 the YKUZ9 decides. Black burst has no HD clock and asks nothing,
    // even with all three set.
    const std::vector<Row> rows = {
        {HDCLOCK_74_18, HDCLOCK_74_25, HDCLOCK_NO_YKUZ9, "720 59.94p", q7425},
        {HDCLOCK_74_18, HDCLOCK_74_25, HDCLOCK_NO_YKUZ9, "720 60p", q7418},
        {HDCLOCK_UNKNOWN, HDCLOCK_FAILED, HDCLOCK_74_25, "1080 23.98sF", q7425},
        {HDCLOCK_MIXED, HDCLOCK_SD, HDCLOCK_74_18, "1080 25p", q7418},
        {HDCLOCK_MIXED, HDCLOCK_SD, HDCLOCK_74_25, "1080 25p", nullptr},
        {HDCLOCK_74_25, HDCLOCK_74_18, HDCLOCK_74_18, "BB (SAME AS BLACK2)", nullptr},
    };
    StartSKN9();
    for (int answer : {IDNO, IDYES}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.format) + (answer == IDYES ? " yes" : " no"));
            // 500 lines fit 1080 50i but not the 720 formats in the table, so a format that was
            // applied before the answer would give itself away by a clamp to 375.
            CSKN9View* view = Reopen({S("OUTP3:STAN", "HD1080_50I"), S("SENS3:CORR:MDEL:VERT", "500")});
            ASSERT_NE(view, nullptr);
            // The families come in as the main frame relays them.
            view->SendMessage(WM_YJQB9_CLOCK_CHANGED, static_cast<WPARAM>(row.yjqb9), 0);
            // SendMessage returns after the view has handled the message, so the document can be
            // checked at once without pumping.
            view->SendMessage(WM_ZU9_CLOCK_CHANGED, static_cast<WPARAM>(row.zu9), 0);
            view->SendMessage(WM_YKUZ9_CLOCK_CHANGED, static_cast<WPARAM>(row.ykuz9), 0);
            view->SendMessage(WM_NAV9_CLOCK_CHANGED, HDCLOCK_74_25, 0);  // never looked at
            EXPECT_EQ(Doc()->m_zu9ClockFamily, row.zu9);
            EXPECT_EQ(Doc()->m_nav9ClockFamily, HDCLOCK_74_25);
            // A peer's clock is information about another module and not a setting to send, so the
            // window stays clean.
            EXPECT_FALSE(Doc()->IsModified());

            drv.SetFocus(Output(IDC_SKN9_FORMAT3));
            if (row.question) drv.ExpectBox(row.question, answer, MB_ICONWARNING, MB_YESNO);
            Pick(Output(IDC_SKN9_FORMAT3), row.format);
            EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
            // A format counts as taken when no question came up or when it was answered with Yes.
            // The text shown, the modified flag and the standard's dirty flag must all agree with
            // that.
            const bool taken = !row.question || answer == IDYES;
            EXPECT_EQ(Shown(Output(IDC_SKN9_FORMAT3)), taken ? row.format : "1080 50i");
            EXPECT_EQ(Doc()->IsModified() != FALSE, taken);
            EXPECT_EQ(Doc()->m_outputFlags[2].m_standardDirty != FALSE, taken);
            // A refusal reports no clamp either: 500 lines stay with 1080 50i.
            if (!taken) {
                EXPECT_EQ(Doc()->m_output[2].m_lines, 500);
                EXPECT_FALSE(Doc()->m_outputFlags[2].m_linesDirty);
                EXPECT_EQ(Shown(Timing(1018)), "500");
            }
        }
    }

    // Two changes while the list keeps the focus: the first taken, the second refused.
    CSKN9View* view = Reopen({S("OUTP3:STAN", "HD1080_50I")});
    ASSERT_NE(view, nullptr);
    // No peer is installed, so the ZU9 family sent here is the one that counts: 60i agrees with
    // 74.25 and is taken without a box, while 59.94i does not.
    view->SendMessage(WM_ZU9_CLOCK_CHANGED, HDCLOCK_74_25, 0);
    drv.SetFocus(Output(IDC_SKN9_FORMAT3));
    Pick(Output(IDC_SKN9_FORMAT3), "1080 60i");
    drv.ExpectBox(q7425, IDNO, MB_ICONWARNING, MB_YESNO);
    Pick(Output(IDC_SKN9_FORMAT3), "1080 59.94i");
    // The refusal returns to the format chosen last, 1080 60i, and not to the 1080 50i that was
    // set when the list got the focus.
    EXPECT_EQ(Shown(Output(IDC_SKN9_FORMAT3)), "1080 60i");
    EXPECT_EQ(Doc()->m_output[2].m_standard, 6);
    // The refused format leaves no trace in what is sent.
    EXPECT_EQ(Apply(), SentAs({"OUTP3:STAN HD1080_60I"}, OutputReread(3)));
}

// After sending the HD SYNC source the page asks which format arrives; none brings a box and
// the limits of the row without HD sync.
TEST_F(SKN9Window, ApplyChecksTheDetectedHdSync)
{
    struct Row {
        const char* detected;
        bool box;
        int lines;
    };
    StartSKN9();
    // The second reply is in lower case and must still be recognised, giving the 562 lines of 1080
    // 50i rather than the fallback of 375.
    for (const Row& row : std::vector<Row>{{"NONE", true, 375}, {"hd1080_50i", false, 562}}) {
        SCOPED_TRACE(row.detected);
        ASSERT_NE(Reopen({S("INP:REF:HDSY", row.detected)}), nullptr);
        Pick(Genlock(IDC_SKN9_SOURCE), "HD SYNC");
        if (row.box) drv.ExpectBox("Can not detect HD Sync signal.", IDOK, MB_ICONWARNING);
        // The detection query comes before the timing re-read and has a select line of its own.
        // The box must be expected before Apply, because it comes up within that call.
        EXPECT_EQ(Apply(), SentAs({"INP:SOUR EXT;:INP:SEL REF;:INP:REF:STAN HDSY"},
                                      Join({{kSelect, "INP:REF:HDSY?"}, kGenlockReread})));
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        int lower, upper;
        // The new limits are in force as soon as Apply returns, without reopening the window.
        Range(Genlock(IDC_SKN9_LINES_SPIN), lower, upper);
        EXPECT_EQ(upper, row.lines);
    }
}

// Output 3's HD format is announced to the other windows after the send has returned; black
// burst announces no clock, but every standard sent moves the frame resets.
TEST_F(SKN9Window, Output3ClockChangesReachTheOtherWindowsAfterTheSend)
{
    // The YJQB9 sits in slot 3, which is index 2 in the frame's slot array and ID_OPEN_SLOT1 + 2
    // among the commands.
    StartSKN9({{"YJQB9", 3, "", ""}});
    ASSERT_TRUE(StartEditor());
    drv.Command(ID_OPEN_SLOT1);  // the KU9 window, which re-reads on the relays
    ASSERT_NE(Frame()->m_pSlotDoc[0], nullptr);
    // The YJQB9 window is opened before anything is sent, as its document is where the test sees
    // the clock change arrive. SD is its starting value, because output 3 is still on black burst.
    drv.Command(ID_OPEN_SLOT1 + 2);
    auto* yjqb9 = dynamic_cast<CYJQB9Doc*>(Frame()->m_pSlotDoc[2]);
    ASSERT_NE(yjqb9, nullptr);
    EXPECT_EQ(yjqb9->m_peerClockSKN9, HDCLOCK_SD);
    CSKN9View* view = OpenSKN9();
    ASSERT_NE(view, nullptr);
    const Lines ku9Reread = {"INST:SEL \"KU9:1\"", "OUTP:AUD:SYNC?",
                             "SENS:CORR:MDEL?;:SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?"};

    struct Row {
        const char* format;
        const char* keyword;
        int family;
        const char* question;
    };
    // The family the YJQB9 document holds before each row. Black burst announces none, so the last
    // row expects 74.25 to remain from the row before it.
    int before = HDCLOCK_SD;
    for (const Row& row :
         std::vector<Row>{{"1080 59.94i", "HD1080_59I", HDCLOCK_74_18, nullptr},
                          {"1080 24sF", "HD1080_24SF", HDCLOCK_74_25,
                           "HD Clock is 74.18 MHz.\n\nAre you sure want to change format?"},
                          {"BB (SAME AS BLACK2)", "BB", HDCLOCK_74_25, nullptr}}) {
        SCOPED_TRACE(row.format);
        // The YJQB9 module itself runs at 74.18, so the first format agrees with it and 1080 24sF
        // brings the question.
        if (row.question) drv.ExpectBox(row.question, IDYES, MB_ICONWARNING, MB_YESNO);
        Pick(Output(IDC_SKN9_FORMAT3), row.format);
        // A queued instrument error makes Apply show a box in the middle of its work. The settings
        // still count as sent, the re-read still follows, and the announcement still waits until
        // the messages are pumped.
        inst->PushError("-222,\"Data out of range\"");
        drv.ExpectBox("Command send error!\n-222,\"Data out of range\"", IDOK, MB_ICONERROR, MB_OK);
        const bool bb = std::string(row.keyword) == "BB";
        EXPECT_EQ(Apply(), SentAs({std::string("OUTP3:STAN ") + row.keyword}, OutputReread(3)));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(yjqb9->m_peerClockSKN9, before);  // posted, not handled yet
        // Cleared before pumping, so the log then holds just what the posted messages cause.
        inst->ClearLog();
        drv.Pump();
        EXPECT_EQ(yjqb9->m_peerClockSKN9, row.family);
        // The KU9 window re-reads on the clock relay as on the frame-reset one.
        EXPECT_EQ(inst->Log(), bb ? ku9Reread : Join({ku9Reread, ku9Reread}));
        before = row.family;
    }
}

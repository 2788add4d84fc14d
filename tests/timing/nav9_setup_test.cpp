// The NAV9 Setup window: the read's lines and conversions, the lines Apply sends for the edits
// of the four pages, the immediate actions, the date fields and the reference timing.
#include <cmath>
#include <functional>
#include <map>

#include "editor/timing/NAV9SetupRes.h"
#include "tests/timing/nav9_fixture.h"

namespace {
using rk950sim::Match;

std::vector<std::string> SetupRead(bool genlockTiming)
{
    std::vector<std::string> lines = {
        "INST:SEL \"NAV9:3\"",          "INP:SWAR:THRE?",
        "INP:ANT:POS?",                 "INP:ANT:POW?",
        "INP:SOUR?",                    "SOUR:TIMES:TOD:SOUR?",
        "SOUR:TIMES:TOD:MODE?",         "SOUR:TIMES:TOD:TIME?",
        "SOUR:TIMES:TOD:DATE?",         "SOUR:TIMES:PCOU:TIME:INIT?",
        "SOUR:TIMES:ALAR:STAT?",        "SOUR:TIMES:ALAR:TIME?",
        "SOUR:TIMES:JAMS:STAT?",        "SOUR:TIMES:JAMS:TIME?",
        "SOUR:TIMES:LLOS:GPO:MDEL?",    "SOUR:TIMES:SWAR:GPO:MDEL?",
        "SOUR:TIMES:NLLOS:GPO:MDEL?",   "SOUR:TIMES:NOGL:GPO:MDEL?",
        "SOUR:TIMES:LLOS:BLA:MDEL?",    "SOUR:TIMES:OFFS?",
        "SOUR:TIMES:AUTO:STATe?",       "SOUR:TIMES:AUTO:OFFS?",
        "SOUR:TIMES:AUTO:SDATe?",       "SOUR:TIMES:AUTO:STIME?",
        "SOUR:TIMES:AUTO:EDATe?",       "SOUR:TIMES:AUTO:ETIME?",
        "SOUR:TIMES:AUTO:DATE?",        "SOUR:TIMES:AUTO:TIME?",
        "SOUR:TIMES:LEAP:SOUR?",        "SOUR:TIMES:LEAP:TIME?",
    };
    if (genlockTiming) lines.push_back("SOUR:CORR:MDEL:VERT?;:SOUR:CORR:MDEL:HOR?");
    lines.push_back("INP:LLOS:ACT?");
    lines.push_back("INP:LLOS:REC?");
    return lines;
}

enum Page { kGps = 0, kTimeSource = 1, kTimeSetup = 2, kReference = 3 };

int SpinMax(CWnd* spin)
{
    int lower = 0, upper = 0;
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(spin)) s->GetRange32(lower, upper);
    return upper;
}
}  // namespace

class NAV9SetupWindowTest : public NAV9SetupTest {
protected:
    // Closes the window, dropping what it holds (no question), and opens it again.
    CNAV9SetupView* Reopen()
    {
        if (Doc()) drv.Click(Ctl(kModuleCancelId));
        return Open();
    }
};

TEST_F(NAV9SetupWindowTest, ReadAsksGenlockTimingOnlyOfAnExternalReference)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(inst->Log(), SetupRead(false));
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_EQ(Doc()->m_reference, NAV9_REF_GPS);
    EXPECT_EQ(Doc()->m_genlockLines, 0);

    inst->ScriptReply(Match::Line("INP:SOUR?"), "NBUR");
    inst->ScriptReply(Match::Line("SOUR:CORR:MDEL:VERT?;:SOUR:CORR:MDEL:HOR?"), "-12.7;1.5");
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(inst->Log(), SetupRead(true));
    EXPECT_EQ(Doc()->m_genlockLines, -12);
    EXPECT_DOUBLE_EQ(Doc()->m_genlockHorizontal, 1.5e-6);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(NAV9SetupWindowTest, ReadConvertsRepliesAndSurvivesShortOnes)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    const struct {
        const char* what;
        std::map<std::string, std::string> replies;
        std::vector<std::string> boxes;
        std::function<void(CNAV9SetupDoc&)> check;
    } cases[] = {
        {"a threshold of 10", {{"INP:SWAR:THRE?", "10"}}, {}, [](auto& d) { EXPECT_EQ(d.m_signalWarnThreshold, 10); }},
        {"any threshold text beyond 10", {{"INP:SWAR:THRE?", "ELEVEN"}}, {},
         [](auto& d) { EXPECT_EQ(d.m_signalWarnThreshold, 11); }},
        {"VITC under a burst reference", {{"INP:SOUR?", "NBUR"}, {"SOUR:TIMES:TOD:SOUR?", "VIT"}}, {},
         [](auto& d) { EXPECT_EQ(d.m_todSource, 1); }},
        {"LTC under a burst reference", {{"INP:SOUR?", "PBUR"}, {"SOUR:TIMES:TOD:SOUR?", "LTC"}}, {},
         [](auto& d) { EXPECT_EQ(d.m_todSource, 2); }},
        {"an unknown reference is HD SYNC", {{"INP:SOUR?", "HDSY"}, {"SOUR:TIMES:TOD:SOUR?", "LTC"}}, {},
         [](auto& d) {
             EXPECT_EQ(d.m_reference, NAV9_REF_HD_SYNC);
             EXPECT_EQ(d.m_todSource, 1);
         }},
        {"a date without commas: two boxes, nothing read past the reply",
         {{"SOUR:TIMES:TOD:DATE?", "7"}},
         {"NAV9: No data for Internal TOD Date", "NAV9: No data for Internal TOD Date"},
         [](auto& d) {
             EXPECT_EQ(d.m_todYear, 0);
             EXPECT_EQ(d.m_todMonth, 0);
             EXPECT_EQ(d.m_todDay, 0);
         }},
        {"a DST rule without its separators reads no field",
         {{"SOUR:TIMES:AUTO:SDATe?", "LAST"}},
         {"NAV9: No data for Scheduled DST Start Week number", "NAV9: No data for Scheduled DST Start Day number"},
         [](auto& d) {
             EXPECT_EQ(d.m_dstStartWeek, 0);
             EXPECT_EQ(d.m_dstStartDay, 0);
             EXPECT_EQ(d.m_dstStartMonth, 0);
         }},
        {"a recurring schedule's offset loses its minus sign",
         {{"SOUR:TIMES:AUTO:STATe?", "RECUR"}, {"SOUR:TIMES:AUTO:OFFS?", "-1,30"}}, {},
         [](auto& d) {
             EXPECT_TRUE(d.m_dstEnable);
             EXPECT_FALSE(d.m_dstOnce);
             EXPECT_STREQ(d.m_dstOffset, "1,30");
         }},
        {"a once schedule's offset keeps it",
         {{"SOUR:TIMES:AUTO:STATe?", "ONCE"}, {"SOUR:TIMES:AUTO:OFFS?", "-1,30"}}, {},
         [](auto& d) { EXPECT_STREQ(d.m_dstOffset, "-1,30"); }},
        {"control characters of a reply stay out of the text",
         {{"SOUR:TIMES:LEAP:TIME?", "23,\x01" "59,59"}}, {}, [](auto& d) { EXPECT_STREQ(d.m_leapTime, "23,59,59"); }},
    };
    for (const auto& c : cases) {
        inst->ClearRules();
        for (const auto& [query, reply] : c.replies) inst->ScriptReply(Match::Line(query), reply);
        for (const auto& box : c.boxes) drv.ExpectBox(box.c_str(), IDOK, MB_ICONWARNING);
        ASSERT_NE(Reopen(), nullptr) << c.what;
        c.check(*Doc());
    }
}

// A read step that cannot be sent names its query (or the selection) in a warning box and keeps the
// window shut; the genlock timing fails without a box of its own. Each row loses the reply before
// the step, which ends the read, or closes the link before it.
TEST_F(NAV9SetupWindowTest, AReadStepThatCannotBeSentNamesItselfAndTheWindowStaysShut)
{
    struct Row {
        const char* reference;  // INP:SOUR? as the module answers it
        const char* lostReply;  // nullptr: the link is gone before the read
        const char* box;        // nullptr: none of the read's own
    } rows[] = {
        {"GPS", nullptr, "Failed INST:SEL"},
        {"GPS", "INP:SWAR:THRE?", "INP:ANT:POS?"},
        {"GPS", "SOUR:TIMES:LEAP:SOUR?", "SOUR:TIMES:LEAP:TIME?"},
        {"GPS", "SOUR:TIMES:LEAP:TIME?", "INP:LLOS:ACT?"},  // no genlock timing of the GPS reference
        {"NBUR", "SOUR:TIMES:LEAP:TIME?", nullptr},
        {"NBUR", "INP:LLOS:ACT?", "INP:LLOS:REC?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lostReply ? row.lostReply : "INST:SEL");
        Start({{0, "INP:SOUR", row.reference}});
        ASSERT_TRUE(StartEditor());
        if (row.lostReply) {
            LoseReplyInTheRead(row.lostReply);
        } else {
            Frame()->Disconnect();  // closed for good: the selection meets no socket
            drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
        }
        ExpectUnsentCommand(row.box, MB_ICONWARNING);
        ExpectNoWindowFrom(ID_OPEN_NAV9_SETUP);
        EndEditor();
        inst.reset();
    }
}

TEST_F(NAV9SetupWindowTest, ApplySendsTheEditsOfEveryPage)
{
    Start({{0, "INP:SOUR", "NBUR"}, {0, "SOUR:TIMES:AUTO:STAT", "RECUR"}});
    ASSERT_NE(Open(), nullptr);
    const struct {
        const char* what;
        std::function<void(NAV9SetupWindowTest&)> edit;
        std::vector<std::string> lines;
    } edits[] = {
        {"antenna position and power",
         [](auto& t) {
             t.Pick(t.PageCtl(kGps, IDC_NAV9GPS_POSITION), "Mobile");
             t.Pick(t.PageCtl(kGps, IDC_NAV9GPS_POWER), "3.3V");
         },
         {"INP:ANT:POS MOB", "INP:ANT:POW DC3V"}},
        {"warning threshold", [](auto& t) { t.Pick(t.PageCtl(kGps, IDC_NAV9GPS_THRESHOLD), "10 : Locked+++++"); },
         {"INP:SWAR:THRE 10"}},
        {"daily sync and alarm",
         [](auto& t) {
             t.Pick(t.PageCtl(kTimeSource, IDC_NAV9TS_DAILY_SYNC), "On");
             t.drv.Click(t.PageCtl(kTimeSource, IDC_NAV9TS_ALARM_ENABLE));
         },
         {"SOUR:TIMES:JAMS:STAT 1", "SOUR:TIMES:ALAR:STAT 1"}},
        {"the sync time goes out while the daily sync is on",
         [](auto& t) { t.Doc()->SetJamSyncTime(" 4, 0, 0"); }, {"SOUR:TIMES:JAMS:TIME  4, 0, 0"}},
        {"time zone and alarm delays",
         [](auto& t) {
             t.Doc()->SetTimeOffset("-5,30");
             t.Doc()->SetNoglGpoDelay(" 0, 2, 0");
             t.Doc()->SetLlosGpoDelay(" 0, 0, 5");
         },
         {"SOUR:TIMES:LLOS:GPO:MDEL  0, 0, 5", "SOUR:TIMES:NOGL:GPO:MDEL  0, 2, 0", "SOUR:TIMES:OFFS -5,30"}},
        {"a DST rule goes out whole",
         [](auto& t) {
             t.Pick(t.PageCtl(kTimeSetup, IDC_NAV9TU_START_WEEK), "Last");
             t.Pick(t.PageCtl(kTimeSetup, IDC_NAV9TU_END_MONTH), "October");
         },
         {"SOUR:TIMES:AUTO:SDATe LAST,SUN,MAR", "SOUR:TIMES:AUTO:EDATe FIRST,SUN,OCT"}},
        {"leap second at the scheduled time", [](auto& t) { t.drv.Click(t.PageCtl(kTimeSetup, IDC_NAV9TU_LEAP_SCHEDULE)); },
         {"SOUR:TIMES:LEAP:SOUR UTC"}},
        {"reference, loss of lock and holdover",
         [](auto& t) {
             t.Pick(t.PageCtl(kReference, IDC_NAV9GL_SOURCE), "PAL Burst");
             t.drv.Click(t.PageCtl(kReference, IDC_NAV9GL_STAY_CURRENT));
             t.drv.Click(t.PageCtl(kReference, IDC_NAV9GL_STAY_LEGAL));
         },
         {"INP:SOUR PBUR", "INP:LLOS:ACT STA", "INP:LLOS:REC STAY"}},
        {"genlock timing in microseconds to four decimals",
         [](auto& t) {
             t.Doc()->SetGenlockLines(-7);
             t.Doc()->SetGenlockHorizontal(1.2345678e-6);
         },
         {"SOUR:CORR:MDEL:VERT -7.0", "SOUR:CORR:MDEL:HOR 1.2346"}},
        {"a once date goes out with all three fields",
         [](auto& t) { t.Doc()->SetDstLocalDay(5); }, {"SOUR:TIMES:AUTO:DATE 2027,3,5"}},
    };
    for (const auto& e : edits) {
        e.edit(*this);
        EXPECT_TRUE(ApplyEnabled()) << e.what;
        EXPECT_EQ(ApplyLines(), Selected(e.lines)) << e.what;
        EXPECT_FALSE(ApplyEnabled()) << e.what;
    }
}

TEST_F(NAV9SetupWindowTest, TheScheduleStateDecidesWhetherAModeFollows)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    CWnd* enable = PageCtl(kTimeSetup, IDC_NAV9TU_DST_ENABLE);
    // Off: every schedule control is disabled.
    for (int id : {IDC_NAV9TU_DST_MODE, IDC_NAV9TU_DST_OFFSET, IDC_NAV9TU_ONCE_YEAR, IDC_NAV9TU_START_WEEK})
        EXPECT_FALSE(PageCtl(kTimeSetup, id)->IsWindowEnabled()) << id;

    // Recurring, then off again: only OFF goes out.
    drv.Click(enable);
    Pick(PageCtl(kTimeSetup, IDC_NAV9TU_DST_MODE), "RECURRING");
    drv.Click(enable);
    EXPECT_FALSE(PageCtl(kTimeSetup, IDC_NAV9TU_START_WEEK)->IsWindowEnabled());
    EXPECT_EQ(ApplyLines(), Selected({"SOUR:TIMES:AUTO:STATe OFF"}));

    // On with ONCE: the once controls open, the recurring ones stay shut; ONCE goes out once.
    drv.Click(enable);
    Pick(PageCtl(kTimeSetup, IDC_NAV9TU_DST_MODE), "ONCE");
    EXPECT_TRUE(PageCtl(kTimeSetup, IDC_NAV9TU_ONCE_YEAR)->IsWindowEnabled());
    EXPECT_FALSE(PageCtl(kTimeSetup, IDC_NAV9TU_START_WEEK)->IsWindowEnabled());
    EXPECT_EQ(ApplyLines(), Selected({"SOUR:TIMES:AUTO:STATe ONCE"}));

    // A negative offset cannot stay in recurring mode: it becomes 0 and goes out.
    Doc()->SetDstOffset("-1,0");
    ApplyLines();
    ASSERT_NE(Reopen(), nullptr);
    Pick(PageCtl(kTimeSetup, IDC_NAV9TU_DST_MODE), "RECURRING");
    EXPECT_EQ(ApplyLines(), Selected({"SOUR:TIMES:AUTO:STATe RECUR", "SOUR:TIMES:AUTO:OFFS  0, 0"}));
}

TEST_F(NAV9SetupWindowTest, ImmediateActionsGoOutAtOnceAndLeaveApplyAlone)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    const struct {
        const char* what;
        std::function<void(NAV9SetupWindowTest&)> act;
        std::vector<std::string> lines;
    } actions[] = {
        {"acquire the position", [](auto& t) { t.drv.Click(t.PageCtl(kGps, IDC_NAV9GPS_ACQUIRE)); }, {"INP:GPS:ACQ"}},
        {"manual jam sync", [](auto& t) { t.drv.Click(t.PageCtl(kTimeSource, IDC_NAV9TS_MANUAL_SYNC)); },
         {"SOUR:TIMES:JAMS:EXEC"}},
        {"program time without an edit", [](auto& t) { t.Doc()->InitProgramTime(); }, {}},
        {"program time after an edit",
         [](auto& t) {
             t.Doc()->SetProgramTimeInit(" 1, 0, 0");
             t.Doc()->InitProgramTime();
         },
         {"SOUR:TIMES:PCOU:TIME:INIT  1, 0, 0", "SOUR:TIMES:PCOU:INIT"}},
        {"the time of day: March is month 3",
         [](auto& t) {
             t.Pick(t.PageCtl(kTimeSource, IDC_NAV9TS_MONTH), "March");
             t.drv.Click(t.PageCtl(kTimeSource, IDC_NAV9TS_SET_TIME));
         },
         {"SOUR:TIMES:TOD:DATE 2026,3,17"}},
        {"a source and mode, then nothing is left pending",
         [](auto& t) {
             t.Doc()->SetTodSource(0);
             t.Doc()->SetTodMode(1);
             t.Doc()->SetTodTime("10, 0, 0");
             t.Doc()->SetTimeOfDay();
             t.Doc()->SetTimeOfDay();
         },
         {"SOUR:TIMES:TOD:SOUR INT", "SOUR:TIMES:TOD:TIME 10, 0, 0", "SOUR:TIMES:TOD:MODE ONCE", "INST:SEL \"NAV9:3\""}},
    };
    for (const auto& a : actions) {
        EXPECT_EQ(LinesOf([&] { a.act(*this); }), Selected(a.lines)) << a.what;
        EXPECT_FALSE(ApplyEnabled()) << a.what;
    }
    // The time of day changed but is not Apply's: OK still asks, and Yes sends only the selection.
    EXPECT_TRUE(Doc()->IsModified());
    inst->ClearLog();
    drv.ExpectBox("Apply changes to NAV9?", IDYES, MB_ICONWARNING);
    drv.Click(Ctl(kModuleOkId));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(SettledLog(), Selected({}));
}

TEST_F(NAV9SetupWindowTest, NoTextReachesACommandLineWithALineBreak)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    Doc()->SetTodTime("1,2,3\r\nINP:GPS:ACQ");
    Doc()->SetLeapTime("1\n,2,3");
    EXPECT_EQ(LinesOf([this] { Doc()->SetTimeOfDay(); }), Selected({"SOUR:TIMES:TOD:TIME 1,2,3INP:GPS:ACQ"}));
    EXPECT_EQ(ApplyLines(), Selected({"SOUR:TIMES:LEAP:TIME 1,2,3"}));
}

TEST_F(NAV9SetupWindowTest, ARuleFieldWithoutAKeywordSendsNoRule)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    Doc()->m_dstStartWeek = 0;
    Doc()->SetDstStartDay(2);
    Doc()->SetDstEndMonth(12);  // beyond December
    EXPECT_EQ(ApplyLines(), Selected({}));
    EXPECT_FALSE(Doc()->IsDirty(NAV9_DIRTY_DST_START_DAY));
}

TEST_F(NAV9SetupWindowTest, TheDayRangeFollowsMonthAndYear)
{
    Start({{0, "SOUR:TIMES:TOD:DATE", "2009,1,31"}, {0, "SOUR:TIMES:AUTO:STAT", "ONCE"}});
    ASSERT_NE(Open(), nullptr);
    ShowPage(kTimeSource);
    CWnd* year = PageCtl(kTimeSource, IDC_NAV9TS_YEAR);
    CWnd* month = PageCtl(kTimeSource, IDC_NAV9TS_MONTH);
    CWnd* daySpin = PageCtl(kTimeSource, IDC_NAV9TS_DAY_SPIN);

    // February of 2009 has 28 days: the day 31 is lowered at once, in the document too.
    Pick(month, "February");
    EXPECT_EQ(SpinMax(daySpin), 28);
    EXPECT_EQ(Doc()->m_todDay, 28);
    EXPECT_EQ(Text(PageCtl(kTimeSource, IDC_NAV9TS_DAY)), "28");

    const struct {
        const char* year;
        int februaryDays;
    } years[] = {{"2008", 29}, {"2100", 28}, {"2000", 29}, {"2400", 29}, {"2013", 28}, {"2999", 28}};
    for (const auto& y : years) {
        Retype(year, y.year);
        EXPECT_EQ(SpinMax(daySpin), y.februaryDays) << y.year;
        EXPECT_EQ(Doc()->m_todYear, AfxAtoi(y.year)) << y.year;
    }
    // Years outside 2000..2999 are not taken.
    for (const char* outside : {"1999", "3000"}) {
        Retype(year, outside);
        EXPECT_EQ(Doc()->m_todYear, 2999) << outside;
    }
    Pick(month, "April");
    EXPECT_EQ(SpinMax(daySpin), 30);
    EXPECT_EQ(Doc()->m_todMonth, 4);

    // The once date of the Time Setup page follows the same calendar.
    ShowPage(kTimeSetup);
    Doc()->m_dstLocalDay = 30;
    Retype(PageCtl(kTimeSetup, IDC_NAV9TU_ONCE_YEAR), "2012");
    Pick(PageCtl(kTimeSetup, IDC_NAV9TU_ONCE_MONTH), "February");
    EXPECT_EQ(SpinMax(PageCtl(kTimeSetup, IDC_NAV9TU_ONCE_DAY_SPIN)), 29);
    EXPECT_EQ(Doc()->m_dstLocalDay, 29);
}

TEST_F(NAV9SetupWindowTest, TheReferenceSourceRefillsTheTimeOfDaySources)
{
    Start({{0, "INP:SOUR", "PBUR"}, {0, "SOUR:TIMES:TOD:SOUR", "LTC"}});
    ASSERT_NE(Open(), nullptr);
    CWnd* sources = PageCtl(kTimeSource, IDC_NAV9TS_SOURCE);
    EXPECT_EQ(ComboTexts(sources), (std::vector<std::string>{"Internal", "VITC Input", "LTC Input"}));
    EXPECT_TRUE(PageCtl(kTimeSource, IDC_NAV9TS_FOLLOW)->IsWindowEnabled());
    Pick(sources, "Internal");
    EXPECT_FALSE(PageCtl(kTimeSource, IDC_NAV9TS_FOLLOW)->IsWindowEnabled());
    Pick(sources, "LTC Input");

    // Internal reference: LTC is the second of two entries now; the mode applies to it.
    Pick(PageCtl(kReference, IDC_NAV9GL_SOURCE), "Internal");
    EXPECT_EQ(ComboTexts(sources), (std::vector<std::string>{"Internal", "LTC Input"}));
    EXPECT_EQ(Doc()->m_todSource, 1);
    EXPECT_EQ(Text(sources), "LTC Input");
    EXPECT_TRUE(PageCtl(kTimeSource, IDC_NAV9TS_FOLLOW)->IsWindowEnabled());
    EXPECT_FALSE(PageCtl(kReference, IDC_NAV9GL_COARSE)->IsWindowEnabled());

    // GPS: no mode at all.
    Pick(PageCtl(kReference, IDC_NAV9GL_SOURCE), "GPS Signal");
    EXPECT_EQ(ComboTexts(sources), (std::vector<std::string>{"Internal", "GPS Signal"}));
    Pick(sources, "GPS Signal");
    EXPECT_FALSE(PageCtl(kTimeSource, IDC_NAV9TS_FOLLOW)->IsWindowEnabled());
}

// The module keeps only a time-of-day source that its reference offers: a new reference without
// the source held makes it fall back to the internal clock, and the window opened again shows
// the source the module holds.
TEST_F(NAV9SetupWindowTest, AReferenceChangeLeavesATimeOfDaySourceTheReferenceOffers)
{
    const struct {
        const char* reference;
        const char* source;
        const char* newReference;
        const char* held;
        const char* shown;
    } rows[] = {
        {"GPS", "GPS", "NTSC Burst", "INT", "Internal"},
        {"GPS", "GPS", "HD SYNC", "INT", "Internal"},
        {"PBUR", "VIT", "GPS Signal", "INT", "Internal"},
        {"INT", "LTC", "GPS Signal", "INT", "Internal"},
        {"PBUR", "LTC", "Internal", "LTC", "LTC Input"},
        {"NBUR", "VIT", "PAL Burst", "VIT", "VITC Input"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.reference) + " " + row.source + " -> " + row.newReference);
        Start({{0, "INP:SOUR", row.reference}, {0, "SOUR:TIMES:TOD:SOUR", row.source}});
        ASSERT_NE(Open(), nullptr);
        ShowPage(kReference);
        Pick(PageCtl(kReference, IDC_NAV9GL_SOURCE), row.newReference);
        ApplyLines();
        EXPECT_EQ(inst->State(kNAV9Slot, "SOUR:TIMES:TOD:SOUR"), row.held);
        ASSERT_NE(Reopen(), nullptr);
        EXPECT_EQ(Text(PageCtl(kTimeSource, IDC_NAV9TS_SOURCE)), row.shown);
        EndEditor();
        inst.reset();
    }
}

// Older hardware (before 1.3) offers only the internal and the GPS reference, so its genlock
// timing stays off whichever it chooses; newer hardware turns it on for the external ones.
TEST_F(NAV9SetupWindowTest, OlderHardwareListsTwoReferencesAndNoGenlockTiming)
{
    const struct {
        const char* hardware;
        std::vector<std::string> sources;
    } rows[] = {
        {"1.2", {"Internal", "GPS Signal"}},
        {"1.3", {"Internal", "GPS Signal", "NTSC Burst", "NTSC Burst with 10 FLD ID", "PAL Burst", "HD SYNC"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hardware);
        Start({}, row.hardware);
        ASSERT_NE(Open(), nullptr);
        ShowPage(kReference);
        CWnd* list = PageCtl(kReference, IDC_NAV9GL_SOURCE);
        EXPECT_EQ(ComboTexts(list), row.sources);
        for (size_t index = 0; index < row.sources.size(); ++index) {
            Pick(list, row.sources[index].c_str());
            EXPECT_EQ(Doc()->m_reference, static_cast<int>(index));
            for (int id : {IDC_NAV9GL_LINES, IDC_NAV9GL_LINES_SPIN, IDC_NAV9GL_COARSE, IDC_NAV9GL_FINE_SPIN})
                EXPECT_EQ(PageCtl(kReference, id)->IsWindowEnabled() != FALSE, index >= 2) << row.sources[index] << id;
        }
        EndEditor();
        inst.reset();
    }
}

TEST_F(NAV9SetupWindowTest, TheReferenceTimingIsSplitCheckedAndSummed)
{
    Start({{0, "INP:SOUR", "NBUR"}, {0, "SOUR:CORR:MDEL:HOR", "1.0123"}});
    ASSERT_NE(Open(), nullptr);
    ShowPage(kReference);
    CWnd* coarse = PageCtl(kReference, IDC_NAV9GL_COARSE);
    CWnd* fine = PageCtl(kReference, IDC_NAV9GL_FINE);
    CWnd* lines = PageCtl(kReference, IDC_NAV9GL_LINES);
    // 55 steps of 18.5185 ns and the rest in tenths of a nanosecond.
    EXPECT_EQ(Text(coarse), "  1.0185");
    EXPECT_EQ(Text(fine), " -6.2000");
    EXPECT_FALSE(Doc()->IsModified());

    Retype(fine, "5");
    Retype(coarse, "2.0000");
    EXPECT_NEAR(Doc()->m_genlockHorizontal, 2.005e-6, 1e-12);

    // Every keystroke is judged: "6" is taken, "64" refused and the field shows 6 again.
    drv.ExpectBox("Horizontal delay must be within\n-63.5556 to  63.5556 [usec].", IDOK, MB_ICONWARNING);
    Retype(coarse, "64");
    EXPECT_EQ(Text(coarse), "  6.0000");
    EXPECT_NEAR(Doc()->m_genlockHorizontal, 6.005e-6, 1e-12);
    Retype(fine, "8");
    EXPECT_NEAR(Doc()->m_genlockHorizontal, 6.008e-6, 1e-12);

    drv.ExpectBox("Vertical lines must be within\n-525 to 525.", IDOK, MB_ICONWARNING);
    Retype(lines, "-600");
    EXPECT_EQ(Doc()->m_genlockLines, -60);
    EXPECT_EQ(Text(lines), "-60");
}

TEST_F(NAV9SetupWindowTest, TheReferenceSpinsStepTheTimingAndLeavingAFieldOnlyRewritesIt)
{
    Start({{0, "INP:SOUR", "NBUR"}, {0, "SOUR:CORR:MDEL:HOR", "1.0123"}});
    ASSERT_NE(Open(), nullptr);
    ShowPage(kReference);
    CWnd* coarse = PageCtl(kReference, IDC_NAV9GL_COARSE);
    CWnd* fine = PageCtl(kReference, IDC_NAV9GL_FINE);

    // Passing through the fields rewrites them and reports nothing.
    drv.SetFocus(coarse);
    drv.SetFocus(fine);
    drv.SetFocus(coarse);
    EXPECT_FALSE(Doc()->IsModified());

    // A typed value is reported at once, and shown in its format once the field is left; the
    // next edit of the field is reported again.
    Retype(coarse, "2");
    drv.SetFocus(fine);
    EXPECT_EQ(Text(coarse), "  2.0000");
    EXPECT_NEAR(Doc()->m_genlockHorizontal, 1.9938e-6, 1e-12);
    Retype(coarse, "1");
    EXPECT_NEAR(Doc()->m_genlockHorizontal, 0.9938e-6, 1e-12);

    // A spin moves its part by one step: 54 + 1 coarse samples, -6.2 - 0.1 ns.
    drv.ClickSpin(PageCtl(kReference, IDC_NAV9GL_COARSE_SPIN), true);
    EXPECT_EQ(Text(coarse), "  1.0185");
    drv.ClickSpin(PageCtl(kReference, IDC_NAV9GL_FINE_SPIN), false);
    EXPECT_EQ(Text(fine), " -6.3000");
    EXPECT_NEAR(Doc()->m_genlockHorizontal, 1.0185185e-6 - 6.3e-9, 1e-12);
}

// The user's way to the vertical lines: a reference with timing chosen, the lines spin clicked,
// then the arrow keys in its edit; Apply sends what they show.
TEST_F(NAV9SetupWindowTest, TheReferenceLinesSpinMovesTheLinesByMouseAndKeys)
{
    Start({{0, "INP:SOUR", "INT"}});
    ASSERT_NE(Open(), nullptr);
    ShowPage(kReference);
    CWnd* lines = PageCtl(kReference, IDC_NAV9GL_LINES);
    Pick(PageCtl(kReference, IDC_NAV9GL_SOURCE), "NTSC Burst");
    drv.ClickSpin(PageCtl(kReference, IDC_NAV9GL_LINES_SPIN), true);
    drv.ClickSpin(PageCtl(kReference, IDC_NAV9GL_LINES_SPIN), true);
    EXPECT_EQ(Text(lines), "2");
    EXPECT_EQ(Doc()->m_genlockLines, 2);
    drv.SetFocus(lines);
    drv.PressKey(VK_UP);
    EXPECT_EQ(Text(lines), "3");
    EXPECT_EQ(Doc()->m_genlockLines, 3);
    EXPECT_EQ(ApplyLines(), Selected({"INP:SOUR NBUR", "SOUR:CORR:MDEL:VERT 3.0"}));
}

// Every spin of the pages moves its field by a click on an arrow and by the Up and Down keys
// in its edit, and the document takes each value.
TEST_F(NAV9SetupWindowTest, EverySpinStepsItsFieldByMouseAndByKeys)
{
    Start({{0, "INP:SOUR", "NBUR"},
           {0, "SOUR:TIMES:AUTO:STAT", "ONCE"},
           {0, "SOUR:TIMES:TOD:DATE", "2026,12,17"},
           {0, "SOUR:TIMES:AUTO:DATE", "2027,3,20"}});
    ASSERT_NE(Open(), nullptr);
    auto* doc = Doc();
    const struct {
        Page page;
        int edit, spin;
        const char* before;
        const char* afterClick;  // and again after the Down key that follows the Up key
        const char* afterUp;
        std::function<double()> stored;
        double storedAfterUp;
    } spins[] = {
        {kTimeSource, IDC_NAV9TS_YEAR, IDC_NAV9TS_YEAR_SPIN, "2026", "2027", "2028",
         [doc] { return doc->m_todYear; }, 2028},
        {kTimeSource, IDC_NAV9TS_DAY, IDC_NAV9TS_DAY_SPIN, "17", "18", "19", [doc] { return doc->m_todDay; }, 19},
        {kTimeSetup, IDC_NAV9TU_ONCE_YEAR, IDC_NAV9TU_ONCE_YEAR_SPIN, "2027", "2028", "2029",
         [doc] { return doc->m_dstLocalYear; }, 2029},
        {kTimeSetup, IDC_NAV9TU_ONCE_DAY, IDC_NAV9TU_ONCE_DAY_SPIN, "20", "21", "22",
         [doc] { return doc->m_dstLocalDay; }, 22},
        {kReference, IDC_NAV9GL_LINES, IDC_NAV9GL_LINES_SPIN, "0", "1", "2", [doc] { return doc->m_genlockLines; }, 2},
        {kReference, IDC_NAV9GL_COARSE, IDC_NAV9GL_COARSE_SPIN, "  0.0000", "  0.0185", "  0.0370",
         [doc] { return doc->m_genlockHorizontal * 1e6; }, 0.0370370},
        {kReference, IDC_NAV9GL_FINE, IDC_NAV9GL_FINE_SPIN, "  0.0000", "  0.1000", "  0.2000",
         [doc] { return doc->m_genlockHorizontal * 1e6; }, 0.0187185},
    };
    for (const auto& s : spins) {
        ShowPage(s.page);
        CWnd* edit = PageCtl(s.page, s.edit);
        ASSERT_NE(edit, nullptr) << s.edit;
        EXPECT_EQ(Text(edit), s.before) << s.edit;
        drv.ClickSpin(PageCtl(s.page, s.spin), true);
        EXPECT_EQ(Text(edit), s.afterClick) << s.edit;
        drv.SetFocus(edit);
        drv.PressKey(VK_UP);
        EXPECT_EQ(Text(edit), s.afterUp) << s.edit;
        EXPECT_NEAR(s.stored(), s.storedAfterUp, 1e-6) << s.edit;
        drv.PressKey(VK_DOWN);
        EXPECT_EQ(Text(edit), s.afterClick) << s.edit;
    }
}

// The keyboard walks through a page with time controls: Tab from the time of day goes on to
// "Set" and Shift+Tab comes back; the arrows move between the time's fields.
TEST_F(NAV9SetupWindowTest, TabWalksThroughTheTimeControls)
{
    Start({{0, "SOUR:TIMES:TOD:TIME", "12,0,0"}});
    ASSERT_NE(Open(), nullptr);
    ShowPage(kTimeSource);
    auto* time = dynamic_cast<CXJMultiFieldEdit*>(PageCtl(kTimeSource, IDC_NAV9TS_TIME));
    ASSERT_NE(time, nullptr);
    drv.SetFocus(time);
    drv.PressKey(VK_RIGHT);
    EXPECT_EQ(time->GetCurrentField(), 1);
    drv.PressKey(VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), PageCtl(kTimeSource, IDC_NAV9TS_SET_TIME));
    drv.PressKey(VK_TAB, true);
    EXPECT_EQ(CWnd::GetFocus(), time);
    drv.PressKey(VK_TAB, true);
    EXPECT_EQ(CWnd::GetFocus(), PageCtl(kTimeSource, IDC_NAV9TS_DAY));
    EXPECT_EQ(time->GetCurrentField(), 1);
}

TEST_F(NAV9SetupWindowTest, TheReferenceRangesFollowTheSourceTheWindowOpenedWith)
{
    // PAL burst: 1250 lines; HD SYNC: fine delays up to 7 ns, and values beyond are pulled in.
    Start({{0, "INP:SOUR", "PBUR"}});
    ASSERT_NE(Open(), nullptr);
    Retype(PageCtl(kReference, IDC_NAV9GL_LINES), "1000");
    EXPECT_EQ(Doc()->m_genlockLines, 1000);
    ApplyLines();

    inst->SetState(kNAV9Slot, "INP:SOUR", "HDSY");
    inst->SetState(kNAV9Slot, "SOUR:CORR:MDEL:VERT", "1000");
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(Doc()->m_genlockLines, 562);  // reported while the page opened
    EXPECT_TRUE(Doc()->IsModified());
    drv.ExpectBox("Horizontal delay must be within\n -7.0000 to   7.0000 [nsec].", IDOK, MB_ICONWARNING);
    Retype(PageCtl(kReference, IDC_NAV9GL_FINE), "8");
    Retype(PageCtl(kReference, IDC_NAV9GL_FINE), "6.5");
    EXPECT_NEAR(Doc()->m_genlockHorizontal, 6.5e-9, 1e-15);
}

// The leap second's time is edited only for "Use Schedule Time"; each choice is reported at once.
TEST_F(NAV9SetupWindowTest, UseScheduleTimeEnablesTheLeapSecondTime)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    ShowPage(kTimeSetup);
    CWnd* time = PageCtl(kTimeSetup, IDC_NAV9TU_LEAP_TIME);
    EXPECT_FALSE(Doc()->m_leapUtc);
    EXPECT_FALSE(time->IsWindowEnabled());
    drv.Click(PageCtl(kTimeSetup, IDC_NAV9TU_LEAP_SCHEDULE));
    EXPECT_TRUE(time->IsWindowEnabled());
    EXPECT_TRUE(Doc()->m_leapUtc);
    drv.Click(PageCtl(kTimeSetup, IDC_NAV9TU_LEAP_NOW));
    EXPECT_FALSE(time->IsWindowEnabled());
    EXPECT_FALSE(Doc()->m_leapUtc);
    EXPECT_EQ(ApplyLines(), Selected({"SOUR:TIMES:LEAP:SOUR LOC"}));

    // A module that applies it at a scheduled time opens with the time to edit.
    inst->SetState(kNAV9Slot, "SOUR:TIMES:LEAP:SOUR", "UTC");
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_TRUE(PageCtl(kTimeSetup, IDC_NAV9TU_LEAP_TIME)->IsWindowEnabled());
}

TEST_F(NAV9SetupWindowTest, TheProgramTimeSetWaitsForAnEditAndLeavingADayUnchangedSendsNothing)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    ShowPage(kTimeSource);
    CWnd* set = PageCtl(kTimeSource, IDC_NAV9TS_PROGRAM_SET);
    EXPECT_FALSE(set->IsWindowEnabled());
    drv.SetFocus(PageCtl(kTimeSource, IDC_NAV9TS_PROGRAM_INIT));
    drv.TypeKeys("7");
    EXPECT_TRUE(set->IsWindowEnabled());
    EXPECT_FALSE(ApplyEnabled());  // only "Set" sends the program time
    EXPECT_EQ(LinesOf([&] { drv.Click(set); }),
              Selected({"SOUR:TIMES:PCOU:TIME:INIT  7, 0, 0", "SOUR:TIMES:PCOU:INIT"}));
    EXPECT_FALSE(set->IsWindowEnabled());

    Doc()->SetModifiedFlag(FALSE);
    drv.SetFocus(PageCtl(kTimeSource, IDC_NAV9TS_DAY));
    drv.SetFocus(PageCtl(kTimeSource, IDC_NAV9TS_YEAR));
    drv.SetFocus(PageCtl(kTimeSource, IDC_NAV9TS_MONTH));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Doc()->IsDirty(NAV9_DIRTY_TOD_DATE));
}

TEST_F(NAV9SetupWindowTest, AListThatCannotBeFilledSaysSo)
{
    Start();
    ASSERT_TRUE(StartEditor());
    CComboBox::FailAllocationAfter(1);  // the first list of the first page
    drv.ExpectBox("Insufficient memory!\nCan not continue.", IDOK, MB_ICONERROR);
    EXPECT_NE(Open(), nullptr);
    CComboBox::FailAllocationAfter(0);
}

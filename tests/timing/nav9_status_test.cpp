// The NAV9 status window: the read's lines, the texts as the window words them, Update, and
// the replies that the read must survive.
#include <climits>
#include <map>

#include "editor/timing/NAV9SetupRes.h"
#include "tests/timing/nav9_fixture.h"

namespace {
using Replies = std::map<std::string, std::string>;

const std::vector<std::string> kStatusRead = {
    "INST:SEL \"NAV9:3\"",      "INP:STATUS:SIG?",       "INP:STATUS:SAT?",         "SOUR:TIMES:TOD:SOUR?",
    "INP:STATUS:TCVitc?",       "INP:STATUS:TCLtc?",     "INP:STATUS:REF?",         "INP:STATUS:FOM?",
    "INP:STATUS:GEN?",          "INP:STATUS:TOD?",       "INP:STATUS:UTC?",         "INP:STATUS:PCOU?",
    "INP:STATUS:ANT?",          "INP:STATUS:GEN:STATUS?", "INP:STATUS:LTC:STATUS?", "INP:STATUS:LTC:TIME?",
    "INP:STATUS:DIAG:STATUS?",  "INP:STATUS:DIAG:GLOCK?",
};

std::string Blanks(int n)
{
    return std::string(static_cast<size_t>(n), ' ');
}
}  // namespace

class NAV9StatusReadTest : public NAV9StatusTest {
protected:
    // The replies of this case in place of the instrument's, then "Update".
    void UpdateWith(const Replies& replies)
    {
        inst->ClearRules();
        for (const auto& [query, reply] : replies) inst->ScriptReply(rk950sim::Match::Line(query), reply);
        drv.Click(Ctl(IDC_NAV9ST_UPDATE));
    }
    std::string Shown(int id) { return Text(Ctl(id)); }
};

TEST_F(NAV9StatusReadTest, OpeningReadsEveryStatusAndShowsItReworded)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(inst->Log(), kStatusRead);
    EXPECT_EQ(StatusText(), "Ready");

    const std::vector<std::pair<int, std::string>> shown = {
        {IDC_NAV9ST_REFERENCE, "GPS"},
        {IDC_NAV9ST_SIGNAL_QUALITY, "5 : Adj. Phase"},
        {IDC_NAV9ST_SATELLITES, "8/11"},
        {IDC_NAV9ST_FOM, "2"},  // the module is locked to GPS
        {IDC_NAV9ST_GENLOCK_LABEL, "Genlock Status :"},
        {IDC_NAV9ST_GENLOCK_STATE, "n/a"},
        {IDC_NAV9ST_GENLOCK_STATUS, "Genlock Signal: n/a" + Blanks(28) + "  Amplitude: n/a"},
        {IDC_NAV9ST_LTC_STATUS, "Signal: OK" + Blanks(37) + "Amplitude: 1.2 Vpp"},
        {IDC_NAV9ST_LTC_TIME, "10:00:00:00"},
        {IDC_NAV9ST_TIMECODE, " "},  // the time of day comes from GPS: no time code
        {IDC_NAV9ST_LOCAL_TIME, "21:04:33"},
    };
    for (const auto& [id, text] : shown) EXPECT_EQ(Shown(id), text) << id;
}

// Each diagnostics value the module reports stands on the row of its own label in the
// "Diagnostics" group (the ADC bus's stuck and short bits in two columns), and no value stands
// on a row without one.
TEST_F(NAV9StatusReadTest, DiagnosticsValuesStandBesideTheirLabels)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    std::vector<CWnd*> labels;
    for (CWnd* child : View()->GetChildren())
        if (child->GetClassName() == "Static" && child->GetDlgCtrlID() == IDC_STATIC) labels.push_back(child);
    // The label nearest to the left of a value on the value's row.
    const auto labelOf = [&labels](CWnd* value) {
        CRect at;
        value->GetWindowRect(&at);
        std::string label = "(no label)";
        int nearest = INT_MAX;
        for (CWnd* l : labels) {
            CRect r;
            l->GetWindowRect(&r);
            if (r.top == at.top && r.right <= at.left && at.left - r.right < nearest) {
                nearest = at.left - r.right;
                label = Text(l);
            }
        }
        return label;
    };
    std::map<std::string, std::string> beside;
    for (int first : {IDC_NAV9ST_DIAG_STATUS1, IDC_NAV9ST_DIAG_GENLOCK1})
        for (int id = first; id < first + (first == IDC_NAV9ST_DIAG_STATUS1 ? 7 : 5); ++id)
            if (!Shown(id).empty()) beside[labelOf(Ctl(id))] += Shown(id);
    EXPECT_EQ(beside, (std::map<std::string, std::string>{
                          {"ADC BUS : ", "0 :" + Blanks(15) + "0"},
                          {"TUNE :", "2048"},
                          {"VOLT. MON 1 :", "1.02 V"},
                          {"VOLT. MON 2 :", "0.98 V"},
                          {"Phase Det. Ramps : ", "0"},
                          {"Genlock Input :", "OK"},
                          {"LTC Positive Input : ", "OK"},
                          {"LTC Negative Input : ", "OK"},
                      }));
}

TEST_F(NAV9StatusReadTest, UpdateReadsAgainAndRewordsByTheReferenceAsTheModuleNamesIt)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    const struct {
        const char* what;
        Replies replies;
        std::vector<std::pair<int, std::string>> shown;
    } cases[] = {
        {"SMPTE318M is shown by its name; the decisions still see SMPTE318M",
         {{"INP:STATUS:REF?", "\"SMPTE318M\""}, {"INP:STATUS:GEN?", "LOCK"}},
         {{IDC_NAV9ST_REFERENCE, "NTSC Burst with 10 FLD ID"}, {IDC_NAV9ST_FOM, "n/a"},
          {IDC_NAV9ST_GENLOCK_STATE, "Locked"}}},
        {"a burst reference: the genlock state follows its keyword",
         {{"INP:STATUS:REF?", "\"NTSC Burst\""}, {"INP:STATUS:GEN?", "UNL"}},
         {{IDC_NAV9ST_FOM, "n/a"}, {IDC_NAV9ST_GENLOCK_STATE, "Loss of Lock"}}},
        {"a genlock keyword outside the list",
         {{"INP:STATUS:REF?", "\"PAL Burst\""}, {"INP:STATUS:GEN?", "SOON"}},
         {{IDC_NAV9ST_GENLOCK_STATE, "Near Loss of Lock"}}},
        {"no external reference: no genlock state",
         {{"INP:STATUS:REF?", "\"Internal\""}, {"INP:STATUS:GEN?", "ABS"}},
         {{IDC_NAV9ST_GENLOCK_STATE, "n/a"}}},
        {"the VITC time code of a VITC time of day, reworded",
         {{"SOUR:TIMES:TOD:SOUR?", "VIT"}, {"INP:STATUS:TCVitc?", "\"VITC Input: not locked, discontinuous\""}},
         {{IDC_NAV9ST_TIMECODE, "VITC Input : Not locked, Discontinuous"}}},
        {"the LTC time code of an LTC time of day",
         {{"SOUR:TIMES:TOD:SOUR?", "LTC"}},
         {{IDC_NAV9ST_TIMECODE, "LTC Input : Not present"}}},
        {"a reply without quotes leaves the text as it was",
         {{"INP:STATUS:ANT?", "SHORT"}, {"INP:STATUS:UTC?", "\"unclosed"}},
         {{IDC_NAV9ST_ANTENNA, "OK"}, {IDC_NAV9ST_UTC_TIME, "12:04:33"}}},
        {"a quoted text longer than its room is cut to 259 characters",
         {{"INP:STATUS:SAT?", "\"" + std::string(400, 'x') + "\""}},
         {{IDC_NAV9ST_SATELLITES, std::string(259, 'x')}}},
    };
    for (const auto& c : cases) {
        UpdateWith(c.replies);
        for (const auto& [id, text] : c.shown) EXPECT_EQ(Shown(id), text) << c.what;
    }
    // Every Update is the whole read again.
    inst->ClearRules();
    inst->ClearLog();
    drv.Click(Ctl(IDC_NAV9ST_UPDATE));
    EXPECT_EQ(SettledLog(), kStatusRead);
}

TEST_F(NAV9StatusReadTest, AShortDiagnosticsReplyEndsTheReadAfterTheLinesItHolds)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    UpdateWith({{"INP:STATUS:DIAG:STATUS?", "\"a;b;c;d;e;f;g\""}});
    UpdateWith({{"INP:STATUS:DIAG:STATUS?", "\"A;B;C;D;E;F\""}});
    // Lines 1 to 5 are new, the sixth has no ';' after it: the read ends there.
    EXPECT_EQ(Shown(IDC_NAV9ST_DIAG_STATUS1 + 4), "E");
    EXPECT_EQ(Shown(IDC_NAV9ST_DIAG_STATUS1 + 5), "f");
    EXPECT_EQ(Shown(IDC_NAV9ST_DIAG_STATUS1 + 6), "g");

    // At opening the same reply keeps the window shut, without a box of its own.
    drv.Click(Ctl(IDC_NAV9ST_CLOSE));
    ASSERT_EQ(Doc(), nullptr);
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(NAV9StatusReadTest, OlderHardwareAsksTheGenlockStatusButShowsNone)
{
    Start({}, "1.2");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(inst->Log(), kStatusRead);
    for (int id : {IDC_NAV9ST_GENLOCK_LABEL, IDC_NAV9ST_GENLOCK_STATE, IDC_NAV9ST_GENLOCK_STATUS,
                   IDC_NAV9ST_LTC_STATUS, IDC_NAV9ST_LTC_TIME, IDC_NAV9ST_TIMECODE})
        EXPECT_EQ(Shown(id), "") << id;
    EXPECT_EQ(Shown(IDC_NAV9ST_REFERENCE), "GPS");
}

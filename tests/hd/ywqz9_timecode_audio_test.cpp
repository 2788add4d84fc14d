// The YWQZ9 window's Timecode and Embedded Audio pages against the simulated instrument: what
// they show, the lines their edits make Apply send, the time code "Set", and the group shown after
// the output mode changes.
#include <functional>
#include <string>

#include "editor/hd/YWQZ9View.h"
#include "ywqz9_fixture.h"

namespace {
// Fixture for tests that drive the window as a user would. The simulated instrument is given its
// state first, because the window reads it when it opens; OpenView then opens the window and picks
// a tab, and drv clicks, picks and types in the page's controls. What the edits cause is judged by
// the lines in the instrument's log and by the state of the controls and the document.
class YWQZ9TimecodeAudioTest : public YWQZ9Test {
public:
    static constexpr int kTimecodeTab = 5;
    static constexpr int kAudioTab = 6;

    // Returns null when no window opened or the view has another class. Tests must assert on the
    // result before they go on, because Tc, Au, Signal and Apply dereference V() without a check.
    CYWQZ9View* OpenView(int tab)
    {
        Open();
        auto* view = dynamic_cast<CYWQZ9View*>(View());
        if (view) drv.ChooseTab(&view->m_tab, tab);
        return view;
    }
    // Looks the view up on each call and keeps no pointer, so the helpers still work after a test
    // closes the window and opens it again.
    CYWQZ9View* V() const { return dynamic_cast<CYWQZ9View*>(View()); }
    CWnd* Tc(int id) const { return V()->m_timecodePage.GetDlgItem(id); }
    CWnd* Au(int id) const { return V()->m_audioPage.GetDlgItem(id); }
    CWnd* Signal(int id) const { return V()->m_signalPage.GetDlgItem(id); }
    Lines Apply()
    {
        // Cleared first, so the lines returned are those of this click and not the traffic of
        // opening the window or of earlier steps.
        inst->ClearLog();
        drv.Click(V()->GetDlgItem(kModuleApplyId));
        return Settled();
    }
    // Chooses an output mode (and format) on the Signal page and comes back to `tab`.
    void SignalPage(const char* mode, const char* format, int tab)
    {
        drv.ChooseTab(&V()->m_tab, 1);
        // The mode goes before the format because choosing a mode rebuilds the format list and
        // restarts it at its first entry. With a null format that entry stays selected.
        Pick(Signal(IDC_YS_OUTPUT_MODE), mode);
        if (format) Pick(Signal(IDC_YS_FORMAT), format);
        drv.ChooseTab(&V()->m_tab, tab);
    }
};

// Puts the module's select line in front of the expected settings, so rows can list only what they
// change: {"A"} becomes {Select(), "A"}. The list is taken by value, so the caller's rows stay as
// they are.
Lines Framed(Lines settings)
{
    settings.insert(settings.begin(), YWQZ9Test::Select());
    return settings;
}
}  // namespace

// ---- Timecode ------------------------------------------------------------------------------------

TEST_F(YWQZ9TimecodeAudioTest, WithoutANav9TheTimeCodeRunsFromProgramTime)
{
    StartInstrument({Set("OUTP1:TIMEC:SOUR", "PCOU"), Set("OUTP1:TIMEC:INIT", "1,2,3"),
                     Set("OUTP1:TIMEC:LTC:STAT", "0"), Set("OUTP1:TIMEC:DROP:STAT", "1")});
    ASSERT_NE(OpenView(kTimecodeTab), nullptr);
    // With no time of day to choose, the list has one entry and the offset is greyed, while the
    // initial time can be edited. The state "1,2,3" lands in the hours, minutes and seconds.
    EXPECT_EQ(ComboTexts(Tc(IDC_YT_SOURCE)), (std::vector<std::string>{"Program Time"}));
    EXPECT_FALSE(Tc(IDC_YT_OFFSET)->IsWindowEnabled());
    EXPECT_FALSE(Tc(IDC_YT_OFFSET_LABEL)->IsWindowEnabled());
    EXPECT_TRUE(Tc(IDC_YT_INITIAL)->IsWindowEnabled());
    EXPECT_EQ(V()->m_timecodePage.m_initialTime.m_hours, 1);
    EXPECT_EQ(V()->m_timecodePage.m_initialTime.m_seconds, 3);
    EXPECT_EQ(V()->m_timecodePage.IsDlgButtonChecked(IDC_YT_LTC_OFF), (UINT)BST_CHECKED);
    EXPECT_EQ(V()->m_timecodePage.IsDlgButtonChecked(IDC_YT_DROP_ON), (UINT)BST_CHECKED);
    // Loading the controls is no edit.
    EXPECT_FALSE(Doc()->IsModified());

    // "Set" without a new initial time sends only the selection; a typed time goes with it.
    inst->ClearLog();
    drv.Click(Tc(IDC_YT_SET));
    EXPECT_EQ(Settled(), (Lines{Select()}));
    drv.SetFocus(Tc(IDC_YT_INITIAL));
    // The arrow key raises the hours, from 1 to 2. Each field is padded to two characters, which
    // is why the line expected below has two blanks after INIT: the separator and the padding.
    drv.PressKey(VK_UP);
    EXPECT_STREQ(Doc()->m_timecodeInit, " 2, 2, 3");
    inst->ClearLog();
    drv.Click(Tc(IDC_YT_SET));
    EXPECT_EQ(Settled(), (Lines{Select(), "OUTP1:TIMEC:INIT  2, 2, 3", "OUTP1:TIMEC:SET"}));

    drv.Click(Tc(IDC_YT_LTC_ON));
    drv.Click(Tc(IDC_YT_VITC_OFF));
    // The initial time is not among these lines: "Set" has already sent it, so Apply has only the
    // two switches left to send.
    EXPECT_EQ(Apply(), Framed({"OUTP1:TIMEC:LTC:STAT 1", "OUTP1:TIMEC:AVIT:STAT 0"}));
    EXPECT_TRUE(inst->Errors().empty());
}

TEST_F(YWQZ9TimecodeAudioTest, WithANav9TheTimeOfDayAndItsOffsetAreOffered)
{
    // The qualified name calls the EditorTest version, which takes the whole list of modules. The
    // NAV9 in that list is what makes the page offer the time of day.
    EditorTest::StartInstrument(Modules({{"KU9", 1, "", ""}, {"YWQZ9", kSlot, "", ""}, {"NAV9", 4, "", ""}},
                                        {Set("OUTP1:TIMEC:OFFS", "-1,2,3,4")}));
    ASSERT_NE(OpenView(kTimecodeTab), nullptr);
    EXPECT_EQ(ComboTexts(Tc(IDC_YT_SOURCE)), (std::vector<std::string>{"Time of Day", "Program Time"}));
    EXPECT_EQ(Text(Tc(IDC_YT_SOURCE)), "Time of Day");
    // While the time of day is the source, the initial time is greyed but "Set" stays usable. The
    // offset is the reverse of the case without a NAV9.
    EXPECT_FALSE(Tc(IDC_YT_INITIAL)->IsWindowEnabled());
    EXPECT_FALSE(Tc(IDC_YT_INITIAL_GROUP)->IsWindowEnabled());
    EXPECT_TRUE(Tc(IDC_YT_SET)->IsWindowEnabled());
    EXPECT_TRUE(Tc(IDC_YT_OFFSET)->IsWindowEnabled());
    EXPECT_EQ(V()->m_timecodePage.m_offset.m_hours, -1);
    EXPECT_EQ(V()->m_timecodePage.m_offset.m_frames, 4);

    Pick(Tc(IDC_YT_SOURCE), "Program Time");
    drv.SetFocus(Tc(IDC_YT_OFFSET));
    // Up moves the signed hours from -1 to 0 and leaves the other three fields alone, so
    // "-1,2,3,4" is sent as " 0, 2, 3, 4".
    drv.PressKey(VK_UP);
    EXPECT_EQ(Apply(), Framed({"OUTP1:TIMEC:SOUR PCOU", "OUTP1:TIMEC:OFFS  0, 2, 3, 4"}));
}

TEST_F(YWQZ9TimecodeAudioTest, DropFrameOnlyForTheNtscRates)
{
    struct Row {
        int mode, format;
        bool drop;
    };
    // Neither index decides alone. Format 1 allows drop frame in modes 1, 2 and 7 but not in 0 and
    // 9, and mode 4 allows it for format 3 but not for format 4.
    const Row rows[] = {
        {1, 1, true},  {3, 6, true},  {8, 2, false}, {2, 1, true}, {5, 14, true},  {2, 13, false},
        {4, 3, true},  {6, 8, true},  {4, 4, false}, {7, 1, true}, {7, 10, true},  {0, 1, false},
        {0, 9, false}, {9, 1, false},
    };
    for (const Row& row : rows) {
        // The comparison with FALSE turns the BOOL into a bool, so any nonzero result counts as
        // true.
        EXPECT_EQ(CDlgYWQZ9Timecode::DropFrameFormat(row.mode, row.format) != FALSE, row.drop)
            << row.mode << " " << row.format;
    }
    StartInstrument({Set("OUTP1:MOD", "MD_720_HD"), Set("OUTP1:STAN", "HD720_60P")});
    ASSERT_NE(OpenView(kTimecodeTab), nullptr);
    EXPECT_FALSE(Tc(IDC_YT_DROP_ON)->IsWindowEnabled());
    // The window stays open here: the Timecode page has to follow a format chosen on another page,
    // without being read from the instrument again.
    SignalPage("HD (1920 x 720)", "720 59.94p", kTimecodeTab);
    EXPECT_TRUE(Tc(IDC_YT_DROP_ON)->IsWindowEnabled());
    EXPECT_TRUE(Tc(IDC_YT_DROP_GROUP)->IsWindowEnabled());
    // The same 59.94i format: drop frame in 2xHD, not in HD.
    SignalPage("3G-Level B (2xHD 1080)", "1080 59.94i", kTimecodeTab);
    EXPECT_TRUE(Tc(IDC_YT_DROP_ON)->IsWindowEnabled());
    SignalPage("HD (1920 x 1080)", "1080 59.94i", kTimecodeTab);
    EXPECT_FALSE(Tc(IDC_YT_DROP_ON)->IsWindowEnabled());
}

// ---- Embedded Audio ------------------------------------------------------------------------------

// Each row: what the user does on the page of a freshly opened window (3G-Level B, all groups on)
// and what Apply sends.
TEST_F(YWQZ9TimecodeAudioTest, AudioEditsAreCheckedAndSent)
{
    // The edit gets the fixture as its argument, so the lambdas need no capture. The lines in
    // `sent` leave out the select line, which Framed adds.
    struct Row {
        const char* what;
        std::function<void(YWQZ9TimecodeAudioTest&)> edit;
        Lines sent;
    };
    // The first row tells the rounding rules apart: -2.5 must become -3, where cutting off the
    // fraction or rounding halves upwards would give -2.
    const std::vector<Row> rows = {
        {"amplitude rounded half away from zero",
         [](YWQZ9TimecodeAudioTest& t) { t.PasteOver(t.Au(IDC_YE_AMPLITUDE), "-2.5"); },
         {"OUTP1:EAUD:AGRO1:CHAN1:AMPL -3"}},
        {"amplitude limits",
         [](YWQZ9TimecodeAudioTest& t) {
             // Both limits are themselves allowed. -61 and 1 each bring up the box and leave the
             // last good value in the edit, and Apply sends only the final 0, not the values
             // passed through.
             t.PasteOver(t.Au(IDC_YE_AMPLITUDE), "-60");
             // A box has to be announced before the step that raises it, because it comes up while
             // the paste is still being handled.
             t.drv.ExpectBox("Amplitude must be within\n-60 to 0 dBFS.", IDOK, MB_ICONWARNING);
             t.PasteOver(t.Au(IDC_YE_AMPLITUDE), "-61");
             EXPECT_EQ(t.Text(t.Au(IDC_YE_AMPLITUDE)), "-60");
             t.drv.ExpectBox("Amplitude must be within\n-60 to 0 dBFS.", IDOK, MB_ICONWARNING);
             t.PasteOver(t.Au(IDC_YE_AMPLITUDE), "1");
             t.PasteOver(t.Au(IDC_YE_AMPLITUDE), "0");
         },
         {"OUTP1:EAUD:AGRO1:CHAN1:AMPL 0"}},
        {"frequency: too low is waited for, too high refused",
         [](YWQZ9TimecodeAudioTest& t) {
             // "9" raises no box, since another digit could still make it valid, as in 90. "20001"
             // can only grow, so it is refused at once, and the edit returns to the last valid
             // 1000.0, not to the 9.
             t.PasteOver(t.Au(IDC_YE_FREQUENCY), "9");
             t.drv.ExpectBox("Frequency must be within\n10.0 to 20000.0 Hz.", IDOK, MB_ICONWARNING);
             t.PasteOver(t.Au(IDC_YE_FREQUENCY), "20001");
             EXPECT_EQ(t.Text(t.Au(IDC_YE_FREQUENCY)), "1000.0");
             t.PasteOver(t.Au(IDC_YE_FREQUENCY), "20000");
         },
         {"OUTP1:EAUD:AGRO1:CHAN1:FREQ 20000.0"}},
        {"a frequency spin step",
         [](YWQZ9TimecodeAudioTest& t) { t.drv.ClickSpin(t.Au(IDC_YE_FREQUENCY_SPIN), true); },
         {"OUTP1:EAUD:AGRO1:CHAN1:FREQ 1000.5"}},
        {"an origin of five letters goes as its first four in quotes",
         [](YWQZ9TimecodeAudioTest& t) { t.PasteOver(t.Au(IDC_YE_ORIGIN), "LEFTX"); },
         {"OUTP1:EAUD:AGRO1:CHAN1:ORIG \"LEFT\""}},
        {"an origin with a quote is refused",
         [](YWQZ9TimecodeAudioTest& t) {
             t.drv.ExpectBox("Can not enter \" and ' character", IDOK, MB_ICONWARNING);
             t.PasteOver(t.Au(IDC_YE_ORIGIN), "a'b");
             EXPECT_EQ(t.Text(t.Au(IDC_YE_ORIGIN)), "A1-1");
             t.PasteOver(t.Au(IDC_YE_ORIGIN), "R");
         },
         {"OUTP1:EAUD:AGRO1:CHAN1:ORIG \"R\""}},
        {"group B2, channel 3: click, mode, sampling, status",
         [](YWQZ9TimecodeAudioTest& t) {
             // Group and channel come first because they decide where the later edits are stored.
             // Disabling comes last, since it greys the other controls. The lines do not follow
             // the order of the edits: the group's status and sampling go first, then the
             // channel's values.
             t.Pick(t.Au(IDC_YE_GROUP), "Group 2 - Link B");
             t.drv.Click(t.Au(IDC_YE_CHANNEL1 + 2));
             t.Pick(t.Au(IDC_YE_CLICK), "2 Sec");
             t.Pick(t.Au(IDC_YE_MODE), "Mute");
             t.Pick(t.Au(IDC_YE_SAMPLING), "Asynchronous");
             t.drv.Click(t.Au(IDC_YE_DISABLE));
         },
         {"OUTP1:EAUD:BGRO2:STAT 0", "OUTP1:EAUD:BGRO2:SAMPLI ASYN", "OUTP1:EAUD:BGRO2:CHAN3:CLIC 2",
          "OUTP1:EAUD:BGRO2:CHAN3:MODE MUTE"}},
    };
    std::vector<rk950sim::StateValue> state = {Set("OUTP1:MOD", "MODE_3GB")};
    for (const char* group : {"AGRO2", "BGRO1", "BGRO2"}) {
        state.push_back(Set((std::string("OUTP1:EAUD:") + group + ":STAT").c_str(), "1"));
    }
    StartInstrument(state);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row opens a new window, which reads the module again, so no edit is carried over
        // from the row before.
        ASSERT_NE(OpenView(kAudioTab), nullptr);
        row.edit(*this);
        EXPECT_EQ(Apply(), Framed(row.sent));
        // An expected box that never appeared would otherwise go unnoticed, as the lines sent
        // could still be right.
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        drv.CloseWindow(V()->GetParentFrame());
        // Only channel 1 of group A1 is put back. The changes to group B2 stay in the instrument,
        // which does no harm while that row is the last; a row added after it must not count on
        // B2's starting values.
        inst->SetState(kSlot, "OUTP1:EAUD:AGRO1:CHAN1:AMPL", "-20");
        inst->SetState(kSlot, "OUTP1:EAUD:AGRO1:CHAN1:FREQ", "1000.0");
        inst->SetState(kSlot, "OUTP1:EAUD:AGRO1:CHAN1:ORIG", "A1-1");
    }
    EXPECT_TRUE(inst->Errors().empty());
}

TEST_F(YWQZ9TimecodeAudioTest, ADisabledGroupGreysItsValuesButNotItsChoice)
{
    StartInstrument({Set("OUTP1:MOD", "MODE_3GB")});
    ASSERT_NE(OpenView(kAudioTab), nullptr);
    Pick(Au(IDC_YE_GROUP), "Group 3 - Link A");
    EXPECT_EQ(V()->m_audioPage.IsDlgButtonChecked(IDC_YE_DISABLE), (UINT)BST_CHECKED);
    // The ids cover the group's sampling as well as the channel's own controls, since a disabled
    // group greys both.
    for (int id : {IDC_YE_SAMPLING, IDC_YE_CHANNEL1 + 1, IDC_YE_FREQUENCY, IDC_YE_AMPLITUDE_SPIN, IDC_YE_CLICK,
                   IDC_YE_MODE, IDC_YE_ORIGIN, IDC_YE_CHANNEL_GROUP}) {
        EXPECT_FALSE(Au(id)->IsWindowEnabled()) << id;
    }
    for (int id : {IDC_YE_GROUP, IDC_YE_ENABLE, IDC_YE_DISABLE}) EXPECT_TRUE(Au(id)->IsWindowEnabled()) << id;
    // The controls come back at once, before anything is sent, and enabling the group sends its
    // status alone.
    drv.Click(Au(IDC_YE_ENABLE));
    EXPECT_TRUE(Au(IDC_YE_FREQUENCY)->IsWindowEnabled());
    EXPECT_EQ(Apply(), Framed({"OUTP1:EAUD:AGRO3:STAT 1"}));
}

TEST_F(YWQZ9TimecodeAudioTest, AnEditedOriginStaysWithItsChannel)
{
    StartInstrument();
    ASSERT_NE(OpenView(kAudioTab), nullptr);
    PasteOver(Au(IDC_YE_ORIGIN), "MIX");
    // The edit must now show the second channel's own origin. Coming back has to show "MIX", which
    // the instrument has not been sent yet, so the text must have been kept per channel.
    drv.Click(Au(IDC_YE_CHANNEL1 + 1));
    EXPECT_EQ(Text(Au(IDC_YE_ORIGIN)), "A1-2");
    drv.Click(Au(IDC_YE_CHANNEL1));
    EXPECT_EQ(Text(Au(IDC_YE_ORIGIN)), "MIX");
    // Switching channels is no edit of the origin.
    EXPECT_EQ(Apply(), Framed({"OUTP1:EAUD:AGRO1:CHAN1:ORIG \"MIX\""}));
}

TEST_F(YWQZ9TimecodeAudioTest, AfterAModeChangeThePageShowsTheGroupItNames)
{
    // Group 1 of link A is on, group 3 of link B off with its own sampling and values.
    StartInstrument({Set("OUTP1:MOD", "MODE_3GB"), Set("OUTP1:EAUD:AGRO1:SAMPLI", "NOFR"),
                     Set("OUTP1:EAUD:BGRO3:SAMPLI", "ASYN"), Set("OUTP1:EAUD:BGRO3:CHAN1:AMPL", "-45")});
    ASSERT_NE(OpenView(kAudioTab), nullptr);
    EXPECT_EQ(ComboTexts(Au(IDC_YE_GROUP)).size(), 8u);
    // Link B's group is chosen because it has no entry in the next mode's list, so the page cannot
    // simply keep its selection.
    Pick(Au(IDC_YE_GROUP), "Group 3 - Link B");
    EXPECT_EQ(Text(Au(IDC_YE_AMPLITUDE)), "-45");

    SignalPage("3G-Level A (1920 x 1080)", nullptr, kAudioTab);
    // The list drops from eight entries to four and the selection falls back to "Group 1". The
    // checks after it catch a page that renews the list but still shows the old group's ASYN and
    // -45.
    EXPECT_EQ(ComboTexts(Au(IDC_YE_GROUP)), (std::vector<std::string>{"Group 1", "Group 2", "Group 3", "Group 4"}));
    EXPECT_EQ(Text(Au(IDC_YE_GROUP)), "Group 1");
    EXPECT_EQ(V()->m_audioPage.IsDlgButtonChecked(IDC_YE_ENABLE), (UINT)BST_CHECKED);
    EXPECT_EQ(Text(Au(IDC_YE_SAMPLING)), "Frame without Frame No.");
    EXPECT_EQ(Text(Au(IDC_YE_AMPLITUDE)), "-20");
    EXPECT_TRUE(Au(IDC_YE_AMPLITUDE)->IsWindowEnabled());
    // An edit now goes to the group shown.
    PasteOver(Au(IDC_YE_AMPLITUDE), "-10");
    const Lines sent = Apply();
    // The mode change sends lines of its own, so only the last one is compared. The assertion is
    // needed because back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "OUTP1:EAUD:AGRO1:CHAN1:AMPL -10");
}

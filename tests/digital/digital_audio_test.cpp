// The Embedded audio pages of the JQB9 and YJQB9 windows ("Audio" and "Black (Audio)"): what
// they show of the read, the edits Apply sends, group and channel navigation, "Link to channel 1",
// the amplitude field with its spin, and the JQB9's groups 2 to 4 following the output's format.
#include <functional>
#include <string>

#include "digital_fixture.h"
#include "editor/shell/SharedHandlers.h"

namespace {
// Tab positions passed to ShowPage: set 0 is output 1 on tab 3, set 1 is the black output, OUTP2,
// on tab 6.
constexpr int kAudioTab = 3;
constexpr int kBlackAudioTab = 6;

// Both modules' suites keep to their own addresses of the folder's range.
template <class Base>
class AudioTest : public Base {
public:
    // The two members belong to a base that depends on the template parameter, so they can be
    // reached only through this->.
    AudioTest()
    {
        this->hostFirst = 160;
        this->hostLast = 179;
    }
    // The set number picks the page here and the first index of the document's m_audio in
    // DocChannel, so a page and its data are always addressed with the same number.
    CDigitalAudioPage& Page(int set) { return set == 0 ? this->View()->m_audioPage : this->View()->m_blackAudioPage; }
    CWnd* Item(int set, int id) { return Page(set).GetDlgItem(id); }
    void Show(int set) { this->ShowPage(set == 0 ? kAudioTab : kBlackAudioTab); }
    BOOL Checked(int set, int id) { return Page(set).IsDlgButtonChecked(id) == BST_CHECKED; }
    BOOL Enabled(int set, int id) { return Item(set, id)->IsWindowEnabled(); }
    CWnd* Amplitude(int set) { return Item(set, IDC_EA_AMPLITUDE); }
    // Group and channel count from 0, while the instrument numbers channels 1 to 16 across the
    // groups: CHANn is group * 4 + channel + 1, so group 1, channel 0 is CHAN5.
    const EmbeddedAudioChannel& DocChannel(int set, int group, int channel)
    {
        return this->Doc()->m_audio[set][group].channels[channel];
    }
};

using JQB9AudioTest = AudioTest<JQB9Test>;
using YJQB9AudioTest = AudioTest<YJQB9Test>;

// Output 1 on "525-270", so that every group can be chosen on the JQB9.
const rk950sim::StateValue kJqb9At270 = Jqb9("OUTP1:STAN", "D1_NTSC");

// The order matters: entry i is selected by its index and compared with entry i of
// g_audioFrequencyList. The first two are no real tones; they are sent as -1 and 0.
const Lines kOwnFrequencyTexts = {
    "Inactive", "Silence", "50 Hz",   "100 Hz",  "150 Hz",   "200 Hz",   "250 Hz",   "300 Hz",
    "400 Hz",   "500 Hz",  "600 Hz",  "750 Hz",  "800 Hz",   "1000 Hz",  "1200 Hz",  "1500 Hz",
    "1600 Hz",  "2000 Hz", "2400 Hz", "3000 Hz", "3200 Hz",  "4000 Hz",  "4800 Hz",  "5000 Hz",
    "6000 Hz",  "8000 Hz", "9600 Hz", "10000 Hz", "12000 Hz", "15000 Hz", "16000 Hz", "20000 Hz",
};
}  // namespace

// ---- what the page shows ------------------------------------------------------------------------------
TEST_F(JQB9AudioTest, ShowsTheReadGroupAndChannelAndItsOwnLists)
{
    ASSERT_NE(OpenWindow({.state = {kJqb9At270, Jqb9("OUTP1:EAUD:GRO1:PRE", "CD"), Jqb9("OUTP1:EAUD:GRO1:NBIT", "20"),
                                    Jqb9("OUTP1:EAUD:GRO1:SAMPLI", "ASYN"), Jqb9("OUTP1:EAUD:CHAN1:AMPL", "-33"),
                                    Jqb9("OUTP1:EAUD:CHAN1:FREQ", "750"), Jqb9("OUTP1:EAUD:CHAN1:CLIC", "3")}}),
              nullptr);
    CDigitalAudioPage& page = Page(0);
    EXPECT_TRUE(Checked(0, IDC_EA_GROUP1));
    EXPECT_TRUE(Checked(0, IDC_EA_ENABLE));
    EXPECT_TRUE(Checked(0, IDC_EA_CHANNEL1));
    EXPECT_TRUE(Checked(0, IDC_EA_BITS_20));
    EXPECT_EQ(Text(Item(0, IDC_EA_EMPHASIS)), "CD");
    EXPECT_EQ(Text(Item(0, IDC_EA_SAMPLING)), "Asynchronus");
    EXPECT_EQ(Text(Item(0, IDC_EA_FREQUENCY)), "750 Hz");
    EXPECT_EQ(Text(Amplitude(0)), "-33");
    // The spin keeps a position of its own, which must start at the value read; otherwise the
    // first step would jump away from the text.
    EXPECT_EQ(dynamic_cast<CSpinButtonCtrl*>(Item(0, IDC_EA_AMPLITUDE_SPIN))->GetPos32(), -33);
    EXPECT_EQ(Text(Item(0, IDC_EA_CLICK)), "3 Sec");
    EXPECT_EQ(ComboTexts(Item(0, IDC_EA_EMPHASIS)), (Lines{"No Emphasis", "CD", "CCITT"}));
    EXPECT_EQ(ComboTexts(Item(0, IDC_EA_SAMPLING)), (Lines{"Frame", "Frame without Frame #", "Asynchronus"}));
    EXPECT_EQ(ComboTexts(Item(0, IDC_EA_CLICK)), (Lines{"Off", "1 Sec", "2 Sec", "3 Sec", "4 Sec"}));
    EXPECT_EQ(ComboTexts(Item(0, IDC_EA_FREQUENCY)), kOwnFrequencyTexts);
    EXPECT_FALSE(Checked(0, IDC_EA_LINK));
    // The page is the master of what it shows: the document is not read again.
    Doc()->m_audio[0][0].channels[0].amplitude = -1;
    ShowPage(kAudioTab);
    // Going to channel 2 and back makes the page fill in channel 1 again. It would now show -1 if
    // it took the value from the document.
    drv.Click(&page, IDC_EA_CHANNEL1 + 1);
    drv.Click(&page, IDC_EA_CHANNEL1);
    EXPECT_EQ(Text(Amplitude(0)), "-33");
}

// Every tone sends the Hz its text names, and the read finds the same entry again.
TEST_F(YJQB9AudioTest, EveryToneSendsWhatItsItemSaysAndReadsBackToIt)
{
    ASSERT_NE(OpenWindow(), nullptr);
    ShowPage(kAudioTab);
    CWnd* list = Item(0, IDC_EA_FREQUENCY);
    // The document is checked after each pick, before Apply: a choice in the list is stored at
    // once, and Apply only sends it.
    for (int i = 0; i < kAudioFrequencyCount; ++i) {
        SCOPED_TRACE(kOwnFrequencyTexts[i]);
        drv.SelectComboItem(list, i);
        EXPECT_EQ(DocChannel(0, 0, 0).frequency, g_audioFrequencyList[i].hz);
        EXPECT_EQ(AudioFrequencyToIndex(DocChannel(0, 0, 0).frequency), i);
    }
    Pick(list, "1200 Hz");
    // One line for the tone, although the loop has picked every entry before: Apply sends the
    // value that stands at the end, not each step on the way.
    EXPECT_EQ(Apply(), Framed({"OUTP1:EAUD:CHAN1:FREQ 1200"}));
    // A window opened anew has to fill its list from what was sent, so this checks the way back
    // from 1200 to its text.
    drv.CloseWindow(View()->GetParentFrame());
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text(Item(0, IDC_EA_FREQUENCY)), "1200 Hz");
}

// ---- edits and the lines Apply sends -------------------------------------------------------------------
namespace {
// One edit and what it must send. It is a template because the two modules' fixtures are separate
// types and the edit needs the full fixture to reach its page and controls.
template <class Fixture>
struct AudioEdit {
    const char* what;
    std::function<void(Fixture&, int set)> edit;
    Lines lines;  // for output 1; output 2 sends the same with "OUTP2"
};

// Makes each edit on the given output's page and applies it on its own. The window stays open
// between edits, so each one starts from what the previous one left, and their order in the list
// counts.
template <class Fixture>
void RunEdits(Fixture& t, int set, const std::vector<AudioEdit<Fixture>>& edits)
{
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string(e.what) + (set ? " on output 2" : " on output 1"));
        t.Show(set);
        e.edit(t, set);
        Lines expected = e.lines;
        if (set == 1) {
            // The first five characters are "OUTP1" in each line. The change is made in a copy, so
            // the list itself stays as written for output 1.
            for (auto& line : expected) line.replace(0, 5, "OUTP2");
        }
        // The whole list of sent lines is compared, so a setting that is sent without having been
        // edited fails the test too.
        EXPECT_EQ(t.Apply(), t.Framed(expected));
    }
}

// The edits shared by both modules. "status back" has to follow "status", because a disabled
// group's other controls cannot be used, and the group 4 edit comes last because it leaves the
// page on that group.
template <class Fixture>
std::vector<AudioEdit<Fixture>> EveryEdit()
{
    return {
        {"status", [](Fixture& t, int s) { t.drv.Click(&t.Page(s), IDC_EA_DISABLE); }, {"OUTP1:EAUD:GRO1:STAT 0"}},
        {"status back", [](Fixture& t, int s) { t.drv.Click(&t.Page(s), IDC_EA_ENABLE); }, {"OUTP1:EAUD:GRO1:STAT 1"}},
        {"emphasis", [](Fixture& t, int s) { t.Pick(t.Item(s, IDC_EA_EMPHASIS), "CCITT"); }, {"OUTP1:EAUD:GRO1:PRE CCIT"}},
        {"sampling", [](Fixture& t, int s) { t.Pick(t.Item(s, IDC_EA_SAMPLING), "Frame without Frame #"); },
         {"OUTP1:EAUD:GRO1:SAMPLI NOFR"}},
        {"resolution", [](Fixture& t, int s) { t.drv.Click(&t.Page(s), IDC_EA_BITS_20); }, {"OUTP1:EAUD:GRO1:NBIT 20"}},
        {"a channel's tone, amplitude and click",
         [](Fixture& t, int s) {
             // Channel button index 2 is CHAN3. The expected lines come in the order amplitude,
             // tone, click, which is not the order of the edits made here.
             t.drv.Click(&t.Page(s), IDC_EA_CHANNEL1 + 2);
             t.Pick(t.Item(s, IDC_EA_FREQUENCY), "Silence");
             t.PasteOver(t.Amplitude(s), "-42");
             t.Pick(t.Item(s, IDC_EA_CLICK), "4 Sec");
         },
         {"OUTP1:EAUD:CHAN3:AMPL -42", "OUTP1:EAUD:CHAN3:FREQ 0", "OUTP1:EAUD:CHAN3:CLIC 4"}},
        {"a channel of group 4",
         [](Fixture& t, int s) {
             // Group 4 must be enabled before its channel can be chosen, hence the additional
             // status line. Its last channel is 3 * 4 + 3 + 1 = 16, and "Inactive" goes out as -1.
             t.drv.Click(&t.Page(s), IDC_EA_GROUP1 + 3);
             t.drv.Click(&t.Page(s), IDC_EA_ENABLE);
             t.drv.Click(&t.Page(s), IDC_EA_CHANNEL1 + 3);
             t.Pick(t.Item(s, IDC_EA_FREQUENCY), "Inactive");
         },
         {"OUTP1:EAUD:GRO4:STAT 1", "OUTP1:EAUD:CHAN16:FREQ -1"}},
    };
}
}  // namespace

TEST_F(JQB9AudioTest, EachEditOfEitherOutputIsSentByApply)
{
    // Both outputs are put on a 270 format, since the JQB9 offers group 4 only there.
    ASSERT_NE(OpenWindow({.state = {kJqb9At270, Jqb9("OUTP2:STAN", "D1_PAL")}}), nullptr);
    for (int set : {0, 1}) RunEdits<JQB9AudioTest>(*this, set, EveryEdit<JQB9AudioTest>());
}

TEST_F(YJQB9AudioTest, EachEditOfEitherOutputIsSentByApply)
{
    ASSERT_NE(OpenWindow(), nullptr);
    for (int set : {0, 1}) RunEdits<YJQB9AudioTest>(*this, set, EveryEdit<YJQB9AudioTest>());
}

// ---- groups and channels ---------------------------------------------------------------------------------
TEST_F(YJQB9AudioTest, ADisabledGroupShowsItsValuesButOnlyItsStatusCanChange)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:EAUD:GRO2:PRE", "CCIT"), Yjqb9("OUTP1:EAUD:CHAN5:AMPL", "-7")}}),
              nullptr);
    ShowPage(kAudioTab);
    CDigitalAudioPage& page = Page(0);
    // The controls that follow the group's status, down to the labels and the box around the
    // channel settings. The enable and disable buttons are left out because they must stay usable,
    // or a disabled group could not be switched on again.
    const int groupSettings[] = {IDC_EA_EMPHASIS,  IDC_EA_SAMPLING,  IDC_EA_BITS_20,        IDC_EA_BITS_24,
                                 IDC_EA_CHANNEL1,  IDC_EA_CHANNEL1 + 1, IDC_EA_CHANNEL1 + 3, IDC_EA_LINK,
                                 IDC_EA_FREQUENCY, IDC_EA_AMPLITUDE, IDC_EA_AMPLITUDE_SPIN, IDC_EA_CLICK,
                                 IDC_EA_CHANNEL_BOX, IDC_EA_EMPHASIS_LABEL, IDC_EA_DBFS, IDC_EA_CLICK_LABEL};
    // The HD module offers every group whatever its format.
    for (int g = 1; g < 4; ++g) EXPECT_TRUE(Enabled(0, IDC_EA_GROUP1 + g));
    // Group 2 starts with CHAN5, so the -7 set above must appear as the amplitude of its first
    // channel.
    drv.Click(&page, IDC_EA_GROUP1 + 1);
    EXPECT_TRUE(Checked(0, IDC_EA_DISABLE));
    EXPECT_EQ(Text(Item(0, IDC_EA_EMPHASIS)), "CCITT");
    EXPECT_EQ(Text(Amplitude(0)), "-7");
    for (int id : groupSettings) EXPECT_FALSE(Enabled(0, id)) << id;
    EXPECT_TRUE(Enabled(0, IDC_EA_ENABLE));
    EXPECT_TRUE(Enabled(0, IDC_EA_DISABLE));

    drv.Click(&page, IDC_EA_ENABLE);
    for (int id : groupSettings) EXPECT_TRUE(Enabled(0, id)) << id;
    // The status reaches the document with the click, before any Apply.
    EXPECT_EQ(Doc()->m_audio[0][1].status, 1);
    // Back on group 1, its own values and channel.
    drv.Click(&page, IDC_EA_CHANNEL1 + 1);
    drv.Click(&page, IDC_EA_GROUP1);
    EXPECT_EQ(Text(Item(0, IDC_EA_EMPHASIS)), "No Emphasis");
    EXPECT_EQ(Text(Amplitude(0)), "-20");
    // Moving between groups and channels is not an edit: of all the clicks above only the enabling
    // of group 2 is sent.
    EXPECT_EQ(Apply(), Framed({"OUTP1:EAUD:GRO2:STAT 1"}));
}

TEST_F(JQB9AudioTest, LinkToChannel1CopiesChannel1AndKeepsChannels2To4WithIt)
{
    ASSERT_NE(OpenWindow({.state = {kJqb9At270, Jqb9("OUTP1:EAUD:GRO2:STAT", "1"), Jqb9("OUTP1:EAUD:CHAN5:FREQ", "400"),
                                    Jqb9("OUTP1:EAUD:CHAN5:CLIC", "2"), Jqb9("OUTP1:EAUD:CHAN5:AMPL", "-30")}}),
              nullptr);
    ShowPage(kAudioTab);
    CDigitalAudioPage& page = Page(0);
    drv.Click(&page, IDC_EA_GROUP1 + 1);
    // Channel 3 is chosen first so that the link has to bring the selection back to channel 1; the
    // channel buttons it disables must not include the selected one.
    drv.Click(&page, IDC_EA_CHANNEL1 + 2);
    drv.Click(&page, IDC_EA_LINK);
    EXPECT_TRUE(Checked(0, IDC_EA_CHANNEL1));
    EXPECT_EQ(Text(Amplitude(0)), "-30");
    for (int c = 1; c < 4; ++c) EXPECT_FALSE(Enabled(0, IDC_EA_CHANNEL1 + c));
    // Linking copies channel 1 of the group, here CHAN5, to CHAN6 to CHAN8. CHAN5 itself has not
    // changed and so is not sent.
    EXPECT_EQ(Apply(), Framed({"OUTP1:EAUD:CHAN6:AMPL -30", "OUTP1:EAUD:CHAN6:FREQ 400", "OUTP1:EAUD:CHAN6:CLIC 2",
                               "OUTP1:EAUD:CHAN7:AMPL -30", "OUTP1:EAUD:CHAN7:FREQ 400", "OUTP1:EAUD:CHAN7:CLIC 2",
                               "OUTP1:EAUD:CHAN8:AMPL -30", "OUTP1:EAUD:CHAN8:FREQ 400", "OUTP1:EAUD:CHAN8:CLIC 2"}));

    // Channel 1's edits go to all four; group 1 has no link of its own.
    Pick(Item(0, IDC_EA_FREQUENCY), "50 Hz");
    Pick(Item(0, IDC_EA_CLICK), "1 Sec");
    // Typing "-9" passes through "-", which counts as 0, but only the final -9 is expected from
    // Apply on each of the four channels.
    Retype(Amplitude(0), "-9");
    // The page is moved to group 1 before Apply, which must still send the edits made in group 2.
    drv.Click(&page, IDC_EA_GROUP1);
    EXPECT_FALSE(Checked(0, IDC_EA_LINK));
    EXPECT_TRUE(Enabled(0, IDC_EA_CHANNEL1 + 3));
    Lines linked;
    // Group 2 holds channels 5 to 8. This time channel 5 is in the list as well, because its own
    // values were edited: four channels with three lines each.
    for (int n = 5; n <= 8; ++n) {
        const std::string channel = "OUTP1:EAUD:CHAN" + std::to_string(n);
        linked.insert(linked.end(), {channel + ":AMPL -9", channel + ":FREQ 50", channel + ":CLIC 1"});
    }
    EXPECT_EQ(Apply(), Framed(linked));

    // Cleared: channels 2 to 4 can be chosen again and keep the copied values.
    drv.Click(&page, IDC_EA_GROUP1 + 1);
    // The link is remembered for each group, so coming back to group 2 finds it still set although
    // group 1 showed it cleared.
    EXPECT_TRUE(Checked(0, IDC_EA_LINK));
    drv.Click(&page, IDC_EA_LINK);
    EXPECT_TRUE(Enabled(0, IDC_EA_CHANNEL1 + 3));
    drv.Click(&page, IDC_EA_CHANNEL1 + 3);
    EXPECT_EQ(Text(Item(0, IDC_EA_FREQUENCY)), "50 Hz");
    EXPECT_EQ(Text(Amplitude(0)), "-9");
    Pick(Item(0, IDC_EA_FREQUENCY), "100 Hz");
    // With the link cleared an edit stays with its channel: channel 4 of group 2 is CHAN8, and
    // nothing is sent for the other three.
    EXPECT_EQ(Apply(), Framed({"OUTP1:EAUD:CHAN8:FREQ 100"}));
}

// A tone set on the instrument outside the list shows no item, and linking does not invent one.
TEST_F(YJQB9AudioTest, LinkingAToneOutsideTheListCopiesOnlyAmplitudeAndClick)
{
    // 440 Hz lies between the list's 400 and 500 Hz entries and is not rounded to either; the list
    // shows no choice.
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP2:EAUD:CHAN1:FREQ", "440")}}), nullptr);
    ShowPage(kBlackAudioTab);
    EXPECT_EQ(Text(Item(1, IDC_EA_FREQUENCY)), "");
    drv.Click(&Page(1), IDC_EA_LINK);
    Lines copied;
    for (int n = 2; n <= 4; ++n) {
        const std::string channel = "OUTP2:EAUD:CHAN" + std::to_string(n);
        // There is no FREQ line: without a list entry to copy, channels 2 to 4 keep the tone they
        // have. A line with a made-up tone would fail the comparison.
        copied.insert(copied.end(), {channel + ":AMPL -20", channel + ":CLIC 0"});
    }
    EXPECT_EQ(Apply(), Framed(copied));
}

// ---- the amplitude field ---------------------------------------------------------------------------------
TEST_F(YJQB9AudioTest, AmplitudeIsReportedOnEveryKeyAndRefusedOutsideItsRange)
{
    ASSERT_NE(OpenWindow(), nullptr);
    ShowPage(kAudioTab);
    // A lone minus sign is read as 0, which is in range, so it is reported before any digit has
    // arrived.
    Retype(Amplitude(0), "-");
    EXPECT_EQ(DocChannel(0, 0, 0).amplitude, 0);
    drv.TypeKeys("7");
    EXPECT_EQ(DocChannel(0, 0, 0).amplitude, -7);
    // The message box has to be announced before the key that raises it. That key would make the
    // text "-70", below -60, so the field goes back to "-7" and the document keeps -7.
    drv.ExpectBox("Amplitude must be within\n-60 to 0 [dBFS].", IDOK, MB_ICONWARNING);
    drv.TypeKeys("0");
    EXPECT_EQ(Text(Amplitude(0)), "-7");
    EXPECT_EQ(DocChannel(0, 0, 0).amplitude, -7);
    EXPECT_EQ(Apply(), Framed({"OUTP1:EAUD:CHAN1:AMPL -7"}));

    struct Case {
        const char* text;
        // Fractions round to the nearest whole number, halves away from zero: -0.5 gives -1 and
        // -59.5 gives -60. The range is checked after rounding, so -60.4 passes as -60. Empty text
        // and text that is no number count as 0.
        int amplitude;
    } cases[] = {{"-0.5", -1}, {"-0.4", 0}, {"", 0}, {"x5", 0}, {"-59.5", -60}, {"-60.4", -60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from -20, a value none of them expects, so a report that does not come
        // cannot pass on the result of the case before.
        Doc()->m_audio[0][0].channels[0].amplitude = -20;
        PasteOver(Amplitude(0), c.text);
        EXPECT_EQ(DocChannel(0, 0, 0).amplitude, c.amplitude);
    }
}

TEST_F(JQB9AudioTest, ARefusedAmplitudeIsRestoredWithoutAReport)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP2:EAUD:CHAN1:AMPL", "-12")}}), nullptr);
    ShowPage(kBlackAudioTab);
    // 1 and -61 are just outside the range; -60.5 and 0.5 get there by rounding, to -61 and 1. The
    // last text is too large for an int and must be refused as well, not wrapped into the range.
    for (const char* text : {"1", "-61", "-60.5", "0.5", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        drv.ExpectBox("Amplitude must be within\n-60 to 0 [dBFS].", IDOK, MB_ICONWARNING);
        PasteOver(Amplitude(1), text);
        EXPECT_EQ(Text(Amplitude(1)), "-12");
        EXPECT_EQ(dynamic_cast<CSpinButtonCtrl*>(Item(1, IDC_EA_AMPLITUDE_SPIN))->GetPos32(), -12);
        // Putting the old value back into the field changes its text, but this must not count as
        // an edit and mark the document modified.
        EXPECT_FALSE(Doc()->IsModified());
    }
    // Leaving the field rewrites it in its own form without a second report.
    PasteOver(Amplitude(1), "-5.4");
    EXPECT_EQ(DocChannel(1, 0, 0).amplitude, -5);
    // The paste has been reported as -5 and has set the flag. Clearing it here makes a second
    // report on leaving the field visible below.
    Doc()->SetModifiedFlag(FALSE);
    drv.SetFocus(Item(1, IDC_EA_CLICK));
    EXPECT_EQ(Text(Amplitude(1)), "-5");
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(JQB9AudioTest, EachSpinStepReportsOneValueWithinTheRange)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:EAUD:CHAN1:AMPL", "-1")}}), nullptr);
    ShowPage(kAudioTab);
    CWnd* spin = Item(0, IDC_EA_AMPLITUDE_SPIN);
    // The second argument is the direction: true steps up, from -1 to 0, and false steps down.
    drv.ClickSpin(spin, true);
    EXPECT_EQ(Text(Amplitude(0)), "0");
    EXPECT_EQ(DocChannel(0, 0, 0).amplitude, 0);
    Doc()->SetModifiedFlag(FALSE);
    drv.ClickSpin(spin, true);  // at the top already
    EXPECT_EQ(Text(Amplitude(0)), "0");
    // Two steps down from 0 must give -2. Had the step at the top moved the spin's own position
    // past 0, the text would now lag one behind.
    drv.ClickSpin(spin, false);
    drv.ClickSpin(spin, false);
    EXPECT_EQ(Text(Amplitude(0)), "-2");
    EXPECT_EQ(dynamic_cast<CSpinButtonCtrl*>(spin)->GetPos32(), -2);
    EXPECT_EQ(Apply(), Framed({"OUTP1:EAUD:CHAN1:AMPL -2"}));
}

// ---- the JQB9's groups 2 to 4 follow the output's rate -------------------------------------------------
TEST_F(JQB9AudioTest, Groups2To4AreOfferedOnlyAt270AndDisabledOnEachChangeOfRate)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:EAUD:GRO3:STAT", "1"), Jqb9("OUTP2:STAN", "D1_PAL")}}), nullptr);
    // Output 1 plays "525-143": one group only. The black output is on "625-270".
    for (int g = 1; g < 4; ++g) {
        // The black page is checked without being shown: its group buttons have to follow its
        // output's format also while another tab is in front.
        EXPECT_FALSE(Enabled(0, IDC_EA_GROUP1 + g));
        EXPECT_TRUE(Enabled(1, IDC_EA_GROUP1 + g));
    }
    ShowPage(kAudioTab);
    const UINT format = kJQB9Messages.format;
    // One change of format, sent to the view as a message. Index 0 is "525-143", 1 is "525-270"
    // and 2 is "625-270"; groups 2 to 4 are offered for any index but 0.
    struct Step {
        UINT message;
        int set;
        WPARAM index;
        bool disables;  // groups 2 to 4 are switched off
    } steps[] = {
        {format, 0, 1, true},                          // "525-143" -> "525-270"
        {format, 0, 2, false},                         // "525-270" -> "625-270"
        {format, 0, 0, true},                          // back to "525-143"
        {kJQB9Messages.out2Standard, 1, 1, false},    // the black output from "625-270" to "525-270"
        {kJQB9Messages.out2Standard, 1, 0, true},     // and to "525-143"
    };
    // The steps depend on their order, as each starts from the format the previous one left on
    // that output. Groups are switched off only when the rate changes, so going from "525-270" to
    // "625-270" leaves them alone.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.set) + " to format " + std::to_string(s.index));
        drv.Click(&Page(s.set), IDC_EA_GROUP1);
        // Clearing the flags and switching group 3 on again gives each step a fresh start, so a
        // status flag found set below comes from this step alone.
        for (auto& group : Doc()->m_audioDirty[s.set]) group.status = FALSE;
        Doc()->m_audio[s.set][2].status = 1;
        if (s.message == format) {
            // This message carries the index in wParam and a format text in lParam, while the
            // other one carries the index in lParam. The text is the same in all steps, so the
            // results checked below follow the index.
            View()->SendMessage(format, s.index, reinterpret_cast<LPARAM>("525`h270"));
        } else {
            View()->SendMessage(s.message, 0, static_cast<LPARAM>(s.index));
        }
        for (int g = 1; g < 4; ++g) {
            EXPECT_EQ(Enabled(s.set, IDC_EA_GROUP1 + g), s.index != 0) << g;
            // All three groups are flagged on a change of rate, not just group 3, which was on:
            // the off status goes out for each of them whatever it was before.
            EXPECT_EQ(Doc()->m_audioDirty[s.set][g].status, s.disables) << g;
        }
        if (s.disables) {
            EXPECT_EQ(Doc()->m_audio[s.set][2].status, 0);
        }
        EXPECT_TRUE(Checked(s.set, IDC_EA_GROUP1));
        // Group 1 is offered at both rates, so a change of format must not touch its status.
        EXPECT_FALSE(Doc()->m_audioDirty[s.set][0].status);
    }
    // Group 3, switched off by the change, shows so.
    View()->SendMessage(format, 1, reinterpret_cast<LPARAM>("525`h270"));
    drv.Click(&Page(0), IDC_EA_GROUP1 + 2);
    EXPECT_TRUE(Checked(0, IDC_EA_DISABLE));
}

// The arrow keys in the amplitude field step it as its spin does, also on the YJQB9 page, whose
// spin stands apart from the field.
template <class T>
void ArrowKeysStepTheAmplitude(T& t)
{
    // The ASSERT returns from this function only, which is enough because the tests calling it do
    // nothing afterwards.
    ASSERT_NE(t.OpenWindow(), nullptr);
    for (int set : {0, 1}) {
        SCOPED_TRACE(set);
        t.Show(set);
        // The start value is read, not assumed, so the expected results are relative to it. It has
        // to leave room for two steps down within -60 to 0.
        const int before = t.DocChannel(set, 0, 0).amplitude;
        t.drv.SetFocus(t.Amplitude(set));
        t.drv.PressKey(VK_DOWN);
        t.drv.PressKey(VK_DOWN);
        // Two steps down and one up end one below the start: from -20 the values are -21, -22 and
        // -21. The document is checked along the way, the text at the end.
        EXPECT_EQ(t.DocChannel(set, 0, 0).amplitude, before - 2);
        t.drv.PressKey(VK_UP);
        EXPECT_EQ(t.DocChannel(set, 0, 0).amplitude, before - 1);
        EXPECT_EQ(T::Text(t.Amplitude(set)), std::to_string(before - 1));
    }
}

TEST_F(JQB9AudioTest, ArrowKeysStepTheAmplitude)
{
    ArrowKeysStepTheAmplitude(*this);
}

TEST_F(YJQB9AudioTest, ArrowKeysStepTheAmplitude)
{
    ArrowKeysStepTheAmplitude(*this);
}

// The JQB9 and YJQB9 documents against the simulated instrument: what a read asks and keeps, what
// a send writes for each change, the completion check, the re-reads and the relay notices.
#include <functional>

#include "digital_fixture.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/SharedHandlers.h"

namespace {
// Builds the audio part of a read for output `o`, 1 or 2: for each of the four groups one line
// with its settings, followed by a line for each of its four channels, twenty lines in all.
Lines AudioQueries(int o)
{
    Lines lines;
    for (int g = 1; g <= 4; ++g) {
        lines.push_back(FormatC("OUTP%d:EAUD:GRO%d:STAT?;:OUTP%d:EAUD:GRO%d:NBIT?;:OUTP%d:EAUD:GRO%d:PRE?;:OUTP%d:EAUD:GRO%d:SAMPLI?",
                                o, g, o, g, o, g, o, g));
        // Channels are numbered through all groups: group 1 has 1 to 4, group 2 has 5 to 8, group
        // 4 has 13 to 16.
        for (int c = 4 * (g - 1) + 1; c <= 4 * g; ++c)
            lines.push_back(FormatC("OUTP%d:EAUD:CHAN%d:AMPL?;:OUTP%d:EAUD:CHAN%d:FREQ?;:OUTP%d:EAUD:CHAN%d:CLIC?", o,
                                    c, o, c, o, c));
    }
    return lines;
}

// Strings the blocks together in the order given, so an expected log can be written as the
// sequence in which the document asks.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The active signal of a fresh module.
const char* const kFirstSignal = "\"/525`h143/COLOR/COLOR^BARS.cmp\"";

// The order is that of the read. The third entry, the blink period, is asked only while blinking
// is on; the YJQB9 test cuts it out by position, so an entry added before it means changing the
// offsets there.
const Lines kOverlayQueries = {
    "OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?",
    "OUTP1:OVER:BLIN:STAT?",
    "OUTP1:OVER:BLIN:PER?",
    "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?",
    "OUTP1:LOGO:SEL?",
    "OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?",
    "OUTP1:TEXT:DATA?",
    "OUTP1:CIRC:STAT?;DIAM?;POS:HOR?;VERT?",
};
}  // namespace

// Needs no instrument or window, as the keyword tables are plain functions.
TEST(DigitalKeywords, Tables)
{
    EXPECT_EQ(StandardFromKeyword("D1_PAL"), 2);
    // Keywords are compared with their case; anything unknown gives -1.
    EXPECT_EQ(StandardFromKeyword("d1_pal"), -1);
    EXPECT_STREQ(FormatKeyword(19), "HD720_23P");
    // The last index is 19. An index past the end falls back to the first keyword rather than
    // reading outside the table.
    EXPECT_STREQ(FormatKeyword(20), "HD1080_60I");
    EXPECT_EQ(FormatFromKeyword("HD1035_59I"), 11);
    EXPECT_EQ(FormatFromKeyword("HD720_24"), -1);
    EXPECT_EQ(ClockFamilyOfGroup("1080 59.94i"), HDCLOCK_74_18);
    EXPECT_EQ(ClockFamilyOfGroup("720 25p"), HDCLOCK_74_25);
    // Some HD groups belong to neither clock family and give 0. A signal load from such a group
    // therefore sends no clock notice, as a later test shows.
    EXPECT_EQ(ClockFamilyOfGroup("720 24p"), 0);
}

// Opens a window on a module with both outputs in use and compares the complete sequence of
// queries, then the values kept. Most settings differ from their defaults, so that a value left
// unread would show up.
TEST_F(JQB9Test, ReadOfTwoOutputsAsksCataloguesThenEverySettingAndKeepsThem)
{
    Start({.state = {Jqb9("SENS1:CORR:MDEL:VERT", "-7"), Jqb9("SENS1:CORR:MDEL:HOR", "12.5"),
                     Jqb9("OUTP1:OVER:BLIN:STAT", "1"), Jqb9("OUTP1:OVER:BLIN:PER", "1.0"),
                     Jqb9("OUTP2:STAN", "D1_PAL"), Jqb9("OUTP2:SIGN", "FF50P"), Jqb9("OUTP1:EAUD:CHAN6:FREQ", "750"),
                     Jqb9("OUTP2:VID:NBIT", "8"), Jqb9("OUTP1:VID:AVT:STAT", "1")}});
    ASSERT_NE(OpenWindow(), nullptr);
    const Lines log = inst->Log();
    // The active signal is asked twice: at the very start, and again after the output
    // configuration, when the catalogues needed to look it up are there.
    const Lines expected = Join({{"INST:SEL \"JQB9:1\"", "MMEM:SIGN:ACT? 1", "OUTP:CONF?", "MMEM:SIGN:ACT? 1",
                                  "OUTP1:STAN?", "SENS1:CORR:MDEL:VERT?;HOR?"},
                                 kOverlayQueries,
                                 AudioQueries(1),
                                 {"OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?;:OUTP1:VID:NBIT?;:OUTP1:VID:EDH:STAT?",
                                  "OUTP1:VID:AVT:STAT?", "OUTP2:STAN?;:OUTP2:SIGN?",
                                  "SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?;:OUTP2:VID:EDH:STAT?;:OUTP2:VID:NBIT?"},
                                 AudioQueries(2)});
    // Queries leaves the catalogue listings out, which is why log[3] below is a listing while the
    // fourth expected entry is not. The listings are checked on the full log.
    EXPECT_EQ(Queries(log), expected);
    // The catalogues are listed between the output configuration and the active signal's search.
    EXPECT_EQ(log[3], "MMEM:CAT? \"/F0:/JQB9/SIGNAL\"");
    EXPECT_NE(std::find(log.begin(), log.end(), "MMEM:CAT? \"/F0:/JQB9/PICTURE\""), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "MMEM:CAT? \"/F0:/JQB9/LOGO\""), log.end());

    CJQB9Doc* doc = Doc();
    EXPECT_TRUE(doc->m_twoOutputs);
    EXPECT_EQ(doc->m_signalGroups.GroupCount(), 4);
    const ActiveSignalInfo& a = doc->m_activeSignal;
    EXPECT_FALSE(a.m_bFramePicture);
    EXPECT_EQ(a.m_setName.str(), "525`h143");
    EXPECT_EQ(a.m_signalSetName.str(), "COLOR");
    EXPECT_EQ(a.m_signalName.str(), "COLOR^BARS.cmp");
    // The path is kept in a form for display: the caret becomes a space and the extension is
    // dropped, whereas m_signalName keeps the file name as the module gave it.
    EXPECT_EQ(a.m_signalPath.str(), "525`h143/COLOR/COLOR BARS");
    EXPECT_EQ(a.m_formatCode, 0);  // D2_NTSC
    EXPECT_EQ(a.m_pictureSetName.str(), "CHARTS");
    EXPECT_EQ(doc->m_out1Vertical, -7);
    // The module speaks in microseconds, the document keeps seconds: 12.5 becomes 0.0000125.
    EXPECT_DOUBLE_EQ(doc->m_out1Horizontal, 0.0000125);
    // The blink setting is a table index: the period 1.0 is entry 3, and the send test below shows
    // that entry 2 goes out as 0.5.
    EXPECT_EQ(doc->m_blink, 3);
    EXPECT_EQ(doc->m_logo.LogoCount(), 3);
    EXPECT_EQ(doc->m_logo.selected.str(), "RK950.lgo");
    // Channel 6 is found by counting from zero: 5 / 4 gives group index 1, 5 % 4 gives channel
    // index 1. The frequency is kept as a position in the list, not in hertz.
    EXPECT_EQ(doc->m_audio[0][1].channels[1].frequency, 11);  // the list's "750 Hz"
    EXPECT_EQ(doc->m_avTiming, 1);
    EXPECT_EQ(doc->m_out2Standard, 2);
    // FF50P is signal 2; the send test below shows that 3 goes out as WHIT.
    EXPECT_EQ(doc->m_out2Signal, 2);
    EXPECT_EQ(doc->m_out2Bits, 8);
    // A read only fills the document and must leave nothing pending to send.
    EXPECT_FALSE(doc->IsModified());
}

// With the second output off and firmware 3.0, the read has to skip what the module cannot answer,
// while it still asks the peers' clocks, the options and output 1's timecode.
TEST_F(YJQB9Test, ReadOfOneOutputAsksPeersFirstThenTheHardwareAndTheTimecode)
{
    Start({.state = {Yjqb9("OUTP:CONF", "0"), Yjqb9("OUTP1:TIMEC:SOUR", "PCOU"), Yjqb9("OUTP1:TIMEC:OFFS", "-1,2,3,4")},
           .firmware = "3.0"});
    ASSERT_NE(OpenWindow(), nullptr);
    const Lines log = Queries(inst->Log());
    // The SKN9 in slot 3 is asked for its clock before the module selects itself.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "INST:SEL \"SKN9:3\"");
    // The peers' queries come before the module's own selection. Only the first of them is
    // checked, and the comparison starts at the module's selection.
    const auto own = std::find(log.begin(), log.end(), "INST:SEL \"YJQB9:2\"");
    ASSERT_NE(own, log.end());
    // The overlay queries are joined from two pieces around the blink period, which is not asked
    // here because blinking was not turned on.
    const Lines expected =
        Join({{"INST:SEL \"YJQB9:2\"", "*OPT?", "MMEM:SIGN:ACT? 2", "OUTP:CONF?", "MMEM:SIGN:ACT? 2", "OUTP1:STAN?",
               "SENS1:CORR:MDEL:VERT?;HOR?"},
              {kOverlayQueries.begin(), kOverlayQueries.begin() + 2},
              {kOverlayQueries.begin() + 3, kOverlayQueries.end()},
              AudioQueries(1),
              // No AV timing before firmware 3.1, no second output.
              {"OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?", "OUTP1:TIMEC:SOUR?", "OUTP1:TIMEC:OFFS?"}});
    EXPECT_EQ(Lines(own, log.end()), expected);

    CYJQB9Doc* doc = Doc();
    EXPECT_FALSE(doc->m_twoOutputs);
    EXPECT_EQ(doc->m_peerClockSKN9, HDCLOCK_SD);
    EXPECT_EQ(doc->m_peerClockZU9, HDCLOCK_FAILED);  // not installed
    EXPECT_EQ(doc->m_peerClockNAV9, HDCLOCK_SD);
    EXPECT_EQ(doc->m_peerClockYKUZ9, HDCLOCK_NO_YKUZ9);
    EXPECT_TRUE(doc->m_timecodeCapable);
    EXPECT_EQ(doc->m_activeSignal.m_setName.str(), "1080^59.94i");
    EXPECT_EQ(doc->m_activeSignal.m_formatCode, 1);  // HD1080_59I
    // Timecode arrays are indexed by output number minus one. PCOU is source 2, and the timecode
    // test below sends 1 as TOD.
    EXPECT_EQ(doc->m_tcSource[0], 2);
    EXPECT_EQ(doc->m_tcOffset[0].str(), "-1,2,3,4");
    // Output 2 was never asked for its timecode, so it keeps the starting values, source 0 and a
    // zero offset.
    EXPECT_EQ(doc->m_tcSource[1], 0);
    EXPECT_EQ(doc->m_tcOffset[1].str(), "0,0,0,0");
}

// An active path that leads into the picture folder switches the document to picture mode. The
// signal fields still need valid contents, so they take the first signal of the first set in the
// group matching output 1's standard.
TEST_F(JQB9Test, AFramePictureIsFoundInThePictureCatalogueBesideTheFirstSignalOfItsStandard)
{
    Start({.state = {Jqb9("MMEM:SIGN:ACT", "\"/../PICTURE/NATURE/LAKE.pic\""), Jqb9("OUTP1:STAN", "D1_NTSC")}});
    ASSERT_NE(OpenWindow(), nullptr);
    const ActiveSignalInfo& a = Doc()->m_activeSignal;
    EXPECT_TRUE(a.m_bFramePicture);
    EXPECT_EQ(a.m_pictureSetName.str(), "NATURE");
    EXPECT_EQ(a.m_pictureName.str(), "LAKE.pic");
    EXPECT_EQ(a.m_formatCode, 1);
    // D1_NTSC is code 1 and its group is 525`h270. The path itself says nothing about the format
    // in this mode.
    EXPECT_EQ(a.m_setName.str(), "525`h270");
    EXPECT_EQ(a.m_signalSetIndex, 0);
    EXPECT_EQ(a.m_signalIndex, 0);
}

// A read that cannot complete opens no window and leaves the slot free; the instrument as it was
// opens it again.
struct ReadFailure {
    const char* name;
    std::vector<rk950sim::StateValue> state;
    // A text here must match the box exactly. With nullptr no box is announced, and the case only
    // checks that no document was left behind.
    const char* box;  // nullptr: the read fails without a box of its own
    UINT icon;
    const char* brokenListing = nullptr;  // a catalogue listing answered with a broken reply
};

// `firstSignal`: the module's active signal while no test has set one.
template <class TFixture>
void ExpectReadFailures(TFixture& t, const char* firstSignal, const std::vector<ReadFailure>& cases)
{
    // Instrument and editor are started once and serve all cases, so each case has to put back
    // what it changed before the next one runs.
    t.Start();
    ASSERT_TRUE(t.StartEditor());
    // The open commands are numbered in slot order: slot 1 is ID_OPEN_SLOT1 itself, slot 2 the one
    // after it.
    const UINT open = ID_OPEN_SLOT1 + static_cast<UINT>(t.slot - 1);
    for (const ReadFailure& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<rk950sim::StateValue> before;
        for (const auto& v : c.state) {
            // The old value is noted before the new one goes in, as it is what gets restored after
            // the attempt.
            before.push_back({v.slot, v.header, t.inst->State(v.slot, v.header).value_or(firstSignal)});
            t.inst->SetState(v.slot, v.header, v.value);
        }
        // The scripted reply opens a quote and does not close it, so the listing cannot be parsed.
        // A rule number of 0 stands for no rule, which the removal below relies on.
        const int rule = c.brokenListing ? t.inst->ScriptReply(rk950sim::Match::Line(FormatC("MMEM:CAT? \"%s\"",
                                                                                             c.brokenListing)),
                                                               "\"BROKEN")
                                         : 0;
        if (c.box) t.drv.ExpectBox(c.box, IDOK, c.icon);
        t.drv.Command(open);
        EXPECT_EQ(t.Doc(), nullptr);
        EXPECT_EQ(t.drv.PendingBoxExpectations(), 0u);
        // The slot's open command must be available again after the failure, or the user could not
        // try a second time.
        EXPECT_TRUE(t.drv.IsCommandEnabled(open));
        // State and rule are reset after the checks, so a failure in the next case comes from that
        // case alone. The final Open also depends on it.
        for (const auto& v : before) t.inst->SetState(v.slot, v.header, v.value);
        if (rule) t.inst->RemoveRule(rule);
    }
    // With the instrument as it was, the window opens.
    ASSERT_NE(t.Open(), nullptr);
}

// These texts are compared to the letter with the boxes the program shows, so their spelling must
// stay the same as there.
const char* const kSignalFolderBox = "Could not read 'signal directory' correctry!\n\nCan not continue.";
const char* const kPictureFolderBox = "Could not read 'picture directory' correctry!\n\nCan not continue.";
const char* const kFramePictureBox = "Could not read frame picture name.\n\nCan not continue.";

TEST_F(JQB9Test, AReadThatCannotCompleteOpensNoWindow)
{
    // The last two cases fail on a value outside its table, a blink period of 0.75 and the
    // standard D1_SECAM. Such a read gives up without a box of its own.
    ExpectReadFailures(
        *this, kFirstSignal,
        {
            {"no active signal", {Jqb9("MMEM:SIGN:ACT", "\"\"")}, "Signal is not selected.\n\nCan not open.",
             MB_ICONWARNING},
            {"unknown signal",
             {Jqb9("MMEM:SIGN:ACT", "\"/525`h143/COLOR/NONE.cmp\"")},
             "Could not read signal name.\n\nCan not continue.",
             MB_ICONERROR},
            {"unknown frame picture", {Jqb9("MMEM:SIGN:ACT", "\"/../PICTURE/NATURE/SEA.pic\"")}, kFramePictureBox,
             MB_ICONERROR},
            {"signal folder unreadable", {}, kSignalFolderBox, MB_ICONERROR, "/F0:/JQB9/SIGNAL"},
            {"picture folder unreadable", {}, kPictureFolderBox, MB_ICONERROR, "/F0:/JQB9/PICTURE"},
            {"blink period outside the table",
             {Jqb9("OUTP1:OVER:BLIN:STAT", "1"), Jqb9("OUTP1:OVER:BLIN:PER", "0.75")},
             nullptr,
             0},
            {"output 1 standard outside the table", {Jqb9("OUTP1:STAN", "D1_SECAM")}, nullptr, 0},
        });
}

TEST_F(YJQB9Test, AReadThatCannotCompleteOpensNoWindow)
{
    // The YJQB9 words its unknown signal box differently, "signal names" instead of "signal name",
    // so the text cannot be shared with the JQB9 list.
    ExpectReadFailures(
        *this, "\"/1080^59.94i/COLOR/COLOR^BARS.cmp\"",
        {
            {"unknown signal",
             {Yjqb9("MMEM:SIGN:ACT", "\"/1080^59.94i/COLOR/NONE.cmp\"")},
             "Could not read signal names.\n\nCan not continue.",
             MB_ICONERROR},
            {"unknown frame picture", {Yjqb9("MMEM:SIGN:ACT", "\"/../PICTURE/NATURE/SEA.pic\"")}, kFramePictureBox,
             MB_ICONERROR},
            {"signal folder unreadable", {}, kSignalFolderBox, MB_ICONERROR, "/F0:/YJQB9/SIGNAL"},
            {"picture folder unreadable", {}, kPictureFolderBox, MB_ICONERROR, "/F0:/YJQB9/PICTURE"},
        });
}

// A peer whose clock cannot be asked ends the read before the module selects itself: the SKN9's
// reply is lost, then the ZU9's selection cannot be sent; the link's box is the read's only one.
TEST_F(YJQB9Test, APeerClockThatCannotBeAskedEndsTheRead)
{
    // The installation holds both peers, the SKN9 in slot 3 and the ZU9 in slot 4, so that the
    // read has two clocks to ask before its own module.
    StartInstrument(Modules({{"JQB9", 1, "", ""}, {"YJQB9", 2, "2.1", ""}, {"SKN9", 3, "", ""}, {"ZU9", 4, "", ""}}));
    ASSERT_TRUE(StartEditor());
    LoseReplyInTheRead("OUTP3:STAN?");
    ExpectUnsentCommand(nullptr);
    // Cleared just before the open, so the log holds this read and nothing from starting the
    // editor.
    inst->ClearLog();
    ExpectNoWindowFrom(ID_OPEN_SLOT1 + 1);
    // The log stops at the SKN9's query. Neither the ZU9's selection nor that of the YJQB9 itself
    // may appear.
    EXPECT_EQ(inst->Log(), Lines({"INST:SEL \"SKN9:3\"", "OUTP3:STAN?"}));
}

// ---- sending --------------------------------------------------------------------------------------
struct SendCase {
    const char* name;
    // Works directly on the document through its setters, so the test covers the send without any
    // page taking part.
    std::function<void(CDigitalGeneratorDoc&)> edit;
    Lines lines;  // between the selection and the completion check
    Lines after = {};  // re-reads after the check
};

// Each case edits a newly read document, sends it and compares the whole log. The setters are
// often called in another order than the expected lines, because the order of the send is fixed by
// the document and not by the edits.
TEST_F(JQB9Test, EachChangeIsSentInItsTurn)
{
    const SendCase cases[] = {
        {"nothing", [](CDigitalGeneratorDoc&) {}, {}},
        {"format alone", [](CDigitalGeneratorDoc& d) { d.SetFormat(2, "625`h270"); }, {}},
        {"signal",
         [](CDigitalGeneratorDoc& d) {
             // The three setters supply the parts of one path, so a single load goes out. After a
             // load the ID text is read again. Choosing a format alone, as in the case before,
             // sends nothing.
             d.SetFormat(1, "525`h270");
             d.SetSignalSet(0, "TIMING");
             d.SetSignal(1, "PLUGE.cmp");
         },
         {"MMEM:LOAD:SIGN 1,\"/525`h270/TIMING/PLUGE.cmp\"", "*OPC?"},
         {"OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?", "OUTP1:TEXT:DATA?"}},
        {"frame picture",
         [](CDigitalGeneratorDoc& d) {
             // The name is set before its folder, yet the path comes out right because it is put
             // together at the send.
             d.SetPicture(1, "CITY^NIGHT.pic");
             d.SetPictureSet(1, "NATURE");
             d.SetFramePicture(1);
         },
         {"MMEM:LOAD:SIGN 1,\"/PICTURE/NATURE/CITY^NIGHT.pic\"", "*OPC?"},
         {"OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?", "OUTP1:TEXT:DATA?"}},
        {"timing",
         [](CDigitalGeneratorDoc& d) {
             // Seconds in the document, microseconds on the line: -0.0000125 goes out as
             // -12.50000000.
             d.SetOut1Vertical(-3);
             d.SetOut1Horizontal(-0.0000125);
         },
         {"SENS1:CORR:MDEL:VERT -3", "SENS1:CORR:MDEL:HOR -12.50000000"}},
        {"moving picture",
         [](CDigitalGeneratorDoc& d) {
             d.SetMoveRandom(1);
             d.SetMoveHorizontal(-8);
         },
         {"OUTP1:MOV:HOR -8", "OUTP1:MOV:RAND:STAT 1"}},
        {"blink", [](CDigitalGeneratorDoc& d) { d.SetBlink(2); }, {"OUTP1:OVER:BLIN:STAT 1", "OUTP1:OVER:BLIN:PER 0.5"}},
        {"logo position", [](CDigitalGeneratorDoc& d) { d.SetLogoX(-12.3); }, {"OUTP1:LOGO:POS:HOR -12.3", "OUTP1:LOGO:SAVE"}},
        {"new name of a logo that is on",
         [](CDigitalGeneratorDoc& d) { d.SetLogoName("TEST^CARD.lgo"); },
         {"OUTP1:LOGO:STAT 0", "OUTP1:LOGO:SEL \"TEST^CARD.lgo\"", "OUTP1:LOGO:STAT 1", "OUTP1:LOGO:SAVE"},
         {"OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?"}},
        {"logo off with a new name stays off",
         [](CDigitalGeneratorDoc& d) {
             // Turning the logo off and renaming it gives one STAT 0 and no STAT 1. In the case
             // before, where the logo is on, it is switched off around the new name and on again
             // afterwards.
             d.SetLogoState(0);
             d.SetLogoName("TEST^CARD.lgo");
         },
         {"OUTP1:LOGO:STAT 0", "OUTP1:LOGO:SEL \"TEST^CARD.lgo\"", "OUTP1:LOGO:SAVE"},
         {"OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?"}},
        {"ID text on",
         [](CDigitalGeneratorDoc& d) {
             // Turning the text on sends its contents first, then the state and a save. The
             // position follows with a save of its own.
             d.SetTextState(1);
             d.SetTextY(40);
         },
         {"OUTP1:TEXT:DATA \"RK950\"", "OUTP1:TEXT:STAT 1", "OUTP1:TEXT:SAVE", "OUTP1:TEXT:POS:VERT 40", "OUTP1:TEXT:SAVE"}},
        {"circle", [](CDigitalGeneratorDoc& d) { d.SetCircleDiameter(20); }, {"OUTP1:CIRC:DIAM 20"}},
        {"audio of both outputs",
         [](CDigitalGeneratorDoc& d) {
             // Outputs, groups and channels count from zero in the setters and from one on the
             // line: output 0, channel 5 is OUTP1 CHAN6, and output 1, group 3 is OUTP2 GRO4.
             d.SetAudioEmphasis(0, 1, 2);
             d.SetAudioFrequency(0, 5, 750);
             d.SetAudioSampling(1, 3, 1);
             d.SetAudioClick(1, 15, 3);
         },
         {"OUTP1:EAUD:GRO2:PRE CCIT", "OUTP1:EAUD:CHAN6:FREQ 750", "OUTP2:EAUD:GRO4:SAMPLI NOFR",
          "OUTP2:EAUD:CHAN16:CLIC 3"}},
        {"video",
         [](CDigitalGeneratorDoc& d) {
             d.SetAvTiming(1);
             d.SetVideoBits(8);
             d.SetVideoPb(0);
         },
         {"OUTP1:VID:PB:STAT 0", "OUTP1:VID:NBIT 8", "OUTP1:VID:AVT:STAT 1"}},
        {"black output",
         [](CDigitalGeneratorDoc& d) {
             // The setters run from EDH back to the standard, the send from the standard to EDH.
             // The standard goes first because the limits of the timing depend on the format.
             d.SetOut2Edh(0);
             d.SetOut2Horizontal(0.00001);
             d.SetOut2Signal(3);
             d.SetOut2Standard(0);
         },
         {"OUTP2:STAN D2_NTSC", "OUTP2:SIGN WHIT", "SENS2:CORR:MDEL:HOR 10.00000000", "OUTP2:VID:EDH:STAT 0"}},
    };
    // One instrument serves all cases, and each new window reads what earlier cases wrote to it.
    // Moving or inserting a case can therefore change what a later one starts from.
    Start();
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(), nullptr);
        c.edit(*Doc());
        // Cleared after the edit, so the queries of the opening read do not mix with the lines of
        // the send.
        inst->ClearLog();
        EXPECT_TRUE(Doc()->SendToInstrument());
        Lines expected = Framed(c.lines);
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(inst->Log(), expected);
        EXPECT_FALSE(Doc()->IsModified());
        // Closing the window frees the slot, so the next round opens a new document instead of
        // meeting the old one.
        drv.CloseWindow(View()->GetParentFrame());
    }
}

TEST_F(JQB9Test, SwitchingToAPictureAndBackLoadsTheSignalAgain)
{
    ASSERT_NE(OpenWindow(), nullptr);
    CJQB9Doc* doc = Doc();
    doc->SetFramePicture(1);
    doc->SetFramePicture(0);
    // Going to pictures and back moves the pending load: the signal flags are all set and the
    // picture flags all clear, although no name was changed.
    for (BOOL dirty : doc->m_signalLoadDirty) EXPECT_TRUE(dirty);
    for (BOOL dirty : doc->m_pictureLoadDirty) EXPECT_FALSE(dirty);
    inst->ClearLog();
    ASSERT_TRUE(doc->SendToInstrument());
    // Entry 0 is the module's selection, so entry 1 is the first command of the send itself.
    EXPECT_EQ(inst->Log()[1], "MMEM:LOAD:SIGN 1,\"/525`h143/COLOR/COLOR^BARS.cmp\"");
}

TEST_F(JQB9Test, AMissingFileKeepsItsLoadPendingAndNothingElseIsReportedAsMissing)
{
    ASSERT_NE(OpenWindow(), nullptr);
    CJQB9Doc* doc = Doc();
    doc->SetSignalSet(0, "USER");
    doc->SetSignal(0, "GONE.cmp");
    doc->SetOut2Standard(2);
    // Called for its effect: it takes out the notices posted so far, so that the count below
    // covers this send alone.
    Posted(WM_FRAME_RESET_CHANGED);
    drv.ExpectBox("/525`h143/USER/GONE.cmp is not assigned to test signal key.", IDOK, MB_ICONERROR);
    inst->ClearLog();
    // The send returns true although the file is missing, because the link held and all lines went
    // out. The box and the pending load tell of the failure; only a broken link gives false.
    EXPECT_TRUE(doc->SendToInstrument());
    // No re-read after the failed load, the document stays modified with the load pending; the
    // black output's new standard did move the frame resets.
    EXPECT_EQ(inst->Log(), Framed({"MMEM:LOAD:SIGN 1,\"/525`h143/USER/GONE.cmp\"", "*OPC?", "OUTP2:STAN D1_PAL"}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->m_signalLoadDirty[2]);
    EXPECT_EQ(Posted(WM_FRAME_RESET_CHANGED).size(), 1u);
    EXPECT_EQ(StatusText(), "Ready");

    // A -256 the module queued for something else is an error like any other.
    doc->SetSignal(0, "COLOR^BARS.cmp");
    doc->SetSignalSet(0, "COLOR");
    // With a file that exists, the load left pending goes through and the document is no longer
    // modified.
    ASSERT_TRUE(doc->SendToInstrument());
    EXPECT_FALSE(doc->IsModified());
    inst->PushError("-256,\"File name not found\"");
    // This send has no load in it, so the -256 waiting in the queue cannot be about a signal file.
    // It is shown as a general send error, and the circle's change still counts as sent.
    doc->SetCircleX(5);
    drv.ExpectBoxContaining("Command send error!\n-256", IDOK, MB_ICONERROR);
    EXPECT_TRUE(doc->SendToInstrument());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

TEST_F(YJQB9Test, ASignalLoadTellsTheOtherWindowsItsClockFamily)
{
    ASSERT_NE(OpenWindow(), nullptr);
    CYJQB9Doc* doc = Doc();
    // Both calls empty the lists of notices that opening the window may have left.
    Posted(WM_YJQB9_CLOCK_CHANGED);
    Posted(WM_FRAME_RESET_CHANGED);
    struct Case {
        const char* group;
        const char* file;
        // The family expected in the notice's WPARAM. It is empty for 720^24p, which belongs to
        // neither family, so no clock notice may be posted then.
        std::vector<WPARAM> family;
    } cases[] = {{"1080^60i", "PLUGE.cmp", {HDCLOCK_74_25}},
                 {"1080^59.94i", "PLUGE.cmp", {HDCLOCK_74_18}},
                 {"720^24p", "PLUGE.cmp", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        doc->SetFormat(0, c.group);
        doc->SetSignalSet(0, "TIMING");
        doc->SetSignal(0, c.file);
        ASSERT_TRUE(doc->SendToInstrument());
        EXPECT_EQ(Posted(WM_YJQB9_CLOCK_CHANGED), c.family);
        // The frame reset notice does not depend on the clock family: each load posts it once,
        // also the one from 720^24p.
        EXPECT_EQ(Posted(WM_FRAME_RESET_CHANGED).size(), 1u);
    }
}

TEST_F(YJQB9Test, TimecodeGoesOutBeforeTheCheckSoItsErrorsAreReported)
{
    ASSERT_NE(OpenWindow(), nullptr);
    CYJQB9Doc* doc = Doc();
    // Output index 1 is OUTP2 on the line, and source 1 goes out as TOD.
    doc->SetTimecodeSource(1, 1);
    // The offset is passed on as text, spaces included, as the expected line shows.
    doc->SetTimecodeOffset(0, "-1, 0, 0, 0");
    doc->SetOut2Horizontal(-0.00002);
    inst->ClearLog();
    ASSERT_TRUE(doc->SendToInstrument());
    // Framed puts the timecode lines between the selection and the completion check, so the check
    // also covers errors they cause.
    EXPECT_EQ(inst->Log(), Framed({"SENS2:CORR:MDEL:HOR -20.00000000", "OUTP1:TIMEC:OFFS -1, 0, 0, 0",
                                   "OUTP2:TIMEC:SOUR TOD"}));
    // The HD module keeps the delays the pages sent: no refresh of the Signal or Black page.
    EXPECT_FALSE(doc->m_refreshBlackPage);

    // A source outside the two named ones goes out as program time.
    doc->SetTimecodeSource(0, 7);
    inst->ClearLog();
    ASSERT_TRUE(doc->SendToInstrument());
    EXPECT_EQ(inst->Log(), Framed({"OUTP1:TIMEC:SOUR PCOU"}));
}

TEST_F(JQB9Test, ALostLinkEndsTheSendWithTheRestPending)
{
    ASSERT_NE(OpenWindow(), nullptr);
    CJQB9Doc* doc = Doc();
    doc->SetMovePeriod(4);
    doc->SetCircleY(9);
    // The instrument goes away after the edits, so the send is the first to notice the broken
    // link.
    inst->Stop();
    // Answers whatever box appears with OK. The test is about the changes left pending, not about
    // the text or number of the boxes.
    drv.SetBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    EXPECT_FALSE(doc->SendToInstrument());
    EXPECT_TRUE(doc->IsModified());
    // The circle's flag must survive along with the modified state, so that a later send still
    // writes this change.
    EXPECT_TRUE(doc->m_overlayDirty.circleY);
}

// The YWQZ9 document against the simulated instrument: what its read asks and stores, the order
// in which Apply sends the changed settings, and the commands sent at once.
#include <algorithm>
#include <functional>
#include <string>

#include "ywqz9_fixture.h"

namespace {
// Runs one edit and Apply, and gives back the lines that Apply sent. The edit works on the
// document itself, and a failed send is reported here but still returns what went out, so the
// caller's comparison shows how far it got.
Lines Sent(YWQZ9Test& t, const std::function<void(CYWQZ9Doc&)>& edit)
{
    CYWQZ9Doc* doc = t.Doc();
    edit(*doc);
    // Cleared between the edit and the send, since the log still holds the opening read. A setter
    // that sent a line by itself would therefore not show in the result.
    t.inst->ClearLog();
    EXPECT_TRUE(doc->SendToInstrument());
    return t.Settled();
}

// Puts the module selection in front of the expected settings, as Apply sends it once before them.
// An empty list gives the selection alone, which is what Apply sends when nothing it handles has
// changed. The list is taken by value, so the table rows are left as they were.
Lines Framed(Lines settings)
{
    settings.insert(settings.begin(), YWQZ9Test::Select());
    return settings;
}
}  // namespace

TEST_F(YWQZ9Test, OpeningReadsTheStatusThenEverySettingInOrder)
{
    // The state is set before the window opens, so that the read meets it. The zoneplate amplitude
    // of 500 is there as a counter-check: the opening read must not ask for it, so the document
    // still shows 0.0 further down.
    StartInstrument({Set("OUTP1:MOD", "MD_720_3GA"), Set("OUTP1:STAN", "HD720_25P"), Set("OUTP1:SAMP", "YCB444A_10B"),
                     Set("OUTP1:SYNT:SIGN", "ZP_VSINE"), Set("SENS1:CORR:MDEL:VERT", "-12"),
                     Set("SENS1:CORR:MDEL:HOR", "5"), Set("OUTP:TRI", "FRM_PULSE"), Set("OUTP1:DHD", "BLK_SIG"),
                     Set("OUTP1:ALPH", "FF_30P"), Set("OUTP1:ANC:DID", "#H1F"), Set("OUTP1:ANC:LIN", "10,572"),
                     Set("OUTP1:ANC:DC", "3"), Set("OUTP1:ANC:UDW:PAYL", "1,2a,3ff,"),
                     Set("OUTP1:EAUD:BGRO2:CHAN3:FREQ", "440.0"), Set("OUTP1:EAUD:BGRO2:CHAN3:ORIG", "LEFT"),
                     Set("OUTP1:TIMEC:INIT", "01:02:03:04"), Set("OUTP1:ZONE:AMPL", "500")});
    CYWQZ9Doc* doc = Open();
    ASSERT_NE(doc, nullptr);
    const std::string sel = Select();
    // The comparison covers order and number as well as text, so an added, dropped or swapped
    // query fails it. The first four lines are the status read. The settings read then selects
    // again, and so do the audio, ANC, payload and time code sub-reads, as each starts with its
    // own selection. The operating state is asked twice, once by each of the two main reads.
    const Lines expected = {sel,
                            "DIAG:DAT?",
                            "OUTP1:SYNT:STATE?",
                            "OUTP1:CONV:STAT?",
                            sel,
                            "OUTP:TRI?",
                            "OUTP1:SYNT:STATE?",
                            "OUTP1:VPID:STAT?",
                            "OUTP1:MOD?",
                            "OUTP1:STAN?",
                            "OUTP1:SAMP?",
                            "OUTP1:SYNT:SIGN:LIST?",
                            "OUTP1:SYNT:SIGN?",
                            "SENS1:CORR:MDEL:VERT?;HOR?",
                            "OUTP1:BLAC?",
                            "OUTP1:ALPH?",
                            "OUTP1:DHD?",
                            "SENS1:CORR:MDEL:REL?",
                            "OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?",
                            sel,
                            "OUTP1:EAUD:DAT?",
                            "OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?;:OUTP1:VID:AVT:STAT?;:OUTP1:"
                            "VID:EFILter:STAT?",
                            sel,
                            "OUTP1:ANC:DAT?",
                            sel,
                            "OUTP1:ANC:DC?",
                            "OUTP1:ANC:UDW:PAYL?",
                            sel,
                            "OUTP1:TIMEC:DAT?",
                            "OUTP1:TIMEC:OFFS?"};
    EXPECT_EQ(inst->Log(), expected);

    // The three values are positions in the keyword lists, counted from 0. The format position
    // belongs to the list of the current mode, so the mode must be known before the format reply
    // can be looked up, and the queries come in that order.
    EXPECT_EQ(doc->m_mode, 3);
    EXPECT_EQ(doc->m_format, 5);
    EXPECT_EQ(doc->m_sampleStructure, 3);
    // Eight list signals, then the zoneplates: "V Sine" is the fifth.
    EXPECT_EQ(doc->m_lastListSignal, 7);
    // List signals and zoneplates share one index. The list takes 0 to 7, so the zoneplate at
    // position 4 is signal 7 + 1 + 4 = 12, and the sixteen names run from 0 to 15.
    EXPECT_EQ(doc->m_signal, 7 + 5);
    EXPECT_EQ(doc->m_zoneplateIndex, 4);
    EXPECT_STREQ(doc->m_signalNames[0], "100% Color Bars");
    EXPECT_STREQ(doc->m_signalNames[8], "Circle Zoneplate");
    EXPECT_STREQ(doc->m_signalNames[15], "Custom-2 Zoneplate");
    EXPECT_EQ(doc->m_verticalDelay, -12);
    // The instrument speaks microseconds and the document keeps seconds: the reply "5" becomes
    // 0.000005. Apply makes the opposite conversion.
    EXPECT_DOUBLE_EQ(doc->m_horizontalDelay, 0.000005);
    EXPECT_EQ(doc->m_trigger, 2);
    EXPECT_EQ(doc->m_dualHdContent, 2);
    EXPECT_EQ(doc->m_alpha, 4);
    // The "#H" prefix marks the reply as hexadecimal, so "#H1F" is 31.
    EXPECT_EQ(doc->m_ancDid, 0x1F);
    EXPECT_EQ(doc->m_ancLine[0], 10);
    EXPECT_EQ(doc->m_ancLine[1], 572);
    EXPECT_EQ(doc->m_ancDataCount, 3);
    EXPECT_EQ(doc->m_ancWords[1], 0x2a);
    EXPECT_EQ(doc->m_ancWords[2], 0x3ff);
    // Three words were announced and sent. The fourth keeps 0x200, the value of a word that no
    // reply has filled.
    EXPECT_EQ(doc->m_ancWords[3], 0x200);
    // One array holds both sets of audio groups: indexes 0 to 3 are A1 to A4 and 4 to 7 are B1 to
    // B4. Group B2 is therefore 4 + 1 = 5, and its channel 3 is index 2.
    EXPECT_DOUBLE_EQ(doc->m_audio[5].channel[2].frequency, 440.0);
    EXPECT_STREQ(doc->m_audio[5].channel[2].origin, "LEFT");
    EXPECT_EQ(doc->m_audio[0].state, 1);
    EXPECT_STREQ(doc->m_timecodeInit, "01:02:03:04");
    EXPECT_STREQ(doc->m_timecodeOffset, "0,0,0,0");
    // The zoneplate is read only when the dialog is about to open.
    EXPECT_DOUBLE_EQ(doc->m_zoneplate.value[ZP_AMPLITUDE], 0.0);
    EXPECT_STREQ(doc->m_operationText, "Generator");
    EXPECT_STREQ(doc->m_standardText, "HD720_25P");
    EXPECT_STREQ(doc->m_diagText[2], "PLL Lock Jitter Low");
    EXPECT_STREQ(doc->m_diagText[4], "Y CRC 3    YANC 0");
    EXPECT_STREQ(doc->m_diagText[6], "+2.5V OK ");
    EXPECT_STREQ(doc->m_diagText[9], "+1.8V OK");
    // Storing what the instrument replied must not count as a change by the user, or Apply would
    // send the whole state back.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(drv.Boxes().empty());
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
}

// Replies that differ from the module's usual ones, and what the read makes of them.
TEST_F(YWQZ9Test, ReadCopesWithOddReplies)
{
    // One query gets one odd reply while the rest of the read runs as usual. The check then looks
    // at the fields that reply feeds and at the ones after it that must keep their defaults.
    struct Row {
        const char* what;
        const char* query;
        const char* reply;
        std::function<void(const CYWQZ9Doc&)> check;
    };
    const std::vector<Row> rows = {
        {"an empty signal list leaves only the zoneplates", "OUTP1:SYNT:SIGN:LIST?", "\"\"",
         [](const CYWQZ9Doc& d) {
             // With no list signal the last index is -1, so the rule that the zoneplates start at
             // the last list signal plus one still holds and puts "Circle Zoneplate" at 0.
             EXPECT_EQ(d.m_lastListSignal, -1);
             EXPECT_STREQ(d.m_signalNames[0], "Circle Zoneplate");
             EXPECT_STREQ(d.m_signalNames[7], "Custom-2 Zoneplate");
         }},
        {"a list without its closing quote ends with its last whole name", "OUTP1:SYNT:SIGN:LIST?",
         "\"Bars;b.sig;Ramp;r.sig;Half",
         [](const CYWQZ9Doc& d) {
             // The list alternates a name and a file, each ended by a semicolon. "Bars" and "Ramp"
             // are complete, so the last index is 1. "Half" has no semicolon after it and is
             // dropped, and the zoneplates follow at 2.
             EXPECT_EQ(d.m_lastListSignal, 1);
             EXPECT_STREQ(d.m_signalNames[1], "Ramp");
             EXPECT_STREQ(d.m_signalNames[2], "Circle Zoneplate");
         }},
        {"control characters of a name are left out", "OUTP1:SYNT:SIGN:LIST?", "\"Ba\trs\x01;b.sig;\"",
         [](const CYWQZ9Doc& d) { EXPECT_STREQ(d.m_signalNames[0], "Bars"); }},
        {"a loaded signal not in the list selects the first", "OUTP1:SYNT:SIGN:LOAD?", "\"Unknown\"",
         [](const CYWQZ9Doc& d) {
             // A negative zoneplate index is how the document tells that the signal comes from the
             // list and not from the zoneplates.
             EXPECT_EQ(d.m_signal, 0);
             EXPECT_LT(d.m_zoneplateIndex, 0);
         }},
        {"an unknown format keyword gives the first format", "OUTP1:STAN?", "HD1080_99P",
         [](const CYWQZ9Doc& d) { EXPECT_EQ(d.m_format, 0); }},
        {"a short ANC reply keeps the defaults after it", "OUTP1:ANC:DAT?", "\"20,21",
         [](const CYWQZ9Doc& d) {
             // The 20 is closed by a comma and is stored. The 21 has nothing after it to close it,
             // so the second line stays at its default of 9, as do the fields behind it.
             EXPECT_EQ(d.m_ancLine[0], 20);
             EXPECT_EQ(d.m_ancLine[1], 9);
             EXPECT_EQ(d.m_ancSample, 1928);
             EXPECT_EQ(d.m_ancDid, 1);
         }},
        {"more words promised than sent stop at the reply's end", "OUTP1:ANC:UDW:PAYL?", "\"11,22",
         [](const CYWQZ9Doc& d) {
             // The count promises five words, but the reply breaks off after "22", which has no
             // comma. Only 0x11 is stored, and the next word keeps its 0x200 instead of taking a
             // piece of a value.
             EXPECT_EQ(d.m_ancWords[0], 0x11);
             EXPECT_EQ(d.m_ancWords[1], 0x200);
         }},
        {"a short audio reply keeps the defaults", "OUTP1:EAUD:DAT?", "\"A1:1,2,",
         [](const CYWQZ9Doc& d) {
             // The state and the sampling are both closed by a comma and are taken. The channel
             // fields never arrive and keep 1000.0 and -20.
             EXPECT_EQ(d.m_audio[0].state, 1);
             EXPECT_EQ(d.m_audio[0].sampling, 2);
             EXPECT_DOUBLE_EQ(d.m_audio[0].channel[0].frequency, 1000.0);
             EXPECT_EQ(d.m_audio[0].channel[0].amplitude, -20);
         }},
        {"a missing horizontal field keeps the vertical one", "SENS1:CORR:MDEL:VERT?;HOR?", "7",
         [](const CYWQZ9Doc& d) {
             // The reply to the joined query has a single field, which counts as the vertical one.
             EXPECT_EQ(d.m_verticalDelay, 7);
             EXPECT_DOUBLE_EQ(d.m_horizontalDelay, 0.0);
         }},
    };
    // The data count of 5 is needed by the payload row, which replies with fewer words than this.
    StartInstrument({Set("OUTP1:ANC:DC", "5")});
    ASSERT_NE(Open(), nullptr);
    drv.CloseWindow(View()->GetParentFrame());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rule replaces the instrument's own reply to exactly this line. It is removed at the
        // end of the round, as it would otherwise spoil the reads of the rows that follow.
        const int rule = inst->ScriptReply(rk950sim::Match::Line(row.query), row.reply);
        CYWQZ9Doc* doc = Open();
        ASSERT_NE(doc, nullptr);
        row.check(*doc);
        // The window is closed in each round so that the next Open() makes a new document and
        // reads everything again. Otherwise values from the row before could pass for defaults.
        drv.CloseWindow(View()->GetParentFrame());
        inst->RemoveRule(rule);
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

// The reply to one query is lost (the link waits out its time), so every later line of the read
// fails: the read names each step that fails, sub-reads fail with their box while the read goes
// on, and the window opens all the same after the network-check box.
TEST_F(YWQZ9Test, ALinkLostDuringTheReadNamesEachFailedStepAndTheWindowStillOpens)
{
    // The five queries travel as one line, so the text must match the whole line for the loss to
    // strike. Losing it makes the next command fail, which is the selection of the ANC sub-read.
    const char* const kVideo =
        "OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?;:OUTP1:VID:AVT:STAT?;:OUTP1:VID:EFILter:STAT?";
    // The boxes belong to the step after the lost reply, not to the lost query itself. With the
    // reply to "OUTP:TRI?" gone, for example, the next query is "OUTP1:SYNT:STATE?", and that is
    // the one named.
    struct Row {
        const char* lostReply;
        Lines boxes;  // the read's own, after the link's two
    } rows[] = {
        {"OUTP1:CONV:STAT?", {"Failed INST:SEL"}},  // the status read's last query
        {"OUTP:TRI?", {"Failed OUTP1:SYNT:STATE?"}},
        {"OUTP1:VPID:STAT?", {"OUTP1:MOD?"}},
        {"OUTP1:ALPH?", {"OUTP:DHD?"}},
        // The ANC, payload and time-code sub-reads each fail at their selection; the read goes on
        // to its last query.
        {kVideo, {"Failed INST:SEL", "Failed INST:SEL", "Failed INST:SEL", "OUTP1:TIMEC:OFFS?"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lostReply);
        StartInstrument();
        LoseReplyInTheRead(row.lostReply);
        // The boxes are expected in the order in which the read shows them. The network-check box
        // is added after them because it comes once the read has given up.
        for (const std::string& box : row.boxes) ExpectUnsentCommand(box.c_str());
        drv.ExpectBox(
            "Please check the RK950 network connection.The Mirvane has encountered an error in connecting to the "
            "instrument",
            IDOK);
        EXPECT_NE(Open(), nullptr);
        // Checked before the fixture is taken down: a box that was expected but did not come would
        // mean that a step failed without a word.
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        // The link is dead after each row, so the fixture is rebuilt by hand for the next one. The
        // closing SetUp() also leaves a valid fixture for the TearDown() that the test framework
        // runs after the last row.
        TearDown();
        SetUp();
        inst.reset();
    }
}

TEST_F(YWQZ9Test, ModesWithoutSampleStructureIgnoreItsReply)
{
    // The instrument is made to name a sample structure, so the 0 expected below shows that the
    // reply was passed over in this mode. Mode and format are still read as usual.
    StartInstrument({Set("OUTP1:MOD", "MD_2X720_HD"), Set("OUTP1:STAN", "HD720_2997P"), Set("OUTP1:SAMP", "GBR444A_10B")});
    CYWQZ9Doc* doc = Open();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_mode, 8);
    EXPECT_EQ(doc->m_format, 6);
    EXPECT_EQ(doc->m_sampleStructure, 0);
}

TEST_F(YWQZ9Test, StatusOfAConverterWithoutInput)
{
    StartInstrument({Set("OUTP1:SYNT:STATE", "CONV")});
    CYWQZ9Doc* doc = Open();
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->m_operationText, "Converter");
    EXPECT_STREQ(doc->m_inputStatusText, "No Input Signal");
    // Without an input the status read does not ask for the standard, so there is nothing to show,
    // even though the settings read does fetch the format.
    EXPECT_STREQ(doc->m_standardText, "N/A");
    // "OUTP1:STAN?" is asked by the settings read only.
    const Lines log = inst->Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "OUTP1:STAN?"), 1);

    // This key sets what the simulated converter sees at its input. It is not a command of the
    // document.
    inst->SetState(kSlot, "SIM:CONV:INPUT", "1080i 59.94");
    inst->ClearLog();
    ASSERT_TRUE(doc->ReadStatus(1));
    EXPECT_STREQ(doc->m_inputStatusText, "1080i 59.94");
    EXPECT_STREQ(doc->m_standardText, "HD1080_59P");
    // The status read can run on its own, without the settings read. The standard is asked last
    // because the reply to the converter query decides whether it is asked at all.
    EXPECT_EQ(inst->Log(), (Lines{Select(), "DIAG:DAT?", "OUTP1:SYNT:STATE?", "OUTP1:CONV:STAT?", "OUTP1:STAN?"}));
}

TEST_F(YWQZ9Test, AStatusReplyCutShortKeepsTheWindowClosed)
{
    // The window is first opened with whole replies and closed again, so that the failure below
    // can come from the cut reply alone.
    StartInstrument();
    ASSERT_NE(Open(), nullptr);
    drv.CloseWindow(View()->GetParentFrame());
    // Cut inside the fields the page shows by position: the read stops at the reply's end.
    inst->ScriptReply(rk950sim::Match::Line("DIAG:DAT?"), "\"41.5 C,FPGA");
    // A lost link still lets the window open, but a status reply that is too short does not. The
    // frame's slot entry must be null afterwards, so that nothing reaches a document that was not
    // kept. Slots count from 1 and the array from 0.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(Frame()->m_pSlotDoc[kSlot - 1], nullptr);
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(YWQZ9Test, ParseStatusFieldTakesTheTextAfterItsLabels)
{
    // The result is 1 when a text was stored, -1 when the converter reports no input, and 0 when
    // the reply is too short. Without input the text follows the second colon, as in
    // "GEN:OUT:1080i". With input it follows the third, as in "CONV:IN:LOCK:720p".
    struct Row {
        const char* reply;
        int withInput;
        int result;
        const char* text;
    };
    const Row rows[] = {
        {"\"GEN:OUT:1080i\"", 0, 1, "1080i"},          {"\"CONV:IN:LOCK:720p\"", 1, 1, "720p"},
        {"\"CONV:IN:NONE\"", 1, -1, "No Input Signal"}, {"\"GEN:OUT", 0, 0, "kept"},
        {"\"GEN:OUT:1080i", 0, 0, "kept"},              {"", 0, 0, "kept"},
    };
    for (const Row& row : rows) {
        // Filled beforehand so that the rows with result 0 can show that the buffer is left
        // untouched. A missing closing quote is enough for that, even when the text itself seems
        // complete.
        char text[kYWQZ9TextSize] = "kept";
        EXPECT_EQ(CYWQZ9Doc::ParseStatusField(row.reply, text, row.withInput), row.result) << row.reply;
        EXPECT_STREQ(text, row.text) << row.reply;
    }
}

// Each row: the setters a page would call, and the lines Apply then sends.
TEST_F(YWQZ9Test, ApplySendsEachChangedSettingAsItsCommand)
{
    struct Row {
        const char* what;
        std::function<void(CYWQZ9Doc&)> edit;
        Lines sent;
    };
    // All rows run on one document, one after the other, so a row starts from the settings its
    // predecessors left. The 23.98p row needs mode 2 from the row before it; moving or removing
    // rows can change what the later ones send.
    const std::vector<Row> rows = {
        {"a mode change sends mode, format and sample structure",
         [](CYWQZ9Doc& d) { d.SetMode(6); },
         {"OUTP1:MOD MODE_3GB_2K", "OUTP1:STAN TK1080_24P", "OUTP1:SAMP GBR444_12B"}},
        {"a format change sends format and sample structure",
         [](CYWQZ9Doc& d) {
             // The sample structure keyword depends on the format as well as on its own index,
             // which is why a format change sends both. The next row calls SetFormat() alone and
             // still gets a sample structure line.
             d.SetMode(2);
             d.SetFormat(1);
             d.SetSampleStructure(5);
         },
         {"OUTP1:MOD MODE_3GA", "OUTP1:STAN HD1080_59P", "OUTP1:SAMP YCB422_10B"}},
        {"from 1080 23.98p the 3G structures apply",
         [](CYWQZ9Doc& d) { d.SetFormat(3); },
         {"OUTP1:STAN HD1080_23P", "OUTP1:SAMP YCB444_12B"}},
        {"a format outside the list is the list's fallback",
         [](CYWQZ9Doc& d) {
             // Index 8 lies outside the format list of this mode. It is sent as HD720_50P and not
             // used to reach past the list.
             d.SetMode(1);
             d.SetFormat(8);
         },
         {"OUTP1:MOD MD_720_HD", "OUTP1:STAN HD720_50P", "OUTP1:SAMP YCB422_10B"}},
        {"a list signal is loaded by name", [](CYWQZ9Doc& d) { d.SetSignal(2); },
         {"OUTP1:SYNT:SIGN:LOAD \"SMPTE Bars\""}},
        {"a zoneplate is chosen by keyword", [](CYWQZ9Doc& d) { d.SetSignal(d.m_lastListSignal + 1); },
         {"OUTP1:SYNT:SIGN ZP_CIRCLE"}},
        {"timing in lines and microseconds",
         [](CYWQZ9Doc& d) {
             // The delay is given in seconds and sent in microseconds with eight decimals. The
             // reference is set last here but goes out first.
             d.SetHorizontalDelay(0.000005);
             d.SetVerticalDelay(-3);
             d.SetTimingReference(1);
         },
         {"SENS1:CORR:MDEL:REL SER", "SENS1:CORR:MDEL:VERT -3", "SENS1:CORR:MDEL:HOR 5.00000000"}},
        {"both ANC lines go in one command",
         [](CYWQZ9Doc& d) {
             // The command carries both lines, so two edits give one command and not two.
             d.SetAncLine(0, 12);
             d.SetAncLine(1, 575);
         },
         {"OUTP1:ANC:LIN 12,575"}},
        {"the initial time code waits for the time code page's Set",
         [](CYWQZ9Doc& d) { d.SetTimecodeInit("10:00:00:00"); }, {}},
        {"audio by group and channel, A before B",
         [](CYWQZ9Doc& d) {
             // Index 4 is group B1 and index 1 is group A2. The edit to B1 comes first and is
             // still sent last, and within A2 the group's sampling goes ahead of its channel's
             // frequency and origin.
             d.SetAudioMode(4, 0, 2);
             d.SetAudioFrequency(1, 3, 440.0);
             d.SetAudioGroupSampling(1, 2);
             d.SetAudioOrigin(1, 3, "LEFT");
         },
         {"OUTP1:EAUD:AGRO2:SAMPLI ASYN", "OUTP1:EAUD:AGRO2:CHAN4:FREQ 440.0", "OUTP1:EAUD:AGRO2:CHAN4:ORIG LEFT",
          "OUTP1:EAUD:BGRO1:CHAN1:MODE MUTE"}},
        {"hexadecimal ANC values",
         [](CYWQZ9Doc& d) {
             // The values go out in lower case and without leading zeros. Here too the order is
             // that of the commands and not of the edits.
             d.SetAncChecksum(0x1ab);
             d.SetAncSdid(0x3f);
             d.SetAncDid(0x60);
         },
         {"OUTP1:ANC:DID #H60", "OUTP1:ANC:SDID #H3f", "OUTP1:ANC:CS:MAN #H1ab"}},
    };
    StartInstrument();
    ASSERT_NE(Open(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Sent(*this, row.edit), Framed(row.sent));
        // Apply clears the flag in every row, including the one whose initial time code it does
        // not send.
        EXPECT_FALSE(Doc()->IsModified());
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(YWQZ9Test, EverySettingGoesOutInItsFixedOrderWithoutACompletionCheck)
{
    StartInstrument();
    CYWQZ9Doc* doc = Open();
    ASSERT_NE(doc, nullptr);
    // Set in reverse so that the order cannot come from the order of the edits.
    const Lines sent = Sent(*this, [](CYWQZ9Doc& d) {
        d.SetDropFrame(1);
        d.SetAtcVitcEnable(0);
        d.SetLtcEnable(0);
        d.SetTimecodeOffset("00:00:10:00");
        d.SetTimecodeSource(1);
        // The words are taken from this global array, and SetAncWords() is told only how many
        // there are. The word 0x155 is sent as "155,".
        g_ancUserDataWords[0] = 0x155;
        d.SetAncDataCount(1);
        d.SetAncWords(1);
        d.SetAncParity(0);
        d.SetAncOutputMode(1);
        d.SetAncLocation(1);
        d.SetAncVideoChannel(1);
        d.SetAncSample(100);
        // Only the first line is set, but the command needs both. The second is filled from the
        // stored default, which gives "9,9".
        d.SetAncLine(0, 9);
        d.SetAncField(1);
        d.SetAncChecksum(0);
        d.SetAncChecksumAuto(1);
        d.SetEdgeFilter(1);
        d.SetAvTiming(1);
        d.SetVideoPr(0);
        d.SetVideoPb(0);
        d.SetVideoY(0);
        d.SetAudioGroupState(7, 1);
        d.SetAudioAmplitude(0, 0, -6);
        d.SetMoveRandom(1);
        d.SetMovePeriod(4);
        d.SetMoveVertical(-2);
        d.SetMoveHorizontal(8);
        // A negative fraction of a microsecond must survive the conversion: -0.0000015 s is sent
        // as -1.50000000.
        d.SetHorizontalDelay(-0.0000015);
        d.SetVerticalDelay(2);
        d.SetAlpha(11);
        d.SetSignal(0);
        d.SetPayloadIdEnable(0);
        d.SetOperation(1);
        d.SetTimingReference(0);
        d.SetDualHdContent(1);
        d.SetBlack(1);
        d.SetTrigger(3);
        // The mode is set last and must go out first, followed by its format and sample structure,
        // although neither of those was set here.
        d.SetMode(0);
    });
    // The whole log is compared, so a completion query after any of the settings would fail the
    // test as well. The user data words are cleared before the new payload is written.
    EXPECT_EQ(sent, Framed({"OUTP1:MOD MD_1080_HD",
                            "OUTP1:STAN HD1080_59I",
                            "OUTP1:SAMP YCB422_10B",
                            "OUTP:TRI LINE_PULSE",
                            "OUTP1:BLAC 1",
                            "OUTP1:DHD SIG_BLK",
                            "SENS1:CORR:MDEL:REL ANAL",
                            "OUTP1:SYNT:STATE CONV",
                            "OUTP1:VPID:STAT 0",
                            "OUTP1:SYNT:SIGN:LOAD \"100% Color Bars\"",
                            "OUTP1:ALPH FF_100P",
                            "SENS1:CORR:MDEL:VERT 2",
                            "SENS1:CORR:MDEL:HOR -1.50000000",
                            "OUTP1:MOV:HOR 8",
                            "OUTP1:MOV:VERT -2",
                            "OUTP1:MOV:PER 4",
                            "OUTP1:MOV:RAND:STAT 1",
                            "OUTP1:EAUD:AGRO1:CHAN1:AMPL -6",
                            "OUTP1:EAUD:BGRO4:STAT 1",
                            "OUTP1:VID:Y:STAT 0",
                            "OUTP1:VID:PB:STAT 0",
                            "OUTP1:VID:PR:STAT 0",
                            "OUTP1:VID:AVT:STAT 1",
                            "OUTP1:VID:EFILter:STAT 1",
                            "OUTP1:ANC:DC 1",
                            "OUTP1:ANC:CS:AUTO:STAT 1",
                            "OUTP1:ANC:CS:MAN #H0",
                            "OUTP1:ANC:FIELd 1",
                            "OUTP1:ANC:LIN 9,9",
                            "OUTP1:ANC:SAMPLE 100",
                            "OUTP1:ANC:VCH CHRO",
                            "OUTP1:ANC:LOC LINKB",
                            "OUTP1:ANC:OUTM CONT",
                            "OUTP1:ANC:PARI MAN",
                            "OUTP1:ANC:UDW:CLEA",
                            "OUTP1:ANC:UDW:PAYL 0,\"155,\"",
                            "OUTP1:TIMEC:SOUR PCOU",
                            "OUTP1:TIMEC:OFFS 00:00:10:00",
                            "OUTP1:TIMEC:LTC:STAT 0",
                            "OUTP1:TIMEC:AVIT:STAT 0",
                            "OUTP1:TIMEC:DROP:STAT 1"}));
    // The instrument took every line.
    EXPECT_TRUE(inst->Errors().empty());
    EXPECT_EQ(StatusText(), "Ready");
}

TEST_F(YWQZ9Test, UserDataWordsGoOutInChunksOfSixty)
{
    // The words run from 0x100 to 0x13b, each with a comma after it, the last one included.
    const std::string words60 = [] {
        std::string s;
        for (int i = 0; i < 60; ++i) s += FormatC("%x,", 0x100 + i);
        return s;
    }();
    struct Row {
        int count;
        Lines payloads;
    };
    // The number before the payload tells whether more follows: 1 for a chunk with another behind
    // it, 0 for the last. Zero words still send one empty payload, 60 fit in a single chunk, 61
    // leave one word for a second, and 120 end with a full chunk and no empty one after it.
    const Row rows[] = {
        {0, {"OUTP1:ANC:UDW:PAYL 0,\"\""}},
        {60, {"OUTP1:ANC:UDW:PAYL 0,\"" + words60 + "\""}},
        {61, {"OUTP1:ANC:UDW:PAYL 1,\"" + words60 + "\"", "OUTP1:ANC:UDW:PAYL 0,\"100,\""}},
        {120, {"OUTP1:ANC:UDW:PAYL 1,\"" + words60 + "\"", "OUTP1:ANC:UDW:PAYL 0,\"" + words60 + "\""}},
        // Only the low eight bits of the data count count the words.
        {256 + 1, {"OUTP1:ANC:UDW:PAYL 0,\"100,\""}},
    };
    StartInstrument();
    CYWQZ9Doc* doc = Open();
    ASSERT_NE(doc, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        // The pattern starts over every 60 words so that each full chunk reads the same and the
        // 61st word is 0x100 again.
        for (int i = 0; i < kYWQZ9Words; ++i) g_ancUserDataWords[i] = 0x100 + i % 60;
        // Written straight to the field and not through its setter, so that no data count command
        // joins the expected lines. The send takes the number of words from it: 257 & 0xFF is 1.
        doc->m_ancDataCount = row.count;
        const Lines sent = Sent(*this, [&](CYWQZ9Doc& d) { d.SetAncWords(row.count & 0xFF); });
        Lines expected = {"OUTP1:ANC:UDW:CLEA"};
        expected.insert(expected.end(), row.payloads.begin(), row.payloads.end());
        EXPECT_EQ(sent, Framed(expected));
    }
    EXPECT_TRUE(inst->Errors().empty());
}

TEST_F(YWQZ9Test, ASendThatFailsLeavesEverythingPending)
{
    StartInstrument();
    CYWQZ9Doc* doc = Open();
    ASSERT_NE(doc, nullptr);
    // The two edits are tracked in different ways, one by a flag of the document and one by a flag
    // in the audio channel. A failed send has to keep both, so that a later Apply can send them.
    doc->SetMovePeriod(3);
    doc->SetAudioClick(2, 1, 1);
    // The link is cut after the edits, so the send fails with one box. The wait cursor must be
    // taken back on this path too.
    Frame()->Disconnect();
    drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
    EXPECT_FALSE(doc->SendToInstrument());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->IsDirty(YD_MOVE_PERIOD));
    EXPECT_TRUE(doc->m_audio[2].channel[1].clickDirty);
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
}

TEST_F(YWQZ9Test, NoControlCharacterReachesACommandLine)
{
    StartInstrument();
    CYWQZ9Doc* doc = Open();
    ASSERT_NE(doc, nullptr);
    // The line breaks are removed and the text around them is joined. What follows a break thus
    // stays part of the same argument, and the instrument does not get it as a command of its own.
    const Lines sent = Sent(*this, [](CYWQZ9Doc& d) {
        d.SetTimecodeOffset("00:00\r\nSYST:PRES:00");
        d.SetAudioOrigin(0, 0, "L\nSYST");
    });
    EXPECT_EQ(sent, Framed({"OUTP1:EAUD:AGRO1:CHAN1:ORIG LSYST", "OUTP1:TIMEC:OFFS 00:00SYST:PRES:00"}));
}

TEST_F(YWQZ9Test, CommandsSentAtOnce)
{
    StartInstrument();
    CYWQZ9Doc* doc = Open();
    ASSERT_NE(doc, nullptr);
    struct Row {
        const char* what;
        std::function<void(CYWQZ9Doc&)> act;
        Lines sent;
    };
    // The rows share one document, and the first must stay ahead of the second: it needs a state
    // in which no new initial time is waiting. Each of these calls selects the module itself,
    // since it does not go through Apply.
    const std::vector<Row> rows = {
        {"Set without a new initial time only selects", [](CYWQZ9Doc& d) { d.SendTimecodeInit(); }, {Select()}},
        {"Set with a new initial time",
         [](CYWQZ9Doc& d) {
             d.SetTimecodeInit("10:11:12:13");
             d.SendTimecodeInit();
         },
         {Select(), "OUTP1:TIMEC:INIT 10:11:12:13", "OUTP1:TIMEC:SET"}},
        {"the CRC counters cleared", [](CYWQZ9Doc& d) { EXPECT_TRUE(d.ClearStatusErrors()); },
         {Select(), "DIAG:CLEA"}},
        {"one ANC packet", [](CYWQZ9Doc& d) { d.SetAncOutputSingle(); }, {Select(), "OUTP1:ANC:OUTM SING"}},
        {"the user data words cleared", [](CYWQZ9Doc& d) { d.ClearAncUserData(); },
         {Select(), "OUTP1:ANC:UDW:CLEA"}},
        {"zoneplate memory", [](CYWQZ9Doc& d) { d.SaveZoneplate(2); }, {Select(), "OUTP1:ZONE:SAVE 2"}},
        {"zoneplate time reset", [](CYWQZ9Doc& d) { d.SetZoneplateTimeReset(1); },
         {Select(), "OUTP1:ZONE:TRES:STAT 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        inst->ClearLog();
        row.act(*doc);
        EXPECT_EQ(Settled(), row.sent);
    }
    // The counter is looked up in the simulated instrument, which shows that the clear command
    // took effect there and was not merely sent.
    EXPECT_EQ(inst->State(kSlot, "DIAG:YCRC"), "0");
    // "Set" leaves the other changes for Apply.
    EXPECT_TRUE(doc->IsModified());
    // The time has gone out with "Set", so its own flag is down even though the document still
    // counts as modified.
    EXPECT_FALSE(doc->IsDirty(YD_TIMECODE_INIT));
    EXPECT_TRUE(inst->Errors().empty());
}

TEST_F(YWQZ9Test, ZoneplateDataAndCommandsStayWithTheirOwnModule)
{
    StartInstrument({Set("OUTP1:ZONE:AMPL", "650.5"), Set("OUTP1:ZONE:KTSQ", "1.25"), Set("OUTP1:ZONE:WAV", "TRIA")});
    CYWQZ9Doc* first = Open(kSlot);
    ASSERT_NE(first, nullptr);
    // A second YWQZ9 window opened later must not draw the first one's commands.
    ASSERT_NE(Open(kOtherSlot), nullptr);

    // The first zoneplate is the last list signal plus one, so plus four is the fourth of them.
    first->SetSignal(first->m_lastListSignal + 4);  // "H Sweep", not yet sent
    inst->ClearLog();
    first->SelectZoneplate();
    // The pending signal is sent before the data is asked for, so that the reply belongs to the
    // zoneplate just chosen. Its flag is then cleared, and Apply does not send it a second time.
    EXPECT_EQ(Settled(), (Lines{Select(kSlot), "OUTP1:SYNT:SIGN ZP_HSWEEP", "OUTP1:ZONE:DAT?"}));
    EXPECT_FALSE(first->IsDirty(YD_SIGNAL));
    EXPECT_DOUBLE_EQ(first->m_zoneplate.value[ZP_AMPLITUDE], 650.5);
    EXPECT_DOUBLE_EQ(first->m_zoneplate.value[ZP_KT2], 1.25);
    EXPECT_EQ(first->m_zoneplate.waveform, 1);
    EXPECT_EQ(first->m_zoneplate.yState, 1);

    // The edits are made on a copy, and each value is marked next to it. Only the marked values
    // are sent, in the order of the commands: the numbers with six decimals, the states as 0 or 1,
    // the waveform as a keyword.
    ZoneplateParams zp = first->m_zoneplate;
    zp.value[ZP_KX] = -12.5;
    zp.changed[ZP_KX] = TRUE;
    zp.prState = 0;
    zp.changed[ZP_PR_STATE] = TRUE;
    zp.waveform = 2;
    zp.changed[ZP_WAVEFORM] = TRUE;
    inst->ClearLog();
    first->SendZoneplate(&zp);
    EXPECT_EQ(Settled(), (Lines{Select(kSlot), "OUTP1:ZONE:KX -12.500000", "OUTP1:ZONE:VID:PR:STAT 0",
                                  "OUTP1:ZONE:WAV SQUA"}));
    // SendZoneplate() takes the address because it clears the marks in the caller's copy. A second
    // call with the same copy would have nothing left to send.
    for (BOOL changed : zp.changed) EXPECT_FALSE(changed);
    EXPECT_EQ(inst->State(kSlot, "OUTP1:ZONE:WAV"), "SQUA");
    // The other module keeps its waveform, so the commands went to the first window's slot
    // although the second window was opened later.
    EXPECT_EQ(inst->State(kOtherSlot, "OUTP1:ZONE:WAV"), "SINE");
}

TEST_F(YWQZ9Test, ZoneplateDataCutShortKeepsTheRest)
{
    // The parser is called directly, without an instrument. The amplitude is the first field and
    // is closed by a comma, so it becomes 1.5. The two values set beforehand have no field in the
    // reply and must stay.
    ZoneplateParams zp;
    zp.value[ZP_FREQUENCY] = 9.0;
    zp.timeReset = 1;
    CYWQZ9Doc::ParseZoneplateData("\"1.5,", zp);
    EXPECT_DOUBLE_EQ(zp.value[ZP_AMPLITUDE], 1.5);
    EXPECT_DOUBLE_EQ(zp.value[ZP_FREQUENCY], 9.0);
    EXPECT_EQ(zp.timeReset, 1);
}

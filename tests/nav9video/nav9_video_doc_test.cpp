// The NAV9 Video Output document: the read's lines and conversions, the lines Apply sends with
// their range warnings, the notifications after a format change, and the clock family.
#include <functional>

#include "editor/analog/SKN9Doc.h"
#include "nav9_video_fixture.h"

namespace {
// The read of one black output whose format is not HD: every query in order.
std::vector<std::string> BlackOutputQueries(int n, bool hd)
{
    // The output number is 1-based here and in every instrument line, while the document's arrays
    // are 0-based, so OUTP2 shows up later as index 1.
    const std::string o = std::to_string(n);
    std::vector<std::string> lines = {"OUTP" + o + ":STAN?"};
    // SIGN? is asked only when the format is not HD, so an HD output yields nine queries and any
    // other ten.
    if (!hd) lines.push_back("OUTP" + o + ":SIGN?");
    for (std::string q : {"SENS#:CORR:MDEL:VERT?;:SENS#:CORR:MDEL:HOR?;:SENS#:CORR:MDEL:HOR:FIN?", "OUTP#:TIMEC:SOUR?",
                          "OUTP#:TIMEC:OFFS?", "OUTP#:TIMEC:VIT1:STAT?", "OUTP#:TIMEC:VIT2:STAT?",
                          "OUTP#:TIMEC:VIT1:LIN?", "OUTP#:TIMEC:VIT2:LIN?", "OUTP#:TIMEC:DROP:STAT?"}) {
        // Each # becomes the output number, one per pass. The timing query holds three of them,
        // which is why a single replace would not do; the loop ends because the digit put in never
        // contains a #.
        for (std::size_t p; (p = q.find('#')) != std::string::npos;) q.replace(p, 1, o);
        lines.push_back(q);
    }
    return lines;
}
}  // namespace

// Gives the simulated module in slot 3 known replies, opens the window and compares the whole
// query log, so an extra, missing or reordered query fails as well as a wrong conversion. Settings
// without a listed reply stay at what the fixture starts with.
TEST_F(NAV9VideoTest, ReadAsksEveryOutputInOrderAndConvertsTheReplies)
{
    Start({{3, "OUTP1:STAN", "HD1080_59I"},
           {3, "OUTP2:STAN", "PAL"},
           {3, "OUTP2:SIGN", "BB_NO_FREF"},
           {3, "OUTP3:STAN", "CW_10MHZ"},
           {3, "SENS2:CORR:MDEL:VERT", "-7"},
           {3, "SENS2:CORR:MDEL:HOR", "1.5"},
           {3, "SENS2:CORR:MDEL:HOR:FIN", "-2.5"},
           {3, "OUTP2:TIMEC:SOUR", "PCOU"},
           {3, "OUTP2:TIMEC:OFFS", "-1,2,3,4"},
           {3, "OUTP2:TIMEC:VIT1:STAT", "0"},
           {3, "OUTP2:TIMEC:VIT1:LIN", "19"},
           {3, "OUTP2:LLOS:STAT", "1"},
           {3, "OUTP1:STAT", "1"},
           {3, "OUTP4:LTC3:SOUR", "TOD"},
           {3, "OUTP4:LTC3:TYPE", "D30_FPS"},
           {3, "OUTP4:LTC3:LEV", "4.5"},
           {3, "OUTP4:LTC3:MDEL", "-20.83"},
           {3, "OUTP4:LTC1:STAT", "1"}});
    ASSERT_NE(Open(), nullptr);
    CNAV9VideoDoc* doc = Doc();
    ASSERT_NE(doc, nullptr);

    // The module has to be selected before its queries, since the OUTP and SENS lines themselves
    // do not say which module they are for.
    std::vector<std::string> expected = {"INST:SEL \"NAV9:3\""};
    for (int n = 1; n <= 3; ++n) {
        auto output = BlackOutputQueries(n, n == 1);  // an HD format is its own signal
        expected.insert(expected.end(), output.begin(), output.end());
    }
    // These two switches and LTC1:STAT? belong to the module as a whole: they are asked once,
    // outside the per-output and per-LTC loops, and OUTP2's comes before OUTP1's.
    expected.push_back("OUTP2:LLOS:STAT?");
    expected.push_back("OUTP1:STAT?");
    for (int n = 1; n <= 4; ++n) {
        const std::string l = "OUTP4:LTC" + std::to_string(n);
        for (const char* q : {":SOUR?", ":TYPE?", ":OFFS?", ":LEV?", ":MDEL?"}) expected.push_back(l + q);
    }
    expected.push_back("OUTP4:LTC1:STAT?");
    EXPECT_EQ(SettledLog(), expected);

    // For an HD output the STAN reply sets both format and signal: HD1080_59I gives the HD format
    // and code 14. For PAL on Black 2 the signal comes from the SIGN reply instead, BB_NO_FREF
    // giving 2.
    EXPECT_EQ(doc->m_blackFormat[0], kNAV9FormatHd);
    EXPECT_EQ(doc->m_blackSignal[0], 14);
    EXPECT_EQ(doc->m_blackFormat[1], kNAV9FormatPal);
    EXPECT_EQ(doc->m_blackSignal[1], 2);
    EXPECT_EQ(doc->m_blackFormat[2], kNAV9FormatCw);
    EXPECT_EQ(doc->m_timingLines[1], -7);
    // The instrument counts coarse timing in microseconds and fine timing in nanoseconds, while
    // the document holds seconds: 1.5 is stored as 1.5e-6 and -2.5 as -2.5e-9.
    EXPECT_DOUBLE_EQ(doc->m_timingCoarse[1], 1.5e-6);
    EXPECT_DOUBLE_EQ(doc->m_timingFine[1], -2.5e-9);
    EXPECT_EQ(doc->m_timecodeSource[1], 2);
    // The offset is kept as the reply's text, not split into numbers.
    EXPECT_EQ(doc->m_timecodeOffset[1].str(), "-1,2,3,4");
    EXPECT_FALSE(doc->m_vitc1Enable[1]);
    EXPECT_EQ(doc->m_vitc1Line[1], 19);
    EXPECT_TRUE(doc->m_blankOnUnlock);
    EXPECT_TRUE(doc->m_black1Input);
    EXPECT_EQ(doc->m_ltcSource[2], 1);
    EXPECT_EQ(doc->m_ltcType[2], 4);
    EXPECT_DOUBLE_EQ(doc->m_ltcLevel[2], 4.5);
    EXPECT_DOUBLE_EQ(doc->m_ltcDelay[2], -20.83);
    EXPECT_TRUE(doc->m_ltc1Input);
    // Filling the document from replies must not count as an edit, or a freshly opened window
    // would already have changes to apply.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(drv.Boxes().empty());
}

// A read query that cannot be sent names itself (with its output or LTC number) in a warning box,
// or ends the read without a box of its own; the window stays shut. Each row loses the reply
// before the query and then the link.
TEST_F(NAV9VideoTest, AReadQueryThatCannotBeSentNamesItselfAndTheWindowStaysShut)
{
    // The box text names the query that follows the lost one in the read order, so this table
    // depends on that order. Losing OUTP1:TIMEC:SOUR? makes OUTP1:TIMEC:OFFS? the one that cannot
    // be sent. Some texts start with "Failed" and others do not; they are matched as they stand.
    struct Row {
        const char* lostReply;
        const char* box;  // nullptr: none of the read's own
    } rows[] = {
        {"OUTP1:SIGN?", nullptr},  // the timing query
        {"OUTP1:TIMEC:SOUR?", "Failed OUTP1:TIMEC:OFFS?"},
        {"OUTP2:TIMEC:OFFS?", "OUTP2:TIMEC:VIT1:STAT?"},
        {"OUTP2:TIMEC:VIT1:STAT?", "OUTP2:TIMEC:VIT2:STAT?"},
        {"OUTP2:TIMEC:VIT2:STAT?", "Failed OUTP2:TIMEC:VIT1:LIN?"},
        {"OUTP3:TIMEC:VIT1:LIN?", "Failed OUTP3:TIMEC:VIT2:LIN?"},
        {"OUTP3:TIMEC:VIT2:LIN?", "OUTP3:TIMEC:DROP:STAT?"},
        {"OUTP3:TIMEC:DROP:STAT?", "Failed OUTP2:LLOS:STAT?"},
        {"OUTP2:LLOS:STAT?", "Failed OUTP1:STAT?"},
        {"OUTP1:STAT?", nullptr},  // the first LTC's source
        {"OUTP4:LTC2:TYPE?", "Failed OUTP4:LTC2:OFFS?"},
        {"OUTP4:LTC2:OFFS?", "OUTP4:LTC2:LEV?"},
        {"OUTP4:LTC4:LEV?", "OUTP4:LTC4:MDEL?"},
        {"OUTP4:LTC4:MDEL?", "Failed OUTP4:LTC1:STAT?"},
    };
    // Every row gets a new instrument and editor, because the previous row ended with a broken
    // link. The editor is ended before the instrument it talks to is released.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lostReply);
        Start();
        LoseReplyInTheRead(row.lostReply);
        // The expectation has to be in place before the open command, as the box comes up while
        // the read is still running.
        ExpectUnsentCommand(row.box, MB_ICONWARNING);
        ExpectNoWindowFrom(ID_OPEN_NAV9_VIDEO);
        EndEditor();
        inst.reset();
    }
}

TEST_F(NAV9VideoTest, PeersAreAskedFirstAndAnUnlistedPeerStandardStillOpensTheWindow)
{
    Start({{1, "OUTP3:STAN", "HD1080_50P"}},  // an SKN9 standard outside the lists
          {{"SKN9", 1, "", ""}, {"YKUZ9", 2, "", ""}, {"NAV9", 3, "1.3", "1.5"}});
    // The slot 2 reply must be set before Open, which is when the peers are asked.
    inst->SetState(2, "OUTP1:STAN", "HD1080_59I");
    ASSERT_NE(Open(), nullptr);
    CNAV9VideoDoc* doc = Doc();
    // An installed peer whose standard is not recognised gives UNKNOWN, which is kept apart from
    // the FAILED of the absent module below.
    EXPECT_EQ(doc->m_skn9ClockFamily, HDCLOCK_UNKNOWN);
    EXPECT_EQ(doc->m_zu9ClockFamily, HDCLOCK_FAILED);  // absent
    EXPECT_EQ(doc->m_yjqb9ClockFamily, HDCLOCK_UNKNOWN);
    EXPECT_EQ(doc->m_ykuz9ClockFamily, HDCLOCK_74_18);
    const std::vector<std::string> log = SettledLog();
    // The size is asserted first because taking begin() + 5 on a shorter log would be undefined
    // behaviour. Only the head of the log matters here: both peers, then the module's own
    // selection.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              (std::vector<std::string>{"INST:SEL \"SKN9:1\"", "OUTP3:STAN?", "INST:SEL \"YKUZ9:2\"", "OUTP1:STAN?",
                                        "INST:SEL \"NAV9:3\""}));
}

namespace {
// One edit of the document and what sending it must produce. The selection line is left out of the
// expected lines; Selected accounts for it in the comparison.
struct SendCase {
    const char* what;
    std::function<void(CNAV9VideoDoc&)> edit;
    std::vector<std::string> lines;  // after INST:SEL
    std::vector<const char*> boxes;  // range warnings, error icon, in order
};
}  // namespace

// All cases run on one document, so each starts from the values the earlier ones left. Lines go
// out in the document's own order, not in the order of the edits, and a range warning does not
// hold back the value it is about.
TEST_F(NAV9VideoTest, ApplySendsTheChangedSettingsWithItsRangeWarnings)
{
    Start();
    const SendCase cases[] = {
        {"HD signal goes out as the standard",
         [](CNAV9VideoDoc& d) {
             // The format is written straight to the member, bypassing its setter, so the signal
             // is the only change made through a setter. It still goes out as STAN, because the
             // format is HD; code 16 is HD1080_50I.
             d.m_blackFormat[0] = kNAV9FormatHd;
             d.SetBlackSignal(0, 16);
         },
         {"OUTP1:STAN HD1080_50I"},
         {}},
        {"HD format carries its signal: one line",
         [](CNAV9VideoDoc& d) {
             // Format and signal both change, yet one STAN line covers them, since the standard's
             // name holds both.
             d.SetBlackFormat(1, kNAV9FormatHd);
             d.SetBlackSignal(1, 24);
         },
         {"OUTP2:STAN HD720_60P"},
         {}},
        {"SD signal", [](CNAV9VideoDoc& d) { d.SetBlackSignal(2, 1); }, {"OUTP3:SIGN BB_FREF"}, {}},
        {"timing in microseconds and nanoseconds",
         [](CNAV9VideoDoc& d) {
             // The reverse of the read's conversion: 1.5e-6 s goes out as 1.50000000 and -2.5e-9 s
             // as -2.50000000, while whole lines get one decimal.
             d.SetTimingLines(0, -3);
             d.SetTimingCoarse(0, 1.5e-6);
             d.SetTimingFine(0, -2.5e-9);
         },
         {"SENS1:CORR:MDEL:VERT -3.0", "SENS1:CORR:MDEL:HOR 1.50000000", "SENS1:CORR:MDEL:HOR:FIN -2.50000000"},
         {}},
        {"VITC lines outside 6..22 warn and go out",
         [](CNAV9VideoDoc& d) {
             // 5 and 23 lie just outside the range on either side; 22 is the upper bound itself
             // and passes without a warning.
             d.SetVitc1Line(0, 5);
             d.SetVitc2Line(1, 23);
             d.SetVitc1Line(2, 22);
         },
         {"OUTP1:TIMEC:VIT1:LIN 5", "OUTP2:TIMEC:VIT2:LIN 23", "OUTP3:TIMEC:VIT1:LIN 22"},
         {"Black1 VITC1 at invalid line 5", "Black2 VITC2 at invalid line 23"}},
        {"time code switches and offset",
         [](CNAV9VideoDoc& d) {
             d.SetTimecodeSource(1, 1);
             d.SetTimecodeOffset(1, "-1, 0, 0, 0");
             d.SetVitc2Enable(1, TRUE);
             d.SetDropFrame(1, TRUE);
         },
         {"OUTP2:TIMEC:SOUR TOD", "OUTP2:TIMEC:OFFS -1, 0, 0, 0", "OUTP2:TIMEC:VIT2:STAT 1",
          "OUTP2:TIMEC:DROP:STAT 1"},
         {}},
        {"module switches",
         [](CNAV9VideoDoc& d) {
             // The LTC1 input is set first but its line goes out last, which shows the fixed
             // sending order.
             d.SetLtc1Input(TRUE);
             d.SetBlankOnUnlock(TRUE);
             d.SetBlack1Input(TRUE);
         },
         {"OUTP2:LLOS:STAT 1", "OUTP1:STAT 1", "OUTP4:LTC1:STAT 1"},
         {}},
        {"LTC level and delay at and beyond their bounds",
         [](CNAV9VideoDoc& d) {
             // The bounds are inclusive: 5.0 V and -20.83 ms pass silently, while 0.4 V and 20.84
             // ms, one displayed step outside, each raise a box and are still sent.
             d.SetLtcLevel(0, 5.0);
             d.SetLtcDelay(0, -20.83);
             d.SetLtcLevel(1, 0.4);
             d.SetLtcDelay(1, 20.84);
         },
         {"OUTP4:LTC1:LEV 5.0", "OUTP4:LTC1:MDEL -20.83", "OUTP4:LTC2:LEV 0.4", "OUTP4:LTC2:MDEL 20.84"},
         {"Invalid LTC Level applied at LTC2 : Please enter the value within the range of 0.5V to 5.0V.",
          "Invalid LTC Delay applied at LTC2 : Please enter the value within the range of -20.83 ms to 20.83 ms."}},
        {"LTC source, type and offset",
         [](CNAV9VideoDoc& d) {
             // LTC3's line precedes LTC4's although it was edited last. The offset text is sent
             // untouched, so its leading space makes two spaces after OFFS.
             d.SetLtcSource(3, 2);
             d.SetLtcType(3, 0);
             d.SetLtcOffset(2, " 1, 2, 3, 4");
         },
         {"OUTP4:LTC3:OFFS  1, 2, 3, 4", "OUTP4:LTC4:SOUR PCOU", "OUTP4:LTC4:TYPE N23_FPS"},
         {}},
        // Codes no table names put nothing on the line (and are not sent again).
        {"codes outside the tables",
         [](CNAV9VideoDoc& d) {
             // Earlier cases left Black 1 and Black 2 on HD, so signal 7 is looked up as an HD
             // code, as is 0 on Black 3. Neither names a standard, so not even the format change
             // to HD produces a line.
             d.SetBlackFormat(0, 9);
             d.SetBlackSignal(1, 7);
             d.SetTimecodeSource(1, 5);
             d.SetLtcType(0, 5);
             d.SetLtcSource(1, -1);
             d.SetBlackFormat(2, kNAV9FormatHd);
             d.SetBlackSignal(2, 0);
         },
         {},
         {}},
    };
    ASSERT_NE(Open(), nullptr);
    CNAV9VideoDoc* doc = Doc();
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit(*doc);
        // Boxes are registered before Sent, which performs the send that raises them; the pending
        // count afterwards proves that each one appeared.
        for (const char* box : c.boxes) drv.ExpectBox(box, IDOK, MB_ICONERROR);
        EXPECT_EQ(Sent(*doc), Selected(c.lines));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        // Nothing is left to send.
        EXPECT_EQ(Sent(*doc), Selected({}));
    }
    EXPECT_EQ(StatusText(), "Ready");
}

TEST_F(NAV9VideoTest, FormatChangesNotifyTheOtherModulesAfterTheSend)
{
    Start({}, {{"SKN9", 1, "", ""}, {"NAV9", 3, "1.3", "1.5"}});
    // The SKN9 window is opened first so that its document exists to receive the notifications;
    // the cast gives null if slot 1 holds no such document.
    drv.Command(ID_OPEN_SLOT1);
    auto* skn9 = dynamic_cast<CSKN9Doc*>(Frame()->m_pSlotDoc[0]);
    ASSERT_NE(skn9, nullptr);
    ASSERT_NE(Open(), nullptr);
    CNAV9VideoDoc* doc = Doc();
    EXPECT_EQ(skn9->m_nav9ClockFamily, HDCLOCK_SD);

    // Only an offset changed: nothing to announce.
    doc->SetLtcOffset(2, " 0, 0, 1, 0");
    doc->SendToInstrument();
    // FAILED serves as a marker that a notification would overwrite. It can be set after the send
    // because notifications are posted and would not arrive before the Pump.
    skn9->m_nav9ClockFamily = HDCLOCK_FAILED;
    drv.Pump();
    EXPECT_EQ(skn9->m_nav9ClockFamily, HDCLOCK_FAILED);

    struct Case {
        const char* what;
        std::function<void(CNAV9VideoDoc&)> edit;
        int family;
    };
    // The edits add up. Black 2 stays PAL, code 14 (HD1080_59I) on Black 1 gives 74_18, and adding
    // code 16 (HD1080_50I, of the 74_25 family) on Black 3 makes the result MIXED.
    const Case cases[] = {
        {"PAL on Black 2: all SD", [](CNAV9VideoDoc& d) { d.SetBlackFormat(1, kNAV9FormatPal); }, HDCLOCK_SD},
        {"one HD output names the family",
         [](CNAV9VideoDoc& d) {
             d.SetBlackFormat(0, kNAV9FormatHd);
             d.SetBlackSignal(0, 14);
         },
         HDCLOCK_74_18},
        {"HD outputs of both families",
         [](CNAV9VideoDoc& d) {
             d.SetBlackFormat(2, kNAV9FormatHd);
             d.SetBlackSignal(2, 16);
         },
         HDCLOCK_MIXED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit(*doc);
        doc->SendToInstrument();
        // Posted: the SKN9 window hears of it once the send has returned and the loop runs.
        EXPECT_NE(skn9->m_nav9ClockFamily, c.family);
        drv.Pump();
        EXPECT_EQ(skn9->m_nav9ClockFamily, c.family);
        EXPECT_EQ(doc->BlackClockFamily(), c.family);
        // The main frame's query of the module agrees with what the window announced.
        EXPECT_EQ(Frame()->QueryNAV9ClockFamily(), c.family);
        // Putting the marker back lets the next round tell a new notification from the value left
        // by this one.
        skn9->m_nav9ClockFamily = HDCLOCK_FAILED;
    }
}

TEST(NAV9ClockFamily, HdOutputsDecideAndSdOutputsPassOver)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        int family;
    };
    // Without any HD standard the result is SD. HD standards that agree give their family and
    // those that differ give MIXED, wherever they stand among the three outputs.
    const Case cases[] = {
        {"NTSC", "PAL", "CW_10MHZ", HDCLOCK_SD},
        {"NTSC", "HD1080_60I", "PAL", HDCLOCK_74_25},
        {"HD720_59P", "NTSC_NSU", "HD1080_23SF", HDCLOCK_74_18},
        {"HD1080_59I", "PAL", "HD1080_50I", HDCLOCK_MIXED},
        {"HD1080_50P", "PAL", "HD1080_24P", HDCLOCK_74_25},  // an unlisted standard passes over
    };
    for (const Case& c : cases) {
        const CString standards[3] = {c.a, c.b, c.c};
        EXPECT_EQ(CMainFrame::NAV9ClockFamily(standards), c.family) << c.a << " " << c.b << " " << c.c;
    }
}

// Two edits far apart in the sending order, Black 2's timing and LTC4's level, are pending when
// the link goes. Both must keep their dirty flags, so the document stays modified even though the
// click has disabled Apply; the button's state therefore does not tell whether everything was
// sent.
TEST_F(NAV9VideoTest, FailedSendKeepsWhatWasNotSentAndApplyIsDisabledAllTheSame)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    CNAV9VideoDoc* doc = Doc();
    doc->SetTimingLines(1, 4);
    doc->SetLtcLevel(3, 1.5);
    EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());
    Frame()->Disconnect();
    drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
    drv.Click(Ctl(kModuleApplyId));
    EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->m_linesDirty[1]);
    EXPECT_TRUE(doc->m_ltcLevelDirty[3]);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

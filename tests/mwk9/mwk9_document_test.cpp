// The MWK9 and MZWK9 documents against the simulated instrument: what the read asks and keeps,
// what a send puts on the line for each kind of change, and how the send ends.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "editor/shell/MirvaneTypes.h"
#include "mwk9_fixture.h"

namespace {

Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The listings of a read: the signal root, each group and each of its sets (BARS and APL passed
// over), the picture root and each picture set.
Lines CatalogListings(const std::string& module, const std::vector<std::pair<std::string, bool>>& groups)
{
    const std::string root = "MMEM:CAT? \"/F0:/" + module;
    Lines lines = {root + "/SIGNAL\""};
    for (const auto& [group, hasSets] : groups) {
        lines.push_back(root + "/SIGNAL/" + group + "\"");
        if (!hasSets) continue;
        for (const char* set : {"COLOR", "CROSS`h1", "LINEARITY", "MULTIBURST", "TIMING", "USER"})
            lines.push_back(root + "/SIGNAL/" + group + "/" + set + "\"");
    }
    lines.push_back(root + "/PICTURE\"");
    for (const char* set : {"CHARTS", "NATURE", "PEOPLE", "USER"}) lines.push_back(root + "/PICTURE/" + set + "\"");
    return lines;
}

const Lines kOverlayReads = {"OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?", "OUTP1:TEXT:DATA?"};
const Lines kLogoReread = {"OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?"};
const Lines kEnd = {":OUTP1:STAN?"};
const Lines kMWK9TimingReread = {"INST:SEL \"MWK9:1\"", "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?"};

}  // namespace

TEST_F(MWK9Test, ReadAsksEverySettingAndLocatesTheActiveSignal)
{
    ASSERT_NE(OpenWith({{"OUTP1:OVER:BLIN:STAT", "1"}, {"OUTP1:OVER:BLIN:PER", "1.0"}, {"SENS1:CORR:MDEL:HOR", "2.5"},
                        {"OUTP1:VID:CONF", "YC"}, {"OUTP1:VID:PB:STAT", "0"}}),
              nullptr);
    const Lines expected = Join({{"INST:SEL \"MWK9:1\"", "MMEM:SIGN:ACT? 1"},
                                 CatalogListings("MWK9", {{"525 GBR", true}, {"625p", false}, {"NTSC", true},
                                                          {"PAL", true}}),
                                 {"MMEM:SIGN:ACT? 1", "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?",
                                  "OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?", "OUTP1:OVER:BLIN:STAT?",
                                  "OUTP1:OVER:BLIN:PER?", "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?",
                                  "OUTP1:LOGO:SEL?", "MMEM:CAT? \"/F0:/MWK9/LOGO\""},
                                 kOverlayReads,
                                 {"OUTP1:CIRC:STAT?;DIAM?;POS:HOR?;VERT?", ":OUTP1:VID:SYNC:STAT?", ":OUTP1:STAN?",
                                  ":OUTP1:VID:CONF?", ":OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?"}});
    EXPECT_EQ(inst->Log(), expected);

    CMWK9Doc* doc = Doc();
    const ActiveSignalInfo& active = doc->m_activeSignal;
    EXPECT_FALSE(active.m_bFramePicture);
    EXPECT_EQ(active.m_setName, "NTSC");
    EXPECT_EQ(active.m_signalSetName, "COLOR");
    EXPECT_EQ(active.m_signalName, "COLOR BARS");  // shown unescaped
    EXPECT_EQ(active.m_signalPath, "NTSC/COLOR/COLOR BARS");
    EXPECT_EQ(active.m_groupIndex, 2);
    EXPECT_EQ(active.m_pictureSetName, "CHARTS");  // a test signal shows the first picture
    EXPECT_EQ(active.m_pictureName, "RESOLUTION");
    EXPECT_EQ(doc->m_blink, 3);
    EXPECT_DOUBLE_EQ(doc->m_horizontalDelay, 2.5e-6);
    EXPECT_EQ(doc->m_videoConfig, 1);
    EXPECT_EQ(doc->m_pbState, 0);
    EXPECT_EQ(doc->m_logo.LogoCount(), 3);
    EXPECT_EQ(doc->m_logo.selected, "RK950.lgo");
    EXPECT_EQ(doc->m_skn9ClockFamily, HDCLOCK_NO_SKN9);
    EXPECT_EQ(doc->m_zu9ClockFamily, HDCLOCK_FAILED);
    EXPECT_TRUE(doc->m_aplMode.IsEmpty());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MZWK9Test, ReadHasNoCompositeChoice)
{
    ASSERT_NE(OpenWith(), nullptr);
    const Lines log = inst->Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Lines(log.end() - 3, log.end()),
              Lines({":OUTP1:VID:SYNC:STAT?", ":OUTP1:STAN?",
                     ":OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?"}));
    EXPECT_EQ(log[0], "INST:SEL \"MZWK9:2\"");
    EXPECT_EQ(Doc()->m_activeSignal.m_setName, "1080 59i YPbPr");
    EXPECT_EQ(Doc()->m_outputStandard, 32);  // the module's number of 1080 59.94i YPbPr
}

TEST_F(MWK9Test, ReadsThatDoNotOpen)
{
    struct Case {
        const char* name;
        std::function<void(rk950sim::Instrument&)> script;
        const char* box;  // nullptr: the document shows none
        UINT icon;
    };
    const Case cases[] = {
        {"no active signal", [](auto& i) { i.ScriptReply(rk950sim::Match::Line("MMEM:SIGN:ACT? 1"), "\"\""); },
         "Signal is not selected.\n\nCan not open.", MB_ICONWARNING},
        {"no active signal at the second look",
         [](auto& i) {
             i.QueueReplies(rk950sim::Match::Line("MMEM:SIGN:ACT? 1"), {"\"/NTSC/COLOR/COLOR^BARS.cmp\"", "\"\""});
         },
         "Signal is not selected.\n\nCan not continue.", MB_ICONWARNING},
        {"signal not in the catalogue",
         [](auto& i) { i.ScriptReply(rk950sim::Match::Line("MMEM:SIGN:ACT? 1"), "\"/NTSC/COLOR/GONE.cmp\""); },
         "Could not read signal names.\n\nCan not continue.", MB_ICONERROR},
        {"picture not in the catalogue",
         [](auto& i) { i.ScriptReply(rk950sim::Match::Line("MMEM:SIGN:ACT? 1"), "\"/../PICTURE/NATURE/SEA.pic\""); },
         "Could not read frame picture name.\n\nCan not continue.", MB_ICONERROR},
        {"signal folder unreadable",
         [](auto& i) { i.ScriptReply(rk950sim::Match::Line("MMEM:CAT? \"/F0:/MWK9/SIGNAL\""), "\"BROKEN"); },
         "Could not read 'signal directory' correctry!\n\nCan not continue.", MB_ICONERROR},
        {"picture folder unreadable",
         [](auto& i) { i.ScriptReply(rk950sim::Match::Line("MMEM:CAT? \"/F0:/MWK9/PICTURE\""), "\"BROKEN"); },
         "Could not read 'picture directory' correctry!\n\nCan not continue.", MB_ICONERROR},
        {"blink period outside the list",
         [](auto& i) {
             i.ScriptReply(rk950sim::Match::Line("OUTP1:OVER:BLIN:STAT?"), "1");
             i.ScriptReply(rk950sim::Match::Line("OUTP1:OVER:BLIN:PER?"), "1.5");
         },
         nullptr, 0},
    };
    StartWith();
    ASSERT_TRUE(StartEditor());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inst->ClearRules();
        c.script(*inst);
        if (c.box) drv.ExpectBox(c.box, IDOK, c.icon);
        EXPECT_EQ(Open(), nullptr);
        EXPECT_EQ(Doc(), nullptr);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    }
}

TEST_F(MWK9Test, TimingRepliesAreTruncatedAndScaled)
{
    StartWith();
    inst->ScriptReply(rk950sim::Match::Line("SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?"), "-3.7;2.5");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Doc()->m_verticalDelay, -3);
    EXPECT_DOUBLE_EQ(Doc()->m_horizontalDelay, 2.5e-6);
}

// A frame picture on a module whose signal catalogue is empty, and whose active picture lies in a
// folder of its own: nothing is looked up outside what was read.
TEST_F(MWK9Test, FramePictureWithEmptySignalCatalogue)
{
    StartWith();
    inst->ScriptReply(rk950sim::Match::Line("MMEM:CAT? \"/F0:/MWK9/SIGNAL\""), "0,0");
    inst->ScriptReply(rk950sim::Match::Line("MMEM:SIGN:ACT? 1"), "\"/../PICTURE/NATURE/LAKE.pic\"");
    ASSERT_NE(Open(), nullptr);
    const ActiveSignalInfo& active = Doc()->m_activeSignal;
    EXPECT_TRUE(active.m_bFramePicture);
    EXPECT_EQ(active.m_pictureSetName, "NATURE");
    EXPECT_EQ(active.m_pictureName, "LAKE");
    EXPECT_EQ(active.m_pictureIndex, 1);
    EXPECT_EQ(active.m_setName, "");
    EXPECT_EQ(active.m_signalSetName, "");
    EXPECT_EQ(active.m_signalName, "");
    EXPECT_EQ(active.m_signalPath, "//");
}

// Each row: the edits of the document, then the lines Apply sends (between the selection and the
// completion check), and what the send reads again after it.
TEST_F(MWK9Test, ApplySendsWhatChanged)
{
    using Edit = std::function<void(CMWK9Doc&)>;
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> state;
        Edit edit;
        Lines sent;
        Lines after;
    };
    const Row rows[] = {
        {"timing",
         {},
         [](CMWK9Doc& d) {
             d.SetVerticalDelay(-5);
             d.SetHorizontalDelay(1.5e-6);
         },
         {"SENS1:CORR:MDEL:VERT -5", "SENS1:CORR:MDEL:HOR 1.50000000"},
         {}},
        {"moving picture",
         {},
         [](CMWK9Doc& d) {
             d.SetMovingHorizontal(-8);
             d.SetMovingVertical(3);
             d.SetMovingPeriod(16);
             d.SetMovingRandom(1);
         },
         {"OUTP1:MOV:HOR -8", "OUTP1:MOV:VERT 3", "OUTP1:MOV:PER 16", "OUTP1:MOV:RAND:STAT 1"},
         {}},
        {"blink off", {}, [](CMWK9Doc& d) { d.SetBlink(0); }, {"OUTP1:OVER:BLIN:STAT 0"}, {}},
        {"blink fast",
         {},
         [](CMWK9Doc& d) { d.SetBlink(2); },
         {"OUTP1:OVER:BLIN:STAT 1", "OUTP1:OVER:BLIN:PER 0.5"},
         {}},
        {"blink slow",
         {},
         [](CMWK9Doc& d) { d.SetBlink(3); },
         {"OUTP1:OVER:BLIN:STAT 1", "OUTP1:OVER:BLIN:PER 1.0"},
         {}},
        {"logo name only",
         {},
         [](CMWK9Doc& d) { d.SetLogoName("STATION`h1.lgo"); },
         {"OUTP1:LOGO:STAT 0", "OUTP1:LOGO:SEL \"STATION`h1.lgo\"", "OUTP1:LOGO:STAT 1", "OUTP1:LOGO:SAVE"},
         kLogoReread},
        {"logo switched on: the name goes first",
         {{"OUTP1:LOGO:STAT", "0"}},
         [](CMWK9Doc& d) {
             d.SetLogoName("TEST^CARD.lgo");
             d.SetLogoState(1);
         },
         {"OUTP1:LOGO:SEL \"TEST^CARD.lgo\"", "OUTP1:LOGO:STAT 1", "OUTP1:LOGO:SAVE"},
         kLogoReread},
        {"logo switched off: nothing to save",
         {},
         [](CMWK9Doc& d) { d.SetLogoState(0); },
         {"OUTP1:LOGO:STAT 0"},
         kLogoReread},
        {"logo switched off with a new name stays off",
         {},
         [](CMWK9Doc& d) {
             d.SetLogoName("RK950.lgo");
             d.SetLogoState(0);
         },
         {"OUTP1:LOGO:STAT 0", "OUTP1:LOGO:SEL \"RK950.lgo\"", "OUTP1:LOGO:SAVE"},
         kLogoReread},
        {"logo position only",
         {},
         [](CMWK9Doc& d) {
             d.SetLogoHorizontal(-12.4);
             d.SetLogoVertical(-0.5);
         },
         {"OUTP1:LOGO:POS:HOR -12.4", "OUTP1:LOGO:POS:VERT -0.5", "OUTP1:LOGO:SAVE"},
         {}},
        {"logo name and position: saved after each",
         {},
         [](CMWK9Doc& d) {
             d.SetLogoName("RK950.lgo");
             d.SetLogoVertical(-20.0);
         },
         {"OUTP1:LOGO:STAT 0", "OUTP1:LOGO:SEL \"RK950.lgo\"", "OUTP1:LOGO:STAT 1", "OUTP1:LOGO:SAVE",
          "OUTP1:LOGO:POS:VERT -20.0", "OUTP1:LOGO:SAVE"},
         kLogoReread},
        {"ID text only",
         {},
         [](CMWK9Doc& d) { d.SetTextData("STUDIO 4"); },
         {"OUTP1:TEXT:DATA \"STUDIO 4\"", "OUTP1:TEXT:SAVE"},
         {}},
        {"ID text switched on: the text goes first",
         {},
         [](CMWK9Doc& d) { d.SetTextState(1); },
         {"OUTP1:TEXT:DATA \"RK950\"", "OUTP1:TEXT:STAT 1", "OUTP1:TEXT:SAVE"},
         {}},
        {"ID text switched off is saved too",
         {{"OUTP1:TEXT:STAT", "1"}},
         [](CMWK9Doc& d) {
             d.SetTextState(0);
             d.SetTextVertical(90);
         },
         {"OUTP1:TEXT:STAT 0", "OUTP1:TEXT:SAVE", "OUTP1:TEXT:POS:VERT 90", "OUTP1:TEXT:SAVE"},
         {}},
        {"circle",
         {},
         [](CMWK9Doc& d) {
             d.SetCircleState(1);
             d.SetCircleHorizontal(-50);
             d.SetCircleVertical(50);
             d.SetCircleDiameter(100);
         },
         {"OUTP1:CIRC:STAT 1", "OUTP1:CIRC:POS:HOR -50", "OUTP1:CIRC:POS:VERT 50", "OUTP1:CIRC:DIAM 100"},
         {}},
        {"GBR sync where the standard has none",
         {{"OUTP1:STAN", "12"}},
         [](CMWK9Doc& d) { d.SetSyncState(1); },
         {":OUTP1:STAN?"},
         {}},
        {"GBR sync",
         {{"OUTP1:STAN", "32768"}},
         [](CMWK9Doc& d) { d.SetSyncState(1); },
         {":OUTP1:STAN?", "OUTP1:VID:SYNC:STAT 1"},
         {}},
        {"Y/C",
         {{"OUTP1:STAN", "10"}},
         [](CMWK9Doc& d) { d.SetVideoConfig(1); },
         {":OUTP1:STAN?", "OUTP1:VID:CONF YC"},
         {}},
        {"composite",
         {{"OUTP1:STAN", "0"}, {"OUTP1:VID:CONF", "YC"}},
         [](CMWK9Doc& d) { d.SetVideoConfig(0); },
         {":OUTP1:STAN?", "OUTP1:VID:CONF COMPosite"},
         {}},
        {"composite where the standard has none",
         {{"OUTP1:STAN", "2"}},
         [](CMWK9Doc& d) { d.SetVideoConfig(1); },
         {":OUTP1:STAN?"},
         {}},
        {"channels",
         {},
         [](CMWK9Doc& d) {
             d.SetYState(0);
             d.SetPbState(0);
             d.SetPrState(1);
         },
         {"OUTP1:VID:Y:STAT 0", "OUTP1:VID:PB:STAT 0", "OUTP1:VID:PR:STAT 1"},
         {}},
        {"APL",
         {},
         [](CMWK9Doc& d) {
             d.SetAplMode("APL_HIGH");
             d.SetAplPeriod("1.5");
         },
         {"OUTP1:APL:MOD APL_HIGH", "OUTP1:APL:PER 1.5"},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(OpenWith(row.state), nullptr);
        row.edit(*Doc());
        EXPECT_EQ(Apply(), Join({Framed(row.sent), row.after, kEnd}));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
        EndEditor();
        inst.reset();
    }
}

TEST_F(MWK9Test, SyncOutsideItsStandardsIsDropped)
{
    ASSERT_NE(OpenWith({{"OUTP1:STAN", "12"}, {"OUTP1:VID:SYNC:STAT", "1"}}), nullptr);
    Doc()->SetSyncState(1);
    Apply();
    EXPECT_EQ(Doc()->m_syncState, 0);
}

// A signal chosen together with a picture loads only the signal; the picture waits for the next
// send. A load is followed by the ID text's re-read and, at Apply, by the timing's.
TEST_F(MWK9Test, SignalLoadWinsOverPictureLoad)
{
    ASSERT_NE(OpenWith(), nullptr);
    CMWK9Doc* doc = Doc();
    doc->SetSignalSet(2, "LINEARITY");
    doc->SetSignal(0, "10^STEP.cmp");
    doc->SetPictureSet(1, "NATURE");
    doc->SetPicture(2, "SUN`hSET.pic");
    EXPECT_EQ(Apply(), Join({{"INST:SEL \"MWK9:1\"", "MMEM:LOAD:SIGN 1,\"/NTSC/LINEARITY/10^STEP.cmp\"", "*OPC?",
                              "*OPC?", "SYST:ERR?"},
                             kOverlayReads,
                             kEnd,
                             kMWK9TimingReread}));
    EXPECT_EQ(Value("MMEM:SIGN:ACT"), "\"/NTSC/LINEARITY/10^STEP.cmp\"");
    // The send left the window clean; the picture still waits for the next send.
    EXPECT_TRUE(doc->m_pictureDirty);
    inst->ClearLog();
    ASSERT_TRUE(doc->SendToInstrument());
    EXPECT_EQ(SettledLog(), Join({{"INST:SEL \"MWK9:1\"", "MMEM:LOAD:SIGN 1,\"/PICTURE/NATURE/SUN`hSET.pic\"", "*OPC?",
                              "*OPC?", "SYST:ERR?"},
                             kOverlayReads,
                             kEnd}));
}

// "File not found" after a load: the box names the file, the choice stays to be sent again and
// the window stays modified. Without a load the same error is an error like any other.
TEST_F(MWK9Test, FileNotFoundConcernsOnlyTheLoad)
{
    ASSERT_NE(OpenWith(), nullptr);
    CMWK9Doc* doc = Doc();
    doc->SetSignalSet(0, "COLOR");
    doc->SetSignal(0, "NONE.cmp");
    drv.ExpectBox("/NTSC/COLOR/NONE.cmp is not assigned to test signal key.", IDOK, MB_ICONERROR);
    EXPECT_EQ(Apply(), Join({{"INST:SEL \"MWK9:1\"", "MMEM:LOAD:SIGN 1,\"/NTSC/COLOR/NONE.cmp\"", "*OPC?", "*OPC?",
                              "SYST:ERR?"},
                             kMWK9TimingReread}));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->m_signalDirty);
    EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());

    // The next send loads nothing: an old "file not found" in the queue is reported as it stands
    // and the send ends as usual.
    doc->m_signalDirty = FALSE;
    inst->PushError("-256,\"File name not found\"");
    doc->SetVerticalDelay(1);
    drv.ExpectBoxContaining("Command send error!\n-256", IDOK, MB_ICONERROR);
    // (The ID text is still to be read again after the load that failed.)
    EXPECT_EQ(Apply(), Join({Framed({"SENS1:CORR:MDEL:VERT 1"}), kOverlayReads, kEnd}));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_FALSE(doc->IsModified());
}

// The MZWK9 window opens with Apply enabled: a send with nothing to send still checks completion,
// reads the standard and leaves Apply disabled.
TEST_F(MZWK9Test, ApplyWithNothingPending)
{
    ASSERT_NE(OpenWith(), nullptr);
    EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());
    EXPECT_EQ(Apply(), Join({Framed({}), kEnd}));
    EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
}

// The frame resets of the mainframe follow a test-signal load and the APL commands: a send that
// did either posts one notice to the main frame, also when the load itself was not found.
TEST_F(MWK9Test, FrameResetNoticeAfterALoadOrTheApl)
{
    using Edit = std::function<void(CMWK9Doc&)>;
    const Edit missingSignal = [](CMWK9Doc& d) {
        d.SetSignalSet(0, "COLOR");
        d.SetSignal(0, "NONE.cmp");
    };
    struct Row {
        const char* name;
        Edit edit;
        bool notFound;
        size_t notices;
    };
    const Row rows[] = {
        {"a channel", [](CMWK9Doc& d) { d.SetYState(0); }, false, 0},
        {"APL mode and period",
         [](CMWK9Doc& d) {
             d.SetAplMode("APL_HIGH");
             d.SetAplPeriod("1.5");
         },
         false, 1},
        {"signal load",
         [](CMWK9Doc& d) {
             d.SetSignalSet(2, "LINEARITY");
             d.SetSignal(0, "10^STEP.cmp");
         },
         false, 1},
        {"picture load",
         [](CMWK9Doc& d) {
             d.SetPictureSet(1, "NATURE");
             d.SetPicture(2, "SUN`hSET.pic");
         },
         false, 0},
        {"signal not found", missingSignal, true, 0},
        {"signal not found, APL sent",
         [&](CMWK9Doc& d) {
             missingSignal(d);
             d.SetAplPeriod("2.0");
         },
         true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(OpenWith(), nullptr);
        Posted(WM_FRAME_RESET_CHANGED);
        row.edit(*Doc());
        if (row.notFound) drv.ExpectBox("/NTSC/COLOR/NONE.cmp is not assigned to test signal key.", IDOK, MB_ICONERROR);
        EXPECT_TRUE(Doc()->SendToInstrument());
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Posted(WM_FRAME_RESET_CHANGED).size(), row.notices);
        EndEditor();
        inst.reset();
    }
}

// The MZWK9 sends as the MWK9 does, from its own slot: the load, the logo with its save, and the
// reads that follow (ID text, logo, standard, then the timing the Signal page shows again).
TEST_F(MZWK9Test, ApplyLoadsTheSignalAndSavesTheLogo)
{
    ASSERT_NE(OpenWith(), nullptr);
    CMZWK9Doc* doc = Doc();
    doc->SetSignalSet(0, "COLOR");
    doc->SetSignal(0, "COLOR^BARS.cmp");
    doc->SetFormat(5, "720 50p GBR");
    doc->SetLogoName("STATION`h1.lgo");
    EXPECT_EQ(Apply(), Join({{"INST:SEL \"MZWK9:2\"", "MMEM:LOAD:SIGN 2,\"/720 50p GBR/COLOR/COLOR^BARS.cmp\"", "*OPC?",
                              "OUTP1:LOGO:STAT 0", "OUTP1:LOGO:SEL \"STATION`h1.lgo\"", "OUTP1:LOGO:STAT 1",
                              "OUTP1:LOGO:SAVE", "*OPC?", "SYST:ERR?"},
                             kOverlayReads,
                             kLogoReread,
                             kEnd,
                             {"INST:SEL \"MZWK9:2\"", "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?"}}));
    EXPECT_EQ(Value("MMEM:SIGN:ACT"), "\"/720 50p GBR/COLOR/COLOR^BARS.cmp\"");
    EXPECT_FALSE(doc->IsModified());
}

// "File not found" after a frame picture's load names the picture for the 'OTHER' key; the picture
// stays to be loaded by the next send, nothing is read again and nothing is posted.
TEST_F(MWK9Test, PictureNotFoundNamesTheOtherKey)
{
    ASSERT_NE(OpenWith(), nullptr);
    CMWK9Doc* doc = Doc();
    doc->SetFramePicture(TRUE);
    doc->SetPicture(0, "GONE.pic");
    Posted(WM_FRAME_RESET_CHANGED);
    const Lines load = {"INST:SEL \"MWK9:1\"", "MMEM:LOAD:SIGN 1,\"/PICTURE/CHARTS/GONE.pic\"", "*OPC?", "*OPC?",
                        "SYST:ERR?"};
    for (int send = 1; send <= 2; ++send) {
        SCOPED_TRACE(send);
        drv.ExpectBox("/CHARTS/GONE.pic is not assigned to 'OTHER' key.", IDOK, MB_ICONERROR);
        EXPECT_EQ(Apply(), load);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_TRUE(doc->m_pictureDirty);
        EXPECT_FALSE(doc->m_signalDirty);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());
        EXPECT_TRUE(Posted(WM_FRAME_RESET_CHANGED).empty());
    }
}

// "Cancel" asks the window's question only while something is pending: Cancel keeps the window,
// No closes it without a line, Yes sends first.
template <class TFixture>
void CancelAnswers(TFixture& t, const char* question)
{
    struct Row {
        bool modified;
        int answer;  // 0: no question
        bool closes;
        Lines sent;
    };
    const Row rows[] = {
        {false, 0, true, {}},
        {true, IDCANCEL, false, {}},
        {true, IDNO, true, {}},
        {true, IDYES, true, Join({t.Framed({"OUTP1:CIRC:DIAM 40"}), kEnd})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        ASSERT_NE(t.OpenWith(), nullptr);
        if (row.modified) t.Doc()->SetCircleDiameter(40);
        if (row.answer) t.drv.ExpectBox(question, row.answer, MB_ICONWARNING, MB_YESNOCANCEL);
        t.inst->ClearLog();
        t.drv.Click(t.Ctl(kModuleCancelId));
        EXPECT_EQ(t.drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(t.SettledLog(), row.sent);
        EXPECT_EQ(t.Doc() == nullptr, row.closes);
        if (!row.closes) EXPECT_TRUE(t.Doc()->IsModified());
        if (t.Doc()) t.Doc()->SetModifiedFlag(FALSE);
        t.EndEditor();
        t.inst.reset();
    }
}

TEST_F(MWK9Test, CancelAsksWhilePending)
{
    CancelAnswers(*this, "Apply changes to MWK9?");
}

TEST_F(MZWK9Test, CancelAsksWhilePending)
{
    CancelAnswers(*this, "Apply changes to MZWK9?");
}

namespace {
// The ID text and the logo as the Overlay page shows them after Apply.
std::string Overlay(const CMWK9FamilyDoc& doc)
{
    std::ostringstream out;
    out << "text " << doc.m_text.state << " " << doc.m_text.x << "," << doc.m_text.y << " \"" << doc.m_text.text.str()
        << "\"; logo " << doc.m_logo.state << " " << doc.m_logo.x << "," << doc.m_logo.y << " \""
        << doc.m_logo.selected.str() << "\"";
    return out.str();
}

// A re-read at the end of a send that gets a reply it cannot use (cut short, or empty as the
// link gives it after a time-out): the overlay keeps what the document held, every field of it,
// and the send still asks the standard, posts its notice and leaves the window clean, so the
// next Apply does not try the re-read again.
struct RereadRow {
    const char* name;
    std::function<void(CMWK9FamilyDoc&)> edit;
    const char* query;
    const char* reply;
    Lines rereads;
    size_t notices;
};

template <class Fixture>
void ExpectSendOutlivesUnusableReread(Fixture& t, const RereadRow& row)
{
    SCOPED_TRACE(row.name);
    ASSERT_NE(t.OpenWith(), nullptr);
    auto* doc = t.Doc();
    const size_t boxes = t.drv.Boxes().size();
    t.Posted(WM_FRAME_RESET_CHANGED);
    row.edit(*doc);
    const std::string overlay = Overlay(*doc);
    const int rule = t.inst->ScriptReply(rk950sim::Match::Line(row.query), row.reply);
    t.inst->ClearLog();
    EXPECT_TRUE(doc->SendToInstrument());
    const Lines log = t.SettledLog();
    ASSERT_GE(log.size(), row.rereads.size() + 1);
    EXPECT_EQ(Lines(log.end() - static_cast<long>(row.rereads.size() + 1), log.end()), Join({row.rereads, kEnd}));
    EXPECT_EQ(t.Posted(WM_FRAME_RESET_CHANGED).size(), row.notices);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Overlay(*doc), overlay);
    EXPECT_EQ(t.drv.Boxes().size(), boxes);

    // Nothing is left pending: the next send sends its change and no re-read.
    t.inst->RemoveRule(rule);
    doc->SetYState(0);
    t.inst->ClearLog();
    EXPECT_TRUE(doc->SendToInstrument());
    EXPECT_EQ(t.SettledLog(), Join({t.Framed({"OUTP1:VID:Y:STAT 0"}), kEnd}));
    EXPECT_FALSE(doc->IsModified());
    t.EndEditor();
    t.inst.reset();
}
}  // namespace

TEST_F(MWK9Test, AnUnusableRereadDoesNotEndTheSend)
{
    const auto loadPicture = [](CMWK9FamilyDoc& d) {
        d.SetPictureSet(1, "NATURE");
        d.SetPicture(2, "SUN`hSET.pic");
    };
    const RereadRow rows[] = {
        {"ID text without its closing quote",
         [](CMWK9FamilyDoc& d) {
             d.SetSignalSet(2, "LINEARITY");
             d.SetSignal(0, "10^STEP.cmp");
         },
         "OUTP1:TEXT:DATA?", "\"CAMERA 1", kOverlayReads, 1},
        {"ID text without quotes", loadPicture, "OUTP1:TEXT:DATA?", "CAMERA 1", kOverlayReads, 0},
        {"text positions cut short", loadPicture, "OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?", "10;20",
         {kOverlayReads[0]}, 0},
        {"text positions lost", loadPicture, "OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?", "",
         {kOverlayReads[0]}, 0},
        {"logo reply cut short", [](CMWK9FamilyDoc& d) { d.SetLogoName("STATION`h1.lgo"); },
         "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?", "12.5", kLogoReread, 0},
        {"logo reply lost", [](CMWK9FamilyDoc& d) { d.SetLogoName("STATION`h1.lgo"); },
         "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?", "", kLogoReread, 0},
    };
    for (const RereadRow& row : rows) ExpectSendOutlivesUnusableReread(*this, row);
}

TEST_F(MZWK9Test, AnUnusableRereadDoesNotEndTheSend)
{
    const RereadRow rows[] = {
        {"ID text without its closing quote",
         [](CMWK9FamilyDoc& d) {
             d.SetSignalSet(0, "COLOR");
             d.SetSignal(0, "COLOR^BARS.cmp");
             d.SetFormat(5, "720 50p GBR");
         },
         "OUTP1:TEXT:DATA?", "\"CAMERA 1", kOverlayReads, 1},
        {"logo reply cut short", [](CMWK9FamilyDoc& d) { d.SetLogoName("STATION`h1.lgo"); },
         "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?", "12.5", kLogoReread, 0},
        {"logo reply lost", [](CMWK9FamilyDoc& d) { d.SetLogoName("STATION`h1.lgo"); },
         "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?", "", kLogoReread, 0},
    };
    for (const RereadRow& row : rows) ExpectSendOutlivesUnusableReread(*this, row);
}

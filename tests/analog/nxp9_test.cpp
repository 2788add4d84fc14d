// The NXP9 window end to end: the read with its catalogue walk, the windows that do not open,
// page edits and the lines Apply sends, the signal cascade of the "Signal" page, the ID text
// group, the "Bars" and "Black" lists and the frame-reset notification.
#include <algorithm>
#include <functional>
#include <string>

#include "editor/shell/MirvaneRes.h"
#include "nxp9_fixture.h"

namespace {
using State = std::vector<rk950sim::StateValue>;

rk950sim::StateValue S(const char* header, const char* value)
{
    return NXP9Test::Nxp9(header, value);
}

const char* kSelect = "INST:SEL \"NXP9:2\"";
const std::string kRoot = "/F0:/NXP9/SIGNAL";
const Lines kSets = {"COLOR", "CROSS`h1", "LINEARITY", "MULTIBURST", "TIMING", "USER"};

std::string Listing(const std::string& path)
{
    return "MMEM:CAT? \"" + path + "\"";
}

Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// What the send asks after a standard or signal load: the ID texts of outputs 3 and 4.
const Lines kIdReread = {kSelect,
                         "OUTP3:OVER:BLINk:STAT?",
                         "OUTP3:OVER:BLINk:PER?",
                         "OUTP3:TEXT:STAT?",
                         "OUTP3:TEXT:DATA?",
                         "OUTP3:TEXT:POS:HOR?",
                         "OUTP3:TEXT:POS:VERT?",
                         "OUTP4:OVER:BLINk:STAT?",
                         "OUTP4:OVER:BLINk:PER?",
                         "OUTP4:TEXT:STAT?",
                         "OUTP4:TEXT:DATA?",
                         "OUTP4:TEXT:POS:HOR?",
                         "OUTP4:TEXT:POS:VERT?"};
// What Apply asks when a send moved an output's timing (its standard, or output 3's load).
Lines TimingReread(int n)
{
    return {kSelect, FormatC("SENS%d:CORR:MDEL:VERT?;:SENS%d:CORR:MDEL:HOR?", n, n)};
}
const Lines kSave3 = {"OUTP3:TEXT:SAV"};
const Lines kSave4 = {"OUTP4:TEXT:SAV"};
}  // namespace

TEST_F(NXP9Test, ReadWalksTheCatalogueFirstThenTheOutputsAndOpensClean)
{
    StartNXP9({S("OUTP3:APL:MOD", "APL_BOUNCE"), S("OUTP3:APL:PER", "2.0"), S("OUTP3:OVER:BLIN:STAT", "1"),
               S("OUTP3:OVER:BLIN:PER", "1.0"), S("OUTP3:TEXT:STAT", "1"), S("OUTP3:TEXT:DATA", "\"LAB 1\""),
               S("OUTP3:TEXT:POS:HOR", "20"), S("OUTP3:TEXT:POS:VERT", "70"), S("OUTP1:STAN", "PAL"),
               S("OUTP1:SIGN", "PAL_PULSE"), S("OUTP2:STAN", "NTSC_NSU"), S("OUTP2:SIGN", "SUBCARRIER"),
               S("OUTP4:STAN", "PAL"), S("OUTP4:SIGN", "CB75_OR"), S("SENS2:CORR:MDEL:VERT", "-3"),
               S("SENS2:CORR:MDEL:HOR", "1.25")});
    CNXP9View* view = OpenNXP9();
    ASSERT_NE(view, nullptr);

    // One listing of the root, of each group and of each signal set ("BARS" and "APL" are not
    // listed), then the active signal, APL, ID texts and the outputs.
    Lines expected = {kSelect, Listing(kRoot)};
    for (const char* group : {"525", "625"}) {
        expected.push_back(Listing(kRoot + "/" + group));
        for (const auto& set : kSets) expected.push_back(Listing(kRoot + "/" + group + "/" + set));
    }
    expected.push_back(Listing(kRoot + "/USER"));
    expected = Join({expected, {"MMEM:SIGN:ACT? 2", kSelect, "OUTP3:APL:MOD?", "OUTP3:APL:PER?"}, kIdReread});
    for (int n = 1; n <= 4; ++n) {
        if (n != 3) {
            expected.push_back(FormatC("OUTP%d:STAN?", n));
            expected.push_back(FormatC("OUTP%d:SIGN?", n));
        }
        expected.push_back(FormatC("SENS%d:CORR:MDEL:VERT?;:SENS%d:CORR:MDEL:HOR?", n, n));
    }
    EXPECT_EQ(inst->Log(), expected);

    CNXP9Doc* doc = Doc();
    ASSERT_EQ(doc->m_catalog.GroupCount(), 3);
    EXPECT_EQ(doc->m_catalog.Group(2)->FolderCount(), 0);  // "USER" holds only "BARS" and "APL"
    EXPECT_EQ(doc->m_groupName.str(), "525");
    EXPECT_EQ(doc->m_folderName.str(), "COLOR");
    EXPECT_EQ(doc->m_fileName.str(), "COLOR BARS");  // the display name after the read
    EXPECT_EQ((std::vector<int>{doc->m_standard[2], doc->m_folderIndex, doc->m_signal[2]}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(doc->m_idMode[2], NXP9_ID_BLINK_SLOW);
    EXPECT_EQ(doc->m_idMode[3], NXP9_ID_DISABLE);
    EXPECT_EQ((std::vector<int>{doc->m_standard[0], doc->m_signal[0], doc->m_standard[1], doc->m_signal[1]}),
              (std::vector<int>{1, 8, 2, 9}));
    EXPECT_EQ(doc->m_lines[1], -3);
    EXPECT_DOUBLE_EQ(doc->m_horizontal[1], 1.25e-6);

    // The pages show it, with escaped names unescaped.
    EXPECT_EQ(ComboTexts(Signal(IDC_NXP9_GROUP)), (Lines{"525", "625", "USER"}));
    EXPECT_EQ(ComboTexts(Signal(IDC_NXP9_FOLDER)), kSets);
    EXPECT_EQ(ComboTexts(Signal(IDC_NXP9_FILE)), (Lines{"COLOR BARS", "RED FIELD", "SMPTE-BARS", "Y/C RAMP"}));
    EXPECT_EQ(Text(Signal(IDC_NXP9_FILE)), "COLOR BARS");
    EXPECT_EQ(Text(Signal(IDC_NXP9_APL_MODE)), "APL(Bounce)");
    EXPECT_EQ(ComboTexts(Signal(IDC_NXP9_APL_PERIOD)), (Lines{"0.5 sec", "1.0 sec", "1.5 sec", "2.0 sec"}));
    EXPECT_EQ(Text(Signal(IDC_NXP9_APL_PERIOD)), "2.0 sec");
    EXPECT_EQ(view->m_signalPage.IsDlgButtonChecked(IDC_NXP9_SIGNAL_ID_SLOW), (UINT)BST_CHECKED);
    EXPECT_EQ(Text(Signal(IDC_NXP9_SIGNAL_ID_TEXT)), "LAB 1");
    EXPECT_EQ(Text(Signal(IDC_NXP9_SIGNAL_ID_X)), "20");
    EXPECT_EQ(Text(Signal(IDC_NXP9_SIGNAL_ID_Y)), "70");
    EXPECT_EQ(Text(Bars(IDC_NXP9_BARS_FORMAT)), "PAL");
    EXPECT_EQ(Text(Bars(IDC_NXP9_BARS_SIGNAL)), "75% Color Bar Over Red");
    EXPECT_EQ(view->m_barsPage.IsDlgButtonChecked(IDC_NXP9_BARS_ID_DISABLE), (UINT)BST_CHECKED);
    EXPECT_FALSE(Bars(IDC_NXP9_BARS_ID_TEXT)->IsWindowEnabled());
    EXPECT_FALSE(Bars(IDC_NXP9_ID_Y_UNIT)->IsWindowEnabled());
    EXPECT_EQ(Text(Black(IDC_NXP9_BLACK1_SIGNAL)), "Pal Pulse");
    EXPECT_EQ(Text(Black(IDC_NXP9_BLACK2_FORMAT)), "NTSC No Setup");
    EXPECT_EQ(Text(Black(IDC_NXP9_BLACK2_SIGNAL)), "Subcarrier");

    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
    EXPECT_TRUE(view->m_signalPage.IsWindowVisible());
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
    EXPECT_TRUE(drv.Boxes().empty());
}

// A read that cannot be completed keeps the window from opening; the catalogue and the active
// signal say why, the other failures leave that to the link.
TEST_F(NXP9Test, ReadFailuresKeepTheWindowClosed)
{
    struct Row {
        const char* what;
        const char* line;
        const char* reply;
        const char* box;  // nullptr: no box of the document's own
        UINT icon;
    };
    const Row rows[] = {
        {"no signal loaded", "MMEM:SIGN:ACT? 2", "\"\"", "Signal is not selected.\n\nCan not continue.", MB_ICONWARNING},
        {"signal in a passed-over folder", "MMEM:SIGN:ACT? 2", "\"/525/BARS/75`h0^BARS.cmp\"",
         "Could not read signal name.\n\nCan not continue.", MB_ICONERROR},
        {"file name without its extension", "MMEM:SIGN:ACT? 2", "\"/525/COLOR/x\"",
         "Could not read signal name.\n\nCan not continue.", MB_ICONERROR},
        {"root quotes do not pair", "MMEM:CAT? \"/F0:/NXP9/SIGNAL\"", "10,20,\"525/\",\"625",
         "Could not read 'signal directory' correctry!\n\nCan not continue.", MB_ICONERROR},
        {"empty APL reply", "OUTP3:APL:MOD?", "", nullptr, 0},
        {"APL keyword outside the table", "OUTP3:APL:PER?", "3.0", nullptr, 0},
        {"blink state outside 0 and 1", "OUTP4:OVER:BLINk:STAT?", "2", nullptr, 0},
        {"ID text without its quotes", "OUTP3:TEXT:DATA?", "LAB", nullptr, 0},
        {"standard that is no keyword", "OUTP1:STAN?", "SECAM", nullptr, 0},
        {"signal outside the table", "OUTP2:SIGN?", "CB_HALF", nullptr, 0},
        {"timing without its second field", "SENS4:CORR:MDEL:VERT?;:SENS4:CORR:MDEL:HOR?", "3", nullptr, 0},
    };
    StartNXP9();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int rule = inst->ScriptReply(rk950sim::Match::Line(row.line), row.reply);
        if (row.box) drv.ExpectBox(row.box, IDOK, row.icon, MB_OK);
        EXPECT_EQ(Open(), nullptr);
        EXPECT_EQ(Doc(), nullptr);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(drv.WaitCursorDepth(), 0);
        inst->RemoveRule(rule);
    }
    // A standard answered with a signal keyword is taken as that signal.
    const int rule = inst->ScriptReply(rk950sim::Match::Line("OUTP4:STAN?"), "SYNC");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Doc()->m_standard[3], kNXP9StandardOther);
    EXPECT_EQ(Doc()->m_signal[3], 3);
    inst->RemoveRule(rule);
}

TEST_F(NXP9Test, LongTextsFromTheModuleAreBounded)
{
    StartNXP9({S("OUTP4:TEXT:DATA", ("\"" + std::string(300, 'A') + "\"").c_str())});
    const std::string longName = std::string(300, 'b') + ".cmp";
    inst->ScriptReply(rk950sim::Match::Line(Listing(kRoot + "/525/COLOR")),
                      "100,200,\"COLOR^BARS.cmp\",\"" + longName + "\"");
    ASSERT_NE(OpenNXP9(), nullptr);
    EXPECT_EQ(Doc()->m_idText[3].GetLength(), kNXP9IdTextMax);
    const CatalogFolder* colors = Doc()->m_catalog.Folder(0, 0);
    ASSERT_NE(colors, nullptr);
    ASSERT_EQ(colors->FileCount(), 2);
    EXPECT_EQ(colors->FileName(1)->str(), longName);  // what a load sends back is kept whole
    EXPECT_EQ(colors->DisplayName(1)->GetLength(), kDisplayNameMax);
}

// The catalogue keeps 16 groups; an entry of the root that is no folder is passed over.
// Twenty folders in the root ("525", "625", "USER" and seventeen more) and a file: the first
// sixteen folders are the groups, and the walk's progress counts every entry of the root.
TEST_F(NXP9Test, TheFormatListHoldsTheFirstSixteenGroups)
{
    StartNXP9();
    AddSignalFile("NOTES.txt");
    for (int g = 0; g < 17; ++g) AddSignalFile("X" + std::to_string(10 + g) + "/");
    ASSERT_NE(OpenNXP9(), nullptr);
    const Lines groups = ComboTexts(Signal(IDC_NXP9_GROUP));
    ASSERT_EQ(groups.size(), 16u);
    EXPECT_EQ(groups.front(), "525");
    EXPECT_EQ(groups.back(), "X22");
    for (const auto& line : inst->Log()) EXPECT_EQ(line.find("X23"), std::string::npos) << line;

    // 32 steps per entry of the root (the file too) and the 15 the read keeps for what follows.
    CProgressCtrl bar;
    ASSERT_TRUE(Frame()->CreateStatusProgress(bar, PBS_SMOOTH, nullptr));
    ASSERT_TRUE(Doc()->ReadSignalCatalog(Frame(), &bar, 15, kRoot.c_str()));
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 32 * 21 + 15);
    EXPECT_EQ(Doc()->m_catalog.GroupCount(), 16);
}

// Each edit of a table row, then Apply: the lines the module receives.
TEST_F(NXP9Test, ApplySendsTheEditedSettingsAndTheTextSaves)
{
    struct Row {
        const char* what;
        std::function<void(NXP9Test&)> edit;
        Lines sent;
        int timingReread = 0;  // the output whose timing Apply asks for afterwards
    };
    const double offset = 1.25e-6;
    const std::vector<Row> rows = {
        {"timing of output 2 alone",
         [&](NXP9Test& t) {
             t.View()->SendMessage(WM_NXP9_OUTPUT_LINES, 1, -3);
             t.View()->SendMessage(WM_NXP9_OUTPUT_HORIZONTAL, 1, reinterpret_cast<LPARAM>(&offset));
         },
         {"SENS2:CORR:MDEL:VERT -3.0", "SENS2:CORR:MDEL:HOR 1.25000000", "OUTP3:TEXT:SAV", "OUTP4:TEXT:SAV"}},
        {"a black standard sends its signal and re-reads the ID texts",
         [](NXP9Test& t) { t.Pick(t.Black(IDC_NXP9_BLACK1_FORMAT), "PAL"); },
         Join({{"OUTP1:STAN PAL", "OUTP1:SIGN BB"}, kIdReread, kSave3, kSave4}), 1},
        {"a black signal", [](NXP9Test& t) { t.Pick(t.Black(IDC_NXP9_BLACK2_SIGNAL), "H Drive"); },
         Join({{"OUTP2:SIGN H_DRIVE"}, kIdReread, kSave3, kSave4})},
        {"a file goes back escaped",
         [](NXP9Test& t) { t.Pick(t.Signal(IDC_NXP9_FILE), "Y/C RAMP"); },
         Join({{"MMEM:LOAD:SIGN 2,\"/525/COLOR/Y`sC^RAMP.cmp\""}, kSave3, kIdReread, kSave4})},
        {"a signal set loads its first file",
         [](NXP9Test& t) { t.Pick(t.Signal(IDC_NXP9_FOLDER), "TIMING"); },
         Join({{"MMEM:LOAD:SIGN 2,\"/525/TIMING/16`c9^FRAME.cmp\""}, kSave3, kIdReread, kSave4})},
        {"another group loads its first signal once",
         [](NXP9Test& t) { t.Pick(t.Signal(IDC_NXP9_GROUP), "625"); },
         Join({{"MMEM:LOAD:SIGN 2,\"/625/COLOR/COLOR^BARS.cmp\""}, kSave3, kIdReread, kSave4}), 3},
        {"APL mode and period",
         [](NXP9Test& t) {
             t.Pick(t.Signal(IDC_NXP9_APL_MODE), "High APL");
             t.Pick(t.Signal(IDC_NXP9_APL_PERIOD), "1.5 sec");
         },
         {"OUTP3:APL:MOD APL_HIGH", "OUTP3:APL:PER 1.5", "OUTP3:TEXT:SAV", "OUTP4:TEXT:SAV"}},
        {"blink slow", [](NXP9Test& t) { t.drv.Click(t.Signal(IDC_NXP9_SIGNAL_ID_SLOW)); },
         {"OUTP3:TEXT:STAT 1", "OUTP3:OVER:BLIN:PER 1.0", "OUTP3:OVER:BLIN:STAT 1", "OUTP3:TEXT:SAV",
          "OUTP4:TEXT:SAV"}},
        {"blink fast", [](NXP9Test& t) { t.drv.Click(t.Bars(IDC_NXP9_BARS_ID_FAST)); },
         {"OUTP3:TEXT:SAV", "OUTP4:TEXT:STAT 1", "OUTP4:OVER:BLIN:PER 0.5", "OUTP4:OVER:BLIN:STAT 1",
          "OUTP4:TEXT:SAV"}},
        {"enable", [](NXP9Test& t) { t.drv.Click(t.Bars(IDC_NXP9_BARS_ID_ENABLE)); },
         {"OUTP3:TEXT:SAV", "OUTP4:TEXT:STAT 1", "OUTP4:OVER:BLIN:STAT 0", "OUTP4:TEXT:SAV"}},
        {"disable", [](NXP9Test& t) { t.drv.Click(t.Signal(IDC_NXP9_SIGNAL_ID_DISABLE)); },
         {"OUTP3:TEXT:STAT 0", "OUTP3:TEXT:SAV", "OUTP4:TEXT:SAV"}},
        {"ID text and position, the vertical keyword in lower case",
         [](NXP9Test& t) {
             t.Retype(t.Bars(IDC_NXP9_BARS_ID_TEXT), "CAM 2");
             t.Retype(t.Bars(IDC_NXP9_BARS_ID_Y), "50");
             t.drv.SetFocus(t.Bars(IDC_NXP9_BARS_FORMAT));
         },
         {"OUTP3:TEXT:SAV", "OUTP4:TEXT:DATA \"CAM 2\"", "OUTP4:TEXT:POS:vert 50", "OUTP4:TEXT:SAV"}},
        {"bars format and signal",
         [](NXP9Test& t) {
             t.Pick(t.Bars(IDC_NXP9_BARS_FORMAT), "PAL");
             t.Pick(t.Bars(IDC_NXP9_BARS_SIGNAL), "100% Color Bar Over Red");
         },
         Join({kSave3, {"OUTP4:STAN PAL", "OUTP4:SIGN CB100_OR"}, kSave4, kIdReread}), 4},
    };
    StartNXP9({S("OUTP3:TEXT:STAT", "1"), S("OUTP4:TEXT:STAT", "1")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (Doc()) drv.Click(Ctl(kModuleOkId));  // a fresh window on the module's settings
        ASSERT_NE(Open(), nullptr);
        row.edit(*this);
        EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());
        EXPECT_EQ(Apply(), Join({Framed(row.sent), row.timingReread ? TimingReread(row.timingReread) : Lines{}}));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
        EXPECT_TRUE(drv.Boxes().empty());
    }
}

// An instrument error after the send is shown, and the error queue asked once more.
TEST_F(NXP9Test, AnInstrumentErrorIsShownAndTheQueueAskedAgain)
{
    ASSERT_NE(OpenNXP9(), nullptr);
    Pick(Signal(IDC_NXP9_APL_MODE), "Bounce");
    inst->PushError("-222,\"Data out of range\"");
    inst->PushError("-224,\"Illegal parameter value\"");
    drv.ExpectBox("Command send error!\n-222,\"Data out of range\"", IDOK, MB_ICONERROR, MB_OK);
    Lines expected = Framed({"OUTP3:APL:MOD BOUNCE", "OUTP3:TEXT:SAV", "OUTP4:TEXT:SAV"});
    expected.push_back("SYST:ERR?");
    EXPECT_EQ(Apply(), expected);
    EXPECT_FALSE(Doc()->IsModified());
}

// The signal cascade never names an entry that does not exist: a group without signal sets and
// a set without files empty the lists below them, and no load goes out until a file is chosen.
TEST_F(NXP9Test, EmptyGroupsAndSetsSelectNothingAndLoadNothing)
{
    ASSERT_NE(OpenNXP9(), nullptr);
    Pick(Signal(IDC_NXP9_GROUP), "USER");
    EXPECT_TRUE(ComboTexts(Signal(IDC_NXP9_FOLDER)).empty());
    EXPECT_TRUE(ComboTexts(Signal(IDC_NXP9_FILE)).empty());
    EXPECT_EQ(Apply(), Framed({"OUTP3:TEXT:SAV", "OUTP4:TEXT:SAV"}));

    Pick(Signal(IDC_NXP9_GROUP), "625");
    Pick(Signal(IDC_NXP9_FOLDER), "USER");
    EXPECT_TRUE(ComboTexts(Signal(IDC_NXP9_FILE)).empty());
    EXPECT_EQ(Text(Signal(IDC_NXP9_FILE)), "");
    EXPECT_EQ(Apply(), Framed({"OUTP3:TEXT:SAV", "OUTP4:TEXT:SAV"}));

    // The choice waits for a file; then one load names it.
    Pick(Signal(IDC_NXP9_FOLDER), "LINEARITY");
    EXPECT_EQ(Text(Signal(IDC_NXP9_FILE)), "10 STEP");
    EXPECT_EQ(Apply(), Join({Framed(Join({{"MMEM:LOAD:SIGN 2,\"/625/LINEARITY/10^STEP.cmp\""}, kSave3, kIdReread, kSave4})),
                             TimingReread(3)}));
    EXPECT_TRUE(drv.Boxes().empty());
}

// A send re-reads the ID texts after the first output whose standard or signal it sends; edits
// of the ID texts that have not gone out yet survive that re-read.
TEST_F(NXP9Test, PendingIdEditsSurviveTheRereadDuringTheSend)
{
    StartNXP9({S("OUTP3:TEXT:STAT", "1"), S("OUTP4:TEXT:STAT", "1")});
    ASSERT_NE(OpenNXP9(), nullptr);
    Pick(Black(IDC_NXP9_BLACK1_FORMAT), "NTSC No Setup");
    Retype(Signal(IDC_NXP9_SIGNAL_ID_TEXT), "NEW");
    drv.Click(Bars(IDC_NXP9_BARS_ID_SLOW));
    Retype(Bars(IDC_NXP9_BARS_ID_X), "33");
    drv.SetFocus(Bars(IDC_NXP9_BARS_FORMAT));
    const Lines settings = Join({{"OUTP1:STAN NTSC_NSU", "OUTP1:SIGN BB"},
                                 kIdReread,
                                 {"OUTP3:TEXT:DATA \"NEW\"", "OUTP3:TEXT:SAV", "OUTP4:TEXT:STAT 1",
                                  "OUTP4:OVER:BLIN:PER 1.0", "OUTP4:OVER:BLIN:STAT 1", "OUTP4:TEXT:POS:HOR 33",
                                  "OUTP4:TEXT:SAV"}});
    EXPECT_EQ(Apply(), Join({Framed(settings), TimingReread(1)}));
    // Apply shows what the document holds now, without reporting it back as an edit.
    EXPECT_EQ(Text(Signal(IDC_NXP9_SIGNAL_ID_TEXT)), "NEW");
    EXPECT_FALSE(Doc()->IsModified());
}

// The ID text takes printable ASCII without quotes: a quote brings the box and is removed, a
// byte of 0x80 or more cuts the text there silently, a control character never reaches the line.
TEST_F(NXP9Test, TheIdTextFilterKeepsTheCommandLineSound)
{
    StartNXP9({S("OUTP3:TEXT:STAT", "1")});
    ASSERT_NE(OpenNXP9(), nullptr);
    CWnd* text = Signal(IDC_NXP9_SIGNAL_ID_TEXT);
    drv.ExpectBox("Can not enter \" and ' character", IDOK, MB_ICONWARNING, MB_OK);
    PasteOver(text, "A\"B");
    EXPECT_EQ(Text(text), "AB");
    EXPECT_EQ(Doc()->m_idText[2].str(), "AB");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);

    PasteOver(text, "C\xC3\xA9D");  // "CéD": cut before the first non-ASCII byte
    EXPECT_EQ(Text(text), "C");
    EXPECT_EQ(Doc()->m_idText[2].str(), "C");

    drv.Paste(text, "\tX\r\nY");
    const std::string pasted = Text(text);
    EXPECT_EQ(pasted.find_first_of("\t\r\n"), std::string::npos) << pasted;
    // Whatever reaches the document, the line to the module holds no control character.
    const char withControls[] = "P\tQ\rR\x1bS";
    View()->SendMessage(WM_NXP9_BARS_ID_TEXT, 3, reinterpret_cast<LPARAM>(withControls));
    const Lines sent = Apply();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "OUTP4:TEXT:DATA \"PQRS\""), sent.end());

    // At most 18 characters can be typed.
    Retype(text, "1234567890123456789012");
    EXPECT_EQ(Text(text), "123456789012345678");
}

// The positions: typing reports the stored value until the edit loses the focus, which takes
// the typed value held to 0..100; the spins step it within 0..100.
TEST_F(NXP9Test, PositionEditsAndSpins)
{
    StartNXP9({S("OUTP3:TEXT:STAT", "1"), S("OUTP3:TEXT:POS:HOR", "10"), S("OUTP3:TEXT:POS:VERT", "99")});
    ASSERT_NE(OpenNXP9(), nullptr);
    CWnd* x = Signal(IDC_NXP9_SIGNAL_ID_X);
    Retype(x, "50");
    EXPECT_EQ(Doc()->m_idX[2], 10);
    EXPECT_EQ(Text(x), "50");
    drv.SetFocus(Signal(IDC_NXP9_SIGNAL_ID_Y));
    EXPECT_EQ(Doc()->m_idX[2], 50);
    Retype(x, "150");
    drv.SetFocus(Signal(IDC_NXP9_SIGNAL_ID_Y));
    EXPECT_EQ(Text(x), "100");
    EXPECT_EQ(Doc()->m_idX[2], 100);
    Retype(x, "abc");
    drv.SetFocus(Signal(IDC_NXP9_SIGNAL_ID_Y));
    EXPECT_EQ(Text(x), "0");
    EXPECT_EQ(Doc()->m_idX[2], 0);

    CWnd* ySpin = Signal(IDC_NXP9_SIGNAL_ID_Y_SPIN);
    drv.ClickSpin(ySpin, true);
    EXPECT_EQ(Text(Signal(IDC_NXP9_SIGNAL_ID_Y)), "100");
    drv.ClickSpin(ySpin, true);  // held at the top
    EXPECT_EQ(Text(Signal(IDC_NXP9_SIGNAL_ID_Y)), "100");
    drv.ClickSpin(ySpin, false);
    EXPECT_EQ(Text(Signal(IDC_NXP9_SIGNAL_ID_Y)), "99");
    EXPECT_EQ(Doc()->m_idY[2], 99);
    drv.ClickSpin(Signal(IDC_NXP9_SIGNAL_ID_X_SPIN), false);  // held at the bottom
    EXPECT_EQ(Text(x), "0");
    EXPECT_EQ(Apply(), Framed({"OUTP3:TEXT:POS:HOR 0", "OUTP3:TEXT:POS:vert 99", "OUTP3:TEXT:SAV",
                               "OUTP4:TEXT:SAV"}));

    // "Disable" greys the text, the positions, their spins and labels; another mode brings
    // them back.
    const int greyed[] = {IDC_NXP9_SIGNAL_ID_TEXT, IDC_NXP9_SIGNAL_ID_X,  IDC_NXP9_SIGNAL_ID_X_SPIN,
                          IDC_NXP9_SIGNAL_ID_Y,    IDC_NXP9_SIGNAL_ID_Y_SPIN, IDC_NXP9_ID_X_LABEL,
                          IDC_NXP9_ID_X_UNIT,      IDC_NXP9_ID_Y_LABEL,  IDC_NXP9_ID_Y_UNIT};
    drv.Click(Signal(IDC_NXP9_SIGNAL_ID_DISABLE));
    for (int id : greyed) EXPECT_FALSE(Signal(id)->IsWindowEnabled()) << id;
    drv.Click(Signal(IDC_NXP9_SIGNAL_ID_FAST));
    for (int id : greyed) EXPECT_TRUE(Signal(id)->IsWindowEnabled()) << id;
}

// The "Black" and "Bars" lists follow the format; a signal that the new list lacks falls back
// to "Black Burst", and the format is reported before the signal.
TEST_F(NXP9Test, SignalListsFollowTheFormat)
{
    ASSERT_NE(OpenNXP9(), nullptr);
    CWnd* format = Black(IDC_NXP9_BLACK1_FORMAT);
    CWnd* signal = Black(IDC_NXP9_BLACK1_SIGNAL);
    Pick(signal, "Composite Sync");
    for (const char* f : {"PAL", "NTSC No Setup", "NTSC"}) {
        Pick(format, f);
        EXPECT_EQ(Text(signal), "Composite Sync") << f;
        EXPECT_EQ(Doc()->m_signal[0], 3) << f;
    }
    Pick(signal, "Black Burst with Field REF");
    Pick(format, "PAL");
    EXPECT_EQ(Text(signal), "Black Burst");
    EXPECT_EQ(ComboTexts(signal).back(), "Pal Pulse");
    EXPECT_EQ((std::vector<int>{Doc()->m_standard[0], Doc()->m_signal[0]}), (std::vector<int>{1, 0}));

    CWnd* barsFormat = Bars(IDC_NXP9_BARS_FORMAT);
    CWnd* barsSignal = Bars(IDC_NXP9_BARS_SIGNAL);
    Pick(barsFormat, "NTSC");
    Pick(barsSignal, "SMPTE Color Bar");
    EXPECT_EQ(Doc()->m_signal[3], 30);
    Pick(barsFormat, "PAL");
    EXPECT_EQ(Text(barsSignal), "Black Burst");
    EXPECT_EQ(ComboTexts(barsSignal),
              (Lines{"Black Burst", "Black Burst No Field REF", "100% Color Bar", "75% Color Bar",
                     "100% Color Bar Over Red", "75% Color Bar Over Red", "40% Flat Field", "Other 1", "Other 2"}));
    EXPECT_EQ((std::vector<int>{Doc()->m_standard[3], Doc()->m_signal[3]}), (std::vector<int>{1, 0}));
    EXPECT_EQ(Apply(), Join({Framed(Join({{"OUTP1:STAN PAL", "OUTP1:SIGN BB"}, kIdReread, kSave3,
                                          {"OUTP4:STAN PAL", "OUTP4:SIGN BB"}, kSave4, kIdReread})),
                             TimingReread(1), TimingReread(4)}));
}

// Standards, signals, APL and ID texts move the mainframe's frame resets: an open KU9 window
// re-reads its sync after the send has returned. Timing alone does not.
TEST_F(NXP9Test, FrameResetNotificationFollowsAllButTimingSends)
{
    StartNXP9();
    ASSERT_NE(Open(), nullptr);
    drv.Command(ID_OPEN_SLOT1);  // the KU9 of slot 1
    ASSERT_NE(Frame()->m_pSlotDoc[0], nullptr);
    const Lines ku9Reread = {"INST:SEL \"KU9:1\"", "OUTP:AUD:SYNC?",
                             "SENS:CORR:MDEL?;:SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?"};
    auto applyAndSettle = [this]() {
        inst->ClearLog();
        drv.Click(Ctl(kModuleApplyId));
        drv.Pump();
        return SettledLog();
    };
    const int lines = 4;
    View()->SendMessage(WM_NXP9_OUTPUT_LINES, 3, lines);
    Lines log = applyAndSettle();
    EXPECT_EQ(std::search(log.begin(), log.end(), ku9Reread.begin(), ku9Reread.end()), log.end());

    drv.Click(Signal(IDC_NXP9_SIGNAL_ID_ENABLE));
    log = applyAndSettle();
    EXPECT_NE(std::search(log.begin(), log.end(), ku9Reread.begin(), ku9Reread.end()), log.end());
}

// The Timing page edits the four outputs within the limits of their standards; the "SIGNAL"
// group follows the loaded signal's group, and a narrower standard clamps what it held.
TEST_F(NXP9Test, TimingFollowsEachOutputsStandard)
{
    StartNXP9({S("OUTP4:STAN", "PAL"), S("SENS4:CORR:MDEL:VERT", "1000")});
    CNXP9View* view = OpenNXP9();
    ASSERT_NE(view, nullptr);
    auto range = [&](int spinId) {
        int lower = 0, upper = 0;
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(PageCtl(view->m_timingPage, spinId))) spin->GetRange(lower, upper);
        return std::vector<int>{lower, upper};
    };
    const int signalLinesSpin = kOutputTimingIds[kNXP9SignalOutput].linesSpin;
    EXPECT_EQ(range(signalLinesSpin), (std::vector<int>{-525, 525}));  // group 525
    Pick(Signal(IDC_NXP9_GROUP), "625");
    EXPECT_EQ(range(signalLinesSpin), (std::vector<int>{-1250, 1250}));

    // Bars from PAL to NTSC: 1000 lines become 525, reported before the page shows the new range.
    EXPECT_EQ(Text(PageCtl(view->m_timingPage, kOutputTimingIds[kNXP9BarsOutput].lines)), "1000");
    Pick(Bars(IDC_NXP9_BARS_FORMAT), "NTSC");
    EXPECT_EQ(Doc()->m_lines[kNXP9BarsOutput], 525);
    EXPECT_EQ(Text(PageCtl(view->m_timingPage, kOutputTimingIds[kNXP9BarsOutput].lines)), "525");

    ShowPage(3);
    Retype(PageCtl(view->m_timingPage, kOutputTimingIds[kNXP9Black2].lines), "-3");
    Retype(PageCtl(view->m_timingPage, kOutputTimingIds[kNXP9Black2].delay), "10");
    drv.SetFocus(PageCtl(view->m_timingPage, kOutputTimingIds[kNXP9Black1].lines));
    const Lines sent = Apply();
    for (const char* line : {"SENS2:CORR:MDEL:VERT -3.0", "SENS2:CORR:MDEL:HOR 10.00000000", "SENS4:CORR:MDEL:VERT 525.0"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), line), sent.end()) << line;
}

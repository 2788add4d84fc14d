// The preset commands end to end: their lines, questions, error boxes, status texts and menus,
// and the reopening of the open windows after a recall.
#include <algorithm>
#include <cctype>
#include <functional>

#include "editor/analog/KU9Res.h"
#include "editor/shell/RK950Doc.h"
#include "editor/shell/RK950Resources.h"
#include "editor/shell/RK950View.h"
#include "presets_fixture.h"

using rk950sim::Match;

namespace {

constexpr UINT kRecall = ID_RECALL_PRESET_FIRST;  // + index
constexpr UINT kSave = ID_SAVE_PRESET_FIRST;
constexpr UINT kRename = ID_RENAME_PRESET_FIRST;
constexpr UINT kDelete = ID_DELETE_PRESET_FIRST;
const char* const kOk = "0,\"No error\"";
const char* const kNotFound = "-256,\"File name not found\"";

std::vector<std::string> Lines(std::initializer_list<const char*> lines)
{
    return std::vector<std::string>(lines.begin(), lines.end());
}

}  // namespace

class PresetTest : public PresetsTest {
protected:
    // The rename dialog, answered with `name` typed into the new name.
    void AnswerRename(const char* name, const char* expectedCurrent)
    {
        drv.OnModal(IDD_RENAME, [this, name, expectedCurrent](CDialog& dlg) {
            CString current;
            dlg.GetDlgItemText(IDC_RENAME_CURRENT, current);
            EXPECT_EQ(current.str(), expectedCurrent);
            drv.Type(dlg.GetDlgItem(IDC_RENAME_NEW), name);
            drv.Click(&dlg, IDOK);
        });
    }
    // Enabled state of a preset's recall, rename and delete items, as "RND" letters or '-'.
    std::string Items(int index)
    {
        std::string s;
        s += drv.IsCommandEnabled(kRecall + index) ? 'R' : '-';
        s += drv.IsCommandEnabled(kSave + index) ? 'S' : '-';
        s += drv.IsCommandEnabled(kRename + index) ? 'N' : '-';
        s += drv.IsCommandEnabled(kDelete + index) ? 'D' : '-';
        return s;
    }
    // The name a preset carries in each of the four menus ("" when they differ).
    std::string MenuName(int index)
    {
        const std::string name = drv.MenuText(kRecall + index).str();
        for (UINT first : {kSave, kRename, kDelete})
            if (drv.MenuText(first + index).str() != name) return "";
        return name;
    }
};

TEST_F(PresetTest, MenusFollowTheCatalogue)
{
    Start();
    EXPECT_EQ(Items(0), "RSND");
    EXPECT_EQ(Items(2), "RSND");
    EXPECT_EQ(Items(3), "-S--");
    EXPECT_EQ(MenuName(0), "SDI BARS 625");
    EXPECT_EQ(MenuName(12), "PRESET 13");
    EXPECT_TRUE(drv.IsCommandEnabled(ID_RECALL_FACTORY_DEFAULT));
    EXPECT_TRUE(drv.IsCommandEnabled(ID_RECALL_POWER_ON_DEFAULT));
    EXPECT_FALSE(drv.IsCommandEnabled(ID_RECALL_USER_DEFAULT));
    EXPECT_TRUE(drv.IsCommandEnabled(ID_SAVE_POWER_ON_DEFAULT));
}

TEST_F(PresetTest, EachCommandSendsItsLinesAndUpdatesTheMenus)
{
    struct Case {
        const char* name;
        UINT command;
        const char* question;  // answered Yes; nullptr: the rename dialog
        std::vector<std::string> lines;
        const char* status;  // after the command; nullptr: not checked (the menu's idle text)
        std::function<void()> after;
    };
    Start();
    const Case cases[] = {
        {"numbered save", kSave + 4, "Save 'PRESET 5' ?", Lines({"MMEM:STOR:PRES \"PRESET 5\"", "*OPC?", "SYST:ERR?"}),
         "Ready", [&] { EXPECT_EQ(Items(4), "RSND"); }},
        {"delete", kDelete + 1, "Are you sure want to delete 'HD RAMP 1080I' ?",
         Lines({"MMEM:PRES:DEL 2;", "*OPC?", "SYST:ERR?"}), "Ready",
         [&] {
             EXPECT_EQ(Items(1), "-S--");
             EXPECT_EQ(MenuName(1), "HD RAMP 1080I");
         }},
        {"rename", kRename + 2, nullptr,
         Lines({"MMEM:PRES:REN 3,\"TONE 440\"", "*OPC?", "SYST:ERR?", "MMEM:STOR:PRES \"TONE 440\"", "*OPC?",
                "SYST:ERR?"}),
         nullptr,
         [&] {
             EXPECT_EQ(MenuName(2), "TONE 440");
             EXPECT_EQ(inst->PresetName(3), "TONE 440");
         }},
        {"power-on save", ID_SAVE_POWER_ON_DEFAULT, "Save 'Power On Default' ?",
         Lines({"MMEM:STOR:PRES \"Power On Default\"", "*OPC?", "SYST:ERR?"}), "Ready", [] {}},
        {"power-on recall", ID_RECALL_POWER_ON_DEFAULT, "Recall 'Power On Default' ?",
         Lines({"MMEM:LOAD:PRES \"Power On Default\"", "*OPC?", "SYST:ERR?", "MMEM:PRES:CAT? 1", "MMEM:PRES:CAT? 2",
                "MMEM:PRES:CAT? 3", "MMEM:PRES:CAT? 4", "MMEM:PRES:CAT? 5", "MMEM:PRES:CAT? 6", "MMEM:PRES:CAT? 7",
                "MMEM:PRES:CAT? 8", "MMEM:PRES:CAT? 9", "MMEM:PRES:CAT? 10", "MMEM:PRES:CAT? 11", "MMEM:PRES:CAT? 12",
                "MMEM:PRES:CAT? 13", "MMEM:PRES:CAT:ALL?"}),
         "Ready",
         [&] {
             // The re-read catalogue: the renamed, deleted and saved presets as the instrument
             // keeps them.
             EXPECT_EQ(MenuName(2), "TONE 440");
             EXPECT_EQ(Items(1), "-S--");
             EXPECT_EQ(Items(4), "RSND");
         }},
        {"numbered recall", kRecall + 0, "Recall 'SDI BARS 625' ?",
         Lines({"MMEM:LOAD:PRES \"SDI BARS 625\"", "*OPC?", "SYST:ERR?", "MMEM:PRES:CAT? 1", "MMEM:PRES:CAT? 2",
                "MMEM:PRES:CAT? 3", "MMEM:PRES:CAT? 4", "MMEM:PRES:CAT? 5", "MMEM:PRES:CAT? 6", "MMEM:PRES:CAT? 7",
                "MMEM:PRES:CAT? 8", "MMEM:PRES:CAT? 9", "MMEM:PRES:CAT? 10", "MMEM:PRES:CAT? 11", "MMEM:PRES:CAT? 12",
                "MMEM:PRES:CAT? 13", "MMEM:PRES:CAT:ALL?"}),
         "Ready", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inst->ClearLog();
        if (c.question)
            drv.ExpectBox(c.question, IDYES, MB_ICONWARNING, MB_YESNO);
        else
            AnswerRename("TONE 440", "AUDIO 1KHZ");
        drv.Command(c.command);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(SettledLog(), c.lines);
        if (c.status) {
            EXPECT_EQ(Status(), c.status);
        }
        EXPECT_EQ(drv.WaitCursorDepth(), 0);
        c.after();
    }
}

// Code 14 of the catalogue is the "User Default" preset, whose recall it enables; a code above
// it names nothing and is passed over.
TEST_F(PresetTest, UserDefaultFollowsCodeFourteenOfTheCatalogue)
{
    struct Row {
        const char* reply;
        bool userDefault;
    };
    const Row rows[] = {
        {"1,\"SDI BARS 625\",14,\"User Default\"", true},
        {"1,\"SDI BARS 625\",15,\"Spare\"", false},
    };
    std::vector<std::string> recall = {"MMEM:LOAD:PRES \"User Default\"", "*OPC?", "SYST:ERR?"};
    for (int n = 1; n <= 13; ++n) recall.push_back("MMEM:PRES:CAT? " + std::to_string(n));
    recall.push_back("MMEM:PRES:CAT:ALL?");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply);
        StartInstrument();
        inst->ScriptReply(Match::Line("MMEM:PRES:CAT:ALL?"), row.reply);
        ASSERT_TRUE(StartEditor());
        EXPECT_EQ(drv.IsCommandEnabled(ID_RECALL_USER_DEFAULT), row.userDefault ? TRUE : FALSE);
        EXPECT_EQ(Items(0), "RSND");
        EXPECT_EQ(Items(1), "-S--");
        if (row.userDefault) {
            ASSERT_TRUE(Frame()->SendLine("MMEM:STOR:PRES \"User Default\""));  // something to recall
            SettledLog();
            inst->ClearLog();
            drv.ExpectBox("Recall 'User Default' ?", IDYES, MB_ICONWARNING, MB_YESNO);
            drv.Command(ID_RECALL_USER_DEFAULT);
            EXPECT_EQ(SettledLog(), recall);
            EXPECT_EQ(Status(), "Ready");
            EXPECT_TRUE(drv.IsCommandEnabled(ID_RECALL_USER_DEFAULT));
        }
        EndEditor();
        inst.reset();
    }
    EXPECT_EQ(drv.Boxes().size(), 1u);  // the one question
}

TEST_F(PresetTest, AnsweringNoSendsNothing)
{
    const std::pair<UINT, const char*> cases[] = {
        {kRecall + 0, "Recall 'SDI BARS 625' ?"},
        {ID_RECALL_FACTORY_DEFAULT, "Recall 'Factory Default' ?"},
        {kSave + 0, "Save 'SDI BARS 625' ?"},
        {kDelete + 0, "Are you sure want to delete 'SDI BARS 625' ?"},
    };
    Start();
    for (const auto& [command, question] : cases) {
        SCOPED_TRACE(question);
        inst->ClearLog();
        drv.ExpectBox(question, IDNO, MB_ICONWARNING, MB_YESNO);
        drv.Command(command);
        EXPECT_TRUE(SettledLog().empty());
    }
    inst->ClearLog();
    drv.OnModal(IDD_RENAME, [this](CDialog& dlg) { drv.Click(&dlg, IDCANCEL); });
    drv.Command(kRename + 0);
    EXPECT_TRUE(SettledLog().empty());
    EXPECT_EQ(Items(0), "RSND");
}

TEST_F(PresetTest, InstrumentErrorsAreShownUnderTheCommandsTitle)
{
    struct Case {
        const char* name;
        UINT command;
        const char* question;                   // answered Yes; nullptr: the rename dialog
        std::vector<std::string> errorReplies;  // the "SYST:ERR?" replies, in turn
        std::string box;
        const char* statusDuringBox;  // nullptr: not checked
        std::vector<std::string> lines;
        std::function<void()> after;
    };
    Start();
    const Case cases[] = {
        {"recall",
         kRecall + 0,
         "Recall 'SDI BARS 625' ?",
         {kNotFound},
         std::string("Recall error!\n") + kNotFound,
         "Recalling SDI BARS 625...",
         Lines({"MMEM:LOAD:PRES \"SDI BARS 625\"", "*OPC?", "SYST:ERR?"}),
         [] {}},
        // A save the instrument refused stores nothing: the preset does not come to exist.
        {"numbered save",
         kSave + 5,
         "Save 'PRESET 6' ?",
         {kNotFound},
         std::string("Save error!\n") + kNotFound,
         "Saving PRESET 6...",
         Lines({"MMEM:STOR:PRES \"PRESET 6\"", "*OPC?", "SYST:ERR?"}),
         [&] {
             EXPECT_EQ(Items(5), "-S--");
             EXPECT_EQ(Status(), "Ready");
         }},
        {"delete",
         kDelete + 0,
         "Are you sure want to delete 'SDI BARS 625' ?",
         {kNotFound},
         std::string("Delete error!\n") + kNotFound,
         "Deleting SDI BARS 625...",
         Lines({"MMEM:PRES:DEL 1;", "*OPC?", "SYST:ERR?"}),
         [&] { EXPECT_EQ(Items(0), "RSND"); }},
        {"rename refused",
         kRename + 1,
         nullptr,
         {kNotFound},
         std::string("Save error! (Rename)\n") + kNotFound,
         nullptr,
         Lines({"MMEM:PRES:REN 2,\"TONE 440\"", "*OPC?", "SYST:ERR?"}),
         [&] { EXPECT_EQ(MenuName(1), "HD RAMP 1080I"); }},
        {"rename stored with an error",
         kRename + 2,
         nullptr,
         {kOk, kNotFound},
         std::string("Save error!\n") + kNotFound,
         nullptr,
         Lines({"MMEM:PRES:REN 3,\"TONE 440\"", "*OPC?", "SYST:ERR?", "MMEM:STOR:PRES \"TONE 440\"", "*OPC?",
                "SYST:ERR?"}),
         [&] { EXPECT_EQ(MenuName(2), "TONE 440"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inst->ClearLog();
        const int rule = inst->QueueReplies(Match::Line("SYST:ERR?"), c.errorReplies);
        if (c.question)
            drv.ExpectBox(c.question, IDYES, MB_ICONWARNING, MB_YESNO);
        else
            AnswerRename("TONE 440", c.command == kRename + 1 ? "HD RAMP 1080I" : "AUDIO 1KHZ");
        std::string status;
        drv.SetBoxObserver([&](const MessageBoxRequest&) { status = Status(); });
        drv.ExpectBox(c.box.c_str(), IDOK, MB_ICONERROR, MB_OK);
        drv.Command(c.command);
        drv.SetBoxObserver(nullptr);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        if (c.statusDuringBox) {
            EXPECT_EQ(status, c.statusDuringBox);
        }
        EXPECT_EQ(SettledLog(), c.lines);
        EXPECT_EQ(drv.WaitCursorDepth(), 0);
        c.after();
        inst->RemoveRule(rule);
    }
}

TEST_F(PresetTest, AnEmptyErrorReplyIsNoSuccess)
{
    // An empty line is what the link leaves after a read that failed: the command's outcome is
    // unknown, so nothing is marked. A save may have changed the presets, a recall every
    // setting: both read the presets again.
    struct Case {
        UINT command;
        const char* question;
        size_t lines;  // the command's three, and the catalogue's 14 when it is read again
    };
    const Case cases[] = {
        {kSave + 5, "Save 'PRESET 6' ?", 3 + 14},
        {kRecall + 0, "Recall 'SDI BARS 625' ?", 3 + 14},
    };
    Start();
    const int rule = inst->ScriptReply(Match::Line("SYST:ERR?"), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        inst->ClearLog();
        drv.ExpectBox(c.question, IDYES, MB_ICONWARNING);
        drv.Command(c.command);
        const std::vector<std::string> log = SettledLog();
        ASSERT_EQ(log.size(), c.lines);
        EXPECT_EQ(log[2], "SYST:ERR?");
    }
    // The instrument stored preset 6; only its error reply was lost.
    ASSERT_TRUE(inst->PresetName(6).has_value());
    EXPECT_EQ(Items(5), "RSND");
    EXPECT_EQ(drv.Boxes().size(), 2u);
    inst->RemoveRule(rule);
}

TEST_F(PresetTest, RecallClosesEveryWindowWithoutAskingAndReopensThemInOrder)
{
    Start();
    inst->SetState(0, "DISP:CONT", "33");
    drv.Command(ID_OPEN_SLOT1);  // KU9
    drv.Command(ID_OPEN_RK950);
    CDocument* ku9 = Frame()->m_pSlotDoc[0];
    auto* rk950 = dynamic_cast<CRK950Doc*>(Frame()->m_pRK950Doc);
    ASSERT_NE(ku9, nullptr);
    ASSERT_NE(rk950, nullptr);
    EXPECT_EQ(rk950->m_contrast, 33);
    // A pending change in both: neither window asks before it closes.
    rk950->SetContrast(12);
    ku9->SetModifiedFlag(TRUE);
    inst->ClearLog();

    drv.ExpectBox("Recall 'Factory Default' ?", IDYES, MB_ICONWARNING);
    drv.Command(ID_RECALL_FACTORY_DEFAULT);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);

    // One letter per line of interest: L load, o *OPC?, e SYST:ERR?, c the catalogue, R the
    // mainframe window's read, K the KU9 window's read.
    std::string trace;
    for (const std::string& line : SettledLog()) {
        if (line.rfind("MMEM:LOAD:PRES", 0) == 0)
            trace += 'L';
        else if (line == "*OPC?")
            trace += 'o';
        else if (line == "SYST:ERR?")
            trace += 'e';
        else if (line.rfind("MMEM:PRES:CAT", 0) == 0)
            trace += 'c';
        else if (line == "INST:SEL \"CPU:0\"")
            trace += 'R';
        else if (line == "INST:SEL \"KU9:1\"")
            trace += 'K';
    }
    EXPECT_EQ(trace, "Loe" + std::string(14, 'c') + "RK");
    auto* reopened = dynamic_cast<CRK950Doc*>(Frame()->m_pRK950Doc);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(Frame()->m_pSlotDoc[0], nullptr);
    // The recalled settings, read afresh: the factory contrast.
    EXPECT_EQ(reopened->m_contrast, 20);
    EXPECT_FALSE(reopened->IsModified());
    // Reopened one after the other, they cascade as fresh opens do: neither hides the other.
    const auto topLeft = [](CDocument* doc) {
        POSITION vp = doc->GetFirstViewPosition();
        CRect r;
        doc->GetNextView(vp)->GetParentFrame()->GetWindowRect(&r);
        return r.TopLeft();
    };
    EXPECT_NE(topLeft(reopened), topLeft(Frame()->m_pSlotDoc[0]));
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(drv.Boxes().size(), 1u);
}

TEST_F(PresetTest, UnreadableCatalogueAfterRecallKeepsMenusAndWindows)
{
    struct Case {
        std::vector<std::string> errorReplies;
        std::string box;
    };
    const Case cases[] = {
        {{kOk, kOk}, "Could not read preset file names correctly!\n\nCan not continue."},
        {{kOk, kNotFound}, std::string(kNotFound) + "\n\nCan not continue."},
    };
    Start();
    drv.Command(ID_OPEN_RK950);
    CDocument* rk950 = Frame()->m_pRK950Doc;
    ASSERT_NE(rk950, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        rk950sim::Rule rule;
        rule.match = Match::Line("MMEM:PRES:CAT? 5");
        rule.replies = {"PRESET 5"};
        rule.times = 1;
        const int catalogue = inst->AddRule(rule);
        const int errors = inst->QueueReplies(Match::Line("SYST:ERR?"), c.errorReplies);
        drv.ExpectBox("Recall 'AUDIO 1KHZ' ?", IDYES, MB_ICONWARNING);
        drv.ExpectBox(c.box.c_str(), IDOK, MB_ICONERROR, MB_OK);
        drv.Command(kRecall + 2);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Frame()->m_pRK950Doc, rk950);
        for (int i : {0, 1, 2}) EXPECT_EQ(Items(i), "RSND") << i;
        EXPECT_EQ(drv.WaitCursorDepth(), 0);
        inst->RemoveRule(catalogue);
        inst->RemoveRule(errors);
    }
}

TEST_F(PresetTest, RenameDialogTakesOnlyANameThatFitsOneCommandLine)
{
    Start();
    drv.OnModal(IDD_RENAME, [this](CDialog& dlg) {
        CWnd* edit = dlg.GetDlgItem(IDC_RENAME_NEW);
        drv.SetFocus(edit);
        EXPECT_FALSE(edit->IsInputMethodEnabled());
        // Typing stops at 32 characters.
        drv.Type(edit, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        CString typed;
        edit->GetWindowText(typed);
        EXPECT_EQ(typed.str(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        for (const char* quoted : {"NEW\"NAME", "NEW'NAME"}) {
            edit->SetWindowText(quoted);
            drv.ExpectBox("Can not enter \" and ' character", IDOK, MB_ICONWARNING, MB_OK);
            drv.Click(&dlg, IDOK);
            EXPECT_TRUE(dlg.IsWindowVisible()) << quoted;
        }
        // A line break would end the command early and make a command of the rest.
        edit->SetWindowText("NEW\r\nMMEM:PRES:DEL 1");
        drv.Click(&dlg, IDOK);
    });
    drv.Command(kRename + 1);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(SettledLog(), Lines({"MMEM:PRES:REN 2,\"NEWMMEM:PRES:DEL 1\"", "*OPC?", "SYST:ERR?",
                                   "MMEM:STOR:PRES \"NEWMMEM:PRES:DEL 1\"", "*OPC?", "SYST:ERR?"}));
    EXPECT_EQ(Items(0), "RSND");
}

namespace {

struct LostReply {
    const char* line;
    int nth;  // the nth line so written loses its reply (1: the first)
};

struct LostCheckCase {
    const char* name;
    UINT command;
    const char* question;  // answered Yes; nullptr: the rename dialog, "TONE 440" over "AUDIO 1KHZ"
    std::vector<LostReply> lost;
    int index;          // the preset whose menus are looked at afterwards
    const char* shown;  // its name in all four menus
    const char* items;  // as PresetTest::Items
};

void PrintTo(const LostCheckCase& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace

// A preset command whose check is lost leaves its outcome unknown: the menus then show what the
// instrument holds, read from it again; a confirmed rename takes the new name whatever follows.
// When the second read is lost as well, the menus stay as they were and nothing is asked again.
class LostCheckTest : public PresetTest, public ::testing::WithParamInterface<LostCheckCase> {
protected:
    LostCheckTest()
    {
        subnet = "127.0.52.";
        hostFirst = 1;
        hostLast = 127;
    }

    void Lose(const LostReply& lost)
    {
        rk950sim::Rule withheld;
        withheld.match = Match::Line(lost.line);
        withheld.action = rk950sim::Rule::Action::Withhold;
        withheld.times = 1;
        inst->AddRule(withheld);
        if (lost.nth > 1) {
            // Tried first while it lasts: the lines before the lost one are answered as usual.
            rk950sim::Rule answered;
            answered.match = Match::Line(lost.line);
            answered.action = rk950sim::Rule::Action::Model;
            answered.times = lost.nth - 1;
            inst->AddRule(answered);
        }
    }
};

TEST_P(LostCheckTest, MenusShowWhatTheInstrumentHolds)
{
    const LostCheckCase& c = GetParam();
    Start();
    for (const LostReply& lost : c.lost) Lose(lost);
    if (c.question)
        drv.ExpectBox(c.question, IDYES, MB_ICONWARNING, MB_YESNO);
    else
        AnswerRename("TONE 440", "AUDIO 1KHZ");
    for (size_t k = 0; k < c.lost.size(); ++k) {
        drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
        drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    }
    const size_t boxesBefore = drv.Boxes().size();
    drv.Command(c.command);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(drv.Boxes().size() - boxesBefore, (c.question ? 1 : 0) + 2 * c.lost.size());
    EXPECT_EQ(MenuName(c.index), c.shown);
    EXPECT_EQ(Items(c.index), c.items);
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, LostCheckTest,
    ::testing::Values(
        LostCheckCase{"rename, the store's check lost", kRename + 2, nullptr, {{"*OPC?", 2}}, 2, "TONE 440", "RSND"},
        LostCheckCase{"rename, the store's check and the second read lost",
                      kRename + 2,
                      nullptr,
                      {{"SYST:ERR?", 2}, {"MMEM:PRES:CAT:ALL?", 1}},
                      2,
                      "TONE 440",
                      "RSND"},
        LostCheckCase{"rename, its own check lost", kRename + 2, nullptr, {{"SYST:ERR?", 1}}, 2, "TONE 440", "RSND"},
        LostCheckCase{"delete, the check lost",
                      kDelete + 1,
                      "Are you sure want to delete 'HD RAMP 1080I' ?",
                      {{"SYST:ERR?", 1}},
                      1,
                      "HD RAMP 1080I",
                      "-S--"},
        LostCheckCase{"delete, the check and the second read lost",
                      kDelete + 1,
                      "Are you sure want to delete 'HD RAMP 1080I' ?",
                      {{"*OPC?", 1}, {"MMEM:PRES:CAT:ALL?", 1}},
                      1,
                      "HD RAMP 1080I",
                      "RSND"},
        LostCheckCase{
            "numbered save, the check lost", kSave + 4, "Save 'PRESET 5' ?", {{"*OPC?", 1}}, 4, "PRESET 5", "RSND"}),
    [](const ::testing::TestParamInfo<LostCheckCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

namespace {

struct LostRecallCheckCase {
    const char* name;
    rk950sim::Rule check;  // what becomes of the recall's check
    bool timesOut;         // the link waits out its time on it
    bool unreachable;      // from then on the instrument refuses new connections
};

void PrintTo(const LostRecallCheckCase& c, std::ostream* os)
{
    *os << c.name;
}

rk950sim::Rule OnceOn(const char* line, rk950sim::Rule::Action action, std::vector<std::string> replies = {})
{
    rk950sim::Rule rule;
    rule.match = Match::Line(line);
    rule.action = action;
    rule.replies = std::move(replies);
    rule.times = 1;
    return rule;
}

rk950sim::Rule Late(const char* line)
{
    rk950sim::Rule rule = OnceOn(line, rk950sim::Rule::Action::Model);
    rule.hold = true;  // let go once the link has given up on it
    return rule;
}

const char* const kWaited = "Waited for 30 Seconds to receive response from RK950";

}  // namespace

// A recall whose check is lost may have changed every setting: the KU9 window, open on 20-bit
// words, is read again and shows the recalled preset's 24 bits, and the menus the catalogue as
// read again. When the instrument cannot be reached for that either, nothing more is said and
// the window and menus stay as they were.
class LostRecallCheckTest : public PresetTest, public ::testing::WithParamInterface<LostRecallCheckCase> {
protected:
    LostRecallCheckTest() { subnet = "127.0.57."; }

    CWnd* KU9View() const
    {
        CDocument* doc = Frame()->m_pSlotDoc[0];
        POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
        return pos ? doc->GetNextView(pos) : nullptr;
    }
    // The word length the KU9 window shows: 20, 24, or 0 with no window.
    int ShownBits() const
    {
        CWnd* view = KU9View();
        if (!view) return 0;
        if (view->IsDlgButtonChecked(IDC_KU9_RES20) == BST_CHECKED) return 20;
        return view->IsDlgButtonChecked(IDC_KU9_RES24) == BST_CHECKED ? 24 : -1;
    }
};

TEST_P(LostRecallCheckTest, OpenWindowsAreReadAgain)
{
    const LostRecallCheckCase& c = GetParam();
    Start();
    // Preset 1 was stored with the module's 24-bit words; the module runs on 20 now.
    inst->SetState(1, "OUTP:AUD:NBIT", "20");
    // Stored behind the editor's back: only a catalogue read again shows preset 4.
    ASSERT_TRUE(Frame()->SendLine("MMEM:STOR:PRES \"PRESET 4\""));
    drv.Command(ID_OPEN_SLOT1);
    ASSERT_EQ(ShownBits(), 20);
    const HWND oldWindow = KU9View()->GetParentFrame()->GetSafeHwnd();
    ASSERT_EQ(Items(3), "-S--");
    inst->AddRule(c.check);
    inst->ClearLog();

    drv.ExpectBox("Recall 'SDI BARS 625' ?", IDYES, MB_ICONWARNING, MB_YESNO);
    if (c.timesOut) {
        drv.ExpectBox(kWaited, IDOK);
        drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    }
    if (c.unreachable) drv.ExpectBox(("Cannot connect to \"" + address + "\"").c_str(), IDOK, MB_ICONERROR);
    drv.SetBoxObserver([&](const MessageBoxRequest& box) {
        if (box.text.str() != kWaited) return;
        inst->ReleaseHeld();
        if (c.unreachable) inst->RefuseConnections(true);
    });
    const size_t boxesBefore = drv.Boxes().size();
    drv.Command(kRecall + 0);
    drv.SetBoxObserver(nullptr);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(drv.Boxes().size() - boxesBefore, 1 + (c.timesOut ? 2u : 0u) + (c.unreachable ? 1u : 0u));
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
    EXPECT_EQ(inst->State(1, "OUTP:AUD:NBIT"), "24");  // the instrument did recall

    inst->RefuseConnections(false);
    const std::vector<std::string> log = SettledLog();
    const auto at = [&log](const char* line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    const auto catalogue = at("MMEM:PRES:CAT:ALL?"), windowRead = at("OUTP:AUD:NBIT?;SYNC?");
    const auto none = static_cast<std::ptrdiff_t>(log.size());
    if (c.unreachable) {
        EXPECT_EQ(catalogue, none);
        EXPECT_EQ(windowRead, none);
        EXPECT_TRUE(::IsWindow(oldWindow));
        EXPECT_EQ(ShownBits(), 20);
        EXPECT_EQ(Items(3), "-S--");
    } else {
        EXPECT_LT(catalogue, windowRead);
        EXPECT_NE(windowRead, none);
        EXPECT_FALSE(::IsWindow(oldWindow));
        EXPECT_EQ(ShownBits(), 24);
        EXPECT_EQ(Items(3), "RSND");
        EXPECT_EQ(Status(), "Ready");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, LostRecallCheckTest,
    ::testing::Values(
        LostRecallCheckCase{"CompletionReplyLost", OnceOn("*OPC?", rk950sim::Rule::Action::Withhold), true, false},
        LostRecallCheckCase{"ErrorReplyLost", OnceOn("SYST:ERR?", rk950sim::Rule::Action::Withhold), true, false},
        LostRecallCheckCase{"CompletionReplyLate", Late("*OPC?"), true, false},
        LostRecallCheckCase{"ErrorReplyNotANumber", OnceOn("SYST:ERR?", rk950sim::Rule::Action::Reply, {"busy"}), false,
                            false},
        LostRecallCheckCase{"InstrumentUnreachableAfterwards", OnceOn("*OPC?", rk950sim::Rule::Action::Withhold), true,
                            true}),
    [](const ::testing::TestParamInfo<LostRecallCheckCase>& info) { return std::string(info.param.name); });

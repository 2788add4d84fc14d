// The mainframe window: what it shows of the instrument's replies, the contrast entry, Apply,
// Cancel and the re-read on a frame-reset change.
#include <algorithm>
#include <map>

#include "editor/shell/RK950Doc.h"
#include "editor/shell/RK950Resources.h"
#include "editor/shell/RK950View.h"
#include "presets_fixture.h"

using rk950sim::Match;

namespace {

// Compares whole lines, so "DISP:CONT 27" is counted without the query "DISP:CONT?" or a longer
// line that contains it.
int CountLine(const std::vector<std::string>& log, const std::string& line)
{
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

}  // namespace

// Drives the window through the main frame's document pointer, which is null while the window is
// closed. The helpers look the document and view up afresh on each call, so a test can close and
// reopen the window without holding a stale pointer.
class RK950WindowTest : public PresetsTest {
protected:
    // Null when the window is closed, since a dynamic_cast of a null pointer gives null.
    CRK950Doc* Doc() const { return dynamic_cast<CRK950Doc*>(Frame()->m_pRK950Doc); }
    CRK950View* View() const
    {
        CDocument* doc = Frame()->m_pRK950Doc;
        POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
        return pos ? dynamic_cast<CRK950View*>(doc->GetNextView(pos)) : nullptr;
    }
    // Needs an open window: the view is used without a null check.
    std::string Cell(int id) const
    {
        CString text;
        View()->GetDlgItemText(id, text);
        return text.str();
    }
    // Both numbers count from 1: resets run to 3 and slots to 4 in these tests.
    bool MarkShown(int reset, int slot) const
    {
        return View()->GetDlgItem(RK950ResetMarkId(reset, slot))->IsWindowVisible() != FALSE;
    }
    // The user replaces the contrast with `text`, one keystroke per character.
    void TypeContrast(const char* text)
    {
        CWnd* edit = View()->GetDlgItem(IDC_RK950_CONTRAST);
        drv.SetFocus(edit);
        // Selects the whole text, so the first key replaces it. Without this, typing 35 would add
        // to the 27 already there.
        static_cast<CEdit*>(edit)->SetSel(0, -1);
        drv.TypeKeys(text);
    }
    // Opened with contrast 27 on the instrument.
    void OpenWindow()
    {
        // Put on the instrument before the command, because the window takes its contrast from the
        // reply it reads while opening.
        inst->SetState(0, "DISP:CONT", "27");
        drv.Command(ID_OPEN_RK950);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(View(), nullptr);
        // Drops the queries made by opening, so a test sees what its own actions send.
        inst->ClearLog();
    }
};

// One set of scripted replies and what the window makes of it. A query not listed gets the
// simulator's own answer, and a control not listed goes unchecked, but the marks must be listed in
// full.
struct ReplyCase {
    const char* name;
    std::map<std::string, std::string> replies;  // query -> scripted reply
    std::map<int, std::string> cells;            // control -> text shown
    std::vector<std::pair<int, int>> marks;      // (reset, slot) shown; all others hidden
};

TEST_F(RK950WindowTest, ShowsTheRepliesInItsCells)
{
    // An empty slot's dashes have a space on each side, while a reset whose frequency is 0.0 shows
    // "---" without them. Cells are compared exactly, so the two must not be mixed up.
    const std::string none = " --- ";
    // In the first case "NAV9:4:1.3:1.5" fills slot 4 with the name NAV9, hardware 1.3 and
    // software 1.5. The memory reply starts with 123456, which goes to the used cell, and 16653760
    // after it goes to the free cell.
    const ReplyCase cases[] = {
        {"modules in slots 1 and 4",
         {{"SENS:ROSC:FRAME1:FREQ?", "59.94"},
          {"SENS:ROSC:FRAME1:CAT?", "\"1,3\""},
          {"SENS:ROSC:FRAME2:FREQ?", "0.0"},
          {"SENS:ROSC:FRAME2:CAT?", "\"\""},
          {"SENS:ROSC:FRAME3:FREQ?", "25"},
          {"SENS:ROSC:FRAME3:CAT?", "\"4\""},
          {"*OPT?", "\"CPU:0:1.2:1.61\",\"KU9:1:1.0:2.1\",\"NAV9:4:1.3:1.5\""},
          {"MMEM:CAT? \"/F0:/\"", "123456,16653760,\"CPU/\",\"KU9/\""},
          {"DISP:CONT?", "27"}},
         {{1334, "59.94 [Hz]"},
          {1335, "---"},
          {1336, "25 [Hz]"},
          {IDC_RK950_CPU_HW, "1.2"},
          {IDC_RK950_CPU_SW, "1.61"},
          {1327, "KU9"},
          {1310, "1.0"},
          {1318, "2.1"},
          {1328, none},
          {1311, none},
          {1319, none},
          {1329, none},
          {1312, none},
          {1320, none},
          {1317, "NAV9"},
          {1313, "1.3"},
          {1321, "1.5"},
          {IDC_RK950_MEMORY_FREE, "16653760"},
          {IDC_RK950_MEMORY_USED, "123456"},
          {IDC_RK950_CONTRAST, "27"}},
         {{1, 1}, {1, 3}, {3, 4}}},
        // Slot numbers beyond the four slots name nothing the window can show.
        {"slot numbers outside 1 to 4 in the reset lists",
         {{"SENS:ROSC:FRAME1:CAT?", "\"5,2,9\""},
          {"SENS:ROSC:FRAME2:CAT?", "\"-1\""},
          {"SENS:ROSC:FRAME3:CAT?", "\"\""}},
         {},
         {{1, 2}}},
        // A catalogue entry in a slot beyond four ends the filling: the memory stays blank, yet
        // the contrast is still the instrument's.
        {"catalogue entry in slot 7",
         {{"*OPT?", "\"CPU:0:1.0:1.6\",\"KU9:1:1.0:2.1\",\"SKN9:7:1.0:1.0\""}, {"DISP:CONT?", "12"}},
         {{1327, "KU9"}, {1328, ""}, {IDC_RK950_MEMORY_FREE, ""}, {IDC_RK950_CONTRAST, "12"}},
         {{1, 1}, {1, 3}, {3, 2}}},
    };
    Start();
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> rules;
        // The rule ids are kept so that the replies can be withdrawn at the end of the case. The
        // third case relies on this: it scripts no reset lists, and its marks are those of the
        // simulator's own configuration.
        for (const auto& [query, reply] : c.replies) rules.push_back(inst->ScriptReply(Match::Line(query), reply));
        drv.Command(ID_OPEN_RK950);
        ASSERT_NE(View(), nullptr);
        for (const auto& [id, text] : c.cells) EXPECT_EQ(Cell(id), text) << "control " << id;
        for (int r = 1; r <= 3; ++r)
            for (int s = 1; s <= 4; ++s) {
                // All twelve marks are checked, so one that is shown without being listed fails as
                // well as one that is missing.
                const bool expected = std::find(c.marks.begin(), c.marks.end(), std::make_pair(r, s)) != c.marks.end();
                EXPECT_EQ(MarkShown(r, s), expected) << "reset " << r << " slot " << s;
            }
        // Opening reads; it changes nothing.
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(View()->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
        // The command stays disabled while the window is open and a second one cannot be opened.
        EXPECT_FALSE(drv.IsCommandEnabled(ID_OPEN_RK950));
        EXPECT_EQ(Frame()->m_pRK950Doc->GetTitle().str(), "RK950");

        // With nothing modified, OK closes the window without asking; the check for boxes after
        // the loop covers this too.
        drv.Click(View(), kModuleOkId);
        drv.Pump();
        EXPECT_EQ(Frame()->m_pRK950Doc, nullptr);
        for (int id : rules) inst->RemoveRule(id);
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(RK950WindowTest, UnusableReplyKeepsTheWindowClosedWithoutABox)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SENS:ROSC:FRAME2:CAT?", "1,3"},            // no quoted list
        {"*OPT?", "\"KU9:1:1.0:2.1\""},              // no CPU board
        {"MMEM:CAT? \"/F0:/\"", "lots,\"CPU/\""},    // no byte counts
        {"MMEM:CAT? \"/F0:/\"", "123456,16653760"},  // no listing behind the counts
    };
    Start();
    // Each case spoils one reply and leaves the others to the simulator, so a single unusable
    // reply is enough to keep the window from opening.
    for (const auto& [query, reply] : cases) {
        SCOPED_TRACE(std::string(query) + " -> " + reply);
        const int rule = inst->ScriptReply(Match::Line(query), reply);
        drv.Command(ID_OPEN_RK950);
        drv.Pump();
        EXPECT_EQ(Frame()->m_pRK950Doc, nullptr);
        // The failed attempt must not leave the command disabled, or the user could not try again.
        EXPECT_TRUE(drv.IsCommandEnabled(ID_OPEN_RK950));
        inst->RemoveRule(rule);
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(RK950WindowTest, ContrastOutOfRangeIsRefusedAndApplySendsOnlyAChange)
{
    Start();
    OpenWindow();
    // Announced before the typing, because the box comes up during the keystroke itself: 0 is
    // below the lowest value of 1.
    drv.ExpectBox("Contrast must be within\n1 to 40", IDOK, MB_ICONWARNING, MB_OK);
    TypeContrast("0");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(Cell(IDC_RK950_CONTRAST), "27");
    EXPECT_EQ(CWnd::GetFocus(), View()->GetDlgItem(IDC_RK950_CONTRAST));
    // The refused entry still counts as an edit, although the contrast is back at 27. Apply then
    // has to clear the modified state without sending anything.
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(View()->GetDlgItem(kModuleApplyId)->IsWindowEnabled());

    // Nothing was changed: Apply sends nothing.
    drv.Click(View(), kModuleApplyId);
    EXPECT_EQ(CountLine(SettledLog(), "DISP:CONT 27"), 0);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(View()->GetDlgItem(kModuleApplyId)->IsWindowEnabled());

    inst->ClearLog();
    // The first keystroke leaves 3 in the edit, which is within 1 to 40, so no box appears on the
    // way to 35.
    TypeContrast("35");
    drv.Click(View(), kModuleApplyId);
    // The whole log is compared, so a repeated command or an extra query would fail here.
    EXPECT_EQ(SettledLog(), (std::vector<std::string>{"DISP:CONT 35"}));
    EXPECT_EQ(inst->State(0, "DISP:CONT"), "35");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(View()->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
}

TEST_F(RK950WindowTest, CancelWithAChangedContrastAsks)
{
    struct Case {
        int answer;
        bool sent;
        bool closed;
    };
    // The IDCANCEL case comes last because it leaves the window open, with 31 still pending, for
    // the steps after the loop.
    const Case cases[] = {{IDYES, true, true}, {IDNO, false, true}, {IDCANCEL, false, false}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Yes has left 31 on the instrument. Reopening sets it back to 27 first, so typing 31 is a
        // change again in the next case.
        if (!Frame()->m_pRK950Doc) OpenWindow();
        inst->ClearLog();
        TypeContrast("31");
        drv.ExpectBox("Apply changes to mainframe?", c.answer, MB_ICONWARNING, MB_YESNOCANCEL);
        drv.Click(View(), kModuleCancelId);
        drv.Pump();
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(CountLine(SettledLog(), "DISP:CONT 31"), c.sent ? 1 : 0);
        EXPECT_EQ(Frame()->m_pRK950Doc == nullptr, c.closed);
    }
    // Still open after Cancel: closing it now asks again.
    drv.ExpectBox("Apply changes to mainframe?", IDNO, MB_ICONWARNING);
    drv.Click(View(), kModuleOkId);
    drv.Pump();
    EXPECT_EQ(Frame()->m_pRK950Doc, nullptr);
}

TEST_F(RK950WindowTest, FrameResetChangeRedrawsTheResetsAndKeepsATypedContrast)
{
    Start();
    OpenWindow();
    TypeContrast("33");
    // The simulator's own configuration has this mark on, which gives the later check that it is
    // hidden its meaning.
    ASSERT_TRUE(MarkShown(1, 1));
    inst->ScriptReply(Match::Line("SENS:ROSC:FRAME1:FREQ?"), "0.0");
    inst->ScriptReply(Match::Line("SENS:ROSC:FRAME1:CAT?"), "\"\"");
    inst->ScriptReply(Match::Line("SENS:ROSC:FRAME2:CAT?"), "\"2,4\"");
    // Posted rather than sent, so the re-read takes place in the Pump that follows.
    Frame()->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    drv.Pump();

    EXPECT_EQ(Cell(1334), "---");
    EXPECT_FALSE(MarkShown(1, 1));
    EXPECT_TRUE(MarkShown(2, 2));
    EXPECT_TRUE(MarkShown(2, 4));
    // The user's pending contrast is what the edit shows and what Apply sends.
    EXPECT_EQ(Cell(IDC_RK950_CONTRAST), "33");
    inst->ClearLog();
    drv.Click(View(), kModuleApplyId);
    EXPECT_EQ(SettledLog(), (std::vector<std::string>{"DISP:CONT 33"}));

    // A failed re-read leaves the window as it was.
    inst->ScriptReply(Match::Line("*OPT?"), "\"KU9:1:1.0:2.1\"");
    inst->ScriptReply(Match::Line("SENS:ROSC:FRAME2:CAT?"), "\"\"");
    Frame()->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    drv.Pump();
    EXPECT_TRUE(MarkShown(2, 2));
    EXPECT_TRUE(drv.Boxes().empty());
}

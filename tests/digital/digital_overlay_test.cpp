// The Overlay page of the JQB9 and YJQB9 windows: every choice and entry reaching the instrument
// through Apply, the checks of the entries (a refused one changes nothing), the ID text, the logo
// list, and what the page shows after Apply re-read a group.
#include <string>
#include <vector>

#include "digital_fixture.h"
#include "editor/digital/DigitalOverlayPage.h"
#include "tests/support/hint_spy.h"

namespace {

constexpr int kOverlayTab = 2;

// This page's tests keep to their own part of the folder's loopback range.
template <class Base>
class OverlayTest : public Base {
public:
    OverlayTest()
    {
        this->hostFirst = 140;
        this->hostLast = 159;
    }
    CWnd* Item(int id) { return this->PageCtl(kOverlayTab, id); }
    CDigitalOverlayPage& Page() { return this->View()->m_overlayPage; }
    int SpinPos(int id) { return dynamic_cast<CSpinButtonCtrl*>(Item(id))->GetPos(); }
};

using JQB9OverlayTest = OverlayTest<JQB9Test>;
using YJQB9OverlayTest = OverlayTest<YJQB9Test>;

// The user goes through every group of the page; the same steps on both modules send the same
// lines (each module reports with its own message numbers).
template <class Fixture>
void EditEveryGroup(Fixture& t)
{
    t.ShowPage(kOverlayTab);
    t.drv.Click(t.Item(IDC_OVL_BLINK_SLOW));
    t.Pick(t.Item(IDC_OVL_LOGO_LIST), "TEST^CARD.lgo");
    t.Retype(t.Item(IDC_OVL_LOGO_X), "-12.34");
    t.drv.Click(t.Item(IDC_OVL_TEXT_ENABLE));
    t.PasteOver(t.Item(IDC_OVL_TEXT), "CAM 7");
    t.PasteOver(t.Item(IDC_OVL_TEXT_Y), "40");
    t.drv.Click(t.Item(IDC_OVL_CIRCLE_ENABLE));
    t.PasteOver(t.Item(IDC_OVL_CIRCLE_X), "-50");
    t.PasteOver(t.Item(IDC_OVL_DIAMETER), "100");
}

// clang-format off
const Lines kEveryGroupSent = {
    "OUTP1:OVER:BLIN:STAT 1", "OUTP1:OVER:BLIN:PER 1.0",
    "OUTP1:LOGO:STAT 0", "OUTP1:LOGO:SEL \"TEST^CARD.lgo\"", "OUTP1:LOGO:STAT 1", "OUTP1:LOGO:SAVE",
    "OUTP1:LOGO:POS:HOR -12.3", "OUTP1:LOGO:SAVE",
    "OUTP1:TEXT:DATA \"CAM 7\"", "OUTP1:TEXT:STAT 1", "OUTP1:TEXT:SAVE",
    "OUTP1:TEXT:POS:VERT 40", "OUTP1:TEXT:SAVE",
    "OUTP1:CIRC:STAT 1", "OUTP1:CIRC:POS:HOR -50", "OUTP1:CIRC:DIAM 100",
};
// clang-format on

// Then the new logo is read again.
template <class Fixture>
Lines SentForEveryGroup(Fixture& t)
{
    Lines expected = t.Framed(kEveryGroupSent);
    expected.push_back("OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?");
    return expected;
}

}  // namespace

// ---- what reaches the instrument ----------------------------------------------------------------
TEST_F(JQB9OverlayTest, EveryGroupReachesTheInstrument)
{
    ASSERT_NE(OpenWindow(), nullptr);
    EditEveryGroup(*this);
    EXPECT_EQ(Queries(Apply()), SentForEveryGroup(*this));
}

TEST_F(YJQB9OverlayTest, EveryGroupReachesTheInstrument)
{
    ASSERT_NE(OpenWindow(), nullptr);
    EditEveryGroup(*this);
    EXPECT_EQ(Queries(Apply()), SentForEveryGroup(*this));
}

// ---- entries ------------------------------------------------------------------------------------
// Each text is pasted as one change. An accepted one is stored rounded (decimal halves away from
// zero) and reported once; a refused one shows its box, brings the last value back into the edit
// and the spin, and neither reports nor modifies the document.
TEST_F(JQB9OverlayTest, EntriesAreCheckedAndARefusedOneChangesNothing)
{
    struct Row {
        int edit;
        int spin;
        const char* pasted;
        const char* box;    // nullptr: accepted
        const char* shown;  // the edit afterwards
        int spinPos;
    };
    const Row rows[] = {
        {IDC_OVL_LOGO_X, IDC_OVL_LOGO_X_SPIN, "0.06", "Position X must be within\n-100.0 to    0.0 [%].", " -90.0",
         -900},
        {IDC_OVL_LOGO_X, IDC_OVL_LOGO_X_SPIN, "-12.35", nullptr, "-12.35", -124},
        {IDC_OVL_LOGO_Y, IDC_OVL_LOGO_Y_SPIN, "5", "Position Y must be within\n-100.0 to    0.0 [%].", " -10.0", -100},
        {IDC_OVL_LOGO_Y, IDC_OVL_LOGO_Y_SPIN, "-100.04", nullptr, "-100.04", -1000},
        {IDC_OVL_TEXT_X, IDC_OVL_TEXT_X_SPIN, "101", "Position X must be within\n0 to 100 [%].", "10", 10},
        {IDC_OVL_TEXT_Y, IDC_OVL_TEXT_Y_SPIN, "-1", "Position Y must be within\n0 to 100 [%].", "85", 85},
        {IDC_OVL_CIRCLE_X, IDC_OVL_CIRCLE_X_SPIN, "51", "Position X must be within\n-50 to 50 [%].", "0", 0},
        {IDC_OVL_CIRCLE_Y, IDC_OVL_CIRCLE_Y_SPIN, "-50", nullptr, "-50", -50},
        {IDC_OVL_DIAMETER, IDC_OVL_DIAMETER_SPIN, "100.5", "Diameter must be within\n0 to 100 [%].", "50", 50},
        {IDC_OVL_DIAMETER, IDC_OVL_DIAMETER_SPIN, "0", nullptr, "0", 0},
    };
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:TEXT:STAT", "1"), Jqb9("OUTP1:CIRC:STAT", "1")}}), nullptr);
    ShowPage(kOverlayTab);
    ASSERT_FALSE(Doc()->IsModified());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasted);
        const bool wasModified = Doc()->IsModified() != FALSE;
        HintSpy spy(Doc());
        if (row.box) drv.ExpectBox(row.box, IDOK, MB_ICONWARNING);
        PasteOver(Item(row.edit), row.pasted);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Text(Item(row.edit)), row.shown);
        EXPECT_EQ(SpinPos(row.spin), row.spinPos);
        EXPECT_EQ(spy.hints.size(), row.box ? 0u : 1u);
        EXPECT_EQ(Doc()->IsModified() != FALSE, row.box ? wasModified : true);
    }
    EXPECT_DOUBLE_EQ(Doc()->m_logo.x, -12.4);
    EXPECT_DOUBLE_EQ(Doc()->m_logo.y, -100.0);
    EXPECT_EQ(Doc()->m_text.x, 10);
    EXPECT_EQ(Doc()->m_circle.y, -50);
    EXPECT_EQ(Doc()->m_circle.diameter, 0);
    // Leaving an edit writes its value in the edit's own format and reports nothing more.
    HintSpy spy(Doc());
    drv.SetFocus(Item(IDC_OVL_LOGO_Y));
    drv.SetFocus(Item(IDC_OVL_TEXT_X));
    EXPECT_EQ(Text(Item(IDC_OVL_LOGO_Y)), "-100.0");
    EXPECT_TRUE(spy.hints.empty());
}

// One spin step writes the next value, reports it once and leaves the spin where it is.
TEST_F(YJQB9OverlayTest, ASpinStepReportsOnce)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:TEXT:STAT", "1")}}), nullptr);
    ShowPage(kOverlayTab);
    HintSpy spy(Doc());
    drv.ClickSpin(Item(IDC_OVL_LOGO_X_SPIN), true);
    EXPECT_EQ(spy.hints, std::vector<long>({kHintLogoX}));
    EXPECT_DOUBLE_EQ(Doc()->m_logo.x, -89.9);
    EXPECT_EQ(Text(Item(IDC_OVL_LOGO_X)), " -89.9");
    EXPECT_EQ(SpinPos(IDC_OVL_LOGO_X_SPIN), -899);
    drv.ClickSpin(Item(IDC_OVL_TEXT_Y_SPIN), false);
    EXPECT_EQ(Doc()->m_text.y, 84);
    EXPECT_EQ(Text(Item(IDC_OVL_TEXT_Y)), "84");
}

// ---- ID text ------------------------------------------------------------------------------------
TEST_F(JQB9OverlayTest, IdTextTakesSixtyFourCharactersAndNoQuotes)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:TEXT:STAT", "1")}}), nullptr);
    ShowPage(kOverlayTab);
    const std::string longest(kDigitalIdTextMax, 'X');
    PasteOver(Item(IDC_OVL_TEXT), (longest + "YYYY").c_str());
    EXPECT_EQ(Text(Item(IDC_OVL_TEXT)), longest);
    EXPECT_EQ(std::string(Doc()->m_text.text.GetString()), longest);

    // The cleaned text is reported before the box tells why.
    std::string atBox;
    drv.SetBoxObserver([&](const MessageBoxRequest&) { atBox = Doc()->m_text.text.GetString(); });
    drv.ExpectBox("Can not enter \" and ' character", IDOK, MB_ICONWARNING);
    PasteOver(Item(IDC_OVL_TEXT), "CAM \"7\" O'K");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(atBox, "CAM 7 OK");
    EXPECT_EQ(Text(Item(IDC_OVL_TEXT)), "CAM 7 OK");
    EXPECT_EQ(Apply()[1], "OUTP1:TEXT:DATA \"CAM 7 OK\"");
}

// Typing the ID text goes without an input method, on both families' pages.
TEST_F(JQB9OverlayTest, IdTextIsTypedWithoutInputMethod)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:TEXT:STAT", "1")}}), nullptr);
    ShowPage(kOverlayTab);
    EXPECT_TRUE(Item(IDC_OVL_TEXT)->IsInputMethodEnabled());
    drv.SetFocus(Item(IDC_OVL_TEXT));
    EXPECT_FALSE(Item(IDC_OVL_TEXT)->IsInputMethodEnabled());
}

// ---- logo list ----------------------------------------------------------------------------------
// "Enable" with no logo selected (the module's logo is not among the files) takes the first one
// and reports it after the state; "Disable" reports only the state.
TEST_F(YJQB9OverlayTest, LogoEnableTakesTheFirstLogoWhenNoneIsSelected)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:LOGO:STAT", "0"), Yjqb9("OUTP1:LOGO:SEL", "\"GONE.lgo\"")}}), nullptr);
    ShowPage(kOverlayTab);
    EXPECT_EQ(ComboTexts(Item(IDC_OVL_LOGO_LIST)), Lines({"RK950.lgo", "STATION`h1.lgo", "TEST^CARD.lgo"}));
    EXPECT_EQ(dynamic_cast<CComboBox*>(Item(IDC_OVL_LOGO_LIST))->GetCurSel(), -1);
    EXPECT_FALSE(Item(IDC_OVL_LOGO_X)->IsWindowEnabled());
    HintSpy spy(Doc());
    drv.Click(Item(IDC_OVL_LOGO_ENABLE));
    EXPECT_EQ(spy.hints, std::vector<long>({kHintLogoState, kHintLogoName}));
    EXPECT_EQ(Doc()->m_logo.selected, "RK950.lgo");
    EXPECT_TRUE(Item(IDC_OVL_LOGO_X)->IsWindowEnabled());
    spy.hints.clear();
    drv.Click(Item(IDC_OVL_LOGO_DISABLE));
    EXPECT_EQ(spy.hints, std::vector<long>({kHintLogoState}));
    EXPECT_EQ(Doc()->m_logo.state, 0);
}

// A module without logo files: nothing to choose, so the logo can be neither switched nor named.
TEST_F(JQB9OverlayTest, AnEmptyLogoFolderOffersNoChoice)
{
    Start();
    inst->ScriptReply(rk950sim::Match::Line("MMEM:CAT? \"/F0:/JQB9/LOGO\""), "0,0");
    ASSERT_NE(Open(), nullptr);
    ShowPage(kOverlayTab);
    EXPECT_TRUE(ComboTexts(Item(IDC_OVL_LOGO_LIST)).empty());
    EXPECT_FALSE(Item(IDC_OVL_LOGO_ENABLE)->IsWindowEnabled());
    EXPECT_FALSE(Item(IDC_OVL_LOGO_DISABLE)->IsWindowEnabled());
    EXPECT_FALSE(Doc()->IsModified());
}

// ---- after Apply --------------------------------------------------------------------------------
// A new logo and a new signal make the send read the logo and the ID text again; the page then
// shows what the instrument answered, while the choices on the page stay as they were.
TEST_F(JQB9OverlayTest, ApplyShowsTheGroupsTheInstrumentChanged)
{
    ASSERT_NE(OpenWindow(), nullptr);
    ShowPage(kOverlayTab);
    drv.Click(Item(IDC_OVL_BLINK_FAST));
    Pick(Item(IDC_OVL_LOGO_LIST), "STATION`h1.lgo");
    Doc()->SetFormat(1, "525`h270");
    Doc()->SetSignalSet(0, "TIMING");
    Doc()->SetSignal(1, "PLUGE.cmp");
    // What the module does by itself on the load and the new logo.
    inst->SetState(1, "OUTP1:LOGO:POS:HOR", "-50.0");
    inst->SetState(1, "OUTP1:TEXT:DATA", "\"PLUGE\"");
    inst->SetState(1, "OUTP1:TEXT:POS:HOR", "33");
    Apply();
    EXPECT_EQ(Text(Item(IDC_OVL_LOGO_X)), " -50.0");
    EXPECT_EQ(SpinPos(IDC_OVL_LOGO_X_SPIN), -500);
    EXPECT_EQ(Text(Item(IDC_OVL_TEXT)), "PLUGE");
    EXPECT_EQ(Text(Item(IDC_OVL_TEXT_X)), "33");
    EXPECT_EQ(Text(Item(IDC_OVL_LOGO_LIST)), "STATION`h1.lgo");
    EXPECT_TRUE(dynamic_cast<CButton*>(Item(IDC_OVL_BLINK_FAST))->GetCheck());
    EXPECT_FALSE(Doc()->IsModified());
}

// A re-read that gets a reply it cannot use (cut short, or empty as the link gives it after a
// time-out) leaves the logo and the ID text as the window held them, every field: the page shows
// no position or state that the module does not hold.
TEST_F(JQB9OverlayTest, AnUnusableRereadLeavesTheOverlayAsItWas)
{
    const char* const logoQuery = "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?";
    const char* const textQuery = "OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?";
    const struct {
        const char* what;
        const char* query;
        const char* reply;
    } rows[] = {
        {"logo reply cut short", logoQuery, "12.5"},
        {"logo reply lost", logoQuery, ""},
        {"text positions cut short", textQuery, "10;20"},
        {"text positions lost", textQuery, ""},
        {"ID text without its closing quote", "OUTP1:TEXT:DATA?", "\"CAM"},
    };
    const auto overlay = [](const CDigitalGeneratorDoc& d) {
        return std::to_string(d.m_logo.state) + " " + std::to_string(d.m_logo.x) + "," + std::to_string(d.m_logo.y) +
               "; " + std::to_string(d.m_text.state) + " " + std::to_string(d.m_text.x) + "," +
               std::to_string(d.m_text.y) + " \"" + d.m_text.text.str() + "\"";
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(OpenWindow(), nullptr);
        ShowPage(kOverlayTab);
        // A new logo and a new signal: the send reads both groups again.
        Pick(Item(IDC_OVL_LOGO_LIST), "STATION`h1.lgo");
        Doc()->SetFormat(1, "525`h270");
        Doc()->SetSignalSet(0, "TIMING");
        Doc()->SetSignal(1, "PLUGE.cmp");
        const std::string before = overlay(*Doc());
        inst->ScriptReply(rk950sim::Match::Line(row.query), row.reply);
        Apply();
        EXPECT_EQ(overlay(*Doc()), before);
        EXPECT_EQ(Text(Item(IDC_OVL_LOGO_X)), " -90.0");
        EXPECT_EQ(Text(Item(IDC_OVL_TEXT_X)), "10");
        Doc()->SetModifiedFlag(FALSE);
        EndEditor();
        inst.reset();
    }
}

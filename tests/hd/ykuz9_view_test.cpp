// The YKUZ9 window: the Signal page's rules (structure follows the format, refused choices, the
// gradient offsets and their limits), the moving picture page, and Apply.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/hd/YKUZ9Res.h"
#include "ykuz9_fixture.h"

namespace {
using State = std::vector<rk950sim::StateValue>;

class YKUZ9Window : public YKUZ9Test {
protected:
    // A fresh window on the module's defaults and the given values.
    CYKUZ9View* Reopen(const State& state)
    {
        if (!inst) Start();
        Close();
        for (const auto& v : kDefaults) inst->SetState(v.slot, v.header, v.value);
        for (const auto& v : state) inst->SetState(v.slot, v.header, v.value);
        return Open();
    }
    // Types into a gradient field and leaves it for the format list.
    void TypeAndLeave(int id, const char* text)
    {
        Retype(Sig(id), text);
        drv.SetFocus(Sig(IDC_YK_FORMAT));
    }
    static const State kDefaults;
};

const State YKUZ9Window::kDefaults = {
    YKUZ9Test::Y("OUTP1:SYNT:STATE", "1"),          YKUZ9Test::Y("OUTP1:STAN", "HD1080_59I"),
    YKUZ9Test::Y("OUTP1:SYNT:SIGN", "COLBAR_100P"), YKUZ9Test::Y("OUTP1:SAMP:SEL", "YCB422_10B"),
    YKUZ9Test::Y("OUTP1:CONV:BLAC", "0"),           YKUZ9Test::Y("OUTP1:SYNT:CINEMA:COLOR", "RGB"),
    YKUZ9Test::Y("OUTP1:SYNT:CINEMA:PROJECTOR", "47"), YKUZ9Test::Y("OUTP1:SYNT:CINE:GRAD:HOR", "16"),
    YKUZ9Test::Y("OUTP1:SYNT:CINE:GRAD:VERT", "16"), YKUZ9Test::Y("OUTP1:MOVE:HOR", "0"),
    YKUZ9Test::Y("OUTP1:MOVE:VERT", "0"),           YKUZ9Test::Y("OUTP1:MOVE:PER", "1"),
    YKUZ9Test::Y("OUTP1:MOVE:RAND:STATE", "0")};

// 2K 1080 24p with the projector's vertical gradient: the vertical offset fields are enabled.
const State kVerticalGradient = {YKUZ9Test::Y("OUTP1:STAN", "TK1080_24P"), YKUZ9Test::Y("OUTP1:SAMP:SEL", "XYZ444_2K"),
                                 YKUZ9Test::Y("OUTP1:SYNT:CINEMA:COLOR", "PROJ"),
                                 YKUZ9Test::Y("OUTP1:SYNT:CINEMA:PROJECTOR", "5"),
                                 YKUZ9Test::Y("OUTP1:SYNT:CINE:GRAD:VERT", "1000")};
}  // namespace

TEST_F(YKUZ9Window, OpensOnTheSignalTabFilledFromTheRead)
{
    CYKUZ9View* view = Reopen({Y("OUTP1:STAN", "TK1556_15SF"), Y("OUTP1:SAMP:SEL", "GBR444_2K"),
                               Y("OUTP1:ALPH", "FF_40P"), Y("SENS1:CORR:MDEL:HOR", "-0.13468"),
                               Y("OUTP1:SYNT:CINE:GRAD:VERT", "2404")});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_tab.GetItemCount(), 2);
    EXPECT_TRUE(view->m_signalPage.IsWindowVisible());
    EXPECT_FALSE(view->m_movePage.IsWindowVisible());
    EXPECT_EQ(Shown(Sig(IDC_YK_FORMAT)), "2K 1556 15sF");
    EXPECT_EQ(Shown(Sig(IDC_YK_STRUCTURE)), "2K 1080 GBR 4:4:4 12 bits");
    EXPECT_EQ(Shown(Sig(IDC_YK_ALPHA)), "40% Flat Field");
    EXPECT_FALSE(Enabled(Sig(IDC_YK_ALPHA)));  // the structure carries no alpha
    EXPECT_EQ(Shown(Sig(IDC_YK_LINK_B)), "-0.1347");
    EXPECT_EQ(Text(Sig(IDC_YK_FPGA)), " YKUZ9,FPG   A:V3.1,CPLD:V1.2 ");
    EXPECT_EQ(Text(Sig(IDC_YK_GRADIENT_V)), "2404");
    EXPECT_TRUE(Enabled(Sig(IDC_YK_PROJECTOR)));  // a 2K format
    EXPECT_FALSE(Enabled(Sig(IDC_YK_PATTERN)));
    EXPECT_FALSE(Enabled(Sig(IDC_YK_CONVERTER_MODE)));
    EXPECT_FALSE(Enabled(Sig(IDC_YK_GRADIENT_V)));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Enabled(Ctl(kModuleApplyId)));
}

// A new format brings the sample structure along: the list shows it and the document holds it.
TEST_F(YKUZ9Window, TheSampleStructureFollowsTheFormat)
{
    struct Row {
        const char* format;     // module's format before
        const char* structure;  // module's structure before
        const char* projector;  // cinema colour
        const char* pick;       // the user's new format
        int structure_after;
    };
    const Row rows[] = {
        {"HD1080_24P", "GBR444_12B", "RGB", "1080 60p", 7},
        {"HD1080_24P", "YCB422A_12B", "RGB", "1080 50p", 7},
        {"HD1080_24P", "YCB422A_12B", "RGB", "1080 25p", 8},  // only 50p to 60p force 7
        {"HD1080_24P", "YCB422_10B", "RGB", "2K 1080 24p", 9},
        {"HD1080_24P", "YCB422_10B", "PROJ", "2K 1080 24p", 10},
        {"TK1080_24P", "XYZ444_2K", "RGB", "1080 24p", 0},
        {"TK1080_24P", "GBR444_2K", "RGB", "2K 1556 18sF", 9},  // already a 2K one
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.format) + " " + row.structure + " -> " + row.pick);
        ASSERT_NE(Reopen({Y("OUTP1:STAN", row.format), Y("OUTP1:SAMP:SEL", row.structure),
                          Y("OUTP1:SYNT:CINEMA:COLOR", row.projector)}),
                  nullptr);
        Pick(Sig(IDC_YK_FORMAT), row.pick);
        EXPECT_EQ(g_ykuz9FormatText[Doc()->m_format], std::string(row.pick));
        EXPECT_EQ(Doc()->m_sampleStructure, row.structure_after);
        EXPECT_EQ(dynamic_cast<CComboBox*>(Sig(IDC_YK_STRUCTURE))->GetCurSel(), row.structure_after);
        EXPECT_EQ(Enabled(Sig(IDC_YK_PROJECTOR)), row.structure_after >= 9);
        EXPECT_TRUE(Enabled(Ctl(kModuleApplyId)));
    }
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

// A choice the module cannot take is refused with a box; the list goes back and nothing changes.
TEST_F(YKUZ9Window, RefusedChoicesGoBackAndChangeNothing)
{
    struct Row {
        const char* what;
        State state;
        int list;
        const char* pick;
        const char* box;  // nullptr: taken
    };
    const std::vector<Row> rows = {
        {"Y to GBR on YCbCr", {Y("OUTP1:SAMP:SEL", "YCB444_10B")}, IDC_YK_CONVERTER_MODE, "Y to GBR",
         "Can't be selected, check Sample Structure"},
        {"Y to GBR on XYZ", {Y("OUTP1:STAN", "TK1080_24P"), Y("OUTP1:SAMP:SEL", "XYZ444_2K")}, IDC_YK_CONVERTER_MODE,
         "Y to GBR", "Can't be selected, check Sample Structure"},
        {"Y to GBR on GBR", {Y("OUTP1:SAMP:SEL", "GBR444_10B")}, IDC_YK_CONVERTER_MODE, "Y to GBR", nullptr},
        {"2K structure, HD format", {}, IDC_YK_STRUCTURE, "2K 1080 GBR 4:4:4 12 bits", "Can't be selected"},
        {"HD structure, 2K format", {Y("OUTP1:STAN", "TK1080_24P"), Y("OUTP1:SAMP:SEL", "XYZ444_2K")},
         IDC_YK_STRUCTURE, "1080 GBR 4:4:4 12 bits", "Can't be selected"},
        {"GBR 2K with Color Bar Patch-2",
         {Y("OUTP1:STAN", "TK1080_24P"), Y("OUTP1:SAMP:SEL", "XYZ444_2K"), Y("OUTP1:SYNT:CINEMA:PROJECTOR", "1")},
         IDC_YK_STRUCTURE, "2K 1080 GBR 4:4:4 12 bits", "Can't be selected, XYZ only"},
        {"1080 60p keeps 4:2:2 10 bits", {Y("OUTP1:STAN", "HD1080_60P")}, IDC_YK_STRUCTURE,
         "1080 YCbCr 4:2:2 12 bits", "Can't be selected, check Format"},
        {"Valid Ramp in 2K", {Y("OUTP1:STAN", "TK1080_24P"), Y("OUTP1:SAMP:SEL", "GBR444_2K")}, IDC_YK_TEST_SIGNAL,
         "Valid Ramp", "Invalid Test Signal in 2K\nReselect test pattern"},
        {"Valid Ramp in HD", {}, IDC_YK_TEST_SIGNAL, "Valid Ramp", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        State state = row.state;
        state.push_back(Y("OUTP1:SYNT:STATE", row.list == IDC_YK_CONVERTER_MODE ? "0" : "1"));
        ASSERT_NE(Reopen(state), nullptr);
        auto* list = dynamic_cast<CComboBox*>(Sig(row.list));
        ASSERT_NE(list, nullptr);
        const int before = list->GetCurSel();
        if (row.box) drv.ExpectBox(row.box, IDOK);
        Pick(list, row.pick);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        if (row.box) {
            EXPECT_EQ(list->GetCurSel(), before);
            EXPECT_FALSE(Doc()->IsModified());
        } else {
            EXPECT_EQ(Shown(list), row.pick);
            EXPECT_TRUE(Doc()->IsModified());
        }
    }
}

// A YCbCr structure or "Converter" with a YCbCr structure puts "Y to GBR" back to "Normal".
TEST_F(YKUZ9Window, YToGbrFallsBackToNormalForYcbcr)
{
    ASSERT_NE(Reopen({Y("OUTP1:SYNT:STATE", "0"), Y("OUTP1:SAMP:SEL", "GBR444_10B"), Y("OUTP1:CONV:BLAC", "1")}),
              nullptr);
    drv.ExpectBox("Converter Mode was changed to Normal", IDOK);
    Pick(Sig(IDC_YK_STRUCTURE), "1080 YCbCr 4:4:4 10 bits");
    EXPECT_EQ(Doc()->m_sampleStructure, 4);
    EXPECT_EQ(Doc()->m_converterMode, 0);
    EXPECT_EQ(Shown(Sig(IDC_YK_CONVERTER_MODE)), "Normal");

    ASSERT_NE(Reopen({Y("OUTP1:SYNT:STATE", "1"), Y("OUTP1:SAMP:SEL", "YCB444_10B"), Y("OUTP1:CONV:BLAC", "1")}),
              nullptr);
    drv.ExpectBox("Converter Mode was changed", IDOK);
    drv.Click(Sig(IDC_YK_CONVERTER));
    EXPECT_EQ(Doc()->m_generatorMode, 0);
    EXPECT_EQ(Doc()->m_converterMode, 0);
    EXPECT_TRUE(Enabled(Sig(IDC_YK_CONVERTER_MODE)));
    EXPECT_FALSE(Enabled(Sig(IDC_YK_TEST_SIGNAL)));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

// Leaving a gradient field brings its number into the current format's range and sends it.
TEST_F(YKUZ9Window, GradientOffsetsAreClampedToTheFormatOnLeaving)
{
    struct Row {
        const char* format;
        int field;
        const char* typed;
        const char* shown;
        int stored;
    };
    const Row rows[] = {
        {"TK1080_24P", IDC_YK_GRADIENT_V, "3000", "2880", 2880},
        {"TK1556_15SF", IDC_YK_GRADIENT_V, "3000", "2404", 2404},
        {"TK1556_15SF", IDC_YK_GRADIENT_V, "2404", "2404", 2404},
        {"TK1080_24P", IDC_YK_GRADIENT_V, "3", "16", 16},
        {"TK1080_24P", IDC_YK_GRADIENT_H, "1913", "1912", 1912},
        {"TK1080_24P", IDC_YK_GRADIENT_H, "x", "16", 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.format) + " " + row.typed);
        State state = kVerticalGradient;
        state.push_back(Y("OUTP1:STAN", row.format));
        if (row.field == IDC_YK_GRADIENT_H) state.push_back(Y("OUTP1:SYNT:CINEMA:PROJECTOR", "4"));
        ASSERT_NE(Reopen(state), nullptr);
        ASSERT_TRUE(Enabled(Sig(row.field)));
        TypeAndLeave(row.field, row.typed);
        EXPECT_EQ(Text(Sig(row.field)), row.shown);
        EXPECT_EQ(row.field == IDC_YK_GRADIENT_V ? Doc()->m_gradientVert : Doc()->m_gradientHoriz, row.stored);
    }
}

// At open both pages show the offsets as the module holds them, one beyond its range included
// (the spin stops at the range, the edit does not).
TEST_F(YKUZ9Window, GradientOffsetsShowAtOpenAsTheModuleHoldsThem)
{
    State state = kVerticalGradient;
    state.push_back(Y("OUTP1:SYNT:CINE:GRAD:HOR", "5000"));
    ASSERT_NE(Reopen(state), nullptr);
    for (CWnd* (YKUZ9Window::*page)(int) const : {&YKUZ9Window::Sig, &YKUZ9Window::Mov}) {
        EXPECT_EQ(Text((this->*page)(IDC_YK_GRADIENT_H)), "5000");
        EXPECT_EQ(Text((this->*page)(IDC_YK_GRADIENT_V)), "1000");
    }
}

// A format of fewer lines takes the vertical offset down at once, and its spin stops at the new
// limit: nothing above 2404 reaches the module for a 1556-line format.
TEST_F(YKUZ9Window, TheVerticalSpinFollowsTheFormatsLimit)
{
    State state = kVerticalGradient;
    state.push_back(Y("OUTP1:SYNT:CINE:GRAD:VERT", "2800"));
    ASSERT_NE(Reopen(state), nullptr);
    Pick(Sig(IDC_YK_FORMAT), "2K 1556 18sF");
    EXPECT_EQ(Text(Sig(IDC_YK_GRADIENT_V)), "2404");
    EXPECT_EQ(Doc()->m_gradientVert, 2404);
    drv.ClickSpin(Sig(IDC_YK_GRADIENT_V_SPIN), true);
    EXPECT_EQ(Text(Sig(IDC_YK_GRADIENT_V)), "2404");
    EXPECT_EQ(Doc()->m_gradientVert, 2404);
    drv.ClickSpin(Sig(IDC_YK_GRADIENT_V_SPIN), false);
    EXPECT_EQ(Doc()->m_gradientVert, 2403);

    const Lines sent = Apply();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "OUTP1:SYNT:CINE:GRAD:VERT 2403"), sent.end());
}

// Enter sends the offsets whose text changed since they last went out; the first Enter after
// opening therefore sends both (clamped), on either page.
TEST_F(YKUZ9Window, EnterSendsTheChangedOffsets)
{
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        State state = kVerticalGradient;
        state.push_back(Y("OUTP1:SYNT:CINE:GRAD:HOR", "5000"));
        ASSERT_NE(Reopen(state), nullptr);
        ShowPage(page);
        drv.SetFocus(page == 0 ? Sig(IDC_YK_FORMAT) : Mov(IDC_YK_MOVE_H));
        drv.PressKey(VK_RETURN);
        EXPECT_EQ(Doc()->m_gradientHoriz, 1912);
        EXPECT_EQ(Doc()->m_gradientVert, 1000);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(Enabled(Ctl(kModuleApplyId)));
        EXPECT_TRUE(View() != nullptr);  // Enter closes nothing

        // Nothing changed since: a second Enter sends nothing.
        Doc()->m_gradientVert = 77;
        drv.PressKey(VK_RETURN);
        EXPECT_EQ(Doc()->m_gradientVert, 77);
    }
}

// The moving picture page's hidden offsets never carry an old value over a newer edit.
TEST_F(YKUZ9Window, EnterOnTheMovingPicturePageKeepsTheSignalPagesOffset)
{
    ASSERT_NE(Reopen(kVerticalGradient), nullptr);
    TypeAndLeave(IDC_YK_GRADIENT_V, "2000");
    ASSERT_EQ(Doc()->m_gradientVert, 2000);
    ShowPage(1);
    drv.SetFocus(Mov(IDC_YK_MOVE_PERIOD));
    drv.PressKey(VK_RETURN);
    EXPECT_EQ(Doc()->m_gradientVert, 2000);
    const Lines sent = Apply();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "OUTP1:SYNT:CINE:GRAD:VERT 2000"), sent.end());
}

TEST_F(YKUZ9Window, GradientFieldsStayOffInConverterModeAcrossTabs)
{
    ASSERT_NE(Reopen(kVerticalGradient), nullptr);
    ASSERT_TRUE(Enabled(Sig(IDC_YK_GRADIENT_V)));
    drv.Click(Sig(IDC_YK_CONVERTER));
    ShowPage(1);
    ShowPage(0);
    for (int id : {IDC_YK_GRADIENT_H, IDC_YK_GRADIENT_H_SPIN, IDC_YK_GRADIENT_V, IDC_YK_GRADIENT_V_SPIN})
        EXPECT_FALSE(Enabled(Sig(id))) << id;
    EXPECT_EQ(Checked(Sig(IDC_YK_PROJECTOR)), BST_UNCHECKED);
    EXPECT_EQ(Doc()->m_projectorMode, 1);  // only the box is cleared

    // Back in Generator mode the box shows the projector setting the document kept.
    drv.Click(Sig(IDC_YK_GENERATOR));
    EXPECT_EQ(Checked(Sig(IDC_YK_PROJECTOR)), BST_CHECKED);
    EXPECT_TRUE(Enabled(Sig(IDC_YK_PATTERN)));
    EXPECT_FALSE(Enabled(Sig(IDC_YK_TEST_SIGNAL)));
    EXPECT_TRUE(Enabled(Sig(IDC_YK_GRADIENT_V)));
}

// The projector box on a 2K format moves "2K 1080 GBR" to "XYZ" and swaps the two lists.
TEST_F(YKUZ9Window, TheProjectorBoxSwapsTestSignalAndPattern)
{
    ASSERT_NE(Reopen({Y("OUTP1:STAN", "TK1080_24P"), Y("OUTP1:SAMP:SEL", "GBR444_2K"),
                      Y("OUTP1:SYNT:CINEMA:PROJECTOR", "4")}),
              nullptr);
    drv.Click(Sig(IDC_YK_PROJECTOR));
    EXPECT_EQ(Doc()->m_projectorMode, 1);
    EXPECT_EQ(Doc()->m_sampleStructure, 10);
    EXPECT_FALSE(Enabled(Sig(IDC_YK_TEST_SIGNAL)));
    EXPECT_TRUE(Enabled(Sig(IDC_YK_PATTERN)));
    EXPECT_TRUE(Enabled(Sig(IDC_YK_GRADIENT_H)));
    EXPECT_FALSE(Enabled(Sig(IDC_YK_GRADIENT_V)));

    Pick(Sig(IDC_YK_PATTERN), "Vertical Gradient");
    EXPECT_EQ(Doc()->m_projectorPattern, 5);
    EXPECT_FALSE(Enabled(Sig(IDC_YK_GRADIENT_H)));
    EXPECT_TRUE(Enabled(Sig(IDC_YK_GRADIENT_V)));

    // Cleared while the test signal cannot run in 2K: the box warns, the setting goes out.
    Doc()->m_testSignal = 2;
    drv.ExpectBox("Invalid Test Signal in 2K\nReselect test pattern", IDOK);
    drv.Click(Sig(IDC_YK_PROJECTOR));
    EXPECT_EQ(Doc()->m_projectorMode, 0);
    EXPECT_TRUE(Enabled(Sig(IDC_YK_TEST_SIGNAL)));
    EXPECT_FALSE(Enabled(Sig(IDC_YK_PATTERN)));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

TEST_F(YKUZ9Window, SeeStatusAsksTheModuleAndShowsTheReply)
{
    ASSERT_NE(Reopen({}), nullptr);
    inst->ClearLog();
    drv.ExpectBox("\"LINK A: 1080 59.94i LOCKED\"", IDOK, MB_ICONINFORMATION, MB_OK);
    drv.Click(Sig(IDC_YK_SEE_STATUS));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(SettledLog(), (Lines{"INST:SEL \"YKUZ9:3\"", "OUTP1:CONV:STAT?"}));
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(YKUZ9Window, MovingPictureListsAndOff)
{
    ASSERT_NE(Reopen({Y("OUTP1:MOVE:HOR", "-3"), Y("OUTP1:MOVE:VERT", "-252"), Y("OUTP1:MOVE:PER", "16"),
                      Y("OUTP1:MOVE:RAND:STATE", "1")}),
              nullptr);
    ShowPage(1);
    EXPECT_EQ(Shown(Mov(IDC_YK_MOVE_H)), "-4");  // (-3 + 252) / 4 truncates to item 62
    EXPECT_EQ(Shown(Mov(IDC_YK_MOVE_V)), "-252");
    EXPECT_EQ(Shown(Mov(IDC_YK_MOVE_PERIOD)), "16");
    EXPECT_EQ(Checked(Mov(IDC_YK_MOVE_RANDOM)), BST_CHECKED);

    Pick(Mov(IDC_YK_MOVE_H), "+4");
    EXPECT_EQ(Doc()->m_moveHorizSpeed, 4.0);
    Pick(Mov(IDC_YK_MOVE_V), "+17");
    EXPECT_EQ(Doc()->m_moveVertSpeed, 17.0);
    Pick(Mov(IDC_YK_MOVE_PERIOD), "3");
    EXPECT_EQ(Doc()->m_movePeriod, 3.0);

    drv.Click(Mov(IDC_YK_MOVE_OFF));
    EXPECT_EQ(Shown(Mov(IDC_YK_MOVE_H)), "0");
    EXPECT_EQ(Shown(Mov(IDC_YK_MOVE_V)), "0");
    EXPECT_EQ(Shown(Mov(IDC_YK_MOVE_PERIOD)), "1");
    EXPECT_EQ(Checked(Mov(IDC_YK_MOVE_RANDOM)), BST_UNCHECKED);
    EXPECT_EQ(Doc()->m_moveHorizSpeed, 0.0);
    EXPECT_EQ(Doc()->m_moveVertSpeed, 0.0);
    EXPECT_EQ(Doc()->m_movePeriod, 1.0);
    EXPECT_EQ(Doc()->m_moveRandom, 0);
    EXPECT_TRUE(Enabled(Ctl(kModuleApplyId)));
}

// Apply sends the whole document with the completion check and disables itself, also when the
// send failed and the document stays modified.
TEST_F(YKUZ9Window, ApplySendsEverythingAndDisablesItself)
{
    ASSERT_NE(Reopen({}), nullptr);
    Pick(Sig(IDC_YK_LINK_B), "+0.0135");
    EXPECT_EQ(Apply(), Framed({"OUTP1:SYNT:STATE 1", "OUTP1:STAN HD1080_59I", "OUTP1:SAMP:SEL YCB422_10B",
                               "OUTP1:ALPH COPY_YG", "SENS1:CORR:MDEL:HOR 0.013468", "OUTP1:SYNT:CINEMA:COLOR RGB",
                               "OUTP1:SYNT:SIGN COLBAR_100P", "OUTP1:MOVE:RAND:STATE 0", "OUTP1:MOVE:PER 1.000000",
                               "OUTP1:MOVE:VERT 0.000000", "OUTP1:MOVE:HOR 0.000000"}));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Enabled(Ctl(kModuleApplyId)));

    Pick(Mov(IDC_YK_MOVE_PERIOD), "2");
    ASSERT_TRUE(Enabled(Ctl(kModuleApplyId)));
    Frame()->Disconnect();
    drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
    drv.Click(Ctl(kModuleApplyId));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(Enabled(Ctl(kModuleApplyId)));
}

// "Cancel" with something pending asks the window's question: Cancel keeps the window, No closes
// it without a line, Yes sends first; an error the module queued is reported as the send ends and
// the window still closes, the send being done.
TEST_F(YKUZ9Window, CancelAsksAndYesReportsTheModulesError)
{
    const std::string error = "-222,\"Data out of range\"";
    struct Row {
        int answer;
        bool closes;
        bool sends;
    } rows[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        ASSERT_NE(Reopen({}), nullptr);
        Pick(Mov(IDC_YK_MOVE_PERIOD), "2");
        if (row.sends) inst->PushError(error);
        drv.ExpectBox("Apply changes to YKUZ9?", row.answer, MB_ICONWARNING, MB_YESNOCANCEL);
        if (row.sends) drv.ExpectBox(("Command send error!\n" + error).c_str(), IDOK, MB_ICONERROR, MB_OK);
        inst->ClearLog();
        drv.Click(Ctl(kModuleCancelId));
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Doc() == nullptr, row.closes);
        const Lines sent = SettledLog();
        if (row.sends) {
            ASSERT_GE(sent.size(), 3u);
            EXPECT_EQ(sent.front(), "INST:SEL \"YKUZ9:3\"");
            EXPECT_EQ(Lines(sent.end() - 2, sent.end()), Lines({"*OPC?", "SYST:ERR?"}));
            EXPECT_NE(std::find(sent.begin(), sent.end(), "OUTP1:MOVE:PER 2.000000"), sent.end());
        } else {
            EXPECT_TRUE(sent.empty());
        }
        Close();
    }
}

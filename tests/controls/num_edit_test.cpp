#include <clocale>
#include <limits>
#include <string>

#include "controls_fixture.h"

class NumEditTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        CreateDialog();
    }
    CNumEdit& E() { return m_dlg->m_num; }
    CNumSpinCtrl& S() { return m_dlg->m_numSpin; }
    // The page's order: buddy, range, value, step.
    void SetupSpin(float min, float max, float value, float delta)
    {
        S().SetBuddy(&E());
        S().SetRange(min, max);
        S().SetPos(value);
        S().SetDelta(delta);
    }
};

// ---- the check of the text --------------------------------------------------------------------

struct CheckCase {
    const char* text;
    int result;
    float value;  // GetValue: the number, or the lower bound (10)
};

inline void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class NumCheckTest : public NumEditTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(NumCheckTest, TextJudged)
{
    const CheckCase& c = GetParam();
    E().SetRange(10.0f, 20000.0f);
    E().SetWindowText(c.text);
    EXPECT_EQ(E().CheckValue(), c.result) << '"' << c.text << '"';
    EXPECT_EQ(E().GetValue(), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumCheckTest,
    ::testing::Values(CheckCase{"12", 0, 12.0f}, CheckCase{" 12 ", 0, 12.0f}, CheckCase{"1e3", 0, 1000.0f},
                      CheckCase{"+15.5", 0, 15.5f}, CheckCase{"10", 0, 10.0f}, CheckCase{"20000", 0, 20000.0f},
                      CheckCase{"5", 1, 10.0f}, CheckCase{"20000.5", 1, 10.0f}, CheckCase{"-12", 1, 10.0f},
                      CheckCase{"1e50", 1, 10.0f}, CheckCase{"-", 3, 10.0f}, CheckCase{"+", 3, 10.0f},
                      CheckCase{"", 2, 10.0f}, CheckCase{"12abc", 2, 10.0f}, CheckCase{"1,5", 2, 10.0f},
                      CheckCase{"--5", 2, 10.0f}, CheckCase{"1e", 2, 10.0f},
                      // words and hexadecimal forms that the C library would take for numbers
                      CheckCase{"nan", 2, 10.0f}, CheckCase{"inf", 2, 10.0f}, CheckCase{"-infinity", 2, 10.0f},
                      CheckCase{"0x100", 2, 10.0f}, CheckCase{"0x1p4", 2, 10.0f}));

TEST_F(NumEditTest, BoxesOnlyWhenAskedAndNeverForALoneSign)
{
    E().SetRange(10.0f, 20.0f);
    E().SetWindowText("abc");
    EXPECT_EQ(E().CheckValue(), 2);  // no box by default
    E().m_bShowErrors = TRUE;
    m_drv->ExpectBox("Characters must be a number.\n", IDOK, MB_ICONERROR, MB_OK);
    EXPECT_EQ(E().GetValue(), 10.0f);
    E().SetWindowText("25");
    m_drv->ExpectBox("Given value is out of range.\n", IDOK, MB_ICONERROR, MB_OK);
    EXPECT_EQ(E().CheckValue(), 1);
    E().SetWindowText("-");
    EXPECT_EQ(E().CheckValue(), 3);
    EXPECT_EQ(m_drv->PendingBoxExpectations(), 0u);
    EXPECT_EQ(m_drv->Boxes().size(), 2u);
}

// ---- values and their format ------------------------------------------------------------------

TEST_F(NumEditTest, DecimalsOnlyGrow)
{
    struct {
        float value;
        const char* text;
    } steps[] = {
        {10.0f, "10"},
        {0.125f, "0.125"},
        {1.0f, "1.000"},
        {10.0f, "10.000"},
        {0.5f, "0.500"},
        // "%G" gives 1.23457E+06: nine characters after the point
        {1234567.0f, "1234567.000000000"},
        {2.0f, "2.000000000"},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(E().SetValue(s.value));
        EXPECT_STREQ(Text(&E()), s.text);
    }
}

TEST_F(NumEditTest, SetValueRefusesOutOfRangeAndNan)
{
    E().SetRange(10.0f, 20.0f);
    E().SetWindowText("15");
    EXPECT_FALSE(E().SetValue(9.5f));
    EXPECT_FALSE(E().SetValue(20.5f));
    EXPECT_FALSE(E().SetValue(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(E().SetValue(std::numeric_limits<float>::infinity()));
    EXPECT_STREQ(Text(&E()), "15");
    EXPECT_TRUE(E().SetValue(20.0f));
    EXPECT_STREQ(Text(&E()), "20");
}

// ---- the spin ---------------------------------------------------------------------------------

TEST_F(NumEditTest, BuddyShowsZeroOnlyInsideItsRange)
{
    S().SetBuddy(&E());
    EXPECT_STREQ(Text(&E()), "0");
    EXPECT_EQ(S().GetBuddy(), &E());

    CreateDialog();  // a fresh pair
    E().SetRange(10.0f, 20.0f);
    E().SetWindowText("12");
    S().SetBuddy(&E());
    EXPECT_STREQ(Text(&E()), "12");
}

struct SpinCase {
    const char* name;
    float min, max, value, delta;
    const char* typed;   // typed by the user after the setup (nullptr: nothing)
    const char* clicks;  // 'u' up, 'd' down, 'k' the Up key on the focused edit
    const char* text;
};

inline void PrintTo(const SpinCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumSpinTest : public NumEditTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(NumSpinTest, ClicksStepTheBuddy)
{
    const SpinCase& c = GetParam();
    SetupSpin(c.min, c.max, c.value, c.delta);
    if (c.typed) {
        m_drv->SetFocus(&E());
        m_drv->PressKey(VK_END);
        for (int i = 0; i < 10; ++i) m_drv->PressKey(VK_BACK);
        m_drv->TypeKeys(c.typed);
    }
    for (const char* p = c.clicks; *p; ++p) {
        if (*p == 'k') {
            m_drv->SetFocus(&E());
            m_drv->PressKey(VK_UP);
        } else {
            m_drv->ClickSpin(&S(), *p == 'u');
        }
    }
    EXPECT_STREQ(Text(&E()), c.text);
}

INSTANTIATE_TEST_SUITE_P(Steps, NumSpinTest,
                         ::testing::Values(
                             // one decimal kept once 19.5 was shown; the bound holds
                             SpinCase{"ClampsAtUpperBound", 10, 20, 19.5f, 0.5f, nullptr, "uu", "20.0"},
                             SpinCase{"WholeNumbersStayWhole", 10, 20, 19, 1, nullptr, "uu", "20"},
                             SpinCase{"DownStep", 10, 20, 19.5f, 0.5f, nullptr, "d", "19.0"},
                             SpinCase{"ClampsAtLowerBound", 10, 20, 10.5f, 0.5f, nullptr, "ddd", "10.0"},
                             // a typed value outside the range reads as the lower bound
                             SpinCase{"OutOfRangeTextStartsAtLowerBound", 10, 20000, 440, 0.5f, "5", "u", "10.5"},
                             SpinCase{"InvalidTextStartsAtLowerBound", 10, 20000, 440, 0.5f, "nan", "u", "10.5"},
                             SpinCase{"UpKeyOnBuddyIsAStep", 10, 20000, 440, 0.5f, nullptr, "kk", "441.0"}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

// The spin's own position only idles near 500: every click must still reach the value, far
// beyond the 500 steps the position has to either side.
TEST_F(NumEditTest, EveryClickStepsFarPastTheSpinsOwnRange)
{
    SetupSpin(-2000.0f, 2000.0f, 0.0f, 1.0f);
    EXPECT_EQ(S().GetPos32(), 500);
    for (int i = 0; i < 700; ++i) m_drv->ClickSpin(&S(), true);
    EXPECT_STREQ(Text(&E()), "700");
    for (int i = 0; i < 1400; ++i) m_drv->ClickSpin(&S(), false);
    EXPECT_STREQ(Text(&E()), "-700");
    int pos = S().GetPos32();
    EXPECT_GE(pos, 0);
    EXPECT_LE(pos, 1000);
}

// The user's locale may write decimals with a comma; the edit's text stays in the instrument's
// form whatever the process locale is.
TEST_F(NumEditTest, FormatsAndReadsInCLocaleUnderDecimalComma)
{
    std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not installed";
    SetupSpin(10.0f, 20000.0f, 440.5f, 0.5f);
    std::string shown = Text(&E()).GetString();
    m_drv->ClickSpin(&S(), true);
    std::string stepped = Text(&E()).GetString();
    E().SetWindowText("1,5");
    int comma = E().CheckValue();
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(shown, "440.5");
    EXPECT_EQ(stepped, "441.0");
    EXPECT_EQ(comma, 2);
}

#include "controls_fixture.h"

// ---- FieldInfo typing -------------------------------------------------------------------------

struct EntryCase {
    const char* name;
    int min, max;
    bool hex;
    const char* chars;
    int value;             // after the last character
    const char* accepted;  // '1' accepted, '0' refused, per character
};

inline void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(FieldEntryTest, TypedCharactersGiveValue)
{
    const EntryCase& c = GetParam();
    FieldInfo f(c.min, c.max, 1);
    std::string accepted;
    for (const char* p = c.chars; *p; ++p)
        accepted +=
            (c.hex ? f.EnterHexDigit(static_cast<unsigned char>(*p)) : f.EnterDigit(static_cast<unsigned char>(*p)))
                ? '1'
                : '0';
    EXPECT_EQ(f.GetValue(), c.value);
    EXPECT_EQ(accepted, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Entry, FieldEntryTest,
                         ::testing::Values(EntryCase{"DecimalRestartsAboveMax", 0, 23, false, "24", 4, "11"},
                                           EntryCase{"DecimalLeadingZerosKept", 0, 23, false, "00000019", 19,
                                                     "11111111"},
                                           EntryCase{"SignedMinusThenDigits", -23, 23, false, "-12", -12, "111"},
                                           EntryCase{"MinusTwiceIsPositive", -23, 23, false, "-1-", 1, "111"},
                                           EntryCase{"UnsignedRefusesMinus", 0, 23, false, "-7", 7, "01"},
                                           EntryCase{"MagnitudeAgainstMaxOnly", -23, 23, false, "-23", -23, "111"},
                                           EntryCase{"DecimalRefusesOthers", 0, 59, false, "5x a", 5, "1000"},
                                           EntryCase{"HexThreeDigits", 0, 1023, true, "3FF", 1023, "111"},
                                           EntryCase{"HexFourthDigitRefused", 0, 1023, true, "3ff4", 1023, "1110"},
                                           EntryCase{"HexFreshEntryAfterFourth", 0, 1023, true, "3ff45", 5, "11101"},
                                           EntryCase{"HexAboveMaxRestarts", 0, 1023, true, "7ff", 15, "111"},
                                           EntryCase{"HexRefusesOthers", 0, 1023, true, "g-", 0, "00"}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(FieldInfoTest, StepsWrapAndSetValueChecksRange)
{
    FieldInfo f(-23, 23, 1);
    f.SetValue(23);
    f.Increment();
    EXPECT_EQ(f.GetValue(), -23);
    f.Decrement();
    EXPECT_EQ(f.GetValue(), 23);
    f.SetValue(24);  // outside: ignored
    EXPECT_EQ(f.GetValue(), 23);
    f.SetValue(-24);
    EXPECT_EQ(f.GetValue(), 23);

    // a step clears the typed digits, so the next digit starts a fresh entry
    FieldInfo m(0, 59, 1);
    m.EnterDigit('1');
    m.Increment();
    m.EnterDigit('5');
    EXPECT_EQ(m.GetValue(), 5);

    // a raw value far outside the range still steps without overflow
    FieldInfo w(0, 1023, 1);
    w.SetValueRaw(2147483647);
    w.Increment();
    EXPECT_EQ(w.GetValue(), 0);
    w.SetValueRaw(-2147483647 - 1);
    w.Decrement();
    EXPECT_EQ(w.GetValue(), 1023);
}

// ---- the base control: fields, separators, selection, clicks ----------------------------------

namespace {

// The base class is abstract; this is the smallest control made of it.
class TwoFields : public CXJMultiFieldEdit {};

}  // namespace

class MultiFieldTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        CreateDialog();
        ASSERT_TRUE(m_edit.SubclassDlgItem(IDC_PLAIN, m_dlg.get()));
        m_edit.SetFields({"12", "34"}, {" : "});
    }
    void TearDown() override
    {
        m_edit.UnsubclassWindow();
        ControlsTest::TearDown();
    }
    // Current field after a click on the given column of the single-line edit.
    int FieldAfterClickAt(int column)
    {
        CPoint pt = m_edit.PosFromChar(static_cast<UINT>(column));
        m_drv->ClickAt(&m_edit, pt);
        return m_edit.GetCurrentField();
    }
    TwoFields m_edit;
};

TEST_F(MultiFieldTest, JoinsFieldsAndSelectsByPosition)
{
    EXPECT_STREQ(Text(&m_edit), "12 : 34");
    ASSERT_EQ(m_edit.m_positions.size(), 2u);
    EXPECT_EQ(m_edit.m_positions[0], std::make_pair(0, 2));
    EXPECT_EQ(m_edit.m_positions[1], std::make_pair(5, 7));
    EXPECT_TRUE(m_edit.SelectField(1));
    EXPECT_EQ(Sel(&m_edit), std::make_pair(5, 7));
    EXPECT_FALSE(m_edit.SelectField(2));
    EXPECT_EQ(m_edit.GetCurrentField(), 1);

    // a longer text is cut to its field's width; a short list changes nothing
    EXPECT_TRUE(m_edit.SetFieldTexts({"987", "6"}));
    EXPECT_STREQ(Text(&m_edit), "98 : 6");
    EXPECT_FALSE(m_edit.SetFieldTexts({"55"}));
    EXPECT_STREQ(Text(&m_edit), "98 : 6");
}

TEST_F(MultiFieldTest, KeysCycleAndNeverEditTheText)
{
    Keys(&m_edit, "{Right}");
    EXPECT_EQ(m_edit.GetCurrentField(), 1);
    Keys(&m_edit, "{Right}");
    EXPECT_EQ(m_edit.GetCurrentField(), 0);
    Keys(&m_edit, "{Left}");
    EXPECT_EQ(m_edit.GetCurrentField(), 1);
    EXPECT_EQ(Sel(&m_edit), std::make_pair(5, 7));
    m_drv->PressKey(VK_HOME);
    m_drv->PressKey(VK_DELETE);
    EXPECT_STREQ(Text(&m_edit), "12 : 34");
    EXPECT_EQ(Sel(&m_edit), std::make_pair(5, 7));
}

TEST_F(MultiFieldTest, ClickOnSeparatorPicksNearField)
{
    // "12 : 34": the column right after field 0 still belongs to it, the rest of the gap to the
    // next field
    const int expected[] = {0, 0, 0, 1, 1, 1, 1, 1};
    for (int column = 0; column <= 7; ++column) {
        EXPECT_EQ(FieldAfterClickAt(column), expected[column]) << "column " << column;
        EXPECT_TRUE(m_edit.IsCaretHidden());
    }
}

// Created as a window by the program (not attached to a template edit), the control drops
// automatic horizontal scrolling, so its text never slides under a field's selection.
TEST_F(ControlsTest, CreatedControlLosesAutoHScroll)
{
    CreateDialog();
    CTimeOffsetCtrl ctl;
    ASSERT_TRUE(
        ctl.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), m_dlg.get(), 2000));
    EXPECT_EQ(ctl.GetStyle() & ES_AUTOHSCROLL, 0u);
    ctl.SetTime("1,2,3");
    EXPECT_STREQ(Text(&ctl), "  1 : 02 : 03");
    ctl.DestroyWindow();
}

// ---- the page's keyboard ----------------------------------------------------------------------

// In a dialog, Tab and Shift+Tab belong to the dialog: they leave a multi-field control for the
// next or previous control, as from any edit; the arrows still move between its fields.
TEST_F(ControlsTest, TabLeavesAMultiFieldControlAndArrowsMoveBetweenItsFields)
{
    g_ancPayloadWordCount = 3;  // restored by the fixture
    CreateDialog();
    m_dlg->m_time.SetTime("1,2");
    m_dlg->m_timeFrame.SetTime("1,2,3,4");
    const int words[3] = {1, 2, 3};
    m_dlg->m_payload.SetWords(words);
    const struct {
        int control, next;
    } cases[] = {{IDC_TIME, IDC_TIME_OFFSET}, {IDC_TIME_FRAME, IDC_PAYLOAD}, {IDC_PAYLOAD, IDC_NUM}};
    for (const auto& c : cases) {
        auto* ctl = dynamic_cast<CXJMultiFieldEdit*>(m_dlg->GetDlgItem(c.control));
        ASSERT_NE(ctl, nullptr) << c.control;
        m_drv->SetFocus(ctl);
        m_drv->PressKey(VK_RIGHT);
        EXPECT_EQ(ctl->GetCurrentField(), 1) << c.control;
        m_drv->PressKey(VK_TAB);
        EXPECT_EQ(CWnd::GetFocus(), m_dlg->GetDlgItem(c.next)) << c.control;
        EXPECT_EQ(ctl->GetCurrentField(), 1) << c.control;
        m_drv->PressKey(VK_TAB, true);
        EXPECT_EQ(CWnd::GetFocus(), ctl) << c.control;
        m_drv->PressKey(VK_LEFT);
        EXPECT_EQ(ctl->GetCurrentField(), 0) << c.control;
    }
}

// Outside a dialog nothing takes Tab from the control: Tab and Shift+Tab move between its fields.
TEST_F(ControlsTest, OutsideADialogTabMovesBetweenFields)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CTimeOffsetCtrl ctl;
    ASSERT_TRUE(ctl.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), &host, 2000));
    ctl.SetTime("1,2,3");
    m_drv->SetFocus(&ctl);
    m_drv->PressKey(VK_TAB);
    EXPECT_EQ(ctl.GetCurrentField(), 1);
    m_drv->PressKey(VK_TAB, true);
    m_drv->PressKey(VK_TAB, true);
    EXPECT_EQ(ctl.GetCurrentField(), 2);
    EXPECT_EQ(CWnd::GetFocus(), &ctl);
    ctl.DestroyWindow();
    host.DestroyWindow();
}

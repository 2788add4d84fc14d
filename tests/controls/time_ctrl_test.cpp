/*
 * Checks the time controls without a Qt window: loading a time text, typing key sequences, and
 * what the surrounding dialog is told. Two parameterised suites compare text, selection and the
 * four stored values, with the typing cases taken from the table shared with the Qt test. The
 * single tests after them look at the dialog's trace, the modified flag and the focus. SetTime
 * comes first in nearly all of them, since it creates the field records that keys work on; one
 * test leaves it out on purpose.
 */
#include "time_cases.h"

// ---- SetTime ----------------------------------------------------------------------------------

struct SetTimeCase {
    int control;  // IDC_TIME, IDC_TIME_OFFSET or IDC_TIME_FRAME
    const char* input;
    const char* text;
    // All four values are compared, also those the control has no field for: IDC_TIME loaded with
    // "1,2,3,4" shows only "  1 : 02" but stores 3 and 4 as well.
    TimeValues values;
};

inline void PrintTo(const SetTimeCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

class TimeSetTest : public ControlsTest, public ::testing::WithParamInterface<SetTimeCase> {};

TEST_P(TimeSetTest, LoadsTextValuesAndSelectsHours)
{
    const SetTimeCase& c = GetParam();
    CreateDialog();
    CTimeCtrl* ctl = TimeControlOf(*m_dlg, c.control);
    // Set beforehand so that the check below proves that SetTime clears the flag, not just that it
    // was never set.
    ctl->m_bModified = TRUE;
    ctl->SetTime(c.input);
    EXPECT_STREQ(Text(ctl), c.text);
    EXPECT_EQ(ctl->m_hours, c.values.h);
    EXPECT_EQ(ctl->m_minutes, c.values.m);
    EXPECT_EQ(ctl->m_seconds, c.values.s);
    EXPECT_EQ(ctl->m_frames, c.values.f);
    EXPECT_FALSE(ctl->m_bModified);
    EXPECT_EQ(ctl->GetCurrentField(), 0);
    EXPECT_EQ(Sel(ctl), std::make_pair(0, 3));  // hours with their sign column
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TimeSetTest,
    ::testing::Values(SetTimeCase{IDC_TIME_FRAME, "1,2,3,4", "  1 : 02 : 03 : 04", {1, 2, 3, 4}},
                      SetTimeCase{IDC_TIME_FRAME, "12,5,30,12", " 12 : 05 : 30 : 12", {12, 5, 30, 12}},
                      SetTimeCase{IDC_TIME_FRAME, "0,0,0,0", " 00 : 00 : 00 : 00", {0, 0, 0, 0}},
                      SetTimeCase{IDC_TIME_FRAME, "-5,0,0,0", " -5 : 00 : 00 : 00", {-5, 0, 0, 0}},
                      SetTimeCase{IDC_TIME_FRAME, "-23,59,9,29", "-23 : 59 : 09 : 29", {-23, 59, 9, 29}},
                      // the pages' own "%2d,%2d,%2d,%2d" form, and more than four values
                      SetTimeCase{IDC_TIME_FRAME, " 1, 2, 3, 4, 5, 6", "  1 : 02 : 03 : 04", {1, 2, 3, 4}},
                      SetTimeCase{IDC_TIME_FRAME, "7", "  7 : 00 : 00 : 00", {7, 0, 0, 0}},
                      SetTimeCase{IDC_TIME_FRAME, "", " 00 : 00 : 00 : 00", {0, 0, 0, 0}},
                      SetTimeCase{IDC_TIME_FRAME, "x,5", " 00 : 05 : 00 : 00", {0, 5, 0, 0}},
                      // fields a control does not show are still stored
                      SetTimeCase{IDC_TIME, "1,2,3,4", "  1 : 02", {1, 2, 3, 4}},
                      SetTimeCase{IDC_TIME_OFFSET, "12,34,56", " 12 : 34 : 56", {12, 34, 56, 0}}));

// ---- typing -----------------------------------------------------------------------------------

class TimeKeysTest : public ControlsTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(TimeKeysTest, KeysGiveTextSelectionAndValues)
{
    const KeysCase& c = GetParam();
    CreateDialog();
    CTimeCtrl* ctl = TimeControlOf(*m_dlg, c.control);
    ctl->SetTime(c.initial);
    // The frames record is made by SetTime, so its maximum can be changed only after the load.
    if (c.frameMax) ctl->m_pFramesField->SetMax(c.frameMax);
    m_dlg->m_trace.clear();
    Keys(ctl, c.keys);
    EXPECT_STREQ(Text(ctl), c.text);
    EXPECT_EQ(Sel(ctl), c.sel);
    EXPECT_EQ(ctl->m_hours, c.values.h);
    EXPECT_EQ(ctl->m_minutes, c.values.m);
    EXPECT_EQ(ctl->m_seconds, c.values.s);
    EXPECT_EQ(ctl->m_frames, c.values.f);
}

INSTANTIATE_TEST_SUITE_P(Sequences, TimeKeysTest, ::testing::ValuesIn(TimeKeyCases()),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

// ---- what a page sees -------------------------------------------------------------------------

TEST_F(ControlsTest, PageTakesUserEditsButNotLoads)
{
    CreateDialog();
    m_dlg->m_trace.clear();
    m_dlg->m_timeFrame.SetTime("1,2,3,4");
    // The digit replaces hours 1 with 5 and Up makes it 6, which the trace shows as Um5 and Um6.
    Keys(&m_dlg->m_timeFrame, "5{Up}");
    m_dlg->m_timeFrame.SetTime("7,0,0,0");
    // load: not an edit; '5' and Up: edits, taken with the value; load again: not an edit
    EXPECT_EQ(m_dlg->m_trace, "U C Um5 C Um6 C U C ");
}

TEST_F(ControlsTest, RefusedKeyStillMarksModified)
{
    CreateDialog();
    m_dlg->m_timeOffset.SetTime("5,6,7");
    // The offset control's hours are unsigned, so '-' is refused and the key counter stays at 0.
    // The control is marked modified all the same.
    Keys(&m_dlg->m_timeOffset, "-");
    EXPECT_TRUE(m_dlg->m_timeOffset.m_bModified);
    EXPECT_EQ(m_dlg->m_timeOffset.m_hoursTyped, 0);
}

// A control that was never loaded has no fields: keys must neither crash nor mark it modified,
// and its destruction must not free records it never made.
TEST_F(ControlsTest, TimeControlBeforeSetTimeIgnoresKeys)
{
    CreateDialog();
    m_dlg->m_trace.clear();
    // The script has digits, arrows, both deleting keys and the minus sign, so each kind of key
    // meets the missing field records.
    Keys(&m_dlg->m_timeFrame, "12{Up}{Down}{Del}{BS}{Right}{Left}-");
    EXPECT_STREQ(Text(&m_dlg->m_timeFrame), "");
    EXPECT_FALSE(m_dlg->m_timeFrame.m_bModified);
    EXPECT_EQ(m_dlg->m_trace, "");
    EXPECT_EQ(m_dlg->m_timeFrame.m_pHoursField, nullptr);
}

TEST_F(ControlsTest, PageReplacesHoursRecord)
{
    CreateDialog();
    CTimeCtrl& ctl = m_dlg->m_time;
    ctl.SetTime("-5,30");
    // the recurring schedule allows no negative offset: the page swaps in 0..23
    ctl.m_pHoursField = std::make_unique<FieldInfo>(0, 23, 1);
    // The value is stored apart from its range record, so swapping the record would leave -5
    // outside 0..23. Whoever swaps the record must also reset the value and rewrite the text.
    ctl.m_hours = 0;
    ctl.UpdateText();
    EXPECT_STREQ(Text(&ctl), "  0 : 30");
    // With a minimum of 0 the minus sign is refused, and Down from 0 wraps to the new maximum of
    // 23.
    Keys(&ctl, "-{Down}");
    EXPECT_EQ(ctl.m_hours, 23);
    EXPECT_STREQ(Text(&ctl), " 23 : 30");
}

TEST_F(ControlsTest, FocusSelectsCurrentFieldAndHidesCaret)
{
    CreateDialog();
    CTimeFrameOffsetCtrl& ctl = m_dlg->m_timeFrame;
    ctl.SetTime("1,2,3,4");
    // Two steps right from the hours reach the seconds, characters 11 to 13. The selection after
    // the focus has gone and come back shows that the current field is remembered.
    Keys(&ctl, "{Right}{Right}");
    m_drv->SetFocus(m_dlg->GetDlgItem(IDC_PLAIN));
    m_drv->SetFocus(&ctl);
    EXPECT_EQ(Sel(&ctl), std::make_pair(11, 13));
    EXPECT_TRUE(ctl.IsCaretHidden());
}

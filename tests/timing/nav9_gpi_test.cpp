// The NAV9 GPI window: the read, the radios, the lines Apply sends and the question on closing.
#include "editor/timing/NAV9SetupRes.h"
#include "tests/timing/nav9_fixture.h"

namespace {
// Gives false for a null control or one that is not a button, so a wrong id fails an EXPECT_TRUE
// instead of crashing the test.
BOOL Checked(CWnd* radio)
{
    auto* button = dynamic_cast<CButton*>(radio);
    return button && button->GetCheck() == BST_CHECKED;
}
}  // namespace

TEST_F(NAV9GpiTest, ReadsTheThreeSettingsAndAppliesOnlyTheChangedOnes)
{
    // The slot 0 in each entry is only a filler: Start overwrites it with kNAV9Slot before the
    // instrument gets the state.
    Start({{0, "SOUR:GPI:INP", "REACQ_SAT"}, {0, "SOUR:GPI:OUTP1", "LOCK_LOSS"}, {0, "SOUR:GPI:OUTP2", "ALARM_TIME"}});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(inst->Log(), Selected({"SOUR:GPI:INP?", "SOUR:GPI:OUTP1?", "SOUR:GPI:OUTP2?"}));
    EXPECT_TRUE(Checked(PageCtl(0, 1546)));  // "Reacquire Position"
    EXPECT_TRUE(Checked(PageCtl(0, 1978)));  // "Loss of Lock"
    EXPECT_TRUE(Checked(PageCtl(0, 1987)));  // "Alarm Time"
    EXPECT_FALSE(ApplyEnabled());

    // The rows share one open window and build on each other: each Apply leaves the settings from
    // which the next row starts, so their order matters. In the second row output 1 (1977) is
    // clicked before the input (1709), yet the input's line comes first: the sending order is
    // fixed, not the click order.
    const struct {
        const char* what;
        std::vector<int> radios;
        std::vector<std::string> lines;
    } edits[] = {
        {"output 2 alone", {1986}, {"SOUR:GPI:OUTP2 SIG_WARN"}},
        {"input and output 1, in that order", {1977, 1709}, {"SOUR:GPI:INP JAM", "SOUR:GPI:OUTP1 NONE"}},
        {"the genlock alarms", {1981, 1989}, {"SOUR:GPI:OUTP1 NEAR_LLOSS", "SOUR:GPI:OUTP2 NO_GENLOCK"}},
        {"the other inputs", {1547}, {"SOUR:GPI:INP RESET_COUNT"}},
    };
    for (const auto& e : edits) {
        for (int id : e.radios) drv.Click(PageCtl(0, id));
        EXPECT_TRUE(ApplyEnabled()) << e.what;
        EXPECT_EQ(ApplyLines(), Selected(e.lines)) << e.what;
        EXPECT_FALSE(ApplyEnabled()) << e.what;
        EXPECT_FALSE(Doc()->IsModified()) << e.what;
    }
    // Asks the instrument for what it holds, not for what was sent; the value dates from the third
    // row, as the fourth touches only the input.
    EXPECT_EQ(inst->State(kNAV9Slot, "SOUR:GPI:OUTP2"), "NO_GENLOCK");
}

TEST_F(NAV9GpiTest, RepliesOutsideTheListsShowTheLastChoice)
{
    Start();
    // The replies must be scripted before Open, which does the read.
    inst->ScriptReply(rk950sim::Match::Line("SOUR:GPI:INP?"), "JAM");
    inst->ScriptReply(rk950sim::Match::Line("SOUR:GPI:OUTP1?"), "SOMETHING_NEW");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Doc()->m_gpiInput, 3);
    EXPECT_EQ(Doc()->m_gpiOutput1, 5);
    EXPECT_TRUE(Checked(PageCtl(0, 1709)));  // "Jam Sync"
    EXPECT_TRUE(Checked(PageCtl(0, 1982)));  // "No Genlock Detected"

    // A code beyond the list goes out as the last keyword.
    Doc()->SetGpiOutput1(7);
    // The 7 differs from the 5 held since the read, so a line goes out although both stand for the
    // same keyword.
    EXPECT_EQ(ApplyLines(), Selected({"SOUR:GPI:OUTP1 NO_GENLOCK"}));
}

TEST_F(NAV9GpiTest, OlderHardwareOffersNoGenlockAlarmsButShowsTheOneSet)
{
    Start({{0, "SOUR:GPI:OUTP2", "NO_GENLOCK"}}, "1.2");
    ASSERT_NE(Open(), nullptr);
    // The first two ids belong to output 1, the last two to output 2.
    for (int id : {1981, 1982, 1988, 1989}) EXPECT_FALSE(PageCtl(0, id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(Checked(PageCtl(0, 1989)));
    drv.Click(PageCtl(0, 1985));
    EXPECT_EQ(ApplyLines(), Selected({"SOUR:GPI:OUTP2 LOCK_LOSS"}));
}

// A send that fails keeps Apply enabled and every setting pending: once the link is back, the
// next Apply sends them.
TEST_F(NAV9GpiTest, ApplyAfterAFailedSendSendsThePendingSettingsAgain)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    drv.Click(PageCtl(0, 1709));  // "Jam Sync"
    drv.Click(PageCtl(0, 1986));  // output 2 "Signal Warning"
    Frame()->Disconnect();
    drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
    // Drops the lines of the opening read, so that an empty log below proves that nothing of this
    // Apply arrived.
    inst->ClearLog();
    drv.Click(Ctl(kModuleApplyId));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_TRUE(inst->Log().empty());
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_TRUE(Doc()->IsModified());

    ASSERT_TRUE(Frame()->Connect());
    // No radio is clicked again: both lines come from the edits made before the link was lost.
    EXPECT_EQ(ApplyLines(), Selected({"SOUR:GPI:INP JAM", "SOUR:GPI:OUTP2 SIG_WARN"}));
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(NAV9GpiTest, OkAsksBeforeSendingAndCancelDropsTheChanges)
{
    Start();
    ASSERT_NE(Open(), nullptr);
    drv.Click(PageCtl(0, 1547));
    inst->ClearLog();
    drv.ExpectBox("Apply changes to NAV9 GPI?", IDYES, MB_ICONWARNING);
    drv.Click(Ctl(kModuleOkId));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(SettledLog(), Selected({"SOUR:GPI:INP RESET_COUNT"}));

    ASSERT_NE(Open(), nullptr);
    drv.Click(PageCtl(0, 1634));
    inst->ClearLog();
    drv.Click(Ctl(kModuleCancelId));  // no question
    EXPECT_EQ(Doc(), nullptr);
    // Not even the selection goes out, unlike an Apply without changes, which would log
    // Selected({}).
    EXPECT_EQ(SettledLog(), std::vector<std::string>{});
}

// Pictures of the JQB9 and YJQB9 windows on each of their tabs, drawn offscreen by the Qt
// presentation and checked for cut-off texts and overlaps (saved next to the test executable).
#include "digital_fixture.h"
#include "tests/support/presented_fixture.h"

namespace {

using JQB9ScreenshotTest = Presented<JQB9Test>;
using YJQB9ScreenshotTest = Presented<YJQB9Test>;

TEST_F(JQB9ScreenshotTest, EveryTabOfTheJQB9Window)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:TEXT:STAT", "1"), Jqb9("OUTP1:CIRC:STAT", "1")}}), nullptr);
    ScreenshotEveryTab(*this, View(), RK_SCREENSHOT_DIR, "jqb9");
}

TEST_F(YJQB9ScreenshotTest, EveryTabOfTheYJQB9Window)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:TIMEC:SOUR", "TOD"), Yjqb9("OUTP1:TIMEC:OFFS", "-1,2,3,4")}}),
              nullptr);
    ScreenshotEveryTab(*this, View(), RK_SCREENSHOT_DIR, "yjqb9");
}

}  // namespace

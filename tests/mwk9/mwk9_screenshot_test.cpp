// Pictures of the MWK9 and MZWK9 windows on each of their tabs, drawn offscreen by the Qt
// presentation and checked for cut-off texts and overlaps (saved next to the test executable).
#include "mwk9_fixture.h"
#include "tests/support/presented_fixture.h"

namespace {

using MWK9ScreenshotTest = Presented<MWK9Test>;
using MZWK9ScreenshotTest = Presented<MZWK9Test>;

// The overlay groups switched on so that their controls are drawn enabled.
const std::vector<std::pair<const char*, const char*>> kOverlaysOn = {
    {"OUTP1:TEXT:STAT", "1"}, {"OUTP1:CIRC:STAT", "1"}, {"OUTP1:LOGO:STAT", "1"}};

TEST_F(MWK9ScreenshotTest, EveryTabOfTheMWK9Window)
{
    ASSERT_NE(OpenWith(kOverlaysOn), nullptr);
    ScreenshotEveryTab(*this, View(), RK_SCREENSHOT_DIR, "mwk9");
}

TEST_F(MZWK9ScreenshotTest, EveryTabOfTheMZWK9Window)
{
    ASSERT_NE(OpenWith(kOverlaysOn), nullptr);
    ScreenshotEveryTab(*this, View(), RK_SCREENSHOT_DIR, "mzwk9");
}

}  // namespace

// Pictures of the MWK9 and MZWK9 windows on each of their tabs, drawn offscreen by the Qt
// presentation and checked for cut-off texts and overlaps (saved next to the test executable).
#include "mwk9_fixture.h"
#include "tests/support/overlay_widest.h"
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

// Every numeric field of the Overlay page at its widest legal value, as the user types it.
using MWK9WidestOverlay = WidestOverlayTest<MWK9Test, 41, 60>;
using MZWK9WidestOverlay = WidestOverlayTest<MZWK9Test, 41, 60>;

TEST_F(MWK9WidestOverlay, EveryFieldShowsItsWidestValueWhole)
{
    ASSERT_NE(OpenWith(kOverlaysOn), nullptr);
    OverlayAtWidestValues(*this, View(), "mwk9_overlay_widest.png");
}

TEST_F(MZWK9WidestOverlay, EveryFieldShowsItsWidestValueWhole)
{
    ASSERT_NE(OpenWith(kOverlaysOn), nullptr);
    OverlayAtWidestValues(*this, View(), "mzwk9_overlay_widest.png");
}

}  // namespace

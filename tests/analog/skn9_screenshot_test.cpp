// Pictures of the SKN9 window on each of its tabs, drawn by the Qt presentation offscreen, for a
// person to look at (saved next to the test executable) and checked for cut-off or covered texts.
#include <string>

#include "tests/support/presented_fixture.h"
#include "skn9_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {

using SKN9ScreenshotTest = Presented<SKN9Test>;

TEST_F(SKN9ScreenshotTest, TheSKN9WindowOnEachTab)
{
    StartSKN9({}, {Skn9("INP:SOUR", "EXT"), Skn9("INP:SEL", "CW"), Skn9("INP:CWAV:FRAM", "14.985"),
                   Skn9("SOUR:CORR:MDEL:VERT", "-3"), Skn9("SOUR:CORR:MDEL:HOR", "1.2345"),
                   Skn9("INP:LLOS:ACT", "STA"), Skn9("OUTP1:SIGN", "BB_FREF"), Skn9("OUTP2:STAN", "HDSY"),
                   Skn9("OUTP3:STAN", "HD1080_59I"), Skn9("SENS1:CORR:MDEL:VERT", "12"),
                   Skn9("SENS3:CORR:MDEL:HOR", "-2.5")});
    CSKN9View* view = OpenSKN9();
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    ASSERT_NE(presentation->WidgetOf(frame), nullptr);

    const char* names[] = {"skn9_genlock.png", "skn9_output.png", "skn9_timing.png"};
    for (int tab = 0; tab < 3; ++tab) {
        drv.ChooseTab(&view->m_tab, tab);
        SettlePresentation();
        EXPECT_TRUE(CheckedScreenshot(frame, std::string(RK_SCREENSHOT_DIR) + "/" + names[tab]));
    }
}

}  // namespace

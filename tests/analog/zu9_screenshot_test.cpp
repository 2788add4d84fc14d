// Pictures of the ZU9 window on each of its tabs, drawn by the Qt presentation offscreen, for a
// person to look at (saved next to the test executable) and checked for cut-off or covered texts.
#include <string>

#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"
#include "zu9_fixture.h"

namespace {

using ZU9ScreenshotTest = Presented<ZU9Test>;

TEST_F(ZU9ScreenshotTest, TheZU9WindowOnEachTab)
{
    StartZU9({{"NAV9", 3, "", ""}},
             {Zu9("OUTP1:STAN", "HD1080_59I"), Zu9("OUTP2:STAN", "PAL"), Zu9("OUTP3:SIGN", "CB100PER"),
              Zu9("SENS1:CORR:MDEL:VERT", "-12"), Zu9("SENS2:CORR:MDEL:HOR", "-2.5"), Zu9("OUTP2:TIMEC:SOUR", "TOD"),
              Zu9("OUTP2:TIMEC:OFFS", "1,30,0,12"), Zu9("OUTP3:TIMEC:VIT1:STAT", "1"),
              Zu9("OUTP4:TIMEC:SOUR", "COUN")});
    CZU9View* view = OpenZU9();
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    ASSERT_NE(presentation->WidgetOf(frame), nullptr);

    const char* names[] = {"zu9_output.png", "zu9_timing.png", "zu9_timecode.png"};
    for (int tab = 0; tab < 3; ++tab) {
        drv.ChooseTab(&view->m_tab, tab);
        SettlePresentation();
        EXPECT_TRUE(CheckedScreenshot(frame, std::string(RK_SCREENSHOT_DIR) + "/" + names[tab]));
    }
}

}  // namespace

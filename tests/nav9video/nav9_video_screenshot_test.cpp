// Pictures of the NAV9 Video Output window on each of its tabs, drawn by the Qt presentation
// offscreen, for a person to look at (saved next to the test executable) and checked for cut-off
// or covered texts.
#include <string>

#include "nav9_video_fixture.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {

using NAV9VideoScreenshotTest = Presented<NAV9VideoTest>;

TEST_F(NAV9VideoScreenshotTest, TheVideoOutputWindowOnEachTab)
{
    Start({{3, "OUTP2:STAN", "PAL"},
           {3, "OUTP3:STAN", "HD1080_59I"},
           {3, "SENS1:CORR:MDEL:VERT", "-12"},
           {3, "SENS1:CORR:MDEL:HOR", "10.0185"},
           {3, "SENS3:CORR:MDEL:HOR:FIN", "-2.5"},
           {3, "OUTP1:TIMEC:SOUR", "TOD"},
           {3, "OUTP1:TIMEC:OFFS", "-1,2,3,4"},
           {3, "OUTP2:TIMEC:VIT2:STAT", "1"},
           {3, "OUTP2:TIMEC:VIT1:LIN", "19"},
           {3, "OUTP2:TIMEC:VIT2:LIN", "21"},
           {3, "OUTP4:LTC2:SOUR", "PCOU"},
           {3, "OUTP4:LTC2:TYPE", "D30_FPS"},
           {3, "OUTP4:LTC3:LEV", "4.5"},
           {3, "OUTP4:LTC4:MDEL", "-20.83"}});
    CNAV9VideoView* view = Open();
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    ASSERT_NE(presentation->WidgetOf(frame), nullptr);

    const char* names[] = {"nav9video_output.png", "nav9video_timing.png", "nav9video_timecode.png",
                           "nav9video_ltc.png"};
    for (int tab = 0; tab < 4; ++tab) {
        drv.ChooseTab(&view->m_tab, tab);
        SettlePresentation();
        EXPECT_TRUE(CheckedScreenshot(frame, std::string(RK_SCREENSHOT_DIR) + "/" + names[tab]));
    }
}

}  // namespace

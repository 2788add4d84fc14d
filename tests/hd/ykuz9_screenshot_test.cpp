// Pictures of the YKUZ9 window on both tabs, drawn by the Qt presentation offscreen, for a
// person to look at (saved next to the test executable) and checked for cut-off or covered texts.
#include <string>

#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"
#include "ykuz9_fixture.h"

namespace {
using YKUZ9ScreenshotTest = Presented<YKUZ9Test>;

TEST_F(YKUZ9ScreenshotTest, TheYKUZ9WindowOnEachTab)
{
    Start({Y("OUTP1:STAN", "TK1556_17SF"), Y("OUTP1:SAMP:SEL", "XYZ444_2K"), Y("OUTP1:SYNT:CINEMA:COLOR", "PROJ"),
           Y("OUTP1:SYNT:CINEMA:PROJECTOR", "5"), Y("OUTP1:SYNT:CINE:GRAD:VERT", "1200"),
           Y("SENS1:CORR:MDEL:HOR", "-0.13468"), Y("OUTP1:MOVE:HOR", "-8"), Y("OUTP1:MOVE:PER", "4"),
           Y("OUTP1:MOVE:RAND:STATE", "1")});
    CYKUZ9View* view = Open();
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    ASSERT_NE(presentation->WidgetOf(frame), nullptr);

    const char* names[] = {"ykuz9_signal.png", "ykuz9_moving_picture.png"};
    for (int tab = 0; tab < 2; ++tab) {
        ShowPage(tab);
        SettlePresentation();
        EXPECT_TRUE(CheckedScreenshot(frame, std::string(RK_SCREENSHOT_DIR) + "/" + names[tab]));
    }
}
}  // namespace

// Pictures of the NXP9 window on each of its tabs, drawn by the Qt presentation offscreen, for a
// person to look at (saved next to the test executable) and checked for cut-off or covered texts.
#include <string>

#include "nxp9_fixture.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {

using NXP9ScreenshotTest = Presented<NXP9Test>;

TEST_F(NXP9ScreenshotTest, TheNXP9WindowOnEachTab)
{
    // The longest list texts of each page are shown.
    StartNXP9({Nxp9("OUTP3:APL:MOD", "APL_BOUNCE"), Nxp9("OUTP3:TEXT:STAT", "1"), Nxp9("OUTP3:OVER:BLIN:STAT", "1"),
               Nxp9("OUTP3:TEXT:DATA", "\"STUDIO 4 CAMERA 2\""), Nxp9("OUTP4:STAN", "PAL"),
               Nxp9("OUTP4:SIGN", "CB100_OR"), Nxp9("OUTP1:SIGN", "BB_FREF"), Nxp9("OUTP2:STAN", "NTSC_NSU"),
               Nxp9("OUTP2:SIGN", "BLANKING")});
    CNXP9View* view = OpenNXP9();
    ASSERT_NE(view, nullptr);
    Pick(Signal(IDC_NXP9_FOLDER), "MULTIBURST");
    CWnd* frame = view->GetParentFrame();
    ASSERT_NE(presentation->WidgetOf(frame), nullptr);

    const char* names[] = {"nxp9_signal.png", "nxp9_bars.png", "nxp9_black.png", "nxp9_timing.png"};
    for (int tab = 0; tab < view->PageCount(); ++tab) {
        drv.ChooseTab(&view->m_tab, tab);
        SettlePresentation();
        EXPECT_TRUE(CheckedScreenshot(frame, std::string(RK_SCREENSHOT_DIR) + "/" + names[tab]));
    }
}

}  // namespace

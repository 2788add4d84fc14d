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

// The Timing page with the widest values a user may type: a whole line's offset, to the last
// sample period, on an NTSC (output 1) and a PAL output (output 2), and the fine offset's lower
// end. Each is taken as typed (no box) and shows whole, its minus sign clear of the field's frame.
class SKN9WidestValues : public Presented<SKN9Test> {
public:
    SKN9WidestValues()
    {
        subnet = "127.0.54.";
        hostFirst = 1;
        hostLast = 20;
    }
};

TEST_F(SKN9WidestValues, TheTimingPageShowsTheWidestOffsetsWhole)
{
    StartSKN9({}, {Skn9("OUTP1:STAN", "NTSC"), Skn9("OUTP2:STAN", "PAL"), Skn9("OUTP3:STAN", "HD1080_50I")});
    CSKN9View* view = OpenSKN9();
    ASSERT_NE(view, nullptr);
    drv.ChooseTab(&view->m_tab, 2);
    const struct {
        int id;
        const char* typed;
    } entries[] = {
        {kSKN9TimingRows[0].coarse, "-63.5370"},
        {kSKN9TimingRows[0].fine, "-10.00"},
        {kSKN9TimingRows[1].coarse, "-63.9815"},
        {kSKN9TimingRows[1].fine, "-10.00"},
    };
    for (const auto& e : entries) Retype(Timing(e.id), e.typed);
    drv.SetFocus(Timing(kSKN9TimingRows[2].lines));  // each field rewritten as it is left
    SettlePresentation();
    for (const auto& e : entries) EXPECT_EQ(Text(Timing(e.id)), e.typed);
    EXPECT_TRUE(CheckedScreenshot(view->GetParentFrame(), std::string(RK_SCREENSHOT_DIR) + "/skn9_timing_widest.png"));
}

}  // namespace

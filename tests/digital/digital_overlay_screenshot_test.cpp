// Pictures of the Overlay page of the JQB9 and YJQB9 windows, drawn offscreen by the Qt
// presentation and checked for cut-off texts and overlaps: every group switched on with the
// longest ID text, and every group switched off.
#include <string>

#include "digital_fixture.h"
#include "editor/digital/DigitalOverlayPage.h"
#include "tests/support/overlay_widest.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {

constexpr int kOverlayTab = 2;

template <class Base>
class OverlayPictures : public Presented<Base> {
public:
    OverlayPictures()
    {
        this->hostFirst = 140;
        this->hostLast = 159;
    }
    void Picture(const char* name)
    {
        CDigitalGeneratorView* view = this->View();
        ASSERT_NE(view, nullptr);
        this->drv.ChooseTab(&view->m_tab, kOverlayTab);
        SettlePresentation();
        EXPECT_TRUE(CheckedScreenshot(view->GetParentFrame(), std::string(RK_SCREENSHOT_DIR) + "/" + name + ".png"));
    }
};

using JQB9OverlayPictures = OverlayPictures<JQB9Test>;
using YJQB9OverlayPictures = OverlayPictures<YJQB9Test>;

// An ID text of the longest length the page takes.
const std::string kLongestText = "RK950 STUDIO 4 - CAMERA 2 - LINE 17 - 1080i 59.94 - REF BLACK 01";
static_assert(sizeof("RK950 STUDIO 4 - CAMERA 2 - LINE 17 - 1080i 59.94 - REF BLACK 01") - 1 == kDigitalIdTextMax);

TEST_F(JQB9OverlayPictures, EveryGroupOnAndOff)
{
    const std::string text = "\"" + kLongestText + "\"";
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:TEXT:STAT", "1"), Jqb9("OUTP1:CIRC:STAT", "1"),
                                    Jqb9("OUTP1:TEXT:DATA", text.c_str()), Jqb9("OUTP1:OVER:BLIN:STAT", "1")}}),
              nullptr);
    Picture("jqb9_overlay_on");
    drv.CloseWindow(View()->GetParentFrame());
    inst->SetState(1, "OUTP1:LOGO:STAT", "0");
    inst->SetState(1, "OUTP1:TEXT:STAT", "0");
    inst->SetState(1, "OUTP1:CIRC:STAT", "0");
    ASSERT_NE(Open(), nullptr);
    Picture("jqb9_overlay_off");
}

TEST_F(YJQB9OverlayPictures, EveryGroupOn)
{
    const std::string text = "\"" + kLongestText + "\"";
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:TEXT:STAT", "1"), Yjqb9("OUTP1:CIRC:STAT", "1"),
                                    Yjqb9("OUTP1:TEXT:DATA", text.c_str())}}),
              nullptr);
    Picture("yjqb9_overlay_on");
}

// Every numeric field of the Overlay page at its widest legal value, as the user types it.
using JQB9WidestOverlay = WidestOverlayTest<JQB9Test, 21, 40>;
using YJQB9WidestOverlay = WidestOverlayTest<YJQB9Test, 21, 40>;

TEST_F(JQB9WidestOverlay, EveryFieldShowsItsWidestValueWhole)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:LOGO:STAT", "1"), Jqb9("OUTP1:TEXT:STAT", "1"),
                                    Jqb9("OUTP1:CIRC:STAT", "1")}}),
              nullptr);
    OverlayAtWidestValues(*this, View(), "jqb9_overlay_widest.png");
}

TEST_F(YJQB9WidestOverlay, EveryFieldShowsItsWidestValueWhole)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:LOGO:STAT", "1"), Yjqb9("OUTP1:TEXT:STAT", "1"),
                                    Yjqb9("OUTP1:CIRC:STAT", "1")}}),
              nullptr);
    OverlayAtWidestValues(*this, View(), "yjqb9_overlay_widest.png");
}

}  // namespace

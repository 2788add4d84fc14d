// Pictures of the MWK9 and MZWK9 windows on each of their tabs, drawn offscreen by the Qt
// presentation and checked for cut-off texts and overlaps (saved next to the test executable).
#include <string>

#include "mwk9_fixture.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {

template <class Fixture>
void EveryTab(Fixture& t, const char* prefix)
{
    CMWK9FamilyView* view = t.View();
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    for (int tab = 0; tab < view->m_tab.GetItemCount(); ++tab) {
        t.drv.ChooseTab(&view->m_tab, tab);
        SettlePresentation();
        std::string name = view->m_tab.GetItemText(tab).str();
        for (char& ch : name) {
            if (ch == ' ' || ch == '/') ch = '_';
        }
        EXPECT_TRUE(CheckedScreenshot(frame, std::string(RK_SCREENSHOT_DIR) + "/" + prefix + "_" + name + ".png"));
    }
}

using MWK9ScreenshotTest = Presented<MWK9Test>;
using MZWK9ScreenshotTest = Presented<MZWK9Test>;

// The overlay groups switched on so that their controls are drawn enabled.
const std::vector<std::pair<const char*, const char*>> kOverlaysOn = {
    {"OUTP1:TEXT:STAT", "1"}, {"OUTP1:CIRC:STAT", "1"}, {"OUTP1:LOGO:STAT", "1"}};

TEST_F(MWK9ScreenshotTest, EveryTabOfTheMWK9Window)
{
    ASSERT_NE(OpenWith(kOverlaysOn), nullptr);
    EveryTab(*this, "mwk9");
}

TEST_F(MZWK9ScreenshotTest, EveryTabOfTheMZWK9Window)
{
    ASSERT_NE(OpenWith(kOverlaysOn), nullptr);
    EveryTab(*this, "mzwk9");
}

}  // namespace

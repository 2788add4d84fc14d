// Pictures of the JQB9 and YJQB9 windows on each of their tabs, drawn offscreen by the Qt
// presentation and checked for cut-off texts and overlaps (saved next to the test executable).
#include <string>

#include "digital_fixture.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {

template <class Fixture>
void EveryTab(Fixture& t, const char* prefix)
{
    CDigitalGeneratorView* view = t.View();
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    for (int tab = 0; tab < view->m_tab.GetItemCount(); ++tab) {
        t.drv.ChooseTab(&view->m_tab, tab);
        SettlePresentation();
        std::string name = view->m_tab.GetItemText(tab).str();
        for (char& ch : name) {
            if (ch == ' ' || ch == '(' || ch == ')') ch = '_';
        }
        EXPECT_TRUE(CheckedScreenshot(frame, std::string(RK_SCREENSHOT_DIR) + "/" + prefix + "_" + name + ".png"));
    }
}

using JQB9ScreenshotTest = Presented<JQB9Test>;
using YJQB9ScreenshotTest = Presented<YJQB9Test>;

TEST_F(JQB9ScreenshotTest, EveryTabOfTheJQB9Window)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:TEXT:STAT", "1"), Jqb9("OUTP1:CIRC:STAT", "1")}}), nullptr);
    EveryTab(*this, "jqb9");
}

TEST_F(YJQB9ScreenshotTest, EveryTabOfTheYJQB9Window)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:TIMEC:SOUR", "TOD"), Yjqb9("OUTP1:TIMEC:OFFS", "-1,2,3,4")}}),
              nullptr);
    EveryTab(*this, "yjqb9");
}

}  // namespace

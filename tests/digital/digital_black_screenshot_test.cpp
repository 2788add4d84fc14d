// Pictures of the Black page of both modules with every item it can show: the JQB9's EDH and
// resolution boxes, the YJQB9's twenty formats (CPU firmware 3.1), and a long timing value.
#include <string>

#include "digital_fixture.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {
// This file's instruments live on 127.0.24.120 to 139.
template <class Fixture>
class BlackShot : public Presented<Fixture> {
public:
    BlackShot() { this->hostFirst = 120, this->hostLast = 139; }
};
using JQB9BlackScreenshotTest = BlackShot<JQB9Test>;
using YJQB9BlackScreenshotTest = BlackShot<YJQB9Test>;

template <class Fixture>
void ShootBlackPage(Fixture& t, const char* file)
{
    CDigitalGeneratorView* view = t.View();
    ASSERT_NE(view, nullptr);
    t.drv.ChooseTab(&view->m_tab, 5);
    SettlePresentation();
    EXPECT_TRUE(CheckedScreenshot(view->GetParentFrame(), std::string(RK_SCREENSHOT_DIR) + "/" + file));
}

TEST_F(JQB9BlackScreenshotTest, BlackPage)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP2:STAN", "D1_PAL"), Jqb9("OUTP2:SIGN", "WHIT"),
                                    Jqb9("SENS2:CORR:MDEL:VERT", "-1250"), Jqb9("SENS2:CORR:MDEL:HOR", "-63.9815")}}),
              nullptr);
    ShootBlackPage(*this, "jqb9_black_page.png");
}

TEST_F(YJQB9BlackScreenshotTest, BlackPage)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP2:STAN", "HD1080_23SF"), Yjqb9("OUTP2:SIGN", "FF50P"),
                                    Yjqb9("SENS2:CORR:MDEL:VERT", "-562"), Yjqb9("SENS2:CORR:MDEL:HOR", "-37.0")}}),
              nullptr);
    ShootBlackPage(*this, "yjqb9_black_page.png");
}
}  // namespace

// Pictures of the NAV9 status window, of the Setup window on each tab and of the GPI window,
// drawn by the Qt presentation offscreen and checked for cut texts and overlaps.
#include <QCoreApplication>

#include <memory>
#include <string>

#include "platform/qt/qt_presentation.h"
#include "tests/support/screenshot_check.h"
#include "tests/timing/nav9_fixture.h"

namespace {
void Settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

std::string Path(const char* name)
{
    return std::string(RK_SCREENSHOT_DIR) + "/" + name;
}

// The presentation around a NAV9 window fixture.
template <class Base>
class Pictured : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        presentation = std::make_unique<QtPresentation>();
        presentation->Install();
        AfxSetUiService(&this->drv);
    }
    void TearDown() override
    {
        Base::TearDown();
        presentation.reset();
        AfxSetUiService(&this->drv);
        Settle();
    }
    std::unique_ptr<QtPresentation> presentation;
};

using NAV9StatusPicture = Pictured<NAV9StatusTest>;
using NAV9SetupPicture = Pictured<NAV9SetupTest>;
using NAV9GpiPicture = Pictured<NAV9GpiTest>;
}  // namespace

TEST_F(NAV9StatusPicture, TheStatusWindow)
{
    Start({{0, "INP:SOUR", "NBUR"}, {0, "SOUR:TIMES:TOD:SOUR", "VIT"}});
    ASSERT_NE(Open(), nullptr);
    Settle();
    EXPECT_TRUE(CheckedScreenshot(View()->GetParentFrame(), Path("nav9_status.png")));
}

TEST_F(NAV9SetupPicture, TheSetupWindowOnEachTab)
{
    // A burst reference and a once schedule: every group of the pages is in use.
    Start({{0, "INP:SOUR", "NBUR"}, {0, "SOUR:TIMES:TOD:SOUR", "VIT"}, {0, "SOUR:TIMES:AUTO:STAT", "ONCE"},
           {0, "SOUR:CORR:MDEL:VERT", "12"}, {0, "SOUR:CORR:MDEL:HOR", "1.0123"}});
    ASSERT_NE(Open(), nullptr);
    const char* names[] = {"nav9_setup_gps.png", "nav9_setup_time_source.png", "nav9_setup_time_setup.png",
                           "nav9_setup_reference.png"};
    for (int tab = 0; tab < 4; ++tab) {
        ShowPage(tab);
        Settle();
        EXPECT_TRUE(CheckedScreenshot(View()->GetParentFrame(), Path(names[tab])));
    }
}

TEST_F(NAV9GpiPicture, TheGpiWindow)
{
    Start({{0, "SOUR:GPI:OUTP1", "SIG_WARN"}});
    ASSERT_NE(Open(), nullptr);
    Settle();
    EXPECT_TRUE(CheckedScreenshot(View()->GetParentFrame(), Path("nav9_gpi.png")));
}

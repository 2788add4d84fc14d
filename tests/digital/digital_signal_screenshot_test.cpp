// Pictures of the Signal page of the JQB9 and YJQB9 windows: choosing a test signal, and with
// "Frame picture" on; drawn offscreen and checked for cut-off texts and overlaps.
#include <string>

#include "digital_fixture.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {

template <class Base>
class SignalPictures : public Base {
public:
    SignalPictures()
    {
        this->hostFirst = 100;
        this->hostLast = 119;
    }
    void Save(const char* name)
    {
        SettlePresentation();
        EXPECT_TRUE(CheckedScreenshot(this->View()->GetParentFrame(),
                                      std::string(RK_SCREENSHOT_DIR) + "/" + name + ".png"));
    }
};

using JQB9SignalScreenshotTest = Presented<SignalPictures<JQB9Test>>;
using YJQB9SignalScreenshotTest = Presented<SignalPictures<YJQB9Test>>;

TEST_F(JQB9SignalScreenshotTest, TestSignalAndTiming)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("MMEM:SIGN:ACT", "\"/625`h270/CROSS`h1/CROSS^HATCH.cmp\""),
                                    Jqb9("OUTP1:STAN", "D1_PAL"), Jqb9("SENS1:CORR:MDEL:VERT", "-1250"),
                                    Jqb9("SENS1:CORR:MDEL:HOR", "-64")}}),
              nullptr);
    Save("jqb9_signal_test_signal");
}

TEST_F(YJQB9SignalScreenshotTest, FramePicture)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("MMEM:SIGN:ACT", "\"/../PICTURE/NATURE/CITY^NIGHT.pic\""),
                                    Yjqb9("SENS1:CORR:MDEL:HOR", "-29.6000")}}),
              nullptr);
    Save("yjqb9_signal_frame_picture");
}

}  // namespace

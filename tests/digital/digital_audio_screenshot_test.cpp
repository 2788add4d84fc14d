// Pictures of the Embedded audio pages of both modules, an enabled group with its channel linked
// and a disabled group, drawn offscreen and checked for cut-off texts and overlaps.
#include <string>

#include "digital_fixture.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

namespace {
template <class Base>
class AudioPictures : public Presented<Base> {
public:
    AudioPictures()
    {
        this->hostFirst = 160;
        this->hostLast = 179;
    }
    // Output 1's page with its first group linked, then the black output's page on group 2.
    void TakePictures(const char* prefix)
    {
        CDigitalGeneratorView* view = this->View();
        ASSERT_NE(view, nullptr);
        CWnd* frame = view->GetParentFrame();
        this->ShowPage(3);
        this->drv.Click(&view->m_audioPage, IDC_EA_LINK);
        SettlePresentation();
        const std::string dir = std::string(RK_SCREENSHOT_DIR) + "/" + prefix;
        EXPECT_TRUE(CheckedScreenshot(frame, dir + "_audio_linked.png"));
        this->ShowPage(6);
        this->drv.Click(&view->m_blackAudioPage, IDC_EA_GROUP1 + 1);
        SettlePresentation();
        EXPECT_TRUE(CheckedScreenshot(frame, dir + "_black_audio_group2.png"));
    }
};

using JQB9AudioScreenshotTest = AudioPictures<JQB9Test>;
using YJQB9AudioScreenshotTest = AudioPictures<YJQB9Test>;

TEST_F(JQB9AudioScreenshotTest, AudioPagesOfTheJQB9)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:EAUD:CHAN1:FREQ", "20000"), Jqb9("OUTP2:STAN", "D1_PAL")}}), nullptr);
    TakePictures("jqb9");
}

TEST_F(YJQB9AudioScreenshotTest, AudioPagesOfTheYJQB9)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:EAUD:GRO1:SAMPLI", "NOFR")}}), nullptr);
    TakePictures("yjqb9");
}
}  // namespace

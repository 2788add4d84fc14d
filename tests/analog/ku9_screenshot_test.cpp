// Pictures of the KU9 window on each of its tabs, drawn by the Qt presentation offscreen, for a
// person to look at (saved next to the test executable).
#include <QApplication>
#include <QCoreApplication>

#include <clocale>
#include <memory>
#include <string>

#include "ku9_fixture.h"
#include "tests/support/presented_fixture.h"
#include "platform/qt/qt_presentation.h"
#include "tests/support/screenshot_check.h"

namespace {

void Settle()
{
    SettlePresentation();
}

using KU9ScreenshotTest = Presented<KU9Test>;

TEST_F(KU9ScreenshotTest, TheKU9WindowOnEachTab)
{
    StartInstrument({{0, "SENS:ROSC:FRAME1:FREQ", "29.97"},
                     {0, "SENS:ROSC:FRAME2:FREQ", "25"},
                     {1, "OUTP:AUD:SYNC", "FRAME_ONE"},
                     {1, "SENS:CORR:MDEL", "-1250"},
                     {1, "OUTP:AUD:CHAN3:FREQ", "440"},
                     {1, "OUTP:AUD:CHAN5:AMPL", "-6"},
                     {1, "OUTP:AUD:CHAN8:CLIC", "2"}});
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    ASSERT_NE(presentation->WidgetOf(frame), nullptr);
    drv.Click(view->m_ampPage.GetDlgItem(KU9LinkBoxId(1)));  // channel 2 follows channel 1

    const char* names[] = {"ku9_frequency.png", "ku9_amplitude.png", "ku9_audio_click.png"};
    for (int tab = 0; tab < 3; ++tab) {
        drv.ChooseTab(&view->m_tab, tab);
        Settle();
        const std::string path = std::string(RK_SCREENSHOT_DIR) + "/" + names[tab];
        EXPECT_TRUE(CheckedScreenshot(frame, path));
    }
    Settle();
    EXPECT_TRUE(CheckedScreenshot(Frame(), std::string(RK_SCREENSHOT_DIR) + "/ku9_in_main_window.png"));
}

}  // namespace

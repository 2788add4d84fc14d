// The main window after start-up as the Qt presentation draws it (offscreen), saved as a PNG
// for a person to look at.
#include <QApplication>

#include <clocale>
#include <memory>

#include "editor_fixture.h"
#include "platform/qt/qt_presentation.h"
#include "tests/support/screenshot_check.h"

TEST_F(EditorTest, MainWindowAfterStartupScreenshot)
{
    // Qt shows the windows; the test driver stays the one answering dialogs and boxes.
    auto presentation = std::make_unique<QtPresentation>();
    presentation->Install();
    AfxSetUiService(&drv);
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    QCoreApplication::processEvents();
    const std::string path = std::string(RK_SCREENSHOT_DIR) + "/mirvane_main_window.png";
    EXPECT_TRUE(CheckedScreenshot(Frame(), path));

    drv.Command(ID_OPEN_SLOT1 + 1);  // the YJQB9 window
    QCoreApplication::processEvents();
    EXPECT_TRUE(CheckedScreenshot(Frame(), std::string(RK_SCREENSHOT_DIR) + "/mirvane_module.png"));
    EndEditor();
    presentation->Uninstall();
}

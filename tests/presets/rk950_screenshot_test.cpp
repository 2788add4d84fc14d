// The mainframe window as the Qt presentation draws it (offscreen), saved as a PNG for a person
// to look at.
#include <QApplication>

#include <clocale>
#include <memory>

#include "editor/shell/RK950View.h"
#include "platform/qt/qt_presentation.h"
#include "presets_fixture.h"
#include "tests/support/screenshot_check.h"

using rk950sim::Match;

TEST_F(PresetsTest, MainframeWindowScreenshot)
{
    auto presentation = std::make_unique<QtPresentation>();
    presentation->Install();
    // Set after Install, so the test driver is the UI service in effect when the editor starts and
    // the command below runs.
    AfxSetUiService(&drv);
    Start();
    // Scripted before the window is opened, because opening is what reads the instrument.
    inst->ScriptReply(Match::Line("SENS:ROSC:FRAME1:FREQ?"), "59.94");
    inst->ScriptReply(Match::Line("SENS:ROSC:FRAME3:CAT?"), "\"2,3\"");
    drv.Command(ID_OPEN_RK950);
    CDocument* doc = Frame()->m_pRK950Doc;
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = doc->GetNextView(pos);
    // Queued Qt events, pending paints among them, run before the picture is taken.
    QCoreApplication::processEvents();
    const std::string path = std::string(RK_SCREENSHOT_DIR) + "/mirvane_rk950_window.png";
    EXPECT_TRUE(CheckedScreenshot(view->GetParentFrame(), path));
    EXPECT_TRUE(CheckedScreenshot(Frame(), std::string(RK_SCREENSHOT_DIR) + "/mirvane_rk950_main.png"));
    // The editor ends while the presentation is still installed, so its windows do not outlive
    // what draws them.
    EndEditor();
    presentation->Uninstall();
}

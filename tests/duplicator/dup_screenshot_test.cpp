// Pictures of the main dialog and of the progress window as the Qt presentation shows them
// (offscreen), saved as PNG files for a person to look at.
#include <QApplication>
#include <QImage>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/qt/qt_presentation.h"
#include "utilities/duplicator/progress_dlg.h"
#include "utilities/duplicator/tessaly_app.h"
#include "utilities/duplicator/tessaly_dlg.h"
#include "tests/support/screenshot_check.h"

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        AfxPumpPending();
        QCoreApplication::processEvents();
    }
}

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "duplicator_screenshots";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) new QApplication(argc, argv);
        std::filesystem::create_directories(RK_SCREENSHOT_DIR);
        AfxResetResources();
        RegisterTessalyResources();
        m_presentation = std::make_unique<QtPresentation>();
        m_presentation->Install();
        AfxUseFakeClock(true);
    }
    void TearDown() override
    {
        AfxUseFakeClock(false);
        m_presentation.reset();
        Settle();
    }
    void Save(CWnd* wnd, const char* name)
    {
        wnd->ShowWindow(SW_SHOW);
        Settle();
        const std::string path = std::string(RK_SCREENSHOT_DIR) + "/" + name;
        ASSERT_TRUE(CheckedScreenshot(wnd, path));
        QImage img(QString::fromStdString(path));
        ASSERT_FALSE(img.isNull());
        EXPECT_GT(img.width(), 200);
    }
    std::unique_ptr<QtPresentation> m_presentation;
};

TEST_F(Screenshots, MainDialogAndProgressWindow)
{
    CTessalyApp app;  // not started: the dialog reads its addresses from it
    CTessalyDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TESSALY, nullptr));
    static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_SOURCE_ADDRESS))->SetAddress(192, 168, 10, 21);
    static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_TARGET_ADDRESS))->SetAddress(192, 168, 10, 22);
    Save(&dlg, "tessaly_main.png");

    CProgressDlg progress;
    ASSERT_TRUE(progress.Create(IDD_PROGRESS, &dlg));
    progress.Begin(4 * 1024 * 1024);
    progress.SetCaption("Copying file...");
    progress.SetPath("From 'SIGNALS/HD/ ... /LOGOS' to 'LOGOS'");
    progress.SetFileName("MSTATE1.P03");
    AfxAdvanceFakeClock(200 * 1000);
    progress.SetPosition(3 * 1024 * 1024);
    Save(&progress, "tessaly_progress.png");
    progress.DestroyWindow();
    dlg.DestroyWindow();
}

}  // namespace

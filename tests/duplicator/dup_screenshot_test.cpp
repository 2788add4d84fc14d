// Pictures of the main dialog and of the progress window as the Qt presentation shows them
// (offscreen), saved as PNG files for a person to look at.
#include <QApplication>
#include <QImage>
#include <QLabel>

#include <filesystem>
#include <string>
#include <vector>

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
    // The progress window over owner as a copy fills it, copying a file of a folder.
    static bool OpenProgress(CProgressDlg& progress, CWnd* owner, const char* path, const char* file)
    {
        if (!progress.Create(IDD_PROGRESS, owner)) return false;
        progress.Begin(4 * 1024 * 1024);
        progress.SetCaption("Copying file...");
        progress.SetPath(path);
        progress.SetFileName(file);
        return true;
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
    ASSERT_TRUE(OpenProgress(progress, &dlg, "From 'SIGNALS/HD/ ... /LOGOS' to 'LOGOS'", "MSTATE1.P03"));
    AfxAdvanceFakeClock(200 * 1000);
    progress.SetPosition(3 * 1024 * 1024);
    Save(&progress, "tessaly_progress.png");
    progress.DestroyWindow();
    dlg.DestroyWindow();
}

// Folder and file names of 30 to 40 characters, as an instrument's can be, are read in full: the
// folder line on two whole lines. Longer ones show as much as fits and then "…"; no line is cut
// through by the edge of its static, and nothing lies over the bar below.
TEST_F(Screenshots, ProgressWindowWithLongFolderAndFileNames)
{
    struct Case {
        const char* png;
        const char* path;
        const char* file;
        bool inFull;
    };
    const Case cases[] = {
        {"tessaly_progress_long_names.png",
         "From '/F0:/STUDIO_A_CAMERA_LINEUP_2026_SPARE' to 'STUDIO_A_CAMERA_LINEUP_2026_SPARE'",
         "STUDIO_A_CAMERA_LINEUP_2026_SPARE_01.BMP", true},
        {"tessaly_progress_longer_names.png",
         "From 'OUTSIDE_BROADCAST_VAN_2_SIGNALS/HD_1080I/ ... /STUDIO_A_CAMERA_LINEUP_2026_SPARE' to "
         "'STUDIO_A_CAMERA_LINEUP_2026_SPARE'",
         "STUDIO_A_CAMERA_LINEUP_2026_SPARE_FOR_THE_SECOND_OUTSIDE_VAN_01.BMP", false},
    };
    CTessalyDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TESSALY, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        CProgressDlg progress;
        ASSERT_TRUE(OpenProgress(progress, &dlg, c.path, c.file));
        if (c.inFull) {
            Save(&progress, c.png);
        } else {
            // Named by the check for what they leave out, and for nothing else.
            progress.ShowWindow(SW_SHOW);
            Settle();
            const std::string path = std::string(RK_SCREENSHOT_DIR) + "/" + c.png;
            ASSERT_TRUE(AfxQtSaveScreenshot(&progress, path.c_str()));
            for (const std::string& problem : AfxQtLayoutProblems(&progress))
                EXPECT_NE(problem.find("text needs"), std::string::npos) << problem;
        }
        for (UINT id : {IDC_PROGRESS_PATH, IDC_PROGRESS_FILE}) {
            auto* label = qobject_cast<QLabel*>(m_presentation->WidgetOf(progress.GetDlgItem(id)));
            ASSERT_NE(label, nullptr);
            if (c.inFull)
                EXPECT_EQ(label->text().toStdString(), id == IDC_PROGRESS_PATH ? c.path : c.file);
            else
                EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
        }
        progress.DestroyWindow();
    }
    dlg.DestroyWindow();
}

}  // namespace

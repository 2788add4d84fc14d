// Pictures of the backup and restore programs' dialogs as the Qt presentation shows them,
// offscreen, for a person to look at; the test checks that each picture was made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <clocale>
#include <filesystem>

#include "platform/qt/qt_presentation.h"
#include "utilities/backup/BackupDlg.h"
#include "utilities/restore/RestoreDlg.h"
#include "tests/support/screenshot_check.h"

namespace {

// Each test prepares an application object without running it, creates its dialogs with Create
// rather than a modal loop, and passes each window to the fixture's Save, which shows it, lets Qt
// catch up and writes the picture into RK_SCREENSHOT_DIR. The fixture installs the presentation
// before a test makes its dialogs, and a test destroys its windows at its end, before teardown
// drops the presentation.
std::string Shot(const char* name)
{
    std::filesystem::create_directories(RK_SCREENSHOT_DIR);
    return std::string(RK_SCREENSHOT_DIR) + "/" + name;
}

void Settle()
{
    // Handling one event can post others, so a single pass could leave the window half laid out.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The application objects with their main dialog made but not run.
template <class App>
struct Prepared : App {
    void Prepare(const char* address, const char* folder)
    {
        RegisterUtilityResources(this->Info());
        RegisterPresetTransferTemplate(this->Info(), this->DlgInfo());
        this->SetSettings(address, folder);
        this->m_mainDlg = this->CreateMainDlg();
        // A borrowed pointer: m_mainDlg keeps ownership of the dialog.
        this->m_pMainWnd = this->m_mainDlg.get();
    }
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxResetResources();
        presentation_ = std::make_unique<QtPresentation>();
        presentation_->Install();
    }
    void TearDown() override
    {
        presentation_.reset();
        Settle();
    }
    void Save(CWnd* wnd, const char* name)
    {
        wnd->ShowWindow(SW_SHOW);
        Settle();
        const std::string path = Shot(name);
        // A failed ASSERT here returns from Save only; the calling test goes on to its next step.
        ASSERT_TRUE(CheckedScreenshot(wnd, path));
        QImage img(QString::fromStdString(path));
        ASSERT_FALSE(img.isNull());
        EXPECT_GT(img.width(), 200);
    }
    std::unique_ptr<QtPresentation> presentation_;
};

TEST_F(ScreenshotTest, BackupDialog)
{
    Prepared<COrrivelApp> app;
    app.Prepare("192.168.10.42", "/home/operator/RK950");
    CPresetTransferDlg* dlg = app.GetMainDlg();
    ASSERT_TRUE(dlg->Create(IDD_PRESET_TRANSFER, nullptr));
    Save(dlg, "orrivel_main.png");
    dlg->DestroyWindow();
}

TEST_F(ScreenshotTest, RestoreDialogAndModuleComparison)
{
    Prepared<CQuenmarApp> app;
    app.Prepare("192.168.10.42", "/home/operator/RK950/studio-a");
    // Prepare registers just the transfer dialog's template, so IDD_MODULES needs this before its
    // Create.
    RegisterModulesTemplate();
    auto* dlg = static_cast<CRestoreDlg*>(app.GetMainDlg());
    ASSERT_TRUE(dlg->Create(IDD_PRESET_TRANSFER, nullptr));
    Save(dlg, "quenmar_main.png");

    // The two lists differ in slots 1 to 3: KU9 and YJQB9 are swapped, and slot 3 has SKN9 on the
    // installed side only. NAV9 in slot 4 matches.
    dlg->m_backupModules = "\"CPU:0\",\"KU9:1\",\"YJQB9:2\",\"NAV9:4\"";
    dlg->m_installedModules = "\"CPU:0\",\"YJQB9:1\",\"KU9:2\",\"SKN9:3\",\"NAV9:4\"";
    CModulesDlg modules;
    ASSERT_TRUE(modules.Create(IDD_MODULES, nullptr));
    Save(&modules, "quenmar_modules.png");
    modules.DestroyWindow();
    dlg->DestroyWindow();
}

}  // namespace

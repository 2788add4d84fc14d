// Pictures of the YWQZ9 window on each tab and of the zoneplate dialog, drawn by the Qt
// presentation offscreen, for a person to look at (saved next to the test executable).
#include <QApplication>
#include <QCoreApplication>
#include <QTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <string>

#include "editor/hd/YWQZ9Res.h"
#include "editor/hd/YWQZ9View.h"
#include "platform/qt/qt_presentation.h"
#include "tests/support/screenshot_check.h"
#include "ywqz9_fixture.h"

namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class YWQZ9ScreenshotTest : public YWQZ9Test {
protected:
    void SetUp() override
    {
        YWQZ9Test::SetUp();
        presentation = std::make_unique<QtPresentation>();
        presentation->Install();
        AfxSetUiService(&drv);
    }
    void TearDown() override
    {
        YWQZ9Test::TearDown();
        presentation.reset();
        AfxSetUiService(&drv);
        Settle();
    }
    std::string Path(const char* name) const { return std::string(RK_SCREENSHOT_DIR) + "/" + name; }
    std::unique_ptr<QtPresentation> presentation;
};

TEST_F(YWQZ9ScreenshotTest, TheWindowOnEachTabAndTheZoneplateDialog)
{
    StartInstrument({Set("OUTP1:MOD", "MODE_3GB"), Set("OUTP1:STAN", "HD1080_25P"), Set("OUTP1:SAMP", "YCB444A_10B"),
                     Set("OUTP1:SYNT:SIGN", "ZP_HSWEEP"), Set("SENS1:CORR:MDEL:VERT", "-12"),
                     Set("SENS1:CORR:MDEL:HOR", "1.5"), Set("OUTP1:ANC:DC", "255"),
                     Set("OUTP1:ANC:PARI", "MAN"),
                     Set("OUTP1:ANC:UDW:PAYL", "101,102,203,1ff,3ff,155,200,200,101,102,203,1ff,3ff,155,200,200,101,"
                                               "102,203,1ff,3ff,155,200,200,101,102,203,1ff,3ff,155,200,200,")});
    ASSERT_NE(Open(), nullptr);
    auto* view = dynamic_cast<CYWQZ9View*>(View());
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    const char* names[] = {"ywqz9_status.png", "ywqz9_signal.png",    "ywqz9_picture.png", "ywqz9_video.png",
                           "ywqz9_anc.png",    "ywqz9_timecode.png", "ywqz9_audio.png"};
    for (int tab = 0; tab < 7; ++tab) {
        drv.ChooseTab(&view->m_tab, tab);
        Settle();
        EXPECT_TRUE(CheckedScreenshot(frame, Path(names[tab])));
    }

    drv.ChooseTab(&view->m_tab, 1);
    drv.OnModal(IDD_YWQZ9_ZONEPLATE, [this](CDialog& dlg) {
        Settle();
        EXPECT_TRUE(CheckedScreenshot(&dlg, Path("ywqz9_zoneplate.png")));
        drv.Click(&dlg, IDCANCEL);
    });
    drv.Click(view->m_signalPage.GetDlgItem(IDC_YS_ZONEPLATE_BUTTON));
    EXPECT_EQ(drv.ModalLog().back(), static_cast<UINT>(IDD_YWQZ9_ZONEPLATE));

    drv.ChooseTab(&view->m_tab, 4);
    drv.OnModal(IDD_YWQZ9_UDW, [this](CDialog& dlg) {
        Settle();
        EXPECT_TRUE(CheckedScreenshot(&dlg, Path("ywqz9_udw.png")));
        // Each row label stands beside its line of words (all 16 lines are in use).
        auto* grid = qobject_cast<QTextEdit*>(presentation->WidgetOf(dlg.GetDlgItem(IDC_UDW_GRID)));
        QWidget* box = presentation->WidgetOf(&dlg);
        ASSERT_TRUE(grid && box);
        for (int row = 0; row < 16; ++row) {
            QWidget* label = presentation->WidgetOf(dlg.GetDlgItem(IDC_UDW_ROW_FIRST + row));
            ASSERT_NE(label, nullptr);
            QTextCursor at(grid->document());
            at.setPosition(64 * row);
            const int lineMiddle = grid->viewport()->mapTo(box, grid->cursorRect(at).center()).y();
            const int labelMiddle = label->mapTo(box, label->rect().center()).y();
            EXPECT_NEAR(labelMiddle, lineMiddle, 2) << "row " << row;
        }
        drv.Click(&dlg, IDCANCEL);
    });
    drv.Click(view->m_ancPage.GetDlgItem(IDC_YA_EDIT_UDW));
    EXPECT_EQ(drv.ModalLog().back(), static_cast<UINT>(IDD_YWQZ9_UDW));
}

// The Embedded Audio page at its widest values: the highest frequency with its decimal and the
// lowest amplitude. The frequency's field is as wide as the amplitude's below it (its arrows take
// their room from it once, though the page names the field as their buddy again).
class YWQZ9WidestAudio : public YWQZ9ScreenshotTest {
protected:
    YWQZ9WidestAudio()
    {
        subnet = "127.0.54.";
        hostFirst = 61;
        hostLast = 80;
    }
};

TEST_F(YWQZ9WidestAudio, FrequencyAndAmplitudeShowTheirWidestValuesInFieldsOfOneWidth)
{
    ASSERT_NE(Open(), nullptr);
    auto* view = dynamic_cast<CYWQZ9View*>(View());
    ASSERT_NE(view, nullptr);
    drv.ChooseTab(&view->m_tab, 6);
    CWnd* frequency = view->m_audioPage.GetDlgItem(IDC_YE_FREQUENCY);
    CWnd* amplitude = view->m_audioPage.GetDlgItem(IDC_YE_AMPLITUDE);
    ASSERT_TRUE(frequency && amplitude);
    CRect f, a;
    frequency->GetWindowRect(&f);
    amplitude->GetWindowRect(&a);
    EXPECT_EQ(f.left, a.left);
    EXPECT_EQ(f.Width(), a.Width());

    Retype(frequency, "20000");
    Retype(amplitude, "-60");
    drv.SetFocus(view->m_audioPage.GetDlgItem(IDC_YE_ORIGIN));  // each rewritten as it is left
    Settle();
    EXPECT_EQ(Text(frequency), "20000.0");
    EXPECT_EQ(Text(amplitude), "-60");
    EXPECT_TRUE(CheckedScreenshot(view->GetParentFrame(), Path("ywqz9_audio_widest.png")));
}

}  // namespace

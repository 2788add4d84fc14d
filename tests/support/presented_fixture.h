// A window test with the Qt presentation installed, so the windows are drawn offscreen and can be
// saved as pictures; boxes and dialogs are still answered by the test's script.
#pragma once

#include <QCoreApplication>

#include <memory>
#include <string>

#include "platform/qt/qt_presentation.h"
#include "tests/support/screenshot_check.h"

inline void SettlePresentation()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

template <class Base>
class Presented : public Base {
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
        SettlePresentation();
    }
    std::unique_ptr<QtPresentation> presentation;
};

// Draws a tabbed window on each of its tabs in turn and saves each as a checked picture named
// "<prefix>_<tab text>.png" in `dir` (blanks, slashes and brackets in the tab text become '_').
template <class Fixture, class View>
void ScreenshotEveryTab(Fixture& t, View* view, const std::string& dir, const char* prefix)
{
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParentFrame();
    for (int tab = 0; tab < view->m_tab.GetItemCount(); ++tab) {
        t.drv.ChooseTab(&view->m_tab, tab);
        SettlePresentation();
        std::string name = view->m_tab.GetItemText(tab).str();
        for (char& ch : name) {
            if (ch == ' ' || ch == '/' || ch == '(' || ch == ')') ch = '_';
        }
        EXPECT_TRUE(CheckedScreenshot(frame, dir + "/" + prefix + "_" + name + ".png"));
    }
}

// A window test with the Qt presentation installed, so the windows are drawn offscreen and can be
// saved as pictures; boxes and dialogs are still answered by the test's script.
#pragma once

#include <QCoreApplication>

#include <memory>

#include "platform/qt/qt_presentation.h"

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

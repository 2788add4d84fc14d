// The Black page (second output) of the JQB9 and YJQB9 windows.
#pragma once

#include "editor/digital/DigitalPage.h"
#include "platform/framework.h"

// ---- Black ---------------------------------------------------------------------------------------
class CDigitalBlackPage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalBlackPage)
public:
    using CDigitalPage::CDigitalPage;
};

// The page's dialog template in the module's form; `sd` for the SD module (JQB9).
DialogTemplate DigitalBlackPageTemplate(UINT id, UINT form, bool sd);

// The Signal page of the JQB9 and YJQB9 windows.
#pragma once

#include "editor/digital/DigitalPage.h"
#include "platform/framework.h"

// ---- Signal (filled in by the Signal page) -----------------------------------------------------
class CDigitalSignalPage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalSignalPage)
public:
    using CDigitalPage::CDigitalPage;
};

// The page's dialog template in the module's form; `sd` for the SD module (JQB9).
DialogTemplate DigitalSignalPageTemplate(UINT id, UINT form, bool sd);

// The Overlay page of the JQB9 and YJQB9 windows.
#pragma once

#include "editor/digital/DigitalPage.h"
#include "platform/framework.h"

// ---- Overlay -------------------------------------------------------------------------------------
class CDigitalOverlayPage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalOverlayPage)
public:
    using CDigitalPage::CDigitalPage;
};

// The page's dialog template in the module's form; `sd` for the SD module (JQB9).
DialogTemplate DigitalOverlayPageTemplate(UINT id, UINT form, bool sd);

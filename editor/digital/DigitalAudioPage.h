// The Embedded audio pages of the JQB9 and YJQB9 windows.
#pragma once

#include "editor/digital/DigitalPage.h"
#include "platform/framework.h"

// ---- Embedded audio --------------------------------------------------------------------------------
class CDigitalAudioPage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalAudioPage)
public:
    using CDigitalPage::CDigitalPage;
    int m_secondSet = 0;  // 0 output 1, 1 output 2; set by the view before the page is created
};

// The page's dialog template in the module's form; `sd` for the SD module (JQB9).
DialogTemplate DigitalAudioPageTemplate(UINT id, UINT form, bool sd);

// The Overlay page of the JQB9 and YJQB9 windows: the video generators' shared overlay page over
// this family's document, with the module's message numbers and an ID text of up to 64
// characters.
#pragma once

#include "editor/digital/DigitalDoc.h"
#include "editor/digital/DigitalRes.h"
#include "editor/shell/OverlayPage.h"
#include "platform/framework.h"

// The longest ID text these modules take.
constexpr int kDigitalIdTextMax = 64;

// ---- Overlay -------------------------------------------------------------------------------------
class CDigitalOverlayPage : public COverlayPage {
    DECLARE_DYNAMIC(CDigitalOverlayPage)
public:
    CDigitalOverlayPage(UINT dialogId, const DigitalMessages& messages, BOOL hd);

protected:
    BOOL OverlayFromDocument(OverlaySettings& settings) override;
};

// The page's dialog template in the module's form; `sd` for the SD module (JQB9).
DialogTemplate DigitalOverlayPageTemplate(UINT id, UINT form, bool sd);

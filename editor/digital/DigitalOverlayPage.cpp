/*
 * Binds the shared overlay page to this family's document: message numbers and text limit go to
 * the base constructor, and the settings come from the document through the one override.
 */
#include "editor/digital/DigitalOverlayPage.h"

#include "editor/digital/DigitalForms.h"

namespace {
OverlayPageMessages OverlayMessages(const DigitalMessages& m)
{
    // Filled by position: the order must match the fields of OverlayPageMessages, or one control's
    // edit is reported under another's number.
    return {m.logoState,   m.logoName, m.logoX,   m.logoY,          m.textState, m.text,        m.textX,      m.textY,
            m.circleState, m.circleX,  m.circleY, m.circleDiameter, m.blink,     m.textRefresh, m.logoRefresh};
}
}  // namespace

IMPLEMENT_DYNAMIC(CDigitalOverlayPage, COverlayPage)

CDigitalOverlayPage::CDigitalOverlayPage(UINT dialogId, const DigitalMessages& messages, BOOL)
    : COverlayPage(dialogId, OverlayMessages(messages), kDigitalIdTextMax)
{}

BOOL CDigitalOverlayPage::OverlayFromDocument(OverlaySettings& settings)
{
    return OverlayOfDocument<CDigitalGeneratorDoc>(ViewDocument(), settings);
}

DialogTemplate DigitalOverlayPageTemplate(UINT id, UINT form, bool)
{
    DialogTemplate page = digitalforms::Page(id, form);
    AddOverlayPageControls(page, page.cx);
    return page;
}

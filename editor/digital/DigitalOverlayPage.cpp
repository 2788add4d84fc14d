#include "editor/digital/DigitalOverlayPage.h"

#include "editor/digital/DigitalForms.h"

namespace {
OverlayPageMessages OverlayMessages(const DigitalMessages& m)
{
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
    auto* doc = dynamic_cast<CDigitalGeneratorDoc*>(ViewDocument());
    if (!doc) return FALSE;
    settings.logo = doc->m_logo;
    settings.text = doc->m_text;
    settings.circle = doc->m_circle;
    settings.blink = doc->m_blink;
    return TRUE;
}

DialogTemplate DigitalOverlayPageTemplate(UINT id, UINT form, bool)
{
    DialogTemplate page = digitalforms::Page(id, form);
    AddOverlayPageControls(page, page.cx);
    return page;
}

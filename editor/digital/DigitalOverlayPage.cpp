#include "editor/digital/DigitalOverlayPage.h"

#include "editor/digital/DigitalForms.h"

IMPLEMENT_DYNAMIC(CDigitalOverlayPage, CModulePage)

DialogTemplate DigitalOverlayPageTemplate(UINT id, UINT form, bool)
{
    return digitalforms::Page(id, form);
}

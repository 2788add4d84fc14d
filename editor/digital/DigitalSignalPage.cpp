#include "editor/digital/DigitalSignalPage.h"

#include "editor/digital/DigitalForms.h"

IMPLEMENT_DYNAMIC(CDigitalSignalPage, CModulePage)

DialogTemplate DigitalSignalPageTemplate(UINT id, UINT form, bool)
{
    return digitalforms::Page(id, form);
}

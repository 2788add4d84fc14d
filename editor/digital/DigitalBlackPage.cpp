#include "editor/digital/DigitalBlackPage.h"

#include "editor/digital/DigitalForms.h"

IMPLEMENT_DYNAMIC(CDigitalBlackPage, CModulePage)

DialogTemplate DigitalBlackPageTemplate(UINT id, UINT form, bool)
{
    return digitalforms::Page(id, form);
}

#include "editor/digital/DigitalAudioPage.h"

#include "editor/digital/DigitalForms.h"

IMPLEMENT_DYNAMIC(CDigitalAudioPage, CModulePage)

DialogTemplate DigitalAudioPageTemplate(UINT id, UINT form, bool)
{
    return digitalforms::Page(id, form);
}

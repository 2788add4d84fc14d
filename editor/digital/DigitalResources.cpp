/*
 * Builds the dialog templates of the two digital generator editors in code and registers them
 * under their resource numbers. Both public functions pass a table of numbers to RegisterModule,
 * whose sd flag selects the SD or HD layout where a page has one. The video, timecode and picture
 * pages are laid out here, the others by their own builders. The HD module adds a timecode page
 * and the two clock questions.
 */
#include "editor/digital/DigitalResources.h"

#include <string>
#include <vector>

#include "editor/digital/DigitalForms.h"
#include "editor/digital/DigitalPages.h"
#include "editor/digital/DigitalRes.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "editor/shell/MovingPicturePage.h"
#include "platform/framework.h"

using namespace digitalforms;

namespace {
// With sd set, EDH and resolution take the row at y = 60 and AV timing moves down to 112;
// otherwise AV timing takes y = 60 itself.
DialogTemplate VideoPage(UINT id, UINT form, bool sd)
{
    DialogTemplate t = Page(id, form);
    RadioPair(t, IDC_STATIC, "Y", IDC_DG_Y_ON, "On", IDC_DG_Y_OFF, "Off", 10, 8);
    RadioPair(t, IDC_STATIC, "Pb", IDC_DG_PB_ON, "On", IDC_DG_PB_OFF, "Off", 120, 8);
    RadioPair(t, IDC_STATIC, "Pr", IDC_DG_PR_ON, "On", IDC_DG_PR_OFF, "Off", 230, 8);
    if (sd) {
        RadioPair(t, IDC_STATIC, "EDH", IDC_DG_EDH_ON, "On", IDC_DG_EDH_OFF, "Off", 10, 60);
        RadioPair(t, IDC_STATIC, "Resolution", IDC_DG_BITS_8, "8 bits", IDC_DG_BITS_10, "10 bits", 120, 60);
    }
    // This caption has its own number so that code can address it; the IDC_STATIC captions above
    // share one and cannot be told apart.
    RadioPair(t, IDC_DG_AVT_LABEL, "AV Timing Mode", IDC_DG_AVT_ON, "On", IDC_DG_AVT_OFF, "Off", 10, sd ? 112 : 60);
    return t;
}

DialogTemplate TimecodePage()
{
    DialogTemplate t = Page(IDD_YJQB9_TIMECODE, IDD_YJQB9_FORM);
    // Same order as the words in TimecodeSourceWord: 0 DIS, 1 TOD, 2 PCOU. Keep the two in step.
    const std::vector<std::string> sources = {"Disable", "Time of Day", "Program Time"};
    struct Box {
        int boxId;
        const char* title;
        int sourceLabel, sourceId, offsetLabel, offsetId, hintId;
        int y;
    };
    // Every part of the second box has its own number, so it can be addressed as a whole.
    const Box boxes[] = {
        {IDC_STATIC, "Output1", IDC_STATIC, IDC_TC_SOURCE1, IDC_STATIC, IDC_TC_OFFSET1, IDC_STATIC, 8},
        {IDC_TC_OUTPUT2_BOX, "Output2 (Option VJ)", IDC_TC_SOURCE2_LABEL, IDC_TC_SOURCE2, IDC_TC_OFFSET2_LABEL,
         IDC_TC_OFFSET2, IDC_TC_OFFSET2_HINT, 78},
    };
    for (const Box& b : boxes) {
        GroupBox(t, b.boxId, b.title, 10, b.y, 250, 62);
        Add(t, DlgItem(WC_STATIC, b.sourceLabel, "Source", 22, b.y + 18, 40, 8, SS_LEFT));
        DlgItemTemplate list = DlgItem(WC_COMBOBOX, b.sourceId, "", 70, b.y + 16, 90, 60, kList);
        list.items = sources;
        Add(t, list);
        Add(t, DlgItem(WC_STATIC, b.offsetLabel, "Offset", 22, b.y + 40, 40, 8, SS_LEFT));
        Add(t, DlgItem(WC_EDIT, b.offsetId, "", 70, b.y + 38, 90, 12, kEditStyle));
        Add(t, DlgItem(WC_STATIC, b.hintId, "(HH:MM:SS:FF)", 166, b.y + 40, 70, 8, SS_LEFT));
    }
    return t;
}

DialogTemplate PicturePage(UINT id, UINT form)
{
    DialogTemplate t = Page(id, form);
    AddMovingPictureControls(t);
    return t;
}

// The numbers are all UINT and filled by position, so two swapped entries would still compile.
struct ModuleIds {
    UINT form, signal, picture, overlay, audio, video, black;
    bool sd;
};

void RegisterModule(const ModuleIds& m)
{
    RegisterModuleEditorResources();
    AfxRegisterDialogTemplate(Form(m.form));
    AfxRegisterDialogTemplate(PicturePage(m.picture, m.form));
    AfxRegisterDialogTemplate(VideoPage(m.video, m.form, m.sd));
    AfxRegisterDialogTemplate(DigitalSignalPageTemplate(m.signal, m.form, m.sd));
    AfxRegisterDialogTemplate(DigitalOverlayPageTemplate(m.overlay, m.form, m.sd));
    AfxRegisterDialogTemplate(DigitalAudioPageTemplate(m.audio, m.form, m.sd));
    AfxRegisterDialogTemplate(DigitalBlackPageTemplate(m.black, m.form, m.sd));
}
}  // namespace

void RegisterJQB9Resources()
{
    RegisterModule({IDD_JQB9_FORM, IDD_JQB9_SIGNAL, IDD_JQB9_PICTURE, IDD_JQB9_OVERLAY, IDD_JQB9_AUDIO,
                    IDD_JQB9_VIDEO, IDD_JQB9_BLACK, true});
}

void RegisterYJQB9Resources()
{
    RegisterModule({IDD_YJQB9_FORM, IDD_YJQB9_SIGNAL, IDD_YJQB9_PICTURE, IDD_YJQB9_OVERLAY, IDD_YJQB9_AUDIO,
                    IDD_YJQB9_VIDEO, IDD_YJQB9_BLACK, false});
    AfxRegisterDialogTemplate(TimecodePage());
    AfxRegisterString(IDS_HD_CLOCK_74_25, "HD Clock is 74.25 MHz.\n\nAre you sure want to change format?");
    AfxRegisterString(IDS_HD_CLOCK_74_18, "HD Clock is 74.18 MHz.\n\nAre you sure want to change format?");
}

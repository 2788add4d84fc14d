/*
 * Builds the editor's form and its three pages as dialog templates in code and registers them,
 * with the apply question, under their resource numbers. Each page starts from a template made
 * with the form and gets its controls in list order, which matters for radio groups and for
 * pairing spins with edits. The helpers at the top keep those pairs together.
 */
#include "editor/analog/SKN9Resources.h"

#include <string>

#include "editor/analog/SKN9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "platform/framework.h"

namespace {

DialogTemplate Form()
{
    return ModuleForm(IDD_SKN9_FORM, 268, 204, {5, 7, 258, 174});
}

DialogTemplate PageTemplate(UINT id)
{
    // Passing the form in ties the pages to the one place where its measurements are written.
    return ModulePage(id, Form());
}

DlgItemTemplate Group(int id, const char* text, int x, int y, int cx, int cy)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, cy, BS_GROUPBOX);
}

// An edit and, directly after it, the spin that takes it as its buddy.
void AddEditWithSpin(DialogTemplate& page, int editId, int spinId, int x, int y, int cx, bool integerBuddy)
{
    // UDS_AUTOBUDDY picks the window just before the spin in creation order, so an item put
    // between these two would become the buddy instead. UDS_SETBUDDYINT lets the spin write whole
    // numbers itself; it is left off for fractional fields, whose text has to be set by other
    // code.
    page.items.push_back(DlgItem(WC_EDIT, editId, "", x, y, cx, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
    page.items.push_back(DlgItem(WC_UPDOWN, spinId, "", x + cx, y, 10, 12,
                                 UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT | (integerBuddy ? UDS_SETBUDDYINT : 0)));
}

DialogTemplate GenlockPage()
{
    DialogTemplate page = PageTemplate(IDD_SKN9_GENLOCK);
    // The assignment replaces the whole item list, so it must come before the items pushed below.
    // The source list follows the order of SKN9Source, "Internal" being 0 and "CW" 7. WS_GROUP on
    // the first radio opens the lock-loss group, and WS_GROUP on the frame reset label closes it.
    page.items = {
        FormLabel(IDC_STATIC, "Source", 8, 9, 40),
        FormList(IDC_SKN9_SOURCE, 60, 7, 130,
             {"Internal", "NTSC Burst", "PAL Burst", "NTSC Burst with 10 Field ID", "625 SYNC", "525 SYNC", "HD SYNC",
              "CW"}),
        FormLabel(IDC_SKN9_LOCK_LOSS_LABEL, "Lock loss action", 8, 27, 80),
        DlgItem(WC_BUTTON, IDC_SKN9_GO_INTERNAL, "Go Internal Frequency", 16, 38, 100, 10,
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
        DlgItem(WC_BUTTON, IDC_SKN9_STAY_CURRENT, "Stay Current Frequency", 122, 38, 106, 10, BS_AUTORADIOBUTTON),
        DlgItem(WC_STATIC, IDC_SKN9_FRAME_RESET_LABEL, "Frame reset (CW)", 8, 57, 70, 8, SS_LEFT | WS_GROUP),
        FormList(IDC_SKN9_FRAME_RESET, 80, 55, 148,
             {"14.985 Hz : NTSC and 59.94 Hz group", "6.250 Hz : PAL and 50 Hz group", "15.000 Hz : 60 Hz group",
              "2.997 Hz : 23.98 Hz group", "3.000 Hz : 24 Hz group", "Keep Composite Timing"}),
        Group(IDC_SKN9_TIMING_GROUP, "Timing", 6, 76, 236, 68),
        FormLabel(IDC_SKN9_LINES_LABEL, "Vertical Lines", 16, 92, 72),
    };
    // Only the line count is a whole number, so it alone asks for the integer buddy.
    AddEditWithSpin(page, IDC_SKN9_LINES, IDC_SKN9_LINES_SPIN, 96, 90, 60, true);
    page.items.push_back(FormLabel(IDC_SKN9_COARSE_LABEL, "Horizontal Coarse", 16, 110, 72));
    AddEditWithSpin(page, IDC_SKN9_COARSE, IDC_SKN9_COARSE_SPIN, 96, 108, 60, false);
    page.items.push_back(FormLabel(IDC_SKN9_COARSE_UNIT, "[usec]", 172, 110, 30));
    page.items.push_back(FormLabel(IDC_SKN9_FINE_LABEL, "Horizontal Fine", 16, 128, 72));
    AddEditWithSpin(page, IDC_SKN9_FINE, IDC_SKN9_FINE_SPIN, 96, 126, 60, false);
    page.items.push_back(FormLabel(IDC_SKN9_FINE_UNIT, "[nsec]", 172, 128, 30));
    return page;
}

DialogTemplate OutputPage()
{
    DialogTemplate page = PageTemplate(IDD_SKN9_OUTPUT);
    // The format lists keep the order of the standard codes. For the first two outputs the
    // position is the code; the third starts at 5, so "1080 50i" at position 3 is code 8. A new
    // format needs the same place here and in the keyword table. Both signal lists start without
    // entries.
    page.items = {
        Group(IDC_STATIC, "BLACK 1", 6, 4, 236, 46),
        FormLabel(IDC_STATIC, "Format", 16, 19, 36),
        FormList(IDC_SKN9_FORMAT1, 60, 17, 120, {"NTSC", "PAL", "NTSC No Setup"}),
        FormLabel(IDC_SKN9_SIGNAL1_LABEL, "Signal", 16, 35, 36),
        FormList(IDC_SKN9_SIGNAL1, 60, 33, 160),
        Group(IDC_STATIC, "BLACK 2", 6, 54, 236, 46),
        FormLabel(IDC_STATIC, "Format", 16, 69, 36),
        FormList(IDC_SKN9_FORMAT2, 60, 67, 120, {"NTSC", "PAL", "NTSC No Setup", "HD SYNC (SAME AS BLACK3)"}),
        FormLabel(IDC_SKN9_SIGNAL2_LABEL, "Signal", 16, 85, 36),
        FormList(IDC_SKN9_SIGNAL2, 60, 83, 160),
        Group(IDC_STATIC, "BLACK 3", 6, 104, 236, 30),
        FormLabel(IDC_STATIC, "Format", 16, 119, 36),
        FormList(IDC_SKN9_FORMAT3, 60, 117, 120,
             {"BB (SAME AS BLACK2)", "1080 60i", "1080 59.94i", "1080 50i", "1080 24sF", "1080 23.98sF", "1080 30p",
              "1080 29.97p", "1080 25p", "1080 24p", "1080 23.98p", "720 60p", "720 59.94p", "720 50p"}),
    };
    return page;
}

DialogTemplate TimingPage()
{
    DialogTemplate page = PageTemplate(IDD_SKN9_TIMING);
    const char* names[kSKN9Outputs] = {"BLACK 1", "BLACK 2", "BLACK 3"};
    for (int o = 0; o < kSKN9Outputs; ++o) {
        const SKN9TimingRowIds& ids = kSKN9TimingRows[o];
        // The row table holds -1 where a label or frame has no number of its own; edits and spins
        // always have one and are used directly.
        auto id = [](int value) { return value < 0 ? IDC_STATIC : value; };
        // Rows are 48 units apart and frames 42 high, leaving 6 between them: they start at 4, 52
        // and 100, and the last ends at 142.
        const int y = 4 + o * 48;
        page.items.push_back(Group(id(ids.group), names[o], 6, y, 236, 42));
        // Three columns: the label above, the edit with its spin and unit below.
        page.items.push_back(FormLabel(id(ids.linesLabel), "Vertical Lines", 14, y + 13, 60));
        AddEditWithSpin(page, ids.lines, ids.linesSpin, 14, y + 24, 40, true);
        // The coarse and fine fields hold a whole line's offset with its sign ("-64.0000" us) and
        // the fine limit's ("-10.00" ns), clear of their frames.
        page.items.push_back(FormLabel(id(ids.coarseLabel), "Horizontal Coarse", 76, y + 13, 76));
        // The edit ends at 76 + 48 = 124 and its unit starts at 133; the fine column keeps the
        // same gap of 9, from 204 to 213. Widening an edit means moving its unit too.
        AddEditWithSpin(page, ids.coarse, ids.coarseSpin, 76, y + 24, 48, false);
        page.items.push_back(FormLabel(id(ids.coarseUnit), "[usec]", 133, y + 26, 24));
        page.items.push_back(FormLabel(id(ids.fineLabel), "Horizontal Fine", 164, y + 13, 70));
        AddEditWithSpin(page, ids.fine, ids.fineSpin, 164, y + 24, 40, false);
        page.items.push_back(FormLabel(id(ids.fineUnit), "[nsec]", 213, y + 26, 24));
    }
    return page;
}

}  // namespace

void RegisterSKN9Resources()
{
    // The numbers have to be registered before a string or dialog is requested by them. Each
    // template is built afresh and handed over, so no state is shared between the calls here.
    RegisterModuleEditorResources();
    AfxRegisterString(IDS_APPLY_SKN9, "Apply changes to SKN9?");
    AfxRegisterDialogTemplate(Form());
    AfxRegisterDialogTemplate(GenlockPage());
    AfxRegisterDialogTemplate(OutputPage());
    AfxRegisterDialogTemplate(TimingPage());
}

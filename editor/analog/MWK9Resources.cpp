/*
 * Builds the dialog templates of both windows in memory and registers them with the framework.
 * Register takes one window description and passes it through the form builder and the four page
 * builders; wherever the modules differ, the builders read that description. A page builder starts
 * from a page made for the form and then appends controls through the small helpers, which fix
 * heights and styles. The order of appending matters: it sets the tab order, the extent of the
 * radio groups and which edit a spin control attaches to.
 */
#include "editor/analog/MWK9Resources.h"

#include <string>

#include "editor/analog/MWK9Pages.h"
#include "editor/analog/MWK9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "editor/shell/MovingPicturePage.h"
#include "editor/shell/OverlayPage.h"
#include "platform/framework.h"

namespace {

// One form size for both windows; the pages lie inside the tab control (300 x 172).
DialogTemplate Form(const MWK9Window& window)
{
    // The wide window opens with Apply enabled, the other with it disabled. The page builders pass
    // this same form to ModulePage, so a change to these numbers reaches them too.
    return ModuleForm(window.formId, 320, 229, {5, 7, 310, 198}, {},
                      window.wide ? ApplyAtOpen::Enabled : ApplyAtOpen::Disabled);
}

DlgItemTemplate Label(int id, const char* text, int x, int y, int cx)
{
    // WS_GROUP on a label ends the radio group before it, so the arrow keys do not run on into
    // later controls.
    return DlgItem(WC_STATIC, id, text, x, y, cx, 8, SS_LEFT | WS_GROUP);
}

DlgItemTemplate List(int id, int x, int y, int cx)
{
    // The height of 120 includes the dropped-down list, not just the closed box. Without CBS_SORT
    // the entries stay in the order in which they are added.
    return DlgItem(WC_COMBOBOX, id, "", x, y, cx, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP);
}

DlgItemTemplate Group(int id, const char* text, int x, int y, int cx, int cy)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, cy, BS_GROUPBOX | WS_GROUP);
}

// Pass first = true for the first button of a choice and false for the rest. The buttons up to the
// next WS_GROUP item form one group, and checking one clears the others in it.
DlgItemTemplate Radio(int id, const char* text, int x, int y, int cx, bool first)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, 10, BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0));
}

// UDS_AUTOBUDDY attaches the spin to the control just before it, so nothing may be pushed between
// the edit and its spin.
void AddEditWithSpin(DialogTemplate& page, int editId, int spinId, int x, int y, int cx, DWORD spinStyle)
{
    page.items.push_back(
        DlgItem(WC_EDIT, editId, "", x, y, cx, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP));
    page.items.push_back(DlgItem(WC_UPDOWN, spinId, "", x + cx, y, 10, 12,
                                 UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS | spinStyle));
}

DialogTemplate SignalPage(const MWK9Window& window)
{
    DialogTemplate page = ModulePage(window.signalDialog, Form(window));
    page.items = {
        Label(IDC_MWK9_FORMAT_LABEL, "Format", 10, 8, 56),
        List(IDC_MWK9_FORMAT, 72, 6, 150),
        Label(IDC_MWK9_SIGNAL_SET_LABEL, "Signal set", 10, 25, 56),
        List(IDC_MWK9_SIGNAL_SET, 72, 23, 150),
        Label(IDC_MWK9_SIGNAL_LABEL, "Signal", 10, 42, 56),
        List(IDC_MWK9_SIGNAL, 72, 40, 150),
        DlgItem(WC_BUTTON, IDC_MWK9_FRAME_PICTURE, "Frame picture", 10, 60, 80, 10,
                BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP),
        Label(IDC_MWK9_PICTURE_SET_LABEL, "Picture set", 10, 77, 56),
        List(IDC_MWK9_PICTURE_SET, 72, 75, 150),
        Label(IDC_MWK9_PICTURE_LABEL, "Picture", 10, 94, 56),
        List(IDC_MWK9_PICTURE, 72, 92, 150),
        Group(IDC_STATIC, "Timing", 4, 110, 292, 60),
        Label(IDC_STATIC, "Vertical Lines", 12, 124, 74),
    };
    // Lines are whole numbers, so the spin may write its position into the edit itself. The two
    // time fields pass 0 instead, because their text is not a plain count: 15 tenths of a
    // nanosecond have to read as 1.5.
    AddEditWithSpin(page, IDC_MWK9_LINES, IDC_MWK9_LINES_SPIN, 92, 122, 56, UDS_SETBUDDYINT);
    page.items.push_back(Label(IDC_STATIC, "Horizontal Course", 12, 140, 74));
    AddEditWithSpin(page, window.coarseEdit, window.coarseSpin, 92, 138, 56, 0);
    page.items.push_back(Label(IDC_STATIC, "[usec]", 164, 140, 30));
    page.items.push_back(Label(IDC_STATIC, window.wide ? "Hrizontal Fine" : "Horizotal Fine", 12, 156, 74));
    AddEditWithSpin(page, window.fineEdit, window.fineSpin, 92, 154, 56, 0);
    page.items.push_back(Label(IDC_STATIC, "[nsec]", 164, 156, 30));
    return page;
}

DialogTemplate PicturePage(const MWK9Window& window)
{
    DialogTemplate page = ModulePage(window.pictureDialog, Form(window));
    AddMovingPictureControls(page);
    return page;
}

DialogTemplate OverlayPage(const MWK9Window& window)
{
    DialogTemplate page = ModulePage(window.overlayDialog, Form(window));
    AddOverlayPageControls(page);
    return page;
}

void AddChannel(DialogTemplate& page, const char* name, int onId, int offId, int y)
{
    // The label is 8 units high and the radios 10, so one unit down centres it on their row.
    page.items.push_back(Label(IDC_STATIC, name, 16, y + 1, 24));
    page.items.push_back(Radio(onId, "On", 48, y, 36, true));
    page.items.push_back(Radio(offId, "Off", 90, y, 36, false));
}

// For the MWK9, y runs 4, 54, 120: the top groups end at 46, the output group at 112, and the
// second APL list starts at 138, inside the page height of 172. The other window stops after the
// output group.
DialogTemplate VideoPage(const MWK9Window& window)
{
    DialogTemplate page = ModulePage(window.videoDialog, Form(window));
    int y = 4;
    // Without the composite choice the sync group takes its place at the left.
    int syncX = 4;
    if (window.videoConfigAndApl) {
        page.items.push_back(Group(IDC_MWK9_CONFIG_GROUP, "Composite", 4, y, 140, 42));
        page.items.push_back(Radio(IDC_MWK9_YC, "Y/C/Composite", 12, y + 13, 120, true));
        page.items.push_back(Radio(IDC_MWK9_COMPOSITE, "Composite", 12, y + 27, 120, false));
        syncX = 152;
        page.items.push_back(Group(IDC_MWK9_SYNC_GROUP, "GBR Sync", syncX, y, 144, 42));
    } else {
        // This box carries the id of the composite group, so code that looks it up by id gets a
        // different box in each window.
        page.items.push_back(Group(IDC_MWK9_CONFIG_GROUP, "GBR Sync", syncX, y, 140, 42));
    }
    // The group start here keeps the sync pair apart from the composite pair; otherwise choosing a
    // sync mode would clear the composite choice.
    page.items.push_back(Radio(IDC_MWK9_SYNC_ALL, "Sync ON All Channel", syncX + 8, y + 13, 130, true));
    page.items.push_back(Radio(IDC_MWK9_SYNC_GREEN, "Sync ON Green", syncX + 8, y + 27, 130, false));
    y += 50;
    page.items.push_back(Group(IDC_STATIC, "Video Output", 4, y, 140, 58));
    AddChannel(page, "CH1", IDC_MWK9_CH1_ON, IDC_MWK9_CH1_OFF, y + 13);
    AddChannel(page, "CH2", IDC_MWK9_CH2_ON, IDC_MWK9_CH2_OFF, y + 27);
    AddChannel(page, "CH3", IDC_MWK9_CH3_ON, IDC_MWK9_CH3_OFF, y + 41);
    if (window.videoConfigAndApl) {
        y += 66;
        page.items.push_back(Label(IDC_STATIC, "APL Mode", 10, y + 2, 50));
        page.items.push_back(List(IDC_MWK9_APL_MODE, 64, y, 100));
        page.items.push_back(Label(IDC_STATIC, "Period", 10, y + 20, 50));
        page.items.push_back(List(IDC_MWK9_APL_PERIOD, 64, y + 18, 100));
    }
    return page;
}

void Register(const MWK9Window& window)
{
    // This runs once for each window registered, so twice when both are.
    RegisterModuleEditorResources();
    AfxRegisterDialogTemplate(Form(window));
    AfxRegisterDialogTemplate(SignalPage(window));
    AfxRegisterDialogTemplate(PicturePage(window));
    AfxRegisterDialogTemplate(OverlayPage(window));
    AfxRegisterDialogTemplate(VideoPage(window));
}

}  // namespace

// Call this before the view is created, since the view and its pages name their templates only by
// id.
void RegisterMWK9Resources()
{
    Register(kMWK9Window);
}

void RegisterMZWK9Resources()
{
    Register(kMZWK9Window);
}

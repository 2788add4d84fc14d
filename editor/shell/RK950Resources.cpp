/*
 * Builds the templates of the mainframe form and the rename dialog in code and registers them with
 * the question string and the marker icon. Fixed labels share one control number, while controls
 * filled at run time carry their own, by which the view finds them. The slot columns come from one
 * table, so the reset grid and the version grid stay aligned. Items are created in list order, and
 * both tabbing and the spin's pairing depend on that order.
 */
#include "editor/shell/RK950Resources.h"

#include <string>

#include "editor/shell/ModuleEditor.h"
#include "platform/framework.h"

namespace {

DlgItemTemplate Label(const std::string& text, int x, int y, int cx, DWORD align = SS_LEFT)
{
    return DlgItem(WC_STATIC, IDC_STATIC, text, x, y, cx, 8, align);
}

// Starts empty; the view writes the text by id once the versions have been read.
DlgItemTemplate Cell(int id, int x, int y, int cx)
{
    return DlgItem(WC_STATIC, id, "", x, y, cx, 8, SS_CENTER);
}

DlgItemTemplate Group(const char* text, int x, int y, int cx, int cy)
{
    return DlgItem(WC_BUTTON, IDC_STATIC, text, x, y, cx, cy, BS_GROUPBOX);
}

// Columns of the slot grids: the CPU column first, then slots 1 to 4.
constexpr int kColumnX[5] = {58, 98, 136, 174, 212};
// Slot columns are 38 apart, which leaves a gap of 2; the last ends at 212 + 36 = 248, inside the
// group's right edge at 251. A marker 10 wide, set in by 13, is centred: 13 + 10 + 13 = 36.
constexpr int kColumnWidth = 36;

DialogTemplate MainframeForm()
{
    DialogTemplate form;
    form.id = IDD_RK950_FORM;
    form.cx = 258;
    form.cy = 208;
    // A form view needs a borderless child window as its template, so no caption or popup style
    // appears here.
    form.style = WS_CHILD | DS_CONTROL | DS_SETFONT;

    auto& items = form.items;
    // Frame Reset: the rate of each reset, and a marker under each slot that it serves.
    items.push_back(Group("Frame Reset", 7, 5, 244, 66));
    for (int s = 1; s <= 4; ++s)
        items.push_back(Label("Slot " + std::to_string(s), kColumnX[s], 17, kColumnWidth, SS_CENTER));
    for (int r = 1; r <= 3; ++r) {
        // Rows fall at 30, 43 and 56. The rate ids run from 1334 to 1336 and the markers start at
        // 1337, so a fourth reset would need new numbers.
        const int y = 17 + 13 * r;
        items.push_back(Label("Reset " + std::to_string(r), 14, y, 30));
        items.push_back(DlgItem(WC_STATIC, IDC_RK950_RESET_RATE1 + r - 1, "", 44, y, 50, 8, SS_LEFT));
    }
    // Markers in id order (slot-major); the view shows those of the resets that serve the slot.
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 3; ++r)
            items.push_back(DlgItem(WC_STATIC, RK950ResetMarkId(r, s), IconText(IDI_FRAME_RESET_MARK), kColumnX[s] + 13,
                                    15 + 13 * r, 10, 10, SS_ICON));

    // Version: module name, hardware and software version of the CPU board and each slot.
    items.push_back(Group("Version", 7, 76, 244, 62));
    items.push_back(Label("CPU", kColumnX[0], 88, kColumnWidth, SS_CENTER));
    for (int s = 1; s <= 4; ++s)
        items.push_back(Label("Slot " + std::to_string(s), kColumnX[s], 88, kColumnWidth, SS_CENTER));
    items.push_back(Label("Module", 14, 100, 40));
    items.push_back(Label("CPU", kColumnX[0], 100, kColumnWidth, SS_CENTER));
    // The name ids are not consecutive (1327, 1328, 1329, then 1317), so they come from a table.
    // Its index starts at 0, hence column s + 1.
    for (int s = 0; s < 4; ++s) items.push_back(Cell(kRK950SlotNameId[s], kColumnX[s + 1], 100, kColumnWidth));
    items.push_back(Label("H/W", 14, 112, 40));
    items.push_back(Cell(IDC_RK950_CPU_HW, kColumnX[0], 112, kColumnWidth));
    for (int s = 0; s < 4; ++s) items.push_back(Cell(kRK950SlotHwId[s], kColumnX[s + 1], 112, kColumnWidth));
    items.push_back(Label("S/W", 14, 124, 40));
    items.push_back(Cell(IDC_RK950_CPU_SW, kColumnX[0], 124, kColumnWidth));
    for (int s = 0; s < 4; ++s) items.push_back(Cell(kRK950SlotSwId[s], kColumnX[s + 1], 124, kColumnWidth));

    // Memory of the instrument's file system.
    items.push_back(Group("Memory", 7, 143, 150, 40));
    items.push_back(Label("Free", 14, 155, 24));
    items.push_back(DlgItem(WC_STATIC, IDC_RK950_MEMORY_FREE, "", 40, 155, 80, 8, SS_RIGHT));
    items.push_back(Label("Bytes", 124, 155, 26));
    items.push_back(Label("Used", 14, 168, 24));
    items.push_back(DlgItem(WC_STATIC, IDC_RK950_MEMORY_USED, "", 40, 168, 80, 8, SS_RIGHT));
    items.push_back(Label("Bytes", 124, 168, 26));

    // Display contrast: the edit and its spin (the spin takes the edit as its buddy).
    items.push_back(Group("Display Contrast", 163, 143, 88, 40));
    items.push_back(DlgItem(WC_EDIT, IDC_RK950_CONTRAST, "", 180, 158, 40, 13,
                            ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP));
    // UDS_AUTOBUDDY pairs the spin with the control just before it, so nothing may come between
    // the two. UDS_SETBUDDYINT makes the arrows write the number into the edit.
    items.push_back(DlgItem(WC_UPDOWN, IDC_RK950_CONTRAST_SPIN, "", 220, 158, 10, 13,
                            UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT));

    items.push_back(DlgItem(WC_BUTTON, kModuleOkId, "OK", 89, 189, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP));
    items.push_back(DlgItem(WC_BUTTON, kModuleCancelId, "Cancel", 145, 189, 50, 14, BS_PUSHBUTTON | WS_TABSTOP));
    // Disabled at the start; the view enables it when it finds the document modified.
    items.push_back(
        DlgItem(WC_BUTTON, kModuleApplyId, "Apply", 201, 189, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED));
    return form;
}

DialogTemplate RenameDialog()
{
    DialogTemplate dlg;
    dlg.id = IDD_RENAME;
    dlg.caption = "Rename";
    dlg.cx = 186;
    dlg.cy = 66;
    // The current name is read-only and no tab stop, so the focus starts in the new name.
    dlg.items = {
        Label("Current Name", 7, 7, 110),
        DlgItem(WC_EDIT, IDC_RENAME_CURRENT, "", 7, 17, 112, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER),
        Label("New Name", 7, 36, 110),
        DlgItem(WC_EDIT, IDC_RENAME_NEW, "", 7, 46, 112, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP),
        DlgItem(WC_BUTTON, IDOK, "OK", 129, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
        DlgItem(WC_BUTTON, IDCANCEL, "Cancel", 129, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
    };
    return dlg;
}

}  // namespace

void RegisterRK950Resources()
{
    AfxRegisterString(IDS_APPLY_MAINFRAME, "Apply changes to mainframe?");
    AfxRegisterIcon(IDI_FRAME_RESET_MARK, "Frame reset marker");
    AfxRegisterDialogTemplate(MainframeForm());
    AfxRegisterDialogTemplate(RenameDialog());
}

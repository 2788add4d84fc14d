/*
 * Builds in code the dialog templates of an editor form and its four pages, then registers them
 * under their ids together with one prompt text. Each page starts from the same form description,
 * so the page area follows the form. Small helpers make labels, drop-down lists and frames, and
 * the page functions append them in creation order. That order matters: it gives the tab sequence,
 * bounds the radio groups and decides which edit a spin attaches to.
 */
#include "editor/analog/NXP9Resources.h"

#include <string>

#include "editor/analog/NXP9Res.h"
#include "editor/analog/OutputTimingPage.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "platform/framework.h"

namespace {

DialogTemplate Form()
{
    return ModuleForm(IDD_NXP9_FORM, 290, 250, {5, 7, 280, 216});
}

// Builds the form afresh for each page. A change to the form's numbers reaches the page's area,
// but the controls below have fixed coordinates and do not move with it.
DialogTemplate PageTemplate(UINT id)
{
    return ModulePage(id, Form());
}

// One text line is 8 units high. Beside an edit 12 units high a label therefore sits 2 units
// lower, which is where the `row + 2` below comes from.
DlgItemTemplate Label(int id, const char* text, int x, int y, int cx, DWORD extra = 0)
{
    return DlgItem(WC_STATIC, id, text, x, y, cx, 8, SS_LEFT | extra);
}

DlgItemTemplate List(int id, int x, int y, int cx, std::vector<std::string> entries = {})
{
    // For a drop-down combo box the height of 120 includes the opened list, not just the closed
    // field, so it may reach over the controls placed below it.
    DlgItemTemplate list =
        DlgItem(WC_COMBOBOX, id, "", x, y, cx, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP);
    // With the default argument the list starts empty and has to be filled at run time.
    list.items = std::move(entries);
    return list;
}

DlgItemTemplate Group(int id, const char* text, int x, int y, int cx, int cy)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, cy, BS_GROUPBOX);
}

// The box has no CBS_SORT style, so a list shows these in exactly this order and a selection index
// is a position in this vector. Three lists share it: one on the Bars page and two on the Black
// page.
const std::vector<std::string> kFormats = {"NTSC", "PAL", "NTSC No Setup"};

// The ID text group of the "Signal" and "Bars" pages, from the top of its frame: the mode radios
// (Enable, Disable, Blink Fast, Blink Slow), the text, and the X and Y positions.
struct IdTextControls {
    // Callers fill this by position and every member is an int, so reordering the members would
    // swap control ids without a compile error.
    int enable, disable, fast, slow, text, x, xSpin, y, ySpin;
};

// Positions derive from `top`. With 84, which both callers pass, the radios lie at 98, the text at
// 116, the position row at 138, and the frame ends at 162.
void AddIdTextGroup(DialogTemplate& page, const IdTextControls& ids, int top)
{
    page.items.push_back(Group(IDC_STATIC, "ID Text", 6, top, 258, 78));
    const int radios = top + 14;
    // WS_GROUP here opens the radio group and WS_GROUP on the text edit closes it. The three
    // radios between must stay without the style, or they would no longer exclude one another.
    page.items.push_back(DlgItem(WC_BUTTON, ids.enable, "Enable", 16, radios, 50, 10,
                                 BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
    page.items.push_back(DlgItem(WC_BUTTON, ids.disable, "Disable", 74, radios, 50, 10, BS_AUTORADIOBUTTON));
    page.items.push_back(DlgItem(WC_BUTTON, ids.fast, "Blink Fast", 132, radios, 56, 10, BS_AUTORADIOBUTTON));
    page.items.push_back(DlgItem(WC_BUTTON, ids.slow, "Blink Slow", 196, radios, 56, 10, BS_AUTORADIOBUTTON));
    page.items.push_back(DlgItem(WC_EDIT, ids.text, "", 16, top + 32, 160, 12,
                                 ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP));
    const int row = top + 54;
    page.items.push_back(Label(IDC_NXP9_ID_X_LABEL, "X Position", 16, row + 2, 42));
    page.items.push_back(DlgItem(WC_EDIT, ids.x, "", 60, row, 30, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
    // Directly after its edit: the spin takes the edit as its buddy, and leaves its text alone.
    page.items.push_back(DlgItem(WC_UPDOWN, ids.xSpin, "", 90, row, 10, 12, UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT));
    page.items.push_back(Label(IDC_NXP9_ID_X_UNIT, "[%]", 104, row + 2, 16));
    page.items.push_back(Label(IDC_NXP9_ID_Y_LABEL, "Y Position", 136, row + 2, 42));
    page.items.push_back(DlgItem(WC_EDIT, ids.y, "", 180, row, 30, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
    page.items.push_back(DlgItem(WC_UPDOWN, ids.ySpin, "", 210, row, 10, 12, UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT));
    page.items.push_back(Label(IDC_NXP9_ID_Y_UNIT, "[%]", 224, row + 2, 16));
}

DialogTemplate SignalPage()
{
    // None of these lists gets entries here, not even Format, which has a fixed set on the Bars
    // page.
    DialogTemplate page = PageTemplate(IDD_NXP9_SIGNAL);
    page.items = {
        Label(IDC_STATIC, "Format", 8, 10, 50),
        List(IDC_NXP9_GROUP, 62, 8, 150),
        Label(IDC_STATIC, "Signal Set", 8, 28, 50),
        List(IDC_NXP9_FOLDER, 62, 26, 150),
        Label(IDC_STATIC, "Signal", 8, 46, 50),
        List(IDC_NXP9_FILE, 62, 44, 150),
        Label(IDC_STATIC, "APL Mode", 8, 64, 50),
        List(IDC_NXP9_APL_MODE, 62, 62, 82),
        Label(IDC_STATIC, "Period", 156, 64, 28),
        List(IDC_NXP9_APL_PERIOD, 186, 62, 56),
    };
    AddIdTextGroup(page,
                   {IDC_NXP9_SIGNAL_ID_ENABLE, IDC_NXP9_SIGNAL_ID_DISABLE, IDC_NXP9_SIGNAL_ID_FAST,
                    IDC_NXP9_SIGNAL_ID_SLOW, IDC_NXP9_SIGNAL_ID_TEXT, IDC_NXP9_SIGNAL_ID_X,
                    IDC_NXP9_SIGNAL_ID_X_SPIN, IDC_NXP9_SIGNAL_ID_Y, IDC_NXP9_SIGNAL_ID_Y_SPIN},
                   84);
    return page;
}

DialogTemplate BarsPage()
{
    DialogTemplate page = PageTemplate(IDD_NXP9_BARS);
    page.items = {
        Label(IDC_STATIC, "Format", 8, 10, 50),
        List(IDC_NXP9_BARS_FORMAT, 62, 8, 100, kFormats),
        Label(IDC_STATIC, "Signal", 8, 28, 50),
        List(IDC_NXP9_BARS_SIGNAL, 62, 26, 150),
    };
    AddIdTextGroup(page,
                   {IDC_NXP9_BARS_ID_ENABLE, IDC_NXP9_BARS_ID_DISABLE, IDC_NXP9_BARS_ID_FAST, IDC_NXP9_BARS_ID_SLOW,
                    IDC_NXP9_BARS_ID_TEXT, IDC_NXP9_BARS_ID_X, IDC_NXP9_BARS_ID_X_SPIN, IDC_NXP9_BARS_ID_Y,
                    IDC_NXP9_BARS_ID_Y_SPIN},
                   84);
    return page;
}

// Two blocks of the same layout, the second 54 units below the first: frame 4 and 58, format list
// 17 and 71, signal list 33 and 87.
DialogTemplate BlackPage()
{
    DialogTemplate page = PageTemplate(IDD_NXP9_BLACK);
    page.items = {
        Group(IDC_STATIC, "BLACK 1", 6, 4, 258, 48),
        Label(IDC_STATIC, "Format", 16, 19, 40),
        List(IDC_NXP9_BLACK1_FORMAT, 62, 17, 100, kFormats),
        Label(IDC_STATIC, "Signal", 16, 35, 40),
        List(IDC_NXP9_BLACK1_SIGNAL, 62, 33, 150),
        Group(IDC_STATIC, "BLACK 2", 6, 58, 258, 48),
        Label(IDC_STATIC, "Format", 16, 73, 40),
        List(IDC_NXP9_BLACK2_FORMAT, 62, 71, 100, kFormats),
        Label(IDC_STATIC, "Signal", 16, 89, 40),
        List(IDC_NXP9_BLACK2_SIGNAL, 62, 87, 150),
    };
    return page;
}

}  // namespace

void RegisterNXP9Resources()
{
    RegisterModuleEditorResources();
    AfxRegisterString(IDS_APPLY_NXP9, "Apply changes to NXP9?");
    AfxRegisterDialogTemplate(Form());
    AfxRegisterDialogTemplate(SignalPage());
    AfxRegisterDialogTemplate(BarsPage());
    AfxRegisterDialogTemplate(BlackPage());
    // Groups by output index, shown from the top: SIGNAL, BARS, BLACK 1, BLACK 2.
    const char* const labels[4] = {"BLACK 1", "BLACK 2", "SIGNAL", "BARS"};
    // Each entry is the output shown in that row, and its caption is looked up as
    // labels[order[row]]. The two arrays must therefore agree on the output indexes. The template
    // function takes references to arrays of four, so another length does not compile.
    const int order[4] = {kNXP9SignalOutput, kNXP9BarsOutput, kNXP9Black1, kNXP9Black2};
    AfxRegisterDialogTemplate(OutputTimingPageTemplate(IDD_NXP9_TIMING, Form(), labels, order));
}

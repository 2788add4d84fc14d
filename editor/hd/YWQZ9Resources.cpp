// The YWQZ9 editor's dialog templates: the form, its seven pages and the zoneplate dialog.
#include "editor/hd/YWQZ9Resources.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "editor/hd/YWQZ9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/MovingPicturePage.h"
#include "platform/framework.h"

namespace {
// None of these three sets includes WS_GROUP; a control that starts a new keyboard group adds it
// where it is created.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// UDS_AUTOBUDDY ties a spin to the control created just before it, so each spin has to be added
// directly after its edit. Anything put between them would become the buddy instead.
constexpr DWORD kSpin = UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY;

// Pages sit inside the tab control's client area.
// Wider than the instrument maker's 314 so that all seven tab labels fit in the presentation's
// font.
constexpr int kPageWidth = 354;
// With the page's top at 24 this ends at 300, inside the tab control, which reaches from 7 to 306
// on the form.
constexpr int kPageHeight = 276;

// Gives the pages one position and size, so that they cover each other exactly when the tab
// changes. WS_EX_CONTROLPARENT lets the Tab key move from the form into a page's controls.
DialogTemplate PageTemplate(UINT id)
{
    DialogTemplate page;
    page.id = id;
    page.x = 12;
    page.y = 24;
    page.cx = kPageWidth;
    page.cy = kPageHeight;
    page.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    page.exStyle = WS_EX_CONTROLPARENT;
    return page;
}

// Tab control and Apply button share the right edge at 371 (7 + 364 and 321 + 50), and the button
// row at 312 starts below the tab control's end at 306. Apply starts disabled, so it has to be
// enabled once there is something to send.
DialogTemplate Form()
{
    DialogTemplate form;
    form.id = IDD_YWQZ9_FORM;
    form.cx = 378;
    form.cy = 333;
    form.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    form.items = {
        DlgItem(WC_TABCONTROL, kModuleTabControlId, "", 7, 7, 364, 299, WS_TABSTOP),
        DlgItem(WC_BUTTON, IDC_YWQZ9_OK, "OK", 195, 312, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
        DlgItem(WC_BUTTON, IDC_YWQZ9_CANCEL, "Cancel", 257, 312, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
        DlgItem(WC_BUTTON, kModuleApplyId, "Apply", 321, 312, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED),
    };
    return form;
}

// A label and its drop-down list on one row of the Signal page.
void LabelledList(DialogTemplate& page, int labelId, const char* label, int listId, int y,
                  std::vector<std::string> items = {})
{
    // Two units lower than the list, which brings the label level with the text inside the list's
    // frame.
    page.items.push_back(DlgItem(WC_STATIC, labelId, label, 12, y + 2, 96, 8, SS_LEFT));
    // The height of 120 covers the opened list, not just the closed box, so the rows can follow
    // every 16 units. WS_GROUP on each list also ends the radio group that precedes it.
    DlgItemTemplate list = DlgItem(WC_COMBOBOX, listId, "", 110, y, 230, 120, kList | WS_GROUP);
    // Without items the list starts empty and has to be filled when the page is set up.
    list.items = std::move(items);
    page.items.push_back(list);
}

DialogTemplate SignalPage()
{
    DialogTemplate page = PageTemplate(IDD_YWQZ9_SIGNAL);
    // Takes the item by value and moves it into the page. Items are created in this order, which
    // also decides the tab order and which edit a spin belongs to.
    auto add = [&page](DlgItemTemplate item) { page.items.push_back(std::move(item)); };
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Operation Mode", 6, 4, 342, 26, BS_GROUPBOX));
    // WS_GROUP on the first radio and not on the second makes the two exclude each other; the next
    // control with WS_GROUP closes the group.
    add(DlgItem(WC_BUTTON, IDC_YS_GENERATOR, "Generator", 20, 15, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
    add(DlgItem(WC_BUTTON, IDC_YS_CONVERTER, "Converter", 120, 15, 80, 10, BS_AUTORADIOBUTTON));
    LabelledList(page, IDC_STATIC, "Output Mode ", IDC_YS_OUTPUT_MODE, 36);
    LabelledList(page, IDC_YS_SIGNAL_LABEL, "Signal ", IDC_YS_SIGNAL, 52);
    LabelledList(page, IDC_STATIC, "Format ", IDC_YS_FORMAT, 68);
    LabelledList(page, IDC_YS_SAMPLE_LABEL, "Sample Structure/Depth ", IDC_YS_SAMPLE, 84);
    // Entry 0 is the Y/G channel and entry n from 1 on is (n - 1) * 10 percent, so entry 6 is the
    // 50% field. A changed order would shift every index after it.
    LabelledList(page, IDC_YS_ALPHA_LABEL, "Alpha Channel Data ", IDC_YS_ALPHA, 100,
                 {"Use Y/G Channel", "0% Flat Field", "10% Flat Field", "20% Flat Field", "30% Flat Field",
                  "40% Flat Field", "50% Flat Field", "60% Flat Field", "70% Flat Field", "80% Flat Field",
                  "90% Flat Field", "100% Flat Field"});
    LabelledList(page, IDC_YS_SECONDARY_LABEL, "Secondary Output ", IDC_YS_SECONDARY, 116);
    LabelledList(page, IDC_STATIC, "Trigger Output ", IDC_YS_TRIGGER, 132);
    LabelledList(page, IDC_YS_DUAL_HD_LABEL, "2XHD Stream Content ", IDC_YS_DUAL_HD, 148);
    add(DlgItem(WC_BUTTON, IDC_YS_ZONEPLATE_BUTTON, "Configure  Zoneplate", 240, 166, 100, 14,
                BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));

    add(DlgItem(WC_BUTTON, IDC_STATIC, "Timing", 6, 186, 342, 52, BS_GROUPBOX));
    add(DlgItem(WC_STATIC, IDC_STATIC, "Vertical Lines ", 12, 200, 70, 8, SS_LEFT));
    add(DlgItem(WC_EDIT, IDC_YS_LINES, "", 84, 198, 50, 12, kEdit | ES_RIGHT | WS_GROUP));
    // UDS_SETBUDDYINT lets this spin write its position into the edit as a whole number. The delay
    // spin below leaves it out, so the edit's text has to be written by the code that handles that
    // spin.
    add(DlgItem(WC_UPDOWN, IDC_YS_LINES_SPIN, "", 134, 198, 10, 12, kSpin | UDS_SETBUDDYINT));
    add(DlgItem(WC_STATIC, IDC_STATIC, "Horizontal Delay ", 12, 218, 70, 8, SS_LEFT));
    add(DlgItem(WC_EDIT, IDC_YS_DELAY, "", 84, 216, 50, 12, kEdit | ES_RIGHT | WS_GROUP));
    add(DlgItem(WC_UPDOWN, IDC_YS_DELAY_SPIN, "", 134, 216, 10, 12, kSpin));
    add(DlgItem(WC_STATIC, IDC_STATIC, "(usec)", 148, 218, 28, 8, SS_LEFT));
    add(DlgItem(WC_STATIC, IDC_YS_REFERENCE_LABEL, "Relative To", 200, 200, 100, 8, SS_LEFT));
    add(DlgItem(WC_COMBOBOX, IDC_YS_REFERENCE, "", 200, 212, 140, 60, kList | WS_GROUP));

    add(DlgItem(WC_BUTTON, IDC_STATIC, "SMPTE 352 Payload", 6, 244, 342, 26, BS_GROUPBOX));
    // WS_GROUP starts a group of its own here, so choosing Enable or Disable does not clear the
    // operation mode's radios.
    add(DlgItem(WC_BUTTON, IDC_YS_PAYLOAD_ENABLE, "Enable", 20, 255, 80, 10,
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
    add(DlgItem(WC_BUTTON, IDC_YS_PAYLOAD_DISABLE, "Disable", 120, 255, 80, 10, BS_AUTORADIOBUTTON));
    return page;
}

DialogTemplate StatusPage()
{
    DialogTemplate page = PageTemplate(IDD_YWQZ9_STATUS);
    auto add = [&page](DlgItemTemplate item) { page.items.push_back(std::move(item)); };
    // One line of the page: a fixed label and the text beside it. The text starts empty and is
    // filled through textId. A label has a number of its own only where code has to reach it; the
    // rest share IDC_STATIC.
    struct Row {
        int labelId;
        const char* label;
        int textId;
    };
    // Ten rows from 17 in steps of 13 put the last at 134, so it ends at 142, within the box that
    // closes at 148. One more row would need a taller box and a shift of everything below it.
    const Row diagnostics[] = {
        {IDC_STATIC, "Temparature :", IDC_YST_TEMPERATURE}, {IDC_STATIC, "FPGA Version :", IDC_YST_FPGA},
        {IDC_STATIC, "PLL Status :", IDC_YST_PLL},          {IDC_STATIC, "DDS Status : ", IDC_YST_DDS},
        {IDC_STATIC, "Y CRC Errors :", IDC_YST_Y_CRC},      {IDC_STATIC, "C CRC Errors :", IDC_YST_C_CRC},
        {IDC_STATIC, "Voltage MON1 :", IDC_YST_MON1},       {IDC_STATIC, "Voltage MON2 :", IDC_YST_MON2},
        {IDC_STATIC, "Voltage MON3 :", IDC_YST_MON3},       {IDC_STATIC, "Voltage MON4 :", IDC_YST_MON4},
    };
    // The input label can be addressed because that row has no meaning for a generator, for which
    // ReadStatus leaves the input text blank.
    const Row status[] = {
        {IDC_STATIC, "Operation Mode :", IDC_YST_OPERATION},
        {IDC_YST_INPUT_LABEL, "Input Signal Status :", IDC_YST_INPUT},
        {IDC_STATIC, "Output Signal Status :", IDC_YST_OUTPUT},
    };
    // Both boxes share this loop, so the columns line up: labels start at 14 and texts at 100. The
    // height is passed by value, so each call starts from its own.
    auto rows = [&add](const Row* begin, const Row* end, int y) {
        for (const Row* row = begin; row != end; ++row, y += 13) {
            add(DlgItem(WC_STATIC, row->labelId, row->label, 14, y, 84, 8, SS_LEFT));
            add(DlgItem(WC_STATIC, row->textId, "", 100, y, 240, 8, SS_LEFT));
        }
    };
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Diagnostics", 6, 4, 342, 144, BS_GROUPBOX));
    rows(std::begin(diagnostics), std::end(diagnostics), 17);
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Status", 6, 152, 342, 56, BS_GROUPBOX));
    rows(std::begin(status), std::end(status), 165);
    add(DlgItem(WC_BUTTON, IDC_YST_UPDATE, "Update", 6, 216, 70, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDC_YST_CLEAR_CRC, "Clear CRC Errors", 84, 216, 80, 14, BS_PUSHBUTTON | WS_TABSTOP));
    return page;
}

DialogTemplate PicturePage()
{
    DialogTemplate page = PageTemplate(IDD_YWQZ9_PICTURE);
    // The controls come from the shared moving-picture code, so a change to them belongs there and
    // not in this template.
    AddMovingPictureControls(page);
    return page;
}

DialogTemplate VideoPage()
{
    DialogTemplate page = PageTemplate(IDD_YWQZ9_VIDEO);
    auto add = [&page](DlgItemTemplate item) { page.items.push_back(std::move(item)); };
    struct Row {
        int labelId;
        const char* label;
        int onId;
        int offId;
        const char* on;
        const char* off;
    };
    // The order of the rows matters, because the loop finds the start of the second block by its
    // AV label.
    const Row rows[] = {
        {IDC_YV_Y_LABEL, "Y : ", IDC_YV_Y_ON, IDC_YV_Y_OFF, "On", "Off"},
        {IDC_YV_CB_LABEL, "Cb : ", IDC_YV_CB_ON, IDC_YV_CB_OFF, "On", "Off"},
        {IDC_YV_CR_LABEL, "Cr : ", IDC_YV_CR_ON, IDC_YV_CR_OFF, "On", "Off"},
        {IDC_YV_AV_LABEL, "AV Timing Mode :", IDC_YV_AV_ON, IDC_YV_AV_OFF, "On", "Off"},
        {IDC_YV_EDGE_LABEL, "Edge Filter :", IDC_YV_EDGE_ON, IDC_YV_EDGE_OFF, "Enable", "Disable"},
    };
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Video Channels", 6, 4, 200, 60, BS_GROUPBOX));
    int y = 18;
    for (const Row& row : rows) {
        // The first three rows lie at 18, 32 and 46, inside the "Video Channels" box that ends at
        // 64. The extra 14 moves AV timing from 60 to 74, below the box, and edge filter follows
        // at 88.
        if (row.labelId == IDC_YV_AV_LABEL) y += 14;
        add(DlgItem(WC_STATIC, row.labelId, row.label, 14, y + 1, 70, 8, SS_LEFT));
        // Each On button opens a new group, so the five pairs switch independently although they
        // follow one another without a break.
        add(DlgItem(WC_BUTTON, row.onId, row.on, 88, y, 44, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
        add(DlgItem(WC_BUTTON, row.offId, row.off, 140, y, 44, 10, BS_AUTORADIOBUTTON));
        y += 14;
    }
    return page;
}

DialogTemplate AncPage()
{
    DialogTemplate page = PageTemplate(IDD_YWQZ9_ANC);
    auto add = [&page](DlgItemTemplate item) { page.items.push_back(std::move(item)); };
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
    constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
    struct Row {
        int labelId;
        const char* label;
        int editId;
        int spinId;
        // Extra edit style of the row: ES_NUMBER for the decimal line and sample fields, and 0 for
        // DID and SDID, which are hex and need the letters A to F.
        DWORD digits;
        int y;
    };
    // The heights are given row by row because the rows are not evenly spaced: SDID ends at 40,
    // the Checksum box fills 46 to 106, and the Field1 line goes on at 112.
    const Row rows[] = {
        {IDC_STATIC, "DID :", IDC_YA_DID, IDC_YA_DID_SPIN, 0, 10},
        {IDC_YA_SDID_LABEL, "SDID :", IDC_YA_SDID, IDC_YA_SDID_SPIN, 0, 28},
        {IDC_STATIC, "Field1 Line ", IDC_YA_FIELD1, IDC_YA_FIELD1_SPIN, ES_NUMBER, 112},
        {IDC_YA_FIELD2_LABEL, "Field2 Line ", IDC_YA_FIELD2, IDC_YA_FIELD2_SPIN, ES_NUMBER, 130},
        {IDC_STATIC, "Sample Offset ", IDC_YA_OFFSET, IDC_YA_OFFSET_SPIN, ES_NUMBER, 148},
    };
    for (const Row& row : rows) {
        add(DlgItem(WC_STATIC, row.labelId, row.label, 12, row.y + 2, 60, 8, SS_LEFT));
        add(DlgItem(WC_EDIT, row.editId, "", 76, row.y, 50, 12, kEdit | ES_RIGHT | row.digits | WS_GROUP));
        // Added straight after its edit so that the two pair up. It lacks UDS_SETBUDDYINT, so it
        // does not write a decimal number into a hex edit by itself.
        add(DlgItem(WC_UPDOWN, row.spinId, "", 126, row.y, 10, 12, kSpin));
    }
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Checksum", 6, 46, 170, 60, BS_GROUPBOX));
    // No ES_NUMBER here either, since the checksum is read from the instrument in hex.
    add(DlgItem(WC_EDIT, IDC_YA_CHECKSUM, "", 76, 58, 50, 12, kEdit | ES_RIGHT | WS_GROUP));
    add(DlgItem(WC_UPDOWN, IDC_YA_CHECKSUM_SPIN, "", 126, 58, 10, 12, kSpin));
    add(DlgItem(WC_BUTTON, IDC_YA_CHECKSUM_AUTO, "Enable Auto-Calculate ", 14, 76, 150, 10, kFirstRadio));
    add(DlgItem(WC_BUTTON, IDC_YA_CHECKSUM_MANUAL, "Disable Auto-Calculate ", 14, 90, 150, 10, kRadio));
    add(DlgItem(WC_STATIC, IDC_YA_FIELD_LABEL, "Field ", 12, 168, 60, 8, SS_LEFT));
    // Created without entries, so they have to be added when the page is set up.
    DlgItemTemplate field = DlgItem(WC_COMBOBOX, IDC_YA_FIELD, "", 76, 166, 90, 60, kList | WS_GROUP);
    page.items.push_back(field);

    add(DlgItem(WC_BUTTON, IDC_STATIC, "Parity", 184, 4, 164, 26, BS_GROUPBOX));
    add(DlgItem(WC_BUTTON, IDC_YA_PARITY_MANUAL, "Manual", 192, 15, 60, 10, kFirstRadio));
    add(DlgItem(WC_BUTTON, IDC_YA_PARITY_AUTO, "Automatic", 262, 15, 70, 10, kRadio));
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Output", 184, 34, 164, 44, BS_GROUPBOX));
    add(DlgItem(WC_BUTTON, IDC_YA_OUTPUT_DISABLE, "Disable", 192, 45, 60, 10, kFirstRadio));
    add(DlgItem(WC_BUTTON, IDC_YA_OUTPUT_CONTINUOUS, "Continuous", 262, 45, 70, 10, kRadio));
    // Third radio of the Output group, on a second line; it has no WS_GROUP, so it still excludes
    // the two above. The Insert button after it closes the group.
    add(DlgItem(WC_BUTTON, IDC_YA_OUTPUT_SINGLE, "Single Packet", 192, 60, 68, 10, kRadio));
    // Starts disabled and has to be enabled by the page.
    add(DlgItem(WC_BUTTON, IDC_YA_INSERT, "Insert", 284, 58, 56, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_DISABLED));
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Video Channel", 184, 82, 164, 26, BS_GROUPBOX));
    add(DlgItem(WC_BUTTON, IDC_YA_LUMA, "Luma", 192, 93, 60, 10, kFirstRadio));
    add(DlgItem(WC_BUTTON, IDC_YA_CHROMA, "Chroma", 262, 93, 70, 10, kRadio));
    // The box and both buttons have their own numbers, so the block can be hidden or given other
    // captions when a format calls for it.
    add(DlgItem(WC_BUTTON, IDC_YA_LINK_GROUP, "Link Location", 184, 112, 164, 26, BS_GROUPBOX));
    add(DlgItem(WC_BUTTON, IDC_YA_LINK_FIRST, "Link A", 192, 123, 66, 10, kFirstRadio));
    add(DlgItem(WC_BUTTON, IDC_YA_LINK_SECOND, "Link B", 262, 123, 80, 10, kRadio));
    add(DlgItem(WC_BUTTON, IDC_YA_CLEAR_UDW, "Clear UDW", 184, 146, 78, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDC_YA_EDIT_UDW, "Edit UDW", 270, 146, 78, 14, BS_PUSHBUTTON | WS_TABSTOP));
    return page;
}

DialogTemplate UserDataWordDialog()
{
    DialogTemplate dlg;
    dlg.id = IDD_YWQZ9_UDW;
    dlg.caption = "Edit UDW";
    dlg.cx = 324;
    dlg.cy = 222;
    // A captioned popup, unlike the pages, which are children placed on the form.
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    auto add = [&dlg](DlgItemTemplate item) { dlg.items.push_back(std::move(item)); };
    // The grid is as wide as 16 words of its fixed-pitch font (a line wraps after the 16th) and
    // holds 16 of its lines; each row label sits beside its line. A line of the grid's
    // 8-point font is one character cell high, as are 8 dialog units of the dialog's 8-point
    // font, so the labels step by 8 units from beside the first line.
    std::string columns;
    char column[16];
    for (int c = 0; c < 16; ++c) {
        // Each number takes two places and two blanks, so a column is 4 characters wide and the
        // heading 64. The buffer of 16 leaves ample room for the 4 characters and the terminator.
        std::snprintf(column, sizeof column, "%2d  ", c);
        columns += column;
    }
    // Starts 3 units right of the grid, which allows for the grid's border and inner margin.
    add(DlgItem(WC_STATIC, IDC_UDW_COLUMNS, columns, 31, 6, 285, 9, SS_LEFT));
    add(DlgItem(WC_EDIT, IDC_UDW_GRID, "", 28, 16, 288, 158, WS_BORDER | WS_TABSTOP | ES_MULTILINE | WS_GROUP));
    for (int row = 0; row < 16; ++row) {
        // Each label is the index of the first word in its line: row 3 reads 48 and sits at 43,
        // and row 15 reads 240 and sits at 139.
        add(DlgItem(WC_STATIC, IDC_UDW_ROW_FIRST + row, std::to_string(16 * row), 4, 19 + 8 * row, 20, 8, SS_RIGHT));
    }
    add(DlgItem(WC_STATIC, IDC_STATIC, "DC ", 6, 184, 16, 8, SS_LEFT));
    add(DlgItem(WC_EDIT, IDC_UDW_COUNT, "", 24, 182, 32, 12, kEdit | ES_RIGHT | ES_NUMBER | WS_GROUP));
    // The count spin has no UDS_SETBUDDYINT, so the dialog's code writes the number into the edit.
    add(DlgItem(WC_UPDOWN, IDC_UDW_COUNT_SPIN, "", 56, 182, 10, 12, kSpin));
    add(DlgItem(WC_BUTTON, IDC_UDW_RESET, "Reset", 76, 181, 56, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDC_UDW_IMPORT, "Import UDW", 138, 181, 64, 14, BS_PUSHBUTTON | WS_TABSTOP));
    add(DlgItem(WC_BUTTON, IDC_UDW_EXPORT, "Export UDW", 208, 181, 64, 14, BS_PUSHBUTTON | WS_TABSTOP));
    // The standard numbers make Enter accept and Esc cancel this dialog, whereas the form's
    // buttons have numbers of their own.
    add(DlgItem(WC_BUTTON, IDOK, "OK", 200, 202, 56, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDCANCEL, "Cancel", 260, 202, 56, 14, BS_PUSHBUTTON | WS_TABSTOP));
    return dlg;
}

DialogTemplate TimecodePage()
{
    DialogTemplate page = PageTemplate(IDD_YWQZ9_TIMECODE);
    auto add = [&page](DlgItemTemplate item) { page.items.push_back(std::move(item)); };
    add(DlgItem(WC_STATIC, IDC_STATIC, "Source ", 12, 12, 44, 8, SS_LEFT));
    add(DlgItem(WC_COMBOBOX, IDC_YT_SOURCE, "", 60, 10, 110, 60, kList | WS_GROUP));
    // This box, the offset label and the drop-frame box have numbers of their own, so they can be
    // changed together with the controls they describe.
    add(DlgItem(WC_BUTTON, IDC_YT_INITIAL_GROUP, "Initial Time", 6, 30, 200, 34, BS_GROUPBOX));
    add(DlgItem(WC_EDIT, IDC_YT_INITIAL, "", 14, 44, 80, 12, kEdit | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDC_YT_SET, "Set", 110, 43, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));
    add(DlgItem(WC_STATIC, IDC_YT_OFFSET_LABEL, "Offset ", 12, 78, 44, 8, SS_LEFT));
    add(DlgItem(WC_EDIT, IDC_YT_OFFSET, "", 60, 76, 100, 12, kEdit | WS_GROUP));
    // One row per switch. A group box that code does not need to reach uses IDC_STATIC, and a new
    // switch needs just a row here.
    const struct {
        int groupId;
        const char* title;
        int onId;
        int offId;
    } switches[] = {
        {IDC_STATIC, "ATC - LTC", IDC_YT_LTC_ON, IDC_YT_LTC_OFF},
        {IDC_STATIC, "ATC - VITC", IDC_YT_VITC_ON, IDC_YT_VITC_OFF},
        {IDC_YT_DROP_GROUP, "30 Drop Frame", IDC_YT_DROP_ON, IDC_YT_DROP_OFF},
    };
    int y = 98;
    // The boxes start at 98, 128 and 158. Each is 26 high, so 4 units remain between them and the
    // last ends at 184.
    for (const auto& sw : switches) {
        add(DlgItem(WC_BUTTON, sw.groupId, sw.title, 6, y, 200, 26, BS_GROUPBOX));
        add(DlgItem(WC_BUTTON, sw.onId, "Enable", 14, y + 11, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
        add(DlgItem(WC_BUTTON, sw.offId, "Disable", 90, y + 11, 60, 10, BS_AUTORADIOBUTTON));
        y += 30;
    }
    return page;
}

DialogTemplate AudioPage()
{
    DialogTemplate page = PageTemplate(IDD_YWQZ9_AUDIO);
    auto add = [&page](DlgItemTemplate item) { page.items.push_back(std::move(item)); };
    // For lists whose entries are fixed; the group list is added without entries instead and has
    // to be filled later. The height of 80 is that of the opened list.
    auto list = [&page](int id, int x, int y, int cx, std::vector<std::string> items) {
        DlgItemTemplate combo = DlgItem(WC_COMBOBOX, id, "", x, y, cx, 80, kList | WS_GROUP);
        combo.items = std::move(items);
        page.items.push_back(std::move(combo));
    };
    add(DlgItem(WC_STATIC, IDC_STATIC, "Group Selection", 12, 12, 70, 8, SS_LEFT));
    add(DlgItem(WC_COMBOBOX, IDC_YE_GROUP, "", 86, 10, 110, 100, kList | WS_GROUP));
    add(DlgItem(WC_STATIC, IDC_STATIC, "Status :", 12, 31, 70, 8, SS_LEFT));
    add(DlgItem(WC_BUTTON, IDC_YE_ENABLE, "Enable", 86, 30, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
    add(DlgItem(WC_BUTTON, IDC_YE_DISABLE, "Disable", 146, 30, 50, 10, BS_AUTORADIOBUTTON));
    add(DlgItem(WC_STATIC, IDC_YE_SAMPLING_LABEL, "Sampling ", 12, 50, 70, 8, SS_LEFT));
    // The entry's index is what a selection yields, so new choices belong at the end.
    list(IDC_YE_SAMPLING, 86, 48, 130, {"Frame", "Frame without Frame No.", "Asynchronous"});

    add(DlgItem(WC_BUTTON, IDC_YE_CHANNEL_GROUP, "Channel", 6, 68, 342, 128, BS_GROUPBOX));
    for (int i = 0; i < 4; ++i) {
        // The radios get the numbers 1207 to 1210, the captions 1 to 4 and the positions 14, 48,
        // 82 and 116. Only the first has WS_GROUP; on each of them it would split the set and
        // allow four channels to be chosen at once.
        add(DlgItem(WC_BUTTON, IDC_YE_CHANNEL1 + i, std::to_string(i + 1), 14 + 34 * i, 81, 28, 10,
                    BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0)));
    }
    add(DlgItem(WC_STATIC, IDC_YE_FREQUENCY_LABEL, "Frequency ", 14, 101, 64, 8, SS_LEFT));
    // Digits only, whereas the amplitude edit below accepts any character because its values can
    // be negative: the default is -20.
    add(DlgItem(WC_EDIT, IDC_YE_FREQUENCY, "", 86, 99, 56, 12, kEdit | ES_RIGHT | ES_NUMBER | WS_GROUP));
    add(DlgItem(WC_UPDOWN, IDC_YE_FREQUENCY_SPIN, "", 142, 99, 10, 12, kSpin));
    add(DlgItem(WC_STATIC, IDC_YE_FREQUENCY_UNIT, "Hz", 156, 101, 30, 8, SS_LEFT));
    add(DlgItem(WC_STATIC, IDC_YE_AMPLITUDE_LABEL, "Amplitude ", 14, 119, 64, 8, SS_LEFT));
    add(DlgItem(WC_EDIT, IDC_YE_AMPLITUDE, "", 86, 117, 56, 12, kEdit | ES_RIGHT | WS_GROUP));
    add(DlgItem(WC_UPDOWN, IDC_YE_AMPLITUDE_SPIN, "", 142, 117, 10, 12, kSpin));
    add(DlgItem(WC_STATIC, IDC_YE_AMPLITUDE_UNIT, "dBFS", 156, 119, 30, 8, SS_LEFT));
    add(DlgItem(WC_STATIC, IDC_YE_CLICK_LABEL, "Audio Click ", 14, 137, 64, 8, SS_LEFT));
    // The index equals the interval in seconds, with 0 for no click, so entry 3 is "3 Sec".
    list(IDC_YE_CLICK, 86, 135, 70, {"Off", "1 Sec", "2 Sec", "3 Sec", "4 Sec"});
    add(DlgItem(WC_STATIC, IDC_YE_MODE_LABEL, "Mode ", 14, 155, 64, 8, SS_LEFT));
    list(IDC_YE_MODE, 86, 153, 70, {"Inactive", "Active", "Mute"});
    add(DlgItem(WC_STATIC, IDC_YE_ORIGIN_LABEL, "Origin ", 14, 173, 64, 8, SS_LEFT));
    add(DlgItem(WC_EDIT, IDC_YE_ORIGIN, "", 86, 171, 56, 12, kEdit | WS_GROUP));
    return page;
}

DialogTemplate ZoneplateDialog()
{
    DialogTemplate dlg;
    dlg.id = IDD_YWQZ9_ZONEPLATE;
    dlg.caption = "Configure Zoneplate";
    dlg.cx = 332;
    dlg.cy = 234;
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    auto add = [&dlg](DlgItemTemplate item) { dlg.items.push_back(std::move(item)); };

    struct Row {
        int labelId;
        const char* label;
        int editId;
        int spinId;
        int unitId;
        const char* unit;
    };
    // The rows stand in the order of the twelve zoneplate values. The spins from KX to KT are
    // their edit plus 1, so those edits have to keep the odd numbers free; Amplitude, Frequency
    // and KT^2 name their spins. The frequency unit starts blank and has its own number, so it can
    // be set later.
    const Row rows[] = {
        {IDC_STATIC, "Amplitude ", IDC_ZP_AMPLITUDE, IDC_ZP_AMPLITUDE_SPIN, IDC_STATIC, "mV"},
        {IDC_ZP_FREQUENCY_LABEL, "Frequency ", IDC_ZP_FREQUENCY, IDC_ZP_FREQUENCY_SPIN, IDC_ZP_FREQUENCY_UNIT, ""},
        {IDC_STATIC, "KX ( H Freq. ) ", IDC_ZP_KX, IDC_ZP_KX + 1, IDC_STATIC, "c/aph"},
        {IDC_STATIC, "KX^2 ( H Sweep ) ", IDC_ZP_KX2, IDC_ZP_KX2 + 1, IDC_STATIC, "c/aph^2"},
        {IDC_STATIC, "KXY ( V Ch. H Freq.) ", IDC_ZP_KXY, IDC_ZP_KXY + 1, IDC_STATIC, "c/aph^2"},
        {IDC_STATIC, "KY ( V Freq.) ", IDC_ZP_KY, IDC_ZP_KY + 1, IDC_STATIC, "c/aph"},
        {IDC_STATIC, "KY^2 ( V Sweep ) ", IDC_ZP_KY2, IDC_ZP_KY2 + 1, IDC_STATIC, "c/aph^2"},
        {IDC_STATIC, "K ( Phase ) ", IDC_ZP_K, IDC_ZP_K + 1, IDC_STATIC, "cycles"},
        {IDC_STATIC, "KXT ( T Ch. H Freq.) ", IDC_ZP_KXT, IDC_ZP_KXT + 1, IDC_STATIC, "c/aph/s"},
        {IDC_STATIC, "KYT ( V Ch. V Freq.) ", IDC_ZP_KYT, IDC_ZP_KYT + 1, IDC_STATIC, "c/aph/s"},
        {IDC_STATIC, "KT (T Freq.) ", IDC_ZP_KT, IDC_ZP_KT + 1, IDC_STATIC, "c/s"},
        {IDC_STATIC, "KT^2 ( TSweep) ", IDC_ZP_KT2, IDC_ZP_KT2_SPIN, IDC_STATIC, "c/s^2"},
    };
    // The caption is blank and the box has its own number, so that a name can be written into it.
    add(DlgItem(WC_BUTTON, IDC_ZP_NAME, "", 7, 4, 202, 204, BS_GROUPBOX));
    int y = 18;
    for (const Row& row : rows) {
        add(DlgItem(WC_STATIC, row.labelId, row.label, 13, y + 2, 86, 8, SS_LEFT));
        // Only the amplitude is limited to digits; the other eleven edits also have to accept a
        // sign or a decimal point.
        const DWORD digits = row.editId == IDC_ZP_AMPLITUDE ? ES_NUMBER : 0;
        add(DlgItem(WC_EDIT, row.editId, "", 100, y, 58, 12, kEdit | ES_RIGHT | digits | WS_GROUP));
        add(DlgItem(WC_UPDOWN, row.spinId, "", 158, y, 10, 12, kSpin));
        add(DlgItem(WC_STATIC, row.unitId, row.unit, 172, y + 2, 34, 8, SS_LEFT));
        // Twelve rows in steps of 15 go from 18 to 183, and the last edit ends at 195, inside the
        // box that closes at 208.
        y += 15;
    }

    add(DlgItem(WC_BUTTON, IDC_STATIC, "Video", 215, 4, 110, 58, BS_GROUPBOX));
    // Label, On and Off button of each channel. The rows pair by index with channelLabels, so both
    // arrays have to keep the same order and length.
    const int channels[][3] = {{IDC_ZP_Y_LABEL, IDC_ZP_Y_ON, IDC_ZP_Y_OFF},
                               {IDC_ZP_CB_LABEL, IDC_ZP_CB_ON, IDC_ZP_CB_OFF},
                               {IDC_ZP_CR_LABEL, IDC_ZP_CR_ON, IDC_ZP_CR_OFF}};
    const char* const channelLabels[] = {"Y :", "Cb :", "Cr :"};
    for (int i = 0; i < 3; ++i) {
        // Gives 17, 31 and 45; the last pair ends at 55, inside the box that closes at 62.
        const int cy = 17 + 14 * i;
        add(DlgItem(WC_STATIC, channels[i][0], channelLabels[i], 222, cy + 1, 22, 8, SS_LEFT));
        add(DlgItem(WC_BUTTON, channels[i][1], "On", 248, cy, 30, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
        add(DlgItem(WC_BUTTON, channels[i][2], "Off", 284, cy, 30, 10, BS_AUTORADIOBUTTON));
    }
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Waveform", 215, 66, 110, 32, BS_GROUPBOX));
    add(DlgItem(WC_STATIC, IDC_STATIC, "Shape ", 222, 81, 28, 8, SS_LEFT));
    add(DlgItem(WC_COMBOBOX, IDC_ZP_SHAPE, "", 252, 79, 66, 60, kList | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDC_STATIC, "T Reset", 215, 102, 110, 48, BS_GROUPBOX));
    // Starts a new group, which the WS_GROUP of "Apply T Reset" closes again, so this pair is
    // separate from the channel switches.
    add(DlgItem(WC_BUTTON, IDC_ZP_TRESET_ENABLE, "Enable", 222, 115, 44, 10,
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
    add(DlgItem(WC_BUTTON, IDC_ZP_TRESET_DISABLE, "Disable", 270, 115, 44, 10, BS_AUTORADIOBUTTON));
    add(DlgItem(WC_BUTTON, IDC_ZP_APPLY_TRESET, "Apply T Reset", 222, 130, 96, 14,
                BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDC_STATIC, "Save As", 215, 154, 110, 54, BS_GROUPBOX));
    // Like the shape list, it is created without entries.
    add(DlgItem(WC_COMBOBOX, IDC_ZP_SAVE_SLOT, "", 222, 167, 96, 60, kList | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDC_ZP_SAVE, "Save", 222, 187, 96, 14, BS_PUSHBUTTON | WS_TABSTOP));

    // With its own number, unlike IDOK and IDCANCEL beside it, the button does not end the dialog
    // by default, so settings can be sent while it stays open.
    add(DlgItem(WC_BUTTON, IDC_ZP_APPLY, "Apply", 7, 214, 60, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDOK, "OK", 203, 214, 58, 14, BS_DEFPUSHBUTTON | WS_TABSTOP));
    add(DlgItem(WC_BUTTON, IDCANCEL, "Cancel", 267, 214, 58, 14, BS_PUSHBUTTON | WS_TABSTOP));
    return dlg;
}
}  // namespace

// Has to run before any of these dialogs is created, since they are found by number among the
// registered templates. Each template is built and handed over once per call; a new page needs a
// number in YWQZ9Res.h, a builder above and a line here.
void RegisterYWQZ9Resources()
{
    RegisterModuleEditorResources();
    AfxRegisterDialogTemplate(Form());
    AfxRegisterDialogTemplate(SignalPage());
    AfxRegisterDialogTemplate(ZoneplateDialog());
    AfxRegisterDialogTemplate(StatusPage());
    AfxRegisterDialogTemplate(PicturePage());
    AfxRegisterDialogTemplate(VideoPage());
    AfxRegisterDialogTemplate(AncPage());
    AfxRegisterDialogTemplate(UserDataWordDialog());
    AfxRegisterDialogTemplate(TimecodePage());
    AfxRegisterDialogTemplate(AudioPage());
}

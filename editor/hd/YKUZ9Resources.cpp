/*
 * Builds the dialog templates of the YKUZ9 editor in code: the form and its two pages, with their
 * controls and list texts. Small helpers make one control or one list of texts each, SignalPage
 * and MovePage put them together, and RegisterYKUZ9Resources hands the results to the framework.
 * The rows of the lists follow the index order of the document's tables and setters, so a row
 * moved here would select a different setting.
 */
#include "editor/hd/YKUZ9Resources.h"

#include <string>
#include <vector>

#include "editor/hd/YKUZ9Doc.h"
#include "editor/hd/YKUZ9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "platform/framework.h"

namespace {
// WS_GROUP on each list also ends the group before it, which keeps the arrow keys of a radio pair
// from running into the controls that follow.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
// CBS_DROPDOWN leaves the text field open for typing, where kList allows only a choice from the
// rows.
constexpr DWORD kEditableList = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
constexpr DWORD kEdit = ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
// UDS_AUTOBUDDY makes the spin adopt the control created just before it, so a spin must directly
// follow its edit in the item list. UDS_SETBUDDYINT then writes the position into that edit.
constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT;

DialogTemplate Form()
{
    return ModuleForm(IDD_YKUZ9_FORM, 330, 262, {5, 7, 320, 230});
}

DlgItemTemplate List(int id, int x, int y, int cx, int cy, std::vector<std::string> items, DWORD style = kList)
{
    // For a drop-down list the height includes the opened part, which is why the callers pass
    // values such as 120 or 160 for a box one line high.
    DlgItemTemplate list = DlgItem(WC_COMBOBOX, id, "", x, y, cx, cy, style);
    list.items = std::move(items);
    return list;
}

DlgItemTemplate Label(const char* text, int x, int y, int cx)
{
    return DlgItem(WC_STATIC, IDC_STATIC, text, x, y, cx, 8, SS_LEFT);
}

DlgItemTemplate Group(const char* text, int x, int y, int cx, int cy)
{
    return DlgItem(WC_BUTTON, IDC_STATIC, text, x, y, cx, cy, BS_GROUPBOX);
}

// The two gradient offsets, an edit and its spin each, in a box at (x, y).
void AddGradientFields(DialogTemplate& page, const char* title, int x, int y, int cx, bool shown)
{
    // Positions are relative to the corner of the box, so the whole block moves with x and y. Each
    // spin stands right behind its edit, as the automatic buddy needs.
    std::vector<DlgItemTemplate> items = {
        Group(title, x, y, cx, 48),
        Label("Horiz", x + 8, y + 16, 26),
        DlgItem(WC_EDIT, IDC_YK_GRADIENT_H, "", x + 36, y + 14, 44, 12, kEdit),
        DlgItem(WC_UPDOWN, IDC_YK_GRADIENT_H_SPIN, "", x + 80, y + 14, 10, 12, kSpin),
        Label("Vert", x + 8, y + 32, 26),
        DlgItem(WC_EDIT, IDC_YK_GRADIENT_V, "", x + 36, y + 30, 44, 12, kEdit),
        DlgItem(WC_UPDOWN, IDC_YK_GRADIENT_V_SPIN, "", x + 80, y + 30, 10, 12, kSpin),
    };
    for (auto& item : items) {
        // Hiding covers the frame and labels as well as the fields. The controls still exist, so
        // code can reach them by the same ids as on the other page.
        if (!shown) item.style &= ~WS_VISIBLE;
        page.items.push_back(std::move(item));
    }
}

std::vector<std::string> Percentages(const char* first, const char* pattern)
{
    std::vector<std::string> texts = {first};
    // Eleven texts after the first one, twelve in all, in step with g_ykuz9AlphaKeyword: row 5
    // reads 40 percent and stands beside FF_40P.
    for (int p = 0; p <= 100; p += 10) texts.push_back(std::to_string(p) + pattern);
    return texts;
}

std::vector<std::string> ProjectorPatterns()
{
    // The row is the pattern number, so the gradients must stay at 4 and 5, where
    // kYKUZ9HorizontalGradient and kYKUZ9VerticalGradient expect them. The parts add up to 8 + 10
    // + 10 + 12 + 7 = 47, which is kYKUZ9ProjectorPatternCount.
    std::vector<std::string> texts = {"Color Bar Patch-1",   "Color Bar Patch-2",   "Step Black-White",
                                      "Step Black-Dark Gray", "Horizontal Gradient", "Vertical Gradient",
                                      "Black Flat Field",    "White Flat Field"};
    for (int i = 1; i <= 10; ++i) texts.push_back("Black to White Step-" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) texts.push_back("Black to Gray Step-" + std::to_string(i));
    for (const char* colour : {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"}) {
        for (int i = 1; i <= 2; ++i) texts.push_back(std::string(colour) + "-" + std::to_string(i) + " Field");
    }
    for (const char* last : {"Grid", "Checkerboard", "Aspect Ratio", "Window", "Equalizer Test", "PLL Test",
                             "SDI Matrix"})
        texts.push_back(last);
    return texts;
}

// "-252" .. "0" .. "+252" in steps of `step`.
std::vector<std::string> SignedSteps(int step)
{
    std::vector<std::string> texts;
    // Only positive values need a sign added, as to_string already writes the minus. The step must
    // divide 252, or the list would miss 0: step 4 gives 127 rows with 0 at row 63, step 1 gives
    // 505 rows with 0 at row 252.
    for (int v = -252; v <= 252; v += step) texts.push_back(v > 0 ? "+" + std::to_string(v) : std::to_string(v));
    return texts;
}

DialogTemplate SignalPage()
{
    DialogTemplate page = ModulePage(IDD_YKUZ9_SIGNAL, Form());
    // Items are created in the order they are added, which also sets the tab order and decides
    // which controls share a group.
    auto add = [&page](DlgItemTemplate item) { page.items.push_back(std::move(item)); };

    add(Group("Operation Mode", 6, 2, 146, 26));
    // Only the first button opens a group, so the two radio buttons exclude each other.
    add(DlgItem(WC_BUTTON, IDC_YK_GENERATOR, "Generator", 14, 13, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
    add(DlgItem(WC_BUTTON, IDC_YK_CONVERTER, "Converter", 80, 13, 64, 10, BS_AUTORADIOBUTTON));

    add(Label("Format", 6, 36, 56));
    // Filled from the document's own table, so the rows cannot drift away from the format indexes.
    add(List(IDC_YK_FORMAT, 66, 34, 86, 160,
             std::vector<std::string>(g_ykuz9FormatText, g_ykuz9FormatText + kYKUZ9FormatCount)));
    add(Label("Sample Structure", 6, 52, 140));
    // Typed out here in the order of g_ykuz9StructureKeyword; the two 2K structures have to stay
    // last, at 9 and 10.
    add(List(IDC_YK_STRUCTURE, 6, 62, 146, 120,
             {"1080 GBR 4:4:4 12 bits", "1080 GBR 4:4:4 10 bits", "1080 GBR+A 4:4:4 10 bits",
              "1080 YCbCr 4:4:4 12 bits", "1080 YCbCr 4:4:4 10 bits", "1080 YCbCr+A 4:4:4 10 bits",
              "1080 YCbCr 4:2:2 12 bits", "1080 YCbCr 4:2:2 10 bits", "1080 YCbCr+A 4:2:2 12 bits",
              "2K 1080 GBR 4:4:4 12 bits", "2K 1080 XYZ 4:4:4 12 bits"}));
    add(Label("Alpha Channel", 6, 82, 56));
    add(List(IDC_YK_ALPHA, 66, 80, 86, 120, Percentages("Use Y/G Channel", "% Flat Field")));

    add(Group("Link Offset", 6, 98, 146, 28));
    add(Label("Link B", 12, 111, 24));
    // Rounded forms of g_ykuz9LinkBOffsetKeyword, row for row, with 0.0000 at row 15. They are for
    // display only: row 0 shows -0.2020, while the command carries -0.20202.
    add(List(IDC_YK_LINK_B, 38, 109, 60, 160,
             {"-0.2020", "-0.1886", "-0.1751", "-0.1616", "-0.1481", "-0.1347", "-0.1212", "-0.1077",
              "-0.0943", "-0.0808", "-0.0673", "-0.0539", "-0.0404", "-0.0269", "-0.0135", "0.0000",
              "+0.0135", "+0.0269", "+0.0404", "+0.0539", "+0.0673", "+0.0808", "+0.0943", "+0.1077",
              "+0.1212", "+0.1347", "+0.1481", "+0.1616", "+0.1751", "+0.1886", "+0.2020"}));
    add(Label("[usec]", 102, 111, 30));

    add(DlgItem(WC_EDIT, IDC_YK_FPGA, "", 6, 134, 146, 12, ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER));

    add(Group("Test Signal", 160, 2, 144, 30));
    // Same order as g_ykuz9SignalKeyword, which supplies the word sent for a row: row 14 is the
    // staircase and LIN_5STEP.
    add(List(IDC_YK_TEST_SIGNAL, 168, 13, 128, 160,
             {"100% Color Bars",   "75% Color Bars",     "SMPTE RP219 Color Bars", "0% Flat Field",
              "10% Flat Field",    "20% Flat Field",     "30% Flat Field",         "40% Flat Field",
              "50% Flat Field",    "60% Flat Field",     "70% Flat Field",         "80% Flat Field",
              "90% Flat Field",    "100% Flat Field",    "5 Step Staircase",       "Ramp",
              "Valid Ramp",        "100% Red Field",     "75% Red Field",          "100% Green Field",
              "75% Green Field",   "100% Blue Field",    "75% Blue Field",         "Convergence",
              "2T30 Pulse and Bar", "SDI Equalizer Test", "SDI PLL Test",           "SDI Matrix"}));

    add(Group("2K Projector Test Pattern", 160, 36, 144, 44));
    add(DlgItem(WC_BUTTON, IDC_YK_PROJECTOR, "On", 168, 48, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP));
    add(List(IDC_YK_PATTERN, 168, 61, 128, 160, ProjectorPatterns()));

    AddGradientFields(page, "2K Projector Gradient Offset", 160, 84, 144, true);

    add(Label("Mode", 160, 142, 64));
    add(List(IDC_YK_CONVERTER_MODE, 228, 140, 76, 60, {"Normal", "Y to GBR"}));
    add(Label("+Embedded Audio", 160, 158, 64));
    // Rows 0 to 2 correspond to the three replies that ReadFromInstrument accepts for the audio
    // link.
    add(List(IDC_YK_AUDIO_LINK, 228, 156, 76, 60, {"LINK A", "LINK B", "LINK A+B"}));
    add(DlgItem(WC_BUTTON, IDC_YK_SEE_STATUS, "See Status", 244, 180, 60, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));
    return page;
}

DialogTemplate MovePage()
{
    DialogTemplate page = ModulePage(IDD_YKUZ9_MOVE, Form());
    auto add = [&page](DlgItemTemplate item) { page.items.push_back(std::move(item)); };
    std::vector<std::string> periods;
    // Row 0 reads 1, which is why SetMovePeriod adds one to the row.
    for (int p = 1; p <= 16; ++p) periods.push_back(std::to_string(p));

    add(Group("Moving Picture", 6, 2, 150, 94));
    add(Label("Horiz", 16, 18, 30));
    // The step of 4 is repeated in SetMoveHorizSpeed, which works the speed out from the row and
    // not from its text.
    add(List(IDC_YK_MOVE_H, 50, 16, 48, 120, SignedSteps(4), kEditableList));
    add(Label("Vert", 16, 36, 30));
    add(List(IDC_YK_MOVE_V, 50, 34, 48, 120, SignedSteps(1), kEditableList));
    add(Label("Period", 16, 54, 30));
    add(List(IDC_YK_MOVE_PERIOD, 50, 52, 48, 120, periods, kEditableList));
    add(DlgItem(WC_BUTTON, IDC_YK_MOVE_RANDOM, "Random", 16, 74, 50, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP));
    add(DlgItem(WC_BUTTON, IDC_YK_MOVE_OFF, "OFF", 100, 72, 40, 14, BS_PUSHBUTTON | WS_TABSTOP));

    // Never shown: the page sends the offsets on Enter only.
    AddGradientFields(page, "2K Projector Test Pattern Gradient Offset", 6, 104, 200, false);
    return page;
}
}  // namespace

void RegisterYKUZ9Resources()
{
    RegisterModuleEditorResources();
    AfxRegisterDialogTemplate(Form());
    AfxRegisterDialogTemplate(SignalPage());
    AfxRegisterDialogTemplate(MovePage());
}

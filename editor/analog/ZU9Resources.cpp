/*
 * Builds the dialog templates of the form and its three pages in code and registers them with the
 * framework. The page builders take their measurements from the form, compute a grid of four
 * groups and append the controls with fixed offsets inside each group. Control numbers come from
 * the tables in ZU9Res.h, indexed by output, so a group and its controls belong to the same
 * output.
 */
#include "editor/analog/ZU9Resources.h"

#include <string>

#include "editor/analog/OutputTimingPage.h"
#include "editor/analog/ZU9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "platform/framework.h"

namespace {

// Each page builder calls this again and derives its page from the result, so a change of size
// here reaches the pages too.
DialogTemplate Form()
{
    return ModuleForm(IDD_ZU9_FORM, 360, 250, {5, 7, 350, 218});
}

DlgItemTemplate Label(const char* text, int x, int y, int cx)
{
    // Labels and groups share IDC_STATIC, so code can't address a single one by its number.
    return DlgItem(WC_STATIC, IDC_STATIC, text, x, y, cx, 8, SS_LEFT);
}

DlgItemTemplate Group(const char* text, int x, int y, int cx, int cy)
{
    return DlgItem(WC_BUTTON, IDC_STATIC, text, x, y, cx, cy, BS_GROUPBOX);
}

DlgItemTemplate Check(int id, const char* text, int x, int y, int cx)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
}

// Four groups, one per output, stacked from top to bottom.
struct Stack {
    int y, height, width;
};
Stack StackRow(const DialogTemplate& page, int row)
{
    constexpr int kGap = 4;
    // One gap above the first group and one below each. A page 204 high gives (204 - 4) / 4 - 4 =
    // 46, with rows at 4, 54, 104 and 154; the last ends at 200. Division drops the remainder,
    // which is left over at the bottom.
    const int height = (page.cy - kGap) / 4 - kGap;
    return {kGap + row * (height + kGap), height, page.cx - 12};
}

DialogTemplate OutputPage()
{
    DialogTemplate page = ModulePage(IDD_ZU9_OUTPUT, Form());
    const char* names[kZU9Outputs] = {"BLACK 1", "BLACK 2", "BLACK 3", "BLACK 4"};
    for (int k = 0; k < kZU9Outputs; ++k) {
        const Stack s = StackRow(page, k);
        page.items.push_back(Group(names[k], 6, s.y, s.width, s.height));
        page.items.push_back(Label("Format", 16, s.y + 13, 36));
        // The entries stand in the order of the standard codes, 0 for NTSC to 3 for HD sync.
        page.items.push_back(FormList(kZU9FormatIds[k], 60, s.y + 11, 90, {"NTSC", "PAL", "NTSC No Setup", "HD SYNC"}));
        page.items.push_back(Label("Signal", 16, s.y + 28, 36));
        // The signal list gets no entries in the template.
        page.items.push_back(FormList(kZU9SignalIds[k], 60, s.y + 26, 150));
    }
    return page;
}

DialogTemplate TimingPage()
{
    static const char* const labels[4] = {"BLACK 1", "BLACK 2", "BLACK 3", "BLACK 4"};
    static const int order[4] = {0, 1, 2, 3};
    return OutputTimingPageTemplate(IDD_ZU9_TIMING, Form(), labels, order);
}

// Two columns of two outputs; in each group the source, the offset, the two VITC lines and
// drop frame, one line each.
DialogTemplate TimecodePage()
{
    DialogTemplate page = ModulePage(IDD_ZU9_TIMECODE, Form());
    const char* names[kZU9Outputs] = {"Black 1", "Black 2", "Black 3", "Black4"};
    constexpr int kGap = 4;
    // Three gaps: left, middle and right. A page 312 wide gives columns of 150 that start at 4 and
    // 158.
    const int width = (page.cx - 3 * kGap) / 2;
    const int height = (page.cy - 3 * kGap) / 2;
    for (int k = 0; k < kZU9Outputs; ++k) {
        const ZU9TimecodeIds& ids = kZU9TimecodeIds[k];
        // The remainder picks the column and the quotient below picks the row, so outputs 1 and 2
        // are on top and 3 and 4 underneath.
        const int x = kGap + (k % 2) * (width + kGap);
        const int y = kGap + (k / 2) * (height + kGap);
        page.items.push_back(Group(names[k], x, y, width, height));
        page.items.push_back(Label("Program Time", x + 8, y + 14, 52));
        page.items.push_back(FormList(ids.source, x + 64, y + 12, 80));
        page.items.push_back(Label("Offset", x + 8, y + 30, 52));
        page.items.push_back(
            DlgItem(WC_EDIT, ids.offset, "", x + 64, y + 28, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
        page.items.push_back(Check(ids.vitc1, "VITC1", x + 8, y + 46, 40));
        page.items.push_back(Label("LINE#", x + 64, y + 47, 26));
        page.items.push_back(
            DlgItem(WC_EDIT, ids.vitc1Line, "", x + 92, y + 45, 26, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
        page.items.push_back(Check(ids.vitc2, "VITC2", x + 8, y + 61, 40));
        page.items.push_back(Label("LINE#", x + 64, y + 62, 26));
        page.items.push_back(
            DlgItem(WC_EDIT, ids.vitc2Line, "", x + 92, y + 60, 26, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
        page.items.push_back(Check(ids.dropFrame, "Enable Drop Frame", x + 8, y + 76, 90));
    }
    return page;
}

}  // namespace

void RegisterZU9Resources()
{
    // The resources shared by the module editors are registered first, then this module's form and
    // pages.
    RegisterModuleEditorResources();
    AfxRegisterDialogTemplate(Form());
    AfxRegisterDialogTemplate(OutputPage());
    AfxRegisterDialogTemplate(TimingPage());
    AfxRegisterDialogTemplate(TimecodePage());
}

/*
 * Builds the dialog templates of the audio generator's window in code and registers them with the
 * framework. The form carries the module-wide controls, and each page starts from a template
 * derived from that form and then gets eight channel blocks placed by ChannelOrigin. Frequency and
 * click share ListPage, differing in control numbers and entries, while amplitude has its own
 * builder for edits with spin buttons.
 */
#include "editor/analog/KU9Resources.h"

#include <string>

#include "editor/analog/KU9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "platform/framework.h"

namespace {

// The form beside the tab control: resolution, audio-video sync and audio timing.
DialogTemplate Form()
{
    // WS_GROUP on the first radio button and on the label after the second one closes the radio
    // group. Without the second mark, later controls would count as part of it.
    return ModuleForm(
        IDD_KU9_FORM, 271, 235, {5, 7, 176, 206},
        {
            DlgItem(WC_STATIC, IDC_STATIC, "Resolution", 190, 10, 74, 8, SS_LEFT),
            DlgItem(WC_BUTTON, IDC_KU9_RES20, "20 bits", 196, 21, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
            DlgItem(WC_BUTTON, IDC_KU9_RES24, "24 bits", 196, 33, 60, 10, BS_AUTORADIOBUTTON),
            DlgItem(WC_STATIC, IDC_STATIC, "Audio-Video Sync", 190, 54, 74, 8, SS_LEFT | WS_GROUP),
            DlgItem(WC_COMBOBOX, IDC_KU9_SYNC, "", 190, 65, 74, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgItem(WC_STATIC, IDC_KU9_DELAY_LABEL, "Audio timing", 190, 88, 74, 8, SS_LEFT),
            DlgItem(WC_EDIT, IDC_KU9_DELAY, "", 190, 99, 48, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgItem(WC_STATIC, IDC_KU9_DELAY_UNIT, "[usec]", 241, 101, 24, 8, SS_LEFT),
        });
}

DialogTemplate PageTemplate(UINT id)
{
    return ModulePage(id, Form());
}

// Top-left corner of channel index i: channels 1..4 on the left, 5..8 on the right.
void ChannelOrigin(int i, int& x, int& y)
{
    const GridCell cell = ChannelGrid(i, 4, 8, 6, 80, 43);
    x = cell.x;
    y = cell.y;
}

std::string ChannelLabel(int i)
{
    return "Ch" + std::to_string(i + 1);
}

void AddLinkBox(DialogTemplate& page, int i, int x, int y)
{
    // Channel 1 is what the others link to, so it has no box. KU9LinkBoxId(0) would give 1283, a
    // number outside the link box range.
    if (i == 0) return;
    page.items.push_back(
        DlgItem(WC_BUTTON, KU9LinkBoxId(i), "Link to Ch1", x + 4, y + 27, 64, 10, BS_AUTOCHECKBOX | WS_TABSTOP));
}

// Each channel: its label, a drop-down list and (but channel 1) the link box.
DialogTemplate ListPage(UINT id, int (*listId)(int), const std::vector<std::string>& entries)
{
    // The control number comes from a function because the click lists are not numbered in one
    // run: channel 1 has 1024, channel 2 has 1032.
    DialogTemplate page = PageTemplate(id);
    for (int i = 0; i < kKU9Channels; ++i) {
        int x, y;
        ChannelOrigin(i, x, y);
        page.items.push_back(DlgItem(WC_STATIC, IDC_STATIC, ChannelLabel(i).c_str(), x, y, 40, 8, SS_LEFT));
        // The height of 120 includes the opened list. There is no CBS_SORT, so the rows keep the
        // order of the entries.
        DlgItemTemplate list = DlgItem(WC_COMBOBOX, listId(i), "", x, y + 10, 70, 120,
                                       CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP);
        list.items = entries;
        page.items.push_back(list);
        AddLinkBox(page, i, x, y);
    }
    return page;
}

int FreqListId(int i)
{
    // Gives 1014 to 1021. The amplitude edits use 1015 to 1022, which overlaps; this works because
    // the controls sit in different page dialogs, so look a number up in its own page.
    return IDC_KU9_FREQ_FIRST + i;
}

DialogTemplate AmplitudePage()
{
    DialogTemplate page = PageTemplate(IDD_KU9_AMP);
    for (int i = 0; i < kKU9Channels; ++i) {
        int x, y;
        ChannelOrigin(i, x, y);
        page.items.push_back(DlgItem(WC_STATIC, IDC_STATIC, ChannelLabel(i).c_str(), x, y, 40, 8, SS_LEFT));
        page.items.push_back(DlgItem(WC_EDIT, IDC_KU9_AMP_EDIT_FIRST + i, "", x, y + 10, 36, 12,
                                     ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP));
        // Directly after its edit: the spin takes the edit as its buddy.
        page.items.push_back(DlgItem(WC_UPDOWN, IDC_KU9_AMP_SPIN_FIRST + i, "", x + 36, y + 10, 10, 12,
                                     UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT));
        // Added after the spin, so that nothing comes between the edit and its buddy.
        page.items.push_back(DlgItem(WC_STATIC, IDC_STATIC, "[dBFS]", x + 48, y + 12, 26, 8, SS_LEFT));
        AddLinkBox(page, i, x, y);
    }
    return page;
}

}  // namespace

void RegisterKU9Resources()
{
    RegisterModuleEditorResources();
    AfxRegisterString(IDS_APPLY_KU9, "Apply changes to KU9?");
    AfxRegisterDialogTemplate(Form());

    std::vector<std::string> frequencies;
    // Row n of every frequency list is entry n of the shared table; reordering the table reorders
    // the lists.
    for (const auto& entry : g_audioFrequencyList) frequencies.push_back(entry.text);
    AfxRegisterDialogTemplate(ListPage(IDD_KU9_FREQ, &FreqListId, frequencies));
    AfxRegisterDialogTemplate(AmplitudePage());
    AfxRegisterDialogTemplate(ListPage(IDD_KU9_CLICK, &KU9ClickListId, {"Off", "1 Sec", "2 Sec", "3 Sec", "4 Sec"}));
}

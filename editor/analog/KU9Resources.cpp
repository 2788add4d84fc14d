#include "editor/analog/KU9Resources.h"

#include <string>

#include "editor/analog/KU9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "platform/framework.h"

namespace {

DialogTemplate PageTemplate(UINT id)
{
    DialogTemplate page;
    page.id = id;
    page.x = 10;
    page.y = 25;
    page.cx = 166;
    page.cy = 180;
    // Hidden at first: the view shows the page of the selected tab.
    page.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    page.exStyle = WS_EX_CONTROLPARENT;
    return page;
}

// Top-left corner of channel index i: channels 1..4 on the left, 5..8 on the right.
void ChannelOrigin(int i, int& x, int& y)
{
    x = i < 4 ? 8 : 88;
    y = 6 + (i % 4) * 43;
}

std::string ChannelLabel(int i)
{
    return "Ch" + std::to_string(i + 1);
}

void AddLinkBox(DialogTemplate& page, int i, int x, int y)
{
    if (i == 0) return;
    page.items.push_back(
        DlgItem(WC_BUTTON, KU9LinkBoxId(i), "Link to Ch1", x + 4, y + 27, 64, 10, BS_AUTOCHECKBOX | WS_TABSTOP));
}

// Each channel: its label, a drop-down list and (but channel 1) the link box.
DialogTemplate ListPage(UINT id, int (*listId)(int), const std::vector<std::string>& entries)
{
    DialogTemplate page = PageTemplate(id);
    for (int i = 0; i < kKU9Channels; ++i) {
        int x, y;
        ChannelOrigin(i, x, y);
        page.items.push_back(DlgItem(WC_STATIC, IDC_STATIC, ChannelLabel(i).c_str(), x, y, 40, 8, SS_LEFT));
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
        page.items.push_back(DlgItem(WC_STATIC, IDC_STATIC, "[dBFS]", x + 48, y + 12, 26, 8, SS_LEFT));
        AddLinkBox(page, i, x, y);
    }
    return page;
}

DialogTemplate Form()
{
    DialogTemplate form;
    form.id = IDD_KU9_FORM;
    form.cx = 271;
    form.cy = 235;
    form.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    form.items = {
        DlgItem(WC_TABCONTROL, 1008, "", 5, 7, 176, 206, WS_TABSTOP),
        DlgItem(WC_STATIC, IDC_STATIC, "Resolution", 190, 10, 74, 8, SS_LEFT),
        DlgItem(WC_BUTTON, IDC_KU9_RES20, "20 bits", 196, 21, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
        DlgItem(WC_BUTTON, IDC_KU9_RES24, "24 bits", 196, 33, 60, 10, BS_AUTORADIOBUTTON),
        DlgItem(WC_STATIC, IDC_STATIC, "Audio-Video Sync", 190, 54, 74, 8, SS_LEFT | WS_GROUP),
        DlgItem(WC_COMBOBOX, IDC_KU9_SYNC, "", 190, 65, 74, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgItem(WC_STATIC, IDC_KU9_DELAY_LABEL, "Audio timing", 190, 88, 74, 8, SS_LEFT),
        DlgItem(WC_EDIT, IDC_KU9_DELAY, "", 190, 99, 48, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgItem(WC_STATIC, IDC_KU9_DELAY_UNIT, "[usec]", 241, 101, 24, 8, SS_LEFT),
        DlgItem(WC_BUTTON, kModuleOkId, "OK", 101, 216, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
        DlgItem(WC_BUTTON, kModuleCancelId, "Cancel", 157, 216, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
        DlgItem(WC_BUTTON, kModuleApplyId, "Apply", 213, 216, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED),
    };
    return form;
}

}  // namespace

void RegisterKU9Resources()
{
    RegisterModuleEditorResources();
    AfxRegisterString(IDS_APPLY_KU9, "Apply changes to KU9?");
    AfxRegisterDialogTemplate(Form());

    std::vector<std::string> frequencies;
    for (const auto& entry : g_audioFrequencyList) frequencies.push_back(entry.text);
    AfxRegisterDialogTemplate(ListPage(IDD_KU9_FREQ, &FreqListId, frequencies));
    AfxRegisterDialogTemplate(AmplitudePage());
    AfxRegisterDialogTemplate(ListPage(IDD_KU9_CLICK, &KU9ClickListId, {"Off", "1 Sec", "2 Sec", "3 Sec", "4 Sec"}));
}

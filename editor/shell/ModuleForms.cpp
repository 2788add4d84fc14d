/*
 * Builds dialog templates in memory, in dialog units, from plain numbers and item lists.
 * ModuleForm lays out the whole window, and ModulePage then reads the finished form to find where
 * its pages fit, so the form has to exist first. The remaining helpers produce single items or
 * positions for either kind of template and keep no state.
 */
#include "editor/shell/ModuleForms.h"

#include <utility>

#include "editor/shell/ModuleEditor.h"

DialogTemplate ModuleForm(UINT id, int cx, int cy, DluRect tab, std::vector<DlgItemTemplate> ownControls,
                          ApplyAtOpen apply)
{
    DialogTemplate form;
    form.id = id;
    form.cx = cx;
    form.cy = cy;
    form.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    form.items.push_back(DlgItem(WC_TABCONTROL, kModuleTabControlId, "", tab.x, tab.y, tab.cx, tab.cy, WS_TABSTOP));
    for (auto& item : ownControls) form.items.push_back(std::move(item));

    // The row is placed from the right edge leftwards: a 271 x 235 form gives y 216, Apply at 213,
    // Cancel at 157 and OK at 101. Items are still appended OK first, because item order sets the
    // tab order.
    const int y = cy - kModuleButtonBottom - kModuleButtonHeight;
    const int applyX = cx - kModuleButtonMargin - kModuleButtonWidth;
    const int cancelX = applyX - kModuleButtonGap - kModuleButtonWidth;
    const int okX = cancelX - kModuleButtonGap - kModuleButtonWidth;
    form.items.push_back(DlgItem(WC_BUTTON, kModuleOkId, "OK", okX, y, kModuleButtonWidth, kModuleButtonHeight,
                                 BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP));
    form.items.push_back(DlgItem(WC_BUTTON, kModuleCancelId, "Cancel", cancelX, y, kModuleButtonWidth,
                                 kModuleButtonHeight, BS_PUSHBUTTON | WS_TABSTOP));
    form.items.push_back(DlgItem(WC_BUTTON, kModuleApplyId, "Apply", applyX, y, kModuleButtonWidth,
                                 kModuleButtonHeight,
                                 BS_PUSHBUTTON | WS_TABSTOP | (apply == ApplyAtOpen::Disabled ? WS_DISABLED : 0)));
    return form;
}

DialogTemplate ModulePage(UINT id, const DialogTemplate& form)
{
    // A form without the tab control falls back to its whole area. With a tab of {5, 7, 176, 206}
    // the page becomes {10, 25, 166, 180}.
    DluRect tab{0, 0, form.cx, form.cy};
    for (const auto& item : form.items) {
        if (item.id == kModuleTabControlId) tab = {item.x, item.y, item.cx, item.cy};
    }
    DialogTemplate page;
    page.id = id;
    page.x = tab.x + 5;
    page.y = tab.y + 18;
    page.cx = tab.cx - 10;
    page.cy = tab.cy - 26;
    // Hidden at first: the view shows the page of the selected tab.
    page.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    // Lets the Tab key move into the page's own controls from the surrounding form.
    page.exStyle = WS_EX_CONTROLPARENT;
    return page;
}

GridCell ChannelGrid(int index, int perColumn, int originX, int originY, int columnWidth, int rowHeight)
{
    // perColumn must not be 0. Index 5 with 4 per column, origin (8, 6) and steps 80 and 43 is
    // column 1, row 1: (88, 49).
    return {originX + (index / perColumn) * columnWidth, originY + (index % perColumn) * rowHeight};
}

DlgItemTemplate FormLabel(int id, const char* text, int x, int y, int cx)
{
    return DlgItem(WC_STATIC, id, text, x, y, cx, 8, SS_LEFT);
}

void FormEditWithSpin(std::vector<DlgItemTemplate>& items, int editId, int spinId, int x, int y, int cx,
                      bool integerBuddy)
{
    items.push_back(DlgItem(WC_EDIT, editId, "", x, y, cx, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
    // UDS_AUTOBUDDY picks the control created just before the spin, so nothing may be inserted
    // between these two items.
    items.push_back(DlgItem(WC_UPDOWN, spinId, "", x + cx, y, 10, 12,
                            UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT | (integerBuddy ? UDS_SETBUDDYINT : 0)));
}

void DeclareFieldExtremes(CWnd& owner, int editId, const CString& lowest, const CString& highest)
{
    // An id that is missing or belongs to another kind of control is skipped silently.
    if (auto* edit = dynamic_cast<CEdit*>(owner.GetDlgItem(editId))) edit->SetValueExtremes(lowest, highest);
}

DlgItemTemplate FormList(int id, int x, int y, int cx, std::vector<std::string> items)
{
    DlgItemTemplate list = DlgItem(WC_COMBOBOX, id, "", x, y, cx, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    list.items = std::move(items);
    return list;
}

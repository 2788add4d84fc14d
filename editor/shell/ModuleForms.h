// The form and page kit of the module editors: the templates every tabbed module window is
// built from, so each editor's resource file lists only what is its own.
//
//   DialogTemplate form = ModuleForm(IDD_XYZ_FORM, 271, 235, {5, 7, 176, 206}, {
//       DlgItem(WC_STATIC, IDC_STATIC, "Resolution", 190, 10, 74, 8, SS_LEFT), ...});
//   DialogTemplate page = ModulePage(IDD_XYZ_LEVEL, form);       // lies over the tab control
//   for (int i = 0; i < 8; ++i) { GridCell c = ChannelGrid(i, 4, 8, 6, 80, 43); ... }
//
// A module form carries the tab control 1008 first, then the module's own controls, then
// "OK" 1121 (the default button), "Cancel" 1122 and "Apply" 3 in a row at its bottom right, in
// that order (the tab order); "Apply" starts disabled unless the module keeps it enabled.
#pragma once

#include <string>
#include <vector>

#include "platform/framework.h"

// A rectangle in dialog units.
struct DluRect {
    int x, y, cx, cy;
};

// Where a module form's buttons go: 50 x 14, 6 apart, 8 from the right edge and 5 from the
// bottom.
constexpr int kModuleButtonWidth = 50;
constexpr int kModuleButtonHeight = 14;
constexpr int kModuleButtonGap = 6;
constexpr int kModuleButtonMargin = 8;
constexpr int kModuleButtonBottom = 5;

enum class ApplyAtOpen { Disabled, Enabled };

DialogTemplate ModuleForm(UINT id, int cx, int cy, DluRect tab, std::vector<DlgItemTemplate> ownControls = {},
                          ApplyAtOpen apply = ApplyAtOpen::Disabled);

// A tab page of the form: a hidden child that lies inside the form's tab control, below the tab
// labels (5 in from the sides and the bottom, 18 below the top).
DialogTemplate ModulePage(UINT id, const DialogTemplate& form);

// A left-aligned one-line label, 8 units high.
DlgItemTemplate FormLabel(int id, const char* text, int x, int y, int cx);

// A right-aligned edit (12 units high) and, directly after it, the spin that takes it as its
// buddy: the spin's arrows and the Up and Down keys in the edit step the value. The arrows (10
// units) go inside the edit's right end, so the pair is cx wide. A spin with an integer buddy
// writes its position into the edit itself; any other leaves that to the page.
void FormEditWithSpin(std::vector<DlgItemTemplate>& items, int editId, int spinId, int x, int y, int cx,
                      bool integerBuddy);

// Tells edit `editId` of `owner` the texts of its lowest and highest value as the owner writes
// them, so that a layout check tries the field at the ends of its range and not only at the
// value it happens to show. A page calls it wherever it sets the range (again when the range
// follows a standard).
void DeclareFieldExtremes(CWnd& owner, int editId, const CString& lowest, const CString& highest);

// A drop-down list (120 units high when open) with the items it starts with.
DlgItemTemplate FormList(int id, int x, int y, int cx, std::vector<std::string> items = {});

// Top-left corner of channel `index` in a grid filled column by column, `perColumn` cells each.
struct GridCell {
    int x, y;
};
GridCell ChannelGrid(int index, int perColumn, int originX, int originY, int columnWidth, int rowHeight);

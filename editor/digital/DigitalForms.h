// The form and the layout helpers every page template of the JQB9 and YJQB9 windows is built with.
#pragma once

#include <utility>

#include "editor/shell/ModuleForms.h"
#include "platform/framework.h"

namespace digitalforms {
inline constexpr DWORD kRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
inline constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
inline constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
inline constexpr DWORD kEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Eight tabs fit side by side in the tab control.
inline DialogTemplate Form(UINT id)
{
    return ModuleForm(id, 392, 262, {5, 7, 382, 228});
}

inline DialogTemplate Page(UINT id, UINT form)
{
    return ModulePage(id, Form(form));
}

inline void Add(DialogTemplate& t, DlgItemTemplate item)
{
    t.items.push_back(std::move(item));
}

inline void GroupBox(DialogTemplate& t, int id, const char* text, int x, int y, int cx, int cy)
{
    Add(t, DlgItem(WC_BUTTON, id, text, x, y, cx, cy, BS_GROUPBOX));
}

// An "On" / "Off" (or two-choice) pair in a box of its own.
inline void RadioPair(DialogTemplate& t, int boxId, const char* label, int firstId, const char* first, int secondId,
               const char* second, int x, int y)
{
    GroupBox(t, boxId, label, x, y, 100, 42);
    Add(t, DlgItem(WC_BUTTON, firstId, first, x + 10, y + 12, 80, 10, kRadioFirst));
    Add(t, DlgItem(WC_BUTTON, secondId, second, x + 10, y + 26, 80, 10, kRadio));
}
}  // namespace digitalforms

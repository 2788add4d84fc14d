// Which input controls of a window the user cannot reach with the Tab key: one full round of Tab
// from the window's first stop, against every edit, list and check box that is shown, enabled and
// marked as a tab stop (radio buttons are reached as their group and are left out).
#pragma once

#include <set>
#include <vector>

#include "platform/test_driver.h"
#include "platform/wnd.h"

namespace tabwalk {

inline void CollectInputs(CWnd* parent, std::vector<CWnd*>& out)
{
    for (CWnd* c : parent->GetChildren()) {
        if (!(c->GetStyle() & WS_VISIBLE)) continue;
        const CString cls = c->GetClassName();
        const DWORD style = c->GetStyle();
        const bool input = cls == "Edit" || cls == "ComboBox" ||
                           (cls == "Button" && ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX ||
                                                (style & BS_TYPEMASK) == BS_CHECKBOX));
        if (input && (style & WS_TABSTOP) && c->IsWindowEnabled())
            out.push_back(c);
        else if (!input)
            CollectInputs(c, out);  // a page inside the window
    }
}

// The ids of the controls that the round never reached.
inline std::vector<int> NotReachedByTab(CTestDriver& drv, CWnd* window)
{
    std::vector<CWnd*> inputs;
    CollectInputs(window, inputs);
    std::set<CWnd*> seen;
    CWnd* first = window->GetNextDlgTabItem(nullptr);
    if (!first) return {-1};
    drv.SetFocus(first);
    for (int i = 0; i < 200; ++i) {
        seen.insert(CWnd::GetFocus());
        drv.PressKey(VK_TAB);
        if (CWnd::GetFocus() == first) break;
    }
    std::vector<int> missed;
    for (CWnd* c : inputs)
        if (!seen.count(c)) missed.push_back(c->GetDlgCtrlID());
    return missed;
}

}  // namespace tabwalk

// Tab controls: the tabs, the choice by the user and by the program, and CTabCtrl.
#include "platform/controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <strings.h>

#include "platform/app.h"
#include "platform/controls_impl.h"
#include "platform/resources.h"
#include "platform/user_input.h"

using namespace platform_detail;

// Keeps the tab titles and the chosen index in the control's record; tabSel is -1 when no tab is
// chosen. The choice changes in two ways: TabUserChoose, used by the arrow keys and ChooseTab,
// asks the parent first and reports afterwards, while SetCurSel, also reached through
// TCM_SETCURSEL, sends the parent nothing. Inserting and deleting shift the index so that the same
// tab stays chosen.
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace platform_detail {

// An index out of range or already chosen is dropped before the parent hears of it. The caller
// must check that the control is enabled and pass a record that is not null.
void TabUserChoose(CWnd* self, CWnd::Impl* impl, int index)
{
    (void)self;
    if (index < 0 || index >= static_cast<int>(impl->More().tabs.size()) || index == impl->More().tabSel) return;
    // Kept because the parent's handler may destroy the control; the record is looked up again
    // from it below.
    HWND h = impl->handle;
    NMHDR n;
    n.code = TCN_SELCHANGING;
    // A nonzero answer to TCN_SELCHANGING keeps the old tab.
    if (NotifyParent(impl, &n) != 0) return;
    impl = ImplOf(h);
    if (!impl) return;
    // Stored before TCN_SELCHANGE goes out, so a handler that calls GetCurSel to decide which page
    // to show gets the new tab.
    impl->More().tabSel = index;
    NotifyChanged(impl, PresenterChange::Selection);
    NMHDR c;
    c.code = TCN_SELCHANGE;
    NotifyParent(impl, &c);
}

// Messages left with handled false, such as WM_SETTEXT, fall through to the common handling in
// ControlDefProc.
LRESULT TabProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_KEYDOWN:
        // There is no wrapping: left on tab 0 asks for -1 and right on the last tab asks for one
        // too many, and TabUserChoose ignores both.
        if (wParam == VK_LEFT)
            TabUserChoose(self, impl, impl->More().tabSel - 1);
        else if (wParam == VK_RIGHT)
            TabUserChoose(self, impl, impl->More().tabSel + 1);
        return 0;
    case WM_LBUTTONDOWN:
        if (FocusHandle() != impl->handle) MoveFocus(impl->handle);
        return 0;
    // Claims the arrow keys, which a dialog would otherwise use to move between controls, so that
    // they reach WM_KEYDOWN above.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TCM_GETCURSEL: return impl->More().tabSel;
    case TCM_SETCURSEL: return static_cast<CTabCtrl*>(self)->SetCurSel(static_cast<int>(wParam));
    default: handled = false; return 0;
    }
}

}  // namespace platform_detail

// ---- CTabCtrl ---------------------------------------------------------------------------------
CTabCtrl::CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_TABCONTROL, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

// An index past the end appends, so the result can be lower than asked: 10 with three tabs returns
// 3. A negative index is refused with -1.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    Impl* impl = GetImpl();
    if (!impl || nItem < 0) return -1;
    size_t at = std::min(static_cast<size_t>(nItem), impl->More().tabs.size());
    impl->More().tabs.insert(impl->More().tabs.begin() + static_cast<long>(at), CString(lpszItem ? lpszItem : ""));
    // If no tab was chosen, the first becomes so, even when the new one went in elsewhere.
    // Otherwise an insertion at or before the chosen tab moves the index along with it: tab 1
    // chosen and an insertion at 1 gives 2.
    if (impl->More().tabSel < 0)
        impl->More().tabSel = 0;
    else if (impl->More().tabSel >= static_cast<int>(at) && impl->More().tabs.size() > 1)
        ++impl->More().tabSel;
    NotifyChanged(impl, PresenterChange::Items);
    return static_cast<LONG>(at);
}

// Without TCIF_TEXT, or with a null item, the tab gets an empty title.
LONG CTabCtrl::InsertItem(int nItem, TCITEM* p)
{
    return InsertItem(nItem, p && (p->mask & TCIF_TEXT) ? p->pszText : "");
}

// Deleting the chosen tab leaves none chosen rather than picking a neighbour. Deleting an earlier
// one shifts the index: 2 becomes 1 when tab 0 goes. The parent is not notified.
BOOL CTabCtrl::DeleteItem(int nItem)
{
    Impl* impl = GetImpl();
    if (!impl || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return FALSE;
    impl->More().tabs.erase(impl->More().tabs.begin() + nItem);
    if (impl->More().tabSel == nItem)
        impl->More().tabSel = -1;
    else if (impl->More().tabSel > nItem)
        --impl->More().tabSel;
    NotifyChanged(impl, PresenterChange::Items);
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    impl->More().tabs.clear();
    impl->More().tabSel = -1;
    NotifyChanged(impl, PresenterChange::Items);
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    Impl* impl = GetImpl();
    return impl ? static_cast<int>(impl->More().tabs.size()) : 0;
}

// Only the title can be fetched. cchTextMax includes the terminator, so 4 cuts "General" to "Gen".
// The result is TRUE for a valid tab even if no text was requested.
BOOL CTabCtrl::GetItem(int nItem, TCITEM* p) const
{
    Impl* impl = GetImpl();
    if (!impl || !p || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return FALSE;
    if ((p->mask & TCIF_TEXT) && p->pszText && p->cchTextMax > 0) {
        const CString& t = impl->More().tabs[static_cast<size_t>(nItem)];
        int n = std::min(p->cchTextMax - 1, t.GetLength());
        std::memcpy(p->pszText, t.GetString(), static_cast<size_t>(n));
        p->pszText[n] = '\0';
    }
    return TRUE;
}

// With TCIF_TEXT a null pointer empties the title; without it the title stays, but presenters are
// still notified.
BOOL CTabCtrl::SetItem(int nItem, TCITEM* p)
{
    Impl* impl = GetImpl();
    if (!impl || !p || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return FALSE;
    if (p->mask & TCIF_TEXT) impl->More().tabs[static_cast<size_t>(nItem)] = p->pszText ? p->pszText : "";
    NotifyChanged(impl, PresenterChange::Items);
    return TRUE;
}

CString CTabCtrl::GetItemText(int nItem) const
{
    Impl* impl = GetImpl();
    if (!impl || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return CString();
    return impl->More().tabs[static_cast<size_t>(nItem)];
}

int CTabCtrl::GetCurSel() const
{
    Impl* impl = GetImpl();
    return impl ? impl->More().tabSel : -1;
}

// Returns the previous index. A result of -1 can mean a refused index or that no tab was chosen
// before.
int CTabCtrl::SetCurSel(int nItem)
{
    Impl* impl = GetImpl();
    if (!impl || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return -1;
    int old = impl->More().tabSel;
    if (old != nItem) {
        impl->More().tabSel = nItem;
        NotifyChanged(impl, PresenterChange::Selection);
    }
    return old;
}

// Tabs lie side by side from x = 2, each as wide as its character count times charSize.cx, plus
// 12. With cx of 6, "One" spans 2..32 and "Three" after it 32..74.
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpRect || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return FALSE;
    long x = 2;
    for (int i = 0; i < nItem; ++i) x += impl->More().tabs[static_cast<size_t>(i)].GetLength() * impl->charSize.cx + 12;
    long w = impl->More().tabs[static_cast<size_t>(nItem)].GetLength() * impl->charSize.cx + 12;
    *lpRect = CRect(x, 2, x + w, 2 + impl->charSize.cy + 7);
    return TRUE;
}

// Converts between the whole control and the page area inside it; the two branches are exact
// inverses.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT r)
{
    Impl* impl = GetImpl();
    // GetItemRect ends the tabs at charSize.cy + 9, so the page starts 2 below them. Without a
    // record 24 is used, the same as for a character height of 13.
    const long header = impl ? impl->charSize.cy + 11 : 24;
    if (bLarger) {
        r->left -= 4, r->right += 4, r->bottom += 4, r->top -= header;
    } else {
        r->left += 4, r->right -= 4, r->bottom -= 4, r->top += header;
    }
}

// Acts as a user's choice, so the parent can refuse it and a disabled control ignores it.
void CTabCtrl::ChooseTab(int nItem)
{
    if (Impl* impl = GetImpl(); impl && IsInputEnabled(impl)) TabUserChoose(this, impl, nItem);
}

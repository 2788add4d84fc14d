// Combo boxes: the list, the selection by the user and by the program, and CComboBox.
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

// Keeps a combo box's items, selection and shown text in its window record and changes them along
// two paths. User input arrives in ComboProc, and a choice of item ends in ComboUserSelect, which
// tells both the presenter and the parent. Program calls arrive through the CComboBox methods,
// which change the same record and tell the presenter but send the parent no command. The item
// data runs parallel to the items but may be shorter, and curSel is an index or -1, so inserting
// or removing an item has to adjust both.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
int g_comboFailAfter = 0;

// Counts one allocation and tells whether it is the one to fail. After FailAllocationAfter(3) two
// calls bring the countdown to 2 and 1 and succeed, the third brings it to 0 and fails, and later
// calls succeed because 0 turns the countdown off.
bool ComboAllocationFails()
{
    if (g_comboFailAfter <= 0) return false;
    return --g_comboFailAfter == 0;
}
}  // namespace

namespace platform_detail {

// With fromList the parent hears CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP, in
// that order; without it, CBN_SELCHANGE at most. An index outside the list does nothing.
void ComboUserSelect(CWnd* self, CWnd::Impl* impl, int index, bool fromList)
{
    (void)self;
    HWND h = impl->handle;
    if (index < 0 || index >= static_cast<int>(impl->items.size())) return;
    if (fromList) {
        impl->dropped = true;
        NotifyChanged(impl, PresenterChange::Items);
        NotifyParentCommand(impl, CBN_DROPDOWN);
        // The parent's handler may have destroyed the window, so the record is looked up again by
        // handle before it is touched.
        impl = ImplOf(h);
        if (!impl) return;
    }
    // Choosing the current item again sends no CBN_SELCHANGE, though with fromList the end of the
    // choice and the closing are still reported.
    const bool changed = impl->curSel != index;
    impl->curSel = index;
    impl->text = impl->items[static_cast<size_t>(index)];
    if (changed) {
        NotifyChanged(impl, PresenterChange::Selection);
        NotifyParentCommand(impl, CBN_SELCHANGE);
    }
    if (fromList) {
        if ((impl = ImplOf(h)) != nullptr) NotifyParentCommand(impl, CBN_SELENDOK);
        if ((impl = ImplOf(h)) != nullptr) {
            impl->dropped = false;
            NotifyChanged(impl, PresenterChange::Items);
            NotifyParentCommand(impl, CBN_CLOSEUP);
        }
    }
}

// The two low style bits hold the combo type. A combo with neither bit set is treated like
// CBS_DROPDOWNLIST, without text the user can type into.
static bool ComboIsList(const CWnd::Impl* impl)
{
    return (impl->style & 0x3) == CBS_DROPDOWNLIST || (impl->style & 0x3) == 0;
}

LRESULT ComboProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_SETTEXT:
        impl->text = reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : "";
        NotifyChanged(impl, PresenterChange::Text);
        return TRUE;
    case WM_KEYDOWN: {
        const int n = static_cast<int>(impl->items.size());
        if (n == 0) return 0;
        int cur = impl->curSel;
        int next = cur;
        switch (wParam) {
        case VK_UP:
        // With nothing selected, an arrow key picks the first item. Otherwise the ends hold
        // without wrapping: with 3 items and item 2 current, Down gives min(2, 3) = 2, and the
        // parent is not told.
        case VK_LEFT: next = cur < 0 ? 0 : std::max(0, cur - 1); break;
        case VK_DOWN:
        case VK_RIGHT: next = cur < 0 ? 0 : std::min(n - 1, cur + 1); break;
        case VK_HOME: next = 0; break;
        case VK_END: next = n - 1; break;
        default: return 0;
        }
        ComboUserSelect(self, impl, next, false);
        return 0;
    }
    case WM_CHAR: {
        const UINT ch = static_cast<UINT>(wParam);
        if (!ComboIsList(impl)) {
            if (ch < 0x20) return 0;
            impl->text += static_cast<char>(ch);
            NotifyChanged(impl, PresenterChange::Text);
            HWND h = impl->handle;
            NotifyParentCommand(impl, CBN_EDITUPDATE);
            if (CWnd::Impl* i = ImplOf(h)) NotifyParentCommand(i, CBN_EDITCHANGE);
            return 0;
        }
        const int n = static_cast<int>(impl->items.size());
        // A letter selects the next item that begins with it, ignoring case. The search starts
        // after the current item, wraps, and tries the current item last: with 3 items and item 1
        // current it looks at 2, 0, 1. Repeating the letter therefore steps through the matching
        // items.
        for (int k = 1; k <= n; ++k) {
            int i = (std::max(impl->curSel, -1) + k) % n;
            const CString& t = impl->items[static_cast<size_t>(i)];
            if (!t.IsEmpty() && std::tolower(static_cast<unsigned char>(t[0])) == std::tolower(static_cast<int>(ch))) {
                ComboUserSelect(self, impl, i, false);
                break;
            }
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (FocusHandle() != impl->handle) MoveFocus(impl->handle);
        return 0;
    case WM_SETFOCUS: NotifyParentCommand(impl, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
        // An open list is closed first, so the parent gets CBN_CLOSEUP before CBN_KILLFOCUS.
        if (impl->dropped) {
            impl->dropped = false;
            HWND h = impl->handle;
            NotifyParentCommand(impl, CBN_CLOSEUP);
            impl = ImplOf(h);
            if (!impl) return 0;
        }
        NotifyParentCommand(impl, CBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case CB_GETCURSEL: return impl->curSel;
    case CB_SETCURSEL: return static_cast<CComboBox*>(self)->SetCurSel(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case CB_GETCOUNT: return static_cast<LRESULT>(impl->items.size());
    default: handled = false; return 0;
    }
}

}  // namespace platform_detail

// ---- CComboBox --------------------------------------------------------------------------------
CComboBox::CComboBox() = default;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_COMBOBOX, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

void CComboBox::FailAllocationAfter(int nCalls)
{
    g_comboFailAfter = nCalls;
}

int CComboBox::GetCount() const
{
    Impl* impl = GetImpl();
    return impl ? static_cast<int>(impl->items.size()) : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    Impl* impl = GetImpl();
    return impl ? impl->curSel : CB_ERR;
}

// An index outside the list, -1 included, clears the selection and the text and returns CB_ERR, so
// that result also follows a deliberate clearing.
int CComboBox::SetCurSel(int nSelect)
{
    Impl* impl = GetImpl();
    if (!impl) return CB_ERR;
    const bool valid = nSelect >= 0 && nSelect < static_cast<int>(impl->items.size());
    const int next = valid ? nSelect : -1;
    if (impl->curSel != next) {
        impl->curSel = next;
        impl->text = valid ? impl->items[static_cast<size_t>(next)] : CString();
        NotifyChanged(impl, PresenterChange::Selection);
    }
    return valid ? nSelect : CB_ERR;
}

int CComboBox::AddString(LPCTSTR s)
{
    Impl* impl = GetImpl();
    if (!impl) return CB_ERR;
    if (ComboAllocationFails()) return CB_ERRSPACE;
    CString item(s ? s : "");
    size_t at = impl->items.size();
    if (impl->style & CBS_SORT) {
        // Items that compare less or equal are passed, so a new string lands after its equals: "B"
        // added to a, b, c goes in at 2.
        at = 0;
        while (at < impl->items.size() && impl->items[at].CompareNoCase(item) <= 0) ++at;
    }
    impl->items.insert(impl->items.begin() + static_cast<long>(at), std::move(item));
    // Item data may end before the items do, and positions past its end read as 0. A slot is added
    // only when the new item lands inside the stored part, to keep later values with their items.
    if (at < impl->itemData.size()) impl->itemData.insert(impl->itemData.begin() + static_cast<long>(at), 0);
    // Keeps the same item selected: with curSel 2, an insertion at 2 moves it to 3, while -1 is
    // below every position and stays.
    if (impl->curSel >= static_cast<int>(at)) ++impl->curSel;
    NotifyChanged(impl, PresenterChange::Items);
    return static_cast<int>(at);
}

// A negative index appends, as does one equal to the count. CBS_SORT is not consulted here.
int CComboBox::InsertString(int nIndex, LPCTSTR s)
{
    Impl* impl = GetImpl();
    if (!impl) return CB_ERR;
    if (nIndex > static_cast<int>(impl->items.size())) return CB_ERR;
    if (ComboAllocationFails()) return CB_ERRSPACE;
    size_t at = nIndex < 0 ? impl->items.size() : static_cast<size_t>(nIndex);
    impl->items.insert(impl->items.begin() + static_cast<long>(at), CString(s ? s : ""));
    if (at < impl->itemData.size()) impl->itemData.insert(impl->itemData.begin() + static_cast<long>(at), 0);
    if (impl->curSel >= static_cast<int>(at)) ++impl->curSel;
    NotifyChanged(impl, PresenterChange::Items);
    return static_cast<int>(at);
}

int CComboBox::DeleteString(UINT nIndex)
{
    Impl* impl = GetImpl();
    if (!impl || nIndex >= impl->items.size()) return CB_ERR;
    impl->items.erase(impl->items.begin() + static_cast<long>(nIndex));
    if (nIndex < impl->itemData.size()) impl->itemData.erase(impl->itemData.begin() + static_cast<long>(nIndex));
    if (impl->curSel == static_cast<int>(nIndex))
        impl->curSel = -1;
    else if (impl->curSel > static_cast<int>(nIndex))
        --impl->curSel;
    NotifyChanged(impl, PresenterChange::Items);
    return static_cast<int>(impl->items.size());
}

void CComboBox::ResetContent()
{
    Impl* impl = GetImpl();
    if (!impl) return;
    impl->items.clear();
    impl->itemData.clear();
    impl->curSel = -1;
    // In a list type the text came from an item that is now gone; in the other types it may be the
    // user's own typing, so it is kept.
    if (ComboIsList(impl)) impl->text.Empty();
    NotifyChanged(impl, PresenterChange::Items);
}

int CComboBox::InitStorage(int nItems, UINT)
{
    Impl* impl = GetImpl();
    if (!impl) return CB_ERR;
    if (ComboAllocationFails()) return CB_ERRSPACE;
    impl->items.reserve(impl->items.size() + static_cast<size_t>(std::max(0, nItems)));
    return static_cast<int>(impl->items.capacity());
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) return CB_ERR;
    const CString& t = impl->items[static_cast<size_t>(nIndex)];
    // The terminating zero is copied too, so the buffer needs GetLBTextLen() + 1 characters. With
    // a null buffer just the length is returned.
    if (lpszText) std::memcpy(lpszText, t.GetString(), static_cast<size_t>(t.GetLength()) + 1);
    return t.GetLength();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) {
        rString.Empty();
        return;
    }
    rString = impl->items[static_cast<size_t>(nIndex)];
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) return CB_ERR;
    return impl->items[static_cast<size_t>(nIndex)].GetLength();
}

// Searches from the item after nIndexStart and wraps round to end at that item itself; -1 starts
// at item 0. With an empty list the loop does not run, so the remainder is not taken by 0.
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpszFind) return CB_ERR;
    const int n = static_cast<int>(impl->items.size());
    for (int k = 1; k <= n; ++k) {
        int i = (std::max(nIndexStart, -1) + k) % n;
        if (impl->items[static_cast<size_t>(i)].CompareNoCase(lpszFind) == 0) return i;
    }
    return CB_ERR;
}

// Searches in the same order as FindStringExact, but for items that begin with the string. An
// empty string matches the first item looked at.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpszString) return CB_ERR;
    const int n = static_cast<int>(impl->items.size());
    const size_t plen = std::strlen(lpszString);
    for (int k = 1; k <= n; ++k) {
        int i = (std::max(nStartAfter, -1) + k) % n;
        const CString& t = impl->items[static_cast<size_t>(i)];
        if (t.GetLength() >= static_cast<int>(plen) && strncasecmp(t.GetString(), lpszString, plen) == 0) return i;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    int i = FindString(nStartAfter, lpszString);
    if (i == CB_ERR) return CB_ERR;
    return SetCurSel(i);
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) return CB_ERR;
    // Grows the data just far enough: with 2 values stored, setting item 4 makes 5, and items 2
    // and 3 get 0.
    if (static_cast<size_t>(nIndex) >= impl->itemData.size()) impl->itemData.resize(static_cast<size_t>(nIndex) + 1, 0);
    impl->itemData[static_cast<size_t>(nIndex)] = dwItemData;
    return CB_OKAY;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<size_t>(nIndex) < impl->itemData.size() ? impl->itemData[static_cast<size_t>(nIndex)] : 0;
}

// Sets the flag and tells the presenter; the parent gets no CBN_DROPDOWN or CBN_CLOSEUP from here.
void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (Impl* impl = GetImpl()) {
        impl->dropped = bShowIt != FALSE;
        NotifyChanged(impl, PresenterChange::Items);
    }
}

BOOL CComboBox::GetDroppedState() const
{
    Impl* impl = GetImpl();
    return impl && impl->dropped;
}

int CComboBox::SetDroppedWidth(UINT)
{
    return 0;
}

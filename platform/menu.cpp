// Menus: items, popups, states, and the link to the window that shows them.
#include "platform/menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/resources.h"
#include "platform/wnd_impl.h"

using namespace platform_detail;

// Keeps each menu as a record in one table, and lets CMenu objects act on those records through
// handles. A call looks its handle up in the table, finds the item by position or command id,
// changes it in the record that holds it, and then tells the presenters. Popups are records of
// their own, linked both ways: the item points to the popup and the popup to its parent. Loading
// from a template fills the records directly and reports nothing. An owning CMenu destroys its
// record when it dies, unless the record has become a popup of another menu.
IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {
struct MenuData;
struct MenuEntry {
    UINT flags = 0;  // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP ...
    UINT id = 0;
    CString text;
    MenuData* popup = nullptr;
};
struct MenuData {
    std::vector<MenuEntry> items;
    // Set while the menu is a popup item of another menu. Changed climbs it, and ~CMenu leaves a
    // menu that has it to the menu above.
    MenuData* parent = nullptr;
    HWND window = nullptr;
    std::unique_ptr<CMenu> wrapper;  // the object FromHandle gives out
};
// Owns every record. The records are held by pointer, so their addresses, which serve as the
// handles, stay the same as the table grows.
std::map<HMENU, std::unique_ptr<MenuData>> g_menus;

HMENU HandleOf(MenuData* d)
{
    return reinterpret_cast<HMENU>(d);
}

// The handle is looked up before it is used as a pointer, so a null or unregistered handle gives
// nullptr. The count test also keeps operator[] from adding an empty entry.
MenuData* DataOf(HMENU h)
{
    return g_menus.count(h) ? g_menus[h].get() : nullptr;
}

HMENU NewMenu()
{
    auto d = std::make_unique<MenuData>();
    HMENU h = HandleOf(d.get());
    g_menus[h] = std::move(d);
    return h;
}

// Destroys the popups below first, then the record with its FromHandle object. The item that
// pointed to d is not touched: callers erase or overwrite it themselves.
void DestroyData(MenuData* d)
{
    if (!d) return;
    for (MenuEntry& it : d->items)
        if (it.popup) DestroyData(it.popup);
    g_menus.erase(HandleOf(d));
}

// Only the menu attached to a window records that window, so the climb to the root finds it for a
// change deep inside a popup. Presenters get that window and the very menu that changed.
void Changed(MenuData* d)
{
    MenuData* root = d;
    while (root && root->parent) root = root->parent;
    CWnd* w = root ? WrapperOf(root->window) : nullptr;
    CMenu* m = d ? CMenu::FromHandle(HandleOf(d)) : nullptr;
    ForEachPresenter([&](IPresenter* p) { p->MenuChanged(w, m); });
}

// Item nPos (by position) or the item with command nPos (by command, searching popups).
MenuEntry* Find(MenuData* d, UINT nPos, UINT nFlags, MenuData** owner = nullptr, int* index = nullptr)
{
    if (!d) return nullptr;
    if (nFlags & MF_BYPOSITION) {
        if (nPos >= d->items.size()) return nullptr;
        if (owner) *owner = d;
        if (index) *index = static_cast<int>(nPos);
        return &d->items[nPos];
    }
    for (size_t i = 0; i < d->items.size(); ++i) {
        MenuEntry& it = d->items[i];
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == nPos) {
            if (owner) *owner = d;
            if (index) *index = static_cast<int>(i);
            return &it;
        }
        if (it.popup)
            if (MenuEntry* f = Find(it.popup, nPos, nFlags, owner, index)) return f;
    }
    return nullptr;
}

MenuEntry MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR text, MenuData* parent)
{
    MenuEntry it;
    // Keeps only the item's own state and kind. The same argument may carry lookup bits:
    // MF_BYPOSITION | MF_GRAYED (0x401) is stored as 0x1.
    it.flags =
        nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK);
    it.text = text ? text : "";
    if (nFlags & MF_POPUP) {
        it.popup = DataOf(reinterpret_cast<HMENU>(nIDNewItem));
        if (it.popup) it.popup->parent = parent;
        it.id = static_cast<UINT>(-1);
    } else
        it.id = static_cast<UINT>(nIDNewItem);
    return it;
}

void Build(MenuData* d, const std::vector<MenuItemTemplate>& items)
{
    for (const MenuItemTemplate& t : items) {
        if (t.separator) {
            MenuEntry it;
            it.flags = MF_SEPARATOR;
            d->items.push_back(it);
        } else if (t.popup || !t.children.empty()) {
            HMENU sub = NewMenu();
            MenuData* sd = DataOf(sub);
            Build(sd, t.children);
            MenuEntry it = MakeItem(MF_POPUP | t.flags, reinterpret_cast<UINT_PTR>(sub), t.text.c_str(), d);
            d->items.push_back(it);
        } else {
            d->items.push_back(MakeItem(t.flags, t.id, t.text.c_str(), d));
        }
    }
}
}  // namespace

namespace platform_detail {
void AttachMenuToWindow(HMENU menu, HWND hwnd)
{
    if (MenuData* d = DataOf(menu)) d->window = hwnd;
}
}  // namespace platform_detail

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    MenuData* d = DataOf(m_hMenu);
    if (d && m_bOwns && !d->parent) DestroyData(d);
}

// Gives one object per menu, made on first request and owned by the record. It does not own the
// menu, and it dies with it, so callers must not delete or keep it beyond that.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    MenuData* d = DataOf(hMenu);
    if (!d) return nullptr;
    if (!d->wrapper) {
        d->wrapper = std::make_unique<CMenu>();
        d->wrapper->m_hMenu = hMenu;
    }
    return d->wrapper.get();
}

// Refuses while this object still refers to a live menu, which would otherwise lose its owner.
BOOL CMenu::CreateMenu()
{
    if (m_hMenu && DataOf(m_hMenu)) return FALSE;
    m_hMenu = NewMenu();
    m_bOwns = true;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const auto* t = AfxFindMenuTemplate(nIDResource);
    // The template is looked up first, so an unknown resource leaves the object without a new,
    // empty menu.
    if (!t || !CreateMenu()) return FALSE;
    Build(DataOf(m_hMenu), *t);
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    MenuData* d = DataOf(m_hMenu);
    if (!d) return FALSE;
    if (d->wrapper.get() == this) {
        // the permanent object of a handle cannot destroy through itself while it is freed
        m_hMenu = nullptr;
        (void)d->wrapper.release();
        // The record no longer holds this object, so destroying it does not delete the object a
        // second time. The caller must not use the object after the call.
        DestroyData(d);
        delete this;
        return TRUE;
    }
    DestroyData(d);
    m_hMenu = nullptr;
    return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!DataOf(hMenu)) return FALSE;
    m_hMenu = hMenu;
    m_bOwns = true;
    return TRUE;
}

// Gives up ownership without destroying the menu, as needed before its handle is handed to someone
// else.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    m_bOwns = false;
    return h;
}

UINT CMenu::GetMenuItemCount() const
{
    MenuData* d = DataOf(m_hMenu);
    // An empty menu gives 0, so (UINT)-1 means that there is no menu at all.
    return d ? static_cast<UINT>(d->items.size()) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    MenuData* d = DataOf(m_hMenu);
    if (!d || nPos < 0 || nPos >= static_cast<int>(d->items.size())) return static_cast<UINT>(-1);
    const MenuEntry& it = d->items[static_cast<size_t>(nPos)];
    if (it.flags & MF_POPUP) return static_cast<UINT>(-1);
    if (it.flags & MF_SEPARATOR) return 0;
    return it.id;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    MenuData* d = DataOf(m_hMenu);
    if (!d || nPos < 0 || nPos >= static_cast<int>(d->items.size())) return nullptr;
    MenuData* p = d->items[static_cast<size_t>(nPos)].popup;
    return p ? FromHandle(HandleOf(p)) : nullptr;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    MenuEntry* it = Find(DataOf(m_hMenu), nIDItem, nFlags);
    rString = it ? it->text : CString();
    return rString.GetLength();
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    CString s;
    GetMenuString(nIDItem, s, nFlags);
    // Without a buffer the full length is returned, so a caller can size one. With nMaxCount 5,
    // "Settings" is cut to "Sett" plus the terminator and 4 is returned.
    if (!lpString || nMaxCount <= 0) return s.GetLength();
    int n = std::min(nMaxCount - 1, s.GetLength());
    std::memcpy(lpString, s.GetString(), static_cast<size_t>(n));
    lpString[n] = '\0';
    return n;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuEntry* it = Find(DataOf(m_hMenu), nID, nFlags);
    return it ? (it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP)) : static_cast<UINT>(-1);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuData* d = DataOf(m_hMenu);
    if (!d) return FALSE;
    d->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem, d));
    Changed(d);
    return TRUE;
}

// Inserts before the item found. By command that item may sit in a popup, and the new one then
// goes into the same popup. An unknown command or a position past the end appends to this menu:
// position 9 in a menu of 3 items gives index 3.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuData* d = DataOf(m_hMenu);
    if (!d) return FALSE;
    MenuData* owner = d;
    int index = static_cast<int>(d->items.size());
    if (nFlags & MF_BYPOSITION) {
        if (nPosition < d->items.size()) index = static_cast<int>(nPosition);
    } else if (!Find(d, nPosition, MF_BYCOMMAND, &owner, &index)) {
        owner = d;
        index = static_cast<int>(d->items.size());
    }
    owner->items.insert(owner->items.begin() + index, MakeItem(nFlags, nIDNewItem, lpszNewItem, owner));
    Changed(owner);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuData* owner = nullptr;
    MenuEntry* it = Find(DataOf(m_hMenu), nPosition, nFlags, &owner);
    if (!it) return FALSE;
    MenuEntry repl = MakeItem(nFlags, nIDNewItem, lpszNewItem, owner);
    if (!(nFlags & MF_POPUP) && it->popup) {
        // A command takes the place of a popup here, so the old popup goes with everything below
        // it. The item pointer stays valid, because the owner's own vector is not changed.
        DestroyData(it->popup);
        it->popup = nullptr;
    }
    *it = repl;
    Changed(owner);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    MenuData* owner = nullptr;
    int index = -1;
    MenuEntry* it = Find(DataOf(m_hMenu), nPosition, nFlags, &owner, &index);
    if (!it) return FALSE;
    if (it->popup) DestroyData(it->popup);
    owner->items.erase(owner->items.begin() + index);
    Changed(owner);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    MenuData* owner = nullptr;
    int index = -1;
    MenuEntry* it = Find(DataOf(m_hMenu), nPosition, nFlags, &owner, &index);
    if (!it) return FALSE;
    // Without a parent the popup is a root again: its handle stays valid, and a CMenu that owns it
    // will destroy it.
    if (it->popup) it->popup->parent = nullptr;
    owner->items.erase(owner->items.begin() + index);
    Changed(owner);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // nEnable carries both the new state and the lookup mode. Setting the state an item already
    // has reports nothing to the presenters.
    MenuData* owner = nullptr;
    MenuEntry* it = Find(DataOf(m_hMenu), nIDEnableItem, nEnable, &owner);
    if (!it) return static_cast<UINT>(-1);
    UINT prev = it->flags & (MF_GRAYED | MF_DISABLED);
    UINT next = nEnable & (MF_GRAYED | MF_DISABLED);
    if (prev != next) {
        it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | next;
        Changed(owner);
    }
    return prev;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    MenuData* owner = nullptr;
    MenuEntry* it = Find(DataOf(m_hMenu), nIDCheckItem, nCheck, &owner);
    if (!it) return static_cast<UINT>(-1);
    UINT prev = it->flags & MF_CHECKED;
    if (prev != (nCheck & MF_CHECKED)) {
        it->flags = (it->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
        Changed(owner);
    }
    return prev;
}

// Checks nIDItem and unchecks the rest of the range: 10 to 12 with item 11 clears 10 and 12.
// Missing items are skipped, and the result is TRUE if at least one was found.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    BOOL any = FALSE;
    for (UINT id = nIDFirst; id <= nIDLast; ++id)
        if (CheckMenuItem(id, (nFlags & MF_BYPOSITION) | (id == nIDItem ? MF_CHECKED : MF_UNCHECKED)) !=
            static_cast<UINT>(-1))
            any = TRUE;
    return any;
}

CMenu* CMenu::FindPopupOf(UINT nID, int* pPos) const
{
    MenuData* owner = nullptr;
    int index = -1;
    // On failure pPos is left as it was. The menu returned can be this one, when the command is
    // not in a popup.
    if (!Find(DataOf(m_hMenu), nID, MF_BYCOMMAND, &owner, &index)) return nullptr;
    if (pPos) *pPos = index;
    return FromHandle(HandleOf(owner));
}

// Menus: a menu bar with popups, items by position or by command id. Update handlers
// (ON_UPDATE_COMMAND_UI) run when a popup opens (WM_INITMENUPOPUP at the frame) and can be run by
// tests without opening it (CFrameWnd::UpdateMenuPopup, or the test driver). While a menu is
// open the frame shows the prompt of the highlighted item in status-bar pane 0, and the idle text
// when the menu closes. Every change is reported to the presenters (MenuChanged).
#pragma once

#include "platform/wnd.h"

#define MF_INSERT       0x00000000L
#define MF_CHANGE       0x00000080L
#define MF_APPEND       0x00000100L
#define MF_DELETE       0x00000200L
#define MF_REMOVE       0x00001000L
#define MF_BYCOMMAND    0x00000000L
#define MF_BYPOSITION   0x00000400L
#define MF_SEPARATOR    0x00000800L
#define MF_ENABLED      0x00000000L
#define MF_GRAYED       0x00000001L
#define MF_DISABLED     0x00000002L
#define MF_UNCHECKED    0x00000000L
#define MF_CHECKED      0x00000008L
#define MF_STRING       0x00000000L
#define MF_POPUP        0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK    0x00000040L
#define MF_HILITE       0x00000080L
#define MF_DEFAULT      0x00001000L
#define MF_END          0x00000080L

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    HMENU m_hMenu = nullptr;

    CMenu();
    ~CMenu() override;  // destroys the menu unless it is attached to a window or another menu

    static CMenu* FromHandle(HMENU hMenu);
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);  // from a menu resource (resources.h)
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    UINT GetMenuItemCount() const;
    // Command id at nPos; (UINT)-1 for a popup, 0 for a separator.
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;  // MF_ flags, (UINT)-1 when not found

    // nIDNewItem is the command id, or the HMENU of a popup (with MF_POPUP).
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);           // destroys a popup it removes
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);           // detaches a popup it removes
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);  // previous state, (UINT)-1 if none
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);

    // Searches this menu and its popups for command nID; the popup holding it and its position.
    CMenu* FindPopupOf(UINT nID, int* pPos = nullptr) const;

private:
    bool m_bOwns = false;  // created or loaded through this object and not handed on
};

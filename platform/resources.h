// Resources as C++ tables, keyed by type and id (the same number may name a dialog, a menu and
// a string at once): dialog templates, string tables, menus, icons and animation clips.
// Programs register their tables at start-up (in InitInstance, or a function it calls): static
// registration objects in a library may be dropped by the linker, so call the registration
// explicitly. Registering an id again replaces the earlier entry.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/wnd.h"

// Window classes of template controls.
#define WC_EDIT       "Edit"
#define WC_BUTTON     "Button"
#define WC_COMBOBOX   "ComboBox"
#define WC_STATIC     "Static"
#define WC_UPDOWN     "msctls_updown32"
#define WC_TABCONTROL "SysTabControl32"
#define WC_PROGRESS   "msctls_progress32"
#define WC_IPADDRESS  "SysIPAddress32"
#define WC_ANIMATE    "SysAnimate32"

// One control of a dialog template, in template (tab and group) order.
struct DlgItemTemplate {
    std::string className;  // one of the WC_ names above
    int id = IDC_STATIC;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;     // dialog units
    DWORD style = WS_CHILD | WS_VISIBLE;  // WS_CHILD is added when missing
    DWORD exStyle = 0;
    std::vector<std::string> items;  // initial combo-box items, in order
};

// One template control, written the way a resource script lists it: class, id, text, rectangle
// in dialog units, and the style bits beside WS_CHILD | WS_VISIBLE (which every control has).
inline DlgItemTemplate DlgItem(const char* cls, int id, std::string text, int x, int y, int cx, int cy, DWORD style)
{
    DlgItemTemplate item;
    item.className = cls;
    item.id = id;
    item.text = std::move(text);
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = WS_CHILD | WS_VISIBLE | style;
    return item;
}

// A dialog (or form) template: size and controls in dialog units, converted to pixels by the
// average character size of the template's font (horizontal units are a quarter of the average
// character width, vertical units an eighth of the character height).
struct DialogTemplate {
    UINT id = 0;
    std::string caption;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD exStyle = 0;
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;  // points
    std::vector<DlgItemTemplate> items;
};

void AfxRegisterDialogTemplate(const DialogTemplate& tmpl);
const DialogTemplate* AfxFindDialogTemplate(UINT id);
// The ids of every registered dialog template, in ascending order.
std::vector<UINT> AfxDialogTemplateIds();

// Average character size (pixels) of a font, and the conversion of a template rectangle.
CSize AfxGetFontCharSize(const std::string& fontName, int pointSize);
CRect AfxDialogUnitsToPixels(const DialogTemplate& tmpl, int x, int y, int cx, int cy);
// The same conversion for a window created from a template (MapDialogRect).
void MapDialogRect(CWnd* dialog, LPRECT rect);

// String table. LoadString of an id that is not registered gives FALSE and an empty text.
void AfxRegisterString(UINT id, LPCTSTR text);
void AfxRegisterStrings(std::initializer_list<std::pair<UINT, const char*>> table);
BOOL AfxLoadString(UINT id, CString& out);
int LoadString(HINSTANCE, UINT id, LPTSTR buffer, int bufferMax);

// Menu resources: a tree of items. A popup has children; a separator has separator = true.
struct MenuItemTemplate {
    std::string text;
    UINT id = 0;
    UINT flags = 0;  // MF_GRAYED, MF_CHECKED ...
    bool separator = false;
    std::vector<MenuItemTemplate> children;  // non-empty (or popup = true) for a popup
    bool popup = false;
};
void AfxRegisterMenu(UINT id, const std::vector<MenuItemTemplate>& bar);
const std::vector<MenuItemTemplate>* AfxFindMenuTemplate(UINT id);
// Helpers to write menu tables compactly.
MenuItemTemplate MenuItem(const char* text, UINT id, UINT flags = 0);
MenuItemTemplate MenuSeparator();
MenuItemTemplate MenuPopup(const char* text, std::vector<MenuItemTemplate> children);

// Icons: an id names an icon; the presentation maps it to a picture. LoadIcon of an unregistered
// id still gives a handle (an empty icon), so code that shows it does not fail.
void AfxRegisterIcon(UINT id, const char* description);
HICON AfxLoadIconResource(UINT id);
UINT AfxIconResourceId(HICON hIcon);  // 0 for no icon
// The description an icon was registered with ("" when unknown), for the presentation's picture.
CString AfxIconDescription(UINT id);
// A template's icon control names its icon as a resource script does: its text is "#<id>".
inline std::string IconText(UINT id)
{
    return "#" + std::to_string(id);
}

// Animation clips for CAnimateCtrl. broken = true makes Open fail (a damaged clip).
void AfxRegisterClip(UINT id, bool broken = false);
bool AfxClipIsPlayable(UINT id);

// Forgets every registered resource (tests start clean).
void AfxResetResources();

// Resource tables: dialogs, strings, menus, icons and clips, keyed by id per type.
#include "platform/resources.h"

#include <cstring>
#include <map>
#include <mutex>

#include "platform/wnd_impl.h"

namespace {
// One lock guards all five tables, and each public function takes it for itself. std::mutex is not
// recursive, so a function here must not call another locking function while it holds the lock.
std::mutex g_resMutex;
std::map<UINT, DialogTemplate> g_dialogs;
std::map<UINT, std::string> g_strings;
std::map<UINT, std::vector<MenuItemTemplate>> g_menus;
std::map<UINT, std::string> g_icons;
std::map<UINT, bool> g_clips;  // id -> broken
}  // namespace

void AfxRegisterDialogTemplate(const DialogTemplate& tmpl)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    // Assigning through operator[] overwrites the stored template in place when the id is already
    // there.
    g_dialogs[tmpl.id] = tmpl;
}

std::vector<UINT> AfxDialogTemplateIds()
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    std::vector<UINT> ids;
    // std::map iterates by key, which gives the ascending order; the vector is a copy that later
    // registrations do not change.
    for (const auto& entry : g_dialogs) ids.push_back(entry.first);
    return ids;
}

const DialogTemplate* AfxFindDialogTemplate(UINT id)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    auto it = g_dialogs.find(id);
    // The pointer refers to the stored entry and outlives the lock. Registering other ids leaves
    // it valid, registering the same id changes what it points to, and AfxResetResources ends its
    // life.
    return it == g_dialogs.end() ? nullptr : &it->second;
}

CSize AfxGetFontCharSize(const std::string&, int pointSize)
{
    // Screen fonts at 96 dots per inch: an 8-point dialog font has an average character of
    // 6 x 13 pixels, a 9-point one 7 x 15; other sizes scale alike.
    if (pointSize <= 0) pointSize = 8;
    // Adding 36, half of 72, rounds points to pixels, and the extra 2 or 3 pixels bring the em
    // height to the cell height. For 8 points: 804 / 72 = 11, plus 2 is 13. For 9 points: 900 / 72
    // = 12, plus 3 is 15.
    long height = (pointSize * 96 + 36) / 72 + (pointSize >= 9 ? 3 : 2);
    // Width is 46 percent of the height, rounded: 13 gives 648 / 100 = 6, and 15 gives 740 / 100 =
    // 7.
    long width = (height * 46 + 50) / 100;
    return CSize(width, height);
}

CRect AfxDialogUnitsToPixels(const DialogTemplate& tmpl, int x, int y, int cx, int cy)
{
    return platform_detail::DialogUnitsToPixels(AfxGetFontCharSize(tmpl.fontName, tmpl.fontSize), x, y, cx, cy);
}

void MapDialogRect(CWnd* dialog, LPRECT rect)
{
    CWnd::Impl* impl = platform_detail::ImplOf(dialog);
    if (!rect) return;
    // Without window data the 8-point size, 6 x 13, is used.
    const int bx = impl ? static_cast<int>(impl->charSize.cx) : 6;
    const int by = impl ? static_cast<int>(impl->charSize.cy) : 13;
    // Edges are converted in place, not widths. MulDiv rounds to nearest: with a 6 x 13 font, x =
    // 50 becomes 75 and y = 14 becomes 23 (22.75).
    rect->left = MulDiv(static_cast<int>(rect->left), bx, 4);
    rect->right = MulDiv(static_cast<int>(rect->right), bx, 4);
    rect->top = MulDiv(static_cast<int>(rect->top), by, 8);
    rect->bottom = MulDiv(static_cast<int>(rect->bottom), by, 8);
}

void AfxRegisterString(UINT id, LPCTSTR text)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    g_strings[id] = text ? text : "";
}

void AfxRegisterStrings(std::initializer_list<std::pair<UINT, const char*>> table)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    for (const auto& [id, text] : table) g_strings[id] = text ? text : "";
}

BOOL AfxLoadString(UINT id, CString& out)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    auto it = g_strings.find(id);
    if (it == g_strings.end()) {
        out.Empty();
        return FALSE;
    }
    out = it->second;
    return TRUE;
}

int LoadString(HINSTANCE, UINT id, LPTSTR buffer, int bufferMax)
{
    CString s;
    AfxLoadString(id, s);
    if (!buffer || bufferMax <= 0) return 0;
    // One place is kept for the terminator: "Hello" with bufferMax 4 gives n = 3 and "Hel". An
    // unknown id leaves s empty, so the buffer receives "" and the result is 0.
    int n = std::min(bufferMax - 1, s.GetLength());
    std::memcpy(buffer, s.GetString(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

void AfxRegisterMenu(UINT id, const std::vector<MenuItemTemplate>& bar)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    g_menus[id] = bar;
}

const std::vector<MenuItemTemplate>* AfxFindMenuTemplate(UINT id)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    auto it = g_menus.find(id);
    return it == g_menus.end() ? nullptr : &it->second;
}

MenuItemTemplate MenuItem(const char* text, UINT id, UINT flags)
{
    MenuItemTemplate t;
    t.text = text ? text : "";
    t.id = id;
    t.flags = flags;
    return t;
}

MenuItemTemplate MenuSeparator()
{
    MenuItemTemplate t;
    t.separator = true;
    return t;
}

MenuItemTemplate MenuPopup(const char* text, std::vector<MenuItemTemplate> children)
{
    MenuItemTemplate t;
    t.text = text ? text : "";
    // Set even when children is empty, so that an empty popup still differs from a plain item.
    t.popup = true;
    t.children = std::move(children);
    return t;
}

void AfxRegisterIcon(UINT id, const char* description)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    g_icons[id] = description ? description : "";
}

HICON AfxLoadIconResource(UINT id)
{
    // The handle is the id with bit 30 set, not a pointer to follow: id 128 becomes 0x40000080. No
    // table is consulted.
    return id ? reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x40000000u | id)) : nullptr;
}

CString AfxIconDescription(UINT id)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    auto it = g_icons.find(id);
    return it == g_icons.end() ? CString() : CString(it->second);
}

UINT AfxIconResourceId(HICON hIcon)
{
    auto v = reinterpret_cast<std::uintptr_t>(hIcon);
    // Undoes AfxLoadIconResource by dropping the marker bit: 0x40000080 gives 128. A handle
    // without that bit, null included, gives 0.
    return (v & 0x40000000u) ? static_cast<UINT>(v & 0x3FFFFFFFu) : 0;
}

void AfxRegisterClip(UINT id, bool broken)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    g_clips[id] = broken;
}

bool AfxClipIsPlayable(UINT id)
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    auto it = g_clips.find(id);
    // An unregistered clip counts as unplayable, just like a broken one.
    return it != g_clips.end() && !it->second;
}

void AfxResetResources()
{
    std::lock_guard<std::mutex> lock(g_resMutex);
    g_dialogs.clear();
    g_strings.clear();
    g_menus.clear();
    g_icons.clear();
    g_clips.clear();
}

// Objects, run-time class information, command targets with message maps, and CWnd.
//
// Message maps: a class that handles messages writes DECLARE_MESSAGE_MAP() in its declaration and
//   BEGIN_MESSAGE_MAP(CMyPage, CDialog)
//       ON_EN_CHANGE(1002, &CMyPage::OnChangeName)
//       ON_MESSAGE(WM_USER + 5, &CMyPage::OnRefresh)
//       ON_WM_KEYDOWN()
//   END_MESSAGE_MAP()
// in its source. A message is looked up in the class's own map, then in its base class's map, and
// so on; the first matching entry runs. Unhandled messages go to DefWindowProc, the built-in
// behaviour of the window's class (an edit inserts typed characters, a button checks itself ...).
// A handler can ask for that built-in behaviour with Default().
//
// Control notifications (WM_COMMAND with a code, WM_NOTIFY) go to the control's direct parent
// only, never further up: control ids are unique per parent. Before the parent, the control
// itself sees the notification through its ON_..._REFLECT entries ("reflection"); the parent
// then still receives it, except that an ON_NOTIFY_REFLECT_EX / ON_CONTROL_REFLECT_EX handler
// returning TRUE keeps it from the parent.
// Commands without a control (menu items) are routed: in a frame to the active view, its
// document, the frame itself and finally the application object.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/msgloop.h"
#include "platform/winconst.h"
#include "platform/wintypes.h"

#define afx_msg

#define LOWORD(l)        ((WORD)(((UINT_PTR)(l)) & 0xffff))
#define HIWORD(l)        ((WORD)((((UINT_PTR)(l)) >> 16) & 0xffff))
#define MAKELONG(a, b)   ((LPARAM)(((DWORD)((WORD)(a))) | (((DWORD)((WORD)(b))) << 16)))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))

typedef struct HICON__* HICON;
typedef HICON HCURSOR;
typedef struct HMENU__* HMENU;
typedef struct HFONT__* HFONT;
typedef struct HINSTANCE__* HINSTANCE;
typedef struct HIMC__* HIMC;
typedef struct __POSITION* POSITION;

class CObject;
class CCmdTarget;
class CWnd;
class CMenu;
class CFrameWnd;
class CDataExchange;
class CCreateContext;
class CArchive;
class CDC;
class CScrollBar;

// ---- run-time class information ---------------------------------------------------------------
struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();  // null unless the class is dynamically creatable
    const CRuntimeClass* (*m_pfnGetBaseClass)();
    CObject* CreateObject() const;  // null when not creatable
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(class_name::GetThisClass()))

#define DECLARE_DYNAMIC(class_name)             \
public:                                         \
    static const CRuntimeClass* GetThisClass(); \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                          \
    const CRuntimeClass* class_name::GetThisClass()                                             \
    {                                                                                           \
        static const CRuntimeClass rc = {#class_name, nullptr, &base_class_name::GetThisClass}; \
        return &rc;                                                                             \
    }                                                                                           \
    const CRuntimeClass* class_name::GetRuntimeClass() const                                    \
    {                                                                                           \
        return class_name::GetThisClass();                                                      \
    }

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                          \
    CObject* class_name::CreateObject()                                                                           \
    {                                                                                                             \
        return new class_name;                                                                                    \
    }                                                                                                             \
    const CRuntimeClass* class_name::GetThisClass()                                                               \
    {                                                                                                             \
        static const CRuntimeClass rc = {#class_name, &class_name::CreateObject, &base_class_name::GetThisClass}; \
        return &rc;                                                                                               \
    }                                                                                                             \
    const CRuntimeClass* class_name::GetRuntimeClass() const                                                      \
    {                                                                                                             \
        return class_name::GetThisClass();                                                                        \
    }

// Root of the framework's classes: run-time class and the (unused) serialization hook.
class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject();
    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;
    virtual void Serialize(CArchive& ar);
};

// Stand-in for the archive type of Serialize overrides; the programs keep no files through it.
class CArchive {
public:
    BOOL IsStoring() const { return FALSE; }
    BOOL IsLoading() const { return FALSE; }
};

// ---- message maps -----------------------------------------------------------------------------
#define CN_COMMAND           0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// One message call as the map sees it.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    void* pExtra = nullptr;  // CCmdUI* for update handlers, NMHDR* for notifications
    LRESULT* pResult = nullptr;
    BOOL eaten = TRUE;  // _EX reflection handlers say whether the parent may see it
};

enum AfxEntryKind {
    AfxEntryEnd,
    AfxEntryMessage,         // a window message (ON_WM_..., ON_MESSAGE)
    AfxEntryCommand,         // WM_COMMAND by code and id range, CN_COMMAND for menu commands
    AfxEntryUpdateUI,        // CN_UPDATE_COMMAND_UI
    AfxEntryNotify,          // WM_NOTIFY by code and id range
    AfxEntryReflectCommand,  // WM_COMMAND reflected to the control itself
    AfxEntryReflectNotify,   // WM_NOTIFY reflected to the control itself
};

struct AFX_MSGMAP_ENTRY {
    AfxEntryKind kind = AfxEntryEnd;
    UINT nMessage = 0;
    UINT nCode = 0;
    UINT nID = 0;
    UINT nLastID = 0;
    std::function<void(CCmdTarget*, AFX_MSGCALL&)> call;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
    // What the entries of this map and its bases answer to, as a bit set the layer makes on the
    // map's first dispatch (0 until then): a message that no entry can take is turned away
    // without a walk through the entries.
    mutable std::atomic<std::uint64_t> layerSummary{0};
};

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
    const AFX_MSGMAP* theClass::GetMessageMap() const \
    {                                                 \
        return GetThisMessageMap();                   \
    }                                                 \
    const AFX_MSGMAP* theClass::GetThisMessageMap()   \
    {                                                 \
        typedef theClass ThisClass;                   \
        typedef baseClass TheBaseClass;               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    AFX_MSGMAP_ENTRY {}                                                                           \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
typedef NMHDR* LPNMHDR;

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    long style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

class CCmdUI;

// Builders of map entries used by the ON_ macros below (not called directly).
namespace afxmap {
template <class T>
AFX_MSGMAP_ENTRY Command(AfxEntryKind kind, UINT code, UINT id, UINT last, void (T::*pfn)())
{
    return {kind, WM_COMMAND, code, id, last, [pfn](CCmdTarget* t, AFX_MSGCALL&) { (static_cast<T*>(t)->*pfn)(); }};
}
template <class T>
AFX_MSGMAP_ENTRY CommandEx(AfxEntryKind kind, UINT code, UINT id, UINT last, BOOL (T::*pfn)())
{
    return {kind, WM_COMMAND, code,
            id,   last,       [pfn](CCmdTarget* t, AFX_MSGCALL& c) { c.eaten = (static_cast<T*>(t)->*pfn)(); }};
}
template <class T>
AFX_MSGMAP_ENTRY CommandRange(UINT code, UINT id, UINT last, void (T::*pfn)(UINT))
{
    return {AfxEntryCommand, WM_COMMAND, code, id, last, [pfn](CCmdTarget* t, AFX_MSGCALL& c) {
                (static_cast<T*>(t)->*pfn)(LOWORD(c.wParam));
            }};
}
template <class T>
AFX_MSGMAP_ENTRY UpdateUI(UINT id, UINT last, void (T::*pfn)(CCmdUI*))
{
    return {AfxEntryUpdateUI, WM_COMMAND, CN_UPDATE_COMMAND_UI, id, last, [pfn](CCmdTarget* t, AFX_MSGCALL& c) {
                (static_cast<T*>(t)->*pfn)(static_cast<CCmdUI*>(c.pExtra));
            }};
}
template <class T>
AFX_MSGMAP_ENTRY Notify(AfxEntryKind kind, UINT code, UINT id, UINT last, void (T::*pfn)(NMHDR*, LRESULT*))
{
    return {kind,
            WM_NOTIFY,
            code,
            id,
            last,
            [pfn](CCmdTarget* t, AFX_MSGCALL& c) {
                (static_cast<T*>(t)->*pfn)(static_cast<NMHDR*>(c.pExtra), c.pResult); }};
}
template <class T>
AFX_MSGMAP_ENTRY NotifyEx(AfxEntryKind kind, UINT code, UINT id, UINT last, BOOL (T::*pfn)(NMHDR*, LRESULT*))
{
    return {kind, WM_NOTIFY, code, id, last, [pfn](CCmdTarget* t, AFX_MSGCALL& c) {
                c.eaten = (static_cast<T*>(t)->*pfn)(static_cast<NMHDR*>(c.pExtra), c.pResult);
            }};
}
template <class T>
AFX_MSGMAP_ENTRY NotifyRange(UINT code, UINT id, UINT last, void (T::*pfn)(UINT, NMHDR*, LRESULT*))
{
    return {AfxEntryNotify, WM_NOTIFY, code, id, last, [pfn](CCmdTarget* t, AFX_MSGCALL& c) {
                NMHDR* n = static_cast<NMHDR*>(c.pExtra);
                (static_cast<T*>(t)->*pfn)(static_cast<UINT>(n->idFrom), n, c.pResult);
            }};
}
template <class T>
AFX_MSGMAP_ENTRY Message(UINT msg, LRESULT (T::*pfn)(WPARAM, LPARAM))
{
    return {AfxEntryMessage, msg, 0, 0, 0, [pfn](CCmdTarget* t, AFX_MSGCALL& c) {
                c.result = (static_cast<T*>(t)->*pfn)(c.wParam, c.lParam);
            }};
}
template <class T>
AFX_MSGMAP_ENTRY Wm(UINT msg, std::function<void(T*, AFX_MSGCALL&)> f)
{
    return {AfxEntryMessage, msg, 0, 0, 0, [f](CCmdTarget* t, AFX_MSGCALL& c) { f(static_cast<T*>(t), c); }};
}
}  // namespace afxmap

// Menu commands and their update handlers (also BN_CLICKED of a button with that id).
#define ON_COMMAND(id, memberFxn) \
    afxmap::Command<ThisClass>(AfxEntryCommand, CN_COMMAND, (UINT)(id), (UINT)(id), memberFxn),
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    afxmap::CommandRange<ThisClass>(CN_COMMAND, (UINT)(id), (UINT)(idLast), memberFxn),
#define ON_UPDATE_COMMAND_UI(id, memberFxn) afxmap::UpdateUI<ThisClass>((UINT)(id), (UINT)(id), memberFxn),
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    afxmap::UpdateUI<ThisClass>((UINT)(id), (UINT)(idLast), memberFxn),
// Control notifications by code and control id, at the control's parent.
#define ON_CONTROL(code, id, memberFxn) \
    afxmap::Command<ThisClass>(AfxEntryCommand, (UINT)(code), (UINT)(id), (UINT)(id), memberFxn),
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    afxmap::CommandRange<ThisClass>((UINT)(code), (UINT)(id), (UINT)(idLast), memberFxn),
#define ON_BN_CLICKED(id, memberFxn)     ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn)    ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn)   ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)      ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn)      ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn)    ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn)   ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn)     ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)  ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn)   ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn)  ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn)   ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn)    ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn)   ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
// WM_NOTIFY by code and control id; handler (NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn) \
    afxmap::Notify<ThisClass>(AfxEntryNotify, (UINT)(code), (UINT)(id), (UINT)(id), memberFxn),
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
    afxmap::NotifyRange<ThisClass>((UINT)(code), (UINT)(id), (UINT)(idLast), memberFxn),
// Reflection: the control handles its own notification before its parent sees it.
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    afxmap::Notify<ThisClass>(AfxEntryReflectNotify, (UINT)(code), 0, 0xFFFFFFFFu, memberFxn),
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    afxmap::NotifyEx<ThisClass>(AfxEntryReflectNotify, (UINT)(code), 0, 0xFFFFFFFFu, memberFxn),
#define ON_CONTROL_REFLECT(code, memberFxn) \
    afxmap::Command<ThisClass>(AfxEntryReflectCommand, (UINT)(code), 0, 0xFFFFFFFFu, memberFxn),
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    afxmap::CommandEx<ThisClass>(AfxEntryReflectCommand, (UINT)(code), 0, 0xFFFFFFFFu, memberFxn),
// Any message number, typically WM_USER + n: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) afxmap::Message<ThisClass>((UINT)(message), memberFxn),

// Standard window messages with cracked arguments.
#define ON_WM_CREATE()                                                      \
    afxmap::Wm<ThisClass>(WM_CREATE, [](ThisClass* w, AFX_MSGCALL& c) {     \
        c.result = w->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam)); \
    }),
#define ON_WM_DESTROY() afxmap::Wm<ThisClass>(WM_DESTROY, [](ThisClass* w, AFX_MSGCALL&) { w->OnDestroy(); }),
#define ON_WM_CLOSE()   afxmap::Wm<ThisClass>(WM_CLOSE, [](ThisClass* w, AFX_MSGCALL&) { w->OnClose(); }),
#define ON_WM_SETFOCUS()                                                   \
    afxmap::Wm<ThisClass>(WM_SETFOCUS, [](ThisClass* w, AFX_MSGCALL& c) {  \
        w->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))); \
    }),
#define ON_WM_KILLFOCUS()                                                   \
    afxmap::Wm<ThisClass>(WM_KILLFOCUS, [](ThisClass* w, AFX_MSGCALL& c) {  \
        w->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))); \
    }),
#define ON_WM_KEYDOWN()                                                   \
    afxmap::Wm<ThisClass>(WM_KEYDOWN, [](ThisClass* w, AFX_MSGCALL& c) {  \
        w->OnKeyDown((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)); \
    }),
#define ON_WM_KEYUP()                                                   \
    afxmap::Wm<ThisClass>(WM_KEYUP, [](ThisClass* w, AFX_MSGCALL& c) {  \
        w->OnKeyUp((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)); \
    }),
#define ON_WM_CHAR()       \
    afxmap::Wm<ThisClass>( \
        WM_CHAR, [](ThisClass* w, AFX_MSGCALL& c) { w->OnChar((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)); }),
#define ON_WM_LBUTTONDOWN()                                                                         \
    afxmap::Wm<ThisClass>(WM_LBUTTONDOWN, [](ThisClass* w, AFX_MSGCALL& c) {                        \
        w->OnLButtonDown((UINT)c.wParam, CPoint((short)LOWORD(c.lParam), (short)HIWORD(c.lParam))); \
    }),
#define ON_WM_LBUTTONUP()                                                                         \
    afxmap::Wm<ThisClass>(WM_LBUTTONUP, [](ThisClass* w, AFX_MSGCALL& c) {                        \
        w->OnLButtonUp((UINT)c.wParam, CPoint((short)LOWORD(c.lParam), (short)HIWORD(c.lParam))); \
    }),
#define ON_WM_NCPAINT() afxmap::Wm<ThisClass>(WM_NCPAINT, [](ThisClass* w, AFX_MSGCALL&) { w->OnNcPaint(); }),
#define ON_WM_PAINT()   afxmap::Wm<ThisClass>(WM_PAINT, [](ThisClass* w, AFX_MSGCALL&) { w->OnPaint(); }),
#define ON_WM_TIMER() \
    afxmap::Wm<ThisClass>(WM_TIMER, [](ThisClass* w, AFX_MSGCALL& c) { w->OnTimer((UINT_PTR)c.wParam); }),
#define ON_WM_VSCROLL()                                                                                  \
    afxmap::Wm<ThisClass>(WM_VSCROLL, [](ThisClass* w, AFX_MSGCALL& c) {                                 \
        w->OnVScroll(LOWORD(c.wParam), (UINT)(short)HIWORD(c.wParam),                                    \
                     reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)))); \
    }),
#define ON_WM_HSCROLL()                                                                                  \
    afxmap::Wm<ThisClass>(WM_HSCROLL, [](ThisClass* w, AFX_MSGCALL& c) {                                 \
        w->OnHScroll(LOWORD(c.wParam), (UINT)(short)HIWORD(c.wParam),                                    \
                     reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)))); \
    }),
#define ON_WM_SYSCOMMAND()               \
    afxmap::Wm<ThisClass>(WM_SYSCOMMAND, \
                          [](ThisClass* w, AFX_MSGCALL& c) { w->OnSysCommand((UINT)c.wParam, c.lParam); }),
#define ON_WM_QUERYDRAGICON()                                                  \
    afxmap::Wm<ThisClass>(WM_QUERYDRAGICON, [](ThisClass* w, AFX_MSGCALL& c) { \
        c.result = reinterpret_cast<LRESULT>(w->OnQueryDragIcon());            \
    }),
#define ON_WM_SIZE()                                                                 \
    afxmap::Wm<ThisClass>(WM_SIZE, [](ThisClass* w, AFX_MSGCALL& c) {                \
        w->OnSize((UINT)c.wParam, (short)LOWORD(c.lParam), (short)HIWORD(c.lParam)); \
    }),
#define ON_WM_SHOWWINDOW()               \
    afxmap::Wm<ThisClass>(WM_SHOWWINDOW, \
                          [](ThisClass* w, AFX_MSGCALL& c) { w->OnShowWindow((BOOL)c.wParam, (UINT)c.lParam); }),
#define ON_WM_GETDLGCODE() \
    afxmap::Wm<ThisClass>(WM_GETDLGCODE, [](ThisClass* w, AFX_MSGCALL& c) { c.result = (LRESULT)w->OnGetDlgCode(); }),

// ---- command targets --------------------------------------------------------------------------
// Anything that has a message map: windows, documents, templates, the application.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Looks nID/nCode up in this object's map (and, in frames, views and documents, along the
    // command route). nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra = CCmdUI*) or a control
    // notification code. With probeOnly nothing runs; the result says whether a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly = FALSE);

    // Begins/ends a wait cursor (see CWaitCursor in app.h).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // Runs the first entry of the map chain that matches; TRUE when one ran.
    BOOL DispatchToMap(AfxEntryKind kind, UINT message, UINT code, UINT id, AFX_MSGCALL& call);
    friend class CWnd;
};

// Handed to update handlers: what they set is applied to the menu item (or other user interface
// element) of command m_nID.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;         // position within m_pMenu
    CMenu* m_pMenu = nullptr;  // the popup holding the item, or null
    CWnd* m_pOther = nullptr;  // a status-bar pane's bar, or null
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Asks target's route for an update handler; without one, and with disableIfNoHandler, the
    // item is enabled exactly when some command handler for m_nID exists on the route.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// ---- windows ----------------------------------------------------------------------------------
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// A font as far as layout needs it: name and point size give the average character size.
class CFont : public CObject {
public:
    BOOL CreatePointFont(int pointSizeTimes10, LPCTSTR faceName);
    HFONT GetSafeHandle() const { return reinterpret_cast<HFONT>(const_cast<CFont*>(this)); }
    CString m_faceName;
    int m_pointSize = 8;
};

// A window: text, style, position, visibility, enabled state and focus live in the layer (shared
// with the presentation), and every change notifies the presenters (presenter.h).
// A CWnd object is attached to at most one window (m_hWnd); a window created from a dialog
// template gets an object of the matching control class from the layer until the program binds
// its own object to it with DDX_Control / SubclassDlgItem.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    HWND m_hWnd = nullptr;

    CWnd();
    ~CWnd() override;

    static CWnd* FromHandle(HWND hwnd);  // null for a destroyed or unknown window
    HWND GetSafeHwnd() const;            // null also when called on a null pointer
    operator HWND() const { return m_hWnd; }

    // Creation. lpszClassName null gives a plain window; the control classes have their own Create.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Destroys the window and its children (children first get WM_DESTROY after the parent).
    virtual BOOL DestroyWindow();
    // Called after the window is gone; frames and views delete themselves here.
    virtual void PostNcDestroy();
    // Binds this object to the existing child control nID of pParent (the layer's own object for
    // that control steps aside); its messages then reach this object's map.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    BOOL SubclassWindow(HWND hwnd);
    HWND UnsubclassWindow();

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The window procedure: map lookup, then DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The built-in behaviour of the window's class.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Built-in behaviour for the message being handled right now.
    LRESULT Default();
    // Offered every input message before dispatch, for the focus window and each ancestor up to
    // the top-level window; TRUE drops the message. Dialogs and form views do their keyboard
    // navigation here.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification reflected back to the control that raised it; TRUE when the parent must
    // not see it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Text (WM_SETTEXT / WM_GETTEXT)
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    // Tree
    CWnd* GetParent() const;
    CWnd* GetOwner() const { return GetParent(); }
    CWnd* GetDlgItem(int nID) const;  // direct child with that id, or null
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetTopLevelParent() const;    // the outermost ancestor (this when top-level)
    CFrameWnd* GetParentFrame() const;  // nearest ancestor that is a frame
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetWindow(UINT nCmd) const;        // GW_CHILD, GW_HWNDNEXT, GW_HWNDPREV, GW_OWNER
    std::vector<CWnd*> GetChildren() const;  // in creation order (= template order)
    BOOL IsChild(const CWnd* pWnd) const;    // pWnd is a descendant of this
    CString GetClassName() const;            // "Edit", "Button", "ComboBox", ... or the program's

    // State
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;            // this and every ancestor visible
    BOOL EnableWindow(BOOL bEnable = TRUE);  // returns TRUE when it was disabled before
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();  // returns the window that had the focus
    static CWnd* GetFocus();
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;  // screen coordinates
    void GetClientRect(LPRECT lpRect) const;  // 0, 0, width, height
    void ScreenToClient(LPPOINT p) const;
    void ScreenToClient(LPRECT r) const;
    void ClientToScreen(LPPOINT p) const;
    void ClientToScreen(LPRECT r) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* wp) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* wp);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Changes the style bits; takes effect at once (frames honour a removed thick frame or
    // maximize box after creation). nFlags (SWP_...) are accepted and need not be given.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();  // immediate repaint (recorded, shown by presenters)
    BOOL RedrawWindow();
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    void BringWindowToTop();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();

    // Caret (edit controls); recorded per window.
    void HideCaret();
    void ShowCaret();
    BOOL IsCaretHidden() const;

    // Input method for this window (off: the user's input method does not compose text here).
    // The layer records it; the presentation applies it.
    void EnableInputMethod(BOOL bEnable);
    BOOL IsInputMethodEnabled() const;

    // Timers of this window (WM_TIMER with the id in wParam).
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Dialog helpers on child controls
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Checks nIDCheckButton and unchecks the other buttons whose ids lie in first..last. Raises
    // nothing.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    // Next/previous tab-stop control (or radio of the group) after pCtl, in template order.
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;

    // Data exchange: TRUE takes the controls into the members, FALSE the members into the
    // controls. FALSE when a value could not be taken (the box has been shown).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Menus (top-level windows)
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert);

    // A message box owned by this window; caption = application title when null.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Handlers with the built-in behaviour (each calls Default()); bound with the ON_WM_ macros.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg UINT OnGetDlgCode();

    // Internal: the layer's per-window record (state shared with the presentation).
    struct Impl;
    Impl* GetImpl() const;

protected:
    // Creates the window record; used by Create and by the control classes.
    BOOL CreateWindowRecord(const char* windowClass, LPCTSTR text, DWORD style, DWORD exStyle, const RECT& rect,
                            CWnd* pParent, UINT nID, CCreateContext* pContext);

private:
    const AFX_MSGCALL* m_pCurrentMsg = nullptr;
    friend struct CWndAccess;
};

// Scroll bar type named by the scroll handlers (the spin passes itself here).
class CScrollBar : public CWnd {};

// The desktop area used to centre top-level windows (default 0, 0, 1920, 1080); the presentation
// sets the real one. Setting it alone makes it the only screen.
void AfxSetScreenRect(const RECT& rect);
CRect AfxGetScreenRect();
// The work areas (the desktop less its panels) of every screen, the primary one first, which
// becomes the screen rectangle above; the presentation sets the real ones.
void AfxSetScreenRects(const std::vector<CRect>& areas);
// TRUE when rect shares some area with the work area of a screen: a window placed there can be
// reached. An empty rect meets none.
BOOL AfxRectMeetsScreen(const RECT& rect);

// True for windows that host template controls (dialogs, form views): dialog keyboard navigation
// runs inside them.
BOOL AfxIsDialogLike(const CWnd* pWnd);

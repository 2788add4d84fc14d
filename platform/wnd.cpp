// CWnd's window records: the handle table, creation and destruction, the window tree, text,
// state, dialog helpers and menus. Message dispatch, focus and geometry have files of their own
// (wnd_dispatch.cpp, wnd_focus.cpp, wnd_geometry.cpp).
#include "platform/wnd.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <mutex>
#include <unordered_map>

#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/docview.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/user_input.h"
#include "platform/wnd_impl.h"
#include "platform/wnd_shared.h"

using namespace platform_detail;

// ---- window records ---------------------------------------------------------------------------
namespace {
std::atomic<std::uintptr_t> g_nextHandle{kFirstHandle};

// A new handle for impl, made by the calling thread, or null when every handle has been given
// out. A thread's handles grow in the order it asks for them.
HWND AddHandle(CWnd::Impl* impl)
{
    const std::uintptr_t h = g_nextHandle.fetch_add(1, std::memory_order_relaxed);
    const std::uintptr_t index = h - kFirstHandle;
    if (index / kHandleChunkSize >= kHandleChunkCount) return nullptr;
    std::atomic<HandleChunk*>& entry = g_handleChunks[index / kHandleChunkSize];
    HandleChunk* chunk = entry.load(std::memory_order_acquire);
    if (!chunk) {
        auto* fresh = new HandleChunk();
        if (entry.compare_exchange_strong(chunk, fresh, std::memory_order_acq_rel))
            chunk = fresh;
        else
            delete fresh;  // another thread put the chunk in first
    }
    chunk->owner[index % kHandleChunkSize] = std::this_thread::get_id();
    chunk->slot[index % kHandleChunkSize].store(impl, std::memory_order_release);
    return reinterpret_cast<HWND>(h);
}

// The memory of window records freed on this thread, for its next records: a module window
// makes and frees a few hundred at each open and close, and the allocator's own lists cost more.
// Under AddressSanitizer records are left to the allocator, which then checks their use.
#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(PLATFORM_ADDRESS_SANITIZER)
constexpr size_t kKeptRecords = 0;
#else
constexpr size_t kKeptRecords = 4096;
#endif
struct FreedRecord {
    FreedRecord* next;
};
struct KeptRecords {
    FreedRecord* head = nullptr;
    size_t count = 0;
    ~KeptRecords();
};
thread_local bool t_recordsKeptNoMore = false;  // set when the thread's list is gone (thread end)
thread_local KeptRecords t_keptRecords;
KeptRecords::~KeptRecords()
{
    t_recordsKeptNoMore = true;
    while (head) {
        FreedRecord* next = head->next;
        ::operator delete(head);
        head = next;
    }
}

std::map<HWND, std::unique_ptr<CMenu>> g_systemMenus;

// The children-by-id index of a parent record: (id, handle) in rising order.
using IdEntry = CWnd::Impl::ChildId;
bool EntryBefore(const IdEntry& a, const IdEntry& b)
{
    return a.id != b.id ? a.id < b.id : std::less<HWND>()(a.handle, b.handle);
}

__attribute__((noinline)) void SortIndex(CWnd::Impl* parent)
{
    std::sort(parent->childrenById.begin(), parent->childrenById.end(), EntryBefore);
    parent->idIndexUnsorted = false;
}

// The id index of a parent record, in order (every id lookup comes here: the sort is rare).
inline const std::vector<IdEntry>& IdIndex(CWnd::Impl* parent)
{
    if (parent->idIndexUnsorted) SortIndex(parent);
    return parent->childrenById;
}

// The first entry of an id, or the place it would have.
std::vector<IdEntry>::const_iterator FirstWithId(const std::vector<IdEntry>& index, int id)
{
    return std::lower_bound(index.begin(), index.end(), id, [](const IdEntry& e, int v) { return e.id < v; });
}

// Unnamed controls (IDC_STATIC: labels, group boxes) are a good part of every template and are
// not looked up by that id: they stay out of the index, which then grows at its end while a
// template's controls come in rising id order. A lookup of IDC_STATIC walks the children.
constexpr int kUnindexedId = IDC_STATIC;

void IndexChild(CWnd::Impl* parent, int id, HWND child)
{
    if (id == kUnindexedId) return;
    auto& index = parent->childrenById;
    const IdEntry entry{id, child};
    if (index.empty() || EntryBefore(index.back(), entry)) {
        index.push_back(entry);
    } else if (parent->idIndexDeferred) {
        index.push_back(entry);
        parent->idIndexUnsorted = true;
    } else {
        IdIndex(parent);
        index.insert(std::upper_bound(index.begin(), index.end(), entry, EntryBefore), entry);
    }
}

void UnindexChild(CWnd::Impl* parent, int id, HWND child)
{
    if (id == kUnindexedId) return;
    IdIndex(parent);
    auto& index = parent->childrenById;
    const IdEntry entry{id, child};
    auto it = std::lower_bound(index.begin(), index.end(), entry, EntryBefore);
    if (it != index.end() && it->id == id && it->handle == child) index.erase(it);
}
}  // namespace

const CWnd::Impl::Rare CWnd::Impl::kRareInitial{};

void* CWnd::Impl::operator new(size_t size)
{
    if (size == sizeof(Impl) && !t_recordsKeptNoMore && t_keptRecords.head) {
        FreedRecord* r = t_keptRecords.head;
        t_keptRecords.head = r->next;
        --t_keptRecords.count;
        return r;
    }
    return ::operator new(size);
}

void CWnd::Impl::operator delete(void* p, size_t size)
{
    if (p && size == sizeof(Impl) && !t_recordsKeptNoMore && t_keptRecords.count < kKeptRecords) {
        t_keptRecords.head = new (p) FreedRecord{t_keptRecords.head};
        ++t_keptRecords.count;
        return;
    }
    ::operator delete(p);
}

namespace platform_detail {

std::atomic<HandleChunk*> g_handleChunks[kHandleChunkCount];

void DeferIdIndex(CWnd::Impl* parent)
{
    parent->idIndexDeferred = true;
}

void SortIdIndex(CWnd::Impl* parent)
{
    parent->idIndexDeferred = false;
    IdIndex(parent);
}

bool WindowOwner(HWND hwnd, std::thread::id* owner)
{
    std::atomic<CWnd::Impl*>* slot = HandleSlot(hwnd);
    if (!slot || !slot->load(std::memory_order_acquire)) return false;
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(hwnd) - kFirstHandle;
    *owner = g_handleChunks[index / kHandleChunkSize].load(std::memory_order_acquire)->owner[index % kHandleChunkSize];
    return true;
}

CWnd* WrapperOf(HWND hwnd)
{
    CWnd::Impl* impl = ImplOf(hwnd);
    return impl ? impl->wrapper : nullptr;
}

void NotifyPresenters(CWnd* w, PresenterChange what)
{
    ForEachPresenter([&](IPresenter* p) { p->WindowChanged(w, what); });
}

CString& Clipboard()
{
    static CString text;
    return text;
}

}  // namespace platform_detail

HWND AfxSafeHwndOf(const CWnd* w);

BOOL AfxIsDialogLike(const CWnd* pWnd)
{
    CWnd::Impl* impl = ImplOf(pWnd);
    return impl && impl->isDialog;
}

// ---- CWnd -------------------------------------------------------------------------------------
CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (Impl* impl = ImplOf(m_hWnd)) {
        if (impl->wrapper == this && !impl->destroying)
            DestroyWindow();
        else if (impl->wrapper == this)
            impl->wrapper = nullptr;
    }
    for (DispatchFrame* f = t_dispatches; f; f = f->outer)
        if (f->wnd == this) f->gone = true;
}

CWnd::Impl* CWnd::GetImpl() const
{
    return ImplOf(m_hWnd);
}

HWND AfxSafeHwndOf(const CWnd* w)
{
    // Callers ask a pointer that may be null (a control not created yet) for its handle.
    return w ? w->m_hWnd : nullptr;
}

HWND CWnd::GetSafeHwnd() const
{
    const CWnd* volatile self = this;
    return AfxSafeHwndOf(self);
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    return WrapperOf(hwnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateWindowRecord(lpszClassName ? lpszClassName : "", lpszWindowName, dwStyle, 0, rect, pParentWnd, nID,
                              pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateWindowRecord(lpszClassName ? lpszClassName : "", lpszWindowName, dwStyle, dwExStyle, rect, pParentWnd,
                              nID, pContext);
}

// A control class spelled as the layer spells it is named by the layer's literal; any other name
// is kept in the record.
static void CopyClassName(CWnd::Impl* impl, const char* cls)
{
    std::string& copy = impl->More().classNameCopy;
    copy = cls;
    impl->className = copy.c_str();
}

static inline void SetClassName(CWnd::Impl* impl, const char* cls, bool exact)
{
    if (exact)
        impl->className = ClassNameOfKind(impl->kind);
    else
        CopyClassName(impl, cls);
}

// Makes the window record of self. A template control comes with its record made already
// (its layer object lives inside it); otherwise the record is made here.
static BOOL CreateRecord(CWnd* self, std::unique_ptr<CWnd::Impl> prepared, const char* windowClass, LPCTSTR text,
                         DWORD style, DWORD exStyle, const RECT& rect, CWnd* pParent, UINT nID,
                         CCreateContext* pContext)
{
    if (self->m_hWnd && ImplOf(self->m_hWnd)) return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    cs.hwndParent = pParent ? pParent->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<long>(style);
    cs.dwExStyle = exStyle;
    cs.lpszName = text;
    cs.lpszClass = windowClass;
    // The layer's control classes keep CWnd's PreCreateWindow, which changes nothing.
    if (!prepared && !self->PreCreateWindow(cs)) return FALSE;
    // The first thread that makes a window is the UI thread unless one was named (a child's
    // parent was made before it, so the UI thread is known by then).
    if (!cs.hwndParent) UiThread();

    CWnd::Impl* impl = prepared ? prepared.get() : new CWnd::Impl;
    impl->handle = AddHandle(impl);
    if (!impl->handle) {
        if (!prepared) delete impl;
        return FALSE;
    }
    const bool made = prepared.release() != nullptr;  // the handle table holds it now
    if (!made) {
        const char* cls = cs.lpszClass ? cs.lpszClass : "";
        bool exact = false;
        impl->kind = KindFromClassName(cls, &exact);
        SetClassName(impl, cls, exact);
    }
    impl->wrapper = self;
    impl->parent = cs.hwndParent;
    impl->id = static_cast<int>(nID);
    impl->style = static_cast<DWORD>(cs.style);
    impl->exStyle = cs.dwExStyle;
    impl->text.str().append(cs.lpszName ? cs.lpszName : "");
    impl->rect = CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    impl->normalRect = impl->rect;
    if (CWnd::Impl* p = ImplOf(cs.hwndParent)) {
        p->children.push_back(impl->handle);
        IndexChild(p, impl->id, impl->handle);
        impl->charSize = p->charSize;
        if (p->defId == 0 && IsDefaultPush(impl)) p->defId = impl->id;
    }
    self->m_hWnd = impl->handle;
    ForEachPresenter([&](IPresenter* pr) { pr->WindowCreated(self); });
    // The layer's control classes handle no creation of their own: for their objects the default
    // procedure is all that would run, so it runs without the trip through the dispatch.
    // (The built-in procedure does nothing on creation.)
    const LRESULT created = made && LayerClassHasNoHandlers(self)
                                ? 0
                                : ::SendMessage(self->m_hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    if (created == -1) {
        self->DestroyWindow();
        return FALSE;
    }
    if (impl->kind == WndKind::Spin && (impl->style & UDS_AUTOBUDDY) && impl->parent) {
        CWnd::Impl* p = ImplOf(impl->parent);
        // The spin is one of the last children made (normally the last): looked for from the end.
        auto back = std::find(p->children.rbegin(), p->children.rend(), impl->handle);
        auto it = back == p->children.rend() ? p->children.end() : std::prev(back.base());
        if (it != p->children.begin())
            static_cast<CSpinButtonCtrl*>(self)->SetBuddy(CWnd::FromHandle(*std::prev(it)));
    }
    return TRUE;
}

BOOL CWnd::CreateWindowRecord(const char* windowClass, LPCTSTR text, DWORD style, DWORD exStyle, const RECT& rect,
                              CWnd* pParent, UINT nID, CCreateContext* pContext)
{
    return CreateRecord(this, nullptr, windowClass, text, style, exStyle, rect, pParent, nID, pContext);
}

CWnd* platform_detail::CreateLayerControl(const char* windowClass, LPCTSTR text, DWORD style, DWORD exStyle,
                                          const RECT& rect, CWnd* parent, UINT id)
{
    // Every member has its initial value: the record needs no zeroing first (layerRoom is
    // filled by the object placed in it).
    std::unique_ptr<CWnd::Impl> record(new CWnd::Impl);
    bool exact = false;
    record->kind = KindFromClassName(windowClass, &exact);
    SetClassName(record.get(), windowClass, exact);
    CWnd* control = PlaceLayerObject(record->kind, record->layerRoom);
    record->layerObject.reset(control);
    if (!CreateRecord(control, std::move(record), windowClass, text, style, exStyle, rect, parent, id, nullptr))
        return nullptr;
    return control;
}

static void DestroyTree(HWND h)
{
    CWnd::Impl* impl = ImplOf(h);
    if (!impl || impl->destroying) return;
    impl->destroying = true;
    for (HWND f = FocusHandle(); f; f = ImplOf(f) ? ImplOf(f)->parent : nullptr)
        if (f == h) {
            g_focus = nullptr;
            break;
        }
    CWnd* w = impl->wrapper;
    if (w) w->WindowProc(WM_DESTROY, 0, 0);
    std::vector<HWND> children = impl->children;
    for (HWND c : children) DestroyTree(c);
    impl = ImplOf(h);
    if (!impl) return;
    w = impl->wrapper;
    if (w) w->WindowProc(WM_NCDESTROY, 0, 0);
    ForEachPresenter([&](IPresenter* p) {
        if (w) p->WindowDestroyed(w);
    });
    RemoveTimersOf(h);
    if (CWnd::Impl* p = ImplOf(impl->parent)) {
        p->children.erase(std::remove(p->children.begin(), p->children.end(), h), p->children.end());
        UnindexChild(p, impl->id, h);
    }
    for (HWND c : impl->children)
        if (CWnd::Impl* ci = ImplOf(c)) ci->parent = nullptr;
    if (std::atomic<CWnd::Impl*>* slot = HandleSlot(h)) slot->store(nullptr, std::memory_order_release);
    g_systemMenus.erase(h);
    if (impl->layerObject) impl->layerObject->m_hWnd = nullptr;
    // The buddy of a spin forgets it.
    if (w) {
        w->m_hWnd = nullptr;
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd == w) {
            app->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
        w->PostNcDestroy();
    }
    delete impl;
}

BOOL CWnd::DestroyWindow()
{
    Impl* impl = ImplOf(m_hWnd);
    if (!impl || impl->destroying) return FALSE;
    DestroyTree(m_hWnd);
    return TRUE;
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* child = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    return child ? SubclassWindow(child->m_hWnd) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    Impl* impl = ImplOf(hwnd);
    if (!impl || (m_hWnd && ImplOf(m_hWnd))) return FALSE;
    if (impl->wrapper && impl->wrapper != impl->layerObject.get()) return FALSE;
    impl->wrapper = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    Impl* impl = ImplOf(m_hWnd);
    if (!impl || impl->wrapper != this) return nullptr;
    HWND h = m_hWnd;
    impl->wrapper = impl->layerObject.get();
    m_hWnd = nullptr;
    return h;
}

// ---- text -------------------------------------------------------------------------------------
void CWnd::SetWindowText(LPCTSTR lpszString)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR buf, int nMaxCount) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(buf)));
}

void CWnd::GetWindowText(CString& rString) const
{
    // The text is read straight into rString (its terminator's place takes the reader's).
    const int n = std::max(0, GetWindowTextLength());
    std::string& s = rString.str();
    s.resize(static_cast<size_t>(n));
    const int got = GetWindowText(s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(0, got)));
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- tree -------------------------------------------------------------------------------------
CWnd* CWnd::GetParent() const
{
    Impl* impl = GetImpl();
    return impl ? WrapperOf(impl->parent) : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    if (nID == kUnindexedId) {
        for (HWND c : impl->children)
            if (Impl* ci = ImplOf(c); ci && ci->id == nID) return ci->wrapper;
        return nullptr;
    }
    const auto& index = IdIndex(impl);
    auto it = FirstWithId(index, nID);
    if (it == index.end() || it->id != nID) return nullptr;
    Impl* ci = ImplOf(it->handle);
    return ci ? ci->wrapper : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    Impl* impl = GetImpl();
    return impl ? impl->id : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    int old = impl->id;
    if (Impl* p = ImplOf(impl->parent)) {
        UnindexChild(p, old, impl->handle);
        IndexChild(p, nID, impl->handle);
    }
    impl->id = nID;
    return old;
}

CWnd* CWnd::GetTopLevelParent() const
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    while (impl->parent && ImplOf(impl->parent)) impl = ImplOf(impl->parent);
    return impl->wrapper;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(p)) return f;
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* top = dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this));
    for (CFrameWnd* f = GetParentFrame(); f; f = f->GetParentFrame()) top = f;
    return top;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    if (nCmd == GW_CHILD) return impl->children.empty() ? nullptr : WrapperOf(impl->children.front());
    if (nCmd == GW_OWNER) return WrapperOf(impl->parent);
    Impl* p = ImplOf(impl->parent);
    if (!p) return nullptr;
    auto it = std::find(p->children.begin(), p->children.end(), impl->handle);
    if (nCmd == GW_HWNDNEXT)
        return (it != p->children.end() && std::next(it) != p->children.end()) ? WrapperOf(*std::next(it)) : nullptr;
    if (nCmd == GW_HWNDPREV) return (it != p->children.begin()) ? WrapperOf(*std::prev(it)) : nullptr;
    return nullptr;
}

std::vector<CWnd*> CWnd::GetChildren() const
{
    std::vector<CWnd*> out;
    if (Impl* impl = GetImpl())
        for (HWND c : impl->children)
            if (CWnd* w = WrapperOf(c)) out.push_back(w);
    return out;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    Impl* i = ImplOf(pWnd);
    while (i && i->parent) {
        if (i->parent == m_hWnd) return TRUE;
        i = ImplOf(i->parent);
    }
    return FALSE;
}

CString CWnd::GetClassName() const
{
    Impl* impl = GetImpl();
    return impl ? CString(impl->className) : CString();
}

// ---- state ------------------------------------------------------------------------------------
BOOL CWnd::ShowWindow(int nCmdShow)
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    const BOOL wasVisible = (impl->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = nCmdShow != SW_HIDE;
    const CRect before = impl->rect;
    switch (nCmdShow) {
    case SW_SHOWMAXIMIZED:
        if (!impl->maximized && !impl->minimized) impl->normalRect = impl->rect;
        impl->maximized = true;
        impl->minimized = false;
        // A maximised window fills the screen (top-level) or its parent's client area.
        if (CWnd::Impl* p = ImplOf(impl->parent)) {
            CRect nc = NonClientInsets(p->style);
            impl->rect = CRect(0, 0, p->rect.Width() - nc.left - nc.right, p->rect.Height() - nc.top - nc.bottom);
        } else
            impl->rect = g_screen;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        if (!impl->maximized && !impl->minimized) impl->normalRect = impl->rect;
        impl->minimized = true;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (impl->maximized || impl->minimized) impl->rect = impl->normalRect;
        impl->maximized = impl->minimized = false;
        break;
    default: break;
    }
    if (show != static_cast<bool>(wasVisible)) {
        if (show)
            impl->style |= WS_VISIBLE;
        else
            impl->style &= ~WS_VISIBLE;
        SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        impl = GetImpl();
        if (impl) ForEachPresenter([&](IPresenter* p) { p->WindowShown(this, show ? TRUE : FALSE); });
    }
    if ((impl = GetImpl()) && !(impl->rect == before)) {
        ForEachPresenter([&](IPresenter* p) { p->WindowMoved(this); });
        CRect c;
        GetClientRect(&c);
        SendMessage(WM_SIZE, 0, MAKELPARAM(c.Width(), c.Height()));
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    for (Impl* i = GetImpl(); i; i = ImplOf(i->parent))
        if (!(i->style & WS_VISIBLE)) return FALSE;
    return GetImpl() ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    const BOOL wasDisabled = (impl->style & WS_DISABLED) ? TRUE : FALSE;
    if (static_cast<bool>(bEnable) == !wasDisabled) return wasDisabled;
    if (bEnable)
        impl->style &= ~WS_DISABLED;
    else {
        impl->style |= WS_DISABLED;
        // A disabled window cannot keep the keyboard focus. A control that had it passes it on to
        // the next control of its dialog that takes it (as Tab would), so the keys go on working
        // (an Apply button that disables itself once it has sent); a window around the focus
        // takes it away with it.
        const HWND focus = FocusHandle();
        if (focus == m_hWnd)
            PassFocusOn(m_hWnd);
        else
            for (HWND f = focus; f; f = ImplOf(f) ? ImplOf(f)->parent : nullptr)
                if (f == m_hWnd) {
                    MoveFocus(nullptr);
                    break;
                }
    }
    SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    if (GetImpl()) ForEachPresenter([&](IPresenter* p) { p->WindowEnabled(this, bEnable ? TRUE : FALSE); });
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    Impl* impl = GetImpl();
    return impl && !(impl->style & WS_DISABLED);
}

DWORD CWnd::GetStyle() const
{
    Impl* impl = GetImpl();
    return impl ? impl->style : 0;
}

DWORD CWnd::GetExStyle() const
{
    Impl* impl = GetImpl();
    return impl ? impl->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    DWORD next = (impl->style & ~dwRemove) | dwAdd;
    if (next == impl->style) return FALSE;
    impl->style = next;
    NotifyChanged(impl, PresenterChange::Style);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    DWORD next = (impl->exStyle & ~dwRemove) | dwAdd;
    if (next == impl->exStyle) return FALSE;
    impl->exStyle = next;
    NotifyChanged(impl, PresenterChange::Style);
    return TRUE;
}

void CWnd::Invalidate(BOOL) {}
void CWnd::InvalidateRect(LPCRECT, BOOL) {}

void CWnd::UpdateWindow()
{
    Impl* impl = GetImpl();
    if (!impl) return;
    ++impl->repaints;
    ForEachPresenter([&](IPresenter* p) { p->Repainted(this); });
}

BOOL CWnd::RedrawWindow()
{
    UpdateWindow();
    return TRUE;
}

void CWnd::SetFont(CFont* pFont, BOOL)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    impl->font = pFont;
    if (pFont) impl->charSize = AfxGetFontCharSize(pFont->m_faceName.str(), pFont->m_pointSize);
    // The presentation takes the new font at once, not at the control's next change.
    NotifyChanged(impl, PresenterChange::Style);
}

CFont* CWnd::GetFont() const
{
    Impl* impl = GetImpl();
    return impl ? impl->font : nullptr;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    HICON& slot = bBigIcon ? impl->More().iconBig : impl->More().iconSmall;
    HICON old = slot;
    slot = hIcon;
    NotifyChanged(impl, PresenterChange::Icon);
    return old;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    Impl* impl = GetImpl();
    return impl ? (bBigIcon ? impl->More().iconBig : impl->More().iconSmall) : nullptr;
}

void CWnd::BringWindowToTop() {}

CWnd* CWnd::SetActiveWindow()
{
    return this;
}

BOOL CWnd::SetForegroundWindow()
{
    return GetImpl() ? TRUE : FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, nullptr);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

// ---- dialog helpers ---------------------------------------------------------------------------
void CWnd::SetDlgItemText(int nID, LPCTSTR s)
{
    if (CWnd* c = GetDlgItem(nID)) c->SetWindowText(s);
}

int CWnd::GetDlgItemText(int nID, CString& r) const
{
    r.Empty();
    if (CWnd* c = GetDlgItem(nID)) c->GetWindowText(r);
    return r.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString s;
    if (bSigned)
        s.Format("%d", static_cast<int>(nValue));
    else
        s.Format("%u", nValue);
    SetDlgItemText(nID, s);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString s;
    GetDlgItemText(nID, s);
    int v = 0;
    bool ok = AfxParseInt(s, v) && (bSigned || v >= 0);
    if (lpTrans) *lpTrans = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(nIDButton))) b->SetCheck(static_cast<int>(nCheck));
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    auto* b = dynamic_cast<CButton*>(GetDlgItem(nIDButton));
    return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

// The children whose ids lie in [first, last], in creation order (handles grow with it).
static std::vector<HWND> ChildrenWithIds(CWnd::Impl* impl, int first, int last)
{
    std::vector<HWND> out;
    if (!impl || first > last) return out;
    const auto& index = IdIndex(impl);
    for (auto it = FirstWithId(index, first); it != index.end() && it->id <= last; ++it) out.push_back(it->handle);
    if (first <= kUnindexedId && kUnindexedId <= last)
        for (HWND c : impl->children)
            if (const CWnd::Impl* ci = ImplOf(c); ci && ci->id == kUnindexedId) out.push_back(c);
    std::sort(out.begin(), out.end(), std::less<HWND>());
    return out;
}

void CWnd::CheckRadioButton(int first, int last, int check)
{
    for (HWND h : ChildrenWithIds(GetImpl(), first, last)) {
        CWnd::Impl* ci = ImplOf(h);
        if (auto* b = ci ? dynamic_cast<CButton*>(ci->wrapper) : nullptr)
            b->SetCheck(ci->id == check ? BST_CHECKED : BST_UNCHECKED);
    }
}

int CWnd::GetCheckedRadioButton(int first, int last) const
{
    for (HWND h : ChildrenWithIds(GetImpl(), first, last)) {
        CWnd::Impl* ci = ImplOf(h);
        if (auto* b = ci ? dynamic_cast<CButton*>(ci->wrapper) : nullptr; b && b->GetCheck() == BST_CHECKED)
            return ci->id;
    }
    return 0;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// ---- menus ------------------------------------------------------------------------------------
CMenu* CWnd::GetMenu() const
{
    Impl* impl = GetImpl();
    return impl ? impl->menu : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    impl->menu = pMenu;
    if (pMenu) AttachMenuToWindow(pMenu->m_hMenu, m_hWnd);
    ForEachPresenter([&](IPresenter* p) { p->MenuChanged(this, pMenu); });
    return TRUE;
}

void CWnd::DrawMenuBar()
{
    Impl* impl = GetImpl();
    if (impl) ForEachPresenter([&](IPresenter* p) { p->MenuChanged(this, impl->menu); });
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    if (!GetImpl()) return nullptr;
    auto& slot = g_systemMenus[m_hWnd];
    if (!slot || bRevert) {
        slot = std::make_unique<CMenu>();
        slot->CreatePopupMenu();
        slot->AppendMenu(MF_STRING, SC_CLOSE, "&Close");
    }
    return bRevert ? nullptr : slot.get();
}

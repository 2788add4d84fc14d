// CObject, message maps, CCmdUI and CWnd: the window records, dispatch, focus and geometry.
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

using namespace platform_detail;

int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    long long half = (c > 0 ? c : -c) / 2;
    long long r = (p >= 0) == (c > 0) ? (p + (p >= 0 ? half : -half)) / c : (p - (p >= 0 ? half : -half)) / c;
    return static_cast<int>(r);
}

// ---- run-time classes -------------------------------------------------------------------------
CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
        if (c == base) return TRUE;
    return FALSE;
}

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetThisClass()
{
    static const CRuntimeClass rc = {"CObject", nullptr, nullptr};
    return &rc;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

void CObject::Serialize(CArchive&) {}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

// ---- message maps -----------------------------------------------------------------------------
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {AFX_MSGMAP_ENTRY{}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

static bool EntryMatches(const AFX_MSGMAP_ENTRY& e, AfxEntryKind kind, UINT message, UINT code, UINT id)
{
    if (e.kind != kind) return false;
    switch (kind) {
    case AfxEntryMessage: return e.nMessage == message;
    case AfxEntryCommand:
    case AfxEntryUpdateUI:
    case AfxEntryNotify: return e.nCode == code && id >= e.nID && id <= e.nLastID;
    case AfxEntryReflectCommand:
    case AfxEntryReflectNotify: return e.nCode == code;
    default: return false;
    }
}

// A map chain's summary: one of 63 bits per (entry kind, message or notification code) that an
// entry answers to; the top bit marks the summary as made. Entries of other kinds share bits, so
// a set bit only says "look".
constexpr std::uint64_t kSummaryMade = std::uint64_t{1} << 63;

static std::uint64_t SummaryBit(AfxEntryKind kind, UINT key)
{
    const std::uint32_t h =
        static_cast<std::uint32_t>(key) * 0x9E3779B1u + static_cast<std::uint32_t>(kind) * 0x85EBCA6Bu;
    return std::uint64_t{1} << ((h >> 16) % 63);
}

static std::uint64_t ChainSummary(const AFX_MSGMAP* top)
{
    std::uint64_t summary = top->layerSummary.load(std::memory_order_relaxed);
    if (summary) return summary;
    // The entries are constant: threads that make the same summary at once store the same bits.
    summary = kSummaryMade;
    for (const AFX_MSGMAP* map = top; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->kind != AfxEntryEnd; ++e)
            summary |= SummaryBit(e->kind, e->kind == AfxEntryMessage ? e->nMessage : e->nCode);
    top->layerSummary.store(summary, std::memory_order_relaxed);
    return summary;
}

BOOL CCmdTarget::DispatchToMap(AfxEntryKind kind, UINT message, UINT code, UINT id, AFX_MSGCALL& call)
{
    const AFX_MSGMAP* top = GetMessageMap();
    if (top && !(ChainSummary(top) & SummaryBit(kind, kind == AfxEntryMessage ? message : code))) return FALSE;
    for (const AFX_MSGMAP* map = top; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->kind != AfxEntryEnd; ++e) {
            if (!EntryMatches(*e, kind, message, code, id)) continue;
            if (e->call) e->call(this, call);
            return TRUE;
        }
    }
    return FALSE;
}

bool CWndAccess::MapTakes(const CWnd* w, UINT message)
{
    for (const AFX_MSGMAP* map = w->GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->kind != AfxEntryEnd; ++e)
            if (EntryMatches(*e, AfxEntryMessage, message, 0, 0)) return true;
    return false;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly)
{
    const UINT code = static_cast<UINT>(nCode);
    const AfxEntryKind kind = code == CN_UPDATE_COMMAND_UI ? AfxEntryUpdateUI : AfxEntryCommand;
    if (probeOnly) {
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->kind != AfxEntryEnd; ++e)
                if (EntryMatches(*e, kind, WM_COMMAND, code, nID)) return TRUE;
        return FALSE;
    }
    AFX_MSGCALL call;
    call.message = WM_COMMAND;
    call.wParam = MAKEWPARAM(nID, code);
    call.pExtra = pExtra;
    BOOL handled = DispatchToMap(kind, WM_COMMAND, code, nID, call);
    if (handled && kind == AfxEntryUpdateUI && pExtra) {
        // An update handler that asked to continue routing leaves the item to the next target.
        auto* ui = static_cast<CCmdUI*>(pExtra);
        if (ui->m_bContinueRouting) {
            ui->m_bContinueRouting = FALSE;
            return FALSE;
        }
    }
    return handled;
}

void CCmdTarget::BeginWaitCursor()
{
    AfxBeginWaitCursor();
}

void CCmdTarget::EndWaitCursor()
{
    AfxEndWaitCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    AfxGetUiService()->WaitCursor(AfxGetWaitCursorDepth());
}

// ---- CCmdUI -----------------------------------------------------------------------------------
void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    else if (auto* bar = dynamic_cast<CStatusBar*>(m_pOther)) {
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    } else if (m_pOther)
        m_pOther->EnableWindow(bOn);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    else if (auto* b = dynamic_cast<CButton*>(m_pOther))
        b->SetCheck(nCheck);
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), m_nID, lpszText);
    } else if (auto* bar = dynamic_cast<CStatusBar*>(m_pOther))
        bar->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    else if (m_pOther)
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target) return FALSE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this);
    if (handled && !m_bContinueRouting) return TRUE;
    if (disableIfNoHandler && !m_bEnableChanged) Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, TRUE));
    return handled;
}

BOOL CFont::CreatePointFont(int pointSizeTimes10, LPCTSTR faceName)
{
    m_pointSize = pointSizeTimes10 / 10;
    m_faceName = faceName ? faceName : "";
    return TRUE;
}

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

// Message dispatches running on this thread, innermost first: a window object deleted by a
// handler marks its own dispatches, so they touch it no more.
struct DispatchFrame {
    const CWnd* wnd;
    bool gone;
    DispatchFrame* outer;
};
thread_local DispatchFrame* t_dispatches = nullptr;

HWND g_focus = nullptr;
bool g_shift = false, g_ctrl = false;
std::vector<HWND> g_modalStack;
CRect g_screen(0, 0, 1920, 1080);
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

void NotifyParentCommand(CWnd::Impl* impl, UINT code)
{
    if (!impl || !impl->parent) return;
    ::SendMessage(impl->parent, WM_COMMAND, MAKEWPARAM(impl->id, code), reinterpret_cast<LPARAM>(impl->handle));
}

LRESULT NotifyParent(CWnd::Impl* impl, NMHDR* hdr)
{
    if (!impl || !impl->parent) return 0;
    hdr->hwndFrom = impl->handle;
    hdr->idFrom = static_cast<UINT_PTR>(impl->id);
    return ::SendMessage(impl->parent, WM_NOTIFY, static_cast<WPARAM>(impl->id), reinterpret_cast<LPARAM>(hdr));
}

HWND FocusHandle()
{
    if (g_focus && !ImplOf(g_focus)) g_focus = nullptr;
    return g_focus;
}

void MoveFocus(HWND to)
{
    HWND from = FocusHandle();
    if (from == to) return;
    if (to && !ImplOf(to)) return;
    g_focus = nullptr;
    if (from) ::SendMessage(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    // A kill-focus handler that moved the focus itself (or opened a box) has the last word.
    if (g_focus != nullptr) return;
    if (to && !ImplOf(to)) to = nullptr;
    g_focus = to;
    CWnd* fromW = WrapperOf(from);
    CWnd* toW = WrapperOf(to);
    ForEachPresenter([&](IPresenter* p) { p->FocusChanged(fromW, toW); });
    if (to) ::SendMessage(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
}

HWND TakeFocusForModal()
{
    HWND previous = FocusHandle();
    if (previous) MoveFocus(nullptr);
    return previous;
}

void ReturnFocusAfterModal(HWND previous)
{
    if (previous && ImplOf(previous) && FocusHandle() == nullptr) MoveFocus(previous);
}

bool IsInputEnabled(CWnd::Impl* impl)
{
    for (CWnd::Impl* i = impl; i; i = ImplOf(i->parent))
        if (i->style & WS_DISABLED) return false;
    return impl != nullptr;
}

bool GetKeyStateShiftImpl()
{
    return g_shift;
}

void SetModifierState(bool shift, bool ctrl)
{
    g_shift = shift;
    g_ctrl = ctrl;
}

CRect NonClientInsets(DWORD style)
{
    if ((style & WS_CAPTION) != WS_CAPTION) return CRect(0, 0, 0, 0);
    const long border = (style & WS_THICKFRAME) ? 4 : 3;
    return CRect(border, border + 19, border, border);
}

CString& Clipboard()
{
    static CString text;
    return text;
}

void PushModal(HWND hwnd)
{
    g_modalStack.push_back(hwnd);
}

void PopModal(HWND hwnd)
{
    auto it = std::find(g_modalStack.rbegin(), g_modalStack.rend(), hwnd);
    if (it != g_modalStack.rend()) g_modalStack.erase(std::next(it).base());
}

HWND InnermostModal()
{
    while (!g_modalStack.empty() && !ImplOf(g_modalStack.back())) g_modalStack.pop_back();
    return g_modalStack.empty() ? nullptr : g_modalStack.back();
}

BOOL PreTranslateChain(MSG* msg)
{
    HWND h = msg->hwnd;
    while (h) {
        CWnd::Impl* impl = ImplOf(h);
        if (!impl) break;
        HWND parent = impl->parent;
        CWnd* w = impl->wrapper;
        if (w && w->PreTranslateMessage(msg)) return TRUE;
        h = parent;
    }
    return FALSE;
}

}  // namespace platform_detail

HWND AfxSafeHwndOf(const CWnd* w);

bool GetKeyStateShift()
{
    return g_shift;
}

short GetKeyState(int vk)
{
    bool down = (vk == VK_SHIFT && g_shift) || (vk == VK_CONTROL && g_ctrl);
    return down ? static_cast<short>(0x8000) : 0;
}

BOOL AfxPreTranslateMessage(MSG* msg)
{
    if (CWinApp* app = AfxGetApp()) return app->PreTranslateMessage(msg);
    return PreTranslateChain(msg);
}

BOOL AfxIsDialogLike(const CWnd* pWnd)
{
    CWnd::Impl* impl = ImplOf(pWnd);
    return impl && impl->isDialog;
}

void AfxSetScreenRect(const RECT& rect)
{
    g_screen = rect;
}

CRect AfxGetScreenRect()
{
    return g_screen;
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

namespace platform_detail {
bool LayerClassHasNoHandlers(const CWnd* object)
{
    // A chain without entries has the summary that marks it made and nothing else.
    const AFX_MSGMAP* map = CWndAccess::MessageMap(object);
    return !map || ChainSummary(map) == kSummaryMade;
}
}  // namespace platform_detail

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

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    const AFX_MSGCALL* saved = m_pCurrentMsg;
    m_pCurrentMsg = &call;
    struct Dispatch {
        explicit Dispatch(const CWnd* w) : frame{w, false, t_dispatches} { t_dispatches = &frame; }
        ~Dispatch() { t_dispatches = frame.outer; }
        DispatchFrame frame;
    } dispatch(this);
    auto stillLive = [&] { return !dispatch.frame.gone; };
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND)
        handled = OnCommand(wParam, lParam);
    else if (message == WM_NOTIFY)
        handled = OnNotify(wParam, lParam, &result);
    else {
        handled = DispatchToMap(AfxEntryMessage, message, 0, 0, call);
        if (handled) result = call.result;
    }
    // The handler may have destroyed and deleted this object (a frame closing itself).
    if (!stillLive()) return result;
    if (!handled) result = DefWindowProc(message, wParam, lParam);
    if (stillLive()) m_pCurrentMsg = saved;
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Impl* impl = ImplOf(m_hWnd);
    if (!impl) return 0;
    return ControlDefProc(this, impl, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    if (!m_pCurrentMsg) return 0;
    const AFX_MSGCALL* c = m_pCurrentMsg;
    return DefWindowProc(c->message, c->wParam, c->lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    HWND ctl = reinterpret_cast<HWND>(lParam);
    if (ctl) {
        if (CWnd* c = FromHandle(ctl)) {
            LRESULT r = 0;
            if (c->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
        }
    }
    return OnCmdMsg(id, static_cast<int>(code), nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* n = reinterpret_cast<NMHDR*>(lParam);
    if (!n) return FALSE;
    if (CWnd* c = FromHandle(n->hwndFrom))
        if (c->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
    AFX_MSGCALL call;
    call.message = WM_NOTIFY;
    call.wParam = wParam;
    call.lParam = lParam;
    call.pExtra = n;
    call.pResult = pResult;
    return DispatchToMap(AfxEntryNotify, WM_NOTIFY, n->code, static_cast<UINT>(n->idFrom), call);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    call.pResult = pResult;
    call.eaten = FALSE;
    if (message == WM_COMMAND)
        return DispatchToMap(AfxEntryReflectCommand, message, HIWORD(wParam), 0, call) && call.eaten;
    if (message == WM_NOTIFY) {
        NMHDR* n = reinterpret_cast<NMHDR*>(lParam);
        call.pExtra = n;
        return DispatchToMap(AfxEntryReflectNotify, message, n->code, 0, call) && call.eaten;
    }
    return FALSE;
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
        // A disabled window cannot keep the keyboard focus.
        for (HWND f = FocusHandle(); f; f = ImplOf(f) ? ImplOf(f)->parent : nullptr)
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

CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    if (GetImpl()) MoveFocus(m_hWnd);
    return old;
}

CWnd* CWnd::GetFocus()
{
    return WrapperOf(FocusHandle());
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    const bool sized = impl->rect.Width() != nWidth || impl->rect.Height() != nHeight;
    impl->rect = CRect(x, y, x + nWidth, y + nHeight);
    if (!impl->maximized && !impl->minimized) impl->normalRect = impl->rect;
    ForEachPresenter([&](IPresenter* p) { p->WindowMoved(this); });
    if (sized) {
        CRect c;
        GetClientRect(&c);
        SendMessage(WM_SIZE, 0, MAKELPARAM(c.Width(), c.Height()));
    }
}

void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint)
{
    if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags)
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    CRect r = impl->rect;
    if (!(nFlags & SWP_NOMOVE)) r = CRect(x, y, x + r.Width(), y + r.Height());
    if (!(nFlags & SWP_NOSIZE)) r.right = r.left + cx, r.bottom = r.top + cy;
    if (!(r == impl->rect)) MoveWindow(r.left, r.top, r.Width(), r.Height(), !(nFlags & SWP_NOREDRAW));
    if (nFlags & SWP_FRAMECHANGED) NotifyChanged(GetImpl(), PresenterChange::Style);
    if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOWNA);
    if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    return TRUE;
}

static CPoint ClientOrigin(CWnd::Impl* impl)
{
    CPoint o(0, 0);
    for (CWnd::Impl* i = impl; i; i = ImplOf(i->parent)) {
        CRect nc = NonClientInsets(i->style);
        o.x += i->rect.left + nc.left;
        o.y += i->rect.top + nc.top;
    }
    return o;
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpRect) return;
    CPoint o = ClientOrigin(ImplOf(impl->parent));
    *lpRect = impl->rect;
    lpRect->left += o.x;
    lpRect->right += o.x;
    lpRect->top += o.y;
    lpRect->bottom += o.y;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpRect) return;
    CRect nc = NonClientInsets(impl->style);
    long w = std::max(0L, impl->rect.Width() - nc.left - nc.right);
    long h = std::max(0L, impl->rect.Height() - nc.top - nc.bottom);
    *lpRect = CRect(0, 0, w, h);
}

void CWnd::ScreenToClient(LPPOINT p) const
{
    CPoint o = ClientOrigin(GetImpl());
    p->x -= o.x;
    p->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT r) const
{
    CPoint o = ClientOrigin(GetImpl());
    r->left -= o.x, r->right -= o.x, r->top -= o.y, r->bottom -= o.y;
}

void CWnd::ClientToScreen(LPPOINT p) const
{
    CPoint o = ClientOrigin(GetImpl());
    p->x += o.x;
    p->y += o.y;
}

void CWnd::ClientToScreen(LPRECT r) const
{
    CPoint o = ClientOrigin(GetImpl());
    r->left += o.x, r->right += o.x, r->top += o.y, r->bottom += o.y;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* wp) const
{
    Impl* impl = GetImpl();
    if (!impl || !wp) return FALSE;
    wp->showCmd = impl->maximized ? SW_SHOWMAXIMIZED : impl->minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    wp->rcNormalPosition = (impl->maximized || impl->minimized) ? impl->normalRect : impl->rect;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* wp)
{
    Impl* impl = GetImpl();
    if (!impl || !wp) return FALSE;
    impl->normalRect = wp->rcNormalPosition;
    MoveWindow(&wp->rcNormalPosition);
    ShowWindow(static_cast<int>(wp->showCmd));
    return TRUE;
}

BOOL CWnd::IsIconic() const
{
    Impl* impl = GetImpl();
    return impl && impl->minimized;
}

BOOL CWnd::IsZoomed() const
{
    Impl* impl = GetImpl();
    return impl && impl->maximized;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    CRect area;
    CWnd* parent = pAlternateOwner ? pAlternateOwner : GetParent();
    if (parent && (impl->style & WS_CHILD))
        parent->GetClientRect(&area);
    else if (parent) {
        parent->GetWindowRect(&area);
    } else
        area = g_screen;
    long w = impl->rect.Width(), h = impl->rect.Height();
    MoveWindow(area.left + (area.Width() - w) / 2, area.top + (area.Height() - h) / 2, w, h);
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

void CWnd::HideCaret()
{
    Impl* impl = GetImpl();
    if (impl && !impl->caretHidden) {
        impl->caretHidden = true;
        NotifyChanged(impl, PresenterChange::Caret);
    }
}

void CWnd::ShowCaret()
{
    Impl* impl = GetImpl();
    if (impl && impl->caretHidden) {
        impl->caretHidden = false;
        NotifyChanged(impl, PresenterChange::Caret);
    }
}

BOOL CWnd::IsCaretHidden() const
{
    Impl* impl = GetImpl();
    return impl && impl->caretHidden;
}

void CWnd::EnableInputMethod(BOOL bEnable)
{
    Impl* impl = GetImpl();
    if (impl && impl->imeEnabled != static_cast<bool>(bEnable)) {
        impl->imeEnabled = bEnable != FALSE;
        NotifyChanged(impl, PresenterChange::InputMethod);
    }
}

BOOL CWnd::IsInputMethodEnabled() const
{
    Impl* impl = GetImpl();
    return impl ? impl->imeEnabled : TRUE;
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

// ---- default handlers -------------------------------------------------------------------------
int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcPaint()
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}
HCURSOR CWnd::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(Default());
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}

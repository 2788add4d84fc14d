// Message dispatch: message maps and their summaries, CWnd::WindowProc and the default handlers,
// notifications to a parent and the pre-translate chain.
#include "platform/wnd.h"

#include <cstdint>

#include "platform/app.h"
#include "platform/wnd_impl.h"
#include "platform/wnd_shared.h"

using namespace platform_detail;

// ---- message maps -----------------------------------------------------------------------------
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {AFX_MSGMAP_ENTRY{}};
    // The null base link ends each walk up a map chain that reaches this root.
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// The kind is compared first because one number can be both a message and a notification code.
// Reflected entries ignore the id: the control itself is asked, so the code is enough to choose an
// entry.
static bool EntryMatches(const AFX_MSGMAP_ENTRY& e, AfxEntryKind kind, UINT message, UINT code, UINT id)
{
    if (e.kind != kind) return false;
    switch (kind) {
    case AfxEntryMessage: return e.nMessage == message;
    case AfxEntryCommand:
    case AfxEntryUpdateUI:
    // Both ends of the id range count: an entry for 100 to 105 takes 105 but not 106, and an entry
    // for one id needs nLastID equal to nID.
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
    // The modulus gives bits 0 to 62, which leaves bit 63 free for kSummaryMade. An upper half of
    // 65535, for example, gives bit 15, as 65535 = 63 * 1040 + 15.
    return std::uint64_t{1} << ((h >> 16) % 63);
}

// The summary is made on first use and kept in the map the walk starts from. It covers the base
// maps too, so a class without entries of its own still answers for those it inherits.
static std::uint64_t ChainSummary(const AFX_MSGMAP* top)
{
    // Relaxed order is enough because the number is complete in itself and publishes no other
    // data. A thread that misses another's store only does the work again.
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

// The search goes from the most derived map to its bases and stops at the first match, so a
// derived class overrides its base, and an earlier entry hides a later one in the same map.
BOOL CCmdTarget::DispatchToMap(AfxEntryKind kind, UINT message, UINT code, UINT id, AFX_MSGCALL& call)
{
    const AFX_MSGMAP* top = GetMessageMap();
    // A clear bit proves that no entry matches; a set bit may be another key's, so the walk still
    // decides. The key has to be chosen as in ChainSummary, or existing entries would be passed
    // over.
    if (top && !(ChainSummary(top) & SummaryBit(kind, kind == AfxEntryMessage ? message : code))) return FALSE;
    for (const AFX_MSGMAP* map = top; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->kind != AfxEntryEnd; ++e) {
            if (!EntryMatches(*e, kind, message, code, id)) continue;
            // An entry without a call still counts as handled, which also keeps WindowProc from
            // the default processing. The call may delete this object, so no member is read after
            // it.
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
    // A probe only asks whether an entry exists: no handler runs, and pExtra is not touched.
    if (probeOnly) {
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->kind != AfxEntryEnd; ++e)
                if (EntryMatches(*e, kind, WM_COMMAND, code, nID)) return TRUE;
        return FALSE;
    }
    AFX_MSGCALL call;
    call.message = WM_COMMAND;
    // The packed wParam holds only the low 16 bits of the id and of the code; the map search below
    // compares the full values.
    call.wParam = MAKEWPARAM(nID, code);
    call.pExtra = pExtra;
    BOOL handled = DispatchToMap(kind, WM_COMMAND, code, nID, call);
    if (handled && kind == AfxEntryUpdateUI && pExtra) {
        // An update handler that asked to continue routing leaves the item to the next target.
        auto* ui = static_cast<CCmdUI*>(pExtra);
        if (ui->m_bContinueRouting) {
            // The flag is cleared so that the next target starts fresh. Left set, it would make
            // that target's answer look like another request to continue.
            ui->m_bContinueRouting = FALSE;
            return FALSE;
        }
    }
    return handled;
}

namespace platform_detail {

// The WindowProc calls now running on this thread, innermost first, linked through frames on the
// stack.
constinit thread_local DispatchFrame* t_dispatches = nullptr;

void NotifyParentCommand(CWnd::Impl* impl, UINT code)
{
    if (!impl || !impl->parent) return;
    ::SendMessage(impl->parent, WM_COMMAND, MAKEWPARAM(impl->id, code), reinterpret_cast<LPARAM>(impl->handle));
}

// The sender's handle and id are filled in here, the code by the caller. The header has to stay
// valid until the send returns, and the parent's answer comes back, or 0 without a parent.
LRESULT NotifyParent(CWnd::Impl* impl, NMHDR* hdr)
{
    if (!impl || !impl->parent) return 0;
    hdr->hwndFrom = impl->handle;
    hdr->idFrom = static_cast<UINT_PTR>(impl->id);
    return ::SendMessage(impl->parent, WM_NOTIFY, static_cast<WPARAM>(impl->id), reinterpret_cast<LPARAM>(hdr));
}

BOOL PreTranslateChain(MSG* msg)
{
    HWND h = msg->hwnd;
    while (h) {
        CWnd::Impl* impl = ImplOf(h);
        if (!impl) break;
        // The parent is read before the call because PreTranslateMessage may destroy this window
        // and its record.
        HWND parent = impl->parent;
        CWnd* w = impl->wrapper;
        if (w && w->PreTranslateMessage(msg)) return TRUE;
        h = parent;
    }
    return FALSE;
}

bool LayerClassHasNoHandlers(const CWnd* object)
{
    // A chain without entries has the summary that marks it made and nothing else.
    const AFX_MSGMAP* map = CWndAccess::MessageMap(object);
    // The comparison holds only if no entry set a bit, in the class's own map or in a base.
    return !map || ChainSummary(map) == kSummaryMade;
}

}  // namespace platform_detail

BOOL AfxPreTranslateMessage(MSG* msg)
{
    if (CWinApp* app = AfxGetApp()) return app->PreTranslateMessage(msg);
    return PreTranslateChain(msg);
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
    // Handlers can send further messages to the same window. Each level puts back the outer
    // message, so that Default() called afterwards still acts on the right one.
    const AFX_MSGCALL* saved = m_pCurrentMsg;
    m_pCurrentMsg = &call;
    struct Dispatch {
        // The frame goes on this thread's list for as long as the call runs, and its gone flag
        // tells this call that the object no longer exists.
        explicit Dispatch(const CWnd* w) : frame{w, false, t_dispatches} { t_dispatches = &frame; }
        // Calls nest strictly, so restoring the outer link removes exactly this frame, on the
        // early return as well.
        ~Dispatch() { t_dispatches = frame.outer; }
        DispatchFrame frame;
    } dispatch(this);
    // The flag is on the stack, so it can be read after the object has been deleted; a member
    // could not.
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
    // Default processing can delete the object too, so liveness is tested again before the member
    // is written.
    if (stillLive()) m_pCurrentMsg = saved;
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Impl* impl = ImplOf(m_hWnd);
    if (!impl) return 0;
    return ControlDefProc(this, impl, message, wParam, lParam);
}

// Repeats the message being dispatched with its original wParam and lParam. Arguments that a
// handler changed before calling its base class have no effect here. Outside a dispatch there is
// no message and the result is 0.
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
    // A menu or accelerator command carries no control handle and goes straight to the command
    // map.
    if (ctl) {
        if (CWnd* c = FromHandle(ctl)) {
            LRESULT r = 0;
            // The control is asked first. If it takes the notification, this window's own entries
            // do not see it; the control's result value is dropped.
            if (c->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
        }
    }
    return OnCmdMsg(id, static_cast<int>(code), nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* n = reinterpret_cast<NMHDR*>(lParam);
    if (!n) return FALSE;
    // As with commands, the sending control comes first, but here its result is passed on through
    // pResult.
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
    // A reflected handler that ran is not enough to stop the parent: the entry must also leave
    // eaten set. Starting from FALSE, an entry that does not touch it lets the parent's handler
    // run as well.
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

// ---- default handlers -------------------------------------------------------------------------
int CWnd::OnCreate(LPCREATESTRUCT)
{
    // The handlers from here on drop their arguments and call Default(), which takes the message
    // from m_pCurrentMsg. Called outside a dispatch, they therefore do nothing and return 0 where
    // they return a value.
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

// Internal to the layer: the per-window record and helpers shared by its source files.
// Not for programs (they use the public headers).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/presenter.h"
#include "platform/resources.h"
#include "platform/wnd.h"

class CMenu;

enum class WndKind {
    Generic,
    Edit,
    Button,
    Combo,
    Static,
    Spin,
    Tab,
    Progress,
    IPAddress,
    Animate,
    StatusBar,
    MDIClient  // the last kind: kWndKindCount follows it
};
constexpr int kWndKindCount = static_cast<int>(WndKind::MDIClient) + 1;

// The layer's object of a template control lives inside its window record.
struct LayerObjectDeleter {
    void operator()(CWnd* w) const { w->~CWnd(); }
};
constexpr size_t kLayerObjectRoom = 32;

struct CWnd::Impl {
    // Records are many and short-lived: each thread keeps the memory of those it freed for its
    // next ones (see wnd.cpp).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    // State that most windows never have (the rarer control kinds, icons, a class name of the
    // program's own): kept apart and made on first use, so that the record every window has
    // stays small.
    struct Rare {
        std::string classNameCopy;
        HICON iconBig = nullptr, iconSmall = nullptr;
        // Button
        HICON buttonIcon = nullptr;
        // Tab
        std::vector<CString> tabs;
        int tabSel = -1;
        // Progress
        int progLower = 0, progUpper = 100, progPos = 0, progStep = 10;
        // Edit: the widest texts its owner means it to show (SetValueExtremes)
        std::vector<CString> valueExtremes;
        // IP address
        int ipField[4] = {0, 0, 0, 0};
        bool ipBlank[4] = {true, true, true, true};
        int ipCurrent = 0;
        int ipTyped = 0;
        bool ipFieldDirty = false;
        // Animation
        UINT clip = 0;
        bool playing = false;
        // Status bar
        struct Pane {
            UINT id = 0;
            UINT style = 0;
            int width = 0;
            CString text;
            int repaints = 0;
        };
        std::vector<Pane> panes;
    };
    using Pane = Rare::Pane;
    // The rare state, made on the first change; reading it without one gives the initial values.
    Rare& More()
    {
        if (!rare) rare.reset(new Rare);
        return *rare;
    }
    const Rare& More() const { return rare ? *rare : kRareInitial; }
    static const Rare kRareInitial;

    HWND handle = nullptr;
    // The class name: the layer's own spelling of a control class (a literal) or the program's
    // (Rare::classNameCopy).
    const char* className = "";
    WndKind kind = WndKind::Generic;
    CWnd* wrapper = nullptr;  // the object messages go to
    alignas(std::max_align_t) unsigned char layerRoom[kLayerObjectRoom];
    std::unique_ptr<CWnd, LayerObjectDeleter> layerObject;  // made by the layer, in layerRoom
    HWND parent = nullptr;
    std::vector<HWND> children;  // in creation (template) order
    // The children by id: sorted by id, then handle, so the first of an id is the first created.
    struct ChildId {
        int id;
        HWND handle;
    };
    std::vector<ChildId> childrenById;
    // While a template's controls are made, the index takes them in template order and is sorted
    // once at the end (SortIdIndex); idIndexUnsorted says a sort is due.
    bool idIndexDeferred = false;
    bool idIndexUnsorted = false;
    bool destroying = false;
    bool isDialog = false;  // hosts template controls: dialog keyboard navigation
    // A window hosting push buttons: the id of its default button (the first one made with
    // BS_DEFPUSHBUTTON, or SetDefID), and whether the default frame is on another button now
    // because that one has the focus.
    bool defaultFrameMoved = false;
    int defId = 0;
    HWND lastFocus = nullptr;  // the window inside this one that had the focus last
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString text;
    CRect rect;  // window rectangle in the parent's client coordinates
    CRect normalRect;
    CSize charSize{6, 13};  // average character of the font the window uses
    bool caretHidden = false;
    bool imeEnabled = true;
    bool minimized = false, maximized = false;
    int repaints = 0;
    CFont* font = nullptr;
    CMenu* menu = nullptr;
    std::unique_ptr<Rare> rare;

    // Edit
    int selStart = 0, selEnd = 0;
    bool caretAtStart = false;  // a selection made with Shift and keys has its caret at selStart
    bool modified = false;
    UINT limit = 0;
    CWnd* spinOfBuddy = nullptr;  // a spin with UDS_ARROWKEYS whose buddy this is
    CString undoText;
    // Button
    int check = 0;
    bool pushed = false;
    // Combo
    bool dropped = false;
    int curSel = -1;
    std::vector<CString> items;
    std::vector<UINT_PTR> itemData;  // of the first items only: the items after it hold 0
    // Spin
    int spinLower = 100, spinUpper = 0, spinPos = 0;
    HWND buddy = nullptr;
};

struct CWndAccess {
    static const AFX_MSGCALL* CurrentMsg(CWnd* w) { return w->m_pCurrentMsg; }
    static const AFX_MSGMAP* MessageMap(const CWnd* w) { return w->GetMessageMap(); }
    // Whether the message map of w's class, or of a base, has an entry for a window message.
    static bool MapTakes(const CWnd* w, UINT message);
};

namespace platform_detail {

// Window records by handle. Handles are numbered upwards from kFirstHandle and never given out
// twice, so a handle's slot holds its record from creation to destruction and null before and
// after. Every control lookup (GetDlgItem, FromHandle, each message) goes through this table,
// so it is read without a lock, from any thread; a record is published and withdrawn by an
// atomic store. A slot costs a pointer and a thread id for the program's life: about 250
// windows a module window opened.
constexpr std::uintptr_t kFirstHandle = 0x10000;
constexpr size_t kHandleChunkSize = 4096;
constexpr size_t kHandleChunkCount = 16384;  // 64 Mi handles
struct HandleChunk {
    std::atomic<CWnd::Impl*> slot[kHandleChunkSize];
    // The thread that made each window, written once before its record is published, so a
    // message sender learns the owner without a lock.
    std::thread::id owner[kHandleChunkSize];
};
extern std::atomic<HandleChunk*> g_handleChunks[kHandleChunkCount];

inline std::atomic<CWnd::Impl*>* HandleSlot(HWND hwnd)
{
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(hwnd) - kFirstHandle;  // wraps below
    if (index >= kHandleChunkSize * kHandleChunkCount) return nullptr;
    HandleChunk* chunk = g_handleChunks[index / kHandleChunkSize].load(std::memory_order_acquire);
    return chunk ? &chunk->slot[index % kHandleChunkSize] : nullptr;
}

inline CWnd::Impl* ImplOf(HWND hwnd)
{
    std::atomic<CWnd::Impl*>* slot = HandleSlot(hwnd);
    return slot ? slot->load(std::memory_order_acquire) : nullptr;
}

inline CWnd::Impl* ImplOf(const CWnd* w)
{
    return w ? ImplOf(w->m_hWnd) : nullptr;
}
bool WindowOwner(HWND hwnd, std::thread::id* owner);
void SetUiThread(std::thread::id tid);
std::thread::id UiThread();
bool ProcessSent();
bool QueueHasWork();
bool QuitPending(int* code);
void RemoveTimersOf(HWND hwnd);
void ResetBlockingGrace();
// The presenters (read on every change of every window: mostly none, in tests and benches).
extern std::vector<IPresenter*> g_presenters;
inline const std::vector<IPresenter*>& Presenters()
{
    return g_presenters;
}
// Calls fn for each presenter; one added or removed by fn is seen from the next call on.
template <class Fn>
void ForEachPresenter(Fn&& fn)
{
    const std::vector<IPresenter*>& all = Presenters();
    if (all.empty()) return;
    if (all.size() == 1) {
        IPresenter* only = all.front();
        fn(only);
        return;
    }
    const std::vector<IPresenter*> copy = all;
    for (IPresenter* p : copy) fn(p);
}
void NotifyPresenters(CWnd* w, PresenterChange what);
inline void NotifyChanged(CWnd::Impl* impl, PresenterChange what)
{
    if (impl && impl->wrapper && !g_presenters.empty()) NotifyPresenters(impl->wrapper, what);
}
CWnd* WrapperOf(HWND hwnd);

// Control notifications to the direct parent.
void NotifyParentCommand(CWnd::Impl* impl, UINT code);
LRESULT NotifyParent(CWnd::Impl* impl, NMHDR* hdr);

// Template controls: their parent's id index takes them as they come, then is sorted once.
void DeferIdIndex(CWnd::Impl* parent);
void SortIdIndex(CWnd::Impl* parent);

// The built-in behaviour of a window class.
LRESULT ControlDefProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam);
// Whether the class of a layer's object (made by PlaceLayerObject) has no message-map entry at
// all, so that its window procedure comes down to ControlDefProc (answered from the map chain's
// summary, made once per class).
bool LayerClassHasNoHandlers(const CWnd* object);
// The kind of a window class; *exact tells whether name is spelled as ClassNameOfKind spells it.
WndKind KindFromClassName(std::string_view name, bool* exact = nullptr);
// The layer's spelling of a kind's class name (null for Generic).
inline const char* ClassNameOfKind(WndKind kind)
{
    static constexpr const char* kNames[kWndKindCount] = {
        nullptr,     WC_EDIT,      WC_BUTTON,  WC_COMBOBOX,          WC_STATIC,  WC_UPDOWN, WC_TABCONTROL,
        WC_PROGRESS, WC_IPADDRESS, WC_ANIMATE, "msctls_statusbar32", "MDIClient"};
    return kNames[static_cast<int>(kind)];
}
// Focus without the mouse: kill-focus to the old window, set-focus to the new one.
void MoveFocus(HWND to);
HWND FocusHandle();
// Focus away for a modal box and back (returns the window to give it back to).
HWND TakeFocusForModal();
void ReturnFocusAfterModal(HWND previous);
// The focus of a control that was just disabled goes to the next control that takes the focus in
// the Tab order of the dialog or form around it (a page's controls are the form's); to no window
// when there is none.
void PassFocusOn(HWND disabled);
bool IsInputEnabled(CWnd::Impl* impl);
// Spin click (user) and buddy text.
void SpinStep(CWnd* spin, bool up);
// Button click (user) with auto check logic and BN_CLICKED.
void ButtonClick(CWnd* button);
bool IsPushButton(const CWnd::Impl* impl);
bool IsRadio(const CWnd::Impl* impl);
bool IsDefaultPush(const CWnd::Impl* impl);
// Puts the default frame (BS_DEFPUSHBUTTON) of the push buttons of root where Enter would act:
// on the focused push button when root holds it, else on root's default button.
void ShowDefaultFrame(CWnd::Impl* root);
// The radio group (or any WS_GROUP run) of siblings that holds hwnd, in template order.
std::vector<HWND> GroupOf(HWND hwnd);
// A template rectangle in pixels, for a font whose average character is charSize: v * unit / 4
// across and v * unit / 8 down, half a pixel added before the division.
inline CRect DialogUnitsToPixels(const CSize& charSize, int x, int y, int cx, int cy)
{
    auto across = [&](int v) { return static_cast<int>((static_cast<long long>(v) * charSize.cx + 2) / 4); };
    auto down = [&](int v) { return static_cast<int>((static_cast<long long>(v) * charSize.cy + 4) / 8); };
    const int left = across(x), top = down(y);
    return CRect(left, top, left + across(cx), top + down(cy));
}

// The layer's object of the control class for a window kind, made in room (kLayerObjectRoom).
CWnd* PlaceLayerObject(WndKind kind, void* room);
// A control with the layer's object of its class (template controls, the MDI client); null when
// it could not be made.
CWnd* CreateLayerControl(const char* windowClass, LPCTSTR text, DWORD style, DWORD exStyle, const RECT& rect,
                         CWnd* parent, UINT id);
// Edit layout: the character index nearest a client point, and the lines of the text.
LRESULT EditCharFromPos(CWnd::Impl* impl, CPoint pt);
// User edits of an edit control (typed text or a paste).
void EditUserInsert(CWnd* self, CWnd::Impl* impl, const std::string& text, bool paste);
void ComboUserSelect(CWnd* self, CWnd::Impl* impl, int index, bool fromList);
void TabUserChoose(CWnd* self, CWnd::Impl* impl, int index);
// Records which window shows a menu bar (for the presenters' MenuChanged).
void AttachMenuToWindow(HMENU menu, HWND hwnd);
// Pre-translate chain from msg->hwnd up to the top-level window; TRUE drops the message.
BOOL PreTranslateChain(MSG* msg);
bool GetKeyStateShiftImpl();
void SetModifierState(bool shift, bool ctrl);
// Non-client insets of a top-level or frame window (caption and borders).
CRect NonClientInsets(DWORD style);
// The layer's clipboard (edit copy/cut/paste).
CString& Clipboard();
// The window that currently runs a modal loop (innermost), for input routing.
void PushModal(HWND hwnd);
void PopModal(HWND hwnd);
HWND InnermostModal();

}  // namespace platform_detail

// Pre-translate step of the message loops (the app's PreTranslateMessage).
BOOL AfxPreTranslateMessage(MSG* msg);
bool GetKeyStateShift();

// The shape every module editor shares: a document that mirrors one installed module, a tabbed
// form view that hosts one page per group of settings, and the pages that report each edit to
// the view.
//
// A module editor derives three kinds of classes:
//
//   class CXYZDoc : public CModuleDoc            // CModuleDoc("XYZ", IDS_APPLY_XYZ)
//       ReadFromInstrument / SendToInstrument, one setter per parameter, the dirty flags.
//       The base does the open (slot from the path, read, views informed), the question on
//       closing, the destructor's release of the slot, and offers the send helpers
//       (SelectModule, CompletionCheck, FinishSend, CStatusProgress, ReadPeerClock). Setters,
//       sends and reads are one line each with the helpers of ModuleSettings.h.
//
//   class CXYZView : public CModuleViewOf<CXYZDoc>   // (formId); AddPage(...) per tab
//       The base does Create (fixed frame), OnInitialUpdate's common steps, the tab switching,
//       WM_DESTROY, OK / Cancel / Apply, and enabling Apply on every update of a modified
//       document. The module overrides the hooks: InitViewControls (its own controls beside the
//       tab control), OnModuleHint (range errors and group hints), RefreshPagesAfterApply,
//       and the policies below; and maps each PageEditMessage to its setter with one
//       ON_PAGE_EDIT line. A view that keeps a resizable frame overrides Create with the plain
//       CFormView::Create.
//
//   class CDlgXYZPage : public CModulePageOf<CXYZDoc>   // (dialogId)
//       PreTranslateMessage is the shared Enter/Escape filter; ReportEdit / ReportReal /
//       ReportText send one PageEditMessage to the view; Document() reaches the document.
//
//   Example (a page edit from the page to the instrument):
//       page:     ReportEdit(WM_XYZ_LEVEL, channel, level);
//       view map: ON_PAGE_EDIT(WM_XYZ_LEVEL, &CXYZDoc::SetLevel)
//       document: void SetLevel(int ch, int v) { StoreSetting(*this, m_level, m_levelDirty, ch, v); }
//       send:     SendSetting(*link, m_levelDirty[i], "OUTP%d:LEV %d", i + 1, m_level[i]);
//
// Messages and codes:
//   PageEditMessage   a WM_USER+n number per parameter, page -> view (SendMessage); the view's
//                     ON_PAGE_EDIT entry calls the document's setter and returns 0.
//   DocUpdateHint     lHint of UpdateAllViews: kHintWholeDocument (0) or a module's own number;
//                     range errors carry a CRangeErrorHint in pHint.
//   PageRefreshMessage a page's own WM_USER+n number, view -> page, to re-read the document.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/framework.h"

#include "editor/shell/ModuleSettings.h"
#include "editor/shell/SharedHandlers.h"

class CMainFrame;

// Resource numbers shared by the module editors.
#define IDS_INSUFFICIENT_MEMORY 145  // "Insufficient memory!\nCan not continue."

// Control ids every tabbed module form carries.
constexpr int kModuleApplyId = 3;
constexpr int kModuleOkId = 1121;
constexpr int kModuleCancelId = 1122;

// The main window as the instrument link, or nullptr when there is none (then nothing is done).
CMainFrame* ModuleLink();

// Registers the strings the module editors share; safe to call again.
void RegisterModuleEditorResources();

// ---- document ---------------------------------------------------------------------------------
class CModuleDoc : public CDocument {
    DECLARE_DYNAMIC(CModuleDoc)
public:
    // moduleName: as the instrument names the module ("KU9"); applyQuestionId: the string of the
    // question asked before a modified window closes ("Apply changes to KU9?"); releaseEntry: for
    // a window that has an entry of its own in the main frame rather than one of the slot table
    // (the NAV9 windows), the main frame's function that clears that entry.
    CModuleDoc(const char* moduleName, UINT applyQuestionId, void (CMainFrame::*releaseEntry)() = nullptr);
    // Releases the window's entry in the main frame: its own entry, or the slot's (only for a
    // slot 1 to 4: a document that is deleted before its open step took a slot has none).
    ~CModuleDoc() override;

    // Slot from the leading number of the path "%d - %s", then the read; FALSE keeps the window
    // from opening.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // The path only names the slot ("2 - KU9"); the main frame titles the window once it is
    // open, so the path is kept without retitling the frame on the way.
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    // The module's question while modified: Yes sends (TRUE whatever the send gave), No drops the
    // changes, Cancel keeps the window (FALSE).
    BOOL SaveModified() override;
    // The module documents keep no files.
    void Serialize(CArchive& ar) override;

    virtual BOOL ReadFromInstrument() = 0;
    virtual BOOL SendToInstrument() = 0;
    // SendToInstrument as one send of the link (Apply, and Yes to "Apply changes to ...?"): when
    // the instrument drops the connection in it, the settings that went out on it stay to be
    // sent and the document stays modified.
    BOOL SendSettings();

    // The question of SaveModified and of the asking "Cancel": IDYES (sent), IDNO (changes
    // dropped) or IDCANCEL (nothing done); IDOK when the document was not modified.
    int AskApplyChanges();

    const CString& ModuleName() const { return m_moduleName; }
    // The status text of a read or send: "<verb> <module>[ <what>] [<slot>] ..." ("Reading KU9 [2] ...",
    // "Updating YWQZ9 Status [1] ...").
    CString TransferText(const char* verb, const char* what = nullptr) const;

    int m_slot = 0;  // 1 to 4 once opened

protected:
    // "INST:SEL \"<name>:<slot>\"".
    BOOL SelectModule(CMainFrame* link);
    // "*OPC?" then "SYST:ERR?". FALSE when either cannot be asked or the error reply is not a
    // number (an empty reply is the link's sign of a failed read); a non-zero error number is
    // shown as "Command send error!\n" with the reply, and the check still succeeds. A module
    // that asks AfterError then asks "SYST:ERR?" once more, unshown (FALSE when that fails).
    enum class CompletionRecheck { None, AfterError };
    BOOL CompletionCheck(CMainFrame* link, CompletionRecheck recheck = CompletionRecheck::None);
    // "Ready" in the status bar and the document clean: the end of every successful send.
    void FinishSend(CMainFrame* link);
    // One peer module's HD clock family (PeerClockFamily members): the main frame's query while
    // the peer is installed, `absent` otherwise. A family outside the lists (or no reply) is kept
    // as such; FALSE only when the query's link failed.
    static BOOL ReadPeerClock(CMainFrame* link, BOOL installed, int (CMainFrame::*query)(), int absent, int& family);

    CString m_moduleName;
    UINT m_applyQuestionId;
    void (CMainFrame::*m_releaseEntry)();
};

// A progress bar in the status bar for the span of one read or send (it disappears with the
// object).
class CStatusProgress {
public:
    CStatusProgress(CMainFrame* link, LPCTSTR text, int steps);
    void Step();
    CProgressCtrl& Bar() { return m_bar; }

private:
    CProgressCtrl m_bar;
    BOOL m_created = FALSE;
};

// The common start of every read and send: the instrument link, the wait cursor and the progress
// bar with its status text, all for the span of the object. Without a link nothing is shown and
// the object tests false:
//
//   CModuleTransfer read(TransferText("Reading"), kReadSteps);   // "Reading KU9 [2] ..."
//   if (!read) return FALSE;
//   CMainFrame* link = read.Link();
//   if (!SelectModule(link)) return FALSE;
//   read.Step();
class CModuleTransfer {
public:
    // text may be nullptr: the bar then shows without a text.
    CModuleTransfer(LPCTSTR text, int steps);
    CModuleTransfer(const CModuleTransfer&) = delete;
    CModuleTransfer& operator=(const CModuleTransfer&) = delete;

    explicit operator bool() const { return m_link != nullptr; }
    CMainFrame* Link() const { return m_link; }
    void Step();
    // Only for an object that tests true.
    CStatusProgress& Progress() { return *m_progress; }

private:
    CMainFrame* m_link;
    std::optional<CWaitCursor> m_wait;
    std::optional<CStatusProgress> m_progress;
};

// ---- view -------------------------------------------------------------------------------------
class CTabbedModuleView : public CFormView {
    DECLARE_DYNAMIC(CTabbedModuleView)
public:
    explicit CTabbedModuleView(UINT nIDTemplate);

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Serialize(CArchive& ar) override;

    CModuleDoc* GetModuleDoc() const;
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CDialog* Page(int index) const;

    CTabCtrl m_tab;

    afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    afx_msg void OnOK();
    afx_msg void OnCancelButton();
    afx_msg void OnApply();

protected:
    // Called from the derived constructor, in tab order.
    void AddPage(CDialog& page, UINT templateId, const char* label);

    // ---- hooks of the module
    // Sets the view's own controls (beside the tab control) from the document, after the pages
    // exist and before the focus goes to "OK".
    virtual void InitViewControls() {}
    // Whether the view has controls of its own to show with UpdateData(FALSE) at the end of
    // OnInitialUpdate.
    virtual BOOL HasOwnControls() const { return FALSE; }
    // The module's hints, after "Apply" has been enabled for a modified document.
    virtual void OnModuleHint(LPARAM lHint, CObject* pHint) {}
    // After "Apply"'s send: tells the pages whose values the instrument changed to re-read them.
    virtual void RefreshPagesAfterApply() {}
    // "Apply" after Apply: disabled (most modules) or enabled while the document is still
    // modified.
    virtual BOOL ApplyStaysWhileModified() const { return FALSE; }
    // "Cancel" asks the module's question (TRUE) or drops the changes without one (FALSE).
    virtual BOOL CancelAsks() const { return TRUE; }
    // How many of the pages, from the first, get a tab. The others are created all the same
    // (hidden, they still follow the view's refreshes) but are never shown.
    virtual int TabCount() const { return PageCount(); }

    struct PageSlot {
        CDialog* page;
        UINT templateId;
        CString label;
    };
    std::vector<PageSlot> m_pages;

    DECLARE_MESSAGE_MAP()
};

// ---- page -------------------------------------------------------------------------------------
class CModulePage : public CDialog {
    DECLARE_DYNAMIC(CModulePage)
public:
    explicit CModulePage(UINT nIDTemplate);

    // Return and Escape never end a page or reach the view's buttons.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void Serialize(CArchive& ar) override;

    // The document of the view that hosts the page (nullptr before the page has a parent).
    CDocument* ViewDocument() const;
    // One PageEditMessage to the view, synchronously.
    LRESULT ReportEdit(UINT message, WPARAM wParam, LPARAM lParam);
    // The same for a value that is not an integer: lParam carries its address for the call.
    LRESULT ReportReal(UINT message, WPARAM wParam, const double& value);
    LRESULT ReportText(UINT message, WPARAM wParam, const CString& text);

    // Replaces the entries of list `id` (FillComboList with room for 12 entries of 32 bytes) and
    // selects `selection` (-1 or out of range: none); FALSE after FillComboList's box.
    BOOL FillList(int id, const std::vector<const char*>& entries, int selection);
    // Enables or disables the controls of the page that exist among `ids`.
    void EnableControls(std::initializer_list<int> ids, BOOL enable);
    // OnVScroll of an up-down control that drives an edit: when `bar` is spin `spinId` and the
    // notification is not the end of the scroll, writes the spin's position into edit `editId` in
    // `format` with `fromSpin` raised meanwhile (the edit's change handler then knows the text
    // came from the spin) and returns TRUE; FALSE for any other scroll.
    BOOL WriteSpinPosition(UINT nSBCode, CScrollBar* bar, int spinId, int editId, BOOL& fromSpin,
                           const char* format = "%d");
    // An up-down control with an integer buddy (UDS_SETBUDDYINT), edit `editId`: sets its range
    // and position, which writes the edit with the position's text. The edit is written with the
    // value's own text only where the spin cannot: no spin, or a value outside [low, high].
    void SetIntegerSpin(int spinId, int editId, int low, int high, int value);
};

// ---- typed bases ------------------------------------------------------------------------------
// A module's view and pages over its own document type:
//   class CKU9View : public CModuleViewOf<CKU9Doc>        // GetDocument() is a CKU9Doc*
//   class CDlgKU9Amp : public CModulePageOf<CKU9Doc>      // Document() is a CKU9Doc*
// Their run-time class and message map are those of the base they derive from, so a module
// class names CTabbedModuleView / CModulePage (or the typed base) in its IMPLEMENT_ and
// BEGIN_MESSAGE_MAP lines alike.
template <class TDoc>
class CModuleViewOf : public CTabbedModuleView {
public:
    using CTabbedModuleView::CTabbedModuleView;
    TDoc* GetDocument() const { return dynamic_cast<TDoc*>(m_pDocument); }
};

template <class TDoc>
class CModulePageOf : public CModulePage {
public:
    using CModulePage::CModulePage;
    TDoc* Document() const { return dynamic_cast<TDoc*>(ViewDocument()); }
};

// ---- declarative page edits -------------------------------------------------------------------
// One line of a view's message map sends a PageEditMessage straight to the document's setter:
//
//   ON_PAGE_EDIT(WM_KU9_FREQUENCY, &CKU9Doc::SetFrequency)                          // (wParam, lParam)
//   ON_PAGE_EDIT(WM_KU9_AMPLITUDE, &CKU9Doc::SetAmplitude, kFromLParam, kFromWParam)  // value first
//   ON_PAGE_EDIT(WM_XYZ_RATE, &CXYZDoc::SetRate, kFromLParam)                       // one argument
//
// Without sources the setter's arguments are taken from wParam, then lParam. Each argument is
// converted by the setter's parameter type: integers (and BOOL) from the word itself, a double
// from the address the page passed (ReportReal), a text from the address of its characters
// (ReportText). The handler returns 0; the view's document must be the setter's class (otherwise
// nothing happens).
struct PageEditFromWParam {};
struct PageEditFromLParam {};
inline constexpr PageEditFromWParam kFromWParam{};
inline constexpr PageEditFromLParam kFromLParam{};

namespace pageedit {
inline LPARAM Raw(const AFX_MSGCALL& call, PageEditFromWParam)
{
    return static_cast<LPARAM>(call.wParam);
}
inline LPARAM Raw(const AFX_MSGCALL& call, PageEditFromLParam)
{
    return call.lParam;
}

template <class P>
std::decay_t<P> Arg(LPARAM raw)
{
    using T = std::decay_t<P>;
    if constexpr (std::is_floating_point_v<T>) {
        return raw ? static_cast<T>(*reinterpret_cast<const double*>(raw)) : T{};
    } else if constexpr (std::is_same_v<T, CString>) {
        return raw ? CString(reinterpret_cast<const char*>(raw)) : CString();
    } else if constexpr (std::is_same_v<T, const char*>) {
        return raw ? reinterpret_cast<const char*>(raw) : "";
    } else {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a page edit carries numbers, reals or texts");
        return static_cast<T>(raw);
    }
}

template <class Doc, class R, class... P, std::size_t... I>
void CallInOrder(Doc* doc, R (Doc::*setter)(P...), const AFX_MSGCALL& call, std::index_sequence<I...>)
{
    [[maybe_unused]] const LPARAM raw[2] = {static_cast<LPARAM>(call.wParam), call.lParam};
    (doc->*setter)(Arg<P>(raw[I])...);
}

template <class View, class Doc, class R, class... P, class... Src>
AFX_MSGMAP_ENTRY Entry(UINT message, R (Doc::*setter)(P...), Src... sources)
{
    static_assert(sizeof...(Src) == 0 || sizeof...(Src) == sizeof...(P), "one source per setter argument");
    static_assert(sizeof...(P) <= 2, "a page message carries two words");
    return afxmap::Wm<View>(message, [setter](View* view, AFX_MSGCALL& call) {
        if (Doc* doc = dynamic_cast<Doc*>(static_cast<CView*>(view)->GetDocument())) {
            if constexpr (sizeof...(Src) == 0) {
                CallInOrder(doc, setter, call, std::index_sequence_for<P...>{});
            } else {
                (doc->*setter)(Arg<P>(Raw(call, Src{}))...);
            }
        }
        call.result = 0;
    });
}
}  // namespace pageedit

#define ON_PAGE_EDIT(message, setter, ...) \
    pageedit::Entry<ThisClass>((UINT)(message), setter __VA_OPT__(, ) __VA_ARGS__),

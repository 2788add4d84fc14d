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
//       (SelectModule, CompletionCheck, FinishSend, CStatusProgress).
//
//   class CXYZView : public CTabbedModuleView    // CTabbedModuleView(formId); AddPage(...) per tab
//       The base does Create (fixed frame), OnInitialUpdate's common steps, the tab switching,
//       WM_DESTROY, OK / Cancel / Apply, and enabling Apply on every update of a modified
//       document. The module overrides the hooks: InitViewControls (its own controls beside the
//       tab control), OnModuleHint (range errors and group hints), RefreshPagesAfterApply,
//       and the policies below; and maps its PageEditMessage numbers with ON_MESSAGE. A view
//       that keeps a resizable frame overrides Create with the plain CFormView::Create.
//
//   class CDlgXYZPage : public CModulePage       // CModulePage(dialogId)
//       PreTranslateMessage is the shared Enter/Escape filter; ReportEdit sends one
//       PageEditMessage to the view; ViewDocument reaches the document through the view.
//
// Messages and codes:
//   PageEditMessage   a WM_USER+n number per parameter, page -> view (SendMessage); the view's
//                     handler calls the document's setter and returns 0.
//   DocUpdateHint     lHint of UpdateAllViews: kHintWholeDocument (0) or a module's own number;
//                     range errors carry a CRangeErrorHint in pHint.
//   PageRefreshMessage a page's own WM_USER+n number, view -> page, to re-read the document.
#pragma once

#include <vector>

#include "platform/framework.h"

#include "editor/shell/SharedHandlers.h"

class CMainFrame;

// Resource numbers shared by the module editors.
#define IDS_INSUFFICIENT_MEMORY 145  // "Insufficient memory!\nCan not continue."

// Control ids every tabbed module form carries.
constexpr int kModuleApplyId = 3;
constexpr int kModuleOkId = 1121;
constexpr int kModuleCancelId = 1122;

// The hint of a change that concerns the whole document (the opening, and every setter of a
// module without finer hints).
constexpr LPARAM kHintWholeDocument = 0;

// What a view needs to put a control back after a range error: which channel or output (or -1),
// and the value the document still holds. Lives only for the UpdateAllViews call.
class CRangeErrorHint : public CObject {
public:
    CRangeErrorHint(int indexIn, int valueIn) : index(indexIn), value(valueIn) {}
    int index;
    int value;
};

// The main window as the instrument link, or nullptr when there is none (then nothing is done).
CMainFrame* ModuleLink();

// Registers the strings the module editors share; safe to call again.
void RegisterModuleEditorResources();

// ---- document ---------------------------------------------------------------------------------
class CModuleDoc : public CDocument {
    DECLARE_DYNAMIC(CModuleDoc)
public:
    // moduleName: as the instrument names the module ("KU9"); applyQuestionId: the string of the
    // question asked before a modified window closes ("Apply changes to KU9?").
    CModuleDoc(const char* moduleName, UINT applyQuestionId);
    // Releases the slot's entry in the main frame (only for a slot 1 to 4: a document that is
    // deleted before its open step took a slot has none).
    ~CModuleDoc() override;

    // Slot from the leading number of the path "%d - %s", then the read; FALSE keeps the window
    // from opening.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // The module's question while modified: Yes sends (TRUE whatever the send gave), No drops the
    // changes, Cancel keeps the window (FALSE).
    BOOL SaveModified() override;
    // The module documents keep no files.
    void Serialize(CArchive& ar) override;

    virtual BOOL ReadFromInstrument() = 0;
    virtual BOOL SendToInstrument() = 0;

    // The question of SaveModified and of the asking "Cancel": IDYES (sent), IDNO (changes
    // dropped) or IDCANCEL (nothing done); IDOK when the document was not modified.
    int AskApplyChanges();

    const CString& ModuleName() const { return m_moduleName; }

    int m_slot = 0;  // 1 to 4 once opened

protected:
    // "INST:SEL \"<name>:<slot>\"".
    BOOL SelectModule(CMainFrame* link);
    // "*OPC?" then "SYST:ERR?". FALSE when either cannot be asked or the error reply is not a
    // number (an empty reply is the link's sign of a failed read); a non-zero error number is
    // shown as "Command send error!\n" with the reply, and the check still succeeds.
    BOOL CompletionCheck(CMainFrame* link);
    // "Ready" in the status bar and the document clean: the end of every successful send.
    void FinishSend(CMainFrame* link);
    // One peer's HD clock family: the query's answer while the peer is installed, `absent`
    // otherwise. A family outside the lists (or no reply) is kept as such; FALSE only when the
    // query's link failed.
    static BOOL ReadPeerClock(CMainFrame* link, BOOL installed, int (CMainFrame::*query)(), int absent, int& family);

    CString m_moduleName;
    UINT m_applyQuestionId;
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

// Leading-number helpers for instrument replies (C locale; the conversion stops at the first
// character that does not belong to the number, such as the ';' before the next field).
int ReplyInt(const CString& reply);
int ReplyTruncated(const CString& reply);  // a decimal number truncated towards zero
double ReplyDouble(const CString& reply);
// The reply's head up to its first ';' (the whole reply when there is none).
CString ReplyHead(const CString& reply);
// TRUE when the text starts (after blanks) with a decimal integer; its value in `value`.
BOOL ReplyLeadingInt(const CString& reply, int& value);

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
};

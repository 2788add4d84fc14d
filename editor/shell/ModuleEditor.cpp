#include "editor/shell/ModuleEditor.h"

#include <algorithm>

#include "editor/controls/NumberText.h"
#include "editor/shell/ComboFill.h"
#include "editor/shell/MainFrm.h"

CMainFrame* ModuleLink()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

void RegisterModuleEditorResources()
{
    AfxRegisterString(IDS_INSUFFICIENT_MEMORY, "Insufficient memory!\nCan not continue.");
}

// ---- status progress --------------------------------------------------------------------------
CStatusProgress::CStatusProgress(CMainFrame* link, LPCTSTR text, int steps)
{
    if (link && link->CreateStatusProgress(m_bar, WS_CHILD | WS_VISIBLE | PBS_SMOOTH, text)) {
        m_created = TRUE;
        m_bar.SetRange32(0, steps);
        m_bar.SetStep(1);
    }
}

void CStatusProgress::Step()
{
    if (m_created) m_bar.StepIt();
}

CModuleTransfer::CModuleTransfer(LPCTSTR text, int steps) : m_link(ModuleLink())
{
    if (!m_link) return;
    m_wait.emplace();
    m_progress.emplace(m_link, text, steps);
}

void CModuleTransfer::Step()
{
    if (m_progress) m_progress->Step();
}

// ---- document ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CModuleDoc, CDocument)

CModuleDoc::CModuleDoc(const char* moduleName, UINT applyQuestionId, void (CMainFrame::*releaseEntry)())
    : m_moduleName(moduleName), m_applyQuestionId(applyQuestionId), m_releaseEntry(releaseEntry)
{}

CModuleDoc::~CModuleDoc()
{
    CMainFrame* link = ModuleLink();
    if (!link) return;
    // The window's slot is the module's, but the slot table's entry then belongs to another
    // window.
    if (m_releaseEntry) {
        (link->*m_releaseEntry)();
        return;
    }
    if (m_slot < 1 || m_slot > kSlotCount) return;
    link->ClearSlotDocument(m_slot - 1);
}

BOOL CModuleDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (!CDocument::OnNewDocument()) return FALSE;
    CWaitCursor wait;
    // The main frame names the slot first: "2 - KU9".
    m_slot = AfxAtoi(lpszPathName ? lpszPathName : "");
    CLinkExchange read(ModuleLink(), CMainFrame::Exchange::Read);
    // A read whose connection failed is no read, even when its last reply was one it could go on
    // without: the window would show settings it never got.
    if (!ReadFromInstrument() || read.Failed()) return FALSE;
    UpdateAllViews(nullptr, kHintWholeDocument);
    return TRUE;
}

void CModuleDoc::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName ? lpszPathName : "";
}

CString CModuleDoc::TransferText(const char* verb, const char* what) const
{
    CString text;
    std::string& out = text.str();
    out.reserve(48);
    out += verb;
    out += ' ';
    out += m_moduleName.str();
    if (what) {
        out += ' ';
        out += what;
    }
    out += " [";
    out += IntText(m_slot).str();
    out += "] ...";
    return text;
}

int CModuleDoc::AskApplyChanges()
{
    if (!IsModified()) return IDOK;
    const int answer = AfxMessageBox(m_applyQuestionId, MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDNO) {
        SetModifiedFlag(FALSE);
    } else if (answer == IDYES) {
        SendSettings();
    } else {
        return IDCANCEL;
    }
    return answer;
}

BOOL CModuleDoc::SendSettings()
{
    CLinkExchange send(ModuleLink(), CMainFrame::Exchange::Send);
    const BOOL sent = SendToInstrument();
    // Settings the instrument may never have carried out wait to be sent again.
    if (send.Failed()) SetModifiedFlag(TRUE);
    return sent;
}

BOOL CModuleDoc::SaveModified()
{
    return AskApplyChanges() != IDCANCEL;
}

void CModuleDoc::Serialize(CArchive&) {}

BOOL CModuleDoc::SelectModule(CMainFrame* link)
{
    return link->SendLine(ModuleSelectCommand(m_moduleName.str(), m_slot));
}

BOOL CModuleDoc::CompletionCheck(CMainFrame* link, CompletionRecheck recheck)
{
    CString reply;
    if (!link->QueryCompletion(reply)) return FALSE;
    if (!link->Query("SYST:ERR?", reply)) return FALSE;
    // An empty reply is how the link reports a read that failed (it has shown why); any other
    // reply that does not start with an error number tells nothing about the send either.
    int error = 0;
    if (!ReplyLeadingInt(reply, error)) return FALSE;
    if (error == 0) return TRUE;
    AfxMessageBox(CString("Command send error!\n") + reply, MB_OK | MB_ICONERROR);
    if (recheck == CompletionRecheck::AfterError && !link->Query("SYST:ERR?", reply)) return FALSE;
    return TRUE;
}

void CModuleDoc::FinishSend(CMainFrame* link)
{
    link->SetStatusText("Ready");
    SetModifiedFlag(FALSE);
}

BOOL CModuleDoc::ReadPeerClock(CMainFrame* link, BOOL installed, int (CMainFrame::*query)(), int absent, int& family)
{
    family = installed ? (link->*query)() : absent;
    return !installed || family != HDCLOCK_FAILED;
}

// ---- view -------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CTabbedModuleView, CFormView)

BEGIN_MESSAGE_MAP(CTabbedModuleView, CFormView)
    ON_NOTIFY(TCN_SELCHANGE, kModuleTabControlId, &CTabbedModuleView::OnSelchangeTab)
    ON_WM_DESTROY()
    ON_BN_CLICKED(kModuleOkId, &CTabbedModuleView::OnOK)
    ON_BN_CLICKED(kModuleCancelId, &CTabbedModuleView::OnCancelButton)
    ON_BN_CLICKED(kModuleApplyId, &CTabbedModuleView::OnApply)
END_MESSAGE_MAP()

CTabbedModuleView::CTabbedModuleView(UINT nIDTemplate) : CFormView(nIDTemplate)
{
    m_pages.reserve(8);  // room for every module's pages at once
}

void CTabbedModuleView::AddPage(CDialog& page, UINT templateId, const char* label)
{
    m_pages.push_back({&page, templateId, CString(label)});
}

CDialog* CTabbedModuleView::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[static_cast<size_t>(index)].page : nullptr;
}

CModuleDoc* CTabbedModuleView::GetModuleDoc() const
{
    return dynamic_cast<CModuleDoc*>(m_pDocument);
}

BOOL CTabbedModuleView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                               CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateFixedFrameView(this, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CTabbedModuleView::DoDataExchange(CDataExchange* pDX)
{
    ExchangeTabControl(pDX, m_tab);
}

void CTabbedModuleView::Serialize(CArchive&) {}

void CTabbedModuleView::OnInitialUpdate()
{
    // The form's own start without its data exchange: only the tab control is attached now. The
    // view's own controls (HasOwnControls) are written once, at the end, when InitViewControls
    // has set their members.
    CDataExchange attach(this, FALSE);
    ExchangeTabControl(&attach, m_tab);
    CView::OnInitialUpdate();
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    ResizeParentToFit(FALSE);

    const int tabs = std::min(TabCount(), PageCount());
    for (int i = 0; i < tabs; ++i) m_tab.InsertItem(i, m_pages[static_cast<size_t>(i)].label);
    for (int i = 0; i < PageCount(); ++i) {
        PageSlot& slot = m_pages[static_cast<size_t>(i)];
        slot.page->Create(slot.templateId, this);
        slot.page->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }

    InitViewControls();
    if (CWnd* ok = GetDlgItem(kModuleOkId)) ok->SetFocus();
    if (HasOwnControls()) UpdateData(FALSE);
}

void CTabbedModuleView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    // Never disabled here: a range error leaves the document modified with nothing pending, and
    // Apply stays available all the same.
    if (m_pDocument && m_pDocument->IsModified()) {
        if (CWnd* apply = GetDlgItem(kModuleApplyId)) apply->EnableWindow(TRUE);
    }
    OnModuleHint(lHint, pHint);
}

void CTabbedModuleView::OnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    const int shown = m_tab.GetCurSel();
    for (auto& slot : m_pages) slot.page->ShowWindow(SW_HIDE);
    if (CDialog* page = Page(shown)) page->ShowWindow(SW_SHOW);
    if (pResult) *pResult = 0;
}

void CTabbedModuleView::OnDestroy()
{
    for (auto& slot : m_pages) {
        if (slot.page->GetSafeHwnd()) slot.page->DestroyWindow();
    }
    CFormView::OnDestroy();
}

void CTabbedModuleView::OnOK()
{
    CloseViewFrame(this);
}

void CTabbedModuleView::OnCancelButton()
{
    if (!CancelAsks()) {
        DiscardAndCloseViewFrame(this);
        return;
    }
    if (CModuleDoc* doc = GetModuleDoc()) {
        if (doc->AskApplyChanges() == IDCANCEL) return;
    }
    // The framework asks again only when a send failed before its end and left the document
    // modified.
    CloseViewFrame(this);
}

void CTabbedModuleView::OnApply()
{
    CModuleDoc* doc = GetModuleDoc();
    if (!doc) return;
    doc->SendSettings();
    RefreshPagesAfterApply();
    if (CWnd* apply = GetDlgItem(kModuleApplyId)) {
        apply->EnableWindow(ApplyStaysWhileModified() ? doc->IsModified() : FALSE);
    }
}

// ---- page -------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CModulePage, CDialog)

CModulePage::CModulePage(UINT nIDTemplate) : CDialog(nIDTemplate) {}

BOOL CModulePage::PreTranslateMessage(MSG* pMsg)
{
    return PageFilterEnterEscape(this, pMsg);
}

void CModulePage::Serialize(CArchive&) {}

CDocument* CModulePage::ViewDocument() const
{
    // The run-time class answers as a dynamic_cast would, for a fraction of its cost: pages ask
    // for their document many times while they open.
    CWnd* parent = GetParent();
    return parent && parent->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(parent)->m_pDocument : nullptr;
}

LRESULT CModulePage::ReportEdit(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* view = GetParent();
    return view ? view->SendMessage(message, wParam, lParam) : 0;
}

LRESULT CModulePage::ReportReal(UINT message, WPARAM wParam, const double& value)
{
    // Sent synchronously: the address stays valid for the call.
    return ReportEdit(message, wParam, reinterpret_cast<LPARAM>(&value));
}

LRESULT CModulePage::ReportText(UINT message, WPARAM wParam, const CString& text)
{
    return ReportEdit(message, wParam, reinterpret_cast<LPARAM>(text.GetString()));
}

BOOL CModulePage::FillList(int id, const std::vector<const char*>& entries, int selection)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(id));
    if (!list) return FALSE;
    if (!FillComboList(*list, 12, 32, entries.data(), static_cast<int>(entries.size()))) return FALSE;
    list->SetCurSel(selection);
    return TRUE;
}

void CModulePage::EnableControls(std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

BOOL CModulePage::WriteSpinPosition(UINT nSBCode, CScrollBar* bar, int spinId, int editId, BOOL& fromSpin,
                                    const char* format)
{
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(spinId));
    if (nSBCode == SB_ENDSCROLL || !spin || reinterpret_cast<CWnd*>(bar) != spin) return FALSE;
    CString text;
    text.Format(format, spin->GetPos32());
    fromSpin = TRUE;
    SetDlgItemText(editId, text);
    fromSpin = FALSE;
    return TRUE;
}

void CModulePage::SetIntegerSpin(int spinId, int editId, int low, int high, int value)
{
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(spinId));
    if (spin) {
        spin->SetRange32(low, high);
        spin->SetPos32(value);
    }
    if (!spin || value < std::min(low, high) || value > std::max(low, high)) SetDlgItemText(editId, IntText(value));
}

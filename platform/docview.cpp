// Documents, views, frames (single and MDI) and document templates.
#include "platform/docview.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/resources.h"
#include "platform/wnd_impl.h"

using namespace platform_detail;

// Implements the document/view layer: documents keep a list of views, frames lay out a view pane
// and a status bar, an MDI main frame manages child frames inside a client window, and templates
// create matching sets. Opening runs from the template's OpenDocumentFile to the new document,
// then to the frame's LoadFrame and Create, whose OnCreateClient builds the view that attaches
// itself to the document; the initial update follows. Commands travel from the active child frame
// to its view, the document, the frames and last the application. Views and frames delete
// themselves with their windows, and a document with m_bAutoDelete goes with its last view. So
// code that calls out keeps a copy of the HWND and tests it with ImplOf before touching the frame
// again.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFormView, CView)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {
// A position is the index plus one, so that index 0 becomes 1 and null stays free to mean the end
// of the list.
POSITION PosOf(size_t index)
{
    return reinterpret_cast<POSITION>(index + 1);
}

// A null position wraps round to the largest size_t, which the range checks in GetNextView and
// GetNextDoc then reject.
size_t IndexOf(POSITION p)
{
    return reinterpret_cast<size_t>(p) - 1;
}

// Picks one line, counted from 0, out of a newline-separated string: index 1 of "A\nB\nC" gives
// "B". Asking past the last line gives an empty string.
CString Field(const CString& all, int index)
{
    const std::string& s = all.str();
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        size_t nl = s.find('\n', start);
        if (nl == std::string::npos) return CString();
        start = nl + 1;
    }
    // The last line has no newline after it, so there the substring runs to the end of the text.
    size_t end = s.find('\n', start);
    return CString(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// RecalcLayout gives the status bar this height and takes the same amount off the pane above it.
constexpr long kStatusHeight = 20;
}  // namespace

// ---- CDocument --------------------------------------------------------------------------------
CDocument::CDocument() = default;

// Views still attached are only detached, not destroyed. Clearing their back pointers keeps ~CView
// from calling RemoveView on a document that is gone, and the template drops its entry for the
// same reason.
CDocument::~CDocument()
{
    for (CView* v : m_viewList) v->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

const CString& CDocument::GetTitle() const
{
    return m_strTitle;
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    // The loop runs over a copy, so a title update that adds or removes views cannot invalidate
    // the iteration.
    std::vector<CView*> views = m_viewList;
    for (CView* v : views)
        if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}

const CString& CDocument::GetPathName() const
{
    return m_strPathName;
}

// The title becomes whatever follows the last separator of either kind: "docs/a.txt" has its slash
// at 4 and gives "a.txt". Without a separator both searches return -1 and the whole path is the
// title.
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName ? lpszPathName : "";
    CString title = m_strPathName;
    int slash = std::max(title.ReverseFind('/'), title.ReverseFind('\\'));
    if (slash >= 0) title = title.Mid(slash + 1);
    SetTitle(title);
}

CDocTemplate* CDocument::GetDocTemplate() const
{
    return m_pDocTemplate;
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified ? TRUE : FALSE;
}

// Tells the views except pSender that the document changed; a null pSender leaves none out.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // An OnUpdate may destroy other views. The copy keeps the iteration valid, and the search in
    // the live list skips views that have been removed since, whose pointers may be dead.
    std::vector<CView*> views = m_viewList;
    for (CView* v : views)
        if (v != pSender && std::find(m_viewList.begin(), m_viewList.end(), v) != m_viewList.end())
            v->OnUpdate(pSender, lHint, pHint);
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? nullptr : PosOf(0);
}

// Returns the view at the position and moves the position on, to null after the last one.
// Positions are plain indexes, so adding or removing views during a walk shifts what the next call
// returns.
CView* CDocument::GetNextView(POSITION& rPosition) const
{
    size_t i = IndexOf(rPosition);
    if (i >= m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    rPosition = i + 1 < m_viewList.size() ? PosOf(i + 1) : nullptr;
    return m_viewList[i];
}

// Null and a view already in the list are ignored, so a view is listed at most once. The list
// entry and the back pointer are set together; RemoveView undoes both.
void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

// Removing the last view of a document with m_bAutoDelete set deletes the document inside this
// call, so a caller must not use the document afterwards unless it turned the flag off first.
void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    // The back pointer is cleared before OnChangedViewList, which may delete the document.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

// Runs after both additions and removals. With m_bAutoDelete off an empty list has no effect,
// which OnCloseDocument, CView::Create and OpenDocumentFile use to hold the document while views
// come and go.
void CDocument::OnChangedViewList()
{
    // The last view gone takes the document with it.
    if (m_viewList.empty() && m_bAutoDelete) OnCloseDocument();
}

// OpenDocumentFile calls this once the frame and view exist, so an override already has views
// attached. Returning FALSE makes OpenDocumentFile destroy the frame.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The base version does not read the path; it only empties the document and clears the modified
// flag. A class with data to load has to do so in its override.
BOOL CDocument::OnOpenDocument(LPCTSTR)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The base version writes nothing and only marks the document unmodified.
BOOL CDocument::OnSaveDocument(LPCTSTR)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Closes the frames showing the document, then empties it and, with m_bAutoDelete set, deletes it.
// The object may be gone on return.
void CDocument::OnCloseDocument()
{
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // the views going away must not delete the document meanwhile
    // The front view is fetched anew each time, because destroying one frame can take several
    // views off the list.
    while (!m_viewList.empty()) {
        CView* v = m_viewList.front();
        CFrameWnd* f = v->GetParentFrame();
        if (f) {
            PreCloseFrame(f);
            f->DestroyWindow();
        } else
            v->DestroyWindow();
        // A view that survived the destruction is still listed and is taken off by hand; without
        // this the loop would meet the same view for ever. Finding it in the list shows it has not
        // been deleted, since ~CView removes itself.
        if (!m_viewList.empty() && m_viewList.front() == v) RemoveView(v);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

// TRUE lets the close go on, FALSE stops it. The base version agrees without asking; an override
// can prompt the user here.
BOOL CDocument::SaveModified()
{
    return TRUE;
}

// Only the last frame on a document leads to the save question. With views in frames A and B,
// closing A finds B's view and returns TRUE at once; closing B later reaches SaveModified.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    for (CView* v : m_viewList)
        if (v->GetParentFrame() != pFrame) return TRUE;  // another frame still shows the document
    return SaveModified();
}

// Runs for new, open and close, including on a document that was only just created, so an override
// must cope with having nothing to delete.
void CDocument::DeleteContents() {}
// Called just before OnCloseDocument destroys a frame, while the frame and its views still exist.
void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, probeOnly);
}

// ---- CView ------------------------------------------------------------------------------------
CView::CView() = default;

// Detaching can close and delete the document, if this was its last view and m_bAutoDelete is set.
CView::~CView()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID, CCreateContext* pContext)
{
    CDocument* doc = pContext ? pContext->m_pCurrentDoc : nullptr;
    // Attached before the window is made, so that handlers running during creation can already
    // reach the document.
    if (doc) doc->AddView(this);
    if (!CreateWindowRecord(lpszClassName ? lpszClassName : "View", lpszWindowName, dwStyle | WS_CHILD, 0, rect,
                            pParentWnd, nID, pContext)) {
        // A failed creation undoes the attachment with m_bAutoDelete off; otherwise losing its
        // only view would delete the document while the caller still holds it. The test skips this
        // if the view was already detached.
        if (doc && m_pDocument == doc) {
            const BOOL autoDelete = doc->m_bAutoDelete;
            doc->m_bAutoDelete = FALSE;
            doc->RemoveView(this);
            doc->m_bAutoDelete = autoDelete;
        }
        return FALSE;
    }
    return TRUE;
}

// The first update looks like any other with no sender and no hint, so a view that fills itself in
// OnUpdate needs no separate start-up code.
void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

// The base version ignores the hint and repaints the whole view; an override can use the hint to
// repaint less.
void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnDraw(CDC*) {}
void CView::OnActivateView(BOOL, CView*, CView*) {}

// The view goes with its window, so it must be allocated with new, and pointers to it are dead
// once the window has been destroyed. The destructor then detaches it from the document.
void CView::PostNcDestroy()
{
    delete this;
}

// The view's own handlers come before the document's, so when both handle a command the view wins.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, probeOnly)) return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, probeOnly) : FALSE;
}

// ---- CFormView --------------------------------------------------------------------------------
CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

// Template sizes are in dialog units, which depend on the font, so they are converted to pixels. A
// missing template gives 0 by 0.
CSize CFormView::GetTemplateSize() const
{
    const DialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
    if (!t) return CSize(0, 0);
    CRect r = AfxDialogUnitsToPixels(*t, 0, 0, t->cx, t->cy);
    return r.Size();
}

// Only the top left corner of rect counts; the size comes from the template. OnCreateClient passes
// an empty rectangle and the view still gets its full size. The class name passed in is ignored.
BOOL CFormView::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    // Tested first, so that a missing template fails before the view is attached to the document.
    if (!AfxFindDialogTemplate(m_nIDTemplate)) return FALSE;
    CSize size = GetTemplateSize();
    CRect r(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy);
    if (!CView::Create("FormView", lpszWindowName, dwStyle, r, pParentWnd, nID, pContext)) return FALSE;
    return AfxCreateTemplateControls(this, m_nIDTemplate);
}

// The controls receive the members' values before the base class calls OnUpdate, so an OnUpdate
// override finds them filled.
void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

// Sizes the frame so that its client area fits the template. With bShrinkOnly neither side may
// grow: a 300 by 200 template in a 400 by 150 client area gives 300 by 150, and without it 300 by
// 200.
void CFormView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* frame = GetParentFrame();
    if (!frame) return;
    CSize size = GetTemplateSize();
    CRect client;
    frame->GetClientRect(&client);
    long cx = size.cx, cy = size.cy;
    if (bShrinkOnly) {
        cx = std::min<long>(cx, client.Width());
        cy = std::min<long>(cy, client.Height());
    }
    CRect window = frame->GetImpl()->rect;
    // MoveWindow takes the outer size, so the borders and caption are added to the client size.
    // Insets of 4 left, right and bottom and 23 on top turn 300 by 200 into 308 by 227.
    CRect nc = NonClientInsets(frame->GetStyle());
    frame->MoveWindow(window.left, window.top, cx + nc.left + nc.right, cy + nc.top + nc.bottom);
    frame->RecalcLayout();
}

// Dialog navigation sees each message before it is dispatched; a TRUE result means the message is
// used up.
BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    return IsDialogMessage(pMsg);
}

BOOL CFormView::IsDialogMessage(LPMSG lpMsg)
{
    return AfxDialogNavigate(this, lpMsg);
}

// ---- CFrameWnd --------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CLOSE()
    ON_COMMAND(ID_VIEW_STATUS_BAR, &CFrameWnd::OnViewStatusBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

// The first line of the string resource becomes the frame title. A menu is loaded only if the
// resource has one and m_menu is still empty, so a menu set up earlier is kept.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    CString strings;
    AfxLoadString(nIDResource, strings);
    m_strTitle = Field(strings, 0);
    if (AfxFindMenuTemplate(nIDResource) && !m_menu.m_hMenu) m_menu.LoadMenu(nIDResource);
    CRect r(0, 0, 640, 480);
    return Create(nullptr, m_strTitle, dwDefaultStyle, r, pParentWnd, 0, pContext);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CCreateContext* pContext)
{
    // A title set beforehand, by LoadFrame for instance, wins over the window name.
    if (lpszWindowName && m_strTitle.IsEmpty()) m_strTitle = lpszWindowName;
    if (!CreateWindowRecord(lpszClassName ? lpszClassName : "Frame", lpszWindowName, dwStyle, 0, rect, pParentWnd, nID,
                            pContext))
        return FALSE;
    // OnCreateClient runs code that may destroy this window, and PostNcDestroy then deletes the
    // frame. The local copy of the handle can still be tested after that, while m_hWnd cannot.
    const HWND self = m_hWnd;
    // A child window has no menu bar; its ID field takes that place.
    if (m_menu.m_hMenu && !(dwStyle & WS_CHILD)) SetMenu(&m_menu);
    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    if (!OnCreateClient(&cs, pContext)) {
        if (ImplOf(self)) DestroyWindow();
        return FALSE;
    }
    if (!ImplOf(self)) return FALSE;
    // The layout has to wait for OnCreateClient, which creates the pane that it sizes.
    RecalcLayout();
    return TRUE;
}

// Creates the view named in the context. Without a context or a view class the frame simply stays
// empty, and that counts as success.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!pContext || !pContext->m_pNewViewClass) return TRUE;
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(obj);
    // Covers both a failed creation and an object of a class that is not a view; deleting null
    // does nothing.
    if (!view) {
        delete obj;
        return FALSE;
    }
    // The size does not matter here: the pane ID lets RecalcLayout find the view and fit it to the
    // client area.
    CRect r(0, 0, 0, 0);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, AFX_IDW_PANE_FIRST, pContext)) {
        delete view;
        return FALSE;
    }
    // No notice is sent yet; OnActivateView is left to a later activation, which for an MDI child
    // comes from MDIActivate.
    SetActiveView(view, FALSE);
    return TRUE;
}

CView* CFrameWnd::GetActiveView() const
{
    if (m_pViewActive && m_pViewActive->m_hWnd && ImplOf(m_pViewActive->m_hWnd)) return m_pViewActive;
    return nullptr;
}

// The old view is read before the pointer changes, and it hears of losing the focus before the new
// one hears of gaining it. Setting the same view again sends it only the activation.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = GetActiveView();
    m_pViewActive = pViewNew;
    if (bNotify) {
        if (old && old != pViewNew) old->OnActivateView(FALSE, pViewNew, old);
        if (pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

// GetActiveFrame decides whose document this is: a plain frame answers with itself, an MDI main
// frame with its active child.
CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* f = GetActiveFrame();
    CView* v = f ? f->GetActiveView() : nullptr;
    return v ? v->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

// Puts the status bar along the bottom and gives the pane the rest. In a 600 by 400 client area a
// visible bar sits at y 380 and the pane gets 600 by 380; a hidden bar leaves the pane all 400.
// The pane may be a view or an MDI client, as both use the same ID.
void CFrameWnd::RecalcLayout(BOOL)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    CRect client;
    GetClientRect(&client);
    long bottom = client.bottom;
    if (CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR)) {
        if (bar->GetStyle() & WS_VISIBLE) {
            bar->MoveWindow(0, bottom - kStatusHeight, client.Width(), kStatusHeight);
            bottom -= kStatusHeight;
        }
    }
    // In a client area lower than the bar, bottom is negative, and the pane gets height 0 instead.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) pane->MoveWindow(0, 0, client.Width(), std::max(0L, bottom));
}

// Only the first line of the string is the status text: "Save the file\nSave" gives "Save the
// file".
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString s;
    AfxLoadString(nID, s);
    int nl = s.Find('\n');
    rMessage = nl >= 0 ? s.Left(nl) : s;
}

// Child frames have no bar, so the search climbs to the outermost frame and their messages appear
// there.
CWnd* CFrameWnd::GetMessageBar()
{
    CFrameWnd* top = this;
    while (CFrameWnd* up = top->GetParentFrame()) top = up;
    return top->GetDlgItem(AFX_IDW_STATUS_BAR);
}

// Null when there is no bar or it is of another class; SetMessageText then does nothing.
CStatusBar* CFrameWnd::GetStatusBar()
{
    return dynamic_cast<CStatusBar*>(GetMessageBar());
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    if (CStatusBar* bar = GetStatusBar()) bar->SetPaneText(0, lpszText ? lpszText : "", TRUE);
}

// ID 0 and the idle ID both show the idle text, with "Ready" when that string is not in the
// resources. Other IDs are looked up by the outermost frame, the one that has the bar.
void CFrameWnd::SetMessageText(UINT nID)
{
    CString text;
    if (nID == 0 || nID == AFX_IDS_IDLEMESSAGE) {
        if (!AfxLoadString(AFX_IDS_IDLEMESSAGE, text)) text = "Ready";
    } else {
        CFrameWnd* top = this;
        while (CFrameWnd* up = top->GetParentFrame()) top = up;
        top->GetMessageString(nID, text);
    }
    SetMessageText(text);
}

// The bar changes its visibility before the layout runs, because RecalcLayout reads WS_VISIBLE to
// decide whether to reserve room.
void CFrameWnd::ShowControlBar(CWnd* pBar, BOOL bShow, BOOL)
{
    if (!pBar) return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

// A command of -1 stands for the default, which is to show the window.
void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
}

// The view is filled before the frame is shown, so it first appears with its contents. The title
// comes last.
void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    CView* view = GetActiveView();
    if (!view)
        if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) view = dynamic_cast<CView*>(pane);
    // The view's first update may close the frame and so delete it; the copied handle tells
    // whether it is still there.
    const HWND self = m_hWnd;
    if (view) view->OnInitialUpdate();
    if (!ImplOf(self)) return;
    ActivateFrame(bMakeVisible ? -1 : SW_HIDE);
    OnUpdateFrameTitle(TRUE);
}

// A frame's title is set only when it changes: the title is brought up to date at every
// activation and document rename, mostly to the text it already has.
static void SetFrameTitle(CFrameWnd* frame, const CString& title)
{
    CWnd::Impl* impl = frame->GetImpl();
    if (impl && impl->text == title) return;
    frame->SetWindowText(title);
}

// With FWS_ADDTOTITLE the document's title follows the frame's: "Editor" and "a.txt" give "Editor
// - a.txt". If the frame has no title the document's stands alone, and without a titled document
// the frame's does.
void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    CDocument* doc = GetActiveDocument();
    if ((GetStyle() & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty()) {
        CString t = m_strTitle.IsEmpty() ? doc->GetTitle() : m_strTitle + " - " + doc->GetTitle();
        SetFrameTitle(this, t);
    } else
        SetFrameTitle(this, m_strTitle);
}

void CFrameWnd::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    OnUpdateFrameTitle(TRUE);
}

// Runs as a menu opens and asks the command route for the current state of each item.
void CFrameWnd::UpdateMenuPopup(CMenu* pPopup)
{
    if (!pPopup) return;
    const UINT n = pPopup->GetMenuItemCount();
    // An update handler may change the menu. The first test stops the loop from visiting items
    // appended meanwhile, the second from running past the end when items were removed.
    for (UINT i = 0; i < n && i < pPopup->GetMenuItemCount(); ++i) {
        UINT id = pPopup->GetMenuItemID(static_cast<int>(i));
        // Separators have ID 0 and submenus -1; neither is a command to ask about.
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = i;
        ui.m_pMenu = pPopup;
        // An item without a handler is greyed only while m_bAutoMenuEnable is set, and not from
        // 0xF000 up, where Windows keeps its system commands.
        ui.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
    }
}

void CFrameWnd::MenuSelect(UINT nID)
{
    SetMessageText(nID);
}

void CFrameWnd::MenuClosed()
{
    // The cast selects the overload that takes a string ID, not the one that takes text.
    SetMessageText(static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
}

// The order is the active view with its document, then this frame, then the application; the first
// to handle the command ends the search.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly)
{
    if (CView* v = GetActiveView())
        if (v->OnCmdMsg(nID, nCode, pExtra, probeOnly)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, probeOnly)) return TRUE;
    // Only the outermost frame passes commands on to the application object.
    if (!GetParentFrame())
        if (CWinApp* app = AfxGetApp()) return app->OnCmdMsg(nID, nCode, pExtra, probeOnly);
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// The frame goes with its window, so it must be allocated with new and not be used after
// DestroyWindow.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

LRESULT CFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: RecalcLayout(); return 0;
    case WM_INITMENUPOPUP: UpdateMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam))); return 0;
    case WM_MENUSELECT:
        // A high word of 0xFFFF with no menu handle is how Windows reports that the menu has
        // closed; otherwise the low word is the selected item.
        if (HIWORD(wParam) == 0xFFFF && lParam == 0)
            MenuClosed();
        else
            MenuSelect(LOWORD(wParam));
        return 0;
    case WM_SETMESSAGESTRING: SetMessageText(static_cast<UINT>(wParam)); return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// Three outcomes: the main window closes all documents and then itself; the last frame on an
// auto-delete document closes that document; any other frame loses only its window.
void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Closing the main window: every document is asked first; one "no" keeps it all open.
        if (!app->SaveAllModified()) return;
        // Closing the documents may destroy this frame as well, so only the copied handle is used
        // to find out.
        const HWND self = m_hWnd;
        app->CloseAllDocuments(FALSE);
        if (ImplOf(self)) DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    // CanCloseFrame agrees without asking when another frame still shows the document.
    if (doc && !doc->CanCloseFrame(this)) return;
    if (doc && doc->m_bAutoDelete) {
        bool otherFrame = false;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos) {
            CView* v = doc->GetNextView(pos);
            if (v && v->GetParentFrame() != this) otherFrame = true;
        }
        if (!otherFrame) {
            // This destroys the frame itself along with its view, so nothing may touch the frame's
            // members afterwards.
            doc->OnCloseDocument();
            return;
        }
    }
    // Reached when there is no document, when another frame still shows it, or when it does not
    // delete itself.
    DestroyWindow();
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR);
    if (!bar) {
        // A child frame has no bar of its own: the frame that owns the bar decides.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

// Toggles the bar. FALSE means this frame has no such bar, which OnViewStatusBar takes as the sign
// to try the frame around it.
BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CWnd* bar = GetDlgItem(static_cast<int>(nID));
    if (!bar) return FALSE;
    ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) ? FALSE : TRUE, FALSE);
    return TRUE;
}

void CFrameWnd::OnViewStatusBar()
{
    if (OnBarCheck(AFX_IDW_STATUS_BAR)) return;
    // The command reached a child frame first; the bar belongs to the frame around it.
    CFrameWnd* outer = GetParentFrame();
    if (outer && outer != this) outer->OnViewStatusBar();
}

// ---- CMDIFrameWnd -----------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade)
    ON_COMMAND(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile)
    ON_COMMAND(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowTile)
    ON_COMMAND(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange)
    ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + 0xFF, &CMDIFrameWnd::OnWindowActivate)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

// An MDI main frame holds a client window instead of a view, so the context is not used here. The
// pane ID lets the base RecalcLayout size it like a view.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    CRect r(0, 0, 0, 0);
    m_pMDIClient = CreateLayerControl("MDIClient", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, r, this,
                                      AFX_IDW_PANE_FIRST);
    return m_pMDIClient ? TRUE : FALSE;
}

CWnd* CMDIFrameWnd::GetMDIClient() const
{
    return (m_pMDIClient && ImplOf(m_pMDIClient)) ? m_pMDIClient : nullptr;
}

// Returns the child frames in the order the client keeps them. Windows being destroyed are left
// out, so that ChildDestroyed cannot choose the very window that is going.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const
{
    std::vector<CMDIChildWnd*> out;
    if (CWnd* client = GetMDIClient())
        for (CWnd* c : client->GetChildren())
            if (auto* f = dynamic_cast<CMDIChildWnd*>(c); f && !ImplOf(f)->destroying) out.push_back(f);
    return out;
}

// The recorded active window comes first; if it is gone or was never recorded, the last child in
// the list stands in. There is thus an active window whenever a child exists.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    CMDIChildWnd* active = nullptr;
    Impl* ai = ImplOf(m_hActiveChild);
    if (ai && !ai->destroying) active = dynamic_cast<CMDIChildWnd*>(ai->wrapper);
    if (!active) {
        auto kids = GetMDIChildren();
        if (!kids.empty()) active = kids.back();
    }
    if (pbMaximized) *pbMaximized = active && active->IsZoomed();
    return active;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    auto* child = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    if (!child || !child->m_hWnd) return;
    // The window that was active, if any: not the newest one, which may be the one opening now.
    Impl* ai = ImplOf(m_hActiveChild);
    CMDIChildWnd* old = ai && !ai->destroying ? dynamic_cast<CMDIChildWnd*>(ai->wrapper) : nullptr;
    // Recorded before any view is told, so that MDIGetActive called from OnActivateView already
    // returns the new window.
    m_hActiveChild = child->m_hWnd;
    NoteActivation(child->m_hWnd);
    // Activating the window that is already active sends no view notices and leaves the focus
    // alone; the presenters and the title are still brought up to date.
    if (old != child) {
        if (old && old->GetActiveView())
            old->GetActiveView()->OnActivateView(FALSE, child->GetActiveView(), old->GetActiveView());
        if (child->GetActiveView())
            child->GetActiveView()->OnActivateView(TRUE, child->GetActiveView(), old ? old->GetActiveView() : nullptr);
        MoveFocusIntoActiveChild(child);
    }
    ForEachPresenter([&](IPresenter* p) { p->FrameActivated(child); });
    OnUpdateFrameTitle(TRUE);
}

namespace {
// A document window gets back the focus it had last (or its view's first tab stop).
void GiveFocusBack(CMDIChildWnd* child)
{
    CWnd::Impl* ci = ImplOf(child->m_hWnd);
    CWnd* target = ci && ImplOf(ci->lastFocus) ? CWnd::FromHandle(ci->lastFocus) : nullptr;
    // The remembered control may have been moved elsewhere, disabled or hidden. The view's first
    // tab stop is tried next, then the view, then the frame.
    if (!target || !child->IsChild(target) || !target->IsWindowEnabled() || !target->IsWindowVisible()) {
        CView* view = child->GetActiveView();
        target = view ? view->GetNextDlgTabItem(nullptr) : nullptr;
        if (!target) target = view ? static_cast<CWnd*>(view) : static_cast<CWnd*>(child);
    }
    target->SetFocus();
}
}  // namespace

// Keys go to the active document window.
void CMDIFrameWnd::MoveFocusIntoActiveChild(CMDIChildWnd* child)
{
    CWnd* focus = CWnd::GetFocus();
    // Focus already inside the window stays put, so a control that was clicked to activate the
    // window keeps it.
    if (focus && (focus == child || child->IsChild(focus))) return;
    GiveFocusBack(child);
}

void CMDIFrameWnd::NoteActivation(HWND child)
{
    // Windows gone since are dropped on the way.
    std::erase_if(m_activations, [child](HWND h) { return h == child || !ImplOf(h) || ImplOf(h)->destroying; });
    // The list runs from the oldest activation to the newest, each window once: activating A in A,
    // B, C gives B, C, A. GetMDIChildrenInZOrder ranks windows by it.
    m_activations.push_back(child);
}

// Steps through the child list, not the activation order, and wraps round: with three windows and
// index 2 active, (2 + 1) % 3 gives 0. With fewer than two there is nowhere to go.
void CMDIFrameWnd::MDINext()
{
    auto kids = GetMDIChildren();
    if (kids.size() < 2) return;
    auto it = std::find(kids.begin(), kids.end(), MDIGetActive());
    size_t i = it == kids.end() ? 0 : static_cast<size_t>(it - kids.begin() + 1) % kids.size();
    MDIActivate(kids[i]);
}

// Bottom of the stack first, top last.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildrenInZOrder() const
{
    auto kids = GetMDIChildren();
    const auto rank = [this](CMDIChildWnd* f) {
        const auto at = std::find(m_activations.begin(), m_activations.end(), f->m_hWnd);
        return at == m_activations.end() ? -1L : static_cast<long>(at - m_activations.begin());
    };
    // Windows that were never activated rank -1 and go to the bottom, and the stable sort keeps
    // their child order. With children A, B, C and activations C, A the ranks are 1, -1, 0 and the
    // result is B, C, A.
    std::stable_sort(kids.begin(), kids.end(), [&](CMDIChildWnd* a, CMDIChildWnd* b) { return rank(a) < rank(b); });
    // The active window is on top even when it became active without MDIActivate (the newest).
    if (CMDIChildWnd* active = MDIGetActive()) {
        kids.erase(std::remove(kids.begin(), kids.end(), active), kids.end());
        kids.push_back(active);
    }
    return kids;
}

namespace {
// How far apart two overlapping document windows must lie for the title bar of the lower one to
// stay in view: the caption band with its frame, and a little air.
long CaptionStep(CMDIChildWnd* f)
{
    // A top inset of 23, for example, gives a step of 26.
    return platform_detail::NonClientInsets(f->GetStyle()).top + 3;
}

std::vector<CMDIChildWnd*> NotIconic(std::vector<CMDIChildWnd*> kids)
{
    // Minimised windows take no part in a cascade or a tiling; MDIIconArrange places them.
    kids.erase(std::remove_if(kids.begin(), kids.end(), [](CMDIChildWnd* f) { return f->IsIconic() != FALSE; }),
               kids.end());
    return kids;
}
}  // namespace

void CMDIFrameWnd::MDICascade()
{
    CRect area;
    if (CWnd* client = GetMDIClient()) client->GetClientRect(&area);
    // From the bottom of the stack to the top, each one a title bar lower and further right, so
    // no window covers the title of one below it; the active one ends on top, last. A cascade
    // longer than the area reaches beyond it, where the area scrolls.
    long offset = 0;
    for (CMDIChildWnd* f : NotIconic(GetMDIChildrenInZOrder())) {
        CRect r = f->GetImpl()->rect;
        long w = r.Width(), h = r.Height();
        // Windows that cannot be resized keep their size; the others take two thirds of the area.
        if (f->GetStyle() & WS_THICKFRAME) {
            // An area of 900 by 600 gives windows of 600 by 400; in a small area they stay at
            // least 100 wide and 80 high.
            w = std::max(100L, area.Width() * 2 / 3);
            h = std::max(80L, area.Height() * 2 / 3);
        }
        f->MoveWindow(offset, offset, w, h);
        offset += CaptionStep(f);
    }
    // The presenters are told once, after all the windows have moved.
    ForEachPresenter([&](IPresenter* p) { p->WindowChanged(this, PresenterChange::Layout); });
}

void CMDIFrameWnd::MDITile()
{
    const auto kids = NotIconic(GetMDIChildrenInZOrder());
    if (kids.empty()) return;
    CRect area;
    if (CWnd* client = GetMDIClient()) client->GetClientRect(&area);
    std::vector<CMDIChildWnd*> fixed, sizable;
    // Both groups keep the stack order, bottom first, which the overlapping grid below relies on.
    for (CMDIChildWnd* f : kids) ((f->GetStyle() & WS_THICKFRAME) ? sizable : fixed).push_back(f);
    // Windows of a fixed size keep it and go first, side by side in rows, a row ending where the
    // next window would stick out on the right. A little air between them keeps frames drawn a
    // pixel thicker than the layer's from touching.
    constexpr long kGap = 4;
    long x = 0, y = 0, rowHeight = 0, widest = 0, tallest = 0, step = 0;
    std::vector<CPoint> at;
    for (CMDIChildWnd* f : fixed) {
        const CRect r = f->GetImpl()->rect;
        const long w = r.Width(), h = r.Height();
        // The test for x > 0 keeps a window wider than the area from opening another row when it
        // is first in its own. In an area 500 wide, windows 200 wide go to 0 and 204; the third
        // would end at 608 and starts a new row.
        if (x > 0 && x + w > area.Width()) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        at.emplace_back(x, y);
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
        step = std::max(step, CaptionStep(f));
    }
    long fixedBottom = fixed.empty() ? 0 : y + rowHeight;
    // A single window that is too tall has nothing to overlap and stays at the top left.
    if (fixedBottom > area.Height() && fixed.size() > 1) {
        // They cannot all lie side by side: a grid over the whole area whose cells overlap, each
        // window lower than the ones below it in the stack by at least a title bar, so every
        // title bar stays in view and can be clicked to bring its window forward.
        const long n = static_cast<long>(fixed.size());
        // The smallest square that holds them all gives the columns: five windows need 3 columns,
        // and rounding up gives (5 + 2) / 3 = 2 rows.
        long cols = 1;
        while (cols * cols < n) ++cols;
        const long rows = (n + cols - 1) / cols;
        // Spreads the columns so that the last one ends at the right edge: area 500, widest 300
        // and 3 columns give 200 / 2 = 100, and the last runs from 200 to 500.
        const long dx = cols > 1 ? std::max(0L, (area.Width() - widest) / (cols - 1)) : 0;
        const bool besideOverlap = cols > 1 && dx < widest;
        const long stagger = besideOverlap ? step : 0;  // down by a title bar per column
        // Rows spread down to the bottom of the area, but never closer than the title bars of
        // the row above need.
        const long fill = rows > 1 ? (area.Height() - tallest - stagger * (cols - 1)) / (rows - 1) : 0;
        // Where columns overlap, a row must clear one title bar per column. With a step of 26, 3
        // columns, 2 rows, height 400 and tallest 300, fill is 400 - 300 - 52 = 48, but 3 * 26 =
        // 78 wins. The cap at tallest keeps rows from drifting apart in a large area.
        const long rowStep = std::max(besideOverlap ? step * cols : step, std::min(fill, tallest));
        for (long i = 0; i < n; ++i)
            at[static_cast<size_t>(i)] = CPoint((i % cols) * dx, (i / cols) * rowStep + (i % cols) * stagger);
        // The grid uses the whole area, so the resizable windows below find no rest and share the
        // whole area too.
        fixedBottom = area.Height();
    }
    for (size_t i = 0; i < fixed.size(); ++i) {
        const CRect r = fixed[i]->GetImpl()->rect;
        fixed[i]->MoveWindow(at[i].x, at[i].y, r.Width(), r.Height());
    }
    // The resizable ones share a grid of what is left below them (all of the area when nothing
    // is left). No window covers another while the area holds them.
    if (!sizable.empty()) {
        CRect rest = area;
        // What is left starts below the fixed windows; a strip lower than 80 is too small to
        // share, and the whole area is used instead.
        rest.top = std::min(area.bottom, fixedBottom);
        if (rest.Height() < 80) rest = area;
        const long n = static_cast<long>(sizable.size());
        long cols = 1;
        while (cols * cols < n) ++cols;
        const long rows = (n + cols - 1) / cols;
        // The division rounds down, so a few pixels may stay free on the right and at the bottom.
        // Five windows in 900 by 600 get cells of 300 by 300 in 3 columns and 2 rows, with the
        // last cell empty.
        const long cellW = std::max(1L, rest.Width() / cols), cellH = std::max(1L, rest.Height() / rows);
        for (long i = 0; i < n; ++i)
            sizable[static_cast<size_t>(i)]->MoveWindow(rest.left + (i % cols) * cellW, rest.top + (i / cols) * cellH,
                                                        cellW, cellH);
    }
    ForEachPresenter([&](IPresenter* p) { p->WindowChanged(this, PresenterChange::Layout); });
}

// Lines up the minimised windows along the bottom edge, each 160 by 24 with a gap of 4, so at x 0,
// 164, 328 and on in one row.
void CMDIFrameWnd::MDIIconArrange()
{
    CRect area;
    if (CWnd* client = GetMDIClient()) client->GetClientRect(&area);
    long x = 0;
    for (CMDIChildWnd* f : GetMDIChildren()) {
        if (!f->IsIconic()) continue;
        f->MoveWindow(x, area.bottom - 24, 160, 24);
        x += 164;
    }
    ForEachPresenter([&](IPresenter* p) { p->WindowChanged(this, PresenterChange::Layout); });
}

// Without a child the main frame answers for itself.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

// The active child goes first, with its view and document. A child has a parent frame and so does
// not ask the application; that is left to the base call here.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly)
{
    if (CMDIChildWnd* child = MDIGetActive())
        if (child->OnCmdMsg(nID, nCode, pExtra, probeOnly)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, probeOnly);
}

namespace {
// The work area grew: where windows lie above or left of it while it shows empty space on the
// far side, they come back by as much as that space allows, as a scrolled view does when its end
// moves nearer. Windows that all fit end with none out of view.
void BringWindowsBack(const std::vector<CMDIChildWnd*>& kids, const CRect& area, bool wider, bool taller)
{
    // The bounding box of the visible windows; hidden ones neither count nor move.
    CRect all;
    bool any = false;
    for (CMDIChildWnd* f : kids) {
        if (!f->IsWindowVisible()) continue;
        const CRect r = f->GetImpl()->rect;
        all = any ? CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                          std::max(all.bottom, r.bottom))
                  : r;
        any = true;
    }
    if (!any) return;
    // The shift is the free space beyond the far edge, limited to what lies out of view on the
    // near side. A box from -50 to 700 moves by 30 when the area ends at 730, and by 50, not 200,
    // when it ends at 900.
    const auto back = [](bool grew, long before, long after, long end) {
        return grew && before < 0 ? std::clamp(end - after, 0L, -before) : 0L;
    };
    const long dx = back(wider, all.left, all.right, area.right);
    const long dy = back(taller, all.top, all.bottom, area.bottom);
    if (dx == 0 && dy == 0) return;
    // All visible windows move by the same amount, so their arrangement is kept.
    for (CMDIChildWnd* f : kids) {
        if (!f->IsWindowVisible()) continue;
        const CRect r = f->GetImpl()->rect;
        f->MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height());
    }
}
}  // namespace

// Measures the client area on both sides of the base layout, because only growth may pull windows
// back; when it shrinks they stay where they are.
void CMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    CWnd* client = GetMDIClient();
    CRect before;
    if (client) client->GetClientRect(&before);
    CFrameWnd::RecalcLayout(bNotify);
    if (!client) return;
    CRect after;
    client->GetClientRect(&after);
    BringWindowsBack(GetMDIChildren(), after, after.Width() > before.Width(), after.Height() > before.Height());
}

// Called from the child's WM_DESTROY. It acts only when the active window goes, and not while the
// main frame itself is being destroyed, when choosing a successor would be pointless.
void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* child)
{
    Impl* self = ImplOf(m_hWnd);
    if (!self || self->destroying || !child || m_hActiveChild != child->m_hWnd) return;
    m_hActiveChild = nullptr;
    const auto kids = GetMDIChildren();  // the going window is no longer among them
    if (!kids.empty()) {
        // The successor is the last child in the list, not the one used most recently. Its view is
        // told of no predecessor, since that one is going.
        CMDIChildWnd* next = kids.back();
        m_hActiveChild = next->m_hWnd;
        NoteActivation(next->m_hWnd);
        if (CView* view = next->GetActiveView()) view->OnActivateView(TRUE, view, nullptr);
        MoveFocusIntoActiveChild(next);
        ForEachPresenter([&](IPresenter* p) { p->FrameActivated(next); });
    }
    // With no child left, the title falls back to the frame's own.
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
}

// Successive windows open at 0, 24, 48 and so on along the diagonal; each call uses up a step.
CPoint CMDIFrameWnd::NextChildPosition()
{
    // Each window a step further down and right than the one opened before it, so the title bars
    // stay in view.
    const long at = 24L * m_childrenPlaced++;
    return CPoint(at, at);
}

void CMDIFrameWnd::FitNewChild(CMDIChildWnd* child)
{
    // Only now, sized by its view, is it known whether the window reaches past the work area at
    // its step; then it goes to the top left and the steps start again from there (unless not even
    // that spot holds it: then it stays, and the area scrolls).
    CRect area;
    if (CWnd* client = GetMDIClient()) client->GetClientRect(&area);
    const CRect r = child->GetImpl()->rect;
    // In an area of 600 by 500, a window of 400 by 300 at (240, 240) ends at 640, past the right
    // edge, but would fit at the top, so it moves there.
    const bool pastArea = r.right > area.right || r.bottom > area.bottom;
    const bool fitsAtTop = r.Width() <= area.Width() && r.Height() <= area.Height();
    if (!pastArea || !fitsAtTop || r.TopLeft() == CPoint(0, 0)) return;
    child->MoveWindow(0, 0, r.Width(), r.Height());
    // This window now occupies step 0, so the next one opens at 24.
    m_childrenPlaced = 1;
}

// Rebuilds the window list at the end of the menu; with no windows the menu is left without a list
// or its separator.
void CMDIFrameWnd::UpdateWindowMenu(CMenu* popup)
{
    if (!popup) return;
    // Drop the list built the last time (and the separator before it), then list the windows.
    for (int i = static_cast<int>(popup->GetMenuItemCount()) - 1; i >= 0; --i) {
        UINT id = popup->GetMenuItemID(i);
        // A submenu reports -1, which as a UINT lies above the first child ID and has to be
        // excluded explicitly.
        if (id >= AFX_IDM_FIRST_MDICHILD && id != static_cast<UINT>(-1)) {
            popup->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
            // After the deletion, index i holds whatever followed the item. The separator goes
            // only if nothing follows, or another list entry does, so a separator in front of
            // other commands stays. The extra decrement skips the slot just removed.
            if (i > 0 && popup->GetMenuItemID(i - 1) == 0 &&
                (static_cast<UINT>(i) >= popup->GetMenuItemCount() ||
                 popup->GetMenuItemID(i) >= AFX_IDM_FIRST_MDICHILD))
                popup->DeleteMenu(static_cast<UINT>(i - 1), MF_BYPOSITION), --i;
        }
    }
    auto kids = GetMDIChildren();
    if (kids.empty()) return;
    popup->AppendMenu(MF_SEPARATOR);
    CMDIChildWnd* active = MDIGetActive();
    int n = 0;
    for (CMDIChildWnd* f : kids) {
        CString title, text;
        f->GetWindowText(title);
        // Gives "&1 a.txt", so the digit works as the menu key. The ID is the first child ID plus
        // the zero-based index, which OnWindowActivate turns back into a window.
        text.Format("&%d %s", n + 1, title.GetString());
        popup->AppendMenu(MF_STRING | (f == active ? MF_CHECKED : 0), AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(n),
                          text);
        ++n;
    }
}

void CMDIFrameWnd::OnWindowCascade()
{
    MDICascade();
}

void CMDIFrameWnd::OnWindowTile()
{
    MDITile();
}

void CMDIFrameWnd::OnWindowArrange()
{
    MDIIconArrange();
}

// The index refers to the same child order that UpdateWindowMenu listed; one past the end of the
// current list is ignored.
void CMDIFrameWnd::OnWindowActivate(UINT nID)
{
    auto kids = GetMDIChildren();
    size_t i = nID - AFX_IDM_FIRST_MDICHILD;
    if (i < kids.size()) MDIActivate(kids[i]);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!GetMDIChildren().empty());
}

// ---- CMDIChildWnd -----------------------------------------------------------------------------
CMDIChildWnd::CMDIChildWnd() = default;

// The real parent is the main frame's client window, not the frame passed in. If the parent is no
// MDI frame, the window becomes its direct child at (0, 0). The 400 by 300 size is only a start;
// the view may change it before FitNewChild checks it.
BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    auto* main = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    CWnd* client = main ? main->GetMDIClient() : pParentWnd;
    CRect r(main ? main->NextChildPosition() : CPoint(0, 0), CSize(400, 300));
    CString title;
    if (pContext && pContext->m_pCurrentDoc) title = pContext->m_pCurrentDoc->GetTitle();
    return Create(nullptr, title, dwDefaultStyle | WS_CHILD, r, client, 0, pContext);
}

// The main frame is two levels up, as the client window lies between them.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    CWnd* client = GetParent();
    return client ? dynamic_cast<CMDIFrameWnd*>(client->GetParent()) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::MDIMaximize()
{
    // A frame without a maximize box cannot be maximized.
    if (GetStyle() & WS_MAXIMIZEBOX) ShowWindow(SW_SHOWMAXIMIZED);
}

void CMDIChildWnd::MDIRestore()
{
    ShowWindow(SW_RESTORE);
}

// The position is checked once, just before the window is first shown, after InitialUpdateFrame
// has let the view set its size. Hiding neither activates the window nor uses up that first check.
void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (!m_bShownOnce && nCmdShow != SW_HIDE) {
        m_bShownOnce = true;
        if (CMDIFrameWnd* frame = GetMDIFrame()) frame->FitNewChild(this);
    }
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    // Activated after it is shown, because focus is given back only to a visible control.
    if (nCmdShow != SW_HIDE) MDIActivate();
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first, so the code below sees the state it leaves behind.
    const LRESULT result = CFrameWnd::DefWindowProc(message, wParam, lParam);
    if (message == WM_DESTROY)
        if (CMDIFrameWnd* frame = GetMDIFrame()) frame->ChildDestroyed(this);
    // Windows uses the low four bits of wParam for itself in this message, so they are masked off
    // before the command is compared.
    if (message == WM_SYSCOMMAND) {
        // A minimised window keeps the keys itself, not in the controls it no longer shows;
        // restored, it gives them back to the control that had them.
        const UINT command = static_cast<UINT>(wParam & 0xFFF0);
        CWnd* focus = CWnd::GetFocus();
        if (command == SC_MINIMIZE && focus && IsChild(focus))
            SetFocus();
        else if (command == SC_RESTORE && focus == this)
            GiveFocusBack(this);
    }
    return result;
}

// A child shows just the document's title. The main frame is refreshed too, because its title may
// include the same name.
void CMDIChildWnd::OnUpdateFrameTitle(BOOL)
{
    CView* v = GetActiveView();
    CDocument* doc = v ? v->GetDocument() : nullptr;
    SetFrameTitle(this, doc ? doc->GetTitle() : m_strTitle);
    if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameTitle(TRUE);
}

// ---- CDocTemplate -----------------------------------------------------------------------------
CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    LoadTemplate();
}

// The template does not own its documents. It clears their back pointers so that ~CDocument does
// not call a template that is gone.
CDocTemplate::~CDocTemplate()
{
    for (CDocument* d : m_docList) d->m_pDocTemplate = nullptr;
}

void CDocTemplate::LoadTemplate()
{
    AfxLoadString(m_nIDResource, m_strDocStrings);
}

// The index is the line number within the template's string resource, which is loaded again if it
// came up empty. A missing line and an empty one both return FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    if (m_strDocStrings.IsEmpty()) const_cast<CDocTemplate*>(this)->LoadTemplate();
    rString = Field(m_strDocStrings, static_cast<int>(index));
    return rString.IsEmpty() ? FALSE : TRUE;
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    return m_docList.empty() ? nullptr : PosOf(0);
}

// Works like CDocument::GetNextView, with the same index-based positions.
CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const
{
    size_t i = IndexOf(rPos);
    if (i >= m_docList.size()) {
        rPos = nullptr;
        return nullptr;
    }
    rPos = i + 1 < m_docList.size() ? PosOf(i + 1) : nullptr;
    return m_docList[i];
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

// Also called from ~CDocument, when the derived part is already gone, so it must use nothing but
// the back pointer.
void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
    if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

// The new document is listed with the template at once, and its destructor takes it off again. An
// object of the wrong class is deleted and null returned.
CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* obj = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(obj);
    if (!doc) {
        delete obj;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

// The context carries the view class and the document through LoadFrame and Create to
// OnCreateClient, where the view is made and attached.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    CCreateContext ctx;
    ctx.m_pNewViewClass = m_pViewClass;
    ctx.m_pCurrentDoc = pDoc;
    ctx.m_pNewDocTemplate = this;
    CObject* obj = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(obj);
    if (!frame) {
        delete obj;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, AfxGetMainWnd(), &ctx)) {
        // A frame whose window never came to be is not deleted by its window.
        if (!frame->m_hWnd) delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// The first refusal ends the round, and later documents are not asked. SaveModified may close
// documents, so the loop uses a copy and skips those no longer listed.
BOOL CDocTemplate::SaveAllModified()
{
    std::vector<CDocument*> docs = m_docList;
    for (CDocument* d : docs)
        if (std::find(m_docList.begin(), m_docList.end(), d) != m_docList.end() && !d->SaveModified()) return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing takes auto-delete documents off the live list, and one close may bring about
    // another; hence the copy and the search before each call.
    std::vector<CDocument*> docs = m_docList;
    for (CDocument* d : docs)
        if (std::find(m_docList.begin(), m_docList.end(), d) != m_docList.end()) d->OnCloseDocument();
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

// A null path makes a new document; otherwise the file is opened. Null is returned if the
// document, the frame or the loading fails.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc) return nullptr;
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;  // a failed frame must not take the document with it yet
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        delete doc;
        return nullptr;
    }
    // The calls below run overridable document code that may close the frame, so its handle is
    // kept for testing.
    const HWND frameHandle = frame->m_hWnd;
    if (!lpszPathName) {
        CString name;
        GetDocString(name, docName);
        // The title is set before OnNewDocument, which may therefore replace it.
        doc->SetTitle(name.IsEmpty() ? "Untitled" : name.GetString());
        if (!doc->OnNewDocument()) {
            if (ImplOf(frameHandle)) frame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            // The frame and view go, and the document with its last view.
            if (ImplOf(frameHandle)) frame->DestroyWindow();
            return nullptr;
        }
        // The path and the title taken from it are set only after loading has succeeded.
        doc->SetPathName(lpszPathName);
    }
    // The views are updated last, when the document already holds its data.
    if (ImplOf(frameHandle)) InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

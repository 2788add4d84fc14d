// The main frame: creation and placement, status bar, and the table of open module windows.
// The instrument link, the discovery and the clock families live in MainFrmLink.cpp,
// MainFrmDiscovery.cpp and MainFrmClock.cpp.
#include "editor/shell/MainFrm.h"

#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/EditorCatalog.h"

// Runs the editor windows of the main frame: which are open, which may be opened and which hear
// about changes. An open command finds a document template by name and keeps the returned document
// in a member pointer; the menu entry stays grey while that pointer is set, and the Clear methods
// null it when the document goes. The slot types stored here decide which editor a slot opens and
// which catalogue rows match it. Change messages enter through the message map and pass from Relay
// to RelayTo to SendToFirstView. The frame also restores its placement on creation and saves it on
// destruction.
int g_slotModuleType[kSlotCount] = {MODULE_NONE, MODULE_NONE, MODULE_NONE, MODULE_NONE};
// A slot number counted from 1, unlike the indexes into g_slotModuleType; 0 means no slot has been
// set.
int g_nav9Slot = 0;
BOOL g_nav9NewHardware = FALSE;

namespace {

const UINT kIndicators[] = {
    ID_SEPARATOR,  // message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

// Null when there is no application object or it is of another class; callers then keep the
// default placement and save nothing.
CMirvaneApp* MirvaneApp()
{
    return dynamic_cast<CMirvaneApp*>(AfxGetApp());
}

}  // namespace

// Both ends of a command range are included, so FIRST to FIRST + 12 covers thirteen preset
// commands. The slot commands must keep consecutive IDs, because the handlers turn an ID into a
// slot index by subtracting ID_OPEN_SLOT1.
IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_OPEN_RK950, &CMainFrame::OnOpenRK950)
    ON_COMMAND_RANGE(ID_OPEN_SLOT1, ID_OPEN_SLOT4, &CMainFrame::OnOpenModule)
    ON_COMMAND(ID_OPEN_NAV9_STATUS, &CMainFrame::OnOpenNAV9Status)
    ON_COMMAND(ID_OPEN_NAV9_SETUP, &CMainFrame::OnOpenNAV9Setup)
    ON_COMMAND(ID_OPEN_NAV9_VIDEO, &CMainFrame::OnOpenNAV9Video)
    ON_COMMAND(ID_OPEN_NAV9_GPI, &CMainFrame::OnOpenNAV9Gpi)
    ON_UPDATE_COMMAND_UI(ID_OPEN_RK950, &CMainFrame::OnUpdateOpenRK950)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OPEN_SLOT1, ID_OPEN_SLOT4, &CMainFrame::OnUpdateOpenModule)
    ON_UPDATE_COMMAND_UI(ID_OPEN_NAV9_STATUS, &CMainFrame::OnUpdateOpenNAV9Status)
    ON_UPDATE_COMMAND_UI(ID_OPEN_NAV9_SETUP, &CMainFrame::OnUpdateOpenNAV9Setup)
    ON_UPDATE_COMMAND_UI(ID_OPEN_NAV9_VIDEO, &CMainFrame::OnUpdateOpenNAV9Video)
    ON_UPDATE_COMMAND_UI(ID_OPEN_NAV9_GPI, &CMainFrame::OnUpdateOpenNAV9Gpi)
    ON_COMMAND(ID_RECALL_FACTORY_DEFAULT, &CMainFrame::OnRecallFactoryDefault)
    ON_COMMAND(ID_RECALL_POWER_ON_DEFAULT, &CMainFrame::OnRecallPowerOnDefault)
    ON_COMMAND(ID_RECALL_USER_DEFAULT, &CMainFrame::OnRecallUserDefault)
    ON_COMMAND_RANGE(ID_RECALL_PRESET_FIRST, ID_RECALL_PRESET_FIRST + 12, &CMainFrame::OnRecallPreset)
    ON_COMMAND(ID_SAVE_POWER_ON_DEFAULT, &CMainFrame::OnSavePowerOnDefault)
    ON_COMMAND_RANGE(ID_SAVE_PRESET_FIRST, ID_SAVE_PRESET_FIRST + 12, &CMainFrame::OnSavePreset)
    ON_COMMAND_RANGE(ID_RENAME_PRESET_FIRST, ID_RENAME_PRESET_FIRST + 12, &CMainFrame::OnRenamePreset)
    ON_COMMAND_RANGE(ID_DELETE_PRESET_FIRST, ID_DELETE_PRESET_FIRST + 12, &CMainFrame::OnDeletePreset)
    ON_UPDATE_COMMAND_UI(ID_RECALL_FACTORY_DEFAULT, &CMainFrame::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_RECALL_POWER_ON_DEFAULT, &CMainFrame::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_RECALL_USER_DEFAULT, &CMainFrame::OnUpdateRecallUserDefault)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RECALL_PRESET_FIRST, ID_RECALL_PRESET_FIRST + 12, &CMainFrame::OnUpdateRecallPreset)
    ON_UPDATE_COMMAND_UI(ID_SAVE_POWER_ON_DEFAULT, &CMainFrame::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SAVE_PRESET_FIRST, ID_SAVE_PRESET_FIRST + 12, &CMainFrame::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RENAME_PRESET_FIRST, ID_RENAME_PRESET_FIRST + 12, &CMainFrame::OnUpdateRenamePreset)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DELETE_PRESET_FIRST, ID_DELETE_PRESET_FIRST + 12, &CMainFrame::OnUpdateDeletePreset)
    ON_MESSAGE(WM_FRAME_RESET_CHANGED, &CMainFrame::OnFrameResetChanged)
    ON_MESSAGE(WM_SKN9_CLOCK_CHANGED, &CMainFrame::OnSKN9ClockChanged)
    ON_MESSAGE(WM_ZU9_CLOCK_CHANGED, &CMainFrame::OnZU9ClockChanged)
    ON_MESSAGE(WM_YJQB9_CLOCK_CHANGED, &CMainFrame::OnYJQB9ClockChanged)
    ON_MESSAGE(WM_YKUZ9_CLOCK_CHANGED, &CMainFrame::OnYKUZ9ClockChanged)
    ON_MESSAGE(WM_NAV9_CLOCK_CHANGED, &CMainFrame::OnNAV9ClockChanged)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // Index 0 is shown as "1 : ---": tables count from 0, labels from 1.
    for (int p = 0; p < kSlotCount; ++p) {
        m_slotLabel[p].Format("%d : ---", p + 1);
        g_slotModuleType[p] = MODULE_NONE;
    }
    // One main frame per process; the rest of what discovery fills starts from scratch too,
    // so an editor started again in the same process (tests) sees nothing of the last one.
    g_nav9Slot = 0;
    g_nav9NewHardware = FALSE;
    // Placeholder names, "PRESET 1" for index 0, with every entry marked as not existing.
    for (int i = 0; i < kPresetCount; ++i) {
        g_presetTable[i].name.Format("PRESET %d", i + 1);
        g_presetTable[i].exists = FALSE;
    }
}

CMainFrame::~CMainFrame()
{
    if (m_bConnected) m_socket.Close();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Child windows dragged outside the client area stay reachable.
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class must create the frame first, since the status bar needs a parent window.
    // Returning -1 here or below makes Windows abandon the creation.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0]))
        return -1;

    // These defaults stand when no application object is there to supply a saved rectangle.
    int left = CMirvaneApp::kDefaultWindowLeft, top = CMirvaneApp::kDefaultWindowTop;
    int width = CMirvaneApp::kDefaultWindowWidth, height = CMirvaneApp::kDefaultWindowHeight;
    if (CMirvaneApp* app = MirvaneApp()) app->GetSavedWindowRect(left, top, width, height);
    // A place on no screen (one that is no longer attached) would hide the window for good, and
    // it would be stored again at exit: the window opens at its default place instead.
    if (!(left < 0 && top < 0) && !AfxRectMeetsScreen(CRect(left, top, left + width, top + height))) {
        left = CMirvaneApp::kDefaultWindowLeft;
        top = CMirvaneApp::kDefaultWindowTop;
        width = CMirvaneApp::kDefaultWindowWidth;
        height = CMirvaneApp::kDefaultWindowHeight;
    }
    MoveWindow(left, top, width, height, TRUE);
    // Left and top both negative ask for a centred window, which is why such a pair skips the
    // screen test above. One negative value alone is an ordinary position: a monitor to the left
    // of the primary one has negative x. Centring comes after the move because it depends on the
    // final size.
    if (left < 0 && top < 0) CenterWindow();
    return 0;
}

void CMainFrame::OnDestroy()
{
    // The window handle is still valid while WM_DESTROY is handled, so the placement can be read
    // after the base call.
    CMDIFrameWnd::OnDestroy();
    WINDOWPLACEMENT wp;
    wp.length = sizeof wp;
    CRect rect;
    // A maximised or minimised window would report its current rectangle, not the one it returns
    // to, so the restored rectangle is taken instead. If that query fails, the current rectangle
    // is used.
    if ((IsZoomed() || IsIconic()) && GetWindowPlacement(&wp))
        rect = wp.rcNormalPosition;
    else
        GetWindowRect(&rect);
    // Stored as position and size, the form OnCreate reads back: left 100 and right 900 give width
    // 800.
    if (CMirvaneApp* app = MirvaneApp())
        app->SaveWindowRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// ---- module windows ------------------------------------------------------------------------

CDocument* CMainFrame::OpenDocumentByName(const CString& name, int slot)
{
    CWinApp* app = AfxGetApp();
    if (!app) return nullptr;
    POSITION pos = app->GetFirstDocTemplatePosition();
    // GetNextDocTemplate moves pos on before the template is tested, so the continue below cannot
    // repeat an entry. Names must match exactly, letter case included.
    while (pos) {
        CDocTemplate* tmpl = app->GetNextDocTemplate(pos);
        CString docName;
        if (!tmpl || !tmpl->GetDocString(docName, CDocTemplate::docName) || docName != name) continue;
        CString path;
        // The path is a label that carries the slot to the document: slot 2 and name "NAV9" give
        // "2 - NAV9". The RK950 belongs to no slot, so its label has no number.
        if (name == "RK950")
            path = "RK950";
        else
            path.Format("%d - %s", slot, name.GetString());
        return tmpl->OpenDocumentFile(path, TRUE);
    }
    // Null for an unknown name as well as for a failed open; callers store it, which leaves the
    // menu entry available.
    return nullptr;
}

void CMainFrame::OpenSlotDocument(int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kSlotCount) return;
    const EditorEntry* editor = FindSlotEditor(g_slotModuleType[slotIndex]);
    if (!editor) return;  // empty slot, a module without an editor, or the NAV9 slot
    // The index counts from 0 and the document's slot from 1. The pointer is set only once the
    // open has returned, so code that runs during the open doesn't find the new document here yet.
    m_pSlotDoc[slotIndex] = OpenDocumentByName(editor->documentName, slotIndex + 1);
    if (m_pSlotDoc[slotIndex]) {
        CString title;
        title.Format(editor->titleFormat, slotIndex + 1);
        // Set after the open, so it replaces the title the open gave the document.
        m_pSlotDoc[slotIndex]->SetTitle(title);
    }
}

// slotPointer refers to the frame's own member, so the assignment updates the table of open
// windows directly, with null after a failed open.
void CMainFrame::OpenFixedDocument(const char* name, int slot, CDocument*& slotPointer)
{
    slotPointer = OpenDocumentByName(name, slot);
    if (slotPointer) slotPointer->SetTitle(name);
}

void CMainFrame::OnOpenRK950()
{
    OpenFixedDocument("RK950", 0, m_pRK950Doc);
}
void CMainFrame::OnOpenModule(UINT nID)
{
    OpenSlotDocument(static_cast<int>(nID) - ID_OPEN_SLOT1);
}
// The four NAV9 windows share one slot but have separate templates and pointers, so each can be
// open independently of the others.
void CMainFrame::OnOpenNAV9Status()
{
    OpenFixedDocument("NAV9", g_nav9Slot, m_pNAV9Doc);
}
void CMainFrame::OnOpenNAV9Setup()
{
    OpenFixedDocument("NAV9 Setup", g_nav9Slot, m_pNAV9SetupDoc);
}
void CMainFrame::OnOpenNAV9Video()
{
    OpenFixedDocument("NAV9 Video Output", g_nav9Slot, m_pNAV9VideoDoc);
}
void CMainFrame::OnOpenNAV9Gpi()
{
    OpenFixedDocument("NAV9 GPI", g_nav9Slot, m_pNAV9GpiDoc);
}

void CMainFrame::OnUpdateOpenRK950(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pRK950Doc == nullptr);
}

void CMainFrame::OnUpdateOpenModule(CCmdUI* pCmdUI)
{
    int p = static_cast<int>(pCmdUI->m_nID) - ID_OPEN_SLOT1;
    // The bounds are tested first, so neither table is indexed with a bad p. An occupied slot
    // whose window is already open stays grey, which prevents a second document from overwriting
    // the pointer to the first.
    BOOL enable = p >= 0 && p < kSlotCount && g_slotModuleType[p] != MODULE_NONE && m_pSlotDoc[p] == nullptr;
    pCmdUI->Enable(enable);
}

void CMainFrame::OnUpdateOpenNAV9Status(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pNAV9Doc == nullptr);
}
void CMainFrame::OnUpdateOpenNAV9Setup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pNAV9SetupDoc == nullptr);
}
void CMainFrame::OnUpdateOpenNAV9Video(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pNAV9VideoDoc == nullptr);
}
void CMainFrame::OnUpdateOpenNAV9Gpi(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pNAV9GpiDoc == nullptr);
}

void CMainFrame::ClearSlotDocument(int slotIndex)
{
    // Documents pass their slot minus one; a document that never learnt a slot passes -1.
    if (slotIndex < 0 || slotIndex >= kSlotCount) return;
    // Only the reference is dropped; the document is not deleted here. The null makes the slot's
    // menu entry available again.
    if (m_pSlotDoc[slotIndex]) m_pSlotDoc[slotIndex] = nullptr;
}

void CMainFrame::ClearRK950Document()
{
    m_pRK950Doc = nullptr;
}
void CMainFrame::ClearNAV9Document()
{
    m_pNAV9Doc = nullptr;
}
void CMainFrame::ClearNAV9SetupDocument()
{
    m_pNAV9SetupDoc = nullptr;
}
void CMainFrame::ClearNAV9VideoDocument()
{
    m_pNAV9VideoDoc = nullptr;
}
void CMainFrame::ClearNAV9GpiDocument()
{
    m_pNAV9GpiDoc = nullptr;
}

// Closes and reopens what is open, so that each document is built afresh: the RK950, then the
// slots in order, then the NAV9 windows. Windows that were closed stay closed.
void CMainFrame::ReopenOpenDocuments()
{
    // The modified flags go first, so closing asks nothing; closing runs the destructors,
    // which clear the pointers before each open sets them anew.
    if (m_pRK950Doc) {
        m_pRK950Doc->SetModifiedFlag(FALSE);
        m_pRK950Doc->OnCloseDocument();
        OnOpenRK950();
    }
    for (int p = 0; p < kSlotCount; ++p) {
        if (!m_pSlotDoc[p]) continue;
        m_pSlotDoc[p]->SetModifiedFlag(FALSE);
        m_pSlotDoc[p]->OnCloseDocument();
        // Uses the slot's present type, not the one the closed window was opened for. If the slot
        // has no editor now, its window stays closed.
        OpenSlotDocument(p);
    }
    // Pairs each NAV9 pointer with the command that opens it, so one loop handles all four; a
    // further NAV9 window needs a row here to be reopened.
    struct Nav9Window {
        CDocument* CMainFrame::*doc;
        void (CMainFrame::*open)();
    };
    const Nav9Window nav9[] = {
        {&CMainFrame::m_pNAV9Doc, &CMainFrame::OnOpenNAV9Status},
        {&CMainFrame::m_pNAV9SetupDoc, &CMainFrame::OnOpenNAV9Setup},
        {&CMainFrame::m_pNAV9VideoDoc, &CMainFrame::OnOpenNAV9Video},
        {&CMainFrame::m_pNAV9GpiDoc, &CMainFrame::OnOpenNAV9Gpi},
    };
    for (const Nav9Window& w : nav9) {
        // A local copy, because closing clears the member; after OnCloseDocument the copy must not
        // be used either.
        CDocument* doc = this->*w.doc;
        if (!doc) continue;
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
        (this->*w.open)();
    }
}

// ---- relay of change notifications -------------------------------------------------------

void CMainFrame::SendToFirstView(CDocument* doc, const CRuntimeClass* viewClass, UINT message, WPARAM wParam)
{
    // A null document is the normal case of a window that isn't open, and the message is simply
    // dropped.
    if (!doc || !viewClass) return;
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    // Only the first view is considered, and only if it is of the expected class, since another
    // class could give the message number a different meaning. SendMessage returns after the view
    // has handled it, so relays run strictly one after another.
    if (view && view->IsKindOf(viewClass)) view->SendMessage(message, wParam, 0);
}

void CMainFrame::RelayTo(const EditorEntry& row, CDocument* doc, UINT received, WPARAM wParam)
{
    const CRuntimeClass* viewClass = row.viewClass();
    switch (row.relay) {
    case RelayRule::None: break;
    case RelayRule::FrameReset:
        if (received == WM_FRAME_RESET_CHANGED) SendToFirstView(doc, viewClass, received, wParam);
        break;
    // Whatever arrived is delivered as a frame reset, with wParam unchanged: a ZU9 clock change
    // reaches such a view as WM_FRAME_RESET_CHANGED.
    case RelayRule::AnyAsFrameReset: SendToFirstView(doc, viewClass, WM_FRAME_RESET_CHANGED, wParam); break;
    case RelayRule::PeerClocks:
        // Leaves out frame resets and the module's own clock message. A row whose ownClockMessage
        // is WM_SKN9_CLOCK_CHANGED gets the ZU9 message but not the SKN9 one, so a module's change
        // isn't sent back to its own kind.
        if (received != WM_FRAME_RESET_CHANGED && received != row.ownClockMessage)
            SendToFirstView(doc, viewClass, received, wParam);
        break;
    }
}

void CMainFrame::Relay(UINT received, WPARAM wParam)
{
    // The windows of no module (the mainframe) first, then each slot's windows in slot order.
    for (const EditorEntry& row : EditorCatalog()) {
        if (row.moduleType == MODULE_NONE && row.openDocument) RelayTo(row, this->*row.openDocument, received, wParam);
    }
    for (int p = 0; p < kSlotCount; ++p) {
        // Without this test an empty slot would match the MODULE_NONE rows, and the mainframe
        // windows would get the message again for each empty slot.
        if (g_slotModuleType[p] == MODULE_NONE) continue;
        for (const EditorEntry& row : EditorCatalog()) {
            if (row.moduleType != g_slotModuleType[p]) continue;
            // A module may have several rows, one per window. A row with its own document pointer
            // uses that; the others use the document of slot p.
            RelayTo(row, row.openDocument ? this->*row.openDocument : m_pSlotDoc[p], received, wParam);
        }
    }
}

// This and the clock handlers below differ only in the message they name; RelayTo needs it to
// apply each row's rule. wParam passes through untouched and lParam is dropped.
LRESULT CMainFrame::OnFrameResetChanged(WPARAM wParam, LPARAM)
{
    Relay(WM_FRAME_RESET_CHANGED, wParam);
    return 0;
}
LRESULT CMainFrame::OnSKN9ClockChanged(WPARAM wParam, LPARAM)
{
    Relay(WM_SKN9_CLOCK_CHANGED, wParam);
    return 0;
}
LRESULT CMainFrame::OnZU9ClockChanged(WPARAM wParam, LPARAM)
{
    Relay(WM_ZU9_CLOCK_CHANGED, wParam);
    return 0;
}
LRESULT CMainFrame::OnYJQB9ClockChanged(WPARAM wParam, LPARAM)
{
    Relay(WM_YJQB9_CLOCK_CHANGED, wParam);
    return 0;
}
LRESULT CMainFrame::OnYKUZ9ClockChanged(WPARAM wParam, LPARAM)
{
    Relay(WM_YKUZ9_CLOCK_CHANGED, wParam);
    return 0;
}
LRESULT CMainFrame::OnNAV9ClockChanged(WPARAM wParam, LPARAM)
{
    Relay(WM_NAV9_CLOCK_CHANGED, wParam);
    return 0;
}

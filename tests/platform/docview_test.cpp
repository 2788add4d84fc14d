// Documents, views, MDI frames, menus and the application's start and end.
#include "fixture.h"

namespace {
constexpr UINT IDR_MAIN = 6128;
constexpr UINT IDR_MODULE = 6130;
constexpr UINT IDD_FORM = 6130;  // the same number names the template string, the form and the menu
constexpr UINT ID_OPEN = 32776;
constexpr UINT ID_EXTRA_FIRST = 33000;
constexpr int IDC_OK = 1121;

// The framework creates documents and views through their runtime classes, without arguments, so
// they reach the running test's trace through this pointer. Their destructors write to it as well,
// so it must stay set until the last of them is gone.
Trace* g_trace = nullptr;
bool g_openSucceeds = true;
// What SaveModified answers for a modified document, in place of a user's reply; false keeps the
// document open.
bool g_saveAnswer = true;
CSize g_frameSize;  // set: the size a document window takes when its view is first updated
int g_docs = 0;

class CModDoc : public CDocument {
    DECLARE_DYNCREATE(CModDoc)
public:
    CModDoc() { ++g_docs; }
    ~CModDoc() override
    {
        --g_docs;
        (*g_trace)("~doc");
    }
    // The "+view" suffix records whether a view was already attached at this moment, which is how
    // the tests pin down that frame and view are created before the document is opened.
    BOOL OnOpenDocument(LPCTSTR path) override
    {
        (*g_trace)(std::string("open(") + path + ")" + (GetFirstViewPosition() ? "+view" : ""));
        return g_openSucceeds;
    }
    // Traces "ask" for unmodified documents as well, so the trace shows each document that was
    // consulted and not just those with changes.
    BOOL SaveModified() override
    {
        (*g_trace)("ask");
        return IsModified() ? g_saveAnswer : TRUE;
    }
};
IMPLEMENT_DYNCREATE(CModDoc, CDocument)

class CModView : public CFormView {
    DECLARE_DYNCREATE(CModView)
public:
    CModView() : CFormView(IDD_FORM) {}
    ~CModView() override { (*g_trace)("~view"); }
    BOOL Create(LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& r, CWnd* parent, UINT id,
                CCreateContext* ctx) override
    {
        BOOL ok = CFormView::Create(cls, name, style, r, parent, id, ctx);
        // A fixed-size frame: no thick frame, no maximize box, changed after creation.
        GetParentFrame()->ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
        return ok;
    }
    // The base call brings OnUpdate with hint 0, hence "init update0" in the trace.
    // ResizeParentToFit then sizes the frame to the form, growing or shrinking it, and g_frameSize
    // is applied last so that it overrides that fit. A width of 0 leaves the fitted size alone.
    void OnInitialUpdate() override
    {
        (*g_trace)("init");
        CFormView::OnInitialUpdate();
        GetParentFrame()->RecalcLayout();
        ResizeParentToFit(FALSE);
        if (g_frameSize.cx) GetParentFrame()->SetWindowPos(nullptr, 0, 0, g_frameSize.cx, g_frameSize.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
    void OnUpdate(CView*, LPARAM hint, CObject*) override { (*g_trace)("update" + std::to_string(hint)); }
    // Closing goes through the parent frame, so the document is asked as it is when the user
    // closes the window. SendMessage returns after the close has been handled, and the view may be
    // deleted by then, so nothing after it may use this object.
    afx_msg void OnOK() { GetParent()->SendMessage(WM_CLOSE); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CModView, CFormView)
BEGIN_MESSAGE_MAP(CModView, CFormView)
    ON_BN_CLICKED(IDC_OK, &CModView::OnOK)
END_MESSAGE_MAP()

class CMainFrm : public CMDIFrameWnd {
public:
    CStatusBar m_bar;
    bool m_docOpen = false;
    std::vector<UINT> m_extra;
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
        // ID_SEPARATOR makes pane 0 the message area where menu prompts appear, so the CAPS
        // indicator is pane 1. The count passed to SetIndicators must match this array.
        static const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        if (!m_bar.Create(this) || !m_bar.SetIndicators(ids, 4)) return -1;
        return 0;
    }
    afx_msg void OnDestroy()
    {
        (*g_trace)("frame-destroy");
        CMDIFrameWnd::OnDestroy();
    }
    afx_msg void OnOpen() { (*g_trace)("cmd-open"); }
    afx_msg void OnUpdateOpen(CCmdUI* ui) { ui->Enable(!m_docOpen); }
    afx_msg void OnExtra(UINT id) { (*g_trace)("extra" + std::to_string(id - ID_EXTRA_FIRST)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainFrm, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_OPEN, &CMainFrm::OnOpen)
    ON_UPDATE_COMMAND_UI(ID_OPEN, &CMainFrm::OnUpdateOpen)
    ON_COMMAND_RANGE(ID_EXTRA_FIRST, ID_EXTRA_FIRST + 20, &CMainFrm::OnExtra)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CMainFrm* m_frame = nullptr;
    // Strings, menu and form are registered before the template and the frame that refer to them
    // by number. m_pMainWnd is set only after LoadFrame has succeeded, and FALSE reports a failed
    // start.
    BOOL InitInstance() override
    {
        // Fields are split at line breaks. The second field of the IDR_MODULE text is the document
        // name, "KU9", and the part of the ID_OPEN text before the break is the status bar prompt.
        AfxRegisterStrings({{AFX_IDS_APP_TITLE, "Test Suite App"},
                            {IDR_MAIN, "Main\n\nMain.Document"},
                            {IDR_MODULE, "\nKU9\nKU9 Parameters"},
                            {ID_OPEN, "Opens a document.\nOpen"}});
        // Tests find popups and items by position: File is 0 and Window is 2, and the list of open
        // windows is added behind Cascade. Moving an entry here changes what they reach.
        AfxRegisterMenu(
            IDR_MAIN, {MenuPopup("&File", {MenuItem("Open", ID_OPEN), MenuSeparator(), MenuItem("E&xit", ID_APP_EXIT)}),
                       MenuPopup("&View", {MenuItem("&Status Bar", ID_VIEW_STATUS_BAR)}),
                       MenuPopup("&Window", {MenuItem("&Cascade", ID_WINDOW_CASCADE)})});
        DialogTemplate form;
        form.id = IDD_FORM;
        form.cx = 100;
        form.cy = 40;
        form.style = WS_CHILD;
        // The order of the controls is the tab order, so control 1000 gets the focus in a new
        // window.
        form.items = {Ctl(WC_EDIT, 1000, WS_TABSTOP), Ctl(WC_BUTTON, IDC_OK, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK")};
        AfxRegisterDialogTemplate(form);
        AddDocTemplate(new CMultiDocTemplate(IDR_MODULE, RUNTIME_CLASS(CModDoc), RUNTIME_CLASS(CMDIChildWnd),
                                             RUNTIME_CLASS(CModView)));
        m_frame = new CMainFrm;
        if (!m_frame->LoadFrame(IDR_MAIN)) return FALSE;
        m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
        return TRUE;
    }
    int ExitInstance() override
    {
        (*g_trace)("exit");
        return 0;
    }
    // Returns null when OnOpenDocument refuses. The path need not name a file, as CModDoc only
    // traces it.
    CDocument* Open(const char* path)
    {
        POSITION p = GetFirstDocTemplatePosition();
        return GetNextDocTemplate(p)->OpenDocumentFile(path);
    }
};

class DocViewTest : public PlatformTest {
protected:
    // The globals outlive each test, so they are set back here, before the app starts and could
    // create documents.
    DocViewTest()
    {
        g_trace = &trace;
        g_openSucceeds = true;
        g_saveAnswer = true;
        g_frameSize = CSize(0, 0);
        EXPECT_TRUE(drv.StartApp(app));
    }
    ~DocViewTest() override
    {
        // A test may already have closed the main window, in which case there is nothing left to
        // end. Otherwise the remaining documents go during EndApp, which is why g_trace is cleared
        // only afterwards.
        if (!drv.MainWindowGone(app)) drv.EndApp(app);
        EXPECT_EQ(g_docs, 0);
        g_trace = nullptr;
    }
    Trace trace;
    CTestApp app;
};

TEST_F(DocViewTest, OpeningCallsTheDocumentBeforeTheViewsInitialUpdate)
{
    CDocument* doc = app.Open("1 - KU9");
    ASSERT_NE(doc, nullptr);
    // take() also empties the trace, so each check sees only what happened since the one before.
    EXPECT_EQ(trace.take(), "open(1 - KU9)+view init update0");
    CString name;
    POSITION p = app.GetFirstDocTemplatePosition();
    app.GetNextDocTemplate(p)->GetDocString(name, CDocTemplate::docName);
    EXPECT_EQ(std::string(name), "KU9");

    POSITION vp = doc->GetFirstViewPosition();
    auto* view = static_cast<CFormView*>(doc->GetNextView(vp));
    CFrameWnd* frame = view->GetParentFrame();
    EXPECT_EQ(frame->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
    CRect client;
    frame->GetClientRect(&client);
    // The outcome of ResizeParentToFit: the client area is exactly the form, with no room left
    // over.
    EXPECT_EQ(client.Size(), view->GetTemplateSize());
    static_cast<CMDIChildWnd*>(frame)->MDIMaximize();
    EXPECT_FALSE(frame->IsZoomed());
    doc->SetTitle("KU9[1]");
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(std::string(title), "KU9[1]");
}

TEST_F(DocViewTest, AFailedOpenRemovesFrameViewAndDocument)
{
    g_openSucceeds = false;
    EXPECT_EQ(app.Open("2 - KU9"), nullptr);
    // There is no "init": the open is abandoned before the initial update, and the view goes
    // before its document.
    EXPECT_EQ(trace.take(), "open(2 - KU9)+view ~view ~doc");
    EXPECT_TRUE(app.m_frame->GetMDIChildren().empty());
}

TEST_F(DocViewTest, ClosingAFrameAsksItsDocumentAndNoKeepsItOpen)
{
    CDocument* doc = app.Open("1 - KU9");
    POSITION vp = doc->GetFirstViewPosition();
    CView* view = doc->GetNextView(vp);
    doc->SetModifiedFlag(TRUE);
    trace.take();
    g_saveAnswer = false;
    drv.Click(view->GetDlgItem(IDC_OK));
    EXPECT_EQ(trace.take(), "ask");
    EXPECT_EQ(app.m_frame->GetMDIChildren().size(), 1u);
    g_saveAnswer = true;
    drv.Click(view->GetDlgItem(IDC_OK));
    EXPECT_EQ(trace.take(), "ask ~view ~doc");
}

TEST_F(DocViewTest, ClosingTheMainWindowAsksEveryDocumentThenEndsTheLoop)
{
    CDocument* a = app.Open("1 - KU9");
    app.Open("2 - KU9");
    a->SetModifiedFlag(TRUE);
    trace.take();
    g_saveAnswer = false;
    drv.CloseWindow(app.m_frame);
    // One "ask" though two documents are open: the refusal of the first ends the round before the
    // second is asked.
    EXPECT_EQ(trace.take(), "ask");
    EXPECT_FALSE(drv.MainWindowGone(app));
    g_saveAnswer = true;
    drv.Command(ID_APP_EXIT);
    // Both are asked before the first is destroyed, so no document is lost while another may still
    // refuse.
    EXPECT_EQ(trace.take(), "ask ask ~view ~doc ~view ~doc frame-destroy");
    EXPECT_TRUE(drv.MainWindowGone(app));
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    // Destroying the main window ended the loop; the exit still runs.
    EXPECT_EQ(drv.RunLoop(app), 0);
    EXPECT_EQ(trace.take(), "exit");
}

TEST_F(DocViewTest, MenuUpdateHandlersPromptsAndCommandsAddedAtRunTime)
{
    EXPECT_TRUE(drv.IsCommandEnabled(ID_OPEN));
    app.m_frame->m_docOpen = true;
    EXPECT_FALSE(drv.IsCommandEnabled(ID_OPEN));
    // With no handler set, the refused command is only recorded in Failures(). The record is
    // cleared before the handler is put back, so that later failures fail the test again.
    drv.SetFailureHandler(nullptr);
    drv.Command(ID_OPEN);  // disabled: nothing happens
    EXPECT_EQ(trace.take(), "");
    EXPECT_EQ(drv.Failures().size(), 1u);
    drv.ClearFailures();
    drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });

    CStatusBar& bar = app.m_frame->m_bar;
    EXPECT_EQ(std::string(bar.GetPaneText(1)), "CAP");
    drv.HoverMenuItem(ID_OPEN);
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "Opens a document.");
    drv.CloseMenu();
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "Ready");

    CMenu* file = app.m_frame->GetMenu()->GetSubMenu(0);
    // Position 1 lies between Open and the separator. The message map already covers the whole
    // number range, so an item added at run time needs no map entry of its own.
    file->InsertMenu(1, MF_BYPOSITION | MF_STRING, ID_EXTRA_FIRST + 3, "Extra");
    drv.Command(ID_EXTRA_FIRST + 3);
    EXPECT_EQ(trace.take(), "extra3");

    EXPECT_TRUE(drv.IsCommandChecked(ID_VIEW_STATUS_BAR));
    drv.Command(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(drv.IsCommandChecked(ID_VIEW_STATUS_BAR));

    // With a child window active the item still belongs to the main frame's bar.
    app.m_frame->m_docOpen = false;
    app.Open("1 - KU9");
    EXPECT_TRUE(drv.IsCommandEnabled(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(drv.IsCommandChecked(ID_VIEW_STATUS_BAR));
    drv.Command(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(drv.IsCommandChecked(ID_VIEW_STATUS_BAR));
}

TEST_F(DocViewTest, KeyboardFocusFollowsTheActiveDocumentWindow)
{
    auto viewOf = [](CDocument* doc) {
        POSITION vp = doc->GetFirstViewPosition();
        return static_cast<CFormView*>(doc->GetNextView(vp));
    };
    // The first window opened takes the keys at its first tab stop too.
    CFormView* first = viewOf(app.Open("1 - KU9"));
    EXPECT_EQ(CWnd::GetFocus(), first->GetDlgItem(1000));
    // Focus is moved off the first tab stop so that the last check can tell a restored focus from
    // a fresh start.
    drv.SetFocus(first->GetDlgItem(IDC_OK));
    CFormView* second = viewOf(app.Open("2 - KU9"));
    // The new window takes the keys at its first tab stop, not the window behind it.
    EXPECT_EQ(CWnd::GetFocus(), second->GetDlgItem(1000));
    // Going back gives the first window its own focus again.
    static_cast<CMDIChildWnd*>(first->GetParentFrame())->MDIActivate();
    EXPECT_EQ(CWnd::GetFocus(), first->GetDlgItem(IDC_OK));
}

TEST_F(DocViewTest, UpdateAllViewsReachesEveryOtherViewSynchronously)
{
    CDocument* doc = app.Open("1 - KU9");
    trace.take();
    // A null sender reaches every view; naming a view as the sender leaves that one out, so the
    // call with 8 adds nothing to the trace.
    doc->UpdateAllViews(nullptr, 7);
    POSITION vp = doc->GetFirstViewPosition();
    CView* only = doc->GetNextView(vp);
    doc->UpdateAllViews(only, 8);
    EXPECT_EQ(trace.take(), "update7");
    EXPECT_EQ(std::string(AfxGetApp()->GetTitle()), "Test Suite App");
}
}  // namespace

namespace {
TEST_F(DocViewTest, MaximisingKeepsTheRestoredRectangleAndTheWindowMenuListsTheWindows)
{
    // MoveWindow takes a width and a height, so the rectangle is 10, 20 to 710, 520. It must
    // survive in rcNormalPosition while GetWindowRect gives the whole screen.
    app.m_frame->MoveWindow(10, 20, 700, 500);
    app.m_frame->ShowWindow(SW_SHOWMAXIMIZED);
    CRect r;
    app.m_frame->GetWindowRect(&r);
    EXPECT_EQ(r, AfxGetScreenRect());
    WINDOWPLACEMENT wp;
    app.m_frame->GetWindowPlacement(&wp);
    EXPECT_EQ(CRect(wp.rcNormalPosition), CRect(10, 20, 710, 520));
    app.m_frame->ShowWindow(SW_RESTORE);
    app.m_frame->GetWindowRect(&r);
    EXPECT_EQ(r, CRect(10, 20, 710, 520));

    app.Open("1 - KU9")->SetTitle("KU9[1]");
    app.Open("2 - KU9")->SetTitle("KU9[2]");
    CMenu* window = app.m_frame->GetMenu()->GetSubMenu(2);
    drv.OpenPopup(window);
    drv.OpenPopup(window);  // opening again does not list the windows twice
    // Cascade, a separator and the two windows make 4 entries; index 3 is the second window, which
    // is checked because it is the active one.
    ASSERT_EQ(window->GetMenuItemCount(), 4u);
    CString s;
    window->GetMenuString(3, s, MF_BYPOSITION);
    EXPECT_EQ(std::string(s), "&2 KU9[2]");
    EXPECT_EQ(window->GetMenuState(3, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    drv.Command(AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(app.m_frame->MDIGetActive(), app.m_frame->GetMDIChildren()[0]);
}
}  // namespace

namespace {
TEST_F(DocViewTest, MainTitleNamesTheActiveDocumentWindowAndStandsAloneWithNone)
{
    auto title = [&] {
        CString t;
        app.m_frame->GetWindowText(t);
        return std::string(t);
    };
    const std::string alone = title();
    CDocument* first = app.Open("1 - KU9");
    first->SetTitle("KU9[1]");
    CDocument* second = app.Open("2 - KU9");
    second->SetTitle("KU9[2]");
    EXPECT_EQ(title(), alone + " - KU9[2]");
    auto frameOf = [](CDocument* doc) {
        POSITION vp = doc->GetFirstViewPosition();
        return static_cast<CMDIChildWnd*>(doc->GetNextView(vp)->GetParentFrame());
    };
    frameOf(first)->MDIActivate();
    EXPECT_EQ(title(), alone + " - KU9[1]");
    // Closing the active window makes the other one active, and the title follows it.
    drv.CloseWindow(frameOf(first));
    EXPECT_EQ(app.m_frame->MDIGetActive(), frameOf(second));
    EXPECT_EQ(title(), alone + " - KU9[2]");
    drv.CloseWindow(frameOf(second));
    EXPECT_EQ(title(), alone);
}
}  // namespace

namespace {
// Window > Tile and Cascade: windows of a fixed size keep it, and every window stays inside the
// main window's client area; tiled, none covers another.
TEST_F(DocViewTest, TileAndCascadeKeepFixedSizesAndPlaceEveryWindowWhereItFits)
{
    app.m_frame->MoveWindow(0, 0, 800, 560);
    std::vector<CMDIChildWnd*> frames;
    const CSize fixed[] = {{420, 300}, {0, 0}, {330, 220}};  // 0 x 0: a resizable window
    for (int i = 0; i < 3; ++i) {
        CDocument* doc = app.Open("1 - KU9");
        POSITION vp = doc->GetFirstViewPosition();
        auto* f = static_cast<CMDIChildWnd*>(doc->GetNextView(vp)->GetParentFrame());
        if (fixed[i].cx) {
            f->ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
            f->MoveWindow(0, 0, fixed[i].cx, fixed[i].cy);
        } else {
            // CModView::Create removed the thick frame, so it is put back for the one window whose
            // size Tile and Cascade may change.
            f->ModifyStyle(0, WS_THICKFRAME);
        }
        frames.push_back(f);
    }
    CRect area;
    app.m_frame->GetMDIClient()->GetClientRect(&area);
    auto rectOf = [](CMDIChildWnd* f) {
        CRect r;
        f->GetWindowRect(&r);
        f->GetParent()->ScreenToClient(&r);
        return r;
    };
    for (UINT command : {ID_WINDOW_TILE_HORZ, ID_WINDOW_CASCADE}) {
        SCOPED_TRACE(command);
        drv.Command(command);
        for (int i = 0; i < 3; ++i) {
            const CRect r = rectOf(frames[static_cast<size_t>(i)]);
            if (fixed[i].cx) EXPECT_EQ(r.Size(), fixed[i]) << i;
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= area.right && r.bottom <= area.bottom) << i;
            // Overlap is checked for tiling only, as cascaded windows cover one another by design.
            // Starting at i + 1 takes each pair once.
            for (int j = i + 1; j < 3 && command == ID_WINDOW_TILE_HORZ; ++j) {
                const CRect o = rectOf(frames[static_cast<size_t>(j)]);
                const bool overlap = r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
                EXPECT_FALSE(overlap) << i << " and " << j;
            }
        }
    }
}

// A new window opens a step below and right of the one opened before it, also when others have
// closed meanwhile: closing each window and opening it again, as a preset recall does, must not
// pile them up in one spot. One that would reach past the work area at its step, at the size its
// view gave it, opens at the top left, and the steps start again from there.
TEST_F(DocViewTest, NewWindowsCascadeAfterTheLastOpenedOneWhateverClosedSince)
{
    app.m_frame->MoveWindow(0, 0, 800, 600);
    g_frameSize = CSize(500, 380);
    CWnd* client = app.m_frame->GetMDIClient();
    CRect area;
    client->GetClientRect(&area);
    const auto open = [&] {
        CDocument* doc = app.Open("1 - KU9");
        POSITION vp = doc->GetFirstViewPosition();
        CRect r;
        doc->GetNextView(vp)->GetParentFrame()->GetWindowRect(&r);
        client->ScreenToClient(&r);
        return std::pair(doc, r);
    };
    std::vector<std::pair<CDocument*, CRect>> windows;
    for (int i = 0; i < 3; ++i) windows.push_back(open());
    for (auto& w : windows) {  // each closed and opened again in turn
        w.first->OnCloseDocument();
        w = open();
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        // The first three windows took steps 0, 1 and 2, so the reopened ones take 3, 4 and 5: 72,
        // 96 and 120.
        const long step = 72 + 24 * static_cast<long>(i);
        EXPECT_EQ(windows[i].second.TopLeft(), CPoint(step, step)) << i;
    }

    bool backAtTheTop = false;
    // Each pass goes one step on until the window no longer fits. Even a work area 600 high cannot
    // hold 240 + 380, so the return to 0, 0 comes well before 20 passes.
    for (int i = 0; i < 20 && !backAtTheTop; ++i) {
        windows.front().first->OnCloseDocument();
        windows.front() = open();
        const CRect r = windows.front().second;
        EXPECT_EQ(r.Size(), g_frameSize);
        EXPECT_TRUE(r.right <= area.right && r.bottom <= area.bottom) << r.left << "," << r.top;
        backAtTheTop = r.TopLeft() == CPoint(0, 0);
    }
    EXPECT_TRUE(backAtTheTop);
}

// The main window grows while its work area is scrolled, the document windows above and left of
// it as the user's scrolling leaves them: they come back by as much room as the area has on the
// far side, and no further. Shrinking, or growing with every window in view, moves none.
TEST_F(DocViewTest, AGrowingWorkAreaBringsScrolledWindowsBackAsFarAsItHasRoom)
{
    std::vector<CMDIChildWnd*> frames;
    for (int i = 0; i < 2; ++i) {
        CDocument* doc = app.Open("1 - KU9");
        POSITION vp = doc->GetFirstViewPosition();
        auto* f = static_cast<CMDIChildWnd*>(doc->GetNextView(vp)->GetParentFrame());
        f->ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
        frames.push_back(f);
    }
    // What is expected of the windows' common bounds: the top left at 0, 0; the bottom right on
    // the work area's, with part still hidden; or the first window where it was put.
    enum Outcome { InView, AtTheFarEdge, Unmoved };
    struct Case {
        const char* what;
        CPoint at;  // the first window; the second lies 24 further right and down
        CSize from, to;
        Outcome outcome;
    };
    // With the first window at -200, -150 the two together span -200 to 124 across and -150 to 74
    // down. Growing to 260 x 220 leaves at most 136 and 146 of room on the far side, short of the
    // 200 and 150 needed, so they stop at the far edge. At 1000 x 800 there is room enough and
    // they stop at 0, 0.
    const Case cases[] = {
        {"grown until all fits", {-200, -150}, {400, 300}, {1000, 800}, InView},
        {"grown a little", {-200, -150}, {200, 150}, {260, 220}, AtTheFarEdge},
        {"shrunk", {-200, -150}, {1000, 800}, {400, 300}, Unmoved},
        {"grown with every window in view", {10, 10}, {400, 300}, {1000, 800}, Unmoved},
    };
    CWnd* client = app.m_frame->GetMDIClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting size is set before the windows are placed, so whatever this resize does to
        // them after the previous case is overwritten.
        app.m_frame->MoveWindow(0, 0, c.from.cx, c.from.cy);
        for (size_t i = 0; i < frames.size(); ++i) {
            const long step = 24 * static_cast<long>(i);
            frames[i]->MoveWindow(c.at.x + step, c.at.y + step, 300, 200);
        }
        app.m_frame->MoveWindow(0, 0, c.to.cx, c.to.cy);
        CRect area, all(0, 0, 0, 0), first;
        client->GetClientRect(&area);
        for (CMDIChildWnd* f : frames) {
            CRect r;
            f->GetWindowRect(&r);
            client->ScreenToClient(&r);
            // The first window replaces the initial empty rectangle; otherwise the point 0, 0
            // would count as part of the bounds.
            if (f == frames[0]) first = all = r;
            all = CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                        std::max(all.bottom, r.bottom));
        }
        switch (c.outcome) {
        case InView: EXPECT_EQ(all.TopLeft(), CPoint(0, 0)); break;
        case AtTheFarEdge:
            EXPECT_EQ(all.BottomRight(), area.BottomRight());
            EXPECT_TRUE(all.left < 0 && all.top < 0);
            break;
        case Unmoved: EXPECT_EQ(first.TopLeft(), c.at); break;
        }
        // 24 + 300 by 24 + 200: the bounds keep this size only if both windows shift by the same
        // amount.
        EXPECT_EQ(all.Size(), CSize(324, 224));  // they moved together
    }
}
}  // namespace

// Documents, views, frames and document templates (multiple-document interface).
//
// Opening (CMultiDocTemplate::OpenDocumentFile(path)): creates the document, an MDI child frame
// (from the template's frame class) inside the main frame, and the view (from the view class,
// a form view built from the dialog template of the template's resource id); then calls
// OnOpenDocument(path) (OnNewDocument when path is null). FALSE from it destroys the new frame
// and view and deletes the document again; otherwise the frame runs the view's OnInitialUpdate
// and is shown and activated.
// Closing a child frame (WM_CLOSE, e.g. the view's OK button sending it): the document's
// SaveModified is asked first when this is its last frame (FALSE keeps the frame open); then the
// document is closed (OnCloseDocument destroys its frames and deletes it).
// Closing the main frame: every document's SaveModified is asked (any FALSE stops the close);
// then all documents close and the main window is destroyed, which ends the message loop.
#pragma once

#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/wnd.h"

class CDocument;
class CView;
class CDocTemplate;
class CFrameWnd;
class CMDIFrameWnd;
class CMDIChildWnd;

// What a frame needs to build its view: passed through Create/LoadFrame.
class CCreateContext {
public:
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---- document ---------------------------------------------------------------------------------
class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const;
    virtual void SetTitle(LPCTSTR lpszTitle);  // also retitles its frames
    const CString& GetPathName() const;
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const;

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // Calls OnUpdate(pSender, lHint, pHint) of every view but pSender, synchronously, in the
    // order the views were added.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void AddView(CView* pView);
    void RemoveView(CView* pView);

    virtual BOOL OnNewDocument();                       // DeleteContents; TRUE
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);  // DeleteContents; TRUE (no file is read)
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);  // TRUE
    // Destroys the document's frames (and views) and deletes the document.
    virtual void OnCloseDocument();
    // Asked before the document's last frame closes; the default asks nothing and returns TRUE.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void DeleteContents();
    virtual void OnChangedViewList();
    virtual void PreCloseFrame(CFrameWnd* pFrame);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly = FALSE) override;

    // Internal: set by the template.
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bAutoDelete = TRUE;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
};

// ---- views ------------------------------------------------------------------------------------
class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;  // removes itself from its document

    CDocument* GetDocument() const { return m_pDocument; }
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // Called once by the frame after the document was opened; the default calls
    // OnUpdate(NULL, 0, NULL).
    virtual void OnInitialUpdate();
    // The default invalidates the view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    void PostNcDestroy() override;  // deletes the view object
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly = FALSE) override;

    CDocument* m_pDocument = nullptr;
};

// A view whose controls come from a dialog template; keyboard navigation as in a dialog.
class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    // Creates the window as a child of pParentWnd (the frame), sized to the template, and the
    // template's controls.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // UpdateData(FALSE), then the base behaviour.
    void OnInitialUpdate() override;
    // Sizes the parent frame so that its client area is the form's size (bShrinkOnly: never make
    // the frame smaller than it is).
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsDialogMessage(LPMSG lpMsg);
    CSize GetTemplateSize() const;  // pixels

    UINT m_nIDTemplate;
};

// ---- frames -----------------------------------------------------------------------------------
// A top-level or MDI child window with an optional menu bar, status bar and one view.
// Standard commands: ID_VIEW_STATUS_BAR shows/hides the status bar (its update handler checks
// the item); ID_APP_EXIT goes to the application; WM_CLOSE as described at the top.
class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame with menu nIDResource (when registered) and the title from string
    // nIDResource (its first '\n' field); for a child frame the view from pContext.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame();
    // Lays out the status bar at the bottom and the view (or MDI client) over the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The status-bar prompt of command nID: its string resource up to the first '\n'.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // Shows text in status-bar pane 0 (the idle text when nID is 0 / AFX_IDS_IDLEMESSAGE).
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    CWnd* GetMessageBar();
    CStatusBar* GetStatusBar();
    void ShowControlBar(CWnd* pBar, BOOL bShow, BOOL bDelay);
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle);

    // Runs the update handlers of every item of popup pPopup (as when it opens), disabling items
    // without any handler when m_bAutoMenuEnable is set.
    void UpdateMenuPopup(CMenu* pPopup);
    // The user highlights item nID of an open menu (prompt in pane 0) / closes the menu (idle text).
    void MenuSelect(UINT nID);
    void MenuClosed();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly = FALSE) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;  // deletes the frame object
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnClose();
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnViewStatusBar();

    // Creates the frame's client: the view from pContext (frames) or the MDI client (main frame).
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDResource = 0;
    CString m_strTitle;
    CMenu m_menu;  // the frame's own menu bar (LoadFrame)

protected:
    CView* m_pViewActive = nullptr;
    DECLARE_MESSAGE_MAP()
};

// The main frame of a multiple-document program: hosts the MDI client, whose children are the
// document frames. Window menu: cascade, tile, arrange icons and the list of open windows
// (AFX_IDM_FIRST_MDICHILD + n, added to the popup holding ID_WINDOW_CASCADE).
class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    // Called by MDIActivate when another document window becomes active.
    void MoveFocusIntoActiveChild(CMDIChildWnd* child);
    void MDINext();
    void MDICascade();
    void MDITile();
    void MDIIconArrange();
    CWnd* GetMDIClient() const;
    std::vector<CMDIChildWnd*> GetMDIChildren() const;  // in creation order
    // The same windows from the bottom of the stack to the top: the least recently active first,
    // the active one last (on top).
    std::vector<CMDIChildWnd*> GetMDIChildrenInZOrder() const;
    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, BOOL probeOnly = FALSE) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Adds the list of open windows to the Window popup (run when it opens).
    void UpdateWindowMenu(CMenu* pWindowPopup);
    // A document window is going: when it was the active one, the newest of the others becomes
    // active, or with none left the title is the program's alone.
    void ChildDestroyed(CMDIChildWnd* child);
    // Where the next new document window opens (see m_childrenPlaced).
    CPoint NextChildPosition();
    // A new document window about to be shown for the first time, at the size its view gave it.
    void FitNewChild(CMDIChildWnd* child);

    afx_msg void OnWindowCascade();
    afx_msg void OnWindowTile();
    afx_msg void OnWindowArrange();
    afx_msg void OnWindowActivate(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

protected:
    CWnd* m_pMDIClient = nullptr;
    HWND m_hActiveChild = nullptr;
    std::vector<HWND> m_activations;  // document windows in the order they were last activated
    // Cascade steps handed out since they last started at the top left. It counts every window
    // opened, not only those still open, so a window opened after others have closed (each window
    // closed and opened again in turn, say) never lands exactly on one still there, hiding it.
    int m_childrenPlaced = 0;
    void NoteActivation(HWND child);
    DECLARE_MESSAGE_MAP()
};

// A document frame inside the main frame's MDI client. Styles changed after creation (no
// WS_THICKFRAME: fixed size; no WS_MAXIMIZEBOX) take effect at once.
class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_bShownOnce = false;
};

// ---- document templates -----------------------------------------------------------------------
// Resource string nIDResource holds '\n'-separated fields: window title, document name, new-file
// name, filter name, filter extension, file type id, file type name.
class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual POSITION GetFirstDocPosition() const;
    virtual CDocument* GetNextDoc(POSITION& rPos) const;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    void LoadTemplate();

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;

protected:
    std::vector<CDocument*> m_docList;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
};

/*
 * Opens a module by selecting it on the instrument and shows an empty form for it.
 * CModuleDoc::OnOpenDocument calls ReadFromInstrument, which lets ReadPeers query other modules
 * first and selects this one last, so that it is the module left selected. The view makes sure its
 * form template exists before the window is created from it.
 */
#include "editor/shell/ModuleDocSupport.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/SharedHandlers.h"

namespace {
void EnsureFormTemplate(UINT id, int cx, int cy)
{
    // A form registered earlier under this number wins; the blank one must not replace a module's
    // real page.
    if (AfxFindDialogTemplate(id)) return;
    DialogTemplate form;
    form.id = id;
    form.cx = cx;
    form.cy = cy;
    form.style = WS_CHILD;
    AfxRegisterDialogTemplate(form);
}
}  // namespace

// ---- document ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CPagelessModuleDoc, CModuleDoc)

CPagelessModuleDoc::CPagelessModuleDoc(const char* moduleName, UINT applyQuestionId, void (CMainFrame::*releaseEntry)())
    : CModuleDoc(moduleName, applyQuestionId, releaseEntry)
{}

BOOL CPagelessModuleDoc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    if (!ReadPeers(link)) return FALSE;
    return SelectModule(link);
}

// Sends nothing and reports success. SendSettings still marks the document modified again if the
// link exchange failed.
BOOL CPagelessModuleDoc::SendToInstrument()
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

// By default a module needs nothing from its peers, and TRUE lets the selection go ahead.
BOOL CPagelessModuleDoc::ReadPeers(CMainFrame*)
{
    return TRUE;
}

// ---- view -------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CPagelessModuleView, CFormView)

CPagelessModuleView::CPagelessModuleView(UINT formId, Frame frame) : CFormView(formId), m_frame(frame)
{
    // Done in the constructor because Create needs the template.
    EnsureFormTemplate(formId, 320, 200);
}

BOOL CPagelessModuleView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (m_frame == Frame::Resizable)
        return CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
    return CreateFixedFrameView(this, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

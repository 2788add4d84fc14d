// CObject and its run-time classes, the command targets' wait cursor, CCmdUI and CFont.
#include "platform/wnd.h"

#include "platform/app.h"
#include "platform/wnd_impl.h"

using namespace platform_detail;

// Supplies scaled integer arithmetic, run-time class checks, wait-cursor forwarding and the CCmdUI
// object through which update handlers change a menu item, status-bar pane or control. DoUpdate
// sends the object itself to a command target; the handler then calls Enable, SetCheck or SetText
// on it. These act on m_pMenu when it is set and otherwise look at m_pOther.
int MulDiv(int a, int b, int c)
{
    // Callers cannot tell this -1 from a real quotient of -1.
    if (c == 0) return -1;
    // The product is formed in 64 bits, since a times b may not fit an int even when the quotient
    // does.
    long long p = static_cast<long long>(a) * b;
    long long half = (c > 0 ? c : -c) / 2;
    long long r = (p >= 0) == (c > 0) ? (p + (p >= 0 ? half : -half)) / c : (p - (p >= 0 ? half : -half)) / c;
    return static_cast<int>(r);
}

// ---- run-time classes -------------------------------------------------------------------------
CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Climbs from this class to its bases, comparing record addresses. A class therefore counts as
// derived from itself, and a null base gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
        if (c == base) return TRUE;
    return FALSE;
}

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetThisClass()
{
    // Must stay a single static record, because classes are told apart by its address.
    static const CRuntimeClass rc = {"CObject", nullptr, nullptr};
    return &rc;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

void CObject::Serialize(CArchive&) {}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

void CCmdTarget::BeginWaitCursor()
{
    AfxBeginWaitCursor();
}

void CCmdTarget::EndWaitCursor()
{
    AfxEndWaitCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    AfxGetUiService()->WaitCursor(AfxGetWaitCursorDepth());
}

// ---- CCmdUI -----------------------------------------------------------------------------------
void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    else if (auto* bar = dynamic_cast<CStatusBar*>(m_pOther)) {
        // The style is read first so that only the disabled bit changes.
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    } else if (m_pOther)
        m_pOther->EnableWindow(bOn);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    else if (auto* b = dynamic_cast<CButton*>(m_pOther))
        b->SetCheck(nCheck);
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        // ModifyMenu sets the item's flags anew, so the grayed and checked states are read and
        // passed along; otherwise a new text would clear them.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), m_nID, lpszText);
    } else if (auto* bar = dynamic_cast<CStatusBar*>(m_pOther))
        bar->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    else if (m_pOther)
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target) return FALSE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this);
    if (handled && !m_bContinueRouting) return TRUE;
    // Without a handler, or when it asked to continue routing, the item follows whether a command
    // handler exists. The probe only asks and does not run the command. A handler that already
    // called Enable has the last word.
    if (disableIfNoHandler && !m_bEnableChanged) Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, TRUE));
    return handled;
}

BOOL CFont::CreatePointFont(int pointSizeTimes10, LPCTSTR faceName)
{
    // Integer division keeps whole points only: 105 gives 10.
    m_pointSize = pointSizeTimes10 / 10;
    m_faceName = faceName ? faceName : "";
    return TRUE;
}

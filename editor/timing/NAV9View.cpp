/*
 * Shows the module's status texts on a form, copying them from the document into the controls.
 * Opening the window shows what the document already holds; the Update button first reads the
 * instrument again and then repeats the same copy. Nothing on the form is sent back.
 */
#include "editor/timing/NAV9View.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/SharedHandlers.h"
#include "editor/timing/NAV9Doc.h"
#include "editor/timing/NAV9SetupRes.h"

IMPLEMENT_DYNCREATE(CNAV9View, CFormView)

BEGIN_MESSAGE_MAP(CNAV9View, CFormView)
    ON_BN_CLICKED(IDC_NAV9ST_UPDATE, &CNAV9View::OnUpdateStatus)
    ON_BN_CLICKED(IDC_NAV9ST_CLOSE, &CNAV9View::OnClose)
END_MESSAGE_MAP()

CNAV9View::CNAV9View() : CFormView(IDD_NAV9_STATUS_FORM) {}

CNAV9Doc* CNAV9View::GetDocument() const
{
    // Gives null when no document is attached or it is of another class; the callers test for
    // that.
    return dynamic_cast<CNAV9Doc*>(m_pDocument);
}

BOOL CNAV9View::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateFixedFrameView(this, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CNAV9View::Serialize(CArchive&) {}

void CNAV9View::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    // FALSE lets the frame grow as well as shrink to the form's size. The layout is recalculated
    // beforehand because the fit works from the view's current size.
    ResizeParentToFit(FALSE);
    ShowStatus();
}

void CNAV9View::ShowStatus()
{
    CNAV9Doc* doc = GetDocument();
    if (!doc) return;
    SetDlgItemText(IDC_NAV9ST_REFERENCE, doc->m_reference);
    SetDlgItemText(IDC_NAV9ST_ANTENNA, doc->m_antennaStatus);
    SetDlgItemText(IDC_NAV9ST_LOCAL_TIME, doc->m_localTime);
    SetDlgItemText(IDC_NAV9ST_UTC_TIME, doc->m_utcTime);
    SetDlgItemText(IDC_NAV9ST_PROGRAM_TIME, doc->m_programTime);
    SetDlgItemText(IDC_NAV9ST_SATELLITES, doc->m_satellites);
    SetDlgItemText(IDC_NAV9ST_FOM, doc->m_gpsFom);
    SetDlgItemText(IDC_NAV9ST_SIGNAL_QUALITY, doc->m_signalQuality);
    // The genlock lines exist on the newer hardware only; the older form keeps them empty.
    if (g_nav9NewHardware) {
        SetDlgItemText(IDC_NAV9ST_GENLOCK_LABEL, "Genlock Status :");
        SetDlgItemText(IDC_NAV9ST_GENLOCK_STATE, doc->m_genlockState);
        SetDlgItemText(IDC_NAV9ST_GENLOCK_STATUS, doc->m_genlockStatus);
        SetDlgItemText(IDC_NAV9ST_LTC_STATUS, doc->m_ltcStatus);
        SetDlgItemText(IDC_NAV9ST_LTC_TIME, doc->m_ltcTime);
        // The source picks the text: 1 gives the VITC time code, 2 the LTC one. Any other value
        // writes a space, which wipes a time code left from an earlier update.
        const char* timecode = doc->m_todSource == 1 ? doc->m_vitcTimecode
                               : doc->m_todSource == 2 ? doc->m_ltcTimecode
                                                       : " ";
        SetDlgItemText(IDC_NAV9ST_TIMECODE, timecode);
    }
    // Both loops count up from the first control's id, so the ids of each block must be
    // consecutive and at least as many as its line count.
    for (int i = 0; i < kNAV9DiagStatusLines; ++i) SetDlgItemText(IDC_NAV9ST_DIAG_STATUS1 + i, doc->m_diagStatus[i]);
    for (int i = 0; i < kNAV9DiagGenlockLines; ++i) SetDlgItemText(IDC_NAV9ST_DIAG_GENLOCK1 + i, doc->m_diagGenlock[i]);
}

void CNAV9View::OnUpdateStatus()
{
    // A failed read shows what it got: the texts read before the failure are new.
    if (CNAV9Doc* doc = GetDocument()) {
        // The exchange object lives to the end of this block: it covers the whole read and is gone
        // before the texts are shown.
        CLinkExchange read(ModuleLink(), CMainFrame::Exchange::Read);
        doc->ReadFromInstrument();
    }
    ShowStatus();
}

void CNAV9View::OnClose()
{
    // Closing the frame destroys the view, and an MFC view deletes itself then, so no member may
    // be used after this call.
    CloseViewFrame(this);
}

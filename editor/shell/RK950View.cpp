/*
 * Shows the mainframe document in a form and passes contrast edits back to it. The first update
 * fills the controls and only then lets edit notifications through. From there each change of the
 * edit goes to the document's setter, and a value out of range comes back as a hint to OnUpdate,
 * which restores the stored one. Two flags keep the view's own writes from counting as edits. A
 * relay message makes the document read again, after which only the frame resets are redrawn.
 */
#include "editor/shell/RK950View.h"

#include <cstring>

#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/RK950Doc.h"
#include "editor/shell/RK950Resources.h"
#include "editor/shell/SharedHandlers.h"

IMPLEMENT_DYNCREATE(CRK950View, CFormView)

BEGIN_MESSAGE_MAP(CRK950View, CFormView)
    ON_BN_CLICKED(kModuleOkId, &CRK950View::OnOK)
    ON_BN_CLICKED(kModuleCancelId, &CRK950View::OnCancelButton)
    ON_BN_CLICKED(kModuleApplyId, &CRK950View::OnApply)
    ON_EN_UPDATE(IDC_RK950_CONTRAST, &CRK950View::OnContrastUpdate)
    ON_MESSAGE(WM_FRAME_RESET_CHANGED, &CRK950View::OnFrameResetChanged)
END_MESSAGE_MAP()

CRK950View::CRK950View() : CFormView(IDD_RK950_FORM) {}

CRK950View::~CRK950View()
{
    if (CMainFrame* frame = ModuleLink()) frame->ClearRK950Document();
}

CRK950Doc* CRK950View::GetRK950Doc() const
{
    // Null when there is no document or it is of another class; callers test for that.
    return dynamic_cast<CRK950Doc*>(m_pDocument);
}

BOOL CRK950View::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateFixedFrameView(this, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CRK950View::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RK950_CONTRAST_SPIN, m_spinContrast);
    // Exchanged as text, not as a number, so a half-typed or empty edit does not raise the
    // framework's own number message.
    DDX_Text(pDX, IDC_RK950_CONTRAST, m_strContrast);
}

void CRK950View::OnInitialUpdate()
{
    // Must come first: its data exchange attaches m_spinContrast to the control, which
    // InitContrastSpin needs.
    CFormView::OnInitialUpdate();
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    ResizeParentToFit(FALSE);
    const HICON mark = AfxLoadIconResource(IDI_FRAME_RESET_MARK);
    for (int r = 1; r <= kFrameResetCount; ++r)
        for (int s = 1; s <= kSlotCount; ++s)
            if (auto* icon = dynamic_cast<CStatic*>(GetDlgItem(RK950ResetMarkId(r, s)))) icon->SetIcon(mark);
    // Loads m_contrast, which InitContrastSpin then puts into the spin and the edit, so the two
    // calls cannot be swapped.
    ShowSettings();
    InitContrastSpin();
    // Raised only now, so that the writes above are not taken for typing.
    m_bInitialized = TRUE;
    UpdateData(FALSE);
}

void CRK950View::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    // Stands before the hint test because any update may follow a change; a rejected contrast
    // marks the document modified too.
    if (m_pDocument && m_pDocument->IsModified()) {
        if (CWnd* apply = GetDlgItem(kModuleApplyId)) apply->EnableWindow(TRUE);
    }
    if (lHint != kRK950HintContrastRange) return;
    const auto* range = dynamic_cast<CRangeErrorHint*>(pHint);
    if (!range) return;
    CString text;
    text.Format("Contrast must be within\n%d to %d", kContrastMin, kContrastMax);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    // Back to the value the document holds; that rewrite is not the user's edit, so it neither
    // marks the contrast as changed nor sends it again through the setter.
    m_contrast = range->value;
    m_strContrast.Format("%d", m_contrast);
    // SetDlgItemText sends EN_UPDATE before it returns, so the flag is needed only around this one
    // call.
    m_bRestoringContrast = TRUE;
    SetDlgItemText(IDC_RK950_CONTRAST, m_strContrast);
    m_bRestoringContrast = FALSE;
    if (CWnd* edit = GetDlgItem(IDC_RK950_CONTRAST)) edit->SetFocus();
}

void CRK950View::ShowFrameResets()
{
    CRK950Doc* doc = GetRK950Doc();
    if (!doc) return;
    for (int r = 1; r <= kFrameResetCount; ++r) {
        const CString& freq = doc->m_frameResetFreq[r - 1];
        // The test is on the text: exactly "0.0" shows as dashes, while "50.0" shows as "50.0
        // [Hz]".
        SetDlgItemText(IDC_RK950_RESET_RATE1 + r - 1, freq == "0.0" ? CString("---") : freq + " [Hz]");
        // Markers are hidden as well as shown, so a slot dropped by a later read loses its marker.
        for (int s = 1; s <= kSlotCount; ++s) {
            if (CWnd* icon = GetDlgItem(RK950ResetMarkId(r, s)))
                icon->ShowWindow(doc->m_frameResetSlot[r - 1][s - 1] ? SW_SHOW : SW_HIDE);
        }
    }
}

void CRK950View::ShowVersionsAndMemory()
{
    CRK950Doc* doc = GetRK950Doc();
    if (!doc || !doc->m_optReply) return;
    const OptionVersions versions = ReadOptionVersions(doc->m_optReply.get());
    if (!versions.cpu) return;
    SetDlgItemText(IDC_RK950_CPU_HW, versions.cpuHardware);
    SetDlgItemText(IDC_RK950_CPU_SW, versions.cpuSoftware);
    bool filled[kSlotCount] = {};
    for (const ModuleVersionEntry& entry : versions.modules) {
        SetDlgItemText(kRK950SlotNameId[entry.slot - 1], entry.name);
        SetDlgItemText(kRK950SlotHwId[entry.slot - 1], entry.hardware);
        SetDlgItemText(kRK950SlotSwId[entry.slot - 1], entry.software);
        filled[entry.slot - 1] = true;
    }
    // Without a complete list, slots that have no entry and the memory figures keep what they
    // show. With one, entries for slots 1 and 3 alone put dashes in slots 2 and 4.
    if (versions.complete) {
        for (int s = 0; s < kSlotCount; ++s) {
            if (filled[s]) continue;
            SetDlgItemText(kRK950SlotNameId[s], " --- ");
            SetDlgItemText(kRK950SlotHwId[s], " --- ");
            SetDlgItemText(kRK950SlotSwId[s], " --- ");
        }
        CString bytes;
        bytes.Format("%.0lf", doc->m_memoryFree);
        SetDlgItemText(IDC_RK950_MEMORY_FREE, bytes);
        bytes.Format("%.0lf", doc->m_memoryUsed);
        SetDlgItemText(IDC_RK950_MEMORY_USED, bytes);
    }
}

void CRK950View::ShowSettings()
{
    ShowFrameResets();
    ShowVersionsAndMemory();
    // The contrast is shown whatever the catalogue held: the edit never starts outside 1 to 40.
    if (CRK950Doc* doc = GetRK950Doc()) m_contrast = doc->m_contrast;
}

void CRK950View::InitContrastSpin()
{
    // The range goes first, because SetPos limits the position to the range in force.
    m_spinContrast.SetRange32(kContrastMin, kContrastMax);
    m_spinContrast.SetPos(m_contrast);
    m_strContrast.Format("%d", m_contrast);
    SetDlgItemText(IDC_RK950_CONTRAST, m_strContrast);
}

void CRK950View::OnContrastUpdate()
{
    // A click on the spin arrives here too, since it rewrites the edit's text.
    if (!m_bInitialized || m_bRestoringContrast) return;
    if (!UpdateData(TRUE)) return;
    // Runs at each keystroke: typing 45 over a selected 20 first stores 4, then 45 is refused and
    // the edit returns to 4. An empty edit reads as 0, which is out of range as well.
    m_contrast = AfxAtoi(m_strContrast);
    if (CRK950Doc* doc = GetRK950Doc()) doc->SetContrast(m_contrast);
}

LRESULT CRK950View::OnFrameResetChanged(WPARAM, LPARAM)
{
    CRK950Doc* doc = GetRK950Doc();
    if (!doc) return 0;
    CLinkExchange read(ModuleLink(), CMainFrame::Exchange::Read);
    // A failed read leaves the form as it was.
    if (!doc->ReadFromInstrument() || read.Failed()) return 0;
    ShowFrameResets();
    UpdateData(FALSE);
    return 0;
}

void CRK950View::OnOK()
{
    CloseViewFrame(this);
}

void CRK950View::OnCancelButton()
{
    CRK950Doc* doc = GetRK950Doc();
    if (doc && doc->IsModified() && doc->AskApplyChanges() == IDCANCEL) return;
    // Cleared before the close, or the framework would ask about the changes a second time.
    if (doc) doc->SetModifiedFlag(FALSE);
    // The close runs within this call and can destroy the view, so nothing may use its members
    // afterwards.
    if (CWnd* frame = GetParentFrame()) frame->SendMessage(WM_CLOSE);
}

void CRK950View::OnApply()
{
    if (CRK950Doc* doc = GetRK950Doc()) doc->SendSettings();
    // Stays grey until an OnUpdate finds the document modified again.
    if (CWnd* apply = GetDlgItem(kModuleApplyId)) apply->EnableWindow(FALSE);
}

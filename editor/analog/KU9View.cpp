/*
 * Shows the audio generator's settings and turns user input into calls on the document. Edits on
 * the three pages arrive as messages that the map forwards to document setters; the amplitude
 * message carries value and channel in swapped parameters. Sync mode, delay bounds and the
 * enabling of the delay edit belong together: the mode shown picks the bounds, and the bounds
 * limit the delay. When the mainframe's frame resets change, the document rereads its timing and
 * the view rebuilds the sync list from it.
 */
#include "editor/analog/KU9View.h"
#include "editor/controls/NumberText.h"

#include "editor/analog/KU9Doc.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleForms.h"

IMPLEMENT_DYNCREATE(CKU9View, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CKU9View, CModuleViewOf<CKU9Doc>)
    ON_BN_CLICKED(IDC_KU9_RES20, &CKU9View::OnResolution20)
    ON_BN_CLICKED(IDC_KU9_RES24, &CKU9View::OnResolution24)
    ON_CBN_SELCHANGE(IDC_KU9_SYNC, &CKU9View::OnSelchangeSync)
    ON_EN_CHANGE(IDC_KU9_DELAY, &CKU9View::OnChangeDelay)
    ON_EN_KILLFOCUS(IDC_KU9_DELAY, &CKU9View::OnKillfocusDelay)
    ON_PAGE_EDIT(WM_KU9_FREQUENCY, &CKU9Doc::SetFrequency)
    ON_PAGE_EDIT(WM_KU9_AMPLITUDE, &CKU9Doc::SetAmplitude, kFromLParam, kFromWParam)
    ON_PAGE_EDIT(WM_KU9_CLICK, &CKU9Doc::SetClick)
    ON_MESSAGE(WM_FRAME_RESET_CHANGED, &CKU9View::OnFrameResetChanged)
END_MESSAGE_MAP()

CKU9View::CKU9View()
    : CModuleViewOf(IDD_KU9_FORM),
      m_syncIndex(-1),
      m_resolutionIndex(-1),
      m_delayMax(0),
      m_delayMin(0),
      m_shownMode(0),
      m_initialized(FALSE)
{
    AddPage(m_freqPage, IDD_KU9_FREQ, "Frequency");
    AddPage(m_ampPage, IDD_KU9_AMP, "Amplitude");
    AddPage(m_clickPage, IDD_KU9_CLICK, "Audio Click");
}

void CKU9View::DoDataExchange(CDataExchange* pDX)
{
    ExchangeTabControl(pDX, m_tab);
    DDX_CBIndex(pDX, IDC_KU9_SYNC, m_syncIndex);
    // Index 0 is 20 bits and 1 is 24 bits, the order of the buttons in the form; -1 selects
    // neither.
    DDX_Radio(pDX, IDC_KU9_RES20, m_resolutionIndex);
    DDX_Text(pDX, IDC_KU9_DELAY, m_delayText);
    DDV_MaxChars(pDX, m_delayText, 32);
}

void CKU9View::OnInitialUpdate()
{
    // The base call comes first and the flag after it, so change notices raised while the controls
    // are being filled are ignored by OnChangeDelay.
    CTabbedModuleView::OnInitialUpdate();
    m_initialized = TRUE;
}

void CKU9View::InitViewControls()
{
    CKU9Doc* doc = GetDocument();
    if (!doc) return;
    m_delayText = IntText(doc->m_audioDelay);
    // Any resolution other than 20 is shown as 24 bits.
    m_resolutionIndex = doc->m_resolution == 20 ? 0 : 1;
    FillSyncCombo();
}

void CKU9View::EnableDelayControls(int mode)
{
    const BOOL enable = mode == 1 || mode == 2;
    for (int id : {IDC_KU9_DELAY, IDC_KU9_DELAY_LABEL, IDC_KU9_DELAY_UNIT}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

void CKU9View::FillSyncCombo()
{
    CKU9Doc* doc = GetDocument();
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KU9_SYNC));
    if (!doc || !list) return;

    // Deleting from the end keeps the remaining indexes valid.
    for (int i = list->GetCount() - 1; i >= 0; --i) list->DeleteString(static_cast<UINT>(i));
    const char* entries[3];
    int count = 0;
    // Only resets that are present get a row, so a row number is not a mode: with just Frame
    // Reset2 present, mode 2 sits in row 1. That is why the selection is looked up by text.
    entries[count++] = "Free Run";
    if (doc->m_frameReset1Present) entries[count++] = "Frame Reset1";
    if (doc->m_frameReset2Present) entries[count++] = "Frame Reset2";
    BOOL stored = list->InitStorage(3, 32) != CB_ERRSPACE;
    // The first row that fails to store ends the loop, and the shown mode, bounds and selection
    // are then left as they were.
    for (int i = 0; stored && i < count; ++i) stored = list->AddString(entries[i]) >= 0;
    if (!stored) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return;
    }

    // A mode whose frame reset is absent shows as free run; the document keeps its mode.
    int mode = doc->m_syncMode;
    if ((mode == 1 && !doc->m_frameReset1Present) || (mode == 2 && !doc->m_frameReset2Present) ||
        (mode != 1 && mode != 2)) {
        mode = 0;
    }
    // OnChangeDelay and OnFrameResetChanged go by this shown mode, not by the document's mode.
    m_shownMode = mode;
    const char* shown = mode == 1 ? "Frame Reset1" : mode == 2 ? "Frame Reset2" : "Free Run";
    m_syncIndex = list->FindStringExact(-1, shown);
    SetDelayRange(mode);
    EnableDelayControls(mode);
    list->SetCurSel(m_syncIndex);
}

void CKU9View::SetDelayRange(int mode)
{
    CKU9Doc* doc = GetDocument();
    if (!doc) return;
    if (mode != 1 && mode != 2) {
        // Free run has no bounds. Callers check for mode 0 before they use these two, otherwise
        // every delay would be forced to 0.
        m_delayMin = m_delayMax = 0;
        return;
    }
    const double rate = mode == 1 ? doc->m_frameReset1Rate : doc->m_frameReset2Rate;
    int limit;
    if (rate == 0.0) return;  // no rate to judge by: the bounds stay as they were
    // The order of the tests matters: 15.0 must be caught before the wider test for more than
    // 14.0. For 15.0 the limit is 1,000,000 / 15 = 66666.67 cut to 66666; 14.985 falls into the
    // next branch and gets 66733.
    if (rate == 15.0) {
        limit = 66666;
    } else if (rate > 14.0) {
        limit = 66733;
    } else if (rate == 6.25) {
        limit = 159997;
    } else {
        limit = 160000;
    }
    m_delayMin = -limit;
    m_delayMax = limit;
    DeclareFieldExtremes(*this, IDC_KU9_DELAY, IntText(m_delayMin), IntText(m_delayMax));
}

void CKU9View::OnResolution20()
{
    m_resolutionIndex = 0;
    if (CKU9Doc* doc = GetDocument()) doc->SetResolution(20);
}

void CKU9View::OnResolution24()
{
    m_resolutionIndex = 1;
    if (CKU9Doc* doc = GetDocument()) doc->SetResolution(24);
}

void CKU9View::OnSelchangeSync()
{
    CKU9Doc* doc = GetDocument();
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KU9_SYNC));
    if (!doc || !list) return;
    // With no selection the text stays empty, and the mode becomes 0, free run.
    m_syncIndex = list->GetCurSel();
    CString text;
    if (m_syncIndex >= 0) list->GetLBText(m_syncIndex, text);
    const int mode = text == "Frame Reset1" ? 1 : text == "Frame Reset2" ? 2 : 0;

    doc->SetSyncMode(mode);
    m_shownMode = mode;
    // Must run before the clamping below, which compares with the new bounds.
    SetDelayRange(mode);
    EnableDelayControls(mode);
    if (mode == 0) return;

    // A delay beyond the new reset's bounds is pulled in at once.
    const int value = AfxAtoi(m_delayText);
    // For example, a delay of 100000 becomes 66666 when a reset with rate 15.0 is chosen. A delay
    // already within the bounds is left alone and not stored again.
    int clamped = value;
    if (value > m_delayMax) {
        clamped = m_delayMax;
    } else if (value < m_delayMin) {
        clamped = m_delayMin;
    }
    if (clamped != value) {
        m_delayText = IntText(clamped);
        doc->SetAudioDelay(clamped);
        UpdateData(FALSE);
    }
}

void CKU9View::OnChangeDelay()
{
    // Filling the edit while the window opens is not an edit.
    if (!m_initialized) return;
    CKU9Doc* doc = GetDocument();
    if (!doc) return;
    UpdateData(TRUE);
    int value = AfxAtoi(m_delayText);
    // The bounds belong to a frame reset; in free run the edit is disabled and has none.
    if (m_shownMode != 0 && (value < m_delayMin || value > m_delayMax)) {
        // With bounds of -66666 to 66666, typing 70000 shows this box and leaves 66666 in the
        // edit. The member is corrected before the exchange, so a change notice caused by that
        // exchange finds a value within bounds.
        CString box;
        box.Format("Audio delay must be within\n%d to %d [usec]", m_delayMin, m_delayMax);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        value = value < m_delayMin ? m_delayMin : m_delayMax;
        m_delayText = IntText(value);
        UpdateData(FALSE);
        if (CWnd* edit = GetDlgItem(IDC_KU9_DELAY)) edit->SetFocus();
    }
    doc->SetAudioDelay(value);
}

void CKU9View::OnKillfocusDelay()
{
    UpdateData(TRUE);
    // Converting to a number and back tidies the text, for example 007 to 7. The document is not
    // called here, as OnChangeDelay has done that.
    m_delayText = IntText(AfxAtoi(m_delayText));
    UpdateData(FALSE);
}

LRESULT CKU9View::OnFrameResetChanged(WPARAM, LPARAM)
{
    CKU9Doc* doc = GetDocument();
    // Returns 1 when the timing could not be read; the list and the delay then stay as shown.
    if (!doc || !doc->ReadSyncSettings()) return 1;
    // Refreshes m_shownMode and the bounds, both of which the check below relies on.
    FillSyncCombo();

    // The view keeps the delay it shows, pulled into the new bounds when a frame reset is shown.
    int value = AfxAtoi(m_delayText);
    if (m_shownMode != 0) {
        if (value > m_delayMax) {
            doc->SetAudioDelay(m_delayMax);
            value = m_delayMax;
        } else if (value < m_delayMin) {
            doc->SetAudioDelay(m_delayMin);
            value = m_delayMin;
        }
    }
    m_delayText = IntText(value);
    UpdateData(FALSE);
    return 0;
}

void CKU9View::OnModuleHint(LPARAM lHint, CObject* pHint)
{
    // A null or foreign hint object gives null here, and then neither branch runs. The index is
    // checked too because it selects one of the page's texts.
    const CRangeErrorHint* stored = dynamic_cast<const CRangeErrorHint*>(pHint);
    if (lHint == kKU9HintAmplitudeRange && stored && stored->index >= 0 && stored->index < kKU9Channels) {
        CString box;
        box.Format("Amplitude must be within\n%d to %d [dBFS]", CKU9Doc::kAmplitudeMin, CKU9Doc::kAmplitudeMax);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        // The page shows the restored text when its own change handler, right after, exchanges.
        m_ampPage.m_text[stored->index] = IntText(stored->value);
        if (CWnd* edit = m_ampPage.GetDlgItem(IDC_KU9_AMP_EDIT_FIRST + stored->index)) edit->SetFocus();
    } else if (lHint == kKU9HintDelayRange && stored) {
        CString box;
        box.Format("Audio delay must be within\n%d to %d [usec]", -CKU9Doc::kDelayLimit, CKU9Doc::kDelayLimit);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        // The value carried by the hint replaces what was typed, so the edit shows what the hint
        // reports as stored.
        m_delayText = IntText(stored->value);
        UpdateData(FALSE);
        if (CWnd* edit = GetDlgItem(IDC_KU9_DELAY)) edit->SetFocus();
    }
}

BOOL CKU9View::PreTranslateMessage(MSG* pMsg)
{
    // Return in the audio timing must not press "OK".
    if (pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR) &&
        pMsg->wParam == VK_RETURN) {
        // Key down, key up and the character are all swallowed while the delay edit has the focus.
        // Return in any other control goes on to the base class.
        CWnd* focus = CWnd::GetFocus();
        if (focus && focus == GetDlgItem(IDC_KU9_DELAY)) return TRUE;
    }
    return CTabbedModuleView::PreTranslateMessage(pMsg);
}

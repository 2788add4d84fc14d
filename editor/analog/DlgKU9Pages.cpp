/*
 * Edits the frequency, amplitude and click period of the KU9's channels on three dialog pages.
 * Each page fills its members from the document when it opens; after that a change in a control is
 * read into the member and passed on through ReportEdit, never written to the document here. A
 * channel whose link box is checked follows channel 1: its control is disabled, takes channel 1's
 * setting and is reported as an edit of its own. The two list pages must report such a copy
 * explicitly, while the amplitude page lets the spin's write to the edit trigger the report.
 */
#include "editor/analog/DlgKU9Pages.h"

#include "editor/analog/KU9Doc.h"
#include "editor/controls/NumberText.h"

namespace {
// Channel index (1..7) of a "Link to Ch1" box.
int LinkedChannel(UINT boxId)
{
    // Relies on consecutive box ids: IDC_KU9_LINK_CH2 gives 1, and the id three above it gives 4.
    // Index 0 is channel 1, which has no box.
    return static_cast<int>(boxId) - IDC_KU9_LINK_CH2 + 1;
}

BOOL IsLinked(const CWnd* page, int channel)
{
    return page->IsDlgButtonChecked(KU9LinkBoxId(channel)) == BST_CHECKED;
}

// Hands back both the entry's position and its text. A missing list or one without a chosen entry
// gives -1 and an empty text, so callers need to test only the selection.
CString SelectedText(CWnd* page, int listId, int& selection)
{
    CString text;
    CComboBox* list = dynamic_cast<CComboBox*>(page->GetDlgItem(listId));
    selection = list ? list->GetCurSel() : -1;
    if (selection >= 0) list->GetLBText(selection, text);
    return text;
}

// Puts channel 1's entry position into another channel's list (no notification).
void CopySelection(CWnd* page, int fromListId, int toListId)
{
    CComboBox* from = dynamic_cast<CComboBox*>(page->GetDlgItem(fromListId));
    CComboBox* to = dynamic_cast<CComboBox*>(page->GetDlgItem(toListId));
    // When channel 1 shows no entry, GetCurSel gives -1, and setting that clears the other list as
    // well.
    if (from && to) to->SetCurSel(from->GetCurSel());
}
}  // namespace

// ---- Frequency --------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgKU9Freq, CModulePage)

BEGIN_MESSAGE_MAP(CDlgKU9Freq, CModulePageOf<CKU9Doc>)
    ON_CBN_SELCHANGE(IDC_KU9_FREQ_FIRST, &CDlgKU9Freq::OnSelchangeChannel1)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_KU9_FREQ_FIRST + 1, IDC_KU9_FREQ_FIRST + 7, &CDlgKU9Freq::OnSelchangeChannel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KU9_LINK_CH2, IDC_KU9_LINK_CH8, &CDlgKU9Freq::OnLinkChannel)
END_MESSAGE_MAP()

CDlgKU9Freq::CDlgKU9Freq() : CModulePageOf(IDD_KU9_FREQ)
{
    // -1 means no entry, so a page without a document opens with blank lists.
    for (int& s : m_selection) s = -1;
}

void CDlgKU9Freq::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < kKU9Channels; ++i) DDX_CBIndex(pDX, IDC_KU9_FREQ_FIRST + i, m_selection[i]);
}

BOOL CDlgKU9Freq::OnInitDialog()
{
    if (CKU9Doc* doc = Document()) {
        // A frequency outside the list (a tone set by other means) shows no entry.
        for (int i = 0; i < kKU9Channels; ++i) m_selection[i] = AudioFrequencyToIndex(doc->m_frequency[i]);
    }
    return CModulePage::OnInitDialog();
}

// Turns the chosen entry into hertz, with -1 for "Inactive" and 0 for "Silence", and reports it
// together with the zero-based channel.
void CDlgKU9Freq::ReportFrequency(int listId, int channel)
{
    int selection = -1;
    const CString text = SelectedText(this, listId, selection);
    m_selection[channel] = selection;
    // The member already holds the cleared selection, but there is no frequency to report.
    if (selection < 0) return;
    int hz;
    if (text == "Inactive") {
        hz = -1;
    } else if (text == "Silence") {
        hz = 0;
    } else {
        // The conversion stops at the unit, so "1.2 kHz" reads as 1.2 and the 'k' raises it to
        // 1200, while an entry such as "300 Hz" stays 300.
        double value = AfxAtof(text);
        if (text.Find('k', 1) >= 0) value *= 1000.0;  // "1.2 kHz"
        hz = static_cast<int>(value);
    }
    ReportEdit(WM_KU9_FREQUENCY, static_cast<WPARAM>(channel), static_cast<LPARAM>(hz));
}

// Setting a list's selection from code raises no CBN_SELCHANGE, so without the explicit report the
// copy would show on the page but go no further.
void CDlgKU9Freq::CopyChannel1(int channel)
{
    CopySelection(this, IDC_KU9_FREQ_FIRST, IDC_KU9_FREQ_FIRST + channel);
    ReportFrequency(IDC_KU9_FREQ_FIRST + channel, channel);
}

void CDlgKU9Freq::OnSelchangeChannel1()
{
    ReportFrequency(IDC_KU9_FREQ_FIRST, 0);
    for (int k = 1; k < kKU9Channels; ++k) {
        if (IsLinked(this, k)) CopyChannel1(k);
    }
}

// The offset from the first list is the channel. Channel 1 is left out of this handler's range
// because its change must also reach the linked channels.
void CDlgKU9Freq::OnSelchangeChannel(UINT listId)
{
    ReportFrequency(static_cast<int>(listId), static_cast<int>(listId) - IDC_KU9_FREQ_FIRST);
}

// Linking takes over channel 1's entry at once, not just at its next change. Unlinking keeps the
// copied entry and only makes the list usable again.
void CDlgKU9Freq::OnLinkChannel(UINT boxId)
{
    const int k = LinkedChannel(boxId);
    CWnd* list = GetDlgItem(IDC_KU9_FREQ_FIRST + k);
    if (IsLinked(this, k)) {
        CopyChannel1(k);
        if (list) list->EnableWindow(FALSE);
    } else if (list) {
        list->EnableWindow(TRUE);
    }
}

// ---- Amplitude --------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgKU9Amp, CModulePage)

BEGIN_MESSAGE_MAP(CDlgKU9Amp, CModulePageOf<CKU9Doc>)
    ON_CONTROL_RANGE(EN_UPDATE, IDC_KU9_AMP_EDIT_FIRST, IDC_KU9_AMP_EDIT_FIRST + 7, &CDlgKU9Amp::ReportAmplitude)
    ON_EN_CHANGE(IDC_KU9_AMP_EDIT_FIRST, &CDlgKU9Amp::OnChangeChannel1)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_KU9_AMP_EDIT_FIRST + 1, IDC_KU9_AMP_EDIT_FIRST + 7, &CDlgKU9Amp::OnChangeChannel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KU9_LINK_CH2, IDC_KU9_LINK_CH8, &CDlgKU9Amp::OnLinkChannel)
END_MESSAGE_MAP()

CDlgKU9Amp::CDlgKU9Amp() : CModulePageOf(IDD_KU9_AMP), m_initialized(FALSE)
{
    for (int& v : m_value) v = 0;
}

CSpinButtonCtrl* CDlgKU9Amp::Spin(int channel) const
{
    return dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_KU9_AMP_SPIN_FIRST + channel));
}

void CDlgKU9Amp::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < kKU9Channels; ++i) DDX_Text(pDX, IDC_KU9_AMP_EDIT_FIRST + i, m_text[i]);
}

void CDlgKU9Amp::LoadFromDocument()
{
    if (CKU9Doc* doc = Document()) {
        for (int i = 0; i < kKU9Channels; ++i) m_value[i] = doc->m_amplitude[i];
    }
}

// Returns TRUE only if the spins have left the right text in every edit. A missing spin or a value
// outside the range gives FALSE, and the caller then runs the base initialisation to show the
// texts in m_text.
BOOL CDlgKU9Amp::InitSpins()
{
    BOOL editsWritten = TRUE;
    for (int i = 0; i < kKU9Channels; ++i) {
        m_text[i] = IntText(m_value[i]);
        CSpinButtonCtrl* spin = Spin(i);
        if (!spin) {
            editsWritten = FALSE;
            continue;
        }
        spin->SetRange(CKU9Doc::kAmplitudeMin, CKU9Doc::kAmplitudeMax);
        // The spin writes its buddy edit, the channel's: the text of the value when it lies
        // within the range, else the clamped one, which the data exchange then replaces.
        spin->SetPos(m_value[i]);
        if (m_value[i] < CKU9Doc::kAmplitudeMin || m_value[i] > CKU9Doc::kAmplitudeMax) editsWritten = FALSE;
    }
    return editsWritten;
}

BOOL CDlgKU9Amp::OnInitDialog()
{
    LoadFromDocument();
    // The data exchange would only find the texts the spins wrote.
    const BOOL result = InitSpins() ? TRUE : CModulePage::OnInitDialog();
    // Set last because the spins' writes above raise the edits' notifications; with the flag still
    // FALSE the handlers ignore them, and loading is not reported as a user's edit.
    m_initialized = TRUE;
    return result;
}

// Runs on EN_UPDATE, which an edit sends before EN_CHANGE, so m_text is fresh when the change
// handlers below read it. An empty edit counts as 0.
void CDlgKU9Amp::ReportAmplitude(UINT editId)
{
    if (!m_initialized) return;
    // Only the reporting channel's text is taken: a linked channel reports while channel 1's
    // edit may still show a refused text whose stored value was put back in m_text.
    const int k = static_cast<int>(editId) - IDC_KU9_AMP_EDIT_FIRST;
    GetDlgItemText(static_cast<int>(editId), m_text[k]);
    const int value = AfxAtoi(m_text[k]);
    // Here the value travels in WPARAM and the channel in LPARAM, the reverse of the other two
    // pages. The inner cast keeps the sign of a negative amplitude.
    ReportEdit(WM_KU9_AMPLITUDE, static_cast<WPARAM>(static_cast<LPARAM>(value)), static_cast<LPARAM>(k));
}

void CDlgKU9Amp::OnChangeChannel1()
{
    if (!m_initialized) return;
    m_value[0] = AfxAtoi(m_text[0]);
    for (int k = 1; k < kKU9Channels; ++k) {
        // The spin writes the channel's edit, whose change reports the channel.
        if (IsLinked(this, k)) {
            if (CSpinButtonCtrl* spin = Spin(k)) spin->SetPos(m_value[0]);
        }
    }
    // Comes after the loop, when the linked channels' own reports have refreshed their m_text,
    // since this writes the texts of all channels back to the edits.
    UpdateData(FALSE);
}

void CDlgKU9Amp::OnChangeChannel(UINT editId)
{
    if (!m_initialized) return;
    const int k = static_cast<int>(editId) - IDC_KU9_AMP_EDIT_FIRST;
    m_value[k] = AfxAtoi(m_text[k]);
    UpdateData(FALSE);
}

void CDlgKU9Amp::OnLinkChannel(UINT boxId)
{
    const int k = LinkedChannel(boxId);
    CSpinButtonCtrl* spin = Spin(k);
    CWnd* edit = GetDlgItem(IDC_KU9_AMP_EDIT_FIRST + k);
    const BOOL linked = IsLinked(this, k);
    // No report is needed here: the spin's write changes the edit, which leads to ReportAmplitude
    // and OnChangeChannel for this channel.
    if (linked && spin) spin->SetPos(m_value[0]);
    if (spin) spin->EnableWindow(!linked);
    if (edit) edit->EnableWindow(!linked);
}

// ---- Audio Click ------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgKU9AudioClick, CModulePage)

BEGIN_MESSAGE_MAP(CDlgKU9AudioClick, CModulePageOf<CKU9Doc>)
    ON_CBN_SELCHANGE(IDC_KU9_CLICK_CH1, &CDlgKU9AudioClick::OnSelchangeChannel1)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_KU9_CLICK_CH2, IDC_KU9_CLICK_CH2 + 6, &CDlgKU9AudioClick::OnSelchangeChannel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KU9_LINK_CH2, IDC_KU9_LINK_CH8, &CDlgKU9AudioClick::OnLinkChannel)
END_MESSAGE_MAP()

CDlgKU9AudioClick::CDlgKU9AudioClick() : CModulePageOf(IDD_KU9_CLICK)
{
    // Position 0 is "Off", so unlike the frequency lists these start on a real entry.
    for (int& s : m_selection) s = 0;
}

void CDlgKU9AudioClick::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < kKU9Channels; ++i) DDX_CBIndex(pDX, KU9ClickListId(i), m_selection[i]);
}

BOOL CDlgKU9AudioClick::OnInitDialog()
{
    // Period and entry position coincide: "Off" 0, "1 Sec" 1 .. "4 Sec" 4.
    if (CKU9Doc* doc = Document()) {
        for (int i = 0; i < kKU9Channels; ++i) m_selection[i] = doc->m_click[i];
    }
    return CModulePage::OnInitDialog();
}

void CDlgKU9AudioClick::ReportClick(int listId, int channel)
{
    int selection = -1;
    const CString text = SelectedText(this, listId, selection);
    m_selection[channel] = selection;
    if (selection < 0) return;
    // The period is the text's leading number: "3 Sec" gives 3, and "Off", having no digits, gives
    // 0.
    ReportEdit(WM_KU9_CLICK, static_cast<WPARAM>(channel), static_cast<LPARAM>(AfxAtoi(text)));
}

void CDlgKU9AudioClick::CopyChannel1(int channel)
{
    CopySelection(this, IDC_KU9_CLICK_CH1, KU9ClickListId(channel));
    ReportClick(KU9ClickListId(channel), channel);
}

void CDlgKU9AudioClick::OnSelchangeChannel1()
{
    ReportClick(IDC_KU9_CLICK_CH1, 0);
    for (int k = 1; k < kKU9Channels; ++k) {
        if (IsLinked(this, k)) CopyChannel1(k);
    }
}

void CDlgKU9AudioClick::OnSelchangeChannel(UINT listId)
{
    // Channel 1's list has an id outside this run, hence the added 1: IDC_KU9_CLICK_CH2 itself is
    // index 1.
    ReportClick(static_cast<int>(listId), static_cast<int>(listId) - IDC_KU9_CLICK_CH2 + 1);
}

void CDlgKU9AudioClick::OnLinkChannel(UINT boxId)
{
    const int k = LinkedChannel(boxId);
    CWnd* list = GetDlgItem(KU9ClickListId(k));
    if (IsLinked(this, k)) {
        // Copies before disabling, so the locked list already shows and has reported channel 1's
        // period.
        CopyChannel1(k);
        if (list) list->EnableWindow(FALSE);
    } else if (list) {
        list->EnableWindow(TRUE);
    }
}

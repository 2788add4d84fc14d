/*
 * Edits the timing of the black outputs as rows of lines, coarse and fine values, each row limited
 * by its output's format and, for HD, its signal. Loading runs in a fixed order: LoadFromDocument
 * copies the values, ComputeLimits sets the ranges and pulls the values into them, and UpdateSpins
 * passes the result to the spin controls. Edits are checked by the row and reported to the
 * document only when accepted. While m_ready is FALSE the update handlers ignore notifications, so
 * the page can rewrite its own fields.
 */
#include "editor/timing/DlgNAV9Video.h"
#include "editor/shell/QuietWrite.h"

IMPLEMENT_DYNAMIC(CDlgNAV9VideoTiming, CModulePage)

BEGIN_MESSAGE_MAP(CDlgNAV9VideoTiming, CModulePageOf<CNAV9VideoDoc>)
    ON_CONTROL_RANGE(EN_UPDATE, 1397, 1493, &CDlgNAV9VideoTiming::OnLinesUpdate)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1397, 1493, &CDlgNAV9VideoTiming::OnLinesKillFocus)
    ON_CONTROL_RANGE(EN_UPDATE, 1497, 1499, &CDlgNAV9VideoTiming::OnCoarseUpdate)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1497, 1499, &CDlgNAV9VideoTiming::OnCoarseKillFocus)
    ON_CONTROL_RANGE(EN_UPDATE, 1503, 1505, &CDlgNAV9VideoTiming::OnFineUpdate)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1503, 1505, &CDlgNAV9VideoTiming::OnFineKillFocus)
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_NAV9V_FORMAT, &CDlgNAV9VideoTiming::OnFormatOrSignal)
    ON_MESSAGE(WM_NAV9V_SIGNAL, &CDlgNAV9VideoTiming::OnFormatOrSignal)
    ON_MESSAGE(WM_NAV9V_REREAD_TIMING, &CDlgNAV9VideoTiming::OnRereadTiming)
    ON_MESSAGE(WM_NAV9V_BLACK1_INPUT, &CDlgNAV9VideoTiming::OnBlack1Direction)
END_MESSAGE_MAP()

CDlgNAV9VideoTiming::CDlgNAV9VideoTiming()
    : CModulePageOf<CNAV9VideoDoc>(IDD_NAV9VIDEO_TIMING),
      m_rows{CNAV9TimingRow(kNAV9VideoTimingRows[0]), CNAV9TimingRow(kNAV9VideoTimingRows[1]),
             CNAV9TimingRow(kNAV9VideoTimingRows[2])}
{}

// Only the lines texts are exchanged here; the coarse and fine values are handled by the rows' own
// methods.
void CDlgNAV9VideoTiming::DoDataExchange(CDataExchange* pDX)
{
    for (CNAV9TimingRow& row : m_rows) DDX_Text(pDX, row.m_ids.lines, row.m_linesText);
}

BOOL CDlgNAV9VideoTiming::OnInitDialog()
{
    CModulePageOf<CNAV9VideoDoc>::OnInitDialog();
    LoadFromDocument();
    ComputeLimits();
    UpdateSpins();
    {
        const BOOL ready = m_ready;
        UpdateData(FALSE);
        m_ready = ready;
    }
    m_ready = TRUE;
    return TRUE;
}

// Copies format and signal along with the values, because ComputeLimits works from the page's
// copies and not from the document.
void CDlgNAV9VideoTiming::LoadFromDocument()
{
    CNAV9VideoDoc* doc = Document();
    if (!doc) return;
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        m_format[o] = doc->m_blackFormat[o];
        m_signal[o] = doc->m_blackSignal[o];
        CNAV9TimingRow& row = m_rows[o];
        row.m_lines = doc->m_timingLines[o];
        row.m_coarse = doc->m_timingCoarse[o];
        row.m_fine = doc->m_timingFine[o];
        row.m_linesText.Format("%d", row.m_lines);
    }
    EnableBlack1();
}

// Disables the first row while black 1 serves as an input. Without a document the row stays
// enabled.
void CDlgNAV9VideoTiming::EnableBlack1()
{
    CNAV9VideoDoc* doc = Document();
    m_rows[0].Enable(*this, !(doc && doc->m_black1Input));
}

// Needs m_format and m_signal loaded. A value that had to be moved into the new range is reported
// at once, so that the document does not keep one the page no longer shows.
void CDlgNAV9VideoTiming::ComputeLimits()
{
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        CNAV9TimingRow& row = m_rows[o];
        if (m_format[o] == kNAV9FormatPal) {
            row.SetRange(nav9timing::kPal);
        } else if (m_format[o] == kNAV9FormatHd) {
            // 720 50p (and any code that is no HD format) takes the ranges of 1080 59.94i.
            if (m_signal[o] < 14 || m_signal[o] > 25) m_signal[o] = 14;
            row.SetRange(nav9timing::HdRange(m_signal[o]));
        } else {
            row.SetRange(nav9timing::kNtsc);
        }
        const WPARAM output = static_cast<WPARAM>(o);
        if (row.ClampLines()) ReportEdit(WM_NAV9V_LINES, output, row.m_lines);
        if (row.ClampCoarse()) ReportReal(WM_NAV9V_COARSE, output, row.m_coarse);
        if (row.ClampFine()) ReportReal(WM_NAV9V_FINE, output, row.m_fine);
    }
}

void CDlgNAV9VideoTiming::UpdateSpins()
{
    for (CNAV9TimingRow& row : m_rows) row.UpdateSpins(*this, m_ready);
}

// Searches one column of the row table. The id range mapped for the lines fields is wider than the
// fields themselves, so -1 is a normal result and the handlers return on it.
int CDlgNAV9VideoTiming::RowOf(UINT id, int NAV9TimingRowIds::*member) const
{
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        if (kNAV9VideoTimingRows[o].*member == static_cast<int>(id)) return o;
    }
    return -1;
}

void CDlgNAV9VideoTiming::OnLinesUpdate(UINT id)
{
    const int o = RowOf(id, &NAV9TimingRowIds::lines);
    if (!m_ready || o < 0) return;
    UpdateData(TRUE);
    CNAV9TimingRow& row = m_rows[o];
    // A refused entry is not reported, so the document keeps its last accepted number of lines.
    if (row.CheckLines(*this, m_ready, row.m_ids.lines)) ReportEdit(WM_NAV9V_LINES, static_cast<WPARAM>(o), row.m_lines);
}

void CDlgNAV9VideoTiming::OnLinesKillFocus(UINT id)
{
    const int o = RowOf(id, &NAV9TimingRowIds::lines);
    if (o >= 0) ReformatLinesOnKillFocus(*this, m_ready, m_rows[o].m_linesText);
}

void CDlgNAV9VideoTiming::OnCoarseUpdate(UINT id)
{
    const int o = RowOf(id, &NAV9TimingRowIds::coarse);
    if (!m_ready || o < 0) return;
    UpdateData(TRUE);
    // The check has more outcomes than a yes or no; Report is the one that sends the value on.
    if (m_rows[o].CheckCoarse(*this, m_ready) == NAV9TimingEdit::Report)
        ReportReal(WM_NAV9V_COARSE, static_cast<WPARAM>(o), m_rows[o].m_coarse);
}

void CDlgNAV9VideoTiming::OnCoarseKillFocus(UINT id)
{
    const int o = RowOf(id, &NAV9TimingRowIds::coarse);
    // Leaving the field rewrites it from the row, and nothing is reported here: accepted values
    // already went out while typing.
    if (m_ready && o >= 0) m_rows[o].RewriteCoarse(*this);
}

void CDlgNAV9VideoTiming::OnFineUpdate(UINT id)
{
    const int o = RowOf(id, &NAV9TimingRowIds::fine);
    if (!m_ready || o < 0) return;
    UpdateData(TRUE);
    if (m_rows[o].CheckFine(*this, m_ready) == NAV9TimingEdit::Report)
        ReportReal(WM_NAV9V_FINE, static_cast<WPARAM>(o), m_rows[o].m_fine);
}

void CDlgNAV9VideoTiming::OnFineKillFocus(UINT id)
{
    const int o = RowOf(id, &NAV9TimingRowIds::fine);
    if (m_ready && o >= 0) m_rows[o].RewriteFine(*this);
}

void CDlgNAV9VideoTiming::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A spin control sends WM_VSCROLL with its own window, which MFC passes in the scroll bar
    // parameter; the cast gives it back as a plain window.
    CWnd* spin = reinterpret_cast<CWnd*>(pScrollBar);
    if (nSBCode != SB_ENDSCROLL && spin) {
        CSpinButtonCtrl* control = dynamic_cast<CSpinButtonCtrl*>(spin);
        // nPos carries 16 bits only, so the full position is asked from the control; nPos serves
        // when the window is not wrapped as a CSpinButtonCtrl.
        const int position = control ? control->GetPos32() : static_cast<int>(nPos);
        for (CNAV9TimingRow& row : m_rows) {
            // The first row that recognises the spin's id takes the position and ends the search.
            if (row.OnSpin(*this, spin->GetDlgCtrlID(), position)) break;
        }
    }
    CModulePageOf<CNAV9VideoDoc>::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Reloads all rows whichever output changed. m_ready is lowered first because the new ranges and
// values are written into fields whose handlers would otherwise see edits.
LRESULT CDlgNAV9VideoTiming::OnFormatOrSignal(WPARAM, LPARAM)
{
    m_ready = FALSE;
    LoadFromDocument();
    ComputeLimits();
    UpdateSpins();
    m_ready = TRUE;
    return 0;
}

// Takes one output's timing from the view's reply instead of the document, then runs the same
// limits and spin steps as a load. An index out of range or a failed query leaves the row
// untouched.
LRESULT CDlgNAV9VideoTiming::OnRereadTiming(WPARAM wParam, LPARAM)
{
    const int o = static_cast<int>(wParam);
    CWnd* view = GetParent();
    if (o < 0 || o >= kNAV9BlackOutputs || !view) return 0;
    NAV9TimingReply reply;
    // SendMessage returns only after the view has handled the query, so passing the address of a
    // local reply works; a posted message would outlive it.
    if (!view->SendMessage(WM_NAV9V_QUERY_TIMING, wParam, reinterpret_cast<LPARAM>(&reply))) return 0;
    m_ready = FALSE;
    CNAV9TimingRow& row = m_rows[o];
    row.m_lines = reply.lines;
    row.m_coarse = reply.coarse;
    row.m_fine = reply.fine;
    row.m_linesText.Format("%d", reply.lines);
    ComputeLimits();
    UpdateSpins();
    UpdateData(FALSE);
    m_ready = TRUE;
    return 0;
}

LRESULT CDlgNAV9VideoTiming::OnBlack1Direction(WPARAM, LPARAM)
{
    EnableBlack1();
    // The former state is restored instead of TRUE, so a message that comes before the page is
    // initialised does not switch the edit handlers on early.
    const BOOL ready = m_ready;
    m_ready = FALSE;
    UpdateData(FALSE);
    m_ready = ready;
    return 0;
}

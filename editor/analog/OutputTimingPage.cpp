/*
 * Runs a page that edits a line offset and a delay for each of four outputs. Values come from the
 * document, limits are derived from each output's standard, and the spins and texts are then set
 * from both, always in that order. The delay is kept in seconds, shown in microseconds and moved
 * by the spin in whole sample periods. Control writes raise the same notifications as typing, so
 * m_validate silences them while the page fills itself, and two flags per output mark changes
 * caused by leaving the field or by the spin. Accepted values are reported to the view at once.
 */
#include "editor/analog/OutputTimingPage.h"
#include "editor/controls/NumberText.h"

#include <cmath>

#include "editor/shell/ModuleForms.h"
#include "editor/shell/QuietWrite.h"

namespace {
constexpr double kMicro = 1e-6;
constexpr double kPeriod54 = 1.0 / 54e6;  // SD sample clock
constexpr double kPeriod7425 = 1.0 / 74.25e6;
constexpr double kPeriod7418 = 1.0 / (74.25e6 * 1.001);

// One line of an HD format: its length in samples and its sample period.
struct HdRow {
    // Used as the limit in both directions, from -lines to +lines.
    int lines;
    int samples;
    double period;
};
// Indexed by signal code minus kTimingFirstHdSignal, so the rows must stay in code order without
// gaps. A missing row at the end would still compile, but would be all zeros, and ComputeLimits
// divides by the period.
const HdRow kHdRows[kTimingLastHdSignal - kTimingFirstHdSignal + 1] = {
    {562, 2200, kPeriod7418},  // 14 1080 59.94i
    {562, 2200, kPeriod7425},  // 15 1080 60i
    {562, 2640, kPeriod7425},  // 16 1080 50i
    {562, 2750, kPeriod7425},  // 17 1080 24sF
    {562, 2750, kPeriod7418},  // 18 1080 23.98sF
    {562, 2200, kPeriod7425},  // 19 1080 30p
    {562, 2200, kPeriod7418},  // 20 1080 29.97p
    {562, 2640, kPeriod7425},  // 21 1080 25p
    {562, 2750, kPeriod7425},  // 22 1080 24p
    {562, 2750, kPeriod7418},  // 23 1080 23.98p
    {375, 1650, kPeriod7425},  // 24 720 60p
    {375, 1650, kPeriod7418},  // 25 720 59.94p
    {375, 1980, kPeriod7425},  // 26 720 50p
};

bool IsHdSignal(int code)
{
    return code >= kTimingFirstHdSignal && code <= kTimingLastHdSignal;
}

// Cut toward zero, except that a quotient which is whole but for the last bits of the division
// (2200 samples × T / T) counts as that whole number.
int TowardZero(double value)
{
    // The tolerance only catches division noise. PAL's 64 µs at 54 MHz gives 3456 even if the
    // quotient comes out a hair below, while NTSC's 3432.0004 is beyond the tolerance and is cut
    // to 3432.
    const double whole = std::round(value);
    if (std::fabs(value - whole) < 1e-6) return static_cast<int>(whole);
    return static_cast<int>(std::trunc(value));
}

// Rounded to whole steps, halves away from zero.
int RoundSteps(double value)
{
    // The cast cuts toward zero, so the half is added with the value's own sign: 2.5 becomes 3 and
    // -2.5 becomes -3.
    return static_cast<int>(value + (value >= 0.0 ? 0.5 : -0.5));
}

// Gives null when the control is missing or is not a spin, so callers test the result.
CSpinButtonCtrl* Spin(CWnd& page, int id)
{
    return dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

// `member` picks the column of the id table to search. Id 1286 with &OutputTimingIds::delay gives
// output 2, while the same id with &OutputTimingIds::lines gives -1.
int OutputOfControl(UINT id, int OutputTimingIds::*member)
{
    for (int k = 0; k < kOutputTimingOutputs; ++k) {
        if (kOutputTimingIds[k].*member == static_cast<int>(id)) return k;
    }
    return -1;
}
}  // namespace

OutputTimingRow OutputTimingRowOf(int standard, int signal, OutputTimingRows rows)
{
    // Standard 3 on a page with SdOnly matches neither test and ends at the NTSC row, like any
    // unknown code.
    if (standard == 1) return {1250, 64e-6, kPeriod54};
    if (standard == 3 && rows == OutputTimingRows::WithHd) {
        const HdRow& hd = kHdRows[(IsHdSignal(signal) ? signal : kTimingFirstHdSignal) - kTimingFirstHdSignal];
        // The delay limit is the duration of one line: for code 15, 2200 samples at 74.25 MHz,
        // about 29.63 µs.
        return {hd.lines, hd.samples * hd.period, hd.period};
    }
    return {525, 63.55556363e-6, kPeriod54};
}

// ---- template ---------------------------------------------------------------------------------
DialogTemplate OutputTimingPageTemplate(UINT id, const DialogTemplate& form, const char* const (&labels)[4],
                                        const int (&order)[4])
{
    DialogTemplate page = ModulePage(id, form);
    constexpr int kGap = 4;
    // One gap lies above the first group and one below each group. A page 200 units high gives
    // groups of 45, and 4 + 4 × 49 is 200 again. Division remainders stay free at the bottom.
    const int groupHeight = (page.cy - kGap) / 4 - kGap;
    const int groupWidth = page.cx - 12;
    auto label = [](const char* text, int x, int y, int cx) {
        return DlgItem(WC_STATIC, IDC_STATIC, text, x, y, cx, 8, SS_LEFT);
    };
    // Adds the spin directly after its edit, because UDS_AUTOBUDDY attaches a spin to the control
    // that precedes it.
    auto editWithSpin = [&page](int editId, int spinId, int x, int y, int cx, DWORD spinStyle) {
        page.items.push_back(
            DlgItem(WC_EDIT, editId, "", x, y, cx, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
        page.items.push_back(DlgItem(WC_UPDOWN, spinId, "", x + cx, y, 10, 12,
                                     UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT | spinStyle));
    };
    for (int row = 0; row < 4; ++row) {
        // `row` is the place on the screen and `k` the output. Ids and caption go by `k`, so a
        // different order moves a group without changing which output it edits.
        const int k = order[row];
        const OutputTimingIds& ids = kOutputTimingIds[k];
        const int y = kGap + row * (groupHeight + kGap);
        // The two lines of controls, centred in the group below its title (kTitle high), so
        // that no caption lies on the group's top border.
        constexpr int kTitle = 8;
        const int top = y + kTitle + (groupHeight - kTitle - 30) / 2;
        page.items.push_back(DlgItem(WC_BUTTON, IDC_STATIC, labels[k], 6, y, groupWidth, groupHeight, BS_GROUPBOX));
        page.items.push_back(label("Vertical Lines", 16, top + 4, 64));
        // This spin writes its position into the edit itself. UDS_NOTHOUSANDS keeps separators
        // out, since AfxAtoi would read "1,250" as 1.
        editWithSpin(ids.lines, ids.linesSpin, 16, top + 15, 44, UDS_SETBUDDYINT | UDS_NOTHOUSANDS);
        page.items.push_back(label("Horizontal Delay", 100, top + 4, 72));
        // No UDS_SETBUDDYINT here: the position counts sample periods while the edit shows
        // microseconds, so OnVScroll writes the text.
        editWithSpin(ids.delay, ids.delaySpin, 100, top + 15, 52, 0);
        page.items.push_back(label("[usec]", 168, top + 17, 26));
    }
    return page;
}

// ---- page -------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(COutputTimingPage, CModulePage)

BEGIN_MESSAGE_MAP(COutputTimingPage, CModulePage)
    ON_CONTROL_RANGE(EN_UPDATE, 1276, 1291, &COutputTimingPage::OnEditUpdate)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1276, 1291, &COutputTimingPage::OnEditKillFocus)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

COutputTimingPage::COutputTimingPage(UINT dialogId, const OutputTimingMessages& messages, OutputTimingRows rows)
    : CModulePage(dialogId),
      m_delayFromKillFocus{},
      m_delayFromSpin{},
      m_validate(FALSE),
      m_standard{},
      m_signal{},
      m_lines{},
      m_horizontal{},
      m_messages(messages),
      m_rows(rows)
{}

void COutputTimingPage::DoDataExchange(CDataExchange* pDX)
{
    // Exchanges just the line texts. The delay edits are read and written directly, so UpdateData
    // leaves them alone.
    for (int k = 0; k < kOutputTimingOutputs; ++k) DDX_Text(pDX, kOutputTimingIds[k].lines, m_linesText[k]);
}

BOOL COutputTimingPage::OnInitDialog()
{
    // The order matters: limits need the loaded standard, and spins need the limits. m_validate is
    // still FALSE, so the notifications from filling the edits are not taken for user input.
    // Clamped values are reported even so.
    LoadFromDocument();
    ComputeLimits();
    SetupSpins();
    CModulePage::OnInitDialog();  // one data exchange: the loaded members into the controls
    m_validate = TRUE;
    return TRUE;
}

// Changes members only. The controls follow when SetupSpins or a data exchange runs.
void COutputTimingPage::LoadFromDocument()
{
    for (int k = 0; k < kOutputTimingOutputs; ++k) {
        const OutputTimingValues values = DocumentOutput(k);
        m_standard[k] = values.standard;
        m_signal[k] = values.signal;
        m_lines[k] = values.lines;
        m_horizontal[k] = values.horizontal;
        m_linesText[k] = IntText(m_lines[k]);
    }
}

void COutputTimingPage::ComputeLimits()
{
    for (int k = 0; k < kOutputTimingOutputs; ++k) {
        // The substitute code stays on the page and is not reported. It selects the same row that
        // OutputTimingRowOf would fall back to.
        if (m_rows == OutputTimingRows::WithHd && m_standard[k] == 3 && !IsHdSignal(m_signal[k]))
            m_signal[k] = kTimingFirstHdSignal;
        const OutputTimingRow row = OutputTimingRowOf(m_standard[k], m_signal[k], m_rows);
        m_lineLimits[k] = {-row.lines, row.lines};
        m_delayLimits[k] = {-row.delay, row.delay, row.step};

        // A new standard with narrower limits takes the nearest value it allows, and the
        // document learns it.
        if (m_lines[k] > m_lineLimits[k].m_max || m_lines[k] < m_lineLimits[k].m_min) {
            // For example, 1000 lines under PAL become 525 after a change to NTSC, whose range is
            // -525 to 525.
            m_lines[k] = m_lines[k] > m_lineLimits[k].m_max ? m_lineLimits[k].m_max : m_lineLimits[k].m_min;
            m_linesText[k] = IntText(m_lines[k]);
            ReportLines(k);
        }
        // Must run before the divisions below, while limits and delay are both in seconds. The
        // edit still shows the old delay afterwards, so callers run SetupSpins next.
        if (m_horizontal[k] > m_delayLimits[k].m_max || m_horizontal[k] < m_delayLimits[k].m_min) {
            m_horizontal[k] = m_horizontal[k] > m_delayLimits[k].m_max ? m_delayLimits[k].m_max : m_delayLimits[k].m_min;
            ReportHorizontal(k);
        }

        // From here the limits count steps, fractions included: NTSC gives about 3432.0004 steps
        // of 1/54 µs. Each run starts again from the row's seconds, so repeated calls do not
        // divide twice.
        m_delayLimits[k].m_min /= row.step;
        m_delayLimits[k].m_max /= row.step;
        m_delayLimits[k].m_step = row.step / kMicro;
    }
}

// Valid only after ComputeLimits has turned the limits into steps. Cutting toward zero keeps the
// last whole step inside the limit.
int COutputTimingPage::MaxSteps(int k) const
{
    return TowardZero(m_delayLimits[k].m_max);
}

int COutputTimingPage::MinSteps(int k) const
{
    return TowardZero(m_delayLimits[k].m_min);
}

// Converts seconds to microseconds and then to the nearest step. At 54 MHz a delay of 1 µs is
// position 54.
int COutputTimingPage::DelayPosition(int k) const
{
    return RoundSteps(m_horizontal[k] / kMicro / m_delayLimits[k].m_step);
}

// Raises edit notifications, so it has to run while m_validate is off, as it is in OnInitDialog
// and under the CQuietWrite of the refresh handlers.
void COutputTimingPage::SetupSpins()
{
    for (int k = 0; k < kOutputTimingOutputs; ++k) {
        const OutputTimingIds& ids = kOutputTimingIds[k];
        if (CSpinButtonCtrl* lines = Spin(*this, ids.linesSpin)) {
            lines->SetRange(static_cast<short>(m_lineLimits[k].m_min), static_cast<short>(m_lineLimits[k].m_max));
            lines->SetPos(m_lines[k]);  // writes the lines edit
        }
        if (CSpinButtonCtrl* delay = Spin(*this, ids.delaySpin)) {
            // The largest range, PAL's ±3456 steps, fits a short. A finer step or a longer line
            // would have to stay within 32767.
            delay->SetRange(static_cast<short>(MinSteps(k)), static_cast<short>(MaxSteps(k)));
            delay->SetPos(TowardZero(m_horizontal[k] / kMicro / m_delayLimits[k].m_step));
        }
        CString text;
        text = FixedText(m_horizontal[k] / kMicro, 8, 4);
        SetDlgItemText(ids.delay, text);
        const double step = m_delayLimits[k].m_step;
        // The extremes are whole steps turned back into microseconds, for NTSC about ±63.5556.
        DeclareFieldExtremes(*this, ids.delay, FixedText(MinSteps(k) * step, 8, 4),
                             FixedText(MaxSteps(k) * step, 8, 4));
    }
}

// Does not silence the change notification itself. OnDelayKillFocus relies on that notification,
// while the rejecting branch of OnDelayChange suppresses it.
void COutputTimingPage::ShowDelay(int k)
{
    CString text;
    text = FixedText(m_horizontal[k] / kMicro, 8, 4);
    SetDlgItemText(kOutputTimingIds[k].delay, text);
}

void COutputTimingPage::ReportLines(int k)
{
    ReportEdit(m_messages.lines, static_cast<WPARAM>(k), m_lines[k]);
}

// Sends the stored value, so m_horizontal must be set before the call.
void COutputTimingPage::ReportHorizontal(int k)
{
    ReportReal(m_messages.horizontal, static_cast<WPARAM>(k), m_horizontal[k]);
}

// ---- refreshes ---------------------------------------------------------------------------------
LRESULT COutputTimingPage::OnRefresh(WPARAM, LPARAM)
{
    // Keeps the refilled edits from counting as user input. It does not hold back the reports that
    // ComputeLimits sends for clamped values.
    CQuietWrite quiet(m_validate);
    LoadFromDocument();
    ComputeLimits();
    SetupSpins();
    return 0;
}

LRESULT COutputTimingPage::OnRefreshOutputTiming(WPARAM wParam, LPARAM)
{
    const int k = static_cast<int>(wParam);
    CWnd* view = GetParent();
    // The index arrives in a message parameter and is checked before it is used on the arrays.
    if (k < 0 || k >= kOutputTimingOutputs || !view) return 0;
    OutputTimingReply reply;
    // The reply lives on this stack frame. That works because SendMessage returns only after the
    // view has handled the request.
    if (!view->SendMessage(m_messages.readTiming, wParam, reinterpret_cast<LPARAM>(&reply))) return 0;
    {
        CQuietWrite quiet(m_validate);
        m_lines[k] = reply.m_lines;
        m_linesText[k] = IntText(reply.m_lines);
        m_horizontal[k] = reply.m_horizontal;
        // Recomputes all four outputs with the standards already on the page, since the reply
        // carries only lines and delay.
        ComputeLimits();
        SetupSpins();
    }
    UpdateData(FALSE);
    return 0;
}

// ---- edits ------------------------------------------------------------------------------------
void COutputTimingPage::OnEditUpdate(UINT id)
{
    if (!m_validate) return;
    const int lines = OutputOfControl(id, &OutputTimingIds::lines);
    if (lines >= 0) {
        OnLinesChange(lines);
        return;
    }
    const int delay = OutputOfControl(id, &OutputTimingIds::delay);
    // The message map's id range also covers the spins. Their ids are in neither column, so they
    // fall through here.
    if (delay >= 0) OnDelayChange(delay);
}

void COutputTimingPage::OnEditKillFocus(UINT id)
{
    const int lines = OutputOfControl(id, &OutputTimingIds::lines);
    if (lines >= 0) {
        if (m_validate) ReformatLinesOnKillFocus(*this, m_validate, m_linesText[lines]);
        return;
    }
    const int delay = OutputOfControl(id, &OutputTimingIds::delay);
    if (delay >= 0 && m_validate) OnDelayKillFocus(delay);
}

void COutputTimingPage::OnLinesChange(int k)
{
    UpdateData(TRUE);
    // An empty text or a lone minus sign reads as 0, which is within the symmetric limits. It is
    // stored and reported at once, so a negative number can be typed without a warning.
    const int value = AfxAtoi(m_linesText[k]);
    if (value >= m_lineLimits[k].m_min && value <= m_lineLimits[k].m_max) {
        m_lines[k] = value;
        ReportLines(k);
        return;
    }
    CString box;
    box.Format("Vertical lines must be within\n%d to %d.", m_lineLimits[k].m_min, m_lineLimits[k].m_max);
    AfxMessageBox(box, MB_OK | MB_ICONWARNING);
    // m_lines still holds the last accepted value, because the rejected one was never stored.
    m_linesText[k] = IntText(m_lines[k]);
    {
        // Putting the stored text back is no edit.
        CQuietWrite quiet(m_validate);
        UpdateData(FALSE);
    }
    if (CWnd* edit = GetDlgItem(kOutputTimingIds[k].lines)) edit->SetFocus();
}

void COutputTimingPage::OnDelayChange(int k)
{
    UpdateData(TRUE);
    CString text;
    GetDlgItemText(kOutputTimingIds[k].delay, text);
    const double typed = AfxAtof(text);  // microseconds
    const double step = m_delayLimits[k].m_step;
    const int steps = RoundSteps(typed / step);
    // Compares whole steps, not the typed number. Under NTSC 63.56 µs is 3432.24 steps, rounds to
    // 3432 and is accepted.
    if (steps < MinSteps(k) || steps > MaxSteps(k)) {
        CString box;
        box.Format("Horizontal delay must be within\n%8.4f to %8.4f [usec].", m_delayLimits[k].m_min * step,
                   m_delayLimits[k].m_max * step);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        {
            CQuietWrite quiet(m_validate);
            ShowDelay(k);
        }
        if (CSpinButtonCtrl* spin = Spin(*this, kOutputTimingIds[k].delaySpin)) spin->SetPos(DelayPosition(k));
        // Leaves both flags as they are. OnDelayKillFocus and OnVScroll clear the one they set
        // themselves.
        return;
    }
    // The text stays as typed; the value is the nearest whole step.
    m_horizontal[k] = steps * step * kMicro;
    // Example at 54 MHz: typing 1.01 gives 54.54 steps, so 55 steps or about 1.0185 µs is stored
    // and reported. Leaving the field only rewrites the text, so nothing new needs reporting then.
    if (!m_delayFromKillFocus[k]) ReportHorizontal(k);
    // When the spin caused the change it already stands at the new position. Otherwise it is
    // moved, which does not write to the edit and so starts no loop.
    if (!m_delayFromSpin[k]) {
        if (CSpinButtonCtrl* spin = Spin(*this, kOutputTimingIds[k].delaySpin)) spin->SetPos(DelayPosition(k));
    }
    m_delayFromKillFocus[k] = FALSE;
    m_delayFromSpin[k] = FALSE;
}

// Replaces the typed text by the stored value, such as 1.01 by 1.0185. Four decimals are much
// finer than half a step, so reading the text back yields the same step count.
void COutputTimingPage::OnDelayKillFocus(int k)
{
    m_delayFromKillFocus[k] = TRUE;
    ShowDelay(k);  // its change notification checks and keeps the value without reporting it
    m_delayFromKillFocus[k] = FALSE;
    if (CSpinButtonCtrl* spin = Spin(*this, kOutputTimingIds[k].delaySpin)) spin->SetPos(DelayPosition(k));
}

void COutputTimingPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The end of a scroll brings no new position.
    if (nSBCode == SB_ENDSCROLL) return;
    CWnd* control = reinterpret_cast<CWnd*>(pScrollBar);
    // The framework hands over the spin as a CScrollBar pointer. Only delay spins are handled
    // here, since the lines spins write their own edits and go to the base class.
    const int k = control ? OutputOfControl(static_cast<UINT>(control->GetDlgCtrlID()), &OutputTimingIds::delaySpin) : -1;
    if (k < 0) {
        CModulePage::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CSpinButtonCtrl* spin = dynamic_cast<CSpinButtonCtrl*>(control);
    // The message carries 16 bits, so without a spin object the value is read as signed: 65530
    // means -6.
    const int position = spin ? spin->GetPos() : static_cast<int>(static_cast<short>(nPos));
    // Tells OnDelayChange not to set the spin again while it handles the text written below. At 54
    // MHz position 54 becomes 1.0000.
    m_delayFromSpin[k] = TRUE;
    CString text;
    text = FixedText(position * m_delayLimits[k].m_step, 8, 4);
    SetDlgItemText(kOutputTimingIds[k].delay, text);  // checked, stored and reported by its change
    m_delayFromSpin[k] = FALSE;
}

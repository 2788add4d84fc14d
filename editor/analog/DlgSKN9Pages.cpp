/*
 * Runs three property pages for one module: genlock source, output formats and per-output timing.
 * Each loads its members from the document and reports edits through ReportEdit or ReportReal. A
 * timing row holds a signed offset as lines plus horizontal seconds, split into a coarse part
 * counted in clock periods and a fine rest in tenths of a nanosecond. The timing pages set a row's
 * limits, then call ClampAndSplit, then SetupSpins, since each step reads what the one before it
 * stored. Text written by the program raises the same EN_UPDATE as typing, so m_validate and the
 * row's flags tell the two apart.
 */
#include "editor/analog/DlgSKN9Pages.h"
#include "editor/controls/NumberText.h"

#include <cmath>

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleForms.h"
#include "editor/shell/QuietWrite.h"

namespace {
constexpr double kTenthNs = 1e-10;        // the fine part counts in tenths of a nanosecond
constexpr double kPeriod54 = 1.0 / 54e6;  // SD sample clock
constexpr double kPeriod7425 = 1.0 / 74.25e6;
constexpr double kPeriod7418 = 1.0 / (74.25e6 * 1.001);
constexpr double kFine10 = 10e-9;
constexpr double kFine7 = 7e-9;
// Typed nanoseconds become tenths divided by the double just below 0.1, so that 0.3 counts as
// 3 tenths and not as 2.9999...
const double kJustBelowTenth = std::nextafter(0.1, 0.0);

// Tenths of a nanosecond in a time, rounded (the times are whole tenths up to the last bits).
int Tenths(double seconds)
{
    // A time of 7.4 ns held as 7.3999999e-9 still gives 74, where a plain cast would give 73.
    return static_cast<int>(std::lround(seconds / kTenthNs));
}

// Whole periods in a time, cut toward zero, without letting the last bits of k·T fall below k.
int PeriodsTowardZero(double seconds, double period)
{
    const double q = seconds / period;
    // The nudge of 1e-7 takes the sign of q: 2.99999999 gives 3 and -2.99999999 gives -3, while a
    // real fraction such as 1.378 still gives 1.
    return static_cast<int>(std::trunc(q + std::copysign(1e-7, q)));
}

// A count of periods that is whole but for the last bits of the division is that whole count.
double Snap(double periods)
{
    const double whole = std::round(periods);
    // A line of 63.55556363 usec is about 3432.0004 periods of 54 MHz; that is off by more than
    // 1e-6 and stays as it is, while 1599.9999999998 becomes 1600.
    return std::fabs(periods - whole) < 1e-6 ? whole : periods;
}

// Spin ranges take 16-bit ends; the largest count used here, 3456 periods, fits. Snapping comes
// before the cut so that 1599.9999999998 does not become 1599, while -3432.0004 gives -3432.
short Short(double value)
{
    return static_cast<short>(std::trunc(Snap(value)));
}

// Null when the control is missing or its object is not a spin button, so callers test the result
// and still write the edits without it.
CSpinButtonCtrl* Spin(CWnd& page, int id)
{
    return dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

void EnableIds(CWnd& page, std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids) {
        // A negative id means there is no such control, which lets a row's id table leave an entry
        // out.
        if (id < 0) continue;
        if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enable);
    }
}

}  // namespace

// ---- timing row -------------------------------------------------------------------------------
void CSKN9TimingRow::SetLimits(int lines, double coarse, double period, double fine)
{
    // The limits are symmetric and in seconds. The spins and checks read m_limits instead, so
    // ClampAndSplit must follow before they see a change.
    m_seconds.m_linesMax = lines;
    m_seconds.m_linesMin = -lines;
    m_seconds.m_coarseMax = coarse;
    m_seconds.m_coarseMin = -coarse;
    m_seconds.m_period = period;
    m_seconds.m_fineMax = fine;
    m_seconds.m_fineMin = -fine;
}

// Forces m_value into m_seconds, splits the horizontal time and rebuilds m_limits in the units the
// checks use: coarse ends in periods, the period in microseconds, the fine ends still in seconds.
// It converts a copy, so a second call starts from seconds again and does not scale twice. The two
// flags tell the page which values it has to report.
void CSKN9TimingRow::ClampAndSplit(BOOL& linesClamped, BOOL& horizontalClamped)
{
    SKN9TimingLimits limits = m_seconds;
    linesClamped = horizontalClamped = FALSE;
    if (m_value.m_lines > limits.m_linesMax) {
        m_value.m_lines = limits.m_linesMax;
        linesClamped = TRUE;
    }
    if (m_value.m_lines < limits.m_linesMin) {
        m_value.m_lines = limits.m_linesMin;
        linesClamped = TRUE;
    }
    // Rewritten even when nothing was clamped, so that the next data exchange shows the same
    // number as m_lines.
    m_linesText = IntText(m_value.m_lines);
    if (m_value.m_horizontal > limits.m_coarseMax) {
        m_value.m_horizontal = limits.m_coarseMax;
        horizontalClamped = TRUE;
    }
    if (m_value.m_horizontal < limits.m_coarseMin) {
        m_value.m_horizontal = limits.m_coarseMin;
        horizontalClamped = TRUE;
    }

    const double period = limits.m_period;
    if (period <= 0.0) {  // no limits known yet: nothing to split by
        m_value.m_coarse = m_value.m_horizontal;
        m_value.m_fine = 0.0;
        // The limits go over unconverted here. Without a positive period, SetupSpins and the
        // checks skip their divisions.
        m_limits = limits;
        return;
    }
    // Whole periods (halves away from zero) and the rest in tenths of a nanosecond; a rest that
    // reaches the fine limit hands that limit over to the coarse part.
    m_value.m_coarse = std::round(m_value.m_horizontal / period) * period;
    // Example at 54 MHz, a period of 18.5185 ns, with a 7 ns fine limit: 27 ns is 1 period plus
    // 8.4815 ns, so fine is 85 tenths. That reaches 70, so coarse becomes 25.5185 ns and fine 15
    // tenths. With a 10 ns limit nothing moves, because the rest is at most half a period, about
    // 9.26 ns.
    int fine = static_cast<int>(std::round((m_value.m_horizontal - m_value.m_coarse) / kTenthNs));
    const int fineMax = Tenths(limits.m_fineMax);
    const int fineMin = Tenths(limits.m_fineMin);
    if (fine >= fineMax) {
        m_value.m_coarse += limits.m_fineMax;
        fine -= fineMax;
    } else if (fine <= fineMin) {
        m_value.m_coarse += limits.m_fineMin;
        fine -= fineMin;
    }
    // m_horizontal itself is not rounded; coarse plus fine equals it to within half a tenth of a
    // nanosecond.
    m_value.m_fine = fine * kTenthNs;

    // From here the coarse ends are counts of periods, the same unit as the spin position and the
    // rounded typed value. A line of 2200 samples at 74.25 MHz, counted in 54 MHz periods, gives
    // 1600.
    limits.m_coarseMax = Snap(limits.m_coarseMax / period);
    limits.m_coarseMin = Snap(limits.m_coarseMin / period);
    limits.m_period = period * 1e6;
    m_limits = limits;
}

// Pushes the split value into the three spins and the coarse and fine edits. These writes can
// raise EN_UPDATE, so callers shield the call with m_validate. Each range goes in before its
// position, because a spin control limits a position to the range it has at that moment.
void CSKN9TimingRow::SetupSpins(CDialog& page, int fineSpinLimit) const
{
    if (CSpinButtonCtrl* lines = Spin(page, m_ids.linesSpin)) {
        lines->SetRange(static_cast<short>(m_limits.m_linesMin), static_cast<short>(m_limits.m_linesMax));
        lines->SetPos(m_value.m_lines);  // writes the lines edit (integer buddy)
    }
    if (CSpinButtonCtrl* coarse = Spin(page, m_ids.coarseSpin)) {
        coarse->SetRange(Short(m_limits.m_coarseMin), Short(m_limits.m_coarseMax));
        // A coarse part that took over the fine limit lies between two periods: 25.5185 ns at 54
        // MHz is 1.378 periods and gets position 1.
        if (PeriodSeconds() > 0.0) coarse->SetPos(PeriodsTowardZero(m_value.m_coarse, PeriodSeconds()));
    }
    CString text;
    text = FixedText(m_value.m_coarse * 1e6, 8, 4);
    page.SetDlgItemText(m_ids.coarse, text);
    if (CSpinButtonCtrl* fine = Spin(page, m_ids.fineSpin)) {
        fine->SetRange(static_cast<short>(-fineSpinLimit), static_cast<short>(fineSpinLimit));
        fine->SetPos(Tenths(m_value.m_fine));
    }
    text = FixedText(m_value.m_fine * 1e9, 6, 2);
    page.SetDlgItemText(m_ids.fine, text);
    // The ends of the range in whole periods (the check rounds a typed value to whole periods).
    const double periodUs = m_limits.m_period;
    if (periodUs > 0.0) {
        // Rounding inward keeps the declared ends on counts that CheckCoarse accepts: limits of
        // 3432.0004 periods at 54 MHz give 3432 periods, or 63.5556 usec, while 3433 would be
        // refused.
        DeclareFieldExtremes(page, m_ids.coarse, FixedText(std::ceil(m_limits.m_coarseMin) * periodUs, 8, 4),
                             FixedText(std::floor(m_limits.m_coarseMax) * periodUs, 8, 4));
    }
    // The spin limit counts tenths, so 100 declares -10.00 to 10.00 ns and 70 declares -7.00 to
    // 7.00 ns.
    DeclareFieldExtremes(page, m_ids.fine, FixedText(-fineSpinLimit * 0.1, 6, 2), FixedText(fineSpinLimit * 0.1, 6, 2));
}

void CSKN9TimingRow::Enable(CDialog& page, BOOL enable) const
{
    EnableIds(page,
              {m_ids.group, m_ids.linesLabel, m_ids.lines, m_ids.linesSpin, m_ids.coarseLabel, m_ids.coarse,
               m_ids.coarseSpin, m_ids.coarseUnit, m_ids.fineLabel, m_ids.fine, m_ids.fineSpin, m_ids.fineUnit},
              enable);
}

// Puts the stored coarse part back into the edit and the spin, after refused input or when focus
// leaves. The edit comes first: its EN_UPDATE arrives inside SetDlgItemText, so with m_validate on
// CheckCoarse has run before the spin is set, and the spin takes the value it stored.
void CSKN9TimingRow::ShowCoarse(CDialog& page) const
{
    CString text;
    text = FixedText(m_value.m_coarse * 1e6, 8, 4);
    page.SetDlgItemText(m_ids.coarse, text);
    if (CSpinButtonCtrl* spin = Spin(page, m_ids.coarseSpin)) {
        if (PeriodSeconds() > 0.0) spin->SetPos(static_cast<int>(std::lround(m_value.m_coarse / PeriodSeconds())));
    }
}

// Follows the same path as ShowCoarse; the spin position is the count of tenths, so 7.4 ns sets
// 74.
void CSKN9TimingRow::ShowFine(CDialog& page) const
{
    CString text;
    text = FixedText(m_value.m_fine * 1e9, 6, 2);
    page.SetDlgItemText(m_ids.fine, text);
    if (CSpinButtonCtrl* spin = Spin(page, m_ids.fineSpin)) spin->SetPos(Tenths(m_value.m_fine));
}

// Parses m_linesText and not the edit, so the page must call UpdateData(TRUE) first. TRUE means
// the value is stored and should be reported. Otherwise a box names the range, the last accepted
// number returns to the edit and the edit gets the focus.
BOOL CSKN9TimingRow::CheckLines(CDialog& page, BOOL& validate)
{
    const int value = AfxAtoi(m_linesText);
    if (value >= m_limits.m_linesMin && value <= m_limits.m_linesMax) {
        m_value.m_lines = value;
        return TRUE;
    }
    CString box;
    box.Format("Vertical lines must be within\n%d to %d.", m_limits.m_linesMin, m_limits.m_linesMax);
    AfxMessageBox(box, MB_OK | MB_ICONWARNING);
    m_linesText = IntText(m_value.m_lines);
    {
        // The write-back changes the very edit whose update led here, so it runs under the guard;
        // the block ends the guard before the focus moves.
        CQuietWrite quiet(validate);
        page.UpdateData(FALSE);
    }
    if (CWnd* edit = page.GetDlgItem(m_ids.lines)) edit->SetFocus();
    return FALSE;
}

BOOL CSKN9TimingRow::CheckCoarse(CDialog& page, BOOL& validate)
{
    CString text;
    page.GetDlgItemText(m_ids.coarse, text);
    const double periodUs = m_limits.m_period;
    // Without a period the count is 0, which avoids a division by zero.
    const double periods = periodUs > 0.0 ? std::round(AfxAtof(text) / periodUs) : 0.0;
    if (periods < m_limits.m_coarseMin || periods > m_limits.m_coarseMax) {
        CString box;
        box.Format("Horizontal coarse must be within\n%8.4f to %8.4f [usec].", m_limits.m_coarseMin * periodUs,
                   m_limits.m_coarseMax * periodUs);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        {
            CQuietWrite quiet(validate);
            ShowCoarse(page);
        }
        // Each flag describes one write and is used up by the check which that write causes, on
        // the refused path too. Left set, it would mute the report or the spin update of the next
        // typed value.
        m_coarseFromSpin = m_coarseFromKillFocus = FALSE;
        return FALSE;
    }
    m_value.m_coarse = periods * PeriodSeconds();
    // The pages report the sum, so it has to follow each change of either part.
    m_value.m_horizontal = m_value.m_coarse + m_value.m_fine;
    // A rewrite on loss of focus is formatting and not an edit, so the page gets FALSE and sends
    // no report.
    const BOOL report = !m_coarseFromKillFocus;
    // When the spin caused the change it already stands at this position; typed text has to move
    // it.
    if (!m_coarseFromSpin) {
        if (CSpinButtonCtrl* spin = Spin(page, m_ids.coarseSpin)) spin->SetPos(static_cast<int>(periods));
    }
    m_coarseFromSpin = m_coarseFromKillFocus = FALSE;
    return report;
}

// Works like CheckCoarse, but cuts the text to tenths instead of rounding it: 0.35 gives 3 tenths,
// and 10.05 gives 100, which still passes a 10 ns limit. The limit comes from the page in seconds
// and can be wider than the fine limit ClampAndSplit uses.
BOOL CSKN9TimingRow::CheckFine(CDialog& page, BOOL& validate, double fineCheckLimit)
{
    CString text;
    page.GetDlgItemText(m_ids.fine, text);
    const double tenths = std::trunc(AfxAtof(text) / kJustBelowTenth);
    const int limit = Tenths(fineCheckLimit);
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // refused as well.
    if (!(tenths >= -limit && tenths <= limit)) {
        CString box;
        box.Format("Horizontal fine must be within\n%6.2f to %6.2f [nsec].", -fineCheckLimit * 1e9,
                   fineCheckLimit * 1e9);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        {
            CQuietWrite quiet(validate);
            ShowFine(page);
        }
        m_fineFromSpin = m_fineFromKillFocus = FALSE;
        return FALSE;
    }
    m_value.m_fine = tenths * kTenthNs;
    m_value.m_horizontal = m_value.m_coarse + m_value.m_fine;
    const BOOL report = !m_fineFromKillFocus;
    if (!m_fineFromSpin) {
        if (CSpinButtonCtrl* spin = Spin(page, m_ids.fineSpin)) spin->SetPos(static_cast<int>(tenths));
    }
    m_fineFromSpin = m_fineFromKillFocus = FALSE;
    return report;
}

void CSKN9TimingRow::RewriteLines(CDialog& page, BOOL& validate)
{
    ReformatLinesOnKillFocus(page, validate, m_linesText);
}

void CSKN9TimingRow::RewriteCoarse(CDialog& page)
{
    // The flag must be up before the write, because EN_UPDATE arrives while SetDlgItemText is
    // still running; CheckCoarse then reads and clears it.
    m_coarseFromKillFocus = TRUE;
    ShowCoarse(page);
}

void CSKN9TimingRow::RewriteFine(CDialog& page)
{
    m_fineFromKillFocus = TRUE;
    ShowFine(page);
}

// Turns a spin position into edit text and leaves the range check, storing and reporting to the
// EN_UPDATE that follows, as for typing. Positions count periods for coarse and tenths for fine:
// at 54 MHz, 54 writes 1.0000, and a fine position of 74 writes 7.40. FALSE means the id is
// neither of these two spins; the lines spin writes its own buddy edit.
BOOL CSKN9TimingRow::OnSpin(CDialog& page, int spinId, int position)
{
    CString text;
    if (spinId == m_ids.coarseSpin) {
        m_coarseFromSpin = TRUE;
        text = FixedText(position * m_limits.m_period, 8, 4);
        page.SetDlgItemText(m_ids.coarse, text);
        return TRUE;
    }
    if (spinId == m_ids.fineSpin) {
        m_fineFromSpin = TRUE;
        text = FixedText(position * 0.1, 6, 2);
        page.SetDlgItemText(m_ids.fine, text);
        return TRUE;
    }
    return FALSE;
}

// ---- Genlock ----------------------------------------------------------------------------------
namespace {
const SKN9TimingRowIds kGenlockRow = {IDC_SKN9_TIMING_GROUP, IDC_SKN9_LINES_LABEL, IDC_SKN9_LINES,
                                      IDC_SKN9_LINES_SPIN,   IDC_SKN9_COARSE_LABEL, IDC_SKN9_COARSE,
                                      IDC_SKN9_COARSE_SPIN,  IDC_SKN9_COARSE_UNIT,  IDC_SKN9_FINE_LABEL,
                                      IDC_SKN9_FINE,         IDC_SKN9_FINE_SPIN,    IDC_SKN9_FINE_UNIT};
// The "Frame reset (CW)" list's rates, in list order.
const double kFrameResetRates[] = {14.985, 6.25, 15.0, 2.997, 3.0, 0.0};
// Index of the last entry, whose rate is 0.0; it is also the bound when the real rates before it
// are searched.
constexpr int kKeepCompositeTiming = 5;
constexpr int kGenlockFineSpinLimit = 100;  // tenths of a nanosecond, for every source
}  // namespace

IMPLEMENT_DYNAMIC(CDlgSKN9Genlock, CModulePage)

BEGIN_MESSAGE_MAP(CDlgSKN9Genlock, CModulePageOf<CSKN9Doc>)
    ON_CBN_SELCHANGE(IDC_SKN9_SOURCE, &CDlgSKN9Genlock::OnSelchangeSource)
    ON_CBN_SELCHANGE(IDC_SKN9_FRAME_RESET, &CDlgSKN9Genlock::OnSelchangeFrameReset)
    ON_BN_CLICKED(IDC_SKN9_GO_INTERNAL, &CDlgSKN9Genlock::OnGoInternal)
    ON_BN_CLICKED(IDC_SKN9_STAY_CURRENT, &CDlgSKN9Genlock::OnStayCurrent)
    ON_EN_UPDATE(IDC_SKN9_LINES, &CDlgSKN9Genlock::OnUpdateLines)
    ON_EN_KILLFOCUS(IDC_SKN9_LINES, &CDlgSKN9Genlock::OnKillfocusLines)
    ON_EN_UPDATE(IDC_SKN9_COARSE, &CDlgSKN9Genlock::OnUpdateCoarse)
    ON_EN_KILLFOCUS(IDC_SKN9_COARSE, &CDlgSKN9Genlock::OnKillfocusCoarse)
    ON_EN_UPDATE(IDC_SKN9_FINE, &CDlgSKN9Genlock::OnUpdateFine)
    ON_EN_KILLFOCUS(IDC_SKN9_FINE, &CDlgSKN9Genlock::OnKillfocusFine)
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_SKN9_REFRESH_GENLOCK_TIMING, &CDlgSKN9Genlock::OnRefreshGenlockTiming)
    ON_MESSAGE(WM_SKN9_CHECK_HD_SYNC, &CDlgSKN9Genlock::OnCheckHdSync)
END_MESSAGE_MAP()

CDlgSKN9Genlock::CDlgSKN9Genlock()
    : CModulePageOf<CSKN9Doc>(IDD_SKN9_GENLOCK),
      m_frameResetIndex(-1),
      m_sourceIndex(-1),
      m_lockLossIndex(-1),
      m_hdSyncFormat(kSKN9NoHdSync),
      m_validate(FALSE),
      m_timing(kGenlockRow)
{}

// The coarse and fine edits are not exchanged here, since the row reads and writes them itself.
// For the radio pair, index 0 is the IDC_SKN9_GO_INTERNAL button and -1 leaves both unchecked.
void CDlgSKN9Genlock::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_SKN9_FRAME_RESET, m_frameResetIndex);
    DDX_CBIndex(pDX, IDC_SKN9_SOURCE, m_sourceIndex);
    DDX_Radio(pDX, IDC_SKN9_GO_INTERNAL, m_lockLossIndex);
    DDX_Text(pDX, IDC_SKN9_LINES, m_timing.m_linesText);
}

// m_validate stays FALSE until the end, so the EN_UPDATE messages raised while the spins and edits
// are filled are ignored. The document comes first because SetupSpins needs the limits computed
// from it.
BOOL CDlgSKN9Genlock::OnInitDialog()
{
    LoadFromDocument();
    SetupSpins();
    EnableControls();
    CModulePageOf<CSKN9Doc>::OnInitDialog();  // one data exchange: the loaded members into the controls
    m_validate = TRUE;
    return TRUE;
}

void CDlgSKN9Genlock::LoadFromDocument()
{
    CSKN9Doc* doc = Document();
    if (!doc) return;
    m_sourceIndex = doc->m_source;
    m_lockLossIndex = doc->m_lockLossAction;
    // Shown for a rate that equals none of the five before it. The comparison is exact, so a
    // stored rate has to be the same double as the table's entry to be found.
    m_frameResetIndex = kKeepCompositeTiming;
    for (int i = 0; i < kKeepCompositeTiming; ++i) {
        if (doc->m_frameResetRate == kFrameResetRates[i]) {
            m_frameResetIndex = i;
            break;
        }
    }
    LoadTiming();
    ComputeLimits();
}

// Takes the values as stored, without clamping; ComputeLimits has to follow and also derives the
// lines text.
void CDlgSKN9Genlock::LoadTiming()
{
    CSKN9Doc* doc = Document();
    if (!doc) return;
    m_timing.m_value.m_lines = doc->m_genlockLines;
    m_timing.m_value.m_horizontal = doc->m_genlockHorizontal;
    m_hdSyncFormat = doc->m_hdSyncFormat;
}

// Chooses the limits from the source, the HD sync format and the frame reset entry, so those
// members must be current before the call. The period is that of 54 MHz for each source: an HD
// line of 2200 samples lasts 29.63 usec, or 1600 such periods. A value outside the new limits is
// clamped and reported at once.
void CDlgSKN9Genlock::ComputeLimits()
{
    // SD rows hold the duration of one line; HD rows a line of HD samples at 74.25 MHz.
    int lines = 525;
    double coarse = 63.55556363e-6;
    double fine = kFine10;
    auto hd = [&](int hdLines, int samples) {
        lines = hdLines;
        coarse = samples * kPeriod7425;
        fine = kFine7;
    };
    switch (m_sourceIndex) {
    case SKN9_SOURCE_PAL_BURST:
    case SKN9_SOURCE_625_SYNC:
        lines = 1250;
        coarse = 64e-6;
        break;
    case SKN9_SOURCE_HD_SYNC:
        switch (m_hdSyncFormat) {
        case 0: case 1: case 5: case 6: hd(562, 2200); break;
        case 2: case 7: hd(562, 2640); break;
        case 3: case 4: case 8: case 9: hd(562, 2750); break;
        case 12: hd(375, 1980); break;
        default: hd(375, 1650); break;  // 720p at 60 and 59.94 Hz, or no HD sync detected
        }
        break;
    case SKN9_SOURCE_CW:
        // Entry 1 takes the same limits as SKN9_SOURCE_PAL_BURST, and entries 2 to 4 an HD line of
        // 2750 samples, 37.04 usec or 2000 periods. Entries 0 and 5 keep the 525-line values set
        // at the top.
        if (m_frameResetIndex == 1) {
            lines = 1250;
            coarse = 64e-6;
        } else if (m_frameResetIndex >= 2 && m_frameResetIndex <= 4) {
            hd(1125, 2750);
        }
        break;
    default: break;  // internal, the NTSC references and 525 sync
    }
    m_timing.SetLimits(lines, coarse, kPeriod54, fine);
    BOOL linesClamped = FALSE, horizontalClamped = FALSE;
    m_timing.ClampAndSplit(linesClamped, horizontalClamped);
    if (linesClamped) ReportLines();
    if (horizontalClamped) ReportHorizontal();
}

void CDlgSKN9Genlock::SetupSpins()
{
    // Setting the spins and edits raises EN_UPDATE as typing does; the guard on m_validate covers
    // the whole call.
    CQuietWrite quiet(m_validate);
    m_timing.SetupSpins(*this, kGenlockFineSpinLimit);
}

void CDlgSKN9Genlock::EnableControls()
{
    const BOOL external = m_sourceIndex != SKN9_SOURCE_INTERNAL;
    m_timing.Enable(*this, external);
    EnableIds(*this, {IDC_SKN9_LOCK_LOSS_LABEL, IDC_SKN9_GO_INTERNAL, IDC_SKN9_STAY_CURRENT}, external);
    // The frame reset list is open for CW alone, the one source for which ComputeLimits reads its
    // entry.
    EnableIds(*this, {IDC_SKN9_FRAME_RESET_LABEL, IDC_SKN9_FRAME_RESET}, m_sourceIndex == SKN9_SOURCE_CW);
}

void CDlgSKN9Genlock::ReportLines()
{
    // A negative count travels in an unsigned WPARAM, so the receiver has to cast it back to a
    // signed type.
    ReportEdit(WM_SKN9_GENLOCK_LINES, static_cast<WPARAM>(static_cast<LPARAM>(m_timing.m_value.m_lines)), 0);
}

void CDlgSKN9Genlock::ReportHorizontal()
{
    // Sends the whole horizontal time in seconds, not its coarse and fine parts.
    ReportReal(WM_SKN9_GENLOCK_HORIZONTAL, 0, m_timing.m_value.m_horizontal);
}

// The order counts: ComputeLimits reads the frame reset entry for CW, so that is set first, and
// SetupSpins needs the new limits. The source is reported last, after any clamped value that
// ComputeLimits has reported.
void CDlgSKN9Genlock::OnSelchangeSource()
{
    UpdateData(TRUE);
    if (m_sourceIndex < 0) return;
    if (m_sourceIndex == SKN9_SOURCE_CW) {
        // CW starts from the NTSC group's reset.
        m_frameResetIndex = 0;
        {
            CQuietWrite quiet(m_validate);
            UpdateData(FALSE);
        }
        ReportReal(WM_SKN9_FRAME_RESET, 0, kFrameResetRates[0]);
    }
    EnableControls();
    ComputeLimits();
    SetupSpins();
    ReportEdit(WM_SKN9_SOURCE, static_cast<WPARAM>(m_sourceIndex), 0);
}

void CDlgSKN9Genlock::OnSelchangeFrameReset()
{
    UpdateData(TRUE);
    // The last entry is valid too and reports a rate of 0.0.
    if (m_frameResetIndex < 0 || m_frameResetIndex > kKeepCompositeTiming) return;
    ComputeLimits();
    SetupSpins();
    ReportReal(WM_SKN9_FRAME_RESET, 0, kFrameResetRates[m_frameResetIndex]);
}

void CDlgSKN9Genlock::OnGoInternal()
{
    // The handler sets the member itself instead of exchanging data; 0 and 1 match the radio
    // indexes used in DoDataExchange.
    m_lockLossIndex = 0;
    ReportEdit(WM_SKN9_LOCK_LOSS, 0, 0);
}

void CDlgSKN9Genlock::OnStayCurrent()
{
    m_lockLossIndex = 1;
    ReportEdit(WM_SKN9_LOCK_LOSS, 1, 0);
}

void CDlgSKN9Genlock::OnUpdateLines()
{
    // While m_validate is FALSE the change came from the page's own writing, and must be neither
    // checked nor reported.
    if (!m_validate) return;
    UpdateData(TRUE);
    if (m_timing.CheckLines(*this, m_validate)) ReportLines();
}

void CDlgSKN9Genlock::OnKillfocusLines()
{
    m_timing.RewriteLines(*this, m_validate);
}

void CDlgSKN9Genlock::OnUpdateCoarse()
{
    if (!m_validate) return;
    UpdateData(TRUE);
    if (m_timing.CheckCoarse(*this, m_validate)) ReportHorizontal();
}

void CDlgSKN9Genlock::OnKillfocusCoarse()
{
    if (m_validate) m_timing.RewriteCoarse(*this);
}

void CDlgSKN9Genlock::OnUpdateFine()
{
    if (!m_validate) return;
    UpdateData(TRUE);
    // Typed values pass up to 10 ns for each source, in step with the spin's 100 tenths, even
    // where ComputeLimits splits by 7 ns.
    if (m_timing.CheckFine(*this, m_validate, kFine10)) ReportHorizontal();
}

void CDlgSKN9Genlock::OnKillfocusFine()
{
    if (m_validate) m_timing.RewriteFine(*this);
}

void CDlgSKN9Genlock::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // For a spin control the scroll bar pointer is the spin itself, hence the cast. SB_ENDSCROLL
    // marks the end of scrolling and brings no new position. nPos serves when the object is not a
    // spin button.
    CWnd* spin = reinterpret_cast<CWnd*>(pScrollBar);
    if (nSBCode != SB_ENDSCROLL && spin) {
        CSpinButtonCtrl* control = dynamic_cast<CSpinButtonCtrl*>(spin);
        m_timing.OnSpin(*this, spin->GetDlgCtrlID(), control ? control->GetPos() : static_cast<int>(nPos));
    }
    CModulePageOf<CSKN9Doc>::OnVScroll(nSBCode, nPos, pScrollBar);
}

// The parent fills the reply through the pointer while SendMessage runs, so a local variable is
// enough. A zero answer leaves the page as it was. New values are clamped to the limits of the
// current source, and a clamped one is reported back.
LRESULT CDlgSKN9Genlock::OnRefreshGenlockTiming(WPARAM, LPARAM)
{
    SKN9TimingReply reply;
    CWnd* view = GetParent();
    if (!view || !view->SendMessage(WM_SKN9_READ_GENLOCK_TIMING, 0, reinterpret_cast<LPARAM>(&reply))) return 0;
    m_validate = FALSE;
    m_timing.m_value.m_lines = reply.m_lines;
    m_timing.m_linesText = IntText(reply.m_lines);
    m_timing.m_value.m_horizontal = reply.m_horizontal;
    ComputeLimits();
    SetupSpins();
    m_validate = TRUE;
    UpdateData(FALSE);
    return 0;
}

// The pointer travels in WPARAM here, unlike in the timing request. The format is merely stored:
// the limits follow it at the next ComputeLimits, on a change of source or frame reset or on a
// timing refresh.
LRESULT CDlgSKN9Genlock::OnCheckHdSync(WPARAM, LPARAM)
{
    int format = kSKN9NoHdSync;
    CWnd* view = GetParent();
    if (!view || !view->SendMessage(WM_SKN9_READ_HD_SYNC, reinterpret_cast<WPARAM>(&format), 0)) return 0;
    m_hdSyncFormat = format;
    if (format == kSKN9NoHdSync) AfxMessageBox("Can not detect HD Sync signal.", MB_OK | MB_ICONWARNING);
    return 0;
}

// ---- Output -----------------------------------------------------------------------------------
namespace {
bool IsSlowClockFormat(int code)  // the 1/1.001-rate HD formats of output 3
{
    return code == 7 || code == 10 || code == 12 || code == 15 || code == 17;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgSKN9Output, CModulePage)

BEGIN_MESSAGE_MAP(CDlgSKN9Output, CModulePageOf<CSKN9Doc>)
    ON_CBN_SELCHANGE(IDC_SKN9_FORMAT1, &CDlgSKN9Output::OnSelchangeFormat1)
    ON_CBN_SELCHANGE(IDC_SKN9_FORMAT2, &CDlgSKN9Output::OnSelchangeFormat2)
    ON_CBN_SELCHANGE(IDC_SKN9_FORMAT3, &CDlgSKN9Output::OnSelchangeFormat3)
    ON_CBN_SETFOCUS(IDC_SKN9_FORMAT3, &CDlgSKN9Output::OnSetfocusFormat3)
    ON_CBN_SELCHANGE(IDC_SKN9_SIGNAL1, &CDlgSKN9Output::OnSelchangeSignal1)
    ON_CBN_SELCHANGE(IDC_SKN9_SIGNAL2, &CDlgSKN9Output::OnSelchangeSignal2)
END_MESSAGE_MAP()

CDlgSKN9Output::CDlgSKN9Output()
    : CModulePageOf<CSKN9Doc>(IDD_SKN9_OUTPUT),
      m_format1Index(-1),
      m_format2Index(-1),
      m_format3Index(-1),
      m_signal1Index(-1),
      m_signal2Index(-1),
      m_format3Accepted(-1)
{}

void CDlgSKN9Output::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_SKN9_FORMAT1, m_format1Index);
    DDX_CBIndex(pDX, IDC_SKN9_FORMAT2, m_format2Index);
    DDX_CBIndex(pDX, IDC_SKN9_FORMAT3, m_format3Index);
    DDX_CBIndex(pDX, IDC_SKN9_SIGNAL1, m_signal1Index);
    DDX_CBIndex(pDX, IDC_SKN9_SIGNAL2, m_signal2Index);
}

BOOL CDlgSKN9Output::OnInitDialog()
{
    if (CSKN9Doc* doc = Document()) {
        m_format1Index = doc->m_output[0].m_standard;
        m_format2Index = doc->m_output[1].m_standard;
        // Entry 0 of the third list stands for kSKN9FirstOutput3Standard, so index and standard
        // code differ by that constant.
        m_format3Index = m_format3Accepted = doc->m_output[2].m_standard - kSKN9FirstOutput3Standard;
        m_signal1Index = doc->m_output[0].m_signal == 0 ? 0 : 1;
        m_signal2Index = doc->m_output[1].m_signal == 0 ? 0 : 1;
    }
    // The signal lists must be filled before the base call, because its data exchange can select
    // only entries that exist.
    FillSignalLists();
    return CModulePageOf<CSKN9Doc>::OnInitDialog();  // one data exchange: the loaded members into the controls
}

// Refills one signal list for a standard and selects an entry. FALSE means the list is missing or
// memory ran out. TRUE is also returned for HD sync, where the list stays empty and disabled.
BOOL CDlgSKN9Output::FillSignalList(int listId, int standard, int selection)
{
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(listId));
    if (!list) return FALSE;
    list->ResetContent();
    if (list->InitStorage(2, 32) == CB_ERRSPACE) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (standard == kSKN9StandardHdSync) {
        // Output 2 carries output 3's HD sync: no signal of its own.
        list->EnableWindow(FALSE);
        EnableIds(*this, {IDC_SKN9_SIGNAL2_LABEL}, FALSE);
        return TRUE;
    }
    const char* second = standard == kSKN9StandardPal ? "Black Burst with No Field REF" : "Black Burst with Field REF";
    // CB_ERR and CB_ERRSPACE are both negative, so one test catches either failure.
    if (list->AddString("Black Burst") < 0 || list->AddString(second) < 0) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    list->SetCurSel(selection);
    return TRUE;
}

void CDlgSKN9Output::FillSignalLists()
{
    // Stopping at the first failure means that a lack of memory brings up one box and not two.
    if (!FillSignalList(IDC_SKN9_SIGNAL1, m_format1Index, m_signal1Index)) return;
    FillSignalList(IDC_SKN9_SIGNAL2, m_format2Index, m_signal2Index);
}

// Serves outputs 0 and 1; the third has its own handler. The selection is read straight from the
// list and copied to the member, so no data exchange is needed. A missing list and an empty
// selection both count as -1, and then nothing is reported.
void CDlgSKN9Output::ReportStandard(int output)
{
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(output == 0 ? IDC_SKN9_FORMAT1 : IDC_SKN9_FORMAT2));
    const int selection = list ? list->GetCurSel() : -1;
    if (selection < 0) return;
    (output == 0 ? m_format1Index : m_format2Index) = selection;
    ReportEdit(WM_SKN9_OUTPUT_STANDARD, static_cast<WPARAM>(output), selection);
}

void CDlgSKN9Output::ReportSignal(int output)
{
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(output == 0 ? IDC_SKN9_SIGNAL1 : IDC_SKN9_SIGNAL2));
    const int selection = list ? list->GetCurSel() : -1;
    if (selection < 0) return;
    (output == 0 ? m_signal1Index : m_signal2Index) = selection;
    ReportEdit(WM_SKN9_OUTPUT_SIGNAL, static_cast<WPARAM>(output), selection);
}

// Runs after a change of format. The standard is taken from the text of the chosen entry, so the
// words NTSC and PAL in the format lists are part of the logic. Without either word, or with no
// selection, the signal list is emptied and greyed and no signal is reported.
void CDlgSKN9Output::RefillSignalList(int output)
{
    const int listId = output == 0 ? IDC_SKN9_SIGNAL1 : IDC_SKN9_SIGNAL2;
    const int labelId = output == 0 ? IDC_SKN9_SIGNAL1_LABEL : IDC_SKN9_SIGNAL2_LABEL;
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(listId));
    CComboBox* format = dynamic_cast<CComboBox*>(GetDlgItem(output == 0 ? IDC_SKN9_FORMAT1 : IDC_SKN9_FORMAT2));
    if (!list || !format) return;

    // The entry keeps its place: black burst stays black burst, the field-reference variant
    // becomes that of the new standard.
    int remembered = 0;
    // A disabled list was emptied and has no selection to carry over, so entry 0 is used and the
    // list and its label are enabled again.
    if (list->IsWindowEnabled()) {
        remembered = list->GetCurSel() < 0 ? 0 : list->GetCurSel();
    } else {
        list->EnableWindow(TRUE);
        EnableIds(*this, {labelId}, TRUE);
    }
    CString text;
    if (format->GetCurSel() >= 0) format->GetLBText(format->GetCurSel(), text);
    int standard;
    if (text.Find("NTSC") >= 0) {
        // FillSignalList compares with PAL and HD sync alone, so 0 selects the other pair of
        // entries.
        standard = 0;
    } else if (text.Find("PAL") >= 0) {
        standard = kSKN9StandardPal;
    } else {
        list->ResetContent();
        EnableIds(*this, {labelId, listId}, FALSE);
        return;
    }
    if (!FillSignalList(listId, standard, remembered)) return;
    (output == 0 ? m_signal1Index : m_signal2Index) = remembered;
    UpdateData(TRUE);
    // The signal is reported even when its entry number has not changed, because the standard
    // behind it has.
    ReportSignal(output);
}

void CDlgSKN9Output::OnSelchangeFormat1()
{
    // The standard is reported before the signal that RefillSignalList derives from it.
    ReportStandard(0);
    RefillSignalList(0);
}

void CDlgSKN9Output::OnSelchangeFormat2()
{
    ReportStandard(1);
    RefillSignalList(1);
}

void CDlgSKN9Output::OnSetfocusFormat3()
{
    m_format3Accepted = m_format3Index;
}

void CDlgSKN9Output::OnSelchangeFormat3()
{
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SKN9_FORMAT3));
    CSKN9Doc* doc = Document();
    if (!list || !doc || list->GetCurSel() < 0) return;
    // The member keeps the format in force until the question is answered: the focus coming
    // back from the question's box takes it as the accepted one.
    const int code = list->GetCurSel() + kSKN9FirstOutput3Standard;

    UINT question = 0;
    if (code != kSKN9StandardBlackBurst) {
        // The other modules' HD clocks, YJQB9 first; the NAV9 module follows the SKN9's clock.
        for (int family : {doc->m_yjqb9ClockFamily, doc->m_zu9ClockFamily, doc->m_ykuz9ClockFamily}) {
            if (IsSlowClockFormat(code) && family == HDCLOCK_74_25) {
                question = IDS_HDCLOCK_74_25;
                break;
            }
            if (!IsSlowClockFormat(code) && family == HDCLOCK_74_18) {
                question = IDS_HDCLOCK_74_18;
                break;
            }
        }
    }
    if (question != 0 && AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) {
        // Refused: the list shows the format in force again and nothing is reported.
        m_format3Index = m_format3Accepted;
        UpdateData(FALSE);
        return;
    }
    // The report carries the standard code and not the list index. The exchange after it stores
    // the new index, which then becomes the one a later refusal returns to.
    ReportEdit(WM_SKN9_OUTPUT_STANDARD, 2, code);
    UpdateData(TRUE);
    m_format3Accepted = m_format3Index;
}

void CDlgSKN9Output::OnSelchangeSignal1()
{
    ReportSignal(0);
}

void CDlgSKN9Output::OnSelchangeSignal2()
{
    ReportSignal(1);
}

// ---- Timing -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgSKN9Timing, CModulePage)

BEGIN_MESSAGE_MAP(CDlgSKN9Timing, CModulePageOf<CSKN9Doc>)
    ON_CONTROL_RANGE(EN_UPDATE, 1016, 1018, &CDlgSKN9Timing::OnUpdateLines)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1016, 1018, &CDlgSKN9Timing::OnKillfocusLines)
    ON_CONTROL_RANGE(EN_UPDATE, 1013, 1015, &CDlgSKN9Timing::OnUpdateCoarse)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1013, 1015, &CDlgSKN9Timing::OnKillfocusCoarse)
    ON_CONTROL_RANGE(EN_UPDATE, 1147, 1149, &CDlgSKN9Timing::OnUpdateFine)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1147, 1149, &CDlgSKN9Timing::OnKillfocusFine)
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_SKN9_OUTPUT_STANDARD, &CDlgSKN9Timing::OnOutputStandard)
    ON_MESSAGE(WM_SKN9_REFRESH_OUTPUT_TIMING, &CDlgSKN9Timing::OnRefreshOutputTiming)
END_MESSAGE_MAP()

CDlgSKN9Timing::CDlgSKN9Timing()
    : CModulePageOf<CSKN9Doc>(IDD_SKN9_TIMING),
      m_rows{CSKN9TimingRow(kSKN9TimingRows[0]), CSKN9TimingRow(kSKN9TimingRows[1]),
             CSKN9TimingRow(kSKN9TimingRows[2])},
      m_validate(FALSE)
{}

void CDlgSKN9Timing::DoDataExchange(CDataExchange* pDX)
{
    for (CSKN9TimingRow& row : m_rows) DDX_Text(pDX, row.m_ids.lines, row.m_linesText);
}

BOOL CDlgSKN9Timing::OnInitDialog()
{
    LoadFromDocument();
    ComputeLimits();
    // A row that follows the other output shows the module's values all the same (greyed).
    for (int o = 0; o < kSKN9Outputs; ++o) {
        // The spin range follows the row's fine limit: 10 ns gives 100 tenths and 7 ns gives 70.
        m_rows[o].SetupSpins(*this, Tenths(m_rows[o].m_limits.m_fineMax));
        if (o > 0) m_rows[o].Enable(*this, OwnTiming(o));
    }
    CModulePageOf<CSKN9Doc>::OnInitDialog();  // one data exchange: the loaded members into the controls
    m_validate = TRUE;
    return TRUE;
}

// Coarse and fine are not loaded; they are derived from the horizontal time, so ComputeLimits has
// to follow.
void CDlgSKN9Timing::LoadFromDocument()
{
    CSKN9Doc* doc = Document();
    if (!doc) return;
    for (int o = 0; o < kSKN9Outputs; ++o) {
        SKN9OutputTiming& value = m_rows[o].m_value;
        value.m_standard = doc->m_output[o].m_standard;
        value.m_signal = doc->m_output[o].m_signal;
        value.m_lines = doc->m_output[o].m_lines;
        value.m_horizontal = doc->m_output[o].m_horizontal;
        m_rows[o].m_linesText = IntText(value.m_lines);
    }
}

// Sets the limits of each row by its standard, then clamps and splits its value. Unlike on the
// genlock page, HD rows count in the period given with their standard, so a line of 2200 samples
// is 2200 periods. Clamped values are reported for the row they belong to, and a row whose limits
// stay is split again all the same.
void CDlgSKN9Timing::ComputeLimits()
{
    for (int o = 0; o < kSKN9Outputs; ++o) {
        CSKN9TimingRow& row = m_rows[o];
        // The coarse limit is one line: its duration for SD, its HD samples times the period.
        switch (row.m_value.m_standard) {
        case 0: case 2: row.SetLimits(525, 63.55556363e-6, kPeriod54, kFine10); break;
        case 1: row.SetLimits(1250, 64e-6, kPeriod54, kFine10); break;
        case 3: case 5: case 6: case 11: case 12: row.SetLimits(562, 2200 * kPeriod7425, kPeriod7425, kFine7); break;
        case 7: row.SetLimits(562, 2200 * kPeriod7418, kPeriod7418, kFine7); break;
        case 8: case 13: row.SetLimits(562, 2640 * kPeriod7425, kPeriod7425, kFine7); break;
        case 9: case 14: case 15: row.SetLimits(562, 2750 * kPeriod7425, kPeriod7425, kFine7); break;
        case 10: row.SetLimits(562, 2750 * kPeriod7418, kPeriod7418, kFine7); break;
        case 16: case 17: row.SetLimits(375, 1650 * kPeriod7425, kPeriod7425, kFine7); break;
        case 18: row.SetLimits(375, 1980 * kPeriod7425, kPeriod7425, kFine7); break;
        default: break;  // no standard of its own: the limits stay as they were
        }
        BOOL linesClamped = FALSE, horizontalClamped = FALSE;
        row.ClampAndSplit(linesClamped, horizontalClamped);
        if (linesClamped) ReportLines(o);
        if (horizontalClamped) ReportHorizontal(o);
    }
}

// A row that follows another output is greyed and its spins are not set again, so its coarse and
// fine fields keep what they show. Output 0 has its own timing for each standard and needs no
// enabling.
void CDlgSKN9Timing::SetupSpins()
{
    CQuietWrite quiet(m_validate);
    for (int o = 0; o < kSKN9Outputs; ++o) {
        CSKN9TimingRow& row = m_rows[o];
        const BOOL own = OwnTiming(o);
        if (o > 0) row.Enable(*this, own);
        if (own) row.SetupSpins(*this, Tenths(row.m_limits.m_fineMax));
    }
}

BOOL CDlgSKN9Timing::OwnTiming(int output) const
{
    // Output 2 in HD sync and output 3 in black burst follow the other output's timing.
    const int standard = m_rows[output].m_value.m_standard;
    return !((output == 1 && standard == kSKN9StandardHdSync) || (output == 2 && standard == kSKN9StandardBlackBurst));
}

// The member pointer names the id to compare, so one search serves the lines, coarse and fine
// handlers. The result is -1 for an id that belongs to no row, and callers must test it before
// they index m_rows.
int CDlgSKN9Timing::RowOfControl(UINT id, int SKN9TimingRowIds::*member) const
{
    for (int o = 0; o < kSKN9Outputs; ++o) {
        if (m_rows[o].m_ids.*member == static_cast<int>(id)) return o;
    }
    return -1;
}

// The first two outputs accept typed values up to 10 ns whatever their standard; the third uses
// the limit of its own, 7 ns for the HD standards.
double CDlgSKN9Timing::FineCheckLimit(int output) const
{
    return output < 2 ? kFine10 : m_rows[output].m_limits.m_fineMax;
}

void CDlgSKN9Timing::ReportLines(int output)
{
    // The output index goes first and the line count second, while the genlock page sends its
    // count in the first place.
    ReportEdit(WM_SKN9_OUTPUT_LINES, static_cast<WPARAM>(output), m_rows[output].m_value.m_lines);
}

void CDlgSKN9Timing::ReportHorizontal(int output)
{
    ReportReal(WM_SKN9_OUTPUT_HORIZONTAL, static_cast<WPARAM>(output), m_rows[output].m_value.m_horizontal);
}

void CDlgSKN9Timing::OnUpdateLines(UINT id)
{
    const int o = RowOfControl(id, &SKN9TimingRowIds::lines);
    if (!m_validate || o < 0) return;
    // Refreshes the lines texts of all the rows, one of which CheckLines then parses.
    UpdateData(TRUE);
    if (m_rows[o].CheckLines(*this, m_validate)) ReportLines(o);
}

void CDlgSKN9Timing::OnKillfocusLines(UINT id)
{
    const int o = RowOfControl(id, &SKN9TimingRowIds::lines);
    if (o >= 0) m_rows[o].RewriteLines(*this, m_validate);
}

void CDlgSKN9Timing::OnUpdateCoarse(UINT id)
{
    const int o = RowOfControl(id, &SKN9TimingRowIds::coarse);
    if (!m_validate || o < 0) return;
    UpdateData(TRUE);
    if (m_rows[o].CheckCoarse(*this, m_validate)) ReportHorizontal(o);
}

void CDlgSKN9Timing::OnKillfocusCoarse(UINT id)
{
    const int o = RowOfControl(id, &SKN9TimingRowIds::coarse);
    if (m_validate && o >= 0) m_rows[o].RewriteCoarse(*this);
}

void CDlgSKN9Timing::OnUpdateFine(UINT id)
{
    const int o = RowOfControl(id, &SKN9TimingRowIds::fine);
    if (!m_validate || o < 0) return;
    UpdateData(TRUE);
    if (m_rows[o].CheckFine(*this, m_validate, FineCheckLimit(o))) ReportHorizontal(o);
}

void CDlgSKN9Timing::OnKillfocusFine(UINT id)
{
    const int o = RowOfControl(id, &SKN9TimingRowIds::fine);
    if (m_validate && o >= 0) m_rows[o].RewriteFine(*this);
}

void CDlgSKN9Timing::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd* spin = reinterpret_cast<CWnd*>(pScrollBar);
    if (nSBCode != SB_ENDSCROLL && spin) {
        CSpinButtonCtrl* control = dynamic_cast<CSpinButtonCtrl*>(spin);
        const int position = control ? control->GetPos() : static_cast<int>(nPos);
        // Each row is offered the spin until one takes it. A lines spin is taken by none: its
        // buddy edit has its own EN_UPDATE.
        for (CSKN9TimingRow& row : m_rows) {
            if (row.OnSpin(*this, spin->GetDlgCtrlID(), position)) break;
        }
    }
    CModulePageOf<CSKN9Doc>::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Reloads each row from the document, then puts the standard from the message over the loaded one,
// so the result does not depend on whether the document holds it already. The output index is
// checked before it is used.
LRESULT CDlgSKN9Timing::OnOutputStandard(WPARAM wParam, LPARAM lParam)
{
    const int o = static_cast<int>(wParam);
    if (o < 0 || o >= kSKN9Outputs) return 0;
    m_validate = FALSE;
    LoadFromDocument();
    m_rows[o].m_value.m_standard = static_cast<int>(lParam);
    ComputeLimits();
    SetupSpins();
    m_validate = TRUE;
    return 0;
}

// Replaces the values of one row with what the parent reads, but runs the limits and spins for all
// of them. A bad index, a missing parent or a zero answer leaves the page unchanged.
LRESULT CDlgSKN9Timing::OnRefreshOutputTiming(WPARAM wParam, LPARAM)
{
    const int o = static_cast<int>(wParam);
    CWnd* view = GetParent();
    if (o < 0 || o >= kSKN9Outputs || !view) return 0;
    SKN9TimingReply reply;
    if (!view->SendMessage(WM_SKN9_READ_OUTPUT_TIMING, wParam, reinterpret_cast<LPARAM>(&reply))) return 0;
    m_validate = FALSE;
    m_rows[o].m_value.m_lines = reply.m_lines;
    m_rows[o].m_linesText = IntText(reply.m_lines);
    m_rows[o].m_value.m_horizontal = reply.m_horizontal;
    ComputeLimits();
    SetupSpins();
    m_validate = TRUE;
    // Writes the lines texts of all the rows, including one that SetupSpins passed over.
    UpdateData(FALSE);
    return 0;
}

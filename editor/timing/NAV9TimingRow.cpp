/*
 * Converts one raster's timing ranges into control limits, and moves lines, coarse and fine values
 * between stored numbers, edits and spins. SetRange comes first, since clamping, checking and
 * UpdateSpins work from the limits it sets. The coarse and fine parts run through shared code by
 * way of a Part, whose references write straight into the row. A focus loss or spin step sets a
 * flag and then writes the edit; the check run from that edit's notification reads the flag and
 * clears it.
 */
#include "editor/timing/NAV9TimingRow.h"
#include "editor/controls/NumberText.h"

#include <cmath>

#include "editor/shell/ModuleForms.h"
#include "editor/shell/QuietWrite.h"

namespace {
constexpr double kMicro = 1e-6;
constexpr double kNano = 1e-9;
// The range ends are whole steps but for the last bits of a division.
constexpr double kStepSlack = 1e-6;

constexpr double kSdStep = 1.8518518518518518e-8;      // 54 MHz
constexpr double kHdStep7425 = 1.3468013468013468e-8;  // 74.25 MHz
constexpr double kHdStep7418 = 1.3454558909104365e-8;  // 74.25 / 1.001 MHz

// A count of steps that is whole but for the last bits of the division is that whole count.
double Snap(double steps)
{
    const double whole = std::round(steps);
    // 69.99999999999 becomes 70, while 3432.0004 is further from whole than the slack and stays as
    // it is.
    return std::fabs(steps - whole) < kStepSlack ? whole : steps;
}

int WholeSteps(double steps)
{
    // Truncation goes toward zero, so a limit never lands outside the range: 3432.0004 gives 3432
    // and -3432.0004 gives -3432. Without Snap, 69.99999999999 would lose a step.
    return static_cast<int>(std::trunc(Snap(steps)));
}

CSpinButtonCtrl* Spin(CWnd& page, int id)
{
    // Null when the page has no such control or MFC has no CSpinButtonCtrl object for it, so
    // callers test the result.
    return dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

}  // namespace

namespace nav9timing {
const NAV9TimingRange kNtsc = {525, 6.355556363e-5, 0, kSdStep, 10e-9};
const NAV9TimingRange kPal = {1250, 6.4e-5, 0, kSdStep, 10e-9};
const NAV9TimingRange kHdSyncReference = {562, 0.0, 2200, kHdStep7425, 7e-9};

NAV9TimingRange HdRange(int signalCode)
{
    // These entries give the coarse end as a step count and leave the seconds at 0.0. For code 15
    // the end is 2200 / 74.25 MHz, about 29.63 usec.
    switch (signalCode) {
    case 15: case 19: return {562, 0.0, 2200, kHdStep7425, 7e-9};  // 1080 60i, 30p
    case 16: case 21: return {562, 0.0, 2640, kHdStep7425, 7e-9};  // 1080 50i, 25p
    case 17: case 22: return {562, 0.0, 2750, kHdStep7425, 7e-9};  // 1080 24sF, 24p
    case 18: case 23: return {562, 0.0, 2750, kHdStep7418, 7e-9};  // 1080 23.98sF, 23.98p
    case 24: return {375, 0.0, 1650, kHdStep7425, 7e-9};           // 720 60p
    case 25: return {375, 0.0, 1650, kHdStep7418, 7e-9};           // 720 59.94p
    default: return {562, 0.0, 2200, kHdStep7418, 7e-9};          // 1080 59.94i, 29.97p (and any other)
    }
}
}  // namespace nav9timing

// Stored values stay untouched here; the Clamp methods pull them in and UpdateSpins brings the
// controls up to date.
void CNAV9TimingRow::SetRange(const NAV9TimingRange& range)
{
    m_range = range;
    m_linesMin = -range.lines;
    m_linesMax = range.lines;
    // A step count wins over the seconds. PAL has none, so 6.4e-5 s at 54 MHz gives 3456 steps.
    const double coarseSteps = range.coarseSteps ? range.coarseSteps : range.coarse / range.coarseStep;
    m_coarseMin = -coarseSteps;
    m_coarseMax = coarseSteps;
    m_coarseStep = range.coarseStep / kMicro;
    m_fineMin = -range.fine / kNAV9FineStep;
    m_fineMax = range.fine / kNAV9FineStep;
    m_fineStep = kNAV9FineStep / kNano;
}

// m_coarseMax counts steps but m_coarse is in seconds, so clamping needs the end in seconds.
double CNAV9TimingRow::CoarseEnd() const
{
    return m_range.coarseSteps ? m_range.coarseSteps * m_range.coarseStep : m_range.coarse;
}

BOOL CNAV9TimingRow::ClampLines()
{
    if (m_lines > m_linesMax) {
        m_lines = m_linesMax;
    } else if (m_lines < m_linesMin) {
        m_lines = m_linesMin;
    } else {
        return FALSE;
    }
    // The text follows the moved value, otherwise a later CheckLines would read the old number
    // back.
    m_linesText = IntText(m_lines);
    return TRUE;
}

namespace {
// Ranges are symmetric, so one non-negative end serves both sides. The result tells whether the
// value moved.
BOOL Clamp(double& value, double end)
{
    if (value > end) {
        value = end;
    } else if (value < -end) {
        value = -end;
    } else {
        return FALSE;
    }
    return TRUE;
}
}  // namespace

BOOL CNAV9TimingRow::ClampCoarse()
{
    return Clamp(m_coarse, CoarseEnd());
}

BOOL CNAV9TimingRow::ClampFine()
{
    return Clamp(m_fine, m_range.fine);
}

CNAV9TimingRow::Part CNAV9TimingRow::CoarsePart()
{
    // Value and flags are bound by reference, so even a copied Part changes the row; the limits
    // are plain copies taken now.
    return {m_coarse,       m_coarseMin,     m_coarseMax,     m_coarseStep, kMicro, m_ids.coarse, m_ids.coarseSpin,
            m_coarseReformat, m_coarseFromSpin, "usec"};
}

CNAV9TimingRow::Part CNAV9TimingRow::FinePart()
{
    return {m_fine, m_fineMin, m_fineMax, m_fineStep, kNano, m_ids.fine, m_ids.fineSpin, m_fineReformat, m_fineFromSpin,
            "nsec"};
}

void CNAV9TimingRow::ShowPart(CDialog& page, const Part& part)
{
    CString text;
    text = FixedText(part.value / part.unit, 8, 4);
    page.SetDlgItemText(part.edit, text);
    if (CSpinButtonCtrl* spin = Spin(page, part.spin)) {
        // The position comes from the stored value, not from the text rounded to four decimals.
        spin->SetPos32(static_cast<int>(std::lround(part.value / part.unit / part.step)));
    }
}

void CNAV9TimingRow::UpdateSpins(CDialog& page, BOOL& ready) const
{
    CQuietWrite quiet(ready);
    // A Part needs references to non-const members, hence the cast; through it m_linesText is
    // written too.
    auto* self = const_cast<CNAV9TimingRow*>(this);
    self->m_linesText = IntText(m_lines);
    if (CSpinButtonCtrl* lines = Spin(page, m_ids.linesSpin)) {
        lines->SetRange32(m_linesMin, m_linesMax);
        lines->SetPos32(m_lines);  // writes the lines edit (integer buddy)
    }
    for (const Part& part : {self->CoarsePart(), self->FinePart()}) {
        if (CSpinButtonCtrl* spin = Spin(page, part.spin)) {
            // The range goes in before the position, because a spin pulls a position outside its
            // current range to the nearest end.
            spin->SetRange32(WholeSteps(part.min), WholeSteps(part.max));
            spin->SetPos32(WholeSteps(part.value / part.unit / part.step));
        }
        CString text;
        text = FixedText(part.value / part.unit, 8, 4);
        page.SetDlgItemText(part.edit, text);
        DeclareFieldExtremes(page, part.edit, FixedText(WholeSteps(part.min) * part.step, 8, 4),
                             FixedText(WholeSteps(part.max) * part.step, 8, 4));
    }
}

void CNAV9TimingRow::Enable(CDialog& page, BOOL enable) const
{
    for (int id : {m_ids.lines, m_ids.linesSpin, m_ids.coarse, m_ids.coarseSpin, m_ids.fine, m_ids.fineSpin,
                   m_ids.linesLabel, m_ids.coarseLabel, m_ids.coarseUnit, m_ids.fineLabel, m_ids.fineUnit}) {
        // A negative id marks a control this page does not have.
        if (id < 0) continue;
        if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enable);
    }
}

BOOL CNAV9TimingRow::CheckLines(CDialog& page, BOOL& ready, int focusId)
{
    // The page must have taken the text from its control beforehand. Text without a leading number
    // reads as 0, which lies within the symmetric range.
    const int value = AfxAtoi(m_linesText);
    if (value >= m_linesMin && value <= m_linesMax) {
        m_lines = value;
        return TRUE;
    }
    CString box;
    box.Format("Vertical lines must be within\n%d to %d.", m_linesMin, m_linesMax);
    AfxMessageBox(box, MB_OK | MB_ICONWARNING);
    // Restored before UpdateData(FALSE), which copies the page's members back to the controls.
    m_linesText = IntText(m_lines);
    {
        CQuietWrite quiet(ready);
        page.UpdateData(FALSE);
    }
    if (CWnd* focus = page.GetDlgItem(focusId)) focus->SetFocus();
    return FALSE;
}

NAV9TimingEdit CNAV9TimingRow::CheckPart(CDialog& page, BOOL& ready, Part part)
{
    CString text;
    page.GetDlgItemText(part.edit, text);
    // Halves away from zero, as std::round does.
    const double steps = std::round(AfxAtof(text) / part.step);
    // Written as a negation so that a NaN is refused as well. The slack admits an end step whose
    // limit came out a hair short.
    if (!(steps >= part.min - kStepSlack && steps <= part.max + kStepSlack)) {
        CString box;
        box.Format("Horizontal delay must be within\n%8.4f to %8.4f [%s].", part.min * part.step,
                   part.max * part.step, part.unitName);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        {
            CQuietWrite quiet(ready);
            ShowPart(page, part);
        }
        // Both flags last for one check; left set, they would change how the next typed value is
        // handled.
        part.reformat = part.fromSpin = FALSE;
        return NAV9TimingEdit::Refused;
    }
    // The value is kept on the step grid: 1.0 usec at 74.25 MHz is 74.25 steps, rounds to 74 and
    // is stored as about 0.9966 usec.
    part.value = steps * part.step * part.unit;
    const BOOL report = !part.reformat;
    if (!part.fromSpin) {
        if (CSpinButtonCtrl* spin = Spin(page, part.spin)) spin->SetPos32(static_cast<int>(steps));
    }
    part.reformat = part.fromSpin = FALSE;
    return report ? NAV9TimingEdit::Report : NAV9TimingEdit::Stored;
}

NAV9TimingEdit CNAV9TimingRow::CheckCoarse(CDialog& page, BOOL& ready)
{
    return CheckPart(page, ready, CoarsePart());
}

NAV9TimingEdit CNAV9TimingRow::CheckFine(CDialog& page, BOOL& ready)
{
    return CheckPart(page, ready, FinePart());
}

void CNAV9TimingRow::RewriteCoarse(CDialog& page)
{
    // Set before the write, since the edit's notification arrives while the text is being set.
    m_coarseReformat = TRUE;
    ShowPart(page, CoarsePart());
}

void CNAV9TimingRow::RewriteFine(CDialog& page)
{
    m_fineReformat = TRUE;
    ShowPart(page, FinePart());
}

BOOL CNAV9TimingRow::OnSpin(CDialog& page, int spinId, int position)
{
    for (const Part& part : {CoarsePart(), FinePart()}) {
        if (spinId != part.spin) continue;
        // Set before the text for the same reason as in the rewrites; CheckPart then leaves the
        // spin's position alone.
        part.fromSpin = TRUE;
        CString text;
        // Fine position 10 gives 1.0 nsec. Four decimals are enough for CheckPart to round back to
        // the same step, as even the smallest coarse step is over 0.013 usec.
        text = FixedText(position * part.step, 8, 4);
        page.SetDlgItemText(part.edit, text);
        return TRUE;
    }
    return FALSE;
}

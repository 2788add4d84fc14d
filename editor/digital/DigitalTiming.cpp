/*
 * Holds the format tables that bound an output's timing offset, and edits that offset within them.
 * A format name or index gives a TimingFrame; SetFrame turns it into line limits and delay limits
 * in steps, InitSpins shows the result, and the edit handlers check typed text against it before
 * storing and reporting. Three units are in play: m_delay and the reports are in seconds, the
 * texts and m_step in microseconds, and the spin and delay limits in steps. m_live gates the edit
 * handlers, so texts written by the code itself while it is off are not taken for user input.
 */
#include "editor/digital/DigitalTiming.h"
#include "editor/controls/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "editor/digital/DigitalRes.h"
#include "editor/shell/DecimalSteps.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleForms.h"
#include "editor/shell/QuietWrite.h"

namespace {
constexpr double kMicro = 1e-6;
constexpr double kSdLine525 = 63.55556363e-6;
constexpr double kSdLine625 = 64e-6;
constexpr double kStep143 = 6.984127871000365e-8;     // 1/14.31818 MHz
constexpr double kStep270 = 1.8518518518518518e-8;    // 1/54 MHz
constexpr double kPeriodA = 1.3468013468013468e-8;    // 1/74.25 MHz
constexpr double kPeriodB = 1.3454558909104365e-8;    // 1/(74.25 MHz x 1.001)
// A delay text this many steps away is out of every frame (and of the step counting's reach).
constexpr double kFarSteps = 1e12;

struct HdFormat {
    const char* name;
    int samples;  // per line
    int lines;
    double period;
    int family;
};

// The row number is the format index the document stores, so the order must not change. Firmware
// that offers only kHdFormatsBefore31 formats relies on those being the first rows.
const HdFormat kHd[digitaltiming::kHdFormats] = {
    {"1080 60i", 2200, 562, kPeriodA, HDCLOCK_74_25},     {"1080 59.94i", 2200, 562, kPeriodB, HDCLOCK_74_18},
    {"1080 50i", 2640, 562, kPeriodA, HDCLOCK_74_25},     {"1080 24sF", 2750, 562, kPeriodA, HDCLOCK_74_25},
    {"1080 23.98sF", 2750, 562, kPeriodB, HDCLOCK_74_18}, {"1080 30p", 2200, 562, kPeriodA, HDCLOCK_74_25},
    {"1080 29.97p", 2200, 562, kPeriodB, HDCLOCK_74_18},  {"1080 25p", 2640, 562, kPeriodA, HDCLOCK_74_25},
    {"1080 24p", 2750, 562, kPeriodA, HDCLOCK_74_25},     {"1080 23.98p", 2750, 562, kPeriodB, HDCLOCK_74_18},
    {"1035 60i", 2200, 562, kPeriodA, HDCLOCK_74_25},     {"1035 59.94i", 2200, 562, kPeriodB, HDCLOCK_74_18},
    {"720 60p", 1650, 375, kPeriodA, HDCLOCK_74_25},      {"720 59.94p", 1650, 375, kPeriodB, HDCLOCK_74_18},
    {"720 50p", 1980, 375, kPeriodA, HDCLOCK_74_25},      {"720 30p", 3300, 375, kPeriodA, HDCLOCK_74_25},
    {"720 29.97p", 3300, 375, kPeriodB, HDCLOCK_74_18},   {"720 25p", 3960, 375, kPeriodA, HDCLOCK_74_25},
    {"720 24p", 4125, 375, kPeriodA, HDCLOCK_74_25},      {"720 23.98p", 4125, 375, kPeriodB, HDCLOCK_74_18},
};

// A limit counted in steps: whole but for the last bits of the division is whole.
double StepsOf(double seconds, double step)
{
    // Rounds to a millionth of a step. For "525-143", 63.55556363 us over its step comes to
    // 910.00000006 and becomes 910. A quotient just under a whole number would otherwise lose its
    // last step when InitSpins truncates the limit.
    return std::round(seconds / step * 1e6) / 1e6;
}

// The whole number a text starts with (0 when it starts with none).
int LeadingInt(const CString& text)
{
    // Trailing characters are ignored, so "12x" gives 12. An empty edit or a lone "-" gives 0,
    // which lets the user clear the field or begin a negative number without being refused.
    return AfxAtoi(text);
}

CSpinButtonCtrl* Spin(CWnd& page, int id)
{
    // Null when the page has no such control or its object is not a CSpinButtonCtrl; callers test
    // for that and skip the spin.
    return dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

}  // namespace

namespace digitaltiming {
TimingFrame SdFrameOfName(const CString& name)
{
    if (name == "525-143") return {525, kSdLine525, kStep143};
    if (name == "625-270") return {1250, kSdLine625, kStep270};
    return {525, kSdLine525, kStep270};
}

TimingFrame SdFrameOfIndex(int index)
{
    // Goes through the name so that the limits of each SD format are written in one place only.
    return SdFrameOfName(index == 0 ? "525-143" : index == 2 ? "625-270" : "525-270");
}

const char* HdFormatName(int index)
{
    return index >= 0 && index < kHdFormats ? kHd[index].name : nullptr;
}

int HdFormatIndexOfName(const CString& name)
{
    for (int i = 0; i < kHdFormats; ++i) {
        if (name == kHd[i].name) return i;
    }
    return -1;
}

TimingFrame HdFrame(int index)
{
    const HdFormat& f = kHd[index >= 0 && index < kHdFormats ? index : 0];
    return {f.lines, f.samples * f.period, f.period};
}

int HdFormatFamily(int index)
{
    return index >= 0 && index < kHdFormats ? kHd[index].family : HDCLOCK_SD;
}

UINT HdClockQuestion(int family, std::initializer_list<int> peers)
{
    // The order of the peers matters: with a 74.25 MHz format and peers SD, 74.18, 74.25, the SD
    // peer is passed over and the second one decides.
    for (int peer : peers) {
        if (peer == HDCLOCK_74_18 && family == HDCLOCK_74_25) return IDS_HDCLOCK_74_18;
        if (peer == HDCLOCK_74_25 && family == HDCLOCK_74_18) return IDS_HDCLOCK_74_25;
    }
    return 0;
}

BOOL ConfirmHdClock(int family, std::initializer_list<int> peers)
{
    const UINT question = HdClockQuestion(family, peers);
    return question == 0 || AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}
}  // namespace digitaltiming

// ---- CDigitalTiming -------------------------------------------------------------------------------
void CDigitalTiming::Load(int lines, double seconds)
{
    // Nothing is checked here, and the limits still belong to the previous frame, so SetFrame has
    // to follow before the values are shown.
    m_lines = lines;
    m_delay = seconds;
    m_linesText.Format("%d", m_lines);
}

void CDigitalTiming::SetFrame(CModulePage& page, const TimingFrame& frame)
{
    // A change from "625-270" to "525-270" with 600 lines stored gives 525. The report goes out
    // whatever m_live says, so the document learns of the correction even during a quiet refresh.
    // The edit's text stays as it was until InitSpins writes it.
    m_linesMin = -frame.lines;
    m_linesMax = frame.lines;
    if (m_lines > m_linesMax || m_lines < m_linesMin) {
        m_lines = m_lines > m_linesMax ? m_linesMax : m_linesMin;
        page.ReportEdit(m_linesMessage, 0, m_lines);
    }
    m_delayMax = StepsOf(frame.limit, frame.step);
    m_delayMin = -m_delayMax;
    m_step = frame.step / kMicro;
    // Counted in whole steps as an entry is: a reply rounded a little past the end (63.5556 us
    // for a limit of 63.55556363 us) is the last step, not a value to pull in.
    const double steps = m_delay / frame.step;
    // The first test must come first: it catches NaN and huge values before RoundedSteps has to
    // make an integer of them. With "525-143", 63.5556 us is 910.0005 steps, which rounds to 910
    // and is kept.
    const bool beyond = !(std::fabs(steps) < m_delayMax + 1.0) ||
                        std::abs(RoundedSteps(m_delay / kMicro, m_step)) > m_delayMax;
    if (beyond) {
        m_delay = steps > 0 ? frame.limit : -frame.limit;
        page.ReportReal(m_delayMessage, 0, m_delay);
    }
}

void CDigitalTiming::InitSpins(CModulePage& page)
{
    {
        // The lines spin writes its buddy itself: one report comes from the text below.
        CQuietWrite quiet(m_live);
        // SetFrame must have run before this: the ranges come from its limits, and the delay's
        // position is found by dividing by m_step, which starts at zero.
        if (CSpinButtonCtrl* spin = Spin(page, IDC_DG_LINES_SPIN)) {
            spin->SetRange32(m_linesMin, m_linesMax);
            spin->SetPos32(m_lines);
        }
        if (CSpinButtonCtrl* spin = Spin(page, IDC_DG_DELAY_SPIN)) {
            spin->SetRange32(static_cast<int>(std::trunc(m_delayMin)), static_cast<int>(std::trunc(m_delayMax)));
            spin->SetPos32(static_cast<int>(TruncatedSteps(m_delay / kMicro, m_step)));
        }
    }
    m_linesText.Format("%d", m_lines);
    page.SetDlgItemText(IDC_DG_LINES, m_linesText);
    WriteDelay(page);
    // The last whole steps inside the limits: an entry counts in whole steps.
    DeclareFieldExtremes(page, IDC_DG_DELAY, FixedText(std::trunc(m_delayMin) * m_step, 8, 4),
                         FixedText(std::trunc(m_delayMax) * m_step, 8, 4));
}

void CDigitalTiming::WriteDelay(CModulePage& page) const
{
    CString text;
    text = FixedText(m_delay / kMicro, 8, 4);
    page.SetDlgItemText(IDC_DG_DELAY, text);
}

void CDigitalTiming::PlaceDelaySpin(CModulePage& page) const
{
    if (CSpinButtonCtrl* spin = Spin(page, IDC_DG_DELAY_SPIN))
        spin->SetPos32(static_cast<int>(RoundedSteps(m_delay / kMicro, m_step)));
}

void CDigitalTiming::OnUpdateLines(CModulePage& page)
{
    if (!m_live) return;
    // Brings the edit's text into m_linesText, along with whatever else the page exchanges.
    page.UpdateData(TRUE);
    const int lines = LeadingInt(m_linesText);
    if (lines >= m_linesMin && lines <= m_linesMax) {
        m_lines = lines;
        page.ReportEdit(m_linesMessage, 0, m_lines);
        return;
    }
    CString box;
    box.Format("Vertical lines must be within\n%d to %d.", m_linesMin, m_linesMax);
    AfxMessageBox(box, MB_OK | MB_ICONWARNING);
    // The refused text goes; the stored lines are not reported again.
    CQuietWrite quiet(m_live);
    // Writing the old number back raises another text update; with the edits quiet, OnUpdateLines
    // returns at once instead of reporting it.
    m_linesText.Format("%d", m_lines);
    page.UpdateData(FALSE);
    if (CWnd* edit = page.GetDlgItem(IDC_DG_LINES)) edit->SetFocus();
}

void CDigitalTiming::OnKillfocusLines(CModulePage& page)
{
    // Only tidies the text, for example "007" to "7". The value was already stored by
    // OnUpdateLines, so the rewrite must not report it a second time.
    CQuietWrite quiet(m_live);
    CString text;
    page.GetDlgItemText(IDC_DG_LINES, text);
    m_linesText.Format("%d", LeadingInt(text));
    page.UpdateData(FALSE);
}

void CDigitalTiming::OnUpdateDelay(CModulePage& page)
{
    if (!m_live) return;
    const BOOL reformat = m_delayReformat;
    const BOOL fromSpin = m_delayFromSpin;
    // Cleared on every path: a flag left raised would swallow the next edit's report.
    m_delayReformat = m_delayFromSpin = FALSE;
    CString text;
    page.GetDlgItemText(IDC_DG_DELAY, text);
    const double typed = AfxAtof(text);  // microseconds
    const double far = typed / m_step;
    // A text too far out or not finite counts as 0 steps here just to avoid the conversion; the
    // next condition tests `far` again and still refuses it.
    const long long steps = std::isfinite(far) && std::fabs(far) < kFarSteps ? RoundedSteps(typed, m_step) : 0;
    if (!(std::fabs(far) < kFarSteps) || steps < m_delayMin || steps > m_delayMax) {
        CString box;
        box.Format("Horizontal delay must be within\n%8.4f to %8.4f [usec].", m_delayMin * m_step, m_delayMax * m_step);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        CQuietWrite quiet(m_live);
        WriteDelay(page);
        PlaceDelaySpin(page);
        return;
    }
    // Stores the whole step, not the typed number. At the 1/54 MHz step, 1.01 us is 54.54 steps,
    // so 55 steps or 1.0185 us is stored and reported. The edit keeps the typed text until it
    // loses the focus.
    m_delay = static_cast<double>(steps) * m_step * kMicro;
    if (!reformat) page.ReportReal(m_delayMessage, 0, m_delay);
    if (!fromSpin) PlaceDelaySpin(page);
}

void CDigitalTiming::OnKillfocusDelay(CModulePage& page)
{
    if (!m_live) return;
    // Raised before WriteDelay because setting the text calls OnUpdateDelay, which then reads the
    // value back without reporting it. Four decimals are off by at most 0.00005 us, far less than
    // half of any frame's step, so the same step comes back.
    m_delayReformat = TRUE;
    WriteDelay(page);
    PlaceDelaySpin(page);
}

void CDigitalTiming::OnSpin(CModulePage& page, UINT code, CWnd* spin)
{
    // SB_ENDSCROLL only marks the end of the scrolling; the position was handled by the message
    // before it.
    if (code == SB_ENDSCROLL || !spin) return;
    if (spin != page.GetDlgItem(IDC_DG_DELAY_SPIN)) return;  // the lines spin writes its own buddy
    auto* delaySpin = dynamic_cast<CSpinButtonCtrl*>(spin);
    if (!delaySpin) return;
    CString text;
    text = FixedText(delaySpin->GetPos32() * m_step, 8, 4);
    // Tells OnUpdateDelay, which the next line triggers, that the spin already stands at this
    // position and need not be placed again. The value is still checked, stored and reported
    // there.
    m_delayFromSpin = TRUE;
    page.SetDlgItemText(IDC_DG_DELAY, text);
}

BOOL CDigitalTiming::TakeReread(CModulePage& page, UINT question, const TimingFrame& frame)
{
    TimingReply reply{};
    CWnd* view = page.GetParent();
    // The view fills `reply` before SendMessage returns, so a local is enough. On an answer of 0
    // the page keeps its values, limits and texts.
    if (!view || view->SendMessage(question, 0, reinterpret_cast<LPARAM>(&reply)) == 0) return FALSE;
    {
        CQuietWrite quiet(m_live);
        // The order is fixed: SetFrame checks the values Load stored, and InitSpins shows what
        // SetFrame left. The quiet scope stops the texts from being reported back as edits, but a
        // value outside the frame is still reported by SetFrame.
        Load(reply.lines, reply.delay);
        SetFrame(page, frame);
        InitSpins(page);
    }
    return TRUE;
}

/*
 * Runs the four pages of the MWK9 and MZWK9 windows (signal, moving picture, overlay, video), with
 * one set of page classes driven by an MWK9Window record. Pages load their fields from the family
 * document and send user changes out as numbered messages built from the window's message base;
 * they do not write to the document themselves. The chosen format's label fixes both the standard
 * code that is reported and the limits of the output timing. The horizontal delay is one value in
 * seconds, shown as whole sample periods plus tenths of a nanosecond. Writing an edit from code
 * raises the same notification as typing, so m_ready must be FALSE while a page fills its timing
 * edits.
 */
#include "editor/analog/MWK9Pages.h"
#include "editor/controls/NumberText.h"

#include <cmath>
#include <cstring>

#include "editor/shell/ComboFill.h"
#include "editor/shell/DecimalSteps.h"
#include "editor/shell/ModuleForms.h"
#include "editor/shell/ModuleSettings.h"

// The fields are filled by position, so the order here has to follow the struct. The video refresh
// number is stored apart from the message base because the two windows form it differently, and
// the message map of CDlgMWK9Video has to list the same two numbers.
const MWK9Window kMWK9Window = {IDD_MWK9_FORM,   IDD_MWK9_SIGNAL,
                                IDD_MWK9_PICTURE, IDD_MWK9_OVERLAY,
                                IDD_MWK9_VIDEO,  "Video/APL",
                                kMWK9MessageBase, kMWK9MessageBase + MWK9_MSG_VIDEO_REFRESH,
                                FALSE,           TRUE,
                                IDC_MWK9_COARSE, IDC_MWK9_COARSE_SPIN,
                                IDC_MWK9_FINE,   IDC_MWK9_FINE_SPIN};
// The wide window: its labels are looked up in the wide tables, its page has no APL or Y/C
// controls, and its coarse and fine controls have their own IDs.
const MWK9Window kMZWK9Window = {IDD_MZWK9_FORM,   IDD_MZWK9_SIGNAL,
                                 IDD_MZWK9_PICTURE, IDD_MZWK9_OVERLAY,
                                 IDD_MZWK9_VIDEO,  "Video",
                                 kMZWK9MessageBase, kMZWK9VideoRefresh,
                                 TRUE,             FALSE,
                                 IDC_MZWK9_COARSE, IDC_MZWK9_COARSE_SPIN,
                                 IDC_MZWK9_FINE,   IDC_MZWK9_FINE_SPIN};

namespace {

// Seconds per sample at 54 MHz, about 18.52 ns. This is the longest period used here, so it sets
// the largest rest that the fine field must be able to hold.
constexpr double kPeriod54 = 1.0 / 54e6;
// Seconds per sample at 74.25 MHz, about 13.47 ns.
constexpr double kPeriod7425 = 1.0 / 74.25e6;
constexpr double kPeriod7418 = 1.0 / (74.25e6 * 1.001);
// Must stay at or above half the longest sample period: half of 18.52 ns is 9.26 ns, or 93 tenths,
// so the rest that ComputeLimits leaves after whole periods fits the fine spin's range.
constexpr long long kFineLimitTenths = 100;  // ±10 ns

bool StartsWith(const CString& text, const char* prefix)
{
    return std::strncmp(text.GetString(), prefix, std::strlen(prefix)) == 0;
}

// Exact, case-sensitive comparison, so "525p GBR" does not match "525 GBR".
bool OneOf(const CString& text, std::initializer_list<const char*> labels)
{
    for (const char* label : labels) {
        if (text == label) return true;
    }
    return false;
}

// One row serves both the GBR and the YPbPr label of a format. The horizontal limit is samples
// times period, so both columns have to belong to the same clock.
struct WideFormat {
    const char* name;  // without " GBR" / " YPbPr"
    int lines;
    int samples;  // a line's length in samples: the horizontal limit in sample periods
    double period;
};
const WideFormat kWideFormats[] = {
    {"1080 60i", 562, 2200, kPeriod7425},  {"1080 30p", 562, 2200, kPeriod7425},
    {"1080 59i", 562, 2200, kPeriod7418},  {"1080 29p", 562, 2200, kPeriod7418},
    {"1080 50i", 562, 2640, kPeriod7425},  {"1080 25p", 562, 2640, kPeriod7425},
    {"1080 24sF", 562, 2750, kPeriod7425}, {"1080 24p", 562, 2750, kPeriod7425},
    {"1080 23sF", 562, 2750, kPeriod7418}, {"1080 23p", 562, 2750, kPeriod7418},
    {"720 60p", 375, 1650, kPeriod7425},   {"720 59p", 375, 1650, kPeriod7418},
    {"720 50p", 375, 1980, kPeriod7425},   {"720 30p", 375, 3300, kPeriod7425},
    {"720 29p", 375, 3300, kPeriod7418},   {"720 25p", 375, 3960, kPeriod7425},
    {"720 24p", 375, 4125, kPeriod7425},   {"720 23p", 375, 4125, kPeriod7418},
};

// MZWK9 standard codes: "<format> GBR" and "<format> YPbPr".
struct WideCode {
    const char* name;
    int gbr;
    int ypbpr;
};
// For codes up to 33 the YPbPr code is the GBR code plus 17, but "1080 24sF" has 34 and 35. Both
// codes are therefore stored rather than calculated.
const WideCode kWideCodes[] = {
    {"720 23p", 0, 17},    {"720 24p", 1, 18},    {"720 25p", 2, 19},   {"720 29p", 3, 20},
    {"720 30p", 4, 21},    {"720 50p", 5, 22},    {"720 59p", 6, 23},   {"720 60p", 7, 24},
    {"1080 23p", 8, 25},   {"1080 23sF", 9, 26},  {"1080 24p", 10, 27}, {"1080 25p", 11, 28},
    {"1080 29p", 12, 29},  {"1080 30p", 13, 30},  {"1080 50i", 14, 31}, {"1080 59i", 15, 32},
    {"1080 60i", 16, 33},  {"1080 24sF", 34, 35},
};

struct NarrowCode {
    const char* label;
    int code;
};
const NarrowCode kNarrowCodes[] = {
    {"NTSC No Setup", 0}, {"NTSC", 1},        {"525 Beta", 2},   {"PVW", 3},       {"525 GBR", 4},
    {"525 YPbPr", 5},     {"525p", 6},        {"525p GBR", 7},   {"525p YPbPr", 8}, {"625 GBR", 19},
    {"625 YPbPr", 20},    {"625p", 21},       {"625p GBR", 22},  {"625p YPbPr", 23}, {"625 PVW", 24},
    {"PAL", 13},          {"PAL-1", 14},      {"PAL-2", 15},
};

// Null when the page has no such control or it is of another class; callers test the result before
// using it.
CSpinButtonCtrl* Spin(CWnd& page, int id)
{
    return dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

CComboBox* Combo(CWnd& page, int id)
{
    return dynamic_cast<CComboBox*>(page.GetDlgItem(id));
}

// IDs that the page does not have are skipped.
void EnableIds(CWnd& page, std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids) {
        if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enable);
    }
}

}  // namespace

// Turns a format label into the largest vertical delay in lines, the largest horizontal delay in
// seconds and the sample period. The limits apply in both directions; ComputeLimits negates them
// for the lower end.
MWK9TimingLimits MWK9LimitsOfLabel(const CString& label, BOOL wide)
{
    if (wide) {
        for (const WideFormat& f : kWideFormats) {
            CString gbr, ypbpr;
            gbr.Format("%s GBR", f.name);
            ypbpr.Format("%s YPbPr", f.name);
            // For example, "720 50p GBR" gives 375 lines and 1980 periods of 13.47 ns, about 26.67
            // us.
            if (label == gbr || label == ypbpr) return {f.lines, f.samples * f.period, f.period};
        }
        // A format the table does not know keeps the limits of 1080 60i rather than none.
        return {562, 2200 * kPeriod7425, kPeriod7425};
    }
    if (OneOf(label, {"525 Beta", "525 GBR", "525 YPbPr"})) return {262, 6.355555555555555e-05, kPeriod7425};
    if (OneOf(label, {"625 PVW", "625 GBR", "625 YPbPr"})) return {312, 6.4e-05, kPeriod7425};
    // The NTSC and PAL labels count in 54 MHz periods: the NTSC limit holds 3432 whole periods and
    // the PAL limit 3456.
    if (OneOf(label, {"NTSC", "NTSC No Setup"})) return {525, 6.355556363e-05, kPeriod54};
    if (OneOf(label, {"PAL", "PAL-1", "PAL-2"})) return {1250, 6.4e-05, kPeriod54};
    // The prefix tests come after the exact lists and catch the remaining labels, such as "525p"
    // and "625p YPbPr".
    if (StartsWith(label, "525")) return {262, 6.355555555555555e-05, kPeriod7425};
    if (StartsWith(label, "625")) return {312, 6.4e-05, kPeriod7425};
    return {562, 2200 * kPeriod7425, kPeriod7425};
}

// Gives the number sent with the format report. The comparison is exact, including the " GBR" or "
// YPbPr" ending, so "1080 24sF YPbPr" gives 35 while a bare "1080 24sF" matches no row.
int MWK9StandardCodeOfLabel(const CString& label, BOOL wide)
{
    if (wide) {
        for (const WideCode& c : kWideCodes) {
            CString gbr, ypbpr;
            gbr.Format("%s GBR", c.name);
            ypbpr.Format("%s YPbPr", c.name);
            if (label == gbr) return c.gbr;
            if (label == ypbpr) return c.ypbpr;
        }
        // An unknown wide label is reported as "1080 60i YPbPr", the same format whose limits
        // MWK9LimitsOfLabel falls back to.
        return 33;
    }
    for (const NarrowCode& c : kNarrowCodes) {
        if (label == c.label) return c.code;
    }
    // An unknown label is reported with the code of "525 Beta".
    return 2;
}

// ==== Signal ===================================================================================
IMPLEMENT_DYNAMIC(CDlgMWK9Signal, CModulePage)

// Both windows' timing edits are mapped: each page has only its own.
BEGIN_MESSAGE_MAP(CDlgMWK9Signal, CModulePage)
    ON_CBN_SETFOCUS(IDC_MWK9_FORMAT, &CDlgMWK9Signal::OnSetfocusFormat)
    ON_CBN_SELCHANGE(IDC_MWK9_FORMAT, &CDlgMWK9Signal::OnSelchangeFormat)
    ON_CBN_SELCHANGE(IDC_MWK9_SIGNAL_SET, &CDlgMWK9Signal::OnSelchangeSignalSet)
    ON_CBN_SELCHANGE(IDC_MWK9_SIGNAL, &CDlgMWK9Signal::OnSelchangeSignal)
    ON_BN_CLICKED(IDC_MWK9_FRAME_PICTURE, &CDlgMWK9Signal::OnFramePictureClicked)
    ON_CBN_SELCHANGE(IDC_MWK9_PICTURE_SET, &CDlgMWK9Signal::OnSelchangePictureSet)
    ON_CBN_SELCHANGE(IDC_MWK9_PICTURE, &CDlgMWK9Signal::OnSelchangePicture)
    ON_EN_UPDATE(IDC_MWK9_LINES, &CDlgMWK9Signal::OnUpdateLines)
    ON_EN_KILLFOCUS(IDC_MWK9_LINES, &CDlgMWK9Signal::OnKillfocusLines)
    ON_EN_UPDATE(IDC_MWK9_COARSE, &CDlgMWK9Signal::OnUpdateCoarse)
    ON_EN_KILLFOCUS(IDC_MWK9_COARSE, &CDlgMWK9Signal::OnKillfocusCoarse)
    ON_EN_UPDATE(IDC_MWK9_FINE, &CDlgMWK9Signal::OnUpdateFine)
    ON_EN_KILLFOCUS(IDC_MWK9_FINE, &CDlgMWK9Signal::OnKillfocusFine)
    ON_EN_UPDATE(IDC_MZWK9_COARSE, &CDlgMWK9Signal::OnUpdateCoarse)
    ON_EN_KILLFOCUS(IDC_MZWK9_COARSE, &CDlgMWK9Signal::OnKillfocusCoarse)
    ON_EN_UPDATE(IDC_MZWK9_FINE, &CDlgMWK9Signal::OnUpdateFine)
    ON_EN_KILLFOCUS(IDC_MZWK9_FINE, &CDlgMWK9Signal::OnKillfocusFine)
    ON_WM_VSCROLL()
    ON_MESSAGE(kMWK9MessageBase + MWK9_MSG_FORMAT, &CDlgMWK9Signal::OnFormatRefresh)
    ON_MESSAGE(kMZWK9MessageBase + MWK9_MSG_FORMAT, &CDlgMWK9Signal::OnFormatRefresh)
    ON_MESSAGE(kMWK9MessageBase + MWK9_MSG_TIMING_REFRESH, &CDlgMWK9Signal::OnTimingRefresh)
    ON_MESSAGE(kMZWK9MessageBase + MWK9_MSG_TIMING_REFRESH, &CDlgMWK9Signal::OnTimingRefresh)
END_MESSAGE_MAP()

CDlgMWK9Signal::CDlgMWK9Signal(const MWK9Window& window)
    : CModulePageOf<CMWK9FamilyDoc>(window.signalDialog),
      m_window(window),
      m_choice(*this,
               {window.Message(MWK9_MSG_SIGNAL_SET), window.Message(MWK9_MSG_SIGNAL),
                window.Message(MWK9_MSG_FRAME_PICTURE), window.Message(MWK9_MSG_PICTURE_SET),
                window.Message(MWK9_MSG_PICTURE)},
               [this] { return Source(); })
{}

// Hands out pointers into the document itself, not copies, so m_choice works on the live
// catalogues and active signal. The pointers are valid only as long as the document. Without a
// document the source is empty.
SignalChoiceSource CDlgMWK9Signal::Source() const
{
    const CMWK9FamilyDoc* doc = Document();
    if (!doc) return {};
    return {&doc->m_signalCatalog, &doc->m_pictureCatalog, &doc->m_activeSignal};
}

// Only the line count and the choice lists go through data exchange. The coarse and fine edits are
// read and written by hand because their text has to be converted through m_period and tenths of a
// nanosecond.
void CDlgMWK9Signal::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_MWK9_LINES, m_linesText);
    m_choice.Exchange(pDX);
}

// The order matters: the delays are taken from the document first, then the lists are filled so
// that a format label exists, and only then can the limits be worked out and the spins set.
// m_ready goes TRUE last, so the edits written on the way are not reported as user input.
BOOL CDlgMWK9Signal::OnInitDialog()
{
    CModulePage::OnInitDialog();
    if (CMWK9FamilyDoc* doc = Document()) {
        m_lines = doc->m_verticalDelay;
        m_linesText.Format("%d", m_lines);
        m_horizontal = doc->m_horizontalDelay;
    }
    m_choice.Load();
    if (m_choice.Fill()) EnableFine();
    ComputeLimits();
    SetupSpins();
    UpdateData(FALSE);
    m_ready = TRUE;
    return TRUE;
}

// The MZWK9 sets its fine offset only on a test signal.
void CDlgMWK9Signal::EnableFine()
{
    if (m_window.wide) EnableIds(*this, {m_window.fineEdit, m_window.fineSpin}, !m_choice.m_framePicture);
}

// ---- lists ------------------------------------------------------------------------------------
void CDlgMWK9Signal::OnSetfocusFormat()
{
    m_prevFormatIndex = m_choice.m_formatIndex;
}

void CDlgMWK9Signal::OnSelchangeFormat()
{
    CComboBox* list = Combo(*this, IDC_MWK9_FORMAT);
    if (!list) return;
    const int index = list->GetCurSel();
    if (index < 0) return;
    // The question about the HD clock would come here; no peer family ever reaches these windows,
    // so the change always goes on.
    m_prevFormatIndex = index;
    // The choice has to take the new index before FormatText is read, or the code of the previous
    // format would be sent. The timing limits are not touched here; they follow when
    // OnFormatRefresh is called.
    m_choice.FormatChosen(index);
    const CString label = m_choice.FormatText();
    ReportText(Msg(MWK9_MSG_FORMAT), static_cast<WPARAM>(MWK9StandardCodeOfLabel(label, m_window.wide)),
               m_choice.FormatName());
    UpdateData(FALSE);
}

// This handler and the next four leave the work to m_choice, which was given the five message
// numbers to report with in the constructor.
void CDlgMWK9Signal::OnSelchangeSignalSet()
{
    m_choice.OnSignalSetChosen();
}

void CDlgMWK9Signal::OnSelchangeSignal()
{
    m_choice.OnSignalChosen();
}

void CDlgMWK9Signal::OnSelchangePictureSet()
{
    m_choice.OnPictureSetChosen();
}

void CDlgMWK9Signal::OnSelchangePicture()
{
    m_choice.OnPictureChosen();
}

void CDlgMWK9Signal::OnFramePictureClicked()
{
    m_choice.OnFramePictureClicked();
}

// ---- timing -----------------------------------------------------------------------------------
void CDlgMWK9Signal::ComputeLimits()
{
    // Recalculates everything that depends on the format from m_lines and m_horizontal, which must
    // already be set. Callers follow it with SetupSpins to bring the controls into line.
    const CString label = m_choice.FormatText();
    const MWK9TimingLimits limits = MWK9LimitsOfLabel(label, m_window.wide);
    m_linesMax = limits.lines;
    m_linesMin = -limits.lines;
    m_period = limits.period;

    // A delay that was legal in the old format may be too large for the new one: 500 lines fit
    // 1080 60i but become 375 in 720 60p. The cut value is reported at once so that the page and
    // the receiver of its reports do not drift apart.
    if (m_lines > m_linesMax) {
        m_lines = m_linesMax;
        ReportEdit(Msg(MWK9_MSG_LINES), 0, m_lines);
    }
    if (m_lines < m_linesMin) {
        m_lines = m_linesMin;
        ReportEdit(Msg(MWK9_MSG_LINES), 0, m_lines);
    }
    m_linesText.Format("%d", m_lines);
    // The same cut for the horizontal delay: 35 us is legal in 1080 50i (limit about 35.56 us) but
    // is reduced to about 29.63 us in 1080 60i.
    if (m_horizontal > limits.horizontal) {
        m_horizontal = limits.horizontal;
        ReportReal(Msg(MWK9_MSG_HORIZONTAL), 0, m_horizontal);
    }
    if (m_horizontal < -limits.horizontal) {
        m_horizontal = -limits.horizontal;
        ReportReal(Msg(MWK9_MSG_HORIZONTAL), 0, m_horizontal);
    }
    // Whole sample periods, then the rest in whole tenths of a nanosecond (both halves away from
    // zero): the rest is at most half a period.
    m_coarsePeriods = RoundedSteps(m_horizontal, m_period);
    // The periods must be set first, since the rest is what Coarse() leaves over. For 1 us at
    // 74.25 MHz, 74.25 periods round to 74, which is 996.633 ns; the remaining 3.367 ns round to
    // 34 tenths.
    m_fineTenths = RoundedSteps(m_horizontal - Coarse(), 1e-10);
    // The limit in whole periods (2200 periods are 2200, not 2199.9999...).
    m_coarseMax = TruncatedSteps(limits.horizontal, m_period);
    m_coarseMin = -m_coarseMax;
}

// Puts the ranges and values from ComputeLimits into the controls. It writes all three timing
// edits, so callers hold m_ready FALSE to keep the change handlers quiet.
void CDlgMWK9Signal::SetupSpins()
{
    if (CSpinButtonCtrl* lines = Spin(*this, IDC_MWK9_LINES_SPIN)) {
        // The range goes in before the position, because an up-down control forces a position into
        // the range it has at that moment. The coarse and fine spins keep the same order, getting
        // their positions from ShowCoarse and ShowFine below.
        lines->SetRange32(m_linesMin, m_linesMax);
        lines->SetPos32(m_lines);
    }
    SetDlgItemText(IDC_MWK9_LINES, m_linesText);
    if (CSpinButtonCtrl* coarse = Spin(*this, m_window.coarseSpin))
        coarse->SetRange32(static_cast<int>(m_coarseMin), static_cast<int>(m_coarseMax));
    if (CSpinButtonCtrl* fine = Spin(*this, m_window.fineSpin))
        fine->SetRange32(static_cast<int>(-kFineLimitTenths), static_cast<int>(kFineLimitTenths));
    ShowCoarse(TRUE);
    ShowFine(TRUE);
    DeclareFieldExtremes(*this, m_window.coarseEdit, FixedText(m_coarseMin * m_period * 1e6, 8, 4),
                         FixedText(m_coarseMax * m_period * 1e6, 8, 4));
    DeclareFieldExtremes(*this, m_window.fineEdit, FixedText(-kFineLimitTenths / 10.0, 6, 2),
                         FixedText(kFineLimitTenths / 10.0, 6, 2));
}

// The spin counts sample periods while the edit shows microseconds: 74 periods at 74.25 MHz appear
// as 0.9966. Once the page is ready, writing the edit runs OnUpdateCoarse. Four decimals are fine
// enough for that handler to round the text back to the same 74 periods.
void CDlgMWK9Signal::ShowCoarse(BOOL spinToo)
{
    if (spinToo) {
        if (CSpinButtonCtrl* spin = Spin(*this, m_window.coarseSpin)) spin->SetPos32(static_cast<int>(m_coarsePeriods));
    }
    CString text;
    text = FixedText(Coarse() * 1e6, 8, 4);
    SetDlgItemText(m_window.coarseEdit, text);
}

// The spin counts tenths of a nanosecond and the edit shows nanoseconds, so 34 appears as 3.40.
// Once the page is ready, writing the edit runs OnUpdateFine.
void CDlgMWK9Signal::ShowFine(BOOL spinToo)
{
    if (spinToo) {
        if (CSpinButtonCtrl* spin = Spin(*this, m_window.fineSpin)) spin->SetPos32(static_cast<int>(m_fineTenths));
    }
    CString text;
    text = FixedText(static_cast<double>(m_fineTenths) / 10.0, 6, 2);
    SetDlgItemText(m_window.fineEdit, text);
}

// The two parts are always sent as one sum in seconds, so a change to either field reports the
// whole delay: 74 periods and 34 tenths give about 1.000033 us.
void CDlgMWK9Signal::ReportHorizontal()
{
    m_horizontal = Coarse() + Fine();
    const double seconds = m_horizontal;
    ReportReal(Msg(MWK9_MSG_HORIZONTAL), 0, seconds);
}

void CDlgMWK9Signal::OnUpdateLines()
{
    if (!m_ready) return;
    UpdateData(TRUE);
    // An empty field or a lone minus sign reads as 0, which is in range, so a number can be typed
    // from scratch without a warning. The 0 is reported in the meantime.
    const int value = AfxAtoi(m_linesText);
    if (value >= m_linesMin && value <= m_linesMax) {
        m_lines = value;
        ReportEdit(Msg(MWK9_MSG_LINES), 0, value);
        return;
    }
    CString box;
    box.Format("Vertical lines must be within\n%d to %d.", m_linesMin, m_linesMax);
    AfxMessageBox(box, MB_OK | MB_ICONWARNING);
    // m_lines still holds the last accepted value, because it is assigned only after the range
    // test.
    m_linesText.Format("%d", m_lines);
    UpdateData(FALSE);
    if (CWnd* edit = GetDlgItem(IDC_MWK9_LINES)) edit->SetFocus();
}

// Tidies what was typed, for example "007" to "7" or an empty field to "0". The number itself has
// already been reported while typing, so m_ready is dropped to keep the rewrite from reporting it
// again.
void CDlgMWK9Signal::OnKillfocusLines()
{
    m_ready = FALSE;
    m_linesText.Format("%d", AfxAtoi(m_linesText));
    UpdateData(FALSE);
    m_ready = TRUE;
}

void CDlgMWK9Signal::OnUpdateCoarse()
{
    if (!m_ready) return;
    UpdateData(TRUE);
    CString text;
    GetDlgItemText(m_window.coarseEdit, text);
    const double periodMicro = m_period * 1e6;
    // The typed microseconds are snapped to the nearest whole period: "1" becomes 74 periods at
    // 74.25 MHz. The range test therefore works on exact integers rather than on rounded text. The
    // typed text stays as it is until the field loses focus.
    const long long k = RoundedSteps(AfxAtof(text), periodMicro);
    if (k < m_coarseMin || k > m_coarseMax) {
        CString box;
        box.Format("Horizontal coarse must be within\n%8.4f to %8.4f [usec].", m_coarseMin * periodMicro,
                   m_coarseMax * periodMicro);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        // Restores the last accepted value. This write runs the handler again, this time with a
        // value in range, and that inner call clears the flags.
        ShowCoarse(TRUE);
        return;
    }
    m_coarsePeriods = k;
    // On leaving the field only the text changes, not the value, so nothing is sent.
    if (!m_coarseFromKillFocus) ReportHorizontal();
    // When the spin caused the change it already stands at the right position and is not set
    // again.
    if (!m_coarseFromSpin) {
        if (CSpinButtonCtrl* spin = Spin(*this, m_window.coarseSpin)) spin->SetPos32(static_cast<int>(k));
    }
    // Both flags apply to one update only. Left set, they would suppress the report or the spin
    // position of the next typed value.
    m_coarseFromKillFocus = m_coarseFromSpin = FALSE;
}

// Replaces the typed text with the value actually in use, so "1" turns into 0.9966. The flag has
// to be set before the text is written, because OnUpdateCoarse runs during that write.
void CDlgMWK9Signal::OnKillfocusCoarse()
{
    if (!m_ready) return;
    m_coarseFromKillFocus = TRUE;
    ShowCoarse(TRUE);
}

void CDlgMWK9Signal::OnUpdateFine()
{
    if (!m_ready) return;
    UpdateData(TRUE);
    CString text;
    GetDlgItemText(m_window.fineEdit, text);
    // Typed nanoseconds, cut to whole tenths towards zero.
    const long long tenths = TruncatedSteps(AfxAtof(text), 0.1);
    // The test follows the cut to tenths, so 10.09 counts as 100 tenths and is still accepted.
    if (tenths < -kFineLimitTenths || tenths > kFineLimitTenths) {
        CString box;
        box.Format("Horizontal fine must be within\n%6.2f to %6.2f [nsec].", -10.0, 10.0);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        ShowFine(TRUE);
        return;
    }
    m_fineTenths = tenths;
    if (!m_fineFromKillFocus) ReportHorizontal();
    if (!m_fineFromSpin) {
        if (CSpinButtonCtrl* spin = Spin(*this, m_window.fineSpin)) spin->SetPos32(static_cast<int>(tenths));
    }
    m_fineFromKillFocus = m_fineFromSpin = FALSE;
}

void CDlgMWK9Signal::OnKillfocusFine()
{
    if (!m_ready) return;
    m_fineFromKillFocus = TRUE;
    ShowFine(TRUE);
}

// Turns a spin movement into text in the buddy edit. Writing that text runs OnUpdateFine or
// OnUpdateCoarse, which checks and reports the value, so nothing is reported here. The lines spin
// gets no special treatment and goes to the base class.
void CDlgMWK9Signal::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd* control = reinterpret_cast<CWnd*>(pScrollBar);
    if (nSBCode != SB_ENDSCROLL && control) {
        CSpinButtonCtrl* spin = dynamic_cast<CSpinButtonCtrl*>(control);
        // The position is asked from the spin because the scroll message carries only 16 bits: a
        // position of -34 would arrive in nPos as 65502.
        const int position = spin ? spin->GetPos32() : static_cast<int>(nPos);
        CString text;
        if (control->GetDlgCtrlID() == m_window.fineSpin) {
            m_fineFromSpin = TRUE;
            text = FixedText(position / 10.0, 6, 2);
            SetDlgItemText(m_window.fineEdit, text);
        } else if (control->GetDlgCtrlID() == m_window.coarseSpin) {
            // Set before the edit is written, so that OnUpdateCoarse sees it and does not move the
            // spin again.
            m_coarseFromSpin = TRUE;
            text = FixedText(position * m_period * 1e6, 8, 4);
            SetDlgItemText(m_window.coarseEdit, text);
        }
    }
    CModulePage::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Applies the limits of the format now chosen. m_ready is saved and put back rather than set to
// TRUE, so a refresh that arrives before the page is set up does not open the change handlers
// early.
LRESULT CDlgMWK9Signal::OnFormatRefresh(WPARAM, LPARAM)
{
    const BOOL ready = m_ready;
    m_ready = FALSE;
    ComputeLimits();
    SetupSpins();
    UpdateData(FALSE);
    m_ready = ready;
    return 0;
}

LRESULT CDlgMWK9Signal::OnTimingRefresh(WPARAM, LPARAM)
{
    MWK9TimingReply reply;
    // The page sends the address of a local reply for the receiver to fill. This needs a
    // synchronous message, since the reply is gone once the handler returns. A zero result leaves
    // the page unchanged.
    if (!ReportEdit(Msg(MWK9_MSG_TIMING_REQUEST), 0, reinterpret_cast<LPARAM>(&reply))) return 0;
    m_lines = reply.m_lines;
    m_ready = FALSE;
    m_linesText.Format("%d", m_lines);
    m_horizontal = reply.m_horizontal;
    // The values read back pass the same limits as typed ones; one outside them is cut and
    // reported.
    ComputeLimits();
    SetupSpins();
    m_ready = TRUE;
    UpdateData(FALSE);
    return 0;
}

// ==== Moving Picture ===========================================================================
namespace {
// Horizontal steps of 4 up to ±60, vertical steps of 1 up to ±15 (a stored one beyond is brought
// inside when the page opens).
MovingPictureFrame PictureFrame(const MWK9Window& w)
{
    MovingPictureFrame frame = {w.Message(MWK9_MSG_MOVING_HORIZONTAL), w.Message(MWK9_MSG_MOVING_VERTICAL),
                                w.Message(MWK9_MSG_MOVING_PERIOD), w.Message(MWK9_MSG_MOVING_RANDOM), 1, -15, 15, -15,
                                15, -15, 15};
    // Replaces the horizontal range given by the initialiser above; 60 is 15 steps of 4.
    frame.horizontalMin = -60;
    frame.horizontalMax = 60;
    return frame;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgMWK9Picture, CMovingPicturePage)

CDlgMWK9Picture::CDlgMWK9Picture(const MWK9Window& window) : CMovingPicturePage(window.pictureDialog, PictureFrame(window))
{}

// Without a family document the page keeps the values it has. The random choice is stored as an
// index: state 1 becomes 0 and every other state becomes 1.
void CDlgMWK9Picture::LoadFromDocument()
{
    CMWK9FamilyDoc* doc = dynamic_cast<CMWK9FamilyDoc*>(ViewDocument());
    if (!doc) return;
    m_hStep = doc->m_moving.horizontal;
    m_vStep = doc->m_moving.vertical;
    m_period = doc->m_moving.period;
    m_random = doc->m_moving.random == 1 ? 0 : 1;
}

// ==== Overlay ==================================================================================
namespace {
OverlayPageMessages OverlayMessages(const MWK9Window& w)
{
    // The list is matched by position to the fields of OverlayPageMessages, so two swapped entries
    // would still compile but send a change under the wrong number.
    return {w.Message(MWK9_MSG_LOGO_STATE),    w.Message(MWK9_MSG_LOGO_NAME),     w.Message(MWK9_MSG_LOGO_X),
            w.Message(MWK9_MSG_LOGO_Y),        w.Message(MWK9_MSG_TEXT_STATE),    w.Message(MWK9_MSG_TEXT_DATA),
            w.Message(MWK9_MSG_TEXT_X),        w.Message(MWK9_MSG_TEXT_Y),        w.Message(MWK9_MSG_CIRCLE_STATE),
            w.Message(MWK9_MSG_CIRCLE_X),      w.Message(MWK9_MSG_CIRCLE_Y),      w.Message(MWK9_MSG_DIAMETER),
            w.Message(MWK9_MSG_BLINK),         w.Message(MWK9_MSG_FRAME_PICTURE), w.Message(MWK9_MSG_LOGO_REFRESH)};
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgMWK9Overlay, COverlayPage)

CDlgMWK9Overlay::CDlgMWK9Overlay(const MWK9Window& window) : COverlayPage(window.overlayDialog, OverlayMessages(window))
{}

// Read through the family document type, so the same page class serves both modules.
BOOL CDlgMWK9Overlay::OverlayFromDocument(OverlaySettings& settings)
{
    return OverlayOfDocument<CMWK9FamilyDoc>(ViewDocument(), settings);
}

// ==== Video ====================================================================================
IMPLEMENT_DYNAMIC(CDlgMWK9Video, CModulePage)

BEGIN_MESSAGE_MAP(CDlgMWK9Video, CModulePage)
    ON_BN_CLICKED(IDC_MWK9_CH1_ON, &CDlgMWK9Video::OnCh1On)
    ON_BN_CLICKED(IDC_MWK9_CH1_OFF, &CDlgMWK9Video::OnCh1Off)
    ON_BN_CLICKED(IDC_MWK9_CH2_ON, &CDlgMWK9Video::OnCh2On)
    ON_BN_CLICKED(IDC_MWK9_CH2_OFF, &CDlgMWK9Video::OnCh2Off)
    ON_BN_CLICKED(IDC_MWK9_CH3_ON, &CDlgMWK9Video::OnCh3On)
    ON_BN_CLICKED(IDC_MWK9_CH3_OFF, &CDlgMWK9Video::OnCh3Off)
    ON_BN_CLICKED(IDC_MWK9_SYNC_ALL, &CDlgMWK9Video::OnSyncAll)
    ON_BN_CLICKED(IDC_MWK9_SYNC_GREEN, &CDlgMWK9Video::OnSyncGreen)
    ON_BN_CLICKED(IDC_MWK9_YC, &CDlgMWK9Video::OnYc)
    ON_BN_CLICKED(IDC_MWK9_COMPOSITE, &CDlgMWK9Video::OnComposite)
    ON_CBN_SELCHANGE(IDC_MWK9_APL_MODE, &CDlgMWK9Video::OnSelchangeAplMode)
    ON_CBN_SELCHANGE(IDC_MWK9_APL_PERIOD, &CDlgMWK9Video::OnSelchangeAplPeriod)
    ON_MESSAGE(kMWK9MessageBase + MWK9_MSG_VIDEO_REFRESH, &CDlgMWK9Video::OnVideoRefresh)
    ON_MESSAGE(kMZWK9VideoRefresh, &CDlgMWK9Video::OnVideoRefresh)
END_MESSAGE_MAP()

CDlgMWK9Video::CDlgMWK9Video(const MWK9Window& window)
    : CModulePageOf<CMWK9FamilyDoc>(window.videoDialog), m_window(window)
{}

void CDlgMWK9Video::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_MWK9_CH2_ON, m_ch2Radio);
    DDX_Radio(pDX, IDC_MWK9_CH3_ON, m_ch3Radio);
    DDX_Radio(pDX, IDC_MWK9_CH1_ON, m_ch1Radio);
    // The wide page has no APL lists and no Y/C buttons, so they are left out of the exchange;
    // data exchange on a control that does not exist fails.
    if (m_window.videoConfigAndApl) {
        DDX_CBIndex(pDX, IDC_MWK9_APL_MODE, m_aplModeIndex);
        DDX_CBIndex(pDX, IDC_MWK9_APL_PERIOD, m_aplPeriodIndex);
    }
    DDX_Radio(pDX, IDC_MWK9_SYNC_ALL, m_syncRadio);
    if (m_window.videoConfigAndApl) DDX_Radio(pDX, IDC_MWK9_YC, m_configRadio);
}

BOOL CDlgMWK9Video::OnInitDialog()
{
    CModulePage::OnInitDialog();
    CopyVideoFromDocument();
    ShowVideoState();
    UpdateData(FALSE);
    return TRUE;
}

// Turns document states into radio indexes: state 1 selects the first button of the pair (On, sync
// on all, Y/C) and any other value the second. It runs only when the page opens; OnVideoRefresh
// does not read these states again.
void CDlgMWK9Video::CopyVideoFromDocument()
{
    CMWK9FamilyDoc* doc = Document();
    if (!doc) return;
    m_ch1Radio = doc->m_yState == 1 ? 0 : 1;
    m_ch2Radio = doc->m_pbState == 1 ? 0 : 1;
    m_ch3Radio = doc->m_prState == 1 ? 0 : 1;
    m_syncRadio = doc->m_syncState == 1 ? 0 : 1;
    if (m_window.videoConfigAndApl) m_configRadio = doc->m_videoConfig == 1 ? 0 : 1;
    UpdateData(FALSE);
}

// If no keyword matches the chosen one, index keeps the value the caller passed in. A page without
// the list counts as success, while a failed fill returns FALSE and makes ShowVideoState stop.
BOOL CDlgMWK9Video::FillAplList(int id, const CString* labels, const CString* keywords, const CString& chosen,
                                int& index)
{
    CComboBox* list = Combo(*this, id);
    if (!list) return TRUE;
    // An empty label leaves no entry; the entry of the chosen keyword is selected.
    std::vector<CString> entries;
    for (int i = 0; i < kMWK9AplEntries; ++i) {
        if (labels[i].IsEmpty()) continue;
        if (keywords[i] == chosen) index = static_cast<int>(entries.size());
        entries.push_back(labels[i]);
    }
    if (!FillComboList(*list, kMWK9AplEntries, 64, entries)) return FALSE;
    list->SetCurSel(index);
    return TRUE;
}

// Fills the APL lists and enables the controls that suit the document's output standard. The Y/C
// choice is open only for 0, 1 and 10 and the GBR sync only from 32768 up, so the two are never
// enabled together. If a list cannot be filled, the function returns early and the enabling stays
// as it was.
void CDlgMWK9Video::ShowVideoState()
{
    CMWK9FamilyDoc* doc = Document();
    if (!doc) return;
    if (m_window.videoConfigAndApl) {
        if (!FillAplList(IDC_MWK9_APL_MODE, doc->m_aplModeLabels, doc->m_aplModeKeywords, doc->m_aplMode,
                         m_aplModeIndex))
            return;
        if (!FillAplList(IDC_MWK9_APL_PERIOD, doc->m_aplPeriodLabels, doc->m_aplPeriodKeywords, doc->m_aplPeriod,
                         m_aplPeriodIndex))
            return;
        const BOOL composite = doc->m_outputStandard == 0 || doc->m_outputStandard == 1 || doc->m_outputStandard == 10;
        EnableIds(*this, {IDC_MWK9_COMPOSITE, IDC_MWK9_YC, IDC_MWK9_CONFIG_GROUP}, composite);
    }
    // The MZWK9 page's "GBR Sync" box is the one the MWK9 page gives to "Composite".
    const int syncGroup = m_window.videoConfigAndApl ? IDC_MWK9_SYNC_GROUP : IDC_MWK9_CONFIG_GROUP;
    EnableIds(*this, {IDC_MWK9_SYNC_ALL, IDC_MWK9_SYNC_GREEN, syncGroup}, doc->m_outputStandard >= 32768);
}

void CDlgMWK9Video::Report(UINT offset, int value)
{
    ReportEdit(m_window.Message(offset), 0, value);
}

// The channel, sync and Y/C handlers send only the new state and do not update the page's radio
// members. Channels 1, 2 and 3 report as Y, Pb and Pr.
void CDlgMWK9Video::OnCh1On()
{
    Report(MWK9_MSG_Y_STATE, 1);
}
void CDlgMWK9Video::OnCh1Off()
{
    Report(MWK9_MSG_Y_STATE, 0);
}
void CDlgMWK9Video::OnCh2On()
{
    Report(MWK9_MSG_PB_STATE, 1);
}
void CDlgMWK9Video::OnCh2Off()
{
    Report(MWK9_MSG_PB_STATE, 0);
}
void CDlgMWK9Video::OnCh3On()
{
    Report(MWK9_MSG_PR_STATE, 1);
}
void CDlgMWK9Video::OnCh3Off()
{
    Report(MWK9_MSG_PR_STATE, 0);
}
void CDlgMWK9Video::OnSyncAll()
{
    Report(MWK9_MSG_SYNC, 1);
}
void CDlgMWK9Video::OnSyncGreen()
{
    Report(MWK9_MSG_SYNC, 0);
}
void CDlgMWK9Video::OnYc()
{
    Report(MWK9_MSG_VIDEO_CONFIG, 1);
}
void CDlgMWK9Video::OnComposite()
{
    Report(MWK9_MSG_VIDEO_CONFIG, 0);
}

void CDlgMWK9Video::OnSelchangeAplMode()
{
    CMWK9FamilyDoc* doc = Document();
    if (!doc) return;
    // Reads the radio buttons into their members first. The click handlers do not store them, so
    // without this the UpdateData(FALSE) at the end would put the buttons back to older positions.
    UpdateData(TRUE);
    CComboBox* list = Combo(*this, IDC_MWK9_APL_MODE);
    m_aplModeIndex = list ? list->GetCurSel() : -1;
    // The index is -1 when there is no list or no selection, and then nothing is sent. The report
    // carries the keyword, not the label shown to the user.
    if (m_aplModeIndex >= 0 && m_aplModeIndex < kMWK9AplEntries)
        ReportText(m_window.Message(MWK9_MSG_APL_MODE), 0, doc->m_aplModeKeywords[m_aplModeIndex]);
    UpdateData(FALSE);
}

void CDlgMWK9Video::OnSelchangeAplPeriod()
{
    CMWK9FamilyDoc* doc = Document();
    if (!doc) return;
    // Needed for the same reason as in OnSelchangeAplMode: the closing UpdateData(FALSE) writes
    // the radio buttons too.
    UpdateData(TRUE);
    CComboBox* list = Combo(*this, IDC_MWK9_APL_PERIOD);
    m_aplPeriodIndex = list ? list->GetCurSel() : -1;
    if (m_aplPeriodIndex >= 0 && m_aplPeriodIndex < kMWK9AplEntries)
        ReportText(m_window.Message(MWK9_MSG_APL_PERIOD), 0, doc->m_aplPeriodKeywords[m_aplPeriodIndex]);
    UpdateData(FALSE);
}

LRESULT CDlgMWK9Video::OnVideoRefresh(WPARAM, LPARAM)
{
    ShowVideoState();
    return 0;
}

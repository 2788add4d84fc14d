/*
 * Edits the standard, signal, timing and timecode settings of the outputs on three tab pages. The
 * pages take their values from the document, and the handlers here send an accepted change on as a
 * message carrying the output's zero-based index. On the Output page the standard decides which
 * signal list is offered, and an HD signal is first compared with the HD clocks in use elsewhere.
 * The message for a changed standard is also handled by the Timing and Timecode pages, which
 * refresh on it. The Timecode page lowers a ready flag while it writes its own edits, so that
 * filling them is not taken for typing.
 */
#include "editor/analog/DlgZU9Pages.h"

#include "editor/analog/BlackSignalFocus.h"
#include "editor/controls/NumberText.h"
#include "editor/shell/ComboFill.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleForms.h"

namespace {
// In these tables the position is the list index and the number is the stored code, so the two
// must not be mixed up. The first entry also serves as the fallback when a stored code is not on
// offer. An entry found in several tables has the same code in each.
const ZU9SignalEntry kNtsc[] = {{"Black Burst", 0}, {"Black Burst with Field REF", 1}};
const ZU9SignalEntry kNtscExtended[] = {{"Black Burst", 0},
                                        {"Black Burst with Field REF", 1},
                                        {"Black Burst with 10 Field ID", 27},
                                        {"100% Color Bar", 28},
                                        {"75% Color Bar", 29},
                                        {"SMPTE Color Bar", 30},
                                        {"40% Flat Field", 31},
                                        {"Other 1", 12},
                                        {"Other 2", 13}};
const ZU9SignalEntry kPal[] = {{"Black Burst", 0}, {"Black Burst No Field REF", 2}};
const ZU9SignalEntry kPalExtended[] = {{"Black Burst", 0},
                                       {"Black Burst No Field REF", 2},
                                       {"100% Color Bar", 28},
                                       {"75% Color Bar", 29},
                                       {"100% Color Bar Over Red", 32},
                                       {"75% Color Bar Over Red", 33},
                                       {"40% Flat Field", 31},
                                       {"Other 1", 12},
                                       {"Other 2", 13}};
// The codes 14 to 26 occur in no other table, so an output that comes from an SD signal finds no
// match here and falls back to the first entry, code 14.
const ZU9SignalEntry kHd[] = {{"1080 59.94i", 14}, {"1080 60i", 15},     {"1080 50i", 16},    {"1080 24sF", 17},
                              {"1080 23.98sF", 18}, {"1080 30p", 19},    {"1080 29.97p", 20}, {"1080 25p", 21},
                              {"1080 24p", 22},     {"1080 23.98p", 23}, {"720 60p", 24},     {"720 59.94p", 25},
                              {"720 50p", 26}};

template <std::size_t N>
std::vector<ZU9SignalEntry> ListOf(const ZU9SignalEntry (&entries)[N])
{
    return std::vector<ZU9SignalEntry>(entries, entries + N);
}

// The lines VITC may ride on: 6 to 22 on a PAL output, 10 to 20 on an NTSC one.
struct VitcLines {
    int low, high;
};
VitcLines VitcLinesOf(bool pal)
{
    return pal ? VitcLines{6, 22} : VitcLines{10, 20};
}

// Returns -1 for an id that belongs to no output. The handlers depend on that, since their
// message-map ranges may also take in ids of other controls.
int OutputOf(UINT id, const int (&ids)[kZU9Outputs])
{
    for (int k = 0; k < kZU9Outputs; ++k) {
        if (ids[k] == static_cast<int>(id)) return k;
    }
    return -1;
}

// The same search, over one member of the per-output id table: the caller names the kind of
// control and gets the output it belongs to.
int OutputOf(UINT id, int ZU9TimecodeIds::*member)
{
    for (int k = 0; k < kZU9Outputs; ++k) {
        if (kZU9TimecodeIds[k].*member == static_cast<int>(id)) return k;
    }
    return -1;
}

}  // namespace

std::vector<ZU9SignalEntry> ZU9SignalList(int output, int standard, BOOL signalOption)
{
    // Outputs count from 0, so this means the third and fourth.
    const bool extended = output >= 2 && signalOption;
    // HD sync is tested before the option, which makes no difference to the HD list.
    if (standard == kZU9StandardHdSync) return ListOf(kHd);
    if (standard == kZU9StandardPal) return extended ? ListOf(kPalExtended) : ListOf(kPal);
    // A standard above HD sync gets the extended NTSC list on every output, with or without the
    // option.
    if (standard > kZU9StandardHdSync || extended) return ListOf(kNtscExtended);
    return ListOf(kNtsc);
}

int ZU9SignalCodeOfText(const CString& text)
{
    // The extended tables repeat every entry of the short ones, so searching these two and the HD
    // table covers all lists. A text shared by NTSC and PAL has one code, so it does not matter
    // which table matches first. The final 0 is also the code of "Black Burst", so a caller cannot
    // tell an unknown text from that entry.
    for (const auto* list : {&kNtscExtended, &kPalExtended}) {
        for (const ZU9SignalEntry& entry : *list) {
            if (text == entry.text) return entry.code;
        }
    }
    for (const ZU9SignalEntry& entry : kHd) {
        if (text == entry.text) return entry.code;
    }
    return 0;
}

// These are the 59.94i, 23.98sF, 29.97p, 23.98p and 59.94p entries of the HD table. Any other code
// gives false, SD codes included, so the answer means something only for an HD signal.
bool ZU9IsSlowClockFormat(int code)
{
    return code == 14 || code == 18 || code == 20 || code == 23 || code == 25;
}

// ---- Output -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgZU9Output, CModulePage)

BEGIN_MESSAGE_MAP(CDlgZU9Output, CModulePageOf<CZU9Doc>)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ZU9_FORMAT1, IDC_ZU9_FORMAT4, &CDlgZU9Output::OnFormatSelChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ZU9_SIGNAL3, IDC_ZU9_SIGNAL4, &CDlgZU9Output::OnSignalSelChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ZU9_SIGNAL2, IDC_ZU9_SIGNAL1, &CDlgZU9Output::OnSignalSelChange)
    ON_CONTROL_RANGE(CBN_SETFOCUS, IDC_ZU9_SIGNAL3, IDC_ZU9_SIGNAL4, &CDlgZU9Output::OnSignalFocus)
    ON_CONTROL_RANGE(CBN_SETFOCUS, IDC_ZU9_SIGNAL2, IDC_ZU9_SIGNAL1, &CDlgZU9Output::OnSignalFocus)
END_MESSAGE_MAP()

CDlgZU9Output::CDlgZU9Output()
    : CModulePageOf<CZU9Doc>(IDD_ZU9_OUTPUT),
      m_bSignalOption(FALSE),
      m_format{},
      m_signalCode{},
      m_signalSel{},
      m_skipSignalFocus{}
{}

CComboBox* CDlgZU9Output::Combo(int id) const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(id));
}

BOOL CDlgZU9Output::OnInitDialog()
{
    CModulePageOf<CZU9Doc>::OnInitDialog();
    // The order matters: the lists are built from the standards, codes and option loaded here, and
    // filling them sets the positions that ShowSelections then selects.
    LoadFromDocument();
    FillSignalLists();
    ShowSelections();
    UpdateData(FALSE);
    return TRUE;
}

void CDlgZU9Output::LoadFromDocument()
{
    CZU9Doc* doc = Document();
    if (!doc) return;
    m_bSignalOption = doc->m_bSignalOption;
    for (int k = 0; k < kZU9Outputs; ++k) {
        m_format[k] = doc->m_standard[k];
        m_signalCode[k] = doc->m_signal[k];
    }
}

void CDlgZU9Output::FillSignalLists()
{
    for (int k = 0; k < kZU9Outputs; ++k) FillSignalList(k);
}

// Rebuilds the list from m_format and looks up m_signalCode in it, so both must be set before the
// call. The code may move to another position: with the signal option on, "100% Color Bar" (28) is
// entry 3 of the third output's NTSC list but entry 2 of its PAL list.
void CDlgZU9Output::FillSignalList(int k)
{
    CComboBox* combo = Combo(kZU9SignalIds[k]);
    const std::vector<ZU9SignalEntry> list = ZU9SignalList(k, m_format[k], m_bSignalOption);
    std::vector<CString> texts;
    for (const ZU9SignalEntry& entry : list) texts.emplace_back(entry.text);
    if (!combo || !FillComboList(*combo, 12, 32, texts)) return;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[static_cast<size_t>(i)].code != m_signalCode[k]) continue;
        combo->SetCurSel(i);
        m_signalSel[k] = i;
        return;
    }
    // The list does not offer the signal: its first entry stands in (the next report of the
    // output's signal carries it).
    combo->SetCurSel(0);
    // For example, "SMPTE Color Bar" (30) has no PAL entry, so a change to PAL turns the code into
    // 0. OnFormatChange saves the old code beforehand because of this overwrite.
    m_signalCode[k] = list.front().code;
    m_signalSel[k] = 0;
}

void CDlgZU9Output::ShowSelections()
{
    for (int k = 0; k < kZU9Outputs; ++k) {
        // The standard's code is used directly as the list index, so the entries of the format
        // list must stay in the order of the codes.
        if (CComboBox* format = Combo(kZU9FormatIds[k])) format->SetCurSel(m_format[k]);
        if (CComboBox* signal = Combo(kZU9SignalIds[k])) signal->SetCurSel(m_signalSel[k]);
    }
}

// Compares the new code with the clock families of the other modules first, then with the other
// outputs set to HD sync. The first conflict decides the question, and the string names the clock
// already in use: code 14 is slow, so a module on 74.25 gives IDS_HDCLOCK_74_25. Nothing is
// changed here.
UINT CDlgZU9Output::CheckHdClock(int k, int code) const
{
    const bool slow = ZU9IsSlowClockFormat(code);
    if (CZU9Doc* doc = Document()) {
        // The NAV9 module follows the reference and is not asked.
        for (int family : {doc->m_yjqb9ClockFamily, doc->m_skn9ClockFamily, doc->m_ykuz9ClockFamily}) {
            if (slow && family == HDCLOCK_74_25) return IDS_HDCLOCK_74_25;
            if (!slow && family == HDCLOCK_74_18) return IDS_HDCLOCK_74_18;
        }
    }
    for (int other = 0; other < kZU9Outputs; ++other) {
        // The output being changed is left out, since its old signal is about to be replaced, and
        // an SD output puts no demand on the HD clock.
        if (other == k || m_format[other] != kZU9StandardHdSync) continue;
        CComboBox* combo = Combo(kZU9SignalIds[other]);
        CString text;
        if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
        const bool otherSlow = ZU9IsSlowClockFormat(ZU9SignalCodeOfText(text));
        if (slow && !otherSlow) return IDS_HDCLOCK_74_25;
        if (!slow && otherSlow) return IDS_HDCLOCK_74_18;
    }
    return 0;
}

BOOL CDlgZU9Output::ConfirmHdClock(int k, int code)
{
    const UINT question = CheckHdClock(k, code);
    if (question == 0) return TRUE;
    // The focus that the question's box gives back to the list must not take the refused
    // entry as the one in force.
    m_skipSignalFocus[k] = TRUE;
    // A conflict is a warning and not a ban: Yes lets the change through with the clocks still
    // different.
    return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CDlgZU9Output::AcceptSignal(int k, int position, int code)
{
    // From here on this is the entry a later refusal returns to, so it may be set only once the
    // change is accepted.
    m_signalSel[k] = position;
    m_signalCode[k] = code;
    ReportEdit(WM_ZU9_OUTPUT_SIGNAL, static_cast<WPARAM>(k), code);
}

BOOL CDlgZU9Output::OnSignalChange(int k)
{
    CComboBox* combo = Combo(kZU9SignalIds[k]);
    const int position = combo ? combo->GetCurSel() : -1;
    if (position < 0) return FALSE;
    CString text;
    combo->GetLBText(position, text);
    const int code = ZU9SignalCodeOfText(text);
    if (m_format[k] == kZU9StandardHdSync && !ConfirmHdClock(k, code)) {
        // m_signalSel still holds the old position, because only AcceptSignal moves it. Selecting
        // from code sends no CBN_SELCHANGE, so this handler is not entered again.
        combo->SetCurSel(m_signalSel[k]);
        return FALSE;
    }
    AcceptSignal(k, position, code);
    return TRUE;
}

// The new standard's list is filled and its entry checked against the HD clocks before
// anything is reported: a refused change leaves the document, and the timing that the Timing
// page would clamp to the new standard, as they were.
void CDlgZU9Output::OnFormatChange(int k)
{
    CComboBox* format = Combo(kZU9FormatIds[k]);
    const int standard = format ? format->GetCurSel() : -1;
    if (standard < 0) return;
    // Both are saved before the refill, which reads the new standard and may replace the code.
    const int previousStandard = m_format[k];
    const int previousCode = m_signalCode[k];

    m_format[k] = standard;
    FillSignalList(k);
    CComboBox* signal = Combo(kZU9SignalIds[k]);
    const int position = signal ? signal->GetCurSel() : -1;
    if (position < 0) return;
    CString text;
    signal->GetLBText(position, text);
    const int code = ZU9SignalCodeOfText(text);

    // The code checked is the one the refill settled on. An output going from NTSC to HD sync
    // lands on code 14, a slow format, and so raises the question when another module runs at
    // 74.25.
    if (standard == kZU9StandardHdSync && !ConfirmHdClock(k, code)) {
        // The old standard and code must be back before the list is refilled: the refill then
        // finds the old code again and restores its position too.
        m_format[k] = previousStandard;
        m_signalCode[k] = previousCode;
        format->SetCurSel(previousStandard);
        FillSignalList(k);
        return;
    }
    // The standard is reported before the signal, as the signal code belongs to the new standard's
    // list. The signal is reported even when its code stayed the same.
    ReportEdit(WM_ZU9_OUTPUT_STANDARD, static_cast<WPARAM>(k), standard);
    AcceptSignal(k, position, code);
}

void CDlgZU9Output::OnFormatSelChange(UINT id)
{
    const int k = OutputOf(id, kZU9FormatIds);
    if (k >= 0) OnFormatChange(k);
}

void CDlgZU9Output::OnSignalSelChange(UINT id)
{
    const int k = OutputOf(id, kZU9SignalIds);
    if (k >= 0) OnSignalChange(k);
}

void CDlgZU9Output::OnSignalFocus(UINT id)
{
    const int k = OutputOf(id, kZU9SignalIds);
    if (k < 0) return;
    // Passes the flag raised by ConfirmHdClock along with the remembered entry, so that focus
    // returning from the question can be told from the user entering the list.
    RememberSignalOnFocus(*this, kZU9SignalIds[k], m_skipSignalFocus[k], m_signalSel[k]);
}

// ---- Timing -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgZU9Timing, COutputTimingPage)

BEGIN_MESSAGE_MAP(CDlgZU9Timing, COutputTimingPage)
    ON_MESSAGE(WM_ZU9_OUTPUT_STANDARD, &CDlgZU9Timing::OnRefresh)
    ON_MESSAGE(WM_ZU9_OUTPUT_SIGNAL, &CDlgZU9Timing::OnRefresh)
    ON_MESSAGE(WM_ZU9_REFRESH_OUTPUT_TIMING, &CDlgZU9Timing::OnRefreshOutputTiming)
END_MESSAGE_MAP()

CDlgZU9Timing::CDlgZU9Timing()
    : COutputTimingPage(IDD_ZU9_TIMING, {WM_ZU9_OUTPUT_LINES, WM_ZU9_OUTPUT_HORIZONTAL, WM_ZU9_READ_OUTPUT_TIMING},
                        OutputTimingRows::WithHd)
{}

// Supplies the shared timing page with one output's values, in the order standard, signal, lines,
// horizontal. Without a ZU9 document the result is an empty set of values.
OutputTimingValues CDlgZU9Timing::DocumentOutput(int k) const
{
    const CZU9Doc* doc = dynamic_cast<CZU9Doc*>(ViewDocument());
    if (!doc) return {};
    return {doc->m_standard[k], doc->m_signal[k], doc->m_lines[k], doc->m_horizontal[k]};
}

// ---- Timecode ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgZU9Timecode, CModulePage)

BEGIN_MESSAGE_MAP(CDlgZU9Timecode, CModulePageOf<CZU9Doc>)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1399, 1513, &CDlgZU9Timecode::OnSourceChange)
    ON_CONTROL_RANGE(BN_CLICKED, 1561, 1697, &CDlgZU9Timecode::OnButtonClick)
    ON_CONTROL_RANGE(EN_UPDATE, 1397, 1576, &CDlgZU9Timecode::OnEditUpdate)
    ON_MESSAGE(WM_ZU9_OUTPUT_STANDARD, &CDlgZU9Timecode::OnRefresh)
END_MESSAGE_MAP()

CDlgZU9Timecode::CDlgZU9Timecode() : CModulePageOf<CZU9Doc>(IDD_ZU9_TIMECODE), m_bReady(FALSE), m_source{} {}

void CDlgZU9Timecode::DoDataExchange(CDataExchange* pDX)
{
    // Only the offset controls and the line texts are exchanged. The time sources and check boxes
    // are read and set directly, so UpdateData does not touch them.
    for (int k = 0; k < kZU9Outputs; ++k) {
        DDX_Control(pDX, kZU9TimecodeIds[k].offset, m_offsetCtrl[k]);
        DDX_Text(pDX, kZU9TimecodeIds[k].vitc1Line, m_vitc1LineText[k]);
        DDX_Text(pDX, kZU9TimecodeIds[k].vitc2Line, m_vitc2LineText[k]);
    }
}

BOOL CDlgZU9Timecode::OnInitDialog()
{
    CModulePageOf<CZU9Doc>::OnInitDialog();
    LoadFromDocument();
    UpdateData(FALSE);
    // Raised last, because writing the texts sends EN_UPDATE, which OnEditUpdate must ignore until
    // the page is filled.
    m_bReady = TRUE;
    return TRUE;
}

void CDlgZU9Timecode::LoadFromDocument()
{
    CZU9Doc* doc = Document();
    if (!doc) return;
    for (int k = 0; k < kZU9Outputs; ++k) {
        const ZU9TimecodeIds& ids = kZU9TimecodeIds[k];
        m_source[k] = doc->m_timeSource[k];
        CComboBox* source = dynamic_cast<CComboBox*>(GetDlgItem(ids.source));
        // The position is the stored code: 0 for Disable, 1 for Time of Day, 2 for Program Time.
        if (source && FillComboList(*source, 12, 32, {"Disable", "Time of Day", "Program Time"}))
            source->SetCurSel(m_source[k]);

        if (CWnd* offset = GetDlgItem(ids.offset)) offset->EnableWindow(TRUE);
        if (m_offsetCtrl[k].GetSafeHwnd()) m_offsetCtrl[k].SetTime(doc->m_offset[k]);

        // VITC rides in the vertical interval of an SD output only; HD sync has none.
        const BOOL sd = doc->m_standard[k] >= kZU9StandardNtsc && doc->m_standard[k] <= kZU9StandardNtscNoSetup;
        // One row for each VITC switch, so both get the same treatment. The text is a reference:
        // formatting it fills the member, and the caller's UpdateData(FALSE) puts it on screen.
        const struct {
            int box, line;
            BOOL on;
            int value;
            CString& text;
        } vitc[2] = {{ids.vitc1, ids.vitc1Line, doc->m_vitc1Enable[k], doc->m_vitc1Line[k], m_vitc1LineText[k]},
                     {ids.vitc2, ids.vitc2Line, doc->m_vitc2Enable[k], doc->m_vitc2Line[k], m_vitc2LineText[k]}};
        for (const auto& v : vitc) {
            // A switch stored as on is shown unchecked while the output is not SD. The document
            // keeps its value, so the check returns with an SD standard.
            const BOOL checked = sd && v.on;
            if (CWnd* box = GetDlgItem(v.box)) box->EnableWindow(sd);
            CheckDlgButton(v.box, checked ? BST_CHECKED : BST_UNCHECKED);
            if (CWnd* line = GetDlgItem(v.line)) line->EnableWindow(checked);
            v.text.Format("%d", v.value);
            // Every standard but PAL gets the NTSC limits.
            const VitcLines lines = VitcLinesOf(doc->m_standard[k] == kZU9StandardPal);
            DeclareFieldExtremes(*this, v.line, IntText(lines.low), IntText(lines.high));
        }
        CheckDlgButton(ids.dropFrame, doc->m_dropFrame[k] ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Reloads all outputs, whichever one the message names, since a new standard changes the VITC
// boxes and line limits. The flag is down meanwhile so that the rewritten lines are not reported
// as edits.
LRESULT CDlgZU9Timecode::OnRefresh(WPARAM, LPARAM)
{
    m_bReady = FALSE;
    LoadFromDocument();
    UpdateData(FALSE);
    m_bReady = TRUE;
    return 0;
}

void CDlgZU9Timecode::OnSourceChange(UINT id)
{
    const int k = OutputOf(id, &ZU9TimecodeIds::source);
    CComboBox* combo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    if (k < 0 || !combo || combo->GetCurSel() < 0) return;
    m_source[k] = combo->GetCurSel();
    ReportEdit(WM_ZU9_TIME_SOURCE, static_cast<WPARAM>(k), m_source[k]);
}


// Reads the switches from the document and not from the boxes, so it has to run after the click
// has been reported.
void CDlgZU9Timecode::EnableLineEdits(int vitc)
{
    CZU9Doc* doc = Document();
    if (!doc) return;
    for (int k = 0; k < kZU9Outputs; ++k) {
        const int line = vitc == 1 ? kZU9TimecodeIds[k].vitc1Line : kZU9TimecodeIds[k].vitc2Line;
        const BOOL on = vitc == 1 ? doc->m_vitc1Enable[k] : doc->m_vitc2Enable[k];
        if (CWnd* edit = GetDlgItem(line)) edit->EnableWindow(on);
    }
}

void CDlgZU9Timecode::OnButtonClick(UINT id)
{
    // The box already shows its new state when the click arrives, so this is the value to report,
    // as 1 or 0.
    const int checked = IsDlgButtonChecked(static_cast<int>(id)) ? 1 : 0;
    int k = OutputOf(id, &ZU9TimecodeIds::dropFrame);
    if (k >= 0) {
        ReportEdit(WM_ZU9_DROP_FRAME, static_cast<WPARAM>(k), checked);
        return;
    }
    k = OutputOf(id, &ZU9TimecodeIds::vitc1);
    if (k >= 0) {
        ReportEdit(WM_ZU9_VITC1_ENABLE, static_cast<WPARAM>(k), checked);
        EnableLineEdits(1);
        return;
    }
    k = OutputOf(id, &ZU9TimecodeIds::vitc2);
    if (k >= 0) {
        ReportEdit(WM_ZU9_VITC2_ENABLE, static_cast<WPARAM>(k), checked);
        EnableLineEdits(2);
    }
}

void CDlgZU9Timecode::OnEditUpdate(UINT id)
{
    // Stops the texts written by loading, or by CheckVitcLine putting a value back, from being
    // handled as typing.
    if (!m_bReady) return;
    int k = OutputOf(id, &ZU9TimecodeIds::offset);
    if (k >= 0) {
        OnOffsetUpdate(k);
        return;
    }
    k = OutputOf(id, &ZU9TimecodeIds::vitc1Line);
    if (k >= 0) {
        CheckVitcLine(k, 1);
        return;
    }
    k = OutputOf(id, &ZU9TimecodeIds::vitc2Line);
    if (k >= 0) CheckVitcLine(k, 2);
}

void CDlgZU9Timecode::OnOffsetUpdate(int k)
{
    CTimeFrameOffsetCtrl& ctrl = m_offsetCtrl[k];
    // Only the user's edits count: loading the document's offset sets no modified flag.
    if (!ctrl.m_bModified) return;
    UpdateData(TRUE);
    CString text;
    // Each part is padded to two places with blanks, not zeros: 1 hour, 2 minutes, 3 seconds and 4
    // frames give " 1, 2, 3, 4".
    text.Format("%2d,%2d,%2d,%2d", ctrl.m_hours, ctrl.m_minutes, ctrl.m_seconds, ctrl.m_frames);
    ReportText(WM_ZU9_TIMECODE_OFFSET, static_cast<WPARAM>(k), text);
    // Cleared after the report, so that the next update counts only if the user has changed the
    // offset again.
    ctrl.m_bModified = FALSE;
}

// Runs at every keystroke in a line edit: a value in range is reported at once, one outside it is
// replaced by the document's.
void CDlgZU9Timecode::CheckVitcLine(int k, int vitc)
{
    CZU9Doc* doc = Document();
    if (!doc) return;
    UpdateData(TRUE);
    CString& text = vitc == 1 ? m_vitc1LineText[k] : m_vitc2LineText[k];
    const int lineId = vitc == 1 ? kZU9TimecodeIds[k].vitc1Line : kZU9TimecodeIds[k].vitc2Line;

    // Quotes are taken out before the conversion, which stops at the first character that is no
    // digit: 1"2 would otherwise be read as 1 and not as 12.
    CString clean = text;
    const bool hadQuote = clean.Remove('"') + clean.Remove('\'') > 0;
    // An empty text gives 0 and is left alone like 1 and 2. On the way to 15 the first keystroke
    // gives 1 and is passed over, and the second gives 15 and is checked.
    const int line = AfxAtoi(clean);
    // One or two typed digits of a longer line are not checked yet.
    if (line <= 2) return;

    const bool pal = doc->m_standard[k] == kZU9StandardPal;
    const auto [low, high] = VitcLinesOf(pal);
    if (line < low || line > high) {
        CString box;
        box.Format(pal ? "VITC for PAL must be within lines\n%d to %d." : "VITC for NTSC must be within lines \n%d to %d.",
                   low, high);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        // The document still holds the last accepted line, as the refused one was not reported.
        text.Format("%d", vitc == 1 ? doc->m_vitc1Line[k] : doc->m_vitc2Line[k]);
        // Without this, writing the text back would send EN_UPDATE and start the check again from
        // within itself.
        m_bReady = FALSE;
        UpdateData(FALSE);
        m_bReady = TRUE;
        if (CWnd* edit = GetDlgItem(lineId)) edit->SetFocus();
        return;
    }
    ReportEdit(vitc == 1 ? WM_ZU9_VITC1_LINE : WM_ZU9_VITC2_LINE, static_cast<WPARAM>(k), line);
    // The number itself was good and has been reported. What remains is to show the text without
    // its quotes.
    if (hadQuote) {
        AfxMessageBox("Can not enter \" and ' character", MB_OK | MB_ICONWARNING);
        text = clean;
        m_bReady = FALSE;
        UpdateData(FALSE);
        m_bReady = TRUE;
    }
}

/*
 * Edits the time code settings of the black outputs: source, offset, drop frame, and the two VITC
 * insertions with their lines. A user's change is checked here and reported as a message carrying
 * the output's index in wParam; the enable rules are worked out from the document, not from the
 * controls. OnInitDialog fills the page first and sets m_ready last, because the edit handlers
 * ignore notifications until then. A format message swaps in the line numbers remembered for the
 * new raster in g_nav9Vitc1Lines and g_nav9Vitc2Lines.
 */
#include "editor/timing/DlgNAV9Video.h"

#include "editor/controls/NumberText.h"
#include "editor/shell/ModuleForms.h"
#include "editor/shell/QuietWrite.h"

namespace {
constexpr int kDefaultVitc1[2] = {14, 19};  // NTSC-type rasters, PAL
constexpr int kDefaultVitc2[2] = {16, 21};

// The position in this list is the code itself: OnSourceChange reports the selected index
// unchanged, so "Program Time" goes out as 2. Reordering the entries would change what is
// reported.
const std::vector<const char*> kTimeSources = {"Disable", "Time of Day", "Program Time"};

bool CarriesVitc(int format)
{
    return format == kNAV9FormatNtsc || format == kNAV9FormatPal || format == kNAV9FormatNtscNoSetup;
}

// The lines VITC may ride on: 6 to 22 on a PAL output, 10 to 20 on the NTSC ones.
struct VitcLines {
    int first, last;
};
VitcLines VitcLinesOf(bool pal)
{
    return pal ? VitcLines{6, 22} : VitcLines{10, 20};
}

// Index into the two-element line tables. Every format but PAL takes slot 0, so an HD output keeps
// its lines in the NTSC slot.
int RasterSlot(int format)
{
    return format == kNAV9FormatPal ? 1 : 0;
}

// Skips a negative id and an id without a control, so callers can pass whole rows of the id table
// untested.
void EnableId(CWnd& page, int id, BOOL enable)
{
    if (id < 0) return;
    if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enable);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgNAV9VideoTimecode, CModulePage)

BEGIN_MESSAGE_MAP(CDlgNAV9VideoTimecode, CModulePageOf<CNAV9VideoDoc>)
    // The ids of the outputs' controls interleave: one entry per notification, sorted out by id.
    ON_CONTROL_RANGE(EN_UPDATE, 1397, 1572, &CDlgNAV9VideoTimecode::OnEditUpdate)
    ON_CONTROL_RANGE(BN_CLICKED, 1561, 1680, &CDlgNAV9VideoTimecode::OnCheckClick)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1399, 1509, &CDlgNAV9VideoTimecode::OnSourceChange)
    ON_MESSAGE(WM_NAV9V_FORMAT, &CDlgNAV9VideoTimecode::OnFormat)
    ON_MESSAGE(WM_NAV9V_BLACK1_INPUT, &CDlgNAV9VideoTimecode::OnBlack1Direction)
END_MESSAGE_MAP()

CDlgNAV9VideoTimecode::CDlgNAV9VideoTimecode() : CModulePageOf<CNAV9VideoDoc>(IDD_NAV9VIDEO_TIMECODE) {}

void CDlgNAV9VideoTimecode::DoDataExchange(CDataExchange* pDX)
{
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        DDX_Control(pDX, kNAV9TimecodeIds[o].offset, m_offset[o]);
        DDX_Text(pDX, kNAV9TimecodeIds[o].vitc1Line, m_vitc1Text[o]);
        DDX_Text(pDX, kNAV9TimecodeIds[o].vitc2Line, m_vitc2Text[o]);
    }
}

// The member pointer picks the column of the id table to search, so one loop serves every kind of
// control. The handlers rely on -1 to recognise an id that belongs to another kind.
int CDlgNAV9VideoTimecode::OutputOf(UINT id, int NAV9TimecodeIds::*member) const
{
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        if (kNAV9TimecodeIds[o].*member == static_cast<int>(id)) return o;
    }
    return -1;
}

BOOL CDlgNAV9VideoTimecode::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the m_offset controls; SetTime
    // below needs them attached.
    CModulePageOf<CNAV9VideoDoc>::OnInitDialog();
    CNAV9VideoDoc* doc = Document();
    if (!doc) return TRUE;
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        m_source[o] = doc->m_timecodeSource[o];
        // The memory learns the lines in use; the other raster starts from its default.
        const int slot = RasterSlot(doc->m_blackFormat[o]);
        g_nav9Vitc1Lines[o][slot] = doc->m_vitc1Line[o];
        g_nav9Vitc1Lines[o][1 - slot] = kDefaultVitc1[1 - slot];
        g_nav9Vitc2Lines[o][slot] = doc->m_vitc2Line[o];
        g_nav9Vitc2Lines[o][1 - slot] = kDefaultVitc2[1 - slot];
    }
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        if (!FillTimeSourceList(o)) break;
    }
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        m_offset[o].SetTime(doc->m_timecodeOffset[o]);
        m_vitc1Text[o].Format("%d", doc->m_vitc1Line[o]);
        m_vitc2Text[o].Format("%d", doc->m_vitc2Line[o]);
        CheckDlgButton(kNAV9TimecodeIds[o].dropFrame, doc->m_dropFrame[o] ? BST_CHECKED : BST_UNCHECKED);
    }
    ApplyEnableRules();
    UpdateData(FALSE);
    // Set after the last write to the fields, so that filling them is not taken for typing and
    // reported back as edits.
    m_ready = TRUE;
    return TRUE;
}

BOOL CDlgNAV9VideoTimecode::FillTimeSourceList(int output)
{
    return FillList(kNAV9TimecodeIds[output].source, kTimeSources, m_source[output]);
}

// Derives every enabled state and both VITC check marks from the document, so it can be called
// again after any change to the format, the direction or a VITC switch.
void CDlgNAV9VideoTimecode::ApplyEnableRules()
{
    CNAV9VideoDoc* doc = Document();
    if (!doc) return;
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        const NAV9TimecodeIds& ids = kNAV9TimecodeIds[o];
        // Output 0 is the one that can be turned into an input; its time code controls are then
        // all disabled, whatever its format.
        const BOOL input = o == 0 && doc->m_black1Input;
        const BOOL vitc = CarriesVitc(doc->m_blackFormat[o]);
        // Without VITC in the format the box is shown unchecked, but the document keeps its
        // setting, so the mark comes back with an NTSC or PAL format.
        CheckDlgButton(ids.vitc1, vitc && doc->m_vitc1Enable[o] ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(ids.vitc2, vitc && doc->m_vitc2Enable[o] ? BST_CHECKED : BST_UNCHECKED);
        EnableId(*this, ids.vitc1, vitc && !input);
        EnableId(*this, ids.vitc2, vitc && !input);
        // A line field needs its own insertion switched on as well: with VITC 1 on and VITC 2 off,
        // only the first line can be edited.
        EnableId(*this, ids.vitc1Line, vitc && !input && doc->m_vitc1Enable[o]);
        EnableId(*this, ids.vitc2Line, vitc && !input && doc->m_vitc2Enable[o]);
        const VitcLines lines = VitcLinesOf(doc->m_blackFormat[o] == kNAV9FormatPal);
        for (int id : {ids.vitc1Line, ids.vitc2Line})
            DeclareFieldExtremes(*this, id, IntText(lines.first), IntText(lines.last));
        for (int id : {ids.source, ids.offset, ids.dropFrame, ids.sourceLabel, ids.offsetLabel, ids.offsetHint,
                       ids.vitc1LineLabel, ids.vitc2LineLabel}) {
            EnableId(*this, id, !input);
        }
    }
}

// Rewrites the line texts of all outputs but reports lines for the given output only. The texts
// reach the controls with the caller's UpdateData(FALSE).
void CDlgNAV9VideoTimecode::OnFormatChanged(int output)
{
    CNAV9VideoDoc* doc = Document();
    if (!doc) return;
    ApplyEnableRules();
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        const int slot = RasterSlot(doc->m_blackFormat[o]);
        m_vitc1Text[o].Format("%d", g_nav9Vitc1Lines[o][slot]);
        m_vitc2Text[o].Format("%d", g_nav9Vitc2Lines[o][slot]);
    }
    // The line shown for the new raster is the line the output is to use: the document takes
    // it, so that Apply sends what the page shows.
    if (output < 0 || output >= kNAV9BlackOutputs) return;
    const int slot = RasterSlot(doc->m_blackFormat[output]);
    if (g_nav9Vitc1Lines[output][slot] != doc->m_vitc1Line[output])
        ReportEdit(WM_NAV9V_VITC1_LINE, static_cast<WPARAM>(output), g_nav9Vitc1Lines[output][slot]);
    if (g_nav9Vitc2Lines[output][slot] != doc->m_vitc2Line[output])
        ReportEdit(WM_NAV9V_VITC2_LINE, static_cast<WPARAM>(output), g_nav9Vitc2Lines[output][slot]);
}

LRESULT CDlgNAV9VideoTimecode::OnFormat(WPARAM wParam, LPARAM)
{
    CQuietWrite quiet(m_ready);
    OnFormatChanged(static_cast<int>(wParam));
    UpdateData(FALSE);
    return 0;
}

LRESULT CDlgNAV9VideoTimecode::OnBlack1Direction(WPARAM, LPARAM)
{
    CQuietWrite quiet(m_ready);
    ApplyEnableRules();
    UpdateData(FALSE);
    return 0;
}

void CDlgNAV9VideoTimecode::OnOffsetUpdate(UINT id)
{
    const int o = OutputOf(id, &NAV9TimecodeIds::offset);
    // The control's own modified flag tells a user's edit from a notification that brings nothing
    // new; it is cleared below once the offset has been reported.
    if (!m_ready || o < 0 || !m_offset[o].m_bModified) return;
    UpdateData(TRUE);
    CTimeFrameOffsetCtrl& offset = m_offset[o];
    CString text;
    // Each part is padded to two places with a blank, not a zero: 1 h 2 min 3 s 4 frames becomes "
    // 1, 2, 3, 4".
    text.Format("%2d,%2d,%2d,%2d", offset.m_hours, offset.m_minutes, offset.m_seconds, offset.m_frames);
    ReportText(WM_NAV9V_TC_OFFSET, static_cast<WPARAM>(o), text);
    offset.m_bModified = FALSE;
}

// Runs on each change of a line field, so it meets half-typed numbers. A line in range is
// reported; one out of range is replaced by the document's line after a warning. `insertion` is 1
// or 2 and selects the text, the field and the message.
void CDlgNAV9VideoTimecode::CheckVitcLine(int output, int insertion)
{
    CNAV9VideoDoc* doc = Document();
    if (!doc) return;
    UpdateData(TRUE);
    CString& text = insertion == 1 ? m_vitc1Text[output] : m_vitc2Text[output];
    const int length = text.GetLength();
    text.Remove('"');
    text.Remove('\'');
    const BOOL quoteDropped = text.GetLength() != length;

    // One digit may be the start of a two-digit line.
    const int line = AfxAtoi(text);
    // Typing 14 passes through 1, which must not raise the warning. An empty field reads as 0 and
    // also ends here, leaving the document's line as it was.
    if (line <= 2) return;
    const BOOL pal = doc->m_blackFormat[output] == kNAV9FormatPal;
    const auto [first, last] = VitcLinesOf(pal);
    const NAV9TimecodeIds& ids = kNAV9TimecodeIds[output];
    if (line < first || line > last) {
        const char* format = insertion == 1 ? (pal ? "VITC for PAL must be within lines\n%d to %d."
                                                   : "VITC for NTSC must be within lines \n%d to %d.")
                                            : (pal ? "VITC  for PAL must be within lines\n%d to %d."
                                                   : "VITC  for NTSC must be within lines\n%d to %d.");
        CString box;
        box.Format(format, first, last);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        text.Format("%d", insertion == 1 ? doc->m_vitc1Line[output] : doc->m_vitc2Line[output]);
        {
            CQuietWrite quiet(m_ready);
            UpdateData(FALSE);
        }
        if (CWnd* field = GetDlgItem(insertion == 1 ? ids.vitc1Line : ids.vitc2Line)) field->SetFocus();
        return;
    }
    ReportEdit(insertion == 1 ? WM_NAV9V_VITC1_LINE : WM_NAV9V_VITC2_LINE, static_cast<WPARAM>(output), line);
    // The line was reported without its quotes, 1"4 as 14; the field still shows what was typed
    // until the cleaned text is written back.
    if (quoteDropped) {
        AfxMessageBox("Can not enter \" and ' character", MB_OK | MB_ICONWARNING);
        CQuietWrite quiet(m_ready);
        UpdateData(FALSE);
    }
}

// Hands the id to all three handlers; each looks it up in its own column and returns when it isn't
// there.
void CDlgNAV9VideoTimecode::OnEditUpdate(UINT id)
{
    OnOffsetUpdate(id);
    OnVitc1LineUpdate(id);
    OnVitc2LineUpdate(id);
}

void CDlgNAV9VideoTimecode::OnCheckClick(UINT id)
{
    OnVitc1Click(id);
    OnVitc2Click(id);
    OnDropFrameClick(id);
}

void CDlgNAV9VideoTimecode::OnVitc1LineUpdate(UINT id)
{
    const int o = OutputOf(id, &NAV9TimecodeIds::vitc1Line);
    if (m_ready && o >= 0) CheckVitcLine(o, 1);
}

void CDlgNAV9VideoTimecode::OnVitc2LineUpdate(UINT id)
{
    const int o = OutputOf(id, &NAV9TimecodeIds::vitc2Line);
    if (m_ready && o >= 0) CheckVitcLine(o, 2);
}

void CDlgNAV9VideoTimecode::OnVitc1Click(UINT id)
{
    const int o = OutputOf(id, &NAV9TimecodeIds::vitc1);
    if (o < 0) return;
    // The report has to come before ApplyEnableRules, which sets the box from the document: in the
    // other order the old setting would undo the user's click.
    ReportEdit(WM_NAV9V_VITC1_ENABLE, static_cast<WPARAM>(o), IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0);
    ApplyEnableRules();
}

void CDlgNAV9VideoTimecode::OnVitc2Click(UINT id)
{
    const int o = OutputOf(id, &NAV9TimecodeIds::vitc2);
    if (o < 0) return;
    ReportEdit(WM_NAV9V_VITC2_ENABLE, static_cast<WPARAM>(o), IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0);
    ApplyEnableRules();
}

void CDlgNAV9VideoTimecode::OnSourceChange(UINT id)
{
    const int o = OutputOf(id, &NAV9TimecodeIds::source);
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    // A list without a selection returns -1, which must not be reported as a source.
    if (o < 0 || !list || list->GetCurSel() < 0) return;
    m_source[o] = list->GetCurSel();
    ReportEdit(WM_NAV9V_TC_SOURCE, static_cast<WPARAM>(o), m_source[o]);
}

void CDlgNAV9VideoTimecode::OnDropFrameClick(UINT id)
{
    const int o = OutputOf(id, &NAV9TimecodeIds::dropFrame);
    if (o < 0) return;
    ReportEdit(WM_NAV9V_DROP_FRAME, static_cast<WPARAM>(o), IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0);
}

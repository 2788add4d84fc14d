/*
 * Fills the NXP9 tab pages from the document, turns the user's choices into report calls and
 * supplies output values to the timing page. The document is only read here: a handler brings the
 * controls and the page's members into step, then passes the new value to ReportEdit or
 * ReportText. The Signal and Bars pages delegate their ID text controls to a CNXP9IdTextGroup,
 * which they call from their exchange, initialization and handlers. Dependent lists are refilled
 * from the outside in, format before signal and group before folder before file, because the inner
 * list is looked up through the outer selection.
 */
#include "editor/analog/DlgNXP9Pages.h"

#include <algorithm>
#include <vector>

#include "editor/analog/BlackSignalFocus.h"
#include "editor/shell/ComboFill.h"
#include "editor/shell/ModuleForms.h"

namespace {

// A list entry: its text and the signal code it stands for.
struct ListEntry {
    // Shown in the list, and translated back to a code by NXP9SignalCodeOfText when the user
    // selects it, so a changed spelling must still be known to that function.
    const char* text;
    int code;
};
using SignalList = std::vector<ListEntry>;

// Black outputs: NTSC and NTSC No Setup share the first list.
const SignalList kBlackNtsc = {
    {"Black Burst", 0},      {"Black Burst with Field REF", 1}, {"Composite Sync", 3}, {"Composite Blanking", 4},
    {"Subcarrier", 9},       {"H Drive", 5},                    {"V Drive", 6},        {"Field Reference", 7},
};
// The row of a code differs between the two lists: row 1 is code 1 for NTSC but code 2 here, and
// code 8 exists only here. A row number therefore means nothing without its format, which is why
// the pages keep the code as well.
const SignalList kBlackPal = {
    {"Black Burst", 0}, {"Black Burst No Field REF", 2}, {"Composite Sync", 3}, {"Composite Blanking", 4},
    {"Subcarrier", 9},  {"H Drive", 5},                  {"V Drive", 6},        {"Field Reference", 7},
    {"Pal Pulse", 8},
};
// Bars output.
const SignalList kBarsNtsc = {
    {"Black Burst", 0},     {"Black Burst with Field REF", 1}, {"100% Color Bar", 28}, {"75% Color Bar", 29},
    {"SMPTE Color Bar", 30}, {"40% Flat Field", 31},            {"Other 1", 12},        {"Other 2", 13},
};
// Code 31 sits in row 6 here but in row 5 of the NTSC list, so a format change has to look the row
// up again. Code 30 is missing here, and codes 32 and 33 are missing from the NTSC list.
const SignalList kBarsPal = {
    {"Black Burst", 0},     {"Black Burst No Field REF", 2}, {"100% Color Bar", 28}, {"75% Color Bar", 29},
    {"100% Color Bar Over Red", 32}, {"75% Color Bar Over Red", 33}, {"40% Flat Field", 31}, {"Other 1", 12},
    {"Other 2", 13},
};

// The list of a format: PAL has its own, every other format (NTSC, NTSC No Setup, and a
// standard no list belongs to) the NTSC one.
const SignalList& ListOf(int format, const SignalList& ntsc, const SignalList& pal)
{
    return format == kNXP9StandardPal ? pal : ntsc;
}

// Keeps the table order, since IndexOfCode returns a table position that the callers use directly
// as the combo row.
std::vector<CString> Texts(const SignalList& list)
{
    std::vector<CString> texts;
    for (const ListEntry& entry : list) texts.emplace_back(entry.text);
    return texts;
}

// Index of the code in the list, or -1.
int IndexOfCode(const SignalList& list, int code)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].code == code) return static_cast<int>(i);
    }
    return -1;
}

// Null when the page has no control of that id or the control is not a combo box. Callers test for
// it, or pass it on to SelectedText, which accepts null.
CComboBox* Combo(CWnd& page, int id)
{
    return dynamic_cast<CComboBox*>(page.GetDlgItem(id));
}

// An empty string stands for both a missing list and a list with nothing selected.
CString SelectedText(CComboBox* list)
{
    CString text;
    if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
    return text;
}

CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// The range of both ID text positions, used for clamping and for the extremes declared on the
// edits.
constexpr int kPercentMin = 0;
constexpr int kPercentMax = 100;

// Forces a position into the range: 130 becomes 100 and -5 becomes 0.
int Percent(int value)
{
    return std::clamp(value, kPercentMin, kPercentMax);
}

// The initializers are positional, so their order must follow the fields of NXP9IdTextIds: output,
// first radio, the four radios, text, X, Y, the two spins, then the messages for mode, text, X and
// Y. Swapping two entries still compiles, because the control ids are all plain ints.
const NXP9IdTextIds kSignalIdIds = {kNXP9SignalOutput,
                                    IDC_NXP9_SIGNAL_ID_ENABLE,
                                    {IDC_NXP9_SIGNAL_ID_ENABLE, IDC_NXP9_SIGNAL_ID_DISABLE, IDC_NXP9_SIGNAL_ID_FAST,
                                     IDC_NXP9_SIGNAL_ID_SLOW},
                                    IDC_NXP9_SIGNAL_ID_TEXT,
                                    IDC_NXP9_SIGNAL_ID_X,
                                    IDC_NXP9_SIGNAL_ID_Y,
                                    IDC_NXP9_SIGNAL_ID_X_SPIN,
                                    IDC_NXP9_SIGNAL_ID_Y_SPIN,
                                    WM_NXP9_SIGNAL_ID_MODE,
                                    WM_NXP9_SIGNAL_ID_TEXT,
                                    WM_NXP9_SIGNAL_ID_X,
                                    WM_NXP9_SIGNAL_ID_Y};
// Same field order as the Signal page's table. With its own output, ids and messages, the same
// group code serves the Bars page without a branch.
const NXP9IdTextIds kBarsIdIds = {kNXP9BarsOutput,
                                  IDC_NXP9_BARS_ID_ENABLE,
                                  {IDC_NXP9_BARS_ID_ENABLE, IDC_NXP9_BARS_ID_DISABLE, IDC_NXP9_BARS_ID_FAST,
                                   IDC_NXP9_BARS_ID_SLOW},
                                  IDC_NXP9_BARS_ID_TEXT,
                                  IDC_NXP9_BARS_ID_X,
                                  IDC_NXP9_BARS_ID_Y,
                                  IDC_NXP9_BARS_ID_X_SPIN,
                                  IDC_NXP9_BARS_ID_Y_SPIN,
                                  WM_NXP9_BARS_ID_MODE,
                                  WM_NXP9_BARS_ID_TEXT,
                                  WM_NXP9_BARS_ID_X,
                                  WM_NXP9_BARS_ID_Y};

// Both limits count characters, not values. Seven characters still allow a number far above 100,
// so the range is enforced later by Percent.
constexpr int kIdTextLimit = 18;
constexpr int kPositionLimit = 7;
}  // namespace

// ---- ID text group ----------------------------------------------------------------------------
void CNXP9IdTextGroup::LoadFromDocument(const CNXP9Doc& doc)
{
    // The group's controls show one mode, while the document holds a mode, a blink state and a
    // blink period. Disable is tested first and wins over a blink state that is still set. Blink
    // state 1 with period "0.5" gives fast and with "1.0" slow; another period, such as "2.0",
    // falls through to Enable.
    const int k = m_ids.output;
    if (doc.m_idMode[k] == NXP9_ID_DISABLE) {
        m_mode = NXP9_ID_DISABLE;
    } else if (doc.m_blinkState[k] == 1 && doc.m_blinkPeriod[k] == "0.5") {
        m_mode = NXP9_ID_BLINK_FAST;
    } else if (doc.m_blinkState[k] == 1 && doc.m_blinkPeriod[k] == "1.0") {
        m_mode = NXP9_ID_BLINK_SLOW;
    } else {
        m_mode = NXP9_ID_ENABLE;
    }
    m_text = doc.m_idText[k];
    // The number and its text are set together, because the exchange moves only the text while
    // Report sends only the number.
    m_x = Percent(doc.m_idX[k]);
    m_y = Percent(doc.m_idY[k]);
    m_xText = Number(m_x);
    m_yText = Number(m_y);
}

void CNXP9IdTextGroup::LimitInput(CDialog& page) const
{
    // Limits of what the user may type; a longer text that the module holds is still shown.
    if (auto* edit = dynamic_cast<CEdit*>(page.GetDlgItem(m_ids.text))) edit->LimitText(kIdTextLimit);
    if (auto* edit = dynamic_cast<CEdit*>(page.GetDlgItem(m_ids.x))) edit->LimitText(kPositionLimit);
    if (auto* edit = dynamic_cast<CEdit*>(page.GetDlgItem(m_ids.y))) edit->LimitText(kPositionLimit);
    // The extremes are declared as text for both position edits, from the same constants that
    // Percent clamps to.
    for (int id : {m_ids.x, m_ids.y}) DeclareFieldExtremes(page, id, Number(kPercentMin), Number(kPercentMax));
}

void CNXP9IdTextGroup::ExchangeMode(CDataExchange* pDX)
{
    // DDX_Radio works with the zero-based position of the button in its group, so the mode
    // constants have to match the order of the radios in the template. The initial -1 leaves all
    // of them unchecked.
    DDX_Radio(pDX, m_ids.firstRadio, m_mode);
}

void CNXP9IdTextGroup::ExchangeText(CDataExchange* pDX)
{
    DDX_Text(pDX, m_ids.text, m_text);
}

void CNXP9IdTextGroup::ExchangePositions(CDataExchange* pDX)
{
    // Moves the texts only. m_x and m_y stay as they are until a handler parses the text, so a
    // half-typed number never replaces the stored position.
    DDX_Text(pDX, m_ids.x, m_xText);
    DDX_Text(pDX, m_ids.y, m_yText);
}

void CNXP9IdTextGroup::EnableControls(CDialog& page) const
{
    // Relies on m_mode being current, so it has to run after LoadFromDocument or after an
    // UpdateData(TRUE). The radios are left out, as the user needs them to leave the Disable mode.
    const BOOL enable = m_mode != NXP9_ID_DISABLE;
    // The label and unit ids are the same for both pages; they do not clash, because the lookup is
    // made in the page passed in.
    for (int id : {m_ids.text, m_ids.x, m_ids.y, m_ids.xSpin, m_ids.ySpin, IDC_NXP9_ID_X_LABEL, IDC_NXP9_ID_X_UNIT,
                   IDC_NXP9_ID_Y_LABEL, IDC_NXP9_ID_Y_UNIT}) {
        if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enable);
    }
}

void CNXP9IdTextGroup::OnModeClick(CModulePage& page)
{
    // Brings the clicked radio into m_mode first; the report and the enabling below both depend on
    // it.
    page.UpdateData(TRUE);
    page.ReportEdit(m_ids.modeMessage, static_cast<WPARAM>(m_ids.output), m_mode);
    EnableControls(page);
    page.UpdateData(FALSE);
}

void CNXP9IdTextGroup::OnTextUpdate(CModulePage& page, BOOL initialized)
{
    // Filling the edit can raise the same notification as typing, so nothing is taken over until
    // the page has finished its initialization.
    if (!initialized) return;
    page.UpdateData(TRUE);
    // The module shows ASCII only: the text is cut before the first other byte, and the change
    // notification of the shortened text reports it.
    const int nonAscii = NXP9FirstNonAsciiIndex(m_text);
    // A negative index means that the whole text is ASCII. Otherwise the index is also the length
    // to keep: a first foreign byte at index 3 leaves the first three characters.
    if (nonAscii >= 0) {
        m_text = m_text.Left(nonAscii);
        page.UpdateData(FALSE);
        return;
    }
    // Quotes would end the text on the module's command line.
    CString cleaned = m_text;
    // Works on a copy, so that comparing it with m_text tells whether a quote was present. Neither
    // a text with quotes nor one with foreign bytes gets as far as the ReportText call below.
    cleaned.Remove('"');
    cleaned.Remove('\'');
    if (cleaned != m_text) {
        AfxMessageBox("Can not enter \" and ' character", MB_OK | MB_ICONWARNING);
        m_text = cleaned;
        page.UpdateData(FALSE);
        return;
    }
    page.ReportText(m_ids.textMessage, static_cast<WPARAM>(m_ids.output), m_text);
    page.UpdateData(FALSE);
}

// The text is limited to ASCII, so the input method is turned off for the edit when it gets the
// focus.
void CNXP9IdTextGroup::OnTextSetFocus(CDialog& page)
{
    if (CWnd* edit = page.GetDlgItem(m_ids.text)) edit->EnableInputMethod(FALSE);
}

// Sends the parsed number, not the text in the edit, so a caller that wants the typed value
// reported must update m_x or m_y first.
void CNXP9IdTextGroup::Report(CModulePage& page, bool vertical)
{
    page.ReportEdit(vertical ? m_ids.yMessage : m_ids.xMessage, static_cast<WPARAM>(m_ids.output),
                    vertical ? m_y : m_x);
}

// While the user types, the stored position is reported; the typed one is taken when the edit
// loses the focus or a spin moves.
void CNXP9IdTextGroup::OnPositionUpdate(CModulePage& page, BOOL initialized, bool vertical)
{
    if (!initialized) return;
    // With 20 stored and 35 typed, this puts "35" into m_xText, while m_x and the reported value
    // remain 20.
    page.UpdateData(TRUE);
    Report(page, vertical);
    page.UpdateData(FALSE);
}

void CNXP9IdTextGroup::OnPositionKillFocus(CModulePage& page, bool vertical)
{
    page.UpdateData(TRUE);
    // References pick the axis once, so the steps below write to the real members and the number
    // and its text cannot drift apart.
    int& value = vertical ? m_y : m_x;
    CString& text = vertical ? m_yText : m_xText;
    // A typed 250 is stored as 100, and the edit then shows "100" because the text is rebuilt from
    // the clamped number.
    value = Percent(AfxAtoi(text));
    text = Number(value);
    Report(page, vertical);
    page.UpdateData(FALSE);
}

void CNXP9IdTextGroup::OnSpin(CModulePage& page, bool vertical, NMHDR* pNMHDR, LRESULT* pResult)
{
    page.UpdateData(TRUE);
    int& value = vertical ? m_y : m_x;
    CString& text = vertical ? m_yText : m_xText;
    // Starts from the text in the edit rather than from the stored number, so a value typed just
    // before the click is the one that moves.
    int typed = AfxAtoi(text);
    // The spin has no range of its own: its up arrow proposes a step down, so the value moves
    // against the proposed delta.
    const int delta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // From 50, a delta of -1 gives 51 and a delta of 1 gives 49. A step that would leave 0 to 100
    // is dropped, so 100 stays at 100. A typed 150 does not step to 149 either, and the clamp
    // below then makes it 100.
    if (typed - delta >= 0 && typed - delta <= 100) typed -= delta;
    value = Percent(typed);
    text = Number(value);
    Report(page, vertical);
    page.UpdateData(FALSE);
    *pResult = 0;
}

// Takes over text and positions but not the mode, so the radios and the enabled state stay as they
// are. The page's flag comes in by reference because it has to be lowered while the edits are
// written.
void CNXP9IdTextGroup::RefreshFromDocument(CModulePage& page, const CNXP9Doc& doc, BOOL& initialized)
{
    const int k = m_ids.output;
    m_text = doc.m_idText[k];
    m_x = doc.m_idX[k];
    m_y = doc.m_idY[k];
    m_xText = Number(m_x);
    m_yText = Number(m_y);
    // What the module holds now is no edit of the user's.
    const BOOL was = initialized;
    initialized = FALSE;
    page.UpdateData(FALSE);
    initialized = was;
}

// ---- "Black" ----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgNXP9Output, CModulePage)

BEGIN_MESSAGE_MAP(CDlgNXP9Output, CModulePageOf<CNXP9Doc>)
    ON_CBN_SELCHANGE(IDC_NXP9_BLACK1_FORMAT, &CDlgNXP9Output::OnFormat1Change)
    ON_CBN_SELCHANGE(IDC_NXP9_BLACK2_FORMAT, &CDlgNXP9Output::OnFormat2Change)
    ON_CBN_SELCHANGE(IDC_NXP9_BLACK1_SIGNAL, &CDlgNXP9Output::OnSignal1Change)
    ON_CBN_SELCHANGE(IDC_NXP9_BLACK2_SIGNAL, &CDlgNXP9Output::OnSignal2Change)
    ON_CBN_SETFOCUS(IDC_NXP9_BLACK1_SIGNAL, &CDlgNXP9Output::OnSignal1SetFocus)
    ON_CBN_SETFOCUS(IDC_NXP9_BLACK2_SIGNAL, &CDlgNXP9Output::OnSignal2SetFocus)
END_MESSAGE_MAP()

namespace {
// Indexed by output number, as is the signal table below, so kNXP9Black1 and kNXP9Black2 must be
// the subscripts 0 and 1.
const int kBlackFormatIds[2] = {IDC_NXP9_BLACK1_FORMAT, IDC_NXP9_BLACK2_FORMAT};
const int kBlackSignalIds[2] = {IDC_NXP9_BLACK1_SIGNAL, IDC_NXP9_BLACK2_SIGNAL};
}  // namespace

CDlgNXP9Output::CDlgNXP9Output() : CModulePageOf<CNXP9Doc>(IDD_NXP9_BLACK)
{
    // The arrays cover all outputs and share the document's numbering, although this page shows
    // only the two black ones.
    for (int k = 0; k < kNXP9Outputs; ++k) {
        m_format[k] = m_signalCode[k] = m_signalSel[k] = 0;
        m_skipSignalFocus[k] = FALSE;
    }
}

BOOL CDlgNXP9Output::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CNXP9Doc* doc = Document()) {
        for (int k = 0; k < kNXP9Outputs; ++k) {
            // The standard doubles as the row of the format list, so it goes to SetCurSel without
            // a lookup. It must be loaded before FillSignalList, which chooses the NTSC or PAL
            // table by it.
            m_format[k] = doc->m_standard[k];
            m_signalCode[k] = doc->m_signal[k];
        }
    }
    for (int k = kNXP9Black1; k <= kNXP9Black2; ++k) {
        if (CComboBox* format = Combo(*this, kBlackFormatIds[k])) format->SetCurSel(m_format[k]);
        FillSignalList(k, kBlackSignalIds[k]);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDlgNXP9Output::FillSignalList(int output, int comboId)
{
    CComboBox* combo = Combo(*this, comboId);
    if (!combo) return;
    const SignalList& list = ListOf(m_format[output], kBlackNtsc, kBlackPal);
    // When the list cannot be filled, the code and row keep their old values and nothing is
    // selected here.
    if (!FillComboList(*combo, 12, 32, Texts(list))) return;
    // Searches by code, because the same signal may stand in another row, or be absent, once the
    // format has changed.
    const int index = IndexOfCode(list, m_signalCode[output]);
    if (index >= 0) {
        combo->SetCurSel(index);
        m_signalSel[output] = index;
    } else {
        combo->SetCurSel(0);
        // The code is reset together with the row, so both describe the Black Burst entry now
        // selected. A PAL output on code 8 that changes to NTSC ends up here.
        m_signalCode[output] = 0;
        m_signalSel[output] = 0;
    }
}

// The order matters: the new format must be stored before the list is refilled, and the list
// refilled before the signal is read from it. Code 1 under NTSC is not in the PAL list, so the
// refill selects Black Burst, and the closing OnSignalChange then reports code 0 after the new
// standard.
void CDlgNXP9Output::OnFormatChange(int output)
{
    CComboBox* format = Combo(*this, kBlackFormatIds[output]);
    if (!format) return;
    m_format[output] = format->GetCurSel();
    ReportEdit(WM_NXP9_OUTPUT_STANDARD, static_cast<WPARAM>(output), m_format[output]);
    FillSignalList(output, kBlackSignalIds[output]);
    OnSignalChange(output);
}

void CDlgNXP9Output::OnSignalChange(int output)
{
    CComboBox* signal = Combo(*this, kBlackSignalIds[output]);
    if (!signal) return;
    // Goes by the selected text and not by the row, since row 1 is a different signal in each
    // format's list.
    m_signalCode[output] = NXP9SignalCodeOfText(SelectedText(signal));
    m_signalSel[output] = signal->GetCurSel();
    ReportEdit(WM_NXP9_OUTPUT_SIGNAL, static_cast<WPARAM>(output), m_signalCode[output]);
}

void CDlgNXP9Output::OnFormat1Change()
{
    OnFormatChange(kNXP9Black1);
}
void CDlgNXP9Output::OnFormat2Change()
{
    OnFormatChange(kNXP9Black2);
}
void CDlgNXP9Output::OnSignal1Change()
{
    OnSignalChange(kNXP9Black1);
}
void CDlgNXP9Output::OnSignal2Change()
{
    OnSignalChange(kNXP9Black2);
}
void CDlgNXP9Output::OnSignal1SetFocus()
{
    // Passes this output's own flag and row, which keeps the focus handling of the two signal
    // lists independent.
    RememberSignalOnFocus(*this, IDC_NXP9_BLACK1_SIGNAL, m_skipSignalFocus[kNXP9Black1], m_signalSel[kNXP9Black1]);
}
void CDlgNXP9Output::OnSignal2SetFocus()
{
    RememberSignalOnFocus(*this, IDC_NXP9_BLACK2_SIGNAL, m_skipSignalFocus[kNXP9Black2], m_signalSel[kNXP9Black2]);
}

// ---- "Signal" ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgNxp9Signal, CModulePage)

BEGIN_MESSAGE_MAP(CDlgNxp9Signal, CModulePageOf<CNXP9Doc>)
    ON_CBN_SELCHANGE(IDC_NXP9_GROUP, &CDlgNxp9Signal::OnGroupChange)
    ON_CBN_SELCHANGE(IDC_NXP9_FOLDER, &CDlgNxp9Signal::OnFolderChange)
    ON_CBN_SELCHANGE(IDC_NXP9_FILE, &CDlgNxp9Signal::OnFileChange)
    ON_CBN_SELCHANGE(IDC_NXP9_APL_MODE, &CDlgNxp9Signal::OnAplModeChange)
    ON_CBN_SELCHANGE(IDC_NXP9_APL_PERIOD, &CDlgNxp9Signal::OnAplPeriodChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NXP9_SIGNAL_ID_ENABLE, IDC_NXP9_SIGNAL_ID_DISABLE, &CDlgNxp9Signal::OnIdModeClick)
    ON_EN_UPDATE(IDC_NXP9_SIGNAL_ID_TEXT, &CDlgNxp9Signal::OnIdTextUpdate)
    ON_EN_SETFOCUS(IDC_NXP9_SIGNAL_ID_TEXT, &CDlgNxp9Signal::OnIdTextSetFocus)
    ON_EN_UPDATE(IDC_NXP9_SIGNAL_ID_X, &CDlgNxp9Signal::OnXUpdate)
    ON_EN_UPDATE(IDC_NXP9_SIGNAL_ID_Y, &CDlgNxp9Signal::OnYUpdate)
    ON_EN_KILLFOCUS(IDC_NXP9_SIGNAL_ID_X, &CDlgNxp9Signal::OnXKillFocus)
    ON_EN_KILLFOCUS(IDC_NXP9_SIGNAL_ID_Y, &CDlgNxp9Signal::OnYKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_NXP9_SIGNAL_ID_X_SPIN, &CDlgNxp9Signal::OnXSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_NXP9_SIGNAL_ID_Y_SPIN, &CDlgNxp9Signal::OnYSpin)
END_MESSAGE_MAP()

CDlgNxp9Signal::CDlgNxp9Signal()
    : CModulePageOf<CNXP9Doc>(IDD_NXP9_SIGNAL),
      m_fileSel(-1),
      m_groupSel(-1),
      m_folderSel(-1),
      m_aplModeSel(-1),
      m_aplPeriodSel(-1),
      m_id(kSignalIdIds),
      m_bInitialized(FALSE)
{}

// One exchange covers all controls of the page. UpdateData(FALSE) therefore writes every list and
// edit from the members, so a handler must have its members up to date before it calls it.
void CDlgNxp9Signal::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_NXP9_FILE, m_fileSel);
    DDX_CBIndex(pDX, IDC_NXP9_GROUP, m_groupSel);
    m_id.ExchangeText(pDX);
    DDX_CBIndex(pDX, IDC_NXP9_FOLDER, m_folderSel);
    DDX_CBIndex(pDX, IDC_NXP9_APL_MODE, m_aplModeSel);
    DDX_CBIndex(pDX, IDC_NXP9_APL_PERIOD, m_aplPeriodSel);
    m_id.ExchangeMode(pDX);
    m_id.ExchangePositions(pDX);
}

BOOL CDlgNxp9Signal::OnInitDialog()
{
    // The base class already runs one exchange, with the selections still at -1 and no mode
    // chosen. Loading comes next, then the lists that need the loaded names, then the enabling
    // that needs the loaded mode. The flag is raised last, so that the edits' update handlers
    // ignore the filling.
    CDialog::OnInitDialog();
    m_id.LimitInput(*this);
    LoadFromDocument();
    FillLists();
    m_id.EnableControls(*this);
    UpdateData(FALSE);
    m_bInitialized = TRUE;
    return TRUE;
}

void CDlgNxp9Signal::LoadFromDocument()
{
    CNXP9Doc* doc = Document();
    if (!doc) return;
    // For this output the document's standard is the group index and its signal the file index.
    // They serve as starting values: FillLists replaces them when it finds the stored names in the
    // catalogue.
    m_groupSel = doc->m_standard[kNXP9SignalOutput];
    m_fileSel = doc->m_signal[kNXP9SignalOutput];
    m_folderSel = doc->m_folderIndex;
    m_id.LoadFromDocument(*doc);
}

void CDlgNxp9Signal::FillLists()
{
    CNXP9Doc* doc = Document();
    CComboBox* groups = Combo(*this, IDC_NXP9_GROUP);
    CComboBox* folders = Combo(*this, IDC_NXP9_FOLDER);
    CComboBox* files = Combo(*this, IDC_NXP9_FILE);
    CComboBox* modes = Combo(*this, IDC_NXP9_APL_MODE);
    CComboBox* periods = Combo(*this, IDC_NXP9_APL_PERIOD);
    // All five lists and the document are required up front, so a missing one leaves the whole
    // page unfilled rather than half of it.
    if (!doc || !groups || !folders || !files || !modes || !periods) return;
    const SignalCatalog& catalog = doc->m_catalog;

    std::vector<CString> texts;
    for (const SignalCatalogGroup& group : catalog.groups) texts.push_back(group.name);
    if (!FillComboList(*groups, 16, 64, texts)) return;
    // The name takes precedence over the index loaded before. Without a match the loaded index
    // stays, and if a name occurs twice the last one wins, as the loop does not stop.
    for (int g = 0; g < catalog.GroupCount(); ++g) {
        if (catalog.Group(g)->name == doc->m_groupName) m_groupSel = g;
    }
    groups->SetCurSel(m_groupSel);

    texts.clear();
    // Has to follow the group's name search, because the folders belong to the group finally
    // selected. A null group gives an empty folder list.
    const SignalCatalogGroup* group = catalog.Group(m_groupSel);
    if (group) {
        for (const CatalogFolder& folder : group->folders) texts.push_back(folder.name);
    }
    if (!FillComboList(*folders, 32, 64, texts)) return;
    for (int f = 0; group && f < group->FolderCount(); ++f) {
        if (group->Folder(f)->name == doc->m_folderName) m_folderSel = f;
    }
    folders->SetCurSel(m_folderSel);

    // Looked up with both final selections; a null folder leaves the file list empty.
    const CatalogFolder* folder = catalog.Folder(m_groupSel, m_folderSel);
    texts.clear();
    if (folder) texts = folder->displayNames;
    if (!FillComboList(*files, 32, 64, texts)) return;
    if (!folder || folder->FileCount() == 0) {
        // Drops the file index taken from the document, which would otherwise point into an empty
        // list.
        m_fileSel = -1;
    } else {
        for (int k = 0; k < folder->FileCount(); ++k) {
            if (*folder->DisplayName(k) == doc->m_fileName) m_fileSel = k;
        }
    }
    files->SetCurSel(m_fileSel);

    // The APL lists show the labels that the tables fill, in table order.
    auto fillApl = [&](CComboBox& list, const CString (&labels)[kNXP9AplEntries],
                       const CString (&keywords)[kNXP9AplEntries], const CString& current, int& selection) {
        std::vector<CString> shown;
        for (int i = 0; i < kNXP9AplEntries; ++i) {
            if (labels[i].IsEmpty()) continue;
            // The size before the push is the row this label is about to get, so skipped empty
            // labels do not count. With labels "A", "" and "B", a match on the third entry selects
            // row 1. Without a match the selection is left unchanged.
            if (keywords[i] == current) selection = static_cast<int>(shown.size());
            shown.push_back(labels[i]);
        }
        if (!FillComboList(list, 16, 64, shown)) return FALSE;
        list.SetCurSel(selection);
        return TRUE;
    };
    if (!fillApl(*modes, doc->m_aplModeLabels, doc->m_aplModeKeywords, doc->m_aplMode, m_aplModeSel)) return;
    fillApl(*periods, doc->m_aplPeriodLabels, doc->m_aplPeriodKeywords, doc->m_aplPeriod, m_aplPeriodSel);
}

// A group without signal sets, or a set without files, has no first entry: the page then
// reports an empty name, which the document never sends in a load.
void CDlgNxp9Signal::RefillFolders()
{
    CNXP9Doc* doc = Document();
    CComboBox* folders = Combo(*this, IDC_NXP9_FOLDER);
    if (!doc || !folders) return;
    const SignalCatalogGroup* group = doc->m_catalog.Group(m_groupSel);
    std::vector<CString> texts;
    if (group) {
        for (const CatalogFolder& folder : group->folders) texts.push_back(folder.name);
    }
    if (!FillComboList(*folders, 32, 64, texts)) return;
    // The selection is stored before the caller goes on to RefillFiles, which finds the files
    // through it.
    m_folderSel = texts.empty() ? -1 : 0;
    folders->SetCurSel(m_folderSel);
    ReportText(WM_NXP9_SIGNAL_FOLDER, kNXP9SignalOutput, texts.empty() ? CString() : texts.front());
}

void CDlgNxp9Signal::RefillFiles()
{
    CNXP9Doc* doc = Document();
    CComboBox* files = Combo(*this, IDC_NXP9_FILE);
    if (!doc || !files) return;
    const CatalogFolder* folder = doc->m_catalog.Folder(m_groupSel, m_folderSel);
    // Needs m_groupSel and m_folderSel to be current. The list shows the display names, while the
    // report below sends the file name, which is a separate value in the catalogue.
    if (!FillComboList(*files, 32, 64, folder ? folder->displayNames : std::vector<CString>())) return;
    // Null when there is no folder or it has no first file; both cases end in selection -1 and an
    // empty reported name.
    const CString* first = folder ? folder->FileName(0) : nullptr;
    m_fileSel = first ? 0 : -1;
    files->SetCurSel(m_fileSel);
    ReportText(WM_NXP9_SIGNAL_FILE, kNXP9SignalOutput, first ? *first : CString());
}

void CDlgNxp9Signal::OnGroupChange()
{
    CComboBox* groups = Combo(*this, IDC_NXP9_GROUP);
    if (!groups) return;
    // Must be stored first: RefillFolders uses it and selects the first folder, and RefillFiles
    // then uses both. The reports go out in the order folder, file, group.
    m_groupSel = groups->GetCurSel();
    RefillFolders();
    RefillFiles();
    ReportEdit(WM_NXP9_SIGNAL_GROUP, kNXP9SignalOutput, m_groupSel);
    UpdateData(FALSE);
}

void CDlgNxp9Signal::OnFolderChange()
{
    UpdateData(TRUE);
    CComboBox* folders = Combo(*this, IDC_NXP9_FOLDER);
    if (!folders) return;
    m_folderSel = folders->GetCurSel();
    // Reported before the refill, so the new folder is announced ahead of the first file that
    // RefillFiles selects in it.
    ReportText(WM_NXP9_SIGNAL_FOLDER, kNXP9SignalOutput, SelectedText(folders));
    RefillFiles();
    UpdateData(FALSE);
}

void CDlgNxp9Signal::OnFileChange()
{
    UpdateData(TRUE);
    CNXP9Doc* doc = Document();
    CComboBox* files = Combo(*this, IDC_NXP9_FILE);
    if (!doc || !files) return;
    m_fileSel = files->GetCurSel();
    const CatalogFolder* folder = doc->m_catalog.Folder(m_groupSel, m_folderSel);
    // Null for a missing folder or when no file matches the selection; then no report is made,
    // unlike in RefillFiles, which reports an empty name.
    const CString* name = folder ? folder->FileName(m_fileSel) : nullptr;
    if (name) ReportText(WM_NXP9_SIGNAL_FILE, kNXP9SignalOutput, *name);
    UpdateData(FALSE);
}

void CDlgNxp9Signal::OnAplModeChange()
{
    UpdateData(TRUE);
    CNXP9Doc* doc = Document();
    // The selection is -1 when nothing is chosen, so the check also keeps the table subscript in
    // range.
    if (!doc || m_aplModeSel < 0 || m_aplModeSel >= kNXP9AplEntries) return;
    ReportText(WM_NXP9_APL_MODE, kNXP9SignalOutput, doc->m_aplModeKeywords[m_aplModeSel]);
    UpdateData(FALSE);
}

void CDlgNxp9Signal::OnAplPeriodChange()
{
    UpdateData(TRUE);
    CNXP9Doc* doc = Document();
    if (!doc || m_aplPeriodSel < 0 || m_aplPeriodSel >= kNXP9AplEntries) return;
    ReportText(WM_NXP9_APL_PERIOD, kNXP9SignalOutput, doc->m_aplPeriodKeywords[m_aplPeriodSel]);
    UpdateData(FALSE);
}

void CDlgNxp9Signal::RefreshIdText()
{
    if (CNXP9Doc* doc = Document()) m_id.RefreshFromDocument(*this, *doc, m_bInitialized);
}

void CDlgNxp9Signal::OnIdModeClick(UINT)
{
    // The clicked id is not needed, as the group reads the mode from the radios through the
    // exchange.
    m_id.OnModeClick(*this);
}
void CDlgNxp9Signal::OnIdTextUpdate()
{
    m_id.OnTextUpdate(*this, m_bInitialized);
}
void CDlgNxp9Signal::OnIdTextSetFocus()
{
    m_id.OnTextSetFocus(*this);
}
void CDlgNxp9Signal::OnXUpdate()
{
    // In this and the following handlers false stands for the X position and true for Y.
    m_id.OnPositionUpdate(*this, m_bInitialized, false);
}
void CDlgNxp9Signal::OnYUpdate()
{
    m_id.OnPositionUpdate(*this, m_bInitialized, true);
}
void CDlgNxp9Signal::OnXKillFocus()
{
    m_id.OnPositionKillFocus(*this, false);
}
void CDlgNxp9Signal::OnYKillFocus()
{
    m_id.OnPositionKillFocus(*this, true);
}
void CDlgNxp9Signal::OnXSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_id.OnSpin(*this, false, pNMHDR, pResult);
}
void CDlgNxp9Signal::OnYSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_id.OnSpin(*this, true, pNMHDR, pResult);
}

// ---- "Bars" -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgNxp9Bars, CModulePage)

BEGIN_MESSAGE_MAP(CDlgNxp9Bars, CModulePageOf<CNXP9Doc>)
    ON_CBN_SELCHANGE(IDC_NXP9_BARS_FORMAT, &CDlgNxp9Bars::OnFormatChange)
    ON_CBN_SELCHANGE(IDC_NXP9_BARS_SIGNAL, &CDlgNxp9Bars::OnSignalChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NXP9_BARS_ID_DISABLE, IDC_NXP9_BARS_ID_ENABLE, &CDlgNxp9Bars::OnIdModeClick)
    ON_EN_UPDATE(IDC_NXP9_BARS_ID_TEXT, &CDlgNxp9Bars::OnIdTextUpdate)
    ON_EN_SETFOCUS(IDC_NXP9_BARS_ID_TEXT, &CDlgNxp9Bars::OnIdTextSetFocus)
    ON_EN_UPDATE(IDC_NXP9_BARS_ID_X, &CDlgNxp9Bars::OnXUpdate)
    ON_EN_UPDATE(IDC_NXP9_BARS_ID_Y, &CDlgNxp9Bars::OnYUpdate)
    ON_EN_KILLFOCUS(IDC_NXP9_BARS_ID_X, &CDlgNxp9Bars::OnXKillFocus)
    ON_EN_KILLFOCUS(IDC_NXP9_BARS_ID_Y, &CDlgNxp9Bars::OnYKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_NXP9_BARS_ID_X_SPIN, &CDlgNxp9Bars::OnXSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_NXP9_BARS_ID_Y_SPIN, &CDlgNxp9Bars::OnYSpin)
END_MESSAGE_MAP()

CDlgNxp9Bars::CDlgNxp9Bars()
    : CModulePageOf<CNXP9Doc>(IDD_NXP9_BARS),
      m_formatSel(-1),
      m_signalSel(-1),
      m_signalCode(0),
      m_id(kBarsIdIds),
      m_bInitialized(FALSE)
{}

// The same rule as on the Signal page: writing back touches all controls, so format, signal row
// and ID text members must be valid together.
void CDlgNxp9Bars::DoDataExchange(CDataExchange* pDX)
{
    m_id.ExchangeMode(pDX);
    DDX_CBIndex(pDX, IDC_NXP9_BARS_FORMAT, m_formatSel);
    DDX_CBIndex(pDX, IDC_NXP9_BARS_SIGNAL, m_signalSel);
    m_id.ExchangeText(pDX);
    m_id.ExchangePositions(pDX);
}

BOOL CDlgNxp9Bars::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_id.LimitInput(*this);
    // Loading supplies the format and code that FillSignalList needs and the mode that
    // EnableControls needs. FillSignalList sets m_signalSel, so the exchange that writes it to the
    // list has to come afterwards.
    LoadFromDocument();
    FillSignalList();
    m_id.EnableControls(*this);
    UpdateData(FALSE);
    m_bInitialized = TRUE;
    return TRUE;
}

void CDlgNxp9Bars::LoadFromDocument()
{
    CNXP9Doc* doc = Document();
    if (!doc) return;
    m_formatSel = doc->m_standard[kNXP9BarsOutput];
    m_signalCode = doc->m_signal[kNXP9BarsOutput];
    m_id.LoadFromDocument(*doc);
}

void CDlgNxp9Bars::FillSignalList()
{
    CComboBox* combo = Combo(*this, IDC_NXP9_BARS_SIGNAL);
    if (!combo) return;
    // Uses m_formatSel as last exchanged or loaded; the initial -1 is not PAL and so gives the
    // NTSC list.
    const SignalList& list = ListOf(m_formatSel, kBarsNtsc, kBarsPal);
    if (!FillComboList(*combo, 32, 64, Texts(list))) return;
    const int index = IndexOfCode(list, m_signalCode);
    if (index >= 0) {
        combo->SetCurSel(index);
        m_signalSel = index;
    } else {
        combo->SetCurSel(0);
        m_signalCode = 0;
        // Code and row are both reset to Black Burst before the exchange writes the members back,
        // otherwise it would put the old row into the new list.
        m_signalSel = 0;
        UpdateData(FALSE);
    }
}

void CDlgNxp9Bars::OnFormatChange()
{
    // Fetches the new format, while m_signalCode still holds the old signal. The refill uses both:
    // code 31 moves from row 5 to row 6 on a change from NTSC to PAL, whereas code 30 is not
    // offered there and becomes 0. OnSignalChange then reports the outcome after the standard.
    UpdateData(TRUE);
    FillSignalList();
    ReportEdit(WM_NXP9_BARS_STANDARD, kNXP9BarsOutput, m_formatSel);
    OnSignalChange();
    UpdateData(FALSE);
}

void CDlgNxp9Bars::OnSignalChange()
{
    UpdateData(TRUE);
    // With no selected text, an empty string goes into the translation.
    m_signalCode = NXP9SignalCodeOfText(SelectedText(Combo(*this, IDC_NXP9_BARS_SIGNAL)));
    // Runs before the report because it selects the row by code and replaces a code that the
    // current list lacks with 0. The value reported is therefore one the list offers.
    FillSignalList();
    ReportEdit(WM_NXP9_BARS_SIGNAL, kNXP9BarsOutput, m_signalCode);
    UpdateData(FALSE);
}

void CDlgNxp9Bars::RefreshIdText()
{
    // The flag is handed over by reference so that the group can lower it while it writes the
    // edits.
    if (CNXP9Doc* doc = Document()) m_id.RefreshFromDocument(*this, *doc, m_bInitialized);
}

void CDlgNxp9Bars::OnIdModeClick(UINT)
{
    m_id.OnModeClick(*this);
}
void CDlgNxp9Bars::OnIdTextUpdate()
{
    m_id.OnTextUpdate(*this, m_bInitialized);
}
void CDlgNxp9Bars::OnIdTextSetFocus()
{
    m_id.OnTextSetFocus(*this);
}
void CDlgNxp9Bars::OnXUpdate()
{
    m_id.OnPositionUpdate(*this, m_bInitialized, false);
}
void CDlgNxp9Bars::OnYUpdate()
{
    m_id.OnPositionUpdate(*this, m_bInitialized, true);
}
void CDlgNxp9Bars::OnXKillFocus()
{
    m_id.OnPositionKillFocus(*this, false);
}
void CDlgNxp9Bars::OnYKillFocus()
{
    m_id.OnPositionKillFocus(*this, true);
}
void CDlgNxp9Bars::OnXSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_id.OnSpin(*this, false, pNMHDR, pResult);
}
void CDlgNxp9Bars::OnYSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_id.OnSpin(*this, true, pNMHDR, pResult);
}

// ---- "Timing" ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgNXP9Timing, COutputTimingPage)

BEGIN_MESSAGE_MAP(CDlgNXP9Timing, COutputTimingPage)
    ON_MESSAGE(WM_NXP9_OUTPUT_STANDARD, &CDlgNXP9Timing::OnRefresh)
    ON_MESSAGE(WM_NXP9_OUTPUT_SIGNAL, &CDlgNXP9Timing::OnRefresh)
    ON_MESSAGE(WM_NXP9_REFRESH_OUTPUT_TIMING, &CDlgNXP9Timing::OnRefreshOutputTiming)
END_MESSAGE_MAP()

CDlgNXP9Timing::CDlgNXP9Timing()
    : COutputTimingPage(IDD_NXP9_TIMING,
                        {WM_NXP9_OUTPUT_LINES, WM_NXP9_OUTPUT_HORIZONTAL, WM_NXP9_READ_OUTPUT_TIMING},
                        OutputTimingRows::SdOnly)
{}

// Gives the shared timing page its view of one output. The returned values are positional:
// standard, signal, lines, horizontal.
OutputTimingValues CDlgNXP9Timing::DocumentOutput(int output) const
{
    const CNXP9Doc* doc = dynamic_cast<const CNXP9Doc*>(ViewDocument());
    // A missing or different document, or an output number outside the arrays, yields default
    // values instead of an access out of bounds.
    if (!doc || output < 0 || output >= kNXP9Outputs) return {};
    // The test signal output's "standard" is its group index, which picks the row as a code
    // would: 1 is PAL, everything else NTSC.
    return {doc->m_standard[output], doc->m_signal[output], doc->m_lines[output], doc->m_horizontal[output]};
}

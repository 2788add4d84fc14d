/*
 * Loads the output signal settings from the document into the controls and turns the user's
 * choices into report messages. Loading has a fixed order: the output mode decides the format
 * list, mode and format decide the sample structures, and the name of the chosen format decides
 * the timing limits. Handlers update the page's members and the program-wide selection values
 * along with the report. Both delay edits check typed text against the timing limits, and flags
 * tell text written by code from typing. The horizontal delay is stored in seconds but shown in
 * microseconds, snapped to whole samples.
 */
#include "editor/hd/DlgYWQZ9Signal.h"
#include "editor/controls/NumberText.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "editor/hd/DlgYWQZ9Zoneplate.h"
#include "editor/hd/YWQZ9Formats.h"
#include "editor/shell/ModuleForms.h"

// There is one set of these values for all windows, so the page that loaded or changed last
// decides them. OnConfigureZoneplate therefore reloads them from its own document before it opens
// the dialog.
int g_ywqz9OutputMode = 0;
int g_ywqz9FormatIndex = 0;
int g_ywqz9SampleStructure = 0;
int g_zoneplateType = -1;
int g_zoneplateCustom = 0;
int g_alphaSelectable = 0;
ZoneplateParams g_zoneplate;

namespace {
// The position in this list is the mode number kept in the document. EnableModeControls and
// FillSampleStructureList test these numbers directly, so an entry inserted in the middle would
// shift their meaning.
const char* const kOutputModes[] = {"HD (1920 x 1080)",         "HD (1920 x 720)",          "3G-Level A (1920 x 1080)",
                                    "3G-Level A (1280 x 720)",  "3G-Level A (2K x 1080)",   "3G-Level B (1920 x 1080)",
                                    "3G-Level B (2K x 1080)",   "3G-Level B (2xHD 1080)",   "3G-Level B (2xHD 720)"};
const char* const kSecondary[] = {"Test Pattern", "Black"};
const char* const kTriggers[] = {"System Clock", "Pixel Clock", "Frame/Field Pulse", "Line Pulse"};
const char* const kDualHd[] = {"Test Signal/Test Signal", "Test Signal/Black", "Black/Test Signal"};
const char* const kReferences[] = {"Analog (DAC)", "Serial (0H)"};
// The output mode decides how many entries are offered, counted from the front: 4, 6 or 8.
// Positions 1, 3 and 7 are the entries with "+A", and the alpha list is enabled by exactly those
// positions.
const char* const kSamples3G[] = {"RGB 4:4:4 10 bits",   "RGB+A 4:4:4 10 bits", "YCbCr 4:4:4 10 bits",
                                  "YCbCr+A 4:4:4 10 bits", "RGB 4:4:4 12 bits", "YCbCr 4:4:4 12 bits",
                                  "YCbCr 4:2:2 12 bits", "YCbCr+A 4:2:2 12 bits"};
const char* const kSamples2K[] = {"RGB 4:4:4 12 bits", "XYZ 4:4:4 12 bits"};

constexpr double kPeriod148 = 1.0 / 148.5e6;
constexpr double kPeriod148M = 1.001 / 148.5e6;
constexpr double kPeriod74 = 1.0 / 74.25e6;
constexpr double kPeriod74M = 1.0 / (74.25e6 * 1.001);

struct TimingRow {
    const char* name;
    YWQZ9TimingLimits limits;
};
// Rows are found by exact name, so their order is free, but the spelling has to match the text
// shown in the format list. Line length times period is the longest horizontal delay: 2200 samples
// at 1 / 148.5e6 s give 14.8148 microseconds.
const TimingRow kTimings[] = {
    {"1080 50p", {2640, kPeriod148, 1125}},      {"1080 59.94p", {2200, kPeriod148M, 1125}},
    {"1080 60p", {2200, kPeriod148, 1125}},      {"1080 23.98p", {2750, kPeriod74, 562}},
    {"1080 24p", {2750, kPeriod74, 562}},        {"1080 24sF", {2750, kPeriod74, 562}},
    {"1080 23.98sF", {2750, kPeriod74M, 562}},   {"1080 25p", {2640, kPeriod74, 562}},
    {"1080 25sF", {2640, kPeriod74, 562}},       {"1080 50i", {2640, kPeriod74, 562}},
    {"1080 29.97p", {2200, kPeriod74M, 562}},    {"1080 29.97sF", {2200, kPeriod74M, 562}},
    {"1080 59.94i", {2200, kPeriod74M, 562}},    {"1080 30p", {2200, kPeriod74, 562}},
    {"1080 30sF", {2200, kPeriod74, 562}},       {"1080 60i", {2200, kPeriod74, 562}},
    {"2K 23.98p", {2750, kPeriod74, 1125}},      {"2K 23.98sF", {2750, kPeriod74, 1125}},
    {"2K 24p", {2750, kPeriod74, 1125}},         {"2K 24sF", {2750, kPeriod74, 1125}},
    {"2K 25p", {2640, kPeriod74, 1125}},         {"2K 25sF", {2640, kPeriod74, 1125}},
    {"2K 29.97p", {2200, kPeriod74, 1125}},      {"2K 29.97sF", {2200, kPeriod74, 1125}},
    {"2K 30p", {2200, kPeriod74, 1125}},         {"2K 30sF", {2200, kPeriod74, 1125}},
};

// A typed number may start with '-' and end with a digit or '.'; '/' lies in the same range of
// characters but is no part of one.
bool PlausibleNumber(const CString& text)
{
    // The text must not be empty, because both ends are read; OnChangeLines replaces an empty text
    // with "0" first. A lone '-' passes, so a negative number can be typed sign first, and it
    // counts as 0 until a digit follows.
    const char first = text[0];
    const char last = text[text.GetLength() - 1];
    auto inRange = [](char c) { return c >= '-' && c <= '9' && c != '/'; };
    return inRange(first) && inRange(last);
}
}  // namespace

YWQZ9TimingLimits YWQZ9TimingFor(const char* formatName)
{
    for (const TimingRow& row : kTimings) {
        if (formatName && std::strcmp(row.name, formatName) == 0) return row.limits;
    }
    // A null name or one without a row gets these general limits, so the callers need no error
    // path.
    return {2200, kPeriod74, 562};
}

IMPLEMENT_DYNAMIC(CDlgYWQZ9Signal, CModulePage)

BEGIN_MESSAGE_MAP(CDlgYWQZ9Signal, CModulePage)
    ON_BN_CLICKED(IDC_YS_GENERATOR, &CDlgYWQZ9Signal::OnGenerator)
    ON_BN_CLICKED(IDC_YS_CONVERTER, &CDlgYWQZ9Signal::OnConverter)
    ON_CBN_SELCHANGE(IDC_YS_OUTPUT_MODE, &CDlgYWQZ9Signal::OnSelchangeOutputMode)
    ON_CBN_SELCHANGE(IDC_YS_SIGNAL, &CDlgYWQZ9Signal::OnSelchangeSignal)
    ON_CBN_SELCHANGE(IDC_YS_FORMAT, &CDlgYWQZ9Signal::OnSelchangeFormat)
    ON_CBN_SELCHANGE(IDC_YS_SECONDARY, &CDlgYWQZ9Signal::OnSelchangeSecondary)
    ON_CBN_SELCHANGE(IDC_YS_SAMPLE, &CDlgYWQZ9Signal::OnSelchangeSample)
    ON_CBN_SELCHANGE(IDC_YS_ALPHA, &CDlgYWQZ9Signal::OnSelchangeAlpha)
    ON_CBN_SELCHANGE(IDC_YS_TRIGGER, &CDlgYWQZ9Signal::OnSelchangeTrigger)
    ON_CBN_SELCHANGE(IDC_YS_DUAL_HD, &CDlgYWQZ9Signal::OnSelchangeDualHd)
    ON_CBN_SELCHANGE(IDC_YS_REFERENCE, &CDlgYWQZ9Signal::OnSelchangeReference)
    ON_EN_CHANGE(IDC_YS_LINES, &CDlgYWQZ9Signal::OnChangeLines)
    ON_EN_KILLFOCUS(IDC_YS_LINES, &CDlgYWQZ9Signal::OnKillfocusLines)
    ON_EN_CHANGE(IDC_YS_DELAY, &CDlgYWQZ9Signal::OnChangeDelay)
    ON_EN_KILLFOCUS(IDC_YS_DELAY, &CDlgYWQZ9Signal::OnKillfocusDelay)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_YS_PAYLOAD_ENABLE, &CDlgYWQZ9Signal::OnPayloadEnable)
    ON_BN_CLICKED(IDC_YS_PAYLOAD_DISABLE, &CDlgYWQZ9Signal::OnPayloadDisable)
    ON_BN_CLICKED(IDC_YS_ZONEPLATE_BUTTON, &CDlgYWQZ9Signal::OnConfigureZoneplate)
    ON_MESSAGE(WM_YWQZ9_FORMAT, &CDlgYWQZ9Signal::OnFormatChanged)
END_MESSAGE_MAP()

CDlgYWQZ9Signal::CDlgYWQZ9Signal() : CModulePageOf<CYWQZ9Doc>(IDD_YWQZ9_SIGNAL) {}

// The horizontal delay, the sample structure and several other lists are not exchanged here; their
// handlers read the controls directly. An UpdateData call therefore leaves a half-typed delay
// alone.
void CDlgYWQZ9Signal::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_YS_LINES, m_strVerticalLines);
    DDX_CBIndex(pDX, IDC_YS_FORMAT, m_formatIndex);
    DDX_CBIndex(pDX, IDC_YS_SIGNAL, m_signalIndex);
    DDX_Radio(pDX, IDC_YS_GENERATOR, m_operationMode);
    DDX_CBIndex(pDX, IDC_YS_ALPHA, m_alphaIndex);
}

// Gives null when the id has no control or the control's object is not a CComboBox; every caller
// tests for it.
CComboBox* CDlgYWQZ9Signal::Combo(int id) const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(id));
}

void CDlgYWQZ9Signal::Enable(std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

// Selecting an entry from code sends no CBN_SELCHANGE, so a caller that changes the selection has
// to update members, document and reports itself. A selection of -1 leaves the list without a
// selected entry.
BOOL CDlgYWQZ9Signal::FillList(int id, const char* const* items, int count, int selection, int itemBytes)
{
    CComboBox* list = Combo(id);
    if (!list) return FALSE;
    list->ResetContent();
    BOOL stored = list->InitStorage(12, static_cast<UINT>(itemBytes)) != CB_ERRSPACE;
    for (int i = 0; stored && i < count; ++i) stored = list->AddString(items[i]) >= 0;
    if (!stored) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    list->SetCurSel(selection);
    return TRUE;
}

void CDlgYWQZ9Signal::WriteEdit(int id, const CString& text)
{
    // Setting the text raises EN_CHANGE before the call returns, and OnChangeLines leaves at once
    // while the flag is down. The former value is restored instead of TRUE, so a call during
    // loading does not switch the handlers on early.
    const BOOL ready = m_initialized;
    m_initialized = FALSE;
    SetDlgItemText(id, text);
    m_initialized = ready;
}

BOOL CDlgYWQZ9Signal::OnInitDialog()
{
    // The order matters: the lists need the loaded mode and format, the limits need the selected
    // format name, and the spins need the limits. The flag goes up last, so nothing written until
    // then is taken for typing.
    InitFromDocument();
    FillCombos();
    UpdateTimingLimits();
    SetupTimingSpins();
    CDialog::OnInitDialog();  // one data exchange: the loaded members into the controls
    m_initialized = TRUE;
    return TRUE;
}

void CDlgYWQZ9Signal::EnableModeControls(int mode)
{
    // Modes 7 and 8 are the two 2xHD entries of the mode list, modes 0 and 1 the two HD entries.
    // In the remaining modes both lists are greyed.
    Enable({IDC_YS_DUAL_HD_LABEL, IDC_YS_DUAL_HD}, mode == 7 || mode == 8);
    Enable({IDC_YS_REFERENCE_LABEL, IDC_YS_REFERENCE}, mode == 0 || mode == 1);
}

void CDlgYWQZ9Signal::InitFromDocument()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    m_formatIndex = doc->m_format;
    m_signalIndex = doc->m_signal;
    m_verticalLines = doc->m_verticalDelay;
    m_outputMode = doc->m_mode;
    m_horizontalDelay = doc->m_horizontalDelay;
    m_alphaIndex = doc->m_alpha;
    m_strVerticalLines.Format("%d", m_verticalLines);
    g_ywqz9OutputMode = doc->m_mode;
    g_ywqz9FormatIndex = doc->m_format;
    g_ywqz9SampleStructure = doc->m_sampleStructure;
    g_zoneplateType = doc->m_zoneplateIndex;
    // Kinds 6 and 7 are the ones defined by coefficients; OnSelchangeSignal and
    // OnConfigureZoneplate apply the same rule, so the three places have to agree.
    g_zoneplateCustom = doc->m_zoneplateIndex == 6 || doc->m_zoneplateIndex == 7 ? 1 : 0;
    EnableModeControls(m_outputMode);

    const BOOL generator = doc->m_operation == 0;
    Enable({IDC_YS_SIGNAL_LABEL, IDC_YS_SIGNAL}, generator);
    Enable({IDC_YS_ZONEPLATE_BUTTON},
           generator && doc->m_zoneplateIndex >= 0 && doc->m_zoneplateIndex < kYWQZ9Zoneplates);
    m_operationMode = generator ? 0 : 1;
    CheckRadioButton(IDC_YS_PAYLOAD_ENABLE, IDC_YS_PAYLOAD_DISABLE,
                     doc->m_payloadIdEnable == 1 ? IDC_YS_PAYLOAD_ENABLE : IDC_YS_PAYLOAD_DISABLE);
}

void CDlgYWQZ9Signal::FillCombos()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    if (!FillList(IDC_YS_OUTPUT_MODE, kOutputModes, static_cast<int>(std::size(kOutputModes)), doc->m_mode)) return;
    g_ywqz9OutputMode = doc->m_mode;
    FillFormatList(doc->m_format);
    FillSampleStructureList(doc->m_sampleStructure);

    const char* names[kYWQZ9SignalRoom];
    // Ordinary test signals fill positions 0 to m_lastListSignal and the zoneplates follow
    // directly. The list is filled without a selection; the data exchange at the end of
    // OnInitDialog selects m_signalIndex.
    const int count = doc->m_lastListSignal + 1 + kYWQZ9Zoneplates;
    for (int i = 0; i < count && i < kYWQZ9SignalRoom; ++i) names[i] = doc->m_signalNames[i];
    if (!FillList(IDC_YS_SIGNAL, names, count, -1, 200)) return;
    if (!FillList(IDC_YS_SECONDARY, kSecondary, 2, doc->m_black)) return;
    if (!FillList(IDC_YS_DUAL_HD, kDualHd, 3, doc->m_dualHdContent)) return;
    if (!FillList(IDC_YS_REFERENCE, kReferences, 2, doc->m_timingReference)) return;
    FillList(IDC_YS_TRIGGER, kTriggers, 4, doc->m_trigger);
}

// Uses m_outputMode, so that member has to be current. The selection goes straight into the
// document without a report, and FillSampleStructureList then relies on the m_formatIndex set
// here.
void CDlgYWQZ9Signal::FillFormatList(int selection)
{
    int count = 0;
    const RasterFormat* formats = YWQZ9FormatList(m_outputMode, count);
    const char* names[16];
    for (int i = 0; i < count && i < 16; ++i) names[i] = formats[i].name;
    FillList(IDC_YS_FORMAT, names, count, selection);
    m_formatIndex = selection;
    g_ywqz9FormatIndex = selection;
    if (CYWQZ9Doc* doc = Document()) doc->m_format = selection;
}

void CDlgYWQZ9Signal::FillSampleStructureList(int selection)
{
    const int m = m_outputMode;
    const int f = m_formatIndex;
    g_alphaSelectable = 0;
    // Where there is no choice the list is greyed but still filled. In modes 2 and 5 that holds
    // for formats 0 to 2, and the choice starts with format 3.
    const BOOL none = m == 0 || m == 1 || m == 7 || m == 8 || ((m == 2 || m == 5) && f < 3);
    Enable({IDC_YS_SAMPLE_LABEL, IDC_YS_SAMPLE}, !none);
    if (!none && (m == 2 || m == 3 || m == 5)) g_alphaSelectable = 1;

    const char* const* items = kSamples3G;
    int count = 4;
    if (m == 2) {
        // In mode 2, format 3 offers six structures, including the two 12-bit ones, while format 4
        // offers just the first four.
        count = f == 4 || f == 6 || f == 8 || f == 10 || f == 12 ? 4 : 6;
    } else if (m == 5) {
        count = 8;
    } else if (m != 3) {
        items = kSamples2K;
        count = 2;
    }
    if (!FillList(IDC_YS_SAMPLE, items, count, selection)) return;
    g_ywqz9SampleStructure = selection;
    if (CYWQZ9Doc* doc = Document()) doc->m_sampleStructure = selection;
    Enable({IDC_YS_ALPHA_LABEL, IDC_YS_ALPHA}, FALSE);
    // The position alone is not enough: in the 2K list, position 1 is "XYZ 4:4:4 12 bits" and has
    // no alpha. The flag is 0 for the modes that use that list, which keeps the alpha list greyed.
    if (g_alphaSelectable == 1 && (selection == 1 || selection == 3 || selection == 7)) {
        Enable({IDC_YS_ALPHA_LABEL, IDC_YS_ALPHA}, TRUE);
    }
}

// Takes the limits from the format name selected in the list, then pulls both delays into range
// and reports each one it had to change. SetupTimingSpins has to follow so that spins and edits
// show the result.
void CDlgYWQZ9Signal::UpdateTimingLimits()
{
    CString name;
    if (CComboBox* list = Combo(IDC_YS_FORMAT)) {
        const int selected = list->GetCurSel();
        if (selected >= 0) list->GetLBText(selected, name);
    }
    const YWQZ9TimingLimits limits = YWQZ9TimingFor(name);
    m_maxLines = limits.verticalLimit;
    m_minLines = -limits.verticalLimit;
    m_minSamples = -limits.lineLength;
    m_maxSamples = limits.lineLength;
    m_samplePeriod = limits.period;

    // Going from "1080 60p" with a limit of 1125 to "1080 24p" with 562 turns a delay of 1000
    // lines into 562.
    if (m_verticalLines > m_maxLines || m_verticalLines < m_minLines) {
        m_verticalLines = m_verticalLines > m_maxLines ? m_maxLines : m_minLines;
        ReportEdit(WM_YWQZ9_VERTICAL_DELAY, 0, m_verticalLines);
    }
    // The reach is in seconds like m_horizontalDelay, so this comparison uses limits.period and
    // not the member, which holds microseconds from the end of this method on.
    const double reach = limits.lineLength * limits.period;
    if (m_horizontalDelay > reach || m_horizontalDelay < -reach) {
        m_horizontalDelay = m_horizontalDelay > reach ? reach : -reach;
        ReportReal(WM_YWQZ9_HORIZONTAL_DELAY, 0, m_horizontalDelay);
    }
    m_samplePeriod = limits.period / 1e-6;
}

int CDlgYWQZ9Signal::SamplesOf(double microseconds) const
{
    // The period is 0 until the limits have been set, and dividing by it would give no usable
    // count.
    if (m_samplePeriod <= 0.0) return 0;
    const double samples = microseconds / m_samplePeriod;
    // The cast cuts toward zero, so half a sample is added away from zero first. With a period of
    // 0.006734 microseconds, 0.02 is 2.97 samples and becomes 3, and -0.02 becomes -3.
    return static_cast<int>(samples < 0 ? samples - 0.5 : samples + 0.5);
}

void CDlgYWQZ9Signal::ShowDelay()
{
    CString text;
    text = FixedText(m_horizontalDelay / 1e-6, 8, 4);
    // The text written here runs through OnChangeDelay again, and the flag keeps that pass from
    // reporting. Rounding to four decimals is far smaller than half a sample, so the pass finds
    // the same sample count.
    m_killFocusUpdate = TRUE;
    SetDlgItemText(IDC_YS_DELAY, text);
    m_killFocusUpdate = FALSE;
}

void CDlgYWQZ9Signal::SetupTimingSpins()
{
    // The lines spin writes its edit itself: no edit of the user's either.
    const BOOL ready = m_initialized;
    m_initialized = FALSE;
    SetIntegerSpin(IDC_YS_LINES_SPIN, IDC_YS_LINES, m_minLines, m_maxLines, m_verticalLines);
    m_strVerticalLines = IntText(m_verticalLines);
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YS_DELAY_SPIN))) {
        // The delay spin counts samples, not microseconds; one step moves the delay by one sample
        // period, and the range is one line length in each direction.
        spin->SetRange32(static_cast<int>(m_minSamples), static_cast<int>(m_maxSamples));
        spin->SetPos32(m_samplePeriod > 0.0 ? static_cast<int>(m_horizontalDelay / 1e-6 / m_samplePeriod) : 0);
    }
    CString text;
    text = FixedText(m_horizontalDelay / 1e-6, 8, 4);
    SetDlgItemText(IDC_YS_DELAY, text);
    DeclareFieldExtremes(*this, IDC_YS_DELAY, FixedText(m_minSamples * m_samplePeriod, 8, 4),
                         FixedText(m_maxSamples * m_samplePeriod, 8, 4));
    m_initialized = ready;
}

// Serves the format message and is also called directly after a mode change. The closing data
// exchange puts a line delay that was pulled into range into its edit.
LRESULT CDlgYWQZ9Signal::OnFormatChanged(WPARAM, LPARAM)
{
    UpdateTimingLimits();
    SetupTimingSpins();
    UpdateData(FALSE);
    return 0;
}

// ---- user edits ----------------------------------------------------------------------------------
void CDlgYWQZ9Signal::OnGenerator()
{
    CYWQZ9Doc* doc = Document();
    Enable({IDC_YS_SIGNAL_LABEL, IDC_YS_SIGNAL, IDC_YS_SECONDARY_LABEL, IDC_YS_SECONDARY}, TRUE);
    Enable({IDC_YS_ZONEPLATE_BUTTON},
           doc && doc->m_zoneplateIndex >= 0 && doc->m_zoneplateIndex < kYWQZ9Zoneplates);
    m_operationMode = 0;
    ReportEdit(WM_YWQZ9_OPERATION, 0, 0);
}

void CDlgYWQZ9Signal::OnConverter()
{
    Enable({IDC_YS_SIGNAL_LABEL, IDC_YS_SIGNAL, IDC_YS_ZONEPLATE_BUTTON, IDC_YS_SECONDARY_LABEL, IDC_YS_SECONDARY},
           FALSE);
    m_operationMode = 1;
    ReportEdit(WM_YWQZ9_OPERATION, 1, 0);
}

void CDlgYWQZ9Signal::OnSelchangeOutputMode()
{
    CComboBox* list = Combo(IDC_YS_OUTPUT_MODE);
    if (!list) return;
    const int mode = list->GetCurSel();
    EnableModeControls(mode);
    Enable({IDC_YS_SIGNAL_LABEL, IDC_YS_SIGNAL}, TRUE);
    // Member and program-wide value have to be set before the lists are filled, because both fill
    // methods read the mode from m_outputMode. The new lists start at entry 0, and the document
    // holds those zeros before the mode is reported.
    m_outputMode = mode;
    g_ywqz9OutputMode = mode;
    FillFormatList(0);
    FillSampleStructureList(0);
    ReportEdit(WM_YWQZ9_MODE, static_cast<WPARAM>(mode), 0);
    // The format changed with the list: the timing limits are those of its first entry.
    OnFormatChanged(0, 0);
}

void CDlgYWQZ9Signal::OnSelchangeFormat()
{
    CComboBox* list = Combo(IDC_YS_FORMAT);
    if (!list) return;
    m_formatIndex = list->GetCurSel();
    g_ywqz9FormatIndex = m_formatIndex;
    // The structures on offer depend on the format, so the selection starts again at 0. The timing
    // limits are not touched here; they follow in OnFormatChanged when the format message arrives.
    FillSampleStructureList(0);
    ReportEdit(WM_YWQZ9_FORMAT, static_cast<WPARAM>(m_formatIndex), 0);
    UpdateData(FALSE);
}

void CDlgYWQZ9Signal::OnSelchangeSignal()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    UpdateData(TRUE);
    // Negative for an ordinary signal, otherwise the zoneplate kind. With m_lastListSignal at 20,
    // position 21 gives kind 0 and position 18 gives -3.
    const int kind = m_signalIndex - (doc->m_lastListSignal + 1);
    g_zoneplateType = kind;
    const BOOL zoneplate = kind >= 0 && kind < kYWQZ9Zoneplates;
    Enable({IDC_YS_ZONEPLATE_BUTTON}, zoneplate);
    if (zoneplate) {
        if (CWnd* button = GetDlgItem(IDC_YS_ZONEPLATE_BUTTON)) button->SetFocus();
    }
    g_zoneplateCustom = kind == 6 || kind == 7 ? 1 : 0;
    ReportEdit(WM_YWQZ9_SIGNAL, static_cast<WPARAM>(m_signalIndex), 0);
    UpdateData(FALSE);
}

void CDlgYWQZ9Signal::OnSelchangeSample()
{
    CComboBox* list = Combo(IDC_YS_SAMPLE);
    if (!list) return;
    const int selection = list->GetCurSel();
    Enable({IDC_YS_ALPHA_LABEL, IDC_YS_ALPHA}, FALSE);
    if (g_alphaSelectable == 1 && (selection == 1 || selection == 3 || selection == 7)) {
        Enable({IDC_YS_ALPHA_LABEL, IDC_YS_ALPHA}, TRUE);
    }
    g_ywqz9SampleStructure = selection;
    ReportEdit(WM_YWQZ9_SAMPLE_STRUCTURE, static_cast<WPARAM>(selection), 0);
}

void CDlgYWQZ9Signal::OnSelchangeAlpha()
{
    UpdateData(TRUE);
    ReportEdit(WM_YWQZ9_ALPHA, static_cast<WPARAM>(m_alphaIndex), 0);
    UpdateData(FALSE);
}

void CDlgYWQZ9Signal::OnSelchangeSecondary()
{
    if (CComboBox* list = Combo(IDC_YS_SECONDARY)) ReportEdit(WM_YWQZ9_BLACK, list->GetCurSel(), 0);
}

void CDlgYWQZ9Signal::OnSelchangeTrigger()
{
    if (CComboBox* list = Combo(IDC_YS_TRIGGER)) ReportEdit(WM_YWQZ9_TRIGGER, list->GetCurSel(), 0);
}

void CDlgYWQZ9Signal::OnSelchangeDualHd()
{
    if (CComboBox* list = Combo(IDC_YS_DUAL_HD)) ReportEdit(WM_YWQZ9_DUAL_HD, list->GetCurSel(), 0);
}

void CDlgYWQZ9Signal::OnSelchangeReference()
{
    if (CComboBox* list = Combo(IDC_YS_REFERENCE)) ReportEdit(WM_YWQZ9_TIMING_REFERENCE, list->GetCurSel(), 0);
}

void CDlgYWQZ9Signal::OnPayloadEnable()
{
    ReportEdit(WM_YWQZ9_PAYLOAD_ID, 1, 0);
}

void CDlgYWQZ9Signal::OnPayloadDisable()
{
    ReportEdit(WM_YWQZ9_PAYLOAD_ID, 0, 0);
}

// Accepts and reports each keystroke that leaves a number in range; anything else restores the
// last accepted value. With a limit of 562, typing 600 reports 6 and 60, then shows the warning
// and puts 60 back.
void CDlgYWQZ9Signal::OnChangeLines()
{
    if (!m_initialized) return;
    UpdateData(TRUE);
    if (m_strVerticalLines.IsEmpty()) {
        m_strVerticalLines = "0";
        WriteEdit(IDC_YS_LINES, m_strVerticalLines);
    }
    if (!PlausibleNumber(m_strVerticalLines)) {
        m_strVerticalLines.Format("%d", m_verticalLines);
        WriteEdit(IDC_YS_LINES, m_strVerticalLines);
        return;
    }
    const int lines = AfxAtoi(m_strVerticalLines);
    if (lines >= m_minLines && lines <= m_maxLines) {
        m_verticalLines = lines;
        ReportEdit(WM_YWQZ9_VERTICAL_DELAY, 0, lines);
        return;
    }
    CString box;
    box.Format("Vertical lines must be within\n%d to %d.", m_minLines, m_maxLines);
    AfxMessageBox(box, MB_OK | MB_ICONWARNING);
    m_strVerticalLines.Format("%d", m_verticalLines);
    WriteEdit(IDC_YS_LINES, m_strVerticalLines);
    UpdateData(FALSE);
    if (CWnd* edit = GetDlgItem(IDC_YS_LINES)) edit->SetFocus();
}

void CDlgYWQZ9Signal::OnKillfocusLines()
{
    CString text;
    GetDlgItemText(IDC_YS_LINES, text);
    // Brings the text into plain form without a report: "007" becomes "7" and a lone "-" becomes
    // "0".
    m_strVerticalLines.Format("%d", AfxAtoi(text));
    WriteEdit(IDC_YS_LINES, m_strVerticalLines);
}

void CDlgYWQZ9Signal::OnChangeDelay()
{
    if (!m_initialized) return;
    CString text;
    GetDlgItemText(IDC_YS_DELAY, text);
    const int samples = SamplesOf(AfxAtof(text));
    const double snapped = samples * m_samplePeriod;  // microseconds
    const double reach = m_maxSamples * m_samplePeriod;
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YS_DELAY_SPIN));
    if (snapped < -reach || snapped > reach) {
        CString box;
        box.Format("Horizontal delay must be within\n%8.4f to %8.4f [usec].", -reach, reach);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        ShowDelay();
        if (spin) spin->SetPos32(SamplesOf(m_horizontalDelay / 1e-6));
        return;
    }
    m_horizontalDelay = snapped * 1e-6;
    // While ShowDelay rewrites the text the value is only stored again, since it has been reported
    // before.
    if (!m_killFocusUpdate) ReportReal(WM_YWQZ9_HORIZONTAL_DELAY, 0, m_horizontalDelay);
    // When the spin itself caused the change it already stands at this position and is not moved
    // again.
    if (!m_spinUpdate && spin) spin->SetPos32(samples);
}

void CDlgYWQZ9Signal::OnKillfocusDelay()
{
    ShowDelay();
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YS_DELAY_SPIN))) {
        spin->SetPos32(SamplesOf(m_horizontalDelay / 1e-6));
    }
}

// Turns the spin's sample position into text and lets OnChangeDelay store and report it, so typing
// and spinning share one path. The lines spin sends the same message and is told apart by its
// window object.
void CDlgYWQZ9Signal::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YS_DELAY_SPIN));
    if (nSBCode == SB_ENDSCROLL || !spin || reinterpret_cast<CWnd*>(pScrollBar) != spin) return;
    CString text;
    text = FixedText(spin->GetPos32() * m_samplePeriod, 8, 4);
    m_spinUpdate = TRUE;
    SetDlgItemText(IDC_YS_DELAY, text);
    m_spinUpdate = FALSE;
}

void CDlgYWQZ9Signal::OnConfigureZoneplate()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    ReportEdit(WM_YWQZ9_SELECT_ZONEPLATE, 0, 0);
    // The selection is program-wide and another YWQZ9 window may have set it since: the dialog
    // works on this window's module.
    if (g_zoneplateType != doc->m_zoneplateIndex) {
        g_zoneplateType = doc->m_zoneplateIndex;
        g_zoneplateCustom = g_zoneplateType == 6 || g_zoneplateType == 7 ? 1 : 0;
    }
    g_ywqz9OutputMode = doc->m_mode;
    g_ywqz9FormatIndex = doc->m_format;
    g_ywqz9SampleStructure = doc->m_sampleStructure;
    // The dialog edits this copy, and only OK hands it to SendZoneplate. The change flags start
    // cleared, so one found set afterwards comes from this session.
    g_zoneplate = doc->m_zoneplate;
    g_zoneplate.saveSlot = 0;
    for (BOOL& changed : g_zoneplate.changed) changed = FALSE;
    CDlgYWQZ9Zoneplate dialog(doc, this);
    if (dialog.DoModal() == IDOK) doc->SendZoneplate(&g_zoneplate);
}

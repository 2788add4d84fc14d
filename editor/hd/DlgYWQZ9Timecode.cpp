/*
 * Runs two pages that load from the document and report the user's changes as messages. The
 * timecode page offers its sources and time fields according to whether a time of day is
 * available, and drop frame according to mode and format. The audio page works on its own copy of
 * the audio groups and shows one channel of one group at a time: the group and channel choice
 * loads the members, and Refresh writes them to the controls. On both pages m_initialized stays
 * down during loading, so the edit handlers ignore text written by code.
 */
#include "editor/hd/DlgYWQZ9Timecode.h"
#include "editor/controls/NumberText.h"

#include <cmath>

#include "editor/shell/ModuleForms.h"

// One value for the whole program, set whenever a timecode page loads. It decides which source
// entries exist, so OnSelchangeSource has to consult it before it reads a list position as a
// source number.
BOOL g_ywqz9TimeOfDayAvailable = FALSE;

// ---- Timecode --------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgYWQZ9Timecode, CModulePage)

BEGIN_MESSAGE_MAP(CDlgYWQZ9Timecode, CModulePage)
    ON_CBN_SELCHANGE(IDC_YT_SOURCE, &CDlgYWQZ9Timecode::OnSelchangeSource)
    ON_EN_CHANGE(IDC_YT_INITIAL, &CDlgYWQZ9Timecode::OnChangeInitialTime)
    ON_EN_CHANGE(IDC_YT_OFFSET, &CDlgYWQZ9Timecode::OnChangeOffset)
    ON_BN_CLICKED(IDC_YT_SET, &CDlgYWQZ9Timecode::OnSet)
    ON_BN_CLICKED(IDC_YT_LTC_ON, &CDlgYWQZ9Timecode::OnLtcOn)
    ON_BN_CLICKED(IDC_YT_LTC_OFF, &CDlgYWQZ9Timecode::OnLtcOff)
    ON_BN_CLICKED(IDC_YT_VITC_ON, &CDlgYWQZ9Timecode::OnVitcOn)
    ON_BN_CLICKED(IDC_YT_VITC_OFF, &CDlgYWQZ9Timecode::OnVitcOff)
    ON_BN_CLICKED(IDC_YT_DROP_ON, &CDlgYWQZ9Timecode::OnDropOn)
    ON_BN_CLICKED(IDC_YT_DROP_OFF, &CDlgYWQZ9Timecode::OnDropOff)
    ON_MESSAGE(WM_YWQZ9_FORMAT, &CDlgYWQZ9Timecode::OnFormatChanged)
END_MESSAGE_MAP()

CDlgYWQZ9Timecode::CDlgYWQZ9Timecode() : CYWQZ9KeyedPage(IDD_YWQZ9_TIMECODE) {}

void CDlgYWQZ9Timecode::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_YT_OFFSET, m_offset);
    DDX_Control(pDX, IDC_YT_INITIAL, m_initialTime);
}

BOOL CDlgYWQZ9Timecode::OnInitDialog()
{
    // The base call runs the data exchange that attaches the two time fields, so it has to come
    // before LoadFromDocument sets their times.
    CDialog::OnInitDialog();
    LoadFromDocument();
    UpdateDropFrame();
    m_initialized = TRUE;
    return TRUE;
}

void CDlgYWQZ9Timecode::LoadFromDocument()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    g_ywqz9TimeOfDayAvailable = doc->m_nav9Present ? TRUE : FALSE;
    if (auto* source = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YT_SOURCE))) {
        source->ResetContent();
        BOOL stored = TRUE;
        if (g_ywqz9TimeOfDayAvailable) stored = source->AddString("Time of Day") >= 0;
        stored = stored && source->AddString("Program Time") >= 0;
        if (!stored) {
            AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
            return;
        }
        // The positions shift with the number of entries. With a time of day, 0 is "Time of Day"
        // and 1 "Program Time"; without it "Program Time" is the only entry and stands at 0,
        // whatever source the document holds.
        source->SetCurSel(g_ywqz9TimeOfDayAvailable ? (doc->m_timecodeSource == 0 ? 0 : 1) : 0);
    }
    // Just one of the two time fields is usable: the offset when a time of day is available, the
    // initial time when it is not.
    for (int id : {IDC_YT_INITIAL_GROUP, IDC_YT_INITIAL}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!g_ywqz9TimeOfDayAvailable);
    }
    for (int id : {IDC_YT_OFFSET_LABEL, IDC_YT_OFFSET}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(g_ywqz9TimeOfDayAvailable);
    }
    m_offset.SetTime(doc->m_timecodeOffset);
    m_initialTime.SetTime(doc->m_timecodeInit);
    CheckRadioButton(IDC_YT_LTC_ON, IDC_YT_LTC_OFF, doc->m_ltcEnable == 1 ? IDC_YT_LTC_ON : IDC_YT_LTC_OFF);
    CheckRadioButton(IDC_YT_VITC_ON, IDC_YT_VITC_OFF, doc->m_atcVitcEnable == 1 ? IDC_YT_VITC_ON : IDC_YT_VITC_OFF);
    CheckRadioButton(IDC_YT_DROP_ON, IDC_YT_DROP_OFF, doc->m_dropFrame == 1 ? IDC_YT_DROP_ON : IDC_YT_DROP_OFF);
}

// The format numbers are positions in the format list of the given mode, so the same number can
// mean something else in another mode. Mode 2 with format 14 gives TRUE, mode 7 with format 14
// gives FALSE, and mode 0 has no such format at all.
BOOL CDlgYWQZ9Timecode::DropFrameFormat(int mode, int format)
{
    switch (mode) {
    case 1:
    case 3:
    case 8: return format == 1 || format == 6;
    case 2:
    case 5: return format == 1 || format == 9 || format == 10 || format == 14;
    case 4:
    case 6: return format == 3 || format == 8;
    case 7: return format == 1 || format == 9 || format == 10;
    default: return FALSE;
    }
}

// Reads mode and format from the document, which has to hold the new values before OnFormatChanged
// runs. The controls are only greyed; the chosen drop-frame setting stays as it is.
void CDlgYWQZ9Timecode::UpdateDropFrame()
{
    CYWQZ9Doc* doc = Document();
    const BOOL enable = doc && DropFrameFormat(doc->m_mode, doc->m_format);
    for (int id : {IDC_YT_DROP_GROUP, IDC_YT_DROP_ON, IDC_YT_DROP_OFF}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

LRESULT CDlgYWQZ9Timecode::OnFormatChanged(WPARAM, LPARAM)
{
    UpdateDropFrame();
    return 0;
}

void CDlgYWQZ9Timecode::OnSelchangeSource()
{
    auto* source = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YT_SOURCE));
    if (!source) return;
    // Without a time of day, program time is the only source.
    ReportEdit(WM_YWQZ9_TIMECODE_SOURCE, g_ywqz9TimeOfDayAvailable ? static_cast<WPARAM>(source->GetCurSel()) : 1, 0);
}

void CDlgYWQZ9Timecode::OnChangeInitialTime()
{
    // Only a change that the field itself marks as modified counts. The mark is cleared before the
    // report, so one edit is not sent twice.
    if (!m_initialized || !m_initialTime.m_bModified) return;
    CString text;
    // Numbers below ten are padded with a blank, not a zero: 1 h 5 min 30 s becomes " 1, 5,30".
    text.Format("%2d,%2d,%2d", m_initialTime.m_hours, m_initialTime.m_minutes, m_initialTime.m_seconds);
    m_initialTime.m_bModified = FALSE;
    ReportText(WM_YWQZ9_TIMECODE_INIT, 0, text);
}

void CDlgYWQZ9Timecode::OnChangeOffset()
{
    if (!m_initialized || !m_offset.m_bModified) return;
    CString text;
    // Same form as the initial time with the frames as a fourth number, for example " 1, 5,30,12".
    text.Format("%2d,%2d,%2d,%2d", m_offset.m_hours, m_offset.m_minutes, m_offset.m_seconds, m_offset.m_frames);
    m_offset.m_bModified = FALSE;
    ReportText(WM_YWQZ9_TIMECODE_OFFSET, 0, text);
}

// ---- Embedded Audio --------------------------------------------------------------------------
namespace {
// The position in either list is the index into m_groups, so link B starts at index 4.
const char* const kGroups4[] = {"Group 1", "Group 2", "Group 3", "Group 4"};
const char* const kGroups8[] = {"Group 1 - Link A", "Group 2 - Link A", "Group 3 - Link A", "Group 4 - Link A",
                                "Group 1 - Link B", "Group 2 - Link B", "Group 3 - Link B", "Group 4 - Link B"};
constexpr int kAmplitudeMin = -60;
constexpr int kAmplitudeMax = 0;
constexpr double kFrequencyMin = 10.0;
constexpr double kFrequencyMax = 20000.0;
constexpr int kOriginLength = 4;

// A frequency as the edit shows it: "%5.1f" Hz.
CString FrequencyText(double hz)
{
    return FixedText(hz, 5, 1);
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgYWQZ9Audio, CModulePage)

BEGIN_MESSAGE_MAP(CDlgYWQZ9Audio, CModulePage)
    ON_CBN_SELCHANGE(IDC_YE_GROUP, &CDlgYWQZ9Audio::OnSelchangeGroup)
    ON_BN_CLICKED(IDC_YE_ENABLE, &CDlgYWQZ9Audio::OnEnable)
    ON_BN_CLICKED(IDC_YE_DISABLE, &CDlgYWQZ9Audio::OnDisable)
    ON_CBN_SELCHANGE(IDC_YE_SAMPLING, &CDlgYWQZ9Audio::OnSelchangeSampling)
    ON_BN_CLICKED(IDC_YE_CHANNEL1, &CDlgYWQZ9Audio::OnChannel)
    ON_BN_CLICKED(IDC_YE_CHANNEL1 + 1, &CDlgYWQZ9Audio::OnChannel)
    ON_BN_CLICKED(IDC_YE_CHANNEL1 + 2, &CDlgYWQZ9Audio::OnChannel)
    ON_BN_CLICKED(IDC_YE_CHANNEL1 + 3, &CDlgYWQZ9Audio::OnChannel)
    ON_EN_CHANGE(IDC_YE_FREQUENCY, &CDlgYWQZ9Audio::OnChangeFrequency)
    ON_EN_KILLFOCUS(IDC_YE_FREQUENCY, &CDlgYWQZ9Audio::OnKillfocusFrequency)
    ON_EN_CHANGE(IDC_YE_AMPLITUDE, &CDlgYWQZ9Audio::OnChangeAmplitude)
    ON_EN_KILLFOCUS(IDC_YE_AMPLITUDE, &CDlgYWQZ9Audio::OnKillfocusAmplitude)
    ON_WM_VSCROLL()
    ON_CBN_SELCHANGE(IDC_YE_CLICK, &CDlgYWQZ9Audio::OnSelchangeClick)
    ON_CBN_SELCHANGE(IDC_YE_MODE, &CDlgYWQZ9Audio::OnSelchangeMode)
    ON_EN_CHANGE(IDC_YE_ORIGIN, &CDlgYWQZ9Audio::OnChangeOrigin)
    ON_MESSAGE(WM_YWQZ9_MODE, &CDlgYWQZ9Audio::OnModeChanged)
END_MESSAGE_MAP()

CDlgYWQZ9Audio::CDlgYWQZ9Audio() : CModulePageOf<CYWQZ9Doc>(IDD_YWQZ9_AUDIO) {}

// Kept apart from the full exchange so that OnInitDialog can attach the two controls before the
// other members hold values. Running it again with each exchange does no harm, since DDX_Control
// attaches only an object that has no window yet.
void CDlgYWQZ9Audio::BindFrequencyControls(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_YE_FREQUENCY_SPIN, m_frequencySpin);
    DDX_Control(pDX, IDC_YE_FREQUENCY, m_frequencyEdit);
}

// Amplitude and frequency are missing here on purpose of the data flow: WriteAmplitude and
// WriteFrequency put them into their edits, and the change handlers read them back.
void CDlgYWQZ9Audio::DoDataExchange(CDataExchange* pDX)
{
    BindFrequencyControls(pDX);
    DDX_Radio(pDX, IDC_YE_ENABLE, m_groupStatus);
    DDX_CBIndex(pDX, IDC_YE_SAMPLING, m_sampling);
    DDX_Radio(pDX, IDC_YE_CHANNEL1, m_channel);
    DDX_CBIndex(pDX, IDC_YE_CLICK, m_click);
    DDX_CBIndex(pDX, IDC_YE_GROUP, m_group);
    DDX_CBIndex(pDX, IDC_YE_MODE, m_mode);
    DDX_Text(pDX, IDC_YE_ORIGIN, m_strOrigin);
}

BOOL CDlgYWQZ9Audio::OnInitDialog()
{
    // Only the binding now: Refresh below writes every control once the members are loaded.
    CDataExchange bind(this, FALSE);
    BindFrequencyControls(&bind);
    if (CYWQZ9Doc* doc = Document()) {
        // From here on the page shows and edits this copy; changes leave it only through the
        // report calls in the handlers.
        for (int g = 0; g < kYWQZ9AudioGroups; ++g) m_groups[g] = doc->m_audio[g];
    }
    m_group = 0;
    ShowGroup();
    FillGroupList();
    SetupSpins();
    Refresh();
    m_initialized = TRUE;
    return TRUE;
}

// Modes 0 to 4 have four groups, the others eight. A caller has to run ShowGroup afterwards when
// the page is already in use, because the selected group may have changed.
void CDlgYWQZ9Audio::FillGroupList()
{
    CYWQZ9Doc* doc = Document();
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YE_GROUP));
    if (!doc || !list) return;
    list->ResetContent();
    const BOOL four = doc->m_mode >= 0 && doc->m_mode <= 4;
    const char* const* items = four ? kGroups4 : kGroups8;
    const int count = four ? 4 : 8;
    BOOL stored = TRUE;
    for (int i = 0; stored && i < count; ++i) stored = list->AddString(items[i]) >= 0;
    if (!stored) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return;
    }
    // With four entries the selection goes back to the first group; an index such as 6, valid in
    // the longer list, would have no entry here. With eight entries any former index stays valid.
    if (four) m_group = 0;
    list->SetCurSel(m_group);
}

// Loads the members for the selected group and its current channel. Sampling, status, origin,
// click and mode reach their controls only with the Refresh that the callers run next.
void CDlgYWQZ9Audio::ShowGroup()
{
    const YWQZ9AudioGroup& group = m_groups[m_group];
    // The radio pair counts from "Enable", so the values are reversed: state 1 is button 0, any
    // other state is button 1.
    m_groupStatus = group.state == 1 ? 0 : 1;
    m_sampling = group.sampling;
    EnableControls({IDC_YE_SAMPLING, IDC_YE_SAMPLING_LABEL}, group.state == 1);
    ShowChannel();
}

// Writes the stored value into edit and spin, which also makes it the way back after a rejected
// input. The lowered flag keeps OnChangeAmplitude from treating the text as typed.
void CDlgYWQZ9Audio::WriteAmplitude()
{
    CString text;
    text.Format("%d", Current().amplitude);
    const BOOL ready = m_initialized;
    m_initialized = FALSE;
    SetDlgItemText(IDC_YE_AMPLITUDE, text);
    m_initialized = ready;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YE_AMPLITUDE_SPIN))) spin->SetPos32(Current().amplitude);
}

void CDlgYWQZ9Audio::WriteFrequency()
{
    CString text;
    text = FrequencyText(Current().frequency);
    const BOOL ready = m_initialized;
    m_initialized = FALSE;
    SetDlgItemText(IDC_YE_FREQUENCY, text);
    m_initialized = ready;
}

// A group that is not enabled still shows its channel values, but greyed, including the channel
// buttons.
void CDlgYWQZ9Audio::ShowChannel()
{
    const BOOL on = m_groups[m_group].state == 1;
    EnableControls({IDC_YE_CHANNEL1 + 1, IDC_YE_CHANNEL1 + 2, IDC_YE_CHANNEL1 + 3}, on);
    const YWQZ9AudioChannel& channel = Current();
    WriteAmplitude();
    WriteFrequency();
    m_strOrigin = channel.origin;
    m_click = channel.click;
    m_mode = channel.mode;
    EnableControls({IDC_YE_AMPLITUDE, IDC_YE_AMPLITUDE_LABEL, IDC_YE_AMPLITUDE_UNIT, IDC_YE_AMPLITUDE_SPIN,
                    IDC_YE_FREQUENCY, IDC_YE_FREQUENCY_LABEL, IDC_YE_FREQUENCY_UNIT, IDC_YE_FREQUENCY_SPIN,
                    IDC_YE_CLICK, IDC_YE_CLICK_LABEL, IDC_YE_MODE, IDC_YE_MODE_LABEL, IDC_YE_ORIGIN,
                    IDC_YE_ORIGIN_LABEL, IDC_YE_CHANNEL_GROUP, IDC_YE_CHANNEL1},
                   on);
}

void CDlgYWQZ9Audio::SetupSpins()
{
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YE_AMPLITUDE_SPIN))) {
        spin->SetRange32(kAmplitudeMin, kAmplitudeMax);
        spin->SetPos32(Current().amplitude);
    }
    // Any text these spin calls put into the buddy edit must not count as typing. WriteFrequency
    // comes last, so the edit ends up with the stored value in the page's own format.
    const BOOL ready = m_initialized;
    m_initialized = FALSE;
    m_frequencySpin.SetBuddy(&m_frequencyEdit);
    m_frequencySpin.SetRange(static_cast<float>(kFrequencyMin), static_cast<float>(kFrequencyMax));
    m_frequencySpin.SetPos(static_cast<float>(Current().frequency));
    m_frequencySpin.SetDelta(0.5f);
    m_initialized = ready;
    WriteFrequency();
    DeclareFieldExtremes(*this, IDC_YE_AMPLITUDE, IntText(kAmplitudeMin), IntText(kAmplitudeMax));
    DeclareFieldExtremes(*this, IDC_YE_FREQUENCY, FrequencyText(kFrequencyMin), FrequencyText(kFrequencyMax));
}

void CDlgYWQZ9Audio::Refresh()
{
    // The edits' texts written here are the page's own, not the user's.
    const BOOL ready = m_initialized;
    m_initialized = FALSE;
    UpdateData(FALSE);
    m_initialized = ready;
}

LRESULT CDlgYWQZ9Audio::OnModeChanged(WPARAM, LPARAM)
{
    // Fetches the selected group while the old list still stands; FillGroupList empties the list
    // and then selects from m_group.
    UpdateData(TRUE);
    FillGroupList();
    // The list may have named another group: its values are the ones shown.
    ShowGroup();
    Refresh();
    return 0;
}

// The exchange is needed for m_group alone. The other members still carry the former group's
// control values at that point, and ShowGroup replaces them before Refresh writes them out.
void CDlgYWQZ9Audio::OnSelchangeGroup()
{
    UpdateData(TRUE);
    ShowGroup();
    Refresh();
}

// All four channel buttons end here; the exchange puts the pressed one into m_channel, and the new
// channel's values are then loaded and shown.
void CDlgYWQZ9Audio::OnChannel()
{
    UpdateData(TRUE);
    ShowChannel();
    Refresh();
}

void CDlgYWQZ9Audio::OnEnable()
{
    UpdateData(TRUE);
    // The state has to change before ShowGroup, which enables or greys the channel controls by it.
    m_groups[m_group].state = 1;
    ShowGroup();
    ReportEdit(WM_YWQZ9_AUDIO_STATE, static_cast<WPARAM>(m_group), 1);
    Refresh();
}

void CDlgYWQZ9Audio::OnDisable()
{
    UpdateData(TRUE);
    m_groups[m_group].state = 0;
    ShowGroup();
    ReportEdit(WM_YWQZ9_AUDIO_STATE, static_cast<WPARAM>(m_group), 0);
    Refresh();
}

void CDlgYWQZ9Audio::OnSelchangeSampling()
{
    UpdateData(TRUE);
    // Sampling belongs to the whole group, so it is reported with the group index, while channel
    // settings are reported with Address().
    m_groups[m_group].sampling = m_sampling;
    ReportEdit(WM_YWQZ9_AUDIO_SAMPLING, static_cast<WPARAM>(m_group), m_sampling);
    Refresh();
}

void CDlgYWQZ9Audio::OnSelchangeClick()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YE_CLICK));
    if (!list || list->GetCurSel() < 0) return;
    CString text;
    list->GetLBText(list->GetCurSel(), text);
    m_click = list->GetCurSel();
    // The number written in the entry is stored and reported, not its position. ShowChannel later
    // uses the stored number as a position, so entry n has to read n.
    Current().click = AfxAtoi(text);
    ReportEdit(WM_YWQZ9_AUDIO_CLICK, Address(), Current().click);
}

void CDlgYWQZ9Audio::OnSelchangeMode()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YE_MODE));
    if (!list) return;
    m_mode = list->GetCurSel();
    Current().mode = m_mode;
    ReportEdit(WM_YWQZ9_AUDIO_MODE, Address(), m_mode);
}

void CDlgYWQZ9Audio::OnChangeAmplitude()
{
    if (!m_initialized) return;
    CString text;
    GetDlgItemText(IDC_YE_AMPLITUDE, text);
    if (text.IsEmpty()) {
        // Written with the handler active on purpose of the flow: the change runs this method
        // again with "0", which stores and reports it. The caret then goes behind the zero.
        SetDlgItemText(IDC_YE_AMPLITUDE, "0");
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_YE_AMPLITUDE))) edit->SetSel(1, 1);
        return;
    }
    auto plausible = [](char c) { return c >= '-' && c <= '9' && c != '/'; };
    if (!plausible(text[0]) || !plausible(text[text.GetLength() - 1])) {
        WriteAmplitude();
        return;
    }
    const double x = AfxAtof(text);
    // Rounds to whole dB with halves away from zero: -6.5 becomes -7 and -6.4 becomes -6. The
    // typed text stays until the edit loses the focus.
    const int value = static_cast<int>(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5));
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YE_AMPLITUDE_SPIN));
    if (value < kAmplitudeMin || value > kAmplitudeMax) {
        CString box;
        box.Format("Amplitude must be within\n%d to %d dBFS.", kAmplitudeMin, kAmplitudeMax);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        WriteAmplitude();
        return;
    }
    Current().amplitude = value;
    if (!m_amplitudeKillFocus) ReportEdit(WM_YWQZ9_AUDIO_AMPLITUDE, Address(), value);
    // Typing moves the spin along; a change that came from the spin does not set its position a
    // second time.
    if (!m_amplitudeSpinUpdate && spin) spin->SetPos32(value);
}

void CDlgYWQZ9Audio::OnKillfocusAmplitude()
{
    if (!m_initialized) return;
    m_amplitudeKillFocus = TRUE;
    WriteAmplitude();
    m_amplitudeKillFocus = FALSE;
}

// Values below 10 Hz are passed over silently and the last accepted one stays. Typing 25000
// ignores 2, reports 25, 250 and 2500, then warns and restores 2500.0.
void CDlgYWQZ9Audio::OnChangeFrequency()
{
    if (!m_initialized) return;
    CString text;
    GetDlgItemText(IDC_YE_FREQUENCY, text);
    const double hz = AfxAtof(text);
    if (hz < kFrequencyMin) return;  // the user may still be typing
    if (hz > kFrequencyMax) {
        CString box;
        box.Format("Frequency must be within\n%2.1f to %5.1f Hz.", kFrequencyMin, kFrequencyMax);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        WriteFrequency();
        return;
    }
    Current().frequency = hz;
    m_frequencyValue = hz;
    if (!m_frequencyKillFocus) ReportReal(WM_YWQZ9_AUDIO_FREQUENCY, Address(), m_frequencyValue);
}

void CDlgYWQZ9Audio::OnKillfocusFrequency()
{
    if (!m_initialized) return;
    m_frequencyKillFocus = TRUE;
    // Replaces an unfinished entry, such as 5, with the last accepted frequency.
    WriteFrequency();
    m_frequencyKillFocus = FALSE;
}

void CDlgYWQZ9Audio::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // The flag passed along is the one OnChangeAmplitude tests before it moves the spin.
    WriteSpinPosition(nSBCode, pScrollBar, IDC_YE_AMPLITUDE_SPIN, IDC_YE_AMPLITUDE, m_amplitudeSpinUpdate);
}

void CDlgYWQZ9Audio::OnChangeOrigin()
{
    if (!m_initialized) return;
    CString text;
    GetDlgItemText(IDC_YE_ORIGIN, text);
    if (text.GetLength() > kOriginLength) {
        // The shortened text raises a new change and is checked and reported in that nested pass,
        // so this one ends here.
        SetDlgItemText(IDC_YE_ORIGIN, text.Left(kOriginLength));
        return;
    }
    // An empty field is left alone without a report, so the stored origin remains while the user
    // retypes it.
    if (text.IsEmpty()) return;
    auto printable = [](char c) { return c >= 32 && c <= 126; };
    // The text is reported between double quotes, and a quote inside it would break that form.
    const BOOL quotes = text.Find('"') >= 0 || text.Find('\'') >= 0;
    if (quotes || !printable(text[0]) || !printable(text[text.GetLength() - 1])) {
        if (quotes) AfxMessageBox("Can not enter \" and ' character", MB_OK | MB_ICONWARNING);
        m_strOrigin = Current().origin;
        const BOOL ready = m_initialized;
        m_initialized = FALSE;
        SetDlgItemText(IDC_YE_ORIGIN, m_strOrigin);
        m_initialized = ready;
        return;
    }
    m_strOrigin = text;
    // The page's copy is updated along with the report, so the new origin is still there after
    // switching to another channel and back.
    CopyCommandText(Current().origin, kYWQZ9OriginSize, text);
    ReportText(WM_YWQZ9_AUDIO_ORIGIN, Address(), CString("\"") + text + "\"");
}

/*
 * Edits the embedded audio settings of one output, group by group and channel by channel, and
 * builds the dialog template for it. The page works on its own copy, m_audio, loaded from the
 * document. A handler pulls the controls into members with UpdateData(TRUE), changes the current
 * group or channel, passes the change to ReportEdit and writes the members back with
 * UpdateData(FALSE). The amplitude field stands outside that exchange: it is handled on every text
 * change, and the flags m_ready, m_showingChannel, m_leavingField and m_spinMoved tell the user's
 * edits from the page's own writes.
 */
#include "editor/digital/DigitalAudioPage.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/digital/DigitalForms.h"
#include "editor/controls/NumberText.h"
#include "editor/shell/DecimalSteps.h"
#include "editor/shell/ModuleForms.h"

namespace {
// These bounds serve the spin's range, the check of typed text and the warning's wording alike.
constexpr int kAmplitudeMin = -60;
constexpr int kAmplitudeMax = 0;

// The tones in list order, as the page shows them: the value sent is read back from the text,
// so every tone is written out in Hz.
const char* const kFrequencyItems[] = {
    "Inactive", "Silence", "50 Hz",   "100 Hz",  "150 Hz",   "200 Hz",   "250 Hz",   "300 Hz",
    "400 Hz",   "500 Hz",  "600 Hz",  "750 Hz",  "800 Hz",   "1000 Hz",  "1200 Hz",  "1500 Hz",
    "1600 Hz",  "2000 Hz", "2400 Hz", "3000 Hz", "3200 Hz",  "4000 Hz",  "4800 Hz",  "5000 Hz",
    "6000 Hz",  "8000 Hz", "9600 Hz", "10000 Hz", "12000 Hz", "15000 Hz", "16000 Hz", "20000 Hz",
};
// The position of an item equals its number of seconds. OnSelchangeClick stores the seconds and
// ShowChannel uses them as the list index, so an item such as "10 Sec" at position 5 would break
// the display.
const char* const kClickItems[] = {"Off", "1 Sec", "2 Sec", "3 Sec", "4 Sec"};
const char* const kEmphasisItems[] = {"No Emphasis", "CD", "CCITT"};
const char* const kSamplingItems[] = {"Frame", "Frame without Frame #", "Asynchronus"};

// What can be used only while the current group is enabled.
const std::initializer_list<int> kGroupSettingIds = {IDC_EA_EMPHASIS,      IDC_EA_SAMPLING,       IDC_EA_BITS_20,
                                                     IDC_EA_BITS_24,       IDC_EA_EMPHASIS_LABEL, IDC_EA_SAMPLING_LABEL,
                                                     IDC_EA_BITS_LABEL};
// Only channel 1's button is here. Buttons 2 to 4 also depend on the link, so ShowChannel switches
// them separately through kChannels234.
const std::initializer_list<int> kChannelIds = {IDC_EA_AMPLITUDE,  IDC_EA_AMPLITUDE_SPIN, IDC_EA_FREQUENCY,
                                                IDC_EA_CLICK,      IDC_EA_CHANNEL_BOX,    IDC_EA_CHANNEL1,
                                                IDC_EA_LINK,       IDC_EA_FREQ_LABEL,     IDC_EA_AMPL_LABEL,
                                                IDC_EA_DBFS,       IDC_EA_CLICK_LABEL};
// These follow the output's format rather than the status of the current group.
const std::initializer_list<int> kGroups234 = {IDC_EA_GROUP1 + 1, IDC_EA_GROUP1 + 2, IDC_EA_GROUP1 + 3};
const std::initializer_list<int> kChannels234 = {IDC_EA_CHANNEL1 + 1, IDC_EA_CHANNEL1 + 2, IDC_EA_CHANNEL1 + 3};

// The leading integer of a list item's text; 0 for a text without one ("Off").
int LeadingNumber(const char* text)
{
    return text ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0;
}

CString ItemText(CWnd* page, int listId, int index)
{
    // The text stays empty when the list does not exist or the index lies outside it;
    // OnLinkToChannel1 relies on that to recognise a tone the list does not have.
    CString text;
    auto* list = dynamic_cast<CComboBox*>(page->GetDlgItem(listId));
    if (list && index >= 0 && index < list->GetCount()) list->GetLBText(index, text);
    return text;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDigitalAudioPage, CModulePage)

BEGIN_MESSAGE_MAP(CDigitalAudioPage, CModulePage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_EA_GROUP1, IDC_EA_GROUP1 + 3, &CDigitalAudioPage::OnGroup)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_EA_CHANNEL1, IDC_EA_CHANNEL1 + 3, &CDigitalAudioPage::OnChannel)
    ON_BN_CLICKED(IDC_EA_ENABLE, &CDigitalAudioPage::OnStatusEnable)
    ON_BN_CLICKED(IDC_EA_DISABLE, &CDigitalAudioPage::OnStatusDisable)
    ON_BN_CLICKED(IDC_EA_BITS_20, &CDigitalAudioPage::OnResolution20)
    ON_BN_CLICKED(IDC_EA_BITS_24, &CDigitalAudioPage::OnResolution24)
    ON_CBN_SELCHANGE(IDC_EA_EMPHASIS, &CDigitalAudioPage::OnSelchangeEmphasis)
    ON_CBN_SELCHANGE(IDC_EA_SAMPLING, &CDigitalAudioPage::OnSelchangeSampling)
    ON_CBN_SELCHANGE(IDC_EA_FREQUENCY, &CDigitalAudioPage::OnSelchangeFrequency)
    ON_CBN_SELCHANGE(IDC_EA_CLICK, &CDigitalAudioPage::OnSelchangeClick)
    ON_BN_CLICKED(IDC_EA_LINK, &CDigitalAudioPage::OnLinkToChannel1)
    ON_EN_UPDATE(IDC_EA_AMPLITUDE, &CDigitalAudioPage::OnUpdateAmplitude)
    ON_EN_KILLFOCUS(IDC_EA_AMPLITUDE, &CDigitalAudioPage::OnKillfocusAmplitude)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CDigitalAudioPage::FrequencyOfItem(const char* text)
{
    const CString item = text ? text : "";
    // Both words would come out of LeadingNumber as 0, so "Inactive" is caught first and gets -1,
    // which keeps it apart from "Silence". "1200 Hz" gives 1200.
    if (item == "Inactive") return -1;
    if (item == "Silence") return 0;
    return LeadingNumber(text);
}

void CDigitalAudioPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_EA_GROUP1, m_group);
    // The radio index runs opposite to the stored status: index 0 is Enable, while an enabled
    // group has status 1. ShowGroup does the conversion.
    DDX_Radio(pDX, IDC_EA_ENABLE, m_status);
    DDX_CBIndex(pDX, IDC_EA_EMPHASIS, m_emphasis);
    DDX_CBIndex(pDX, IDC_EA_SAMPLING, m_sampling);
    DDX_Radio(pDX, IDC_EA_BITS_20, m_resolution);
    DDX_Radio(pDX, IDC_EA_CHANNEL1, m_channel);
    DDX_CBIndex(pDX, IDC_EA_FREQUENCY, m_frequency);
    DDX_CBIndex(pDX, IDC_EA_CLICK, m_click);
}

// Which message number matters depends on m_secondSet, so it is compared here and not in the
// message map. Zero is excluded because a number left at 0 would match WM_NULL.
LRESULT CDigitalAudioPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The JQB9 view tells the page when its output's format changes (the message that reported
    // the format: output 1's format, or the black output's standard).
    if (!m_hd && message != 0 && message == (m_secondSet ? m_messages.out2Standard : m_messages.format))
        return OnFormatChanged(wParam, lParam);
    return CDigitalPage::WindowProc(message, wParam, lParam);
}

BOOL CDigitalAudioPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The copy must be loaded before ShowGroup reads it. m_ready is set last, so OnUpdateAmplitude
    // ignores the texts written during this setup.
    LoadAudioBlock();
    ShowGroup();
    InitAmplitudeSpin();
    UpdateData(FALSE);
    m_ready = TRUE;
    return TRUE;
}

void CDigitalAudioPage::LoadAudioBlock()
{
    const CDigitalGeneratorDoc* doc = Document();
    if (!doc) return;
    // Set 0 and set 1 take their format from different document members, which is why the test for
    // groups 2 to 4 below has two forms. Without a document the page keeps the values it already
    // has.
    const int set = m_secondSet ? 1 : 0;
    for (int g = 0; g < kAudioGroups; ++g) m_audio[g] = doc->m_audio[set][g];
    // "525-143" carries one group only.
    if (!m_hd) m_groups234Available = set == 0 ? doc->m_activeSignal.m_formatCode != 0 : doc->m_out2Standard != 0;
}

void CDigitalAudioPage::ShowGroup()
{
    const EmbeddedAudioGroup& group = Group();
    const BOOL enabled = group.status == 1;
    m_status = enabled ? 0 : 1;
    m_emphasis = group.preEmphasis;
    m_sampling = group.sampling;
    // Any depth other than 20 is shown as 24 bits.
    m_resolution = group.bits == 20 ? 0 : 1;
    EnableControls(kGroupSettingIds, enabled);
    // Fills the channel members too, so a caller of ShowGroup needs just one UpdateData(FALSE)
    // afterwards to bring everything to the screen.
    ShowChannel();
    EnableControls(kGroups234, m_groups234Available);
}

void CDigitalAudioPage::ShowChannel()
{
    const BOOL enabled = Group().status == 1;
    // The link is kept per group. While it is set, channel 1 is forced to be the current one, so
    // later edits start from it and EditChannel can spread them.
    if (m_linkToChannel1[m_group]) {
        CheckDlgButton(IDC_EA_LINK, BST_CHECKED);
        m_channel = 0;
        EnableControls(kChannels234, FALSE);
    } else {
        CheckDlgButton(IDC_EA_LINK, BST_UNCHECKED);
        EnableControls(kChannels234, enabled);
    }
    const EmbeddedAudioChannel& channel = Channel();
    // The amplitude goes to its field at once because DoDataExchange does not carry it. Frequency
    // and click are only placed in members here and appear with the caller's UpdateData(FALSE).
    WriteAmplitude(channel.amplitude);
    m_frequency = channel.frequency;
    m_click = channel.click;
    EnableControls(kChannelIds, enabled);
}

void CDigitalAudioPage::WriteAmplitude(int value)
{
    CString text;
    text.Format("%d", value);
    // SetDlgItemText sends EN_UPDATE before it returns. The flag makes OnUpdateAmplitude treat the
    // text as display only; without it, merely choosing another channel would be reported as an
    // edit.
    m_showingChannel = TRUE;
    SetDlgItemText(IDC_EA_AMPLITUDE, text);
    m_showingChannel = FALSE;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_EA_AMPLITUDE_SPIN))) spin->SetPos32(value);
}

void CDigitalAudioPage::InitAmplitudeSpin()
{
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_EA_AMPLITUDE_SPIN))) {
        // The range comes before the position, because an up-down control holds a position to the
        // range in force. ShowGroup has already set the position, but under the control's default
        // range, so it is set again here.
        spin->SetRange32(kAmplitudeMin, kAmplitudeMax);
        spin->SetPos32(Channel().amplitude);
    }
    DeclareFieldExtremes(*this, IDC_EA_AMPLITUDE, IntText(kAmplitudeMin), IntText(kAmplitudeMax));
}

void CDigitalAudioPage::OnGroup(UINT)
{
    // Reads the newly chosen group, but the other members still describe the group just left.
    // ShowGroup has to replace them before they are written back.
    UpdateData(TRUE);
    ShowGroup();
    UpdateData(FALSE);
}

void CDigitalAudioPage::OnChannel(UINT)
{
    UpdateData(TRUE);
    ShowChannel();
    UpdateData(FALSE);
}

void CDigitalAudioPage::SetGroupStatus(int status)
{
    // This also reads m_group back from the radio buttons, so a caller that sets m_group in code
    // must write it to the screen first, as OnFormatChanged does.
    UpdateData(TRUE);
    Group().status = status;
    ShowGroup();
    ReportEdit(Message(m_messages.audioStatus), static_cast<WPARAM>(m_group), status);
    UpdateData(FALSE);
}

void CDigitalAudioPage::SetResolution(int bits)
{
    UpdateData(TRUE);
    Group().bits = bits;
    ReportEdit(Message(m_messages.audioBits), static_cast<WPARAM>(m_group), bits);
    UpdateData(FALSE);
}

void CDigitalAudioPage::OnSelchangeEmphasis()
{
    UpdateData(TRUE);
    // The index is -1 when the list has no selection; nothing is stored or reported then.
    if (m_emphasis < 0) return;
    Group().preEmphasis = m_emphasis;
    ReportEdit(Message(m_messages.audioEmphasis), static_cast<WPARAM>(m_group), m_emphasis);
    UpdateData(FALSE);
}

void CDigitalAudioPage::OnSelchangeSampling()
{
    UpdateData(TRUE);
    if (m_sampling < 0) return;
    Group().sampling = m_sampling;
    ReportEdit(Message(m_messages.audioSampling), static_cast<WPARAM>(m_group), m_sampling);
    UpdateData(FALSE);
}

// Stores the change through apply and reports value for the current channel, then repeats both for
// channels 2 to 4 if channel 1 is current and linked. The two are passed separately because the
// stored form can differ from the reported one, as a tone's list index does from its frequency.
template <class Apply>
void CDigitalAudioPage::EditChannel(UINT message, int value, Apply apply)
{
    apply(Channel());
    ReportEdit(message, ChannelAddress(m_channel), value);
    if (m_channel != 0 || !m_linkToChannel1[m_group]) return;
    for (int c = 1; c < kAudioGroupChannels; ++c) {
        apply(Group().channels[c]);
        ReportEdit(message, ChannelAddress(c), value);
    }
}

void CDigitalAudioPage::OnSelchangeFrequency()
{
    UpdateData(TRUE);
    if (m_frequency < 0) return;
    // The list index is stored and the frequency is reported: "1000 Hz" is item 13, so 13 goes
    // into the channel and 1000 into the message. Reordering kFrequencyItems changes what stored
    // indexes mean.
    const int index = m_frequency;
    const int hz = FrequencyOfItem(ItemText(this, IDC_EA_FREQUENCY, index));
    EditChannel(Message(m_messages.audioFrequency), hz, [index](EmbeddedAudioChannel& c) { c.frequency = index; });
    UpdateData(FALSE);
}

void CDigitalAudioPage::OnSelchangeClick()
{
    UpdateData(TRUE);
    if (m_click < 0) return;
    const int seconds = LeadingNumber(ItemText(this, IDC_EA_CLICK, m_click));
    EditChannel(Message(m_messages.audioClick), seconds, [seconds](EmbeddedAudioChannel& c) { c.click = seconds; });
    UpdateData(FALSE);
}

void CDigitalAudioPage::OnLinkToChannel1()
{
    // Linking copies channel 1 over channels 2 to 4 and reports frequency, click and amplitude for
    // each of them; unlinking changes no channel and reports nothing.
    UpdateData(TRUE);
    if (IsDlgButtonChecked(IDC_EA_LINK) != BST_CHECKED) {
        // The channels keep what they have; they can be chosen again.
        m_linkToChannel1[m_group] = FALSE;
        EnableControls(kChannels234, TRUE);
        UpdateData(FALSE);
        return;
    }
    m_linkToChannel1[m_group] = TRUE;
    const EmbeddedAudioChannel first = Group().channels[0];
    const CString firstItem = ItemText(this, IDC_EA_FREQUENCY, first.frequency);
    for (int c = 1; c < kAudioGroupChannels; ++c) {
        // The whole record is copied, so the channels agree from the start and EditChannel only
        // has to repeat later changes.
        Group().channels[c] = first;
        m_channel = c;
        // Shown as the current channel while it takes channel 1's values (the link would show
        // channel 1 only).
        m_linkToChannel1[m_group] = FALSE;
        ShowChannel();
        m_linkToChannel1[m_group] = TRUE;
        UpdateData(FALSE);
        // A tone outside the list (set on the instrument by other means) has no value to copy.
        if (!firstItem.IsEmpty())
            ReportEdit(Message(m_messages.audioFrequency), ChannelAddress(c), FrequencyOfItem(firstItem));
        ReportEdit(Message(m_messages.audioClick), ChannelAddress(c), first.click);
        ReportEdit(Message(m_messages.audioAmplitude), ChannelAddress(c), first.amplitude);
    }
    // With the link set again, this last ShowChannel returns to channel 1 and disables the buttons
    // of the other three.
    m_channel = 0;
    ShowChannel();
    UpdateData(FALSE);
}

// Runs on every change of the text, not just when the field is left. Typing -12 into an empty
// field passes "-", "-1" and "-12", and so reports 0, -1 and -12 in turn.
void CDigitalAudioPage::OnUpdateAmplitude()
{
    if (!m_ready) return;
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_EA_AMPLITUDE_SPIN));
    // The page wrote this text itself, so only the spin follows and nothing is stored or reported.
    if (m_showingChannel) {
        if (spin) spin->SetPos32(Channel().amplitude);
        return;
    }
    CString text;
    GetDlgItemText(IDC_EA_AMPLITUDE, text);
    // A text that does not begin with a number ("", "-") counts as 0.
    const double typed = AfxAtof(text);
    // The window is one wider on each side because the real bounds are tested after rounding. Huge
    // numbers and NaN fail here and never reach the integer conversion; they become -61, which the
    // next test refuses.
    const BOOL inside = typed > kAmplitudeMin - 1 && typed < kAmplitudeMax + 1;
    const long long value = inside ? RoundedSteps(typed, 1.0) : kAmplitudeMin - 1;
    if (value < kAmplitudeMin || value > kAmplitudeMax) {
        CString box;
        box.Format("Amplitude must be within\n%d to %d [dBFS].", kAmplitudeMin, kAmplitudeMax);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        // The last valid amplitude returns; it was reported already.
        m_ready = FALSE;
        WriteAmplitude(Channel().amplitude);
        m_ready = TRUE;
        m_spinMoved = FALSE;
        return;
    }
    const int amplitude = static_cast<int>(value);
    // While OnKillfocusAmplitude rewrites the field, the amplitude is stored again without a
    // report, as it was reported when typed.
    if (!m_leavingField) {
        EditChannel(Message(m_messages.audioAmplitude), amplitude,
                    [amplitude](EmbeddedAudioChannel& c) { c.amplitude = amplitude; });
    } else {
        Channel().amplitude = amplitude;
    }
    // A change that came from the spin must not set the spin's position again. The flag covers a
    // single update and is cleared for the next one.
    if (!m_spinMoved && spin) spin->SetPos32(amplitude);
    m_spinMoved = FALSE;
}

void CDigitalAudioPage::OnKillfocusAmplitude()
{
    if (!m_ready) return;
    // The field shows the stored amplitude in its own form; nothing more is reported.
    m_leavingField = TRUE;
    CString text;
    text.Format("%d", Channel().amplitude);
    SetDlgItemText(IDC_EA_AMPLITUDE, text);
    m_leavingField = FALSE;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_EA_AMPLITUDE_SPIN)))
        spin->SetPos32(Channel().amplitude);
}

void CDigitalAudioPage::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // The field takes the spin's position and reports it as a typed value would be.
    WriteSpinPosition(nSBCode, pScrollBar, IDC_EA_AMPLITUDE_SPIN, IDC_EA_AMPLITUDE, m_spinMoved);
}

LRESULT CDigitalAudioPage::OnFormatChanged(WPARAM wParam, LPARAM)
{
    const BOOL available = wParam != 0;
    // A message that leaves the availability as it was must not disable the groups, so only a real
    // change goes on, in either direction.
    if (available == m_groups234Available) return 0;
    // A change of rate disables groups 2 to 4 (the instrument is told so); group 1 is shown.
    m_groups234Available = available;
    // Each group is made current and written to the radio buttons before SetGroupStatus, whose
    // UpdateData(TRUE) would otherwise read the old group back and disable that one instead.
    for (int g = 1; g < kAudioGroups; ++g) {
        m_group = g;
        UpdateData(FALSE);
        SetGroupStatus(0);
    }
    m_group = 0;
    ShowGroup();
    UpdateData(FALSE);
    return 0;
}

// ---- template ----------------------------------------------------------------------------------------
namespace {
template <size_t N>
std::vector<std::string> Items(const char* const (&texts)[N])
{
    return {std::begin(texts), std::end(texts)};
}
}  // namespace

// Builds the same page for both forms; sd only decides the place, size and alignment of the
// amplitude spin and the position of its unit label.
DialogTemplate DigitalAudioPageTemplate(UINT id, UINT form, bool sd)
{
    using namespace digitalforms;
    DialogTemplate t = Page(id, form);
    // The items keep their order, and handlers use the selected index directly, so the arrays at
    // the top fix what each index means. The last argument adds styles such as WS_GROUP.
    auto list = [&t](int listId, int x, int y, int cx, int cy, std::vector<std::string> items, DWORD more = 0) {
        DlgItemTemplate combo = DlgItem(WC_COMBOBOX, listId, "", x, y, cx, cy, kList | more);
        combo.items = std::move(items);
        Add(t, std::move(combo));
    };
    auto label = [&t](int labelId, const char* text, int x, int y, int cx) {
        Add(t, DlgItem(WC_STATIC, labelId, text, x, y, cx, 8, SS_LEFT));
    };

    // The group and its settings.
    GroupBox(t, IDC_STATIC, "Group", 10, 6, 160, 28);
    // The ids run consecutively from IDC_EA_GROUP1. The ON_CONTROL_RANGE entries, DDX_Radio and
    // the kGroups234 list depend on that, and the channel buttons below follow the same rule.
    for (int i = 0; i < kAudioGroups; ++i) {
        Add(t, DlgItem(WC_BUTTON, IDC_EA_GROUP1 + i, std::to_string(i + 1), 20 + 36 * i, 18, 28, 10,
                       i == 0 ? kRadioFirst : kRadio));
    }
    GroupBox(t, IDC_STATIC, "Status", 180, 6, 120, 28);
    Add(t, DlgItem(WC_BUTTON, IDC_EA_ENABLE, "Enable", 190, 18, 48, 10, kRadioFirst));
    Add(t, DlgItem(WC_BUTTON, IDC_EA_DISABLE, "Disable", 244, 18, 48, 10, kRadio));

    label(IDC_EA_EMPHASIS_LABEL, "Emphasis", 12, 46, 44);
    // The status radios end here: Tab reaches the lists, and the arrow keys stay on the radios.
    list(IDC_EA_EMPHASIS, 60, 44, 80, 60, Items(kEmphasisItems), WS_GROUP);
    label(IDC_EA_SAMPLING_LABEL, "Sampling", 152, 46, 40);
    list(IDC_EA_SAMPLING, 196, 44, 110, 60, Items(kSamplingItems));
    label(IDC_EA_BITS_LABEL, "Resolution", 12, 64, 44);
    Add(t, DlgItem(WC_BUTTON, IDC_EA_BITS_20, "20 bits", 60, 63, 44, 10, kRadioFirst));
    Add(t, DlgItem(WC_BUTTON, IDC_EA_BITS_24, "24 bits", 110, 63, 44, 10, kRadio));

    // The channel shown.
    GroupBox(t, IDC_EA_CHANNEL_BOX, "Channel", 10, 82, 296, 96);
    for (int i = 0; i < kAudioGroupChannels; ++i) {
        Add(t, DlgItem(WC_BUTTON, IDC_EA_CHANNEL1 + i, std::to_string(i + 1), 20 + 36 * i, 96, 28, 10,
                       i == 0 ? kRadioFirst : kRadio));
    }
    // WS_GROUP ends the run of channel buttons here, so DDX_Radio and the arrow keys stop before
    // the check box.
    Add(t, DlgItem(WC_BUTTON, IDC_EA_LINK, "Link to channel 1", 180, 96, 90, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP));
    label(IDC_EA_FREQ_LABEL, "Frequency", 20, 118, 44);
    list(IDC_EA_FREQUENCY, 70, 116, 70, 120, Items(kFrequencyItems));
    label(IDC_EA_AMPL_LABEL, "Amplitude", 20, 138, 44);
    // UDS_AUTOBUDDY takes the control just before the spin as its buddy, so nothing may be added
    // between this field and the spin in either branch.
    Add(t, DlgItem(WC_EDIT, IDC_EA_AMPLITUDE, "", 70, 136, 40, 12, kEditStyle | ES_RIGHT | WS_GROUP));
    if (sd) {
        // UDS_SETBUDDYINT is absent, so the spin does not write the number itself; OnVScroll
        // brings its position into the field.
        Add(t, DlgItem(WC_UPDOWN, IDC_EA_AMPLITUDE_SPIN, "", 110, 136, 10, 12,
                       UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY));
        label(IDC_EA_DBFS, "[dBFS]", 124, 138, 30);
    } else {
        // The HD page's up-down control stands apart from the field, a little larger; the field
        // is still its buddy, so the arrow keys there step it.
        Add(t, DlgItem(WC_UPDOWN, IDC_EA_AMPLITUDE_SPIN, "", 114, 134, 12, 16, UDS_ARROWKEYS | UDS_AUTOBUDDY));
        label(IDC_EA_DBFS, "[dBFS]", 130, 138, 30);
    }
    label(IDC_EA_CLICK_LABEL, "Audio Click", 20, 158, 44);
    list(IDC_EA_CLICK, 70, 156, 60, 80, Items(kClickItems));
    return t;
}

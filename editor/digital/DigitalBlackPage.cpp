/*
 * Edits the second output's format, signal and timing, plus EDH and bit depth on the SD module.
 * Values are copied from the document when the dialog opens; after that the format, signal, EDH
 * and resolution handlers update their member, pass the edit on through ReportEdit with an id from
 * m_messages, and refresh the controls. Frame derives the timing frame from m_formatIndex, so that
 * member has to be set before SetTimingRanges runs. The template builder at the end must agree
 * with the class about which controls exist.
 */
#include "editor/digital/DigitalBlackPage.h"

#include <string>
#include <vector>

#include "editor/digital/DigitalForms.h"
#include "editor/digital/YJQB9Doc.h"
#include "editor/shell/FileCatalog.h"
#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/MainFrm.h"

using namespace digitaltiming;

namespace {
// Items the lists get from the page with CPU firmware 3.1 or later.
const char* const kLateSignals[] = {"50% Flat Field", "100% Flat Field"};

// With no module link this is FALSE, so the lists keep just the items their template gave them.
BOOL LateFirmware()
{
    CMainFrame* link = ModuleLink();
    return link && VersionAtLeast(link->m_firmwareText, 3, 1);
}
}  // namespace

IMPLEMENT_DYNAMIC(CDigitalBlackPage, CModulePage)

BEGIN_MESSAGE_MAP(CDigitalBlackPage, CModulePage)
    ON_CBN_SETFOCUS(IDC_DG_BLACK_FORMAT, &CDigitalBlackPage::OnSetfocusFormat)
    ON_CBN_SETFOCUS(IDC_DG_FORMAT, &CDigitalBlackPage::OnSetfocusFormat)
    ON_CBN_SELCHANGE(IDC_DG_BLACK_FORMAT, &CDigitalBlackPage::OnSelchangeFormat)
    ON_CBN_SELCHANGE(IDC_DG_FORMAT, &CDigitalBlackPage::OnSelchangeFormat)
    ON_CBN_SELCHANGE(IDC_DG_BLACK_SIGNAL, &CDigitalBlackPage::OnSelchangeSignal)
    ON_BN_CLICKED(IDC_DG_EDH_ON, &CDigitalBlackPage::OnEdhOn)
    ON_BN_CLICKED(IDC_DG_EDH_OFF, &CDigitalBlackPage::OnEdhOff)
    ON_BN_CLICKED(IDC_DG_BITS_8, &CDigitalBlackPage::OnResolution8)
    ON_BN_CLICKED(IDC_DG_BITS_10, &CDigitalBlackPage::OnResolution10)
    ON_EN_UPDATE(IDC_DG_LINES, &CDigitalBlackPage::OnUpdateVerticalLines)
    ON_EN_KILLFOCUS(IDC_DG_LINES, &CDigitalBlackPage::OnKillfocusVerticalLines)
    ON_EN_UPDATE(IDC_DG_DELAY, &CDigitalBlackPage::OnUpdateHorizontalDelay)
    ON_EN_KILLFOCUS(IDC_DG_DELAY, &CDigitalBlackPage::OnKillfocusHorizontalDelay)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CDigitalBlackPage::CDigitalBlackPage(UINT dialogId, const DigitalMessages& messages, BOOL hd)
    : CDigitalPage(dialogId, messages, hd), m_timing(messages.out2Vertical, messages.out2Horizontal)
{}

// The EDH and resolution radios exist in the SD template alone, and DDX fails on a missing
// control, so the HD page must skip them. A radio index of -1 leaves both buttons of a pair
// unchecked.
void CDigitalBlackPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, FormatListId(), m_formatIndex);
    DDX_CBIndex(pDX, IDC_DG_BLACK_SIGNAL, m_signalIndex);
    if (!m_hd) {
        DDX_Radio(pDX, IDC_DG_BITS_8, m_resolution);
        DDX_Radio(pDX, IDC_DG_EDH_ON, m_edh);
    }
    DDX_Text(pDX, IDC_DG_LINES, m_timing.m_linesText);
}

BOOL CDigitalBlackPage::OnInitDialog()
{
    // The base call already runs one UpdateData(FALSE) with the indexes still at -1; the one
    // further down shows the loaded values.
    CDialog::OnInitDialog();
    // The template lists what every firmware offers; the list index stays the document's index.
    if (LateFirmware()) {
        if (m_hd) {
            if (auto* formats = dynamic_cast<CComboBox*>(GetDlgItem(FormatListId()))) {
                // Appended in index order and before the selection is set: selecting a position
                // the list does not have yet would leave nothing selected.
                for (int i = kHdFormatsBefore31; i < kHdFormats; ++i) formats->AddString(HdFormatName(i));
            }
        }
        if (auto* signals = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DG_BLACK_SIGNAL))) {
            // These land at positions 2 and 3, after the template's two signals, matching FF50P
            // and WHIT in the document's keyword table.
            for (const char* signal : kLateSignals) signals->AddString(signal);
        }
    }
    LoadFromDocument();
    SetTimingRanges();
    m_timing.InitSpins(*this);
    UpdateData(FALSE);
    m_timing.m_live = TRUE;
    return TRUE;
}

void CDigitalBlackPage::LoadFromDocument()
{
    const CDigitalGeneratorDoc* doc = Document();
    if (!doc) return;
    m_formatIndex = m_previousFormat = doc->m_out2Standard;
    m_signalIndex = doc->m_out2Signal;
    m_timing.Load(doc->m_out2Vertical, doc->m_out2Horizontal);
    if (!m_hd) {
        // The radio position runs opposite to the stored flag: 1 (on) becomes button 0, any other
        // value button 1.
        m_edh = doc->m_out2Edh == 1 ? 0 : 1;
        m_resolution = doc->m_out2Bits == 8 ? 0 : 1;
    }
}

TimingFrame CDigitalBlackPage::Frame() const
{
    return m_hd ? HdFrame(m_formatIndex) : SdFrameOfIndex(m_formatIndex);
}

void CDigitalBlackPage::SetTimingRanges()
{
    m_timing.SetFrame(*this, Frame());
}

void CDigitalBlackPage::OnSetfocusFormat()
{
    m_previousFormat = m_formatIndex;
}

BOOL CDigitalBlackPage::FormatAccepted(int c)
{
    const CDigitalGeneratorDoc* doc = Document();
    if (!doc) return FALSE;
    if (m_hd) {
        // Output 1's format first, then the SKN9 and ZU9 modules.
        const auto* hd = dynamic_cast<const CYJQB9Doc*>(doc);
        const int signal = HdFormatFamily(doc->m_activeSignal.m_formatCode);
        // The new format's clock family is weighed against output 1 and both peers; a document of
        // another class supplies HDCLOCK_NO_SKN9 and HDCLOCK_FAILED instead of peer clocks.
        return ConfirmHdClock(HdFormatFamily(c), {signal, hd ? hd->m_peerClockSKN9 : HDCLOCK_NO_SKN9,
                                                  hd ? hd->m_peerClockZU9 : HDCLOCK_FAILED});
    }
    // Both outputs run at one serial rate: "525-143" alone at 143 Mb/s.
    const CString output1 = CWJQB9::UnescapeName(doc->m_activeSignal.m_setName);
    // Index 0 is "525-143", 1 and 2 are the 270 Mb/s formats. With output 1 on "625-270", choosing
    // 0 asks the user and choosing 2 passes silently; with output 1 on "525-143" it is the other
    // way round.
    const BOOL conflict = output1 == "525-143" ? (c == 1 || c == 2) : c == 0;
    if (!conflict) return TRUE;
    CString question;
    question.Format("Current signal format is %s.\n\nAre you sure want to change format?", output1.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CDigitalBlackPage::OnSelchangeFormat()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(FormatListId()));
    if (!list) return;
    const int c = list->GetCurSel();
    if (c < 0) return;
    // Checked while m_formatIndex still holds the old format, so a refusal reports nothing and
    // just puts the list back.
    if (!FormatAccepted(c)) {
        m_formatIndex = m_previousFormat;
        UpdateData(FALSE);
        return;
    }
    // Both are set before SetTimingRanges, which reads the index through Frame; the new format
    // also becomes the one a later refusal returns to.
    m_formatIndex = m_previousFormat = c;
    ReportEdit(m_messages.out2Standard, 0, c);
    SetTimingRanges();
    // The edits are live: the texts written report the (clamped) timing again after the format.
    m_timing.InitSpins(*this);
    UpdateData(FALSE);
}

void CDigitalBlackPage::OnSelchangeSignal()
{
    // Reads the controls first, so the UpdateData(FALSE) at the end writes back the current lines
    // text instead of an older copy.
    UpdateData(TRUE);
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DG_BLACK_SIGNAL))) m_signalIndex = list->GetCurSel();
    if (m_signalIndex < 0) return;
    ReportEdit(m_messages.out2Signal, 0, m_signalIndex);
    UpdateData(FALSE);
}

void CDigitalBlackPage::OnEdhOn()
{
    m_edh = 0;
    // The reported value is the document's flag, 1 for on, not the radio position 0 stored above.
    ReportEdit(m_messages.out2Edh, 0, 1);
    UpdateData(FALSE);
}

void CDigitalBlackPage::OnEdhOff()
{
    m_edh = 1;
    ReportEdit(m_messages.out2Edh, 0, 0);
    UpdateData(FALSE);
}

void CDigitalBlackPage::OnResolution8()
{
    m_resolution = 0;
    // Reports the depth itself, 8 or 10; LoadFromDocument turns it back into a radio position.
    ReportEdit(m_messages.out2Bits, 0, 8);
    UpdateData(FALSE);
}

void CDigitalBlackPage::OnResolution10()
{
    m_resolution = 1;
    ReportEdit(m_messages.out2Bits, 0, 10);
    UpdateData(FALSE);
}

void CDigitalBlackPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The sender is an up-down control, not a scroll bar, so its pointer is handed over as a plain
    // CWnd.
    m_timing.OnSpin(*this, nSBCode, reinterpret_cast<CWnd*>(pScrollBar));
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CDigitalBlackPage::OnTimingReread()
{
    m_timing.TakeReread(*this, m_messages.out2Timing, Frame());
    UpdateData(FALSE);
}

// The refresh id comes from m_messages at run time, so it is compared here instead of having a
// fixed message map entry.
LRESULT CDigitalBlackPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The view's refresh after an Apply that re-read output 2's timing.
    if (message == m_messages.blackRefresh && GetSafeHwnd()) {
        OnTimingReread();
        return 0;
    }
    return CDigitalPage::WindowProc(message, wParam, lParam);
}

// ---- template ----------------------------------------------------------------------------------------
DialogTemplate DigitalBlackPageTemplate(UINT id, UINT form, bool sd)
{
    using namespace digitalforms;
    DialogTemplate t = Page(id, form);
    constexpr DWORD kSpin = UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY;

    Add(t, DlgItem(WC_STATIC, IDC_STATIC, "Format", 14, 12, 50, 8, SS_LEFT));
    // The id must be the one FormatListId returns, so `sd` has to be the opposite of the page's
    // m_hd.
    DlgItemTemplate format =
        DlgItem(WC_COMBOBOX, sd ? IDC_DG_BLACK_FORMAT : IDC_DG_FORMAT, "", 66, 10, 110, 120, kList | WS_GROUP);
    if (sd) {
        format.items.assign(std::begin(kSdFormatNames), std::end(kSdFormatNames));
    } else {
        // Later formats are left out here because OnInitDialog appends them once the firmware is
        // known.
        for (int i = 0; i < kHdFormatsBefore31; ++i) format.items.emplace_back(HdFormatName(i));
    }
    Add(t, format);
    Add(t, DlgItem(WC_STATIC, IDC_STATIC, "Signal", 14, 30, 50, 8, SS_LEFT));
    DlgItemTemplate signal =
        DlgItem(WC_COMBOBOX, IDC_DG_BLACK_SIGNAL, "", 66, 28, 110, 80, kList | WS_GROUP);
    signal.items = {"Black", "40% Flat Field"};
    Add(t, signal);

    int y = 50;
    if (sd) {
        RadioPair(t, IDC_STATIC, "EDH", IDC_DG_EDH_ON, "On", IDC_DG_EDH_OFF, "Off", 10, y);
        RadioPair(t, IDC_STATIC, "Resolution", IDC_DG_BITS_8, "8 bits", IDC_DG_BITS_10, "10 bits", 120, y);
        // Moves the timing box below the two radio groups: it starts at 100 on the SD page and at
        // 50 on the HD page.
        y += 50;
    }
    GroupBox(t, IDC_STATIC, "Timing", 10, y, 210, 52);
    Add(t, DlgItem(WC_STATIC, IDC_STATIC, "Vertical Lines", 18, y + 16, 66, 8, SS_LEFT));
    Add(t, DlgItem(WC_EDIT, IDC_DG_LINES, "", 88, y + 14, 56, 12, kEditStyle | ES_RIGHT | WS_GROUP));
    // UDS_AUTOBUDDY attaches the spin to the control created just before it, so each spin must
    // directly follow its edit field.
    Add(t, DlgItem(WC_UPDOWN, IDC_DG_LINES_SPIN, "", 144, y + 14, 10, 12, kSpin | UDS_SETBUDDYINT | UDS_NOTHOUSANDS));
    Add(t, DlgItem(WC_STATIC, IDC_STATIC, "Horizontal Delay", 18, y + 34, 66, 8, SS_LEFT));
    Add(t, DlgItem(WC_EDIT, IDC_DG_DELAY, "", 88, y + 32, 56, 12, kEditStyle | ES_RIGHT | WS_GROUP));
    // Without UDS_SETBUDDYINT the control does not write the delay text itself; its movement
    // reaches m_timing through OnVScroll.
    Add(t, DlgItem(WC_UPDOWN, IDC_DG_DELAY_SPIN, "", 144, y + 32, 10, 12, kSpin));
    Add(t, DlgItem(WC_STATIC, IDC_STATIC, "[usec]", 158, y + 34, 30, 8, SS_LEFT));
    return t;
}

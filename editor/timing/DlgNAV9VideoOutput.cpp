/*
 * Runs the page where an operator picks format and signal for three black outputs, the Black 1
 * direction and blanking. The document is read once, when the dialog opens; from then on the page
 * works on its own copies and sends each accepted edit through ReportEdit. The format decides
 * which signals a list offers, so a format change refills that list and reports the format first,
 * then the signal. HD signals, whether picked directly or brought in by a format change, must
 * first pass the clock family question, whose memory is global to the program.
 */
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/timing/DlgNAV9Video.h"

BOOL g_nav9LastHdIs7425 = TRUE;
BOOL g_nav9HdFirstChoice[kNAV9BlackOutputs] = {TRUE, TRUE, TRUE};

namespace {
struct SignalText {
    int code;
    const char* text;
};
// Texts must stay unique, because a list entry is turned back into its code by its text alone.
const SignalText kSignalTexts[] = {
    {0, "Black Burst"},
    {1, "Black Burst with Field REF"},
    {2, "Black Burst No Field REF"},
    {12, "Other 1"},
    {13, "Other 2"},
    {15, "1080 60i"},
    {14, "1080 59.94i"},
    {16, "1080 50i"},
    {17, "1080 24sF"},
    {18, "1080 23.98sF"},
    {19, "1080 30p"},
    {20, "1080 29.97p"},
    {21, "1080 25p"},
    {22, "1080 24p"},
    {23, "1080 23.98p"},
    {24, "720 60p"},
    {25, "720 59.94p"},
    {26, "720 50p"},
    {27, "Black Burst with 10 Field ID"},
    {28, "100% Color Bar"},
    {29, "75% Color Bar"},
    {30, "SMPTE Color Bar"},
    {31, "40% Flat Field"},
    {32, "100% Color Bar Over Red"},
    {33, "75% Color Bar Over Red"},
};

// The signal list of each format, in list order.
const std::vector<int>& SignalsOfFormat(int format)
{
    // Each code listed here needs an entry in kSignalTexts, since its text goes straight into
    // AddString. The first code is the one taken when an output's signal is not in the list.
    static const std::vector<int> pal = {0, 2};
    static const std::vector<int> hd = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    static const std::vector<int> ntsc = {0, 1};
    if (format == kNAV9FormatPal) return pal;
    if (format == kNAV9FormatHd) return hd;
    // Any format value other than PAL and HD ends up with the NTSC list.
    return ntsc;
}

int SignalCodeOfText(const CString& text)
{
    for (const SignalText& s : kSignalTexts) {
        if (text == s.text) return s.code;
    }
    // An unknown text yields 0, the same code as "Black Burst".
    return 0;
}

// 1080 60i, 50i, 24sF, 30p, 25p, 24p and 720 60p, 50p run on 74.25 MHz; the others on 74.25/1.001.
bool Is7425(int code)
{
    switch (code) {
    case 15: case 16: case 17: case 19: case 21: case 22: case 24: case 26: return true;
    default: return false;
    }
}

const int kFormatLists[kNAV9BlackOutputs] = {IDC_NAV9V_FORMAT1, IDC_NAV9V_FORMAT2, IDC_NAV9V_FORMAT3};
const int kSignalLists[kNAV9BlackOutputs] = {IDC_NAV9V_SIGNAL1, IDC_NAV9V_SIGNAL2, IDC_NAV9V_SIGNAL3};

CComboBox* Combo(CWnd& page, int id)
{
    return dynamic_cast<CComboBox*>(page.GetDlgItem(id));
}
}  // namespace

const char* NAV9SignalText(int code)
{
    for (const SignalText& s : kSignalTexts) {
        if (s.code == code) return s.text;
    }
    return nullptr;
}

IMPLEMENT_DYNAMIC(CDlgNAV9VideoOutput, CModulePage)

BEGIN_MESSAGE_MAP(CDlgNAV9VideoOutput, CModulePageOf<CNAV9VideoDoc>)
    ON_CBN_SELCHANGE(IDC_NAV9V_FORMAT1, &CDlgNAV9VideoOutput::OnFormat1)
    ON_CBN_SELCHANGE(IDC_NAV9V_FORMAT2, &CDlgNAV9VideoOutput::OnFormat2)
    ON_CBN_SELCHANGE(IDC_NAV9V_FORMAT3, &CDlgNAV9VideoOutput::OnFormat3)
    ON_CBN_SELCHANGE(IDC_NAV9V_SIGNAL1, &CDlgNAV9VideoOutput::OnSignal1)
    ON_CBN_SELCHANGE(IDC_NAV9V_SIGNAL2, &CDlgNAV9VideoOutput::OnSignal2)
    ON_CBN_SELCHANGE(IDC_NAV9V_SIGNAL3, &CDlgNAV9VideoOutput::OnSignal3)
    ON_BN_CLICKED(IDC_NAV9V_BLACK1_INPUT, &CDlgNAV9VideoOutput::OnBlack1Input)
    ON_BN_CLICKED(IDC_NAV9V_BLACK1_OUTPUT, &CDlgNAV9VideoOutput::OnBlack1Output)
    ON_BN_CLICKED(IDC_NAV9V_BLANK, &CDlgNAV9VideoOutput::OnBlank)
END_MESSAGE_MAP()

CDlgNAV9VideoOutput::CDlgNAV9VideoOutput() : CModulePageOf<CNAV9VideoDoc>(IDD_NAV9VIDEO_OUTPUT) {}

void CDlgNAV9VideoOutput::DoDataExchange(CDataExchange* pDX)
{
    // The member is the index within the radio group: 0 for input, 1 for output, -1 for neither.
    DDX_Radio(pDX, IDC_NAV9V_BLACK1_INPUT, m_black1Direction);
}

BOOL CDlgNAV9VideoOutput::OnInitDialog()
{
    CModulePageOf<CNAV9VideoDoc>::OnInitDialog();
    LoadFromDocument();
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        if (CComboBox* list = Combo(*this, kFormatLists[o])) list->SetCurSel(m_format[o]);
    }
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        if (!FillSignalList(o)) break;
    }
    // The direction was loaded after the base class initialised the dialog, so the radios show it
    // only after this exchange.
    UpdateData(FALSE);
    return TRUE;
}

void CDlgNAV9VideoOutput::LoadFromDocument()
{
    CNAV9VideoDoc* doc = Document();
    if (!doc) return;
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        m_format[o] = doc->m_blackFormat[o];
        m_signal[o] = doc->m_blackSignal[o];
    }
    // Older hardware has no Black 1 input: the connector is an output, without a change to send.
    if (!g_nav9NewHardware) {
        doc->m_black1Input = FALSE;
        for (int id : {IDC_NAV9V_BLACK1_INPUT, IDC_NAV9V_BLACK1_OUTPUT}) {
            if (CWnd* radio = GetDlgItem(id)) radio->EnableWindow(FALSE);
        }
    }
    m_black1Direction = doc->m_black1Input ? 0 : 1;
    EnableBlack1(!doc->m_black1Input);
    CheckDlgButton(IDC_NAV9V_BLANK, doc->m_blankOnUnlock ? BST_CHECKED : BST_UNCHECKED);
}

// Greys the Black 1 format and signal, with their labels, while the connector serves as an input.
void CDlgNAV9VideoOutput::EnableBlack1(BOOL enable)
{
    for (int id : {IDC_NAV9V_FORMAT1, IDC_NAV9V_SIGNAL1, IDC_NAV9V_FORMAT_LABEL1, IDC_NAV9V_SIGNAL_LABEL1}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

// Reads m_format and m_signal of the output, so both must be current before the call.
BOOL CDlgNAV9VideoOutput::FillSignalList(int output)
{
    CComboBox* list = Combo(*this, kSignalLists[output]);
    if (!list) return FALSE;
    // Deleting from the end keeps the remaining positions valid.
    for (int i = list->GetCount() - 1; i >= 0; --i) list->DeleteString(static_cast<UINT>(i));
    // This only reserves space; AddString can still go beyond it, as with the 13 HD entries.
    if (list->InitStorage(12, 32) == CB_ERRSPACE) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    int selection = 0;
    const std::vector<int>& codes = SignalsOfFormat(m_format[output]);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int added = list->AddString(NAV9SignalText(codes[i]));
        if (added == CB_ERR || added == CB_ERRSPACE) {
            AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
            return FALSE;
        }
        // The index in codes doubles as the list position, so the combo box must keep insertion
        // order (no CBS_SORT).
        if (codes[i] == m_signal[output]) selection = static_cast<int>(i);
    }
    list->SetCurSel(selection);
    m_acceptedSignal[output] = selection;
    return TRUE;
}

BOOL CDlgNAV9VideoOutput::AcceptHdSignal(int output, int code)
{
    const BOOL family7425 = Is7425(code) ? TRUE : FALSE;
    // An output's first accepted HD signal passes unasked, even if it switches the family.
    // Starting from TRUE, output 0 taking code 14 sets the memory to FALSE without a question;
    // choosing code 15 there next gives TRUE against FALSE and asks.
    if (family7425 != g_nav9LastHdIs7425 && !g_nav9HdFirstChoice[output]) {
        if (AfxMessageBox(family7425 ? IDS_HDCLOCK_74_25 : IDS_HDCLOCK_74_18, MB_YESNO | MB_ICONWARNING) != IDYES)
            return FALSE;
    }
    // Updated on every acceptance, asked or not; a No returns earlier and leaves both globals as
    // they were.
    g_nav9LastHdIs7425 = family7425;
    g_nav9HdFirstChoice[output] = FALSE;
    return TRUE;
}

BOOL CDlgNAV9VideoOutput::OnSignalChange(int output)
{
    CComboBox* list = Combo(*this, kSignalLists[output]);
    const int position = list ? list->GetCurSel() : -1;
    if (position < 0) return FALSE;
    CString text;
    list->GetLBText(position, text);
    const int code = SignalCodeOfText(text);
    if (m_format[output] == kNAV9FormatHd && !AcceptHdSignal(output, code)) {
        // The combo box has already moved to the refused entry, so it is put back to the last
        // accepted position. SetCurSel sends no CBN_SELCHANGE, so this does not re-enter the
        // handler.
        list->SetCurSel(m_acceptedSignal[output]);
        return FALSE;
    }
    m_signal[output] = code;
    m_acceptedSignal[output] = position;
    ReportEdit(WM_NAV9V_SIGNAL, static_cast<WPARAM>(output), code);
    return TRUE;
}

void CDlgNAV9VideoOutput::OnFormatChange(int output)
{
    CComboBox* formats = Combo(*this, kFormatLists[output]);
    // The list position is used directly as the format value, so the entries must stand in the
    // order of the format constants.
    const int format = formats ? formats->GetCurSel() : -1;
    if (format < 0) return;

    // The signal the new format's list will show: the output's own when the list holds it,
    // otherwise its first entry. An HD signal of the other clock family is asked about before
    // anything is reported, so a refused change leaves the output (and its timing) as it was.
    const std::vector<int>& codes = SignalsOfFormat(format);
    // For example, signal 1 going from NTSC to PAL becomes 0, because {0, 2} lacks it, and going
    // to HD becomes 14; signal 0 survives a change between NTSC and PAL.
    int code = codes.front();
    for (int c : codes) {
        if (c == m_signal[output]) code = c;
    }
    if (format == kNAV9FormatHd && !AcceptHdSignal(output, code)) {
        // m_format still holds the old format here, which is what the list returns to.
        formats->SetCurSel(m_format[output]);
        return;
    }

    m_format[output] = format;
    ReportEdit(WM_NAV9V_FORMAT, static_cast<WPARAM>(output), format);
    // Set before the refill, which selects this code and records its position as accepted. The
    // refill itself reports nothing, hence the explicit signal report after it.
    m_signal[output] = code;
    if (!FillSignalList(output)) return;
    ReportEdit(WM_NAV9V_SIGNAL, static_cast<WPARAM>(output), code);
}

void CDlgNAV9VideoOutput::OnBlack1Input()
{
    m_black1Direction = 0;
    EnableBlack1(FALSE);
    // The message carries 1 for input, the inverse of the radio index in m_black1Direction.
    ReportEdit(WM_NAV9V_BLACK1_INPUT, 1, 0);
}

void CDlgNAV9VideoOutput::OnBlack1Output()
{
    m_black1Direction = 1;
    EnableBlack1(TRUE);
    ReportEdit(WM_NAV9V_BLACK1_INPUT, 0, 0);
}

void CDlgNAV9VideoOutput::OnBlank()
{
    // The state travels in the second parameter, unlike the Black 1 direction, which uses the
    // first. The handler does not toggle the box itself, it reads the state the button already
    // has.
    ReportEdit(WM_NAV9V_BLANK, 0, IsDlgButtonChecked(IDC_NAV9V_BLANK) == BST_CHECKED ? 1 : 0);
}

/*
 * Turns the controls of two tab pages into edit reports and keeps the choices on them consistent.
 * On opening, a page copies the document's values into its members, and one data exchange moves
 * them into the controls. After that the handlers read a control, test the choice where other
 * settings limit it, and either set the control back or pass the value on through ReportEdit.
 * Several of them read the document again after a report, so corrections that run from one list to
 * another rely on the report having updated the document by then. The base page owns the two
 * gradient offset fields, their limits and their changed flags.
 */
#include "editor/hd/DlgYKUZ9Pages.h"

namespace {
constexpr int kGradientMin = 16;
// The horizontal limit does not depend on the format, so only the vertical field has to be brought
// into range again after a format change.
constexpr int kGradientHorizMax = 1912;
constexpr int kGradientVertMax = 2880;
constexpr int kGradientVert1556Max = 2404;

// Sample structures 9 and 10 are the 2K ones; 2, 5 and 8 carry alpha; 3 to 8 are YCbCr.
constexpr int kStructureGbr2K = 9;
constexpr int kStructureXyz2K = 10;
constexpr int kStructureYcb422_10 = 7;
// An index in the projector pattern list. OnSelchangeStructure refuses structure 9 while this
// pattern is selected, because the pattern goes with XYZ only.
constexpr int kPatternColorBarPatch2 = 1;

bool HasAlpha(int structure)
{
    return structure == 2 || structure == 5 || structure == 8;
}

bool IsYcbcr(int structure)
{
    return structure >= 3 && structure <= 8;
}

// "1080 50p", "1080 59.94p" and "1080 60p" run only on "1080 YCbCr 4:2:2 10 bits".
bool IsProgressive50To60(int format)
{
    return format >= 10 && format <= 12;
}

bool IsTwoK(int format)
{
    // There is no upper bound here, unlike in VerticalLimit: each format index from the first 2K
    // one upward counts as 2K, not just the 1556 group.
    return format >= kYKUZ9FirstTwoKFormat;
}

// Test signals the module cannot give in a 2K format unless the projector pattern runs.
bool IsNot2KSignal(int signal)
{
    return signal == 2 || signal == 16;
}

// Shown by the format, test signal and projector handlers. Only the test signal handler also sets
// the list back; the other two leave the new choice to the user.
constexpr const char* kInvalid2KSignal = "Invalid Test Signal in 2K\nReselect test pattern";

// The page's boxes carry no icon.
void Box(const char* text)
{
    AfxMessageBox(text, MB_OK);
}
}  // namespace

// ---- gradient offsets, both pages ---------------------------------------------------------------
IMPLEMENT_DYNAMIC(CYKUZ9GradientPage, CModulePage)

BEGIN_MESSAGE_MAP(CYKUZ9GradientPage, CModulePageOf<CYKUZ9Doc>)
    ON_EN_CHANGE(IDC_YK_GRADIENT_H, &CYKUZ9GradientPage::OnChangeGradientHoriz)
    ON_EN_CHANGE(IDC_YK_GRADIENT_V, &CYKUZ9GradientPage::OnChangeGradientVert)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CYKUZ9GradientPage::VerticalLimit(int format)
{
    return format >= kYKUZ9FirstTwoKFormat && format <= kYKUZ9LastTwoK1556Format ? kGradientVert1556Max
                                                                                 : kGradientVertMax;
}

namespace {
// The highest offset of a gradient field for the document's format.
int GradientHigh(const CYKUZ9Doc& doc, BOOL vertical)
{
    return vertical ? CYKUZ9GradientPage::VerticalLimit(doc.m_format) : kGradientHorizMax;
}
}  // namespace

// Changes the spin ranges only and leaves the text in the edits alone. A number typed under the
// old format can therefore lie outside the new range until LeaveGradientField runs.
void CYKUZ9GradientPage::SetGradientRanges()
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YK_GRADIENT_H_SPIN)))
        spin->SetRange32(kGradientMin, GradientHigh(*doc, FALSE));
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YK_GRADIENT_V_SPIN)))
        spin->SetRange32(kGradientMin, GradientHigh(*doc, TRUE));
}

// Filling the edits raises both changed flags, so the first Enter on a page sends both offsets
// even if nobody has typed anything.
void CYKUZ9GradientPage::InitGradientSpins()
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    SetIntegerSpin(IDC_YK_GRADIENT_H_SPIN, IDC_YK_GRADIENT_H, kGradientMin, GradientHigh(*doc, FALSE),
                   doc->m_gradientHoriz);
    SetIntegerSpin(IDC_YK_GRADIENT_V_SPIN, IDC_YK_GRADIENT_V, kGradientMin, GradientHigh(*doc, TRUE),
                   doc->m_gradientVert);
}

// Text without leading digits counts as 0 and so ends at the minimum. With a 1556 format, 3000
// becomes 2404, 7 or an empty field becomes 16, and 500 stays as typed. The value is reported even
// when it equals the old one.
void CYKUZ9GradientPage::LeaveGradientField(BOOL vertical)
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    const int editId = vertical ? IDC_YK_GRADIENT_V : IDC_YK_GRADIENT_H;
    const int high = GradientHigh(*doc, vertical);
    CString text;
    GetDlgItemText(editId, text);
    const int typed = AfxAtoi(text);
    const int value = typed > high ? high : typed < kGradientMin ? kGradientMin : typed;
    // Setting the text raises EN_CHANGE, and its handler puts the changed flag up again. The flag
    // is therefore lowered only after the rewrite; in the other order the next Enter would send a
    // corrected offset a second time.
    if (value != typed) {
        text.Format("%d", value);
        SetDlgItemText(editId, text);
    }
    (vertical ? m_gradientVertChanged : m_gradientHorizChanged) = FALSE;
    ReportEdit(vertical ? WM_YKUZ9_GRADIENT_V : WM_YKUZ9_GRADIENT_H, static_cast<WPARAM>(value), 0);
}

BOOL CYKUZ9GradientPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // The hook runs before the flags are tested, so that a page can replace the text of a
        // raised field. LeaveGradientField then reads whatever text the hook left there.
        BeforePendingGradients();
        if (m_gradientHorizChanged) LeaveGradientField(FALSE);
        if (m_gradientVertChanged) LeaveGradientField(TRUE);
        // TRUE marks the key as handled, so the dialog does not take Enter as a press of its
        // default button.
        return TRUE;
    }
    return CModulePage::PreTranslateMessage(pMsg);
}

// Runs for typed text and for text set by the program alike, since both raise EN_CHANGE. The flag
// thus means "not sent since the text was set", not "typed by the user".
void CYKUZ9GradientPage::OnChangeGradientHoriz()
{
    m_gradientHorizChanged = TRUE;
}

void CYKUZ9GradientPage::OnChangeGradientVert()
{
    m_gradientVertChanged = TRUE;
}

void CYKUZ9GradientPage::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // The end of a spin action brings one more message for a position that has already been
    // reported, so it is skipped.
    if (nSBCode == SB_ENDSCROLL) return;
    const struct {
        int editId, spinId;
        UINT message;
    } fields[] = {{IDC_YK_GRADIENT_H, IDC_YK_GRADIENT_H_SPIN, WM_YKUZ9_GRADIENT_H},
                  {IDC_YK_GRADIENT_V, IDC_YK_GRADIENT_V_SPIN, WM_YKUZ9_GRADIENT_V}};
    for (const auto& f : fields) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(f.spinId));
        // A spin sends WM_VSCROLL to its parent with itself as the sender, although it is no
        // CScrollBar. The pointers are only compared here, and pScrollBar must not be used as a
        // scroll bar.
        if (!spin || reinterpret_cast<CWnd*>(pScrollBar) != spin) continue;
        // The position comes from the spin, which keeps to the range set for it, so it needs no
        // clamping of the kind typed text gets.
        const int position = spin->GetPos32();
        CString text;
        text.Format("%d", position);
        SetDlgItemText(f.editId, text);
        ReportEdit(f.message, static_cast<WPARAM>(position), 0);
    }
}

// ---- Signal page ----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgYKUZ9Signal, CModulePage)

BEGIN_MESSAGE_MAP(CDlgYKUZ9Signal, CYKUZ9GradientPage)
    ON_BN_CLICKED(IDC_YK_GENERATOR, &CDlgYKUZ9Signal::OnGenerator)
    ON_BN_CLICKED(IDC_YK_CONVERTER, &CDlgYKUZ9Signal::OnConverter)
    ON_CBN_SELCHANGE(IDC_YK_CONVERTER_MODE, &CDlgYKUZ9Signal::OnSelchangeConverterMode)
    ON_CBN_SELCHANGE(IDC_YK_AUDIO_LINK, &CDlgYKUZ9Signal::OnSelchangeAudioLink)
    ON_CBN_SELCHANGE(IDC_YK_FORMAT, &CDlgYKUZ9Signal::OnSelchangeFormat)
    ON_CBN_SELCHANGE(IDC_YK_TEST_SIGNAL, &CDlgYKUZ9Signal::OnSelchangeTestSignal)
    ON_CBN_SELCHANGE(IDC_YK_STRUCTURE, &CDlgYKUZ9Signal::OnSelchangeStructure)
    ON_CBN_SELCHANGE(IDC_YK_ALPHA, &CDlgYKUZ9Signal::OnSelchangeAlpha)
    ON_CBN_SELCHANGE(IDC_YK_LINK_B, &CDlgYKUZ9Signal::OnSelchangeLinkB)
    ON_BN_CLICKED(IDC_YK_PROJECTOR, &CDlgYKUZ9Signal::OnProjector)
    ON_CBN_SELCHANGE(IDC_YK_PATTERN, &CDlgYKUZ9Signal::OnSelchangePattern)
    ON_BN_CLICKED(IDC_YK_SEE_STATUS, &CDlgYKUZ9Signal::OnSeeStatus)
    ON_EN_KILLFOCUS(IDC_YK_GRADIENT_H, &CDlgYKUZ9Signal::OnKillfocusGradientHoriz)
    ON_EN_KILLFOCUS(IDC_YK_GRADIENT_V, &CDlgYKUZ9Signal::OnKillfocusGradientVert)
END_MESSAGE_MAP()

CDlgYKUZ9Signal::CDlgYKUZ9Signal() : CYKUZ9GradientPage(IDD_YKUZ9_SIGNAL) {}

// The index members start at -1, which a combo box takes as "nothing selected". Without a document
// the lists therefore stay blank.
void CDlgYKUZ9Signal::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_YK_FORMAT, m_format);
    DDX_CBIndex(pDX, IDC_YK_TEST_SIGNAL, m_testSignal);
    DDX_CBIndex(pDX, IDC_YK_PATTERN, m_projectorPattern);
    DDX_CBIndex(pDX, IDC_YK_STRUCTURE, m_sampleStructure);
    DDX_CBIndex(pDX, IDC_YK_ALPHA, m_alpha);
    DDX_CBIndex(pDX, IDC_YK_CONVERTER_MODE, m_converterMode);
    DDX_CBIndex(pDX, IDC_YK_LINK_B, m_linkBOffset);
    DDX_CBIndex(pDX, IDC_YK_AUDIO_LINK, m_audioLink);
}

BOOL CDlgYKUZ9Signal::OnInitDialog()
{
    // The controls exist by the time WM_INITDIALOG arrives, so they can be set before the base
    // call. The members must be loaded first, because the exchange inside the base call would
    // otherwise select nothing in the lists.
    FillSignalPage();
    CDialog::OnInitDialog();  // one data exchange: the loaded members into the controls
    // From here on, a gradient field that loses the focus sends its offset. Focus changes during
    // setup are ignored.
    m_ready = TRUE;
    return TRUE;
}

void CDlgYKUZ9Signal::Enable(int id, BOOL enable)
{
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

CComboBox* CDlgYKUZ9Signal::List(int id)
{
    return dynamic_cast<CComboBox*>(GetDlgItem(id));
}

// SetCurSel does not raise CBN_SELCHANGE. A caller that wants the new choice checked and reported
// has to call the list's handler itself.
void CDlgYKUZ9Signal::SetBack(int id, int index)
{
    if (CComboBox* list = List(id)) list->SetCurSel(index);
}

void CDlgYKUZ9Signal::FillSignalPage()
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    m_format = doc->m_format;
    m_testSignal = doc->m_testSignal;
    m_projectorPattern = doc->m_projectorPattern;
    m_sampleStructure = doc->m_sampleStructure;
    m_alpha = doc->m_alpha;
    m_converterMode = doc->m_converterMode;
    m_linkBOffset = doc->m_linkBOffset;
    m_audioLink = doc->m_audioLink;
    SetDlgItemText(IDC_YK_FPGA, doc->m_fpgaText);

    Enable(IDC_YK_ALPHA, HasAlpha(doc->m_sampleStructure));
    const BOOL twoK = doc->IsTwoK();
    // A stored projector setting takes effect only in a 2K format. The box still shows the stored
    // setting in other formats, but it is disabled there.
    const BOOL projector = doc->m_projectorMode && twoK;
    CheckDlgButton(IDC_YK_PROJECTOR, doc->m_projectorMode ? BST_CHECKED : BST_UNCHECKED);
    Enable(IDC_YK_PROJECTOR, twoK);
    Enable(IDC_YK_PATTERN, projector);
    // The test signal and the projector pattern exclude each other: in Generator mode one of the
    // two lists is enabled and the other is not.
    Enable(IDC_YK_TEST_SIGNAL, !projector);
    if (doc->m_generatorMode) {
        CheckRadioButton(IDC_YK_GENERATOR, IDC_YK_CONVERTER, IDC_YK_GENERATOR);
        Enable(IDC_YK_CONVERTER_MODE, FALSE);
        Enable(IDC_YK_AUDIO_LINK, FALSE);
    } else {
        // Converter mode overrides the enabling done above, so this branch has to come after it.
        CheckRadioButton(IDC_YK_GENERATOR, IDC_YK_CONVERTER, IDC_YK_CONVERTER);
        Enable(IDC_YK_CONVERTER_MODE, TRUE);
        Enable(IDC_YK_AUDIO_LINK, TRUE);
        Enable(IDC_YK_TEST_SIGNAL, FALSE);
        Enable(IDC_YK_PROJECTOR, FALSE);
        Enable(IDC_YK_PATTERN, FALSE);
    }
    EnableGradientFields();
    InitGradientSpins();
}

// A pattern that is neither of the two gradients turns both pairs off. Callers pass -1 when the
// projector is not in effect.
void CDlgYKUZ9Signal::EnableGradientPairOf(int pattern)
{
    // Each control goes straight to its state: the pair of the pattern on, the other off.
    const BOOL horizontal = pattern == kYKUZ9HorizontalGradient;
    const BOOL vertical = pattern == kYKUZ9VerticalGradient;
    Enable(IDC_YK_GRADIENT_H, horizontal);
    Enable(IDC_YK_GRADIENT_H_SPIN, horizontal);
    Enable(IDC_YK_GRADIENT_V, vertical);
    Enable(IDC_YK_GRADIENT_V_SPIN, vertical);
}

void CDlgYKUZ9Signal::EnableGradientFields()
{
    CYKUZ9Doc* doc = Document();
    const BOOL on = doc && doc->m_generatorMode && doc->m_projectorMode && doc->IsTwoK();
    EnableGradientPairOf(on ? doc->m_projectorPattern : -1);
}

// Looks up the exact text, so the index that gets reported is the one in the format table and does
// not depend on how the list is ordered.
int CDlgYKUZ9Signal::FormatIndexOfText(const CString& text)
{
    for (int i = 0; i < kYKUZ9FormatCount; ++i) {
        if (text == g_ykuz9FormatText[i]) return i;
    }
    return 9;
}

void CDlgYKUZ9Signal::OnGenerator()
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    CheckRadioButton(IDC_YK_GENERATOR, IDC_YK_CONVERTER, IDC_YK_GENERATOR);
    Enable(IDC_YK_CONVERTER_MODE, FALSE);
    Enable(IDC_YK_AUDIO_LINK, FALSE);
    const BOOL twoK = doc->IsTwoK();
    // From here the enabling matches the Generator branch of FillSignalPage. A change to one of
    // them has to be made in the other, or the page would look different after a click than after
    // opening.
    const BOOL projector = doc->m_projectorMode && twoK;
    // Converter mode cleared the box but kept the projector setting: show it again.
    CheckDlgButton(IDC_YK_PROJECTOR, doc->m_projectorMode ? BST_CHECKED : BST_UNCHECKED);
    Enable(IDC_YK_PROJECTOR, twoK);
    Enable(IDC_YK_TEST_SIGNAL, !projector);
    Enable(IDC_YK_PATTERN, projector);
    EnableGradientPairOf(projector ? doc->m_projectorPattern : -1);
    ReportEdit(WM_YKUZ9_GENERATOR_MODE, 1, 0);
}

void CDlgYKUZ9Signal::OnConverter()
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    CheckRadioButton(IDC_YK_GENERATOR, IDC_YK_CONVERTER, IDC_YK_CONVERTER);
    Enable(IDC_YK_CONVERTER_MODE, TRUE);
    Enable(IDC_YK_AUDIO_LINK, TRUE);
    Enable(IDC_YK_TEST_SIGNAL, FALSE);
    Enable(IDC_YK_PROJECTOR, FALSE);
    Enable(IDC_YK_PATTERN, FALSE);
    EnableGradientPairOf(-1);
    // Converter mode 1 does not go with the YCbCr structures. With structure 7 and mode 1, for
    // example, the box appears, the list goes to 0 and the nested handler reports mode 0 before
    // the change to Converter mode is reported.
    if (doc->m_converterMode == 1 && IsYcbcr(doc->m_sampleStructure)) {
        Box("Converter Mode was changed");
        SetBack(IDC_YK_CONVERTER_MODE, 0);
        OnSelchangeConverterMode();
    }
    CheckDlgButton(IDC_YK_PROJECTOR, BST_UNCHECKED);
    ReportEdit(WM_YKUZ9_GENERATOR_MODE, 0, 0);
}

// Mode 1 is refused for structures 3 to 8 and for 10, and the list returns to the document's mode.
// Handlers that call this after setting the list to 0 cannot be refused, because only mode 1 is
// tested.
void CDlgYKUZ9Signal::OnSelchangeConverterMode()
{
    CYKUZ9Doc* doc = Document();
    CComboBox* list = List(IDC_YK_CONVERTER_MODE);
    if (!doc || !list) return;
    const int mode = list->GetCurSel();
    const int structure = doc->m_sampleStructure;
    if (mode == 1 && (IsYcbcr(structure) || structure == kStructureXyz2K)) {
        Box("Can't be selected, check Sample Structure");
        list->SetCurSel(doc->m_converterMode);
        return;
    }
    EnableGradientPairOf(-1);
    ReportEdit(WM_YKUZ9_CONVERTER_MODE, static_cast<WPARAM>(mode), 0);
}

// The audio link, alpha and link B handlers check nothing against other settings and report the
// list index as it is.
void CDlgYKUZ9Signal::OnSelchangeAudioLink()
{
    if (CComboBox* list = List(IDC_YK_AUDIO_LINK)) ReportEdit(WM_YKUZ9_AUDIO_LINK, list->GetCurSel(), 0);
}

void CDlgYKUZ9Signal::OnSelchangeAlpha()
{
    if (CComboBox* list = List(IDC_YK_ALPHA)) ReportEdit(WM_YKUZ9_ALPHA, list->GetCurSel(), 0);
}

void CDlgYKUZ9Signal::OnSelchangeLinkB()
{
    if (CComboBox* list = List(IDC_YK_LINK_B)) ReportEdit(WM_YKUZ9_LINK_B, list->GetCurSel(), 0);
}

void CDlgYKUZ9Signal::OnSelchangeFormat()
{
    CYKUZ9Doc* doc = Document();
    CComboBox* list = List(IDC_YK_FORMAT);
    if (!doc || !list || list->GetCurSel() < 0) return;
    CString text;
    list->GetLBText(list->GetCurSel(), text);
    // The text goes out as a pointer into a local string, so it is valid only until this handler
    // returns. The code below reads the format back from the document and needs this report to
    // have stored it.
    ReportEdit(WM_YKUZ9_FORMAT, static_cast<WPARAM>(FormatIndexOfText(text)),
               reinterpret_cast<LPARAM>(text.GetString()));
    // The vertical offset's highest value follows the format.
    SetGradientRanges();

    const int format = doc->m_format;
    const int structure = doc->m_sampleStructure;
    const BOOL twoK = IsTwoK(format);
    const BOOL projector = doc->m_projectorMode && twoK;
    // Stays at -1 while the structure fits the format. Format 11 with structure 0 moves to 7, a 2K
    // format with structure 7 moves to 9, or to 10 in projector mode, and leaving 2K with
    // structure 9 gives 0. The 50p to 60p test comes first, because going from 2K to format 11
    // must give 7 and not 0.
    int adjusted = -1;
    if (IsProgressive50To60(format) && structure != kStructureYcb422_10) {
        adjusted = kStructureYcb422_10;
    } else if (twoK && structure <= 8) {
        adjusted = doc->m_projectorMode ? kStructureXyz2K : kStructureGbr2K;
    } else if (!twoK && (structure == kStructureGbr2K || structure == kStructureXyz2K)) {
        adjusted = 0;
    }
    if (adjusted >= 0) {
        SetBack(IDC_YK_STRUCTURE, adjusted);
        // The list was set silently, so its handler is called by hand. It applies the usual checks
        // against the new format and reports the structure.
        OnSelchangeStructure();
    }

    EnableGradientPairOf(projector ? doc->m_projectorPattern : -1);
    // A vertical offset in use can exceed the new limit, such as 2880 after a change to a 1556
    // format. This call cuts it to 2404 and reports it.
    if (projector && doc->m_projectorPattern == kYKUZ9VerticalGradient) LeaveGradientField(TRUE);

    Enable(IDC_YK_PROJECTOR, twoK);
    Enable(IDC_YK_PATTERN, projector);
    Enable(IDC_YK_TEST_SIGNAL, !projector);
    if (IsNot2KSignal(doc->m_testSignal) && twoK && !doc->m_projectorMode) Box(kInvalid2KSignal);
}

void CDlgYKUZ9Signal::OnSelchangeStructure()
{
    CYKUZ9Doc* doc = Document();
    CComboBox* list = List(IDC_YK_STRUCTURE);
    if (!doc || !list) return;
    const int n = list->GetCurSel();
    const int old = doc->m_sampleStructure;
    const int format = doc->m_format;
    const BOOL twoK = IsTwoK(format);
    const char* refusal = nullptr;
    // The structures fall into two groups that never mix: 9 and 10 need a 2K format, 0 to 8 need
    // another one.
    if (((n == kStructureGbr2K || n == kStructureXyz2K) && !twoK) || (n >= 0 && n <= 8 && twoK)) {
        refusal = "Can't be selected";
    } else if (n == kStructureGbr2K && twoK && List(IDC_YK_PATTERN) &&
               List(IDC_YK_PATTERN)->GetCurSel() == kPatternColorBarPatch2) {
        refusal = "Can't be selected, XYZ only";
    } else if (n != kStructureYcb422_10 && IsProgressive50To60(format)) {
        refusal = "Can't be selected, check Format";
    }
    if (refusal) {
        Box(refusal);
        list->SetCurSel(old);
        return;
    }
    // The converter mode is corrected before the structure is reported, so mode 1 is gone by the
    // time a YCbCr structure goes out. The nested handler still sees the old structure, which does
    // not matter for mode 0.
    if (doc->m_converterMode == 1 && IsYcbcr(n)) {
        Box("Converter Mode was changed to Normal");
        SetBack(IDC_YK_CONVERTER_MODE, 0);
        OnSelchangeConverterMode();
    }
    Enable(IDC_YK_ALPHA, HasAlpha(n));
    ReportEdit(WM_YKUZ9_STRUCTURE, static_cast<WPARAM>(n), 0);
}

void CDlgYKUZ9Signal::OnSelchangeTestSignal()
{
    CYKUZ9Doc* doc = Document();
    CComboBox* list = List(IDC_YK_TEST_SIGNAL);
    if (!doc || !list) return;
    const int signal = list->GetCurSel();
    if (IsNot2KSignal(signal) && doc->IsTwoK() && !doc->m_projectorMode) {
        Box(kInvalid2KSignal);
        list->SetCurSel(doc->m_testSignal);
        return;
    }
    ReportEdit(WM_YKUZ9_TEST_SIGNAL, static_cast<WPARAM>(signal), 0);
}

void CDlgYKUZ9Signal::OnProjector()
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    const BOOL checked = IsDlgButtonChecked(IDC_YK_PROJECTOR) == BST_CHECKED;
    const BOOL twoK = doc->IsTwoK();
    if (checked && twoK) {
        // With the projector on, structure 9 gives way to 10. Testing for 9 is enough, because
        // OnSelchangeStructure lets a 2K format have only these two.
        if (doc->m_sampleStructure == kStructureGbr2K) {
            SetBack(IDC_YK_STRUCTURE, kStructureXyz2K);
            OnSelchangeStructure();
        }
        Enable(IDC_YK_TEST_SIGNAL, FALSE);
        Enable(IDC_YK_PATTERN, TRUE);
        EnableGradientPairOf(doc->m_projectorPattern);
    } else {
        Enable(IDC_YK_TEST_SIGNAL, TRUE);
        Enable(IDC_YK_PATTERN, FALSE);
        EnableGradientPairOf(-1);
        // Without the projector the stored test signal counts again, so signals 2 and 16, which
        // were harmless behind a pattern, now need the warning.
        if (IsNot2KSignal(doc->m_testSignal) && twoK) Box(kInvalid2KSignal);
    }
    ReportEdit(WM_YKUZ9_PROJECTOR, checked ? 1 : 0, 0);
}

void CDlgYKUZ9Signal::OnSelchangePattern()
{
    CComboBox* list = List(IDC_YK_PATTERN);
    if (!list) return;
    const int pattern = list->GetCurSel();
    EnableGradientPairOf(pattern);
    ReportEdit(WM_YKUZ9_PATTERN, static_cast<WPARAM>(pattern), 0);
}

// The report comes before the box, so that its receiver can refresh the status text that the box
// then shows.
void CDlgYKUZ9Signal::OnSeeStatus()
{
    ReportEdit(WM_YKUZ9_CONVERTER_STATUS, 0, 0);
    if (CYKUZ9Doc* doc = Document()) AfxMessageBox(doc->m_converterStatus, MB_OK | MB_ICONINFORMATION);
}

// Sends the offset on each loss of focus, whether or not the changed flag is up. Only Enter looks
// at the flag.
void CDlgYKUZ9Signal::OnKillfocusGradientHoriz()
{
    if (m_ready) LeaveGradientField(FALSE);
}

void CDlgYKUZ9Signal::OnKillfocusGradientVert()
{
    if (m_ready) LeaveGradientField(TRUE);
}

// ---- moving picture page ----------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgYKUZ9Move, CModulePage)

BEGIN_MESSAGE_MAP(CDlgYKUZ9Move, CYKUZ9GradientPage)
    ON_CBN_SELCHANGE(IDC_YK_MOVE_H, &CDlgYKUZ9Move::OnSelchangeHoriz)
    ON_CBN_SELCHANGE(IDC_YK_MOVE_V, &CDlgYKUZ9Move::OnSelchangeVert)
    ON_CBN_SELCHANGE(IDC_YK_MOVE_PERIOD, &CDlgYKUZ9Move::OnSelchangePeriod)
    ON_BN_CLICKED(IDC_YK_MOVE_RANDOM, &CDlgYKUZ9Move::OnRandom)
    ON_BN_CLICKED(IDC_YK_MOVE_OFF, &CDlgYKUZ9Move::OnOff)
END_MESSAGE_MAP()

CDlgYKUZ9Move::CDlgYKUZ9Move() : CYKUZ9GradientPage(IDD_YKUZ9_MOVE) {}

void CDlgYKUZ9Move::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_YK_MOVE_H, m_horizIndex);
    DDX_CBIndex(pDX, IDC_YK_MOVE_V, m_vertIndex);
    DDX_CBIndex(pDX, IDC_YK_MOVE_PERIOD, m_periodIndex);
    DDX_Check(pDX, IDC_YK_MOVE_RANDOM, m_random);
}

BOOL CDlgYKUZ9Move::OnInitDialog()
{
    FillMovingPicture();
    InitGradientSpins();
    CDialog::OnInitDialog();  // one data exchange: the loaded members into the controls
    m_ready = TRUE;
    return TRUE;
}

// Turns stored values into list positions. Horizontal speeds run in steps of 4 from -252, so speed
// 0 is entry 63 and speed 8 is entry 65; vertical speeds run in steps of 1, so 0 is entry 252.
// Periods start at 1, and a period of 0 gives -1, which selects nothing.
void CDlgYKUZ9Move::FillMovingPicture()
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    m_periodIndex = static_cast<int>(doc->m_movePeriod) - 1;
    m_horizIndex = (static_cast<int>(doc->m_moveHorizSpeed) + 252) / 4;
    m_vertIndex = static_cast<int>(doc->m_moveVertSpeed) + 252;
    m_random = doc->m_moveRandom ? TRUE : FALSE;
}

void CDlgYKUZ9Move::BeforePendingGradients()
{
    CYKUZ9Doc* doc = Document();
    if (!doc) return;
    const struct {
        BOOL changed;
        int editId, value;
    } fields[] = {{m_gradientHorizChanged, IDC_YK_GRADIENT_H, doc->m_gradientHoriz},
                  {m_gradientVertChanged, IDC_YK_GRADIENT_V, doc->m_gradientVert}};
    for (const auto& f : fields) {
        // A field whose flag is down is not going to be sent, so its old text can stay.
        if (!f.changed) continue;
        CString text;
        text.Format("%d", f.value);
        SetDlgItemText(f.editId, text);
    }
}

// The three lists report their index and not a speed or period: entry 65 of the horizontal list
// goes out as 65, and the conversion is not done here.
void CDlgYKUZ9Move::OnSelchangeHoriz()
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YK_MOVE_H)))
        ReportEdit(WM_YKUZ9_MOVE_H, static_cast<WPARAM>(list->GetCurSel()), 0);
}

void CDlgYKUZ9Move::OnSelchangeVert()
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YK_MOVE_V)))
        ReportEdit(WM_YKUZ9_MOVE_V, static_cast<WPARAM>(list->GetCurSel()), 0);
}

void CDlgYKUZ9Move::OnSelchangePeriod()
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YK_MOVE_PERIOD)))
        ReportEdit(WM_YKUZ9_MOVE_PERIOD, static_cast<WPARAM>(list->GetCurSel()), 0);
}

void CDlgYKUZ9Move::OnRandom()
{
    ReportEdit(WM_YKUZ9_MOVE_RANDOM, IsDlgButtonChecked(IDC_YK_MOVE_RANDOM) == BST_CHECKED ? 1 : 0, 0);
}

void CDlgYKUZ9Move::OnOff()
{
    CheckDlgButton(IDC_YK_MOVE_RANDOM, BST_UNCHECKED);
    // Entries 63 and 252 are speed 0 by the formulas in FillMovingPicture, and entry 0 is period
    // 1. Neither SetCurSel nor CheckDlgButton notifies the page, so the single report below stands
    // for all four changes.
    for (const auto& [id, index] : {std::pair{IDC_YK_MOVE_PERIOD, 0}, {IDC_YK_MOVE_H, 63}, {IDC_YK_MOVE_V, 252}}) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(id))) list->SetCurSel(index);
    }
    ReportEdit(WM_YKUZ9_MOVE_OFF, 0, 0);
}

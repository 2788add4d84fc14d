/*
 * Builds and runs a page of three stepped number edits with spins, plus a pair of radio buttons.
 * Every edit and spin handler first turns a control id into a Field, a small description of
 * limits, step and storage, and the shared routines work from that alone. Setting an edit's text
 * raises its change notification before the call returns, so m_writing and m_spinWriting are
 * raised around such writes to tell OnChange where the text came from. Until m_initialized is set
 * at the end of OnInitDialog, changes and focus losses are ignored.
 */
#include "editor/shell/MovingPicturePage.h"

#include <cmath>

#include "editor/controls/NumberText.h"
#include "editor/shell/ModuleForms.h"

namespace {
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | ES_RIGHT | WS_GROUP;
// UDS_AUTOBUDDY pairs a spin with the control created just before it, so each spin must directly
// follow its edit in the template. UDS_SETBUDDYINT is left out because the spin counts steps, not
// values; OnVScroll writes the text instead.
constexpr DWORD kSpin = UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY;

// x / step rounded to a whole number, halves away from zero, times step.
int RoundToStep(double x, int step)
{
    // With step 4, 6 gives 1.5 units and becomes 8, -6 becomes -8, and 5 gives 1.25 units and
    // becomes 4.
    const double units = x / step;
    return static_cast<int>(units < 0 ? std::ceil(units - 0.5) : std::floor(units + 0.5)) * step;
}
}  // namespace

void AddMovingPictureControls(DialogTemplate& page)
{
    struct Row {
        int labelId;
        const char* label;
        int editId;
        int spinId;
        DWORD digits;
    };
    // Only the period takes ES_NUMBER, since that style would stop the user typing the minus sign
    // a step may need.
    const Row rows[] = {
        {IDC_MP_HSTEP_LABEL, "H Step ", IDC_MP_HSTEP, IDC_MP_HSTEP_SPIN, 0},
        {IDC_MP_VSTEP_LABEL, "V Step ", IDC_MP_VSTEP, IDC_MP_VSTEP_SPIN, 0},
        {IDC_MP_PERIOD_LABEL, "Period ", IDC_MP_PERIOD, IDC_MP_PERIOD_SPIN, ES_NUMBER},
    };
    int y = 20;
    for (const Row& row : rows) {
        page.items.push_back(DlgItem(WC_STATIC, row.labelId, row.label, 20, y + 2, 50, 8, SS_LEFT));
        page.items.push_back(DlgItem(WC_EDIT, row.editId, "", 74, y, 46, 12, kEdit | row.digits));
        page.items.push_back(DlgItem(WC_UPDOWN, row.spinId, "", 120, y, 10, 12, kSpin));
        y += 20;
    }
    // The three rows used y 20, 40 and 60, so the radio row lands at 80.
    page.items.push_back(DlgItem(WC_STATIC, IDC_MP_RANDOM_LABEL, "Random ", 20, y + 2, 50, 8, SS_LEFT));
    // WS_GROUP here and its absence on the next button put both radios in one group, so checking
    // one clears the other.
    page.items.push_back(DlgItem(WC_BUTTON, IDC_MP_RANDOM_ENABLE, "Enable", 74, y + 1, 50, 10,
                                 BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
    page.items.push_back(DlgItem(WC_BUTTON, IDC_MP_RANDOM_OFF, "Disable", 130, y + 1, 50, 10, BS_AUTORADIOBUTTON));
}

// One stepped edit: its spin, step, accepted range, the limits its refusal names, its message and
// where its value lives.
struct CMovingPicturePage::Field {
    int editId;
    int spinId;
    int step;  // 0: the period's rule (plus one half, cut)
    int min, max;
    // Kept apart from min and max because the vertical limits shown in the warning can differ from
    // those enforced.
    int boxMin, boxMax;
    const char* box;
    UINT message;
    // Points at a member of the page, so a Field must not outlive the page it came from.
    int* value;
};

IMPLEMENT_DYNAMIC(CMovingPicturePage, CModulePage)

BEGIN_MESSAGE_MAP(CMovingPicturePage, CModulePage)
    ON_EN_CHANGE(IDC_MP_HSTEP, &CMovingPicturePage::OnChangeHorizontal)
    ON_EN_CHANGE(IDC_MP_VSTEP, &CMovingPicturePage::OnChangeVertical)
    ON_EN_CHANGE(IDC_MP_PERIOD, &CMovingPicturePage::OnChangePeriod)
    ON_EN_KILLFOCUS(IDC_MP_HSTEP, &CMovingPicturePage::OnKillfocusHorizontal)
    ON_EN_KILLFOCUS(IDC_MP_VSTEP, &CMovingPicturePage::OnKillfocusVertical)
    ON_EN_KILLFOCUS(IDC_MP_PERIOD, &CMovingPicturePage::OnKillfocusPeriod)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_MP_RANDOM_ENABLE, &CMovingPicturePage::OnRandomEnable)
    ON_BN_CLICKED(IDC_MP_RANDOM_OFF, &CMovingPicturePage::OnRandomDisable)
END_MESSAGE_MAP()

CMovingPicturePage::CMovingPicturePage(UINT dialogId, const MovingPictureFrame& frame)
    : CModulePage(dialogId), m_frame(frame)
{
}

void CMovingPicturePage::DoDataExchange(CDataExchange* pDX)
{
    PicturePageDoDataExchange(pDX, m_random);
}

// Any id other than the two step edits yields the period's field, so a new edit needs its own
// case.
CMovingPicturePage::Field CMovingPicturePage::FieldOf(int editId)
{
    switch (editId) {
    case IDC_MP_HSTEP:
        return {IDC_MP_HSTEP, IDC_MP_HSTEP_SPIN, 4, m_frame.horizontalMin, m_frame.horizontalMax,
                m_frame.horizontalMin, m_frame.horizontalMax,
                "Horizontal step must be within\n%d to %d.", m_frame.horizontalMessage, &m_hStep};
    case IDC_MP_VSTEP:
        return {IDC_MP_VSTEP, IDC_MP_VSTEP_SPIN, m_frame.verticalUnit, m_frame.verticalMin, m_frame.verticalMax,
                m_frame.verticalBoxMin, m_frame.verticalBoxMax, "Vertical step must be within\n%d to %d.",
                m_frame.verticalMessage, &m_vStep};
    default:
        return {IDC_MP_PERIOD, IDC_MP_PERIOD_SPIN, 0, 1, 16, 1, 16, "Period must be within\n%d to %d.",
                m_frame.periodMessage, &m_period};
    }
}

BOOL CMovingPicturePage::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadFromDocument();
    // A step brought inside the limits is reported at once, so the view learns that the value on
    // the page differs from the one loaded.
    if (m_vStep > m_frame.verticalClampMax || m_vStep < m_frame.verticalClampMin) {
        m_vStep = m_vStep > m_frame.verticalClampMax ? m_frame.verticalClampMax : m_frame.verticalClampMin;
        ReportEdit(m_frame.verticalMessage, 0, m_vStep);
    }
    for (int id : {IDC_MP_HSTEP, IDC_MP_VSTEP, IDC_MP_PERIOD}) {
        const Field field = FieldOf(id);
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(field.spinId))) {
            const int unit = field.step ? field.step : 1;
            // A stepped spin runs in units: -252 to 252 with step 4 becomes -63 to 63. Integer
            // division cuts towards zero, so limits that are not multiples of the step still give
            // positions inside the range.
            spin->SetRange32(field.step ? field.min / unit : field.min, field.step ? field.max / unit : field.max);
        }
        DeclareFieldExtremes(*this, id, IntText(field.min), IntText(field.max));
        ShowStored(field);
    }
    // The base OnInitDialog exchanged data before the document was loaded, so the radios need this
    // second pass to show m_random.
    UpdateData(FALSE);
    m_initialized = TRUE;
    return TRUE;
}

void CMovingPicturePage::EnableControls(BOOL enable)
{
    // The ids are listed by hand; a control added to the template must be added here too.
    for (int id : {IDC_MP_HSTEP_LABEL, IDC_MP_VSTEP_LABEL, IDC_MP_PERIOD_LABEL, IDC_MP_RANDOM_LABEL, IDC_MP_HSTEP,
                   IDC_MP_VSTEP, IDC_MP_PERIOD, IDC_MP_HSTEP_SPIN, IDC_MP_VSTEP_SPIN, IDC_MP_PERIOD_SPIN,
                   IDC_MP_RANDOM_ENABLE, IDC_MP_RANDOM_OFF}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

void CMovingPicturePage::ShowStored(const Field& field)
{
    CString text;
    text.Format("%d", *field.value);
    // The earlier flag is put back instead of FALSE, so a write already in progress stays marked.
    const BOOL writing = m_writing;
    m_writing = TRUE;
    SetDlgItemText(field.editId, text);
    m_writing = writing;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(field.spinId))) {
        spin->SetPos32(field.step ? *field.value / field.step : *field.value);
    }
}

void CMovingPicturePage::OnChange(const Field& field)
{
    if (!m_initialized) return;
    CString text;
    GetDlgItemText(field.editId, text);
    const double x = AfxAtof(text);
    // A text without a number, such as an empty edit, reads as 0: a valid horizontal step under
    // the default limits, but a refused period. A period of 7.6 becomes 8.
    const int value = field.step ? RoundToStep(x, field.step) : static_cast<int>(x + 0.5);
    if (value < field.min || value > field.max) {
        if (m_writing) return;
        CString box;
        box.Format(field.box, field.boxMin, field.boxMax);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        ShowStored(field);
        return;
    }
    *field.value = value;
    // The value is stored before this test, so text written by the page still reaches the member,
    // only without a report.
    if (m_writing) return;
    ReportEdit(field.message, 0, value);
    // When the spin caused the change it already stands at the new position.
    if (!m_spinWriting) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(field.spinId))) {
            spin->SetPos32(field.step ? value / field.step : value);
        }
    }
}

// While typing, the edit keeps the raw text: 6 with step 4 stores 8 but still shows 6. Leaving the
// edit makes it show 8.
void CMovingPicturePage::OnKillfocus(const Field& field)
{
    if (m_initialized) ShowStored(field);
}

void CMovingPicturePage::OnChangeHorizontal()
{
    OnChange(FieldOf(IDC_MP_HSTEP));
}
void CMovingPicturePage::OnChangeVertical()
{
    OnChange(FieldOf(IDC_MP_VSTEP));
}
void CMovingPicturePage::OnChangePeriod()
{
    OnChange(FieldOf(IDC_MP_PERIOD));
}
void CMovingPicturePage::OnKillfocusHorizontal()
{
    OnKillfocus(FieldOf(IDC_MP_HSTEP));
}
void CMovingPicturePage::OnKillfocusVertical()
{
    OnKillfocus(FieldOf(IDC_MP_VSTEP));
}
void CMovingPicturePage::OnKillfocusPeriod()
{
    OnKillfocus(FieldOf(IDC_MP_PERIOD));
}

void CMovingPicturePage::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // The end-of-scroll notice follows a position already handled, so acting on it would report
    // the same value twice.
    if (nSBCode == SB_ENDSCROLL) return;
    for (int id : {IDC_MP_HSTEP, IDC_MP_VSTEP, IDC_MP_PERIOD}) {
        const Field field = FieldOf(id);
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(field.spinId));
        // The framework passes the spin through the scroll bar parameter, so it is matched by
        // address only.
        if (!spin || reinterpret_cast<CWnd*>(pScrollBar) != spin) continue;
        CString text;
        // Turns the position back into a value: -3 with step 4 writes "-12".
        text.Format("%d", spin->GetPos32() * (field.step ? field.step : 1));
        m_spinWriting = TRUE;
        SetDlgItemText(field.editId, text);
        m_spinWriting = FALSE;
    }
}

void CMovingPicturePage::OnRandomEnable()
{
    // The message says 1 for Enable while m_random uses 0 for it, so one cannot be passed for the
    // other.
    ReportEdit(m_frame.randomMessage, 1, 0);
}

void CMovingPicturePage::OnRandomDisable()
{
    ReportEdit(m_frame.randomMessage, 0, 0);
}

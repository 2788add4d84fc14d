/*
 * Shows the settings of a document's LTC outputs and sends user edits on as messages through
 * ReportEdit, ReportReal and ReportText. Opening the page copies the document into the controls,
 * and m_ready, set last, keeps the edit handlers quiet until then. Level and delay each join an
 * edit and a spin: a spin step writes the edit's text, and the edit's update handler stores and
 * reports the number. Flags kept for each output tell that handler who wrote the text, so that a
 * reformat is not reported and a spin step does not move the spin again.
 */
#include <cmath>

#include "editor/timing/DlgNAV9Video.h"
#include "editor/controls/NumberText.h"
#include "editor/shell/ModuleForms.h"

namespace {
constexpr double kLevelStep = 0.5;  // volts
// The delay's step as the module's own tables hold it (a float widened to double).
constexpr double kDelayStep = static_cast<double>(0.01f);
constexpr int kLevelSpinMin = 1, kLevelSpinMax = 10;        // 0.5 V to 5.0 V
constexpr int kDelaySpinMin = -2083, kDelaySpinMax = 2083;  // -20.83 ms to 20.83 ms

// List positions double as stored values: the document's number selects the entry and the chosen
// position is what gets reported, so the order of both lists must not change.
const std::vector<const char*> kTimeSources = {"Disable", "Time of Day", "Program Time"};
const std::vector<const char*> kTypes = {"23.98 FPS", "24 FPS", "25 FPS", "30 FPS", "30 Drop FPS"};

// Highest frame number of an offset by the LTC's type.
int FramesMax(int type)
{
    // The numbers are positions in kTypes: 2 is 25 FPS, 3 and 4 are the two 30 FPS types. Frames
    // count from 0, so the highest is the rate less one; 23.98, 24 and an unknown type get 23.
    if (type == 2) return 24;
    if (type == 3 || type == 4) return 29;
    return 23;
}

int SpinPosition(double value, double step)
{
    // Cuts toward zero. The float-widened delay step lies just below 0.01, so a double 0.29 gives
    // about 29.0000006 and position 29; with a plain double 0.01 the quotient falls just under 29
    // and would be cut to 28.
    return static_cast<int>(std::trunc(value / step));
}

CSpinButtonCtrl* Spin(CWnd& page, int id)
{
    return dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

}  // namespace

// The id ranges are wider than the controls they serve (1397 to 1534 overlaps both list ranges),
// so the handlers look the id up with LtcOf and drop strangers.
IMPLEMENT_DYNAMIC(CDlgNAV9LTC, CModulePage)

BEGIN_MESSAGE_MAP(CDlgNAV9LTC, CModulePageOf<CNAV9VideoDoc>)
    ON_CONTROL_RANGE(EN_UPDATE, 1397, 1534, &CDlgNAV9LTC::OnOffsetUpdate)
    ON_CONTROL_RANGE(EN_UPDATE, 1599, 1605, &CDlgNAV9LTC::OnLevelUpdate)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1599, 1605, &CDlgNAV9LTC::OnLevelKillFocus)
    ON_CONTROL_RANGE(EN_UPDATE, 1607, 1613, &CDlgNAV9LTC::OnDelayUpdate)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1607, 1613, &CDlgNAV9LTC::OnDelayKillFocus)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1399, 1527, &CDlgNAV9LTC::OnSourceChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1528, 1531, &CDlgNAV9LTC::OnTypeChange)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_NAV9V_LTC1_INPUT, &CDlgNAV9LTC::OnLtc1Input)
    ON_BN_CLICKED(IDC_NAV9V_LTC1_OUTPUT, &CDlgNAV9LTC::OnLtc1Output)
END_MESSAGE_MAP()

CDlgNAV9LTC::CDlgNAV9LTC() : CModulePageOf<CNAV9VideoDoc>(IDD_NAV9VIDEO_LTC) {}

void CDlgNAV9LTC::DoDataExchange(CDataExchange* pDX)
{
    for (int l = 0; l < kNAV9LtcOutputs; ++l) DDX_Control(pDX, kNAV9LtcIds[l].offset, m_offset[l]);
    DDX_Radio(pDX, IDC_NAV9V_LTC1_INPUT, m_ltc1Direction);
}

int CDlgNAV9LTC::LtcOf(UINT id, int NAV9LtcIds::*member) const
{
    for (int l = 0; l < kNAV9LtcOutputs; ++l) {
        // Compares one chosen member across the outputs, so the same search serves edits, spins
        // and lists; -1 means the id belongs to none of them, and the caller must not index with
        // it.
        if (kNAV9LtcIds[l].*member == static_cast<int>(id)) return l;
    }
    return -1;
}

BOOL CDlgNAV9LTC::OnInitDialog()
{
    // LoadFromDocument needs the offset controls bound, which the data exchange of this base call
    // does. The later UpdateData(FALSE) then shows the LTC1 direction.
    CModulePageOf<CNAV9VideoDoc>::OnInitDialog();
    LoadFromDocument();
    UpdateData(FALSE);
    m_ready = TRUE;
    return TRUE;
}

void CDlgNAV9LTC::LoadFromDocument()
{
    CNAV9VideoDoc* doc = Document();
    if (!doc) return;
    for (int l = 0; l < kNAV9LtcOutputs; ++l) {
        m_level[l] = doc->m_ltcLevel[l];
        m_delay[l] = doc->m_ltcDelay[l];
    }
    for (int l = 0; l < kNAV9LtcOutputs; ++l) {
        if (!FillList(kNAV9LtcIds[l].source, kTimeSources, doc->m_ltcSource[l])) break;
        if (!FillList(kNAV9LtcIds[l].type, kTypes, doc->m_ltcType[l])) break;
    }
    for (int l = 0; l < kNAV9LtcOutputs; ++l) {
        m_offset[l].EnableWindow(TRUE);
        m_offset[l].SetTime(doc->m_ltcOffset[l]);
        SetFramesLimit(l);
    }
    // Older hardware has no LTC1 input: the connector is an output, without a change to send.
    if (!g_nav9NewHardware) {
        doc->m_ltc1Input = FALSE;
        for (int id : {IDC_NAV9V_LTC1_INPUT, IDC_NAV9V_LTC1_OUTPUT}) {
            if (CWnd* radio = GetDlgItem(id)) radio->EnableWindow(FALSE);
        }
    }
    // Radio index 0 is the input button and 1 the output button, the reverse of the document's
    // flag. As an input the connector has no output settings, so its controls are greyed.
    m_ltc1Direction = doc->m_ltc1Input ? 0 : 1;
    EnableLtc1(!doc->m_ltc1Input);
    UpdateSpins();
}

void CDlgNAV9LTC::SetFramesLimit(int ltc)
{
    CNAV9VideoDoc* doc = Document();
    if (doc && m_offset[ltc].m_pFramesField) m_offset[ltc].m_pFramesField->SetMax(FramesMax(doc->m_ltcType[ltc]));
}

void CDlgNAV9LTC::UpdateSpins()
{
    // SetDlgItemText makes an edit send EN_UPDATE at once; with m_ready down those updates are
    // ignored instead of reported. The old value is put back at the end, so a call before the page
    // is ready leaves it down.
    const BOOL ready = m_ready;
    m_ready = FALSE;
    for (int l = 0; l < kNAV9LtcOutputs; ++l) {
        const NAV9LtcIds& ids = kNAV9LtcIds[l];
        CString text;
        if (CSpinButtonCtrl* spin = Spin(*this, ids.levelSpin)) {
            spin->SetRange32(kLevelSpinMin, kLevelSpinMax);
            spin->SetPos32(SpinPosition(m_level[l], kLevelStep));
        }
        text = FixedText(m_level[l], 2, 1);
        SetDlgItemText(ids.level, text);
        if (CSpinButtonCtrl* spin = Spin(*this, ids.delaySpin)) {
            spin->SetRange32(kDelaySpinMin, kDelaySpinMax);
            spin->SetPos32(SpinPosition(m_delay[l], kDelayStep));
        }
        text = FixedText(m_delay[l], 2, 2);
        SetDlgItemText(ids.delay, text);
        DeclareFieldExtremes(*this, ids.level, FixedText(kLevelSpinMin * kLevelStep, 2, 1),
                             FixedText(kLevelSpinMax * kLevelStep, 2, 1));
        DeclareFieldExtremes(*this, ids.delay, FixedText(kDelaySpinMin * kDelayStep, 2, 2),
                             FixedText(kDelaySpinMax * kDelayStep, 2, 2));
    }
    m_ready = ready;
}

void CDlgNAV9LTC::EnableLtc1(BOOL enable)
{
    const NAV9LtcIds& ids = kNAV9LtcIds[0];
    for (int id : {ids.source, ids.type, ids.offset, ids.level, ids.levelSpin, ids.delay, ids.delaySpin}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
    for (int id = IDC_NAV9V_LTC_LABEL_FIRST; id <= IDC_NAV9V_LTC_LABEL_LAST; ++id) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

void CDlgNAV9LTC::OnOffsetUpdate(UINT id)
{
    const int l = LtcOf(id, &NAV9LtcIds::offset);
    if (!m_ready || l < 0 || !m_offset[l].m_bModified) return;
    UpdateData(TRUE);
    // A type chosen since the last edit sets the frames' limit from now on.
    SetFramesLimit(l);
    CTimeFrameOffsetCtrl& offset = m_offset[l];
    CString text;
    text.Format("%2d,%2d,%2d,%2d", offset.m_hours, offset.m_minutes, offset.m_seconds, offset.m_frames);
    ReportText(WM_NAV9V_LTC_OFFSET, static_cast<WPARAM>(l), text);
    offset.m_bModified = FALSE;
}

void CDlgNAV9LTC::OnLevelUpdate(UINT id)
{
    const int l = LtcOf(id, &NAV9LtcIds::level);
    if (!m_ready || l < 0) return;
    UpdateData(TRUE);
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    m_level[l] = AfxAtof(text);
    if (!m_levelReformat[l]) ReportReal(WM_NAV9V_LTC_LEVEL, static_cast<WPARAM>(l), m_level[l]);
    // Both flags serve a single update and are dropped at the end, so the next typed text is
    // reported and moves the spin again.
    if (!m_levelFromSpin[l]) {
        if (CSpinButtonCtrl* spin = Spin(*this, kNAV9LtcIds[l].levelSpin))
            spin->SetPos32(SpinPosition(m_level[l], kLevelStep));
    }
    m_levelReformat[l] = m_levelFromSpin[l] = FALSE;
}

void CDlgNAV9LTC::OnLevelKillFocus(UINT id)
{
    const int l = LtcOf(id, &NAV9LtcIds::level);
    if (!m_ready || l < 0) return;
    // Must be raised before SetDlgItemText, because OnLevelUpdate runs inside that call, reads the
    // rewritten text back into m_level and drops the flag.
    m_levelReformat[l] = TRUE;
    CString text;
    text = FixedText(m_level[l], 2, 1);
    SetDlgItemText(static_cast<int>(id), text);
    if (CSpinButtonCtrl* spin = Spin(*this, kNAV9LtcIds[l].levelSpin)) spin->SetPos32(SpinPosition(m_level[l], kLevelStep));
}

void CDlgNAV9LTC::OnDelayUpdate(UINT id)
{
    const int l = LtcOf(id, &NAV9LtcIds::delay);
    if (!m_ready || l < 0) return;
    UpdateData(TRUE);
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    m_delay[l] = AfxAtof(text);
    if (!m_delayReformat[l]) ReportReal(WM_NAV9V_LTC_DELAY, static_cast<WPARAM>(l), m_delay[l]);
    if (!m_delayFromSpin[l]) {
        if (CSpinButtonCtrl* spin = Spin(*this, kNAV9LtcIds[l].delaySpin))
            spin->SetPos32(SpinPosition(m_delay[l], kDelayStep));
    }
    m_delayReformat[l] = m_delayFromSpin[l] = FALSE;
}

void CDlgNAV9LTC::OnDelayKillFocus(UINT id)
{
    const int l = LtcOf(id, &NAV9LtcIds::delay);
    if (!m_ready || l < 0) return;
    m_delayReformat[l] = TRUE;
    CString text;
    text = FixedText(m_delay[l], 2, 2);
    SetDlgItemText(static_cast<int>(id), text);
    if (CSpinButtonCtrl* spin = Spin(*this, kNAV9LtcIds[l].delaySpin)) spin->SetPos32(SpinPosition(m_delay[l], kDelayStep));
}

void CDlgNAV9LTC::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A spin control sends its own window in the place of a scroll bar, so the pointer is taken as
    // a plain CWnd and its real class is tested. SB_ENDSCROLL only marks the release and carries
    // no step.
    CWnd* spin = reinterpret_cast<CWnd*>(pScrollBar);
    if (nSBCode != SB_ENDSCROLL && spin) {
        CSpinButtonCtrl* control = dynamic_cast<CSpinButtonCtrl*>(spin);
        const int position = control ? control->GetPos32() : static_cast<int>(nPos);
        const int id = spin->GetDlgCtrlID();
        CString text;
        if (const int l = LtcOf(static_cast<UINT>(id), &NAV9LtcIds::levelSpin); l >= 0) {
            m_levelFromSpin[l] = TRUE;
            text = FixedText(position * kLevelStep, 2, 1);
            SetDlgItemText(kNAV9LtcIds[l].level, text);
        } else if (const int d = LtcOf(static_cast<UINT>(id), &NAV9LtcIds::delaySpin); d >= 0) {
            m_delayFromSpin[d] = TRUE;
            text = FixedText(position * kDelayStep, 2, 2);
            SetDlgItemText(kNAV9LtcIds[d].delay, text);
        }
    }
    CModulePageOf<CNAV9VideoDoc>::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CDlgNAV9LTC::OnSourceChange(UINT id)
{
    const int l = LtcOf(id, &NAV9LtcIds::source);
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    if (l < 0 || !list || list->GetCurSel() < 0) return;
    ReportEdit(WM_NAV9V_LTC_SOURCE, static_cast<WPARAM>(l), list->GetCurSel());
}

void CDlgNAV9LTC::OnTypeChange(UINT id)
{
    const int l = LtcOf(id, &NAV9LtcIds::type);
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    if (l < 0 || !list || list->GetCurSel() < 0) return;
    ReportEdit(WM_NAV9V_LTC_TYPE, static_cast<WPARAM>(l), list->GetCurSel());
}

void CDlgNAV9LTC::OnLtc1Input()
{
    // Kept by hand because this handler does no data exchange. The message carries 1 for input,
    // while the radio index for input is 0.
    m_ltc1Direction = 0;
    EnableLtc1(FALSE);
    ReportEdit(WM_NAV9V_LTC1_INPUT, 1, 0);
}

void CDlgNAV9LTC::OnLtc1Output()
{
    m_ltc1Direction = 1;
    EnableLtc1(TRUE);
    ReportEdit(WM_NAV9V_LTC1_INPUT, 0, 0);
}

/*
 * Fills the controls from the document when a page opens and turns each click or edit into one of
 * the module's messages. The code here never writes to the document; it hands a value to
 * ReportEdit or ReportText with a number from the message table. The moving picture page only sets
 * up the state of its shared base, the video page runs from a table of button pairs, and the
 * time-code page holds back reports until it has been filled.
 */
#include "editor/digital/DigitalPages.h"

#include "editor/shell/MainFrm.h"

IMPLEMENT_DYNAMIC(CDigitalPage, CModulePage)

// ---- Moving picture ------------------------------------------------------------------------------
namespace {
MovingPictureFrame PictureFrame(const DigitalMessages& m, int unit, int limit)
{
    // One limit gives three symmetric ranges: limit 244 makes each run from -244 to 244.
    return {m.moveHorizontal, m.moveVertical, m.movePeriod, m.moveRandom, unit, -limit, limit, -limit, limit,
            -limit, limit};
}
}  // namespace

IMPLEMENT_DYNAMIC(CDigitalPicturePage, CMovingPicturePage)

CDigitalPicturePage::CDigitalPicturePage(UINT dialogId, const DigitalMessages& messages, BOOL hd)
    : CMovingPicturePage(dialogId, PictureFrame(messages, 1, 255)), m_hd(hd)
{}

void CDigitalPicturePage::LoadFromDocument()
{
    auto* doc = dynamic_cast<CDigitalGeneratorDoc*>(ViewDocument());
    if (!doc) return;
    // "525-143" moves by two lines up to 244; every other SD format, and the HD module, by one
    // line up to 255. The frame is taken once, when the page opens.
    if (!m_hd && doc->m_activeSignal.m_formatCode == 0) {
        // This branch serves the SD module alone, hence its message table. Only the unit and the
        // vertical limits are copied from the temporary frame; m_frame keeps the message numbers
        // the constructor gave it.
        const MovingPictureFrame frame = PictureFrame(kJQB9Messages, 2, 244);
        m_frame.verticalUnit = frame.verticalUnit;
        m_frame.verticalMin = m_frame.verticalBoxMin = m_frame.verticalClampMin = frame.verticalMin;
        m_frame.verticalMax = m_frame.verticalBoxMax = m_frame.verticalClampMax = frame.verticalMax;
    }
    m_hStep = doc->m_moveHorizontal;
    m_vStep = doc->m_moveVertical;
    m_period = doc->m_movePeriod;
    // A button index, not the value: 1 in the document selects the first button (0), anything else
    // the second (1).
    m_random = doc->m_moveRandom == 1 ? 0 : 1;
}

// ---- Video -----------------------------------------------------------------------------------------
namespace {
struct VideoRow {
    int onId, offId;
    UINT DigitalMessages::*message;
    int CDigitalVideoPage::*choice;
    int onValue, offValue;  // what the buttons report
};
// A message number of 0 marks a setting the module does not have, and both loops over this table
// skip such a row. The choice member holds the button index, while onValue and offValue are what
// is reported: a click on the second button of the bits row stores 1 and reports 10.
const VideoRow kVideoRows[] = {
    {IDC_DG_Y_ON, IDC_DG_Y_OFF, &DigitalMessages::videoY, &CDigitalVideoPage::m_y, 1, 0},
    {IDC_DG_PB_ON, IDC_DG_PB_OFF, &DigitalMessages::videoPb, &CDigitalVideoPage::m_pb, 1, 0},
    {IDC_DG_PR_ON, IDC_DG_PR_OFF, &DigitalMessages::videoPr, &CDigitalVideoPage::m_pr, 1, 0},
    {IDC_DG_EDH_ON, IDC_DG_EDH_OFF, &DigitalMessages::videoEdh, &CDigitalVideoPage::m_edh, 1, 0},
    {IDC_DG_BITS_8, IDC_DG_BITS_10, &DigitalMessages::videoBits, &CDigitalVideoPage::m_bits, 8, 10},
    {IDC_DG_AVT_ON, IDC_DG_AVT_OFF, &DigitalMessages::avTiming, &CDigitalVideoPage::m_avTiming, 1, 0},
};
}  // namespace

IMPLEMENT_DYNAMIC(CDigitalVideoPage, CModulePage)

BEGIN_MESSAGE_MAP(CDigitalVideoPage, CModulePage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DG_Y_ON, IDC_DG_EDH_OFF, &CDigitalVideoPage::OnRadio)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DG_BITS_8, IDC_DG_BITS_10, &CDigitalVideoPage::OnRadio)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DG_AVT_ON, IDC_DG_AVT_OFF, &CDigitalVideoPage::OnRadio)
END_MESSAGE_MAP()

void CDigitalVideoPage::DoDataExchange(CDataExchange* pDX)
{
    for (const VideoRow& row : kVideoRows) {
        // DDX_Radio fails when the button is not in the dialog, so rows without a message are left
        // out of the exchange.
        if (m_messages.*row.message != 0) DDX_Radio(pDX, row.onId, this->*row.choice);
    }
}

BOOL CDigitalVideoPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (const CDigitalGeneratorDoc* doc = Document()) {
        m_y = doc->m_videoY == 1 ? 0 : 1;
        m_pb = doc->m_videoPb == 1 ? 0 : 1;
        m_pr = doc->m_videoPr == 1 ? 0 : 1;
        m_edh = doc->m_videoEdh == 1 ? 0 : 1;
        // Only 8 selects the first button; any other value shows as 10 bits.
        m_bits = doc->m_videoBits == 8 ? 0 : 1;
        m_avTiming = doc->m_avTiming == 1 ? 0 : 1;
    }
    // Before CPU firmware 3.1 the AV timing mode shows its value but cannot be changed.
    const BOOL avTiming = FirmwareHasAvTiming(ModuleLink());
    for (int id : {IDC_DG_AVT_LABEL, IDC_DG_AVT_ON, IDC_DG_AVT_OFF}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(avTiming);
    }
    // The base call has already run one exchange, while the choices were still -1; this second one
    // shows the values taken from the document.
    UpdateData(FALSE);
    return TRUE;
}

void CDigitalVideoPage::OnRadio(UINT id)
{
    for (const VideoRow& row : kVideoRows) {
        const UINT message = m_messages.*row.message;
        if (message == 0 || (static_cast<int>(id) != row.onId && static_cast<int>(id) != row.offId)) continue;
        const BOOL on = static_cast<int>(id) == row.onId;
        // Kept in step with the click, so that a later UpdateData(FALSE) does not bring the old
        // button back.
        this->*row.choice = on ? 0 : 1;
        ReportEdit(message, 0, on ? row.onValue : row.offValue);
        return;
    }
}

// ---- Timecode ----------------------------------------------------------------------------------------
namespace {
const int kSourceIds[2] = {IDC_TC_SOURCE1, IDC_TC_SOURCE2};
}  // namespace

IMPLEMENT_DYNAMIC(CDigitalTimecodePage, CModulePage)

BEGIN_MESSAGE_MAP(CDigitalTimecodePage, CModulePage)
    ON_CBN_SELCHANGE(IDC_TC_SOURCE1, &CDigitalTimecodePage::OnSource1)
    ON_CBN_SELCHANGE(IDC_TC_SOURCE2, &CDigitalTimecodePage::OnSource2)
    ON_EN_UPDATE(IDC_TC_OFFSET1, &CDigitalTimecodePage::OnOffset1)
    ON_EN_UPDATE(IDC_TC_OFFSET2, &CDigitalTimecodePage::OnOffset2)
END_MESSAGE_MAP()

void CDigitalTimecodePage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_TC_OFFSET2, m_offset2);
    DDX_Control(pDX, IDC_TC_OFFSET1, m_offset1);
}

BOOL CDigitalTimecodePage::OnInitDialog()
{
    // Attaches m_offset1 and m_offset2 through DDX_Control, so it has to run before FillTimecode
    // uses them.
    CDialog::OnInitDialog();
    FillTimecode();
    // Raised last: an update notification sent while the fields are being filled finds it down,
    // and OnOffset drops it.
    m_ready = TRUE;
    return TRUE;
}

void CDigitalTimecodePage::FillTimecode()
{
    const CDigitalGeneratorDoc* doc = Document();
    if (!doc) return;
    CTimeFrameOffsetCtrl* offsets[2] = {&m_offset1, &m_offset2};
    for (int o = 0; o < kDigitalOutputs; ++o) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kSourceIds[o]));
        if (!list) continue;
        list->ResetContent();
        // The position in the list is the source code itself (0 DIS, 1 TOD, 2 PCOU), used by
        // SetCurSel below and by OnSource. A sorted list would swap the last two.
        for (const char* source : {"Disable", "Time of Day", "Program Time"}) {
            const int added = list->AddString(source);
            if (added == CB_ERR || added == CB_ERRSPACE) {
                AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
                return;
            }
        }
        list->SetCurSel(doc->m_tcSource[o]);
        offsets[o]->EnableWindow(TRUE);
        offsets[o]->SetTime(doc->m_tcOffset[o]);
    }
    // Output 2 shows its (default) values but can be changed only where the module has it.
    for (int id : {IDC_TC_SOURCE2, IDC_TC_OFFSET2, IDC_TC_OUTPUT2_BOX, IDC_TC_SOURCE2_LABEL, IDC_TC_OFFSET2_LABEL,
                   IDC_TC_OFFSET2_HINT}) {
        // Has to follow the loop, which enables both offset fields.
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(doc->m_twoOutputs);
    }
}

void CDigitalTimecodePage::OnSource(int output)
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kSourceIds[output])))
        ReportEdit(m_messages.timecodeSource[output], 0, list->GetCurSel());
}

void CDigitalTimecodePage::OnOffset(int output)
{
    CTimeFrameOffsetCtrl& offset = output == 0 ? m_offset1 : m_offset2;
    // Only the user's edits: the control's own re-formatting leaves the flag down.
    if (!m_ready || !offset.m_bModified) return;
    CString text;
    // Fields are padded with a blank to two places: 1 h 2 min 3 s 4 frames becomes " 1, 2, 3, 4".
    text.Format("%2d,%2d,%2d,%2d", offset.m_hours, offset.m_minutes, offset.m_seconds, offset.m_frames);
    ReportText(m_messages.timecodeOffset[output], 0, text);
    // Lowered after the report, so the next notification counts only if the control has raised the
    // flag again.
    offset.m_bModified = FALSE;
}

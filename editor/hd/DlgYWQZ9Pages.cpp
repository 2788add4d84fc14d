/*
 * Fills and refreshes three pages of the YWQZ9 window from its document: status readings, picture
 * movement and video channel switches. Each page copies document values into its controls or
 * members when it opens, and does nothing with them when there is no document. After that the
 * status page changes on its two buttons, while the other two follow window messages saying that
 * the signal, operation or sample structure changed. Those handlers carry no values; they look at
 * the document again, so it must be up to date before the message is sent.
 */
#include "editor/hd/DlgYWQZ9Pages.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/ModuleEditor.h"

// ---- Status ----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgYWQZ9Status, CModulePage)

BEGIN_MESSAGE_MAP(CDlgYWQZ9Status, CModulePage)
    ON_BN_CLICKED(IDC_YST_UPDATE, &CDlgYWQZ9Status::OnUpdateStatus)
    ON_BN_CLICKED(IDC_YST_CLEAR_CRC, &CDlgYWQZ9Status::OnClearCrcErrors)
END_MESSAGE_MAP()

CDlgYWQZ9Status::CDlgYWQZ9Status() : CYWQZ9KeyedPage(IDD_YWQZ9_STATUS) {}

// Shows the texts the document already holds; opening the page reads nothing from the module,
// which happens only in OnUpdateStatus.
BOOL CDlgYWQZ9Status::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowStatus();
    UpdateData(FALSE);
    return TRUE;
}

void CDlgYWQZ9Status::ShowStatus()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    // The order of m_diagText differs from the order of the controls: temperature is entry 0 and
    // the PLL text entry 2, for example. A new reading needs its index matched here.
    const struct {
        int id;
        const char* text;
    } texts[] = {
        {IDC_YST_PLL, doc->m_diagText[2]},         {IDC_YST_DDS, doc->m_diagText[3]},
        {IDC_YST_Y_CRC, doc->m_diagText[4]},       {IDC_YST_C_CRC, doc->m_diagText[5]},
        {IDC_YST_TEMPERATURE, doc->m_diagText[0]}, {IDC_YST_FPGA, doc->m_diagText[1]},
        {IDC_YST_MON1, doc->m_diagText[6]},        {IDC_YST_MON2, doc->m_diagText[7]},
        {IDC_YST_MON3, doc->m_diagText[8]},        {IDC_YST_MON4, doc->m_diagText[9]},
        {IDC_YST_OPERATION, doc->m_operationText}, {IDC_YST_OUTPUT, doc->m_standardText},
    };
    for (const auto& t : texts) SetDlgItemText(t.id, t.text);
    // The input line applies only to operation 1. In any other operation it is greyed and reads
    // "None", so an old input text does not stay visible.
    const BOOL converter = doc->m_operation == 1;
    for (int id : {IDC_YST_INPUT_LABEL, IDC_YST_INPUT}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(converter);
    }
    SetDlgItemText(IDC_YST_INPUT, converter ? doc->m_inputStatusText : "None");
}

void CDlgYWQZ9Status::OnUpdateStatus()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    {
        // The inner braces end the exchange object's life right after the read, before the
        // controls are redrawn. ReadStatus leaves its results in the document, where ShowStatus
        // picks them up.
        CLinkExchange read(ModuleLink(), CMainFrame::Exchange::Read);
        doc->ReadStatus(1);
    }
    ShowStatus();
}

void CDlgYWQZ9Status::OnClearCrcErrors()
{
    CYWQZ9Doc* doc = Document();
    // The counters read zero only when the instrument was told to clear them.
    if (!doc || !doc->ClearStatusErrors()) return;
    // Only the two controls are written here; the next ShowStatus replaces these texts with
    // entries 4 and 5 of m_diagText.
    SetDlgItemText(IDC_YST_Y_CRC, "Y:    0     YANC:    0");
    SetDlgItemText(IDC_YST_C_CRC, "C:    0     CANC:    0");
}

// ---- Moving Picture --------------------------------------------------------------------------
namespace {
// The vertical step moves by 2 lines; a refusal names -255 and 255.
constexpr MovingPictureFrame kYWQZ9PictureFrame = {
    WM_YWQZ9_MOVE_HORIZONTAL, WM_YWQZ9_MOVE_VERTICAL, WM_YWQZ9_MOVE_PERIOD, WM_YWQZ9_MOVE_RANDOM, 2, -255, 254,
    -255, 255, -255, 255};

// True for an index from 0 to kYWQZ9Zoneplates - 1. A missing document counts as no zoneplate, so
// the movement controls then stay enabled.
BOOL ZoneplateSelected(const CYWQZ9Doc* doc)
{
    return doc && doc->m_zoneplateIndex >= 0 && doc->m_zoneplateIndex < kYWQZ9Zoneplates;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgYWQZ9Picture, CMovingPicturePage)

BEGIN_MESSAGE_MAP(CDlgYWQZ9Picture, CMovingPicturePage)
    ON_MESSAGE(WM_YWQZ9_SIGNAL, &CDlgYWQZ9Picture::OnSignalChanged)
END_MESSAGE_MAP()

CDlgYWQZ9Picture::CDlgYWQZ9Picture() : CMovingPicturePage(IDD_YWQZ9_PICTURE, kYWQZ9PictureFrame) {}

void CDlgYWQZ9Picture::LoadFromDocument()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    m_hStep = doc->m_moveHorizontal;
    m_vStep = doc->m_moveVertical;
    m_period = doc->m_movePeriod;
    // The sense is inverted: a document value of 1 becomes 0, and any other value becomes 1.
    m_random = doc->m_moveRandom == 1 ? 0 : 1;
}

BOOL CDlgYWQZ9Picture::OnInitDialog()
{
    CMovingPicturePage::OnInitDialog();
    EnableControls(!ZoneplateSelected(Document()));
    return TRUE;
}

LRESULT CDlgYWQZ9Picture::OnSignalChanged(WPARAM, LPARAM)
{
    EnableControls(!ZoneplateSelected(Document()));
    return 0;
}

// ---- Video -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDlgYWQZ9Video, CModulePage)

BEGIN_MESSAGE_MAP(CDlgYWQZ9Video, CModulePage)
    ON_BN_CLICKED(IDC_YV_Y_ON, &CDlgYWQZ9Video::OnYOn)
    ON_BN_CLICKED(IDC_YV_Y_OFF, &CDlgYWQZ9Video::OnYOff)
    ON_BN_CLICKED(IDC_YV_CB_ON, &CDlgYWQZ9Video::OnCbOn)
    ON_BN_CLICKED(IDC_YV_CB_OFF, &CDlgYWQZ9Video::OnCbOff)
    ON_BN_CLICKED(IDC_YV_CR_ON, &CDlgYWQZ9Video::OnCrOn)
    ON_BN_CLICKED(IDC_YV_CR_OFF, &CDlgYWQZ9Video::OnCrOff)
    ON_BN_CLICKED(IDC_YV_AV_ON, &CDlgYWQZ9Video::OnAvTimingOn)
    ON_BN_CLICKED(IDC_YV_AV_OFF, &CDlgYWQZ9Video::OnAvTimingOff)
    ON_BN_CLICKED(IDC_YV_EDGE_ON, &CDlgYWQZ9Video::OnEdgeFilterOn)
    ON_BN_CLICKED(IDC_YV_EDGE_OFF, &CDlgYWQZ9Video::OnEdgeFilterOff)
    ON_MESSAGE(WM_YWQZ9_OPERATION, &CDlgYWQZ9Video::OnOperationChanged)
    ON_MESSAGE(WM_YWQZ9_SAMPLE_STRUCTURE, &CDlgYWQZ9Video::OnStructureChanged)
END_MESSAGE_MAP()

CDlgYWQZ9Video::CDlgYWQZ9Video() : CModulePageOf<CYWQZ9Doc>(IDD_YWQZ9_VIDEO) {}

// DDX_Radio stores the zero-based position of the checked button in its group. The group starts at
// the "on" button, so 0 means on and 1 means off, the reverse of the document's 1 for on.
void CDlgYWQZ9Video::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_YV_Y_ON, m_y);
    DDX_Radio(pDX, IDC_YV_CR_ON, m_cr);
    DDX_Radio(pDX, IDC_YV_CB_ON, m_cb);
    DDX_Radio(pDX, IDC_YV_AV_ON, m_avTiming);
    DDX_Radio(pDX, IDC_YV_EDGE_ON, m_edgeFilter);
}

void CDlgYWQZ9Video::EnableControls(BOOL enable)
{
    for (int id : {IDC_YV_Y_LABEL, IDC_YV_Y_ON, IDC_YV_Y_OFF, IDC_YV_CB_LABEL, IDC_YV_CB_ON, IDC_YV_CB_OFF,
                   IDC_YV_CR_LABEL, IDC_YV_CR_ON, IDC_YV_CR_OFF, IDC_YV_AV_LABEL, IDC_YV_AV_ON, IDC_YV_AV_OFF,
                   IDC_YV_EDGE_LABEL, IDC_YV_EDGE_ON, IDC_YV_EDGE_OFF}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

// The members must be set before the base call at the end, because that call transfers them to the
// radios. Enabling and labelling can come earlier since the child controls already exist by then.
BOOL CDlgYWQZ9Video::OnInitDialog()
{
    if (CYWQZ9Doc* doc = Document()) {
        EnableControls(doc->m_operation != 1);
        UpdateChannelLabels();
        m_y = doc->m_videoY == 1 ? 0 : 1;
        m_cb = doc->m_videoPb == 1 ? 0 : 1;
        m_cr = doc->m_videoPr == 1 ? 0 : 1;
        m_avTiming = doc->m_avTiming == 1 ? 0 : 1;
        m_edgeFilter = doc->m_edgeFilter == 1 ? 0 : 1;
    }
    return CDialog::OnInitDialog();  // one data exchange: the loaded members into the controls
}

// Picks the three labels in the order of the Y, Cb and Cr controls, hence G, B, R rather than R,
// G, B. With m = 2 and s = 0, f = 3 gives G, B, R but f = 2 gives Y, Cb, Cr. With m = 4, s = 0
// gives G, B, R, s = 1 gives X, Y, Z, and s = 2 falls back to Y, Cb, Cr. The two flags cannot both
// be true, as m = 4 or 6 needs s = 0 for one and s = 1 for the other.
void CDlgYWQZ9Video::ChannelNames(int m, int f, int s, const char* names[3])
{
    const bool rgb = ((m == 2 || m == 5) && f >= 3 && (s == 0 || s == 1 || s == 4)) || (m == 3 && (s == 0 || s == 1)) ||
                     ((m == 4 || m == 6) && s == 0);
    const bool xyz = (m == 4 || m == 6) && s == 1;
    names[0] = rgb ? "G" : xyz ? "X" : "Y";
    names[1] = rgb ? "B" : xyz ? "Y" : "Cb";
    names[2] = rgb ? "R" : xyz ? "Z" : "Cr";
}

void CDlgYWQZ9Video::UpdateChannelLabels()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    const char* names[3];
    ChannelNames(doc->m_mode, doc->m_format, doc->m_sampleStructure, names);
    const int ids[] = {IDC_YV_Y_LABEL, IDC_YV_CB_LABEL, IDC_YV_CR_LABEL};
    for (int i = 0; i < 3; ++i) SetDlgItemText(ids[i], names[i]);
}

// Applies the same rule as at opening: operation 1 disables the whole page.
LRESULT CDlgYWQZ9Video::OnOperationChanged(WPARAM, LPARAM)
{
    if (CYWQZ9Doc* doc = Document()) EnableControls(doc->m_operation != 1);
    return 0;
}

LRESULT CDlgYWQZ9Video::OnStructureChanged(WPARAM, LPARAM)
{
    UpdateChannelLabels();
    // The radios show what the user chose since the page opened.
    UpdateData(TRUE);
    // Writes back what was just read, so the order of the two calls matters: writing first could
    // return the radios to older member values.
    UpdateData(FALSE);
    return 0;
}

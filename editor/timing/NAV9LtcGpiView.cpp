/*
 * Shows the GPI functions as three groups of radio buttons and passes clicks on to the document.
 * LoadFromDocument turns the stored codes into button positions before the dialog's first data
 * exchange. A click is reported with its code in wParam, and the view's message map hands that
 * code to the matching setter of the document.
 */
#include "editor/timing/NAV9LtcGpiView.h"

#include "editor/shell/MirvaneTypes.h"

namespace {
// Listed by code, not by id: 1547 is code 1 and 1546 is code 2.
constexpr int kInputRadios[] = {1634, 1547, 1546, 1709};
constexpr int kOutput1First = IDC_NAV9GPI_OUTPUT1;
constexpr int kOutput2First = IDC_NAV9GPI_OUTPUT2;
constexpr int kOutputRadios = 6;
// The alarms that only the newer hardware knows: "Near Loss of Genlock", "No Genlock Detected".
constexpr int kFirstGenlockAlarm = 4;
}  // namespace

// ---- page -------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CDlgNAV9GPI, CModulePageOf<CNAV9LtcGpiDoc>)
    ON_CONTROL_RANGE(BN_CLICKED, 1546, 1547, &CDlgNAV9GPI::OnInputClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1634, 1634, &CDlgNAV9GPI::OnInputClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1709, 1709, &CDlgNAV9GPI::OnInputClicked)
    ON_CONTROL_RANGE(BN_CLICKED, kOutput1First, kOutput1First + kOutputRadios - 1, &CDlgNAV9GPI::OnOutput1Clicked)
    ON_CONTROL_RANGE(BN_CLICKED, kOutput2First, kOutput2First + kOutputRadios - 1, &CDlgNAV9GPI::OnOutput2Clicked)
END_MESSAGE_MAP()

CDlgNAV9GPI::CDlgNAV9GPI() : CModulePageOf(IDD_NAV9_GPI_PAGE) {}

void CDlgNAV9GPI::DoDataExchange(CDataExchange* pDX)
{
    // DDX_Radio counts the buttons of a group in dialog order from the given first one, so that
    // order has to follow the codes, with each first button starting its group.
    DDX_Radio(pDX, kInputRadios[0], m_input);
    DDX_Radio(pDX, kOutput1First, m_output1);
    DDX_Radio(pDX, kOutput2First, m_output2);
}

void CDlgNAV9GPI::LoadFromDocument()
{
    const CNAV9LtcGpiDoc* doc = Document();
    if (!doc) return;
    // A code outside the table selects the last button, the same fallback the document uses when
    // it sends the keyword. Page and instrument thus agree on a stray code.
    m_input = doc->m_gpiInput >= 0 && doc->m_gpiInput <= 2 ? doc->m_gpiInput : 3;
    m_output1 = doc->m_gpiOutput1 >= 0 && doc->m_gpiOutput1 <= 4 ? doc->m_gpiOutput1 : 5;
    m_output2 = doc->m_gpiOutput2 >= 0 && doc->m_gpiOutput2 <= 4 ? doc->m_gpiOutput2 : 5;
}

BOOL CDlgNAV9GPI::OnInitDialog()
{
    LoadFromDocument();
    // On older hardware buttons 4 and 5 of both outputs are disabled but not cleared, so a
    // document that holds such a code still shows it checked.
    if (!g_nav9NewHardware) {
        for (int i = kFirstGenlockAlarm; i < kOutputRadios; ++i) {
            if (CWnd* radio = GetDlgItem(kOutput1First + i)) radio->EnableWindow(FALSE);
            if (CWnd* radio = GetDlgItem(kOutput2First + i)) radio->EnableWindow(FALSE);
        }
    }
    return CDialog::OnInitDialog();  // one data exchange: the loaded members into the controls
}

void CDlgNAV9GPI::OnInputClicked(UINT id)
{
    // The input ids don't follow the codes, so the code is found by search: 1709 is at index 3 and
    // is reported as 3.
    for (int i = 0; i < 4; ++i) {
        if (kInputRadios[i] == static_cast<int>(id)) ReportEdit(WM_NAV9_GPI_INPUT, static_cast<WPARAM>(i), 0);
    }
}

void CDlgNAV9GPI::OnOutput1Clicked(UINT id)
{
    // The output ids are consecutive, so the distance from the first one is the code: the fifth
    // button gives 4.
    ReportEdit(WM_NAV9_GPI_OUTPUT1, id - kOutput1First, 0);
}

void CDlgNAV9GPI::OnOutput2Clicked(UINT id)
{
    ReportEdit(WM_NAV9_GPI_OUTPUT2, id - kOutput2First, 0);
}

// ---- view -------------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CNAV9LtcGpiView, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CNAV9LtcGpiView, CModuleViewOf<CNAV9LtcGpiDoc>)
    ON_PAGE_EDIT(WM_NAV9_GPI_INPUT, &CNAV9LtcGpiDoc::SetGpiInput, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_GPI_OUTPUT1, &CNAV9LtcGpiDoc::SetGpiOutput1, kFromWParam)
    ON_PAGE_EDIT(WM_NAV9_GPI_OUTPUT2, &CNAV9LtcGpiDoc::SetGpiOutput2, kFromWParam)
END_MESSAGE_MAP()

CNAV9LtcGpiView::CNAV9LtcGpiView() : CModuleViewOf(IDD_NAV9_GPI_FORM)
{
    AddPage(m_pageGpi, IDD_NAV9_GPI_PAGE, "GPI");
}

/*
 * Builds the dialog that the control tests run against and the per-test fixture around it. SetUp
 * registers the template, CreateDialog makes the window, and data exchange then ties the member
 * controls to the template's edits. Keys plays scripted input through the driver, while the
 * notification handlers append to m_trace for tests to compare. SetUp must come before
 * CreateDialog, which needs the registered template.
 */
#include "controls_fixture.h"

void RegisterControlsTemplate()
{
    DialogTemplate t;
    t.id = IDD_CONTROLS_TEST;
    t.caption = "Controls";
    t.cx = 300;
    t.cy = 200;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    // The payload edit below leaves out ES_AUTOHSCROLL, so its multi-line text wraps at the edit's
    // width.
    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    // Tab follows this order, which tests rely on: from IDC_PAYLOAD it reaches IDC_NUM, then skips
    // the spin, which has no WS_TABSTOP.
    t.items = {
        {WC_EDIT, IDC_TIME, "", 10, 10, 60, 12, edit, 0, {}},
        {WC_EDIT, IDC_TIME_OFFSET, "", 10, 26, 60, 12, edit, 0, {}},
        {WC_EDIT, IDC_TIME_FRAME, "", 10, 42, 80, 12, edit, 0, {}},
        {WC_EDIT,
         IDC_PAYLOAD,
         "",
         10,
         58,
         256,
         128,
         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE,
         0,
         {}},
        {WC_EDIT, IDC_NUM, "", 100, 10, 50, 12, edit, 0, {}},
        {WC_UPDOWN, IDC_NUM_SPIN, "", 150, 10, 10, 12, WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT, 0, {}},
        {WC_EDIT, IDC_PLAIN, "", 100, 26, 50, 12, edit, 0, {}},
    };
    AfxRegisterDialogTemplate(t);
}

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
    ON_EN_UPDATE(IDC_TIME_FRAME, &ControlsDialog::OnUpdateTime)
    ON_EN_CHANGE(IDC_TIME_FRAME, &ControlsDialog::OnChangeTime)
    ON_EN_UPDATE(IDC_PAYLOAD, &ControlsDialog::OnUpdatePayload)
END_MESSAGE_MAP()

void ControlsDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIME, m_time);
    DDX_Control(pDX, IDC_TIME_OFFSET, m_timeOffset);
    DDX_Control(pDX, IDC_TIME_FRAME, m_timeFrame);
    DDX_Control(pDX, IDC_PAYLOAD, m_payload);
    DDX_Control(pDX, IDC_NUM, m_num);
    DDX_Control(pDX, IDC_NUM_SPIN, m_numSpin);
}

// A user edit giving 12 hours adds "Um12 "; a rewrite with the flag down adds just "U ".
void ControlsDialog::OnUpdateTime()
{
    m_trace += m_timeFrame.m_bModified ? "Um" : "U";
    // A page takes the value and lowers the flag, so the next rewrite is not an edit.
    if (m_timeFrame.m_bModified) {
        m_trace += std::to_string(m_timeFrame.m_hours);
        m_timeFrame.m_bModified = FALSE;
    }
    m_trace += ' ';
}

void ControlsDialog::OnChangeTime()
{
    m_trace += "C ";
}

void ControlsDialog::OnUpdatePayload()
{
    m_trace += m_payload.m_bModified ? "Pm " : "P ";
}

void ControlsTest::SetUp()
{
    // Tests may change these globals before CreateDialog, so they are saved for TearDown to put
    // back.
    m_savedParity = g_ancAutoParity;
    m_savedCount = g_ancPayloadWordCount;
    m_drv = std::make_unique<CTestDriver>();
    m_drv->SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    UseEditorIconRule(*m_drv);
    RegisterControlsTemplate();
}

void ControlsTest::TearDown()
{
    // The window goes first, while its dialog object and the driver still exist.
    if (m_dlg && m_dlg->GetSafeHwnd()) m_dlg->DestroyWindow();
    m_dlg.reset();
    m_drv.reset();
    g_ancAutoParity = m_savedParity;
    g_ancPayloadWordCount = m_savedCount;
}

void ControlsTest::CreateDialog()
{
    if (m_dlg && m_dlg->GetSafeHwnd()) m_dlg->DestroyWindow();
    m_dlg = std::make_unique<ControlsDialog>();
    // A failed assertion returns from this function only; the calling test goes on.
    ASSERT_TRUE(m_dlg->Create(IDD_CONTROLS_TEST, nullptr));
}

void ControlsTest::Keys(CWnd* wnd, const std::string& script)
{
    m_drv->SetFocus(wnd);
    for (const ScriptKey& k : ParseKeyScript(script)) {
        // A zero vk marks a typed character, so "{S-Tab}a" becomes a shifted VK_TAB press, then
        // "a" typed.
        if (k.vk)
            m_drv->PressKey(k.vk, k.shift);
        else
            m_drv->TypeKeys(std::string(1, k.ch).c_str());
    }
}

CString ControlsTest::Text(CWnd* wnd) const
{
    CString s;
    wnd->GetWindowText(s);
    return s;
}

std::pair<int, int> ControlsTest::Sel(CEdit* edit) const
{
    int a = 0, b = 0;
    edit->GetSel(a, b);
    return {a, b};
}

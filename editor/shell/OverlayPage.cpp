/*
 * Lays out the overlay page's controls and keeps each setting in step between its control,
 * m_overlay and the view. A typed number passes through OnUpdateNumber into m_overlay and on to
 * the view; an arrow click first becomes edit text in OnVScroll and then takes the same path, so
 * entries are checked against their range in one place. m_ready holds that path shut while the
 * page fills its own controls, and m_fromSpin and m_reformat mark text that the program wrote.
 */
#include "editor/shell/OverlayPage.h"
#include "editor/controls/NumberText.h"

#include <algorithm>

#include "editor/shell/DecimalSteps.h"

namespace {

// One numeric value: its edit and spin, whether it counts in tenths (the logo positions), its
// range in those units, and the box of a refused entry.
struct ValueInfo {
    int edit;
    int spin;
    bool tenths;
    // Both limits are inclusive and must fit in 16 bits, because ShowValue hands them to the spin
    // as short.
    int min;
    int max;
    // A format for the two limits: rows in tenths need floating-point conversions and the others
    // %d, since OnUpdateNumber passes doubles to the first kind and ints to the second.
    const char* box;
};

// COverlayPage::Value indexes this table directly, so the rows must keep the order of that enum. A
// logo row's -1000 to 0 is -100.0 to 0.0 percent.
const ValueInfo kValues[COverlayPage::VALUE_COUNT] = {
    {IDC_OVL_LOGO_X, IDC_OVL_LOGO_X_SPIN, true, -1000, 0, "Position X must be within\n%6.1f to %6.1f [%%]."},
    {IDC_OVL_LOGO_Y, IDC_OVL_LOGO_Y_SPIN, true, -1000, 0, "Position Y must be within\n%6.1f to %6.1f [%%]."},
    {IDC_OVL_TEXT_X, IDC_OVL_TEXT_X_SPIN, false, 0, 100, "Position X must be within\n%d to %d [%%]."},
    {IDC_OVL_TEXT_Y, IDC_OVL_TEXT_Y_SPIN, false, 0, 100, "Position Y must be within\n%d to %d [%%]."},
    {IDC_OVL_CIRCLE_X, IDC_OVL_CIRCLE_X_SPIN, false, -50, 50, "Position X must be within\n%d to %d [%%]."},
    {IDC_OVL_CIRCLE_Y, IDC_OVL_CIRCLE_Y_SPIN, false, -50, 50, "Position Y must be within\n%d to %d [%%]."},
    {IDC_OVL_DIAMETER, IDC_OVL_DIAMETER_SPIN, false, 0, 100, "Diameter must be within\n%d to %d [%%]."},
};

// A value in its edit's units as the edit shows it: "%6.1f" of the tenths, "%d" of the rest.
CString ValueText(const ValueInfo& info, long long units)
{
    return info.tenths ? FixedText(static_cast<double>(units) / 10.0, 6, 1) : IntText(static_cast<int>(units));
}

// The edit ids do not follow the order of the values: 1074 is the text X edit (value 2) and 1076
// the logo Y edit (value 1). So the row is searched for, and -1 means that no row has the id.
int ValueOfEdit(UINT id)
{
    for (int v = 0; v < COverlayPage::VALUE_COUNT; ++v) {
        if (kValues[v].edit == static_cast<int>(id)) return v;
    }
    return -1;
}

int ValueOfSpin(int id)
{
    for (int v = 0; v < COverlayPage::VALUE_COUNT; ++v) {
        if (kValues[v].spin == id) return v;
    }
    return -1;
}

void EnableIds(CWnd& page, std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids) {
        if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enable);
    }
}

// Only the first button of a set takes WS_GROUP. DDX_Radio counts from that button up to the next
// control with WS_GROUP, so the order of creation gives the index that the radio members hold.
DlgItemTemplate Radio(int id, const char* text, int x, int y, int cx, bool first)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, 10, BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0));
}

// "X Position" [edit][spin] "[%]" at (x, y). The field with its arrows is 40 units wide, so that
// the widest logo position, "-100.0", shows clear of the frame.
void AddPosition(DialogTemplate& page, int labelId, const char* label, int editId, int spinId, int unitId, int x,
                 int y)
{
    // This WS_GROUP also ends a set of radio buttons before it: in the circle group nothing else
    // separates Enable and Disable from the fields.
    page.items.push_back(DlgItem(WC_STATIC, labelId, label, x, y + 2, 40, 8, SS_LEFT | WS_GROUP));
    page.items.push_back(
        DlgItem(WC_EDIT, editId, "", x + 42, y, 40, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
    // UDS_AUTOBUDDY ties the spin to the control created just before it, so it must directly
    // follow its edit. Without UDS_SETBUDDYINT the spin does not write the edit itself; OnVScroll
    // does, in tenths where needed.
    page.items.push_back(DlgItem(WC_UPDOWN, spinId, "", x + 82, y, 10, 12,
                                 UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS));
    page.items.push_back(FormLabel(unitId, "[%]", x + 92, y + 2, 14));
}

}  // namespace

void AddOverlayPageControls(DialogTemplate& page, int width)
{
    width = std::max(width, 300);
    auto group = [&](const char* text, int y) {
        page.items.push_back(DlgItem(WC_BUTTON, IDC_STATIC, text, 4, y, width - 8, 48, BS_GROUPBOX | WS_GROUP));
    };
    page.items.push_back(Radio(IDC_OVL_BLINK_OFF, "Blink OFF", 8, 4, 56, true));
    page.items.push_back(Radio(IDC_OVL_BLINK_FAST, "Blink Fast", 70, 4, 56, false));
    page.items.push_back(Radio(IDC_OVL_BLINK_SLOW, "Blink Slow", 132, 4, 56, false));

    group("Logo", 18);
    page.items.push_back(Radio(IDC_OVL_LOGO_ENABLE, "Enable", 10, 30, 44, true));
    page.items.push_back(Radio(IDC_OVL_LOGO_DISABLE, "Disable", 10, 46, 44, false));
    // The 100 units of height include the dropped list. Without CBS_SORT the entries stay in the
    // order they are added, which FillLogoCombo needs.
    page.items.push_back(DlgItem(WC_COMBOBOX, IDC_OVL_LOGO_LIST, "", 60, 29, 160, 100,
                                 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP));
    AddPosition(page, IDC_OVL_LOGO_X_LABEL, "X Position", IDC_OVL_LOGO_X, IDC_OVL_LOGO_X_SPIN, IDC_OVL_LOGO_X_UNIT, 60,
                46);
    AddPosition(page, IDC_OVL_LOGO_Y_LABEL, "Y Position", IDC_OVL_LOGO_Y, IDC_OVL_LOGO_Y_SPIN, IDC_OVL_LOGO_Y_UNIT,
                172, 46);

    group("ID Text", 68);
    page.items.push_back(Radio(IDC_OVL_TEXT_ENABLE, "Enable", 10, 80, 44, true));
    page.items.push_back(Radio(IDC_OVL_TEXT_DISABLE, "Disable", 10, 96, 44, false));
    page.items.push_back(
        DlgItem(WC_EDIT, IDC_OVL_TEXT, "", 60, 79, width - 80, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP));
    AddPosition(page, IDC_OVL_TEXT_X_LABEL, "X Position", IDC_OVL_TEXT_X, IDC_OVL_TEXT_X_SPIN, IDC_OVL_TEXT_X_UNIT, 60,
                96);
    AddPosition(page, IDC_OVL_TEXT_Y_LABEL, "Y Position", IDC_OVL_TEXT_Y, IDC_OVL_TEXT_Y_SPIN, IDC_OVL_TEXT_Y_UNIT,
                172, 96);

    group("Circle", 118);
    page.items.push_back(Radio(IDC_OVL_CIRCLE_ENABLE, "Enable", 10, 130, 44, true));
    page.items.push_back(Radio(IDC_OVL_CIRCLE_DISABLE, "Disable", 10, 146, 44, false));
    AddPosition(page, IDC_OVL_DIAMETER_LABEL, "Diameter", IDC_OVL_DIAMETER, IDC_OVL_DIAMETER_SPIN,
                IDC_OVL_DIAMETER_UNIT, 60, 129);
    AddPosition(page, IDC_OVL_CIRCLE_X_LABEL, "X Position", IDC_OVL_CIRCLE_X, IDC_OVL_CIRCLE_X_SPIN,
                IDC_OVL_CIRCLE_X_UNIT, 60, 146);
    AddPosition(page, IDC_OVL_CIRCLE_Y_LABEL, "Y Position", IDC_OVL_CIRCLE_Y, IDC_OVL_CIRCLE_Y_SPIN,
                IDC_OVL_CIRCLE_Y_UNIT, 172, 146);
}

IMPLEMENT_DYNAMIC(COverlayPage, CModulePage)

BEGIN_MESSAGE_MAP(COverlayPage, CModulePage)
    ON_BN_CLICKED(IDC_OVL_LOGO_ENABLE, &COverlayPage::OnLogoEnable)
    ON_BN_CLICKED(IDC_OVL_LOGO_DISABLE, &COverlayPage::OnLogoDisable)
    ON_CBN_SELCHANGE(IDC_OVL_LOGO_LIST, &COverlayPage::OnSelchangeLogo)
    ON_BN_CLICKED(IDC_OVL_TEXT_ENABLE, &COverlayPage::OnTextEnable)
    ON_BN_CLICKED(IDC_OVL_TEXT_DISABLE, &COverlayPage::OnTextDisable)
    ON_BN_CLICKED(IDC_OVL_CIRCLE_ENABLE, &COverlayPage::OnCircleEnable)
    ON_BN_CLICKED(IDC_OVL_CIRCLE_DISABLE, &COverlayPage::OnCircleDisable)
    ON_BN_CLICKED(IDC_OVL_BLINK_OFF, &COverlayPage::OnBlinkOff)
    ON_BN_CLICKED(IDC_OVL_BLINK_FAST, &COverlayPage::OnBlinkFast)
    ON_BN_CLICKED(IDC_OVL_BLINK_SLOW, &COverlayPage::OnBlinkSlow)
    ON_CONTROL_RANGE(EN_UPDATE, IDC_OVL_LOGO_X, IDC_OVL_DIAMETER, &COverlayPage::OnUpdateNumber)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OVL_LOGO_X, IDC_OVL_DIAMETER, &COverlayPage::OnKillfocusNumber)
    ON_EN_UPDATE(IDC_OVL_TEXT, &COverlayPage::OnUpdateText)
    ON_EN_SETFOCUS(IDC_OVL_TEXT, &COverlayPage::OnSetfocusText)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

COverlayPage::COverlayPage(UINT dialogId, const OverlayPageMessages& messages, int idTextMax)
    : CModulePage(dialogId), m_messages(messages), m_idTextMax(idTextMax)
{}

LRESULT COverlayPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The refresh numbers are the module's own, so they are looked at here rather than in the map.
    if (message == m_messages.textRefresh) {
        OnTextRefresh();
        return 0;
    }
    if (message == m_messages.logoRefresh) {
        OnLogoRefresh();
        return 0;
    }
    return CModulePage::WindowProc(message, wParam, lParam);
}

// The seven numbers are not exchanged here: ShowValue writes them and OnUpdateNumber reads them.
void COverlayPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_OVL_CIRCLE_ENABLE, m_circleRadio);
    DDX_Radio(pDX, IDC_OVL_TEXT_ENABLE, m_textRadio);
    DDX_Radio(pDX, IDC_OVL_LOGO_ENABLE, m_logoRadio);
    DDX_CBIndex(pDX, IDC_OVL_LOGO_LIST, m_logoIndex);
    DDX_Text(pDX, IDC_OVL_TEXT, m_idText);
    // This must follow the DDX_Text of the same edit, because it acts on the control exchanged
    // last. When the page is filled it also limits how much the edit takes.
    DDV_MaxChars(pDX, m_idText, m_idTextMax);
    DDX_Radio(pDX, IDC_OVL_BLINK_OFF, m_blinkRadio);
}

BOOL COverlayPage::OnInitDialog()
{
    CModulePage::OnInitDialog();
    CopyOverlayFromDocument();
    // Clamping comes before the setup calls, so that the spins and edits are filled from values
    // already in range.
    for (int v = 0; v < VALUE_COUNT; ++v) ClampStored(static_cast<Value>(v));
    SetupLogoSpins();
    SetupTextSpins();
    SetupCircleSpins();
    FillLogoCombo();
    ShowLogoOverlayState();
    ShowTextOverlayState();
    ShowCircleOverlayState();
    ShowBlinkOverlayState();
    // The calls above leave the radio and list indexes in members, and this call puts them on the
    // screen.
    UpdateData(FALSE);
    m_ready = TRUE;
    return TRUE;
}

void COverlayPage::CopyOverlayFromDocument()
{
    // Without a document m_overlay and m_idText keep what they had.
    if (!OverlayFromDocument(m_overlay)) return;
    m_idText = m_overlay.text.text;
}

// ---- values -----------------------------------------------------------------------------------
long long COverlayPage::Stored(Value v) const
{
    switch (v) {
    case LOGO_X: return RoundedSteps(m_overlay.logo.x, 0.1);
    case LOGO_Y: return RoundedSteps(m_overlay.logo.y, 0.1);
    case TEXT_X: return m_overlay.text.x;
    case TEXT_Y: return m_overlay.text.y;
    case CIRCLE_X: return m_overlay.circle.x;
    case CIRCLE_Y: return m_overlay.circle.y;
    case DIAMETER: return m_overlay.circle.diameter;
    default: return 0;
    }
}

// The inverse of Stored: -123 goes back as -12.3 for a logo position. It changes m_overlay alone,
// so the caller decides whether ReportValue follows.
void COverlayPage::Store(Value v, long long units)
{
    const int n = static_cast<int>(units);
    switch (v) {
    case LOGO_X: m_overlay.logo.x = static_cast<double>(units) / 10.0; break;
    case LOGO_Y: m_overlay.logo.y = static_cast<double>(units) / 10.0; break;
    case TEXT_X: m_overlay.text.x = n; break;
    case TEXT_Y: m_overlay.text.y = n; break;
    case CIRCLE_X: m_overlay.circle.x = n; break;
    case CIRCLE_Y: m_overlay.circle.y = n; break;
    case DIAMETER: m_overlay.circle.diameter = n; break;
    default: break;
    }
}

// The value is read back from m_overlay, so Store must come first. The logo positions go out as
// percentages, not as tenths.
void COverlayPage::ReportValue(Value v)
{
    const OverlayPageMessages& m = m_messages;
    switch (v) {
    case LOGO_X: ReportReal(m.logoX, 0, m_overlay.logo.x); break;
    case LOGO_Y: ReportReal(m.logoY, 0, m_overlay.logo.y); break;
    case TEXT_X: ReportEdit(m.textX, 0, m_overlay.text.x); break;
    case TEXT_Y: ReportEdit(m.textY, 0, m_overlay.text.y); break;
    case CIRCLE_X: ReportEdit(m.circleX, 0, m_overlay.circle.x); break;
    case CIRCLE_Y: ReportEdit(m.circleY, 0, m_overlay.circle.y); break;
    case DIAMETER: ReportEdit(m.diameter, 0, m_overlay.circle.diameter); break;
    default: break;
    }
}

void COverlayPage::ClampStored(Value v)
{
    const ValueInfo& info = kValues[v];
    const long long stored = Stored(v);
    const long long clamped = std::clamp<long long>(stored, info.min, info.max);
    // A value in range returns here without a message. A diameter of 120 goes on, is stored as 100
    // and reported.
    if (clamped == stored) return;
    Store(v, clamped);
    ReportValue(v);
}

void COverlayPage::ShowValue(Value v)
{
    const ValueInfo& info = kValues[v];
    const long long units = Stored(v);
    if (CSpinButtonCtrl* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(info.spin))) {
        // The range comes before the position, because a spin control limits the position to the
        // range it has at that moment.
        spin->SetRange(static_cast<short>(info.min), static_cast<short>(info.max));
        spin->SetPos(static_cast<int>(units));
    }
    DeclareFieldExtremes(*this, info.edit, ValueText(info, info.min), ValueText(info, info.max));
    // Writing the text raises EN_UPDATE, so with m_ready set OnUpdateNumber runs before this call
    // returns. A caller that wants no report sets m_reformat first.
    SetDlgItemText(info.edit, ValueText(info, units));
}

void COverlayPage::SetupLogoSpins()
{
    ShowValue(LOGO_X);
    ShowValue(LOGO_Y);
}

void COverlayPage::SetupTextSpins()
{
    ShowValue(TEXT_X);
    ShowValue(TEXT_Y);
}

void COverlayPage::SetupCircleSpins()
{
    ShowValue(CIRCLE_X);
    ShowValue(CIRCLE_Y);
    ShowValue(DIAMETER);
}

// Runs on each change of a number edit, whether typed, from the arrows or written by ShowValue.
// Typing 150 as a diameter stores and reports 1, then 15; the third key is refused and the edit
// goes back to 15.
void COverlayPage::OnUpdateNumber(UINT id)
{
    const int index = ValueOfEdit(id);
    if (!m_ready || index < 0) return;
    const Value v = static_cast<Value>(index);
    const ValueInfo& info = kValues[v];
    UpdateData(TRUE);
    CString text;
    GetDlgItemText(info.edit, text);
    // Text that is no number, such as an empty edit or a lone minus sign, reads as 0. Each of the
    // seven ranges contains 0, so a negative position can be typed without a warning at its first
    // key, but 0 is stored and reported on the way.
    const long long n = RoundedSteps(AfxAtof(text), info.tenths ? 0.1 : 1.0);
    if (n >= info.min && n <= info.max) {
        Store(v, n);
        // A reformat shows a value that is already known to the view, so it is not sent twice.
        if (!m_reformat[v]) ReportValue(v);
        // After an arrow click the spin already stands at this position; after typing it has to be
        // moved there, or the next click would step from the old value.
        if (!m_fromSpin[v]) {
            if (CSpinButtonCtrl* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(info.spin)))
                spin->SetPos(static_cast<int>(n));
        }
        // Each flag is good for one change of text, so the next typed key is reported again.
        m_reformat[v] = m_fromSpin[v] = FALSE;
        return;
    }
    CString box;
    if (info.tenths) {
        box.Format(info.box, info.min / 10.0, info.max / 10.0);
    } else {
        box.Format(info.box, info.min, info.max);
    }
    AfxMessageBox(box, MB_OK | MB_ICONWARNING);
    // The last accepted value comes back as the text of a reformat: the document already holds
    // it, so its change notification reports nothing.
    m_fromSpin[v] = FALSE;
    m_reformat[v] = TRUE;
    // This calls OnUpdateNumber once more through EN_UPDATE. The nested call ends in the accepting
    // branch, because ClampStored has brought the stored value into range, so no second box
    // appears.
    ShowValue(v);
}

// Rewrites the edit in its standard form when it loses the focus, so that 007 becomes 7. The value
// was reported as it was typed, hence the reformat flag.
void COverlayPage::OnKillfocusNumber(UINT id)
{
    const int index = ValueOfEdit(id);
    if (!m_ready || index < 0) return;
    m_reformat[index] = TRUE;
    ShowValue(static_cast<Value>(index));
}

void COverlayPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // This only marks the release of the arrow; the position was dealt with in the messages before
    // it.
    if (nSBCode == SB_ENDSCROLL) return;
    // A spin sends its own window in this parameter though it is no scroll bar, so it is taken as
    // a plain CWnd and told by its id.
    CWnd* control = reinterpret_cast<CWnd*>(pScrollBar);
    const int index = control ? ValueOfSpin(control->GetDlgCtrlID()) : -1;
    if (index >= 0) {
        CSpinButtonCtrl* spin = dynamic_cast<CSpinButtonCtrl*>(control);
        const int position = spin ? spin->GetPos() : static_cast<int>(nPos);
        // The flag must be set before the text, because SetDlgItemText runs OnUpdateNumber at
        // once, which stores and reports the value and clears the flag.
        m_fromSpin[index] = TRUE;
        SetDlgItemText(kValues[index].edit, ValueText(kValues[index], position));
    }
    CModulePage::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---- ID text ----------------------------------------------------------------------------------
void COverlayPage::OnUpdateText()
{
    if (!m_ready) return;
    UpdateData(TRUE);
    // A double quote would end the text early in the quoted command to the module, so A"B is
    // reported as AB; apostrophes are dropped likewise.
    const int removed = m_idText.Remove('"') + m_idText.Remove('\'');
    ReportText(m_messages.textData, 0, m_idText);
    if (removed > 0) {
        AfxMessageBox("Can not enter \" and ' character", MB_OK | MB_ICONWARNING);
        UpdateData(FALSE);
        // Typing goes on after the cleaned text, not before it.
        if (CEdit* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_OVL_TEXT))) edit->SetSel(m_idText.GetLength(), m_idText.GetLength());
    }
}

// No input method composes the ID text: what the module shows is typed key by key.
void COverlayPage::OnSetfocusText()
{
    if (CWnd* edit = GetDlgItem(IDC_OVL_TEXT)) edit->EnableInputMethod(FALSE);
}

// ---- logo -------------------------------------------------------------------------------------
void COverlayPage::FillLogoCombo()
{
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OVL_LOGO_LIST));
    if (!list) return;
    for (int i = list->GetCount() - 1; i >= 0; --i) list->DeleteString(static_cast<UINT>(i));
    if (list->InitStorage(kLogoMaxNames, 64) == CB_ERRSPACE) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return;
    }
    // -1 stays when the selected name is not in the list, and the list then shows no choice.
    m_logoIndex = -1;
    for (int i = 0; i < m_overlay.logo.LogoCount(); ++i) {
        const CString* name = m_overlay.logo.Name(i);
        if (list->AddString(*name) < 0) {
            AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
            return;
        }
        // List index and LogoList index are the same because the list is unsorted. With equal
        // names the last one wins.
        if (*name == m_overlay.logo.selected) m_logoIndex = i;
    }
    if (m_logoIndex >= 0) list->SetCurSel(m_logoIndex);
    const CString* first = m_overlay.logo.Name(0);
    if (!first || first->IsEmpty()) EnableIds(*this, {IDC_OVL_LOGO_ENABLE, IDC_OVL_LOGO_DISABLE}, FALSE);
}

void COverlayPage::OnSelchangeLogo()
{
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OVL_LOGO_LIST));
    if (!list) return;
    int index = list->GetCurSel();
    // With nothing selected the first entry is chosen and sent. In an empty list SetCurSel has no
    // effect, so the index becomes 0, which is not below the count of 0, and the method returns.
    if (index < 0) {
        list->SetCurSel(0);
        index = std::max(list->GetCurSel(), 0);
    }
    // An empty list has no name to send.
    if (index >= list->GetCount()) return;
    CString name;
    list->GetLBText(index, name);
    ReportText(m_messages.logoName, 0, name);
}

// The state is reported first and the chosen name after it, even when the choice has not changed,
// so that the view has a name for the logo now switched on.
void COverlayPage::OnLogoEnable()
{
    SwitchLogoOverlay(1);
    OnSelchangeLogo();
}

void COverlayPage::OnLogoDisable()
{
    SwitchLogoOverlay(0);
}

void COverlayPage::SwitchLogoOverlay(int state)
{
    m_overlay.logo.state = state;
    ReportEdit(m_messages.logoState, static_cast<WPARAM>(state), 0);
    ShowLogoOverlayState();
}

void COverlayPage::ShowLogoOverlayState()
{
    // Just 1 counts as on. Enable and Disable are left out of the list below, so that a group
    // switched off can be switched on again.
    const BOOL on = m_overlay.logo.state == 1;
    m_logoRadio = on ? 0 : 1;
    EnableIds(*this,
              {IDC_OVL_LOGO_LIST, IDC_OVL_LOGO_X_LABEL, IDC_OVL_LOGO_X, IDC_OVL_LOGO_X_SPIN, IDC_OVL_LOGO_X_UNIT,
               IDC_OVL_LOGO_Y_LABEL, IDC_OVL_LOGO_Y, IDC_OVL_LOGO_Y_SPIN, IDC_OVL_LOGO_Y_UNIT},
              on);
}

// ---- text and circle states, blink --------------------------------------------------------------
void COverlayPage::OnTextEnable()
{
    SwitchTextOverlay(1);
    OnUpdateText();
}

void COverlayPage::OnTextDisable()
{
    SwitchTextOverlay(0);
}

void COverlayPage::SwitchTextOverlay(int state)
{
    m_overlay.text.state = state;
    ReportEdit(m_messages.textState, static_cast<WPARAM>(state), 0);
    ShowTextOverlayState();
}

void COverlayPage::ShowTextOverlayState()
{
    const BOOL on = m_overlay.text.state == 1;
    m_textRadio = on ? 0 : 1;
    EnableIds(*this,
              {IDC_OVL_TEXT, IDC_OVL_TEXT_X_LABEL, IDC_OVL_TEXT_X, IDC_OVL_TEXT_X_SPIN, IDC_OVL_TEXT_X_UNIT,
               IDC_OVL_TEXT_Y_LABEL, IDC_OVL_TEXT_Y, IDC_OVL_TEXT_Y_SPIN, IDC_OVL_TEXT_Y_UNIT},
              on);
}

void COverlayPage::OnCircleEnable()
{
    // Unlike the logo and the text, no data follows the state here.
    SwitchCircleOverlay(1);
}

void COverlayPage::OnCircleDisable()
{
    SwitchCircleOverlay(0);
}

void COverlayPage::SwitchCircleOverlay(int state)
{
    m_overlay.circle.state = state;
    ReportEdit(m_messages.circleState, static_cast<WPARAM>(state), 0);
    ShowCircleOverlayState();
}

void COverlayPage::ShowCircleOverlayState()
{
    const BOOL on = m_overlay.circle.state == 1;
    m_circleRadio = on ? 0 : 1;
    EnableIds(*this,
              {IDC_OVL_DIAMETER, IDC_OVL_DIAMETER_SPIN, IDC_OVL_DIAMETER_UNIT, IDC_OVL_CIRCLE_X_LABEL,
               IDC_OVL_CIRCLE_X, IDC_OVL_CIRCLE_X_SPIN, IDC_OVL_CIRCLE_X_UNIT, IDC_OVL_CIRCLE_Y_LABEL,
               IDC_OVL_CIRCLE_Y, IDC_OVL_CIRCLE_Y_SPIN, IDC_OVL_CIRCLE_Y_UNIT, IDC_OVL_DIAMETER_LABEL},
              on);
}

void COverlayPage::ShowBlinkOverlayState()
{
    // Codes 2 and 3 are buttons 1 and 2; code 1 or an unknown one shows as Blink OFF.
    m_blinkRadio = m_overlay.blink == 2 ? 1 : m_overlay.blink == 3 ? 2 : 0;
}

void COverlayPage::SendBlink(int code)
{
    m_overlay.blink = code;
    ReportEdit(m_messages.blink, static_cast<WPARAM>(code), 0);
}

void COverlayPage::OnBlinkOff()
{
    SendBlink(0);
}

void COverlayPage::OnBlinkFast()
{
    SendBlink(2);
}

void COverlayPage::OnBlinkSlow()
{
    SendBlink(3);
}

// ---- refreshes --------------------------------------------------------------------------------
void COverlayPage::OnTextRefresh()
{
    m_ready = FALSE;
    // UpdateData(FALSE) below rewrites every exchanged control, so the members first take up what
    // the controls show. Otherwise a logo chosen since the last exchange would jump back to the
    // old choice.
    UpdateData(TRUE);
    CopyOverlayFromDocument();
    // ClampStored reports even with m_ready FALSE, so a value brought into range still reaches the
    // view.
    ClampStored(TEXT_X);
    ClampStored(TEXT_Y);
    SetupTextSpins();
    UpdateData(FALSE);
    m_ready = TRUE;
}

// Works like OnTextRefresh for the logo positions. The list is not refilled and the state is not
// shown anew, but m_idText is copied too, so the ID text on the page also returns to the
// document's.
void COverlayPage::OnLogoRefresh()
{
    m_ready = FALSE;
    UpdateData(TRUE);
    CopyOverlayFromDocument();
    ClampStored(LOGO_X);
    ClampStored(LOGO_Y);
    SetupLogoSpins();
    UpdateData(FALSE);
    m_ready = TRUE;
}

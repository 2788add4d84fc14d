/*
 * Works out the numeric limits of a zone plate for the current format and runs the dialog that
 * edits its values. Opening the dialog computes the limits first, since the spins, the field
 * extremes and the range checks all read them. A spin click writes text into its edit box, so
 * clicks and typing both end in OnChangeValue, which checks the number and stores it in the global
 * g_zoneplate. Edits stay there until OnApply hands the structure to the document. Two flags keep
 * the controls from answering each other: m_initialized mutes the page's own text writes, and
 * m_spinFlag marks text that came from a spin.
 */
#include "editor/hd/DlgYWQZ9Zoneplate.h"

#include <cmath>

#include "editor/hd/DlgYWQZ9Signal.h"
#include "editor/hd/YWQZ9Formats.h"
#include "editor/hd/YWQZ9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"

namespace {
// Display format and range message of each value.
struct ValueText {
    const char* format;
    // Takes the low limit and then the high one, both as doubles, so each text needs exactly two
    // floating-point fields.
    const char* message;
};
// Indexed directly by value number, so the rows must stay in the order of the ZP_ constants.
const ValueText kTexts[kZoneplateValues] = {
    {"%.1f", "Amplitude must be within\n%.1f to %.1f mV."}, {"%.2f", "Frequency must be within\n%.2f to %.2f ."},
    {"%.2f", "KX must be within\n%.2f to %.2f mV."},        {"%.2f", "KX2 must be within\n%.2f to %.2f mV."},
    {"%.2f", "KXY must be within\n%.2f to %.2f mV."},       {"%.2f", "KY must be within\n%.2f to %.2f mV."},
    {"%.2f", "KY2 must be within\n%.2f to %.2f mV."},       {"%.5f", "K must be within\n%.5f to %.5f mV."},
    {"%.1f", "KXT must be within\n%.1f to %.1f mV."},       {"%.1f", "KYT must be within\n%.1f to %.1f mV."},
    {"%.4f", "KT must be within\n%.4f to %.4f mV."},        {"%.2f", "KT2 must be within\n%.2f to %.2f mV."},
};

// The coefficients that change the pattern's geometry: editing one leaves the top frequency
// meaningless.
bool IsGeometry(int value)
{
    // Relies on the constants from ZP_KX to ZP_KY2 being consecutive; a value inserted between
    // them would start asking for confirmation too.
    return value >= ZP_KX && value <= ZP_KY2;
}

// Sets limits of plus and minus max, with a step that divides the whole span into 65536 parts. The
// maximum therefore lies 32768 steps from zero, whatever its size, which SetupSpins depends on.
void Symmetric(ZoneplateLimits& limits, int value, double max)
{
    limits.max[value] = max;
    limits.min[value] = -max;
    limits.step[value] = (max - -max) / 65536.0;
}
}  // namespace

// Depends on its arguments alone for the choice of figures. An output mode outside 0 to 8 keeps
// the defaults of 2200 by 1125 at 50.
ZoneplateLimits ComputeZoneplateLimits(int outputMode, int formatIndex, int zoneplateKind)
{
    // The 720 modes take the HD 1080 figures by the same index.
    const bool hd = outputMode == 0 || outputMode == 1 || outputMode == 3 || outputMode == 7 || outputMode == 8;
    const RasterFormat& raster = YWQZ9Raster(hd ? 0 : outputMode, formatIndex);
    double w = 2200, h = 1125, r = 50;
    if (outputMode >= 0 && outputMode <= 8) {
        w = raster.activeSamples;
        h = raster.activeLines;
        r = raster.frameRate;
    }
    // Dividing by this ratio turns a width into a height, because w / a equals h. The KX limit
    // thus equals the KY limit: with 1080 lines both are 1080 * 32767 / 65536, about 539.98.
    const double a = w / h;

    ZoneplateLimits l = {};
    l.max[ZP_AMPLITUDE] = 798.0;
    l.min[ZP_AMPLITUDE] = 0.0;
    l.step[ZP_AMPLITUDE] = 0.5;
    Symmetric(l, ZP_KX, w * 32767 / (a * 65536));
    Symmetric(l, ZP_KX2, w * w * 32767 / (a * (a * 8388608)));
    Symmetric(l, ZP_KXY, h * w * 32767 / (a * 16777216));
    Symmetric(l, ZP_KY, h * 32767 * std::ldexp(1.0, -16));
    Symmetric(l, ZP_KY2, h * h * 32767 * std::ldexp(1.0, -23));
    // This is 32767 / 65536, independent of the raster, and the step below is again twice the
    // maximum over 65536.
    l.max[ZP_K] = 0.4999847412109375;
    l.min[ZP_K] = -0.4999847412109375;
    l.step[ZP_K] = 1.5258323401212692e-05;
    Symmetric(l, ZP_KXT, w * r * 32767 / (a * 65536));
    Symmetric(l, ZP_KYT, r * h * 32767 * std::ldexp(1.0, -16));
    Symmetric(l, ZP_KT, r * 32767 * std::ldexp(1.0, -16));
    Symmetric(l, ZP_KT2, r * r * 32767 * 2 * std::ldexp(1.0, -16));

    // The frequency limit borrows a coefficient limit, so this must follow the lines that set
    // them. Kinds 2 and 3 are scaled to MHz, matching the unit in InitLabels: h * a is the width,
    // so 1920 by 1080 at 30 gives kind 2 about 30 * 1920 * 539.98 / 1000000 = 31.1.
    switch (zoneplateKind) {
    case 1: Symmetric(l, ZP_FREQUENCY, l.max[ZP_KX] * 1.414214); break;
    case 2: Symmetric(l, ZP_FREQUENCY, r * h * a * l.max[ZP_KX] * 1e-6); break;
    case 3: Symmetric(l, ZP_FREQUENCY, r * h * a * l.max[ZP_KX2] * 1e-6); break;
    case 5: Symmetric(l, ZP_FREQUENCY, l.max[ZP_KY2]); break;
    default: Symmetric(l, ZP_FREQUENCY, l.max[ZP_KY]); break;
    }
    return l;
}

IMPLEMENT_DYNAMIC(CDlgYWQZ9Zoneplate, CDialog)

BEGIN_MESSAGE_MAP(CDlgYWQZ9Zoneplate, CDialog)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZP_AMPLITUDE, IDC_ZP_AMPLITUDE, &CDlgYWQZ9Zoneplate::OnChangeValue)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZP_FREQUENCY, IDC_ZP_FREQUENCY, &CDlgYWQZ9Zoneplate::OnChangeValue)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZP_KX, IDC_ZP_KT2, &CDlgYWQZ9Zoneplate::OnChangeValue)
    ON_WM_VSCROLL()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ZP_Y_ON, IDC_ZP_Y_OFF, &CDlgYWQZ9Zoneplate::OnChannel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ZP_CB_ON, IDC_ZP_CR_OFF, &CDlgYWQZ9Zoneplate::OnChannel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ZP_TRESET_ENABLE, IDC_ZP_TRESET_DISABLE, &CDlgYWQZ9Zoneplate::OnTimeReset)
    ON_CBN_SELCHANGE(IDC_ZP_SHAPE, &CDlgYWQZ9Zoneplate::OnSelchangeShape)
    ON_CBN_SELCHANGE(IDC_ZP_SAVE_SLOT, &CDlgYWQZ9Zoneplate::OnSelchangeSaveSlot)
    ON_BN_CLICKED(IDC_ZP_SAVE, &CDlgYWQZ9Zoneplate::OnSave)
    ON_BN_CLICKED(IDC_ZP_APPLY, &CDlgYWQZ9Zoneplate::OnApply)
    ON_BN_CLICKED(IDC_ZP_APPLY_TRESET, &CDlgYWQZ9Zoneplate::OnApplyTimeReset)
END_MESSAGE_MAP()

CDlgYWQZ9Zoneplate::CDlgYWQZ9Zoneplate(CYWQZ9Doc* doc, CWnd* parent)
    : CDialog(IDD_YWQZ9_ZONEPLATE, parent), m_doc(doc)
{}

// From ZP_KX on, edit and spin ids alternate, so each value moves the id by two: the one after
// ZP_KX has its edit at IDC_ZP_KX + 2 and its spin at + 3. The values returned earlier have ids
// outside that pattern.
int CDlgYWQZ9Zoneplate::EditId(int value)
{
    if (value == ZP_AMPLITUDE) return IDC_ZP_AMPLITUDE;
    if (value == ZP_FREQUENCY) return IDC_ZP_FREQUENCY;
    if (value == ZP_KT2) return IDC_ZP_KT2;
    return IDC_ZP_KX + 2 * (value - ZP_KX);
}

int CDlgYWQZ9Zoneplate::SpinId(int value)
{
    if (value == ZP_AMPLITUDE) return IDC_ZP_AMPLITUDE_SPIN;
    return EditId(value) + 1;
}

BOOL CDlgYWQZ9Zoneplate::PreTranslateMessage(MSG* pMsg)
{
    return PageFilterEnterEscape(this, pMsg);
}

BOOL CDlgYWQZ9Zoneplate::OnInitDialog()
{
    CDialog::OnInitDialog();
    ComputeLimits();
    SetupSpins();
    InitLabels();
    UpdateData(FALSE);
    // Set last, so that the text written while filling the controls is not taken for user input.
    m_initialized = TRUE;
    return TRUE;
}

void CDlgYWQZ9Zoneplate::ComputeLimits()
{
    m_limits = ComputeZoneplateLimits(g_ywqz9OutputMode, g_ywqz9FormatIndex, g_zoneplateType);
}

CString CDlgYWQZ9Zoneplate::Formatted(int value, double number) const
{
    CString text;
    text.Format(kTexts[value].format, number);
    return text;
}

// Setting the text raises EN_CHANGE at once, so the flag is lowered around it. The old flag is put
// back rather than TRUE, because SetupSpins also calls this before the dialog is ready.
void CDlgYWQZ9Zoneplate::ShowValue(int value)
{
    const BOOL ready = m_initialized;
    m_initialized = FALSE;
    SetDlgItemText(EditId(value), Formatted(value, g_zoneplate.value[value]));
    m_initialized = ready;
}

void CDlgYWQZ9Zoneplate::SetupSpins()
{
    for (int v = 0; v < kZoneplateValues; ++v) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(SpinId(v)));
        if (!spin) continue;
        const double step = m_limits.step[v];
        if (v == ZP_AMPLITUDE) {
            // Amplitude runs from 0 to 798 / 0.5 = 1596 positions, which fits the 16-bit range.
            spin->SetRange(static_cast<short>(m_limits.min[v] / step), static_cast<short>(m_limits.max[v] / step));
        } else {
            // The limits lie at -32768 and 32768 steps; pulling each end in by one keeps the spin
            // strictly inside them, as OnChangeValue demands for KX.
            spin->SetRange32(static_cast<int>(m_limits.min[v] / step) + 1, static_cast<int>(m_limits.max[v] / step) - 1);
        }
        spin->SetPos32(static_cast<int>(g_zoneplate.value[v] / step));
        ShowValue(v);
        DeclareFieldExtremes(*this, EditId(v), Formatted(v, m_limits.min[v]), Formatted(v, m_limits.max[v]));
    }
}

void CDlgYWQZ9Zoneplate::InitLabels()
{
    SetDlgItemText(IDC_ZP_NAME, YWQZ9ZoneplateName(g_zoneplateType));
    SetDlgItemText(IDC_ZP_FREQUENCY_UNIT, g_zoneplateType == 2 || g_zoneplateType == 3 ? "MHz" : "c/aph");

    const int m = g_ywqz9OutputMode;
    const int f = g_ywqz9FormatIndex;
    const int s = g_ywqz9SampleStructure;
    const char* labels[3] = {"Y :", "Cb :", "Cr :"};
    // The three channels are named by mode, format and sample structure: G, B, R for the first
    // group, X, Y, Z for structure 1 of modes 4 and 6, and Y, Cb, Cr otherwise.
    if (((m == 2 || m == 5) && f >= 3 && (s == 0 || s == 1 || s == 4)) || (m == 3 && (s == 0 || s == 1)) ||
        ((m == 4 || m == 6) && s == 0)) {
        labels[0] = "G :";
        labels[1] = "B :";
        labels[2] = "R :";
    } else if ((m == 4 || m == 6) && s == 1) {
        labels[0] = "X :";
        labels[1] = "Y :";
        labels[2] = "Z :";
    }
    SetDlgItemText(IDC_ZP_Y_LABEL, labels[0]);
    SetDlgItemText(IDC_ZP_CB_LABEL, labels[1]);
    SetDlgItemText(IDC_ZP_CR_LABEL, labels[2]);

    const char* const shapes[] = {"Sine", "Triangle", "Square"};
    const char* const slots[] = {"User Custom 1", "User Custom 2"};
    struct ListFill {
        int id;
        const char* const* items;
        int count;
        int selection;
    };
    // The list positions are the stored numbers themselves, so reordering the texts would change
    // what a saved selection means.
    for (const ListFill& fill : {ListFill{IDC_ZP_SHAPE, shapes, 3, g_zoneplate.waveform},
                                 ListFill{IDC_ZP_SAVE_SLOT, slots, 2, g_zoneplate.saveSlot}}) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(fill.id));
        if (!list) continue;
        list->ResetContent();
        BOOL stored = list->InitStorage(fill.count, 32) != CB_ERRSPACE;
        for (int i = 0; stored && i < fill.count; ++i) stored = list->AddString(fill.items[i]) >= 0;
        if (!stored) {
            AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
            return;
        }
        list->SetCurSel(fill.selection);
    }

    for (int id : {IDC_ZP_FREQUENCY_LABEL, IDC_ZP_FREQUENCY, IDC_ZP_FREQUENCY_SPIN, IDC_ZP_FREQUENCY_UNIT}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!g_zoneplateCustom);
    }
    CheckRadioButton(IDC_ZP_Y_ON, IDC_ZP_Y_OFF, g_zoneplate.yState == 1 ? IDC_ZP_Y_ON : IDC_ZP_Y_OFF);
    CheckRadioButton(IDC_ZP_CB_ON, IDC_ZP_CB_OFF, g_zoneplate.pbState == 1 ? IDC_ZP_CB_ON : IDC_ZP_CB_OFF);
    CheckRadioButton(IDC_ZP_CR_ON, IDC_ZP_CR_OFF, g_zoneplate.prState == 1 ? IDC_ZP_CR_ON : IDC_ZP_CR_OFF);
    CheckRadioButton(IDC_ZP_TRESET_ENABLE, IDC_ZP_TRESET_DISABLE,
                     g_zoneplate.timeReset == 1 ? IDC_ZP_TRESET_ENABLE : IDC_ZP_TRESET_DISABLE);
}

// Asks only while g_zoneplateCustom is clear. A yes greys out the frequency controls and sets that
// global, so later geometry edits pass without a question; a no changes nothing and returns FALSE.
BOOL CDlgYWQZ9Zoneplate::ConfirmCustom()
{
    if (g_zoneplateCustom) return TRUE;
    if (AfxMessageBox("Top parameter will be invalid. Continue?", MB_YESNO | MB_ICONWARNING) != IDYES) return FALSE;
    for (int id : {IDC_ZP_FREQUENCY_LABEL, IDC_ZP_FREQUENCY, IDC_ZP_FREQUENCY_SPIN, IDC_ZP_FREQUENCY_UNIT}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    }
    g_zoneplateCustom = 1;
    return TRUE;
}

void CDlgYWQZ9Zoneplate::OnChangeValue(UINT editId)
{
    if (!m_initialized) return;
    int v = 0;
    while (v < kZoneplateValues && EditId(v) != static_cast<int>(editId)) ++v;
    // The message map covers a range of ids, so an id that belongs to no edit box ends here.
    if (v == kZoneplateValues) return;

    CString text;
    GetDlgItemText(editId, text);
    // An emptied box becomes zero in the value's own format, such as "0.0" for amplitude, and goes
    // on through the checks below. This also guarantees that text[0] exists.
    if (text.IsEmpty()) {
        text = Formatted(v, 0.0);
        const BOOL ready = m_initialized;
        m_initialized = FALSE;
        SetDlgItemText(editId, text);
        m_initialized = ready;
    }
    // In character order '-', '.', '/' and the digits follow each other, so the lower bound
    // decides whether a minus is allowed; amplitude has none. Only the ends are tested, which lets
    // half-typed input through: "-" reads as 0 and "12." as 12.
    const char lowest = v == ZP_AMPLITUDE ? '.' : '-';
    auto plausible = [lowest](char c) { return c >= lowest && c <= '9' && c != '/'; };
    if (!plausible(text[0]) || !plausible(text[text.GetLength() - 1])) {
        ShowValue(v);
        return;
    }

    const double number = AfxAtof(text);
    const double lo = m_limits.min[v];
    const double hi = m_limits.max[v];
    // KX must lie strictly between its limits, while the other values may equal them: an amplitude
    // of 798 is accepted.
    const bool outside = v == ZP_KX ? (number <= lo || number >= hi) : (number < lo || number > hi);
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(SpinId(v)));
    if (outside) {
        CString box;
        box.Format(kTexts[v].message, lo, hi);
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        // Text and spin both return to the last stored value, so the two stay in step after a
        // refusal.
        ShowValue(v);
        if (spin) spin->SetPos32(static_cast<int>(g_zoneplate.value[v] / m_limits.step[v]));
        m_spinFlag[v] = FALSE;
        return;
    }
    if (IsGeometry(v) && !ConfirmCustom()) {
        m_spinFlag[v] = FALSE;
        return;
    }
    g_zoneplate.value[v] = number;
    g_zoneplate.changed[v] = TRUE;
    // A spin that caused the change must not be moved again, because the text is rounded. For K,
    // position 2 is 0.0000305, shown as "0.00003", which divides back to 1.97 and truncates to 1,
    // so the arrow could never get past that point.
    if (!m_spinFlag[v] && spin) spin->SetPos32(static_cast<int>(number / m_limits.step[v]));
    m_spinFlag[v] = FALSE;
}

void CDlgYWQZ9Zoneplate::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // The control ends a click with this code after reporting the position, so it would only
    // repeat the work.
    if (nSBCode == SB_ENDSCROLL) return;
    for (int v = 0; v < kZoneplateValues; ++v) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(SpinId(v)));
        if (!spin || reinterpret_cast<CWnd*>(pScrollBar) != spin) continue;
        // Asked before the text is written, so OnChangeValue finds the pattern already custom and
        // does not ask again.
        if (IsGeometry(v) && !ConfirmCustom()) return;
        // Must be set before the text, since SetDlgItemText runs OnChangeValue before it returns,
        // and that clears the flag. Amplitude position 1401 gives "700.5".
        m_spinFlag[v] = TRUE;
        SetDlgItemText(EditId(v), Formatted(v, spin->GetPos32() * m_limits.step[v]));
        return;
    }
}

void CDlgYWQZ9Zoneplate::OnChannel(UINT radioId)
{
    const int on = radioId == IDC_ZP_Y_ON || radioId == IDC_ZP_CB_ON || radioId == IDC_ZP_CR_ON ? 1 : 0;
    if (radioId == IDC_ZP_Y_ON || radioId == IDC_ZP_Y_OFF) {
        g_zoneplate.yState = on;
        g_zoneplate.changed[ZP_Y_STATE] = TRUE;
    } else if (radioId == IDC_ZP_CB_ON || radioId == IDC_ZP_CB_OFF) {
        g_zoneplate.pbState = on;
        g_zoneplate.changed[ZP_PB_STATE] = TRUE;
    } else {
        g_zoneplate.prState = on;
        g_zoneplate.changed[ZP_PR_STATE] = TRUE;
    }
}

void CDlgYWQZ9Zoneplate::OnTimeReset(UINT radioId)
{
    // Unlike the channel and shape handlers, this marks nothing in changed; OnApplyTimeReset sends
    // the setting by itself.
    g_zoneplate.timeReset = radioId == IDC_ZP_TRESET_ENABLE ? 1 : 0;
}

void CDlgYWQZ9Zoneplate::OnSelchangeShape()
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZP_SHAPE))) {
        g_zoneplate.waveform = list->GetCurSel();
        g_zoneplate.changed[ZP_WAVEFORM] = TRUE;
    }
}

void CDlgYWQZ9Zoneplate::OnSelchangeSaveSlot()
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZP_SAVE_SLOT))) g_zoneplate.saveSlot = list->GetCurSel();
}

void CDlgYWQZ9Zoneplate::OnSave()
{
    // The slot is kept as a list index from zero, while the document is given a number from one:
    // "User Custom 1" is index 0 and is passed as 1.
    if (m_doc) m_doc->SaveZoneplate(g_zoneplate.saveSlot + 1);
}

void CDlgYWQZ9Zoneplate::OnApply()
{
    if (m_doc) m_doc->SendZoneplate(&g_zoneplate);
}

void CDlgYWQZ9Zoneplate::OnApplyTimeReset()
{
    // Reads the radio button itself rather than g_zoneplate.timeReset, and sends 1 for enabled or
    // 0 for disabled.
    if (m_doc) m_doc->SetZoneplateTimeReset(IsDlgButtonChecked(IDC_ZP_TRESET_ENABLE) == BST_CHECKED ? 1 : 0);
}

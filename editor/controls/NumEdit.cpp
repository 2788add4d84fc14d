/*
 * Reads and writes one bounded float through the text of an edit window, and turns spin clicks
 * into changes of that float. Each reading goes through CheckText and each write through SetValue,
 * which refuses what lies outside the bounds. The spin keeps no copy of the edit's bounds, step or
 * value and looks its buddy up on every call. The buddy therefore has to be set first, then the
 * bounds, then the value; whatever is sent without a CNumEdit buddy is dropped.
 */
#include "editor/controls/NumEdit.h"

#include <cfloat>
#include <cmath>

#include "platform/app.h"

// ---- CNumEdit ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CNumEdit, CEdit)

BEGIN_MESSAGE_MAP(CNumEdit, CEdit)
    ON_MESSAGE(WM_CHAR, &CNumEdit::ForwardToDefault)
END_MESSAGE_MAP()

CNumEdit::CNumEdit() = default;

LRESULT CNumEdit::ForwardToDefault(WPARAM, LPARAM)
{
    return Default();
}

void CNumEdit::SetRange(float min, float max)
{
    m_fMin = min;
    m_fMax = max;
}

void CNumEdit::SetDelta(float delta)
{
    m_fDelta = delta;
}

// The text must be one decimal number with nothing but blanks around it. "nan", "inf" and
// hexadecimal forms are refused: they would slip past the range check or reach the instrument
// as words it does not know.
int CNumEdit::CheckText(float& value)
{
    CString text;
    if (GetSafeHwnd()) GetWindowText(text);
    if (text.GetLength() == 1 && (text[0] == '+' || text[0] == '-')) return 3;
    double d = 0.0;
    if (!AfxParseDouble(text, d)) return 2;
    // Tested before the cast, because converting a double beyond the float range is undefined. The
    // caller's value stays unwritten on this path, while a number that merely misses the bounds is
    // written.
    if (std::fabs(d) > FLT_MAX) return 1;  // beyond any float bound
    value = static_cast<float>(d);
    if (value > m_fMax || value < m_fMin) return 1;
    return 0;
}

int CNumEdit::CheckValue()
{
    float value = 0.0f;
    int result = CheckText(value);
    // Code 3 has both bits set and would collect both messages below, so 1 and 2 are compared by
    // name and a lone sign stays silent.
    if (m_bShowErrors && (result == 1 || result == 2)) {
        CString msg;
        if (result & 1) msg += "Given value is out of range.\n";
        if (result & 2) msg += "Characters must be a number.\n";
        AfxMessageBox(msg, MB_OK | MB_ICONERROR);
    }
    return result;
}

float CNumEdit::GetValue()
{
    // Any box comes from this call; the second reading through CheckText is silent.
    if (CheckValue() != 0) return m_fMin;
    float value = 0.0f;
    CheckText(value);
    return value;
}

CString CNumEdit::GetFormat(float value)
{
    // %G drops trailing zeros, so 0.125 has three characters after the point: m_nDecimals rises
    // from 0 to 3 and the result is "%.3f". 10 has no point and leaves the count alone.
    std::string shown = FormatC("%G", static_cast<double>(value));
    size_t point = shown.find('.');
    if (!shown.empty() && point != std::string::npos) {
        size_t after = shown.size() - point - 1;
        if (after > m_nDecimals) m_nDecimals = static_cast<BYTE>(after);
    }
    return CString(FormatC("%%.%df", static_cast<int>(m_nDecimals)));
}

std::vector<CString> CNumEdit::GetValueExtremes() const
{
    std::vector<CString> texts = CEdit::GetValueExtremes();
    for (float bound : {m_fMin, m_fMax})
        texts.emplace_back(FormatC("%.*f", static_cast<int>(m_nDecimals), static_cast<double>(bound)).c_str());
    return texts;
}

BOOL CNumEdit::SetValue(float value)
{
    // Written so that NaN fails as well.
    if (!(value >= m_fMin && value <= m_fMax)) return FALSE;
    // Comes after the range test, so that a refused value cannot widen the decimals.
    CString format = GetFormat(value);
    CString text;
    text.Format(format, static_cast<double>(value));
    SetWindowText(text);
    return TRUE;
}

BOOL CNumEdit::ChangeAmount(int steps)
{
    // With bounds 0..10 and a step of 0.5, one step up from 9.8 gives 10.3 and is held to 10;
    // without the clamp SetValue would refuse it. Unreadable text counts from the lower bound.
    float value = static_cast<float>(GetValue() + m_fDelta * static_cast<float>(steps));
    if (value > m_fMax) value = m_fMax;
    if (value < m_fMin) value = m_fMin;
    return SetValue(value);
}

// ---- CNumSpinCtrl -----------------------------------------------------------------------------

namespace {
constexpr int kSpinLow = 0;
constexpr int kSpinHigh = 1000;
constexpr int kSpinRest = 500;
}  // namespace

IMPLEMENT_DYNAMIC(CNumSpinCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CNumSpinCtrl, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CNumSpinCtrl::OnDeltaPos)
END_MESSAGE_MAP()

CNumSpinCtrl::CNumSpinCtrl() = default;

CNumEdit* CNumSpinCtrl::NumBuddy() const
{
    CWnd* buddy = GetBuddy();
    // The class test is what makes the cast valid; any other buddy counts as none.
    if (buddy && buddy->IsKindOf(RUNTIME_CLASS(CNumEdit))) return static_cast<CNumEdit*>(buddy);
    return nullptr;
}

CWnd* CNumSpinCtrl::GetBuddy() const
{
    return CSpinButtonCtrl::GetBuddy();
}

CWnd* CNumSpinCtrl::SetBuddy(CWnd* pWndBuddy)
{
    CWnd* previous = CSpinButtonCtrl::SetBuddy(pWndBuddy);
    if (CNumEdit* edit = NumBuddy()) edit->SetValue(0.0f);
    return previous;
}

void CNumSpinCtrl::SetRange(float min, float max)
{
    CSpinButtonCtrl::SetRange32(kSpinLow, kSpinHigh);
    if (CNumEdit* edit = NumBuddy()) edit->SetRange(min, max);
}

void CNumSpinCtrl::SetPos(float value)
{
    CSpinButtonCtrl::SetPos32(kSpinRest);
    if (CNumEdit* edit = NumBuddy()) edit->SetValue(value);
}

void CNumSpinCtrl::SetDelta(float delta)
{
    if (CNumEdit* edit = NumBuddy()) edit->SetDelta(delta);
}

void CNumSpinCtrl::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The spin's own position only has to stay clear of its ends, so that every click keeps
    // arriving as a step; the value lives in the buddy.
    NMUPDOWN* ud = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    if (ud->iPos <= ud->iDelta || ud->iPos >= kSpinHigh - ud->iDelta) ud->iPos = kSpinRest;
    // The delta carries the direction, so a negative one lowers the value.
    if (CNumEdit* edit = NumBuddy()) edit->ChangeAmount(ud->iDelta);
    *pResult = 0;
}

#include "editor/controls/MultiFieldEdit.h"

#include <climits>

#include "platform/user_input.h"

namespace {

int DigitValue(unsigned ch, int base)
{
    if (ch >= '0' && ch <= '9') return static_cast<int>(ch - '0');
    if (base == 16 && ch >= 'a' && ch <= 'f') return static_cast<int>(ch - 'a' + 10);
    if (base == 16 && ch >= 'A' && ch <= 'F') return static_cast<int>(ch - 'A' + 10);
    return -1;
}

// The typed digits as a number; leading zeros may pile up, so the digits are not bounded in
// length, and the result saturates rather than overflows.
long long TypedValue(const CString& typed, int base)
{
    long long v = 0;
    for (int i = 0; i < typed.GetLength(); ++i) {
        v = v * base + DigitValue(static_cast<unsigned char>(typed[i]), base);
        if (v > INT_MAX) return static_cast<long long>(INT_MAX) + 1;
    }
    return v;
}

// Line arithmetic of a click: a payload line holds 64 characters, and the edit reports
// 65536 * line + index, so 65600 * line + column.
constexpr unsigned kClickLineUnit = 65600;
constexpr int kFieldsPerLine = 16;

}  // namespace

// ---- FieldInfo --------------------------------------------------------------------------------

FieldInfo::FieldInfo(int min, int max, int step)
    : m_step(step), m_bSigned(min < 0 ? TRUE : FALSE), m_min(min), m_max(max)
{}

void FieldInfo::Reset(int min, int max, int step)
{
    m_step = step;
    m_bNegative = FALSE;
    m_bSigned = min < 0 ? TRUE : FALSE;
    m_value = 0;
    m_typed.Empty();
    m_min = min;
    m_max = max;
}

void FieldInfo::SetValue(int value)
{
    if (value < m_min || value > m_max) return;
    m_value = value;
    if (value == 0) m_bNegative = FALSE;
    m_typed.Empty();
}

void FieldInfo::Increment()
{
    long long v = static_cast<long long>(m_value) + m_step;
    m_value = v > m_max ? m_min : static_cast<int>(v);
    m_typed.Empty();
}

void FieldInfo::Decrement()
{
    long long v = static_cast<long long>(m_value) - m_step;
    m_value = v < m_min ? m_max : static_cast<int>(v);
    m_typed.Empty();
}

BOOL FieldInfo::ToggleSign()
{
    if (!m_bSigned) return FALSE;
    m_value = -m_value;
    m_bNegative = !m_bNegative;
    return TRUE;
}

// Appends ch and takes the typed digits as the magnitude; one above max starts over with ch.
// Only the magnitude is compared with max: signed fields are symmetric.
BOOL FieldInfo::TakeTyped(unsigned ch, int base)
{
    long long v = TypedValue(m_typed, base);
    if (v > m_max) {
        m_typed = CString(static_cast<char>(ch));
        v = DigitValue(ch, base);
    }
    m_value = static_cast<int>(m_bNegative ? -v : v);
    return TRUE;
}

BOOL FieldInfo::EnterDigit(unsigned ch)
{
    if (DigitValue(ch, 10) >= 0) {
        m_typed += static_cast<char>(ch);
        return TakeTyped(ch, 10);
    }
    if (ch == '-') return ToggleSign();
    return FALSE;
}

BOOL FieldInfo::EnterHexDigit(unsigned ch)
{
    if (DigitValue(ch, 16) >= 0) {
        m_typed += static_cast<char>(ch);
        if (m_typed.GetLength() > 3) {
            // A full word was typed already: this key only ends that entry.
            m_typed.Empty();
            return FALSE;
        }
        return TakeTyped(ch, 16);
    }
    if (ch == '-') return ToggleSign();
    return FALSE;
}

// ---- CXJMultiFieldEdit ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CXJMultiFieldEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCPAINT()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CXJMultiFieldEdit::CXJMultiFieldEdit() = default;

CXJMultiFieldEdit::~CXJMultiFieldEdit() = default;

const CString& CXJMultiFieldEdit::SeparatorAfter(int field) const
{
    static const CString none;
    if (m_separators.size() == 1) return m_separators[0];
    if (field >= 0 && static_cast<size_t>(field) < m_separators.size()) return m_separators[static_cast<size_t>(field)];
    return none;
}

BOOL CXJMultiFieldEdit::SetFields(std::vector<CString> texts, const std::vector<CString>& separators)
{
    m_nFields = static_cast<int>(texts.size());
    m_nCurField = m_nFields > 0 ? 0 : -1;
    // A control that is set again and again keeps its separators' room.
    if (&separators != &m_separators) m_separators.assign(separators.begin(), separators.end());
    m_fieldTexts = std::move(texts);
    m_lengths.clear();
    m_lengths.reserve(m_fieldTexts.size());
    m_positions.clear();
    m_positions.reserve(m_fieldTexts.size());
    int pos = 0;
    for (int i = 0; i < m_nFields; ++i) {
        int width = m_fieldTexts[static_cast<size_t>(i)].GetLength();
        m_lengths.push_back(width);
        if (i > 0) pos += SeparatorAfter(i - 1).GetLength();
        m_positions.emplace_back(pos, pos + width);
        pos += width;
    }
    if (GetSafeHwnd()) UpdateText();
    m_bFieldsSet = TRUE;
    return TRUE;
}

void CXJMultiFieldEdit::SelectCurrent()
{
    if (!GetSafeHwnd() || !HasFields()) return;
    const auto& span = m_positions[static_cast<size_t>(m_nCurField)];
    int start = span.first + (m_bSkipFirstChar ? 1 : 0);
    SetSel(start, span.second, FALSE);
}

void CXJMultiFieldEdit::UpdateText()
{
    if (!GetSafeHwnd() || m_nFields <= 0) return;
    CString text;
    text.str().reserve(static_cast<size_t>(m_positions.empty() ? 0 : m_positions.back().second));
    for (int i = 0; i < m_nFields; ++i) {
        text += m_fieldTexts[static_cast<size_t>(i)];
        if (i < m_nFields - 1) text += SeparatorAfter(i);
    }
    SetWindowText(text);
    SelectCurrent();
}

BOOL CXJMultiFieldEdit::SetFieldTexts(const std::vector<CString>& texts)
{
    if (texts.size() < static_cast<size_t>(m_nFields)) return FALSE;
    for (int i = 0; i < m_nFields; ++i) {
        const CString& t = texts[static_cast<size_t>(i)];
        int width = m_lengths[static_cast<size_t>(i)];
        m_fieldTexts[static_cast<size_t>(i)] = t.GetLength() > width ? t.Left(width) : t;
    }
    UpdateText();
    return TRUE;
}

BOOL CXJMultiFieldEdit::SelectField(int index)
{
    if (index < 0 || index >= m_nFields) return FALSE;
    m_nCurField = index;
    SelectCurrent();
    return TRUE;
}

int CXJMultiFieldEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
    // The text must never scroll sideways under a field's selection.
    ModifyStyle(ES_AUTOHSCROLL, 0);
    return 0;
}

void CXJMultiFieldEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    // No key reaches the edit's own handling: Home, End, Delete and the like must not move the
    // caret or change the text behind the fields' backs.
    if (!HasFields()) return;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    if ((nChar == VK_TAB && !shift) || nChar == VK_RIGHT)
        m_nCurField = (m_nCurField + 1) % m_nFields;
    else if ((nChar == VK_TAB && shift) || nChar == VK_LEFT)
        m_nCurField = (m_nCurField + m_nFields - 1) % m_nFields;
    SelectCurrent();
}

void CXJMultiFieldEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    SelectCurrent();
    HideCaret();
}

void CXJMultiFieldEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    CEdit::OnLButtonDown(nFlags, point);
    if (!HasFields()) return;

    unsigned r = static_cast<unsigned>(CharFromPos(point));
    unsigned line = r / kClickLineUnit;
    int c = static_cast<int>(r - kClickLineUnit * line);

    int last = m_nFields - 1;
    int f = 0;
    if (c <= m_positions[0].second) {
        f = 0;
    } else if (c >= m_positions[static_cast<size_t>(last)].second) {
        f = last;
    } else {
        // The blanks between two fields belong to the field after them; a column exactly at a
        // field's end belongs to the next field too.
        for (int i = 1; i <= last; ++i) {
            if (m_positions[static_cast<size_t>(i - 1)].second <= c && c <= m_positions[static_cast<size_t>(i)].second)
                f = i;
        }
    }
    long long field = f + static_cast<long long>(kFieldsPerLine) * line;
    if (field > last) field = last;
    SelectField(static_cast<int>(field));
    HideCaret();
}

void CXJMultiFieldEdit::OnNcPaint()
{
    CEdit::OnNcPaint();
    HideCaret();
}

UINT CXJMultiFieldEdit::OnGetDlgCode()
{
    // The arrows move between fields, so the dialog must leave them to the control; Tab stays
    // the dialog's, to move on to the next control (Tab reaches the fields only where no dialog
    // takes it). The dialog must not select the whole text when the focus arrives: the current
    // field is selected instead.
    UINT code = static_cast<UINT>(Default());
    return (code | DLGC_WANTARROWS | DLGC_WANTCHARS) & ~static_cast<UINT>(DLGC_HASSETSEL);
}

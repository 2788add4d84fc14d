// An edit control made of fixed-width numeric fields joined by fixed separators (a time code of
// hours, minutes, seconds and frames; a block of hexadecimal payload words), and the record of
// one field's value and typed digits.
//
// The user never edits the text freely: one field is current and shown selected, keys and clicks
// move between fields, and the derived controls turn typed characters into field values and
// rewrite the text. Every rewrite goes through SetWindowText, so the parent sees the edit's
// ordinary EN_UPDATE / EN_CHANGE and reads the derived control's members there.
#pragma once

#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/cstring.h"

// One field's value, range, step and the digits typed into it since the last restart.
class FieldInfo {
public:
    FieldInfo(int min, int max, int step);
    // As freshly made with these bounds: value 0, nothing typed.
    void Reset(int min, int max, int step);

    // A value outside min..max is ignored; otherwise it becomes the value, the typed digits are
    // dropped, and 0 also drops a typed minus sign.
    void SetValue(int value);
    // One step up; past max comes min. Drops the typed digits.
    void Increment();
    // One step down; before min comes max. Drops the typed digits.
    void Decrement();
    int GetValue() const { return m_value; }
    // Stores the value as it is (a value loaded from the instrument is shown even when odd).
    void SetValueRaw(int value) { m_value = value; }
    // New maximum (the frames field of a time code depends on its type); the value is kept.
    void SetMax(int max) { m_max = max; }

    // Decimal typing: digits build the magnitude, and a typed value above max restarts with the
    // new digit alone; '-' flips the sign in a signed field. FALSE for a refused character.
    BOOL EnterDigit(unsigned ch);
    // Hexadecimal typing: at most three digits; a fourth is refused and starts a fresh entry.
    BOOL EnterHexDigit(unsigned ch);

    int m_step;
    BOOL m_bNegative = FALSE;  // a minus sign was typed: the typed magnitude is stored negated
    BOOL m_bSigned;            // the minus key is accepted
    int m_value = 0;
    CString m_typed;  // digits typed since the last restart
    int m_min;
    int m_max;

private:
    BOOL ToggleSign();
    BOOL TakeTyped(unsigned ch, int base);
};

class CXJMultiFieldEdit : public CEdit {
public:
    CXJMultiFieldEdit();
    // Only the derived controls are ever created.
    ~CXJMultiFieldEdit() override = 0;

    // Replaces all fields: texts gives each field's initial text, whose length becomes the
    // field's fixed width; separators holds one separator for every gap or one per gap. Field 0
    // becomes current. The text is shown at once when the window exists. Always TRUE.
    BOOL SetFields(std::vector<CString> texts, const std::vector<CString>& separators);
    // Shows the joined field texts and selects the current field.
    void UpdateText();
    // New field texts, each cut to its field's width; FALSE (nothing changed) when the list is
    // shorter than the number of fields.
    BOOL SetFieldTexts(const std::vector<CString>& texts);
    // Makes field index current and selects it; FALSE for an index that is not a field's.
    BOOL SelectField(int index);
    int GetCurrentField() const { return m_nCurField; }

    BOOL m_bSkipFirstChar = FALSE;  // the selection leaves out a field's first character
    BOOL m_bFieldsSet = FALSE;
    std::vector<std::pair<int, int>> m_positions;  // start and one-past-end of each field
    std::vector<CString> m_separators;
    std::vector<int> m_lengths;
    std::vector<CString> m_fieldTexts;
    int m_nFields = 0;
    int m_nCurField = -1;

protected:
    BOOL HasFields() const { return m_nFields > 0 && m_nCurField >= 0 && m_nCurField < m_nFields; }
    // Selects the current field (without its first character when asked) and scrolls it into
    // view; the caret is left alone.
    void SelectCurrent();
    const CString& SeparatorAfter(int field) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()
};

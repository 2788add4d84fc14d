// A numeric edit and the spin that steps it.
//
// CNumEdit holds one float inside a range; the value is not stored but read from the window
// text whenever it is asked for, and it is shown with a number of decimals that only ever grows
// (once 0.125 was shown, 10 shows as 10.000). Any character can be typed; the text is judged
// when it is read.
//
// CNumSpinCtrl does not count by itself: its own position idles around 500 of 0..1000, and each
// step it is asked for becomes a change of its CNumEdit buddy by the edit's step. A page sets
// range, value and step through the spin alone, after making the edit its buddy.
#pragma once

#include <vector>

#include "platform/controls.h"
#include "platform/cstring.h"

class CNumEdit : public CEdit {
    DECLARE_DYNAMIC(CNumEdit)
public:
    CNumEdit();

    // Current value plus steps times the step, held to the bounds, then shown (SetValue's
    // result).
    virtual BOOL ChangeAmount(int steps);
    virtual void SetDelta(float delta);
    // Stores the bounds (inclusive); the text is not touched.
    virtual void SetRange(float min, float max);
    // Judges the text: 0 valid, 1 a number outside the bounds, 2 not exactly one number, 3 a
    // lone '+' or '-'. With m_bShowErrors, 1 and 2 are reported in a box.
    virtual int CheckValue();
    // Shows the value in the current format; FALSE, with nothing changed, outside the bounds.
    virtual BOOL SetValue(float value);
    // The number in the text when it is valid, otherwise the lower bound.
    virtual float GetValue();
    // The fixed-point format for the value, with the decimals grown to what it needs.
    virtual CString GetFormat(float value);
    // Besides what the owner declared, the bounds as SetValue would show them now.
    std::vector<CString> GetValueExtremes() const override;

    BYTE m_nDecimals = 0;        // decimals shown; only ever grows
    BOOL m_bShowErrors = FALSE;  // CheckValue reports what it finds in a box
    float m_fDelta = 1.0f;       // change of the value for one spin step
    float m_fMin = -4.2e9f;      // lower bound, inclusive
    float m_fMax = 4.2e9f;       // upper bound, inclusive

protected:
    // Characters go to the edit's own handling unchanged.
    afx_msg LRESULT ForwardToDefault(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int CheckText(float& value);
};

class CNumSpinCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CNumSpinCtrl)
public:
    CNumSpinCtrl();

    // The buddy's step per spin step (nothing without a CNumEdit buddy).
    virtual void SetDelta(float delta);
    // Makes the window the buddy (none when null); a CNumEdit buddy then shows 0 when 0 lies in
    // its range. Returns the previous buddy.
    virtual CWnd* SetBuddy(CWnd* pWndBuddy);
    virtual CWnd* GetBuddy() const;
    // The spin's own range becomes 0..1000; min and max go to a CNumEdit buddy.
    virtual void SetRange(float min, float max);
    // The spin's own position becomes 500; the value goes to a CNumEdit buddy (an out-of-range
    // value leaves its text as it was).
    virtual void SetPos(float value);

protected:
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CNumEdit* NumBuddy() const;
};

// A page writing its own controls: their notifications are not the user's edits. The page's
// flag that lets notifications through (its ready or validate flag) is lowered for the span of
// the object and put back as it was, so quiet writes may nest.
//
//   CQuietWrite quiet(m_ready);
//   SetDlgItemText(IDC_X, text);   // its EN_UPDATE finds m_ready lowered
#pragma once

#include "platform/framework.h"

class CQuietWrite {
public:
    explicit CQuietWrite(BOOL& flag) : m_flag(flag), m_old(flag) { m_flag = FALSE; }
    ~CQuietWrite() { m_flag = m_old; }
    CQuietWrite(const CQuietWrite&) = delete;
    CQuietWrite& operator=(const CQuietWrite&) = delete;

private:
    BOOL& m_flag;
    BOOL m_old;
};

// The kill-focus of a lines edit: the text shows again as "%d" of the whole number it starts
// with (0 when none), written quietly, so the rewrite is not reported as an edit. The page
// exchanges the text with linesText in its DoDataExchange.
inline void ReformatLinesOnKillFocus(CDialog& page, BOOL& ready, CString& linesText)
{
    page.UpdateData(TRUE);
    linesText.Format("%d", AfxAtoi(linesText));
    CQuietWrite quiet(ready);
    page.UpdateData(FALSE);
}

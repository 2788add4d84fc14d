// The focus handler of the black-signal lists that the ZU9 "Output" page and the NXP9 "Black"
// page share: a list that gains the focus remembers its selection, unless the page raised the
// skip-once flag before a box of its own (the focus coming back when the box closes then leaves
// the remembered selection alone).
#pragma once

#include "platform/framework.h"

inline void RememberSignalOnFocus(CWnd& page, int comboId, BOOL& skipOnce, int& selection)
{
    if (skipOnce) {
        skipOnce = FALSE;
        return;
    }
    if (auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(comboId))) selection = combo->GetCurSel();
}

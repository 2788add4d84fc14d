// The base of the YWQZ9 pages that take Return and Escape themselves ("Status" and "Timecode"):
// Return presses the button that has the focus. A page lives in its view's tab, so Return or
// Escape that arrive as OK or Cancel end nothing: ending the page would leave its tab blank.
#pragma once

#include "editor/hd/YWQZ9Doc.h"
#include "editor/shell/ModuleEditor.h"

class CYWQZ9KeyedPage : public CModulePageOf<CYWQZ9Doc> {
public:
    using CModulePageOf<CYWQZ9Doc>::CModulePageOf;

    BOOL PreTranslateMessage(MSG* pMsg) override { return CDialog::PreTranslateMessage(pMsg); }
    void OnOK() override {}
    void OnCancel() override {}
};

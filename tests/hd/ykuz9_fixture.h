// The YKUZ9 window of slot 3 on the shared module-window fixture, against an instrument of its
// own loopback range (the KU9 in slot 1, an SKN9 in slot 2 to receive the clock relay, the YKUZ9
// in slot 3).
#pragma once

#include <string>
#include <vector>

#include "editor/hd/YKUZ9Doc.h"
#include "editor/hd/YKUZ9View.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

class YKUZ9Test : public ModuleWindowFixture<CYKUZ9Doc, CYKUZ9View> {
public:
    YKUZ9Test() : ModuleWindowFixture("YKUZ9", 3) { subnet = "127.0.26."; }

    void Start(std::vector<rk950sim::StateValue> state = {})
    {
        StartInstrument(
            Modules({{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}, {"YKUZ9", 3, "", ""}}, std::move(state)));
    }
    // Opens the window (starting what is needed); the document, or nullptr when it did not open.
    CYKUZ9Doc* OpenYKUZ9()
    {
        if (!inst) Start();
        Open();
        return Doc();
    }
    // Closes the window without a question.
    void Close()
    {
        if (CYKUZ9Doc* doc = Doc()) {
            doc->SetModifiedFlag(FALSE);
            doc->OnCloseDocument();
        }
    }
    static rk950sim::StateValue Y(const char* header, const char* value) { return {3, header, value}; }

    // Controls of the two pages.
    CWnd* Sig(int id) const { return View() ? View()->m_signalPage.GetDlgItem(id) : nullptr; }
    CWnd* Mov(int id) const { return View() ? View()->m_movePage.GetDlgItem(id) : nullptr; }
    // The text a list shows selected ("" when none).
    static std::string Shown(CWnd* list)
    {
        auto* box = dynamic_cast<CComboBox*>(list);
        CString text;
        if (box && box->GetCurSel() >= 0) box->GetLBText(box->GetCurSel(), text);
        return text.str();
    }
    static bool Enabled(CWnd* wnd) { return wnd && wnd->IsWindowEnabled(); }
    static int Checked(CWnd* box)
    {
        auto* button = dynamic_cast<CButton*>(box);
        return button ? button->GetCheck() : -1;
    }
};

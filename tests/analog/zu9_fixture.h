// The ZU9 window of slot 2 on the shared module-window fixture, against an instrument of this
// suite's loopback range (127.0.21.x): the ZU9 in slot 2 beside the peers a test asks for.
#pragma once

#include "editor/analog/ZU9Doc.h"
#include "editor/analog/ZU9View.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

class ZU9Test : public ModuleWindowFixture<CZU9Doc, CZU9View> {
public:
    ZU9Test() : ModuleWindowFixture("ZU9", 2) { subnet = "127.0.21."; }

    static rk950sim::StateValue Zu9(const char* header, const char* value) { return {2, header, value}; }

    // Starts the instrument with the ZU9 (version `version`, empty = the module table's) in
    // slot 2, the given peers and the given values.
    void StartZU9(std::vector<rk950sim::ModuleInfo> peers = {}, std::vector<rk950sim::StateValue> state = {},
                  const char* version = "")
    {
        peers.push_back({"ZU9", 2, version, ""});
        EditorTest::StartInstrument(Modules(std::move(peers), std::move(state)));
    }
    CZU9View* OpenZU9()
    {
        if (!inst) StartZU9();
        return Open();
    }
    CWnd* Output(int id) const { return View() ? View()->m_outputPage.GetDlgItem(id) : nullptr; }
    CWnd* Timing(int id) const { return View() ? View()->m_timingPage.GetDlgItem(id) : nullptr; }
    CWnd* Timecode(int id) const { return View() ? View()->m_timecodePage.GetDlgItem(id) : nullptr; }
    // Selects the whole text and pastes `text` over it: one change, as a user's paste.
    void PasteOver(CWnd* edit, const char* text)
    {
        drv.SetFocus(edit);
        drv.PressKey('A', false, true);
        drv.Paste(edit, text);
    }
    static int SpinPos(CWnd* spin)
    {
        auto* s = dynamic_cast<CSpinButtonCtrl*>(spin);
        return s ? s->GetPos() : 0;
    }
    static std::pair<int, int> SpinRange(CWnd* spin)
    {
        int lower = 0, upper = 0;
        if (auto* s = dynamic_cast<CSpinButtonCtrl*>(spin)) s->GetRange(lower, upper);
        return {lower, upper};
    }
};

// The SKN9 window of slot 2 on the shared module-window fixture, against an instrument of this
// folder's loopback range (the KU9 in slot 1, the SKN9 in slot 2 and the peers a test asks for).
#pragma once

#include "editor/analog/SKN9Doc.h"
#include "editor/analog/SKN9View.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

class SKN9Test : public ModuleWindowFixture<CSKN9Doc, CSKN9View> {
public:
    SKN9Test() : ModuleWindowFixture("SKN9", 2) { subnet = "127.0.20."; }

    // Starts the instrument with the given peers and state values (slot 2 = the SKN9).
    void StartSKN9(std::vector<rk950sim::ModuleInfo> peers = {}, std::vector<rk950sim::StateValue> state = {})
    {
        std::vector<rk950sim::ModuleInfo> modules = {{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}};
        modules.insert(modules.end(), peers.begin(), peers.end());
        StartInstrument(Modules(std::move(modules), std::move(state)));
    }
    // Starts the instrument (if need be, without peers) and the editor, and opens the SKN9 window.
    CSKN9View* OpenSKN9()
    {
        if (!inst) StartSKN9();
        return Open();
    }

    CWnd* Genlock(int id) const { return View() ? View()->m_genlockPage.GetDlgItem(id) : nullptr; }
    CWnd* Output(int id) const { return View() ? View()->m_outputPage.GetDlgItem(id) : nullptr; }
    CWnd* Timing(int id) const { return View() ? View()->m_timingPage.GetDlgItem(id) : nullptr; }
    // INST:SEL "SKN9:2", the settings, *OPC?, SYST:ERR?, then the re-reads Apply asks for.
    Lines SentAs(Lines settings, Lines rereads = {}) const
    {
        Lines lines = Framed(std::move(settings));
        lines.insert(lines.end(), rereads.begin(), rereads.end());
        return lines;
    }
    static rk950sim::StateValue Skn9(const char* header, const char* value) { return {2, header, value}; }
};

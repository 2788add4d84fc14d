// The NXP9 window of slot 2 on the shared module-window fixture, against an instrument of this
// suite's own loopback range (a KU9 in slot 1, the NXP9 in slot 2).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/analog/NXP9Doc.h"
#include "editor/analog/NXP9View.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

class NXP9Test : public ModuleWindowFixture<CNXP9Doc, CNXP9View> {
public:
    NXP9Test() : ModuleWindowFixture("NXP9", 2) { subnet = "127.0.22."; }

    // Starts the instrument with the given values in place of the NXP9's defaults.
    void StartNXP9(std::vector<rk950sim::StateValue> state = {})
    {
        EditorTest::StartInstrument(Modules({{"KU9", 1, "", ""}, {"NXP9", 2, "", ""}}, std::move(state)));
    }
    static rk950sim::StateValue Nxp9(const char* header, const char* value) { return {2, header, value}; }

    // Writes a file (or, with a path ending in '/', makes a folder) below "/F0:/NXP9/SIGNAL/".
    void AddSignalFile(const std::string& path)
    {
        const std::filesystem::path local = inst->StoreDir() / "NXP9" / "SIGNAL" / path;
        if (!path.empty() && path.back() == '/') {
            std::filesystem::create_directories(local);
            return;
        }
        std::filesystem::create_directories(local.parent_path());
        std::ofstream(local) << "x";
    }

    CNXP9View* OpenNXP9()
    {
        if (!inst) StartNXP9();
        return Open();
    }
    CWnd* Signal(int id) const { return View() ? View()->m_signalPage.GetDlgItem(id) : nullptr; }
    CWnd* Bars(int id) const { return View() ? View()->m_barsPage.GetDlgItem(id) : nullptr; }
    CWnd* Black(int id) const { return View() ? View()->m_blackPage.GetDlgItem(id) : nullptr; }
};

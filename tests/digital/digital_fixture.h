// The JQB9 (slot 1) and YJQB9 (slot 2) windows on the shared module-window fixture, against an
// instrument of this folder's loopback range with an SKN9 in slot 3 and a NAV9 in slot 4.
#pragma once

#include <string>
#include <vector>

#include "editor/digital/DigitalView.h"
#include "editor/digital/JQB9Doc.h"
#include "editor/digital/YJQB9Doc.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

struct DigitalSetup {
    std::vector<rk950sim::StateValue> state;  // slot 1 the JQB9, slot 2 the YJQB9
    std::string firmware = "3.1";             // CPU firmware
    std::string yjqb9Hardware = "2.1";
    bool nav9 = true;
};

template <class TDoc>
class DigitalTest : public ModuleWindowFixture<TDoc, CDigitalGeneratorView> {
public:
    using Base = ModuleWindowFixture<TDoc, CDigitalGeneratorView>;
    DigitalTest(const char* module, int slot) : Base(module, slot) { this->subnet = "127.0.24."; }

    void Start(DigitalSetup setup = {})
    {
        std::vector<rk950sim::ModuleInfo> modules = {
            {"JQB9", 1, "", ""}, {"YJQB9", 2, setup.yjqb9Hardware, ""}, {"SKN9", 3, "", ""}};
        if (setup.nav9) modules.push_back({"NAV9", 4, "1.3", "1.5"});
        rk950sim::Config cfg = EditorTest::Modules(modules, setup.state);
        cfg.cpuSw = setup.firmware;
        EditorTest::StartInstrument(cfg);
    }
    CDigitalGeneratorView* OpenWindow(DigitalSetup setup = {})
    {
        if (!this->inst) Start(std::move(setup));
        return this->Open();
    }
    // The log without the catalogue listings.
    static Lines Queries(const Lines& log)
    {
        Lines out;
        for (const auto& line : log) {
            if (line.rfind("MMEM:CAT?", 0) != 0) out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> TabLabels()
    {
        std::vector<std::string> labels;
        CDigitalGeneratorView* view = this->View();
        for (int i = 0; view && i < view->m_tab.GetItemCount(); ++i) labels.push_back(view->m_tab.GetItemText(i).str());
        return labels;
    }
};

class JQB9Test : public DigitalTest<CJQB9Doc> {
public:
    JQB9Test() : DigitalTest("JQB9", 1) {}
};

class YJQB9Test : public DigitalTest<CYJQB9Doc> {
public:
    YJQB9Test() : DigitalTest("YJQB9", 2) {}
};

inline rk950sim::StateValue Jqb9(const char* header, const char* value)
{
    return {1, header, value};
}
inline rk950sim::StateValue Yjqb9(const char* header, const char* value)
{
    return {2, header, value};
}

// The KU9 window of slot 1 on the shared module-window fixture, against an instrument of this
// folder's loopback range (a KU9 in slot 1, an SKN9 in slot 2).
#pragma once

#include "editor/analog/KU9Doc.h"
#include "editor/analog/KU9View.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

class KU9Test : public ModuleWindowFixture<CKU9Doc, CKU9View> {
public:
    KU9Test() : ModuleWindowFixture("KU9", 1) { subnet = "127.0.7."; }

    // Starts the instrument with the given values in place of the defaults (slot 0 = the
    // mainframe, slot 1 = the KU9).
    void StartInstrument(std::vector<rk950sim::StateValue> state = {})
    {
        EditorTest::StartInstrument(Modules({{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}}, std::move(state)));
    }
    // Starts the editor if need be and opens the KU9 window (the log then holds the read).
    CKU9View* OpenKU9()
    {
        if (!inst) StartInstrument();
        return Open();
    }
    using EditorTest::ComboTexts;
    std::vector<std::string> ComboTexts(int id) const { return ComboTexts(Ctl(id)); }
};

// An MWK9 window (slot 1) or an MZWK9 window (slot 2) on the shared module-window fixture,
// against an instrument of this folder's loopback range that carries both modules.
#pragma once

#include "editor/analog/MWK9Doc.h"
#include "editor/analog/MWK9View.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;
using State = std::vector<rk950sim::StateValue>;

template <class TDoc, class TView>
class MWK9FamilyTest : public ModuleWindowFixture<TDoc, TView> {
public:
    MWK9FamilyTest(const char* module, int slot) : ModuleWindowFixture<TDoc, TView>(module, slot)
    {
        this->subnet = "127.0.23.";
    }
    // Both modules, the given values in place of the defaults (for this window's slot).
    void StartWith(const std::vector<std::pair<const char*, const char*>>& values = {})
    {
        State state;
        for (const auto& [header, value] : values) state.push_back({this->slot, header, value});
        this->StartInstrument(EditorTest::Modules({{"MWK9", 1, "", ""}, {"MZWK9", 2, "", ""}}, std::move(state)));
    }
    TView* OpenWith(const std::vector<std::pair<const char*, const char*>>& values = {})
    {
        StartWith(values);
        return this->Open();
    }
    // The slot's module state as the instrument answers it.
    std::string Value(const char* header) { return this->inst->State(this->slot, header).value_or("?"); }
};

class MWK9Test : public MWK9FamilyTest<CMWK9Doc, CMWK9View> {
public:
    MWK9Test() : MWK9FamilyTest("MWK9", 1) {}
};

class MZWK9Test : public MWK9FamilyTest<CMZWK9Doc, CMZWK9View> {
public:
    MZWK9Test() : MWK9FamilyTest("MZWK9", 2) {}
};

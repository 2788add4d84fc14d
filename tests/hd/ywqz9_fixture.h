// A started editor against its own simulated instrument with two YWQZ9 modules (slots 2 and 3),
// their windows opened on demand; the start-up, the user's edits and the log are the shared
// editor fixture's.
#pragma once

#include <string>
#include <vector>

#include "editor/hd/YWQZ9Doc.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

class YWQZ9Test : public EditorTest {
public:
    static constexpr int kSlot = 2;       // the module most tests use
    static constexpr int kOtherSlot = 3;  // a second YWQZ9

    YWQZ9Test() { subnet = "127.0.25."; }

    // Whatever a test left modified is dropped without a question.
    void TearDown() override
    {
        for (int slot : {kSlot, kOtherSlot}) {
            if (CYWQZ9Doc* doc = Doc(slot)) doc->SetModifiedFlag(FALSE);
        }
        EditorTest::TearDown();
    }

    // Starts the instrument with the given values in place of the defaults.
    void StartInstrument(std::vector<rk950sim::StateValue> state = {})
    {
        EditorTest::StartInstrument(
            Modules({{"KU9", 1, "", ""}, {"YWQZ9", kSlot, "", ""}, {"YWQZ9", kOtherSlot, "", ""}}, std::move(state)));
    }
    // Starts the editor if need be and opens the window of `slot` (the log is cleared first, so
    // it holds the read). nullptr when the window did not open.
    CYWQZ9Doc* Open(int slot = kSlot)
    {
        if (!inst) StartInstrument();
        if (!started && !StartEditor()) return nullptr;
        inst->ClearLog();
        drv.Command(ID_OPEN_SLOT1 + static_cast<UINT>(slot - 1));
        return Doc(slot);
    }
    CYWQZ9Doc* Doc(int slot = kSlot) const
    {
        return Frame() ? dynamic_cast<CYWQZ9Doc*>(Frame()->m_pSlotDoc[slot - 1]) : nullptr;
    }
    CView* View(int slot = kSlot) const
    {
        CYWQZ9Doc* doc = Doc(slot);
        POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
        return pos ? doc->GetNextView(pos) : nullptr;
    }
    Lines Settled() { return SettledLog(); }

    static rk950sim::StateValue Set(const char* header, const char* value, int slot = kSlot)
    {
        return {slot, header, value};
    }
    // "INST:SEL \"YWQZ9:<slot>\"".
    static std::string Select(int slot = kSlot) { return "INST:SEL \"YWQZ9:" + std::to_string(slot) + "\""; }
};

// A started editor against its own simulated instrument with two YWQZ9 modules (slots 2 and 3),
// their windows opened on demand, settings in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/hd/YWQZ9Doc.h"
#include "editor/shell/MainFrm.h"
#include "platform/test_driver.h"
#include "simulator/simulator.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

class YWQZ9Test : public ::testing::Test {
public:
    static constexpr int kSlot = 2;       // the module most tests use
    static constexpr int kOtherSlot = 3;  // a second YWQZ9

    void SetUp() override;
    void TearDown() override;

    // Starts the instrument on a free address of 127.0.25.1 .. 127.0.25.254 with the given values
    // in place of the defaults.
    void StartInstrument(std::vector<rk950sim::StateValue> state = {});
    // Starts the editor if need be and opens the window of `slot` (the log is cleared first, so
    // it holds the read). nullptr when the window did not open.
    CYWQZ9Doc* Open(int slot = kSlot);
    CYWQZ9Doc* Doc(int slot = kSlot) const;
    CView* View(int slot = kSlot) const;
    CMainFrame* Frame() const;
    // The user selects the whole text of an edit and types `text` over it.
    void Retype(CWnd* edit, const char* text);
    // The user selects the whole text of an edit and pastes `text` over it (one change).
    void PasteOver(CWnd* edit, const char* text);
    // The user picks the list entry whose text is `text`.
    void Pick(CWnd* combo, const char* text);
    static std::vector<std::string> ComboTexts(CWnd* combo) { return EditorTest::ComboTexts(combo); }
    static std::string Text(CWnd* wnd) { return EditorTest::Text(wnd); }
    std::string StatusText() const;
    // The instrument's log once every line sent so far has arrived (the editor's own commands
    // wait for no reply; a "*OPC?" behind them does, and is left out).
    Lines Settled();

    static rk950sim::StateValue Set(const char* header, const char* value, int slot = kSlot)
    {
        return {slot, header, value};
    }
    // "INST:SEL \"YWQZ9:<slot>\"".
    static std::string Select(int slot = kSlot);

    CTestDriver drv;
    std::unique_ptr<rk950sim::Instrument> inst;
    std::string profileDir;
    bool started = false;
};

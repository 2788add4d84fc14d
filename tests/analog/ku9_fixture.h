// A started editor against its own simulated instrument (a KU9 in slot 1), with the KU9 window
// opened on demand and settings in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/analog/KU9Doc.h"
#include "editor/analog/KU9View.h"
#include "editor/shell/MainFrm.h"
#include "platform/test_driver.h"
#include "tests/support/box_icons.h"
#include "simulator/simulator.h"

using Lines = std::vector<std::string>;

class KU9Test : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Starts the instrument on a free address of 127.0.7.1 .. 127.0.7.254 with the given
    // values in place of the defaults (slot 0 = the mainframe, slot 1 = the KU9).
    void StartInstrument(std::vector<rk950sim::StateValue> state = {});
    // Starts the editor if need be and opens the KU9 window of slot 1 (the log is cleared
    // first, so it holds the read). nullptr when the window did not open.
    CKU9View* OpenKU9();

    CMainFrame* Frame() const;
    CKU9Doc* Doc() const;
    CKU9View* View() const;
    CWnd* Ctl(int id) const;                     // a control of the form
    CWnd* PageCtl(CDialog& page, int id) const;  // a control of a page
    // The user selects the whole text of an edit and types `text` over it.
    void Retype(CWnd* edit, const char* text);
    // The user picks the list entry whose text is `text`.
    void Pick(CWnd* combo, const char* text);
    std::vector<std::string> ComboTexts(int id) const;
    std::string Text(CWnd* wnd) const;
    std::string StatusText() const;
    // Clicks "Apply" and returns the lines the instrument received for it.
    Lines Apply();

    static Lines Framed(Lines settings);  // INST:SEL, settings, *OPC?, SYST:ERR?

    CTestDriver drv;
    std::unique_ptr<rk950sim::Instrument> inst;
    std::string address;
    std::string profileDir;
    bool started = false;
};

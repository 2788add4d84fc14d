// A started editor against its own simulated instrument, with settings in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/shell/MainFrm.h"
#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "platform/profile.h"
#include "platform/socket.h"
#include "platform/test_driver.h"
#include "tests/support/box_icons.h"
#include "simulator/simulator.h"

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A configuration without FTP, on no address yet (StartInstrument picks one).
    static rk950sim::Config BaseConfig();
    // Starts the instrument on a free address of <subnet>1 .. <subnet>254 and stores that
    // address as the editor's "TargetHost".
    void StartInstrument(rk950sim::Config config = BaseConfig());
    // A free address with nothing listening on it (for the refused connection).
    std::string UnusedAddress();

    // Runs the editor's start-up; the address dialog is answered with OK.
    BOOL StartEditor();
    void EndEditor();

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }
    std::string Setting(const char* key) const;
    void StoreSetting(const char* key, const char* value);

    // Text of item `position` of a popup.
    static std::string ItemText(CMenu* popup, int position);
    // The "Open Module" popup of the main menu.
    CMenu* OpenModulePopup() const;

    CTestDriver drv;
    std::unique_ptr<rk950sim::Instrument> inst;
    std::string subnet = "127.0.4.";  // suites of other areas set their own
    std::string address;
    std::string profileDir;
    bool started = false;
};

// The started editor of tests/editor, on an instrument of this folder's own loopback range.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"

class PresetsTest : public EditorTest {
protected:
    // Starts the instrument on a free address of 127.0.8.1 .. 127.0.8.254 (hides the base's
    // range) and stores it as the editor's "TargetHost".
    void StartInstrument(rk950sim::Config config = BaseConfig())
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(info->test_suite_name()) + "." + info->name();
        const int first = static_cast<int>(std::hash<std::string>{}(name) % 254);
        for (int k = 0; k < 254; ++k) {
            config.address = "127.0.8." + std::to_string((first + k) % 254 + 1);
            auto candidate = std::make_unique<rk950sim::Instrument>(config);
            if (candidate->Start()) {
                inst = std::move(candidate);
                address = config.address;
                StoreSetting("TargetHost", address.c_str());
                return;
            }
        }
        FAIL() << "no free loopback address in 127.0.8.x";
    }

    // Instrument and editor started, the start-up's lines out of the log.
    void Start(rk950sim::Config config = BaseConfig())
    {
        StartInstrument(std::move(config));
        ASSERT_TRUE(StartEditor());
        inst->ClearLog();
    }

    // The log once every line sent so far has arrived: a query's reply proves it (the query
    // itself is left out).
    std::vector<std::string> SettledLog()
    {
        CString reply;
        Frame()->Query("*OPC?", reply);
        std::vector<std::string> log = inst->Log();
        if (!log.empty() && log.back() == "*OPC?") log.pop_back();
        return log;
    }

    std::string Status() const { return Frame()->m_wndStatusBar.GetPaneText(0).str(); }
};

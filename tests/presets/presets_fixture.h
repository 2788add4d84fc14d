// The started editor of tests/editor, on an instrument of this folder's own loopback range
// (127.0.8.x).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"

class PresetsTest : public EditorTest {
protected:
    PresetsTest() { subnet = "127.0.8."; }

    // Instrument and editor started, the start-up's lines out of the log.
    void Start(rk950sim::Config config = BaseConfig())
    {
        StartInstrument(std::move(config));
        ASSERT_TRUE(StartEditor());
        inst->ClearLog();
    }

    std::string Status() const { return StatusText(); }
};

// Linked into every test program that has the test driver: whatever a test's script left unused
// when its driver goes (a box it expected, a once-only dialog answerer, a chooser answer) is a
// failure of that test, naming what was left.
#include <gtest/gtest.h>

#include <string>

#include "platform/test_driver.h"

namespace {
const bool g_reporterSet =
    (CTestDriver::SetLeftoverReporter([](const std::string& message) { ADD_FAILURE() << message; }), true);
}  // namespace

// The number texts must be the very texts printf gives: they end up in edits whose text the
// pages read back and in command lines to the instrument.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "editor/controls/NumberText.h"

namespace {

std::string Printf(const char* format, int width, int precision, double value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, width, precision, value);
    return text;
}

}  // namespace

TEST(NumberTextTest, IntegersAreWrittenAsPercentD)
{
    for (int value : {0, 7, -7, 10, -10, 99999, INT_MAX, INT_MIN}) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        EXPECT_STREQ(IntText(value), text) << value;
    }
}

TEST(NumberTextTest, FixedTextsAreWrittenAsPrintfWritesThem)
{
    // Halves in the last place (exact and inexact in binary), signs of values that round to zero,
    // widths the text overflows, and the ends of the range.
    const double values[] = {0.0,          -0.0,    0.125,    -0.125,   0.375, 2.675, 1.005,
                             -63.55556363, 63.5556, -0.0004,  0.00049,  1e-9,  -1e-9, 29.6296296,
                             1234567.891,  9.99995, -9.99995, 0.5,      1.5,   2.5,   DBL_MAX,
                             -DBL_MAX,     DBL_MIN, HUGE_VAL, -HUGE_VAL};
    const struct {
        int width, precision;
    } formats[] = {{8, 4}, {6, 2}, {6, 1}, {5, 1}, {2, 1}, {2, 2}, {0, 0}};
    for (double value : values) {
        for (const auto& f : formats) {
            EXPECT_STREQ(FixedText(value, f.width, f.precision), Printf("%*.*f", f.width, f.precision, value).c_str())
                << value << " as %" << f.width << "." << f.precision << "f";
        }
    }
}

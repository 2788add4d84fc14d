/*
 * Formats integers and fixed-point numbers with std::to_chars into stack buffers, then builds the
 * CString from the measured length.
 */
#include "editor/controls/NumberText.h"

#include <charconv>

CString IntText(int value)
{
    // "-2147483648" takes 11 characters, and to_chars adds no terminator.
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return CString(digits, static_cast<int>(end - digits));
}

CString FixedText(double value, int width, int precision)
{
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    CString text;
    if (error != std::errc()) {
        // Longer than any control shows.
        text.Format("%*.*f", width, precision, value);
        return text;
    }
    const int length = static_cast<int>(end - digits);
    // "2.5" at width 6 gets three blanks first.
    if (length < width) text.str().assign(static_cast<size_t>(width - length), ' ');
    text.str().append(digits, static_cast<size_t>(length));
    return text;
}

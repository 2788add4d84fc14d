/*
 * Exercises CString and the AfxAto and AfxParse number helpers, partly against literals and partly
 * against what snprintf, strtod and strtoll give for the same input. The reference calls follow
 * the process locale, so they have to run while it is the "C" one; only the code under test is put
 * under a decimal-comma locale, for the life of a scoped object. The number tests separate two
 * families: the AfxAto functions read a leading number and ignore the rest, while the AfxParse
 * functions refuse a text unless all of it is a number, blanks around it aside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/cstring.h"

namespace {

// Switches the process to a decimal-comma locale for one test, as a desktop toolkit would.
class CommaLocale {
public:
    // The old name is copied into a string before the second call, because setlocale may reuse the
    // memory it returned. If the locale is not installed, the call returns null, changes nothing
    // and m_active is false.
    CommaLocale() : m_old(setlocale(LC_ALL, nullptr)) { m_active = setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }
    ~CommaLocale() { setlocale(LC_ALL, m_old.c_str()); }
    bool active() const { return m_active; }

private:
    std::string m_old;
    bool m_active = false;
};

TEST(CStringTest, FormatAndNumbersIgnoreTheUserLocale)
{
    CommaLocale comma;
    CString s;
    s.Format("%.3f;%d;%g", 1.5, -7, 0.25);
    EXPECT_STREQ("1.500;-7;0.25", s);
    // A reader that followed the comma locale would stop at the point and return 2.
    EXPECT_DOUBLE_EQ(2.5, AfxAtof("2.5;3"));
    double d = 0;
    ASSERT_TRUE(AfxParseDouble(" -1.5e3 ", d));
    EXPECT_DOUBLE_EQ(-1500.0, d);
    EXPECT_FALSE(AfxParseDouble("1,5", d));
}

// Format gives what the C library's printf gives in the "C" locale, for the conversions it writes
// itself and for those it leaves to the library, also while the process uses a decimal comma.
template <class... Args>
void ExpectFormatLikePrintf(const char* fmt, Args... args)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    // The first snprintf only measures: for "100%% of %d%%" with 5 it returns 10, and the buffer
    // needs 11 to hold the terminator, which the resize drops again.
    std::string want(static_cast<size_t>(std::snprintf(nullptr, 0, fmt, args...)) + 1, '\0');
    want.resize(static_cast<size_t>(std::snprintf(want.data(), want.size(), fmt, args...)));
    CString got;
    {
        CommaLocale comma;
        got.Format(fmt, args...);
    }
#pragma GCC diagnostic pop
    EXPECT_EQ(want, got.str()) << "format \"" << fmt << "\"";
}

TEST(CStringTest, FormatMatchesTheCLibrary)
{
    // volatile makes the compiler read the pointer at run time, so it cannot treat the %s argument
    // as a known null.
    const char* volatile noText = nullptr;  // the library's own text for a null string
    ExpectFormatLikePrintf("%d|%d|%d|%d", 0, -7, INT_MIN, INT_MAX);
    ExpectFormatLikePrintf("%2d,%2d,%2d,%2d", 1, 23, -4, 100);
    ExpectFormatLikePrintf("%i %u %x %X", -12, 4000000000u, 255u, 0xBEEFu);
    ExpectFormatLikePrintf("%ld %lld %lu %llX", LONG_MIN, LLONG_MIN, ULONG_MAX, 0xABCDEF0123ull);
    ExpectFormatLikePrintf("%8.4f|%8.4f|%8.4f|%8.4f", 63.5556, -0.0, 1e-5, -123456.78901);
    // 0.125 is an exact tie and rounds to the even 0.12; 2.675 is stored slightly below its
    // decimal text and gives 2.67.
    ExpectFormatLikePrintf("%6.2f %6.2f %6.2f %6.1f", 0.125, 2.675, -1.005, 99.95);
    ExpectFormatLikePrintf("%.0lf %.0lf %.0lf %.0f", 0.5, 1.5, 2.5, -0.4);
    ExpectFormatLikePrintf("%f %f %2.1f %.3f", 1e20, 3.14159265358979, 0.05, 1e300);
    ExpectFormatLikePrintf("%s/%s %5s|%c|%3c", "a", "bc", "ab", 'x', 'y');
    ExpectFormatLikePrintf("100%% of %d%%", 5);
    ExpectFormatLikePrintf("OUTP%d:LEV %d;:OUTP%d:MODE ON", 1, -60, 2);
    // Left to the library.
    ExpectFormatLikePrintf("%05d %-5d| %+d % d %#x", 42, 42, 5, 6, 255u);
    ExpectFormatLikePrintf("%g %e %.3d %*d %.2s", 0.25, 1.5, 7, 5, 42, "abcdef");
    ExpectFormatLikePrintf("%f %f %6.2f", INFINITY, -INFINITY, NAN);
    ExpectFormatLikePrintf("%hd %zu %s", static_cast<short>(-3), sizeof(int), noText);
    ExpectFormatLikePrintf("%.120f", 1.0 / 3);
    ExpectFormatLikePrintf("%1001d", 9);
}

TEST(CStringTest, LeadingNumberConversionsFollowTheCLibrary)
{
    struct Case {
        const char* text;
        int i;
        double f;
    };
    // strtod would read nan, inf and 0x1p3 as numbers, so these expectations are written out:
    // AfxAtof gives 0 for all three.
    const Case cases[] = {
        {"12;3", 12, 12.0}, {"  -4.75x", -4, -4.75}, {"abc", 0, 0.0},   {"", 0, 0.0},
        {"nan", 0, 0.0},    {"inf", 0, 0.0},         {"0x1p3", 0, 0.0}, {"+8", 8, 8.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.i, AfxAtoi(c.text)) << c.text;
        EXPECT_DOUBLE_EQ(c.f, AfxAtof(c.text)) << c.text;
    }
}

TEST(CStringTest, LeadingDecimalsReadAsTheCLibraryReadsThem)
{
    const char* texts[] = {"0.1", "-0", "+.5", "5.", "1e", "1.5e+", "2.5E-3x", " \t-63.5556;1", "1e400", "-1e400",
                           "1e-400", "4.9e-324", "2.2250738585072011e-308", "123456789012345678901234567890",
                           "0.30000000000000004441", "9007199254740993"};
    for (const char* t : texts) {
        const double want = std::strtod(t, nullptr);
        const double got = AfxAtof(t);
        // Exact equality, since the last bit counts: 9007199254740993 lies halfway between two
        // doubles and must become 9007199254740992. The sign is compared separately because -0.0
        // == 0.0 holds.
        EXPECT_EQ(want, got) << t;
        EXPECT_EQ(std::signbit(want), std::signbit(got)) << t;
    }
}

TEST(CStringTest, LeadingIntegersReadAsTheCLibraryReadsThem)
{
    const char* texts[] = {" \t+42x", "-0", "00012", "1e5", "- 5", "+-5", "\n7", "-", "",
                           "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                           "-9223372036854775809", "123456789012345678901234567890", "2147483648", "-2147483649"};
    for (const char* t : texts) {
        EXPECT_EQ(std::strtoll(t, nullptr, 10), AfxAtoll(t)) << t;
        const long long wide = std::strtoll(t, nullptr, 10);
        // AfxAtoi clamps to the int range and does not wrap: 2147483648 gives 2147483647.
        EXPECT_EQ(static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX)), AfxAtoi(t)) << t;
    }
}

TEST(CStringTest, StrictNumberChecksRefuseNonDecimalForms)
{
    const char* bad[] = {"nan", "NaN", "inf", "-infinity", "0x10", "0x1p3", "1.5.2", "", " ", "1e", "e5", "12abc"};
    double d;
    int i;
    for (const char* t : bad) {
        EXPECT_FALSE(AfxParseDouble(t, d)) << t;
        EXPECT_FALSE(AfxParseInt(t, i)) << t;
    }
    EXPECT_TRUE(AfxParseInt(" -42 ", i));
    EXPECT_EQ(-42, i);
    // Out of range is refused here, where AfxAtoi would clamp.
    EXPECT_FALSE(AfxParseInt("99999999999", i));
    EXPECT_TRUE(AfxParseDouble(".5", d));
    EXPECT_DOUBLE_EQ(0.5, d);
}

TEST(CStringTest, ExtractionClipsOutOfRangeArguments)
{
    CString s("1.5;2;ON");
    EXPECT_STREQ("2;ON", s.Mid(s.Find(';') + 1));
    EXPECT_STREQ("", s.Mid(100));
    EXPECT_STREQ("1.5;2;ON", s.Left(100));
    EXPECT_STREQ("ON", s.Right(2));
    EXPECT_STREQ("", s.Right(-1));
    EXPECT_EQ(-1, s.Find('x'));
    EXPECT_EQ(5, s.ReverseFind(';'));
    EXPECT_EQ(-1, s.Find(';', 50));
}

TEST(CStringTest, EditingOperations)
{
    CString s("  a\"b'c  ");
    s.Trim();
    EXPECT_STREQ("a\"b'c", s);
    EXPECT_EQ(1, s.Remove('"'));
    EXPECT_EQ(1, s.Replace("'", "''"));
    EXPECT_STREQ("ab''c", s);
    s.Insert(0, "x");
    s.Delete(1, 2);
    EXPECT_STREQ("x''c", s);
    EXPECT_EQ(0, CString("KU9").CompareNoCase("ku9"));
    EXPECT_NE(0, CString("KU9").Compare("ku9"));
    CString b;
    char* p = b.GetBuffer(16);
    std::snprintf(p, 16, "%s", "abc");
    // ReleaseBuffer without a length takes the new length from the terminator snprintf wrote, so
    // the text must be terminated before this call.
    b.ReleaseBuffer();
    EXPECT_EQ(3, b.GetLength());
}

}  // namespace

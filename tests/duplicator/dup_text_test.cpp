// Listing lines, shortened folder texts, names allowed into commands, reply codes, and the
// progress window's percentage and remaining-time texts.
#include <gtest/gtest.h>

#include "utilities/duplicator/copy_engine.h"
#include "utilities/duplicator/ftp_session.h"
#include "utilities/duplicator/progress_dlg.h"

namespace {

struct LineCase {
    const char* line;
    bool parses;
    const char* name;
    bool folder;
    long long size;
};

TEST(DupListLine, ParsesEntriesAndRefusesTheRest)
{
    const LineCase cases[] = {
        {"      1234  12-17-2026  03:00  PRESET.P01  A\r", true, "PRESET.P01", false, 1234},
        {"         0  12-17-2026  03:00  SIGNALS  <DIR>\r", true, "SIGNALS", true, 0},
        {"        33  12-17-2026  03:00  with space.dat  A\r", true, "with space.dat", false, 33},
        {"  5000000000  01-01-2020  10:10  big.bin  A", true, "big.bin", false, 5000000000LL},
        // The kind is the line's last word, whatever the name holds.
        {"        10  12-17-2026  03:00  a<DIR>b  A", true, "a<DIR>b", false, 10},
        {"        10  12-17-2026  03:00  old <DIR>  A\r", true, "old <DIR>", false, 10},
        {"         0  12-17-2026  03:00  D<DIR>  <DIR>\r", true, "D<DIR>", true, 0},
        {"         0  12-17-2026  03:00  .  <DIR>\r", false, "", false, 0},
        {"         0  12-17-2026  03:00  ..  <DIR>\r", false, "", false, 0},
        {"", false, "", false, 0},
        {"\r", false, "", false, 0},
        {" Directory of /F0:/\r", false, "", false, 0},                  // no name after the ':' word
        {"      Size  Date        Time   Name\r", false, "", false, 0},  // no ':'
        {"12 03:00 lonely", false, "", false, 0},                        // nothing after the name
        {"xx  12-17-2026  03:00  odd  A", true, "odd", false, 0},        // no number: size 0
    };
    for (const LineCase& c : cases) {
        ListEntry e;
        BOOL ok = ParseListLine(c.line, e);
        EXPECT_EQ(ok != FALSE, c.parses) << c.line;
        if (ok && c.parses) {
            EXPECT_EQ(e.name, c.name) << c.line;
            EXPECT_EQ(e.directory != FALSE, c.folder) << c.line;
            EXPECT_EQ(e.size, c.size) << c.line;
        }
    }
    ListEntry e;
    EXPECT_FALSE(ParseListLine(CString(std::string(600, 'x') + " 03:00 n A"), e));
}

TEST(DupListLine, ShortenPathKeepsHeadAndLastFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/F0:/AAAA/BBBB/CCCC/DDDD", "AAAA/BBBB/ ... /DDDD"},
        {"/F0:/A1/B2/C3/D4", "A1/B2/C3/D4"},
        {"/F0:/SIGNALS", "SIGNALS"},
        {"/F0:/A/B", "A/B"},
        {"nopath", "nopath"},
    };
    for (auto& c : cases) EXPECT_EQ(ShortenPath(c.first), c.second) << c.first;
}

TEST(DupListLine, OnlyWhatCanChangeACommandKeepsANameOut)
{
    // FTP lines and quoted SCPI strings carry these as they are.
    for (const char* good : {"MSTATE1.P01", "with space.dat", "it's here.txt", "#1 [a],b.txt", "tab\tname",
                             "caf\xc3\xa9", "del\x7f"}) {
        EXPECT_TRUE(IsSendableName(good, FALSE)) << good;
        EXPECT_TRUE(IsSendableName(good, TRUE)) << good;
    }
    // A double quote ends a folder's quoted SCPI string; a file's name goes only into FTP lines.
    EXPECT_TRUE(IsSendableName("a\"b", FALSE));
    EXPECT_FALSE(IsSendableName("a\"b", TRUE));
    for (const std::string& bad : {std::string("cr\rname"), std::string("lf\nname"), std::string("nul\0name", 8),
                                  std::string("a/b")}) {
        EXPECT_FALSE(IsSendableName(CString(bad), FALSE)) << bad;
        EXPECT_FALSE(IsSendableName(CString(bad), TRUE)) << bad;
    }
}

TEST(DupReplyCode, ThreeDigitsAfterBlanks)
{
    EXPECT_EQ(FtpReplyCode("230 User logged in."), 230);
    EXPECT_EQ(FtpReplyCode("   550 No such file"), 550);
    EXPECT_EQ(FtpReplyCode("230-Welcome"), 230);
    EXPECT_EQ(FtpReplyCode("2x0 odd"), 0);
    EXPECT_EQ(FtpReplyCode("20"), 0);
}

TEST(DupProgress, PercentStaysWithinBounds)
{
    EXPECT_EQ(ProgressPercent(0, 1000), 0);
    EXPECT_EQ(ProgressPercent(5, 1000), 1);  // 0.5 rounds up
    EXPECT_EQ(ProgressPercent(500, 1000), 50);
    EXPECT_EQ(ProgressPercent(5000, 1000), 100);
    EXPECT_EQ(ProgressPercent(10, 0), 100);                      // nothing counted as used
    EXPECT_EQ(ProgressPercent(3000000000LL, 6000000000LL), 50);  // beyond 32 bits
}

TEST(DupProgress, RemainingTimeTexts)
{
    struct Case {
        long long elapsed, copied, total;
        const char* text;
    };
    // Estimate = (total - copied) * elapsed / copied seconds.
    const Case cases[] = {
        {179, 100, 200, ""},                                       // first three minutes: no estimate
        {180, 100, 200, "4 Minutes Remaining"},                    // 180 s
        {180, 0, 200, ""},                                         // nothing copied yet: no division
        {3540, 100, 200, "1 Hour Remaining"},                      // 3540 s
        {3599, 100, 200, "1 Hour Remaining"},                      // 3599 s
        {3600, 100, 200, "2 Hours Remaining"},                     // 3600 s
        {7300, 100, 200, "3 Hours Remaining"},                     // 7300 s
        {180, 300, 400, "2 Minutes Remaining"},                    // 60 s
        {236, 400, 500, "60 Seconds Remaining"},                   // 59 s
        {200, 200, 201, "2 Seconds Remaining"},                    // 1 s
        {200, 200, 200, "1 Second Remaining"},                     // 0 s
        {200, 900, 200, "1 Second Remaining"},                     // counted beyond the total
        {200, 3000000000LL, 6000000000LL, "4 Minutes Remaining"},  // 200 s, 64-bit counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemainingTimeText(c.elapsed, c.copied, c.total), c.text)
            << c.elapsed << " " << c.copied << " " << c.total;
}

}  // namespace

// The per-user settings profile: round trip, defaults, file layout, secrets' file mode, and a
// file that cannot be read.
#include "platform/cstring.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "tests/support/file_modes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {
// Checks the settings profile both through its interface and through the file it leaves on disk.
// Each test points the profile folder at a fresh temporary folder, where the file is found as
// company/application.ini. Values go in through a CProfile or the free Profile functions, which
// work on the same files, and come back through the getters. Raw text, mode bits and the folder's
// listing then show what was really stored.
class SysProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (std::filesystem::temp_directory_path() / "sysprofileXXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        SetProfileFolder(dir);
    }
    void TearDown() override
    {
        // The folder setting is shared by the whole process, so it is reset before the folder
        // goes.
        SetProfileFolder("");
        std::filesystem::remove_all(dir);
    }
    // Reads the file without the profile code, so quoting and escapes are seen as stored.
    std::string FileText(const char* app = "RK9 Setup")
    {
        std::string text;
        ReadWholeFile(ProfilePath("Corvane", app).c_str(), text);
        return text;
    }
    std::string dir;
};
}  // namespace

TEST_F(SysProfile, ValuesRoundTripInAQSettingsStyleFile)
{
    CProfile p("Corvane", "RK9 Setup");
    EXPECT_EQ(p.GetPath(), dir + "/Corvane/RK9 Setup.ini");
    // Each value tries another rule of the format: commas, backslashes, quotes and outer blanks,
    // control characters, a leading @, and nothing at all.
    const std::vector<std::pair<const char*, const char*>> values = {
        {"TargetHost", "192.168.0.5"},
        {"PrivateSetting", "10, 20, 720, 700"},
        {"SourcePath", "C:\\RK950"},
        {"Odd key/x", " quoted \"text\"; with = and # "},
        {"Lines", "a\nb\tc"},
        {"At", "@String(x)"},
        {"Empty", ""},
    };
    for (auto [key, value] : values) ASSERT_TRUE(p.WriteString("Settings", key, value)) << key;
    // Read back only after all writes, so a write that damaged an earlier entry is noticed.
    for (auto [key, value] : values) EXPECT_EQ(p.GetString("Settings", key, "unset"), value) << key;

    // Keys keep the order of writing. Blank and slash in a key become %20 and %2F, backslashes are
    // doubled, line feed and tab become \n and \t, and a leading @ is doubled. Values with commas,
    // or with outer blanks, ; and =, are put in quotes.
    EXPECT_EQ(FileText(),
              "[Settings]\n"
              "TargetHost=192.168.0.5\n"
              "PrivateSetting=\"10, 20, 720, 700\"\n"
              "SourcePath=C:\\\\RK950\n"
              "Odd%20key%2Fx=\" quoted \\\"text\\\"; with = and # \"\n"
              "Lines=a\\nb\\tc\n"
              "At=@@String(x)\n"
              "Empty=\n");
}

TEST_F(SysProfile, DefaultsIntegersAndRemoval)
{
    // No file exists yet, so the caller's default comes back.
    EXPECT_EQ(ProfileGetString("Corvane", "Tessaly", "Settings", "SrcIP", "10.0.0.1"), "10.0.0.1");
    EXPECT_EQ(ProfileGetString("Corvane", "Tessaly", "Settings", "SrcIP"), "");
    EXPECT_EQ(ProfileGetInt("Corvane", "Tessaly", "Settings", "Count", 42), 42u);

    ASSERT_TRUE(ProfileWriteInt("Corvane", "Tessaly", "Settings", "Count", -5));
    ASSERT_TRUE(ProfileWriteString("Corvane", "Tessaly", "Settings", "Lead", " 12abc"));
    ASSERT_TRUE(ProfileWriteString("Corvane", "Tessaly", "Settings", "Word", "abc"));
    ASSERT_TRUE(ProfileWriteString("Corvane", "Tessaly", "Other", "Word", "x"));
    // Section and key are found whatever their case. The getter returns an unsigned number, so -5
    // needs the cast to compare as -5.
    EXPECT_EQ(static_cast<int>(ProfileGetInt("Corvane", "Tessaly", "settings", "COUNT", 0)), -5);
    EXPECT_EQ(ProfileGetInt("Corvane", "Tessaly", "Settings", "Lead", 7), 12u);  // leading number
    EXPECT_EQ(ProfileGetInt("Corvane", "Tessaly", "Settings", "Word", 7), 7u);   // no number
    // Another application of the same company has its own file.
    EXPECT_EQ(ProfileGetInt("Corvane", "Orrivel", "Settings", "Count", 1), 1u);

    // A null value removes the key, so the default 3 comes back.
    ASSERT_TRUE(ProfileWriteString("Corvane", "Tessaly", "Settings", "Count", nullptr));
    EXPECT_EQ(ProfileGetInt("Corvane", "Tessaly", "Settings", "Count", 3), 3u);
    // A null key removes the whole section with its heading; [Other] stays.
    ASSERT_TRUE(ProfileWriteString("Corvane", "Tessaly", "Settings", nullptr, nullptr));
    EXPECT_EQ(FileText("Tessaly"), "[Other]\nWord=x\n");
}

TEST_F(SysProfile, HandWrittenFileIsRead)
{
    ASSERT_TRUE(MakeFolderPath((dir + "/Corvane").c_str()));
    // Has what the profile's own writer does not produce: a comment, CR LF ends, blanks around the
    // equals sign and a line without one. None of it may keep the good entries from being read.
    ASSERT_TRUE(WriteFileAtomic(ProfilePath("Corvane", "Quenmar").c_str(),
                                "; comment\r\n[General]\r\nx=1\r\n[Settings]\r\n"
                                "IPAddress = 127.0.1.20 \r\nSourcePath=\"/a, b\"\r\nbroken line\r\n"));
    CProfile p("Corvane", "Quenmar");
    EXPECT_EQ(p.GetString("Settings", "IPAddress"), "127.0.1.20");
    EXPECT_EQ(p.GetString("Settings", "SourcePath"), "/a, b");
    EXPECT_EQ(p.GetInt("General", "x", 0), 1u);
}

TEST_F(SysProfile, ProfileHoldingASecretStaysPrivate)
{
    CProfile p("Corvane", "Tessaly");
    ASSERT_TRUE(p.WriteString("Settings", "SrcIP", "127.0.1.21"));
    // Set before the password is written, so the secret does not lie in a file with a wider mode.
    // The next write must keep 0600.
    ASSERT_TRUE(p.SetFileMode(0600));
    ASSERT_TRUE(p.WriteString("Settings", "FtpPassword", "c2VjcmV0"));
    struct stat st {};
    ASSERT_EQ(::stat(p.GetPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(p.GetString("Settings", "SrcIP"), "127.0.1.21");
    std::vector<std::string> names;
    ListFolder((dir + "/Corvane").c_str(), names);
    EXPECT_EQ(names, std::vector<std::string>{"Tessaly.ini"});  // no temporary file left
}

// A settings file that its user cannot read holds settings nobody knows: it reads as none (the
// defaults), and no write, nor making it private, replaces it.
TEST_F(SysProfile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    CProfile p("Corvane", "Tessaly");
    const std::string path = p.GetPath();
    const std::string text =
        "; the user's own\r\n[Settings]\r\nSrcIP=127.0.1.30\r\nFtpUser=operator\r\n[Mine]\r\nx=1\r\n";
    ASSERT_TRUE(MakeFolderPath((dir + "/Corvane").c_str()));
    // Mode 0 gives nobody permission to read or write the file.
    ASSERT_TRUE(WriteFileAtomic(path.c_str(), text, 0));
    {
        FileModesApply asUser;
        // If the file could be read here, the refusals below would prove nothing, so the test
        // stops.
        ASSERT_FALSE(FileModesApply::CanRead(path));
        EXPECT_EQ(p.GetString("Settings", "SrcIP", "default"), "default");
        EXPECT_FALSE(p.SetFileMode(0600));
        EXPECT_FALSE(p.WriteString("Settings", "SrcIP", "127.0.1.31"));
        // Removals rewrite the file too, so they must be refused like any other write. Starting
        // from settings that read as none, a rewrite would lose FtpUser and the [Mine] section.
        EXPECT_FALSE(p.WriteString("Settings", "FtpUser", nullptr));
        EXPECT_FALSE(p.WriteString("Mine", nullptr, nullptr));
        EXPECT_FALSE(p.WriteInt("Settings", "Count", 3));
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Still mode 0: the refused SetFileMode did not touch the file.
    EXPECT_EQ(st.st_mode & 0777, 0u);
    // Compared byte for byte, with the user's comment and the CR LF ends.
    EXPECT_EQ(FileText("Tessaly"), text);
    std::vector<std::string> names;
    ListFolder((dir + "/Corvane").c_str(), names);
    EXPECT_EQ(names, std::vector<std::string>{"Tessaly.ini"});
}

// The listing parsers and the finds of the catalogue class, on their own: no instrument.
#include <gtest/gtest.h>

#include <string>

#include "editor/shell/FileCatalog.h"

namespace {

// A backquote and the letter after it shrink to one character, while a caret alone gives a blank:
// "Y`sC^RAMP" has nine characters and shows as the eight of "Y/C RAMP". A caret stays a blank even
// straight after a backquote, as "`^X" shows.
TEST(Listing, UnescapeNameTurnsTheInstrumentsEscapesIntoDisplayText)
{
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"COLOR^BARS", "COLOR BARS"},
        {"SMPTE`hBARS", "SMPTE-BARS"},
        {"Y`sC^RAMP", "Y/C RAMP"},
        {"16`c9", "16:9"},
        {"A`qB", "AqB"},  // unknown escape: the backquote goes, the letter stays
        {"``h", "-"},     // the second backquote starts the escape
        {"`^X", " X"},
        {"END`", "END"},  // a backquote at the end goes
        {"PLAIN_NAME.1", "PLAIN_NAME.1"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CWJQB9::UnescapeName(c.name).str(), c.shown) << c.name;
}

TEST(Listing, UnescapeNameCutsAnOverlongName)
{
    std::string longName;
    for (int i = 0; i < 200; ++i) longName += "`h^";  // 600 characters, 400 shown
    // Each "`h^" shows as "- ", so the result must start with "- - " and lose its tail, not its
    // head, when it is cut to kDisplayNameMax.
    const CString shown = CWJQB9::UnescapeName(longName.c_str());
    EXPECT_EQ(shown.GetLength(), kDisplayNameMax);
    EXPECT_EQ(shown.Left(4).str(), "- - ");
}

// The result counts pairs of quotes, so four quotes give 2. An odd number gives -1, which keeps a
// damaged reply apart from a sound one without names, which gives 0.
TEST(Listing, CountQuotedStrings)
{
    EXPECT_EQ(CWJQB9::CountQuotedStrings("1024,2048,\"A/\",\"B.cmp\",,12"), 2);
    EXPECT_EQ(CWJQB9::CountQuotedStrings("1024,2048"), 0);
    EXPECT_EQ(CWJQB9::CountQuotedStrings("\"A/\",\"B"), -1);
    EXPECT_EQ(CWJQB9::CountQuotedStrings(""), 0);
}

// The reply is passed by reference and shortened by each successful call, so a caller walks a
// listing by passing the same string again until the call returns FALSE.
TEST(Listing, NextFileEntryTakesTheExtensionInAnyCaseAndConsumesWhatItPasses)
{
    CString reply = "10,20,\"SUB/\",\"A.cmp\",,4,\"mp\",\"NOTE.txt\",,2,\"B.CMP\",,4,\".cmp\",\"C.cmp";
    CString entry;
    ASSERT_TRUE(CWJQB9::NextFileEntry(reply, ".cmp", entry));
    EXPECT_EQ(entry.str(), "A.cmp");
    // The closing quote of "A.cmp" is consumed too. If it stayed, the next call would take it for
    // an opening quote and pair the quotes wrongly from there on.
    EXPECT_EQ(reply.str(), ",,4,\"mp\",\"NOTE.txt\",,2,\"B.CMP\",,4,\".cmp\",\"C.cmp");
    // "mp" is shorter than the extension and is passed over, as is the ".txt" file.
    ASSERT_TRUE(CWJQB9::NextFileEntry(reply, ".CMP", entry));
    EXPECT_EQ(entry.str(), "B.CMP");
    // A name that consists of the extension alone is long enough to count as a file, here with
    // nothing before the dot.
    ASSERT_TRUE(CWJQB9::NextFileEntry(reply, ".cmp", entry));
    EXPECT_EQ(entry.str(), ".cmp");
    // The last entry has no closing quote: nothing is left.
    EXPECT_FALSE(CWJQB9::NextFileEntry(reply, ".cmp", entry));

    // An empty extension finds nothing, although a complete quoted name stands ready in the reply.
    CString again = "\"A.cmp\"";
    EXPECT_FALSE(CWJQB9::NextFileEntry(again, "", entry));
}

// The slash at the end marks a folder and is taken off the result. The escapes stay in, as in
// "GROUP`h1", because the instrument expects its folder names back as it listed them.
TEST(Listing, NextDirectoryEntryPassesOverFiles)
{
    CString reply = "1,2,\"A.cmp\",,4,\"GROUP`h1/\",\"/\",\"LAST/\"";
    CString entry;
    ASSERT_TRUE(CWJQB9::NextDirectoryEntry(reply, entry));
    EXPECT_EQ(entry.str(), "GROUP`h1");
    // The entry "/" is a folder with an empty name and still returns TRUE, so a loop over folders
    // has to go by the return value and not by whether the entry is empty.
    ASSERT_TRUE(CWJQB9::NextDirectoryEntry(reply, entry));
    EXPECT_EQ(entry.str(), "");
    ASSERT_TRUE(CWJQB9::NextDirectoryEntry(reply, entry));
    EXPECT_EQ(entry.str(), "LAST");
    EXPECT_FALSE(CWJQB9::NextDirectoryEntry(reply, entry));
}

// Fills both name lists in step, so that one index serves for the file and its display name. The
// display name drops the last four characters before unescaping: "COLOR^BARS.cmp" becomes "COLOR
// BARS". The names passed in therefore need an extension of four characters with its dot.
CatalogFolder MakeFolder(const char* name, std::initializer_list<const char*> files)
{
    CatalogFolder f;
    f.name = name;
    for (const char* file : files) {
        f.fileNames.push_back(file);
        f.displayNames.push_back(CWJQB9::UnescapeName(CString(file).Left(CString(file).GetLength() - 4)));
    }
    return f;
}

// The tests below rely on these positions. Group 1 has an empty folder in front of a filled one,
// so a find in "LINEARITY" must give folder 1, and group 2 has no folders, for the lookups that
// have to stop at the group.
SignalCatalog MakeSignals()
{
    SignalCatalog c;
    c.groups.resize(3);
    c.groups[0].name = "525";
    c.groups[0].folders.push_back(MakeFolder("COLOR", {"COLOR^BARS.cmp", "SMPTE`hBARS.cmp"}));
    c.groups[1].name = "625";
    c.groups[1].folders.push_back(MakeFolder("USER", {}));
    c.groups[1].folders.push_back(MakeFolder("LINEARITY", {"RAMP.cmp", "STILL.pic"}));
    c.groups[2].name = "EMPTY";  // no folders at all
    return c;
}

// The search goes from group to folder to file and stores each index as soon as that step is done.
// A 99 afterwards means the step was not completed, a -1 in the file index that the folder was
// searched in vain. For "/525/COLOR/SMPTE`hBARS.CMP" the group gives 0, the folder 0 and the file
// -1. After FALSE the indexes may thus be a mixture of old and new values.
TEST(Listing, FindSignalLocatesAnActivePathAndStoresWhatItFoundOnTheWay)
{
    const SignalCatalog signals = MakeSignals();
    const struct {
        const char* path;
        bool found;
        int group, folder, file;  // after the call; each starts at 99
    } cases[] = {
        {"\"/525/COLOR/SMPTE`hBARS.cmp\"", true, 0, 0, 1},
        {"/625/LINEARITY/STILL.pic\"", true, 1, 1, 1},
        {"x/625/LINEARITY/RAMP.cmp\"", true, 1, 1, 0},        // text before the first '/' is ignored
        {"\"/525/COLOR/SMPTE`hBARS.CMP\"", false, 0, 0, -1},  // the file name compares exactly
        {"\"/525/COLOR/COLOR^BARS.txt\"", false, 0, 0, 99},   // neither extension: stops before the file
        {"\"/525/COLOR/a\"", false, 0, 0, 99},                // shorter than an extension
        {"\"/525/COLOR/\"", false, 0, 0, 99},
        {"\"/625/USER/RAMP.cmp\"", false, 1, 0, -1},      // an empty folder finds nothing
        {"\"/EMPTY/COLOR/RAMP.cmp\"", false, 2, 99, 99},  // nor does a group without folders
        {"\"/525/MISSING/RAMP.cmp\"", false, 0, 99, 99},
        {"\"/525/COLOR", false, 0, 99, 99},                // no folder separator
        {"\"/color/COLOR/RAMP.cmp\"", false, 99, 99, 99},  // group names compare exactly
        {"\"/525\"", false, 99, 99, 99},
        {"no slash at all", false, 99, 99, 99},
        {"", false, 99, 99, 99},
    };
    for (const auto& c : cases) {
        int g = 99, f = 99, k = 99;
        EXPECT_EQ(CWJQB9::FindSignal(c.path, signals, g, f, k), c.found ? TRUE : FALSE) << c.path;
        EXPECT_EQ(g, c.group) << c.path;
        EXPECT_EQ(f, c.folder) << c.path;
        EXPECT_EQ(k, c.file) << c.path;
    }
    // With an empty catalogue the group step already fails, so the group index keeps its 99.
    int g = 99, f = 99, k = 99;
    EXPECT_FALSE(CWJQB9::FindSignal("\"/525/COLOR/COLOR^BARS.cmp\"", SignalCatalog{}, g, f, k));
    EXPECT_EQ(g, 99);
}

// Unlike FindSignal, a failed find sets both indexes to -1, even where the folder matched:
// "SEA.pic" is missing from "NATURE", which is folder 1, yet the folder index comes back as -1.
TEST(Listing, FindPictureLocatesAnActivePicturePath)
{
    PictureCatalog pictures;
    pictures.folders.push_back(MakeFolder("USER", {}));
    pictures.folders.push_back(MakeFolder("NATURE", {"LAKE.pic", "CITY^NIGHT.pic"}));
    const struct {
        const char* path;
        bool found;
        int folder, file;
    } cases[] = {
        {"\"/F0:/VGEN9/PICTURE/NATURE/CITY^NIGHT.pic\"", true, 1, 1},
        {"\"/F0:/VGEN9/PICTURE/NATURE/LAKE.pic\"", true, 1, 0},
        {"\"/F0:/VGEN9/PICTURE/NATURE/SEA.pic\"", false, -1, -1},
        {"\"/F0:/VGEN9/PICTURE/USER/LAKE.pic\"", false, -1, -1},
        {"\"/F0:/VGEN9/PICTURE/OTHER/LAKE.pic\"", false, -1, -1},
        {"\"/F0:/VGEN9/PICTURE/NATURE/LAKE.pic", false, -1, -1},  // no closing quote
        {"\"/F0:/VGEN9/PICTURE/NATURE\"", false, -1, -1},
        {"\"/F0:/VGEN9/SIGNAL/NATURE/LAKE.pic\"", false, -1, -1},
        {"\"/PICTURE/NATURE/L\"", false, -1, -1},  // too short to hold a folder and a file
    };
    for (const auto& c : cases) {
        // Neither a find nor a failure gives 99, so a leftover 99 would show that the call did not
        // write the index.
        int f = 99, k = 99;
        EXPECT_EQ(CWJQB9::FindPicture(c.path, pictures, f, k), c.found ? TRUE : FALSE) << c.path;
        EXPECT_EQ(f, c.folder) << c.path;
        EXPECT_EQ(k, c.file) << c.path;
    }
}

TEST(Listing, LookupsOutsideTheCountsGiveNothing)
{
    const SignalCatalog signals = MakeSignals();
    // A lookup that succeeds comes first, to show that the catalogue is filled and the null
    // results below come from the bounds.
    EXPECT_NE(signals.Folder(1, 1), nullptr);
    EXPECT_EQ(signals.Group(-1), nullptr);
    // With three groups the valid indexes are 0 to 2, so 3 is the first one outside.
    EXPECT_EQ(signals.Group(3), nullptr);
    EXPECT_EQ(signals.Folder(2, 0), nullptr);  // the group has no folders
    EXPECT_EQ(signals.Folder(0, 1), nullptr);
    EXPECT_EQ(signals.Folder(-1, 0), nullptr);
    // A folder without files is still a folder: the lookup gives a pointer, and only the file
    // lookups in it give null.
    const CatalogFolder* empty = signals.Folder(1, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->FileName(0), nullptr);
    EXPECT_EQ(empty->DisplayName(-1), nullptr);
    EXPECT_EQ(SignalCatalog{}.Folder(0, 0), nullptr);
    EXPECT_EQ(PictureCatalog{}.Folder(0), nullptr);
    LogoList logos;
    EXPECT_EQ(logos.Name(0), nullptr);
}

TEST(Listing, ALoadLineNeedsEveryName)
{
    CString line = "untouched";
    ASSERT_TRUE(CWJQB9::SignalLoadLine(3, "525", "CROSS`h1", "CROSS^HATCH.cmp", line));
    // The signal path starts at the group, while the picture path below starts with "/PICTURE/".
    // In both the names keep their escapes.
    EXPECT_EQ(line.str(), "MMEM:LOAD:SIGN 3,\"/525/CROSS`h1/CROSS^HATCH.cmp\"");
    ASSERT_TRUE(CWJQB9::PictureLoadLine(2, "NATURE", "LAKE.pic", line));
    EXPECT_EQ(line.str(), "MMEM:LOAD:SIGN 2,\"/PICTURE/NATURE/LAKE.pic\"");
    // The calls above have overwritten the line, so it is set again to show that a refused call
    // leaves it as it was.
    line = "untouched";
    EXPECT_FALSE(CWJQB9::SignalLoadLine(1, "", "SET", "A.cmp", line));
    EXPECT_FALSE(CWJQB9::SignalLoadLine(1, "525", "", "A.cmp", line));
    EXPECT_FALSE(CWJQB9::SignalLoadLine(1, "525", "SET", "", line));
    EXPECT_FALSE(CWJQB9::PictureLoadLine(1, "USER", "", line));
    EXPECT_EQ(line.str(), "untouched");
}

// A catalogue object that was given no main frame fails its reads and queries. The signal and logo
// reads still empty their output, so the group and the "OLD.lgo" put in beforehand must be gone
// and a failed read cannot pass for an earlier result.
TEST(Listing, NothingIsAskedWithoutALink)
{
    CWJQB9 cat;
    SignalCatalog signals;
    signals.groups.resize(1);
    PictureCatalog pictures;
    LogoList logos;
    logos.names.push_back("OLD.lgo");
    MovingPicture moving;
    EXPECT_FALSE(cat.ReadSignalCatalog(signals, nullptr, 0, "/F0:/VGEN9/SIGNAL"));
    EXPECT_EQ(signals.GroupCount(), 0);
    EXPECT_FALSE(cat.ReadPictureCatalog(pictures, nullptr, "/F0:/VGEN9/PICTURE"));
    EXPECT_FALSE(cat.ReadLogoCatalog("/F0:/VGEN9/LOGO", logos));
    EXPECT_EQ(logos.LogoCount(), 0);
    EXPECT_FALSE(cat.QueryMovingPicture(moving));
    EXPECT_FALSE(cat.QueryLogo(logos));
}

}  // namespace

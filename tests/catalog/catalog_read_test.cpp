// Catalogue reads against the simulated instrument's folder trees.
#include <gtest/gtest.h>

#include <string>

#include "catalog_fixture.h"
#include "editor/shell/MainFrm.h"

namespace {

const char* kRoot = "/F0:/VGEN9/SIGNAL";

std::string Listing(const std::string& path)
{
    return "MMEM:CAT? \"" + path + "\"";
}

std::vector<std::string> Names(const std::vector<CString>& names)
{
    std::vector<std::string> out;
    for (const CString& n : names) out.push_back(n.str());
    return out;
}

TEST_F(CatalogTest, SignalTreeIsReadGroupByGroupPassingOverBarsAndApl)
{
    Start();
    CProgressCtrl bar;
    ASSERT_TRUE(Frame()->CreateStatusProgress(bar, WS_CHILD | WS_VISIBLE, "Reading VGEN9 [2] ..."));
    SignalCatalog signals;
    ASSERT_TRUE(Cat().ReadSignalCatalog(signals, &bar, 29, kRoot));

    // One listing of the root, one per group and one per signal set, in the tree's order; the
    // escaped folder names go back to the instrument as listed.
    const std::vector<std::string> sets = {"COLOR", "CROSS`h1", "LINEARITY", "MULTIBURST", "TIMING", "USER"};
    Lines expected = {Listing(kRoot)};
    for (const char* group : {"525", "625"}) {
        expected.push_back(Listing(std::string(kRoot) + "/" + group));
        for (const auto& set : sets) expected.push_back(Listing(std::string(kRoot) + "/" + group + "/" + set));
    }
    expected.push_back(Listing(std::string(kRoot) + "/TEST"));
    EXPECT_EQ(inst->Log(), expected);

    ASSERT_EQ(signals.GroupCount(), 3);
    EXPECT_EQ(signals.Group(0)->name.str(), "525");
    EXPECT_EQ(signals.Group(2)->name.str(), "TEST");
    EXPECT_EQ(signals.Group(2)->FolderCount(), 0);  // only "BARS" and "APL" below it
    const SignalCatalogGroup& g = *signals.Group(1);
    ASSERT_EQ(g.FolderCount(), 6);
    for (int f = 0; f < 6; ++f) EXPECT_EQ(g.Folder(f)->name.str(), sets[static_cast<size_t>(f)]);
    // Capital extensions count; the name keeps them, the display name loses the extension and
    // its escapes.
    EXPECT_EQ(Names(g.Folder(0)->fileNames),
              (Lines{"COLOR^BARS.cmp", "RED^FIELD.CMP", "SMPTE`hBARS.cmp", "Y`sC^RAMP.cmp"}));
    EXPECT_EQ(Names(g.Folder(0)->displayNames), (Lines{"COLOR BARS", "RED FIELD", "SMPTE-BARS", "Y/C RAMP"}));
    EXPECT_EQ(Names(g.Folder(2)->displayNames), (Lines{"10 STEP", "5 STEP", "RAMP"}));  // not README.txt
    EXPECT_EQ(Names(g.Folder(4)->displayNames), (Lines{"16:9 FRAME", "PLUGE"}));
    EXPECT_EQ(g.Folder(5)->FileCount(), 0);

    // 32 steps per entry of the root and the caller's own steps; one step per signal set.
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(upper, 3 * 32 + 29);
    EXPECT_EQ(bar.GetPos(), 12);

    // The catalogue locates what the module plays.
    int gi = -1, fi = -1, ki = -1;
    EXPECT_TRUE(CWJQB9::FindSignal("\"/625/TIMING/16`c9^FRAME.cmp\"", signals, gi, fi, ki));
    EXPECT_EQ((std::vector<int>{gi, fi, ki}), (std::vector<int>{1, 4, 0}));
}

TEST_F(CatalogTest, GroupFolderFileAndLogoLimitsKeepTheFirstEntries)
{
    Start();
    // 21 groups ("BARS" is a group like any other); the first holds 35 folders, among them
    // "Bars" and "apl", which differ from the passed-over names in their letter case; its first
    // folder holds 40 signals. 65 logos.
    AddFile("BIG/BARS/");
    for (int g = 0; g < 20; ++g) AddFile("BIG/G" + std::to_string(10 + g) + "/");
    AddFile("BIG/BARS/Bars/");
    AddFile("BIG/BARS/apl/");
    for (int f = 0; f < 33; ++f) AddFile("BIG/BARS/F" + std::to_string(10 + f) + "/");
    for (int k = 0; k < 40; ++k) AddFile("BIG/BARS/Bars/S" + std::to_string(10 + k) + ".cmp");
    for (int k = 0; k < 65; ++k) AddFile("MANY/L" + std::to_string(10 + k) + ".lgo");

    SignalCatalog signals;
    ASSERT_TRUE(Cat().ReadSignalCatalog(signals, nullptr, 0, "/F0:/VGEN9/BIG"));
    ASSERT_EQ(signals.GroupCount(), 21);
    const SignalCatalogGroup& first = *signals.Group(0);
    EXPECT_EQ(first.name.str(), "BARS");
    ASSERT_EQ(first.FolderCount(), 32);
    EXPECT_EQ(first.Folder(0)->name.str(), "Bars");
    EXPECT_EQ(first.Folder(31)->name.str(), "F40");  // F41, F42 and "apl" come after the 32nd
    ASSERT_EQ(first.Folder(0)->FileCount(), 32);
    EXPECT_EQ(first.Folder(0)->fileNames.back().str(), "S41.cmp");

    // The NXP9's catalogue keeps 16 groups.
    inst->ClearLog();
    ASSERT_TRUE(Cat().ReadSignalCatalog(signals, nullptr, 0, "/F0:/VGEN9/BIG", 16));
    EXPECT_EQ(signals.GroupCount(), 16);
    EXPECT_EQ(signals.Group(15)->name.str(), "G24");
    // No listing of a group beyond the limit is asked for.
    for (const auto& line : inst->Log()) EXPECT_EQ(line.find("G25"), std::string::npos) << line;

    LogoList logos;
    logos.state = 1;
    logos.selected = "L10.lgo";
    ASSERT_TRUE(Cat().ReadLogoCatalog("/F0:/VGEN9/MANY", logos));
    ASSERT_EQ(logos.LogoCount(), 64);
    EXPECT_EQ(logos.Name(63)->str(), "L73.lgo");
    EXPECT_EQ(logos.Name(64), nullptr);
    EXPECT_EQ(logos.selected.str(), "L10.lgo");  // the overlay part is QueryLogo's
}

TEST_F(CatalogTest, AFailedListingLeavesNothingOfThePartialCatalogue)
{
    Start();
    const struct {
        const char* what;
        const char* line;  // the listing that goes wrong
        const char* reply;
    } cases[] = {
        {"root quotes do not pair", "MMEM:CAT? \"/F0:/VGEN9/SIGNAL\"", "10,20,\"525/\",\"625"},
        {"root reply empty", "MMEM:CAT? \"/F0:/VGEN9/SIGNAL\"", ""},
        {"group reply empty", "MMEM:CAT? \"/F0:/VGEN9/SIGNAL/625\"", ""},
        {"signal set reply empty", "MMEM:CAT? \"/F0:/VGEN9/SIGNAL/625/TIMING\"", ""},
    };
    for (const auto& c : cases) {
        const int rule = inst->ScriptReply(rk950sim::Match::Line(c.line), c.reply);
        SignalCatalog signals;
        signals.groups.resize(2);  // left from an earlier read
        EXPECT_FALSE(Cat().ReadSignalCatalog(signals, nullptr, 0, kRoot)) << c.what;
        EXPECT_EQ(signals.GroupCount(), 0) << c.what;
        inst->RemoveRule(rule);
    }
    // A folder the module does not have is answered with an empty field.
    SignalCatalog signals;
    EXPECT_FALSE(Cat().ReadSignalCatalog(signals, nullptr, 0, "/F0:/VGEN9/NOWHERE"));
    PictureCatalog pictures;
    EXPECT_FALSE(Cat().ReadPictureCatalog(pictures, nullptr, "/F0:/VGEN9/NOWHERE"));
    LogoList logos;
    EXPECT_FALSE(Cat().ReadLogoCatalog("/F0:/VGEN9/NOWHERE", logos));
}

TEST_F(CatalogTest, PictureAndLogoFoldersAreReadAndTheActivePictureFound)
{
    Start();
    CProgressCtrl bar;
    ASSERT_TRUE(Frame()->CreateStatusProgress(bar, WS_CHILD | WS_VISIBLE, "Reading VGEN9 [2] ..."));
    bar.SetRange32(0, 100);
    bar.SetStep(1);
    PictureCatalog pictures;
    ASSERT_TRUE(Cat().ReadPictureCatalog(pictures, &bar, "/F0:/VGEN9/PICTURE"));
    const std::vector<std::string> sets = {"CHARTS", "NATURE", "PEOPLE", "USER"};
    Lines expected = {Listing("/F0:/VGEN9/PICTURE")};
    for (const auto& set : sets) expected.push_back(Listing("/F0:/VGEN9/PICTURE/" + set));
    EXPECT_EQ(inst->Log(), expected);
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(upper, 100);  // the range stays the caller's
    EXPECT_EQ(bar.GetPos(), 4);

    ASSERT_EQ(pictures.FolderCount(), 4);
    EXPECT_EQ(Names(pictures.Folder(1)->displayNames), (Lines{"CITY NIGHT", "LAKE", "SUN-SET"}));
    EXPECT_EQ(Names(pictures.Folder(2)->displayNames), (Lines{"FACE 1", "GROUP:4"}));
    EXPECT_EQ(pictures.Folder(3)->FileCount(), 0);
    int f = 0, k = 0;
    EXPECT_TRUE(CWJQB9::FindPicture("\"/F0:/VGEN9/PICTURE/NATURE/SUN`hSET.pic\"", pictures, f, k));
    EXPECT_EQ(f, 1);
    EXPECT_EQ(k, 2);

    LogoList logos;
    ASSERT_TRUE(Cat().ReadLogoCatalog("/F0:/VGEN9/LOGO", logos));
    EXPECT_EQ(Names(logos.names), (Lines{"RK950.lgo", "STATION`h1.lgo", "TEST^CARD.lgo"}));
}

}  // namespace

namespace {

TEST_F(CatalogTest, ALoadedSignalOrPictureIsWhatTheCataloguesLocate)
{
    Start();
    SignalCatalog signals;
    PictureCatalog pictures;
    ASSERT_TRUE(Cat().ReadSignalCatalog(signals, nullptr, 0, kRoot));
    ASSERT_TRUE(Cat().ReadPictureCatalog(pictures, nullptr, "/F0:/VGEN9/PICTURE"));
    CMainFrame* link = Frame();
    auto active = [&] {
        CString reply;
        EXPECT_TRUE(link->Query("MMEM:SIGN:ACT? 2", reply));
        return reply;
    };
    auto error = [&] {
        CString reply;
        EXPECT_TRUE(link->Query("SYST:ERR?", reply));
        return reply.str();
    };
    int g = -1, f = -1, k = -1;
    ASSERT_TRUE(CWJQB9::FindSignal(active(), signals, g, f, k));  // the module's first signal
    EXPECT_EQ((std::vector<int>{g, f, k}), (std::vector<int>{0, 0, 0}));

    CString line;
    ASSERT_TRUE(CWJQB9::SignalLoadLine(2, "625", "TIMING", "16`c9^FRAME.cmp", line));
    ASSERT_TRUE(link->SendLine(line));
    ASSERT_TRUE(CWJQB9::FindSignal(active(), signals, g, f, k));
    EXPECT_EQ((std::vector<int>{g, f, k}), (std::vector<int>{1, 4, 0}));
    EXPECT_EQ(error().substr(0, 2), "0,");

    // A file the module does not have is refused and the active signal stays.
    ASSERT_TRUE(CWJQB9::SignalLoadLine(2, "625", "TIMING", "MISSING.cmp", line));
    ASSERT_TRUE(link->SendLine(line));
    EXPECT_EQ(error().substr(0, 5), "-256,");
    EXPECT_EQ(active().str(), "\"/625/TIMING/16`c9^FRAME.cmp\"");

    ASSERT_TRUE(CWJQB9::PictureLoadLine(2, "NATURE", "LAKE.pic", line));
    ASSERT_TRUE(link->SendLine(line));
    ASSERT_TRUE(CWJQB9::FindPicture(active(), pictures, f, k));
    EXPECT_EQ(f, 1);
    EXPECT_EQ(k, 1);
}

}  // namespace

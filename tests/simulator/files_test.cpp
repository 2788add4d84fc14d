// The file store over the command link: definite-length blocks both ways, catalogues,
// folders, and paths that try to leave the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_client.h"

using namespace simtest;
namespace fs = std::filesystem;

namespace {

// Reads the bytes from disk, past the instrument, so a check does not rest on the command link
// under test. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every byte value, the line end, quotes, ';' and '#' among them.
std::string Pattern(size_t size)
{
    std::string s(size, '\0');
    // 7 has no factor in common with 256, so 256 bytes in a row take all 256 values. Index 0 gives
    // 3, index 1 gives 10 (a line feed) and index 8 gives 59 (';'), so bytes that could end a
    // command come early.
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return s;
}

}  // namespace

// The parameter is the block's size in bytes.
class BlockTransfer : public ::testing::TestWithParam<size_t> {};

TEST_P(BlockTransfer, WriteThenReadBackTheSameBytes)
{
    const size_t size = GetParam();
    // A loopback address for each size keeps the three runs from competing for one address and
    // port 5000.
    const std::string address = size == 0 ? "127.0.2.30" : size == 1234 ? "127.0.2.31" : "127.0.2.32";
    rk950sim::Config cfg = ConfigAt(address);
    cfg.ftp = false;
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start());
    Client c(address, 5000);

    // As the restore sends it: the command with the block header, the data in pieces, CR LF.
    const std::string data = Pattern(size);
    const std::string count = std::to_string(size);
    // The header is '#', the number of digits in the count, then the count: "#10" for 0 bytes,
    // "#41234" for 1234 and "#565536" for 65536.
    ASSERT_TRUE(c.Send("mmem:data \"/F0:/KU9/PRESET/MSTATE1.P07\",#" + std::to_string(count.size()) + count));
    // Size 0 sends no piece, 1234 a single short one since substr stops at the end of the data,
    // and 65536 two full ones.
    for (size_t at = 0; at < size; at += 32768) ASSERT_TRUE(c.Send(data.substr(at, 32768)));
    ASSERT_TRUE(c.Send("\r\n"));
    // Waiting for this reply also puts the read from disk after the write, as the query follows
    // the block on the same connection.
    EXPECT_EQ(c.Query("SYST:ERR?"), "0,\"No error\"");
    EXPECT_EQ(ReadFile(inst.StoreDir() / "KU9/PRESET/MSTATE1.P07"), data);

    ASSERT_TRUE(c.SendLine("mmem:cdir \"/F0:/KU9/PRESET/\""));
    // Without a path the catalogue is that of the folder just entered. An entry is the quoted
    // name, an empty field and the size, as in "MSTATE1.P07",,1234.
    std::string cat = c.Query("mmem:cat?");
    EXPECT_NE(cat.find("\"MSTATE1.P07\",," + count), std::string::npos) << cat;

    ASSERT_TRUE(c.SendLine("mmem:data? \"/F0:/KU9/PRESET/MSTATE1.P07\""));
    auto back = c.ReadBlock();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);
    EXPECT_EQ(c.Query("*OPC?"), "1");  // the reply's framing ended where it should
    // The log holds the header as sent, with the data replaced by its byte count.
    EXPECT_EQ(inst.Log().front(), "mmem:data \"/F0:/KU9/PRESET/MSTATE1.P07\",#" + std::to_string(count.size()) + count +
                                      "<" + count + " bytes>");
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockTransfer, ::testing::Values(size_t{0}, size_t{1234}, size_t{65536}));

TEST(Files, EmptyFileIsAnnouncedWithOneDigit)
{
    rk950sim::Config cfg = ConfigAt("127.0.2.33");
    cfg.ftp = false;
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start());
    std::ofstream(inst.StoreDir() / "CPU/PRESET/EMPTY.BIN").close();
    Client c("127.0.2.33", 5000);
    ASSERT_TRUE(c.SendLine("mmem:data? \"/F0:/CPU/PRESET/EMPTY.BIN\""));
    // One digit follows, and it is 0: a file without data still gets a whole header.
    EXPECT_EQ(c.ReadLine(), "#10");
}

TEST(Files, FoldersCataloguesAndPathsOutsideTheStore)
{
    rk950sim::ModuleTable t;
    t.name = "FIL9";
    t.files = {{"FIL9/SIGNAL/SMPTE/BARS/BARS75.cmp", "bars"}, {"FIL9/LOGO/RK.lgo", "logo!"}};
    // Registered before the instrument starts, since its configuration names the module FIL9.
    rk950sim::RegisterModuleTable(t);
    rk950sim::Config cfg = ConfigAt("127.0.2.34");
    cfg.ftp = false;
    cfg.modules = {{"FIL9", 1, "", ""}};
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start());
    Client c("127.0.2.34", 5000);

    std::string cat = c.Query("MMEM:CAT? \"/F0:/FIL9\"");
    // The comparison starts at the first quote, leaving out the figures before the names. Folders
    // end in '/', and PRESET is listed though the table puts no file there.
    EXPECT_EQ(cat.substr(cat.find('"')), "\"LOGO/\",\"PRESET/\",\"SIGNAL/\"");
    cat = c.Query("MMEM:CAT? \"/F0:/FIL9/SIGNAL/SMPTE/BARS\"");
    EXPECT_EQ(cat.substr(cat.find('"')), "\"BARS75.cmp\",,4");

    // Made relative to the current folder, as the duplicator does it.
    ASSERT_TRUE(c.SendLine("mmem:cdir \"/F0:/\""));
    // Both new folders are given by name alone, so where they land depends on the cdir before
    // them: NEWDIR in the root, SUB inside NEWDIR.
    ASSERT_TRUE(c.SendLine("mmem:mdir \"NEWDIR\""));
    ASSERT_TRUE(c.SendLine("mmem:cdir \"/F0:/NEWDIR/\""));
    ASSERT_TRUE(c.SendLine("mmem:mdir \"SUB\""));
    EXPECT_EQ(c.Query("mmem:cdir?"), "\"/F0:/NEWDIR/\"");
    cat = c.Query("MMEM:CAT? \"/F0:/\"");
    EXPECT_NE(cat.find("\"NEWDIR/\""), std::string::npos) << cat;
    EXPECT_TRUE(fs::is_directory(inst.StoreDir() / "NEWDIR/SUB"));

    // The order of the cases matters, as they share one connection and its current folder. They
    // start in NEWDIR: the first ".." goes up to the root, the second finds nothing above it, and
    // the mdir then meets the NEWDIR already in the root.
    struct Case {
        const char* line;
        const char* reply;
    } cases[] = {
        {"mmem:data? \"/F0:/../../etc/passwd\";:SYST:ERR?", ";-256,\"File name not found\""},
        {"mmem:cdir \"/F0:/NOPE/\";:SYST:ERR?", "-256,\"File name not found\""},
        {"mmem:cdir \"..\";:mmem:cdir?", "\"/F0:/\""},
        {"mmem:cdir \"..\";:SYST:ERR?", "-256,\"File name not found\""},
        {"mmem:mdir \"NEWDIR\";:SYST:ERR?", "-257,\"File name error\""},
        {"mmem:data \"/F0:/NOPE/X.BIN\",#11x;:SYST:ERR?", "-256,\"File name not found\""},
        {"mmem:data \"/F0:/NEWDIR/X.BIN\",x;:SYST:ERR?", "-104,\"Data type error\""},
        // A change into a folder that is not there leaves the instrument in the one it was in.
        {"mmem:cdir \"/F0:/NEWDIR/\";:mmem:cdir \"/F0:/NOPE/\";:mmem:cdir?;:SYST:ERR?",
         "\"/F0:/NEWDIR/\";-256,\"File name not found\""},
    };
    for (const auto& k : cases) EXPECT_EQ(c.Query(k.line), k.reply) << k.line;
    EXPECT_FALSE(fs::exists(inst.StoreDir() / "NOPE"));
}

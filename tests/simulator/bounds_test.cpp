// The instrument stays bounded under bad input: over-long lines and blocks larger than the
// store are dropped with an error while the connection goes on, memory stays flat while a
// client sends without end, and connections beyond the limit are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "simulator/text.h"
#include "test_client.h"
#include "tests/support/sanitizers.h"

using namespace simtest;
using rk950sim::text::CommandReader;
using rk950sim::text::LineReader;

namespace {

// Resident memory of this process in KiB.
long RssKiB()
{
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> value;
            return value;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

// Every line (or fault) a reader gives for the input fed in pieces of `step` bytes.
std::vector<std::string> Lines(const std::string& input, size_t step, size_t blockLimit)
{
    LineReader r;
    r.SetBlockLimit(blockLimit);
    std::vector<std::string> out;
    for (size_t at = 0; at < input.size(); at += step) {
        r.Feed(input.data() + at, std::min(step, input.size() - at));
        LineReader::Line line;
        while (r.Next(line)) out.push_back(line.log);
        EXPECT_LE(r.Buffered(), LineReader::kMaxLine + blockLimit + step + 16);  // blocks it takes are kept
    }
    return out;
}

}  // namespace

TEST(Bounds, LineReaderDropsOverlongLinesAndOversizedBlocksWhateverThePieces)
{
    const std::string longLine(LineReader::kMaxLine + 1, 'x');
    const std::string blockData = "ab\ncd\n\r\n";  // line ends inside a block are data
    struct Case {
        std::string input;
        size_t blockLimit;
        std::vector<std::string> lines;
    } cases[] = {
        {"A?\r\nB 1\n", 100, {"A?", "B 1"}},
        {"D \"f\",#18" + blockData + "\r\nE?\n", 100, {"D \"f\",#18<8 bytes>", "E?"}},
        {"D \"f\",#18" + blockData + "\nE?\n", 7, {"D \"f\",#18<block too large>", "E?"}},
        {"D #213" + std::string(13, '\n') + "X;Y\nE?\n", 12, {"D #213<block too large>", "E?"}},
        {longLine + "\nE?\n", 100, {std::string(64, 'x') + "<line too long>", "E?"}},
        // A block's data does not count towards the line's length.
        {"D #6100000" + std::string(100000, 'z') + "\nE?\n", 200000, {"D #6100000<100000 bytes>", "E?"}},
        {"Q \"#9\"\n", 100, {"Q \"#9\""}},
    };
    for (const auto& c : cases) {
        for (size_t step : {size_t{1}, size_t{3}, size_t{4096}, c.input.size()}) {
            EXPECT_EQ(Lines(c.input, step, c.blockLimit), c.lines) << c.input.substr(0, 40) << " in pieces of " << step;
        }
    }
}

TEST(Bounds, CommandReaderLooksAtEachByteOnceAndDropsOverlongLines)
{
    struct Case {
        std::string input;
        std::vector<std::string> lines;  // a dropped one as "!" + its start
    } cases[] = {
        {"USER a\r\nPASS b\nNOOP\r\n", {"USER a", "PASS b", "NOOP"}},
        {std::string(CommandReader::kMaxLine + 10, 'y') + "\r\nQUIT\r\n", {"!" + std::string(64, 'y'), "QUIT"}},
        {"\r\n\n", {"", ""}},
    };
    for (const auto& c : cases) {
        for (size_t step : {size_t{1}, size_t{7}, c.input.size()}) {
            CommandReader r;
            std::vector<std::string> out;
            for (size_t at = 0; at < c.input.size(); at += step) {
                r.Feed(c.input.data() + at, std::min(step, c.input.size() - at));
                std::string line;
                bool tooLong = false;
                while (r.Next(line, tooLong)) out.push_back(tooLong ? "!" + line : line);
            }
            EXPECT_EQ(out, c.lines) << "pieces of " << step;
        }
    }
}

TEST(Bounds, MemoryStaysFlatWhileAClientSends64MBWithoutALineEndOnEachPort)
{
    if (kResidentSizeIsMeaningless) GTEST_SKIP() << "resident size is the sanitizer's here";
    rk950sim::Config cfg = ConfigAt("127.0.11.3");
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start()) << inst.StartError();
    const std::string chunk(64 * 1024, 'k');
    const size_t total = 64u * 1024u * 1024u;
    for (uint16_t port : {uint16_t{5000}, cfg.ftpPort}) {
        Client c("127.0.11.3", port);
        if (port != 5000) ASSERT_TRUE(c.ReadLine().has_value());  // the FTP greeting
        long before = RssKiB();
        long peak = before;
        for (size_t sent = 0; sent < total; sent += chunk.size()) {
            ASSERT_TRUE(c.Send(chunk)) << "port " << port << " after " << sent;
            if (sent % (8u * 1024u * 1024u) == 0) peak = std::max(peak, RssKiB());
        }
        // The connection goes on once the line ends.
        if (port == 5000) {
            EXPECT_EQ(c.Query("\n*OPC?"), "1");
            EXPECT_EQ(c.Query("SYST:ERR?"), "-363,\"Input buffer overrun\"");
            EXPECT_EQ(c.Query("SYST:ERR?"), "0,\"No error\"");
        } else {
            EXPECT_EQ(c.Query("\r\nUSER nerval"), "500 Command line too long.");
            EXPECT_EQ(c.ReadLine(), "331 Password required for nerval.");
        }
        peak = std::max(peak, RssKiB());
        EXPECT_LT(peak - before, 4 * 1024) << "KiB grown on port " << port;
    }
}

TEST(Bounds, ABlockLargerThanTheStoreIsRefusedBeforeItsDataIsKept)
{
    rk950sim::Config cfg = ConfigAt("127.0.11.4");
    cfg.ftp = false;
    cfg.storeCapacity = 4u * 1024u * 1024u;
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start()) << inst.StartError();
    Client c("127.0.11.4", 5000);
    const size_t size = 32u * 1024u * 1024u;
    long before = RssKiB();
    ASSERT_TRUE(c.Send("mmem:data \"/F0:/CPU/BIG.BIN\",#8" + std::to_string(size)));
    const std::string chunk(64 * 1024, '\n');  // line ends in the data must not end the line
    for (size_t sent = 0; sent < size; sent += chunk.size()) ASSERT_TRUE(c.Send(chunk));
    EXPECT_EQ(c.Query("\n*OPC?;:SYST:ERR?"), "1;-250,\"Mass storage error\"");
    EXPECT_LT(RssKiB() - before, 4 * 1024);
    EXPECT_FALSE(std::filesystem::exists(inst.StoreDir() / "CPU/BIG.BIN"));
    EXPECT_EQ(inst.Log().front(), "mmem:data \"/F0:/CPU/BIG.BIN\",#8" + std::to_string(size) + "<block too large>");
    // A block the store can take still goes in.
    ASSERT_TRUE(c.Send("mmem:data \"/F0:/CPU/OK.BIN\",#15hello\n"));
    EXPECT_EQ(c.Query("*OPC?;:SYST:ERR?"), "1;0,\"No error\"");
    EXPECT_EQ(std::filesystem::file_size(inst.StoreDir() / "CPU/OK.BIN"), 5u);
}

TEST(Bounds, ConnectionsBeyondTheLimitAreRefused)
{
    rk950sim::Config cfg = ConfigAt("127.0.11.5");
    cfg.ftp = false;
    cfg.maxConnections = 3;
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start()) << inst.StartError();
    std::vector<std::unique_ptr<Client>> open;
    for (int i = 0; i < 3; ++i) {
        open.push_back(std::make_unique<Client>("127.0.11.5", 5000));
        EXPECT_EQ(open.back()->Query("*OPC?"), "1");
    }
    Client extra("127.0.11.5", 5000);
    EXPECT_TRUE(extra.ClosedByPeer());
    open.front().reset();
    // Its place is free again once it has gone.
    for (int tries = 0; tries < 50 && inst.OpenConnections() >= 3; ++tries) std::this_thread::sleep_for(20ms);
    Client again("127.0.11.5", 5000);
    EXPECT_EQ(again.Query("*OPC?"), "1");
    EXPECT_EQ(open.back()->Query("*OPC?"), "1");
}

// The FTP server: login, listings over an active data connection in the layout the
// duplicator parses, and a server-to-server copy between two instruments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_client.h"
#include "tests/support/sanitizers.h"

using namespace simtest;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Stops at the first step that fails. The greeting has to be read before USER is sent, or each
// later Query would get the reply to the command before it. rfind with position 0 matches only at
// the start of the reply.
bool Login(Client& c, const std::string& address)
{
    if (!c.Connect(address, FtpPort())) return false;
    auto greeting = c.ReadLine();
    return greeting && greeting->rfind("220", 0) == 0 && c.Query("USER nerval").rfind("331", 0) == 0 &&
           c.Query("PASS brenlaq48").rfind("230", 0) == 0;
}

// A listening socket of the test's own for the active data connection.
struct DataListener {
    // Closed by the destructor. A socket returned by Accept is a separate one and is left to the
    // caller.
    int fd = -1;
    uint16_t port = 0;
    // The port in the address stays 0, so the system picks a free one and tests need not agree on
    // numbers. Once constructed, the socket is listening, so a server may connect before Accept is
    // called.
    explicit DataListener(const std::string& address)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        ::listen(fd, 1);
        // Reads back the port the system chose, in network byte order until ntohs turns it round.
        socklen_t len = sizeof sa;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
        port = ntohs(sa.sin_port);
    }
    ~DataListener() { ::close(fd); }
    // Writes the address with commas and the port as its high and low byte: port 50021 becomes
    // 195,101, as 195 * 256 + 101 = 50021. The address is taken by value because its dots are
    // replaced in place.
    std::string PortCommand(std::string address) const
    {
        for (char& ch : address)
            if (ch == '.') ch = ',';
        return "PORT " + address + "," + std::to_string(port / 256) + "," + std::to_string(port % 256);
    }
    // Waits at most three seconds and gives -1 when nobody connects, so a server that never opens
    // the data connection fails the test instead of hanging it.
    int Accept() const
    {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 3000) == 1 ? ::accept(fd, nullptr, nullptr) : -1;
    }
};

// The process's peak resident memory in KiB.
long PeakRssKiB()
{
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        // The high-water mark does not fall when memory is freed, so a buffer held only during a
        // transfer still shows up afterwards.
        if (key == "VmHWM:") {
            in >> value;
            return value;
        }
        // Skips the rest of the line, so that the next word read is a key again.
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

// One line of a listing, as ParseListing takes it apart.
struct Entry {
    long long size;
    std::string name;
    bool folder;
};

// Reads a listing the way the duplicator does: two header lines, then per line the size as the
// first word, the name after the word holding the first ':', and a last word that is dropped.
std::vector<Entry> ParseListing(const std::string& listing)
{
    std::vector<Entry> entries;
    std::istringstream in(listing);
    std::string line;
    // Counts a header line only once it has been read, so a listing shorter than two lines ends
    // the loop and gives no entries.
    for (int skip = 0; skip < 2 && std::getline(in, line);) ++skip;
    while (std::getline(in, line) && !line.empty()) {
        // stoll passes over leading blanks and stops after the digits. It throws on a line that
        // does not start with a number, which fails the test.
        Entry e{std::stoll(line), "", line.find("<DIR>") != std::string::npos};
        // In "512 01-02-99 10:20 A B.TXT A" the first ':' is in the time, and the blank after it
        // starts the rest, " A B.TXT A". Without its leading blank and last word that leaves "A
        // B.TXT", so a name may hold blanks itself.
        std::string rest = line.substr(line.find(' ', line.find(':')));
        rest = rest.substr(rest.find_first_not_of(' '));
        // The '\r' that getline leaves at the line's end goes with the dropped word.
        e.name = rest.substr(0, rest.find_last_of(' '));
        // Cuts the blanks that pad the name up to the last column.
        e.name = e.name.substr(0, e.name.find_last_not_of(' ') + 1);
        entries.push_back(e);
    }
    return entries;
}

}  // namespace

TEST(Ftp, LoginIsCheckedAndThePasswordNotLogged)
{
    rk950sim::Instrument inst(ConfigAt("127.0.2.40"));
    ASSERT_TRUE(inst.Start());
    Client c("127.0.2.40", FtpPort());
    ASSERT_EQ(c.ReadLine().value_or("").substr(0, 4), "220 ");
    EXPECT_EQ(c.Query("LIST /F0:/").substr(0, 4), "530 ");
    EXPECT_EQ(c.Query("USER nerval").substr(0, 4), "331 ");
    // The refused password leaves the connection open, and a fresh USER and PASS on it then
    // succeed.
    EXPECT_EQ(c.Query("PASS wrong").substr(0, 4), "530 ");
    EXPECT_EQ(c.Query("USER nerval").substr(0, 4), "331 ");
    EXPECT_EQ(c.Query("PASS brenlaq48").substr(0, 4), "230 ");
    EXPECT_EQ(c.Query("QUIT").substr(0, 4), "221 ");
    EXPECT_TRUE(c.ClosedByPeer());
    // The right password is masked as well as the wrong one, and the LIST refused before login is
    // logged too.
    EXPECT_EQ(inst.FtpLog(),
              (std::vector<std::string>{"LIST /F0:/", "USER nerval", "PASS ***", "USER nerval", "PASS ***", "QUIT"}));
}

TEST(Ftp, ListingOverAnActiveDataConnection)
{
    rk950sim::Instrument inst(ConfigAt("127.0.2.41"));
    ASSERT_TRUE(inst.Start());
    Client ctl;
    ASSERT_TRUE(Login(ctl, "127.0.2.41"));

    // Fetches one listing over a data connection of its own. The listener must exist before PORT
    // names it, and LIST goes out with SendLine because the data connection is served before the
    // control replies are read. ReadAll runs until the server closes the data connection, which is
    // what marks the listing's end.
    auto list = [&](const std::string& path) {
        DataListener dl("127.0.2.41");
        EXPECT_EQ(ctl.Query("TYPE A").substr(0, 4), "200 ");
        EXPECT_EQ(ctl.Query(dl.PortCommand("127.0.2.41")).substr(0, 4), "200 ");
        EXPECT_TRUE(ctl.SendLine("LIST " + path));
        Client data;
        data.Adopt(dl.Accept());
        std::string listing = data.ReadAll();
        EXPECT_EQ(ctl.ReadLine().value_or("").substr(0, 4), "150 ");
        EXPECT_EQ(ctl.ReadLine().value_or("").substr(0, 4), "226 ");
        return listing;
    };

    std::string listing = list("/F0:/CPU/PRESET/");
    EXPECT_NE(listing.find("\r\n"), std::string::npos);
    auto entries = ParseListing(listing);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "MSTATE.P00", "MSTATE.P01", "MSTATE.P02", "MSTATE.P03"}));
    // Starts behind "." and "..", which have no file size to compare.
    for (size_t i = 2; i < entries.size(); ++i) {
        EXPECT_FALSE(entries[i].folder);
        EXPECT_EQ(entries[i].size,
                  static_cast<long long>(fs::file_size(inst.StoreDir() / "CPU/PRESET" / entries[i].name)));
    }

    entries = ParseListing(list("/F0:/"));
    // Stops the test here if the list is too short for the index 2 used below, the first place
    // after "." and "..".
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[2].name, "CPU");
    EXPECT_TRUE(entries[2].folder);

    EXPECT_EQ(ctl.Query("LIST /F0:/NOPE/").substr(0, 4), "550 ");
    // The first 16 characters are "PORT 127,0,2,41,", so the command sent ends in 0,21 and names
    // port 0 * 256 + 21 = 21.
    EXPECT_EQ(ctl.Query(DataListener("127.0.2.41").PortCommand("127.0.2.41").substr(0, 16) + "0,21").substr(0, 4),
              "501 ");  // a privileged port is refused
}

TEST(Ftp, ServerToServerCopyBetweenTwoInstruments)
{
    rk950sim::Instrument source(ConfigAt("127.0.2.2"));
    rk950sim::Instrument target(ConfigAt("127.0.2.3"));
    ASSERT_TRUE(source.Start());
    ASSERT_TRUE(target.Start());
    std::string big(100000, '\0');
    // 31 is odd, so the bytes run through all 256 values, CR and LF among them, and a transfer
    // that converted line ends would show in the comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
    fs::create_directories(source.StoreDir() / "NEWDIR");
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before the source is asked for it.
    std::ofstream(source.StoreDir() / "NEWDIR/BIG.BIN", std::ios::binary)
        .write(big.data(), static_cast<std::streamsize>(big.size()));

    Client src, dst;
    ASSERT_TRUE(Login(src, "127.0.2.2"));
    ASSERT_TRUE(Login(dst, "127.0.2.3"));
    // The source's folder was made directly on disk; the target needs its own before STOR can put
    // a file in it.
    EXPECT_EQ(dst.Query("MKD /F0:/NEWDIR").substr(0, 4), "257 ");

    // The duplicator's order: target passive, source told to connect to it, then both
    // transfers started, then each side's start and completion replies.
    EXPECT_EQ(dst.Query("TYPE I").substr(0, 4), "200 ");
    std::string pasv = dst.Query("PASV");
    ASSERT_EQ(pasv.substr(0, 4), "227 ");
    // What stands between the brackets, four address numbers and two for the port, is already in
    // the form PORT takes, so it is passed on unchanged.
    std::string hostPort = pasv.substr(pasv.find('(') + 1, pasv.find(')') - pasv.find('(') - 1);
    EXPECT_EQ(hostPort.substr(0, 10), "127,0,2,3,");
    EXPECT_EQ(src.Query("PORT " + hostPort).substr(0, 4), "200 ");
    EXPECT_EQ(src.Query("TYPE I").substr(0, 4), "200 ");
    // Both commands go out before any reply is read, as the transfer needs both servers at work.
    // Waiting for one side's reply first could block if it came only after the other had started.
    ASSERT_TRUE(dst.SendLine("STOR /F0:/NEWDIR/BIG.BIN"));
    ASSERT_TRUE(src.SendLine("RETR /F0:/NEWDIR/BIG.BIN"));
    EXPECT_EQ(src.ReadLine().value_or("").substr(0, 4), "150 ");
    EXPECT_EQ(dst.ReadLine().value_or("").substr(0, 4), "150 ");
    EXPECT_EQ(src.ReadLine().value_or("").substr(0, 4), "226 ");
    // The target's completion reply is awaited before its file is compared, since the source may
    // finish sending while the target is still writing.
    EXPECT_EQ(dst.ReadLine().value_or("").substr(0, 4), "226 ");
    EXPECT_EQ(ReadFile(target.StoreDir() / "NEWDIR/BIG.BIN"), big);

    // The copied file is there for the command side too.
    Client scpi("127.0.2.3", 5000);
    std::string cat = scpi.Query("MMEM:CAT? \"/F0:/NEWDIR/\"");
    EXPECT_NE(cat.find("\"BIG.BIN\",,100000"), std::string::npos) << cat;

    EXPECT_EQ(src.Query("RETR /F0:/NEWDIR/NONE.BIN").substr(0, 4), "550 ");

    // Only an empty folder is removed.
    EXPECT_EQ(dst.Query("RMD /F0:/NEWDIR").substr(0, 4), "550 ");
    // The root is refused as well.
    EXPECT_EQ(dst.Query("RMD /F0:/").substr(0, 4), "550 ");
    EXPECT_TRUE(fs::exists(target.StoreDir() / "NEWDIR/BIG.BIN"));
    EXPECT_EQ(dst.Query("MKD /F0:/GONE").substr(0, 4), "257 ");
    EXPECT_EQ(dst.Query("RMD /F0:/GONE").substr(0, 4), "250 ");
    EXPECT_FALSE(fs::exists(target.StoreDir() / "GONE"));
    EXPECT_EQ(src.Query("QUIT").substr(0, 4), "221 ");
    EXPECT_EQ(dst.Query("QUIT").substr(0, 4), "221 ");
}

TEST(Ftp, ScriptedRepliesAndCutTransfers)
{
    rk950sim::Instrument inst(ConfigAt("127.0.2.42"));
    ASSERT_TRUE(inst.Start());
    // The scripted line replaces the server's own answer to PASV. Despite its 421 the connection
    // stays open, and the rest of the test runs on it.
    inst.ScriptFtpReply(rk950sim::Match::Line("PASV"), "421 Service not available");
    rk950sim::Rule cut;
    // Matches the RETR sent below although the case differs.
    cut.match = rk950sim::Match::Prefix("retr ");
    // The server still carries out the command itself, with its usual 150 first; the rule only
    // cuts the data connection short after 100 bytes.
    cut.action = rk950sim::Rule::Action::Model;
    cut.closeAfterBytes = 100;
    inst.AddFtpRule(cut);

    Client ctl;
    ASSERT_TRUE(Login(ctl, "127.0.2.42"));
    EXPECT_EQ(ctl.Query("PASV"), "421 Service not available");
    DataListener dl("127.0.2.42");
    EXPECT_EQ(ctl.Query(dl.PortCommand("127.0.2.42")).substr(0, 4), "200 ");
    ASSERT_TRUE(ctl.SendLine("RETR /F0:/CPU/PRESET/MSTATE.P01"));
    Client data;
    data.Adopt(dl.Accept());
    EXPECT_EQ(data.ReadAll().size(), 100u);
    EXPECT_EQ(ctl.ReadLine().value_or("").substr(0, 4), "150 ");
    // After the cut the transfer ends in 426 where a whole one ends in 226.
    EXPECT_EQ(ctl.ReadLine().value_or("").substr(0, 4), "426 ");

    inst.CloseFtpConnections();
    EXPECT_TRUE(ctl.ClosedByPeer());
}

TEST(Ftp, AStoreBeyondTheFreeSpaceKeepsNothingAndTheSessionGoesOn)
{
    rk950sim::Config cfg = ConfigAt("127.0.11.6");
    cfg.storeCapacity = 1024 * 1024;
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start());
    Client ctl;
    ASSERT_TRUE(Login(ctl, "127.0.11.6"));
    // Uploads size bytes to path and returns the final reply, so that the caller can expect either
    // success or refusal.
    auto store = [&](const std::string& path, size_t size) {
        DataListener dl("127.0.11.6");
        EXPECT_EQ(ctl.Query("TYPE I").substr(0, 4), "200 ");
        EXPECT_EQ(ctl.Query(dl.PortCommand("127.0.11.6")).substr(0, 4), "200 ");
        EXPECT_TRUE(ctl.SendLine("STOR " + path));
        Client data;
        data.Adopt(dl.Accept());
        const std::string chunk(64 * 1024, 's');
        // 32 MiB goes out as 512 pieces of 64 KiB, 1000 bytes as one short piece. The sends are
        // expected to succeed even past the store's limit, so the server has to go on taking data
        // it will not keep.
        for (size_t sent = 0; sent < size; sent += chunk.size())
            EXPECT_TRUE(data.Send(chunk.substr(0, std::min(chunk.size(), size - sent))));
        // Closing the connection is the only sign of the file's end; without it the server would
        // wait for more and the final reply would not come.
        data.Close();
        EXPECT_EQ(ctl.ReadLine().value_or("").substr(0, 4), "150 ");
        return ctl.ReadLine().value_or("");
    };
    // Taken before the upload. Holding all 32 MiB in memory would raise the peak by about 32768
    // KiB, well over the 8192 allowed below.
    const long peak = PeakRssKiB();
    EXPECT_EQ(store("/F0:/CPU/BIG.BIN", 32u * 1024u * 1024u), "552 Storage space exceeded.");
    if (!kResidentSizeIsMeaningless) EXPECT_LT(PeakRssKiB() - peak, 8 * 1024);  // the data was not kept
    EXPECT_FALSE(fs::exists(inst.StoreDir() / "CPU/BIG.BIN"));
    // The same session stores a small file next, which shows that the refused one left neither the
    // connection nor the free space used up.
    EXPECT_EQ(store("/F0:/CPU/SMALL.BIN", 1000), "226 Transfer complete.");
    EXPECT_EQ(fs::file_size(inst.StoreDir() / "CPU/SMALL.BIN"), 1000u);
}

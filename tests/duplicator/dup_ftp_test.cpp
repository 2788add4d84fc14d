// The FTP client against two simulated instruments: login, listings over active data
// connections, server-to-server copies, and the faults it must survive.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/duplicator/dup_fixture.h"

namespace {

using namespace dup_test;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

template <int Host>
class At : public DupFixture {
protected:
    At() : DupFixture(Host) {}
};

using FtpListing = At<10>;
using FtpEmptyFolder = At<64>;
using FtpLogin = At<13>;
using FtpReplies = At<67>;
using FtpBusyPort = At<70>;
using FtpDataPeer = At<16>;
using FtpBounds = At<19>;
using FtpCopy = At<22>;

// The fixture leaves the port counter one below the first data port, and each listing steps it on
// before use. PORT splits the number into two bytes, so the log shows 5002 as 19,138 (19 * 256 +
// 138) and 5003 as 19,139.
TEST_F(FtpListing, PortsCountUpFrom5002OnThisPcsAddressAndWrap)
{
    CFtpSession s;
    ASSERT_TRUE(s.Open(SourceAddress().c_str()));
    CString root, sub, again;
    ASSERT_TRUE(s.List("/F0:/", root));
    ASSERT_TRUE(s.List("/F0:/A/", sub));
    // 65535 is the highest port there is, so the third listing has to start again at 5002, which
    // the log shows as a second 19,138.
    g_nextDataPort = 65535;
    ASSERT_TRUE(s.List("/F0:/A/", again));
    s.Close();

    // The blanks on both sides pin the whole name together with its kind, so a longer name that
    // merely ends in "A" would not match.
    EXPECT_NE(root.Find("  A  <DIR>"), -1);
    EXPECT_NE(root.Find("  EMPTY  <DIR>"), -1);
    EXPECT_NE(root.Find("  top.txt  A"), -1);
    EXPECT_NE(sub.Find("  one.bin  A"), -1);
    EXPECT_EQ(again, sub);
    EXPECT_EQ(m_source->FtpLog(),
              (std::vector<std::string>{"USER nerval", "PASS ***", "TYPE A", "PORT 127,0,6,12,19,138", "LIST /F0:/",
                                        "TYPE A", "PORT 127,0,6,12,19,139", "LIST /F0:/A/", "TYPE A",
                                        "PORT 127,0,6,12,19,138", "LIST /F0:/A/", "QUIT"}));
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// A stock FTP server of the kind that opens the data connection as soon as it reads PORT (one
// attempt; no listener there means "425" at LIST), from its own address.
class ConnectAtPortServer {
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns. When bind or listen fails no thread is started and ok() tells
    // the test.
    ConnectAtPortServer(const char* address, uint16_t port, std::string listing)
        : m_address(address), m_listing(std::move(listing))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in at = Endpoint(address, port);
        m_ok = ::bind(m_listen, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(m_listen, 1) == 0;
        if (m_ok) m_thread = std::thread([this] { Serve(); });
    }
    ~ConnectAtPortServer()
    {
        ::shutdown(m_listen, SHUT_RDWR);
        // The shutdown above wakes a thread still blocked in accept. The descriptor is closed only
        // after the join, so the thread never works on a number that has been given away again. A
        // session still open holds the join up until its client sends QUIT or closes.
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }
    bool ok() const { return m_ok; }
    std::vector<std::string> log;  // command lines, read after the session closed

private:
    // Builds an address in network byte order; port 0 leaves the choice of a free port to the
    // system.
    static sockaddr_in Endpoint(const char* address, uint16_t port)
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        inet_pton(AF_INET, address, &sa.sin_addr);
        return sa;
    }
    static void Put(int fd, const std::string& text) { PeerPut(fd, text); }

    // Serves a single control connection, one command line at a time. The data connection made at
    // PORT is kept in data until LIST uses it, with -1 for none, so the outcome of the connect
    // decides how LIST is answered.
    void Serve()
    {
        // Fails when the destructor shuts the listener down before any client came; the thread
        // then just ends.
        int control = ::accept(m_listen, nullptr, nullptr);
        if (control < 0) return;
        Put(control, "220 ready\r\n");
        int data = -1;
        std::string line;
        while (PeerLine(control, line)) {
            log.push_back(line);
            if (line.rfind("USER", 0) == 0) {
                Put(control, "331 Password please.\r\n");
            } else if (line.rfind("PASS", 0) == 0) {
                Put(control, "230 Logged in.\r\n");
            } else if (line.rfind("TYPE", 0) == 0) {
                Put(control, "200 Type set.\r\n");
            } else if (line.rfind("PORT ", 0) == 0) {
                int h[4], p[2];
                std::sscanf(line.c_str() + 5, "%d,%d,%d,%d,%d,%d", &h[0], &h[1], &h[2], &h[3], &p[0], &p[1]);
                const std::string to = std::to_string(h[0]) + "." + std::to_string(h[1]) + "." +
                                       std::to_string(h[2]) + "." + std::to_string(h[3]);
                data = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in from = Endpoint(m_address.c_str(), 0);
                sockaddr_in sa = Endpoint(to.c_str(), static_cast<uint16_t>(p[0] * 256 + p[1]));
                if (::bind(data, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
                    ::connect(data, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
                    ::close(data);
                    // The failed attempt is not reported at PORT, which is still answered with
                    // 200; it shows only as the 425 at LIST.
                    data = -1;
                }
                // Sent after the connect attempt, so a client that began to listen only on reading
                // this reply would be too late. A client already listening need not have called
                // accept yet, as the system completes the connection in its queue.
                Put(control, "200 PORT command successful.\r\n");
            } else if (line.rfind("LIST", 0) == 0) {
                if (data < 0) {
                    Put(control, "425 Can't open data connection.\r\n");
                    continue;
                }
                Put(control, "150 Here comes the directory listing.\r\n");
                Put(data, m_listing);
                ::close(data);
                // Closing the data connection is what marks the end of the listing for the client.
                // Each PORT serves one LIST, so the next one needs a new PORT.
                data = -1;
                Put(control, "226 Directory send OK.\r\n");
            } else if (line == "QUIT") {
                Put(control, "221 Goodbye.\r\n");
                break;
            } else {
                Put(control, "502 Command not implemented.\r\n");
            }
        }
        // Left open when the session ends after a PORT without a LIST.
        if (data >= 0) ::close(data);
        ::close(control);
    }

    std::string m_address;
    std::string m_listing;
    int m_listen = -1;
    bool m_ok = false;
    std::thread m_thread;
};

// Stands without the fixture, since it needs no simulated instrument, and so makes the client's
// settings itself. They are static and would otherwise be whatever an earlier test left.
TEST(FtpStockServer, ListingWorksWithAServerThatConnectsAtPort)
{
    CTestDriver driver;
    driver.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    UseUtilityIconRule(driver);
    CFtpSession::SetControlPort(kFtpPort);
    CFtpSession::SetBindAddress("127.0.6.80");
    CFtpSession::SetAccount("nerval", "brenlaq48");
    CFtpSession::SetTimeouts(3000, 10000);
    g_nextDataPort = kFirstDataPort - 1;

    const std::string listing = "header 1\r\nheader 2\r\n     1000  01-01-2020  00:00  top.txt  A\r\n";
    ConnectAtPortServer server("127.0.6.79", kFtpPort, listing);
    ASSERT_TRUE(server.ok());
    CFtpSession s;
    ASSERT_TRUE(s.Open("127.0.6.79"));
    CString got;
    EXPECT_TRUE(s.List("/F0:/", got));
    s.Close();
    // The text must come through byte for byte, header lines and line ends included.
    EXPECT_EQ(got.str(), listing);
    // This server records lines as they arrive, so the password is seen here, where the simulated
    // instrument logs "PASS ***".
    EXPECT_EQ(server.log, (std::vector<std::string>{"USER nerval", "PASS brenlaq48", "TYPE A",
                                                    "PORT 127,0,6,80,19,138", "LIST /F0:/", "QUIT"}));
    EXPECT_TRUE(driver.Boxes().empty());
}

// An empty folder is listed with its "." and ".." lines; a refused listing is a failure, never
// taken for an empty folder, so no folder's files are skipped without a word.
TEST_F(FtpEmptyFolder, EmptyFolderListsItsDotLinesAndARefusalFailsAndFreesThePort)
{
    CFtpSession s;
    ASSERT_TRUE(s.Open(SourceAddress().c_str()));
    CString empty, refused, root;
    EXPECT_TRUE(s.List("/F0:/EMPTY/", empty));
    EXPECT_NE(empty.Find("  .  "), -1);
    EXPECT_NE(empty.Find("  ..  "), -1);
    EXPECT_TRUE(m_driver.Boxes().empty());

    m_source->ScriptFtpReply(rk950sim::Match::Line("LIST /F0:/EMPTY/"), "550 No files found.");
    // The box has to be announced before the call that shows it, because the driver answers it
    // while List is still running.
    m_driver.ExpectBox("Error : 550 No files found.", IDOK, MB_ICONERROR);
    EXPECT_FALSE(s.List("/F0:/EMPTY/", refused));
    EXPECT_TRUE(refused.IsEmpty());
    // The refusal was the answer to LIST and no further reply is due, so the session can go on
    // without being reopened.
    EXPECT_TRUE(s.IsInStep());
    // A listing on the refused one's port still works, so its listener is gone.
    g_nextDataPort -= 1;
    EXPECT_TRUE(s.List("/F0:/", root));
    EXPECT_NE(root.Find("top.txt"), -1);
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

TEST_F(FtpBusyPort, DataPortThatCannotBeBoundIsReported)
{
    // Something else already listens on this PC's data port.
    int busy = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(kFirstDataPort);
    inet_pton(AF_INET, PcAddress().c_str(), &at.sin_addr);
    // This is the port the first listing will take, as the fixture has set the counter back to
    // just before it.
    ASSERT_EQ(::bind(busy, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(busy, 1), 0);

    CFtpSession s;
    ASSERT_TRUE(s.Open(SourceAddress().c_str()));
    m_driver.ExpectBox("Address already in use. : Bind", IDOK, MB_ICONERROR);
    CString listing;
    EXPECT_FALSE(s.List("/F0:/", listing));
    ::close(busy);
    // The next listing takes the next port and works.
    EXPECT_TRUE(s.List("/F0:/", listing));
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

TEST_F(FtpLogin, RefusedLoginShowsTheReplyAndLeavesTheClientClosed)
{
    CFtpSession::SetAccount("nerval", "wrong-pass");
    m_driver.ExpectBox("Error : 530 Login incorrect.", IDOK, MB_ICONERROR);
    CFtpSession s;
    EXPECT_FALSE(s.Open(SourceAddress().c_str()));
    EXPECT_FALSE(s.IsConnected());
    s.Close();
    // There is no QUIT although Close was called: the refused login had already closed the
    // connection, and closing again sends nothing.
    EXPECT_EQ(m_source->FtpLog(), (std::vector<std::string>{"USER nerval", "PASS ***"}));
    EXPECT_EQ(m_driver.Beeps(), (std::vector<UINT>{MB_ICONERROR}));
    // The password never reaches a box.
    for (const std::string& t : BoxTexts()) EXPECT_EQ(t.find("wrong-pass"), std::string::npos);
}

TEST_F(FtpReplies, JudgedByCodeAndReadWhole)
{
    // A multi-line reply is one reply; 230 to USER needs no password.
    m_source->ScriptFtpReply(rk950sim::Match::Line("USER nerval"),
                             "331-Welcome to the instrument\r\n331-second line\r\n331 Password required.");
    // Were only the first line of a reply read, the lines left over would be taken as answers to
    // later commands. The log below shows that each command went out once and in order.
    m_source->ScriptFtpReply(rk950sim::Match::Line("PASS ***"), "230-Logged in.\r\n230 Go ahead.");
    CFtpSession s;
    ASSERT_TRUE(s.Open(SourceAddress().c_str()));
    s.Close();
    EXPECT_EQ(m_source->FtpLog(), (std::vector<std::string>{"USER nerval", "PASS ***", "QUIT"}));

    m_target->ScriptFtpReply(rk950sim::Match::Line("USER nerval"), "230 Anonymous access granted.");
    CFtpSession t;
    ASSERT_TRUE(t.Open(TargetAddress().c_str()));
    // No PASS follows the 230, and no QUIT either, because this session is still open.
    EXPECT_EQ(m_target->FtpLog(), (std::vector<std::string>{"USER nerval"}));

    // A reply of the wrong kind fails, "550" in it or not.
    m_target->ScriptFtpReply(rk950sim::Match::Line("TYPE A"), "550 bogus but once accepted");
    m_driver.ExpectBox("Error : 550 bogus but once accepted", IDOK, MB_ICONERROR);
    CString listing;
    EXPECT_FALSE(t.List("/F0:/", listing));
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

// The client must turn away a connection from a foreign address and go on waiting for the
// instrument's own, instead of failing or reading the first one that arrives.
TEST_F(FtpDataPeer, OnlyTheListedInstrumentMayDeliverTheListing)
{
    CFtpSession s;
    ASSERT_TRUE(s.Open(SourceAddress().c_str()));
    // The instrument connects late; a stranger reaches the data port first.
    m_source->DelayReply(rk950sim::Match::Line("LIST /F0:/"), milliseconds(600));
    std::thread stranger([&] {
        sockaddr_in from{}, to{};
        from.sin_family = to.sin_family = AF_INET;
        // This suite's own addresses are .16 to .18, so .25 belongs to none of its parties.
        inet_pton(AF_INET, "127.0.6.25", &from.sin_addr);
        inet_pton(AF_INET, PcAddress().c_str(), &to.sin_addr);
        to.sin_port = htons(kFirstDataPort);
        // The port is closed until List opens it, so the connect is repeated. The pauses add up to
        // 100 * 5 = 500 ms, less than the 600 ms for which the instrument is held back.
        for (int i = 0; i < 100; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
                // Shaped like a real entry line, so it would show in the listing if it were read.
                // The send leaves out the terminating zero.
                const char evil[] = "   1  01-01-2020  00:00  EVIL  A\r\n";
                ::send(fd, evil, sizeof evil - 1, MSG_NOSIGNAL);
                ::close(fd);
                return;
            }
            ::close(fd);
            std::this_thread::sleep_for(milliseconds(5));
        }
    });
    CString listing;
    // A check that does not return on failure, because the thread must still be joined: destroying
    // a joinable std::thread ends the whole program.
    EXPECT_TRUE(s.List("/F0:/", listing));
    stranger.join();
    EXPECT_EQ(listing.Find("EVIL"), -1);
    EXPECT_NE(listing.Find("top.txt"), -1);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

TEST_F(FtpBounds, ReplyOrDataConnectionThatNeverComesFailsInTime)
{
    // Far below the fixture's 3000 and 10000 ms, so that both waits run out quickly.
    CFtpSession::SetTimeouts(500, 1000);
    CFtpSession s;
    ASSERT_TRUE(s.Open(SourceAddress().c_str()));

    rk950sim::Rule silent;
    silent.match = rk950sim::Match::Line("TYPE A");
    silent.action = rk950sim::Rule::Action::Withhold;
    // Withheld once only, so the TYPE A after the reopening is answered and the test gets as far
    // as LIST.
    silent.times = 1;
    m_source->AddFtpRule(silent);
    m_driver.ExpectBox("Connection timed out. : Receive", IDOK, MB_ICONERROR);
    auto start = Clock::now();
    CString listing;
    EXPECT_FALSE(s.List("/F0:/", listing));
    // The missing reply could still come and be taken for the answer to the next command, so the
    // session must be reopened before further use.
    EXPECT_FALSE(s.IsInStep());

    // The instrument announces the transfer but never connects.
    ASSERT_TRUE(s.Reopen());
    // The scripted line takes the place of the instrument's own handling of LIST, so no data
    // connection follows the 150.
    m_source->ScriptFtpReply(rk950sim::Match::Line("LIST /F0:/"), "150 Opening data connection.");
    m_driver.ExpectBox("Error: cannot Accept", IDOK, MB_ICONERROR);
    EXPECT_FALSE(s.List("/F0:/", listing));
    // Bounds both failures together with the reopening between them.
    EXPECT_LT(Clock::now() - start, milliseconds(5000));
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

TEST_F(FtpCopy, ServerToServerCopyAndRecoveryAfterARefusedRetrieve)
{
    CFtpSession src, dst;
    ASSERT_TRUE(src.Open(SourceAddress().c_str()));
    ASSERT_TRUE(dst.Open(TargetAddress().c_str()));

    // The source refuses: the attempt ends at once, without the replies that will not come.
    m_driver.ExpectBox("Error : 550 File not found.", IDOK, MB_ICONERROR);
    auto start = Clock::now();
    EXPECT_FALSE(src.CopyTo(dst, "/F0:/missing.bin"));
    // Below the 3000 ms set by the fixture, so the attempt cannot have sat out a full wait for a
    // reply.
    EXPECT_LT(Clock::now() - start, milliseconds(2000));
    // The target was already told to store and still waits for data, so its control connection
    // owes a reply.
    EXPECT_FALSE(dst.IsInStep());

    // Both brought back in step, the next copy is whole.
    ASSERT_TRUE(src.IsInStep() || src.Reopen());
    ASSERT_TRUE(dst.Reopen());
    ASSERT_TRUE(src.CopyTo(dst, "/F0:/top.txt"));
    EXPECT_EQ(ReadFile(m_dir / "dst/top.txt"), "top level\n");
    // The folder is made directly in the target's store, as CopyTo is given only a file's path
    // here.
    fs::create_directories(m_dir / "dst/A/B");
    ASSERT_TRUE(src.CopyTo(dst, "/F0:/A/B/two.bin"));
    // Compared inside EXPECT_TRUE so that a mismatch does not print 70000 bytes of binary data.
    EXPECT_TRUE(ReadFile(m_dir / "dst/A/B/two.bin") == ReadFile(m_dir / "src/A/B/two.bin"));

    std::vector<std::string> log = m_source->FtpLog();
    std::vector<std::string> tail(log.end() - 3, log.end());
    // The address is the target's (22 + 1 = 23), not this PC's 24: the source sends straight to
    // the target. The port is the target's choice, so only the start of the line is compared.
    EXPECT_EQ(tail[0].rfind("PORT 127,0,6,23,", 0), 0u) << tail[0];
    EXPECT_EQ(tail[1], "TYPE I");
    EXPECT_EQ(tail[2], "RETR /F0:/A/B/two.bin");
    EXPECT_EQ(m_target->FtpLog().back(), "STOR /F0:/A/B/two.bin");
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

}  // namespace

// The SCPI client against the simulated instrument: reply lines, definite-length blocks both
// ways, and how failures are reported.
#include "tests/utilities/util_fixture.h"
#include "utilities/common/ScpiSession.h"

using namespace utiltest;
using rk950sim::Match;
using rk950sim::Rule;

namespace {

// Each test on the fixture starts its simulated instrument on a host number of its own, connects a
// CScpiSession to it, sets replies or faults as rules on sim_, and then runs one or more session
// calls. The outcome is checked from several sides: the return value, the files under root_ and
// Store(), the lines the simulator logged, and the message boxes and beeps drv_ recorded. A box
// that a call will raise has to be announced or given a handler before that call. Tests that break
// the link reconnect before they go on, and the last test checks the error texts without an
// instrument.
class ScpiSessionTest : public UtilTest {
protected:
    // The reference points into session_, so a second call in the same test would destroy the
    // session the first one returned. The connect is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value; after a failed connect the test still runs on.
    CScpiSession& Connected(int host, std::vector<rk950sim::ModuleInfo> modules = {{"KU9", 1, "", ""}})
    {
        StartInstrument(host, std::move(modules));
        session_ = std::make_unique<CScpiSession>();
        EXPECT_TRUE(session_->Connect(Address(host).c_str()));
        return *session_;
    }
    std::unique_ptr<CScpiSession> session_;
};

TEST_F(ScpiSessionTest, ReplyLinesLoseTheirLineEndHoweverTheyArrive)
{
    struct Case {
        const char* scripted;  // sent with a LF after it
        // Offsets into the reply, its LF included, where it is broken up. In "1.5,2\r" offset 6
        // lies right after the CR, so the LF travels alone.
        std::vector<size_t> cuts;
        const char* expected;
    };
    const Case cases[] = {
        {"1.5,2", {}, "1.5,2"},
        {"1.5,2\r", {}, "1.5,2"},
        {"1.5,2\r", {6}, "1.5,2"},  // CR and LF in separate pieces
        {"ab\r", {1, 2, 3}, "ab"},  // one byte at a time
        {"", {}, ""},               // a bare LF
    };
    CScpiSession& s = Connected(1);
    for (const Case& c : cases) {
        sim_->ClearRules();
        Rule r;
        r.match = Match::Line("X?");
        r.replies = {c.scripted};
        r.splitAt = c.cuts;
        r.splitPause = std::chrono::milliseconds(5);
        r.times = 1;
        sim_->AddRule(r);
        sim_->ScriptReply(Match::Line("Y?"), "next");
        // Two queries on separate lines: the second reply must start clean.
        ASSERT_TRUE(s.SendLine("X?"));
        EXPECT_EQ(s.ReceiveLine().str(), c.expected) << c.scripted;
        ASSERT_TRUE(s.SendLine("Y?"));
        // A CR or LF left over from the first reply would show up here as an empty or damaged line
        // in place of "next".
        EXPECT_EQ(s.ReceiveLine().str(), "next") << c.scripted;
    }
    // ReceiveLine also returns an empty text when it fails, so the bare LF case proves a good
    // receive only together with the absence of boxes.
    EXPECT_TRUE(drv_->Boxes().empty());
}

TEST_F(ScpiSessionTest, BlocksArriveByteExactWhateverTheirSizeAndSplit)
{
    CScpiSession& s = Connected(2);
    // The sizes sit on the edges: no data, one byte, the step from a one-digit count (#19) to a
    // two-digit one (#210), one and two full pieces of 32768, and 100003, which is three full
    // pieces and 1699 bytes.
    const size_t sizes[] = {0, 1, 9, 10, 32768, 65536, 100003};
    unsigned seed = 1;
    for (size_t size : sizes) {
        for (bool split : {false, true}) {
            // The seed moves on each round because got.bin is reused: a copy left from the round
            // before should not pass for the new data.
            const std::string data = Pattern(size, seed++);
            WriteFile(Store() / "KU9/PRESET/MSTATE1.P00", data);
            sim_->ClearRules();
            if (split) {
                // Cut inside the header, the count, the data and just before the line end.
                std::string header = DefiniteLengthBlock::Header(size);
                Rule r;
                r.match = Match::Prefix("mmem:data?");
                // The simulator still answers with the block of the stored file; the rule changes
                // only how that answer is delivered.
                r.action = Rule::Action::Model;
                // For size 10 the header is #210, four bytes, so the cuts fall at 1, 2, 3, 9 and
                // 14: after the '#', after the count digit, inside the count, in mid-data and
                // before the LF. For size 0 the header is only #10 and the last three cuts
                // coincide at 3.
                r.splitAt = {1, 2, 3, header.size() + size / 2, header.size() + size};
                r.splitPause = std::chrono::milliseconds(3);
                sim_->AddRule(r);
            }
            const fs::path local = root_ / "got.bin";
            ASSERT_TRUE(s.ReceiveFile("/F0:/KU9/PRESET/MSTATE1.P00", local.c_str(), size)) << size;
            EXPECT_EQ(ReadFile(local), data) << size << (split ? " split" : "");
            // The block's line end was taken: the next reply is a clean line.
            ASSERT_TRUE(s.SendLine("inst:cat?"));
            EXPECT_EQ(s.ReceiveLine().str(), "\"CPU:0\",\"KU9:1\"");
        }
    }
    EXPECT_TRUE(drv_->Boxes().empty());
}

// All 5000 data bytes arrive and only the LF behind them is missing. The local file may stay only
// after a complete receive, so even one with all its data has to go.
TEST_F(ScpiSessionTest, ABlockWhoseLineEndDoesNotComeInTimeFailsAndLeavesNoFile)
{
    CScpiSession& s = Connected(10);
    const std::string data = Pattern(5000, 21);
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P07", data);
    Rule r;
    r.match = Match::Prefix("mmem:data?");
    r.action = Rule::Action::Model;
    r.omitLineEnd = true;
    sim_->AddRule(r);
    const fs::path local = root_ / "whole.bin";
    const std::int64_t before = AfxClockNowMs();
    // The reply time passes (on the tests' clock) while the line end is awaited: a wait that
    // runs out is a failed receive, the line end after a block included.
    drv_->ExpectBox("Connection timed out.", IDOK, MB_ICONERROR);
    EXPECT_FALSE(s.ReceiveFile("/F0:/KU9/PRESET/MSTATE1.P07", local.c_str(), data.size()));
    // The two bounds pin the wait down: it lasts the whole reply timeout and ends less than a
    // second after it.
    EXPECT_GE(AfxClockNowMs() - before, static_cast<std::int64_t>(CScpiSession::kReplyTimeoutMs));
    EXPECT_LT(AfxClockNowMs() - before, static_cast<std::int64_t>(CScpiSession::kReplyTimeoutMs) + 1000);
    EXPECT_FALSE(fs::exists(local));
    // The link is gone with it: a line end that comes later is never read as a reply.
    EXPECT_FALSE(s.IsConnected());
    EXPECT_EQ(drv_->PendingBoxExpectations(), 0u);
}

TEST_F(ScpiSessionTest, AReplyThatComesAfterItWasGivenUpIsNeverTakenForTheNext)
{
    CScpiSession& s = Connected(13);
    const std::string late = "0,100,\"MSTATE1.P00\",,5";
    Rule r;
    r.match = Match::Line("mmem:cat?");
    r.replies = {late};
    // The answer is held back until ReleaseHeld, so the first ReceiveLine runs into its timeout
    // and returns an empty text.
    r.hold = true;
    sim_->AddRule(r);
    drv_->ExpectBox("Connection timed out.", IDOK, MB_ICONERROR);
    ASSERT_TRUE(s.SendLine("mmem:cat?"));
    EXPECT_EQ(s.ReceiveLine().str(), "");
    // The reply comes once it was given up; the next question must not get it for an answer.
    sim_->ReleaseHeld();
    sim_->ClearRules();
    // The result is left unchecked on purpose: the timeout has dropped the connection, so the send
    // may be refused. ReceiveLine then returns an empty text, which is not the late reply either.
    s.SendLine("mmem:cat?");
    EXPECT_NE(s.ReceiveLine().str(), late);
    EXPECT_FALSE(s.IsConnected());
    EXPECT_EQ(drv_->PendingBoxExpectations(), 0u);
}

TEST_F(ScpiSessionTest, FileBoxesNameThePathTheCallerShows)
{
    CScpiSession& s = Connected(11);
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P08", Pattern(100, 22));
    // A local path whose folder is a regular file cannot be created, even by root.
    WriteFile(root_ / "plain", "x");
    const fs::path local = root_ / "plain" / "work" / "MSTATE1.P08";
    // The path passed as the last argument of ReceiveFile. The create fails at the path under
    // "plain", but the box has to name this one.
    const std::string shown = (root_ / "backup" / "KU9/PRESET/MSTATE1.P08").string();
    drv_->ExpectBox(("Can not create file : \"" + shown + "\"").c_str(), IDOK, MB_ICONERROR);
    EXPECT_FALSE(s.ReceiveFile("/F0:/KU9/PRESET/MSTATE1.P08", local.c_str(), 100, shown.c_str()));
}

TEST_F(ScpiSessionTest, PausesPrecedeTheCountDigitAndEveryPieceOfTheBlock)
{
    CScpiSession& s = Connected(9);
    // 65546 bytes are two full pieces of 32768 and a rest of 10, hence at least three pieces.
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P00", Pattern(65536 + 10, 5));
    // Static, so that the lambda below can reach it without a capture. It keeps its content if the
    // test is run again in the same process, which is why it is cleared first.
    static std::string trace;
    trace.clear();
    CScpiSession::SetPauseFunction([](DWORD ms) {
        // A pause of any other length leaves a "?", which makes the last check fail.
        trace += ms == CScpiSession::kCountDelayMs ? "c" : ms == CScpiSession::kPieceDelayMs ? "p" : "?";
    });
    const fs::path local = root_ / "paused.bin";
    EXPECT_TRUE(s.ReceiveFile("/F0:/KU9/PRESET/MSTATE1.P00", local.c_str(), 65536 + 10));
    // The pause function belongs to the class, not to s. Left in place, it would go on serving the
    // sessions of later tests.
    CScpiSession::SetPauseFunction(nullptr);
    // At least three pieces of at most 32768 bytes, each after its pause.
    EXPECT_EQ(trace.substr(0, 4), "cppp");
    // The network may deliver the block in more pieces than three, so the number of "p" after the
    // first "c" is left open, but nothing else may follow.
    EXPECT_EQ(trace.find_first_not_of("p", 1), std::string::npos) << trace;
}

TEST_F(ScpiSessionTest, ABlockThatIsNotTheListedFileFailsAndLeavesNoFile)
{
    const char* path = "/F0:/KU9/PRESET/MSTATE1.P01";
    const std::string badBlock = std::string("Can not receive correctry : \"") + path + "\"";
    struct Case {
        const char* what;
        std::string reply;        // scripted reply; empty: the model's block
        unsigned long long size;  // what the catalogue said
        std::string box;          // empty: no box
    };
    // The stored file has 1000 bytes, so a listed size of 1001 contradicts the block's own count.
    // The count digit is a single digit, so a count has at most nine digits and 999999999 is the
    // largest; 1000000000 needs ten.
    const Case cases[] = {
        {"count differs from the catalogue", "", 1001, badBlock},
        {"reply is not a block", "-256,\"File name not found\"", 1000, badBlock},
        {"count digit is not a digit", "#x1000", 1000, badBlock},
        {"indefinite length", "#0abc", 1000, badBlock},
        {"larger than a block can announce", "", 1000000000ull, badBlock},
    };
    CScpiSession& s = Connected(3);
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P01", Pattern(1000, 7));
    for (const Case& c : cases) {
        sim_->ClearRules();
        if (!c.reply.empty()) sim_->ScriptReply(Match::Prefix("mmem:data?"), c.reply);
        if (!c.box.empty()) drv_->ExpectBox(c.box.c_str(), IDOK, MB_ICONERROR);
        const fs::path local = root_ / "partial.bin";
        EXPECT_FALSE(s.ReceiveFile(path, local.c_str(), c.size)) << c.what;
        EXPECT_FALSE(fs::exists(local)) << c.what;
        EXPECT_EQ(drv_->PendingBoxExpectations(), 0u) << c.what;
        // Start the next case on a fresh connection: a failed block leaves the link undefined.
        s.Disconnect();
        ASSERT_TRUE(s.Connect(Address(3).c_str()));
    }
    // The oversized file was refused before anything was asked.
    for (const auto& line : sim_->Log()) EXPECT_EQ(line.find("1000000000"), std::string::npos);
}

TEST_F(ScpiSessionTest, AnInstrumentClosingMidBlockIsASocketErrorAndNoFileRemains)
{
    CScpiSession& s = Connected(4);
    WriteFile(Store() / "KU9/PRESET/MSTATE1.P02", Pattern(50000, 3));
    // The link is closed after part of the block, 20000 bytes in, so data has already been
    // received when the error comes.
    sim_->CloseOn(Match::Prefix("mmem:data?"), 20000);
    drv_->ExpectBox("Connection reset by peer.", IDOK, MB_ICONERROR);
    const fs::path local = root_ / "cut.bin";
    EXPECT_FALSE(s.ReceiveFile("/F0:/KU9/PRESET/MSTATE1.P02", local.c_str(), 50000));
    EXPECT_FALSE(fs::exists(local));
    ASSERT_FALSE(drv_->Beeps().empty());
    // A lost connection beeps as a warning although its box carries the error icon.
    EXPECT_EQ(drv_->Beeps().back(), static_cast<UINT>(MB_ICONWARNING));

    // A reply line cut by a close is the same error, not an endless wait.
    s.Disconnect();
    ASSERT_TRUE(s.Connect(Address(4).c_str()));
    sim_->CloseOn(Match::Line("inst:cat?"), 3);
    drv_->ExpectBox("Connection reset by peer.", IDOK, MB_ICONERROR);
    ASSERT_TRUE(s.SendLine("inst:cat?"));
    // The characters that came before the close are dropped: the caller gets an empty text, never
    // half a reply.
    EXPECT_EQ(s.ReceiveLine().str(), "");
}

TEST_F(ScpiSessionTest, FilesAreSentAsBlocksOfExactlyTheAnnouncedCount)
{
    CScpiSession& s = Connected(5);
    fs::create_directories(Store() / "KU9/PRESET");
    const size_t sizes[] = {0, 5, 32768, 65536, 70000};
    unsigned seed = 11;
    for (size_t size : sizes) {
        sim_->ClearLog();
        const std::string data = Pattern(size, seed++);
        const fs::path local = root_ / "send.bin";
        WriteFile(local, data);
        // Confirmed by the instrument before SendFile returns.
        ASSERT_TRUE(s.SendFile(local.c_str(), "/F0:/KU9/PRESET/MSTATE1.P03", size)) << size;
        const std::string header = DefiniteLengthBlock::Header(size);
        ASSERT_GE(sim_->Log().size(), 1u);
        // Only the first line is compared, since the queries by which SendFile has the file
        // confirmed follow it in the log.
        EXPECT_EQ(sim_->Log()[0],
                  "mmem:data \"/F0:/KU9/PRESET/MSTATE1.P03\"," + header + "<" + std::to_string(size) + " bytes>");
        EXPECT_EQ(ReadFile(Store() / "KU9/PRESET/MSTATE1.P03"), data) << size;
    }

    // A file that grew since it was sized: only the announced bytes go.
    const fs::path local = root_ / "grown.bin";
    WriteFile(local, "0123456789");
    sim_->ClearLog();
    // The file holds ten bytes and four are announced: the header is #14, one count digit and the
    // count 4, and "0123" is what arrives.
    ASSERT_TRUE(s.SendFile(local.c_str(), "/F0:/KU9/PRESET/MSTATE1.P04", 4));
    EXPECT_EQ(sim_->Log()[0], "mmem:data \"/F0:/KU9/PRESET/MSTATE1.P04\",#14<4 bytes>");
    EXPECT_EQ(ReadFile(Store() / "KU9/PRESET/MSTATE1.P04"), "0123");
    EXPECT_TRUE(drv_->Boxes().empty());
}

TEST_F(ScpiSessionTest, FilesThatCannotBeSentAsAnnouncedAreRefused)
{
    CScpiSession& s = Connected(6);
    const fs::path shrunk = root_ / "shrunk.bin";
    WriteFile(shrunk, "abc");
    const fs::path missing = root_ / "missing.bin";
    struct Case {
        fs::path local;
        unsigned long long size;
        std::string box;
    };
    // The first file holds three bytes where four are announced. The last case fails on its
    // ten-digit size, which no header can express, and is reported as a read error as well.
    const Case cases[] = {
        {shrunk, 4, "Can not read file : \"" + shrunk.string() + "\""},
        {missing, 4, "Can not open file : \"" + missing.string() + "\""},
        {shrunk, 1000000000ull, "Can not read file : \"" + shrunk.string() + "\""},
    };
    // With the target folder in place, a file missing at the end means that nothing was sent, not
    // that it could not be stored.
    fs::create_directories(Store() / "KU9/PRESET");
    for (const Case& c : cases) {
        sim_->ClearLog();
        drv_->ExpectBox(c.box.c_str(), IDOK, MB_ICONERROR);
        EXPECT_FALSE(s.SendFile(c.local.c_str(), "/F0:/KU9/PRESET/MSTATE1.P05", c.size));
        EXPECT_EQ(drv_->PendingBoxExpectations(), 0u) << c.box;
        // Nothing of the file went out: the next line is a line of its own, not the rest of a
        // block, and the instrument holds no file under its name.
        ASSERT_TRUE(s.SendLine("*OPC?"));
        EXPECT_EQ(s.ReceiveLine().str(), "1") << c.box;
        EXPECT_EQ(sim_->Log(), std::vector<std::string>{"*OPC?"}) << c.box;
        EXPECT_FALSE(fs::exists(Store() / "KU9/PRESET/MSTATE1.P05")) << c.box;
    }
}

TEST_F(ScpiSessionTest, AFileCountsAsSentOnlyOnceTheInstrumentHasConfirmedIt)
{
    CScpiSession& s = Connected(12);
    fs::create_directories(Store() / "KU9/PRESET");
    const fs::path small = root_ / "small.bin";
    WriteFile(small, Pattern(300, 31));
    const fs::path big = root_ / "big.bin";
    // 4 MiB, large enough that the instrument can close the link while the block is still on its
    // way.
    WriteFile(big, Pattern(4 << 20, 9));
    const std::string reset = "Connection reset by peer.";
    const std::string abort = "Software caused connection abort.";
    struct Case {
        const char* what;
        fs::path local;
        std::string remote;
        std::function<void()> fault;
        std::vector<std::string> why;  // any of these follows the file's name
        UINT beep;
    };
    // In the last case the link stays up and the block is sent in full, but its folder does not
    // exist. Only the instrument's own error, which SendFile asks for after the block, tells that
    // the file was not stored.
    const Case cases[] = {
        {"taken", small, "/F0:/KU9/PRESET/MSTATE1.P06", [] {}, {}, 0},
        {"closed while the block comes in", big, "/F0:/KU9/PRESET/MSTATE1.P06",
         [&] {
             Rule r;
             r.match = Match::Prefix("mmem:data ");
             r.action = Rule::Action::Close;
             r.whileReceiving = true;
             sim_->AddRule(r);
         },
         {reset, abort}, MB_ICONWARNING},
        {"closed once the whole block is in", small, "/F0:/KU9/PRESET/MSTATE1.P06",
         [&] { sim_->CloseOn(Match::Prefix("mmem:data ")); }, {reset, abort}, MB_ICONWARNING},
        {"no answer after the block", small, "/F0:/KU9/PRESET/MSTATE1.P06",
         [&] { sim_->Withhold(Match::Line("*OPC?")); }, {"Connection timed out."}, MB_ICONWARNING},
        {"block refused", small, "/F0:/NOWHERE/MSTATE1.P06", [] {}, {"-256,\"File name not found\""}, MB_ICONERROR},
    };
    for (const Case& c : cases) {
        sim_->ClearRules();
        sim_->ClearLog();
        fs::remove(Store() / "KU9/PRESET/MSTATE1.P06");
        c.fault();
        const size_t boxes = drv_->Boxes().size();
        // A handler takes the place of ExpectBox because a closed link may be reported as a reset
        // or as an abort, so the exact text is not known beforehand.
        drv_->SetBoxHandler([](const MessageBoxRequest&) { return IDOK; });
        const ULONGLONG size = fs::file_size(c.local);
        EXPECT_EQ(s.SendFile(c.local.c_str(), c.remote.c_str(), size), c.why.empty()) << c.what;
        if (c.why.empty()) {
            EXPECT_EQ(drv_->Boxes().size(), boxes) << c.what;
            EXPECT_EQ(ReadFile(Store() / "KU9/PRESET/MSTATE1.P06"), ReadFile(c.local));
            // The full exchange of a good send: the block, *OPC? to wait until it is processed,
            // then SYST:ERR? to learn whether it was accepted. In #3300 the 3 says that the count
            // 300 has three digits.
            EXPECT_EQ(sim_->Log(), (std::vector<std::string>{"mmem:data \"" + c.remote + "\",#3300<300 bytes>",
                                                            "*OPC?", "SYST:ERR?"}));
        } else {
            ASSERT_EQ(drv_->Boxes().size(), boxes + 1) << c.what;
            const auto& box = drv_->Boxes().back().request;
            const std::string head = "Can not send file : \"" + c.local.string() + "\"\n\n";
            const std::string text = box.text.str();
            EXPECT_EQ(text.substr(0, head.size()), head) << c.what;
            // The min keeps substr within the text: a box shorter than the expected head then
            // fails the check instead of throwing.
            EXPECT_NE(std::find(c.why.begin(), c.why.end(), text.substr(std::min(head.size(), text.size()))),
                      c.why.end())
                << c.what << ": " << text;
            EXPECT_EQ(box.iconNamed, static_cast<UINT>(MB_ICONERROR)) << c.what;
            // The beep tells the causes apart: a warning when the link is lost or silent, an error
            // when the instrument refuses the block.
            EXPECT_EQ(drv_->Beeps().back(), c.beep) << c.what;
        }
        s.Disconnect();
        ASSERT_TRUE(s.Connect(Address(12).c_str()));
    }
}

TEST_F(ScpiSessionTest, ConnectAndDisconnectByFlavour)
{
    StartInstrument(7, {{"KU9", 1, "", ""}});
    sim_->RefuseConnections(true);
    CScpiSession backup;
    drv_->ExpectBox("Cannot connect to \"127.0.5.7\"", IDOK, MB_ICONERROR);
    EXPECT_FALSE(backup.Connect("127.0.5.7"));
    ASSERT_FALSE(drv_->Beeps().empty());
    EXPECT_EQ(drv_->Beeps().back(), static_cast<UINT>(MB_ICONERROR));
    // Without a connection the default flavour reports false here, while the Duplicator flavour
    // below reports true.
    EXPECT_FALSE(backup.Disconnect());
    EXPECT_FALSE(backup.SendLine("*OPC?"));  // not connected: silently refused
    EXPECT_EQ(backup.ReceiveLine().str(), "");

    int prepared = 0;
    static int* counter = nullptr;
    // Set apart from the declaration, because a static is initialised only once while prepared is
    // a new variable on each run.
    counter = &prepared;
    CScpiSession dupli(ScpiFlavour::Duplicator, [] { ++*counter; });
    EXPECT_TRUE(dupli.Disconnect());  // closes in any case
    sim_->RefuseConnections(false);
    EXPECT_TRUE(dupli.Connect("127.0.5.7"));
    EXPECT_TRUE(dupli.Connect("127.0.5.7"));  // already connected: nothing more happens
    // Two Connect calls, one preparation: the second call finds the link open and returns before
    // preparing again.
    EXPECT_EQ(prepared, 1);
    // The simulator may count the connection a little after Connect has returned, so the test
    // waits for it.
    EXPECT_TRUE(WaitUntil([&] { return sim_->ConnectionCount() == 1; }));
    EXPECT_TRUE(dupli.Disconnect());
    EXPECT_EQ(drv_->PendingBoxExpectations(), 0u);
}

TEST_F(ScpiSessionTest, FoldersOfTheDuplicatorAreMatchedAsWholeEntries)
{
    CScpiSession& s = Connected(8);
    // A plain text search for SUB in the catalogue would hit both SUBX and XSUB, one at its start
    // and one at its end.
    fs::create_directories(Store() / "DATA" / "SUBX");
    fs::create_directories(Store() / "DATA" / "XSUB");
    EXPECT_FALSE(s.DirectoryExists("/F0:/DATA/", "SUB"));
    EXPECT_TRUE(s.DirectoryExists("/F0:/DATA/", "SUBX"));
    sim_->ClearLog();
    EXPECT_TRUE(s.MakeDirectory("/F0:/DATA/", "SUB"));
    EXPECT_TRUE(s.DirectoryExists("/F0:/DATA/", "SUB"));
    // Both calls change to the parent folder first and then work with the bare name, so neither
    // relies on the folder an earlier call left current.
    EXPECT_EQ(sim_->Log(), (std::vector<std::string>{"mmem:cdir \"/F0:/DATA/\"", "mmem:mdir \"SUB\"",
                                                     "mmem:cdir \"/F0:/DATA/\"", "mmem:cat?"}));
}

TEST(SocketErrorText, NamesTheKnownCodesAndFallsBackForOthers)
{
    EXPECT_STREQ(SocketErrorText(WSAECONNRESET), "Connection reset by peer.");
    EXPECT_STREQ(SocketErrorText(WSAECONNREFUSED), "Connection refused.");
    EXPECT_STREQ(SocketErrorText(WSAETIMEDOUT), "Connection timed out.");
    EXPECT_STREQ(SocketErrorText(WSANO_DATA), "Valid name, no data record of requested type.");
    EXPECT_STREQ(SocketErrorText(WSAE_UNMAPPED), "Socket error.");
    // Zero has no text of its own for success; it gets the general one like any code that is not
    // listed.
    EXPECT_STREQ(SocketErrorText(0), "Socket error.");
}

}  // namespace

// The instrument link and the parsing of the discovery replies.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/TimeOutSocket.h"
#include "editor_fixture.h"

using rk950sim::Match;
using namespace std::chrono_literals;

namespace {

struct CatalogCase {
    const char* reply;
    BOOL result;
    const char* labels[4];
    int types[4];
    int nav9Slot;
};

}  // namespace

TEST(ModuleCatalog, ParsesEntriesAndIgnoresWhatDoesNotFit)
{
    const CatalogCase cases[] = {
        {"\"CPU:0\"", TRUE, {"1 : ---", "2 : ---", "3 : ---", "4 : ---"}, {0, 0, 0, 0}, 0},
        {"\"CPU:0\",\"KU9:1\",\"NAV9:3\"",
         TRUE,
         {"1 : KU9", "2 : ---", "3 : NAV9", "4 : ---"},
         {MODULE_KU9, 0, MODULE_NAV9, 0},
         3},
        // Unknown names keep their label but open nothing.
        {"\"CPU:0\",\"XYZ9:2\"", TRUE, {"1 : ---", "2 : XYZ9", "3 : ---", "4 : ---"}, {0, 0, 0, 0}, 0},
        // Slots outside 1 to 4 are left out entirely; they still count as entries.
        {"\"CPU:0\",\"KU9:7\",\"NAV9:0\",\"ZU9:-1\",\"SKN9:4\"",
         TRUE,
         {"1 : ---", "2 : ---", "3 : ---", "4 : SKN9"},
         {0, 0, 0, MODULE_SKN9},
         0},
        // Only four entries after the CPU board are read.
        {"\"CPU:0\",\"KU9:1\",\"ZU9:2\",\"JQB9:3\",\"MWK9:4\",\"NXP9:1\"",
         TRUE,
         {"1 : KU9", "2 : ZU9", "3 : JQB9", "4 : MWK9"},
         {MODULE_KU9, MODULE_ZU9, MODULE_JQB9, MODULE_MWK9},
         0},
        {"\"CPU:0\",\"KU9\"", FALSE, {"1 : ---", "2 : ---", "3 : ---", "4 : ---"}, {0, 0, 0, 0}, 0},
        {"\"CPU:0\",\"KU9\",", FALSE, {"1 : ---", "2 : ---", "3 : ---", "4 : ---"}, {0, 0, 0, 0}, 0},
        // The last entry's closing quote may be missing, and a trailing ',' ends the list.
        {"\"CPU:0\",\"KU9:1", TRUE, {"1 : KU9", "2 : ---", "3 : ---", "4 : ---"}, {MODULE_KU9, 0, 0, 0}, 0},
        {"\"CPU:0\",\"KU9:1\",", TRUE, {"1 : KU9", "2 : ---", "3 : ---", "4 : ---"}, {MODULE_KU9, 0, 0, 0}, 0},
        {"\"CPU:0\",\"KU9:1\",\"NAV9:3",
         TRUE,
         {"1 : KU9", "2 : ---", "3 : NAV9", "4 : ---"},
         {MODULE_KU9, 0, MODULE_NAV9, 0},
         3},
        {"\"CPU:0\",", TRUE, {"1 : ---", "2 : ---", "3 : ---", "4 : ---"}, {0, 0, 0, 0}, 0},
        // An entry's first character is taken for its quote; the name is what stands before the
        // first ':' that follows, wherever it is.
        {"\"CPU:0\",KU9:1\"", TRUE, {"1 : U9", "2 : ---", "3 : ---", "4 : ---"}, {0, 0, 0, 0}, 0},
        {"\"CPU:0\",\"KU9\",\"ZU9:2\"", TRUE, {"1 : ---", "2 : KU9\",\"ZU9", "3 : ---", "4 : ---"}, {0, 0, 0, 0}, 0},
    };
    for (const CatalogCase& c : cases) {
        SCOPED_TRACE(c.reply);
        CMainFrame frame;
        EXPECT_EQ(frame.ParseModuleCatalog(c.reply), c.result);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(frame.m_slotLabel[p].str(), c.labels[p]) << p;
            EXPECT_EQ(g_slotModuleType[p], c.types[p]) << p;
        }
        EXPECT_EQ(g_nav9Slot, c.nav9Slot);
    }
}

TEST(ModuleCatalog, PresentFlagsFollowTheRecognisedNames)
{
    CMainFrame frame;
    ASSERT_TRUE(frame.ParseModuleCatalog("\"CPU:0\",\"SKN9:1\",\"ZU9:2\",\"YJQB9:3\",\"YKUZ9:4\""));
    EXPECT_TRUE(frame.m_bSKN9Present && frame.m_bZU9Present && frame.m_bYJQB9Present && frame.m_bYKUZ9Present);
    EXPECT_FALSE(frame.m_bNAV9Present);
    EXPECT_EQ(frame.ModuleTypeFromName("nav9"), MODULE_NONE);  // names are case-sensitive
    EXPECT_FALSE(frame.m_bNAV9Present);
}

TEST(LinkHelpers, NextFieldWalksTheFields)
{
    CMainFrame frame;
    CString reply = "1.5;2;ON";
    EXPECT_EQ(AfxAtof(reply), 1.5);
    ASSERT_TRUE(frame.NextField(reply));
    EXPECT_EQ(reply.str(), "2;ON");
    ASSERT_TRUE(frame.NextField(reply));
    EXPECT_EQ(reply.str(), "ON");
    EXPECT_FALSE(frame.NextField(reply));
    EXPECT_EQ(reply.str(), "ON");
}

TEST(LinkHelpers, VersionGatesCompareMajorAndMinorAsNumbers)
{
    // Neither as text ("10.0" < "2.0", "1.10" < "1.2") nor as one number ("3.10" == 3.1).
    struct Case {
        const char* version;
        int major, minor;
        BOOL atLeast;
    } cases[] = {
        {"2.0", 2, 0, TRUE},
        {"1.5", 2, 0, FALSE},
        {"10.0", 2, 0, TRUE},
        {"2.1", 2, 0, TRUE},
        {"3.0", 3, 1, FALSE},
        {"3.1", 3, 1, TRUE},
        {"3.10", 3, 9, TRUE},
        {"3.9", 3, 10, FALSE},
        {"1.10", 1, 2, TRUE},
        {"1.1", 1, 2, FALSE},
        {"4", 3, 1, TRUE},
        {"3", 3, 1, FALSE},
        {" 3.1", 3, 1, TRUE},
        {"3.1b", 3, 1, TRUE},
        {"3.", 3, 0, TRUE},
        {"99999999999.0", 2, 0, TRUE},
        // No leading number, no version: not even the lowest gate is reached.
        {"", 1, 0, FALSE},
        {"x", 0, 0, FALSE},
        {"V3.1", 1, 2, FALSE},
        {"-1.0", 0, 0, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionAtLeast(c.version, c.major, c.minor), c.atLeast)
            << '"' << c.version << "\" vs " << c.major << "." << c.minor;
}

TEST(LinkHelpers, FormatTimecode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1,2,3,4", "01:02:03:04"},    {"-1,2,3,4", "-01:02:03:04"}, {"12,34,56,78", "12:34:56:78"}, {"5", "05:"},
        {"-12,0,0,0", "-12:00:00:00"}, {"1,2,3", "01:02:03"},        {"23,59,59,29", "23:59:59:29"},
    };
    CMainFrame frame;
    for (const auto& [in, out] : cases) {
        char buffer[260] = {};
        std::strcpy(buffer, in);
        frame.FormatTimecode(buffer);
        EXPECT_STREQ(buffer, out) << in;
    }
}

TEST_F(EditorTest, RepliesArriveInPiecesAndLoseTheirCarriageReturns)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    CMainFrame* frame = Frame();
    const std::string line = "1.5;2;ON\r\n";
    for (size_t cut = 1; cut < line.size(); ++cut) {
        SCOPED_TRACE(cut);
        rk950sim::Rule rule;
        rule.match = Match::Line("TEST:SPLIT?");
        rule.replies = {"1.5;2;\rON\r"};
        rule.splitAt = {cut};
        rule.splitPause = 5ms;
        rule.times = 1;
        inst->AddRule(rule);
        CString reply = "stale";
        ASSERT_TRUE(frame->Query("TEST:SPLIT?", reply));
        EXPECT_EQ(reply.str(), "1.5;2;ON");
    }
    // One byte at a time, and an empty line.
    rk950sim::Rule bytes;
    bytes.match = Match::Line("TEST:BYTES?");
    bytes.replies = {"ABC"};
    bytes.splitAt = {1, 2, 3};
    bytes.times = 1;
    inst->AddRule(bytes);
    CString reply;
    ASSERT_TRUE(frame->Query("TEST:BYTES?", reply));
    EXPECT_EQ(reply.str(), "ABC");
    inst->ScriptReply(Match::Line("TEST:EMPTY?"), "");
    reply = "stale";
    ASSERT_TRUE(frame->Query("TEST:EMPTY?", reply));
    EXPECT_EQ(reply.str(), "");
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(EditorTest, LateReplyAfterTimeOutIsNotTakenAsTheNextReply)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    CMainFrame* frame = Frame();
    rk950sim::Rule late;
    late.match = Match::Line("SYST:ERR?");
    late.action = rk950sim::Rule::Action::Model;
    // Late by far more real time than the fake clock's grace before a time-out (longer in an
    // instrumented build, and stretched further on a loaded machine).
    late.delay = 5000ms;
    late.times = 1;
    inst->AddRule(late);

    drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
    drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    CString reply = "stale";
    EXPECT_TRUE(frame->Query("SYST:ERR?", reply));
    EXPECT_EQ(reply.str(), "");
    EXPECT_TRUE(frame->m_bConnected);  // a time-out leaves the link open

    // Let the late reply reach the socket before the next query goes out.
    std::this_thread::sleep_for(5500ms);
    ASSERT_TRUE(frame->Query("*OPC?", reply));
    EXPECT_EQ(reply.str(), "1");
    ASSERT_TRUE(frame->Query("INST:SEL?", reply));
    EXPECT_EQ(reply.str(), "\"CPU:0\"");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

namespace {

// Late by far more real time than the fake clock's grace before a time-out (longer in an
// instrumented build, and stretched further on a loaded machine).
constexpr auto kLate = 4000ms;

const std::pair<const char*, const char*> kAnswers[] = {
    {"TEST:A?", "alpha"}, {"TEST:B?", "bravo"}, {"TEST:C?", "charlie"}, {"TEST:D?", "delta"}, {"TEST:E?", "echo"}};

const char* AnswerTo(const char* line)
{
    for (const auto& [query, answer] : kAnswers) {
        if (std::strcmp(query, line) == 0) return answer;
    }
    return "";
}

rk950sim::Rule Once(const char* line)
{
    rk950sim::Rule rule;
    rule.match = Match::Line(line);
    rule.replies = {AnswerTo(line)};
    rule.times = 1;
    return rule;
}

// The reply comes after its wait ran out, once the next query has gone out.
rk950sim::Rule Late(const char* line)
{
    rk950sim::Rule rule = Once(line);
    rule.delay = kLate;
    return rule;
}

// The reply comes when the row lets it go (kLetGo), `times` times.
rk950sim::Rule Held(const char* line, int times = 1)
{
    rk950sim::Rule rule = Once(line);
    // The test's own queries have their answers; the instrument's own, the model's.
    if (AnswerTo(line)[0] == '\0') rule.action = rk950sim::Rule::Action::Model;
    rule.hold = true;
    rule.times = times;
    return rule;
}

rk950sim::Rule Lost(const char* line)
{
    rk950sim::Rule rule = Once(line);
    rule.action = rk950sim::Rule::Action::Withhold;
    return rule;
}

// Two characters of the reply come at once, the rest after its wait ran out.
rk950sim::Rule CutLate(const char* line)
{
    rk950sim::Rule rule = Once(line);
    rule.splitAt = {2};
    rule.splitPause = kLate;
    rule.splitPauseIsSilence = true;
    return rule;
}

// A reply line that goes on and on: far longer than any reply, and no end.
rk950sim::Rule Endless(const char* line)
{
    rk950sim::Rule rule = Once(line);
    rule.replies = {std::string(2 * CTimeOutSocket::kMaxLineBytes, 'x')};
    rule.omitLineEnd = true;
    return rule;
}

// The instrument ends the connection when the line comes, before any reply: in order, or by a
// reset.
rk950sim::Rule Hangs(const char* line, bool reset = false)
{
    rk950sim::Rule rule = Once(line);
    rule.action = rk950sim::Rule::Action::Close;
    rule.reset = reset;
    return rule;
}

// The reply's first `bytes` bytes come (all of it when it is shorter), then the connection ends.
rk950sim::Rule CutOff(const char* line, size_t bytes, bool reset)
{
    rk950sim::Rule rule = Once(line);
    rule.closeAfterBytes = bytes;
    rule.reset = reset;
    return rule;
}

// What the instrument does between the steps of a row.
enum class Act {
    None,
    LetGo,             // the held replies go out, to whichever connection asked for them
    Refuse,            // it refuses new connections
    Accept,            // and accepts them again
    CloseAll,          // it closes every connection, and the editor has seen the end
    Stop,              // it stops (a power cycle's first half): its connections end, none is taken
    Start,             // and starts again on the same address
    StopWhileAwaited,  // the step's reply is held, and the instrument stops while it is awaited
};

// How a step's line fares, and the boxes it brings.
enum class Fail {
    None,
    TimeOut,      // the wait runs out: its two boxes, an empty reply
    TooLong,      // the reply line is past any reply's length: "Message too long.", an empty reply
    Closed,       // the connection was closed or reset by the instrument: its box, an empty reply
    SendFails,    // the send fails (the connection was reset): its box, FALSE, reply untouched
    Unreachable,  // the new connection is refused: the connect box, FALSE, nothing sent
};

struct LinkStep {
    const char* line;   // nullptr: a step that only does `act`
    const char* reply;  // nullptr: a command, nothing comes back
    Fail fail = Fail::None;
    Act act = Act::None;
};

const LinkStep kLetGo{nullptr, nullptr, Fail::None, Act::LetGo};
const LinkStep kRefuse{nullptr, nullptr, Fail::None, Act::Refuse};
const LinkStep kAccept{nullptr, nullptr, Fail::None, Act::Accept};
const LinkStep kCloseAll{nullptr, nullptr, Fail::None, Act::CloseAll};
const LinkStep kStop{nullptr, nullptr, Fail::None, Act::Stop};
const LinkStep kStart{nullptr, nullptr, Fail::None, Act::Start};

const char kSelectKU9[] = "INST:SEL \"KU9:1\"";

struct ResyncRow {
    const char* name;
    std::vector<rk950sim::Rule> rules;
    std::vector<LinkStep> steps;
    std::vector<std::string> log;  // what the instrument received, over every connection
    int connections;               // the instrument's connections, start-up's included
};

void PrintTo(const ResyncRow& row, std::ostream* os)
{
    *os << row.name;
}

class LinkResyncTest : public EditorTest, public ::testing::WithParamInterface<ResyncRow> {
protected:
    LinkResyncTest()
    {
        subnet = "127.0.51.";
        hostLast = 200;
    }

    void LetHeldRepliesGo()
    {
        inst->ReleaseHeld();
        for (int i = 0; i < 1000 && (inst->HeldCount() > 0 || rk950sim::Instrument::AnyWorking()); ++i)
            std::this_thread::sleep_for(10ms);
    }

    // Until the instrument holds no connection open (the editor's end has seen the close).
    void WaitTillConnectionsEnd()
    {
        for (int i = 0; i < 500 && inst->OpenConnections() > 0; ++i) std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(20ms);
    }

    void Do(Act act)
    {
        switch (act) {
        case Act::LetGo: LetHeldRepliesGo(); break;
        case Act::Refuse: inst->RefuseConnections(true); break;
        case Act::Accept: inst->RefuseConnections(false); break;
        case Act::CloseAll:
            inst->CloseConnections();
            WaitTillConnectionsEnd();
            break;
        case Act::Stop: inst->Stop(); break;
        case Act::Start: ASSERT_TRUE(inst->Start()) << inst->StartError(); break;
        case Act::None:
        case Act::StopWhileAwaited: break;
        }
    }

    // The boxes a step brings, in order.
    void ExpectBoxesOf(Fail fail)
    {
        switch (fail) {
        case Fail::None: break;
        case Fail::TimeOut:
            drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
            drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
            break;
        case Fail::TooLong: drv.ExpectBox("Message too long.", IDOK, MB_ICONERROR); break;
        case Fail::Closed:
        case Fail::SendFails: drv.ExpectBox("Connection closed by foreign host.", IDOK, MB_ICONERROR); break;
        case Fail::Unreachable:
            drv.ExpectBox(("Cannot connect to \"" + address + "\"").c_str(), IDOK, MB_ICONERROR);
            break;
        }
    }
};

}  // namespace

// Replies name no query. After a wait ran out its connection is closed, and the next line goes
// out on a new one, which first gets the module selection in force: whatever mix of late, lost
// and slow replies came before, once the instrument answers again each query gets its own
// reply, and no reply is ever taken for another query's.
TEST_P(LinkResyncTest, EachQueryGetsItsOwnReplyOnceTheInstrumentAnswersAgain)
{
    const ResyncRow& row = GetParam();
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    for (const auto& [line, answer] : kAnswers) inst->ScriptReply(Match::Line(line), answer);
    for (const rk950sim::Rule& rule : row.rules) inst->AddRule(rule);
    inst->ClearLog();
    CMainFrame* frame = Frame();
    for (const LinkStep& step : row.steps) {
        if (!step.line) {
            Do(step.act);
            continue;
        }
        SCOPED_TRACE(step.line);
        ExpectBoxesOf(step.fail);
        if (step.fail == Fail::SendFails) SetSendFailsForTest(step.line);
        // The instrument stops once the step's reply is held, while the editor waits for it.
        std::thread stopper;
        if (step.act == Act::StopWhileAwaited) {
            stopper = std::thread([this] {
                for (int i = 0; i < 500 && inst->HeldCount() == 0; ++i) std::this_thread::sleep_for(2ms);
                inst->Stop();
            });
        }
        const bool sent = step.fail != Fail::SendFails && step.fail != Fail::Unreachable;
        if (!step.reply) {
            EXPECT_EQ(frame->SendLine(step.line), sent);
        } else {
            CString reply = "stale";
            EXPECT_EQ(frame->Query(step.line, reply), sent);
            EXPECT_EQ(reply.str(), sent ? step.reply : "stale");
        }
        if (stopper.joinable()) stopper.join();
        // What went out on the connection that failed is in the log before the next line goes
        // out on a new one.
        if (step.fail == Fail::SendFails || step.fail == Fail::Closed) WaitTillConnectionsEnd();
        EXPECT_FALSE(SendFaultPendingForTest());
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    }
    EXPECT_TRUE(frame->m_bConnected);
    EXPECT_EQ(inst->Log(), row.log);
    EXPECT_EQ(inst->ConnectionCount(), row.connections);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, LinkResyncTest,
    ::testing::Values(
        // Three replies come late while a window is read. Identification queries are held as
        // well: a link that asked for the identification to catch up took a late one for the
        // next catch-up's, and from then on every query got the reply of the one before.
        ResyncRow{"ThreeRepliesComeLateWhileAWindowIsRead",
                  {Held("TEST:A?"), Held("TEST:B?"), Held("TEST:C?"), Held("*IDN?", 2)},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "", Fail::TimeOut},
                   kLetGo,
                   {"TEST:B?", "", Fail::TimeOut},
                   kLetGo,
                   {"TEST:C?", "", Fail::TimeOut},
                   kLetGo,
                   {"TEST:D?", "delta"},
                   {"*OPC?", "1"},
                   {"SYST:ERR?", "0,\"No error\""},
                   {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:B?", kSelectKU9, "TEST:C?", kSelectKU9, "TEST:D?",
                   "*OPC?", "SYST:ERR?", "INST:SEL?"},
                  4},
        ResyncRow{"LateReplyComesBeforeTheNextQuery",
                  {Held("TEST:A?")},
                  {{"TEST:A?", "", Fail::TimeOut}, kLetGo, {"TEST:B?", "bravo"}, {"TEST:C?", "charlie"}},
                  {"TEST:A?", "TEST:B?", "TEST:C?"},
                  2},
        // Apply's completion check answers late: the error query still gets its own reply.
        ResyncRow{"CompletionCheckAnswersLate",
                  {Held("*OPC?")},
                  {{"*OPC?", "", Fail::TimeOut}, kLetGo, {"SYST:ERR?", "0,\"No error\""}},
                  {"*OPC?", "SYST:ERR?"},
                  2},
        ResyncRow{"OneLostReplyCostsNoLaterQuery",
                  {Lost("TEST:A?")},
                  {{"TEST:A?", "", Fail::TimeOut}, {"TEST:B?", "bravo"}, {"TEST:C?", "charlie"}},
                  {"TEST:A?", "TEST:B?", "TEST:C?"},
                  2},
        ResyncRow{"TwoLostRepliesInARowThenTheInstrumentAnswersAgain",
                  {Lost("TEST:A?"), Lost("TEST:B?")},
                  {{"TEST:A?", "", Fail::TimeOut}, {"TEST:B?", "", Fail::TimeOut}, {"TEST:C?", "charlie"}, {"TEST:D?", "delta"}},
                  {"TEST:A?", "TEST:B?", "TEST:C?", "TEST:D?"},
                  3},
        ResyncRow{"ThreeSlowRepliesInARow",
                  {Late("TEST:A?"), Late("TEST:B?"), Late("TEST:C?")},
                  {{"TEST:A?", "", Fail::TimeOut},
                   {"TEST:B?", "", Fail::TimeOut},
                   {"TEST:C?", "", Fail::TimeOut},
                   {"TEST:D?", "delta"},
                   {"TEST:E?", "echo"}},
                  {"TEST:A?", "TEST:B?", "TEST:C?", "TEST:D?", "TEST:E?"},
                  4},
        // Both replies are held on their connections, which are closed by then, and go at once.
        ResyncRow{"TwoLateRepliesArriveTogether",
                  {Held("TEST:A?"), Held("TEST:B?")},
                  {{"TEST:A?", "", Fail::TimeOut}, {"TEST:B?", "", Fail::TimeOut}, kLetGo, {"TEST:C?", "charlie"}, {"TEST:D?", "delta"}},
                  {"TEST:A?", "TEST:B?", "TEST:C?", "TEST:D?"},
                  3},
        ResyncRow{"TimeOutInTheMiddleOfALineThenOneIsLost",
                  {CutLate("TEST:A?"), Lost("TEST:B?")},
                  {{"TEST:A?", "", Fail::TimeOut}, {"TEST:B?", "", Fail::TimeOut}, {"TEST:C?", "charlie"}},
                  {"TEST:A?", "TEST:B?", "TEST:C?"},
                  3},
        // The read goes on after the time-out: its next query still reaches the module it selected.
        ResyncRow{"TimeOutInTheMiddleOfARead",
                  {Lost("TEST:B?")},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "alpha"},
                   {"TEST:B?", "", Fail::TimeOut},
                   {"INST:SEL?", "\"KU9:1\""},
                   {"TEST:C?", "charlie"}},
                  {kSelectKU9, "TEST:A?", "TEST:B?", kSelectKU9, "INST:SEL?", "TEST:C?"},
                  2},
        // A setting sent after a time-out is not lost, and reaches the module selected.
        ResyncRow{"CommandAfterATimeOut",
                  {Lost("TEST:A?")},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "", Fail::TimeOut},
                   {"OUTP:AUD:NBIT 20", nullptr},
                   {"OUTP:AUD:NBIT?", "20"}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "OUTP:AUD:NBIT 20", "OUTP:AUD:NBIT?"},
                  2},
        // A line that selects and goes on to ask: a new connection gets the selection alone, so
        // that no reply comes on it that no query there asked for.
        ResyncRow{"SelectionWithAQueryBehindIt",
                  {Lost("TEST:B?")},
                  {{"INST:SEL \"KU9:1\";:OUTP:AUD:NBIT?", "24"},
                   {"TEST:B?", "", Fail::TimeOut},
                   {"TEST:C?", "charlie"}},
                  {"INST:SEL \"KU9:1\";:OUTP:AUD:NBIT?", "TEST:B?", kSelectKU9, "TEST:C?"},
                  2},
        // A selection after a time-out is the new connection's first line: the old one is not
        // sent before it.
        ResyncRow{"SelectionAfterATimeOut",
                  {Lost("TEST:A?")},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "", Fail::TimeOut},
                   {"INST:SEL \"YJQB9:2\"", nullptr},
                   {"INST:SEL?", "\"YJQB9:2\""}},
                  {kSelectKU9, "TEST:A?", "INST:SEL \"YJQB9:2\"", "INST:SEL?"},
                  2},
        // The instrument cannot be reached again at once: the line is not sent, and the next one
        // tries again.
        ResyncRow{"NewConnectionRefusedThenTheNextLineTriesAgain",
                  {Lost("TEST:A?")},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "", Fail::TimeOut},
                   kRefuse,
                   {"TEST:B?", "", Fail::Unreachable},
                   {"OUTP:AUD:NBIT 20", nullptr, Fail::Unreachable},
                   kAccept,
                   {"TEST:C?", "charlie"},
                   {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:C?", "INST:SEL?"},
                  2},
        // A line that never ends is given up at its length bound, long before its 30 s, and says
        // so: no wait ran out.
        ResyncRow{"ReplyLineWithoutEnd",
                  {Endless("TEST:A?")},
                  {{kSelectKU9, nullptr}, {"TEST:A?", "", Fail::TooLong}, {"TEST:B?", "bravo"}, {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:B?", "INST:SEL?"},
                  2},
        // The instrument closes or resets the connection: before a query, while its reply is
        // awaited, in the middle of the reply, right after one. Its box comes once, and the next
        // line goes out on a new connection, the module selected again.
        ResyncRow{"ClosedBetweenTwoQueries",
                  {},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "alpha"},
                   kCloseAll,
                   {"TEST:B?", "", Fail::Closed},
                   {"TEST:C?", "charlie"},
                   {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:C?", "INST:SEL?"},
                  2},
        ResyncRow{"ClosedWhileAReplyIsAwaited",
                  {Hangs("TEST:A?")},
                  {{kSelectKU9, nullptr}, {"TEST:A?", "", Fail::Closed}, {"TEST:B?", "bravo"}, {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:B?", "INST:SEL?"},
                  2},
        ResyncRow{"ResetWhileAReplyIsAwaited",
                  {Hangs("TEST:A?", true)},
                  {{kSelectKU9, nullptr}, {"TEST:A?", "", Fail::Closed}, {"TEST:B?", "bravo"}, {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:B?", "INST:SEL?"},
                  2},
        ResyncRow{"ResetInTheMiddleOfAReply",
                  {CutOff("TEST:A?", 2, true)},
                  {{"TEST:A?", "", Fail::Closed}, {"TEST:B?", "bravo"}, {"TEST:C?", "charlie"}},
                  {"TEST:A?", "TEST:B?", "TEST:C?"},
                  2},
        ResyncRow{"ClosedRightAfterAReply",
                  {CutOff("TEST:A?", 100, false)},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "alpha"},
                   {"TEST:B?", "", Fail::Closed},
                   {"TEST:C?", "charlie"},
                   {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:C?", "INST:SEL?"},
                  2},
        // A send fails: the line is not sent, and the next one goes out on a new connection.
        ResyncRow{"SendFails",
                  {},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "", Fail::SendFails},
                   {"OUTP:AUD:NBIT 20", nullptr, Fail::SendFails},
                   {"TEST:B?", "bravo"},
                   {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, kSelectKU9, kSelectKU9, "TEST:B?", "INST:SEL?"},
                  3},
        // The instrument restarts between two exchanges (as a power cycle does): the first line
        // after it meets the closed connection, the lines while it is away cannot connect, and
        // once it is back each query gets its own reply from the module selected.
        ResyncRow{"InstrumentRestartsBetweenExchanges",
                  {},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "alpha"},
                   kStop,
                   {"TEST:B?", "", Fail::Closed},
                   {"TEST:C?", "", Fail::Unreachable},
                   {"OUTP:AUD:NBIT 20", nullptr, Fail::Unreachable},
                   kStart,
                   {"TEST:D?", "delta"},
                   {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:D?", "INST:SEL?"},
                  2},
        ResyncRow{"InstrumentRestartsWhileAReplyIsAwaited",
                  {Held("TEST:A?")},
                  {{kSelectKU9, nullptr},
                   {"TEST:A?", "", Fail::Closed, Act::StopWhileAwaited},
                   {"TEST:B?", "", Fail::Unreachable},
                   kStart,
                   {"TEST:C?", "charlie"},
                   {"INST:SEL?", "\"KU9:1\""}},
                  {kSelectKU9, "TEST:A?", kSelectKU9, "TEST:C?", "INST:SEL?"},
                  2},
        // A reply too long, then a reset: each failure closes the connection it met, once.
        ResyncRow{"ReplyTooLongThenAReset",
                  {Endless("TEST:A?"), Hangs("TEST:B?", true)},
                  {{"TEST:A?", "", Fail::TooLong}, {"TEST:B?", "", Fail::Closed}, {"TEST:C?", "charlie"}},
                  {"TEST:A?", "TEST:B?", "TEST:C?"},
                  3}),
    [](const ::testing::TestParamInfo<ResyncRow>& info) { return std::string(info.param.name); });

namespace {

// A peer that answers with a line without an end: blocks of 1 KiB, `pauseMs` apart, until the
// reader goes or 5 s have passed; then it closes.
class EndlessLinePeer {
public:
    explicit EndlessLinePeer(int pauseMs)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, kAddress, &a.sin_addr);
        socklen_t size = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), size) != 0 || ::listen(m_listen, 1) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this, pauseMs] {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            const std::string block(1024, 'x');
            const auto end = std::chrono::steady_clock::now() + 5s;
            while (std::chrono::steady_clock::now() < end && ::send(fd, block.data(), block.size(), MSG_NOSIGNAL) > 0) {
                if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
            ::close(fd);
        });
    }
    ~EndlessLinePeer()
    {
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }
    UINT Port() const { return m_port; }

    static constexpr const char* kAddress = "127.0.51.254";

private:
    int m_listen = -1;
    UINT m_port = 0;
    std::thread m_thread;
};

}  // namespace

// Bytes that keep coming never let a receive wait: the line's own deadline ends it all the same,
// as a line that does not come (a cancelled receive), and its length bound as a line too long;
// nothing of it is kept.
TEST(TimeOutSocketTest, ALineWithoutEndEndsAtItsDeadlineOrAtItsLengthBound)
{
    const struct {
        const char* name;
        int pauseMs;
        UINT deadlineMs;
        int error;  // a deadline passed is a time-out; a line past its bound is too long
    } cases[] = {
        {"bytes keep trickling in past the deadline", 2, 300, WSAEINTR},
        {"the line grows past its bound long before the deadline", 0, 30000, WSAEMSGSIZE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessLinePeer peer(c.pauseMs);
        ASSERT_NE(peer.Port(), 0u);
        CTimeOutSocket socket;
        ASSERT_TRUE(socket.Create());
        ASSERT_TRUE(socket.Connect(EndlessLinePeer::kAddress, peer.Port()));
        const auto start = std::chrono::steady_clock::now();
        socket.SetReceiveTimer(c.deadlineMs);
        std::string line = "stale";
        EXPECT_FALSE(socket.TakeLine(line));
        EXPECT_EQ(WSAGetLastError(), c.error);
        EXPECT_EQ(line, "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);  // the peer would go on for 5 s
        socket.KillReceiveTimer();
        socket.Close();
    }
}

// The instrument restarts while the editor runs, as a power cycle does. The first window asked
// for meets the connection the instrument closed, the next while it is away cannot connect, and
// once it is back the window opens with the instrument's values, and the next with no box.
TEST_F(EditorTest, AfterTheInstrumentRestartsTheWindowsOpenOnceItIsBack)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    inst->Stop();

    drv.ExpectBox("Connection closed by foreign host.", IDOK, MB_ICONERROR);
    ExpectNoWindowFrom(ID_OPEN_SLOT1);
    drv.ExpectBox(("Cannot connect to \"" + address + "\"").c_str(), IDOK, MB_ICONERROR);
    ExpectNoWindowFrom(ID_OPEN_SLOT1);

    ASSERT_TRUE(inst->Start()) << inst->StartError();
    inst->ClearLog();
    drv.Command(ID_OPEN_SLOT1);
    ASSERT_EQ(Frame()->GetMDIChildren().size(), 1u);
    ASSERT_NE(Frame()->m_pSlotDoc[0], nullptr);
    const std::vector<std::string> read = inst->Log();
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.front(), "INST:SEL \"KU9:1\"");
    EXPECT_NE(std::find(read.begin(), read.end(), "OUTP:AUD:NBIT?;SYNC?"), read.end());
    drv.Command(ID_OPEN_RK950);
    EXPECT_NE(Frame()->m_pRK950Doc, nullptr);
    EXPECT_EQ(Frame()->GetMDIChildren().size(), 2u);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(inst->OpenConnections(), 1);
}

TEST_F(EditorTest, ConnectAgainAndStatusProgress)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    CMainFrame* frame = Frame();
    const int repaints = frame->m_wndStatusBar.GetPaneRepaintCount(0);
    EXPECT_TRUE(frame->Connect());  // already connected: nothing happens
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0).str(), "Ready");
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneRepaintCount(0), repaints);
    EXPECT_EQ(inst->ConnectionCount(), 1);

    CRect pane;
    frame->m_wndStatusBar.GetItemRect(0, &pane);
    {
        CProgressCtrl bar;
        ASSERT_TRUE(frame->CreateStatusProgress(bar, PBS_SMOOTH, "Reading KU9 [1] ..."));
        CRect r;
        bar.GetWindowRect(&r);
        frame->m_wndStatusBar.ScreenToClient(&r);
        EXPECT_EQ(r.left, pane.right - (pane.left + pane.right) / 4);
        EXPECT_EQ(r.right, pane.right);
        EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0).str(), "Reading KU9 [1] ...");
        EXPECT_TRUE(bar.IsWindowVisible());
    }
    {
        CProgressCtrl bar;
        ASSERT_TRUE(frame->CreateStatusProgress(bar, PBS_SMOOTH, nullptr));
        CRect r;
        bar.GetWindowRect(&r);
        frame->m_wndStatusBar.ScreenToClient(&r);
        EXPECT_EQ(r.left, pane.left);
        EXPECT_EQ(r.right, pane.right);
    }
    CMainFrame unshown;  // no status bar window
    CProgressCtrl bar;
    EXPECT_FALSE(unshown.CreateStatusProgress(bar, PBS_SMOOTH, "x"));
}

TEST_F(EditorTest, NavNineHardwareVersionFromTheOptionReply)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    CMainFrame* frame = Frame();
    const std::pair<const char*, BOOL> cases[] = {
        {"\"CPU:0:1.0:1.6\",\"NAV9:3:1.3:1.5\"", TRUE},
        {"\"CPU:0:1.0:1.6\",\"NAV9:3:1.2:1.5\"", FALSE},
        {"\"CPU:0:1.0:1.6\",\"NAV9:9:1.3:1.5\"", FALSE},  // not a slot of the mainframe
        {"\"CPU:0:1.0:1.6\",\"NAV9:3\"", FALSE},          // cut short: tells nothing
        {"\"CPU:0:1.0:1.6\",\"NAV9:7:1.3:1.0\",\"NAV9:2:1.4:1.0\"", TRUE},
    };
    for (const auto& [reply, newHardware] : cases) {
        SCOPED_TRACE(reply);
        g_nav9NewHardware = FALSE;
        inst->QueueReplies(Match::Line("*OPT?"), {reply});
        EXPECT_TRUE(frame->CheckFirmware());
        EXPECT_EQ(g_nav9NewHardware, newHardware);
    }
    // Without a usable CPU entry the check fails without a box of its own.
    for (const char* reply : {"\"CPU:0:1.0:1.6", "\"KU9:1:1.0:1.6\"", "\"CPU:0:1.0:\""}) {
        SCOPED_TRACE(reply);
        inst->QueueReplies(Match::Line("*OPT?"), {reply});
        EXPECT_FALSE(frame->CheckFirmware());
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

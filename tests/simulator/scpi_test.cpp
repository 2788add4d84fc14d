// The command model: settings and queries, compound lines, module selection, discovery, the
// error queue, and the controls tests use to script the instrument.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "test_client.h"

using namespace simtest;
using rk950sim::Match;

namespace {

// A module of the tests' own, so the model is tested apart from the real modules' tables.
void RegisterTestModule()
{
    static bool done = [] {
        rk950sim::ModuleTable t;
        t.name = "TST9";
        t.hw = "2.0";
        t.sw = "3.1";
        t.params = {
            {"SENS1:CORR:MDEL:VERT", "0"},
            {"SENS1:CORR:MDEL:HOR", "0"},
            {"OUTP:STAT", "ON", {"ON", "OFF"}},
            {"OUTP:LEV", "-18", -60, 0},
            rk950sim::Param::QueryOnly("STAT:LOCK", "1"),
        };
        t.commands = {{"SOUR:SIGN:CAT", [](rk950sim::CommandContext& c) -> std::optional<std::string> {
                           if (!c.query) return std::nullopt;
                           return "\"GROUP" + c.args + "/\"";
                       }}};
        rk950sim::RegisterModuleTable(t);
        return true;
    }();
    (void)done;
}

rk950sim::Config TestConfig(const std::string& address)
{
    RegisterTestModule();
    rk950sim::Config c = ConfigAt(address);
    c.ftp = false;
    c.modules = {{"KU9", 1, "", ""}, {"TST9", 2, "", ""}};
    return c;
}

}  // namespace

TEST(StateModel, SettingsQueriesAndTheErrorQueue)
{
    rk950sim::Instrument inst(TestConfig("127.0.2.10"));
    ASSERT_TRUE(inst.Start());
    Client c("127.0.2.10", 5000);
    ASSERT_TRUE(c.SendLine("INST:SEL \"TST9:2\""));
    Converse(c, {
                    {"OUTP:LEV?", "-18"},
                    {"outp:lev -20;:OUTP:LEV?", "-20"},
                    {"OUTP:LEV 5;:SYST:ERR?", "-222,\"Data out of range\""},
                    {"OUTP:LEV abc;:SYST:ERR?", "-104,\"Data type error\""},
                    {"OUTP:LEV?", "-20"},
                    {"OUTP:STAT off;:OUTP:STAT?", "OFF"},
                    {"OUTP:STAT MAYBE;:SYST:ERR?", "-224,\"Illegal parameter value\""},
                    {"STAT:LOCK 0;:STAT:LOCK?;:SYST:ERR?", "1;-113,\"Undefined header\""},
                    {"NOPE?", ""},
                    {"NOPE?;:OUTP:LEV?", ";-20"},
                    {"SYST:ERR?", "-113,\"Undefined header\""},
                    {"SYST:ERR?", "-113,\"Undefined header\""},
                    {"SYST:ERR?", "0,\"No error\""},
                    {"BOGUS 1;*CLS;SYST:ERR?", "0,\"No error\""},
                    {"*OPC?", "1"},
                });
    EXPECT_EQ(inst.State(2, "outp:lev"), "-20");
    EXPECT_EQ(inst.State(2, "OUTP:STAT"), "OFF");
    inst.SetState(2, "OUTP:LEV", "-7");
    EXPECT_EQ(c.Query("OUTP:LEV?"), "-7");
}

TEST(StateModel, CompoundLinesContinueTheHeaderPath)
{
    rk950sim::Instrument inst(TestConfig("127.0.2.11"));
    ASSERT_TRUE(inst.Start());
    Client c("127.0.2.11", 5000);
    ASSERT_TRUE(c.SendLine("INST:SEL \"TST9:2\";:SENS1:CORR:MDEL:VERT 3;HOR 4"));
    Converse(c, {
                    {"SENS1:CORR:MDEL:VERT?;HOR?", "3;4"},
                    {"sens1:corr:mdel:vert?;*OPC?;hor?", "3;1;4"},
                    {"SENS1:CORR:MDEL:VERT?;:OUTP:LEV?;HOR?", "3;-18;"},
                    {"SOUR:SIGN:CAT? 2", "\"GROUP2/\""},
                });
    EXPECT_EQ(inst.Errors(), std::vector<std::string>{"-113,\"Undefined header\""});
}

TEST(StateModel, EachConnectionSelectsItsOwnModule)
{
    rk950sim::Instrument inst(TestConfig("127.0.2.12"));
    ASSERT_TRUE(inst.Start());
    Client a("127.0.2.12", 5000), b("127.0.2.12", 5000);
    ASSERT_TRUE(a.SendLine("INST:SEL \"TST9:2\""));
    ASSERT_TRUE(a.SendLine("OUTP:LEV -30"));
    Converse(a, {{"INST:SEL?", "\"TST9:2\""}, {"OUTP:LEV?", "-30"}, {"DISP:CONT?", "20"}});
    // b still talks to the mainframe, which has no such setting.
    Converse(b, {{"INST:SEL?", "\"CPU:0\""},
                 {"OUTP:LEV?;:SYST:ERR?", ";-113,\"Undefined header\""},
                 {"DISP:CONT 33;:DISP:CONT?", "33"}});
    // A module that is not installed there is refused and the selection stays.
    Converse(a, {{"INST:SEL \"TST9:3\";:SYST:ERR?", "-224,\"Illegal parameter value\""},
                 {"INST:SEL?", "\"TST9:2\""},
                 {"DISP:CONT?", "33"}});
    EXPECT_EQ(inst.ConnectionCount(), 2);
    EXPECT_EQ(inst.Log(2), (std::vector<std::string>{"INST:SEL?", "OUTP:LEV?;:SYST:ERR?", "DISP:CONT 33;:DISP:CONT?"}));
}

TEST(StateModel, SilentInstrumentLeavesUnknownQueriesUnanswered)
{
    rk950sim::Config cfg = TestConfig("127.0.2.17");
    cfg.unknownQuerySilent = true;
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start());
    Client c("127.0.2.17", 5000);
    ASSERT_TRUE(c.SendLine("NOPE?"));
    EXPECT_EQ(c.ReadLine(200ms), std::nullopt);
    EXPECT_EQ(c.Query("NOPE?;:DISP:CONT?"), "20");
    EXPECT_EQ(c.Query("SYST:ERR?"), "-113,\"Undefined header\"");
}

TEST(Discovery, BoardsCatalogueMainframeAndMemory)
{
    rk950sim::Config cfg = ConfigAt("127.0.2.13");
    cfg.ftp = false;
    cfg.cpuSw = "1.39";
    rk950sim::ModuleTable xyz;
    xyz.name = "XYZ9";
    rk950sim::RegisterModuleTable(xyz);
    cfg.modules = {{"NAV9", 3, "1.2", "1.0"}, {"XYZ9", 1, "", ""}};
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start());
    Client c("127.0.2.13", 5000);
    Converse(c, {
                    {"*OPT?", "\"CPU:0:1.0:1.39\",\"XYZ9:1:1.0:1.0\",\"NAV9:3:1.2:1.0\""},
                    {"*CLS;:INST:CAT?", "\"CPU:0\",\"XYZ9:1\",\"NAV9:3\""},
                    {"inst:cat?", "\"CPU:0\",\"XYZ9:1\",\"NAV9:3\""},
                    {"SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?", "1.0;0.0"},
                    {"SENS:ROSC:FRAME1:CAT?;:SENS:ROSC:FRAME2:CAT?", "\"1,3\";\"\""},
                });
    // The used figure is what the store's files hold; used + free is the capacity.
    std::string cat = c.Query("MMEM:CAT? \"/F0:/\"");
    uintmax_t used = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(inst.StoreDir()))
        if (e.is_regular_file()) used += e.file_size();
    EXPECT_EQ(cat.substr(0, cat.find('"')),
              std::to_string(used) + "," + std::to_string(cfg.storeCapacity - used) + ",");
    EXPECT_NE(cat.find("\"CPU/\",\"NAV9/\""), std::string::npos) << cat;
}

TEST(Controls, ScriptedQueuedWithheldAndDelayedReplies)
{
    rk950sim::Instrument inst(TestConfig("127.0.2.14"));
    ASSERT_TRUE(inst.Start());
    inst.ScriptReply(Match::Line("*OPT?"), "\"CPU:0:1.0:1.39\"");
    inst.QueueReplies(Match::Prefix("syst:err"), {"-100,\"Command error\"", "-200,\"Execution error\""});
    inst.Withhold(Match::Line("DISP:CONT?"));
    Client c("127.0.2.14", 5000);
    Converse(c, {
                    {"*OPT?", "\"CPU:0:1.0:1.39\""},
                    {"*OPT?", "\"CPU:0:1.0:1.39\""},
                    {"SYST:ERR?", "-100,\"Command error\""},
                    {"syst:err?", "-200,\"Execution error\""},
                    {"SYST:ERR?", "0,\"No error\""},
                });
    ASSERT_TRUE(c.SendLine("DISP:CONT?"));
    EXPECT_EQ(c.ReadLine(300ms), std::nullopt);
    EXPECT_EQ(c.Query("*OPC?"), "1");  // nothing of the withheld reply comes late

    inst.DelayReply(Match::Line("*OPC?"), 300ms);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(c.Query("*OPC?"), "1");
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 290ms);

    // A reply sent in pieces still reads as one line.
    rk950sim::Rule split;
    split.match = Match::Line("INST:SEL?");
    split.action = rk950sim::Rule::Action::Model;
    split.splitAt = {1, 6};
    split.splitPause = 100ms;
    inst.AddRule(split);
    t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(c.Query("INST:SEL?"), "\"CPU:0\"");
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 190ms);

    EXPECT_EQ(inst.Log(), (std::vector<std::string>{"*OPT?", "*OPT?", "SYST:ERR?", "syst:err?", "SYST:ERR?",
                                                    "DISP:CONT?", "*OPC?", "*OPC?", "INST:SEL?"}));
    inst.ClearLog();
    EXPECT_TRUE(inst.Log().empty());
}

TEST(Controls, HeldReplyComesLateAheadOfTheNextOne)
{
    rk950sim::Instrument inst(TestConfig("127.0.2.15"));
    ASSERT_TRUE(inst.Start());
    inst.HoldReply(Match::Line("INST:CAT?"));
    Client c("127.0.2.15", 5000);
    ASSERT_TRUE(c.SendLine("INST:CAT?"));
    EXPECT_EQ(c.ReadLine(300ms), std::nullopt);  // the client's time-out would strike here
    ASSERT_TRUE(c.SendLine("*OPC?"));
    EXPECT_EQ(inst.HeldCount(), 1u);
    inst.ReleaseHeld();
    EXPECT_EQ(c.ReadLine(), "\"CPU:0\",\"KU9:1\",\"TST9:2\"");
    EXPECT_EQ(c.ReadLine(), "1");

    // Stop ends a connection that waits on a held reply, without a release.
    ASSERT_TRUE(c.SendLine("INST:CAT?"));
    ASSERT_TRUE(inst.WaitForLog(3, 2s));
    auto t0 = std::chrono::steady_clock::now();
    inst.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    EXPECT_TRUE(c.ClosedByPeer());
}

TEST(Controls, TheRestOfASplitReplyCanWaitForTheClientsNextLine)
{
    rk950sim::Instrument inst(TestConfig("127.0.5.129"));
    ASSERT_TRUE(inst.Start());
    rk950sim::Rule late;
    late.match = Match::Line("*OPC?");
    late.action = rk950sim::Rule::Action::Model;
    late.splitAt = {1};  // the "1", then its line end
    late.splitPauseUntilInput = true;
    late.times = 1;
    inst.AddRule(late);
    Client c("127.0.5.129", 5000);
    ASSERT_TRUE(c.SendLine("*OPC?"));
    EXPECT_EQ(c.ReadLine(300ms), std::nullopt);  // the line end waits, however long
    EXPECT_EQ(c.pending(), "1");
    // The client moves on: the line end comes, then the answer to its next line.
    ASSERT_TRUE(c.SendLine("INST:SEL?"));
    EXPECT_EQ(c.ReadLine(), "1");
    EXPECT_EQ(c.ReadLine(), "\"CPU:0\"");
}

// A client that gave up on a reply closes its connection and opens another. While the reply is
// held, neither a line behind it nor the client's closing is work that would keep a test's clock
// from running; the held reply goes nowhere else when it is let go, and the new connection
// starts with the mainframe selected and is answered at once.
TEST(Controls, ClientGivesUpOnAHeldReplyAndConnectsAgain)
{
    rk950sim::Instrument inst(TestConfig("127.0.51.201"));
    ASSERT_TRUE(inst.Start());
    inst.HoldReply(Match::Line("OUTP:LEV?"));
    auto idle = [] {
        for (int i = 0; i < 100 && rk950sim::Instrument::AnyWorking(); ++i) std::this_thread::sleep_for(10ms);
        return !rk950sim::Instrument::AnyWorking();
    };
    Client a("127.0.51.201", 5000);
    ASSERT_TRUE(a.SendLine("INST:SEL \"TST9:2\""));
    ASSERT_TRUE(a.SendLine("OUTP:LEV?"));
    EXPECT_EQ(a.ReadLine(200ms), std::nullopt);
    ASSERT_EQ(inst.HeldCount(), 1u);
    ASSERT_TRUE(a.SendLine("*OPC?"));
    EXPECT_TRUE(idle());
    a.Close();
    EXPECT_TRUE(idle());

    Client b("127.0.51.201", 5000);
    const auto start = std::chrono::steady_clock::now();
    Converse(b, {{"INST:SEL?", "\"CPU:0\""}, {"*OPC?", "1"}});
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    inst.ReleaseHeld();
    Converse(b, {{"INST:SEL \"TST9:2\";:OUTP:LEV?", "-18"}});
    EXPECT_EQ(b.ReadLine(200ms), std::nullopt);  // nothing of the held reply
    for (int i = 0; i < 100 && inst.OpenConnections() != 1; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(inst.OpenConnections(), 1);
    EXPECT_EQ(inst.HeldCount(), 0u);
    EXPECT_TRUE(idle());
    // (Whether the line behind the held reply is still read once it went depends on when the
    // closed connection's reset comes.)
    const std::vector<std::string> first = inst.Log(1);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + std::min<size_t>(2, first.size())),
              (std::vector<std::string>{"INST:SEL \"TST9:2\"", "OUTP:LEV?"}));
}

TEST(Controls, ClosingAndRefusingConnections)
{
    rk950sim::Instrument inst(TestConfig("127.0.2.16"));
    ASSERT_TRUE(inst.Start());
    inst.CloseOn(Match::Line("*OPT?"));
    inst.CloseOn(Match::Prefix("mmem:data?"), 10);

    Client a("127.0.2.16", 5000);
    ASSERT_TRUE(a.SendLine("*OPT?"));
    EXPECT_TRUE(a.ClosedByPeer());

    Client b("127.0.2.16", 5000);
    ASSERT_TRUE(b.SendLine("mmem:data? \"/F0:/CPU/PRESET/MSTATE.P01\""));
    EXPECT_EQ(b.ReadAll().size(), 10u);  // the block is cut after its first ten bytes

    // An upload is cut while its block is still coming in.
    rk950sim::Rule upload;
    upload.match = Match::Prefix("mmem:data \"/F0:/CPU/");
    upload.action = rk950sim::Rule::Action::Close;
    upload.whileReceiving = true;
    inst.AddRule(upload);
    Client u("127.0.2.16", 5000);
    ASSERT_TRUE(u.Send("mmem:data \"/F0:/CPU/PRESET/MSTATE.P09\",#6100000" + std::string(1000, 'x')));
    EXPECT_TRUE(u.ClosedByPeer());
    EXPECT_EQ(inst.Log().back(), "mmem:data \"/F0:/CPU/PRESET/MSTATE.P09\",#6100000");

    Client d("127.0.2.16", 5000);
    EXPECT_EQ(d.Query("*OPC?"), "1");
    inst.CloseConnections();
    EXPECT_TRUE(d.ClosedByPeer());

    inst.RefuseConnections(true);
    Client e;
    EXPECT_FALSE(e.Connect("127.0.2.16", 5000));
    inst.RefuseConnections(false);
    ASSERT_TRUE(e.Connect("127.0.2.16", 5000));
    EXPECT_EQ(e.Query("*OPC?"), "1");
    for (int i = 0; i < 100 && inst.OpenConnections() != 1; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(inst.OpenConnections(), 1);
    EXPECT_EQ(inst.ConnectionCount(), 5);
}

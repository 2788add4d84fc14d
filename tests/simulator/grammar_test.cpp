// The instrument's grammar over a table read from its text form: long and short forms in any
// letter case, a missing suffix standing for 1, choices, ranges and compound values answered in
// one canonical form, refused values and the errors they queue; the common commands; tables
// and modules that are refused.
#include <gtest/gtest.h>

#include "simulator/table_index.h"
#include "test_client.h"

using namespace simtest;

namespace {

// The test answers lean on these rows. "OUTPut{1-2}" is one row for two headers, "[:NEXT]" is a
// node a sender may leave out, and a header ending in '?' can be asked but not set. POSition joins
// two kinds with ',', each with its own range and print format, and DELay names -221 in place of
// the usual range error -222. Changing a default or a format changes the expected replies below.
const char* const kTable = R"(# a module of the tests' own
module GRM9
version 2.0 3.1

OUTPut{1-2}:BLINk        OFF     choice OFF|ON
OUTPut1:LEVel            -18     number -60 0 "%.1f"
SOURce:POSition          0,0     number -100 100 "%d", number -50 50 "%+04d"
SOURce:NAME              "LOGO"  string
SOURce:ENABle            0       choice 0/OFF|1/ON
SOURce:DELay             0       number 0 10 error -221
SOURce:GAIN              1       number 0 * "%gx"
STATus:LOCK?             1
SYSTem:MODE[:NEXT]       A       choice A|B
)";

// Makes GRM9 known by name to instruments started later. Both tests that fit the module call this
// first, so either can run alone or in any order; the static below keeps the registration to one
// per process.
void RegisterGrammarModule()
{
    static bool done = [] {
        std::string error;
        // A failed parse is reported with EXPECT, as ASSERT returns without a value and would not
        // compile in a lambda that returns bool.
        auto t = rk950sim::ParseModuleTable(kTable, &error);
        EXPECT_TRUE(t) << error;
        // The parse check above does not stop the lambda, so "t &&" keeps a failed parse from
        // being dereferenced.
        EXPECT_TRUE(t && rk950sim::RegisterModuleTable(*t, &error)) << error;
        return true;
    }();
    (void)done;
}

}  // namespace

// One conversation on one connection, so the order of the lines matters: a refused value is shown
// to change nothing by reading back what an earlier line set. For example "-1e1" leaves the level
// at -10.0, and that is the reply after both 0.5 and nan are refused.
TEST(Grammar, FormsCaseSuffixesAndRefusedValues)
{
    RegisterGrammarModule();
    rk950sim::Config cfg = ConfigAt("127.0.11.1");
    cfg.ftp = false;
    // GRM9 sits in slot 1, the number used by "GRM9:1" in the selection and by State(1, ...) at
    // the end.
    cfg.modules = {{"GRM9", 1, "", ""}};
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start()) << inst.StartError();
    Client c("127.0.11.1", 5000);
    ASSERT_TRUE(c.SendLine("INST:SEL \"GRM9:1\""));
    // Replies to the queries of one line come back joined by ';'. A setting adds nothing, while a
    // query that fails leaves an empty place, which is why those replies start with ';'. Printing
    // follows the row's format: -7.26 under "%.1f" gives -7.3, and 9.6 with 7 under "%d" and
    // "%+04d" gives 10,+007.
    Converse(c, {
                    // Short and long forms, any case; a missing suffix is 1.
                    {"OUTP1:BLIN ON;:OUTP1:BLIN?", "ON"},
                    {"OUTPUT1:BLINK?;:outp1:blink?;:OutPut:Blin?;:OUTP:BLIN?", "ON;ON;ON;ON"},
                    {"OUTP2:BLIN?", "OFF"},
                    {"output2:blin on;:OUTP2:BLINK?", "ON"},
                    {"SYST:MODE B;:SYST:MODE:NEXT?;:SYSTEM:MODE?", "B;B"},
                    // Neither form, a suffix beyond the table: unknown.
                    {"OUTPU1:BLIN?;:SYST:ERR?", ";-113,\"Undefined header\""},
                    {"OUTP3:BLIN?;:SYST:ERR?", ";-113,\"Undefined header\""},
                    {"OUTP1:BLI?;:SYST:ERR?", ";-113,\"Undefined header\""},
                    // One canonical reply however the value was sent.
                    {"OUTP:LEV -20;:OUTP:LEV?", "-20.0"},
                    {"OUTP:LEV -7.26;:OUTP1:LEVEL?", "-7.3"},
                    {"OUTP:LEV -1e1;:OUTP:LEV?", "-10.0"},
                    {"SOUR:POS 10,-5;:SOUR:POS?", "10,-005"},
                    {"SOUR:POS 9.6, 7;:SOUR:POS?", "10,+007"},
                    {"SOUR:NAME 'it''s';:SOUR:NAME?", "\"it's\""},
                    {"SOUR:NAME \"A\"\"B\";:SOUR:NAME?", "\"A\"\"B\""},
                    {"SOUR:ENAB ON;:SOUR:ENAB?", "1"},
                    {"SOUR:ENAB off;:SOUR:ENAB?", "0"},
                    {"SOUR:GAIN 2.50;:SOUR:GAIN?", "2.5x"},
                    // Refused values queue their error and change nothing.
                    {"OUTP:BLIN MAYBE;:SYST:ERR?;:OUTP:BLIN?", "-224,\"Illegal parameter value\";ON"},
                    {"OUTP:LEV 0.5;:SYST:ERR?;:OUTP:LEV?", "-222,\"Data out of range\";-10.0"},
                    {"OUTP:LEV nan;:SYST:ERR?;:OUTP:LEV?", "-104,\"Data type error\";-10.0"},
                    {"OUTP:LEV;:SYST:ERR?", "-109,\"Missing parameter\""},
                    {"SOUR:POS 10;:SYST:ERR?;:SOUR:POS?", "-109,\"Missing parameter\";10,+007"},
                    {"SOUR:POS 1,2,3;:SYST:ERR?", "-108,\"Parameter not allowed\""},
                    {"SOUR:POS 1,-51;:SYST:ERR?;:SOUR:POS?", "-222,\"Data out of range\";10,+007"},
                    {"SOUR:NAME bare;:SYST:ERR?;:SOUR:NAME?", "-104,\"Data type error\";\"A\"\"B\""},
                    {"SOUR:DEL 11;:SYST:ERR?", "-221,\"Settings conflict\""},
                    {"SOUR:GAIN -1;:SYST:ERR?", "-222,\"Data out of range\""},
                    {"STAT:LOCK 0;:SYST:ERR?;:STAT:LOCK?", "-113,\"Undefined header\";1"},
                    {"SYST:ERR?", "0,\"No error\""},
                    // Common commands reach the mainframe's rows whichever board is selected.
                    {"*IDN?", "RK,RK950,000000,1.6"},
                    {"*idn?;*OPC?", "RK,RK950,000000,1.6;1"},
                    {"syst:err:next?", "0,\"No error\""},
                    {"*RST;:OUTP:BLIN?;:OUTP:LEV?;:SOUR:POS?;:SOUR:NAME?", "OFF;-18.0;0,+000;\"LOGO\""},
                });
    // State takes headers in the same free spelling as the wire and answers in the same canonical
    // form. The defaults are back because the last line above began with *RST and its replies have
    // been read.
    EXPECT_EQ(inst.State(1, "outp1:level"), "-18.0");
    EXPECT_EQ(inst.State(1, "OUTPUT:BLINK"), "OFF");
}

TEST(Grammar, ModulesReportTheirTablesVersionsAndUnknownOnesAreRefused)
{
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // messages.
    EXPECT_EQ(rk950sim::BuiltInTableErrors(), std::vector<std::string>{});
    RegisterGrammarModule();
    rk950sim::Config cfg = ConfigAt("127.0.11.2");
    cfg.ftp = false;
    // The slots are given out of order on purpose of the check below: *OPT? lists slot 1 before
    // slot 2.
    cfg.modules = {{"GRM9", 2, "", ""}, {"KU9", 1, "", ""}};
    {
        // This instrument lives in its own block so that it is gone before the second one starts
        // at the same address.
        rk950sim::Instrument inst(cfg);
        ASSERT_TRUE(inst.Start()) << inst.StartError();
        Client c("127.0.11.2", 5000);
        // An entry is name, slot, hardware version and software version; GRM9's 2.0 and 3.1 come
        // from the version line of its table.
        EXPECT_EQ(c.Query("*OPT?"), "\"CPU:0:1.0:1.6\",\"KU9:1:1.0:1.1\",\"GRM9:2:2.0:3.1\"");
    }
    cfg.modules.push_back({"NOPE9", 3, "", ""});
    rk950sim::Instrument inst(cfg);
    EXPECT_FALSE(inst.Start());
    EXPECT_FALSE(inst.Running());
    // rfind with position 0 tests for a prefix. The list of known modules after it depends on what
    // has been registered, so it is searched for one name and not compared whole.
    EXPECT_EQ(inst.StartError().rfind("no command table for module NOPE9 (known: ", 0), 0u) << inst.StartError();
    EXPECT_NE(inst.StartError().find("KU9"), std::string::npos);
}

TEST(Grammar, TableTextsThatAreRefused)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"version 1.0 1.0\nA 1\n", "line 0: the table names no module"},
        {"module X\nA 1\n", "line 0: the table gives no version"},
        {"module X\nversion 1\n", "line 2: version takes the hardware and the software version"},
        {"module X\nversion 1 1\nA \"open\n", "line 3: a quote is not closed"},
        {"module X\nversion 1 1\nA 1 numbr 0 1\n", "line 3: unknown kind \"numbr\""},
        {"module X\nversion 1 1\nA 1 number 0\n", "line 3: number takes its lowest and highest value"},
        {"module X\nversion 1 1\nA 1 number x 1\n", "line 3: number limits are numbers or '*'"},
        {"module X\nversion 1 1\nA 1 number 0 1 error -999\n", "line 3: unknown error code -999"},
        {"module X\nversion 1 1\nA 1,2 number 0 1 number 0 1\n", "line 3: a ',' is missing before \"number\""},
        {"module X\nversion 1 1\nA 1,2 number 0 1,\n", "line 3: a kind is missing after ','"},
        {"module X\nversion 1 1\nwhen B=1 A\n", "line 3: when takes the kinds that check the header"},
        {"module X\nversion 1 1\nfollow B=1 A\n", "line 3: follow takes a condition, a header and its value"},
        {"module X\nversion 1 1\nwhen B{1-2}=1 A{1-3} number 0 1\n", "line 3: a row's suffix sets differ"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(rk950sim::ParseModuleTable(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // Tables that read but cannot be used.
    struct Bad {
        // These pass the reading and fail at registration, where rows are checked against each
        // other. "A{1-2}" stands for A1 and A2, so a later A2 row is a duplicate; B's default 5
        // breaks "when A=X" because A starts as X.
        const char* text;
        const char* error;
    } bad[] = {
        {"module X\nversion 1 1\nA 5 number 0 1\n", "the default of A is refused: -222,\"Data out of range\""},
        {"module X\nversion 1 1\nA{1-2} 0\nA2 1\n", "header A2 is listed twice"},
        {"module X\nversion 1 1\nA do nobody\n", "no behaviour \"nobody\""},
        {"module X\nversion 1 1\nA{2-1} 0\n", "bad suffix set in \"A{2-1}\""},
        {"module X\nversion 1 1\nA 0\ndefault B 1\n", "default names no setting: B"},
        {"module X\nversion 1 1\nA 0 choice X|Y\ndefault A Z\n",
         "the default of A is refused: -224,\"Illegal parameter value\""},
        {"module X\nversion 1 1\nA 0\nwhen C=1 A number 0 1\n", "the condition \"C=1\" names no header of the table"},
        {"module X\nversion 1 1\nA X choice X|Y\nB 0\nwhen A=Z B number 0 1\n",
         "the condition \"A=Z\" names a value its row refuses"},
        {"module X\nversion 1 1\nA X choice X|Y\nB 5\nwhen A=X B number 0 1\n",
         "the default of B is refused where it stands: -222,\"Data out of range\""},
        {"module X\nversion 1 1\nA 0\nfollow A=1 C 1\n", "follow names no setting: C"},
    };
    for (const auto& b : bad) {
        std::string error;
        auto t = rk950sim::ParseModuleTable(b.text, &error);
        // The table is dereferenced next, so a text that does not parse has to end the test here.
        ASSERT_TRUE(t) << error;
        EXPECT_FALSE(rk950sim::RegisterModuleTable(*t, &error)) << b.text;
        EXPECT_EQ(error, b.error) << b.text;
    }
}

// What each simulated module answers after a setting or a signal load, and what it refuses:
// one table per module, every case from the module's power-on state. A refused value queues
// its error and leaves the setting as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_client.h"

using namespace simtest;

namespace {

// One case: reset, send the lines, read the error queue, then ask the query. Cases share an
// instrument and a connection but not their settings, so they can be added or reordered freely as
// long as each one sends all it needs.
struct Case {
    const char* what;
    std::vector<std::string> lines;  // sent in order, after "*RST;*CLS"
    // Asked after the error has been read. It may hold several queries, as in
    // "SENS1:CORR:MDEL:VERT?;HOR?", where HOR? continues under the path of the query before it.
    const char* query;
    // The whole reply, compared as text, so the number of decimals counts. For a refused value
    // this is the setting held before, mostly the power-on default.
    const char* answer;
    const char* error;  // the first error queued; nullptr: none
};

// Runs every case against one module (`module`, in slot 1) of an instrument on `address`;
// `fitted` (header, value) sets after each reset what no command sets, such as an option.
void RunCases(const std::string& address, const std::string& module, const std::vector<Case>& cases,
              const std::vector<std::pair<std::string, std::string>>& fitted = {})
{
    // The address is the caller's, so that instruments of different tests do not meet on the same
    // port.
    rk950sim::Config cfg = ConfigAt(address);
    cfg.ftp = false;
    cfg.modules = {{module, 1, "", ""}};
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start()) << inst.StartError();
    Client c(address, 5000);
    // Selected once for all cases: the selection has to outlast the *RST at the start of each case
    // for their headers to reach the module.
    ASSERT_TRUE(c.SendLine("INST:SEL \"" + module + ":1\""));
    for (const Case& k : cases) {
        // *RST brings the settings back to power-on values and *CLS empties the error queue, so an
        // error left by one case is not read by the next.
        ASSERT_TRUE(c.SendLine("*RST;*CLS"));
        // The reset is done once it answers; only then can the fitted values stay.
        if (!fitted.empty()) ASSERT_EQ(c.Query("*OPC?"), "1");
        // SetState writes into slot 1 directly, not through the connection. That is why the reset
        // has to be finished first: a reset still running could put the default back over the
        // fitted value.
        for (const auto& [header, value] : fitted) inst.SetState(1, header, value);
        // A refused line is still sent successfully; the refusal shows up in the error queue
        // below.
        for (const std::string& line : k.lines) ASSERT_TRUE(c.SendLine(line));
        // Read before the query so that it reports what the case's lines did, not what the query
        // itself may queue. A failed comparison lets the remaining cases run.
        EXPECT_EQ(c.Query("SYST:ERR?"), k.error ? k.error : "0,\"No error\"") << module << ": " << k.what;
        EXPECT_EQ(c.Query(k.query), k.answer) << module << ": " << k.what;
    }
}

// Complete SYST:ERR? replies, number and quoted text together, as the cases compare the whole
// line. This one is for a number outside its present limits, which may depend on the standard or
// format in force.
const char* const kRange = "-222,\"Data out of range\"";
// For a choice that is unknown, or known but not offered under the present mode, standard or
// reference.
const char* const kIllegal = "-224,\"Illegal parameter value\"";
// For a signal or logo whose name is not in the store.
const char* const kNotFound = "-256,\"File name not found\"";
const char* const kDataType = "-104,\"Data type error\"";

}  // namespace

// A load has a side effect: the folder at the start of the signal's path sets output 1's standard,
// and the standard sets how far the timing may go. A picture from /PICTURE leaves the standard
// alone, and so does a load that fails.
TEST(Modules, Jqb9StandardFollowsTheLoadedSignalAndTimingItsFrame)
{
    // A command beyond the frame is refused, but a load that shrinks the frame pulls the held
    // value in without an error: 1000 lines, accepted on PAL, become 525 after the NTSC load.
    // Horizontal timing is answered with four decimals, so -63.55556363 reads back as -63.5556.
    // Output 2 has a standard of its own, so setting it to PAL is enough to allow 1250 there.
    RunCases("127.0.37.1", "JQB9",
             {
                 {"power on", {}, "OUTP1:STAN?", "D2_NTSC", nullptr},
                 {"a 625 signal", {"MMEM:LOAD:SIGN 1,\"/625`h270/COLOR/COLOR^BARS.cmp\""}, "OUTP1:STAN?", "D1_PAL",
                  nullptr},
                 {"a 525-270 signal", {"MMEM:LOAD:SIGN 1,\"/525`h270/TIMING/PLUGE.cmp\""}, "OUTP1:STAN?", "D1_NTSC",
                  nullptr},
                 {"a frame picture keeps the standard",
                  {"MMEM:LOAD:SIGN 1,\"/625`h270/COLOR/COLOR^BARS.cmp\"", "MMEM:LOAD:SIGN 1,\"/PICTURE/NATURE/LAKE.pic\""},
                  "OUTP1:STAN?", "D1_PAL", nullptr},
                 {"a signal that is not there",
                  {"MMEM:LOAD:SIGN 1,\"/625`h270/COLOR/NONE.cmp\""}, "OUTP1:STAN?", "D2_NTSC", kNotFound},
                 {"525 lines at most on NTSC", {"SENS1:CORR:MDEL:VERT 1000"}, "SENS1:CORR:MDEL:VERT?", "0", kRange},
                 {"one NTSC line", {"SENS1:CORR:MDEL:HOR -63.55556363"}, "SENS1:CORR:MDEL:HOR?", "-63.5556", nullptr},
                 {"no more than one NTSC line", {"SENS1:CORR:MDEL:HOR 64"}, "SENS1:CORR:MDEL:HOR?", "0.0000", kRange},
                 {"1250 lines on PAL",
                  {"MMEM:LOAD:SIGN 1,\"/625`h270/COLOR/COLOR^BARS.cmp\"", "SENS1:CORR:MDEL:VERT -1250"},
                  "SENS1:CORR:MDEL:VERT?", "-1250", nullptr},
                 {"an NTSC load brings the lines within its frame",
                  {"MMEM:LOAD:SIGN 1,\"/625`h270/COLOR/COLOR^BARS.cmp\"", "SENS1:CORR:MDEL:VERT 1000",
                   "MMEM:LOAD:SIGN 1,\"/525`h143/COLOR/COLOR^BARS.cmp\""},
                  "SENS1:CORR:MDEL:VERT?", "525", nullptr},
                 {"the black output's frame follows its own standard",
                  {"OUTP2:STAN D1_PAL", "SENS2:CORR:MDEL:VERT 1250"}, "SENS2:CORR:MDEL:VERT?", "1250", nullptr},
                 {"a text where lines are due", {"SENS1:CORR:MDEL:VERT abc"}, "SENS1:CORR:MDEL:VERT?", "0", kDataType},
                 {"a logo of the logo folder", {"OUTP1:LOGO:SEL \"STATION`h1.lgo\""}, "OUTP1:LOGO:SEL?",
                  "\"STATION`h1.lgo\"", nullptr},
                 {"a logo that is not there", {"OUTP1:LOGO:SEL \"NONE.lgo\""}, "OUTP1:LOGO:SEL?", "\"RK950.lgo\"",
                  kNotFound},
             });
}

// The same coupling with HD formats: a load picks the format from its folder, and the format sets
// the limits, 562 lines for 1080 and 375 for 720. The 400 lines tried after a 720 load would fit
// the power-on format, so the refusal shows that the limit moved with the load.
TEST(Modules, Yjqb9FormatFollowsTheLoadedSignalAndTimingItsFrame)
{
    // Limits also follow a format set by command, without any load. When a 720 load narrows them,
    // both timings are pulled in and keep their sign: -562 becomes -375, and 29.6 becomes 22.2222,
    // one line of 720 60p.
    RunCases("127.0.37.2", "YJQB9",
             {
                 {"power on", {}, "OUTP1:STAN?", "HD1080_59I", nullptr},
                 {"a 720 signal", {"MMEM:LOAD:SIGN 1,\"/720^60p/COLOR/COLOR^BARS.cmp\""}, "OUTP1:STAN?", "HD720_60P",
                  nullptr},
                 {"a 720 24p signal", {"MMEM:LOAD:SIGN 1,\"/720^24p/BARS/100`h75^BARS.cmp\""}, "OUTP1:STAN?",
                  "HD720_24P", nullptr},
                 {"a 1080 60i signal", {"MMEM:LOAD:SIGN 1,\"/1080^60i/COLOR/COLOR^BARS.cmp\""}, "OUTP1:STAN?",
                  "HD1080_60I", nullptr},
                 {"375 lines at most on 720",
                  {"MMEM:LOAD:SIGN 1,\"/720^60p/COLOR/COLOR^BARS.cmp\"", "SENS1:CORR:MDEL:VERT 400"},
                  "SENS1:CORR:MDEL:VERT?", "0", kRange},
                 {"one 720 60p line", {"OUTP1:STAN HD720_60P", "SENS1:CORR:MDEL:HOR 22.22222222"},
                  "SENS1:CORR:MDEL:HOR?", "22.2222", nullptr},
                 {"no more than one 720 60p line", {"OUTP1:STAN HD720_60P", "SENS1:CORR:MDEL:HOR 22.3"},
                  "SENS1:CORR:MDEL:HOR?", "0.0000", kRange},
                 {"a 720 load brings the timing within its frame",
                  {"SENS1:CORR:MDEL:VERT -562", "SENS1:CORR:MDEL:HOR 29.6",
                   "MMEM:LOAD:SIGN 1,\"/720^60p/COLOR/COLOR^BARS.cmp\""},
                  "SENS1:CORR:MDEL:VERT?;HOR?", "-375;22.2222", nullptr},
                 {"the black output's frame follows its own format",
                  {"OUTP2:STAN HD720_50P", "SENS2:CORR:MDEL:VERT 562"}, "SENS2:CORR:MDEL:VERT?", "0", kRange},
             });
}

// This module answers its standard as a number, so the cases pin the number each folder leads to:
// 13 for /PAL, 21 for /625p, 32772 for /525 GBR.
TEST(Modules, Mwk9StandardFollowsTheLoadedSignalAndTimingItsFormat)
{
    // The cases sit at the edge of the line limits: 263 is one more than 525 GBR takes, and -312
    // is the last value for 625p in that direction. The 1250 refused on NTSC is accepted once a
    // PAL signal is loaded. Logo names are matched with their letter case, unlike headers:
    // "RK950.LGO" is not found although "RK950.lgo" is the one selected.
    RunCases("127.0.37.3", "MWK9",
             {
                 {"power on: NTSC", {}, "OUTP1:STAN?", "1", nullptr},
                 {"a PAL signal", {"MMEM:LOAD:SIGN 1,\"/PAL/COLOR/COLOR^BARS.cmp\""}, "OUTP1:STAN?", "13", nullptr},
                 {"a 525 GBR signal", {"MMEM:LOAD:SIGN 1,\"/525 GBR/COLOR/COLOR^BARS.cmp\""}, "OUTP1:STAN?", "32772",
                  nullptr},
                 {"a 625p signal", {"MMEM:LOAD:SIGN 1,\"/625p/BARS/100`h75^BARS.cmp\""}, "OUTP1:STAN?", "21", nullptr},
                 {"525 lines at most on NTSC", {"SENS1:CORR:MDEL:VERT 1250"}, "SENS1:CORR:MDEL:VERT?", "0", kRange},
                 {"1250 lines on PAL", {"MMEM:LOAD:SIGN 1,\"/PAL/COLOR/COLOR^BARS.cmp\"", "SENS1:CORR:MDEL:VERT 1250"},
                  "SENS1:CORR:MDEL:VERT?", "1250", nullptr},
                 {"262 lines at most on 525 GBR",
                  {"MMEM:LOAD:SIGN 1,\"/525 GBR/COLOR/COLOR^BARS.cmp\"", "SENS1:CORR:MDEL:VERT 263"},
                  "SENS1:CORR:MDEL:VERT?", "0", kRange},
                 {"312 lines on 625p", {"MMEM:LOAD:SIGN 1,\"/625p/BARS/100`h75^BARS.cmp\"", "SENS1:CORR:MDEL:VERT -312"},
                  "SENS1:CORR:MDEL:VERT?", "-312", nullptr},
                 {"a logo that is not there", {"OUTP1:LOGO:SEL \"RK950.LGO\""}, "OUTP1:LOGO:SEL?", "\"RK950.lgo\"",
                  kNotFound},
             });
}

// The standard is a number here too, and it starts at 32. The GBR folders lead to their own
// numbers, so a folder name has to match whole, the "GBR" included.
TEST(Modules, Mzwk9StandardFollowsTheLoadedSignalAndTimingItsFormat)
{
    // 563 and 376 are each one line past the limit, for 1080 and 720. Horizontal timing has five
    // decimals in this module, so -26.66666667 is accepted as one line of 720 50p and reads back
    // as -26.66667.
    RunCases("127.0.37.4", "MZWK9",
             {
                 {"power on: 1080 59.94i YPbPr", {}, "OUTP1:STAN?", "32", nullptr},
                 {"a 720 50p GBR signal", {"MMEM:LOAD:SIGN 1,\"/720 50p GBR/COLOR/COLOR^BARS.cmp\""}, "OUTP1:STAN?",
                  "32773", nullptr},
                 {"a 1080 24sF GBR signal", {"MMEM:LOAD:SIGN 1,\"/1080 24sF GBR/COLOR/COLOR^BARS.cmp\""},
                  "OUTP1:STAN?", "32802", nullptr},
                 {"562 lines at most on 1080", {"SENS1:CORR:MDEL:VERT 563"}, "SENS1:CORR:MDEL:VERT?", "0", kRange},
                 {"375 lines at most on 720",
                  {"MMEM:LOAD:SIGN 1,\"/720 50p GBR/COLOR/COLOR^BARS.cmp\"", "SENS1:CORR:MDEL:VERT 376"},
                  "SENS1:CORR:MDEL:VERT?", "0", kRange},
                 {"one 720 50p line",
                  {"MMEM:LOAD:SIGN 1,\"/720 50p GBR/COLOR/COLOR^BARS.cmp\"", "SENS1:CORR:MDEL:HOR -26.66666667"},
                  "SENS1:CORR:MDEL:HOR?", "-26.66667", nullptr},
             });
}

// What an output accepts depends on both its number and its standard. The cases rely on power-on
// standards: outputs 1 and 3 start on NTSC and output 2 on PAL, while output 4 has to be switched
// to PAL before its case means anything.
TEST(Modules, Zu9OffersEachOutputTheSignalsOfItsStandard)
{
    // Each refusal is read back as BB, the signal held since the reset. CB100PER is refused on
    // outputs 1 and 2 and accepted on output 3, so the output makes the difference there; CB75_OR
    // is refused on output 3 because of its NTSC standard.
    RunCases("127.0.37.5", "ZU9",
             {
                 {"field reference on NTSC", {"OUTP1:SIGN BB_FREF"}, "OUTP1:SIGN?", "BB_FREF", nullptr},
                 {"test signals need outputs 3 and 4", {"OUTP1:SIGN CB100PER"}, "OUTP1:SIGN?", "BB", kIllegal},
                 {"nor on output 2", {"OUTP2:SIGN FF40PER"}, "OUTP2:SIGN?", "BB", kIllegal},
                 {"a test signal on output 3", {"OUTP3:SIGN CB100PER"}, "OUTP3:SIGN?", "CB100PER", nullptr},
                 {"no field reference on PAL", {"OUTP2:SIGN BB_FREF"}, "OUTP2:SIGN?", "BB", kIllegal},
                 {"nor on a PAL test signal output", {"OUTP4:STAN PAL", "OUTP4:SIGN BB_FREF"}, "OUTP4:SIGN?", "BB",
                  kIllegal},
                 {"PAL without field reference", {"OUTP2:SIGN BB_NO_FREF"}, "OUTP2:SIGN?", "BB_NO_FREF", nullptr},
                 {"over red only on PAL", {"OUTP3:SIGN CB75_OR"}, "OUTP3:SIGN?", "BB", kIllegal},
             });
}

// A new standard that lacks the signal held leaves plain black burst; a signal it offers stays.
TEST(Modules, Zu9KeepsOnlyASignalItsNewStandardOffers)
{
    // No error is expected in any of these cases: replacing the signal is part of the change of
    // standard, unlike a direct request for a signal that is not offered. The signal has to be
    // accepted first, hence the order in the output 4 case: PAL, then CB75_OR, then NTSC. Output 1
    // takes CB100PER while on HD1080_60I, but back on NTSC it falls to BB.
    RunCases("127.0.37.10", "ZU9",
             {
                 {"PAL has no field reference", {"OUTP1:SIGN BB_FREF", "OUTP1:STAN PAL"}, "OUTP1:SIGN?", "BB",
                  nullptr},
                 {"NTSC has no burst without it", {"OUTP2:SIGN BB_NO_FREF", "OUTP2:STAN NTSC_NSU"}, "OUTP2:SIGN?",
                  "BB", nullptr},
                 {"PAL has no SMPTE bars", {"OUTP3:SIGN CB_SMPTE", "OUTP3:STAN PAL"}, "OUTP3:SIGN?", "BB", nullptr},
                 {"NTSC has no bars over red", {"OUTP4:STAN PAL", "OUTP4:SIGN CB75_OR", "OUTP4:STAN NTSC"},
                  "OUTP4:SIGN?", "BB", nullptr},
                 {"bars both offer stay", {"OUTP3:SIGN CB100PER", "OUTP3:STAN PAL"}, "OUTP3:SIGN?", "CB100PER",
                  nullptr},
                 {"field reference stays without setup", {"OUTP1:SIGN BB_FREF", "OUTP1:STAN NTSC_NSU"},
                  "OUTP1:SIGN?", "BB_FREF", nullptr},
                 {"a test signal taken on HD sync", {"OUTP1:STAN HD1080_60I", "OUTP1:SIGN CB100PER", "OUTP1:STAN NTSC"},
                  "OUTP1:SIGN?", "BB", nullptr},
             });
    // A second run because fitted values apply to all cases of a run. With OUTP3:CONF at 0, output
    // 3 still takes CB100PER on HD1080_60I but loses it on PAL, where the run above kept it.
    RunCases("127.0.37.11", "ZU9",
             {
                 {"no test signals without the option",
                  {"OUTP3:STAN HD1080_60I", "OUTP3:SIGN CB100PER", "OUTP3:STAN PAL"}, "OUTP3:SIGN?", "BB", nullptr},
             },
             {{"OUTP3:CONF", "0"}});
}

// Sampling is checked against the mode and the format together, so these have to be sent before
// the sampling. YCB444_12B is accepted with HD1080_24P and refused with HD1080_50P, and the 2K
// mode takes XYZ444_12B but not YCB444_10B. A refusal leaves YCB422_10B.
TEST(Modules, Ywqz9TakesWhatItsModeAndFormatAllow)
{
    // Zone plate limits follow the format and the sweep: KTSQ -2499.9 is accepted at 50 frames and
    // refused at 25, and a frequency of 437.3 passes where 437.5 does not. Accepted values are
    // answered as sent, defaults with six decimals. The payload's first value tells whether more
    // follows: 1 keeps the packet open, so "1,2," and "3," join to "1,2,3,"; after a 0 the next
    // chunk replaces what is held. A refused chunk leaves the default packet whole.
    RunCases("127.0.37.6", "YWQZ9",
             {
                 {"HD modes carry 4:2:2 10 bits only", {"OUTP1:MOD MD_1080_HD", "OUTP1:STAN HD1080_50I",
                                                        "OUTP1:SAMP GBR444_10B"},
                  "OUTP1:SAMP?", "YCB422_10B", kIllegal},
                 {"so do the 3G 50p, 59.94p and 60p formats", {"OUTP1:STAN HD1080_50P", "OUTP1:SAMP YCB444_12B"},
                  "OUTP1:SAMP?", "YCB422_10B", kIllegal},
                 {"other 3G formats the 3G structures", {"OUTP1:STAN HD1080_24P", "OUTP1:SAMP YCB444_12B"},
                  "OUTP1:SAMP?", "YCB444_12B", nullptr},
                 {"2K modes the 2K structures", {"OUTP1:MOD MODE_3GA_2K", "OUTP1:STAN TK1080_24P",
                                                 "OUTP1:SAMP XYZ444_12B"},
                  "OUTP1:SAMP?", "XYZ444_12B", nullptr},
                 {"and no other", {"OUTP1:MOD MODE_3GA_2K", "OUTP1:STAN TK1080_24P", "OUTP1:SAMP YCB444_10B"},
                  "OUTP1:SAMP?", "YCB422_10B", kIllegal},
                 {"KX within the 1080 raster", {"OUTP1:STAN HD1080_50P", "OUTP1:ZONE:KX 539.98"}, "OUTP1:ZONE:KX?",
                  "539.98", nullptr},
                 {"KX beyond it", {"OUTP1:STAN HD1080_50P", "OUTP1:ZONE:KX 540"}, "OUTP1:ZONE:KX?", "0.000000",
                  kRange},
                 {"KT2 at 50 frames", {"OUTP1:STAN HD1080_50P", "OUTP1:ZONE:KTSQ -2499.9"}, "OUTP1:ZONE:KTSQ?",
                  "-2499.9", nullptr},
                 {"KT2 at 25 frames", {"OUTP1:STAN HD1080_50I", "OUTP1:MOD MD_1080_HD", "OUTP1:ZONE:KTSQ -2499.9"},
                  "OUTP1:ZONE:KTSQ?", "0.000000", kRange},
                 {"an H sweep's top frequency", {"OUTP1:STAN HD1080_50P", "OUTP1:SYNT:SIGN ZP_HSWEEP",
                                                 "OUTP1:ZONE:FREQ 437.3"},
                  "OUTP1:ZONE:FREQ?", "437.3", nullptr},
                 {"beyond it", {"OUTP1:STAN HD1080_50P", "OUTP1:SYNT:SIGN ZP_HSWEEP", "OUTP1:ZONE:FREQ 437.5"},
                  "OUTP1:ZONE:FREQ?", "0.000000", kRange},
                 {"a circle's top frequency is KY's", {"OUTP1:STAN HD1080_50P", "OUTP1:SYNT:SIGN ZP_CIRCLE",
                                                       "OUTP1:ZONE:FREQ 437.3"},
                  "OUTP1:ZONE:FREQ?", "437.3", nullptr},
                 {"and no more", {"OUTP1:STAN HD1080_50P", "OUTP1:SYNT:SIGN ZP_CIRCLE", "OUTP1:ZONE:FREQ 540"},
                  "OUTP1:ZONE:FREQ?", "0.000000", kRange},
                 {"the phase within half a cycle", {"OUTP1:ZONE:K 0.49999"}, "OUTP1:ZONE:K?", "0.000000", kRange},
                 {"the amplitude", {"OUTP1:ZONE:AMPL 798.5"}, "OUTP1:ZONE:AMPL?", "700.000000", kRange},
                 {"a text where a coefficient is due", {"OUTP1:ZONE:KY x"}, "OUTP1:ZONE:KY?", "0.000000", kDataType},
                 {"payload chunks build one packet",
                  {"OUTP1:ANC:UDW:CLEA", "OUTP1:ANC:UDW:PAYL 1,\"1,2,\"", "OUTP1:ANC:UDW:PAYL 0,\"3,\""},
                  "OUTP1:ANC:UDW:PAYL?", "\"1,2,3,\"", nullptr},
                 {"a chunk after the last starts a new packet",
                  {"OUTP1:ANC:UDW:CLEA", "OUTP1:ANC:UDW:PAYL 0,\"1,2,\"", "OUTP1:ANC:UDW:PAYL 0,\"3,\""},
                  "OUTP1:ANC:UDW:PAYL?", "\"3,\"", nullptr},
                 {"more follows is 0 or 1", {"OUTP1:ANC:UDW:PAYL 2,\"1,\""}, "OUTP1:ANC:UDW:PAYL?",
                  "\"10,20,30,40,\"", kIllegal},
                 {"and a number", {"OUTP1:ANC:UDW:PAYL x,\"1,\""}, "OUTP1:ANC:UDW:PAYL?", "\"10,20,30,40,\"",
                  kDataType},
                 {"ANC lines are numbers", {"OUTP1:ANC:LIN 9,x"}, "OUTP1:ANC:LIN?", "9,9", kDataType},
             });
}

// Two settings share one answer: choosing a projector pattern makes SYNT:SIGN? say PROJECTOR, and
// choosing a test signal afterwards takes over again. The word can be read but not sent.
TEST(Modules, Ykuz9ReportsTheProjectorPatternAndTakesNumbersOnly)
{
    // The link B offset comes back with the digits it was sent with, so -0.13468 is not rounded,
    // and a refused offset leaves the default spelt 0.0. The gradient's limit depends on the
    // format: 2500 is accepted with TK1080_24P, while TK1556_14SF refuses it and keeps 16.
    RunCases("127.0.37.7", "YKUZ9",
             {
                 {"a projector pattern", {"OUTP1:SYNT:CINE:COL PROJ", "OUTP1:SYNT:CINE:PROJ 5"}, "OUTP1:SYNT:SIGN?",
                  "PROJECTOR", nullptr},
                 {"a test signal after it", {"OUTP1:SYNT:CINE:PROJ 5", "OUTP1:SYNT:SIGN COLBAR_75P"},
                  "OUTP1:SYNT:SIGN?", "COLBAR_75P", nullptr},
                 {"the projector is no test signal", {"OUTP1:SYNT:SIGN PROJECTOR"}, "OUTP1:SYNT:SIGN?", "COLBAR_100P",
                  kIllegal},
                 {"link B offset as spelt", {"SENS1:CORR:MDEL:HOR -0.13468"}, "SENS1:CORR:MDEL:HOR?", "-0.13468",
                  nullptr},
                 {"a text where the offset is due", {"SENS1:CORR:MDEL:HOR abc"}, "SENS1:CORR:MDEL:HOR?", "0.0",
                  kDataType},
                 {"beyond 15 samples", {"SENS1:CORR:MDEL:HOR 0.3"}, "SENS1:CORR:MDEL:HOR?", "0.0", kRange},
                 {"the 1556 formats' vertical gradient",
                  {"OUTP1:STAN TK1556_14SF", "OUTP1:SYNT:CINE:GRAD:VERT 2500"}, "OUTP1:SYNT:CINE:GRAD:VERT?", "16",
                  kRange},
                 {"the 1080 formats'", {"OUTP1:STAN TK1080_24P", "OUTP1:SYNT:CINE:GRAD:VERT 2500"},
                  "OUTP1:SYNT:CINE:GRAD:VERT?", "2500", nullptr},
             });
}

// The choice of reference limits the choice of time source. A new reference that does not offer
// the source held switches it to INT without an error, while asking directly for a source not
// offered is refused and queues one.
TEST(Modules, Nav9TakesTheTimeOfDayFromWhatItsReferenceOffers)
{
    // VIT and LTC are first chosen under PBUR, which offers both; under the power-on reference VIT
    // is refused, as the last case shows. LTC then survives the change to HDSY because that
    // reference offers it too.
    RunCases("127.0.37.9", "NAV9",
             {
                 {"power on", {}, "SOUR:TIMES:TOD:SOUR?", "GPS", nullptr},
                 {"a burst offers no GPS time", {"INP:SOUR NBUR"}, "SOUR:TIMES:TOD:SOUR?", "INT", nullptr},
                 {"nor the internal reference VITC", {"INP:SOUR PBUR", "SOUR:TIMES:TOD:SOUR VIT", "INP:SOUR INT"},
                  "SOUR:TIMES:TOD:SOUR?", "INT", nullptr},
                 {"LTC stays from a burst to HD sync",
                  {"INP:SOUR PBUR", "SOUR:TIMES:TOD:SOUR LTC", "INP:SOUR HDSY"}, "SOUR:TIMES:TOD:SOUR?", "LTC",
                  nullptr},
                 {"GPS offers no VITC", {"SOUR:TIMES:TOD:SOUR VIT"}, "SOUR:TIMES:TOD:SOUR?", "GPS", kIllegal},
             });
}

// An FTP client that never logs in is closed once the login time is up, so idle clients do not
// hold the connection limit; a client that logged in stays.
TEST(Modules, FtpClosesAClientThatNeverLogsIn)
{
    rk950sim::Config cfg = ConfigAt("127.0.37.8");
    // Short enough to keep the test quick, yet the logged-in client must get through its own
    // greeting, USER and PASS within it.
    cfg.ftpLoginTimeout = std::chrono::milliseconds(300);
    // The two clients below fill both places, so the third connection succeeds only if the idle
    // one's place was given back.
    cfg.maxConnections = 2;
    rk950sim::Instrument inst(cfg);
    ASSERT_TRUE(inst.Start()) << inst.StartError();
    Client idle("127.0.37.8", FtpPort()), user("127.0.37.8", FtpPort());
    // A missing line becomes an empty string and fails the comparison instead of throwing. The
    // space after the code is compared too: in FTP it marks the last line of a reply, where a '-'
    // would announce more lines.
    ASSERT_EQ(idle.ReadLine().value_or("").substr(0, 4), "220 ");
    ASSERT_EQ(user.ReadLine().value_or("").substr(0, 4), "220 ");
    // The idle client gives a user name and stops there: a name without a password does not count
    // as a login and does not save it from the time limit.
    EXPECT_EQ(idle.Query("USER nerval").substr(0, 4), "331 ");
    EXPECT_EQ(user.Query("USER nerval").substr(0, 4), "331 ");
    EXPECT_EQ(user.Query("PASS brenlaq48").substr(0, 4), "230 ");
    // The server sends this 421 unasked when the time is up. The wait of 2000 ms is far longer
    // than the 300 ms limit, to allow for a slow machine.
    EXPECT_EQ(idle.ReadLine(2000ms).value_or("").substr(0, 4), "421 ");
    // The notice alone is not enough; the connection has to end as well for its place to become
    // free.
    EXPECT_TRUE(idle.ClosedByPeer());
    // The place it held takes a new client; the logged-in one is still served.
    Client next("127.0.37.8", FtpPort());
    EXPECT_EQ(next.ReadLine().value_or("").substr(0, 4), "220 ");
    // Longer than the login limit, so if the limit also counted for a logged-in client, it would
    // have been closed before the NOOP.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(user.Query("NOOP").substr(0, 4), "200 ");
}

// Presets: a stored preset snapshots every board's settings into the preset files, a recall
// restores them; names, rename, delete and the fixed presets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_client.h"

using namespace simtest;
namespace fs = std::filesystem;

namespace {

// Adds a small module with two settings whose values the tests can tell apart. It is built as a
// struct and not from text, and it is registered once per process however many tests ask.
void RegisterPresetModule()
{
    static bool done = [] {
        rk950sim::ModuleTable t;
        t.name = "PRS9";
        // A header, its default, then its lowest and highest value. No print format is given, and
        // the level reads back as "-40", not "-40.0".
        t.params = {{"OUTP:LEV", "-18", -60, 0}, {"SENS1:CORR:MDEL:VERT", "0"}};
        rk950sim::RegisterModuleTable(t);
        return true;
    }();
    (void)done;
}

// Registers the module before naming it, since an instrument does not start with a module it has
// no table for. The slots chosen here, 1 and 2, reappear in the preset file names.
rk950sim::Config PresetConfig(const std::string& address)
{
    RegisterPresetModule();
    rk950sim::Config c = ConfigAt(address);
    c.ftp = false;
    c.modules = {{"KU9", 1, "", ""}, {"PRS9", 2, "", ""}};
    return c;
}

// The reply to "*OPC?;:SYST:ERR?". Asking *OPC? first makes sure the store or recall has finished
// before the queue, the files or the settings are looked at.
const char* const kOk = "1;0,\"No error\"";

}  // namespace

TEST(Presets, StoreAndRecallRestoreEveryBoard)
{
    rk950sim::Instrument inst(PresetConfig("127.0.2.20"));
    ASSERT_TRUE(inst.Start());
    Client c("127.0.2.20", 5000);
    // Sent before PRS9 is selected, so it reaches the CPU, slot 0. Further down the CPU is
    // selected again before its contrast is changed.
    ASSERT_TRUE(c.SendLine("DISP:CONT 11"));
    ASSERT_TRUE(c.SendLine("INST:SEL \"PRS9:2\";:OUTP:LEV -40;:SENS1:CORR:MDEL:VERT 7"));
    ASSERT_TRUE(c.SendLine("MMEM:STOR:PRES \"PRESET 5\""));
    Converse(c, {{"*OPC?;:SYST:ERR?", kOk}});
    // One file per board, in the folder of its module: the slot follows MSTATE, except for the
    // CPU, and the preset's number is the extension, so preset 5 gives P05.
    for (const char* f : {"CPU/PRESET/MSTATE.P05", "KU9/PRESET/MSTATE1.P05", "PRS9/PRESET/MSTATE2.P05"})
        EXPECT_TRUE(fs::is_regular_file(inst.StoreDir() / f)) << f;

    // All three settings are moved away from the stored values; otherwise a recall that did
    // nothing would pass.
    ASSERT_TRUE(c.SendLine("OUTP:LEV -10;:SENS1:CORR:MDEL:VERT 1;:INST:SEL \"CPU:0\";:DISP:CONT 30"));
    ASSERT_TRUE(c.SendLine("MMEM:LOAD:PRES \"PRESET 5\""));
    Converse(c, {{"*OPC?;:SYST:ERR?", kOk}, {"MMEM:PRES:CAT? 5", "\"PRESET 5\""}});
    EXPECT_EQ(inst.State(0, "DISP:CONT"), "11");
    EXPECT_EQ(inst.State(2, "OUTP:LEV"), "-40");
    EXPECT_EQ(inst.State(2, "SENS1:CORR:MDEL:VERT"), "7");

    // The preset files are the presets: a file written back (as a restore does) is what the
    // next recall loads, settings it does not name returning to their defaults.
    std::string file = "OUTP:LEV -55\n";
    // A block of known length: "#2" says that two digits of length follow, here 13 for "OUTP:LEV
    // -55" and its line end. The text must therefore stay between 10 and 99 bytes.
    ASSERT_TRUE(c.Send("mmem:data \"/F0:/PRS9/PRESET/MSTATE2.P05\",#2" + std::to_string(file.size()) + file + "\r\n"));
    ASSERT_TRUE(c.SendLine("MMEM:LOAD:PRES \"PRESET 5\""));
    Converse(c, {{"*OPC?;:SYST:ERR?", kOk}});
    EXPECT_EQ(inst.State(2, "OUTP:LEV"), "-55");
    EXPECT_EQ(inst.State(2, "SENS1:CORR:MDEL:VERT"), "0");

    // A CPU preset file brings its preset's name along.
    file = "*NAME \"FROM BACKUP\"\nDISP:CONT 5\n";
    ASSERT_TRUE(c.Send("mmem:data \"/F0:/CPU/PRESET/MSTATE.P06\",#2" + std::to_string(file.size()) + file + "\r\n"));
    // The recall goes by name, so it works only if the *NAME line of the file just written was
    // taken over for preset 6.
    ASSERT_TRUE(c.SendLine("MMEM:LOAD:PRES \"FROM BACKUP\""));
    Converse(c, {{"*OPC?;:SYST:ERR?", kOk}, {"MMEM:PRES:CAT? 6", "\"FROM BACKUP\""}});
    EXPECT_EQ(inst.State(0, "DISP:CONT"), "5");
    EXPECT_EQ(inst.State(2, "OUTP:LEV"), "-55");  // no file of its own: the module keeps its settings
}

TEST(Presets, CatalogueRenameAndDelete)
{
    fs::path dir = fs::temp_directory_path() / "rk950sim-presets-127.0.2.21";
    // Clears what an interrupted run may have left, as the test expects the catalogue of a new
    // store.
    fs::remove_all(dir);
    rk950sim::Config cfg = PresetConfig("127.0.2.21");
    // A fixed folder lets the second instrument below open the same store.
    cfg.storeDir = dir;
    {
        rk950sim::Instrument inst(cfg);
        ASSERT_TRUE(inst.Start());
        Client c("127.0.2.21", 5000);
        // CAT? answers a name for an empty place too, such as "PRESET 4", while CAT:ALL? lists
        // stored presets alone, so 4 to 14 are absent.
        Converse(c, {
                        {"MMEM:PRES:CAT? 1", "\"SDI BARS 625\""},
                        {"MMEM:PRES:CAT? 4", "\"PRESET 4\""},
                        {"MMEM:PRES:CAT? 13", "\"PRESET 13\""},
                        {"MMEM:PRES:CAT? 14", "\"User Default\""},
                        {"MMEM:PRES:CAT:ALL?",
                         "0,\"Power On Default\",1,\"SDI BARS 625\",2,\"HD RAMP 1080I\",3,\"AUDIO 1KHZ\""},
                    });
        // Rename as the editor does it: rename, then store under the new name.
        ASSERT_TRUE(c.SendLine("MMEM:PRES:REN 2,\"MY SETUP\""));
        ASSERT_TRUE(c.SendLine("MMEM:STOR:PRES \"MY SETUP\""));
        // The ';' at the end leaves an empty command, which queues no error.
        ASSERT_TRUE(c.SendLine("MMEM:PRES:DEL 3;"));
        Converse(c, {
                        {"*OPC?;:SYST:ERR?", kOk},
                        {"MMEM:PRES:CAT? 2", "\"MY SETUP\""},
                        {"MMEM:PRES:CAT? 3", "\"AUDIO 1KHZ\""},  // a deleted preset keeps its name
                        {"MMEM:PRES:CAT:ALL?", "0,\"Power On Default\",1,\"SDI BARS 625\",2,\"MY SETUP\""},
                        {"MMEM:LOAD:PRES \"AUDIO 1KHZ\";:SYST:ERR?", "-256,\"File name not found\""},
                        {"MMEM:PRES:DEL 3;:SYST:ERR?", "-256,\"File name not found\""},
                        {"MMEM:PRES:CAT? 15;:SYST:ERR?", ";-222,\"Data out of range\""},
                        {"MMEM:PRES:REN 1,\"  \";:SYST:ERR?", "-224,\"Illegal parameter value\""},
                        {"MMEM:PRES:CAT? 1", "\"SDI BARS 625\""},
                    });
        EXPECT_FALSE(fs::exists(dir / "KU9/PRESET/MSTATE1.P03"));
        EXPECT_EQ(inst.PresetName(2), "MY SETUP");
        // Unlike CAT? 3, which still answers the old name, PresetName gives nothing for a preset
        // that holds no settings.
        EXPECT_EQ(inst.PresetName(3), std::nullopt);
    }
    // Names live in the store, so they outlast the instance.
    rk950sim::Instrument again(cfg);
    ASSERT_TRUE(again.Start());
    Client c("127.0.2.21", 5000);
    EXPECT_EQ(c.Query("MMEM:PRES:CAT? 2"), "\"MY SETUP\"");
    // Stopped before its store folder is removed from under it.
    again.Stop();
    fs::remove_all(dir);
}

TEST(Presets, FixedPresets)
{
    rk950sim::Instrument inst(PresetConfig("127.0.2.22"));
    ASSERT_TRUE(inst.Start());
    Client c("127.0.2.22", 5000);
    // The contrast is changed again after the store, so the recall has to bring back 12.
    ASSERT_TRUE(c.SendLine("DISP:CONT 12;:MMEM:STOR:PRES \"Power On Default\";:DISP:CONT 30"));
    ASSERT_TRUE(c.SendLine("MMEM:LOAD:PRES \"Power On Default\""));
    Converse(c, {{"*OPC?;:SYST:ERR?", kOk}, {"DISP:CONT?", "12"}});
    ASSERT_TRUE(c.SendLine("MMEM:LOAD:PRES \"Factory Default\""));
    // "Factory Default" brings the contrast to 20 and cannot be stored over. "User Default" is
    // empty until stored, so its recall fails first and the store then succeeds.
    Converse(c, {
                    {"*OPC?;:SYST:ERR?", kOk},
                    {"DISP:CONT?", "20"},
                    {"MMEM:LOAD:PRES \"User Default\";:SYST:ERR?", "-256,\"File name not found\""},
                    {"MMEM:STOR:PRES \"Factory Default\";:SYST:ERR?", "-221,\"Settings conflict\""},
                    {"MMEM:LOAD:PRES \"NO SUCH\";:SYST:ERR?", "-256,\"File name not found\""},
                    {"MMEM:STOR:PRES \"User Default\";:SYST:ERR?", "0,\"No error\""},
                });
    std::string all = c.Query("MMEM:PRES:CAT:ALL?");
    const std::string tail = ",14,\"User Default\"";
    // The size is compared first because the subtraction is unsigned and would wrap round on a
    // reply shorter than the tail.
    EXPECT_TRUE(all.size() > tail.size() && all.compare(all.size() - tail.size(), tail.size(), tail) == 0) << all;
}

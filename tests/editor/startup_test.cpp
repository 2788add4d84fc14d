// Start-up: address dialog, firmware check, module and preset catalogues, menus, and every way
// the start-up can fail.
#include "editor_fixture.h"

using rk950sim::Match;

namespace {

// Runs the whole start-up of the editor against a simulated instrument and checks the lines sent,
// the dialogs and boxes shown, the stored address and the resulting menus. Simulator replies,
// modal handlers and expected boxes have to be set up first, because the start-up runs to its end
// or its failure inside the one call that starts the application. Tests that act in the address
// dialog themselves call drv.StartApp with their own handler, and the others go through
// StartEditor. Tests that loop over cases end each round with EndEditor and inst.reset(), so the
// next round begins with a new simulator and an empty log.
std::vector<std::string> StartupLines()
{
    std::vector<std::string> lines = {"*OPT?", "*CLS;:INST:CAT?"};
    for (int n = 1; n <= 13; ++n) lines.push_back("MMEM:PRES:CAT? " + std::to_string(n));
    lines.push_back("MMEM:PRES:CAT:ALL?");
    return lines;
}

}  // namespace

// The complete good path. The test passes no configuration of its own, so the version, modules and
// slots expected below have to agree with the fixture's default instrument.
TEST_F(EditorTest, StartupAsksInOrderAndFillsTheMenus)
{
    StartInstrument();
    // Each opening of the dialog appends to this string, so comparing it with a single
    // "dialog(0);" proves both that the log was still empty and that the dialog opened just once.
    std::string trace;
    drv.OnModal(IDD_IPADDRESS, [&](CDialog& dlg) {
        // Nothing is sent before the address is confirmed.
        trace += "dialog(" + std::to_string(inst->Log().size()) + ");";
        drv.Click(&dlg, IDOK);
    });
    ASSERT_TRUE(drv.StartApp(theApp));
    started = true;
    EXPECT_EQ(trace, "dialog(0);");
    // The whole log is compared, so an additional, missing or reordered query fails too. A good
    // start-up sends 2 + 13 + 1 = 16 lines.
    EXPECT_EQ(inst->Log(), StartupLines());
    EXPECT_EQ(Setting("TargetHost"), address);

    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0).str(), "Ready");
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title.str(), "Mirvane");
    EXPECT_DOUBLE_EQ(frame->m_firmwareVersion, 1.6);
    EXPECT_TRUE(g_nav9NewHardware);
    // Slots count from 1 but menu positions from 0, so slot 3 is the popup at position 2 below.
    EXPECT_EQ(g_nav9Slot, 3);

    // Slots in order; the NAV9 slot is the sub-menu with its four windows.
    CMenu* open = OpenModulePopup();
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->GetMenuItemCount(), 4u);
    EXPECT_EQ(ItemText(open, 0), "1 : KU9");
    EXPECT_EQ(ItemText(open, 1), "2 : YJQB9");
    EXPECT_EQ(ItemText(open, 2), "3 : NAV9");
    EXPECT_EQ(ItemText(open, 3), "4 : ---");
    // Position 2 is left out here and in the enabled checks below: an item that opens a sub-menu
    // has no command ID of its own.
    EXPECT_EQ(open->GetMenuItemID(0), UINT(ID_OPEN_SLOT1));
    EXPECT_EQ(open->GetMenuItemID(1), UINT(ID_OPEN_SLOT1 + 1));
    EXPECT_EQ(open->GetMenuItemID(3), UINT(ID_OPEN_SLOT1 + 3));
    CMenu* nav9 = open->GetSubMenu(2);
    ASSERT_NE(nav9, nullptr);
    EXPECT_EQ(ItemText(nav9, 0), "Status");
    EXPECT_EQ(ItemText(nav9, 3), "GPI");

    EXPECT_TRUE(drv.IsCommandEnabled(ID_OPEN_SLOT1));
    EXPECT_TRUE(drv.IsCommandEnabled(ID_OPEN_SLOT1 + 1));
    EXPECT_FALSE(drv.IsCommandEnabled(ID_OPEN_SLOT1 + 3));
    EXPECT_TRUE(drv.IsCommandEnabled(ID_OPEN_NAV9_SETUP));

    // Prompts: module-dependent for a module, the string table's for an empty slot.
    drv.HoverMenuItem(ID_OPEN_SLOT1);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0).str(), "Loads and edits KU9 parameters.");
    drv.HoverMenuItem(ID_OPEN_SLOT1 + 1);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0).str(), "Loads and edits YJQB9 parameters.");
    drv.HoverMenuItem(ID_OPEN_SLOT1 + 3);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0).str(), "No module.");
    drv.HoverMenuItem(ID_RECALL_FACTORY_DEFAULT);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0).str(), "Recalls `Factory Default'.");
    // Closing the menu has to bring back the idle text, or the last item's prompt would stay in
    // the status bar.
    drv.CloseMenu();
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0).str(), "Ready");

    // The preset menus carry the instrument's names.
    for (int n = 1; n <= 13; ++n) {
        // A preset the instrument lacks is shown by number, so a missing preset 5 reads "PRESET
        // 5". The command IDs of each menu are consecutive, which puts preset 13 at the first ID +
        // 12.
        const std::string name = inst->PresetName(n).value_or("PRESET " + std::to_string(n));
        EXPECT_EQ(drv.MenuText(ID_RECALL_PRESET_FIRST + n - 1).str(), name) << n;
        EXPECT_EQ(drv.MenuText(ID_SAVE_PRESET_FIRST + n - 1).str(), name) << n;
        EXPECT_EQ(drv.MenuText(ID_RENAME_PRESET_FIRST + n - 1).str(), name) << n;
        EXPECT_EQ(drv.MenuText(ID_DELETE_PRESET_FIRST + n - 1).str(), name) << n;
        // The table counts from 0, so preset n is entry n - 1. Its flag has to follow the
        // instrument even where the menu shows a substitute name.
        EXPECT_EQ(g_presetTable[n - 1].exists, inst->PresetName(n).has_value() ? TRUE : FALSE) << n;
    }
    EXPECT_EQ(drv.MenuText(ID_RECALL_POWER_ON_DEFAULT).str(), "Power On Default");
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(EditorTest, AddressDialogShowsTheStoredAddressAndTakesWhatWasTyped)
{
    StartInstrument();
    StoreSetting("TargetHost", "10.1.2.300");  // each field keeps its low 8 bits
    std::string shown;
    drv.OnModal(IDD_IPADDRESS, [&](CDialog& dlg) {
        auto* ip = dynamic_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_IPADDRESS));
        // An ASSERT in a handler leaves only the handler, not the test.
        ASSERT_NE(ip, nullptr);
        BYTE f[4];
        ip->GetAddress(f[0], f[1], f[2], f[3]);
        // BYTE is a character type; std::to_string promotes it to int and gives digits, where
        // streaming it would give a character.
        shown =
            std::to_string(f[0]) + "." + std::to_string(f[1]) + "." + std::to_string(f[2]) + "." + std::to_string(f[3]);
        // Without this the typed address would be entered over the stored one still in the fields.
        ip->ClearAddress();
        drv.Type(ip, address.c_str());
        drv.Click(&dlg, IDOK);
    });
    started = true;
    ASSERT_TRUE(drv.StartApp(theApp));
    // 300 is 256 + 44, so its low 8 bits are 44.
    EXPECT_EQ(shown, "10.1.2.44");
    // Written as soon as the dialog is confirmed, before anything is sent.
    EXPECT_EQ(Setting("TargetHost"), address);
    // The simulator was reached, so the typed address was used for the connection and not the
    // stored one.
    EXPECT_EQ(inst->ConnectionCount(), 1);
}

TEST_F(EditorTest, ABlankAddressFieldIsStoredAsZero)
{
    StartInstrument();
    // The keystrokes below spell out 127 and 4, so they reach the simulator only while the
    // fixture's address lies in 127.0.4.x. Searching backwards from position 0 makes this a test
    // for the prefix.
    ASSERT_EQ(address.rfind("127.0.4.", 0), 0u);
    const std::string host = address.substr(address.rfind('.') + 1);
    int filled = -1;
    drv.OnModal(IDD_IPADDRESS, [&](CDialog& dlg) {
        auto* ip = dynamic_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_IPADDRESS));
        ASSERT_NE(ip, nullptr);
        ip->ClearAddress();
        drv.Type(ip, "127.");  // the second field is passed over and stays blank
        // The typed dot has already moved on to the second field; this key leaves it without
        // entering a digit.
        drv.PressKey(VK_RIGHT);
        drv.TypeKeys(("4." + host).c_str());
        BYTE f[4];
        // GetAddress returns how many fields are not blank, 3 here, and gives 0 for the blank one.
        // That 0 completes 127.0.4.x, which is why the connection succeeds.
        filled = ip->GetAddress(f[0], f[1], f[2], f[3]);
        drv.Click(&dlg, IDOK);
    });
    started = true;
    ASSERT_TRUE(drv.StartApp(theApp));
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(Setting("TargetHost"), "127.0.4." + host);
    EXPECT_EQ(inst->ConnectionCount(), 1);
}

// No simulator is started, since cancelling ends the start-up before anything would be connected.
TEST_F(EditorTest, CancelledAddressDialogEndsWithoutBoxAndStillWritesTheAddress)
{
    StoreSetting("TargetHost", "127.0.4.250");
    drv.OnModal(IDD_IPADDRESS, [&](CDialog& dlg) { drv.Click(&dlg, IDCANCEL); });
    started = true;
    EXPECT_FALSE(drv.StartApp(theApp));
    EXPECT_TRUE(drv.MainWindowGone(theApp));
    EXPECT_TRUE(drv.Boxes().empty());
    StoreSetting("TargetHost", nullptr);  // removed: only the exit can bring it back
    EndEditor();
    EXPECT_EQ(Setting("TargetHost"), "127.0.4.250");
}

// The test stores no address, so the dialog has to offer its default. Cancelling keeps the editor
// from connecting to it.
TEST_F(EditorTest, FirstRunOffersTheLocalSimulatorAddress)
{
    std::string shown;
    drv.OnModal(IDD_IPADDRESS, [&](CDialog& dlg) {
        BYTE f[4];
        dynamic_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_IPADDRESS))->GetAddress(f[0], f[1], f[2], f[3]);
        shown =
            std::to_string(f[0]) + "." + std::to_string(f[1]) + "." + std::to_string(f[2]) + "." + std::to_string(f[3]);
        drv.Click(&dlg, IDCANCEL);
    });
    started = true;
    EXPECT_FALSE(drv.StartApp(theApp));
    EXPECT_EQ(shown, "127.0.0.1");
}

TEST_F(EditorTest, RefusedConnectionEndsTheProgram)
{
    const std::string unused = UnusedAddress();
    StoreSetting("TargetHost", unused.c_str());
    drv.ExpectBox(("Cannot connect to \"" + unused + "\"").c_str(), IDOK, MB_ICONERROR);
    EXPECT_FALSE(StartEditor());
    EXPECT_TRUE(drv.MainWindowGone(theApp));
    // Nothing pending means the expected box did appear; the size check below then rules out a
    // second one.
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    ASSERT_EQ(drv.Boxes().size(), 1u);
    EXPECT_EQ(drv.Boxes()[0].request.caption.str(), "RK9 Setup");
}

TEST_F(EditorTest, FirmwareBelowOnePointFourIsRefused)
{
    struct Case {
        const char* version;
        bool runs;
    };
    // The limit itself is accepted. 1.39 is refused because versions compare as decimal numbers;
    // compared part by part, 39 would be above 4.
    for (const Case& c : {Case{"1.39", false}, Case{"1.4", true}}) {
        SCOPED_TRACE(c.version);
        rk950sim::Config cfg = BaseConfig();
        cfg.cpuSw = c.version;
        StartInstrument(cfg);
        if (!c.runs)
            drv.ExpectBox((std::string("Firmware version of RK950 is ") + c.version +
                           "\n\nThis software requires [1.4] or later version.")
                              .c_str(),
                          IDOK, MB_ICONERROR);
        EXPECT_EQ(StartEditor(), c.runs ? TRUE : FALSE);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EndEditor();
        inst.reset();
    }
}

TEST_F(EditorTest, UnansweredQueryTimesOutWithBothBoxesAndEndsTheProgram)
{
    StartInstrument();
    inst->Withhold(Match::Line("*OPT?"));
    drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
    drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
    EXPECT_FALSE(StartEditor());
    EXPECT_TRUE(drv.MainWindowGone(theApp));
    // ASSERT, because the next line indexes the list.
    ASSERT_EQ(drv.Boxes().size(), 2u);
    EXPECT_EQ(drv.Boxes()[0].request.iconNamed, 0u);  // the time-out names no icon
    // The query did arrive and only its answer was held back. Nothing may follow it once the link
    // has failed.
    EXPECT_EQ(inst->Log(), std::vector<std::string>{"*OPT?"});
}

TEST_F(EditorTest, MalformedModuleCatalogueEndsTheProgram)
{
    // An entry without its ':', last or before a trailing ','.
    for (const char* reply : {"\"CPU:0\",\"KU9\"", "\"CPU:0\",\"KU9:1\",\"SKN9\","}) {
        SCOPED_TRACE(reply);
        StartInstrument();
        // The status clear and the catalogue query travel as one line, so the rule has to match
        // both together.
        inst->ScriptReply(Match::Line("*CLS;:INST:CAT?"), reply);
        drv.ExpectBox("Could not read configuration correctly!\n\nCan not continue.", IDOK, MB_ICONERROR);
        EXPECT_FALSE(StartEditor());
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EndEditor();
        inst.reset();
    }
}

// Catalogues the editor still starts on: an entry missing its last quote or followed by a
// trailing ',', and one that lists only the CPU board (every module item then stays disabled).
TEST_F(EditorTest, CataloguesThatStillStartTheEditor)
{
    struct Row {
        const char* reply;
        std::vector<std::string> items;  // the "Open Module" items in slot order
        const char* enabled;             // per slot: 'E' enabled, '-' disabled, 'N' the NAV9 popup
        int nav9Slot;
    };
    const Row rows[] = {
        {"\"CPU:0\",\"KU9:1\",\"NAV9:3", {"1 : KU9", "2 : ---", "3 : NAV9", "4 : ---"}, "E-N-", 3},
        {"\"CPU:0\",\"KU9:1\",\"NAV9:3\",", {"1 : KU9", "2 : ---", "3 : NAV9", "4 : ---"}, "E-N-", 3},
        {"\"CPU:0\"", {"1 : ---", "2 : ---", "3 : ---", "4 : ---"}, "----", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply);
        StartInstrument();
        inst->ScriptReply(Match::Line("*CLS;:INST:CAT?"), row.reply);
        ASSERT_TRUE(StartEditor());
        CMenu* open = OpenModulePopup();
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(open->GetMenuItemCount(), 4u);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(ItemText(open, p), row.items[p]);
            EXPECT_EQ(Frame()->m_slotLabel[p].str(), row.items[p]);
            // A popup has no enabled state to ask for through a command ID, so its presence is
            // checked instead.
            if (row.enabled[p] == 'N') {
                EXPECT_NE(open->GetSubMenu(p), nullptr);
                continue;
            }
            EXPECT_EQ(drv.IsCommandEnabled(ID_OPEN_SLOT1 + p) ? 'E' : '-', row.enabled[p]) << p + 1;
        }
        // g_nav9Slot is global and the row before leaves it at 3, so the 0 of the last row also
        // shows that an old value does not survive into a new start-up.
        EXPECT_EQ(g_nav9Slot, row.nav9Slot);
        EXPECT_TRUE(drv.Boxes().empty());
        EndEditor();
        inst.reset();
    }
}

TEST_F(EditorTest, FailedPresetCatalogueShowsTheInstrumentError)
{
    StartInstrument();
    // A reply without quotes holds no name. The editor then asks for the instrument's error and
    // puts that text into the box.
    inst->ScriptReply(Match::Line("MMEM:PRES:CAT? 4"), "no quotes");
    inst->ScriptReply(Match::Line("SYST:ERR?"), "-200,\"Execution error\"");
    drv.ExpectBox("-200,\"Execution error\"\n\nCan not continue.", IDOK, MB_ICONERROR);
    EXPECT_FALSE(StartEditor());

    // A new simulator drops the scripted replies above, so the single catalogues succeed and the
    // start-up gets as far as the ALL query.
    EndEditor();
    inst.reset();
    StartInstrument();
    inst->ScriptReply(Match::Line("MMEM:PRES:CAT:ALL?"), "1,2,3");
    drv.ExpectBox("Could not read preset file names correctly!\n\nCan not continue.", IDOK, MB_ICONERROR);
    EXPECT_FALSE(StartEditor());
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

TEST_F(EditorTest, SocketLayerThatDoesNotStartEndsTheProgramAndKeepsTheAddress)
{
    // theApp is shared by all tests of the process. With the host emptied, an exit that wrote it
    // back without having read the setting would store an empty address, and the last check would
    // fail.
    theApp.m_targetHost.Empty();  // as in a fresh process
    StoreSetting("TargetHost", "127.0.4.251");
    SetSocketInitFailsForTest(true);
    drv.ExpectBox("Windows sockets initialization failed.", IDOK, MB_ICONERROR);
    started = true;
    EXPECT_FALSE(drv.StartApp(theApp));
    // The switch outlives the test, so it is put back as soon as the start-up has returned.
    SetSocketInitFailsForTest(false);
    // The socket layer fails before a main window is created, so there is no window to be closed
    // afterwards.
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(drv.ModalLog().empty());  // no address dialog
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EndEditor();
    EXPECT_EQ(Setting("TargetHost"), "127.0.4.251");
}

TEST_F(EditorTest, AboutBoxOpensFromTheHelpMenu)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    std::string caption;
    drv.OnModal(IDD_ABOUTBOX, [&](CDialog& dlg) {
        CString text;
        dlg.GetWindowText(text);
        caption = text.str();
        drv.Click(&dlg, IDOK);
    });
    drv.Command(ID_APP_ABOUT);
    EXPECT_EQ(caption, "About Mirvane");
    // The log keeps the order of opening; the address dialog is the one StartEditor went through.
    EXPECT_EQ(drv.ModalLog(), (std::vector<UINT>{IDD_IPADDRESS, IDD_ABOUTBOX}));
}

// A module list that cannot be used ends the start-up with its box, whether its reply is lost
// (after the link's own boxes) or comes empty: an empty list is no instrument without modules,
// which always lists its CPU board.
class UnusableModuleListTest : public EditorTest {
protected:
    // googletest constructs the fixture before it calls SetUp, so the address range is in place by
    // then.
    UnusableModuleListTest()
    {
        subnet = "127.0.52.";
        hostFirst = 128;
        hostLast = 254;
    }
};

TEST_F(UnusableModuleListTest, EndsTheProgram)
{
    struct Box {
        std::string text;
        UINT icon;
    };
    struct Row {
        const char* name;
        rk950sim::Rule::Action action;
        std::vector<Box> boxes;
    };
    const Box cannot = {"Could not read configuration correctly!\n\nCan not continue.", MB_ICONERROR};
    const Row rows[] = {
        {"lost",
         rk950sim::Rule::Action::Withhold,
         {{"Waited for 30 Seconds to receive response from RK950", CTestDriver::kDefaultIcon},
          {"Socket error.", MB_ICONERROR},
          cannot}},
        {"empty", rk950sim::Rule::Action::Reply, {cannot}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartInstrument();
        rk950sim::Rule rule;
        rule.match = Match::Line("*CLS;:INST:CAT?");
        rule.action = row.action;
        // One reply that is empty, which is not the same as having no reply.
        rule.replies = {""};
        inst->AddRule(rule);
        for (const Box& box : row.boxes) drv.ExpectBox(box.text.c_str(), IDOK, box.icon);
        // The driver's list grows over the rounds, so each round counts its own boxes: 3 for the
        // lost reply, then 4 - 3 = 1 for the empty one.
        const size_t boxesBefore = drv.Boxes().size();
        EXPECT_FALSE(StartEditor());
        EXPECT_TRUE(drv.MainWindowGone(theApp));
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(drv.Boxes().size() - boxesBefore, row.boxes.size());
        // The start-up stops at the module list, so no preset query may follow.
        EXPECT_EQ(inst->Log(), (std::vector<std::string>{"*OPT?", "*CLS;:INST:CAT?"}));
        EndEditor();
        inst.reset();
    }
}

// The fixture of every editor test: a started editor against its own simulated instrument,
// with settings in a temporary folder (EditorTest), and the module windows on top of it
// (ModuleWindowFixture<TDoc, TView>): open a slot, reach the form's and the pages' controls, type,
// pick, Apply and compare the lines the instrument received.
//
//   class XYZTest : public ModuleWindowFixture<CXYZDoc, CXYZView> {
//   protected:
//       XYZTest() : ModuleWindowFixture("XYZ", 2) { subnet = "127.0.31."; }   // module, slot
//   };
//   TEST_F(XYZTest, LevelIsSentByApply) {
//       StartInstrument(Modules({{"XYZ", 2, "", ""}}, {{2, "OUTP1:LEV", "-20"}}));
//       ASSERT_NE(Open(), nullptr);                       // the log holds the read
//       Retype(PageCtl(0, IDC_XYZ_LEVEL1), "-30");
//       Pick(Ctl(IDC_XYZ_MODE), "On");
//       EXPECT_EQ(Apply(), Framed({"OUTP1:LEV -30", "OUTP:MODE ON"}));
//   }
// Each test folder sets its own `subnet` (a loopback range of its own); the whole suite runs in
// parallel processes on the instrument's fixed ports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/shell/MainFrm.h"
#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/ModuleEditor.h"
#include "platform/profile.h"
#include "platform/socket.h"
#include "platform/test_driver.h"
#include "tests/support/box_icons.h"
#include "simulator/simulator.h"

// Public, so that a test's table of edits (lambdas taking the fixture) can drive it.
class EditorTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A configuration without FTP, on no address yet (StartInstrument picks one).
    static rk950sim::Config BaseConfig();
    // BaseConfig with these modules and these values in place of the defaults.
    static rk950sim::Config Modules(std::vector<rk950sim::ModuleInfo> modules,
                                    std::vector<rk950sim::StateValue> state = {});
    // Starts the instrument on a free address of <subnet>hostFirst .. <subnet>hostLast and
    // stores that address as the editor's "TargetHost".
    void StartInstrument(rk950sim::Config config = BaseConfig());
    // A free address with nothing listening on it (for the refused connection).
    std::string UnusedAddress();

    // Runs the editor's start-up; the address dialog is answered with OK.
    BOOL StartEditor();
    void EndEditor();

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }
    std::string Setting(const char* key) const;
    void StoreSetting(const char* key, const char* value);

    // Text of item `position` of a popup.
    static std::string ItemText(CMenu* popup, int position);
    // The "Open Module" popup of the main menu.
    CMenu* OpenModulePopup() const;

    // ---- the user at a window
    // Selects the whole text of an edit and types `text` over it (an empty text deletes it).
    void Retype(CWnd* edit, const char* text);
    // Selects the whole text of an edit and pastes `text` over it (one change).
    void PasteOver(CWnd* edit, const char* text);
    // Picks the list entry whose text is `text`.
    void Pick(CWnd* combo, const char* text);
    static std::vector<std::string> ComboTexts(CWnd* combo);
    static std::string Text(CWnd* wnd);
    std::string StatusText() const;
    // The instrument's log once every line sent so far has arrived: a query's reply proves it
    // (the query itself is left out).
    std::vector<std::string> SettledLog();
    // The wParams of `message` waiting in the main frame's queue (taken out of it): what a send
    // posted for the relays.
    std::vector<WPARAM> Posted(UINT message);
    // The next reply to `query` is lost: the link waits out its time and says so (both boxes are
    // expected here), and the read it belongs to has met a failed connection, so every line after
    // it in that read fails at once. Lets a test fail one step of a read in the middle.
    void LoseReplyInTheRead(const char* query);
    // The boxes of a line that a read stopped by a failed connection did not send: the caller's
    // `box` (none when null) with `icon`; the link shows none of its own for it.
    void ExpectUnsentCommand(const char* box, UINT icon = CTestDriver::kDefaultIcon);
    // Chooses the menu item `command` (one that opens a module window) and checks that no window
    // opened and that every box expected so far came.
    void ExpectNoWindowFrom(UINT command);

    CTestDriver drv;
    std::unique_ptr<rk950sim::Instrument> inst;
    std::string subnet = "127.0.4.";  // suites of other areas set their own
    int hostFirst = 1, hostLast = 254;  // a suite sharing its subnet keeps to a part of it
    std::string address;
    std::string profileDir;
    bool started = false;
};

template <class TDoc, class TView = CTabbedModuleView>
class ModuleWindowFixture : public EditorTest {
public:
    // The module as the instrument names it and the slot its window is opened from.
    ModuleWindowFixture(std::string moduleName, int slot) : module(std::move(moduleName)), slot(slot) {}
    // A window with an entry of its own in the main frame (the NAV9 windows): the menu command
    // that opens it and the main frame's member that holds its document.
    ModuleWindowFixture(std::string moduleName, int slot, UINT openCommand, CDocument* CMainFrame::*entry)
        : module(std::move(moduleName)), slot(slot), openCommand(openCommand), entry(entry)
    {}

    // Starts the instrument (BaseConfig) and the editor if need be, clears the log and opens the
    // slot's window: the log then holds the read. nullptr when the window did not open.
    TView* Open()
    {
        if (!inst) StartInstrument();
        if (!inst) return nullptr;
        if (!started && !StartEditor()) return nullptr;
        inst->ClearLog();
        drv.Command(openCommand ? openCommand : ID_OPEN_SLOT1 + static_cast<UINT>(slot - 1));
        return View();
    }
    TDoc* Doc() const
    {
        if (!Frame()) return nullptr;
        return dynamic_cast<TDoc*>(entry ? Frame()->*entry : Frame()->m_pSlotDoc[slot - 1]);
    }
    TView* View() const
    {
        TDoc* doc = Doc();
        POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
        return pos ? dynamic_cast<TView*>(doc->GetNextView(pos)) : nullptr;
    }
    // A control of the form, of page `page` (tab order) or of a page object.
    CWnd* Ctl(int id) const { return View() ? View()->GetDlgItem(id) : nullptr; }
    CWnd* PageCtl(int page, int id) const
    {
        auto* tabbed = dynamic_cast<CTabbedModuleView*>(View());
        CDialog* dialog = tabbed ? tabbed->Page(page) : nullptr;
        return dialog ? dialog->GetDlgItem(id) : nullptr;
    }
    CWnd* PageCtl(CDialog& page, int id) const { return page.GetDlgItem(id); }
    // The user chooses tab `page`.
    void ShowPage(int page) { drv.ChooseTab(Ctl(kModuleTabControlId), page); }
    // Clicks "Apply" and returns the lines the instrument received for it.
    std::vector<std::string> Apply()
    {
        inst->ClearLog();
        drv.Click(Ctl(kModuleApplyId));
        return inst->Log();
    }
    // What a send puts around its settings: the selection, then the completion check.
    std::vector<std::string> Framed(std::vector<std::string> settings) const
    {
        std::vector<std::string> lines = {"INST:SEL \"" + module + ":" + std::to_string(slot) + "\""};
        lines.insert(lines.end(), settings.begin(), settings.end());
        lines.push_back("*OPC?");
        lines.push_back("SYST:ERR?");
        return lines;
    }

    // Whatever a test left modified is dropped without a question.
    void TearDown() override
    {
        if (TDoc* doc = Doc()) doc->SetModifiedFlag(FALSE);
        EditorTest::TearDown();
    }

    std::string module;
    int slot;
    UINT openCommand = 0;
    CDocument* CMainFrame::*entry = nullptr;
};

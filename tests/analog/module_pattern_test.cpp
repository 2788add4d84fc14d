// What every analog module window does the same way, once per module: the status pane after its
// read, Apply with nothing pending, and closing with Yes while the link is down.
#include "editor/analog/KU9Doc.h"
#include "editor/analog/NXP9Doc.h"
#include "editor/analog/SKN9Doc.h"
#include "tests/editor/editor_fixture.h"

using Lines = std::vector<std::string>;

namespace {

struct ModuleRow {
    const char* name;
    int slot;
    Lines always;  // what a send carries even with nothing pending
};
// The NXP9 send saves the ID texts of outputs 3 and 4 every time.
const ModuleRow kModules[] = {{"KU9", 1, {}}, {"SKN9", 2, {}}, {"NXP9", 3, {"OUTP3:TEXT:SAV", "OUTP4:TEXT:SAV"}}};

class AnalogPatternTest : public EditorTest {
protected:
    AnalogPatternTest() { subnet = "127.0.7."; }
    void SetUp() override
    {
        EditorTest::SetUp();
        std::vector<rk950sim::ModuleInfo> modules;
        for (const ModuleRow& m : kModules) modules.push_back({m.name, m.slot, "", ""});
        StartInstrument(Modules(modules));
        ASSERT_TRUE(StartEditor());
    }
    CDocument* Doc(const ModuleRow& m) const { return Frame()->m_pSlotDoc[m.slot - 1]; }
    CView* View(const ModuleRow& m) const
    {
        CDocument* doc = Doc(m);
        POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
        return pos ? doc->GetNextView(pos) : nullptr;
    }
};

}  // namespace

// A read takes its progress bar away when it ends but leaves its own text in the pane: nothing
// puts "Ready" back when the loop goes idle, only the next status text (a menu closing, a send).
TEST_F(AnalogPatternTest, AReadLeavesItsTextUntilTheNextStatusText)
{
    for (const ModuleRow& m : kModules) {
        SCOPED_TRACE(m.name);
        drv.Command(ID_OPEN_SLOT1 + static_cast<UINT>(m.slot - 1));
        ASSERT_NE(View(m), nullptr);
        drv.Pump();
        EXPECT_EQ(StatusText(), std::string("Reading ") + m.name + " [" + std::to_string(m.slot) + "] ...");
        EXPECT_EQ(Frame()->m_wndStatusBar.GetWindow(GW_CHILD), nullptr);
        drv.OpenPopup(OpenModulePopup());
        drv.CloseMenu();
        EXPECT_EQ(StatusText(), "Ready");
    }
}

TEST_F(AnalogPatternTest, ApplyWithNothingPendingSendsOnlyTheFrame)
{
    for (const ModuleRow& m : kModules) {
        SCOPED_TRACE(m.name);
        drv.Command(ID_OPEN_SLOT1 + static_cast<UINT>(m.slot - 1));
        CView* view = View(m);
        ASSERT_NE(view, nullptr);
        SettledLog();
        inst->ClearLog();
        // Modified with no setting pending, as a refused value leaves it: "Apply" is enabled.
        Doc(m)->SetModifiedFlag(TRUE);
        Doc(m)->UpdateAllViews(nullptr, 0);
        ASSERT_TRUE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
        drv.Click(view, kModuleApplyId);
        const std::string select = std::string("INST:SEL \"") + m.name + ":" + std::to_string(m.slot) + "\"";
        Lines sent = {select};
        sent.insert(sent.end(), m.always.begin(), m.always.end());
        sent.insert(sent.end(), {"*OPC?", "SYST:ERR?"});
        EXPECT_EQ(SettledLog(), sent);
        EXPECT_FALSE(Doc(m)->IsModified());
        EXPECT_FALSE(view->GetDlgItem(kModuleApplyId)->IsWindowEnabled());
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(AnalogPatternTest, ClosingWithYesWhileTheLinkIsDownStillCloses)
{
    for (const ModuleRow& m : kModules) drv.Command(ID_OPEN_SLOT1 + static_cast<UINT>(m.slot - 1));
    Frame()->Disconnect();
    for (const ModuleRow& m : kModules) {
        SCOPED_TRACE(m.name);
        ASSERT_NE(View(m), nullptr);
        Doc(m)->SetModifiedFlag(TRUE);
        drv.ExpectBox((std::string("Apply changes to ") + m.name + "?").c_str(), IDYES, MB_ICONWARNING, MB_YESNOCANCEL);
        drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
        drv.Click(View(m), kModuleOkId);
        drv.Pump();
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Doc(m), nullptr);
    }
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
}

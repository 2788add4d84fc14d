// A window's read that meets a connection the instrument closed (it stopped, restarted or reset
// it) stops there: the link's box once, no line after it on any connection, and no window made
// of half a read. Tried at every query of every window's read, module by module, and of the
// status windows' Update.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editor/hd/YWQZ9Res.h"
#include "editor/timing/NAV9SetupRes.h"
#include "editor_fixture.h"

namespace {

struct WindowCommand {
    const char* name;
    UINT command;
    bool opensWithWhatWasRead = false;  // the YWQZ9 window opens after a failed read, saying so
};

struct Rig {
    const char* name;
    std::vector<rk950sim::ModuleInfo> modules;
    std::vector<WindowCommand> windows;
};

void PrintTo(const Rig& rig, std::ostream* os)
{
    *os << rig.name;
}

const char kClosed[] = "Connection closed by foreign host.";

// The boxes by which the link tells of a failure of its own.
bool IsLinkBox(const std::string& text)
{
    return text == kClosed || text.rfind("Cannot connect to", 0) == 0 || text.rfind("Waited for 30 Seconds", 0) == 0 ||
           text == "Socket error." || text == "Descriptor is not socket.";
}

// The editor against its own instrument, every box kept and answered OK (No to a question).
class ClosedConnectionTest : public EditorTest {
protected:
    ClosedConnectionTest() { subnet = "127.0.61."; }

    void Start(std::vector<rk950sim::ModuleInfo> modules)
    {
        StartInstrument(Modules(std::move(modules)));
        ASSERT_TRUE(StartEditor());
        drv.SetBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text.str());
            return (r.type & 0x0F) == MB_YESNO ? IDNO : IDOK;
        });
    }

    void CloseWindows()
    {
        for (CMDIChildWnd* child : Frame()->GetMDIChildren()) drv.CloseWindow(child);
    }

    // Does `read` once as it is, then once for each query it asks, the instrument closing the
    // connection when that query comes: the link's box comes first and once, no line goes out
    // after it on any connection, and `check` looks at the rest. `reset` runs after each.
    void CloseAtEachQuery(const std::string& name, const std::function<void()>& read,
                          const std::function<void()>& check, const std::function<void()>& reset)
    {
        inst->ClearLog();
        boxes.clear();
        read();
        const std::vector<std::string> lines = inst->Log();
        reset();
        ASSERT_TRUE(boxes.empty()) << name << ": " << boxes.front();

        std::set<std::string> tried;
        for (const std::string& line : lines) {
            if (line.find('?') == std::string::npos || !tried.insert(line).second) continue;
            SCOPED_TRACE(name + ", closed at " + line);
            // The link on a connection of its own again after the last try.
            CString reply;
            ASSERT_TRUE(Frame()->Query("*OPC?", reply));
            ASSERT_EQ(reply.str(), "1");
            const int connections = inst->ConnectionCount();
            rk950sim::Rule close;
            close.match = rk950sim::Match::Line(line);
            close.action = rk950sim::Rule::Action::Close;
            close.times = 1;
            const int rule = inst->AddRule(close);
            boxes.clear();

            read();
            EXPECT_EQ(inst->ConnectionCount(), connections) << "a line went out after the failure";
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.front(), kClosed);
            for (size_t i = 1; i < boxes.size(); ++i) EXPECT_FALSE(IsLinkBox(boxes[i])) << boxes[i];
            check();
            reset();
            inst->RemoveRule(rule);  // a read that took another way never met it
        }
        EXPECT_GT(tried.size(), 0u) << name;
    }

    std::vector<std::string> boxes;
};

class ReadMeetsAClosedConnection : public ClosedConnectionTest, public ::testing::WithParamInterface<Rig> {};

}  // namespace

TEST_P(ReadMeetsAClosedConnection, StopsAtItsFirstFailure)
{
    const Rig& rig = GetParam();
    Start(rig.modules);
    if (HasFatalFailure()) return;
    for (const WindowCommand& window : rig.windows) {
        CloseAtEachQuery(
            window.name, [&] { drv.Command(window.command); },
            [&] {
                if (!window.opensWithWhatWasRead) {
                    EXPECT_TRUE(Frame()->GetMDIChildren().empty()) << "a window made of half a read";
                }
            },
            [&] { CloseWindows(); });
    }
}

// The status windows' Update reads again: it stops at its first failure as well, and the window
// stays open.
TEST_F(ClosedConnectionTest, AnUpdateOfAStatusStopsAtItsFirstFailure)
{
    Start({{"YWQZ9", 1, "", ""}, {"NAV9", 2, "1.3", "1.5"}});
    if (HasFatalFailure()) return;
    drv.Command(ID_OPEN_NAV9_STATUS);
    drv.Command(ID_OPEN_SLOT1);
    ASSERT_EQ(Frame()->GetMDIChildren().size(), 2u);
    auto firstView = [](CDocument* doc) {
        POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
        return pos ? doc->GetNextView(pos) : nullptr;
    };
    CWnd* nav9Update = firstView(Frame()->m_pNAV9Doc)->GetDlgItem(IDC_NAV9ST_UPDATE);
    CWnd* ywqz9Update = nullptr;
    auto* ywqz9 = dynamic_cast<CTabbedModuleView*>(firstView(Frame()->m_pSlotDoc[0]));
    ASSERT_NE(ywqz9, nullptr);
    for (int p = 0; p < ywqz9->PageCount() && !ywqz9Update; ++p) ywqz9Update = ywqz9->Page(p)->GetDlgItem(IDC_YST_UPDATE);
    ASSERT_NE(nav9Update, nullptr);
    ASSERT_NE(ywqz9Update, nullptr);
    const auto bothOpen = [&] { EXPECT_EQ(Frame()->GetMDIChildren().size(), 2u); };
    CloseAtEachQuery("NAV9 status Update", [&] { drv.Click(nav9Update); }, bothOpen, [] {});
    CloseAtEachQuery("YWQZ9 status Update", [&] { drv.Click(ywqz9Update); }, bothOpen, [] {});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReadMeetsAClosedConnection,
    ::testing::Values(
        Rig{"KU9_SKN9_YWQZ9_NAV9",
            {{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}, {"YWQZ9", 3, "", ""}, {"NAV9", 4, "1.3", "1.5"}},
            {{"RK950", ID_OPEN_RK950},
             {"KU9", ID_OPEN_SLOT1},
             {"SKN9", ID_OPEN_SLOT1 + 1},
             {"YWQZ9", ID_OPEN_SLOT1 + 2, true},
             {"NAV9 status", ID_OPEN_NAV9_STATUS},
             {"NAV9 setup", ID_OPEN_NAV9_SETUP},
             {"NAV9 video", ID_OPEN_NAV9_VIDEO},
             {"NAV9 GPI", ID_OPEN_NAV9_GPI}}},
        Rig{"NXP9_ZU9_MWK9_JQB9",
            {{"NXP9", 1, "", ""}, {"ZU9", 2, "", ""}, {"MWK9", 3, "", ""}, {"JQB9", 4, "", ""}},
            {{"NXP9", ID_OPEN_SLOT1}, {"ZU9", ID_OPEN_SLOT1 + 1}, {"MWK9", ID_OPEN_SLOT1 + 2}, {"JQB9", ID_OPEN_SLOT1 + 3}}},
        Rig{"YKUZ9", {{"YKUZ9", 1, "", ""}}, {{"YKUZ9", ID_OPEN_SLOT1}}},
        Rig{"MZWK9_YJQB9", {{"MZWK9", 1, "", ""}, {"YJQB9", 2, "", ""}}, {{"MZWK9", ID_OPEN_SLOT1}, {"YJQB9", ID_OPEN_SLOT1 + 1}}}),
    [](const ::testing::TestParamInfo<Rig>& info) { return std::string(info.param.name); });

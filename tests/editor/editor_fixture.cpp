/*
 * Runs the editor in the test's own process against a simulated instrument, with settings in a
 * temporary folder and a test driver acting as the user. StartInstrument stores the address it got
 * in those settings, so it belongs before StartEditor, whose address dialog is simply answered
 * with OK. The input helpers put focus, keys, pastes and list choices through the driver, and
 * SettledLog then shows what reached the instrument. TearDown undoes all this in reverse and also
 * works when a test started only part of it.
 */
#include "editor_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

void EditorTest::SetUp()
{
    // mkdtemp writes the final name over the six X's, so this has to be a writable array, not a
    // pointer to a literal.
    char tmpl[] = "/tmp/mirvane-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    profileDir = tmpl;
    SetProfileFolder(profileDir);
    drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    UseEditorIconRule(drv);
}

void EditorTest::TearDown()
{
    // The editor ends while the instrument is still running, and the folder is deleted only after
    // both have stopped and the profile no longer points at it.
    EndEditor();
    if (inst) inst->Stop();
    SetProfileFolder("");
    // With an error code remove_all reports a failure here instead of throwing out of the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(profileDir, ec);
}

rk950sim::Config EditorTest::BaseConfig()
{
    rk950sim::Config cfg;
    cfg.ftp = false;
    cfg.modules = {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}, {"NAV9", 3, "1.3", "1.5"}};
    return cfg;
}

rk950sim::Config EditorTest::Modules(std::vector<rk950sim::ModuleInfo> modules,
                                    std::vector<rk950sim::StateValue> state)
{
    rk950sim::Config cfg = BaseConfig();
    cfg.modules = std::move(modules);
    cfg.state = std::move(state);
    return cfg;
}

namespace {
// Tests run in parallel processes: each starts probing at a point of its own and takes the
// first address whose port it can bind.
int FirstProbe(int count)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    return static_cast<int>(std::hash<std::string>{}(name) % static_cast<size_t>(count));
}
}  // namespace

void EditorTest::StartInstrument(rk950sim::Config config)
{
    // A range whose last host lies below its first counts as one address, hostFirst, which also
    // keeps the modulo below from dividing by zero.
    const int count = hostLast >= hostFirst ? hostLast - hostFirst + 1 : 1;
    const int first = FirstProbe(count);
    for (int k = 0; k < count; ++k) {
        // The probe wraps round the range: with hosts 1 to 254 and first = 253 it tries 254, then
        // 1, then 2, so each address is tried once.
        config.address = subnet + std::to_string(hostFirst + (first + k) % count);
        auto candidate = std::make_unique<rk950sim::Instrument>(config);
        if (candidate->Start()) {
            // inst is set only after a successful start, so a caller can test it to learn whether
            // an instrument is running.
            inst = std::move(candidate);
            address = config.address;
            StoreSetting("TargetHost", address.c_str());
            return;
        }
    }
    FAIL() << "no free loopback address in " << subnet << "x";
}

std::string EditorTest::UnusedAddress()
{
    // Bind the instrument briefly to find a free address, then stop it: nothing listens there.
    StartInstrument();
    inst->Stop();
    inst.reset();
    // "TargetHost" still holds this address, so an editor started now tries to connect to it.
    return address;
}

BOOL EditorTest::StartEditor()
{
    drv.OnModal(IDD_IPADDRESS, [this](CDialog& dlg) { drv.Click(&dlg, IDOK); });
    // Set before the start-up runs, so that EndEditor also cleans up after one that failed.
    started = true;
    return drv.StartApp(theApp);
}

void EditorTest::EndEditor()
{
    if (!started) return;
    // Cleared first, so a test may end the editor itself and TearDown's call then does nothing.
    started = false;
    drv.EndApp(theApp);
}

std::string EditorTest::Setting(const char* key) const
{
    // The fallback text tells a missing key from one stored with an empty value.
    return ProfileGetString("Corvane", "RK9 Setup", "Settings", key, "<absent>").str();
}

void EditorTest::StoreSetting(const char* key, const char* value)
{
    ProfileWriteString("Corvane", "RK9 Setup", "Settings", key, value);
}

std::string EditorTest::ItemText(CMenu* popup, int position)
{
    CString text;
    if (popup) popup->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return text.str();
}

CMenu* EditorTest::OpenModulePopup() const
{
    CMenu* bar = Frame() ? Frame()->GetMenu() : nullptr;
    CMenu* file = bar ? bar->GetSubMenu(0) : nullptr;
    return file ? file->GetSubMenu(2) : nullptr;
}

void EditorTest::Retype(CWnd* edit, const char* text)
{
    ASSERT_NE(edit, nullptr);
    drv.SetFocus(edit);
    if (CEdit* e = dynamic_cast<CEdit*>(edit)) e->SetSel(0, -1);
    // Typing an empty text would leave the selected text in place, so Delete removes it.
    if (*text) {
        drv.TypeKeys(text);
    } else {
        drv.PressKey(VK_DELETE);
    }
}

void EditorTest::PasteOver(CWnd* edit, const char* text)
{
    ASSERT_NE(edit, nullptr);
    drv.SetFocus(edit);
    if (CEdit* e = dynamic_cast<CEdit*>(edit)) e->SetSel(0, -1);
    drv.Paste(edit, text);
}

void EditorTest::Pick(CWnd* combo, const char* text)
{
    CComboBox* box = dynamic_cast<CComboBox*>(combo);
    ASSERT_NE(box, nullptr);
    // The exact search keeps "On" from matching a longer entry that begins with it; no match gives
    // a negative index, which fails the test below.
    const int index = box->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text;
    drv.SelectComboItem(combo, index);
}

std::vector<std::string> EditorTest::ComboTexts(CWnd* combo)
{
    std::vector<std::string> texts;
    CComboBox* box = dynamic_cast<CComboBox*>(combo);
    for (int i = 0; box && i < box->GetCount(); ++i) {
        CString text;
        box->GetLBText(i, text);
        texts.push_back(text.str());
    }
    return texts;
}

std::string EditorTest::Text(CWnd* wnd)
{
    CString text;
    if (wnd) wnd->GetWindowText(text);
    return text.str();
}

std::string EditorTest::StatusText() const
{
    return Frame() ? Frame()->m_wndStatusBar.GetPaneText(0).str() : std::string();
}

std::vector<std::string> EditorTest::SettledLog()
{
    CString reply;
    Frame()->Query("*OPC?", reply);
    std::vector<std::string> log = inst->Log();
    // Only the last line is dropped: a "*OPC?" that a send wrote as its own completion check stays
    // in the log.
    if (!log.empty() && log.back() == "*OPC?") log.pop_back();
    return log;
}

std::vector<WPARAM> EditorTest::Posted(UINT message)
{
    // Filtering on one message leaves the others queued, and a second call returns only what was
    // posted since.
    std::vector<WPARAM> found;
    MSG msg;
    while (::PeekMessage(&msg, Frame()->GetSafeHwnd(), message, message, PM_REMOVE)) found.push_back(msg.wParam);
    return found;
}

void EditorTest::LoseReplyInTheRead(const char* query)
{
    rk950sim::Rule lost;
    lost.match = rk950sim::Match::Line(query);
    lost.action = rk950sim::Rule::Action::Withhold;
    // One use only: a repeat of the query gets its normal reply.
    lost.times = 1;
    inst->AddRule(lost);
    drv.ExpectBox("Waited for 30 Seconds to receive response from RK950", IDOK);
    drv.ExpectBox("Socket error.", IDOK, MB_ICONERROR);
}

void EditorTest::ExpectUnsentCommand(const char* box, UINT icon)
{
    if (box) drv.ExpectBox(box, IDOK, icon);
}

void EditorTest::ExpectNoWindowFrom(UINT command)
{
    drv.Command(command);
    // This counts all module windows, so none may be open before the call.
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

#include "editor_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

void EditorTest::SetUp()
{
    char tmpl[] = "/tmp/mirvane-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    profileDir = tmpl;
    SetProfileFolder(profileDir);
    drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    UseEditorIconRule(drv);
}

void EditorTest::TearDown()
{
    EndEditor();
    if (inst) inst->Stop();
    SetProfileFolder("");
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

namespace {
// Tests run in parallel processes: each starts probing at a point of its own and takes the
// first address whose port it can bind.
int FirstProbe()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    return static_cast<int>(std::hash<std::string>{}(name) % 254);
}
}  // namespace

void EditorTest::StartInstrument(rk950sim::Config config)
{
    const int first = FirstProbe();
    for (int k = 0; k < 254; ++k) {
        config.address = subnet + std::to_string((first + k) % 254 + 1);
        auto candidate = std::make_unique<rk950sim::Instrument>(config);
        if (candidate->Start()) {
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
    return address;
}

BOOL EditorTest::StartEditor()
{
    drv.OnModal(IDD_IPADDRESS, [this](CDialog& dlg) { drv.Click(&dlg, IDOK); });
    started = true;
    return drv.StartApp(theApp);
}

void EditorTest::EndEditor()
{
    if (!started) return;
    started = false;
    drv.EndApp(theApp);
}

std::string EditorTest::Setting(const char* key) const
{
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

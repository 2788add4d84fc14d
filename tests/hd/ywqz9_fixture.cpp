#include "ywqz9_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "platform/profile.h"
#include "tests/support/box_icons.h"

void YWQZ9Test::SetUp()
{
    char tmpl[] = "/tmp/ywqz9-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    profileDir = tmpl;
    SetProfileFolder(profileDir);
    drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    UseEditorIconRule(drv);
}

void YWQZ9Test::TearDown()
{
    if (started) {
        for (int slot : {kSlot, kOtherSlot}) {
            if (CYWQZ9Doc* doc = Doc(slot)) doc->SetModifiedFlag(FALSE);
        }
        drv.EndApp(theApp);
        started = false;
    }
    if (inst) inst->Stop();
    SetProfileFolder("");
    std::error_code ec;
    std::filesystem::remove_all(profileDir, ec);
}

void YWQZ9Test::StartInstrument(std::vector<rk950sim::StateValue> state)
{
    rk950sim::Config config;
    config.ftp = false;
    config.modules = {{"KU9", 1, "", ""}, {"YWQZ9", kSlot, "", ""}, {"YWQZ9", kOtherSlot, "", ""}};
    config.state = std::move(state);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const int first =
        static_cast<int>(std::hash<std::string>{}(std::string(info->test_suite_name()) + "." + info->name()) % 254);
    for (int k = 0; k < 254; ++k) {
        config.address = "127.0.25." + std::to_string((first + k) % 254 + 1);
        auto candidate = std::make_unique<rk950sim::Instrument>(config);
        if (candidate->Start()) {
            inst = std::move(candidate);
            ProfileWriteString("Corvane", "RK9 Setup", "Settings", "TargetHost", config.address.c_str());
            return;
        }
    }
    FAIL() << "no free loopback address in 127.0.25.x";
}

CYWQZ9Doc* YWQZ9Test::Open(int slot)
{
    if (!inst) StartInstrument();
    if (!started) {
        drv.OnModal(IDD_IPADDRESS, [this](CDialog& dlg) { drv.Click(&dlg, IDOK); });
        started = true;
        if (!drv.StartApp(theApp)) return nullptr;
    }
    inst->ClearLog();
    drv.Command(ID_OPEN_SLOT1 + slot - 1);
    return Doc(slot);
}

CMainFrame* YWQZ9Test::Frame() const
{
    return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
}

CYWQZ9Doc* YWQZ9Test::Doc(int slot) const
{
    return Frame() ? dynamic_cast<CYWQZ9Doc*>(Frame()->m_pSlotDoc[slot - 1]) : nullptr;
}

CView* YWQZ9Test::View(int slot) const
{
    CYWQZ9Doc* doc = Doc(slot);
    if (!doc) return nullptr;
    POSITION pos = doc->GetFirstViewPosition();
    return pos ? doc->GetNextView(pos) : nullptr;
}

std::string YWQZ9Test::Select(int slot)
{
    return "INST:SEL \"YWQZ9:" + std::to_string(slot) + "\"";
}

std::string YWQZ9Test::StatusText() const
{
    return Frame() ? Frame()->m_wndStatusBar.GetPaneText(0).str() : std::string();
}

Lines YWQZ9Test::Settled()
{
    CString reply;
    if (Frame()) Frame()->Query("*OPC?", reply);
    Lines log = inst->Log();
    if (!log.empty() && log.back() == "*OPC?") log.pop_back();
    return log;
}

void YWQZ9Test::Retype(CWnd* edit, const char* text)
{
    ASSERT_NE(edit, nullptr);
    drv.SetFocus(edit);
    if (CEdit* e = dynamic_cast<CEdit*>(edit)) e->SetSel(0, -1);
    if (*text) {
        drv.TypeKeys(text);
    } else {
        drv.PressKey(VK_DELETE);
    }
}

void YWQZ9Test::Pick(CWnd* combo, const char* text)
{
    CComboBox* box = dynamic_cast<CComboBox*>(combo);
    ASSERT_NE(box, nullptr);
    const int index = box->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text;
    drv.SelectComboItem(combo, index);
}


void YWQZ9Test::PasteOver(CWnd* edit, const char* text)
{
    ASSERT_NE(edit, nullptr);
    drv.SetFocus(edit);
    if (CEdit* e = dynamic_cast<CEdit*>(edit)) e->SetSel(0, -1);
    drv.Paste(edit, text);
}

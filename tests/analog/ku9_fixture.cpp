/*
 * Runs the editor against a simulated instrument for tests of the KU9 window. SetUp makes a
 * temporary profile folder, and StartInstrument writes the address it found free into that profile
 * for the editor. OpenKU9 starts what is not yet running and opens slot 1; the lookups of document
 * and view give null while no window is open. Apply and Framed belong together: one returns the
 * lines sent, the other builds the lines expected.
 */
#include "ku9_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "platform/profile.h"

void KU9Test::SetUp()
{
    char tmpl[] = "/tmp/ku9-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    profileDir = tmpl;
    SetProfileFolder(profileDir);
    drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    UseEditorIconRule(drv);
}

void KU9Test::TearDown()
{
    if (started) {
        // Whatever a test left modified is dropped without a question.
        if (CKU9Doc* doc = Doc()) doc->SetModifiedFlag(FALSE);
        // The editor goes first, while its instrument still runs; the profile folder is removed
        // after both.
        drv.EndApp(theApp);
        started = false;
    }
    if (inst) inst->Stop();
    SetProfileFolder("");
    std::error_code ec;
    std::filesystem::remove_all(profileDir, ec);
}

void KU9Test::StartInstrument(std::vector<rk950sim::StateValue> state)
{
    rk950sim::Config config;
    config.ftp = false;
    config.modules = {{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}};
    config.state = std::move(state);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const int first =
        static_cast<int>(std::hash<std::string>{}(std::string(info->test_suite_name()) + "." + info->name()) % 254);
    for (int k = 0; k < 254; ++k) {
        config.address = "127.0.7." + std::to_string((first + k) % 254 + 1);
        auto candidate = std::make_unique<rk950sim::Instrument>(config);
        if (candidate->Start()) {
            inst = std::move(candidate);
            address = config.address;
            ProfileWriteString("Corvane", "RK9 Setup", "Settings", "TargetHost", address.c_str());
            return;
        }
    }
    FAIL() << "no free loopback address in 127.0.7.x";
}

CKU9View* KU9Test::OpenKU9()
{
    if (!inst) StartInstrument();
    if (!started) {
        drv.OnModal(IDD_IPADDRESS, [this](CDialog& dlg) { drv.Click(&dlg, IDOK); });
        // Set before StartApp, so that TearDown also ends an editor whose start failed.
        started = true;
        if (!drv.StartApp(theApp)) return nullptr;
    }
    // From here the log holds only what opening the window sends.
    inst->ClearLog();
    drv.Command(ID_OPEN_SLOT1);
    return View();
}

CMainFrame* KU9Test::Frame() const
{
    return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
}

CKU9Doc* KU9Test::Doc() const
{
    return Frame() ? dynamic_cast<CKU9Doc*>(Frame()->m_pSlotDoc[0]) : nullptr;
}

CKU9View* KU9Test::View() const
{
    CKU9Doc* doc = Doc();
    if (!doc) return nullptr;
    POSITION pos = doc->GetFirstViewPosition();
    return pos ? dynamic_cast<CKU9View*>(doc->GetNextView(pos)) : nullptr;
}

CWnd* KU9Test::Ctl(int id) const
{
    return View() ? View()->GetDlgItem(id) : nullptr;
}

CWnd* KU9Test::PageCtl(CDialog& page, int id) const
{
    return page.GetDlgItem(id);
}

void KU9Test::Retype(CWnd* edit, const char* text)
{
    ASSERT_NE(edit, nullptr);
    drv.SetFocus(edit);
    // With the whole text selected, the first key typed replaces it.
    if (CEdit* e = dynamic_cast<CEdit*>(edit)) e->SetSel(0, -1);
    drv.TypeKeys(text);
}

void KU9Test::Pick(CWnd* combo, const char* text)
{
    CComboBox* box = dynamic_cast<CComboBox*>(combo);
    ASSERT_NE(box, nullptr);
    const int index = box->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text;
    drv.SelectComboItem(combo, index);
}

std::vector<std::string> KU9Test::ComboTexts(int id) const
{
    std::vector<std::string> texts;
    CComboBox* box = dynamic_cast<CComboBox*>(Ctl(id));
    for (int i = 0; box && i < box->GetCount(); ++i) {
        CString text;
        box->GetLBText(i, text);
        texts.push_back(text.str());
    }
    return texts;
}

std::string KU9Test::Text(CWnd* wnd) const
{
    CString text;
    if (wnd) wnd->GetWindowText(text);
    return text.str();
}

std::string KU9Test::StatusText() const
{
    return Frame() ? Frame()->m_wndStatusBar.GetPaneText(0).str() : std::string();
}

Lines KU9Test::Apply()
{
    inst->ClearLog();
    drv.Click(Ctl(kModuleApplyId));
    return inst->Log();
}

// The settings stand between the module selection and the two closing queries: one setting makes
// four lines, none makes three.
Lines KU9Test::Framed(Lines settings)
{
    Lines lines = {"INST:SEL \"KU9:1\""};
    lines.insert(lines.end(), settings.begin(), settings.end());
    lines.push_back("*OPC?");
    lines.push_back("SYST:ERR?");
    return lines;
}

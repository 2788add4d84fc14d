/*
 * Runs a simulated instrument with a KU9 in slot 1 and an SKN9 in slot 2, and drives the editor's
 * SKN9 window against it. StartSKN9 has to come first, because it stores the address it got in the
 * profile before OpenSKN9 starts the application. The accessors then look up document, view and
 * page controls afresh on each call and give null while the window is closed. ApplySKN9 returns
 * the logged lines, which tests compare with SentAs.
 */
#include "skn9_fixture.h"

#include <functional>

#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "platform/profile.h"

void SKN9Test::TearDown()
{
    // Whatever a test left modified is dropped without a question.
    if (CSKN9Doc* doc = SDoc()) doc->SetModifiedFlag(FALSE);
    KU9Test::TearDown();
}

void SKN9Test::StartSKN9(std::vector<rk950sim::ModuleInfo> peers, std::vector<rk950sim::StateValue> state,
                         const char* network)
{
    rk950sim::Config config;
    config.ftp = false;
    config.modules = {{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}};
    config.modules.insert(config.modules.end(), peers.begin(), peers.end());
    config.state = std::move(state);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's full name picks the start of the search, so that different tests tend to begin at
    // different addresses. The host part wraps within 1 to 254: with first = 253 the tries run
    // 254, 1, 2 and so on.
    const int first =
        static_cast<int>(std::hash<std::string>{}(std::string(info->test_suite_name()) + "." + info->name()) % 254);
    for (int k = 0; k < 254; ++k) {
        config.address = network + std::to_string((first + k) % 254 + 1);
        auto candidate = std::make_unique<rk950sim::Instrument>(config);
        if (candidate->Start()) {
            inst = std::move(candidate);
            address = config.address;
            ProfileWriteString("Corvane", "RK9 Setup", "Settings", "TargetHost", address.c_str());
            return;
        }
    }
    FAIL() << "no free loopback address in " << network << "x";
}

CSKN9View* SKN9Test::OpenSKN9()
{
    if (!inst) StartSKN9();
    if (!started) {
        // Registered before StartApp, during which the address dialog would otherwise wait for an
        // answer.
        drv.OnModal(IDD_IPADDRESS, [this](CDialog& dlg) { drv.Click(&dlg, IDOK); });
        started = true;
        if (!drv.StartApp(theApp)) return nullptr;
    }
    // From here on the log holds just what opening the window sends.
    inst->ClearLog();
    drv.Command(ID_OPEN_SLOT1 + 1);
    return SView();
}

CSKN9Doc* SKN9Test::SDoc() const
{
    return Frame() ? dynamic_cast<CSKN9Doc*>(Frame()->m_pSlotDoc[1]) : nullptr;
}

CSKN9View* SKN9Test::SView() const
{
    CSKN9Doc* doc = SDoc();
    if (!doc) return nullptr;
    POSITION pos = doc->GetFirstViewPosition();
    return pos ? dynamic_cast<CSKN9View*>(doc->GetNextView(pos)) : nullptr;
}

CWnd* SKN9Test::Genlock(int id) const
{
    return SView() ? SView()->m_genlockPage.GetDlgItem(id) : nullptr;
}

CWnd* SKN9Test::Output(int id) const
{
    return SView() ? SView()->m_outputPage.GetDlgItem(id) : nullptr;
}

CWnd* SKN9Test::Timing(int id) const
{
    return SView() ? SView()->m_timingPage.GetDlgItem(id) : nullptr;
}

std::vector<std::string> SKN9Test::Entries(CWnd* combo) const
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

Lines SKN9Test::ApplySKN9()
{
    inst->ClearLog();
    drv.Click(SView() ? SView()->GetDlgItem(kModuleApplyId) : nullptr);
    return inst->Log();
}

Lines SKN9Test::SentAs(Lines settings, Lines rereads)
{
    // The re-reads follow the error query, since they start after the send is complete.
    Lines lines = {"INST:SEL \"SKN9:2\""};
    lines.insert(lines.end(), settings.begin(), settings.end());
    lines.push_back("*OPC?");
    lines.push_back("SYST:ERR?");
    lines.insert(lines.end(), rereads.begin(), rereads.end());
    return lines;
}

// Peak memory of the editor with every window it can open (the RK950 window, each slot's module
// window and the NAV9 module's four) shown through Qt, against a minimal Qt program that shows a
// main window with a menu bar and a status bar. Each side is its own process (a peak is a
// process's whole life), started alternately, editor then minimal, pair by pair; both draw
// offscreen. The simulated instrument runs in this process for all pairs.
//
// Usage: editor_memory_bench [pairs]      (default 9)
//        editor_memory_bench --editor ADDRESS | --minimal     (one side; prints its peak in KiB)
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/pairs.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "platform/profile.h"
#include "platform/qt/qt_presentation.h"
#include "platform/test_driver.h"
#include "simulator/simulator.h"

namespace {

const char* const kAddress = "127.0.13.21";

// The process's peak resident size in KiB (VmHWM), -1 when unknown.
long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

void Settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

int RunEditor(int argc, char** argv, const char* address)
{
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    char tmpl[] = "/tmp/mirvane-memory-XXXXXX";
    const std::string profileDir = mkdtemp(tmpl);
    SetProfileFolder(profileDir);
    ProfileWriteString("Corvane", "RK9 Setup", "Settings", "TargetHost", address);
    CTestDriver drv;
    QtPresentation presentation;
    presentation.Install();
    AfxSetUiService(&drv);  // the presentation draws; the driver confirms the address
    drv.OnModal(IDD_IPADDRESS, [&](CDialog& dlg) { drv.Click(&dlg, IDOK); });
    drv.SetBoxHandler([](const MessageBoxRequest& r) {
        std::fprintf(stderr, "editor_memory_bench: unexpected box \"%s\"\n", r.text.GetString());
        return IDOK;
    });
    long peak = -1;
    if (drv.StartApp(theApp)) {
        auto* frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
        const UINT commands[] = {ID_OPEN_RK950,       ID_OPEN_SLOT1,       ID_OPEN_SLOT1 + 1,
                                 ID_OPEN_SLOT1 + 2,   ID_OPEN_SLOT4,       ID_OPEN_NAV9_STATUS,
                                 ID_OPEN_NAV9_SETUP,  ID_OPEN_NAV9_VIDEO,  ID_OPEN_NAV9_GPI};
        int opened = 0;
        for (UINT id : commands) {
            if (!drv.IsCommandEnabled(id, frame)) continue;
            drv.Command(id, frame);
            Settle();
            opened += drv.IsCommandEnabled(id, frame) ? 0 : 1;  // an open window disables its item
        }
        Settle();
        peak = PeakKiB();
        std::fprintf(stderr, "editor_memory_bench: %d windows open\n", opened);
    }
    drv.EndApp(theApp);
    SetProfileFolder("");
    std::error_code ec;
    std::filesystem::remove_all(profileDir, ec);
    std::printf("%ld\n", peak);
    return peak > 0 ? 0 : 1;
}

int RunMinimal(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Minimal");
    window.menuBar()->addMenu("&File")->addAction("E&xit");
    window.statusBar()->showMessage("Ready");
    window.setCentralWidget(new QLabel("minimal"));
    window.resize(800, 600);
    window.show();
    Settle();
    const long peak = PeakKiB();
    std::printf("%ld\n", peak);
    return peak > 0 ? 0 : 1;
}

// Runs this program as one side and reads the peak it prints; -1 on failure.
double Side(const char* self, const char* mode)
{
    int out[2];
    if (::pipe(out) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(self, self, mode, kAddress, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const double kib = std::atof(text.c_str());
    return kib > 0 ? kib * 1024 : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && std::strcmp(argv[1], "--editor") == 0) return RunEditor(argc, argv, argv[2]);
    if (argc > 1 && std::strcmp(argv[1], "--minimal") == 0) return RunMinimal(argc, argv);

    const int count = argc > 1 ? std::atoi(argv[1]) : 9;
    rk950sim::Config cfg;
    cfg.address = kAddress;
    cfg.ftp = false;
    cfg.modules = {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}, {"YWQZ9", 3, "", ""}, {"NAV9", 4, "1.3", "1.5"}};
    rk950sim::Instrument inst(cfg);
    if (!inst.Start()) {
        std::printf("editor_memory_bench: the simulated instrument did not start on %s\n", kAddress);
        return 1;
    }
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    const auto result = pairs::Compare(
        count, [&] { return Side(self, "--editor"); }, [&] { return Side(self, "--minimal"); }, 1);
    pairs::Report("peak memory, every window open", "editor", "minimal Qt program", result, pairs::KiB);
    inst.Stop();
    return result.ok ? 0 : 1;
}

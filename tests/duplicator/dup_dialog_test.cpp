// Tessaly as the user sees it: the main dialog's checks before a copy, a whole copy with its
// progress window and end box, cancelling, and quitting while a copy runs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/framework.h"
#include "tests/duplicator/dup_fixture.h"
#include "tests/support/file_modes.h"
#include "utilities/duplicator/copy_engine.h"
#include "utilities/duplicator/progress_dlg.h"
#include "utilities/duplicator/tessaly_app.h"
#include "utilities/duplicator/tessaly_dlg.h"

namespace {

using namespace dup_test;

void SetAddress(CDialog& dlg, int id, const std::string& text)
{
    auto* ctrl = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(id));
    unsigned b[4] = {0, 0, 0, 0};
    sscanf(text.c_str(), "%u.%u.%u.%u", &b[0], &b[1], &b[2], &b[3]);
    ctrl->SetAddress(static_cast<BYTE>(b[0]), static_cast<BYTE>(b[1]), static_cast<BYTE>(b[2]),
                     static_cast<BYTE>(b[3]));
}

template <int Host>
class Dialog : public DupFixture {
protected:
    Dialog() : DupFixture(Host) {}

    // Runs Tessaly; body drives its main dialog and must end it.
    void RunApp(const std::function<void(CTessalyDlg&)>& body)
    {
        m_driver.OnModal(IDD_TESSALY, [&](CDialog& dlg) { body(static_cast<CTessalyDlg&>(dlg)); });
        CTessalyApp app;
        EXPECT_FALSE(m_driver.StartApp(app));
    }

    void EnterAddresses(CDialog& dlg)
    {
        SetAddress(dlg, IDC_SOURCE_ADDRESS, SourceAddress());
        SetAddress(dlg, IDC_TARGET_ADDRESS, TargetAddress());
    }

    bool BoxShown(const char* text) const
    {
        for (const auto& b : m_driver.Boxes())
            if (b.request.text == text) return true;
        return false;
    }

    std::string Setting(const char* key) const
    {
        return ProfileGetString("Corvane", "tessaly", "Settings", key, "").str();
    }

    // Starts a copy whose first file the source holds back; the progress window, or null.
    CProgressDlg* StartHeldCopy(CTessalyDlg& dlg);

    // After the progress window's Cancel: the source lets the file go, the cancelled box ends it.
    void ReleaseAndExpectCancelled()
    {
        m_driver.ExpectBox("Duplication is canceled by user!", IDOK);
        m_source->ReleaseHeld();
        EXPECT_TRUE(m_driver.PumpUntil([&] { return BoxShown("Duplication is canceled by user!"); }, 10000));
        m_driver.Pump();
    }
};

using DialogChecks = Dialog<50>;
using DialogCopy = Dialog<53>;
using DialogCancel = Dialog<56>;
using DialogQuit = Dialog<59>;

TEST_F(DialogChecks, ChecksBeforeACopyStopItWithTheirBoxes)
{
    RunApp([&](CTessalyDlg& dlg) {
        auto* src = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_SOURCE_ADDRESS));
        auto* dst = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_TARGET_ADDRESS));
        // Stored defaults differ, so a first copy is not refused as a copy onto itself.
        BYTE a[4], b[4];
        src->GetAddress(a[0], a[1], a[2], a[3]);
        dst->GetAddress(b[0], b[1], b[2], b[3]);
        EXPECT_NE(std::string(a, a + 4), std::string(b, b + 4));

        struct Case {
            std::string source, target;
            const char* box;
            UINT icon = CTestDriver::kDefaultIcon;
        };
        const Case cases[] = {
            {"0.0.0.0", TargetAddress(), "Please enter IP address of source RK."},
            {SourceAddress(), "0.0.0.0", "Please enter IP address of target RK."},
            {SourceAddress(), SourceAddress(),
             "Source and target IP addresses are same.\n\nPlease enter another IP address."},
            {SourceAddress(), "127.0.6.99", "Cannot connect to \"127.0.6.99\"", MB_ICONERROR},
        };
        for (const Case& c : cases) {
            SetAddress(dlg, IDC_SOURCE_ADDRESS, c.source);
            SetAddress(dlg, IDC_TARGET_ADDRESS, c.target);
            m_driver.ExpectBox(c.box, IDOK, c.icon);
            m_driver.Click(&dlg, IDC_COPY);
            EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u) << c.box;
            EXPECT_EQ(dlg.GetProgressDlg(), nullptr);
            EXPECT_TRUE(dlg.GetDlgItem(IDC_COPY)->IsWindowEnabled());
        }
        // The instruments were never logged in to by FTP.
        EXPECT_TRUE(m_source->FtpLog().empty());
        m_driver.Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(m_driver.Boxes()[0].request.iconShown, static_cast<UINT>(MB_ICONWARNING));
    // No login check passed: the addresses read at start are written back.
    EXPECT_EQ(Setting("SrcIP"), "192.168.0.10");
}

TEST_F(DialogCopy, WholeCopyShowsProgressAndTheEndBox)
{
    bool sawProgress = false;
    RunApp([&](CTessalyDlg& dlg) {
        EnterAddresses(dlg);
        m_driver.ExpectBox("Are you sure want to copy?", IDOK, MB_ICONWARNING, MB_OKCANCEL);
        m_driver.ExpectBox("Duplication is successfuly completed!", IDOK);
        m_driver.Click(&dlg, IDC_COPY);
        EXPECT_FALSE(dlg.GetDlgItem(IDC_COPY)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        EXPECT_TRUE(m_driver.PumpUntil(
            [&] {
                if (dlg.GetProgressDlg() && dlg.GetProgressDlg()->IsWindowVisible()) sawProgress = true;
                return BoxShown("Duplication is successfuly completed!");
            },
            30000));
        EXPECT_EQ(dlg.GetProgressDlg(), nullptr);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_COPY)->IsWindowEnabled());
        m_driver.Click(&dlg, IDCANCEL);
    });
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(Tree(m_dir / "dst") == Tree(m_dir / "src"));
    EXPECT_EQ(m_driver.Boxes().back().request.caption, "RK9 Duplicator");
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
    // The login check passed, so its addresses were stored; the profile is the user's alone.
    EXPECT_EQ(Setting("SrcIP"), SourceAddress());
    EXPECT_EQ(Setting("DstIP"), TargetAddress());
    struct stat st {};
    ASSERT_EQ(::stat(ProfilePath("Corvane", "tessaly").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Setting(kFtpPasswordKey), "");  // the default password is never written out
}

// An FTP account of the user's own, read from the settings; its password stays out of every
// box and log, in a profile file that only its owner can read.
class DialogAccount : public Dialog<75> {
protected:
    void Configure(rk950sim::Config& c) override
    {
        c.ftpUser = "operator";
        c.ftpPassword = "s3cret42";
    }
};

TEST_F(DialogAccount, AccountComesFromTheSettings)
{
    ProfileWriteString("Corvane", "tessaly", "Settings", kFtpUserKey, "operator");
    ProfileWriteString("Corvane", "tessaly", "Settings", kFtpPasswordKey, "s3cret42");
    RunApp([&](CTessalyDlg& dlg) {
        EnterAddresses(dlg);
        m_driver.ExpectBox("Are you sure want to copy?", IDOK);
        m_driver.ExpectBox("Duplication is successfuly completed!", IDOK);
        m_driver.Click(&dlg, IDC_COPY);
        EXPECT_TRUE(m_driver.PumpUntil([&] { return BoxShown("Duplication is successfuly completed!"); }, 30000));
        m_driver.Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(m_source->FtpLog().front(), "USER operator");
    EXPECT_TRUE(Tree(m_dir / "dst") == Tree(m_dir / "src"));
    struct stat st {};
    ASSERT_EQ(::stat(ProfilePath("Corvane", "tessaly").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const std::string& t : BoxTexts()) EXPECT_EQ(t.find("s3cret42"), std::string::npos);
}

// A settings file that the user who runs Tessaly cannot read holds the user's keys all the same:
// Tessaly runs on its defaults (addresses and FTP account) and, ended with Escape, leaves the
// file byte for byte as it was, its mode too.
using DialogUnreadableSettings = Dialog<220>;

TEST_F(DialogUnreadableSettings, ASettingsFileItCannotReadIsLeftAsItWas)
{
    const std::string path = ProfilePath("Corvane", "tessaly");
    for (auto [key, value] : {std::pair{"SrcIP", SourceAddress()},
                              {"DstIP", TargetAddress()},
                              {kFtpUserKey, std::string("operator")},
                              {kFtpPasswordKey, std::string("s3cret42")}})
        ASSERT_TRUE(ProfileWriteString("Corvane", "tessaly", "Settings", key, value.c_str()));
    ASSERT_TRUE(ProfileWriteString("Corvane", "tessaly", "Mine", "Colour", "green"));
    const std::string before = ReadFile(path);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    CFtpSession::SetAccount("someone", "else");
    {
        FileModesApply asUser;
        ASSERT_FALSE(FileModesApply::CanRead(path));
        RunApp([&](CTessalyDlg& dlg) {
            auto address = [&](int id) {
                BYTE b[4] = {};
                static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(id))->GetAddress(b[0], b[1], b[2], b[3]);
                return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
                       std::to_string(b[3]);
            };
            EXPECT_EQ(address(IDC_SOURCE_ADDRESS), "192.168.0.10");
            EXPECT_EQ(address(IDC_TARGET_ADDRESS), "192.168.0.11");
            EXPECT_EQ(CFtpSession::GetUser(), "nerval");
            m_driver.PressKey(VK_ESCAPE);
        });
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0u);
    EXPECT_EQ(ReadFile(path), before);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"tessaly.ini"});
}

// The source holds back its reply to the first file, so the test can act while it copies.
rk950sim::Rule HoldFirstRetrieve()
{
    rk950sim::Rule r;
    r.match = rk950sim::Match::Line("RETR /F0:/A/B/two.bin");
    r.action = rk950sim::Rule::Action::Model;
    r.hold = true;
    r.times = 1;
    return r;
}

template <int Host>
CProgressDlg* Dialog<Host>::StartHeldCopy(CTessalyDlg& dlg)
{
    this->m_source->AddFtpRule(HoldFirstRetrieve());
    EnterAddresses(dlg);
    this->m_driver.ExpectBox("Are you sure want to copy?", IDOK);
    this->m_driver.Click(&dlg, IDC_COPY);
    if (!this->m_driver.PumpUntil([&] { return this->m_source->HeldCount() == 1; }, 10000)) return nullptr;
    return dlg.GetProgressDlg();
}

TEST_F(DialogCancel, ProgressCancelGreysOutAndEndsWithTheCancelledBox)
{
    RunApp([&](CTessalyDlg& dlg) {
        CProgressDlg* progress = StartHeldCopy(dlg);
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->IsWindowVisible());
        CString caption, file;
        progress->GetWindowText(caption);
        progress->GetDlgItemText(IDC_PROGRESS_FILE, file);
        EXPECT_EQ(caption, "Copying file...");
        EXPECT_EQ(file, "two.bin");
        EXPECT_GT(progress->m_bar.GetPos(), 0);  // the folders and "." lines count

        m_driver.Click(progress, IDCANCEL);
        EXPECT_FALSE(progress->GetDlgItem(IDCANCEL)->IsWindowEnabled());
        ReleaseAndExpectCancelled();
        EXPECT_EQ(dlg.GetProgressDlg(), nullptr);
        m_driver.Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(m_driver.Boxes().size(), 2u);
    // Released at once, the copy finishes within the grace of the cancel; given up, it would
    // leave nothing. Never a part of the file.
    const fs::path copied = m_dir / "dst/A/B/two.bin";
    EXPECT_TRUE(!fs::exists(copied) || ReadFile(copied) == ReadFile(m_dir / "src/A/B/two.bin"));
    EXPECT_FALSE(fs::exists(m_dir / "dst/top.txt"));
}

// The progress window comes up as the window the keys go to: Escape there is its Cancel, not
// the main dialog's (which would ask to quit the program).
class DialogProgressKeys : public Dialog<130> {};

TEST_F(DialogProgressKeys, ProgressWindowTakesTheKeysAndEscapeCancelsTheCopy)
{
    RunApp([&](CTessalyDlg& dlg) {
        CProgressDlg* progress = StartHeldCopy(dlg);
        ASSERT_NE(progress, nullptr);
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetTopLevelParent(), progress);

        m_driver.PressKey(VK_ESCAPE);
        EXPECT_FALSE(progress->GetDlgItem(IDCANCEL)->IsWindowEnabled());
        ReleaseAndExpectCancelled();
        // Back in the main dialog, the keys reach it again.
        focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetTopLevelParent(), &dlg);
        m_driver.Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(m_driver.Boxes().size(), 2u);
}

// A source that stops answering mid-copy: the user sees one box, which names the file; and
// the progress window's Cancel ends such a wait within a second or two.
class DialogSilent : public Dialog<118> {};

TEST_F(DialogSilent, SilentSourceGivesOneBoxAndCancelEndsTheWait)
{
    SilenceFirstFile();
    const std::string failed = "Duplication is failed!\n\nNo answer from " + SourceAddress() +
                               " while copying \"/F0:/A/B/two.bin\".";
    RunApp([&](CTessalyDlg& dlg) {
        EnterAddresses(dlg);
        CFtpSession::SetTimeouts(1500, 10000);
        m_driver.ExpectBox("Are you sure want to copy?", IDOK);
        m_driver.ExpectBox(failed.c_str(), IDOK);
        m_driver.Click(&dlg, IDC_COPY);
        EXPECT_TRUE(m_driver.PumpUntil([&] { return BoxShown(failed.c_str()); }, 15000));
        EXPECT_EQ(m_driver.Boxes().size(), 2u);

        // Far from the bound now: only Cancel can end the wait.
        CFtpSession::SetTimeouts(30000, 30000);
        m_source->ClearFtpLog();
        m_driver.ExpectBox("Are you sure want to copy?", IDOK);
        m_driver.ExpectBox("Duplication is canceled by user!", IDOK);
        m_driver.Click(&dlg, IDC_COPY);
        ASSERT_TRUE(m_driver.PumpUntil(
            [&] {
                std::vector<std::string> log = m_source->FtpLog();
                return std::find(log.begin(), log.end(), "RETR /F0:/A/B/two.bin") != log.end();
            },
            10000));
        ASSERT_NE(dlg.GetProgressDlg(), nullptr);
        const auto start = std::chrono::steady_clock::now();
        m_driver.Click(dlg.GetProgressDlg(), IDCANCEL);
        EXPECT_TRUE(m_driver.PumpUntil([&] { return BoxShown("Duplication is canceled by user!"); }, 10000));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
        m_driver.Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(m_driver.Boxes().size(), 4u);
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
    EXPECT_FALSE(fs::exists(m_dir / "dst/A/B/two.bin"));
}

// The target stops answering while the walk checks for a folder or makes one, and the user
// cancels: the wait ends at once, without a box of its own, and the run ends as cancelled.
class DialogCancelSilentFolder : public Dialog<145> {};

TEST_F(DialogCancelSilentFolder, CancelEndsAFolderWaitAtOnceWithTheCancelledBoxAlone)
{
    // Far from the bound: only Cancel can end the wait in time.
    CFtpSession::SetTimeouts(8000, 8000);
    struct Case {
        const char* heldLine;  // the target answers nothing from this line on
        const char* status;
    };
    const Case cases[] = {
        {"mmem:cdir \"/F0:/A/\"", "Checking directory..."},  // the check for B, in A
        {"mmem:mdir \"B\"", "Making directory..."},          // A is there now; B is made
    };
    RunApp([&](CTessalyDlg& dlg) {
        EnterAddresses(dlg);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.heldLine);
            m_target->ClearRules();
            m_target->HoldReply(rk950sim::Match::Line(c.heldLine));
            m_driver.ExpectBox("Are you sure want to copy?", IDOK);
            m_driver.ExpectBox("Duplication is canceled by user!", IDOK);
            m_driver.Click(&dlg, IDC_COPY);
            bool held = m_driver.PumpUntil([&] { return m_target->HeldCount() == 1; }, 10000);
            EXPECT_TRUE(held);
            if (!held || dlg.GetProgressDlg() == nullptr) break;
            CString caption;
            dlg.GetProgressDlg()->GetWindowText(caption);
            EXPECT_EQ(caption, c.status);

            const auto start = std::chrono::steady_clock::now();
            m_driver.Click(dlg.GetProgressDlg(), IDCANCEL);
            const bool ended = m_driver.PumpUntil([&] { return !dlg.IsCopying(); }, 15000);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
            m_target->ReleaseHeld();
            if (!ended) break;
        }
        m_driver.Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Are you sure want to copy?", "Duplication is canceled by user!",
                                                    "Are you sure want to copy?", "Duplication is canceled by user!"}));
    EXPECT_TRUE(fs::is_directory(m_dir / "dst/A"));
    EXPECT_FALSE(fs::exists(m_dir / "dst/top.txt"));
}

TEST_F(DialogQuit, ClosingWhileCopyingAsksThenStopsAndWaitsForTheWorker)
{
    RunApp([&](CTessalyDlg& dlg) {
        ASSERT_NE(StartHeldCopy(dlg), nullptr);

        // "No" keeps everything running.
        m_driver.ExpectBox("Duplication is in progress.\n\nDo you want to stop it and quit?", IDNO, MB_ICONQUESTION,
                           MB_YESNO);
        m_driver.CloseWindow(&dlg);
        EXPECT_TRUE(dlg.IsWindowVisible());
        m_driver.ExpectBox("Duplication is in progress.\n\nDo you want to stop it and quit?", IDYES, MB_ICONQUESTION);
        m_driver.CloseWindow(&dlg);
        m_source->ReleaseHeld();
        // The dialog ends when the worker has reported its end; no end box follows.
    });
    EXPECT_EQ(m_driver.Boxes().size(), 3u);
    std::vector<std::string> log = m_source->FtpLog();
    EXPECT_EQ(log.back(), "QUIT");  // the worker closed its sessions before the program ended
    EXPECT_TRUE(ReadFile(m_dir / "dst/A/B/two.bin") == ReadFile(m_dir / "src/A/B/two.bin"));
}

// The copy ends while the question to quit is up: answered Yes, the program quits at once, as
// no end is left to come.
class DialogQuitAfterEnd : public Dialog<142> {};

TEST_F(DialogQuitAfterEnd, CopyEndingWhileTheQuitQuestionIsUpQuitsOnYes)
{
    const std::string question = "Duplication is in progress.\n\nDo you want to stop it and quit?";
    bool quitAtOnce = false;
    RunApp([&](CTessalyDlg& dlg) {
        ASSERT_NE(StartHeldCopy(dlg), nullptr);
        // While the question is up, the held file goes and the copy runs to its end.
        m_driver.SetBoxHandler([&](const MessageBoxRequest& box) {
            if (box.text.str() != question) return IDOK;
            m_source->ReleaseHeld();
            EXPECT_TRUE(m_driver.PumpUntil([&] { return !dlg.IsCopying(); }, 30000));
            return IDYES;
        });
        m_driver.CloseWindow(&dlg);
        quitAtOnce = !dlg.IsModal();
        if (!quitAtOnce) dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(quitAtOnce);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Are you sure want to copy?",
                                                    "Duplication is successfuly completed!", question}));
    EXPECT_TRUE(Tree(m_dir / "dst") == Tree(m_dir / "src"));
}

// The target stops answering while a file goes to it, and the user quits: the program does not
// end without saying that the file on the target may be incomplete; one box says it, then it quits.
class DialogQuitSilentTarget : public Dialog<150> {};

TEST_F(DialogQuitSilentTarget, QuittingNamesTheFileThatMayBeIncompleteInOneBoxThenQuits)
{
    CFtpSession::SetTimeouts(8000, 8000);
    const std::string question = "Duplication is in progress.\n\nDo you want to stop it and quit?";
    const std::string left = "The copy of \"/F0:/A/B/two.bin\" on the target may be incomplete.";
    WithholdFirstStore();
    bool quit = false;
    RunApp([&](CTessalyDlg& dlg) {
        EnterAddresses(dlg);
        m_driver.ExpectBox("Are you sure want to copy?", IDOK);
        m_driver.Click(&dlg, IDC_COPY);
        EXPECT_TRUE(MuteTargetOnceStoring());
        m_driver.ExpectBox(question.c_str(), IDYES, MB_ICONQUESTION);
        m_driver.ExpectBox(left.c_str(), IDOK);
        m_driver.CloseWindow(&dlg);
        quit = m_driver.PumpUntil([&] { return !dlg.IsModal(); }, 15000);
        if (!quit) dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(quit);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Are you sure want to copy?", question, left}));
    EXPECT_EQ(m_driver.Boxes().back().request.caption, "RK9 Duplicator");
}

// The target stops answering once the user has confirmed: closing the login check's sessions
// waits on it a moment only and says nothing, and the copy that follows ends with its one box.
class DialogSilentAtClose : public Dialog<153> {};

TEST_F(DialogSilentAtClose, ClosingTheCheckSessionsWaitsAMomentAndShowsNoBox)
{
    // Far from the moment a close may wait.
    CFtpSession::SetTimeouts(6000, 10000);
    rk950sim::Rule quiet;
    quiet.match = rk950sim::Match::Line("QUIT");
    quiet.action = rk950sim::Rule::Action::Withhold;
    quiet.times = 1;
    m_target->AddFtpRule(quiet);
    RunApp([&](CTessalyDlg& dlg) {
        EnterAddresses(dlg);
        m_driver.ExpectBox("Are you sure want to copy?", IDOK);
        m_driver.ExpectBox("Duplication is successfuly completed!", IDOK);
        const auto start = std::chrono::steady_clock::now();
        m_driver.Click(&dlg, IDC_COPY);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_TRUE(m_driver.PumpUntil([&] { return BoxShown("Duplication is successfuly completed!"); }, 30000));
        m_driver.Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Are you sure want to copy?", "Duplication is successfuly completed!"}));
    EXPECT_TRUE(Tree(m_dir / "dst") == Tree(m_dir / "src"));
}

// An FTP server of the test's own on one address: each connection it accepts is served by the
// next of its scripts, given the connection and the time at which the peer gives up.
class ScriptedFtpPeer {
public:
    using Script = std::function<void(int fd, std::chrono::steady_clock::time_point giveUp)>;

    ScriptedFtpPeer(const std::string& address, uint16_t port, std::vector<Script> scripts)
        : m_scripts(std::move(scripts))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        inet_pton(AF_INET, address.c_str(), &at.sin_addr);
        m_ok = ::bind(m_listen, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(m_listen, 4) == 0;
        if (m_ok) m_thread = std::thread([this] { Serve(); });
    }
    ~ScriptedFtpPeer()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }
    bool ok() const { return m_ok; }
    int Accepted() const { return m_accepted.load(); }

    // Greets and logs in whoever asks, and says goodbye to QUIT.
    static void Login(int fd, std::chrono::steady_clock::time_point)
    {
        PeerPut(fd, "220 ready\r\n");
        std::string line;
        while (PeerLine(fd, line)) {
            const std::string verb = line.substr(0, 4);
            if (verb == "QUIT") {
                PeerPut(fd, "221 Goodbye.\r\n");
                return;
            }
            PeerPut(fd, verb == "USER" ? "331 Password please.\r\n" : verb == "PASS" ? "230 Logged in.\r\n" : "502 No.\r\n");
        }
    }

    // A greeting that never ends: pieces of it, each after a pause, until the client closes or
    // the peer gives up.
    static Script EndlessGreeting(size_t piece, std::chrono::milliseconds pause)
    {
        return [piece, pause](int fd, std::chrono::steady_clock::time_point giveUp) {
            timeval slice{0, 100000};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
            PeerPut(fd, "220 ");
            const std::string text(piece, 'x');
            while (std::chrono::steady_clock::now() < giveUp) {
                if (::send(fd, text.data(), text.size(), MSG_NOSIGNAL) < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    return;
                if (pause.count() > 0) std::this_thread::sleep_for(pause);
            }
        };
    }

private:
    void Serve()
    {
        for (const Script& script : m_scripts) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0 || m_stop) {
                if (fd >= 0) ::close(fd);
                return;
            }
            ++m_accepted;
            script(fd, std::chrono::steady_clock::now() + std::chrono::seconds(6));
            ::close(fd);
        }
    }

    std::vector<Script> m_scripts;
    int m_listen = -1;
    bool m_ok = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};

// The source's FTP server is the test's: its greeting never ends. The login check fails at the
// reply's bound, or at once when the greeting passes any reply's length, with the box of a
// failed receive, and the dialog is the user's again. Where the worker meets such a greeting,
// Escape and the answer to quit end the run within the cancel's grace.
class DialogEndlessGreeting : public Dialog<159> {
protected:
    void Configure(rk950sim::Config& c) override
    {
        if (c.address == SourceAddress()) c.ftp = false;
    }
};

TEST_F(DialogEndlessGreeting, GreetingThatNeverEndsFailsInTimeAndTheUserCanStillEndTheRun)
{
    using std::chrono::milliseconds;
    const std::string cannotOpen = "Can not open IP address '" + SourceAddress() + "'";
    const std::string question = "Duplication is in progress.\n\nDo you want to stop it and quit?";
    const struct {
        const char* what;
        ScriptedFtpPeer::Script greeting;
        const char* box;
    } cases[] = {
        {"trickles on", ScriptedFtpPeer::EndlessGreeting(8, milliseconds(1)), "Connection timed out. : Receive"},
        {"floods", ScriptedFtpPeer::EndlessGreeting(4096, milliseconds(0)), "Message too long. : Receive"},
    };
    std::chrono::steady_clock::time_point quitAt;
    RunApp([&](CTessalyDlg& dlg) {
        EnterAddresses(dlg);
        CFtpSession::SetTimeouts(1500, 10000);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ScriptedFtpPeer peer(SourceAddress(), kFtpPort, {c.greeting});
            ASSERT_TRUE(peer.ok());
            m_driver.ExpectBox(c.box, IDOK, MB_ICONERROR);
            m_driver.ExpectBox(cannotOpen.c_str(), IDOK);
            const auto start = std::chrono::steady_clock::now();
            m_driver.Click(&dlg, IDC_COPY);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
            EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
            EXPECT_TRUE(dlg.GetDlgItem(IDC_COPY)->IsWindowEnabled());
        }

        // The login check passes; the worker's login meets the endless greeting, far from the bound.
        CFtpSession::SetTimeouts(8000, 8000);
        ScriptedFtpPeer peer(SourceAddress(), kFtpPort,
                             {&ScriptedFtpPeer::Login, ScriptedFtpPeer::EndlessGreeting(8, milliseconds(1))});
        ASSERT_TRUE(peer.ok());
        m_driver.ExpectBox("Are you sure want to copy?", IDOK);
        m_driver.Click(&dlg, IDC_COPY);
        ASSERT_TRUE(m_driver.PumpUntil([&] { return peer.Accepted() == 2; }, 10000));
        m_driver.ExpectBox(question.c_str(), IDYES, MB_ICONQUESTION);
        quitAt = std::chrono::steady_clock::now();
        m_driver.PressKey(VK_ESCAPE);
        EXPECT_TRUE(m_driver.PumpUntil([&] { return !dlg.IsModal(); }, 5000));
        EXPECT_LT(std::chrono::steady_clock::now() - quitAt, std::chrono::seconds(3));
        if (dlg.IsModal()) dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Connection timed out. : Receive", cannotOpen,
                                                    "Message too long. : Receive", cannotOpen,
                                                    "Are you sure want to copy?", question}));
}

}  // namespace

namespace {

// The progress window on the fake clock: the estimate appears after three minutes and follows
// the copied amount; the bar stays within 0 to 100.
TEST(DialogProgress, RemainingTimeFollowsTheClockAndTheCopiedAmount)
{
    CTestDriver driver;
    driver.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    UseUtilityIconRule(driver);
    RegisterTessalyResources();
    CProgressDlg progress;
    ASSERT_TRUE(progress.Create(IDD_PROGRESS, nullptr));
    progress.Begin(1000);

    struct Step {
        long long advanceMs, copied;
        int bar;
        const char* text;
    };
    const Step steps[] = {
        {179000, 500, 50, ""},                    // 179 s: no estimate yet
        {1000, 500, 50, "4 Minutes Remaining"},   // 180 s, half done: 180 s left
        {0, 0, 0, ""},                            // nothing counted: no estimate, no division
        {3420000, 500, 50, "2 Hours Remaining"},  // 3600 s, half done: 3600 s left
        {0, 999, 100, "4 Seconds Remaining"},     // 3 s left
        {0, 5000, 100, "1 Second Remaining"},     // counted beyond the total
    };
    for (const Step& s : steps) {
        driver.Advance(s.advanceMs);
        progress.SetPosition(s.copied);
        CString text;
        progress.GetDlgItemText(IDC_PROGRESS_REMAINING, text);
        EXPECT_EQ(text, s.text) << s.copied;
        EXPECT_EQ(progress.m_bar.GetPos(), s.bar) << s.copied;
    }
    progress.DestroyWindow();
}

}  // namespace

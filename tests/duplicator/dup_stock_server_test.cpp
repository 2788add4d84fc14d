// A whole duplication between two instruments whose FTP side is a stock FTP server (the
// distribution's pyftpdlib, serving each store as "/F0:/" in the instruments' listing layout),
// while the simulated instruments answer SCPI on the same addresses. Names that FTP and quoted
// SCPI strings carry as they are must arrive byte for byte.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "platform/framework.h"
#include "tests/duplicator/dup_fixture.h"
#include "utilities/duplicator/copy_engine.h"

extern char** environ;

namespace {

using namespace dup_test;

// The distribution installs its Python modules for its own interpreter, which need not be the
// first python3 on the PATH.
std::string PythonWithPyftpdlib()
{
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string check = std::string(python) + " -c 'import pyftpdlib' >/dev/null 2>&1";
        if (std::system(check.c_str()) == 0) return python;
    }
    return {};
}

// One stock FTP server process; ends with the object.
class StockFtpServer {
public:
    bool Start(const std::string& python, const std::string& address, const fs::path& folder)
    {
        int out[2];
        if (::pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string port = std::to_string(kFtpPort), dir = folder.string();
        std::vector<std::string> args = {python, STOCK_FTP_SERVER, address, port, dir, "nerval", "brenlaq48"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&m_pid, python.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            m_pid = -1;
            ::close(out[0]);
            return false;
        }
        // "ready" once it listens; its whole line, or the server meets a closed pipe.
        std::string said;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') said += c;
        ::close(out[0]);
        return said.find("ready") != std::string::npos;
    }
    ~StockFtpServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

class CEndRecorder : public CWnd {
public:
    int ends = 0;
    WPARAM code = 99;
    std::string text;
    LRESULT OnEnd(WPARAM w, LPARAM l)
    {
        ++ends;
        code = w;
        text = l != 0 ? reinterpret_cast<const char*>(l) : "";
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndRecorder, CWnd)
    ON_MESSAGE(WM_COPY_END, &CEndRecorder::OnEnd)
END_MESSAGE_MAP()

template <int Host>
class Stock : public DupFixture {
protected:
    Stock() : DupFixture(Host) {}

    void SetUp() override
    {
        m_python = PythonWithPyftpdlib();
        if (m_python.empty())
            GTEST_SKIP() << "python3 with pyftpdlib is not installed (scripts/setup installs python3-pyftpdlib)";
        DupFixture::SetUp();
        ASSERT_TRUE(m_sourceFtp.Start(m_python, SourceAddress(), m_dir / "src"));
        ASSERT_TRUE(m_targetFtp.Start(m_python, TargetAddress(), m_dir / "dst"));
        ASSERT_TRUE(m_recorder.Create(nullptr, "recorder", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        if (m_python.empty()) return;
        m_engine.WaitForEnd();
        m_recorder.DestroyWindow();
        DupFixture::TearDown();
    }

    // SCPI from the simulated instruments, FTP from the stock servers.
    void Configure(rk950sim::Config& c) override { c.ftp = false; }

    void RunCopy()
    {
        ASSERT_TRUE(m_engine.Start(&m_recorder, SourceAddress().c_str(), TargetAddress().c_str(), 0));
        EXPECT_TRUE(m_driver.PumpUntil([&] { return m_recorder.ends > 0; }, 60000));
        m_engine.WaitForEnd();
    }

    std::string m_python;
    StockFtpServer m_sourceFtp, m_targetFtp;
    CEndRecorder m_recorder;
    CCopyEngine m_engine;
};

class StockNames : public Stock<112> {
protected:
    void FillSource() override
    {
        WriteFile(m_dir / "src/it's here.txt", Bytes(300, 11));
        WriteFile(m_dir / "src/#7 [draft], v2.bin", Bytes(70000, 12));
        WriteFile(m_dir / "src/two  blanks inside.txt", "two blanks");
        WriteFile(m_dir / "src/caf\xc3\xa9 \xc3\xbc\xc3\xb1\xc3\xae.txt", "non-ASCII");
        WriteFile(m_dir / "src/empty.dat", "");
        WriteFile(m_dir / "src/it's [a], #1 dir/\xc3\xa9t\xc3\xa9/deep (1).txt", Bytes(5000, 13));
        fs::create_directories(m_dir / "src/empty folder");
        WriteFile(m_dir / "src/CPU/PRESET/MSTATE.P01", "preset one\n");
    }
};

TEST_F(StockNames, EveryFileArrivesByteForByte)
{
    RunCopy();
    EXPECT_EQ(m_recorder.code, static_cast<WPARAM>(COPY_COMPLETED)) << m_recorder.text;
    EXPECT_EQ(m_recorder.text, "");
    EXPECT_TRUE(Tree(m_dir / "dst") == Tree(m_dir / "src"));
    EXPECT_TRUE(fs::is_directory(m_dir / "dst/empty folder"));
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// The stock server opens the target file as soon as it accepts STOR: a file listed without its
// leading blank is asked for under the wrong name, and the empty file made for it must not stay.
class StockLeadingBlank : public Stock<115> {
protected:
    void FillSource() override
    {
        WriteLeadingBlankSource(m_dir / "src");
    }
};

TEST_F(StockLeadingBlank, WrongNameLeavesNoEmptyFileBehind)
{
    // The stock server refuses each of the three attempts in its own words.
    for (int i = 0; i < 3; ++i) m_driver.ExpectBoxContaining("Error : 550 ", IDOK, MB_ICONERROR);
    RunCopy();
    EXPECT_EQ(m_recorder.code, static_cast<WPARAM>(COPY_FAILED));
    EXPECT_EQ(m_recorder.text, "Can not copy \"/F0:/lead.txt\".");
    EXPECT_FALSE(fs::exists(m_dir / "dst/lead.txt"));
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

}  // namespace

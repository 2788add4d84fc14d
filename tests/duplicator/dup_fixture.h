// Two simulated instruments on loopback addresses of the duplicator's range, a source store
// filled with a small tree, the FTP client aimed at them, the settings in a temporary folder,
// and a test driver on this thread.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "platform/test_driver.h"
#include "tests/support/box_icons.h"
#include "tests/support/instrument_start.h"
#include "simulator/simulator.h"
#include "utilities/duplicator/ftp_session.h"

namespace dup_test {

namespace fs = std::filesystem;

// Unprivileged FTP port of the simulated instruments.
constexpr uint16_t kFtpPort = 2121;

inline std::string Bytes(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

inline void WriteFile(const fs::path& p, const std::string& data)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file under root by its relative path.
inline std::map<std::string, std::string> Tree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = ReadFile(e.path());
    return files;
}

// A source whose listing shows " lead.txt" as "lead.txt" (the listing drops a name's leading
// blanks), beside a plain file.
inline void WriteLeadingBlankSource(const fs::path& src)
{
    WriteFile(src / " lead.txt", "leading blank");
    WriteFile(src / "top.txt", "top level\n");
}

// The same for a folder: " LEAD DIR" is listed as "LEAD DIR", a folder the source does not have.
inline void WriteLeadingBlankFolderSource(const fs::path& src)
{
    WriteFile(src / " LEAD DIR/inside.txt", "inside a folder with a leading blank");
    WriteFile(src / "top.txt", "top level\n");
}

// A scripted FTP peer's side of a control connection: a reply out, and the next command line in
// (CR dropped; false once the client has closed).
inline void PeerPut(int fd, const std::string& text)
{
    ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

inline bool PeerLine(int fd, std::string& line)
{
    line.clear();
    char c;
    while (::recv(fd, &c, 1, 0) == 1) {
        if (c == '\n') return true;
        if (c != '\r') line += c;
    }
    return false;
}

class DupFixture : public ::testing::Test {
protected:
    // hostByte: last byte of the source's address; the target is hostByte+1, this PC +2.
    explicit DupFixture(int hostByte) : m_host(hostByte) {}

    std::string SourceAddress() const { return "127.0.6." + std::to_string(m_host); }
    std::string TargetAddress() const { return "127.0.6." + std::to_string(m_host + 1); }
    std::string PcAddress() const { return "127.0.6." + std::to_string(m_host + 2); }

    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("tess-" + std::to_string(::getpid()) + "-" + std::to_string(m_host));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "src");
        fs::create_directories(m_dir / "dst");
        fs::create_directories(m_dir / "profile");
        SetProfileFolder((m_dir / "profile").string());
        CInstanceLock::SetLockFolder((m_dir / "profile").string());
        FillSource();

        rk950sim::Config src;
        src.address = SourceAddress();
        src.ftpPort = kFtpPort;
        src.storeDir = m_dir / "src";
        src.seedStore = false;
        rk950sim::Config dst = src;
        dst.address = TargetAddress();
        dst.storeDir = m_dir / "dst";
        Configure(src);
        Configure(dst);
        m_source = std::make_unique<rk950sim::Instrument>(src);
        m_target = std::make_unique<rk950sim::Instrument>(dst);
        ASSERT_TRUE(StartWhenAddressFree(*m_source)) << m_source->StartError();
        ASSERT_TRUE(StartWhenAddressFree(*m_target)) << m_target->StartError();

        CFtpSession::SetControlPort(kFtpPort);
        CFtpSession::SetBindAddress(PcAddress().c_str());
        CFtpSession::SetAccount("nerval", "brenlaq48");
        CFtpSession::SetTimeouts(3000, 10000);
        g_nextDataPort = kFirstDataPort - 1;

        m_driver.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        UseUtilityIconRule(m_driver);
    }

    void TearDown() override
    {
        if (m_source) m_source->Stop();
        if (m_target) m_target->Stop();
        SetProfileFolder("");
        CInstanceLock::SetLockFolder("");
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The source's tree: folders first in every listing, a nested folder, an empty folder, a
    // name with a blank, and a file above one data piece.
    virtual void FillSource()
    {
        WriteFile(m_dir / "src/A/one.bin", Bytes(1000, 1));
        WriteFile(m_dir / "src/A/B/two.bin", Bytes(70000, 2));
        WriteFile(m_dir / "src/A/B/with space.dat", Bytes(33, 3));
        fs::create_directories(m_dir / "src/EMPTY");
        WriteFile(m_dir / "src/top.txt", "top level\n");
    }

    // The source takes the first file's RETR and says nothing more about it.
    void SilenceFirstFile()
    {
        rk950sim::Rule silent;
        silent.match = rk950sim::Match::Line("RETR /F0:/A/B/two.bin");
        silent.action = rk950sim::Rule::Action::Withhold;
        m_source->AddFtpRule(silent);
    }

    // The target takes the first file's STOR and says nothing more about it.
    void WithholdFirstStore()
    {
        rk950sim::Rule store;
        store.match = rk950sim::Match::Line("STOR /F0:/A/B/two.bin");
        store.action = rk950sim::Rule::Action::Withhold;
        m_target->AddFtpRule(store);
    }

    // Once the target has that STOR (pumped for on the driver), it answers nothing at all, over
    // FTP or SCPI. FALSE when the STOR did not come.
    bool MuteTargetOnceStoring()
    {
        const bool storing = m_driver.PumpUntil(
            [&] {
                std::vector<std::string> log = m_target->FtpLog();
                return std::count(log.begin(), log.end(), "STOR /F0:/A/B/two.bin") == 1;
            },
            10000);
        rk950sim::Rule mute;
        mute.match = rk950sim::Match::Prefix("");
        mute.action = rk950sim::Rule::Action::Withhold;
        m_target->AddFtpRule(mute);
        m_target->AddRule(mute);
        return storing;
    }

    // Changes both instruments' settings before they start.
    virtual void Configure(rk950sim::Config&) {}

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& b : m_driver.Boxes()) out.push_back(b.request.text.str());
        return out;
    }

    int m_host;
    fs::path m_dir;
    std::unique_ptr<rk950sim::Instrument> m_source, m_target;
    CTestDriver m_driver;
};

}  // namespace dup_test

// Shared set-up of the utilities' tests: a private temporary world (home folder, settings,
// single-instance locks), the headless test driver with gtest glue, and a simulated instrument
// on a loopback address of the test's own with a store the test fills itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <functional>
#include <algorithm>

#include "platform/framework.h"
#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "platform/test_driver.h"
#include "tests/support/box_icons.h"
#include "tests/support/instrument_start.h"
#include "simulator/simulator.h"

namespace utiltest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const fs::path& p, const std::string& data)
{
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Bytes that differ from file to file and cover every byte value, CR and LF included.
inline std::string Pattern(size_t size, unsigned seed)
{
    std::string s(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>(x >> 16);
    }
    return s;
}

// Every regular file below root, by path relative to root, with its content.
inline std::map<std::string, std::string> Tree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    if (!fs::exists(root, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) files[fs::relative(it->path(), root).generic_string()] = ReadFile(it->path());
    return files;
}

// "" when both trees hold the same files with the same bytes; else the paths that differ (the
// bytes themselves would drown the report).
inline std::string TreeDiff(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b)
{
    std::string diff;
    for (auto& [path, data] : a) {
        auto it = b.find(path);
        if (it == b.end())
            diff += "only left: " + path + "\n";
        else if (it->second != data)
            diff += "differs: " + path + "\n";
    }
    for (auto& [path, data] : b)
        if (!a.count(path)) diff += "only right: " + path + "\n";
    return diff;
}

// Polls until the condition holds or the time is up; the result of the last poll.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    for (int waited = 0; !done(); waited += 5) {
        if (waited >= timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Every entry (folders too) directly in a folder, sorted.
inline std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class UtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                (std::string("ut-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        home_ = root_ / "home";
        fs::create_directories(home_);
        fs::create_directories(root_ / "config");
        fs::create_directories(root_ / "locks");
        oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("HOME", home_.c_str(), 1);
        SetProfileFolder((root_ / "config").string());
        CInstanceLock::SetLockFolder((root_ / "locks").string());
        drv_ = std::make_unique<CTestDriver>();
        drv_->SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        UseUtilityIconRule(*drv_);
    }

    void TearDown() override
    {
        drv_.reset();
        if (sim_) sim_->Stop();
        sim_.reset();
        SetProfileFolder("");
        CInstanceLock::SetLockFolder("");
        ::setenv("HOME", oldHome_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // An instrument on 127.0.5.<host> with these modules and an empty store of the test's own.
    rk950sim::Instrument& StartInstrument(int host, std::vector<rk950sim::ModuleInfo> modules)
    {
        rk950sim::Config cfg;
        cfg.address = Address(host);
        cfg.ftp = false;
        cfg.modules = std::move(modules);
        cfg.seedStore = false;
        cfg.storeDir = root_ / ("store" + std::to_string(host));
        cfg.storeCapacity = 64u * 1024u * 1024u;
        fs::create_directories(cfg.storeDir);
        sim_ = std::make_unique<rk950sim::Instrument>(cfg);
        // An instrument that cannot start ends the test here: its program must not talk to
        // whatever else listens on the address (another run's instrument, whose log that run checks).
        if (!StartWhenAddressFree(*sim_)) throw std::runtime_error("the simulated instrument did not start: " + sim_->StartError());
        return *sim_;
    }

    static std::string Address(int host) { return "127.0.5." + std::to_string(host); }
    fs::path Store() const { return sim_->StoreDir(); }

    fs::path root_, home_;
    std::string oldHome_;
    std::unique_ptr<CTestDriver> drv_;
    std::unique_ptr<rk950sim::Instrument> sim_;
};

}  // namespace utiltest

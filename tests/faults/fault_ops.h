// The operations of the fault matrix: each is prepared on a healthy link, then run once with the
// proxy's fault armed. The editor's and the utilities' operations live in files of their own,
// since the two programs' headers cannot meet in one translation unit.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <chrono>

#include "platform/test_driver.h"
#include "simulator/simulator.h"

namespace faulttest {

namespace fs = std::filesystem;

enum class Op { Startup, KU9Read, KU9Send, MainframeRead, MainframeSend, PresetRecall, Backup, Restore, Duplicate };

inline const char* OpName(Op op)
{
    switch (op) {
    case Op::Startup: return "start-up";
    case Op::KU9Read: return "KU9 read";
    case Op::KU9Send: return "KU9 send";
    case Op::MainframeRead: return "mainframe read";
    case Op::MainframeSend: return "mainframe send";
    case Op::PresetRecall: return "preset recall";
    case Op::Backup: return "backup";
    case Op::Restore: return "restore";
    case Op::Duplicate: return "duplicate";
    }
    return "?";
}

// What a row has set up for its operation.
struct World {
    std::string instAddress;    // the simulated instrument
    std::string proxyAddress;   // the proxy in front of it: the address the programs are given
    std::string pcAddress;      // this PC's side of the duplicator's connections
    std::string targetAddress;  // the duplicator's second instrument
    uint16_t ftpPort = 0;
    fs::path root;              // the row's temporary folder (HOME is root/home)
    CTestDriver* drv = nullptr;
    rk950sim::Instrument* inst = nullptr;
    std::unique_ptr<rk950sim::Instrument> target;
    bool editorStarted = false;
};

struct Operation {
    // Runs the operation; true when it completed as it does without a fault.
    std::function<bool()> run;
    // "" when nothing was lost or half-written; else what was.
    std::function<std::string(bool completed)> lost = [](bool) { return std::string(); };
};

// Empty `run` (with a test failure recorded) when the preparation failed.
Operation PrepareEditorOp(Op op, World& w);
void EndEditor(World& w);
Operation PrepareUtilityOp(Op op, World& w);

// Polls until `check` gives "" or two seconds have passed; its last answer. What a program sent
// last may still be on its way into the instrument when the program is done.
inline std::string Settled(const std::function<std::string()>& check)
{
    std::string answer = check();
    for (int i = 0; i < 200 && !answer.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        answer = check();
    }
    return answer;
}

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
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Every regular file below root, by relative path.
inline std::map<std::string, std::string> Tree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    if (!fs::exists(root, ec)) return files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = ReadFile(e.path());
    return files;
}

// Bytes of every value, CR and LF among them.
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

// "" when every file of `now` is as in `before` or as in `after`, and none of `before` is gone;
// else what is wrong.
inline std::string EachFileOldOrNew(const std::map<std::string, std::string>& now,
                                    const std::map<std::string, std::string>& before,
                                    const std::map<std::string, std::string>& after)
{
    std::string wrong;
    for (auto& [path, data] : now) {
        auto b = before.find(path);
        auto a = after.find(path);
        if ((b == before.end() || b->second != data) && (a == after.end() || a->second != data))
            wrong += "half-written: " + path + "\n";
    }
    for (auto& [path, data] : before)
        if (!now.count(path)) wrong += "lost: " + path + "\n";
    return wrong;
}

}  // namespace faulttest

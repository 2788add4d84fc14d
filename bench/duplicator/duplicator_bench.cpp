// The copy engine against the least FTP work that makes the same copy: a minimal client that logs
// in to both simulated instruments once, makes each folder on the target with MKD and copies each
// file with one PASV / PORT / STOR / RETR exchange, server to server. Both copy the same source
// onto the same (emptied) target, alternately, pair by pair (see bench/support/pairs.h): once
// for many small files (time per file) and once for a few large ones (time per MiB).
//
// Every data connection leaves a socket waiting out its close on this machine (both instruments
// are here), so a run is kept to a few thousand files: the machine's ports would run out.
//
// Usage: duplicator_bench [pairs [case]]      (default 9 pairs; only the cases whose name holds `case`)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/line_client.h"
#include "bench/support/pairs.h"
#include "platform/test_driver.h"
#include "simulator/simulator.h"
#include "utilities/duplicator/copy_engine.h"
#include "utilities/duplicator/ftp_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFtpPort = 2121;
const char* const kSource = "127.0.13.30";
const char* const kTarget = "127.0.13.31";
const char* const kPc = "127.0.13.32";

// A minimal FTP control connection: a command, then its final reply's code.
class MiniFtp {
public:
    explicit MiniFtp(const char* address) : link_(address, kFtpPort), address_(address) {}
    bool Login(const std::string& user, const std::string& password)
    {
        return link_.ok() && Reply() == 220 && Command("USER " + user) == 331 && Command("PASS " + password) == 230 &&
               Command("TYPE I") == 200;
    }
    int Command(const std::string& line) { return link_.Send(line) ? Reply() : -1; }
    bool Send(const std::string& line) { return link_.Send(line); }
    // The code of the next reply (a multi-line reply ends with "ddd ").
    int Reply(std::string* text = nullptr)
    {
        std::string line;
        do {
            if (!link_.ReadLine(line) || line.size() < 4) return -1;
        } while (line[3] == '-');
        if (text) *text = line;
        return std::atoi(line.c_str());
    }

private:
    pairs::LineClient link_;
    std::string address_;
};

struct Tree {
    std::vector<std::string> folders;  // "/F0:/A", parents first
    std::vector<std::string> files;    // "/F0:/A/F1.BIN"
    std::uint64_t bytes = 0;
};

// The minimal client's whole copy; false on any refusal. With `typePerFile` it also sets the image
// type on both instruments for every file, as the duplicator's copy of a file does (target before
// its PASV, source after its PORT): the least work that makes the copy the duplicator's way.
bool MinimalCopy(const Tree& tree, const std::string& user, const std::string& password, bool typePerFile = false)
{
    MiniFtp source(kSource), target(kTarget);
    if (!source.Login(user, password) || !target.Login(user, password)) return false;
    for (const std::string& folder : tree.folders)
        if (target.Command("MKD " + folder) != 257) return false;
    for (const std::string& file : tree.files) {
        std::string pasv;
        if (typePerFile && target.Command("TYPE I") != 200) return false;
        if (target.Send("PASV") == false || target.Reply(&pasv) != 227) return false;
        const size_t open = pasv.find('('), close = pasv.find(')', open);
        if (open == std::string::npos || close == std::string::npos) return false;
        if (source.Command("PORT " + pasv.substr(open + 1, close - open - 1)) != 200) return false;
        if (typePerFile && source.Command("TYPE I") != 200) return false;
        if (!target.Send("STOR " + file) || !source.Send("RETR " + file)) return false;
        const int s1 = source.Reply(), t1 = target.Reply();
        if ((s1 != 150 && s1 != 125) || (t1 != 150 && t1 != 125)) return false;
        if (source.Reply() != 226 || target.Reply() != 226) return false;
    }
    source.Command("QUIT");
    target.Command("QUIT");
    return true;
}

bool EngineCopy(const Tree& tree)
{
    CCopyEngine engine;
    if (!engine.Start(nullptr, kSource, kTarget, static_cast<std::int64_t>(tree.bytes))) return false;
    engine.WaitForEnd();
    return true;
}

// Every file below the target's store, by instrument path, with its size.
std::uint64_t Copied(const fs::path& store, const Tree& tree)
{
    std::uint64_t bytes = 0;
    for (const std::string& file : tree.files) {
        std::error_code ec;
        const auto size = fs::file_size(store / file.substr(5), ec);
        if (ec) return 0;
        bytes += size;
    }
    return bytes;
}

void Empty(const fs::path& store)
{
    for (auto& e : fs::directory_iterator(store)) fs::remove_all(e.path());
}

// Fills the source with `folders` folders of `perFolder` files of `size` bytes.
Tree MakeSource(const fs::path& store, int folders, int perFolder, size_t size)
{
    Tree tree;
    Empty(store);
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 31 + 7);
    for (int f = 0; f < folders; ++f) {
        const std::string folder = "F" + std::to_string(f);
        fs::create_directories(store / folder);
        tree.folders.push_back("/F0:/" + folder);
        for (int i = 0; i < perFolder; ++i) {
            const std::string name = folder + "/FILE" + std::to_string(i) + ".BIN";
            std::ofstream(store / name, std::ios::binary).write(data.data(), static_cast<std::streamsize>(size));
            tree.files.push_back("/F0:/" + name);
            tree.bytes += size;
        }
    }
    return tree;
}

}  // namespace

int main(int argc, char** argv)
{
    pairs::HoldOnOneProcessor();
    const int count = argc > 1 ? std::atoi(argv[1]) : 9;
    const std::string only = argc > 2 ? argv[2] : "";
    const fs::path dir = fs::temp_directory_path() / ("tess-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "src");
    fs::create_directories(dir / "dst");

    rk950sim::Config src;
    src.address = kSource;
    src.ftpPort = kFtpPort;
    src.storeDir = dir / "src";
    src.seedStore = false;
    src.storeCapacity = 1ull << 40;
    rk950sim::Config dst = src;
    dst.address = kTarget;
    dst.storeDir = dir / "dst";
    rk950sim::Instrument source(src), target(dst);
    if (!source.Start() || !target.Start()) {
        std::printf("duplicator_bench: the simulated instruments did not start\n");
        return 1;
    }
    // Boxes of the engine (a failed copy) are counted; such a run does not count.
    CTestDriver driver;
    int boxes = 0;
    driver.SetBoxHandler([&boxes](const MessageBoxRequest& r) {
        std::fprintf(stderr, "duplicator_bench: box \"%s\"\n", r.text.GetString());
        ++boxes;
        return IDOK;
    });
    CFtpSession::SetControlPort(kFtpPort);
    CFtpSession::SetBindAddress(kPc);
    CFtpSession::SetAccount(src.ftpUser.c_str(), src.ftpPassword.c_str());

    struct Case {
        const char* name;
        int folders, perFolder;
        size_t size;
        bool perMiB;
    };
    const Case cases[] = {
        {"copy of 200 small files", 2, 100, 512, false},
        {"copy of 4 large files", 2, 2, 8u << 20, true},
    };
    int failed = 0;
    for (const Case& c : cases) {
        if (std::string(c.name).find(only) == std::string::npos) continue;
        const Tree tree = MakeSource(dir / "src", c.folders, c.perFolder, c.size);
        const double per = c.perMiB ? static_cast<double>(tree.bytes) / (1 << 20) : static_cast<double>(tree.files.size());
        // One side's run: empty the target (unmeasured), copy, check every byte arrived.
        auto side = [&](auto copy) {
            Empty(dir / "dst");
            const int boxesBefore = boxes;
            bool ok = false;
            const double s = pairs::Seconds([&] { ok = copy(); });
            return ok && boxes == boxesBefore && Copied(dir / "dst", tree) == tree.bytes ? s / per : -1.0;
        };
        const auto result = pairs::Compare(
            count, [&] { return side([&] { return EngineCopy(tree); }); },
            [&] { return side([&] { return MinimalCopy(tree, src.ftpUser, src.ftpPassword); }); }, 1);
        pairs::Report(c.name, "engine", "minimal FTP client", result, pairs::Milli, c.perMiB ? " per MiB" : " per file");
        failed += result.ok ? 0 : 1;
        // The same copy against the minimal client that also sets the image type per file: what
        // the engine adds beyond the exchanges its copy of a file is made of.
        const auto same = pairs::Compare(
            count, [&] { return side([&] { return EngineCopy(tree); }); },
            [&] { return side([&] { return MinimalCopy(tree, src.ftpUser, src.ftpPassword, true); }); }, 1);
        pairs::Report((std::string(c.name) + ", image type set per file").c_str(), "engine",
                      "minimal FTP client", same, pairs::Milli, c.perMiB ? " per MiB" : " per file");
        failed += same.ok ? 0 : 1;
    }
    source.Stop();
    target.Stop();
    fs::remove_all(dir);
    return failed ? 1 : 0;
}

// Internal state of one simulated instrument, shared by the SCPI side (simulator.cpp) and the
// FTP side (ftp.cpp). One mutex guards the model, rules and logs; the file store has its own.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "simulator/net.h"
#include "simulator/simulator.h"
#include "simulator/store.h"
#include "simulator/table_index.h"

namespace rk950sim {

inline constexpr size_t kMaxErrors = 32;  // the instrument's error queue; overflow replaces the last entry

inline constexpr const char* kNoError = "0,\"No error\"";
inline constexpr const char* kDataType = "-104,\"Data type error\"";
inline constexpr const char* kMissing = "-109,\"Missing parameter\"";
inline constexpr const char* kUndefined = "-113,\"Undefined header\"";
inline constexpr const char* kConflict = "-221,\"Settings conflict\"";
inline constexpr const char* kRange = "-222,\"Data out of range\"";
inline constexpr const char* kIllegal = "-224,\"Illegal parameter value\"";
inline constexpr const char* kStorage = "-250,\"Mass storage error\"";
inline constexpr const char* kNotFound = "-256,\"File name not found\"";
inline constexpr const char* kNameError = "-257,\"File name error\"";
inline constexpr const char* kOverrun = "-363,\"Input buffer overrun\"";

inline constexpr const char* kFactory = "Factory Default";
inline constexpr const char* kPowerOn = "Power On Default";
inline constexpr const char* kUserDefault = "User Default";
inline constexpr int kPowerOnPreset = 0;
inline constexpr int kUserPreset = 14;

struct Instrument::Impl {
    struct Module {
        std::string name;
        int slot = 0;
        std::string hw, sw;
        const CompiledTable* table = nullptr;
        ModuleState state;
        ModuleState defaults;
    };

    struct RuleEntry {
        int id;
        Rule rule;
        int used = 0;
    };

    // A served TCP connection.
    struct Conn {
        int id = 0;
        int fd = -1;
        bool ftp = false;
        bool done = false;                 // served and closed; it can be forgotten
        std::atomic<bool> closing{false};  // CloseConnections() asked it to end
        // Taken up by a request: from acceptance until its thread waits for a line, and from a
        // line's arrival until its reply went out (a held or delayed reply is no work).
        std::atomic<bool> working{true};
        // Waits out a reply that a rule holds or delays (or a silent pause within one). Nothing on
        // the connection is work meanwhile: the lines that come behind the reply are read only
        // after it, and its client may have closed and gone on with another connection.
        std::atomic<bool> silent{false};
    };

    // A listening socket with its accepting thread.
    struct Server {
        net::Fd listen;
        std::thread thread;
        std::unique_ptr<net::Waker> waker;
    };

    Config config;
    std::unique_ptr<Store> store;
    bool ownStore = false;

    mutable std::mutex mu;
    mutable std::condition_variable cv;
    std::vector<Module> modules;  // [0] is the CPU board
    std::deque<std::string> errors;
    std::array<std::string, 15> presetNames;
    std::vector<RuleEntry> rules;
    std::vector<RuleEntry> ftpRules;
    int nextRuleId = 1;
    // The logs keep the last Config::logLimit lines; the counts are of every line since the
    // last clear (what WaitForLog waits on).
    std::deque<LogEntry> log;
    std::deque<std::string> ftpLog;
    size_t logCount = 0, ftpLogCount = 0;
    void AddLog(int connection, std::string line);  // caller holds mu
    void AddFtpLog(std::string line);               // caller holds mu
    uint64_t holdGeneration = 0;
    size_t held = 0;

    bool running = false;
    std::string startError;
    std::unique_ptr<net::Waker> stop;  // ends every connection's waits
    Server scpi, ftp;
    std::mutex connMu;
    std::list<Conn> scpiConns, ftpConns;
    int scpiConnCount = 0;
    int ftpConnCount = 0;

    // --- shared by both servers ---
    bool StartServer(Server& s, uint16_t port, bool ftpServer);
    void StopServer(Server& s);
    void AcceptLoop(Server* s, bool ftpServer);
    void ReapConnections(std::list<Conn>& conns);
    bool Working();  // a connection waits to be accepted, or an SCPI request is read or answered

    // Connections are served by a pool of threads that stay for the next connection once one
    // ends: starting a thread per connection cost milliseconds on a loaded machine.
    std::mutex poolMu;
    std::condition_variable poolCv;
    std::deque<Conn*> pending;  // accepted, not taken by a worker yet
    size_t idleWorkers = 0;
    bool poolStopping = false;
    std::vector<std::thread> workers;
    void Worker();
    void Serve(Conn* conn);
    void StopWorkers();

    // The rule for a received line (a plain Model rule when none matches); caller holds mu.
    Rule TakeRule(std::vector<RuleEntry>& list, const std::string& line, int& turn);
    // Waits out a rule's hold and delay; false when the connection is ending. Holds `lk`.
    bool WaitRule(const Rule& rule, Conn* conn, std::unique_lock<std::mutex>& lk);

    // --- SCPI ---
    struct Session {
        int id = 0;
        int selected = 0;  // index into modules
        std::string cwd;   // store-relative current folder
    };
    void ServeScpi(Conn* conn);
    std::optional<std::string> RunLine(Session& s, const std::string& line);  // caller holds mu
    std::optional<std::string> Execute(Session& s, const std::string& header, bool query, const std::string& args);
    void PushErrorLocked(std::string error);
    // Queues the error; a query still answers an empty field unless the configuration wants
    // silence.
    std::optional<std::string> Fail(bool query, const std::string& error);
    // The common commands of the CPU board's table (behaviours.cpp); caller holds mu.
    std::optional<std::string> Common(const std::string& which, CommandContext& c, Session& s);
    // The state key a header reaches on a board: its row's canonical header, or a key a test
    // set that no row lists; nullopt when neither.
    std::optional<std::string> StateKey(const Module& m, const std::string& header) const;

    Module* FindModule(int slot);
    void ResetToDefaults(Module& m);
    std::string PresetFile(const Module& m, int n) const;
    bool PresetStored(int n) const;
    std::string PresetName(int n) const;
    void StorePreset(int n);
    bool RecallPreset(int n);
    void LoadPresetNames();
    void SeedStore();

    // --- FTP (ftp.cpp) ---
    void ServeFtp(Conn* conn);
};

// What the built-in behaviours reach through CommandContext::core.
struct CoreAccess {
    Instrument::Impl* impl;
    Instrument::Impl::Session* session;
};

}  // namespace rk950sim

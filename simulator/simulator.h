// The simulated RK950 instrument: SCPI on TCP port 5000, a file store with presets, and FTP on
// port 21, all on one address of the caller's choice. Tests start it in-process on their own
// loopback address; the rk950-sim program starts it on 127.0.0.1.
//
//   rk950sim::Config cfg;                  // a KU9, SKN9, YJQB9 and NAV9 by default
//   cfg.address = "127.0.2.10";
//   rk950sim::Instrument inst(cfg);
//   ASSERT_TRUE(inst.Start());
//   inst.ScriptReply(rk950sim::Match::Line("*OPT?"), "\"CPU:0:1.0:1.39\"");
//   ... run the code under test ...
//   EXPECT_EQ(inst.Log(), (std::vector<std::string>{"*OPT?", "*CLS;:INST:CAT?"}));
//   inst.Stop();                           // also done by the destructor
//
// Behaviour worth knowing:
// - A line ends in LF (a CR before it is dropped); a reply line ends in LF. The replies of the
//   queries of one line are joined by ';' into one reply line.
// - An unknown header queues -113 on "SYST:ERR?". An unknown query still answers, with an empty
//   field (an empty line when alone), so a client never waits for a reply that cannot come;
//   `Config::unknownQuerySilent` makes it answer nothing instead, as a strict instrument would.
// - Each connection has its own selected module ("INST:SEL \"KU9:1\""; "CPU:0" is the
//   mainframe, selected at connect) and its own current folder for "mmem:cdir".
// - A failed query (unknown header, missing file, bad argument) also answers an empty field.
// - Headers the selected module does not know are the mainframe's (see module_table.h).
// - Empty lines are ignored and not logged.
// - Input is bounded: a line whose command text passes 64 KiB is dropped (-363 queued, logged
//   as its start + "<line too long>"), a block larger than the store's free space is refused
//   before its data is kept (-250, "<block too large>"); the connection goes on either way.
//   An FTP command line past 4 KiB is answered 500 and dropped; a STOR beyond the free space
//   is answered 552 without keeping its data. An FTP client that has not logged in within
//   `Config::ftpLoginTimeout` (a minute) is answered 421 and closed.
// - Test controls act on lines as received (whole line, CR/LF stripped), before the model.
// - Presets are files: preset n of the CPU board is "/F0:/CPU/PRESET/MSTATE.Pnn" (its first
//   line names the preset), of a module "/F0:/<NAME>/PRESET/MSTATE<slot>.Pnn", one
//   "HEADER value" line per setting. A seeded store holds presets 0 (power-on) and 1 to 3.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/module_table.h"

namespace rk950sim {

struct ModuleInfo {
    std::string name;  // "KU9"
    int slot = 1;      // 1 to 4
    std::string hw;    // hardware version; empty = the module table's
    std::string sw;    // software version; empty = the module table's
};

// One seeded state value that differs from the module table's default.
struct StateValue {
    int slot = 0;        // 0 = CPU board
    std::string header;  // any letter case
    std::string value;
};

struct Config {
    std::string address = "127.0.0.1";
    uint16_t scpiPort = 5000;
    uint16_t ftpPort = 21;
    bool ftp = true;    // run the FTP server
    std::string cpuHw;  // CPU board versions; empty = the CPU table's
    std::string cpuSw;  // CPU firmware
    std::vector<ModuleInfo> modules = DefaultModules();
    // Folder behind "/F0:/". Empty: a temporary folder of the instance's own, removed by Stop().
    std::filesystem::path storeDir;
    // Put realistic preset files into an empty store at start.
    bool seedStore = true;
    std::string ftpUser = "nerval";  // the account the duplicator uses by default
    std::string ftpPassword = "brenlaq48";
    std::vector<StateValue> state;                 // values that replace table defaults
    bool unknownQuerySilent = false;               // see above
    uint64_t storeCapacity = 16u * 1024u * 1024u;  // bytes; "free" = capacity - used
    // Open connections each server serves at once; one more is closed as soon as it is accepted.
    size_t maxConnections = 32;
    // An FTP client that has not logged in this long after connecting is answered 421 and
    // closed, so idle sessions cannot hold the connection limit.
    std::chrono::milliseconds ftpLoginTimeout{60000};
    // Lines each log keeps (the latest); 0 keeps none. A query is some 66 bytes of log.
    size_t logLimit = 10000;

    static std::vector<ModuleInfo> DefaultModules();
};

// Which received lines a test control applies to.
struct Match {
    enum class Kind { Line, Prefix };
    Kind kind = Kind::Line;
    std::string text;
    // The whole line, exactly (case-sensitive, CR/LF stripped).
    static Match Line(std::string text) { return {Kind::Line, std::move(text)}; }
    // The line starts with the text, any letter case: Prefix("SYST:ERR") matches "syst:err?".
    static Match Prefix(std::string text) { return {Kind::Prefix, std::move(text)}; }
};

// What happens to a matching line. The line is always logged first.
struct Rule {
    Match match;
    enum class Action {
        Reply,     // answer `replies` (in turn; the last one repeats) instead of the model
        Model,     // let the model answer (use with delay / hold)
        Withhold,  // the model runs (settings take effect) but no reply line is sent
        Ignore,    // neither the model nor a reply: the line is only logged
        Close,     // close the connection before answering
    };
    Action action = Action::Reply;
    std::vector<std::string> replies;  // for Reply; each without the line end
    // The reply (scripted or the model's) is sent after this delay.
    std::chrono::milliseconds delay{0};
    // The reply waits until the test calls ReleaseHeld(); the connection reads nothing
    // meanwhile, as an instrument busy with a command would.
    bool hold = false;
    // With Reply/Model: send only the first `closeAfterBytes` bytes of the reply (block data
    // included), then close the connection ("connection closed mid-reply").
    std::optional<size_t> closeAfterBytes;
    // The reply line (its LF included) goes out in separate sends cut at these byte offsets,
    // with `splitPause` between them, so a client sees it arrive in pieces.
    std::vector<size_t> splitAt;
    std::chrono::milliseconds splitPause{20};
    // The pauses between the pieces are silence, as a held or delayed reply is, not work: a
    // client on a test's fake clock may give up in the middle of the line and see its rest later.
    bool splitPauseIsSilence = false;
    // Each pause after a cut lasts until the client sends more (or closes), as silence: the rest
    // of the reply comes only once the client has given up on it and moved on, as a reply
    // whose end is late past any client's wait does.
    bool splitPauseUntilInput = false;
    // With Reply/Model: the reply goes out without its LF (a block whose line end never comes).
    bool omitLineEnd = false;
    // With Close, or a reply cut by closeAfterBytes: the connection is reset (the client's next
    // receive or send fails with "connection reset") instead of closed in order.
    bool reset = false;
    // With Close: act as soon as the start of a line that carries a block ("mmem:data ...,#41234")
    // matches, while its data is still coming in ("connection closed mid-upload"). The start
    // is logged as it stands, block header included.
    bool whileReceiving = false;
    // How many matching lines the rule serves; 0 = unlimited. A spent rule no longer matches.
    int times = 0;
    // FTP, with Model: a transfer's data connection (LIST, RETR) carries these bytes instead of
    // the model's (an empty text: a listing without a single line).
    std::optional<std::string> data;
    // FTP, with Model: a transfer's data go out at this many bytes a second, as over a slow
    // link; 0 sends them at once.
    size_t dataRate = 0;
};

struct LogEntry {
    int connection;    // 1, 2, ... in order of acceptance
    std::string line;  // CR/LF stripped; a block's data shown as its size: ...,#41234<1234 bytes>
};

class Instrument {
public:
    explicit Instrument(Config config = {});
    ~Instrument();
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    // Binds the SCPI and (when enabled) FTP ports and starts serving. False when a module has
    // no command table, a port cannot be bound or the store folder cannot be made; nothing is
    // left running then, and StartError() says why.
    bool Start();
    const std::string& StartError() const;
    // Closes every connection and joins every thread. Safe to call twice.
    void Stop();
    bool Running() const;
    // Whether a running instrument of this process is at work on an SCPI request: a connection
    // waits to be accepted, a line has arrived and is not yet read, or a reply is being made or
    // sent. A reply that a rule holds or delays is no work, nor is anything else on its
    // connection meanwhile: a line that came behind it (read only after it) or the client's
    // closing (it may wait on a new connection). A test's fake clock lets no time pass
    // while this is true, so a slow answer on a loaded machine is never taken for silence.
    static bool AnyWorking();

    const Config& config() const;
    std::filesystem::path StoreDir() const;  // the folder behind "/F0:/"

    // --- scripting -------------------------------------------------------------------------
    int AddRule(Rule rule);   // returns an id; later rules are tried first
    void RemoveRule(int id);  // SCPI or FTP rule
    void ClearRules();        // both kinds
    // Shorthands for AddRule.
    int ScriptReply(Match match, std::string reply);                  // every time
    int QueueReplies(Match match, std::vector<std::string> replies);  // one per line, then model
    int Withhold(Match match);                                        // never answer
    int DelayReply(Match match, std::chrono::milliseconds delay);
    int HoldReply(Match match);  // answer at ReleaseHeld()
    int CloseOn(Match match, std::optional<size_t> afterBytes = std::nullopt);
    // FTP: the same rules, matched against FTP command lines as logged ("PASS ***"). Reply sends
    // the scripted reply line(s) instead of running the command (a multi-line reply is one
    // text with "\r\n" between its lines); Withhold and Ignore run nothing and answer nothing;
    // Close drops the control connection; Model runs the command after any delay or hold, and
    // with closeAfterBytes its data connection (LIST, RETR) is cut after that many bytes.
    int AddFtpRule(Rule rule);
    int ScriptFtpReply(Match match, std::string reply);
    // Lets every reply held now go, in order of arrival.
    void ReleaseHeld();
    // Number of replies held right now.
    size_t HeldCount() const;

    // --- connections -----------------------------------------------------------------------
    void CloseConnections();              // close every open SCPI connection now
    void CloseFtpConnections();           // close every open FTP control connection now
    void RefuseConnections(bool refuse);  // stop listening (connect is refused) / listen again
    int ConnectionCount() const;          // SCPI connections accepted so far
    int OpenConnections() const;          // SCPI connections open now

    // --- error queue -----------------------------------------------------------------------
    void PushError(std::string error);  // e.g. "-222,\"Data out of range\""
    std::vector<std::string> Errors() const;

    // --- log -------------------------------------------------------------------------------
    std::vector<std::string> Log() const;  // the SCPI lines kept (Config::logLimit), in order of arrival
    std::vector<std::string> Log(int connection) const;
    std::vector<LogEntry> LogEntries() const;
    void ClearLog();
    // Waits until the log holds `count` lines (true) or the time is up (false).
    bool WaitForLog(size_t count, std::chrono::milliseconds timeout) const;
    std::vector<std::string> FtpLog() const;  // FTP command lines ("PASS" shown as "PASS ***")
    void ClearFtpLog();
    bool WaitForFtpLog(size_t count, std::chrono::milliseconds timeout) const;

    // --- state -----------------------------------------------------------------------------
    // A module's state value by slot (0 = CPU) and header (any case); nullopt when unknown.
    std::optional<std::string> State(int slot, const std::string& header) const;
    void SetState(int slot, const std::string& header, const std::string& value);
    // Preset n (0 power-on, 1..13, 14 user default) as the catalogue names it; nullopt when
    // not stored.
    std::optional<std::string> PresetName(int n) const;

private:
    friend struct CoreAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rk950sim

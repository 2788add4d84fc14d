/*
 * Plays an instrument over TCP: takes command lines from clients, logs them, and answers from
 * scripted rules or from the boards' tables and settings. AcceptLoop() hands accepted connections
 * to a pool of workers; for a SCPI connection ServeScpi() cuts the bytes into lines, TakeRule()
 * chooses the treatment, RunLine() and Execute() do the work and WaitRule() holds the reply. mu
 * guards rules, logs, errors and settings, connMu the connection lists and poolMu the queue of
 * waiting connections. Start() builds boards and store before it opens the servers; Stop() ends
 * the threads before it frees what they use.
 */
#include "simulator/simulator.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "simulator/impl.h"
#include "simulator/text.h"

namespace fs = std::filesystem;

namespace rk950sim {

namespace {

std::string Two(int v)
{
    std::string s = text::FormatInteger(v);
    return s.size() < 2 ? "0" + s : s;
}

bool Matches(const Match& m, const std::string& line)
{
    if (m.kind == Match::Kind::Line) return line == m.text;
    return text::StartsWithNoCase(line, m.text);
}

// Ends a connection on the instrument's side: in order (the client reads the end of its data),
// or by a reset, which the close that follows the serving of every connection sends once the
// connection lingers no more.
void HangUp(int fd, bool reset)
{
    if (!reset) {
        ::shutdown(fd, SHUT_RDWR);
        return;
    }
    const linger now{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
}

}  // namespace

// Empty version strings leave hw and sw to the board's table, which Start() looks up by name.
std::vector<ModuleInfo> Config::DefaultModules()
{
    return {{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}, {"YJQB9", 3, "", ""}, {"NAV9", 4, "", ""}};
}

// ------------------------------------------------------------------------------------------
// Servers and connections

bool Instrument::Impl::StartServer(Server& s, uint16_t port, bool ftpServer)
{
    s.listen = net::Listen(config.address, port);
    if (!s.listen.valid()) return false;
    s.waker = std::make_unique<net::Waker>();
    s.thread = std::thread(&Impl::AcceptLoop, this, &s, ftpServer);
    return true;
}

// The thread is joined before the socket and the waker go, because AcceptLoop() uses both until it
// returns. For a server that was never started this does nothing, so Stop() can also clean up
// after half a start.
void Instrument::Impl::StopServer(Server& s)
{
    if (s.waker) s.waker->Signal();
    if (s.thread.joinable()) s.thread.join();
    s.listen.Reset();
    s.waker.reset();
}

// The caller holds connMu. A Conn goes only after done is set, as its worker still uses it until
// then.
void Instrument::Impl::ReapConnections(std::list<Conn>& conns)
{
    for (auto it = conns.begin(); it != conns.end();) {
        if (it->done) {
            it = conns.erase(it);
        } else {
            ++it;
        }
    }
}

void Instrument::Impl::AcceptLoop(Server* s, bool ftpServer)
{
    for (;;) {
        // Only the server's own waker is watched here, so RefuseConnections() can end this thread
        // alone; Stop() has to go through StopServer() as well as signal stop.
        net::Fd c = net::Accept(s->listen.get(), *s->waker);
        if (!c.valid()) {
            if (s->waker->Signalled() || stop->Signalled()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // e.g. out of descriptors
            continue;
        }
        std::lock_guard lock(connMu);
        auto& conns = ftpServer ? ftpConns : scpiConns;
        ReapConnections(conns);
        if (conns.size() >= config.maxConnections) continue;  // refused: closed at once
        // The list keeps each Conn at a fixed address, which pending and the worker rely on while
        // other entries come and go.
        Conn& conn = conns.emplace_back();
        conn.fd = c.Release();
        conn.ftp = ftpServer;
        conn.id = ftpServer ? ++ftpConnCount : ++scpiConnCount;
        std::lock_guard pool(poolMu);
        pending.push_back(&conn);
        // A worker counts as idle until it has really woken, so the queue is compared with the
        // number of idle ones: with one idle and two connections pending, another worker is
        // started rather than left to a notify that nobody hears.
        if (pending.size() > idleWorkers)
            workers.emplace_back(&Impl::Worker, this);
        else
            poolCv.notify_one();
    }
}

void Instrument::Impl::Serve(Conn* conn)
{
    if (conn->ftp)
        ServeFtp(conn);
    else
        ServeScpi(conn);
    // Closed and marked under connMu, so CloseConnections() cannot shut down a descriptor number
    // that the system has already given to something else. done comes last, since
    // ReapConnections() may then free the Conn.
    std::lock_guard l(connMu);
    ::close(conn->fd);
    conn->fd = -1;
    conn->done = true;
}

void Instrument::Impl::Worker()
{
    std::unique_lock lk(poolMu);
    for (;;) {
        while (pending.empty() && !poolStopping) {
            ++idleWorkers;
            poolCv.wait(lk);
            --idleWorkers;
        }
        if (poolStopping) return;
        Conn* conn = pending.front();
        pending.pop_front();
        // Serve() may last as long as the client stays and takes connMu at its end, while
        // AcceptLoop() takes poolMu with connMu held; keeping poolMu here would block new
        // connections and could deadlock.
        lk.unlock();
        Serve(conn);
        lk.lock();
    }
}

void Instrument::Impl::StopWorkers()
{
    std::vector<std::thread> all;
    {
        std::lock_guard lk(poolMu);
        poolStopping = true;
        // The threads are moved out and joined without poolMu, because each needs it once more to
        // see poolStopping and leave.
        all.swap(workers);
        poolCv.notify_all();
    }
    for (auto& t : all) t.join();
    std::lock_guard lk(poolMu);
    for (Conn* c : pending) {
        ::close(c->fd);
        c->fd = -1;
        c->done = true;
    }
    pending.clear();
    // Cleared again so that workers of a later Start() do not leave at once.
    poolStopping = false;
}

Rule Instrument::Impl::TakeRule(std::vector<RuleEntry>& list, const std::string& line, int& turn)
{
    // Newest rule first, so a later script overrides an earlier one; once its times are used up,
    // the older rules show through again. A times of 0 means without end.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->rule.times > 0 && it->used >= it->rule.times) continue;
        if (!Matches(it->rule.match, line)) continue;
        // turn is the number of uses before this one: 0 on the first match, which picks the first
        // of the replies.
        turn = it->used++;
        return it->rule;
    }
    Rule model;
    model.action = Rule::Action::Model;
    return model;
}

bool Instrument::Impl::WaitRule(const Rule& rule, Conn* conn, std::unique_lock<std::mutex>& lk)
{
    auto ending = [&] { return stop->Signalled() || conn->closing.load(); };
    if (!rule.hold && rule.delay.count() <= 0) return !ending();
    // A reply held back or late is the silence a test asked for, not work under way.
    conn->silent.store(true);
    conn->working.store(false);
    if (rule.hold) {
        ++held;
        // Remembers the release count on entry, so ReleaseHeld() frees the replies held now and
        // not those held after it.
        uint64_t gen = holdGeneration;
        cv.wait(lk, [&] { return holdGeneration != gen || ending(); });
        --held;
    }
    // A rule with both hold and delay starts its delay after the release. The wait gives up mu, so
    // other connections go on.
    if (rule.delay.count() > 0) cv.wait_for(lk, rule.delay, ending);
    conn->working.store(true);
    conn->silent.store(false);
    return !ending();
}

void Instrument::Impl::ServeScpi(Conn* conn)
{
    Session s;
    s.id = conn->id;
    text::LineReader reader;
    thread_local std::vector<char> buf(65536);  // one per worker, kept from connection to connection
    for (;;) {
        // Idle while waiting for the next line; at work again before the line is taken in.
        conn->working.store(false);
        if (net::WaitFor(conn->fd, *stop, std::chrono::milliseconds(-1)) != net::Wait::Ready) return;
        conn->working.store(true);
        long n = net::Receive(conn->fd, buf.data(), buf.size(), *stop);
        if (n <= 0) return;
        // A block the store cannot take is refused before its data is kept.
        reader.SetBlockLimit(static_cast<size_t>(std::min<uint64_t>(store->Free(), SIZE_MAX)));
        reader.Feed(buf.data(), static_cast<size_t>(n));
        text::LineReader::Line line;
        while (reader.Next(line)) {
            if (line.fault != text::LineReader::Fault::None) {
                std::lock_guard lk(mu);
                AddLog(s.id, line.log);
                PushErrorLocked(line.fault == text::LineReader::Fault::TooLong ? kOverrun : kStorage);
                cv.notify_all();
                continue;
            }
            if (text::Trim(line.raw).empty()) continue;
            std::unique_lock lk(mu);
            AddLog(s.id, line.log);
            cv.notify_all();

            int turn = 0;
            // Rules are matched against the logged form of the line, while the model runs on the
            // raw one.
            Rule rule = TakeRule(rules, line.log, turn);

            std::optional<std::string> reply;
            switch (rule.action) {
            case Rule::Action::Close:
                // The command itself is not run: the line is logged, and the connection ends
                // without an answer.
                lk.unlock();
                HangUp(conn->fd, rule.reset);
                return;
            case Rule::Action::Reply:
                // The last reply repeats once the list is through: with two replies, turns 0 and 1
                // take one each and turn 5 takes the second again. An empty list gives an empty
                // reply.
                reply = rule.replies.empty()
                            ? std::string()
                            : rule.replies[std::min<size_t>(static_cast<size_t>(turn), rule.replies.size() - 1)];
                break;
            case Rule::Action::Model: reply = RunLine(s, line.raw); break;
            // The settings change and errors are queued as usual; only the answer is dropped.
            case Rule::Action::Withhold: RunLine(s, line.raw); break;
            case Rule::Action::Ignore: break;
            }
            // Comes after the model has run, so a delayed or held command has already taken effect
            // while the client waits.
            bool going = WaitRule(rule, conn, lk);
            // Sending happens without mu, or a client that reads slowly would stall the other
            // connections and the test's own calls.
            lk.unlock();
            if (!going) return;
            if (!reply) continue;
            std::string out = rule.omitLineEnd ? *reply : *reply + "\n";
            // The limit counts the line end too: for 1.0 plus the line end, 4 bytes, a
            // closeAfterBytes of 3 sends 1.0 and one of 9 all 4.
            size_t end = rule.closeAfterBytes ? std::min(*rule.closeAfterBytes, out.size()) : out.size();
            size_t at = 0;
            for (size_t cut : rule.splitAt) {
                // Cuts are expected in rising order. With 6 bytes and cuts 2, 2, 8 the first sends
                // bytes 0 and 1, the others are passed over and the send after the loop brings the
                // last 4.
                if (cut <= at || cut >= end) continue;
                if (!net::SendAll(conn->fd, out.data() + at, cut - at, *stop)) return;
                at = cut;
                if (rule.splitPauseUntilInput) {
                    conn->working.store(false);
                    const bool more = net::WaitFor(conn->fd, *stop, std::chrono::milliseconds(-1)) == net::Wait::Ready;
                    conn->working.store(true);
                    if (!more) return;
                    continue;
                }
                std::unique_lock pause(mu);
                if (rule.splitPauseIsSilence) {
                    conn->silent.store(true);
                    conn->working.store(false);
                }
                const bool stopping = cv.wait_for(pause, rule.splitPause, [&] { return stop->Signalled(); });
                conn->working.store(true);
                conn->silent.store(false);
                if (stopping) return;
            }
            if (!net::SendAll(conn->fd, out.data() + at, end - at, *stop)) return;
            if (rule.closeAfterBytes) {
                HangUp(conn->fd, rule.reset);
                return;
            }
        }
        // A command whose block is still arriving has not come out of Next(), so a rule that
        // closes in the middle of it is looked up by the command's head. TakeRule() is not used,
        // as it would also pick rules without whileReceiving.
        if (auto head = reader.BlockHead()) {
            std::lock_guard lk(mu);
            for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
                const Rule& r = it->rule;
                if (r.action != Rule::Action::Close || !r.whileReceiving) continue;
                if ((r.times > 0 && it->used >= r.times) || !Matches(r.match, *head)) continue;
                ++it->used;
                AddLog(s.id, *head);
                cv.notify_all();
                ::shutdown(conn->fd, SHUT_RDWR);
                return;
            }
        }
    }
}

// ------------------------------------------------------------------------------------------
// The command model

void Instrument::Impl::AddLog(int connection, std::string line)
{
    if (config.logLimit == 0) return;
    // The oldest line makes room, but logCount goes on: with a limit of 100, 150 lines leave 100
    // in the log and a count of 150.
    if (log.size() >= config.logLimit) log.pop_front();
    log.push_back({connection, std::move(line)});
    ++logCount;
}

void Instrument::Impl::AddFtpLog(std::string line)
{
    if (config.logLimit == 0) return;
    if (ftpLog.size() >= config.logLimit) ftpLog.pop_front();
    ftpLog.push_back(std::move(line));
    ++ftpLogCount;
}

void Instrument::Impl::PushErrorLocked(std::string error)
{
    // A full queue loses the newest error, not the oldest: the last entry turns into the overflow
    // report and further errors leave it so.
    if (errors.size() >= kMaxErrors) {
        errors.back() = "-350,\"Queue overflow\"";
        return;
    }
    errors.push_back(std::move(error));
}

Instrument::Impl::Module* Instrument::Impl::FindModule(int slot)
{
    for (auto& m : modules)
        if (m.slot == slot) return &m;
    return nullptr;
}

void Instrument::Impl::ResetToDefaults(Module& m)
{
    m.state = m.defaults;
}

// Runs the commands of one line from left to right; an error in one does not keep the next from
// running. Only queries add a field to the reply, joined by semicolons, and a line without any
// gives nullopt, so nothing is sent.
std::optional<std::string> Instrument::Impl::RunLine(Session& s, const std::string& line)
{
    std::vector<std::string> fields;
    bool anyQuery = false;
    std::string path;  // the header path that a following relative header continues
    for (const std::string& part : text::Split(line, ';')) {
        if (text::Trim(part).empty()) continue;
        size_t b = part.find_first_not_of(" \t\r\n");
        std::string cmd = part.substr(b);
        bool absolute = cmd[0] == ':';
        if (absolute) cmd.erase(0, 1);
        size_t sp = cmd.find_first_of(" \t");
        std::string header = text::Upper(cmd.substr(0, sp));
        std::string args;
        if (sp != std::string::npos) {
            size_t a = cmd.find_first_not_of(" \t", sp);
            if (a != std::string::npos) args = cmd.substr(a);
        }
        bool query = !header.empty() && header.back() == '?';
        if (query) header.pop_back();
        // A common command neither uses nor changes the path: in OUTP1:STAN PAL;*OPC;STAN? the
        // last part still reads OUTP1:STAN.
        if (!header.empty() && header[0] != '*') {
            if (!absolute) header = path + header;
            size_t colon = header.rfind(':');
            // A:B:C leaves the path A:B:, so a following D means A:B:D; :D starts from the root
            // and clears the path.
            path = colon == std::string::npos ? std::string() : header.substr(0, colon + 1);
        }
        auto result = Execute(s, header, query, args);
        if (query) {
            anyQuery = true;
            if (result) fields.push_back(*result);
        }
    }
    if (!anyQuery || fields.empty()) return std::nullopt;
    std::string reply = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) reply += ";" + fields[i];
    return reply;
}

std::optional<std::string> Instrument::Impl::Fail(bool query, const std::string& error)
{
    PushErrorLocked(error);
    // An empty string still adds a field, so the client gets a line to read; nullopt leaves the
    // query without an answer.
    if (query && !config.unknownQuerySilent) return std::string();
    return std::nullopt;
}

// Finds the spelling under which a header's value is kept: by the table, then as an upper-case
// key, then by comparing its HeaderKey() with that of each setting. Table rows with a handler are
// passed over, as Execute() leaves those to the handler instead of a stored value.
std::optional<std::string> Instrument::Impl::StateKey(const Module& m, const std::string& header) const
{
    if (m.table)
        if (const HeaderRef* ref = LookupHeader(*m.table, header); ref && !ref->row->handler) return ref->canonical;
    std::string upper = text::Upper(header);
    if (m.state.count(upper)) return upper;
    const auto* forms = m.table ? &m.table->forms : nullptr;
    std::string key = HeaderKey(header, forms);
    for (const auto& [h, v] : m.state)
        if (HeaderKey(h, forms) == key) return h;
    return std::nullopt;
}

// The selected module's rows first, then the mainframe's (which hold the common commands).
std::optional<std::string> Instrument::Impl::Execute(Session& s, const std::string& header, bool query,
                                                     const std::string& args)
{
    // selected is a position in modules, where 0 is the mainframe; with that selected there is no
    // second board to try.
    Module* order[2] = {&modules[static_cast<size_t>(s.selected)], s.selected != 0 ? &modules[0] : nullptr};
    for (Module* m : order) {
        if (!m) continue;
        std::vector<long> suffixes;
        const HeaderRef* ref = m->table ? LookupHeader(*m->table, header, &suffixes) : nullptr;
        // A handler gets queries and settings alike, and its result is final: the mainframe is not
        // tried after it.
        if (ref && ref->row->handler) {
            if (!query && ref->row->queryOnly) return Fail(query, kUndefined);
            CoreAccess core{this, &s};
            CommandContext ctx{
                m->state, modules[0].state, m->slot, query, args, [this](const std::string& e) { PushErrorLocked(e); }};
            ctx.params = ref->row->behaviourArgs;
            ctx.suffixes = std::move(suffixes);
            ctx.store = store.get();
            ctx.cwd = &s.cwd;
            ctx.core = &core;
            ctx.table = m->table;
            return ref->row->handler(ctx);
        }
        // A header without a table row can still name a setting, such as one that Config::state or
        // SetState() added.
        std::optional<std::string> key = ref ? ref->canonical : StateKey(*m, header);
        if (!key) continue;
        if (query) return m->state[*key];
        if (ref && ref->row->queryOnly) return Fail(query, kUndefined);
        std::string error;
        std::optional<std::string> value;
        // With a row the value is checked, against the row that ActiveRow() picks for the present
        // settings if the table has conditions; without one any non-blank text is kept.
        if (ref)
            value = CheckValue(m->table->when.empty() ? *ref->row : ActiveRow(*m->table, m->state, *key, *ref->row),
                               args, &error);
        else if (!text::Trim(args).empty())
            value = text::Trim(args);
        else
            error = kMissing;
        if (!value) return Fail(query, error);
        m->state[*key] = *value;
        if (ref && (!m->table->dependents.empty() || !m->table->follow.empty())) AfterChange(*m->table, m->state, *key, *value);
        return std::nullopt;
    }
    return Fail(query, kUndefined);
}

// ------------------------------------------------------------------------------------------
// Presets: preset n of a board is the file MSTATE.Pnn (CPU) or MSTATE<slot>.Pnn (module) in
// the board type's PRESET folder, one "HEADER value" line per setting; the CPU file carries the
// preset's name in a first "*NAME" line. So the files the backup copies are the presets.

std::string Instrument::Impl::PresetFile(const Module& m, int n) const
{
    // For preset 5 this gives CPU/PRESET/MSTATE.P05, and below KU9/PRESET/MSTATE1.P05 for a KU9 in
    // slot 1.
    if (m.slot == 0) return "CPU/PRESET/MSTATE.P" + Two(n);
    return m.name + "/PRESET/MSTATE" + text::FormatInteger(m.slot) + ".P" + Two(n);
}

bool Instrument::Impl::PresetStored(int n) const
{
    return store->IsFile(PresetFile(modules[0], n));
}

// A stored preset's name is the one in its CPU file, so a preset file written back by a restore
// brings its name along; a preset not stored keeps the name it had last.
std::string Instrument::Impl::PresetName(int n) const
{
    // Six is the length of the *NAME mark with its space. With the newline at 9, 9 - 6 = 3
    // characters are unquoted; without a newline the difference is huge and substr takes the rest.
    if (auto data = store->Read(PresetFile(modules[0], n)); data && data->rfind("*NAME ", 0) == 0)
        if (auto name = text::Unquote(data->substr(6, data->find('\n') - 6))) return *name;
    return presetNames[static_cast<size_t>(n)];
}

void Instrument::Impl::StorePreset(int n)
{
    for (const auto& m : modules) {
        std::string data;
        // PresetName() reads the old file before it is overwritten, so storing again keeps the
        // name the file had.
        if (m.slot == 0) data = "*NAME " + text::Quote(PresetName(n)) + "\n";
        for (const auto& [h, v] : m.state) data += h + " " + v + "\n";
        if (!store->WriteMakingFolders(PresetFile(m, n), data)) PushErrorLocked(kStorage);
    }
}

bool Instrument::Impl::RecallPreset(int n)
{
    if (!PresetStored(n)) return false;
    for (auto& m : modules) {
        auto data = store->Read(PresetFile(m, n));
        if (!data) continue;  // a board without a file keeps its settings
        // A setting the file does not mention takes its default, not the value it had before the
        // recall.
        ResetToDefaults(m);
        size_t at = 0;
        while (at < data->size()) {
            size_t eol = data->find('\n', at);
            if (eol == std::string::npos) eol = data->size();
            std::string line = data->substr(at, eol - at);
            at = eol + 1;
            // Split at the first space only, so a value may hold spaces itself. It goes in without
            // CheckValue() or AfterChange().
            size_t sp = line.find(' ');
            if (sp == std::string::npos || line[0] == '*') continue;
            auto h = StateKey(m, line.substr(0, sp));
            if (!h) continue;  // a setting this board does not have
            m.state[*h] = text::Trim(line.substr(sp + 1));
        }
    }
    return true;
}

void Instrument::Impl::LoadPresetNames()
{
    for (int n = 1; n < kUserPreset; ++n) presetNames[static_cast<size_t>(n)] = "PRESET " + text::FormatInteger(n);
    presetNames[kPowerOnPreset] = kPowerOn;
    presetNames[kUserPreset] = kUserDefault;
}

void Instrument::Impl::SeedStore()
{
    for (const auto& m : modules) {
        std::error_code ec;
        fs::create_directories(store->Local((m.slot == 0 ? std::string("CPU") : m.name) + "/PRESET"), ec);
        if (m.table)
            for (const auto& [path, content] : m.table->table.files) {
                auto rel = Store::Resolve(path, "");
                if (!rel) continue;
                if (!path.empty() && path.back() == '/')
                    fs::create_directories(store->Local(*rel), ec);  // an empty folder
                else
                    store->WriteMakingFolders(*rel, content);
            }
    }
    // The power-on preset and three user presets, as an instrument in use would hold them.
    const char* names[] = {"SDI BARS 625", "HD RAMP 1080I", "AUDIO 1KHZ"};
    StorePreset(kPowerOnPreset);
    for (int n = 1; n <= 3; ++n) {
        // Set before StorePreset(), which takes the name from here as long as no CPU file exists.
        presetNames[static_cast<size_t>(n)] = names[n - 1];
        StorePreset(n);
    }
}

// ------------------------------------------------------------------------------------------
// Instrument

Instrument::Instrument(Config config) : impl_(std::make_unique<Impl>())
{
    impl_->config = std::move(config);
}

namespace {
// The running instruments of this process, for AnyWorking.
std::mutex g_runningMu;
std::vector<Instrument*> g_running;
}  // namespace

Instrument::~Instrument()
{
    Stop();
}

bool Instrument::Start()
{
    Impl& d = *impl_;
    if (d.running) return true;
    d.startError.clear();

    // Every board needs its table: a module the instrument has no command set for is refused
    // here rather than answering nothing later.
    auto mods = d.config.modules;
    std::stable_sort(mods.begin(), mods.end(),
                     [](const ModuleInfo& a, const ModuleInfo& b) { return a.slot < b.slot; });
    // The CPU comes first, so tables[i] belongs to mods[i - 1]: tables[2] is that of the second
    // module.
    std::vector<const CompiledTable*> tables;
    tables.push_back(FindCompiledTable("CPU"));
    for (const auto& m : mods) tables.push_back(FindCompiledTable(m.name));
    std::string unknown;
    for (size_t i = 0; i < tables.size(); ++i)
        if (!tables[i]) unknown += (unknown.empty() ? "" : ", ") + (i == 0 ? std::string("CPU") : mods[i - 1].name);
    if (!unknown.empty()) {
        std::string known;
        for (const auto& n : ModuleTableNames()) known += (known.empty() ? "" : ", ") + n;
        d.startError = "no command table for module " + unknown + " (known: " + known + ")";
        return false;
    }

    // A Waker stays signalled for good, so each start needs a new one.
    d.stop = std::make_unique<net::Waker>();
    fs::path dir = d.config.storeDir;
    std::error_code ec;
    d.ownStore = dir.empty();
    if (d.ownStore) {
        // mkdtemp writes the real name over the X's in place, so tmpl holds the path afterwards.
        std::string tmpl = (fs::temp_directory_path(ec) / "rk950sim-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return d.startError = "cannot make a temporary store folder", false;
        dir = tmpl;
    } else {
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) return d.startError = "cannot make the store folder " + dir.string(), false;
    }
    d.store = std::make_unique<Store>(dir, d.config.storeCapacity);

    d.modules.clear();
    auto add = [&](const std::string& name, int slot, const std::string& hw, const std::string& sw,
                   const CompiledTable* table) {
        Impl::Module m;
        m.name = name;
        m.slot = slot;
        m.table = table;
        m.hw = !hw.empty() ? hw : table->table.hw;
        m.sw = !sw.empty() ? sw : table->table.sw;
        m.defaults = table->defaults;
        // StateKey() searches state, so it has to hold the table's defaults before the configured
        // values are placed.
        m.state = m.defaults;
        // Configured values go into the defaults, so a reset comes back to them. A header the
        // board does not know is kept as a setting of its own, in upper case.
        for (const auto& v : d.config.state)
            if (v.slot == slot) m.defaults[d.StateKey(m, v.header).value_or(text::Upper(v.header))] = v.value;
        m.state = m.defaults;
        d.modules.push_back(std::move(m));
    };
    add("CPU", 0, d.config.cpuHw, d.config.cpuSw, tables[0]);
    for (size_t i = 0; i < mods.size(); ++i) add(mods[i].name, mods[i].slot, mods[i].hw, mods[i].sw, tables[i + 1]);

    d.errors.clear();
    d.LoadPresetNames();
    // A folder that already holds something is taken as it is, so a kept store survives a restart.
    if (d.config.seedStore && d.store->Empty()) d.SeedStore();

    uint16_t failed = 0;
    if (!d.StartServer(d.scpi, d.config.scpiPort, false))
        failed = d.config.scpiPort;
    else if (d.config.ftp && !d.StartServer(d.ftp, d.config.ftpPort, true))
        failed = d.config.ftpPort;
    if (failed || (d.config.scpiPort == 0 && !d.scpi.listen.valid())) {
        d.startError = "cannot listen on " + d.config.address + " port " + std::to_string(failed);
        // Stop() returns at once unless running is set; this lets it undo what has been started,
        // the temporary store included.
        d.running = true;
        Stop();
        return false;
    }
    d.running = true;
    std::lock_guard lock(g_runningMu);
    g_running.push_back(this);
    return true;
}

void Instrument::Stop()
{
    Impl& d = *impl_;
    if (!d.running) return;
    {
        std::lock_guard lock(g_runningMu);
        // Out of the list first: AnyWorking() holds the same mutex while it looks into an
        // instrument, so afterwards it no longer meets one that is being taken down.
        g_running.erase(std::remove(g_running.begin(), g_running.end(), this), g_running.end());
    }
    d.stop->Signal();
    d.StopServer(d.scpi);
    d.StopServer(d.ftp);
    {
        // Taking mu matters: a thread that tested stop just before the signal is inside its wait
        // by the time mu is free, so the notify reaches it.
        std::lock_guard lock(d.mu);
        d.cv.notify_all();
    }
    // Workers go after the servers, so no new connection arrives, and before the lists are
    // cleared, since they use the Conn entries.
    d.StopWorkers();
    {
        std::lock_guard lock(d.connMu);
        d.scpiConns.clear();
        d.ftpConns.clear();
    }
    // A folder named in the config is left alone; only the one made by Start() is removed.
    if (d.ownStore && d.store) {
        std::error_code ec;
        fs::remove_all(d.store->Local(""), ec);
    }
    d.running = false;
}

// Counts bytes a client has sent and no worker has read yet as work, except on a connection that
// is silent because a rule holds its reply back. FTP connections are not looked at.
bool Instrument::Impl::Working()
{
    auto readable = [](int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    };
    if (scpi.listen.valid() && readable(scpi.listen.get())) return true;  // a connection waits to be accepted
    std::lock_guard lock(connMu);
    for (const Conn& c : scpiConns) {
        if (c.done || c.fd < 0) continue;
        if (c.working.load() || (!c.silent.load() && readable(c.fd))) return true;
    }
    return false;
}

bool Instrument::AnyWorking()
{
    std::lock_guard lock(g_runningMu);
    for (Instrument* instrument : g_running)
        if (instrument->impl_->Working()) return true;
    return false;
}

bool Instrument::Running() const
{
    return impl_->running;
}
const std::string& Instrument::StartError() const
{
    return impl_->startError;
}
const Config& Instrument::config() const
{
    return impl_->config;
}
std::filesystem::path Instrument::StoreDir() const
{
    return impl_->store ? impl_->store->Local("") : impl_->config.storeDir;
}

int Instrument::AddRule(Rule rule)
{
    std::lock_guard lock(impl_->mu);
    // Both rule lists share one count, so an id names one rule and RemoveRule() can search both.
    int id = impl_->nextRuleId++;
    impl_->rules.push_back({id, std::move(rule)});
    return id;
}

int Instrument::AddFtpRule(Rule rule)
{
    std::lock_guard lock(impl_->mu);
    int id = impl_->nextRuleId++;
    impl_->ftpRules.push_back({id, std::move(rule)});
    return id;
}

int Instrument::ScriptFtpReply(Match match, std::string reply)
{
    Rule r;
    r.match = std::move(match);
    r.replies = {std::move(reply)};
    return AddFtpRule(std::move(r));
}

void Instrument::RemoveRule(int id)
{
    std::lock_guard lock(impl_->mu);
    for (auto* r : {&impl_->rules, &impl_->ftpRules})
        r->erase(std::remove_if(r->begin(), r->end(), [id](const Impl::RuleEntry& e) { return e.id == id; }), r->end());
}

void Instrument::ClearRules()
{
    std::lock_guard lock(impl_->mu);
    impl_->rules.clear();
    impl_->ftpRules.clear();
}

int Instrument::ScriptReply(Match match, std::string reply)
{
    Rule r;
    r.match = std::move(match);
    r.replies = {std::move(reply)};
    return AddRule(std::move(r));
}

int Instrument::QueueReplies(Match match, std::vector<std::string> replies)
{
    Rule r;
    r.match = std::move(match);
    // Read before the vector is moved away. Three replies give times 3, so a fourth match goes to
    // an older rule or the model.
    r.times = static_cast<int>(replies.size());
    r.replies = std::move(replies);
    // A times of 0 would mean a rule without end, so an empty list adds none.
    if (r.times == 0) return 0;
    return AddRule(std::move(r));
}

int Instrument::Withhold(Match match)
{
    Rule r;
    r.match = std::move(match);
    r.action = Rule::Action::Withhold;
    return AddRule(std::move(r));
}

int Instrument::DelayReply(Match match, std::chrono::milliseconds delay)
{
    Rule r;
    r.match = std::move(match);
    r.action = Rule::Action::Model;
    r.delay = delay;
    return AddRule(std::move(r));
}

int Instrument::HoldReply(Match match)
{
    Rule r;
    r.match = std::move(match);
    r.action = Rule::Action::Model;
    r.hold = true;
    return AddRule(std::move(r));
}

int Instrument::CloseOn(Match match, std::optional<size_t> afterBytes)
{
    Rule r;
    r.match = std::move(match);
    // Without afterBytes the connection closes before the command runs. With it the model answers
    // first and the reply is cut: 3 lets three bytes out, 0 none.
    r.action = afterBytes ? Rule::Action::Model : Rule::Action::Close;
    r.closeAfterBytes = afterBytes;
    return AddRule(std::move(r));
}

void Instrument::ReleaseHeld()
{
    std::lock_guard lock(impl_->mu);
    ++impl_->holdGeneration;
    impl_->cv.notify_all();
}

size_t Instrument::HeldCount() const
{
    std::lock_guard lock(impl_->mu);
    return impl_->held;
}

void Instrument::CloseConnections()
{
    {
        std::lock_guard lock(impl_->connMu);
        for (auto& c : impl_->scpiConns) {
            if (c.done || c.fd < 0) continue;
            // closing ends a wait in WaitRule(), shutdown one on the socket. The descriptor itself
            // is closed by the worker in Serve(), not here.
            c.closing = true;
            ::shutdown(c.fd, SHUT_RDWR);
        }
    }
    std::lock_guard lock(impl_->mu);
    impl_->cv.notify_all();
}

void Instrument::CloseFtpConnections()
{
    {
        std::lock_guard lock(impl_->connMu);
        for (auto& c : impl_->ftpConns) {
            if (c.done || c.fd < 0) continue;
            c.closing = true;
            ::shutdown(c.fd, SHUT_RDWR);
        }
    }
    std::lock_guard lock(impl_->mu);
    impl_->cv.notify_all();
}

void Instrument::RefuseConnections(bool refuse)
{
    Impl& d = *impl_;
    if (!d.running) return;
    // Connections already open go on; only the listening socket goes. With scpiPort 0 the system
    // picks a port again when listening resumes.
    if (refuse)
        d.StopServer(d.scpi);
    else if (!d.scpi.thread.joinable())
        d.StartServer(d.scpi, d.config.scpiPort, false);
}

int Instrument::ConnectionCount() const
{
    std::lock_guard lock(impl_->connMu);
    return impl_->scpiConnCount;
}

int Instrument::OpenConnections() const
{
    std::lock_guard lock(impl_->connMu);
    int n = 0;
    for (const auto& c : impl_->scpiConns)
        if (!c.done) ++n;
    return n;
}

void Instrument::PushError(std::string error)
{
    std::lock_guard lock(impl_->mu);
    impl_->PushErrorLocked(std::move(error));
}

std::vector<std::string> Instrument::Errors() const
{
    std::lock_guard lock(impl_->mu);
    return {impl_->errors.begin(), impl_->errors.end()};
}

std::vector<std::string> Instrument::Log() const
{
    std::lock_guard lock(impl_->mu);
    std::vector<std::string> r;
    for (const auto& e : impl_->log) r.push_back(e.line);
    return r;
}

std::vector<std::string> Instrument::Log(int connection) const
{
    std::lock_guard lock(impl_->mu);
    std::vector<std::string> r;
    for (const auto& e : impl_->log)
        if (e.connection == connection) r.push_back(e.line);
    return r;
}

std::vector<LogEntry> Instrument::LogEntries() const
{
    std::lock_guard lock(impl_->mu);
    return {impl_->log.begin(), impl_->log.end()};
}

void Instrument::ClearLog()
{
    std::lock_guard lock(impl_->mu);
    impl_->log.clear();
    impl_->logCount = 0;
}

bool Instrument::WaitForLog(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(impl_->mu);
    // logCount counts lines since the last ClearLog(), including those already dropped from the
    // log, so a count above logLimit can still be reached.
    return impl_->cv.wait_for(lock, timeout, [&] { return impl_->logCount >= count; });
}

std::vector<std::string> Instrument::FtpLog() const
{
    std::lock_guard lock(impl_->mu);
    return {impl_->ftpLog.begin(), impl_->ftpLog.end()};
}

void Instrument::ClearFtpLog()
{
    std::lock_guard lock(impl_->mu);
    impl_->ftpLog.clear();
    impl_->ftpLogCount = 0;
}

bool Instrument::WaitForFtpLog(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(impl_->mu);
    return impl_->cv.wait_for(lock, timeout, [&] { return impl_->ftpLogCount >= count; });
}

std::optional<std::string> Instrument::State(int slot, const std::string& header) const
{
    std::lock_guard lock(impl_->mu);
    Impl::Module* m = impl_->FindModule(slot);
    if (!m) return std::nullopt;
    auto key = impl_->StateKey(*m, header);
    if (!key) return std::nullopt;
    return m->state[*key];
}

// Puts the value in unchecked and without AfterChange(), and leaves the defaults alone, so a reset
// undoes it. A header not known yet becomes a new setting.
void Instrument::SetState(int slot, const std::string& header, const std::string& value)
{
    std::lock_guard lock(impl_->mu);
    if (Impl::Module* m = impl_->FindModule(slot))
        m->state[impl_->StateKey(*m, header).value_or(text::Upper(header))] = value;
}

std::optional<std::string> Instrument::PresetName(int n) const
{
    std::lock_guard lock(impl_->mu);
    // There is no store before the first start, and the range check has to come before presetNames
    // is indexed.
    if (n < 0 || n > kUserPreset || !impl_->store || !impl_->PresetStored(n)) return std::nullopt;
    return impl_->PresetName(n);
}

}  // namespace rk950sim

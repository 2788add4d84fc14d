#include "simulator/simulator.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "simulator/impl.h"
#include "simulator/text.h"

namespace fs = std::filesystem;

namespace rk950sim {

namespace {

constexpr size_t kMaxErrors = 32;  // the instrument's error queue; overflow replaces the last entry

const char* const kNoError = "0,\"No error\"";
const char* const kDataType = "-104,\"Data type error\"";
const char* const kMissing = "-109,\"Missing parameter\"";
const char* const kUndefined = "-113,\"Undefined header\"";
const char* const kConflict = "-221,\"Settings conflict\"";
const char* const kRange = "-222,\"Data out of range\"";
const char* const kIllegal = "-224,\"Illegal parameter value\"";
const char* const kStorage = "-250,\"Mass storage error\"";
const char* const kNotFound = "-256,\"File name not found\"";
const char* const kNameError = "-257,\"File name error\"";

const char* const kFactory = "Factory Default";
const char* const kPowerOn = "Power On Default";
const char* const kUserDefault = "User Default";
constexpr int kPowerOnPreset = 0;
constexpr int kUserPreset = 14;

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

}  // namespace

std::vector<ModuleInfo> Config::DefaultModules()
{
    return {{"KU9", 1, "1.0", "1.2"}, {"SKN9", 2, "1.1", "2.0"}, {"YJQB9", 3, "1.0", "2.1"}, {"NAV9", 4, "1.3", "1.5"}};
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

void Instrument::Impl::StopServer(Server& s)
{
    if (s.waker) s.waker->Signal();
    if (s.thread.joinable()) s.thread.join();
    s.listen.Reset();
    s.waker.reset();
}

void Instrument::Impl::ReapConnections(std::list<Conn>& conns)
{
    for (auto it = conns.begin(); it != conns.end();) {
        if (it->done) {
            it->thread.join();
            it = conns.erase(it);
        } else {
            ++it;
        }
    }
}

void Instrument::Impl::AcceptLoop(Server* s, bool ftpServer)
{
    for (;;) {
        net::Fd c = net::Accept(s->listen.get(), *s->waker);
        if (!c.valid()) {
            if (s->waker->Signalled() || stop->Signalled()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // e.g. out of descriptors
            continue;
        }
        std::lock_guard lock(connMu);
        auto& conns = ftpServer ? ftpConns : scpiConns;
        ReapConnections(conns);
        Conn& conn = conns.emplace_back();
        conn.fd = c.Release();
        conn.id = ftpServer ? ++ftpConnCount : ++scpiConnCount;
        Conn* p = &conn;
        conn.thread = std::thread([this, p, ftpServer] {
            if (ftpServer)
                ServeFtp(p);
            else
                ServeScpi(p);
            std::lock_guard l(connMu);
            ::close(p->fd);
            p->fd = -1;
            p->done = true;
        });
    }
}

Rule Instrument::Impl::TakeRule(std::vector<RuleEntry>& list, const std::string& line, int& turn)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->rule.times > 0 && it->used >= it->rule.times) continue;
        if (!Matches(it->rule.match, line)) continue;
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
    if (rule.hold) {
        ++held;
        uint64_t gen = holdGeneration;
        cv.wait(lk, [&] { return holdGeneration != gen || ending(); });
        --held;
    }
    if (rule.delay.count() > 0) cv.wait_for(lk, rule.delay, ending);
    return !ending();
}

void Instrument::Impl::ServeScpi(Conn* conn)
{
    Session s;
    s.id = conn->id;
    text::LineReader reader;
    std::vector<char> buf(65536);
    for (;;) {
        long n = net::Receive(conn->fd, buf.data(), buf.size(), *stop);
        if (n <= 0) return;
        reader.Feed(buf.data(), static_cast<size_t>(n));
        text::LineReader::Line line;
        while (reader.Next(line)) {
            if (text::Trim(line.raw).empty()) continue;
            std::unique_lock lk(mu);
            log.push_back({s.id, line.log});
            cv.notify_all();

            int turn = 0;
            Rule rule = TakeRule(rules, line.log, turn);

            std::optional<std::string> reply;
            switch (rule.action) {
            case Rule::Action::Close:
                lk.unlock();
                ::shutdown(conn->fd, SHUT_RDWR);
                return;
            case Rule::Action::Reply:
                reply = rule.replies.empty()
                            ? std::string()
                            : rule.replies[std::min<size_t>(static_cast<size_t>(turn), rule.replies.size() - 1)];
                break;
            case Rule::Action::Model: reply = RunLine(s, line.raw); break;
            case Rule::Action::Withhold: RunLine(s, line.raw); break;
            case Rule::Action::Ignore: break;
            }
            bool going = WaitRule(rule, conn, lk);
            lk.unlock();
            if (!going) return;
            if (!reply) continue;
            std::string out = *reply + "\n";
            size_t end = rule.closeAfterBytes ? std::min(*rule.closeAfterBytes, out.size()) : out.size();
            size_t at = 0;
            for (size_t cut : rule.splitAt) {
                if (cut <= at || cut >= end) continue;
                if (!net::SendAll(conn->fd, out.data() + at, cut - at, *stop)) return;
                at = cut;
                std::unique_lock pause(mu);
                if (cv.wait_for(pause, rule.splitPause, [&] { return stop->Signalled(); })) return;
            }
            if (!net::SendAll(conn->fd, out.data() + at, end - at, *stop)) return;
            if (rule.closeAfterBytes) {
                ::shutdown(conn->fd, SHUT_RDWR);
                return;
            }
        }
        if (auto head = reader.BlockHead()) {
            std::lock_guard lk(mu);
            for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
                const Rule& r = it->rule;
                if (r.action != Rule::Action::Close || !r.whileReceiving) continue;
                if ((r.times > 0 && it->used >= r.times) || !Matches(r.match, *head)) continue;
                ++it->used;
                log.push_back({s.id, *head});
                cv.notify_all();
                ::shutdown(conn->fd, SHUT_RDWR);
                return;
            }
        }
    }
}

// ------------------------------------------------------------------------------------------
// The command model

void Instrument::Impl::PushErrorLocked(std::string error)
{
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
        if (!header.empty() && header[0] != '*') {
            if (!absolute) header = path + header;
            size_t colon = header.rfind(':');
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

std::optional<std::string> Instrument::Impl::Execute(Session& s, const std::string& header, bool query,
                                                     const std::string& args)
{
    // A failed query still answers an empty field, unless the configuration wants silence.
    auto fail = [&](const char* error) -> std::optional<std::string> {
        PushErrorLocked(error);
        if (query && !config.unknownQuerySilent) return std::string();
        return std::nullopt;
    };
    std::vector<std::string> items = text::Split(args, ',');
    if (text::Trim(args).empty()) items.clear();

    if (header == "*OPT" && query) {
        std::string r;
        for (const auto& m : modules) {
            if (!r.empty()) r += ",";
            r += text::Quote(m.name + ":" + text::FormatInteger(m.slot) + ":" + m.hw + ":" + m.sw);
        }
        return r;
    }
    if (header == "*CLS" && !query) {
        errors.clear();
        return std::nullopt;
    }
    if (header == "*OPC") return query ? std::optional<std::string>("1") : std::nullopt;
    if ((header == "SYST:ERR" || header == "SYST:ERR:NEXT") && query) {
        if (errors.empty()) return std::string(kNoError);
        std::string e = errors.front();
        errors.pop_front();
        return e;
    }
    if (header == "INST:CAT" && query) {
        std::string r;
        for (const auto& m : modules) {
            if (!r.empty()) r += ",";
            r += text::Quote(m.name + ":" + text::FormatInteger(m.slot));
        }
        return r;
    }
    if (header == "INST:SEL") {
        if (query) {
            const Module& m = modules[static_cast<size_t>(s.selected)];
            return text::Quote(m.name + ":" + text::FormatInteger(m.slot));
        }
        std::string name = text::Unquote(args).value_or(text::Trim(args));
        size_t colon = name.rfind(':');
        auto slot = colon == std::string::npos ? std::nullopt : text::ParseInteger(name.substr(colon + 1));
        if (slot) {
            for (size_t i = 0; i < modules.size(); ++i) {
                if (modules[i].slot == *slot && text::EqualNoCase(modules[i].name, name.substr(0, colon))) {
                    s.selected = static_cast<int>(i);
                    return std::nullopt;
                }
            }
        }
        return fail(kIllegal);
    }

    // Presets.
    if (header == "MMEM:PRES:CAT" && query) {
        auto n = items.size() == 1 ? text::ParseInteger(items[0]) : std::nullopt;
        if (!n || *n < 1 || *n > kUserPreset) return fail(kRange);
        return text::Quote(PresetName(static_cast<int>(*n)));
    }
    if (header == "MMEM:PRES:CAT:ALL" && query) {
        std::string r;
        for (int n = 0; n <= kUserPreset; ++n) {
            if (!PresetStored(n)) continue;
            if (!r.empty()) r += ",";
            r += text::FormatInteger(n) + "," + text::Quote(PresetName(n));
        }
        return r;
    }
    if ((header == "MMEM:LOAD:PRES" || header == "MMEM:STOR:PRES") && !query) {
        auto name = text::Unquote(args);
        if (!name) return fail(text::Trim(args).empty() ? kMissing : kDataType);
        bool load = header == "MMEM:LOAD:PRES";
        int n = -1;
        if (*name == kFactory) {
            if (!load) return fail(kConflict);
            for (auto& m : modules) ResetToDefaults(m);
            return std::nullopt;
        }
        if (*name == kPowerOn) {
            n = kPowerOnPreset;
        } else if (*name == kUserDefault) {
            n = kUserPreset;
        } else {
            for (int i = 1; i < kUserPreset && n < 0; ++i)
                if (PresetName(i) == *name) n = i;
        }
        if (n < 0) return fail(kNotFound);
        if (!load) {
            StorePreset(n);
            return std::nullopt;
        }
        if (RecallPreset(n)) return std::nullopt;
        if (n == kPowerOnPreset) {  // never saved: power-on is the factory state
            for (auto& m : modules) ResetToDefaults(m);
            return std::nullopt;
        }
        return fail(kNotFound);
    }
    if (header == "MMEM:PRES:REN" && !query) {
        auto n = items.size() == 2 ? text::ParseInteger(items[0]) : std::nullopt;
        auto name = items.size() == 2 ? text::Unquote(items[1]) : std::nullopt;
        if (!n || !name) return fail(items.size() < 2 ? kMissing : kDataType);
        if (*n < 1 || *n >= kUserPreset) return fail(kRange);
        presetNames[static_cast<size_t>(*n)] = *name;
        if (PresetStored(static_cast<int>(*n))) {
            // The name lives in the CPU board's preset file; rewrite its first line.
            std::string rel = PresetFile(modules[0], static_cast<int>(*n));
            std::string data = store->Read(rel).value_or("");
            size_t eol = data.find('\n');
            if (data.rfind("*NAME ", 0) == 0) data.erase(0, eol == std::string::npos ? data.size() : eol + 1);
            store->Write(rel, "*NAME " + text::Quote(*name) + "\n" + data);
        }
        return std::nullopt;
    }
    if (header == "MMEM:PRES:DEL" && !query) {
        auto n = items.size() == 1 ? text::ParseInteger(items[0]) : std::nullopt;
        if (!n) return fail(items.empty() ? kMissing : kDataType);
        if (*n < 1 || *n > kUserPreset) return fail(kRange);
        if (!PresetStored(static_cast<int>(*n))) return fail(kNotFound);
        presetNames[static_cast<size_t>(*n)] = PresetName(static_cast<int>(*n));
        for (const auto& m : modules) store->Remove(PresetFile(m, static_cast<int>(*n)));
        return std::nullopt;
    }

    // Files.
    if (header == "MMEM:CAT" && query) {
        std::optional<std::string> rel = s.cwd;
        if (!items.empty()) {
            auto p = text::Unquote(items[0]);
            rel = p ? Store::Resolve(*p, s.cwd) : std::nullopt;
        }
        auto cat = rel ? store->Catalog(*rel) : std::nullopt;
        if (!cat) return fail(kNotFound);
        return cat;
    }
    if (header == "MMEM:CDIR") {
        if (query) return text::Quote(Store::Display(s.cwd, true));
        auto p = items.empty() ? std::optional<std::string>("/F0:/") : text::Unquote(items[0]);
        auto rel = p ? Store::Resolve(*p, s.cwd) : std::nullopt;
        if (!rel || !store->IsFolder(*rel)) return fail(kNotFound);
        s.cwd = *rel;
        return std::nullopt;
    }
    if (header == "MMEM:MDIR" && !query) {
        auto p = items.size() == 1 ? text::Unquote(items[0]) : std::nullopt;
        auto rel = p ? Store::Resolve(*p, s.cwd) : std::nullopt;
        if (!rel || !store->MakeFolder(*rel)) return fail(kNameError);
        return std::nullopt;
    }
    if (header == "MMEM:DATA") {
        auto p = items.empty() ? std::nullopt : text::Unquote(items[0]);
        auto rel = p ? Store::Resolve(*p, s.cwd) : std::nullopt;
        if (query) {
            auto data = rel && items.size() == 1 ? store->Read(*rel) : std::nullopt;
            if (!data) return fail(kNotFound);
            return text::MakeBlock(*data);
        }
        auto data = items.size() == 2 ? text::BlockData(items[1]) : std::nullopt;
        if (!rel || !data) return fail(items.size() < 2 ? kMissing : kDataType);
        if (!store->IsFolder(fs::path(*rel).parent_path().string())) return fail(kNotFound);
        if (!store->Write(*rel, *data)) return fail(kStorage);
        return std::nullopt;
    }

    // The selected module's own commands and settings, then the mainframe's.
    Module* order[2] = {&modules[static_cast<size_t>(s.selected)], s.selected != 0 ? &modules[0] : nullptr};
    for (Module* m : order) {
        if (!m) continue;
        if (m->table) {
            for (const auto& c : m->table->commands) {
                if (c.header != header) continue;
                CommandContext ctx{m->state, modules[0].state, m->slot,
                                   query,    text::Trim(args), [this](const std::string& e) { PushErrorLocked(e); }};
                return c.handler(ctx);
            }
        }
        const Param* param = nullptr;
        if (m->table)
            for (const auto& p : m->table->params)
                if (p.header == header) param = &p;
        bool known = param || m->state.count(header);
        if (!known) continue;
        if (query) return m->state[header];
        if (param && param->queryOnly) return fail(kUndefined);
        std::string value = text::Trim(args);
        if (value.empty()) return fail(kMissing);
        if (param && !param->choices.empty()) {
            auto c = std::find_if(param->choices.begin(), param->choices.end(),
                                  [&](const std::string& x) { return text::EqualNoCase(x, value); });
            if (c == param->choices.end()) return fail(kIllegal);
            value = *c;
        } else if (param && (param->min || param->max)) {
            auto v = text::ParseNumber(value);
            if (!v) return fail(kDataType);
            if ((param->min && *v < *param->min) || (param->max && *v > *param->max)) return fail(kRange);
        }
        m->state[header] = value;
        return std::nullopt;
    }
    return fail(kUndefined);
}

// ------------------------------------------------------------------------------------------
// Presets: preset n of a board is the file MSTATE.Pnn (CPU) or MSTATE<slot>.Pnn (module) in
// the board type's PRESET folder, one "HEADER value" line per setting; the CPU file carries the
// preset's name in a first "*NAME" line. So the files the backup copies are the presets.

std::string Instrument::Impl::PresetFile(const Module& m, int n) const
{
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
    if (auto data = store->Read(PresetFile(modules[0], n)); data && data->rfind("*NAME ", 0) == 0)
        if (auto name = text::Unquote(data->substr(6, data->find('\n') - 6))) return *name;
    return presetNames[static_cast<size_t>(n)];
}

void Instrument::Impl::StorePreset(int n)
{
    for (const auto& m : modules) {
        std::string data;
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
        ResetToDefaults(m);
        size_t at = 0;
        while (at < data->size()) {
            size_t eol = data->find('\n', at);
            if (eol == std::string::npos) eol = data->size();
            std::string line = data->substr(at, eol - at);
            at = eol + 1;
            size_t sp = line.find(' ');
            if (sp == std::string::npos || line[0] == '*') continue;
            std::string h = text::Upper(line.substr(0, sp));
            if (m.table && !m.defaults.count(h)) continue;
            m.state[h] = text::Trim(line.substr(sp + 1));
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
            for (const auto& [path, content] : m.table->files) {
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

Instrument::~Instrument()
{
    Stop();
}

bool Instrument::Start()
{
    Impl& d = *impl_;
    if (d.running) return true;
    d.stop = std::make_unique<net::Waker>();

    fs::path dir = d.config.storeDir;
    std::error_code ec;
    d.ownStore = dir.empty();
    if (d.ownStore) {
        std::string tmpl = (fs::temp_directory_path(ec) / "rk950sim-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return false;
        dir = tmpl;
    } else {
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) return false;
    }
    d.store = std::make_unique<Store>(dir, d.config.storeCapacity);

    d.modules.clear();
    auto add = [&](const std::string& name, int slot, const std::string& hw, const std::string& sw) {
        Impl::Module m;
        m.name = name;
        m.slot = slot;
        m.table = FindModuleTable(slot == 0 ? "CPU" : name);
        m.hw = !hw.empty() ? hw : m.table ? m.table->hw : "1.0";
        m.sw = !sw.empty() ? sw : m.table ? m.table->sw : "1.0";
        if (m.table)
            for (const auto& p : m.table->params) m.defaults[p.header] = p.value;
        for (const auto& v : d.config.state)
            if (v.slot == slot) m.defaults[text::Upper(v.header)] = v.value;
        m.state = m.defaults;
        d.modules.push_back(std::move(m));
    };
    add("CPU", 0, d.config.cpuHw, d.config.cpuSw);
    auto mods = d.config.modules;
    std::stable_sort(mods.begin(), mods.end(),
                     [](const ModuleInfo& a, const ModuleInfo& b) { return a.slot < b.slot; });
    for (const auto& m : mods) add(m.name, m.slot, m.hw, m.sw);

    d.errors.clear();
    d.LoadPresetNames();
    if (d.config.seedStore && d.store->Empty()) d.SeedStore();

    if (!d.StartServer(d.scpi, d.config.scpiPort, false) ||
        (d.config.ftp && !d.StartServer(d.ftp, d.config.ftpPort, true))) {
        d.running = true;
        Stop();
        return false;
    }
    d.running = true;
    return true;
}

void Instrument::Stop()
{
    Impl& d = *impl_;
    if (!d.running) return;
    d.stop->Signal();
    d.StopServer(d.scpi);
    d.StopServer(d.ftp);
    {
        std::lock_guard lock(d.mu);
        d.cv.notify_all();
    }
    std::list<Impl::Conn> conns;
    {
        std::lock_guard lock(d.connMu);
        conns.splice(conns.end(), d.scpiConns);
        conns.splice(conns.end(), d.ftpConns);
    }
    for (auto& c : conns)
        if (c.thread.joinable()) c.thread.join();
    if (d.ownStore && d.store) {
        std::error_code ec;
        fs::remove_all(d.store->Local(""), ec);
    }
    d.running = false;
}

bool Instrument::Running() const
{
    return impl_->running;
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
    r.times = static_cast<int>(replies.size());
    r.replies = std::move(replies);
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
    return impl_->log;
}

void Instrument::ClearLog()
{
    std::lock_guard lock(impl_->mu);
    impl_->log.clear();
}

bool Instrument::WaitForLog(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(impl_->mu);
    return impl_->cv.wait_for(lock, timeout, [&] { return impl_->log.size() >= count; });
}

std::vector<std::string> Instrument::FtpLog() const
{
    std::lock_guard lock(impl_->mu);
    return impl_->ftpLog;
}

void Instrument::ClearFtpLog()
{
    std::lock_guard lock(impl_->mu);
    impl_->ftpLog.clear();
}

bool Instrument::WaitForFtpLog(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(impl_->mu);
    return impl_->cv.wait_for(lock, timeout, [&] { return impl_->ftpLog.size() >= count; });
}

std::optional<std::string> Instrument::State(int slot, const std::string& header) const
{
    std::lock_guard lock(impl_->mu);
    Impl::Module* m = impl_->FindModule(slot);
    if (!m) return std::nullopt;
    auto it = m->state.find(text::Upper(header));
    if (it == m->state.end()) return std::nullopt;
    return it->second;
}

void Instrument::SetState(int slot, const std::string& header, const std::string& value)
{
    std::lock_guard lock(impl_->mu);
    if (Impl::Module* m = impl_->FindModule(slot)) m->state[text::Upper(header)] = value;
}

std::optional<std::string> Instrument::PresetName(int n) const
{
    std::lock_guard lock(impl_->mu);
    if (n < 0 || n > kUserPreset || !impl_->store || !impl_->PresetStored(n)) return std::nullopt;
    return impl_->PresetName(n);
}

}  // namespace rk950sim

// The instrument's FTP server: the same file store as "/F0:/", one account, active (PORT) and
// passive (PASV) data connections, so that two instruments can copy a file between themselves,
// and DELE and RMD, with which a copy takes back what a broken transfer or an unreadable folder
// left.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>

#include "simulator/impl.h"
#include "simulator/text.h"

namespace rk950sim {

namespace {

// How long a data connection may take to come up before the transfer is given up.
constexpr std::chrono::milliseconds kDataTimeout{10000};

// Takes a store-relative path: a/b.txt gives b.txt, and a path without a slash is returned whole.
std::string Basename(const std::string& rel)
{
    size_t slash = rel.rfind('/');
    return slash == std::string::npos ? rel : rel.substr(slash + 1);
}

// A path without a slash has the empty string as its parent, which stands for the store root, so
// STOR can check the folder of a top-level file like that of any other.
std::string Parent(const std::string& rel)
{
    size_t slash = rel.rfind('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

}  // namespace

// Serves one control connection from greeting to close on the calling thread. Each line is logged,
// matched against the FTP rules and, unless a rule takes it over, answered by the verb chain
// below. Login, folder and data settings are locals and end with the connection. The model mutex
// is held for the log, the rules and the pauses of a slow transfer, but not while sending,
// receiving or using the store. Returning from here ends the session.
void Instrument::Impl::ServeFtp(Conn* conn)
{
    const net::Waker& waker = *stop;
    int fd = conn->fd;
    // False means the line could not be sent; the callers then leave the loop instead of reading
    // further commands.
    auto reply = [&](const std::string& line) { return net::SendAll(fd, line + "\r\n", waker); };

    std::string user;
    bool userGiven = false, loggedIn = false;
    std::string cwd;
    std::string activeHost;
    uint16_t activePort = 0;
    net::Fd passive;

    // The data connection for the next transfer: to the announced port, or the one accepted on
    // the passive port. Either setting serves one transfer.
    auto openData = [&]() -> net::Fd {
        net::Fd data;
        // PORT and PASV each clear the other's setting, so at most one is active here. With
        // neither, or when the connection does not come up in time, the returned descriptor is
        // invalid and the transfer answers 425.
        if (passive.valid()) {
            data = net::Accept(passive.get(), waker, kDataTimeout);
            passive.Reset();
        } else if (activePort != 0) {
            data = net::Connect(activeHost, activePort, config.address, kDataTimeout, waker);
        }
        activePort = 0;
        return data;
    };

    if (!reply("220 RK950 FTP server ready.")) return;
    // Fixed once at the start, so failed attempts or bytes trickling in do not extend the time to
    // log in.
    const auto loginDeadline = std::chrono::steady_clock::now() + config.ftpLoginTimeout;
    text::CommandReader reader;
    char chunk[65536];
    for (;;) {
        std::string line;
        bool tooLong = false;
        // Lines already buffered are served before the socket is read again, so several commands
        // arriving in one chunk each get their turn.
        while (!reader.Next(line, tooLong)) {
            if (!loggedIn) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(loginDeadline -
                                                                                  std::chrono::steady_clock::now());
                // A deadline already past becomes a wait of zero, not a negative one. This also
                // applies when USER drops an earlier login: the old deadline counts again, and the
                // connection times out unless input is already waiting.
                const net::Wait w = net::WaitFor(fd, waker, std::max(left, std::chrono::milliseconds(0)));
                if (w == net::Wait::Woken) return;
                if (w == net::Wait::Timeout) {
                    reply("421 Login timeout, closing control connection.");
                    return;
                }
            }
            long n = net::Receive(fd, chunk, sizeof chunk, waker);
            if (n <= 0) return;
            reader.Feed(chunk, static_cast<size_t>(n));
        }
        // An overlong line is logged and refused without reaching the rules, and the session goes
        // on with the next line.
        if (tooLong) {
            {
                std::lock_guard lk(mu);
                AddFtpLog(line + "<line too long>");
                cv.notify_all();
            }
            if (!reply("500 Command line too long.")) return;
            continue;
        }
        // The verb ends at the first space and the rest is the argument, so file names may contain
        // spaces: "retr a b.txt" gives RETR and "a b.txt". Without a space the whole line is the
        // verb.
        size_t sp = line.find(' ');
        std::string verb = text::Upper(line.substr(0, sp));
        std::string arg = sp == std::string::npos ? std::string() : text::Trim(line.substr(sp + 1));
        Rule rule;
        int turn = 0;
        {
            std::unique_lock lk(mu);
            // The password is masked before both the log and the rule lookup, so a rule for this
            // command has to match "PASS ***".
            std::string logged = verb == "PASS" ? std::string("PASS ***") : line;
            AddFtpLog(logged);
            cv.notify_all();
            rule = TakeRule(ftpRules, logged, turn);
            if (!WaitRule(rule, conn, lk)) return;
        }
        switch (rule.action) {
        case Rule::Action::Close: return;
        case Rule::Action::Reply:
            // The turn picks the reply and stays on the last one when they run out: with two
            // replies, turns 0, 1 and 2 send the first, the second and the second again. With no
            // replies a bare line end goes out.
            if (!reply(rule.replies.empty()
                           ? std::string()
                           : rule.replies[std::min<size_t>(static_cast<size_t>(turn), rule.replies.size() - 1)]))
                return;
            continue;
        // No answer is sent and the command has no effect; the next line is read.
        case Rule::Action::Withhold:
        case Rule::Action::Ignore: continue;
        case Rule::Action::Model: break;
        }
        // A blank line gets no answer, but it has been logged and may have used a rule by now.
        if (verb.empty()) continue;
        // A data transfer cut short on purpose ends as a real broken transfer would.
        auto sendData = [&](int dataFd, const std::string& model) {
            // A rule may replace the content and cut it short; the cut is limited to the content's
            // size, so a longer one changes nothing.
            const std::string& content = rule.data ? *rule.data : model;
            size_t n = rule.closeAfterBytes ? std::min(*rule.closeAfterBytes, content.size()) : content.size();
            // A slow link: a tenth of the rate every tenth of a second.
            const size_t piece = rule.dataRate == 0 ? n : std::max<size_t>(rule.dataRate / 10, 1);
            for (size_t at = 0; at < n; at += piece) {
                if (at > 0) {
                    std::unique_lock pause(mu);
                    // The predicate is also checked when the time runs out, so a stop signalled
                    // during the pause ends the transfer at the end of the pause at the latest.
                    if (cv.wait_for(pause, std::chrono::milliseconds(100), [&] { return waker.Signalled(); }))
                        return false;
                }
                if (!net::SendAll(dataFd, content.data() + at, std::min(piece, n - at), waker)) return false;
            }
            // Success means the whole content went out. A rule that closes after 10 of 50 bytes
            // returns false here, and the client gets 426 although no send failed.
            return n == content.size();
        };

        bool ok = true;
        if (verb == "QUIT") {
            reply("221 Goodbye.");
            return;
        } else if (verb == "USER") {
            // Any name is accepted at this point, so a wrong one shows only as a failed PASS. A
            // new USER also ends the current login.
            user = arg;
            userGiven = true;
            loggedIn = false;
            ok = reply("331 Password required for " + arg + ".");
        } else if (verb == "PASS") {
            if (!userGiven) {
                ok = reply("503 Login with USER first.");
            } else {
                loggedIn = user == config.ftpUser && arg == config.ftpPassword;
                // Each PASS uses up its USER: after a wrong password the client has to send the
                // name again, or it gets 503.
                userGiven = false;
                ok = reply(loggedIn ? "230 User " + user + " logged in." : std::string("530 Login incorrect."));
            }
        } else if (!loggedIn) {
            ok = reply("530 Please login with USER and PASS.");
        } else if (verb == "NOOP") {
            ok = reply("200 NOOP command successful.");
        } else if (verb == "SYST") {
            ok = reply("215 UNIX Type: L8");
        } else if (verb == "TYPE") {
            // Only the first letter counts and it is not remembered: transfers send and store the
            // same bytes under either type.
            std::string t = text::Upper(arg.substr(0, 1));
            ok = (t == "A" || t == "I") ? reply("200 Type set to " + t + ".") : reply("504 Type not supported.");
        } else if (verb == "PORT") {
            std::vector<std::string> parts = text::Split(arg, ',');
            long long v[6];
            bool good = parts.size() == 6;
            // Stops at the first part that is not a number from 0 to 255, so v is read below only
            // when all six entries were set.
            for (size_t i = 0; good && i < 6; ++i) {
                auto x = text::ParseInteger(parts[i]);
                good = x && *x >= 0 && *x <= 255;
                if (good) v[i] = *x;
            }
            // Privileged ports are refused, so the server cannot be aimed at another service.
            uint16_t port = good ? static_cast<uint16_t>(v[4] * 256 + v[5]) : 0;
            // The port is high byte times 256 plus low byte: 4,0 is 1024 and accepted, 3,255 is
            // 1023 and refused.
            if (!good || port < 1024) {
                ok = reply("501 Illegal PORT command.");
            } else {
                // Drops a passive port opened earlier, which openData would otherwise prefer to
                // this setting.
                passive.Reset();
                activeHost = text::FormatInteger(v[0]) + "." + text::FormatInteger(v[1]) + "." +
                             text::FormatInteger(v[2]) + "." + text::FormatInteger(v[3]);
                activePort = port;
                ok = reply("200 PORT command successful.");
            }
        } else if (verb == "PASV") {
            activePort = 0;
            // The passive port listens on the address the client reached this server by.
            sockaddr_in local{};
            socklen_t len = sizeof local;
            char addr[INET_ADDRSTRLEN] = "";
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0)
                ::inet_ntop(AF_INET, &local.sin_addr, addr, sizeof addr);
            // Port 0 lets the system choose a free one, which is read back below for the reply.
            passive = net::Listen(addr, 0, 1);
            // An empty address means it could not be determined; the socket is then dropped too,
            // because there is nothing to announce to the client.
            if (!passive.valid() || addr[0] == '\0') {
                passive.Reset();
                ok = reply("425 Cannot open passive connection.");
            } else {
                uint16_t port = net::LocalPort(passive.get());
                std::string host = addr;
                // The 227 reply separates all six numbers by commas, so the dots of the address
                // are replaced and the port is split into high and low byte, the form PORT takes.
                for (char& c : host)
                    if (c == '.') c = ',';
                ok = reply("227 Entering Passive Mode (" + host + "," + text::FormatInteger(port / 256) + "," +
                           text::FormatInteger(port % 256) + ").");
            }
        } else if (verb == "PWD" || verb == "XPWD") {
            ok = reply("257 \"" + Store::Display(cwd, true) + "\" is the current folder.");
        } else if (verb == "CWD" || verb == "CDUP") {
            auto rel = Store::Resolve(verb == "CDUP" ? std::string("..") : arg, cwd);
            if (rel && store->IsFolder(*rel)) {
                // Changed only after the folder was found, so a refused CWD leaves later relative
                // paths as they were.
                cwd = *rel;
                ok = reply("250 Folder changed to " + Store::Display(cwd, true) + ".");
            } else {
                ok = reply("550 No such folder.");
            }
        } else if (verb == "MKD" || verb == "XMKD") {
            auto rel = Store::Resolve(arg, cwd);
            if (rel && store->MakeFolder(*rel))
                ok = reply("257 \"" + Store::Display(*rel, true) + "\" created.");
            else
                ok = reply("550 Cannot create folder.");
        } else if (verb == "RMD" || verb == "XRMD") {
            // Only an empty folder goes, never the root.
            auto rel = Store::Resolve(arg, cwd);
            std::error_code ec;
            // The order matters: the path must have resolved before it is used, and the folder
            // check comes before the emptiness check because is_empty is also true for a file of
            // zero bytes, which RMD would then delete. With ec a file system failure becomes a 550
            // reply and not an exception.
            const bool gone = rel && !rel->empty() && store->IsFolder(*rel) &&
                              std::filesystem::is_empty(store->Local(*rel), ec) &&
                              std::filesystem::remove(store->Local(*rel), ec);
            ok = reply(gone ? "250 Folder removed." : "550 Cannot remove folder.");
        } else if (verb == "DELE") {
            auto rel = Store::Resolve(arg, cwd);
            ok = reply(rel && store->Remove(*rel) ? "250 File deleted." : "550 File not found.");
        } else if (verb == "LIST" || verb == "NLST") {
            // Options such as "-l" come before the path.
            std::string path = arg;
            // Each round strips one option: "-l -a sub" becomes "-a sub" and then "sub". A lone
            // "-l" leaves an empty path.
            while (!path.empty() && path[0] == '-') {
                size_t end = path.find(' ');
                path = end == std::string::npos ? std::string() : text::Trim(path.substr(end));
            }
            auto rel = Store::Resolve(path, cwd);
            auto listing = rel ? store->Listing(*rel) : std::nullopt;
            if (!listing) {
                // A refused transfer uses up the data setting as well, so the client sends PORT or
                // PASV again before the next one.
                passive.Reset();
                activePort = 0;
                ok = reply("550 No such folder.");
            } else {
                // The 150 goes out before the data connection is opened. If sending it fails, ok
                // stays false through the steps below and no further reply is tried.
                ok = reply("150 Opening ASCII mode data connection for file list.");
                net::Fd data = openData();
                if (!data.valid()) {
                    ok = ok && reply("425 Cannot open data connection.");
                } else {
                    bool sent = sendData(data.get(), *listing);
                    // Closed before the final reply, since the close is what tells the client that
                    // the data is complete.
                    data.Reset();
                    ok = ok && reply(sent ? "226 Transfer complete." : "426 Connection closed; transfer aborted.");
                }
            }
        } else if (verb == "RETR") {
            auto rel = Store::Resolve(arg, cwd);
            auto content = rel ? store->Read(*rel) : std::nullopt;
            if (!content) {
                passive.Reset();
                activePort = 0;
                ok = reply("550 File not found.");
            } else {
                // The size is that of the stored file, read before this reply, even when a rule
                // sends other content or less of it.
                ok = reply("150 Opening BINARY mode data connection for " + Basename(*rel) + " (" +
                           text::FormatInteger(static_cast<long long>(content->size())) + " bytes).");
                net::Fd data = openData();
                if (!data.valid()) {
                    ok = ok && reply("425 Cannot open data connection.");
                } else {
                    bool sent = sendData(data.get(), *content);
                    data.Reset();
                    ok = ok && reply(sent ? "226 Transfer complete." : "426 Connection closed; transfer aborted.");
                }
            }
        } else if (verb == "STOR") {
            auto rel = Store::Resolve(arg, cwd);
            // Refuses the root, a path whose parent folder does not exist, and the name of an
            // existing folder, all before the client is told to send.
            if (!rel || rel->empty() || !store->IsFolder(Parent(*rel)) || store->IsFolder(*rel)) {
                passive.Reset();
                activePort = 0;
                ok = reply("553 Cannot create file.");
            } else {
                ok = reply("150 Ok to send data.");
                net::Fd data = openData();
                if (!data.valid()) {
                    ok = ok && reply("425 Cannot open data connection.");
                } else {
                    // Data beyond what the store can take is not kept; the transfer is read to
                    // its end and refused.
                    std::error_code ec;
                    // The size of a file about to be replaced counts as room: with 100 bytes free
                    // and an old file of 50, up to 150 are taken.
                    const uint64_t room =
                        store->Free() + (store->IsFile(*rel) ? std::filesystem::file_size(store->Local(*rel), ec) : 0);
                    std::string content;
                    bool over = false;
                    long n;
                    while ((n = net::Receive(data.get(), chunk, sizeof chunk, waker)) > 0) {
                        // Once set, over must stay set: the content is emptied at that point, and
                        // its size alone would make the following chunks seem to fit again.
                        over = over || content.size() + static_cast<size_t>(n) > room;
                        if (over)
                            std::string().swap(content);
                        else
                            content.append(chunk, static_cast<size_t>(n));
                    }
                    data.Reset();
                    // A negative n is a broken transfer, while 0 is the sender's normal close.
                    // Nothing has been written yet in either case, so a broken or oversized upload
                    // leaves an existing file as it was.
                    if (n < 0)
                        ok = ok && reply("426 Connection closed; transfer aborted.");
                    else if (over || !store->Write(*rel, content))
                        ok = ok && reply("552 Storage space exceeded.");
                    else
                        ok = ok && reply("226 Transfer complete.");
                }
            }
        } else {
            ok = reply("502 Command not implemented.");
        }
        // The one exit for the whole verb chain: each branch leaves in ok whether its replies went
        // out, and a control connection that no longer takes them is given up.
        if (!ok) return;
    }
}

}  // namespace rk950sim

/*
 * Relays TCP connections between clients and one instrument and distorts what comes back. One
 * thread accepts clients and pairs each with its own connection to the instrument in a Link; two
 * threads per Link then carry the bytes, PumpUp towards the instrument unchanged and PumpDown back
 * through the armed fault. The fault settings and the reply counter are atomics shared by all
 * connections, so Arm also acts on running ones, while mu_ guards the listening socket and the
 * list of links. Start comes first; Stop wakes and joins the threads before it closes their
 * sockets.
 */
#include "tests/faults/fault_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace faulttest {

const char* FaultName(Fault f)
{
    switch (f) {
    case Fault::None: return "none";
    case Fault::Silence: return "silence past the time-out";
    case Fault::LateReply: return "late reply";
    case Fault::ResetMidReply: return "reset mid-reply";
    case Fault::Refuse: return "refusal to connect";
    case Fault::Garbage: return "garbage";
    case Fault::OneBytePackets: return "one-byte packets";
    case Fault::SplitCrLf: return "CR and LF split across packets";
    case Fault::TwoRepliesInOnePacket: return "two replies in one packet";
    case Fault::LostReplies: return "lost replies";
    }
    return "?";
}

// A client's connection and its partner to the instrument. The threads use it through a plain
// pointer, so it is deleted only in Stop, after both are joined.
struct FaultProxy::Link {
    int client = -1;
    int server = -1;
    std::thread up, down;
    std::atomic<bool> done{false};
};

namespace {

// Port 0 is allowed and lets bind pick a free port, which AcceptLoop uses for its outgoing side.
sockaddr_in Address(const std::string& host, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, host.c_str(), &a.sin_addr);
    return a;
}

void NoDelay(int fd)
{
    // Without this the system may gather small sends into one packet and undo the splitting
    // faults.
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Waits until fd is readable or the wake pipe fires; false when woken or the time is up.
bool WaitReadable(int fd, int wake, int timeoutMs)
{
    pollfd p[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    if (poll(p, 2, timeoutMs) <= 0) return false;
    // The wake pipe wins even when data is waiting too. A hang-up or error on fd gives true, so
    // that the caller's recv meets it.
    return (p[1].revents & POLLIN) == 0;
}

bool SendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // send may take only part: of 10 bytes it may accept 6, and the loop goes on with the
        // other 4. MSG_NOSIGNAL turns a vanished peer into a false result instead of a SIGPIPE
        // that would end the process.
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Closes with a reset instead of an orderly end.
void Reset(int fd)
{
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    shutdown(fd, SHUT_RDWR);
}

}  // namespace

FaultProxy::FaultProxy(std::string address, uint16_t port, std::string target, uint16_t targetPort)
    : address_(std::move(address)), target_(std::move(target)), port_(port), targetPort_(targetPort)
{
}

// The threads use the members, so they must be joined before these are destroyed.
FaultProxy::~FaultProxy() { Stop(); }

// On failure listen_ is -1, which AcceptLoop takes as "nobody listens now". Once the acceptor
// runs, the caller must hold mu_, as Arm does.
bool FaultProxy::Listen()
{
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    // Arm may bind the same port again while earlier connections on it still linger; without this
    // option that bind could fail.
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const sockaddr_in a = Address(address_, port_);
    if (bind(listen_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(listen_, 16) != 0) {
        close(listen_);
        listen_ = -1;
        return false;
    }
    return true;
}

bool FaultProxy::Start()
{
    // The pipe comes first: Stop takes an open write end as the sign that there is something to
    // clean up, also when Listen fails afterwards.
    if (pipe2(wake_, O_CLOEXEC) != 0) return false;
    if (!Listen()) return false;
    acceptor_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void FaultProxy::ReleaseLate()
{
    std::lock_guard<std::mutex> lk(lateMu_);
    // Stays set until the next Arm, so late replies that arrive after the release are not held at
    // all.
    lateReleased_ = true;
    lateCv_.notify_all();
}

void FaultProxy::HoldLate()
{
    std::unique_lock<std::mutex> lk(lateMu_);
    // The condition is checked before waiting, so a release that came first is not missed. The
    // limit is read once; a later SetLateMs does not change a wait already running.
    lateCv_.wait_for(lk, std::chrono::milliseconds(lateMs_.load()), [this] { return lateReleased_; });
}

void FaultProxy::Stop()
{
    // A thread in HoldLate does not watch the wake pipe, so without this the join below could last
    // the whole late time.
    ReleaseLate();
    // Never started or already stopped: a second call does nothing more.
    if (wake_[1] < 0) return;
    // Set before the byte is written, so a woken PumpDown can tell the stop from a time-out. The
    // byte is never read, which keeps the pipe readable for every waiting thread.
    stopping_ = true;
    const char c = 1;
    (void)!write(wake_[1], &c, 1);
    // Only the acceptor adds links, so after this join the list is final.
    if (acceptor_.joinable()) acceptor_.join();
    std::list<Link*> links;
    {
        std::lock_guard<std::mutex> lk(mu_);
        links.swap(links_);
    }
    for (Link* l : links) {
        // Shutting down ends a send or recv that blocks; the descriptors are closed only after the
        // joins, so no thread can use a number that has been given to another socket.
        shutdown(l->client, SHUT_RDWR);
        shutdown(l->server, SHUT_RDWR);
        if (l->up.joinable()) l->up.join();
        if (l->down.joinable()) l->down.join();
        close(l->client);
        close(l->server);
        delete l;
    }
    if (listen_ >= 0) close(listen_);
    close(wake_[0]);
    close(wake_[1]);
    listen_ = wake_[0] = wake_[1] = -1;
}

void FaultProxy::Arm(Fault fault, int skip, int count)
{
    replies_ = 0;
    skip_ = skip;
    count_ = count;
    // Stored after skip_ and count_, so a pump that sees the new fault also finds the numbers
    // meant for it.
    fault_ = fault;
    {
        std::lock_guard<std::mutex> late(lateMu_);
        lateReleased_ = false;
    }
    std::lock_guard<std::mutex> lk(mu_);
    if (fault == Fault::Refuse && listen_ >= 0) {
        // Nothing listens any more: a connect finds the port closed.
        shutdown(listen_, SHUT_RDWR);
        close(listen_);
        // Connections already made go on; only new ones are refused, until another fault is armed
        // and listens again.
        listen_ = -1;
    } else if (fault != Fault::Refuse && listen_ < 0) {
        Listen();
    }
}

void FaultProxy::AcceptLoop()
{
    while (!stopping_) {
        int fd;
        {
            std::lock_guard<std::mutex> lk(mu_);
            // Copied under the lock because Arm may close or replace the socket at any time.
            fd = listen_;
        }
        if (fd < 0) {
            Pause(5);
            continue;
        }
        pollfd p[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // The short limit brings the loop back to read listen_ again after Arm changed it.
        if (poll(p, 2, 20) <= 0) continue;
        if (p[1].revents & POLLIN) break;
        const int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // From the proxy's own address: the instrument sees the client's address as the peer's,
        // as an FTP server that checks a PORT command against its peer expects.
        const sockaddr_in from = Address(address_, 0);
        bind(server, reinterpret_cast<const sockaddr*>(&from), sizeof from);
        const sockaddr_in a = Address(target_, targetPort_);
        // The client is already accepted when the instrument turns out to be unreachable, so its
        // connection can only be dropped.
        if (connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
            close(server);
            Reset(client);
            close(client);
            continue;
        }
        NoDelay(client);
        NoDelay(server);
        auto* link = new Link;
        link->client = client;
        link->server = server;
        // Held to the end of the pass, so the link is not seen in the list before both its threads
        // are set.
        std::lock_guard<std::mutex> lk(mu_);
        links_.push_back(link);
        link->up = std::thread([this, link] { PumpUp(link); });
        link->down = std::thread([this, link] { PumpDown(link); });
    }
}

void FaultProxy::PumpUp(Link* link)
{
    char buf[65536];
    while (WaitReadable(link->client, wake_[0], -1)) {
        const ssize_t n = recv(link->client, buf, sizeof buf, 0);
        if (n <= 0 || !SendAll(link->server, buf, static_cast<size_t>(n))) break;
    }
    // Only the sending half is closed: replies to the last commands can still come back through
    // PumpDown.
    shutdown(link->server, SHUT_WR);
}

void FaultProxy::PumpDown(Link* link)
{
    char buf[65536];
    std::string held;  // two replies in one packet: what waits for the next reply
    // Belongs to this connection and is not cleared by a later Arm; a new connection starts with
    // replies passing.
    bool silent = false;
    for (;;) {
        // Waits without limit unless a reply is held; then 30 ms without more data sends it alone.
        const int waitMs = held.empty() ? -1 : 30;
        if (!WaitReadable(link->server, wake_[0], waitMs)) {
            if (stopping_) break;
            if (!held.empty()) {
                // Nothing more came: the reply goes out alone.
                if (!SendAll(link->client, held.data(), held.size())) break;
                held.clear();
                continue;
            }
            break;
        }
        const ssize_t n = recv(link->server, buf, sizeof buf, 0);
        if (n <= 0) break;
        int pauses = 64;  // one-byte packets: how many bytes of this piece still get a pause
        // "OK\r\nAB" is cut into "OK\r\n", a complete reply, and "AB", an incomplete one. An LF
        // inside block data ends a part as well.
        for (ssize_t i = 0; i < n;) {
            // One reply (up to and with its LF) or the rest of the piece.
            const char* lf = static_cast<const char*>(std::memchr(buf + i, '\n', static_cast<size_t>(n - i)));
            const ssize_t end = lf ? lf - buf + 1 : n;
            std::string part(buf + i, static_cast<size_t>(end - i));
            i = end;
            const bool complete = lf != nullptr;
            // Read before the increment, so the first reply after Arm has index 0. A reply
            // arriving in two pieces keeps its index for both, since only the piece with the LF
            // moves the counter on.
            const int index = replies_.load();
            const Fault f = fault_.load();
            const bool hit = index >= skip_.load();
            // Counted before the fault acts, so dropped replies count too.
            if (complete) ++replies_;
            if (silent || (f == Fault::Silence && hit)) {
                silent = true;
                // The bytes are read and dropped, not left waiting, so the instrument can go on
                // sending.
                continue;
            }
            // With skip 2 and count 3 the indexes 2, 3 and 4 are dropped; 0, 1 and those from 5 on
            // pass.
            if (f == Fault::LostReplies && hit && index < skip_.load() + count_.load()) continue;
            bool ok = true;
            switch (f) {
            case Fault::LateReply:
                if (hit && index < skip_.load() + count_.load()) HoldLate();
                ok = SendAll(link->client, part.data(), part.size());
                break;
            case Fault::ResetMidReply:
                if (index == skip_.load()) {
                    // Half is rounded down: of 9 bytes 4 go out. The pause after it gives them
                    // time to reach the client first.
                    SendAll(link->client, part.data(), part.size() / 2);
                    Pause(20);
                    Reset(link->client);
                    shutdown(link->server, SHUT_RDWR);
                    return;
                }
                ok = SendAll(link->client, part.data(), part.size());
                break;
            case Fault::Garbage:
                if (index == skip_.load() && complete) {
                    // Ends like a normal reply, so the client reads a complete line and fails on
                    // its content, not on a time-out.
                    const std::string noise = std::string(kNoise) + "\r\n";
                    ok = SendAll(link->client, noise.data(), noise.size());
                } else {
                    ok = SendAll(link->client, part.data(), part.size());
                }
                break;
            case Fault::OneBytePackets:
                // A pause after each of the first bytes of what the instrument sent at once makes
                // each its own packet at the reader; block data beyond that goes byte by byte
                // without one, or a file of 70 kB would take minutes.
                for (size_t k = 0; k < part.size() && ok; ++k) {
                    ok = SendAll(link->client, &part[k], 1);
                    if (pauses > 0 && pauses--) Pause(1);
                }
                break;
            case Fault::SplitCrLf: {
                const size_t cr = part.find("\r\n");
                if (cr != std::string::npos) {
                    // In "AB\r\n" the CR is at 2: three bytes go first, then the LF alone.
                    ok = SendAll(link->client, part.data(), cr + 1);
                    Pause(2);
                    ok = ok && SendAll(link->client, part.data() + cr + 1, part.size() - cr - 1);
                } else {
                    // A reply without CR: its LF alone in a packet of its own.
                    const size_t lfAt = part.find('\n');
                    // With no LF either, the cut is at the end and the second send has nothing to
                    // do and succeeds.
                    const size_t cut = lfAt == std::string::npos ? part.size() : lfAt;
                    ok = SendAll(link->client, part.data(), cut);
                    Pause(2);
                    ok = ok && SendAll(link->client, part.data() + cut, part.size() - cut);
                }
                break;
            }
            case Fault::TwoRepliesInOnePacket:
                held += part;
                // The count runs over everything held, so pieces of a long reply gather until the
                // second LF arrives.
                if (complete && std::count(held.begin(), held.end(), '\n') >= 2) {
                    ok = SendAll(link->client, held.data(), held.size());
                    held.clear();
                }
                break;
            default:
                ok = SendAll(link->client, part.data(), part.size());
                break;
            }
            if (!ok) {
                // The client no longer takes data, so the instrument's side is ended too; Stop
                // closes both descriptors later.
                shutdown(link->server, SHUT_RDWR);
                return;
            }
        }
    }
    // A single reply still held when the instrument ends the connection is delivered before the
    // end is passed on.
    if (!held.empty()) SendAll(link->client, held.data(), held.size());
    shutdown(link->client, SHUT_WR);
}

}  // namespace faulttest

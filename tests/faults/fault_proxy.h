// A TCP proxy that stands in front of a simulated instrument and spoils what the instrument
// sends back, one way at a time: the client connects to the proxy's address as it would to the
// instrument. Commands pass unchanged; replies are shaped by the armed fault.
//
//   FaultProxy proxy("127.0.14.1", 5000, "127.0.14.2", 5000);
//   proxy.Start();
//   proxy.Arm(Fault::ResetMidReply, 2);   // the third reply from now is cut and the line reset
//
// A "reply" is counted at each LF the instrument sends. Faults that only cut the byte stream
// differently (one byte per packet, CR and LF apart, two replies in one packet) act on every
// reply once armed; the others hit the chosen reply: silence from it on, a late reply delivers
// it after `lateMs` (`count` of them, each held on its own connection's way back, so a reply
// after it on that connection waits behind it), a reset sends half of it and then resets the
// connection, garbage replaces it by a line of noise, lost replies never reach the client
// (`count` of them; the replies after them pass). Refusal closes the listening socket, so a
// connect is refused.
#pragma once

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace faulttest {

enum class Fault {
    None,
    Silence,
    LateReply,
    ResetMidReply,
    Refuse,
    Garbage,
    OneBytePackets,
    SplitCrLf,
    TwoRepliesInOnePacket,
    LostReplies
};

const char* FaultName(Fault f);

// The line that garbage puts in place of a reply: control bytes, a block header that is none,
// quotes and separators.
inline constexpr const char* kNoise = "\x01\xfe#9zz\x7f;\"\"\",,:";

class FaultProxy {
public:
    FaultProxy(std::string address, uint16_t port, std::string target, uint16_t targetPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    bool Start();
    void Stop();

    // Applies the fault from the reply `skip` replies ahead on (counted over all connections);
    // `count` is how many replies are late or lost.
    void Arm(Fault fault, int skip = 0, int count = 1);
    // A late reply is held until ReleaseLate(), or at most this many real milliseconds, so a
    // test decides whether it comes before or after the client gave up, however slow the run.
    void SetLateMs(int ms) { lateMs_ = ms; }
    void ReleaseLate();
    // Replies that reached a client since the last Arm.
    int RepliesSeen() const { return replies_.load(); }

private:
    struct Link;
    void AcceptLoop();
    void PumpUp(Link* link);
    void PumpDown(Link* link);
    bool Listen();

    std::string address_, target_;
    uint16_t port_, targetPort_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};  // a pipe whose write end, once written, ends every wait
    std::thread acceptor_;
    std::mutex mu_;
    std::list<Link*> links_;
    std::atomic<bool> stopping_{false};
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> skip_{0};
    std::atomic<int> count_{1};
    std::atomic<int> replies_{0};
    std::atomic<int> lateMs_{600};
    std::mutex lateMu_;
    std::condition_variable lateCv_;
    bool lateReleased_ = false;
    void HoldLate();
};

}  // namespace faulttest

// Small POSIX socket helpers of the simulator. Every blocking wait also watches a wake-up
// descriptor, so Stop() can end any thread at once without closing descriptors under it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace rk950sim::net {

// An eventfd that, once signalled, stays readable: every wait that watches it ends.
class Waker {
public:
    Waker();
    ~Waker();
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;
    void Signal();
    bool Signalled() const { return signalled_.load(); }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::atomic<bool> signalled_{false};
};

// Closes the descriptor it owns.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(Fd&& o) noexcept : fd_(o.Release()) {}
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o) Reset(o.Release());
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Release()
    {
        int f = fd_;
        fd_ = -1;
        return f;
    }
    void Reset(int fd = -1);

private:
    int fd_ = -1;
};

// A listening TCP socket on address:port (port 0 = any), SO_REUSEADDR set. Invalid on failure.
Fd Listen(const std::string& address, uint16_t port, int backlog = 16);
// The port a bound socket ended up on.
uint16_t LocalPort(int fd);

enum class Wait { Ready, Timeout, Woken };
// Waits until fd is readable (or writable), the waker fires or the time is up (negative = none).
Wait WaitFor(int fd, const Waker& waker, std::chrono::milliseconds timeout, bool forWrite = false);

// Accepts one connection; invalid when woken, timed out or failed.
Fd Accept(int listenFd, const Waker& waker, std::chrono::milliseconds timeout = std::chrono::milliseconds(-1));

// Connects to address:port from the local address `from` (empty = any), within the time.
Fd Connect(const std::string& address, uint16_t port, const std::string& from, std::chrono::milliseconds timeout,
           const Waker& waker);

// Sends everything (MSG_NOSIGNAL); false when the peer is gone or the waker fired.
bool SendAll(int fd, const char* data, size_t size, const Waker& waker);
inline bool SendAll(int fd, const std::string& s, const Waker& waker)
{
    return SendAll(fd, s.data(), s.size(), waker);
}

// Makes the socket acknowledge at once and send small writes at once. Clients write a command
// line and then a query line; with the usual delayed acknowledgement the second write would
// wait some 40 ms for the first one's ACK, which slows every test without telling anything.
// The kernel drops the quick-ACK mode again, so this is called after every receive.
void Snappy(int fd);

// Receives what is there (up to size), waiting for it; 0 = closed, -1 = error or woken.
long Receive(int fd, char* buffer, size_t size, const Waker& waker);

}  // namespace rk950sim::net

/*
 * Lets a thread block on a TCP socket and still be ended from another thread. WaitFor() polls the
 * socket together with the Waker's eventfd; Accept(), Connect(), SendAll() and Receive() go
 * through it where they may have to wait, and give up when it says Woken. A descriptor in the
 * making is held by an Fd, so an early return closes it. The Waker has to outlive the waits that
 * watch it.
 */
#include "simulator/net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rk950sim::net {

Waker::Waker() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Waker::~Waker()
{
    if (fd_ >= 0) ::close(fd_);
}

void Waker::Signal()
{
    // Set before the write, so a thread that poll wakes through the descriptor already finds
    // Signalled() true.
    signalled_ = true;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(fd_, &one, sizeof one);
}

void Fd::Reset(int fd)
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

namespace {

bool MakeAddress(const std::string& address, uint16_t port, sockaddr_in& sa)
{
    sa = {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    if (address.empty()) {
        sa.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    // inet_pton takes numeric IPv4 addresses only, so a host name makes it return 0 and the
    // address is refused.
    return ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr) == 1;
}

int Remaining(std::chrono::steady_clock::time_point end)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // Never below 0, since poll reads a negative time as no limit: 5 ms past the end gives 0, not
    // -5.
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

Fd Listen(const std::string& address, uint16_t port, int backlog)
{
    sockaddr_in sa;
    if (!MakeAddress(address, port, sa)) return Fd();
    Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return Fd();
    int on = 1;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return Fd();
    if (::listen(fd.get(), backlog) != 0) return Fd();
    return fd;
}

uint16_t LocalPort(int fd)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
    return ntohs(sa.sin_port);
}

Wait WaitFor(int fd, const Waker& waker, std::chrono::milliseconds timeout, bool forWrite)
{
    // Fixed once, so a retry after EINTR waits only for what is left of the time.
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (waker.Signalled()) return Wait::Woken;
        pollfd p[2] = {{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0}, {waker.fd(), POLLIN, 0}};
        int ms = timeout.count() < 0 ? -1 : Remaining(end);
        int r = ::poll(p, 2, ms);
        if (r < 0) {
            if (errno == EINTR) continue;
            // A failed poll counts as a wake-up, so callers give up rather than spin.
            return Wait::Woken;
        }
        // Looked at before the socket, so a stop wins over data that is ready at the same moment.
        if (p[1].revents) return Wait::Woken;
        if (r == 0) return Wait::Timeout;
        return Wait::Ready;
    }
}

Fd Accept(int listenFd, const Waker& waker, std::chrono::milliseconds timeout)
{
    for (;;) {
        if (WaitFor(listenFd, waker, timeout) != Wait::Ready) return Fd();
        int c = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c >= 0) return Fd(c);
        if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
        return Fd();
    }
}

Fd Connect(const std::string& address, uint16_t port, const std::string& from, std::chrono::milliseconds timeout,
           const Waker& waker)
{
    sockaddr_in to;
    if (!MakeAddress(address, port, to)) return Fd();
    Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return Fd();
    if (!from.empty()) {
        sockaddr_in local;
        if (!MakeAddress(from, 0, local) || ::bind(fd.get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
            return Fd();
    }
    // Non-blocking only while connecting, so that the wait can be timed and woken; the old flags
    // come back below.
    int flags = ::fcntl(fd.get(), F_GETFL);
    ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK);
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        if (errno != EINPROGRESS) return Fd();
        if (WaitFor(fd.get(), waker, timeout, true) != Wait::Ready) return Fd();
        // A failed connect makes the socket writable too; SO_ERROR tells the two apart.
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return Fd();
    }
    ::fcntl(fd.get(), F_SETFL, flags);
    return fd;
}

bool SendAll(int fd, const char* data, size_t size, const Waker& waker)
{
    while (size > 0) {
        if (waker.Signalled()) return false;
        // MSG_DONTWAIT keeps a full send buffer from blocking here, where the waker could not end
        // it; WaitFor() does the waiting.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (WaitFor(fd, waker, std::chrono::milliseconds(-1), true) != Wait::Ready) return false;
            continue;
        }
        return false;
    }
    return true;
}

void Snappy(int fd)
{
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

long Receive(int fd, char* buffer, size_t size, const Waker& waker)
{
    for (;;) {
        if (WaitFor(fd, waker, std::chrono::milliseconds(-1)) != Wait::Ready) return -1;
        ssize_t n = ::recv(fd, buffer, size, MSG_DONTWAIT);
        if (n > 0) Snappy(fd);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return -1;
    }
}

}  // namespace rk950sim::net

// A plain line client for the simulator's tests: its own socket, every read bounded in time so
// a missing reply fails the test instead of hanging it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "simulator/simulator.h"

namespace simtest {

using namespace std::chrono_literals;

// FTP on its real port when the tests run as root (as in CI), else on an unprivileged one.
inline uint16_t FtpPort()
{
    return ::geteuid() == 0 ? 21 : 2121;
}

inline rk950sim::Config ConfigAt(const std::string& address)
{
    rk950sim::Config c;
    c.address = address;
    c.ftpPort = FtpPort();
    return c;
}

class Client {
public:
    Client() = default;
    Client(const std::string& address, uint16_t port) { Connect(address, port); }
    ~Client() { Close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool Connect(const std::string& address, uint16_t port)
    {
        Close();
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
            Close();
            return false;
        }
        return true;
    }
    // Takes over a socket accepted elsewhere (a data connection).
    void Adopt(int fd)
    {
        Close();
        fd_ = fd;
    }
    void Close()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        pending_.clear();
    }
    bool connected() const { return fd_ >= 0; }

    bool Send(std::string_view data)
    {
        while (!data.empty()) {
            ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            data.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
    bool SendLine(const std::string& line) { return Send(line + "\r\n"); }

    // One line without its LF (and without a CR before it); nullopt on time-out or close.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = 3000ms)
    {
        for (;;) {
            size_t eol = pending_.find('\n');
            if (eol != std::string::npos) {
                std::string line = pending_.substr(0, eol);
                pending_.erase(0, eol + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            if (!Fill(timeout)) return std::nullopt;
        }
    }
    // Exactly n bytes; nullopt on time-out or close.
    std::optional<std::string> ReadExact(size_t n, std::chrono::milliseconds timeout = 3000ms)
    {
        while (pending_.size() < n)
            if (!Fill(timeout)) return std::nullopt;
        std::string r = pending_.substr(0, n);
        pending_.erase(0, n);
        return r;
    }
    // Everything until the peer closes.
    std::string ReadAll(std::chrono::milliseconds timeout = 3000ms)
    {
        while (Fill(timeout)) {}
        std::string r = std::move(pending_);
        pending_.clear();
        return r;
    }
    // A definite-length block and the line end after it; nullopt when malformed.
    std::optional<std::string> ReadBlock()
    {
        auto head = ReadExact(2);
        if (!head || (*head)[0] != '#' || (*head)[1] < '1' || (*head)[1] > '9') return std::nullopt;
        auto digits = ReadExact(static_cast<size_t>((*head)[1] - '0'));
        if (!digits) return std::nullopt;
        auto data = ReadExact(std::stoul(*digits));
        auto end = ReadLine();
        if (!data || !end || !end->empty()) return std::nullopt;
        return data;
    }
    std::string Query(const std::string& line)
    {
        if (!SendLine(line)) return "<send failed>";
        return ReadLine().value_or("<no reply>");
    }
    // True when the peer closes the connection within the time (pending bytes are dropped).
    bool ClosedByPeer(std::chrono::milliseconds timeout = 3000ms)
    {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char c[4096];
            ssize_t n = ::recv(fd_, c, sizeof c, 0);
            if (n <= 0) return true;
        }
        return false;
    }
    std::string& pending() { return pending_; }

private:
    bool Fill(std::chrono::milliseconds timeout)
    {
        if (fd_ < 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
        char buf[65536];
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return false;
        pending_.append(buf, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string pending_;
};

struct Exchange {
    const char* line;
    const char* reply;
};

// Sends each line and expects its reply line.
inline void Converse(Client& c, std::initializer_list<Exchange> steps)
{
    for (const auto& s : steps) EXPECT_EQ(c.Query(s.line), s.reply) << "after: " << s.line;
}

}  // namespace simtest

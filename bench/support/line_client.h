// The least a program can do to talk to the instrument: a blocking socket, one send per line, a
// reply read in blocks up to its LF for every line that holds a query. The benches measure the
// programs against it replaying the very lines the programs sent.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace pairs {

class LineClient {
public:
    LineClient(const char* address, int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LineClient()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;
    bool ok() const { return fd_ >= 0; }

    bool Send(const std::string& line)
    {
        const std::string out = line + "\r\n";
        return ::send(fd_, out.data(), out.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(out.size());
    }
    // The next reply line without its LF; false when the connection ended first.
    bool ReadLine(std::string& reply)
    {
        for (;;) {
            const size_t lf = buffer_.find('\n');
            if (lf != std::string::npos) {
                reply = buffer_.substr(0, lf);
                buffer_.erase(0, lf + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // Exactly n bytes (those already read past a line first); false when the connection ended.
    bool ReadExactly(size_t n, std::string& out)
    {
        while (buffer_.size() < n) {
            char chunk[4096];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(got));
        }
        out = buffer_.substr(0, n);
        buffer_.erase(0, n);
        return true;
    }
    bool Query(const std::string& line, std::string& reply) { return Send(line) && ReadLine(reply); }
    // Sends each line and waits for the reply of each that holds a '?'; false on a lost link.
    bool Replay(const std::vector<std::string>& lines)
    {
        std::string reply;
        for (const std::string& line : lines) {
            if (!Send(line)) return false;
            if (line.find('?') != std::string::npos && !ReadLine(reply)) return false;
        }
        return true;
    }

private:
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace pairs

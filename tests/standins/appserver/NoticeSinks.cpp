#include "tests/standins/appserver/NoticeSinks.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace kqxr::testing {

TLoopbackSink::~TLoopbackSink() {
    {
        std::lock_guard<std::mutex> hold(FLock);
        FStop = true;
    }
    if (FThread.joinable()) FThread.join();
    if (FListen >= 0) ::close(FListen);
}

void TLoopbackSink::Start() {
    FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(FListen, 8);
    socklen_t size = sizeof address;
    ::getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &size);
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] {
        for (;;) {
            {
                std::lock_guard<std::mutex> hold(FLock);
                if (FStop) return;
            }
            pollfd p{FListen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept(FListen, nullptr, nullptr);
            if (fd < 0) continue;
            timeval limit{10, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            const std::string text = Serve(fd);
            ::close(fd);
            std::lock_guard<std::mutex> hold(FLock);
            FReceived.push_back(text);
            FCame.notify_all();
        }
    });
}

std::vector<std::string> TLoopbackSink::Wait(std::size_t count) {
    std::unique_lock<std::mutex> hold(FLock);
    FCame.wait_for(hold, std::chrono::seconds(20), [&] { return FReceived.size() >= count; });
    return FReceived;
}

bool TLoopbackSink::ReadLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    while (::recv(fd, &c, 1, 0) == 1) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        line += c;
    }
    return false;
}

void TLoopbackSink::Send(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

TSmtpSink::~TSmtpSink() = default;

std::string TSmtpSink::Serve(int fd) {
    std::string text, line;
    Send(fd, "220 sink ESMTP\r\n");
    while (ReadLine(fd, line)) {
        const std::string verb = line.substr(0, 4);
        if (verb == "EHLO" || verb == "HELO") {
            Send(fd, "250 sink\r\n");
        } else if (verb == "MAIL") {
            Send(fd, "250 OK\r\n");
        } else if (verb == "RCPT") {
            const auto open = line.find('<'), close = line.find('>');
            text += "RCPT " + line.substr(open + 1, close - open - 1) + "\n";
            Send(fd, "250 OK\r\n");
        } else if (verb == "DATA") {
            Send(fd, "354 go on\r\n");
            text += "DATA\n";
            while (ReadLine(fd, line) && line != ".") text += line + "\n";
            Send(fd, "250 OK queued\r\n");
        } else if (verb == "QUIT") {
            Send(fd, "221 bye\r\n");
            break;
        } else {
            Send(fd, "250 OK\r\n");
        }
    }
    return text;
}

THttpSink::~THttpSink() = default;

std::string THttpSink::Serve(int fd) {
    std::string text, line;
    std::size_t length = 0;
    while (ReadLine(fd, line) && !line.empty()) {
        text += line + "\n";
        if (line.rfind("Content-Length:", 0) == 0) length = std::strtoul(line.c_str() + 15, nullptr, 10);
    }
    text += "\n";
    std::string body(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::recv(fd, body.data() + got, length - got, 0);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    text += body.substr(0, got);
    Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(FAnswer.size()) +
                 "\r\nConnection: close\r\n\r\n" + FAnswer);
    return text;
}

} // namespace kqxr::testing

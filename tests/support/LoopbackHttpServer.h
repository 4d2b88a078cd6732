// A web service or site on the loopback for one request: accepts one
// connection on a free port, reads the request to the end of its body (by
// its Content-Length) and answers the reply, at once or trickled.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace test_support {

// Accepts one connection on a free loopback port, reads the request to the
// end of its body and answers Reply.
class TLoopbackHttpServer {
public:
    // pauseMs > 0: the reply goes a byte at a time with that pause, for at
    // most 3 s (a service that trickles its answer).
    explicit TLoopbackHttpServer(std::string reply, int pauseMs = 0)
        : FReply(std::move(reply)), FPauseMs(pauseMs) {
        FListen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        ::listen(FListen, 1);
        FThread = std::thread([this] { Serve(); });
    }
    ~TLoopbackHttpServer() {
        ::shutdown(FListen, SHUT_RDWR);
        FThread.join();
        ::close(FListen);
    }
    int Port = 0;
    std::string Received;

private:
    void Serve() {
        int fd = ::accept(FListen, nullptr, nullptr);
        if (fd < 0) return;
        char buffer[4096];
        for (;;) {
            const std::size_t head = Received.find("\r\n\r\n");
            if (head != std::string::npos) {
                const std::size_t at = Received.find("Content-Length: ");
                const std::size_t length = at == std::string::npos ? 0 : std::stoul(Received.substr(at + 16));
                if (Received.size() >= head + 4 + length) break;
            }
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            Received.append(buffer, static_cast<std::size_t>(n));
        }
        if (FPauseMs == 0) {
            ::send(fd, FReply.data(), FReply.size(), MSG_NOSIGNAL);
        } else {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            for (std::size_t i = 0; i < FReply.size() && std::chrono::steady_clock::now() < end; ++i) {
                if (::send(fd, &FReply[i], 1, MSG_NOSIGNAL) != 1) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(FPauseMs));
            }
        }
        ::close(fd);
    }
    int FListen = -1;
    std::string FReply;
    int FPauseMs = 0;
    std::thread FThread;
};

} // namespace test_support

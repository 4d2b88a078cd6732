#pragma once
// A loopback port for a server that a test stops and starts again on the
// same address. The system's free port (bind to 0) comes from the ephemeral
// range, where the outgoing connections of every other test running at the
// same time may take it while the server is down; this one lies below that
// range, where the system hands nothing out: free when probed, it stays
// free for the restart unless another program binds that very number.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace test_support {

inline int RestartableLoopbackPort() {
    int low = 32768;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low;
    const int top = low - 1, bottom = low > 11024 ? low - 10000 : 1024;
    if (top <= bottom) throw std::runtime_error("no port range below the ephemeral ports");
    std::mt19937 pick(std::random_device{}());
    std::uniform_int_distribution<int> port(bottom, top);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int candidate = port(pick);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) break;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(candidate));
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (free) return candidate;
    }
    throw std::runtime_error("no free loopback port below the ephemeral range");
}

} // namespace test_support

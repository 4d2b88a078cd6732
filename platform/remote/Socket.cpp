#include "platform/remote/Socket.h"

#include "platform/remote/RemoteError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vcl {

namespace {

[[noreturn]] void Fail(const std::string& text, int code) {
    throw ESocketError(text + (code ? ": " + std::string(std::strerror(code)) : std::string()),
                       code);
}

// Frees the list on every way out of Connect and Listen, throws included.
struct TAddrList {
    addrinfo* List = nullptr;
    ~TAddrList() {
        if (List)
            freeaddrinfo(List);
    }
};

void Resolve(const std::string& host, int port, bool passive, TAddrList& out) {
    if (port < 0 || port > 65535)
        throw ESocketError("Invalid port " + std::to_string(port), EINVAL);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (passive ? AI_PASSIVE : 0);
    const std::string service = std::to_string(port);
    const int rc = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints,
                               &out.List);
    if (rc != 0)
        throw ESocketError("Cannot resolve " + HostPortText(host, port) + ": " + gai_strerror(rc),
                           EINVAL);
}

int NewSocket(const addrinfo* a) {
    return ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
}

// Waits for the events; false on a time-out.
bool Wait(int fd, short events, TDeadline deadline) {
    // PollTimeout is asked again on each turn, so that interrupting signals do not stretch the
    // wait.
    for (;;) {
        pollfd p{fd, events, 0};
        const int rc = ::poll(&p, 1, deadline.PollTimeout());
        if (rc > 0)
            return true;
        if (rc == 0)
            return false;
        if (errno != EINTR)
            Fail("poll", errno);
    }
}

// Connects one address; the errno of the failure, ETIMEDOUT past the deadline.
int TryConnect(int fd, const addrinfo* a, TDeadline deadline) {
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
        return 0;
    // An interrupted connect goes on in the background just like EINPROGRESS, so both wait for the
    // outcome.
    if (errno != EINPROGRESS && errno != EINTR)
        return errno;
    if (!Wait(fd, POLLOUT, deadline))
        return ETIMEDOUT;
    // A refused connection wakes the wait too; SO_ERROR tells the cases apart, 0 for connected or,
    // for instance, ECONNREFUSED.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return errno;
    return error;
}

} // namespace

// A host with a colon is taken for an IPv6 address and bracketed, to keep its colons apart from
// the port's; localhost and 211 give localhost:211.
std::string HostPortText(const std::string& host, int port) {
    if (host.find(':') != std::string::npos)
        return "[" + host + "]:" + std::to_string(port);
    return host + ":" + std::to_string(port);
}

TSocket& TSocket::operator=(TSocket&& other) noexcept {
    if (this != &other) {
        Close();
        FHandle = other.FHandle;
        other.FHandle = -1;
    }
    return *this;
}

void TSocket::Close() noexcept {
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

// Keeps the descriptor open, so its number cannot be reused while another thread still works with
// it.
void TSocket::Shutdown() noexcept {
    if (FHandle >= 0)
        ::shutdown(FHandle, SHUT_RDWR);
}

TSocket TSocket::Connect(const std::string& host, int port, int timeoutMs) {
    TAddrList addresses;
    Resolve(host, port, false, addresses);
    // One deadline covers all addresses: with 5000 ms, a refusal after 1000 leaves 4000 for the
    // next. The name lookup comes before it starts.
    const TDeadline deadline = TDeadline::After(timeoutMs);
    int error = EADDRNOTAVAIL;
    for (const addrinfo* a = addresses.List; a; a = a->ai_next) {
        TSocket s(NewSocket(a));
        if (!s.IsOpen()) {
            error = errno;
            continue;
        }
        error = TryConnect(s.FHandle, a, deadline);
        if (error == 0) {
            const int on = 1;
            ::setsockopt(s.FHandle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return s;
        }
        if (error == ETIMEDOUT)
            break;
    }
    if (error == ETIMEDOUT)
        throw ESocketError("Cannot connect to " + HostPortText(host, port) + " within " +
                               std::to_string(timeoutMs) + " ms",
                           ETIMEDOUT);
    Fail("Cannot connect to " + HostPortText(host, port), error);
}

TSocket TSocket::Listen(const std::string& host, int port, int backlog) {
    TAddrList addresses;
    Resolve(host, port, true, addresses);
    int error = EADDRNOTAVAIL;
    for (const addrinfo* a = addresses.List; a; a = a->ai_next) {
        TSocket s(NewSocket(a));
        if (!s.IsOpen()) {
            error = errno;
            continue;
        }
        // Has to precede bind; it lets a restarted server take the port while old connections
        // linger.
        const int on = 1;
        ::setsockopt(s.FHandle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(s.FHandle, a->ai_addr, a->ai_addrlen) == 0 && ::listen(s.FHandle, backlog) == 0)
            return s;
        // Saved before s goes out of scope, since closing can change errno.
        error = errno;
    }
    Fail("Cannot listen on " + HostPortText(host, port), error);
}

void TSocket::ShutdownWrite() noexcept {
    if (FHandle >= 0)
        ::shutdown(FHandle, SHUT_WR);
}

int TSocket::LocalPort() const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getsockname(FHandle, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        Fail("getsockname", errno);
    // The port is in network byte order: 211 is stored as 0x00 0xD3, which a little-endian machine
    // would read as 54016 without ntohs.
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

TSocket TSocket::Accept() {
    for (;;) {
        const int fd = ::accept4(FHandle, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return TSocket(fd);
        }
        if (errno == EINTR)
            continue;
        // The client can vanish between poll and accept; an empty socket tells the caller to go
        // back to waiting.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED)
            return TSocket();
        Fail("accept", errno);
    }
}

void TSocket::SendAll(const char* data, std::size_t size, TDeadline deadline) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into EPIPE, where SIGPIPE would by default end the
        // process. A send may take only part: 4 of 10 bytes leaves 6 for the next turn.
        const ssize_t n = ::send(FHandle, data, size, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!Wait(FHandle, POLLOUT, deadline))
                throw ESocketError("Sending timed out", 0);
            continue;
        }
        Fail("send", n < 0 ? errno : EPIPE);
    }
}

// Returns as soon as anything arrives, so the count can be below size; 0 means the peer closed its
// side and -1 a time-out. A size of 0 would look like a close.
long TSocket::Receive(char* buffer, std::size_t size, TDeadline deadline) {
    for (;;) {
        const ssize_t n = ::recv(FHandle, buffer, size, 0);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            Fail("recv", errno);
        if (!Wait(FHandle, POLLIN, deadline))
            return -1;
    }
}

bool TSocket::WaitReadable(TDeadline deadline) const { return Wait(FHandle, POLLIN, deadline); }

bool TSocket::PeerGone() const {
    if (FHandle < 0)
        return true;
    pollfd p{FHandle, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false; // nothing happened (or poll failed: let the call find out)
    if (p.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL))
        return true;
    // Peeking leaves the stream intact. 0 means closed, but a waiting byte counts as gone too:
    // between calls no answer is due, so the stream is out of step.
    char c;
    const ssize_t n = ::recv(FHandle, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

} // namespace vcl

/*
 * Sends one XML body by HTTP POST over a plain blocking socket and returns the answer's body or an
 * error text. The address is taken apart first, then each resolved address is tried until one
 * connects, the request is sent, and the answer is read until the peer closes. One deadline, set
 * at the start, feeds the socket time-outs along the way. Only then are status and length
 * examined, and Ok is set at the very end.
 */
#include "standins/NetRelay/HttpPost.h"

#include "platform/rtl/Text.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace netrelay {

namespace {

// 16 MiB, that is 16,777,216 bytes, headers included.
constexpr std::size_t kMaxAnswer = 16u << 20;

// Host and path are copied into the request's lines, where a space or line break would split them;
// bytes from 0x80 up pass.
bool IsCleanText(const std::string& text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

// Closes the descriptor on every way out of HttpPost; -1 means none is held.
class TSocket {
public:
    ~TSocket() {
        if (FFd >= 0) ::close(FFd);
    }
    int FFd = -1;
};

// A send may take only part of the data, so it goes on from where the last one stopped.
// MSG_NOSIGNAL turns a connection closed by the peer into an error return instead of a SIGPIPE
// that could end the process.
bool SendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool ParseHttpAddress(const std::string& Address, std::string& Host, std::string& Port,
                      std::string& Path) {
    const std::string scheme = "http://";
    if (vcl::LowerCase(Address.substr(0, scheme.size())) != scheme || !IsCleanText(Address)) return false;
    const std::string rest = Address.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    std::string host = authority, port = "80";
    if (authority.find('@') != std::string::npos) return false; // no credentials in addresses
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        // At most five digits, so std::stoi below cannot overflow or throw.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return false;
        if (std::stoi(port) < 1 || std::stoi(port) > 65535) return false;
    }
    if (host.empty()) return false;
    Host = host;
    Port = port;
    Path = slash == std::string::npos ? "/" : rest.substr(slash);
    return true;
}

THttpResult HttpPost(const std::string& Address, const std::string& Method, const std::string& Body,
                     int TimeoutMs) {
    THttpResult result;
    using Clock = std::chrono::steady_clock;
    // The steady clock is unaffected by changes to the system time. Time spent resolving and
    // connecting leaves less for the answer.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(TimeoutMs);
    // The time left of the limit as a socket time-out; false once it passed.
    auto limitLeft = [&](int fd) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now()).count();
        // Has to return before the time-out is set: a timeval of zero means no time-out at all.
        // With 2,500,000 microseconds left, tv is 2 s and 500,000 µs.
        if (left <= 0) return false;
        timeval tv{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv); // bounds connect too
        return true;
    };
    const std::string limitText = "no complete answer within " + std::to_string(TimeoutMs) + " ms";
    std::string host, port, path;
    if (!ParseHttpAddress(Address, host, port, path)) {
        result.Error = "not an http address: \"" + Address + "\"";
        return result;
    }
    // The method goes into a header: it must not carry line breaks.
    for (unsigned char c : Method)
        if (c < 0x20 || c == 0x7F || c == '"') {
            // The quote is refused too, because the SOAPAction value is sent between quotes.
            result.Error = "the method name holds characters a header cannot take";
            return result;
        }

    addrinfo hints{};
    // Takes IPv4 and IPv6 addresses alike.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        result.Error = "cannot resolve " + host + ": " + ::gai_strerror(rc);
        return result;
    }
    TSocket sock;
    std::string connectError = "no address";
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (limitLeft(fd) && ::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            sock.FFd = fd;
            break;
        }
        connectError = std::strerror(errno);
        ::close(fd);
    }
    ::freeaddrinfo(found);
    if (sock.FFd < 0) {
        result.Error = "cannot connect to " + host + ":" + port + ": " + connectError;
        return result;
    }

    // HTTP/1.0 with "Connection: close" lets the end of the connection mark the end of the answer,
    // and spares the reader chunked bodies.
    const std::string request = "POST " + path + " HTTP/1.0\r\nHost: " + host +
                                (port == "80" ? "" : ":" + port) +
                                "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: \"" + Method +
                                "\"\r\nContent-Length: " + std::to_string(Body.size()) +
                                "\r\nConnection: close\r\n\r\n" + Body;
    if (!limitLeft(sock.FFd)) {
        result.Error = limitText;
        return result;
    }
    if (!SendAll(sock.FFd, request)) {
        result.Error = std::string("cannot send the request: ") + std::strerror(errno);
        return result;
    }
    std::string answer;
    char buffer[8192];
    for (;;) {
        // The limit is for the whole answer: a service trickling it byte by
        // byte cannot hold the form longer.
        if (!limitLeft(sock.FFd)) {
            result.Error = limitText;
            return result;
        }
        ssize_t n = ::recv(sock.FFd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        // This is how an expired receive time-out shows itself.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            result.Error = limitText;
            return result;
        }
        if (n < 0) {
            result.Error = std::string("no answer: ") + std::strerror(errno);
            return result;
        }
        if (n == 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
        // Tested after each read, so the text exceeds the limit by at most one buffer.
        if (answer.size() > kMaxAnswer) {
            result.Error = "the answer is too long";
            return result;
        }
    }

    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (answer.rfind("HTTP/1.", 0) != 0 || headEnd == std::string::npos) {
        result.Error = "the answer is no HTTP answer";
        return result;
    }
    const std::string statusLine = answer.substr(0, answer.find("\r\n"));
    const std::size_t space = statusLine.find(' ');
    // "HTTP/1.1 200 OK" gives "200"; a line without a space gives an empty status, refused below.
    const std::string status = space == std::string::npos ? "" : statusLine.substr(space + 1, 3);
    std::string body = answer.substr(headEnd + 4);
    // A Content-Length shorter than what came is where the body ends.
    const std::string head = vcl::LowerCase(answer.substr(0, headEnd));
    // The leading line break makes the name match only at the start of a header line. The 17 below
    // is the length of this search text.
    const std::size_t length = head.find("\r\ncontent-length:");
    if (length != std::string::npos) {
        // For the last header no further line break is found; the count is then huge and substr
        // stops at the end of head.
        const std::string value = vcl::Trim(head.substr(length + 17, head.find("\r\n", length + 2) - length - 17));
        // Fewer than 10 digits keeps std::stoul in range. Any other value is ignored and the body
        // stays as received.
        if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos &&
            value.size() < 10) {
            const std::size_t expected = std::stoul(value);
            if (body.size() < expected) {
                result.Error = "the answer was cut short";
                return result;
            }
            body.resize(expected);
        }
    }
    // Comes after the length check, so an error answer that arrived incomplete is reported as cut
    // short. Otherwise "HTTP/1.0 500 Internal Server Error" yields "the service answered 500
    // Internal Server Error".
    if (status.size() != 3 || status[0] != '2') {
        result.Error = "the service answered " + statusLine.substr(space == std::string::npos ? 0 : space + 1);
        return result;
    }
    result.Ok = true;
    result.Body = std::move(body);
    return result;
}

} // namespace netrelay

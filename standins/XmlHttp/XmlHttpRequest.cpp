/*
 * A request runs in two stages: Open checks and stores the address and clears the old answer, then
 * Send connects, writes the request, reads until the server closes and splits the answer into
 * status, text and body. The socket is non-blocking, and each wait goes through poll with a
 * timeout, which is how a silent server is given up on. Transport failures are raised as
 * EWin32Error, and TSocket closes the descriptor on the way out. The constructor makes the same
 * operations available by name to callers that use the object through dispatch.
 */
#include "standins/XmlHttp/XmlHttpRequest.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "platform/variant/Variant.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace xmlhttp {

using namespace vcl;

namespace {

// 16 MiB, counted over the status line, headers and body together.
constexpr std::size_t kMaxAnswer = 16u << 20;

// Bytes that cannot stand in a request line are sent percent-encoded; the
// rest of the address goes as given (a CR or LF can never end the line).
std::string SafeTarget(const std::string& target) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : target) {
        // A space becomes %20 and the byte E7 becomes %E7. The percent sign itself is not in the
        // list, so parts the caller has already encoded are not encoded twice.
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// An error of 0 means there is no system error to name, as with a timeout, and the message then
// ends after the description.
[[noreturn]] void TransportFailure(const std::string& what, int error) {
    throw EWin32Error("XMLHTTP: " + what + (error != 0 ? std::string(": ") + std::strerror(error) : ""),
                      static_cast<unsigned>(error));
}

// Sole owner of the descriptor: copying is barred because two owners would close it twice.
class TSocket {
public:
    explicit TSocket(int fd) : FFd(fd) {}
    ~TSocket() {
        if (FFd >= 0) ::close(FFd);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Fd() const { return FFd; }

private:
    int FFd;
};

void WaitFor(int fd, short events, int timeoutMs, const char* what) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs);
        // Error and hang-up events also end the wait; the send or recv that follows reports them.
        if (n > 0) return;
        if (n == 0) TransportFailure(std::string(what) + " timed out", 0);
        if (errno != EINTR) TransportFailure(what, errno);
    }
}

// The milliseconds left of the request's time limit; a failure once it has
// passed, so that a server trickling its answer cannot hold the form longer.
int MsLeft(std::chrono::steady_clock::time_point end, int limitMs, const char* what) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    // Under one millisecond rounds down to 0 and counts as passed. This also keeps a negative
    // number from poll, which would take it as no limit.
    if (left <= 0)
        TransportFailure(std::string(what) + " timed out: the request is limited to " +
                             std::to_string(limitMs) + " ms",
                         0);
    return static_cast<int>(left);
}

// Tries the resolved addresses in order and returns the first descriptor that connects, still
// non-blocking and now the caller's to close. If none does, the error of the last attempt is
// raised.
int Connect(const THttpAddress& address, int timeoutMs) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(address.Host.c_str(), address.Port.c_str(), &hints, &found);
    if (rc != 0) throw EWin32Error("XMLHTTP: " + address.Host + ": " + ::gai_strerror(rc), 0);
    int lastError = 0;
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        // Non-blocking, so that connect returns at once with EINPROGRESS and the poll below can
        // limit the wait.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            // Writable only means that the attempt has ended; SO_ERROR tells whether it succeeded.
            if (::poll(&p, 1, timeoutMs) == 1 &&
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
                ::freeaddrinfo(found);
                return fd;
            }
            // No socket error was recorded when poll ran out of time, so ETIMEDOUT stands in for
            // it.
            lastError = error != 0 ? error : ETIMEDOUT;
        } else {
            lastError = errno;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    TransportFailure("cannot connect to " + address.Host + ":" + address.Port, lastError);
}

} // namespace

THttpAddress THttpAddress::Parse(const std::string& URL) {
    const std::string scheme = "http://";
    if (LowerCase(URL.substr(0, scheme.size())) != scheme)
        throw EConvertError("XMLHTTP: only http:// addresses are supported: " + URL);
    const std::string rest = URL.substr(scheme.size());
    const std::size_t slash = rest.find_first_of("/?");
    const std::string authority = rest.substr(0, slash);
    THttpAddress address;
    if (slash != std::string::npos) address.Target = SafeTarget(rest.substr(slash));
    if (address.Target[0] == '?') address.Target = "/" + address.Target;
    const std::size_t colon = authority.rfind(':');
    address.Host = authority.substr(0, colon);
    if (colon != std::string::npos) address.Port = authority.substr(colon + 1);
    // An "@" is refused, so user names in the address are not supported. A colon with nothing
    // after it fails as an empty port.
    if (address.Host.empty() || address.Host.find_first_of("@ \t\r\n") != std::string::npos ||
        address.Port.empty() || address.Port.find_first_not_of("0123456789") != std::string::npos)
        throw EConvertError("XMLHTTP: not a usable address: " + URL);
    return address;
}

TXmlHttpRequest::TXmlHttpRequest(int TimeoutMs) : TDispatchObject(ProgID), FTimeoutMs(TimeoutMs) {
    AddMethod("open", 2, [this](Args& a) {
        // The third argument may be left out and then counts as false, a synchronous request.
        Open(VarToStr(a[0]), VarToStr(a[1]), a.size() > 2 && a[2].AsBoolean());
        return Variant();
    });
    AddMethod("send", 0, [this](Args&) {
        Send();
        return Variant();
    });
    // The getters read the fields when asked, so they show 0 and empty texts between open and a
    // finished send.
    AddProperty("status", [this] { return Variant(FStatus); });
    AddProperty("statusText", [this] { return Variant(FStatusText); });
    AddProperty("responseText", [this] { return Variant(FBody); });
}

void TXmlHttpRequest::Open(const std::string& Method, const std::string& URL, bool Async) {
    if (!SameText(Method, "GET")) throw EInvalidOperation("XMLHTTP: only GET is supported");
    if (Async) throw EInvalidOperation("XMLHTTP: only synchronous requests are supported");
    // Parse may throw, so it comes before any field changes: a refused address leaves the former
    // answer as it was.
    FAddress = THttpAddress::Parse(URL);
    FOpened = true;
    FStatus = 0;
    FStatusText.clear();
    FBody.clear();
}

void TXmlHttpRequest::Send() {
    if (!FOpened) throw EInvalidOperation("XMLHTTP: send before open");
    // Taken before connecting, so time spent there is no longer available for sending and reading.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(FTimeoutMs);
    TSocket socket(Connect(FAddress, FTimeoutMs));
    // HTTP/1.0 with "Connection: close" lets the end of the connection mark the end of the body,
    // so no length or chunk handling is needed. The Host line names the port only when it is not
    // 80.
    const std::string request = "GET " + FAddress.Target + " HTTP/1.0\r\nHost: " + FAddress.Host +
                                (FAddress.Port == "80" ? "" : ":" + FAddress.Port) +
                                "\r\nConnection: close\r\n\r\n";
    for (std::size_t sent = 0; sent < request.size();) {
        WaitFor(socket.Fd(), POLLOUT, MsLeft(end, FTimeoutMs, "sending"), "sending");
        // send may take only part of the request, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(socket.Fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR) TransportFailure("sending", errno);
        if (n > 0) sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[8192];
    for (;;) {
        WaitFor(socket.Fd(), POLLIN, MsLeft(end, FTimeoutMs, "reading"), "reading");
        const ssize_t n = ::recv(socket.Fd(), buffer, sizeof buffer, 0);
        // The server has closed its side, which is the normal end of the answer.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            TransportFailure("reading", errno);
        }
        answer.append(buffer, static_cast<std::size_t>(n));
        if (answer.size() > kMaxAnswer) TransportFailure("the answer is too large", 0);
    }
    // "HTTP/1.x NNN text": any status is an answer.
    const std::size_t lineEnd = answer.find("\r\n");
    const std::string line = answer.substr(0, lineEnd);
    // In "HTTP/1.1 404 Not Found" position 8 is the space, 9 to 11 are the digits and 12 is the
    // first character that is not one. The checks make the stoi below work on exactly three
    // digits.
    if (line.rfind("HTTP/", 0) != 0 || line.size() < 12 || line[8] != ' ' ||
        line.find_first_not_of("0123456789", 9) != 12)
        TransportFailure("not an HTTP answer", 0);
    FStatus = std::stoi(line.substr(9, 3));
    FStatusText = line.size() > 13 ? line.substr(13) : std::string();
    // Without the blank line that ends the headers, the body is left empty.
    const std::size_t bodyStart = answer.find("\r\n\r\n");
    FBody = bodyStart == std::string::npos ? std::string() : answer.substr(bodyStart + 4);
    // Each finished request needs a new Open. A transport failure does not get here, so Send can
    // then be called again for the same address.
    FOpened = false;
}

} // namespace xmlhttp

// NetRelay.so: the suite's web-service relay. NetRelayFx(address, method,
// request, result file) hands the request to the service at the address
// and writes the service's answer into the result file.
//
// The addresses it reaches: "inproc://portal" (any case; a path after it
// is ignored), the portal service inside this library, and
// "http://host[:port]/path", a web service posted to over HTTP. Any other
// address is refused.
#include "standins/NetRelay/HttpPost.h"
#include "standins/NetRelay/PortalResponder.h"

#include "platform/rtl/Text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

thread_local std::string lastError;

int Fail(int code, const std::string& why) {
    lastError = why;
    return code;
}

bool IsPortalAddress(const std::string& address) {
    const std::string lower = vcl::LowerCase(address);
    const std::string prefix = "inproc://portal";
    return lower.rfind(prefix, 0) == 0 && (lower.size() == prefix.size() || lower[prefix.size()] == '/');
}

// Writes text into the file (created when missing, emptied first); the
// file is never reached through a symbolic link.
bool WriteResult(const char* path, const std::string& text) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int NetRelayFx(const char* address,
                                                                const char* method,
                                                                const char* request,
                                                                const char* resultFile) {
    try {
        lastError.clear();
        if (address == nullptr || method == nullptr || request == nullptr || resultFile == nullptr ||
            *resultFile == '\0')
            return Fail(1, "NetRelayFx: an argument is missing");
        std::string answer;
        std::string host, port, path;
        if (IsPortalAddress(address)) {
            answer = netrelay::PortalRespond(method, request, netrelay::LoadPortalUsers());
        } else if (netrelay::ParseHttpAddress(address, host, port, path)) {
            netrelay::THttpResult posted = netrelay::HttpPost(address, method, request);
            if (!posted.Ok) return Fail(5, "NetRelayFx: " + posted.Error);
            answer = std::move(posted.Body);
        } else {
            return Fail(2, std::string("NetRelayFx: no service is reachable at \"") + address + "\"");
        }
        if (!WriteResult(resultFile, answer))
            return Fail(3, std::string("NetRelayFx: cannot write the result file: ") + std::strerror(errno));
        return 0;
    } catch (const std::exception& e) {
        return Fail(4, std::string("NetRelayFx: ") + e.what());
    } catch (...) {
        return Fail(4, "NetRelayFx: unexpected failure");
    }
}

// Why the last NetRelayFx call of this thread failed; "" after a success.
extern "C" __attribute__((visibility("default"))) const char* NetRelayLastError() {
    return lastError.c_str();
}

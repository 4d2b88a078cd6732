// The relay's network transport: one HTTP/1.0 POST of a request text to
// an "http://host[:port]/path" address, the method name in the SOAPAction
// header, the answer's body returned. Plain HTTP only (no TLS); the whole
// exchange (connecting, sending, reading the answer to its end) is limited
// to TimeoutMs (30 s by default); answers above 16 MB are refused.
#pragma once

#include <string>

namespace netrelay {

struct THttpResult {
    bool Ok = false;
    std::string Body;  // the answer's body when Ok
    std::string Error; // why not, otherwise
};

// False (with Host, Port, Path untouched) for anything but a well-formed
// http address without blanks or control characters.
bool ParseHttpAddress(const std::string& Address, std::string& Host, std::string& Port,
                      std::string& Path);

constexpr int kDefaultPostTimeoutMs = 30000;

THttpResult HttpPost(const std::string& Address, const std::string& Method, const std::string& Body,
                     int TimeoutMs = kDefaultPostTimeoutMs);

} // namespace netrelay

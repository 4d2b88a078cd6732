// One libcurl easy handle for one delivery: the protocols limited to SMTP
// and HTTP(S), no redirects, no signals, a time limit on connecting and on
// the whole transfer, the error text kept.
#pragma once

#include <curl/curl.h>

#include <string>

namespace kqxr {

class TCurlSession {
public:
    explicit TCurlSession(int timeOutSeconds);
    ~TCurlSession();
    TCurlSession(const TCurlSession&) = delete;
    TCurlSession& operator=(const TCurlSession&) = delete;

    CURL* Handle() const { return FHandle; }
    // Runs the transfer; "" on success, else libcurl's reason.
    std::string Perform();

private:
    CURL* FHandle;
    char FError[CURL_ERROR_SIZE] = {};
};

} // namespace kqxr

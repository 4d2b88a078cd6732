/*
 * Wraps a libcurl easy handle that is set up once, run through Perform and freed with the object.
 */
#include "standins/appserver/CurlSession.h"

#include <mutex>

namespace kqxr {

TCurlSession::TCurlSession(int timeOutSeconds) {
    static std::once_flag started;
    // curl_global_init must come before the first handle and is not thread-safe everywhere, so it
    // runs once per process.
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    FHandle = curl_easy_init();
    if (!FHandle) return;
    // libcurl keeps this pointer, so the object must stay where it is.
    curl_easy_setopt(FHandle, CURLOPT_ERRORBUFFER, FError);
    curl_easy_setopt(FHandle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(FHandle, CURLOPT_PROTOCOLS_STR, "smtp,smtps,http,https");
    curl_easy_setopt(FHandle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(FHandle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeOutSeconds));
    curl_easy_setopt(FHandle, CURLOPT_TIMEOUT, static_cast<long>(timeOutSeconds));
}

TCurlSession::~TCurlSession() {
    if (FHandle) curl_easy_cleanup(FHandle);
}

std::string TCurlSession::Perform() {
    const CURLcode code = curl_easy_perform(FHandle);
    if (code == CURLE_OK) return {};
    return FError[0] ? FError : curl_easy_strerror(code);
}

} // namespace kqxr

/*
 * Posts one text message to the configured gateway and reports the result as text, where an empty
 * string means it was taken. An empty gateway address or number is refused before a curl session
 * is opened. Transport errors from Perform are passed on as they are, and the HTTP status is
 * looked at only after the transfer itself has worked.
 */
#include "standins/appserver/JobSms.h"

#include "standins/appserver/CurlSession.h"
#include "standins/appserver/JobRunnerSite.h"

#include <curl/curl.h>

#include <memory>

namespace kqxr {

namespace {

// Reports the whole block as consumed, since libcurl aborts the transfer on a differing count; the
// answer's body is not used.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

std::string Escaped(CURL* h, const std::string& text) {
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(h, text.c_str(), static_cast<int>(text.size())), &curl_free);
    return escaped ? escaped.get() : "";
}

} // namespace

std::string SendJobSms(const TJobRunnerSite& site, const std::string& mobile, const std::string& text) {
    if (site.SmsGateway.empty()) return "no SMS gateway is configured ([Jobs] SmsGateway)";
    if (mobile.empty()) return "no mobile number";
    TCurlSession curl(site.NoticeTimeOutSeconds);
    if (!curl.Handle()) return "libcurl could not start";
    CURL* h = curl.Handle();
    const std::string body = "to=" + Escaped(h, mobile) + "&text=" + Escaped(h, text);
    curl_easy_setopt(h, CURLOPT_URL, site.SmsGateway.c_str());
    // libcurl keeps only the pointer, so body must stay alive until Perform has returned.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Discard);
    const std::string why = curl.Perform();
    if (!why.empty()) return why;
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return "the gateway answered HTTP " + std::to_string(status);
    return {};
}

} // namespace kqxr

// A short message through the HTTP gateway of the server configuration,
// with libcurl: one POST of the form fields "to" and "text"
// (application/x-www-form-urlencoded, UTF-8) to the gateway's address; a
// 2xx answer is taken as sent.
#pragma once

#include <string>

namespace kqxr {

struct TJobRunnerSite;

// "" when the gateway took the message, else why not.
std::string SendJobSms(const TJobRunnerSite& site, const std::string& mobile, const std::string& text);

} // namespace kqxr

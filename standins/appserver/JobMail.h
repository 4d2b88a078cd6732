// A mail through the SMTP server of the server configuration, with libcurl
// (plain SMTP on the given address; "smtp://host:port"). The subject and
// body are UTF-8; the subject travels as an RFC 2047 encoded word.
#pragma once

#include <string>

namespace kqxr {

struct TJobRunnerSite;

// "" when the server took the mail, else why not.
std::string SendJobMail(const TJobRunnerSite& site, const std::string& to, const std::string& subject,
                        const std::string& body);

// "=?UTF-8?B?...?=" for a text that is not plain ASCII, else the text.
std::string EncodedHeaderWord(const std::string& text);

} // namespace kqxr

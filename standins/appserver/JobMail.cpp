/*
 * Builds a plain text mail in memory and hands it to libcurl, which fetches it piece by piece
 * through ReadMessage. Values that go into header lines are first stripped of line breaks or
 * refused, and a subject beyond printable ASCII is encoded. Every failure comes back as a text, ""
 * meaning success.
 */
#include "standins/appserver/JobMail.h"

#include "standins/appserver/CurlSession.h"
#include "standins/appserver/JobRunnerSite.h"


#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace kqxr {

namespace {

// Three bytes become four digits, and a rest of one or two bytes is padded: "Man" gives "TWFu",
// "Ma" gives "TWE=", "M" gives "TQ==". The casts to unsigned char keep bytes from 0x80 up from
// being sign-extended into the other bits.
std::string Base64(const std::string& bytes) {
    static const char* const kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                           (unsigned char)bytes[i + 2];
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = (unsigned char)bytes[i] << 16;
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
    }
    return out;
}

// A header value without line breaks: nothing from a job becomes a header.
std::string OneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// At is how much of Text has been handed over; it never passes the text's size.
struct TReader {
    std::string Text;
    std::size_t At = 0;
};

// Called by libcurl until it returns 0, which happens once At has reached the end of the text.
std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* data) {
    auto* reader = static_cast<TReader*>(data);
    const std::size_t n = std::min(size * count, reader->Text.size() - reader->At);
    std::memcpy(buffer, reader->Text.data() + reader->At, n);
    reader->At += n;
    return n;
}

} // namespace

std::string EncodedHeaderWord(const std::string& text) {
    // A control character also counts as not plain. For example "é", bytes C3 A9, becomes
    // "=?UTF-8?B?w6k=?=".
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f; });
    return ascii ? text : "=?UTF-8?B?" + Base64(text) + "?=";
}

std::string SendJobMail(const TJobRunnerSite& site, const std::string& to, const std::string& subject,
                        const std::string& body) {
    if (site.SmtpServer.empty()) return "no SMTP server is configured ([Jobs] SmtpServer)";
    // The address is put between angle brackets in the To line and in the recipient command, so a
    // bracket, blank or line break would change the meaning of both.
    if (to.empty() || to.find_first_of("<>\r\n \t") != std::string::npos)
        return "the mail address \"" + OneLine(to) + "\" is not usable";
    TCurlSession curl(site.NoticeTimeOutSeconds);
    if (!curl.Handle()) return "libcurl could not start";
    TReader reader;
    reader.Text = "From: <" + OneLine(site.MailFrom) + ">\r\nTo: <" + to + ">\r\nSubject: " +
                  EncodedHeaderWord(OneLine(subject)) +
                  "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                  "Content-Transfer-Encoding: 8bit\r\n\r\n";
    // SMTP lines end in CR LF. The body is expected with bare LF, as each one gets a CR put before
    // it.
    for (char c : body) {
        if (c == '\n') reader.Text += "\r\n";
        else reader.Text += c;
    }
    reader.Text += "\r\n";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + to + ">").c_str());
    CURL* h = curl.Handle();
    curl_easy_setopt(h, CURLOPT_URL, site.SmtpServer.c_str());
    // libcurl copies string options, so this temporary may go at once. The recipient list and
    // reader are not copied and must live until Perform returns.
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, ("<" + OneLine(site.MailFrom) + ">").c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, ReadMessage);
    curl_easy_setopt(h, CURLOPT_READDATA, &reader);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    const std::string why = curl.Perform();
    curl_slist_free_all(recipients);
    return why;
}

} // namespace kqxr

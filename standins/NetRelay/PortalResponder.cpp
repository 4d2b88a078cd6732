/*
 * Answers portal requests in process, without any network. The caller loads the user list and
 * passes it in with the method and request text; the answer is XML holding a status and, on
 * success, the users in list order. Method, request shape and user name are checked in that order,
 * and the first failure decides the status code. Refusals are ordinary answers, not exceptions.
 */
#include "standins/NetRelay/PortalResponder.h"

#include "platform/os/SystemInfo.h"
#include "platform/rtl/XmlText.h"

#include <fstream>

namespace netrelay {

namespace {

std::string Status(const std::string& code, const std::string& description) {
    return "<Status code=\"" + code + "\" Description=\"" + vcl::XmlEscaped(description) + "\"/>";
}

std::string Answer(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response>" + body + "</Response>";
}

// The value of attribute `name` of the first element `element` of the
// request, "" when there is none. The request is the module's own fixed
// text, so a plain search serves.
std::string AttributeOf(const std::string& request, const std::string& element,
                        const std::string& name) {
    // The trailing blank keeps a longer element name with the same beginning from matching; the
    // leading blank in the attribute search below does the same for name endings.
    const std::size_t start = request.find("<" + element + " ");
    if (start == std::string::npos) return "";
    const std::size_t end = request.find('>', start);
    const std::string tag = request.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    // The 3 covers the blank, the equals sign and the opening quote: for "user" the value starts 7
    // characters after the match.
    const std::size_t from = at + name.size() + 3;
    const std::size_t to = tag.find('"', from);
    return to == std::string::npos ? "" : tag.substr(from, to - from);
}

} // namespace

TPortalUsers LoadPortalUsers() {
    const std::string file = vcl::GetEnvironmentVariable("VKR_PORTAL_USERS");
    // The built-in list serves only when the variable is unset or empty. A named file that cannot
    // be opened yields no users.
    if (file.empty())
        return {{"P001", "王小明"}, {"P002", "李华"}, {"P003", "Portal Admin"}};
    TPortalUsers users;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends leave a '\r' that would otherwise become part of the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        // A line without a tab becomes an id with an empty name; after the first tab, further tabs
        // stay in the name.
        users.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return users;
}

std::string PortalRespond(const std::string& Method, const std::string& Request,
                          const TPortalUsers& Users) {
    if (Method != "PORTAL.getAllUser") return Answer(Status("1", "unknown method: " + Method));
    if (Request.find("<Request>") == std::string::npos || Request.find("</Request>") == std::string::npos)
        return Answer(Status("2", "the request is no portal request"));
    // A missing element, a missing attribute and an empty value all read as "" and get the same
    // status.
    if (AttributeOf(Request, "Authentication", "user").empty())
        return Answer(Status("3", "the request names no user"));
    std::string body = Status("0", "");
    for (const auto& [id, name] : Users)
        body += "<Record><Field name=\"Id\" value=\"" + vcl::XmlEscaped(id) +
                "\"/><Field name=\"Name\" value=\"" + vcl::XmlEscaped(name) + "\"/></Record>";
    return Answer(body);
}

} // namespace netrelay

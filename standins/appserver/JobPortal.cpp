/*
 * Sends one message to a portal user through a relay library that is loaded at run time.
 * PortalAddressInUse takes the address from the company settings, and SendPortalNotice expects it
 * from the caller. Sending builds the request XML, gives it to the library's export with the name
 * of a temporary file for the answer, and then judges the Status element found in that file.
 * Failures come back as a reason in text and "" stands for success. One mutex for the whole
 * process lets a single send run at a time.
 */
#include "standins/appserver/JobPortal.h"

#include "standins/appserver/JobRunnerSite.h"

#include "platform/os/DynLib.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/Text.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include <unistd.h>

namespace kqxr {

namespace {

using TNetRelayFx = int (*)(const char*, const char*, const char*, const char*);
using TNetRelayLastError = const char* (*)();

const char* const kSendMethod = "PORTAL.sendMessage";

// The tree is built with pugixml so that characters such as < or & in the subject and text are
// escaped. The declaration is written by hand to name UTF-8, and format_no_declaration keeps
// pugixml from adding a second one.
std::string Request(const std::string& company, const std::string& user, const std::string& subject,
                    const std::string& text) {
    pugi::xml_document doc;
    pugi::xml_node request = doc.append_child("Request");
    pugi::xml_node access = request.append_child("Access");
    pugi::xml_node authentication = access.append_child("Authentication");
    authentication.append_attribute("user") = "kqxr-appserver";
    authentication.append_attribute("password") = "";
    pugi::xml_node connection = access.append_child("Connection");
    connection.append_attribute("application") = "MORVI";
    connection.append_attribute("source") = "";
    access.append_child("Organization").append_attribute("name") = company.c_str();
    access.append_child("Locale").append_attribute("language") = "zh_CN";
    pugi::xml_node message = request.append_child("RequestContent").append_child("Message");
    message.append_attribute("to") = user.c_str();
    message.append_attribute("subject") = subject.c_str();
    message.text() = text.c_str();
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

} // namespace

std::string PortalAddressInUse(TJobQueue& queue) {
    if (!vcl::SameText(queue.CompanySetting("StartupPortal"), "Y")) return {};
    return queue.CompanySetting("Portal WS");
}

std::string SendPortalNotice(const TJobRunnerSite& site, const std::string& address,
                             const std::string& company, const std::string& user,
                             const std::string& subject, const std::string& text) {
    if (site.NetRelayLibrary.empty()) return "no portal relay is configured ([Jobs] NetRelay)";
    // Loaded once and kept, as the form keeps it.
    static std::mutex lock;
    // Held until the function returns, so the text read from lastError belongs to this call and
    // not to another thread's send.
    std::lock_guard<std::mutex> hold(lock);
    const vcl::HMODULE relay = vcl::LoadLibrary(site.NetRelayLibrary);
    if (!relay) return "the portal relay " + site.NetRelayLibrary + " cannot be loaded: " + vcl::GetLastLibraryError();
    const auto call = reinterpret_cast<TNetRelayFx>(vcl::GetProcAddress(relay, "NetRelayFx"));
    // Optional, unlike NetRelayFx: without it a failed call is reported by its number, such as
    // "NetRelayFx answered 5".
    const auto lastError = reinterpret_cast<TNetRelayLastError>(vcl::GetProcAddress(relay, "NetRelayLastError"));
    if (!call) return site.NetRelayLibrary + " has no NetRelayFx";
    std::string resultFile = vcl::GetTempDirectory() + "kqxr-portal-XXXXXX";
    // mkstemp replaces the six X in the string itself and creates the file, so resultFile holds
    // the real name from here on. The relay gets only that name, which is why the descriptor is
    // closed at once.
    const int fd = ::mkstemp(resultFile.data());
    if (fd < 0) return "no result file for the portal's answer";
    ::close(fd);
    const int rc = call(address.c_str(), kSendMethod, Request(company, user, subject, text).c_str(),
                        resultFile.c_str());
    // The answer is read and the file removed before rc is looked at, so that none of the returns
    // below leaves the file behind.
    std::ifstream in(resultFile, std::ios::binary);
    std::stringstream answer;
    answer << in.rdbuf();
    in.close();
    std::remove(resultFile.c_str());
    if (rc != 0) return lastError ? lastError() : "NetRelayFx answered " + std::to_string(rc);
    pugi::xml_document doc;
    if (!doc.load_string(answer.str().c_str())) return "the portal's answer is no XML";
    // Takes the first Status with a code attribute at whatever depth; one without the attribute is
    // passed over.
    const pugi::xml_node status = doc.select_node("//Status[@code]").node();
    if (!status) return "the portal's answer has no Status";
    // Compared as text, so an empty code counts as a refusal too.
    if (std::string(status.attribute("code").value()) != "0")
        return std::string("the portal refused: ") + status.attribute("Description").value();
    return {};
}

} // namespace kqxr

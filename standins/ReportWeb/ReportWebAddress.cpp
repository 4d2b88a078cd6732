/*
 * Finds out where the web report site should listen and starts it there. The company database
 * supplies an address, a Listen text may replace its host and port, and the base path still comes
 * from the database when it can be read. Configuration problems travel as EReportWebSite, which
 * StartReportWebSite may pass over when Listen names a place. StartInProcessReportWebSite wraps
 * this for a server that must go on without the site, turning failures into a log line and a null
 * pointer.
 */
#include "standins/ReportWeb/ReportWebAddress.h"

#include "standins/ReportWeb/ReportWebErrors.h"
#include "standins/appserver/JobRunnerSite.h"
#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteStatement.h"

#include "platform/os/Registry.h"
#include "standins/appserver/AppServerClass.h"

#include <exception>
#include <iostream>

namespace reportweb {

namespace {

// The limit of five digits keeps std::stoi from overflowing; "99999" gets that far and is refused
// by the range test. Port 0 is allowed, since it asks for a free port.
bool ParsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(text);
    return port <= 65535;
}

} // namespace

TWebAddress TWebAddress::Parse(const std::string& Url) {
    const std::string scheme = "http://";
    if (Url.rfind(scheme, 0) != 0)
        throw EReportWebSite("The web report address \"" + Url + "\" is no http:// address");
    TWebAddress a;
    const std::string rest = Url.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    a.BasePath = slash == std::string::npos ? std::string() : rest.substr(slash);
    while (!a.BasePath.empty() && a.BasePath.back() == '/')
        a.BasePath.pop_back();
    // The last colon is taken because an IPv6 host has colons of its own: "[::1]:8080" splits into
    // "[::1]" and 8080, and the brackets come off below.
    const std::size_t colon = authority.rfind(':');
    a.Host = authority.substr(0, colon);
    if (colon != std::string::npos && !ParsePort(authority.substr(colon + 1), a.Port))
        throw EReportWebSite("The web report address \"" + Url + "\" has no port 0..65535");
    if (!a.Host.empty() && a.Host.front() == '[' && a.Host.back() == ']')
        a.Host = a.Host.substr(1, a.Host.size() - 2);
    if (a.Host.empty()) throw EReportWebSite("The web report address \"" + Url + "\" names no host");
    return a;
}

// Expects the host as Parse leaves it, with the brackets of an IPv6 address removed.
bool TWebAddress::IsLoopback(const std::string& Host) {
    return Host == "localhost" || Host == "::1" || Host.rfind("127.", 0) == 0;
}

TWebAddress ConfiguredWebAddress(const std::string& Database) {
    try {
        kqxr::TSqliteDb db(Database);
        kqxr::TSqliteStatement s(db, "SELECT MA003 FROM CMSMA WHERE MA001 = '02' AND MA002 = ''");
        if (!s.Step()) throw EReportWebSite("The company database has no web report address (CMSMA 02)");
        return TWebAddress::Parse(s.Text(0));
    } catch (const EReportWebSite&) {
        // This already names its reason and goes on unchanged; other failures become the same type
        // below, the only one StartReportWebSite catches.
        throw;
    } catch (const std::exception& e) {
        throw EReportWebSite(std::string("The web report address cannot be read: ") + e.what());
    }
}

std::unique_ptr<TReportWebSite> StartReportWebSite(const std::string& Database,
                                                   const std::string& Listen,
                                                   TReportWebSite::TLog Log) {
    if (Listen == "off") return nullptr;
    TWebAddress address;
    std::string basePath = "/VKRWeb";
    try {
        const TWebAddress configured = ConfiguredWebAddress(Database);
        basePath = configured.BasePath;
        address = configured;
    } catch (const EReportWebSite&) {
        // An unreadable configuration matters only when nothing else says where to listen;
        // otherwise the default base path stands.
        if (Listen.empty()) throw;
    }
    if (!Listen.empty()) {
        const TWebAddress told = TWebAddress::Parse("http://" + Listen);
        address.Host = told.Host;
        address.Port = told.Port;
    } else if (!TWebAddress::IsLoopback(address.Host)) {
        throw EReportWebSite("The web report address names " + address.Host +
                             ", not a loopback address: the site is served only when told where");
    }
    // The server folder is passed as a function, so it is asked for while a report is being
    // answered and not fixed at the start.
    auto site = std::make_unique<TReportWebSite>(
        Database, basePath, [] { return kqxr::ConfiguredJobRunnerSite().ServerPath; }, Log);
    site->Start(address.Host, address.Port);
    return site;
}

std::unique_ptr<TReportWebSite> StartInProcessReportWebSite(const std::string& Database) {
    auto log = [](const std::string& line) { std::cerr << "web report site: " << line << std::endl; };
    try {
        vcl::TRegistry registry;
        registry.SetRootKey(vcl::HKEY_CLASSES_ROOT);
        std::string listen;
        if (registry.OpenKeyReadOnly(std::string("\\") + kqxr::kAppServerProgID))
            listen = registry.ReadString("WebSite");
        auto site = StartReportWebSite(Database, listen, log);
        // Port() is the port really bound, which matters when port 0 was asked for.
        if (site) log("listening on " + site->Host() + ":" + std::to_string(site->Port()));
        return site;
    } catch (const std::exception& e) {
        log(std::string("not served: ") + e.what());
        return nullptr;
    }
}

} // namespace reportweb

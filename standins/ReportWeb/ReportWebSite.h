// The web report site: the report view page "/Server/ReportView.aspx"
// under the site's base path, served over HTTP (cpp-httplib) by the
// application server daemon and by the shell's in-process server.
//
// A request names its job through MainTable (ReportViewRequest.h). The
// page answers with the HTML report of that job from the server's report
// folder ("<report key>.html", written when the job ran; run on demand
// through the report's server library when it is not there), after the
// checks: parameters of their form (else 400), the job known (404), the
// job's owner, company and database those asked for (else 403).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace reportweb {

struct TSiteAnswer {
    int Status = 200;
    std::string Body;
    std::string ContentType = "text/plain; charset=utf-8";
};

class TReportWebSite {
public:
    using TLog = std::function<void(const std::string&)>;
    using TServerPath = std::function<std::string()>; // ends in "/"; "" when unknown

    // Database: the company database holding the jobs; BasePath: "/VKRWeb" or "".
    TReportWebSite(std::string Database, std::string BasePath, TServerPath ServerPath, TLog Log);
    ~TReportWebSite();
    TReportWebSite(const TReportWebSite&) = delete;
    TReportWebSite& operator=(const TReportWebSite&) = delete;

    // Listens on Host:Port (0: a free port) from a thread of its own;
    // raises EReportWebSite when the address cannot be bound.
    void Start(const std::string& Host, int Port);
    void Stop();
    int Port() const { return FPort; }
    const std::string& Host() const { return FHost; }
    const std::string& BasePath() const { return FBasePath; }

    // The answer to a GET of Path with Query; what the HTTP handler sends.
    TSiteAnswer Answer(const std::string& Path,
                       const std::multimap<std::string, std::string>& Query);

private:
    std::string ReportOfJob(const struct TReportViewRequest& Request);

    std::string FDatabase, FBasePath;
    TServerPath FServerPath;
    TLog FLog;
    std::unique_ptr<httplib::Server> FServer;
    std::thread FThread;
    std::string FHost;
    int FPort = 0;
    std::mutex FRunLock; // one report run on demand at a time
};

} // namespace reportweb

/*
 * Serves stored report pages over HTTP from a background thread, producing a page first if its
 * file does not exist. Start binds the port and hands each GET to Answer, which parses the query,
 * lets ReportOfJob fetch the page and turns the exceptions raised on the way into status codes.
 * ReportOfJob compares the job's record with the request before it touches any file. The HTTP
 * library answers requests on several threads, so runs are serialized by FRunLock, and the log
 * function must bear calls from different threads.
 */
#include "standins/ReportWeb/ReportWebSite.h"

#include "platform/json/VariantJson.h"
#include "platform/os/Files.h"
#include "platform/rtl/Text.h"
#include "platform/variant/Variant.h"
#include "standins/ReportWeb/ReportOnDemand.h"
#include "standins/ReportWeb/ReportViewRequest.h"
#include "standins/ReportWeb/ReportWebErrors.h"
#include "standins/appserver/AppServerStore.h"

#include <httplib.h>

#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace reportweb {

namespace {

const char* const ViewPage = "/Server/ReportView.aspx";

// Environment item (1-based) of a job record as text.
std::string EnvText(const vcl::Variant& record, int item) {
    // The record's first element is itself an array, the environment. With a low bound of 0, item
    // 5 is index 4. An item past the end reads as "", which cannot equal a request's user, company
    // or database, since those are never empty.
    const vcl::Variant& env = record[vcl::VarArrayLowBound(record, 1)];
    const int index = vcl::VarArrayLowBound(env, 1) + item - 1;
    return index > vcl::VarArrayHighBound(env, 1) ? std::string() : vcl::VarToStr(env[index]);
}

// Reads the bytes unchanged; a file that cannot be opened gives an empty text, not an exception.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TReportWebSite::TReportWebSite(std::string Database, std::string BasePath, TServerPath ServerPath,
                               TLog Log)
    : FDatabase(std::move(Database)), FBasePath(std::move(BasePath)),
      FServerPath(std::move(ServerPath)), FLog(std::move(Log)) {
    // Answer appends a path starting with "/", so "/VKRWeb/" must become "/VKRWeb" and "/" must
    // become "".
    while (!FBasePath.empty() && FBasePath.back() == '/')
        FBasePath.pop_back();
}

TReportWebSite::~TReportWebSite() {
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // first.
    Stop();
}

std::string TReportWebSite::ReportOfJob(const TReportViewRequest& r) {
    // Opened anew for each call, so request threads do not share a store object.
    kqxr::TAppServerStore store(FDatabase);
    kqxr::TJobRow job;
    if (!store.FindJob(r.JobNo, job)) throw EReportViewMissing("There is no job " + r.JobNo);
    const vcl::Variant record = vcl::JsonToVariant(job.Record);
    // User, company and database must all agree; this comes before the report check and before any
    // run is started.
    if (EnvText(record, 5) != r.UserID || EnvText(record, 4) != r.CompanyID ||
        EnvText(record, 6) != r.DbName)
        throw EReportViewForbidden("The job " + r.JobNo + " is not one of " + r.UserID + " in " +
                                   r.CompanyID + "/" + r.DbName);
    if (vcl::Trim(EnvText(record, 1)) != r.ReportID)
        throw EReportViewMissing("The job " + r.JobNo + " is no report " + r.ReportID);
    const std::string server = FServerPath ? FServerPath() : std::string();
    if (server.empty()) throw EReportViewMissing("The server folder is not configured");
    // No separator is added, so the server folder has to end with "/".
    const std::string file = server + "Reports/" + r.ReportKey + ".html";
    if (!vcl::FileExists(file)) {
        std::lock_guard<std::mutex> hold(FRunLock);
        // Looked at again under the lock: another request may have written the page while this one
        // waited. The lock covers the whole site, so runs for different jobs also wait for each
        // other.
        if (!vcl::FileExists(file)) {
            if (FLog) FLog("web report: running job " + r.JobNo + " for its page");
            RunReportPage(r.JobNo, record);
        }
        // A run can end without an error and still leave no file of this name.
        if (!vcl::FileExists(file))
            throw EReportViewMissing("The report of job " + r.JobNo + " was not written");
    }
    return ReadFile(file);
}

TSiteAnswer TReportWebSite::Answer(const std::string& Path,
                                   const std::multimap<std::string, std::string>& Query) {
    TSiteAnswer answer;
    if (Path != FBasePath + ViewPage) {
        answer.Status = 404;
        answer.Body = "No page " + Path + "\n";
        return answer;
    }
    try {
        const TReportViewRequest request = TReportViewRequest::FromQuery(Query);
        answer.Body = ReportOfJob(request);
        answer.ContentType = "text/html; charset=utf-8";
    } catch (const EReportViewRequest& e) {
        answer.Status = 400;
        answer.Body = e.Message() + "\n";
    } catch (const EReportViewForbidden& e) {
        // The asker gets a fixed sentence; the details, with user and company, go only to the log.
        // The 500 answer below does the same.
        answer.Status = 403;
        answer.Body = "This report is not yours\n";
        if (FLog) FLog("web report: refused: " + e.Message());
    } catch (const EReportViewMissing& e) {
        answer.Status = 404;
        answer.Body = e.Message() + "\n";
    } catch (const std::exception& e) {
        answer.Status = 500;
        answer.Body = "The report could not be produced\n";
        if (FLog) FLog(std::string("web report: ") + e.what());
    }
    return answer;
}

void TReportWebSite::Start(const std::string& Host, int Port) {
    // Ends an earlier run, so Start can be called again to move the site.
    Stop();
    FServer = std::make_unique<httplib::Server>();
    // The library's default also sets SO_REUSEPORT, with which a second site
    // (another shell, another daemon) would share the port and take some of
    // its requests: only a restart may reuse the address.
    FServer->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
    });
    // The pattern matches every path, so unknown pages also get their 404 from Answer.
    FServer->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        const TSiteAnswer answer = Answer(req.path, req.params);
        res.status = answer.Status;
        // A stored page of our own: nothing of it runs or loads from elsewhere.
        res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_content(answer.Body, answer.ContentType.c_str());
    });
    // Cleared so that a leftover value is not reported as the reason when binding fails without
    // setting errno.
    errno = 0;
    // Binding happens on the caller's thread, so a failure is raised from Start and the chosen
    // port is known on return. Both ways of binding are brought to one form: the port, or -1.
    const int port = Port == 0 ? FServer->bind_to_any_port(Host.c_str())
                               : (FServer->bind_to_port(Host.c_str(), Port) ? Port : -1);
    if (port <= 0) {
        // Saved before the server is destroyed, as its cleanup may change errno.
        const int error = errno;
        FServer.reset();
        std::string why = error == EADDRINUSE ? ": another program has that port"
                          : error != 0        ? std::string(": ") + std::strerror(error)
                                              : std::string();
        throw EReportWebSite("The web report site cannot listen on " + Host + ":" +
                             std::to_string(Port) + why);
    }
    FHost = Host;
    FPort = port;
    FThread = std::thread([this] { FServer->listen_after_bind(); });
}

void TReportWebSite::Stop() {
    // A null FServer means not running, so repeated calls, or one after a failed Start, do
    // nothing.
    if (!FServer) return;
    // The order matters: stop lets listen_after_bind return, join waits for that, and only then
    // may the server the thread was using be destroyed.
    FServer->stop();
    if (FThread.joinable()) FThread.join();
    FServer.reset();
    FPort = 0;
}

} // namespace reportweb

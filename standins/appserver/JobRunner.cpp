#include "standins/appserver/JobRunner.h"

#include "standins/appserver/JobRunnerSchedule.h"

#include "interfaces/ServerModuleController.h"
#include "platform/json/JsonDate.h"
#include "platform/json/VariantJson.h"
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace kqxr {

using vcl::TDateTime;
using vcl::Variant;

namespace {

const char* const kUnknownFailure = "服务器程序抛出未知类型的异常";

constexpr int kProductID = 3; // the suite's product, as the condition form's default

// The environment item (1-based) as text; "" when the environment is shorter.
std::string EnvText(const Variant& env, int item) {
    const int index = vcl::VarArrayLowBound(env, 1) + item - 1;
    if (index > vcl::VarArrayHighBound(env, 1)) return {};
    return vcl::VarToStr(env[index]);
}

bool IsLibraryStem(const std::string& code) {
    if (code.empty() || code.size() > 32) return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

struct TLibrary {
    explicit TLibrary(vcl::HMODULE h) : Handle(h) {}
    TLibrary(const TLibrary&) = delete;
    TLibrary& operator=(const TLibrary&) = delete;
    ~TLibrary() {
        if (Handle) vcl::FreeLibrary(Handle);
    }
    vcl::HMODULE Handle;
};

// The file the library wrote for the report key in the server's report
// folder ("<key>.<extension>", the newest when there are several).
std::string ReportFileOf(const std::string& serverPath, const std::string& reportKey) {
    namespace fs = std::filesystem;
    if (serverPath.empty()) return {};
    std::error_code error;
    const fs::path folder = fs::path(serverPath) / "Reports";
    std::string found;
    fs::file_time_type newest{};
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        if (file.stem().string() != reportKey || file.extension() == ".part") continue;
        if (!it->is_regular_file(error)) continue;
        const auto time = it->last_write_time(error);
        if (found.empty() || time > newest) {
            found = file.string();
            newest = time;
        }
    }
    return found;
}

} // namespace

TJobRunner::TJobRunner(const std::string& databaseFile, TSiteProc site, TClock clock)
    : FQueue(databaseFile), FSite(site ? std::move(site) : TSiteProc(ConfiguredJobRunnerSite)),
      FClock(clock ? std::move(clock) : TClock([] { return vcl::Now(); })) {}

void TJobRunner::Log(const std::string& line) const {
    if (FLog) FLog(line);
}

std::string TJobRunner::ReportKeyOf(const std::string& jobNo) {
    // Eight characters, not bytes: a lead byte never ends the cut.
    std::size_t end = 0;
    for (int count = 0; end < jobNo.size() && count < 8; ++count) {
        ++end;
        while (end < jobNo.size() && (static_cast<unsigned char>(jobNo[end]) & 0xC0) == 0x80) ++end;
    }
    return jobNo.substr(0, end) + "0001";
}

Variant TJobRunner::BuildRequest(const std::string& jobNo, const Variant& record,
                                 const std::string& uiCodePage) {
    const int low = vcl::VarArrayLowBound(record, 1);
    const Variant& env = record[low];
    Variant request = vcl::VarArrayCreate({0, sriLast});
    request[sriJobNo] = jobNo;
    request[sriReportFormat] = EnvText(env, 14);
    request[sriCompanyID] = EnvText(env, 4);
    request[sriUserID] = EnvText(env, 5);
    request[sriDBName] = EnvText(env, 6);
    request[sriValues] = record[low + 2];
    request[sriFlag] = 1;
    request[sriProgramKind] = vcl::UpperCase(EnvText(env, 9));
    request[sriReportKey] = ReportKeyOf(jobNo);
    request[sriProductID] = kProductID;
    request[sriDirectRun] = 0;
    request[sriUICodePage] = uiCodePage;
    return request;
}

void TJobRunner::Execute(const TRunnableJob& job, const Variant& record, TJobOutcome& outcome) {
    const std::string code =
        vcl::Trim(EnvText(record[vcl::VarArrayLowBound(record, 1)], 1));
    if (!IsLibraryStem(code))
        throw std::runtime_error("程序代码只可包含字母和数字: \"" + code + "\"");
    const TJobRunnerSite site = FSite();
    const std::string fileName = vcl::LibraryFileName(code + "S.DLL");
    std::string path;
    for (const std::string& folder : site.WorkLibraryFolders) {
        const std::string candidate = vcl::IncludeTrailingPathDelimiter(folder) + fileName;
        if (vcl::FileExists(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.empty())
        throw std::runtime_error("服务器程序 " + fileName + " 不在任何工作程序目录中" +
                                 (site.WorkLibraryFolders.empty() ? "（没有设定目录）" : ""));
    TLibrary library(vcl::LoadLibrary(path));
    if (!library.Handle)
        throw std::runtime_error("无法载入 " + path + ": " + vcl::GetLastLibraryError());
    const auto getController = reinterpret_cast<TGetSvrControllerProc>(
        vcl::GetProcAddress(library.Handle, GetSvrControllerExport));
    if (!getController)
        throw std::runtime_error(path + " 没有 " + GetSvrControllerExport);
    std::unique_ptr<TSvrController> controller(getController());
    if (!controller) throw std::runtime_error(path + " 没有给出服务器控制对象");
    std::string failure;
    try {
        controller->ExecuteRequest(BuildRequest(job.JobNo, record, site.UICodePage));
    } catch (...) {
        failure = vcl::ExceptionText(std::current_exception(), kUnknownFailure);
    }
    try {
        vcl::WideString message;
        controller->GetLastMessage(message);
        outcome.Messages = vcl::WideToUtf8(message);
    } catch (...) {
        if (failure.empty()) failure = vcl::ExceptionText(std::current_exception(), kUnknownFailure);
    }
    controller.reset(); // before the library goes
    if (!failure.empty()) throw std::runtime_error(failure);
    outcome.ReportFile = ReportFileOf(site.ServerPath, ReportKeyOf(job.JobNo));
}

bool TJobRunner::RunNext() {
    const TDateTime now = FClock();
    // Real-time jobs first, then the others in order of arrival.
    struct TCandidate {
        TRunnableJob Job;
        Variant Record;
        TJobTiming Timing;
        TDateTime Scheduled = 0;
        std::string Fault;
    };
    std::vector<TCandidate> first, later;
    for (TRunnableJob& job : FQueue.Waiting()) {
        TCandidate c{std::move(job), Variant(), TJobTiming(), 0, {}};
        try {
            c.Record = vcl::JsonToVariant(c.Job.Record);
        } catch (const std::exception& e) {
            c.Fault = std::string("作业记录无法读取: ") + e.what();
        }
        if (c.Fault.empty() && !ReadJobTiming(c.Record, c.Timing, c.Fault) && c.Fault.empty())
            c.Fault = "作业记录没有说明何时运行";
        if (!c.Fault.empty()) {
            later.push_back(std::move(c)); // due at once, to be marked FAILED
            continue;
        }
        if (!c.Job.NextRun.empty()) {
            if (!vcl::TryParseJsonDate(c.Job.NextRun, c.Scheduled)) {
                c.Fault = "下次运行时间无法读取: " + c.Job.NextRun;
                later.push_back(std::move(c));
            } else if (c.Scheduled <= now) {
                later.push_back(std::move(c));
            }
            continue;
        }
        if (c.Timing.Periodic || c.Timing.Mode == TJobMode::GivenTime) {
            c.Scheduled = c.Timing.RunAt;
            if (c.Scheduled <= now) later.push_back(std::move(c));
        } else {
            c.Scheduled = now;
            (c.Timing.Mode == TJobMode::RealTime ? first : later).push_back(std::move(c));
        }
    }
    first.insert(first.end(), std::make_move_iterator(later.begin()),
                 std::make_move_iterator(later.end()));

    for (TCandidate& c : first) {
        if (!FQueue.Claim(c.Job, vcl::FormatJsonDate(FClock()))) continue; // another runner has it
        TJobOutcome outcome;
        outcome.RunCount = c.Job.RunCount + 1;
        std::string failure = c.Fault;
        if (failure.empty()) {
            Log("job " + c.Job.JobNo + " running");
            try {
                Execute(c.Job, c.Record, outcome);
            } catch (...) {
                failure = vcl::ExceptionText(std::current_exception(), kUnknownFailure);
            }
        }
        outcome.Status = failure.empty() ? "DONE" : "FAILED";
        outcome.ErrorText = failure;
        if (c.Fault.empty() && c.Timing.Periodic) {
            TDateTime next = 0;
            std::string why;
            if (NextPeriodicRun(c.Record, c.Scheduled, outcome.RunCount, FClock(), next, why))
                outcome.NextRun = vcl::FormatJsonDate(next);
            else if (!why.empty())
                outcome.Messages += (outcome.Messages.empty() ? "" : "\n") +
                                    std::string("本作业只运行这一次: ") + why;
        }
        outcome.StatusTime = vcl::FormatJsonDate(FClock());
        FQueue.Finish(c.Job.JobNo, outcome);
        Log("job " + c.Job.JobNo + " " + outcome.Status +
            (failure.empty() ? (outcome.ReportFile.empty() ? "" : ": " + outcome.ReportFile)
                             : ": " + failure) +
            (outcome.NextRun.empty() ? "" : "; next run " + outcome.NextRun));
        return true;
    }
    return false;
}

int TJobRunner::RunDue(int limit) {
    int count = 0;
    while (count < limit && RunNext()) ++count;
    return count;
}

} // namespace kqxr

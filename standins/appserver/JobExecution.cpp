#include "standins/appserver/JobExecution.h"

#include "standins/appserver/JobRunner.h"

#include "interfaces/ServerModuleController.h"
#include "platform/json/VariantJson.h"
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace kqxr {

using vcl::Variant;

namespace {

const char* const kUnknownFailure = "服务器程序抛出未知类型的异常";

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

} // namespace

std::string TJobExecution::ReportFileOf(const std::string& serverPath, const std::string& reportKey) {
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

void TJobExecution::Execute(const TJobRunnerSite& site, const std::string& jobNo,
                            const Variant& record, const Variant& values, TExecutionResult& result,
                            const std::string& programKind) {
    const Variant& env = record[vcl::VarArrayLowBound(record, 1)];
    const std::string code = vcl::Trim(vcl::VarToStr(env[vcl::VarArrayLowBound(env, 1)]));
    if (!IsLibraryStem(code))
        throw std::runtime_error("程序代码只可包含字母和数字: \"" + code + "\"");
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
        Variant request = TJobRunner::BuildRequest(jobNo, record, values, site.UICodePage);
        if (!programKind.empty()) request[sriProgramKind] = programKind;
        controller->ExecuteRequest(request);
    } catch (...) {
        failure = vcl::ExceptionText(std::current_exception(), kUnknownFailure);
    }
    try {
        vcl::WideString message;
        controller->GetLastMessage(message);
        result.Messages = vcl::WideToUtf8(message);
    } catch (...) {
        if (failure.empty()) failure = vcl::ExceptionText(std::current_exception(), kUnknownFailure);
    }
    controller.reset(); // before the library goes
    if (!failure.empty()) throw std::runtime_error(failure);
    result.ReportFile = ReportFileOf(site.ServerPath, TJobRunner::ReportKeyOf(jobNo));
}

TJobExecution::TJobExecution(TJobRunnerSite site, std::string jobNo, const Variant& record,
                             const Variant& values)
    : FShared(std::make_shared<TShared>()) {
    // The thread gets texts, not Variants: nothing it holds is shared with
    // the runner's thread.
    std::thread([shared = FShared, site = std::move(site), jobNo = std::move(jobNo),
                 recordJson = vcl::VariantToJson(record), valuesJson = vcl::VariantToJson(values)] {
        TExecutionResult result;
        try {
            Execute(site, jobNo, vcl::JsonToVariant(recordJson), vcl::JsonToVariant(valuesJson), result);
        } catch (...) {
            result.Failure = vcl::ExceptionText(std::current_exception(), kUnknownFailure);
        }
        std::lock_guard<std::mutex> hold(shared->Lock);
        shared->Result = std::move(result);
        shared->Done = true;
        shared->Ended.notify_all();
    }).detach();
}

TJobExecution::~TJobExecution() = default;

bool TJobExecution::Wait(std::chrono::milliseconds wait) {
    if (FDone) return true;
    std::unique_lock<std::mutex> hold(FShared->Lock);
    if (!FShared->Ended.wait_for(hold, wait, [this] { return FShared->Done; })) return false;
    FResult = FShared->Result;
    FDone = true;
    return true;
}

} // namespace kqxr

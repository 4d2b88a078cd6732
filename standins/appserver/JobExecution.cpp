/*
 * Runs a job's server library, either on the calling thread (Execute) or in a child process owned
 * by the object. The constructor writes request.json into a fresh temporary folder and starts the
 * child with the paths of that file and of result.json; Wait looks for its end, and Ended turns
 * the exit status and result.json into FResult. FDone ties these together: once a failed start, an
 * ended child or Stop has set it, FResult is final and later calls of Wait and Stop leave it
 * alone.
 */
#include "standins/appserver/JobExecution.h"

#include "standins/appserver/JobRunner.h"

#include "interfaces/ServerModuleController.h"
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace kqxr {

using vcl::Variant;

const char* const kUnknownLibraryFailure = "服务器程序抛出未知类型的异常";

namespace {

// Accepts 1 to 32 ASCII letters and digits. The code comes from the job record and becomes part of
// a file name, so no dot or slash may pass: "AB12" is accepted, "../AB" is not.
bool IsLibraryStem(const std::string& code) {
    if (code.empty() || code.size() > 32) return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Unloads the library when the scope is left, by an exception too. Copying is off because two
// owners would free one handle twice.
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

// The whole stem must equal the key: "17" finds "17.pdf" but not "17a.pdf". An empty server path,
// a folder that cannot be opened and no match all give "".
std::string TJobExecution::ReportFileOf(const std::string& serverPath, const std::string& reportKey) {
    namespace fs = std::filesystem;
    if (serverPath.empty()) return {};
    std::error_code error;
    const fs::path folder = fs::path(serverPath) / "Reports";
    std::string found;
    fs::file_time_type newest{};
    // With the error_code overloads a missing folder raises nothing, the loop just does not run. A
    // successful increment clears the error, so trouble with one file does not end the scan.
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
    // The environment is the record's first element and the program code its first item; asking
    // for the low bounds makes this independent of where either array starts.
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
    // Declared before the controller, so on every way out the controller is destroyed while its
    // code is still loaded.
    TLibrary library(vcl::LoadLibrary(path));
    if (!library.Handle)
        throw std::runtime_error("无法载入 " + path + ": " + vcl::GetLastLibraryError());
    const auto getController = reinterpret_cast<TGetSvrControllerProc>(
        vcl::GetProcAddress(library.Handle, GetSvrControllerExport));
    if (!getController)
        throw std::runtime_error(path + " 没有 " + GetSvrControllerExport);
    std::unique_ptr<TSvrController> controller(getController());
    if (!controller) throw std::runtime_error(path + " 没有给出服务器控制对象");
    // A failure is kept as text and raised at the end: the messages are still to be fetched, and
    // the exception object may depend on code in the library, which is unloaded on leaving.
    std::string failure;
    try {
        Variant request = TJobRunner::BuildRequest(jobNo, record, values, site.UICodePage);
        if (!programKind.empty()) request[sriProgramKind] = programKind;
        controller->ExecuteRequest(request);
    } catch (...) {
        failure = vcl::ExceptionText(std::current_exception(), kUnknownLibraryFailure);
    }
    // Done after a failed request too, so result.Messages can be set although Execute raises. An
    // error here counts only when the request gave none, which keeps the first cause.
    try {
        vcl::WideString message;
        controller->GetLastMessage(message);
        result.Messages = vcl::WideToUtf8(message);
    } catch (...) {
        if (failure.empty()) failure = vcl::ExceptionText(std::current_exception(), kUnknownLibraryFailure);
    }
    controller.reset(); // before the library goes
    if (!failure.empty()) throw std::runtime_error(failure);
    result.ReportFile = ReportFileOf(site.ServerPath, TJobRunner::ReportKeyOf(jobNo));
}

TJobExecution::TJobExecution(const TJobRunnerSite& site, const std::string& jobNo,
                             const Variant& record, const Variant& values, const std::string& programKind) {
    // The failure is recorded, not passed on, so the object is fully built and its destructor
    // still removes a folder Start had already made.
    try {
        Start(TJobHostRequest{site, jobNo, record, values, programKind});
    } catch (const std::exception& e) {
        FDone = true;
        FResult.Failure = e.what();
    }
}

void TJobExecution::Start(TJobHostRequest request) {
    std::string looked;
    const std::string program = FindJobHostProgram(request.Site.ServerPath, &looked);
    if (program.empty()) throw std::runtime_error("找不到作业进程程序 kqxr-jobhost（找过: " + looked + "）");
    std::string folder = vcl::IncludeTrailingPathDelimiter(vcl::GetTempDirectory()) + "kqxr-job-XXXXXX";
    // mkdtemp replaces the six X in place, so folder then holds the real name, unique to this run.
    if (!::mkdtemp(folder.data()))
        throw std::runtime_error("无法建立作业进程的临时目录 " + folder + ": " + std::strerror(errno));
    FFolder = folder + "/";
    {
        // The block closes the stream before the child starts; flush brings out a write error,
        // such as a full disk, while it can still be reported.
        std::ofstream out(FFolder + "request.json", std::ios::binary);
        out << JobHostRequestToJson(request);
        if (!out.flush()) throw std::runtime_error("无法写入 " + FFolder + "request.json");
    }
    FChild = std::make_unique<TJobHostProcess>(
        program, std::vector<std::string>{FFolder + "request.json", FFolder + "result.json",
                                          std::to_string(::getpid())});
}

TJobExecution::~TJobExecution() {
    Stop();
    if (!FFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }
}

void TJobExecution::Ended(int status) {
    FDone = true;
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = ::sigabbrev_np(sig);
        FResult.Failure = "服务器程序的进程因信号 " + std::to_string(sig) + "（SIG" +
                          (name ? name : "?") + "）终止";
        return;
    }
    std::string text;
    // Exit code 0 is not enough, result.json must be readable too. A Failure inside the answer is
    // kept, so a child that ended normally can still report a failed run.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && vcl::ReadFileText(FFolder + "result.json", text)) {
        try {
            FResult = ExecutionResultFromJson(text);
        } catch (const std::exception& e) {
            FResult.Failure = e.what();
        }
        return;
    }
    FResult.Failure = "服务器程序的进程以退出码 " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                      " 结束，没有给出结果";
}

bool TJobExecution::Wait(std::chrono::milliseconds wait) {
    if (FDone) return true;
    // FChild is set here: a Start that failed with a standard exception has set FDone.
    if (!FChild->Wait(wait)) return false;
    Ended(FChild->Status());
    return true;
}

void TJobExecution::Stop(std::chrono::milliseconds grace) {
    if (FDone || !FChild) return;
    FChild->Stop(grace);
    FDone = true;
    // Drops an answer the child may have finished writing in the meantime.
    FResult = TExecutionResult{};
    FResult.Failure = "已停止";
}

} // namespace kqxr

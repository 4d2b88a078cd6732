/*
 * Runs the stored jobs inside the shell process when the first configured server is local. The
 * constructor settles the log file, then opens the queue and hands it to a worker thread, which
 * the destructor stops. FThread stays null when the shell does not serve or the start fails. Log
 * takes a lock because the worker thread writes through it too.
 */
#include "standins/shell/app/ShellJobRunner.h"

#include "standins/appserver/JobRunnerThread.h"
#include "standins/appserver/StoreSettings.h"

#include "platform/json/JsonDate.h"
#include "platform/os/Files.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "services/RelvaneIniC.h"
#include "services/VarUtils.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>

namespace kqxr::shell {

namespace {

constexpr std::chrono::milliseconds kPoll{500};
constexpr std::chrono::milliseconds kGrace{5000};

} // namespace

bool TShellJobRunner::ServesInProcess() {
    const char* setting = std::getenv("KQXR_SHELL_JOBS");
    if (setting && vcl::SameText(setting, "off")) return false;
    TRelvaneIniC ini;
    const vcl::Variant& list = ini.ServerList;
    // Servers lie along the second dimension; bounds such as 0 and -1 there mean an empty list
    // with no first entry to read.
    if (!ini.ErrorId.empty() || !vcl::VarIsArray(list) || vcl::VarArrayDimCount(list) != 2 ||
        vcl::VarArrayHighBound(list, 2) < vcl::VarArrayLowBound(list, 2))
        return false;
    return IsLocalAddress(vcl::VarToStr(list(0, vcl::VarArrayLowBound(list, 2))));
}

TShellJobRunner::TShellJobRunner(const std::string& installDir, const std::string& databaseFile) {
    if (!ServesInProcess()) return;
    const std::string logFolder = installDir + "server/Log/";
    // The paths are joined as they are, so installDir must end in a slash. The install folder
    // itself is the fallback when the log folder can be neither found nor made.
    FLogFile = (vcl::DirectoryExists(logFolder) || vcl::ForceDirectories(logFolder) ? logFolder
                                                                                     : installDir) +
               "JobRunner.log";
    try {
        // The configured store: the company file, or the PostgreSQL store of [Store].
        auto runner = std::make_unique<kqxr::TJobRunner>(kqxr::OpenJobQueue(kqxr::ReadStoreSettings(), databaseFile));
        // The callback uses FLogFile and FLogLock; FThread is declared after them, so it is
        // destroyed before them.
        FThread = std::make_unique<kqxr::TJobRunnerThread>(
            std::move(runner), kPoll, [this](const std::string& line) { Log(line); });
    } catch (const std::exception& e) {
        // The shell goes on without running jobs; the form still works.
        Log(std::string("the job runner cannot start: ") + e.what());
        std::fprintf(stderr, "kqxr-shell: the job runner cannot start: %s\n", e.what());
    }
}

TShellJobRunner::~TShellJobRunner() {
    if (FThread) FThread->Stop(kGrace);
}

void TShellJobRunner::Log(const std::string& line) {
    std::lock_guard<std::mutex> hold(FLogLock);
    std::ofstream out(FLogFile, std::ios::app);
    out << "[" << vcl::FormatJsonDate(vcl::Now()) << "] " << line << "\n";
}

} // namespace kqxr::shell

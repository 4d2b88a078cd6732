// kqxr-jobhost REQUEST RESULT PARENT: one run of a job's server library in
// a process of its own, started by the job runner (JobExecution.h) with an
// argument vector. It reads the run from the file REQUEST, runs it and
// writes the answer to RESULT (whole: written beside and renamed), then
// exits 0. A library that hangs is killed by the runner; one that crashes
// takes only this process with it. The process dies with its runner's
// thread (PARENT is the runner's pid, checked after asking for that).
#include "standins/appserver/JobExecution.h"
#include "standins/appserver/JobHostExchange.h"

#include "platform/os/Files.h"
#include "platform/rtl/ExceptionText.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

bool WriteWhole(const std::string& name, const std::string& text) {
    const std::string part = name + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(part.c_str(), name.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kqxr-jobhost REQUEST RESULT PARENT-PID\n");
        return 2;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (std::to_string(::getppid()) != argv[3]) return 3; // the runner is gone already
    kqxr::TExecutionResult result;
    try {
        std::string text;
        if (!vcl::ReadFileText(argv[1], text))
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const kqxr::TJobHostRequest request = kqxr::JobHostRequestFromJson(text);
        kqxr::TJobExecution::Execute(request.Site, request.JobNo, request.Record, request.Values, result,
                                       request.ProgramKind);
    } catch (...) {
        result.Failure = vcl::ExceptionText(std::current_exception(), kqxr::kUnknownLibraryFailure);
    }
    if (!WriteWhole(argv[2], kqxr::ExecutionResultToJson(result))) {
        std::fprintf(stderr, "kqxr-jobhost: cannot write %s\n", argv[2]);
        return 4;
    }
    return 0;
}

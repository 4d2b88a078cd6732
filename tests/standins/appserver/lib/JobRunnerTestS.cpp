// A server library for the job runner's tests (program code
// "JobRunnerTest"). The first condition value chooses what it does:
//   "ok"     writes $JOBRUNNER_TEST_REPORTS/<report key>.html holding the
//            request it was given (Variant JSON); message "done <job>"
//   "raise"  sets the message "half done" and raises vcl::Exception
//   "wait"   writes its process id to $JOBRUNNER_TEST_REPORTS/<report
//            key>-started.txt, then waits (at most 60 s) until
//            $JOBRUNNER_TEST_REPORTS/release exists, then does what "ok" does
//            (a job a test can stop half way)
//   "hang"   the same, ignoring SIGTERM (only SIGKILL stops it)
//   "crash"  dies of a segmentation fault
#include "interfaces/ServerModuleController.h"
#include "platform/json/VariantJson.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace {

class TJobRunnerTestController : public kqxr::TSvrController {
public:
    void GetLastMessage(vcl::WideString& Msg) override { Msg = vcl::Utf8ToWide(FMessage); }
    void ExecuteRequest(const vcl::Variant& Request) override {
        const vcl::Variant& values = Request[kqxr::sriValues];
        const std::string what = vcl::VarToStr(values[vcl::VarArrayLowBound(values, 1)]);
        if (what == "raise") {
            FMessage = "half done";
            throw vcl::Exception("the report engine failed");
        }
        const char* folder = std::getenv("JOBRUNNER_TEST_REPORTS");
        if (!folder) throw vcl::Exception("JOBRUNNER_TEST_REPORTS is not set");
        if (what == "crash") {
            // The default action, not a sanitizer's handler that would exit
            // instead; a store to a page without access is a real fault that
            // no sanitizer check stops before it happens.
            std::signal(SIGSEGV, SIG_DFL);
            void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (page == MAP_FAILED) throw vcl::Exception("mmap failed");
            *static_cast<volatile int*>(page) = 1;
        }
        if (what == "hang") std::signal(SIGTERM, SIG_IGN);
        if (what == "wait" || what == "hang") {
            const std::string key = std::string(folder) + "/" + vcl::VarToStr(Request[kqxr::sriReportKey]);
            std::ofstream(key + "-started.part") << ::getpid(); // whole when it appears
            std::rename((key + "-started.part").c_str(), (key + "-started.txt").c_str());
            for (int i = 0; i < 6000 && !std::ifstream(std::string(folder) + "/release"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ofstream(std::string(folder) + "/" + vcl::VarToStr(Request[kqxr::sriReportKey]) +
                      ".html")
            << vcl::VariantToJson(Request);
        FMessage = "done " + vcl::VarToStr(Request[kqxr::sriJobNo]);
    }

private:
    std::string FMessage;
};

} // namespace

extern "C" kqxr::TSvrController* GetSvrController() { return new TJobRunnerTestController(); }

/*
 * Exposes the queue manager program as an automation object. A call to OpenReport arrives through
 * the dispatch table with one nested array, which is checked and flattened into an argument list;
 * the program is then started with it and waited for. The call blocks until the program ends, and
 * its exit status becomes the result.
 */
#include "standins/QueueManager/QueueManager.h"

#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace queuemanager {

using namespace vcl;

namespace {

// Checks the shape before indexing and names the faulty array in the error. The result refers into
// the array passed in, so it is valid only as long as that array.
const Variant& Element(const Variant& array, int index, const char* what) {
    if (!VarIsArray(array) || VarArrayDimCount(array) != 1 || VarArrayLowBound(array, 1) != 0 ||
        VarArrayHighBound(array, 1) < index)
        throw EVariantError(std::string("OpenReport: ") + what + " is not a 0-based array of " +
                            std::to_string(index + 1) + " or more elements");
    return array[index];
}

} // namespace

TQueueManager::TQueueManager(std::string Program, std::string Record)
    : TDispatchObject(ProgID), FProgram(std::move(Program)), FRecord(std::move(Record)) {
    AddMethod("OpenReport", 1, [this](Args& a) { return Variant(OpenReport(a[0])); });
}

std::vector<std::string> TQueueManager::ArgumentsFor(const Variant& Request) const {
    const Variant& job = Element(Request, 0, "the request");
    // Checking the highest index used proves the lower ones too, so the plain indexing below stays
    // in range.
    Element(Request, 2, "the request");
    Element(job, 3, "the job");
    return {FProgram,
            "--record", FRecord,
            "open-report",
            VarToStr(job[0]),                       // job number
            VarToStr(job[1]),                       // report key
            VarToStr(job[2]),                       // user
            std::to_string(job[3].AsInteger()),     // product id
            VarToStr(Request[1]),                   // the user who opens it
            Request[2].AsBoolean() ? "design" : "view"};
}

int TQueueManager::OpenReport(const Variant& Request) const {
    std::vector<std::string> args = ArgumentsFor(Request);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // An argument vector: nothing of the request is read by a shell.
    pid_t pid = 0;
    // The program must be given as a path, since posix_spawn does not search PATH. It returns its
    // error code directly, so rc is reported instead of errno.
    const int rc = ::posix_spawn(&pid, FProgram.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
        throw EWin32Error("the queue manager " + FProgram + " cannot be started: " + std::strerror(rc),
                          static_cast<unsigned>(rc));
    int status = 0;
    // A signal can interrupt the wait; retrying keeps the child from being left unreaped.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw EWin32Error(std::string("waiting for the queue manager: ") + std::strerror(errno),
                              static_cast<unsigned>(errno));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace queuemanager

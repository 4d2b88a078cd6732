/*
 * The constructor settles which program opens addresses and publishes the window properties and
 * Navigate by name, so an automation caller reaches the same object a C++ caller does. Property
 * reads and writes go through FWindow and have no effect on Navigate. Navigate starts the opener
 * as a child process, waits for it to end and turns a failed start, a failed wait or a bad exit
 * into an exception.
 */
#include "standins/BrowserLauncher/BrowserLauncher.h"

#include "platform/os/SystemInfo.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "platform/variant/Variant.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace browserlauncher {

using namespace vcl;

TBrowserLauncher::TBrowserLauncher(std::string Opener)
    : TDispatchObject(ProgID), FOpener(Trim(Opener)) {
    // The order is the precedence: the argument, then the environment, then the default. Each is
    // trimmed before the test, so a value of blanks counts as not given.
    if (FOpener.empty()) FOpener = Trim(GetEnvironmentVariable("VKR_OPENER"));
    if (FOpener.empty()) FOpener = "xdg-open";
    for (const char* name : {"Visible", "left", "top", "height", "width", "menubar", "addressbar",
                             "toolbar"}) {
        const std::string property = name;
        // Creating the entry here is what lets the getter use at(), which throws for a missing
        // key. The lambdas copy the name because the loop variable is gone when they run, and they
        // hold this, so the object must outlive them.
        FWindow[property] = Variant();
        AddProperty(property, [this, property] { return FWindow.at(property); },
                    [this, property](const Variant& value) { FWindow[property] = value; });
    }
    AddMethod("Navigate", 1, [this](Args& a) {
        Navigate(VarToStr(a[0]));
        return Variant();
    });
}

void TBrowserLauncher::Navigate(const std::string& URL) const {
    // A blank address is refused before a process is started. The trimmed text serves the test
    // only; the opener receives URL as given.
    if (Trim(URL).empty()) throw EInvalidOperation("Navigate: no address given");
    // Local copies, because the argument vector needs writable char pointers. They must live until
    // the spawn call returns. The opener is one program name and is not split at blanks, so it
    // cannot carry options.
    std::string opener = FOpener;
    std::string url = URL;
    std::vector<char*> argv{opener.data(), url.data(), nullptr};
    // An argument vector: the address is never read by a shell.
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno, so rc is what the
    // message and the code are made from. A name without a slash is looked up along PATH.
    const int rc = ::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
        throw EWin32Error("Navigate: " + opener + " cannot be started: " + std::strerror(rc),
                          static_cast<unsigned>(rc));
    int status = 0;
    // The wait collects the child, which would otherwise stay behind as a zombie, and blocks the
    // caller until the opener ends. A signal can interrupt it with EINTR; then it is simply
    // repeated.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw EWin32Error(std::string("Navigate: waiting for the opener: ") + std::strerror(errno),
                              static_cast<unsigned>(errno));
    // The exit code becomes the error code, so an opener ending with 3 raises code 3. One killed
    // by a signal has no exit code and is reported as 1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw EWin32Error("Navigate: " + opener + " could not open " + URL,
                          WIFEXITED(status) ? static_cast<unsigned>(WEXITSTATUS(status)) : 1u);
}

} // namespace browserlauncher

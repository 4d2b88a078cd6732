// Running the installed programs: an installation laid out once per test
// program by `kqxr install --from <build>`, kqxr-shell with a script and
// its transcript, kqxr-appserver as a daemon on a free loopback port.
#pragma once

#include "tests/support/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e_test {

using Json = nlohmann::ordered_json;

// A fresh installation in its own temporary folder (removed when the test
// program ends), laid out by the project's installer from this build, of
// the release line "current" or "earlier". Returns the folder, ending in "/".
// Its web report site is on a loopback port of its own (the sample
// company's 127.0.0.1:8080 would make two test programs, or a test and a
// running demo, answer each other's requests).
std::string NewInstallation(const std::string& line = "current");
// The port of the installation's web report address (the company's CMSMA
// kind "02"), which the site listens on and the form's web report opens.
void SetWebReportPort(const std::string& install, int port);
int WebReportPort(const std::string& install);

// Sets Key=Value in [Section] of an INI file of an installation (the key
// must be there already).
void SetIniValue(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);

struct TShellRun {
    int ExitCode = -1;
    std::vector<Json> Events; // the transcript, one object per line
    std::string Stderr;

    // The events of that kind, in order.
    std::vector<Json> Of(const std::string& event) const;
    // The codes of the "notify" events, in order.
    std::vector<int> Notifications() const;
    // The whole transcript, for failure messages.
    std::string Text() const;
};

// install/client/bin/kqxr-shell --install DIR --script S --transcript T
// --headless (plus extra arguments), running while the test goes on.
class TShellProcess {
public:
    TShellProcess(const std::string& install, const Json& script,
                  const std::vector<std::string>& extra = {});
    ~TShellProcess();
    TShellProcess(const TShellProcess&) = delete;
    TShellProcess& operator=(const TShellProcess&) = delete;

    // A file in the run's own folder (for wait_for steps).
    std::string Folder() const { return FFolder; }
    // Waits until the transcript has an event of that kind (false after the
    // time limit or when the shell ended without one).
    bool WaitForEvent(const std::string& event, int seconds = 60);
    // Waits for the end (killing it after the time limit) and reads the
    // transcript.
    TShellRun Finish(int seconds = 120);

private:
    std::string FFolder;
    pid_t FPid = -1;
};

// Runs the shell to its end.
TShellRun RunShell(const std::string& install, const Json& script,
                   const std::vector<std::string>& extra = {});

// A loopback port nobody listens on right now.
int FreeLoopbackPort();

// Polls done every 20 ms until it holds (true) or the limit has passed.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(15));

// The sample user's CreateForm parameters, a script of steps, and the
// steps that open the form, show it and press Cancel.
Json SampleParams();
Json Script(Json steps, Json params = SampleParams());
Json OpenShowCancelSteps();
// Opens and shows the receivable form and fills its conditions: customers
// C0001..C0200, currency RMB, account dates 20240101..endDate.
Json ReceivableConditionSteps(const std::string& endDate = "20240331");
// The same conditions on a form already shown.
Json FillReceivableSteps(const std::string& endDate = "20240331");
// The steps followed by more (a JSON array each).
Json Steps(Json steps, const Json& more);
// Steps on a shown receivable form: customers C0001..C0200, currency RMB,
// the first quarter of 2024, then OK (its message answered).
Json SubmitReceivableSteps();

// kqxr-appserver --install DIR --listen 127.0.0.1:PORT (0: it chooses).
class TDaemon {
public:
    // Listens on host (a loopback address) and port (0: a free one); raises
    // when it does not start.
    explicit TDaemon(const std::string& install, int port = 0, const std::string& host = "127.0.0.1",
                     const std::vector<std::string>& extra = {});

    int Port() const { return FPort; }
    // Kills it (SIGKILL) and waits for it; idempotent.
    void Kill() { FProcess.Kill(); }
    // SIGSTOP, SIGCONT, ...
    void Signal(int signal) { FProcess.Signal(signal); }

private:
    test_support::TChildProcess FProcess;
    int FPort = 0;
};

} // namespace e2e_test

/*
 * Polls the application server for a user's notices, logs them and may pop one up. Login and Tick
 * decide when to look and CheckNow does the looking; they share FLastCheck, the time from which
 * the next interval counts. The settings are read once, in the constructor, so a later change of
 * the configuration does not reach an existing object.
 */
#include "standins/shell/app/MessageCentre.h"

#include "standins/shell/app/JobSteps.h"
#include "standins/shell/app/Transcript.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "services/RelvaneIniC.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

// POSIX leaves it to the program to declare this; it passes the shell's own environment to the
// opener.
extern char** environ;

namespace kqxr::shell {

using nlohmann::ordered_json;

TMessageCentre::TMessageCentre() {
    TRelvaneIniC ini;
    FAutoCheck = vcl::Trim(ini.AutoCheckNewMsg) == "1";
    FPopupOn = vcl::Trim(ini.PopupMsg) == "1";
    FLoginCheck = vcl::Trim(ini.LoginCheck) == "1";
    int minutes = 1;
    // Text that is no number, or a value below 1, falls back to one minute; "5" gives 5 / 1440 of
    // a day.
    if (!vcl::TryStrToInt(vcl::Trim(ini.CheckInterval), minutes) || minutes < 1) minutes = 1;
    FIntervalDays = minutes / 1440.0;
}

TMessageCentre::~TMessageCentre() = default;

std::vector<TNotice> TMessageCentre::CheckNow(const std::string& user, TTranscript& transcript) {
    // Set before the server is called, so a failed look also waits a full interval before Tick
    // tries again.
    FLastCheck = vcl::Now();
    vcl::Variant server = InProcessAppServer();
    const vcl::Variant rows = server.Call("ReadNotices", user);
    std::vector<TNotice> notices;
    ordered_json out = ordered_json::array();
    for (int i = vcl::VarArrayLowBound(rows, 1); i <= vcl::VarArrayHighBound(rows, 1); ++i) {
        const vcl::Variant& r = rows[i];
        TNotice n{vcl::VarToStr(r[0]), vcl::VarToStr(r[1]), vcl::VarToStr(r[2]), vcl::VarToStr(r[3]),
                  vcl::VarToStr(r[4]), r[5].AsInteger()};
        out.push_back({{"job", n.JobNo}, {"program", n.Program}, {"run", n.RunNo}, {"state", n.State},
                       {"report", n.ReportFile}, {"time", n.Time}});
        notices.push_back(std::move(n));
    }
    const bool show = FPopupOn && !notices.empty();
    // Written even when there are no rows, so the transcript shows that a look took place.
    transcript.Dump({{"event", "notices"}, {"user", user}, {"popup", show}, {"rows", out}});
    if (show) {
        // Replaces and frees an earlier pop-up. The last row is shown and the others are just
        // counted: three notices pass 2.
        FPopup = std::make_unique<TNoticePopupForm>(notices.back(), static_cast<int>(notices.size()) - 1,
                                                    OpenReportFile);
        FPopup->Show();
    }
    return notices;
}

void TMessageCentre::Login(const std::string& user, TTranscript& transcript) {
    // FLastCheck starts at 0, so without the else branch the first Tick would find the interval
    // long over.
    if (FLoginCheck) CheckNow(user, transcript);
    else FLastCheck = vcl::Now();
}

void TMessageCentre::Tick(const std::string& user, TTranscript& transcript) {
    // In milliseconds: day fractions of whole minutes do not add up exactly.
    constexpr double kMsPerDay = 86400000.0;
    // The half millisecond absorbs rounding: for one minute, 59999.7 ms elapsed already counts as
    // 60000.
    if (!FAutoCheck || (vcl::Now() - FLastCheck) * kMsPerDay + 0.5 < FIntervalDays * kMsPerDay) return;
    CheckNow(user, transcript);
}

void OpenReportFile(const std::string& file) {
    const char* setting = std::getenv("VKR_OPENER");
    std::string opener = setting && *setting ? setting : "xdg-open";
    // No shell is involved, so a path with spaces stays one argument.
    std::vector<char*> argv{opener.data(), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
        // Reaped at once when it has already ended; otherwise left to init.
        int status = 0;
        ::waitpid(pid, &status, WNOHANG);
    }
}

} // namespace kqxr::shell

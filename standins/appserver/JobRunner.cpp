/*
 * Takes waiting jobs from the job store one at a time, runs each in an execution of its own and
 * records how it ended. One call of RunNext is a whole round: housekeeping when a new day has
 * begun, sorting the jobs that are due, claiming one, watching it while its lease is renewed,
 * recording the outcome and telling the recipients. The claim's name ties renewal, hand-back and
 * outcome to that one run, so a runner that has lost the job cannot record over its successor.
 * FHandBack cuts the waits short when the runner is to stop, and FOutage gives the pause after a
 * store failure.
 */
#include "standins/appserver/JobRunner.h"

#include "standins/appserver/JobClock.h"
#include "standins/appserver/JobExecution.h"
#include "standins/appserver/JobHousekeeping.h"
#include "standins/appserver/JobNotices.h"
#include "standins/appserver/JobRunnerSchedule.h"

#include "interfaces/ServerModuleController.h"
#include "platform/json/JsonDate.h"
#include "platform/json/VariantJson.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"
#include "services/DateRule.h"
#include "services/RunSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace kqxr {

using vcl::TDateTime;
using vcl::Variant;

namespace {

constexpr int kProductID = 3; // the suite's product, as the condition form's default
constexpr double kSecondsPerDay = 86400.0;

// The environment item (1-based) as text; "" when the environment is shorter.
std::string EnvText(const Variant& env, int item) {
    // Item numbers count from 1 whatever the array's lower bound: item 4 is index 3 in an array
    // from 0 and index 4 in one from 1.
    const int index = vcl::VarArrayLowBound(env, 1) + item - 1;
    if (index > vcl::VarArrayHighBound(env, 1)) return {};
    return vcl::VarToStr(env[index]);
}

// The process ID keeps two runners on one host apart. One byte less than the buffer is offered to
// gethostname, so the zero at the end survives a long name.
std::string DefaultName() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) host[0] = 0;
    return std::string(host[0] ? host : "localhost") + ":" + std::to_string(getpid());
}

// A moved value keeps the kind of text it replaces: the rules give narrow
// texts, the form sends wide ones, so every run's request looks like the
// first's.
Variant SameTextKind(const Variant& original, const Variant& moved) {
    if (vcl::VarType(original) == vcl::varOleStr && vcl::VarType(moved) == vcl::varString)
        return Variant(vcl::Utf8ToWide(vcl::VarToStr(moved)));
    // Arrays of different shape have no matching elements to take the kind from, so the moved
    // value is returned unchanged.
    if (!vcl::VarIsArray(original) || !vcl::VarIsArray(moved) || vcl::VarArrayDimCount(original) != 1 ||
        vcl::VarArrayDimCount(moved) != 1 || vcl::VarArrayLowBound(original, 1) != vcl::VarArrayLowBound(moved, 1) ||
        vcl::VarArrayHighBound(original, 1) != vcl::VarArrayHighBound(moved, 1))
        return moved;
    Variant out = moved;
    // Recursion carries the rule into nested arrays, element by element.
    for (int i = vcl::VarArrayLowBound(moved, 1); i <= vcl::VarArrayHighBound(moved, 1); ++i)
        out[i] = SameTextKind(original[i], moved[i]);
    return out;
}

// The condition values of this run: a periodic job's rules that are on move
// their fields from the run day; everything else stays as submitted.
Variant RunValues(const Variant& record, bool periodic, TDateTime scheduled) {
    const int low = vcl::VarArrayLowBound(record, 1);
    const Variant& values = record[low + 2];
    if (!periodic || vcl::VarArrayHighBound(record, 1) < low + 4) return values;
    const Variant& rules = record[low + 4];
    // The first element of the rules is their switch: 0 or less means they are off.
    if (!vcl::VarIsArray(rules) || rules[vcl::VarArrayLowBound(rules, 1)].AsInteger() <= 0)
        return values;
    // The run day comes from the planned time, not the clock, so a run that starts late still gets
    // the dates of the day it was planned for.
    return SameTextKind(values, MoveConditionDates(values, rules, RunDayOf(scheduled)));
}

} // namespace

std::string TJobRunner::TimeLimitFailure(double minutes) {
    char text[32];
    // %g drops needless zeros: 30.0 gives "30" and 1.5 gives "1.5".
    std::snprintf(text, sizeof text, "%g", minutes);
    return "运行超过时间限制（" + std::string(text) + " 分钟），已停止";
}

TJobRunner::TJobRunner(const std::string& databaseFile, TSiteProc site, TClock clock)
    : TJobRunner(std::make_unique<TJobRunnerQueue>(databaseFile), std::move(site), std::move(clock)) {}

// The default clock calls FSite(), so FSite must stay declared before FClock in the class: members
// are initialised in the order of declaration, not of this list.
TJobRunner::TJobRunner(std::unique_ptr<TJobQueue> queue, TSiteProc site, TClock clock)
    : FQueue(std::move(queue)),
      FSite(site ? std::move(site) : TSiteProc(ConfiguredJobRunnerSite)),
      FClock(clock ? std::move(clock) : ConfiguredJobClock(FSite().ClockFile)), FName(DefaultName()) {}

void TJobRunner::Log(const std::string& line) const {
    if (FLog) FLog(line);
}

std::string TJobRunner::ReportKeyOf(const std::string& jobNo) {
    // Eight characters, not bytes: a lead byte never ends the cut.
    std::size_t end = 0;
    for (int count = 0; end < jobNo.size() && count < 8; ++count) {
        // Steps over one lead byte; the loop after it takes the UTF-8 continuation bytes
        // (10xxxxxx) that belong to it. "2024010100012" gives "202401010001", and a number shorter
        // than eight characters is used whole.
        ++end;
        while (end < jobNo.size() && (static_cast<unsigned char>(jobNo[end]) & 0xC0) == 0x80) ++end;
    }
    return jobNo.substr(0, end) + "0001";
}

// The values come as a parameter and are not read from the record, because a periodic run may have
// moved its dates.
Variant TJobRunner::BuildRequest(const std::string& jobNo, const Variant& record, const Variant& values,
                                 const std::string& uiCodePage) {
    const int low = vcl::VarArrayLowBound(record, 1);
    const Variant& env = record[low];
    Variant request = vcl::VarArrayCreate({0, sriLast});
    request[sriJobNo] = jobNo;
    request[sriReportFormat] = EnvText(env, 14);
    request[sriCompanyID] = EnvText(env, 4);
    request[sriUserID] = EnvText(env, 5);
    request[sriDBName] = EnvText(env, 6);
    request[sriValues] = values;
    request[sriFlag] = 1;
    request[sriProgramKind] = vcl::UpperCase(EnvText(env, 9));
    request[sriReportKey] = ReportKeyOf(jobNo);
    request[sriProductID] = kProductID;
    request[sriDirectRun] = 0;
    request[sriUICodePage] = uiCodePage;
    return request;
}

// Ends the leases of jobs held under this runner's name, so call it before the runner takes a job
// of its own.
int TJobRunner::RecoverHeld() {
    const int count = FQueue->RecoverHeld(FName);
    if (count > 0) Log("job runner " + FName + ": " + std::to_string(count) + " job(s) held before a restart taken back");
    return count;
}

bool TJobRunner::RunNext() {
    if (FHandBack) return false; // stopping: no new job
    const TDateTime now = Now();
    // Asked for once per round, so a run keeps the same settings from its lease to its notices.
    const TJobRunnerSite site = FSite();
    // The whole part of a date is its day: 45001.1 after 45000.9 is a new day, though only hours
    // have passed. The day is noted before the attempt, so a failed housekeeping is not repeated
    // with every round.
    if (std::floor(now) > std::floor(FLastHousekeeping)) {
        FLastHousekeeping = now;
        try {
            const THousekeepingCount removed = RemoveOldJobs(*FQueue, site, now);
            if (removed.Jobs + removed.Files > 0)
                Log("housekeeping: " + std::to_string(removed.Jobs) + " job(s) and " +
                    std::to_string(removed.Files) + " report file(s) older than " +
                    std::to_string(site.KeepDays) + " days removed");
        } catch (const std::exception& e) {
            Log(std::string("housekeeping failed: ") + e.what());
        }
    }
    // Real-time jobs first, then the others in order of arrival.
    struct TCandidate {
        TRunnableJob Job;
        Variant Record;
        TJobTiming Timing;
        TDateTime Scheduled = 0;
        std::string Fault;
    };
    std::vector<TCandidate> first, later;
    for (TRunnableJob& job : FQueue->Waiting(vcl::FormatJsonDate(now))) {
        TCandidate c{std::move(job), Variant(), TJobTiming(), 0, {}};
        try {
            c.Record = vcl::JsonToVariant(c.Job.Record);
        } catch (const std::exception& e) {
            c.Fault = std::string("作业记录无法读取: ") + e.what();
        }
        // ReadJobTiming may return false without giving a fault; the job then gets a text of its
        // own here, so that it ends as FAILED and does not wait for ever.
        if (c.Fault.empty() && !ReadJobTiming(c.Record, c.Timing, c.Fault) && c.Fault.empty())
            c.Fault = "作业记录没有说明何时运行";
        if (!c.Fault.empty()) {
            later.push_back(std::move(c)); // due at once, to be marked FAILED
            continue;
        }
        // A stored next run takes precedence over the time in the record, which counts only as
        // long as there is none. A job that is not yet due is left out of this round.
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
            // Without a set time the job is due now, and this moment becomes the planned time of
            // its run.
            c.Scheduled = now;
            (c.Timing.Mode == TJobMode::RealTime ? first : later).push_back(std::move(c));
        }
    }
    // Appending keeps the order of arrival within each of the two groups.
    first.insert(first.end(), std::make_move_iterator(later.begin()),
                 std::make_move_iterator(later.end()));

    // Dates count in days, so the lease is turned into a fraction of one: 432 seconds are 0.005.
    const double leaseDays = site.LeaseSeconds / kSecondsPerDay;
    for (TCandidate& c : first) {
        // A job with a fault is claimed and finished like the others, only without an execution.
        // That takes it out of the queue as FAILED.
        std::string failure = c.Fault;
        Variant values;
        if (failure.empty()) {
            try {
                values = RunValues(c.Record, c.Timing.Periodic, c.Scheduled);
            } catch (const std::exception& e) {
                failure = std::string("日期规则无法套用: ") + e.what();
            }
        }
        TJobRunRow run;
        run.JobNo = c.Job.JobNo;
        run.RunNo = c.Job.RunCount + 1;
        // A fault can leave Scheduled at 0; the current time then stands in for the plan.
        run.Planned = vcl::FormatJsonDate(c.Scheduled > 0 ? c.Scheduled : now);
        run.Started = vcl::FormatJsonDate(Now());
        run.Values = failure.empty() ? vcl::VariantToJson(values) : "";
        run.Status = "RUNNING";
        // The counter gives each claim a name of its own, such as "host:4711#3", so a later claim
        // by the same runner is not mistaken for an earlier one.
        const std::string claim = FName + "#" + std::to_string(++FClaims);
        // Must succeed before anything is executed. A lost claim moves on to the next candidate,
        // while a won one ends in a return, so a round runs at most one job.
        if (!FQueue->Claim(c.Job, claim, run.Started, vcl::FormatJsonDate(Now() + leaseDays), run))
            continue; // another runner has it
        TJobOutcome outcome;
        outcome.RunCount = run.RunNo;
        if (failure.empty()) {
            Log("job " + c.Job.JobNo + " run " + std::to_string(run.RunNo) + " running" +
                (c.Job.Status == "RUNNING" ? " again (its runner's lease ran out)" : ""));
            TJobExecution execution(site, c.Job.JobNo, c.Record, values);
            if (execution.Pid() > 0) Log("job " + c.Job.JobNo + " runs in process " + std::to_string(execution.Pid()));
            const TDateTime started = Now();
            // Renewal falls due when a third of the lease has passed since this time: with 300
            // seconds that is after 100, which leaves 200 for further tries if the store does not
            // answer.
            TDateTime renewed = started;
            // On the steady clock, because the pause after an outage is a real duration, while the
            // lease and the time limit follow the runner's own clock.
            auto renewAgain = std::chrono::steady_clock::now();
            const double limitDays = site.TimeLimitMinutes / 1440.0;
            while (!execution.Wait(FTick)) {
                if (FHandBack) {
                    // The execution is stopped before the job is handed back, since another runner
                    // may take it as soon as its lease ends.
                    execution.Stop();
                    FQueue->HandBack(c.Job.JobNo, claim);
                    Log("job " + c.Job.JobNo + " handed back while running");
                    return true;
                }
                const TDateTime at = Now();
                if (at - started >= limitDays) {
                    failure = TimeLimitFailure(site.TimeLimitMinutes);
                    execution.Stop(); // nothing of the run goes on once it is recorded
                    break;
                }
                // A store that does not answer does not stop the run: the
                // renewal is tried again after the outage's wait.
                if (at - renewed >= leaseDays / 3 && std::chrono::steady_clock::now() >= renewAgain) {
                    try {
                        if (!FQueue->Renew(c.Job.JobNo, claim, vcl::FormatJsonDate(at + leaseDays))) {
                            Log("job " + c.Job.JobNo + ": another runner has taken it; this run is dropped");
                            return true;
                        }
                        // Moved on only after a successful renewal, so a failed one stays due and
                        // is tried again once renewAgain has passed.
                        renewed = at;
                        FOutage.Answered();
                    } catch (const std::exception& e) {
                        renewAgain = std::chrono::steady_clock::now() + FOutage.Failed(e.what());
                    }
                }
            }
            // After a time limit the failure is already set, and the execution's result is not
            // read.
            if (failure.empty()) {
                outcome.Messages = execution.Result().Messages;
                outcome.ReportFile = execution.Result().ReportFile;
                failure = execution.Result().Failure;
            }
        }
        outcome.Status = failure.empty() ? "DONE" : "FAILED";
        outcome.ErrorText = failure;
        // A failed periodic run still gets its next run; only a record whose fault was found
        // before the claim gets none.
        if (c.Fault.empty() && c.Timing.Periodic) {
            TDateTime next = 0;
            std::string why;
            // Reckoned from the planned time, with the current time passed alongside. A reason
            // given with false is added to the job's messages; false without one adds nothing.
            if (NextPeriodicRun(c.Record, c.Scheduled, outcome.RunCount, Now(), next, why))
                outcome.NextRun = vcl::FormatJsonDate(next);
            else if (!why.empty())
                outcome.Messages += (outcome.Messages.empty() ? "" : "\n") +
                                    std::string("本作业只运行这一次: ") + why;
        }
        outcome.StatusTime = vcl::FormatJsonDate(Now());
        run.Ended = outcome.StatusTime;
        run.Status = outcome.Status;
        run.ReportFile = outcome.ReportFile;
        run.ErrorText = outcome.ErrorText;
        // The outcome is kept until the store takes it: while the claim is
        // the runner's, no other runner runs the job again.
        bool finished = false;
        // Only an answer from the store or a stop of the runner ends this loop. The lease is not
        // renewed here, so another runner may take the job during a long outage; Finish then
        // returns false.
        for (;;) {
            try {
                finished = FQueue->Finish(c.Job.JobNo, claim, outcome, run);
                FOutage.Answered();
                break;
            } catch (const std::exception& e) {
                if (!WaitUnlessHandedBack(FOutage.Failed(e.what()))) {
                    Log("job " + c.Job.JobNo + " run " + std::to_string(run.RunNo) +
                        ": the outcome was not recorded before the runner stopped; the job is run again "
                        "once its lease has run out");
                    return true;
                }
            }
        }
        if (!finished) {
            Log("job " + c.Job.JobNo + ": another runner has taken it; this run's answer is dropped");
            return true;
        }
        Log("job " + c.Job.JobNo + " run " + std::to_string(run.RunNo) + " " + outcome.Status +
            (failure.empty() ? (outcome.ReportFile.empty() ? "" : ": " + outcome.ReportFile)
                             : ": " + failure) +
            (outcome.NextRun.empty() ? "" : "; next run " + outcome.NextRun));
        // Recipients are told only after the store has accepted the outcome, so a run that lost
        // its claim sends nothing. A record with a fault is not searched for recipients.
        if (c.Fault.empty()) {
            TJobNotices notices(*FQueue, site, [this](const std::string& line) { Log(line); });
            notices.Tell(c.Job.JobNo, c.Record, run, outcome.StatusTime);
        }
        return true;
    }
    return false;
}

// Sleeps in slices of at most FTick so that a stop is noticed soon: with a tick of 200 ms, a wait
// of 500 ms is slept as about 200, 200 and 100.
bool TJobRunner::WaitUnlessHandedBack(std::chrono::milliseconds wait) const {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) {
        if (FHandBack) return false;
        std::this_thread::sleep_for(std::min(FTick, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        end - std::chrono::steady_clock::now())));
    }
    // Asked once more, because the stop may have come during the last slice.
    return !FHandBack;
}

// The limit returns control to the caller even if new jobs keep arriving; 0 or less runs nothing.
// The count includes runs that were handed back or dropped, since RunNext returns true for them
// too.
int TJobRunner::RunDue(int limit) {
    int count = 0;
    while (count < limit && RunNext()) ++count;
    return count;
}

} // namespace kqxr

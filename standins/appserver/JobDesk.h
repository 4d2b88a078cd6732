// The users' side of the jobs, for the members JobList, CancelJob and
// ReadNotices of the application server (dmReportCounter.h): a user's jobs
// with their runs, cancelling a job that has not started or stopping a
// periodic job's later runs (only the job's own user: environment item 5 of
// its record), and the on-screen notices the task message centre shows.
#pragma once

#include "standins/appserver/SqliteDb.h"

#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

class TJobDesk {
public:
    explicit TJobDesk(const std::string& databaseFile); // ESqliteError

    // The user's jobs, newest first: each [job number, program, submitted,
    // how it runs, state, last run, next run, report file, runs], runs
    // [[run number, planned, started, ended, state, condition values
    // (Variant JSON), report file, error] ...] oldest first. Times are JSON
    // date texts ("" when none).
    vcl::Variant JobList(const std::string& user);
    // "" when done; otherwise why not (unknown job, another user's job, a
    // job that has started and does not repeat, or has ended).
    std::string CancelJob(const std::string& user, const std::string& jobNo);
    // The user's notices not read yet, oldest first, each [job number,
    // program, report file, state, time, run number]; they are read now.
    vcl::Variant ReadNotices(const std::string& user);

    // The highest job number ("" when there is none).
    std::string LastJobNumber();

    // The texts of "how it runs".
    static std::string HowItRuns(const vcl::Variant& record);
    // Environment item 5 of a record: the user who handed the job in.
    static std::string OwnerOf(const vcl::Variant& record);
    // Environment item 1: the program code.
    static std::string ProgramOf(const vcl::Variant& record);
    // A stored record as a Variant; Empty when it cannot be read (shown
    // without program and owner).
    static vcl::Variant ReadRecord(const std::string& json);

    // What CancelJob does with a job as read; Refused with the text in `refusal`.
    enum class TCancel { Cancel, Stop, Refused };
    static TCancel CancelDecision(const std::string& user, const std::string& jobNo,
                                  const vcl::Variant& record, const std::string& status,
                                  vcl::Int64 runs, const std::string& nextRun, std::string& refusal);

private:
    TSqliteDb FDb;
};

} // namespace kqxr

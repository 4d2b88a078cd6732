// The job store on a PostgreSQL server (TJobQueue), shared by any number of
// runners on any number of machines. The tables are those of the SQLite
// store (AppServerSchema.h, JobRunnerQueue.h) with the same columns and
// texts; the differences of the two dialects are all in PgSchema.h.
//
// A claim locks the job's row with SELECT ... FOR UPDATE SKIP LOCKED in the
// claiming transaction: of several runners exactly one gets it, the others
// pass on at once instead of waiting. JOB_RUNS keeps its unique key
// (JOB_NO, RUN_NO): a run number is claimed once, and replaced only while
// it is RUNNING (its runner's lease ran out), never after it ended, so a
// periodic job's planned run is run once.
#pragma once

#include "standins/appserver/JobQueue.h"
#include "standins/pgclient/PgDb.h"

#include <string>

namespace kqxr {

class TPgJobQueue : public TJobQueue {
public:
    // Connects and creates the tables when missing. EPgError on failure.
    // `companyFile` is the company's SQLite database the company settings
    // come from ("": none, the settings are all "").
    TPgJobQueue(const std::string& conninfo, const std::string& password = "",
                const std::string& companyFile = "");

    std::vector<TRunnableJob> Waiting(const std::string& now) override;
    bool Claim(const TRunnableJob& job, const std::string& runner, const std::string& time,
               const std::string& leaseUntil, const TJobRunRow& run) override;
    bool Renew(const std::string& jobNo, const std::string& runner, const std::string& leaseUntil) override;
    bool Finish(const std::string& jobNo, const std::string& runner, const TJobOutcome& outcome,
                const TJobRunRow& run) override;
    void HandBack(const std::string& jobNo, const std::string& runner) override;
    int RecoverHeld(const std::string& runnerName) override;
    bool Find(const std::string& jobNo, TJobRunState& state) override;
    std::vector<TJobRunRow> Runs(const std::string& jobNo) override;
    void AddNotice(const TNoticeRow& notice) override;
    std::string AddJob(const TJobRow& job) override;
    std::vector<std::string> RunningJobs() override;
    int RemoveFinishedJobs(const std::string& before) override;
    // Read from the company file given (the company data stays SQLite).
    std::string CompanySetting(const std::string& key) override;

    TPgDb& Db() { return FDb; }

private:
    TPgDb FDb;
    std::string FCompanyFile;
};

} // namespace kqxr

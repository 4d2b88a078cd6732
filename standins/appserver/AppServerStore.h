// The application server's tables in the company database, created when
// missing:
//
//   GENES       condition schemes, keyed by (NCONDITION, CREATOR, PROGRAMME),
//               with SCONDITION, VCONDITION and CREATE_DATE ("YYYYMMDD")
//   JOBS        every job handed in: ID, JOB_NO (ID as 8 digits), METHOD,
//               COMPUTER, RECORD (the job record's Variant JSON), STATUS,
//               MESSAGES, SUBMIT_TIME and STATUS_TIME (JSON date texts), and
//               the job runner's columns (JobRunnerQueue.h, added when missing)
//   USER_POWER  rights by (USER_ID, PROGRAMME): RIGHTS (the comma list),
//               LIMIT_PREFIX and LIMITS (a JSON array of texts); "*" in
//               either key column stands for any user or program
//
// The tables are made and migrated once per file and process
// (AppServerSchema.h). Every write is one transaction; jobs are added through
// the process's one job writer (AppServerJobWriter.h), which commits the jobs
// of concurrent callers together. Keys compare exactly (case-sensitive).
#pragma once

#include "standins/appserver/ServerStore.h"
#include "standins/appserver/SqliteDb.h"

#include <memory>
#include <string>
#include <vector>

namespace kqxr {

class TAppServerJobWriter;

class TAppServerStore : public TServerStore {
public:
    explicit TAppServerStore(const std::string& fileName); // ESqliteError

    std::vector<TSchemeRow> Schemes(const std::string& creator, const std::string& programme) override;
    // Exists: the key is taken and replace is off.
    TStoreResult InsertScheme(const TSchemeRow& row, bool replace) override;
    TStoreResult DeleteScheme(const TSchemeKey& key) override;
    // Missing: no scheme under from; Exists: the new name is taken.
    TStoreResult RenameScheme(const TSchemeKey& from, const std::string& newName) override;

    // The most specific row for the user and program (exact, user with "*",
    // "*" with program, "*" with "*"); false when there is none.
    bool FindPower(const std::string& user, const std::string& programme, TUserPower& power) override;
    void PutPower(const std::string& user, const std::string& programme, const TUserPower& power) override;

    // The new job's number, once its commit is on disk.
    std::string AddJob(const TJobRow& job) override;
    // Missing when there is no such job.
    TStoreResult UpdateJob(const std::string& jobNo, const std::string& status,
                           const std::string& messages, const std::string& statusTime) override;
    bool FindJob(const std::string& jobNo, TJobRow& job) override;

    // Through TJobDesk on the same file.
    vcl::Variant JobList(const std::string& user) override;
    std::string CancelJob(const std::string& user, const std::string& jobNo) override;
    vcl::Variant ReadNotices(const std::string& user) override;
    std::string LastJobNumber() override;

private:
    TSqliteDb FDb;
    std::shared_ptr<TAppServerJobWriter> FJobWriter; // taken on the first job
};

} // namespace kqxr

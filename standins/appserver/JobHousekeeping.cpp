#include "standins/appserver/JobHousekeeping.h"

#include "standins/appserver/JobRunner.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/SqliteTransaction.h"

#include "platform/json/JsonDate.h"
#include "platform/rtl/DateTime.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

namespace kqxr {

namespace {

namespace fs = std::filesystem;

// A file time as a local TDateTime, as Now() gives the time.
vcl::TDateTime LocalTime(fs::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm local{};
    localtime_r(&seconds, &local);
    return vcl::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           vcl::EncodeTime(local.tm_hour, local.tm_min, local.tm_sec < 60 ? local.tm_sec : 59, 0);
}

std::set<std::string> RunningReportKeys(TSqliteDb& db) {
    std::set<std::string> keys;
    TSqliteStatement running(db, "SELECT JOB_NO FROM JOBS WHERE STATUS = 'RUNNING'");
    while (running.Step()) keys.insert(TJobRunner::ReportKeyOf(running.Text(0)));
    return keys;
}

} // namespace

THousekeepingCount RemoveOldJobs(TSqliteDb& db, const TJobRunnerSite& site, vcl::TDateTime now) {
    THousekeepingCount count;
    const vcl::TDateTime cutoff = now - site.KeepDays;
    if (!site.ServerPath.empty()) {
        const std::set<std::string> running = RunningReportKeys(db);
        std::error_code error;
        for (fs::directory_iterator it(fs::path(site.ServerPath) / "Reports", error), end;
             !error && it != end; it.increment(error)) {
            std::error_code fileError;
            if (!it->is_regular_file(fileError)) continue;
            if (running.count(it->path().stem().string())) continue;
            const auto written = it->last_write_time(fileError);
            if (fileError || LocalTime(written) >= cutoff) continue;
            if (fs::remove(it->path(), fileError)) ++count.Files;
        }
    }
    const std::string cutoffText = vcl::FormatJsonDate(cutoff);
    {
        // A read first: most days there is nothing to remove and no write lock to take.
        TSqliteStatement old(db, "SELECT 1 FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', 'CANCELLED') AND "
                                 "NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < ?1 LIMIT 1");
        old.Bind(1, cutoffText);
        if (!old.Step()) return count;
    }
    TSqliteTransaction transaction(db);
    TSqliteStatement jobs(db, "DELETE FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', 'CANCELLED') AND "
                              "NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < ?1");
    jobs.Bind(1, cutoffText);
    count.Jobs = jobs.Run();
    if (count.Jobs > 0) {
        db.Exec("DELETE FROM JOB_RUNS WHERE JOB_NO NOT IN (SELECT JOB_NO FROM JOBS)");
        db.Exec("DELETE FROM NOTICES WHERE JOB_NO NOT IN (SELECT JOB_NO FROM JOBS)");
    }
    transaction.Commit();
    return count;
}

} // namespace kqxr

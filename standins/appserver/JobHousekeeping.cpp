/*
 * Deletes old report files and then old finished jobs, both measured against one cutoff. The keys
 * of running jobs are read from the queue before the folder is scanned, and files with such a stem
 * are left alone. The result counts what was really removed.
 */
#include "standins/appserver/JobHousekeeping.h"

#include "standins/appserver/JobRunner.h"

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
    // A leap second can give tm_sec 60, which is held at 59 to stay a valid time of day.
    return vcl::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           vcl::EncodeTime(local.tm_hour, local.tm_min, local.tm_sec < 60 ? local.tm_sec : 59, 0);
}

std::set<std::string> RunningReportKeys(TJobQueue& queue) {
    std::set<std::string> keys;
    for (const std::string& job : queue.RunningJobs()) keys.insert(TJobRunner::ReportKeyOf(job));
    return keys;
}

} // namespace

THousekeepingCount RemoveOldJobs(TJobQueue& queue, const TJobRunnerSite& site, vcl::TDateTime now) {
    THousekeepingCount count;
    // A TDateTime counts days, so with KeepDays 30 a run on 10 June at 08:00 gives 11 May at
    // 08:00.
    const vcl::TDateTime cutoff = now - site.KeepDays;
    if (!site.ServerPath.empty()) {
        const std::set<std::string> running = RunningReportKeys(queue);
        std::error_code error;
        for (fs::directory_iterator it(fs::path(site.ServerPath) / "Reports", error), end;
             !error && it != end; it.increment(error)) {
            // Separate from the loop's error, so one unreadable file is skipped without ending the
            // scan.
            std::error_code fileError;
            if (!it->is_regular_file(fileError)) continue;
            if (running.count(it->path().stem().string())) continue;
            const auto written = it->last_write_time(fileError);
            // A file written exactly at the cutoff stays. fileError is tested first because the
            // time means nothing after a failed read.
            if (fileError || LocalTime(written) >= cutoff) continue;
            if (fs::remove(it->path(), fileError)) ++count.Files;
        }
    }
    count.Jobs = queue.RemoveFinishedJobs(vcl::FormatJsonDate(cutoff));
    return count;
}

} // namespace kqxr

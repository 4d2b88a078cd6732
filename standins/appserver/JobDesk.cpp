/*
 * Shows a user's jobs, runs and notices and cancels or stops jobs on the user's request. A job's
 * owner and program are items inside its stored record, not columns, so JobList and CancelJob
 * parse the record before they can tell whose job it is. CancelJob reads the job, lets
 * CancelDecision choose by its state, then writes. CancelJob and ReadNotices each read and write
 * in one transaction.
 */
#include "standins/appserver/JobDesk.h"

#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerSchedule.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/SqliteTransaction.h"

#include "platform/json/JsonDate.h"
#include "platform/json/VariantJson.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"

#include <exception>
#include <vector>

namespace kqxr {

using vcl::Variant;

namespace {

// The record's first element is the environment array, and items count from 1: with a lower bound
// of 0, item 5 is at index 4. A record that is no array, or a short environment, gives an empty
// text.
std::string EnvItem(const Variant& record, int item) {
    if (!vcl::VarIsArray(record)) return {};
    const Variant& env = record[vcl::VarArrayLowBound(record, 1)];
    if (!vcl::VarIsArray(env)) return {};
    const int index = vcl::VarArrayLowBound(env, 1) + item - 1;
    if (index > vcl::VarArrayHighBound(env, 1)) return {};
    return vcl::VarToStr(env[index]);
}

Variant Runs(TSqliteDb& db, const std::string& jobNo) {
    TSqliteStatement select(db, "SELECT RUN_NO, PLANNED, STARTED, ENDED, STATUS, VALUES_JSON, "
                                "REPORT_FILE, ERROR_TEXT FROM JOB_RUNS WHERE JOB_NO = ?1 ORDER BY RUN_NO");
    select.Bind(1, jobNo);
    std::vector<Variant> runs;
    while (select.Step())
        runs.push_back(vcl::VarArrayOf({Variant(select.Int(0)), select.Text(1), select.Text(2),
                                        select.Text(3), select.Text(4), select.Text(5),
                                        select.Text(6), select.Text(7)}));
    return runs.empty() ? vcl::VarArrayCreate({0, -1}) : vcl::VarArrayOf(std::move(runs));
}

} // namespace

// The store is built only for its constructor, which prepares the tables, and is gone when this
// body ends; FDb is a separate connection.
TJobDesk::TJobDesk(const std::string& databaseFile) : FDb(databaseFile) {
    TAppServerStore schema(databaseFile); // the runner's tables exist
}

std::string TJobDesk::OwnerOf(const Variant& record) { return vcl::Trim(EnvItem(record, 5)); }

std::string TJobDesk::ProgramOf(const Variant& record) { return vcl::Trim(EnvItem(record, 1)); }

// An unreadable record becomes Empty, so its owner reads as an empty text: JobList leaves it out
// for a named user, and CancelDecision refuses it.
Variant TJobDesk::ReadRecord(const std::string& json) {
    try {
        return vcl::JsonToVariant(json);
    } catch (const std::exception&) {
        return Variant(); // shown without program and owner
    }
}

TJobDesk::TCancel TJobDesk::CancelDecision(const std::string& user, const std::string& jobNo,
                                           const Variant& record, const std::string& status,
                                           vcl::Int64 runs, const std::string& nextRun,
                                           std::string& refusal) {
    // The owner of an unreadable record is empty too, so without the second test an empty user
    // would match it.
    if (OwnerOf(record) != user || user.empty()) {
        refusal = "不可取消其他用户的作业: " + jobNo;
        return TCancel::Refused;
    }
    TJobTiming timing;
    std::string why;
    const bool periodic = ReadJobTiming(record, timing, why) && timing.Periodic;
    // This test comes before the periodic one, so a periodic job that is queued and has not run
    // yet is cancelled outright; after its first run, with a next run set, it gets Stop instead.
    if (status == "QUEUED" && runs == 0) return TCancel::Cancel;
    // Later runs stop; a run going on now ends as it would.
    if (periodic && (status == "RUNNING" || !nextRun.empty())) return TCancel::Stop;
    refusal = "作业已开始或已结束，不可取消: " + jobNo;
    return TCancel::Refused;
}

std::string TJobDesk::HowItRuns(const Variant& record) {
    TJobTiming timing;
    std::string why;
    if (!ReadJobTiming(record, timing, why)) return "无法读取";
    if (timing.Periodic) return "周期性";
    switch (timing.Mode) {
    case TJobMode::RealTime: return "即时处理";
    // The first 16 characters keep the time to the minute: 2024-05-01T08:30:00.000 becomes
    // 2024-05-01T08:30.
    case TJobMode::GivenTime: return "定时处理 " + vcl::FormatJsonDate(timing.RunAt).substr(0, 16);
    default: return "排队处理";
    }
}

Variant TJobDesk::JobList(const std::string& user) {
    // ENDED is a JSON date text, so the greatest text is the latest time.
    TSqliteStatement select(FDb, "SELECT JOB_NO, RECORD, SUBMIT_TIME, STATUS, NEXT_RUN, REPORT_FILE, "
                                 "(SELECT MAX(ENDED) FROM JOB_RUNS R WHERE R.JOB_NO = JOBS.JOB_NO) "
                                 "FROM JOBS WHERE METHOD = 'Request' ORDER BY ID DESC");
    std::vector<Variant> rows;
    while (select.Step()) {
        const Variant record = ReadRecord(select.Text(1));
        if (OwnerOf(record) != user) continue;
        const std::string jobNo = select.Text(0);
        rows.push_back(vcl::VarArrayOf({jobNo, ProgramOf(record), select.Text(2),
                                        HowItRuns(record), select.Text(3), select.Text(6),
                                        select.Text(4), select.Text(5), Runs(FDb, jobNo)}));
    }
    return rows.empty() ? vcl::VarArrayCreate({0, -1}) : vcl::VarArrayOf(std::move(rows));
}

std::string TJobDesk::CancelJob(const std::string& user, const std::string& jobNo) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement find(FDb, "SELECT RECORD, STATUS, RUN_COUNT, NEXT_RUN FROM JOBS WHERE JOB_NO = ?1");
    find.Bind(1, jobNo);
    if (!find.Step()) return "作业不存在: " + jobNo;
    const Variant record = ReadRecord(find.Text(0));
    std::string refusal;
    const TCancel decision = CancelDecision(user, jobNo, record, find.Text(1), find.Int(2), find.Text(3), refusal);
    if (decision == TCancel::Refused) return refusal;
    if (decision == TCancel::Cancel) {
        TSqliteStatement cancel(FDb, "UPDATE JOBS SET STATUS = 'CANCELLED', STATUS_TIME = ?2 "
                                     "WHERE JOB_NO = ?1 AND STATUS = 'QUEUED'");
        cancel.Bind(1, jobNo).Bind(2, vcl::FormatJsonDate(vcl::Now()));
        cancel.Run();
    } else {
        // A running job keeps its NEXT_RUN and any other has it emptied; a second request for such
        // a waiting job is then refused, since CancelDecision finds neither a run going on nor a
        // next one.
        TSqliteStatement stop(FDb, "UPDATE JOBS SET STOPPED = 1, NEXT_RUN = CASE STATUS WHEN "
                                   "'RUNNING' THEN NEXT_RUN ELSE '' END WHERE JOB_NO = ?1");
        stop.Bind(1, jobNo);
        stop.Run();
    }
    transaction.Commit();
    return {};
}

std::string TJobDesk::LastJobNumber() {
    // Job numbers are padded to 8 digits, so the greatest text is the highest number: 00000010
    // comes after 00000009. With no jobs MAX gives NULL, which COALESCE turns into an empty text.
    TSqliteStatement last(FDb, "SELECT COALESCE(MAX(JOB_NO), '') FROM JOBS");
    return last.Step() ? last.Text(0) : std::string();
}

Variant TJobDesk::ReadNotices(const std::string& user) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement select(FDb, "SELECT JOB_NO, PROGRAM, REPORT_FILE, STATUS, CREATED, RUN_NO, ID "
                                 "FROM NOTICES WHERE USER_ID = ?1 AND SEEN = 0 ORDER BY ID");
    select.Bind(1, user);
    std::vector<Variant> rows;
    vcl::Int64 last = 0;
    while (select.Step()) {
        rows.push_back(vcl::VarArrayOf({select.Text(0), select.Text(1), select.Text(2), select.Text(3),
                                        select.Text(4), Variant(select.Int(5))}));
        last = select.Int(6);
    }
    // Rows came in ID order, so last is the highest ID returned, and a notice with a later ID
    // stays unread: with 4 and 7 returned, 8 waits for the next call.
    TSqliteStatement seen(FDb, "UPDATE NOTICES SET SEEN = 1 WHERE USER_ID = ?1 AND SEEN = 0 AND ID <= ?2");
    seen.Bind(1, user).Bind(2, last);
    seen.Run();
    transaction.Commit();
    return rows.empty() ? vcl::VarArrayCreate({0, -1}) : vcl::VarArrayOf(std::move(rows));
}

} // namespace kqxr

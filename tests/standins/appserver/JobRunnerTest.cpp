// The job runner over a fresh company database, with a test server library
// (lib/JobRunnerTestS.cpp), a configured site and a clock of its own.
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunner.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/JobRunnerSchedule.h"
#include "standins/appserver/JobRunnerThread.h"
#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteStatement.h"

#include "interfaces/ServerModuleController.h"
#include "platform/json/JsonDate.h"
#include "platform/json/VariantJson.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/ComObj.h"
#include "tests/standins/appserver/JobRunnerRecord.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace kqxr {
namespace {

using vcl::TDateTime;
using vcl::Variant;
using vcl::VarArrayOf;
using testing::At;
using testing::kCode;
using testing::Record;
using testing::Wide;

// A file that does not exist gives an empty text and no error, which StartedPid relies on to
// report 0. Binary mode keeps the bytes as written.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same with the schedule ["Y", "hh:mm", cycle, range] and date rules.
Variant Periodic(TDateTime first, Variant cycle, Variant range, Variant rules = VarArrayOf({0})) {
    // Takes the three parts of a given-time record (mode 2) and adds the schedule and the date
    // rules. The "08:30" is fixed text, so callers pass a first run at 08:30 to keep both in
    // agreement. The default rules, a lone 0, say that no rules follow.
    const Variant one = Record(kCode, 2, first, "ok");
    return VarArrayOf({one[0], one[1], one[2], VarArrayOf({"Y", "08:30", cycle, range}), rules});
}

class JobRunnerTest : public ::testing::Test {
protected:
    // No library is put into the first folder, so every run that succeeds also shows that the
    // search goes on to the next one. The code page differs from anything in the job record, which
    // lets a test see that it comes from the site.
    JobRunnerTest() {
        std::filesystem::create_directories(Reports());
        Site.WorkLibraryFolders = {Folder.Path() + "empty/", KQXR_TEST_LIB_DIR};
        Site.ServerPath = Folder.Path() + "server/";
        Site.UICodePage = "950";
    }

    std::string Database() const { return Folder.Path() + "company.sqlite"; }
    std::string Reports() const { return Folder.Path() + "server/Reports"; }

    // The lambdas are called by the runner while it works, so a test can move Now during a run and
    // the runner will see it. The time limit test depends on that.
    TJobRunner Runner() {
        return TJobRunner(Database(), [this] { return Site; }, [this] { return Now.load(); });
    }
    // Writes the record as JSON through the server's store, the way a request arrives, and returns
    // the number the store gave it. Another status, such as REGISTERED, puts in a job that runners
    // must leave alone.
    std::string Submit(const Variant& record, const std::string& status = "QUEUED") {
        return TAppServerStore(Database())
            .AddJob({"", "Request", "", vcl::VariantToJson(record), status, "", "2026-01-01T00:00:00.000", ""});
    }
    // RunNext of a "wait" job on a thread, returned once the library has
    // started (bounded wait); the thread ends when RunNext does.
    std::thread RunUntilStarted(TJobRunner& runner, const std::string& job) {
        // The short tick makes the runner look at its clock and its child often, so that tests
        // which move Now or hand the job back end quickly. The thread holds the runner by
        // reference: the caller must keep the runner alive and join the thread.
        runner.SetTick(std::chrono::milliseconds(5));
        std::thread worker([&runner] { runner.RunNext(); });
        const std::string started = Reports() + "/" + job + "0001-started.txt";
        // At most 2000 waits of 10 ms, about 20 seconds. A run that did not start is noted with
        // EXPECT, not ASSERT, since the thread must still be returned to be joined.
        for (int i = 0; i < 2000 && !std::filesystem::exists(started); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(std::filesystem::exists(started));
        return worker;
    }
    // The process id a "wait" or "hang" run wrote when it started; 0 when none.
    pid_t StartedPid(const std::string& job) {
        std::string text = ReadFile(Reports() + "/" + job + "0001-started.txt");
        return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
    }
    // Signal 0 is not delivered, it just asks whether the process exists. ESRCH is the answer that
    // counts: EPERM would mean it is there but belongs to someone else. A child that ended without
    // being waited for still exists, so a true result also shows that the runner collected it.
    static bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }
    TJobRunState State(const std::string& jobNo) {
        TJobRunState state;
        EXPECT_TRUE(TJobRunnerQueue(Database()).Find(jobNo, state)) << jobNo;
        return state;
    }

    // Declared ahead of ReportsEnv, whose initialiser needs its path; members are built in the
    // order of declaration.
    testing::TTempFolder Folder;
    test_support::ScopedEnv ReportsEnv{"JOBRUNNER_TEST_REPORTS", Folder.Path() + "server/Reports"};
    TJobRunnerSite Site;
    // Atomic because the runner reads it on a worker thread while the test moves it. It counts
    // days: adding 1 is one day, 1.0 / 1440 a minute, 1.0 / 86400 a second.
    std::atomic<TDateTime> Now{At(2026, 3, 10, 9, 0)};
};

// Checks the job's state first and then the request the library received. The report serves as the
// evidence for the second part: the test library writes the request into it as JSON.
TEST_F(JobRunnerTest, AQueuedJobRunsWithTheRequestBuiltFromItsRecord) {
    const Variant record = Record(kCode, 0, Now, "ok");
    const std::string job = Submit(record);
    EXPECT_EQ(Runner().RunDue(), 1);

    const TJobRunState state = State(job);
    EXPECT_EQ(state.Status, "DONE");
    EXPECT_EQ(state.Messages, "done " + job);
    EXPECT_EQ(state.ErrorText, "");
    EXPECT_EQ(state.StatusTime, vcl::FormatJsonDate(Now));
    EXPECT_EQ(state.RunCount, 1);
    EXPECT_EQ(state.NextRun, "");
    const std::string report = Reports() + "/" + job + "0001.html";
    EXPECT_EQ(state.ReportFile, report);

    // The library was handed what the form hands it, from the stored record.
    const Variant request = vcl::JsonToVariant(ReadFile(report));
    EXPECT_EQ(vcl::VarArrayLowBound(request, 1), 0);
    EXPECT_EQ(vcl::VarArrayHighBound(request, 1), sriLast);
    EXPECT_EQ(request[sriJobNo].AsString(), job);
    EXPECT_EQ(request[sriReportFormat].AsString(), "B");
    EXPECT_EQ(request[sriCompanyID].AsString(), "DEMO");
    EXPECT_EQ(request[sriUserID].AsString(), "ADMIN");
    EXPECT_EQ(request[sriDBName].AsString(), "VKRDEMO");
    // Compared as JSON text because both sides are nested arrays. The conditions have to arrive
    // just as they were stored, with their lower bound of 1.
    EXPECT_EQ(vcl::VariantToJson(request[sriValues]), vcl::VariantToJson(record[2]));
    EXPECT_EQ(request[sriFlag].AsInteger(), 1);
    EXPECT_EQ(request[sriProgramKind].AsString(), "R");
    // The report key is the job number followed by 0001, and the report's file name is built from
    // the same key, so job 00000001 writes 000000010001.html.
    EXPECT_EQ(request[sriReportKey].AsString(), job + "0001");
    EXPECT_EQ(request[sriProductID].AsInteger(), 3);
    EXPECT_EQ(request[sriDirectRun].AsInteger(), 0);
    EXPECT_EQ(request[sriUICodePage].AsString(), "950");

    EXPECT_EQ(Runner().RunDue(), 0) << "a finished job does not run again";
}

TEST_F(JobRunnerTest, FailuresAreRecordedAsFailed) {
    // Folders replaces the site's library folders for the case. Messages is what the library had
    // said before it failed: "half done" for the one that raises, and empty where no library was
    // ever loaded.
    struct Case {
        const char* Name;
        std::string Code, What;
        std::vector<std::string> Folders;
        const char* ErrorPart;
        const char* Messages;
    };
    const std::vector<Case> cases = {
        {"the library raises", kCode, "raise", {KQXR_TEST_LIB_DIR}, "the report engine failed",
         "half done"},
        {"a path in the program code", "../lib/JobRunnerTest", "ok", {KQXR_TEST_LIB_DIR},
         "只可包含字母和数字", ""},
        {"a code with a dot", "JobRunner.Test", "ok", {KQXR_TEST_LIB_DIR}, "只可包含字母和数字",
         ""},
        {"not in the configured folders", kCode, "ok", {Folder.Path() + "empty/"},
         "JobRunnerTestS.so 不在任何工作程序目录中", ""},
        {"no folders configured", kCode, "ok", {}, "没有设定目录", ""},
        {"a file that is not a library", "NotALibrary", "ok", {Folder.Path()}, "无法载入", ""},
    };
    // The file searched for is the program code followed by S.so. With this one in place the
    // search succeeds and the loading fails, which keeps the last case apart from "not in the
    // configured folders".
    test_support::WriteFile(Folder.Path() + "NotALibraryS.so", "plain text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Site.WorkLibraryFolders = c.Folders;
        const std::string job = Submit(Record(c.Code, 0, Now, c.What));
        // A failed run counts as a run, so the result is 1. The job of the case before is FAILED
        // by now and is not tried again; otherwise this would be 2.
        EXPECT_EQ(Runner().RunDue(), 1);
        const TJobRunState state = State(job);
        EXPECT_EQ(state.Status, "FAILED");
        EXPECT_NE(state.ErrorText.find(c.ErrorPart), std::string::npos) << state.ErrorText;
        EXPECT_EQ(state.Messages, c.Messages);
        EXPECT_EQ(state.ReportFile, "");
        EXPECT_EQ(state.StatusTime, vcl::FormatJsonDate(Now));
        EXPECT_FALSE(std::filesystem::exists(Reports() + "/" + job + "0001.html"));
    }
}

TEST_F(JobRunnerTest, RecordsThatDoNotSayHowToRunFail) {
    Variant badMode = Record(kCode, 7, Now, "ok");
    Variant noMoment = Record(kCode, 2, Now, "ok");
    Variant env = noMoment[0];
    // Item 11 is the moment of a given-time job. A text in its place must fail the job with a
    // reason, and not leave it waiting for a time that cannot come.
    env[11] = Wide("tomorrow");
    noMoment[0] = env;
    const std::string unknownMode = Submit(badMode), textMoment = Submit(noMoment);
    std::string unreadable;
    // Put in past Submit, which turns a variant into JSON and so could not produce a broken
    // record.
    unreadable = TAppServerStore(Database()).AddJob({"", "Request", "", "{not json", "QUEUED", "", "", ""});
    EXPECT_EQ(Runner().RunDue(), 3);
    EXPECT_EQ(State(unknownMode).Status, "FAILED");
    EXPECT_NE(State(unknownMode).ErrorText.find("unknown generation mode 7"), std::string::npos);
    EXPECT_EQ(State(textMoment).Status, "FAILED");
    EXPECT_NE(State(textMoment).ErrorText.find("item 11"), std::string::npos);
    EXPECT_EQ(State(unreadable).Status, "FAILED");
    EXPECT_NE(State(unreadable).ErrorText.find("作业记录无法读取"), std::string::npos);
}

// Six jobs, of which four are due. The log gives the order in which they start, since the stored
// states do not show it.
TEST_F(JobRunnerTest, RealTimeFirstThenArrivalOrderAndGivenTimesWhenReached) {
    const std::string queued1 = Submit(Record(kCode, 0, Now, "ok"));
    const std::string later = Submit(Record(kCode, 2, Now + 1.0 / 24, "ok"));
    const std::string queued2 = Submit(Record(kCode, 0, Now, "ok"));
    const std::string realTime = Submit(Record(kCode, 1, Now, "ok"));
    const std::string registered = Submit(Record(kCode, 1, Now, "ok"), "REGISTERED");
    const std::string past = Submit(Record(kCode, 2, Now - 1, "ok"));

    std::vector<std::string> order;
    TJobRunner runner = Runner();
    runner.SetLog([&](const std::string& line) {
        // Picks the number out of lines such as "job 00000001 running": 4 characters, then the 8
        // digits. The length of at least 12 is tested first because size() - 8 would wrap round on
        // a shorter line and substr would throw.
        if (line.rfind("job ", 0) == 0 && line.size() >= 12 && line.substr(line.size() - 8) == " running")
            order.push_back(line.substr(4, 8));
    });
    EXPECT_EQ(runner.RunDue(), 4);
    // The real-time job overtakes the two queued before it. The one whose moment passed a day ago
    // gets no such preference: it comes last, as it arrived last.
    EXPECT_EQ(order, (std::vector<std::string>{realTime, queued1, queued2, past}));
    EXPECT_EQ(State(later).Status, "QUEUED") << "its moment has not come";
    EXPECT_EQ(State(registered).Status, "REGISTERED") << "the client runs those";

    // Moves the clock exactly to the moment of the waiting job, so a moment equal to now counts as
    // reached.
    Now += 1.0 / 24;
    EXPECT_EQ(runner.RunDue(), 1);
    EXPECT_EQ(State(later).Status, "DONE");
}

TEST_F(JobRunnerTest, APeriodicJobRunsAtItsFirstRunAndAgainAtTheNext) {
    const TDateTime first = At(2026, 3, 10, 8, 30);
    // Cycle {0, "2"} is every 2 days, range {"20260310", 1, "2"} ends after 2 runs. The first run
    // is therefore on 10 March and the second and last on 12 March.
    const std::string job =
        Submit(Periodic(first, VarArrayOf({0, "2"}), VarArrayOf({"20260310", 1, "2"})));
    Now = first - 1.0 / 1440;
    EXPECT_EQ(Runner().RunDue(), 0) << "not before the first run";

    Now = first + 1.0 / 1440;
    EXPECT_EQ(Runner().RunDue(), 1);
    TJobRunState state = State(job);
    EXPECT_EQ(state.Status, "DONE");
    EXPECT_EQ(state.RunCount, 1);
    // The next run is reckoned from the planned 08:30 and not from the 08:31 at which the job ran;
    // otherwise a job would slip a little later with each run.
    EXPECT_EQ(state.NextRun, vcl::FormatJsonDate(At(2026, 3, 12, 8, 30)));
    EXPECT_EQ(Runner().RunDue(), 0);

    Now = At(2026, 3, 12, 8, 31);
    EXPECT_EQ(Runner().RunDue(), 1);
    state = State(job);
    EXPECT_EQ(state.Status, "DONE");
    EXPECT_EQ(state.RunCount, 2);
    EXPECT_EQ(state.NextRun, "") << "two runs were asked for";
    EXPECT_EQ(state.Messages, "done " + job);
    Now += 10;
    EXPECT_EQ(Runner().RunDue(), 0);
}

TEST_F(JobRunnerTest, APeriodicJobThatCannotBeRescheduledRunsOnceAndSaysSo) {
    const TDateTime first = At(2026, 3, 10, 8, 30);
    // Nothing knows cycle mode 9. The clock of the fixture stands at 09:00, so the first run at
    // 08:30 is due without moving it. The run itself succeeds, hence DONE, and the reason there is
    // no next one goes into the messages, not the error text.
    const std::string badCycle =
        Submit(Periodic(first, VarArrayOf({9, "1"}), VarArrayOf({"20260310", 0})));
    EXPECT_EQ(Runner().RunDue(), 1);
    const TJobRunState state = State(badCycle);
    EXPECT_EQ(state.Status, "DONE");
    EXPECT_EQ(state.NextRun, "");
    EXPECT_NE(state.Messages.find("本作业只运行这一次"), std::string::npos) << state.Messages;
    EXPECT_NE(state.Messages.find("unknown cycle mode 9"), std::string::npos);
}

TEST(JobSchedule, NextRuns) {
    // Scheduled is the planned time of the run just made, Now the clock when the next is asked
    // for, and Runs the number made so far, this one included: with a limit of 3, Runs of 3 ends
    // the schedule and Runs of 2 does not.
    struct Case {
        const char* Name;
        Variant Cycle, Range;
        TDateTime Scheduled, Now;
        vcl::Int64 Runs;
        bool Has;
        TDateTime Next;
        const char* WhyPart; // "" when the schedule simply ended
    };
    const TDateTime jan31 = At(2026, 1, 31, 8, 30);
    // The cases mark the edges. A daily job planned for 31 January and looked at on 5 February
    // 12:00 goes on at 08:30 on the 6th, without making up the days missed. Day 31 becomes 28 in
    // February. An end date of 1 February still allows a run that day, so a daily job goes on and
    // one every 2 days, which would land on the 2nd, ends.
    const std::vector<Case> cases = {
        {"every 3 days", VarArrayOf({0, "3"}), VarArrayOf({"20260131", 0}), jan31, jan31, 1, true,
         At(2026, 2, 3, 8, 30), ""},
        {"missed runs are skipped", VarArrayOf({0, "1"}), VarArrayOf({"20260131", 0}), jan31,
         At(2026, 2, 5, 12), 1, true, At(2026, 2, 6, 8, 30), ""},
        {"every 2 weeks", VarArrayOf({1, VarArrayOf({"2", 6})}), VarArrayOf({"20260131", 0}), jan31,
         jan31, 1, true, At(2026, 2, 14, 8, 30), ""},
        {"day 31 each month, February clamped", VarArrayOf({2, VarArrayOf({0, "1", "31"})}),
         VarArrayOf({"20260131", 0}), jan31, jan31, 1, true, At(2026, 2, 28, 8, 30), ""},
        {"last Friday every 2 months", VarArrayOf({2, VarArrayOf({1, "2", 4, 5})}),
         VarArrayOf({"20260130", 0}), At(2026, 1, 30, 8, 30), At(2026, 1, 30, 8, 30), 1, true,
         At(2026, 3, 27, 8, 30), ""},
        {"second Monday next month", VarArrayOf({2, VarArrayOf({1, "1", 1, 1})}),
         VarArrayOf({"20260112", 0}), At(2026, 1, 12, 8, 30), At(2026, 1, 12, 8, 30), 1, true,
         At(2026, 2, 9, 8, 30), ""},
        {"every 1.5 hours", VarArrayOf({3, 1.5}), VarArrayOf({"20260131", 0}), jan31, jan31, 1,
         true, At(2026, 1, 31, 10, 0), ""},
        {"count reached", VarArrayOf({0, "1"}), VarArrayOf({"20260131", 1, "3"}), jan31, jan31, 3,
         false, 0, ""},
        {"count not reached", VarArrayOf({0, "1"}), VarArrayOf({"20260131", 1, "3"}), jan31, jan31,
         2, true, At(2026, 2, 1, 8, 30), ""},
        {"end date is the last day", VarArrayOf({0, "1"}), VarArrayOf({"20260131", 2, "20260201"}),
         jan31, jan31, 1, true, At(2026, 2, 1, 8, 30), ""},
        {"past the end date", VarArrayOf({0, "2"}), VarArrayOf({"20260131", 2, "20260201"}), jan31,
         jan31, 1, false, 0, ""},
        {"a day count of 0", VarArrayOf({0, "0"}), VarArrayOf({"20260131", 0}), jan31, jan31, 1,
         false, 0, "at least 1"},
        {"no number of hours", VarArrayOf({3, Variant()}), VarArrayOf({"20260131", 0}), jan31,
         jan31, 1, false, 0, "cannot be computed"},
        {"an end that is no date", VarArrayOf({0, "1"}), VarArrayOf({"20260131", 2, "2026"}), jan31,
         jan31, 1, false, 0, "end date"},
        {"unknown range kind", VarArrayOf({0, "1"}), VarArrayOf({"20260131", 5}), jan31, jan31, 1,
         false, 0, "range kind 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cycle and range are wrapped in a complete record, since NextPeriodicRun reads them
        // out of the job's record as the runner holds it.
        const Variant one = Record(kCode, 2, c.Scheduled, "ok");
        const Variant record =
            VarArrayOf({one[0], one[1], one[2], VarArrayOf({"Y", "08:30", c.Cycle, c.Range}),
                        VarArrayOf({0})});
        TDateTime next = 0;
        std::string why;
        EXPECT_EQ(NextPeriodicRun(record, c.Scheduled, c.Runs, c.Now, next, why), c.Has);
        if (c.Has) {
            // Compared as text, because times made by adding fractions of a day can differ in
            // their last bits from those made out of a date and an hour.
            EXPECT_EQ(vcl::FormatJsonDate(next), vcl::FormatJsonDate(c.Next));
        }
        // False alone does not tell an ended schedule from one that cannot be computed; why does.
        // It must stay empty for a normal end, or a job that simply finished would carry a
        // complaint in its messages.
        if (*c.WhyPart) {
            EXPECT_NE(why.find(c.WhyPart), std::string::npos) << why;
        } else {
            EXPECT_EQ(why, "");
        }
    }
}

TEST_F(JobRunnerTest, ATableWithoutTheRunColumnsGainsThem) {
    {
        TSqliteDb db(Database());
        // A JOBS table with neither the report, next run nor run count columns, and one job in it.
        // Opening the store has to add them and keep the row.
        db.Exec("CREATE TABLE JOBS (ID INTEGER PRIMARY KEY AUTOINCREMENT, JOB_NO TEXT UNIQUE, "
                "METHOD TEXT NOT NULL, COMPUTER TEXT NOT NULL DEFAULT '', RECORD TEXT NOT NULL, "
                "STATUS TEXT NOT NULL, MESSAGES TEXT NOT NULL DEFAULT '', SUBMIT_TIME TEXT NOT NULL, "
                "STATUS_TIME TEXT NOT NULL DEFAULT '');"
                "INSERT INTO JOBS (JOB_NO, METHOD, RECORD, STATUS, SUBMIT_TIME) VALUES "
                "('00000001', 'Request', '[]', 'QUEUED', '2025-01-01T00:00:00.000');");
    }
    TJobRow old;
    ASSERT_TRUE(TAppServerStore(Database()).FindJob("00000001", old));
    EXPECT_EQ(old.Status, "QUEUED");
    TJobRunState state;
    // The old row must read as a job that has not run yet: no report, no next run, a count of 0.
    ASSERT_TRUE(TJobRunnerQueue(Database()).Find("00000001", state));
    EXPECT_EQ(state.ReportFile, "");
    EXPECT_EQ(state.NextRun, "");
    EXPECT_EQ(state.RunCount, 0);
    TAppServerStore again(Database()); // a second opening finds them there
    // The new number continues from the row that was already there, 00000001, so the numbering
    // survives the change to the table.
    EXPECT_EQ(Submit(Record(kCode, 0, Now, "ok")), "00000002");
}

TEST_F(JobRunnerTest, OnlyOneRunnerClaimsAJob) {
    const std::string job = Submit(Record(kCode, 0, Now, "ok"));
    TJobRunnerQueue a(Database()), b(Database());
    const std::string now = "2026-03-10T09:00:00.000", lease = "2026-03-10T09:01:00.000";
    // Both runners look before either claims, so b holds a row that is out of date by the time it
    // tries. The claim itself has to notice this; having seen the job waiting is no right to it.
    const std::vector<TRunnableJob> seenByA = a.Waiting(now), seenByB = b.Waiting(now);
    ASSERT_EQ(seenByA.size(), 1u);
    const TJobRunRow run{job, 1, now, now, "", "", "RUNNING", "", ""};
    // The claim is recorded under a text of its own, the runner's name and a counter, with a lease
    // of one minute.
    EXPECT_TRUE(a.Claim(seenByA[0], "a#1", now, lease, run));
    EXPECT_FALSE(b.Claim(seenByB[0], "b#1", now, lease, run));
    EXPECT_TRUE(a.Waiting(now).empty()) << "a running job with a lease waits for nobody";
    // Its lease over, the job waits again; the first to claim it holds it.
    const std::vector<TRunnableJob> expired = b.Waiting("2026-03-10T09:02:00.000");
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_TRUE(b.Claim(expired[0], "b#2", now, "2026-03-10T09:03:00.000", run));
    // The same waiting row, tried by a second runner after b has taken it. An expired lease can be
    // taken over once, not by everyone who saw it expire.
    EXPECT_FALSE(a.Claim(expired[0], "a#2", now, "2026-03-10T09:03:00.000", run));
    EXPECT_FALSE(a.Renew(job, "a#1", "2026-03-10T09:05:00.000")) << "a's claim is gone";
    // A runner that lost its claim must not write its outcome over that of the new holder. Finish
    // is given the claim's text and refuses, and the state checked next still names b#2.
    EXPECT_FALSE(a.Finish(job, "a#1", TJobOutcome{"DONE", now, "", "", "", "", 1}, run));
    EXPECT_EQ(State(job).Runner, "b#2");
}

TEST_F(JobRunnerTest, TwoRunnersOnOneDatabaseRunEveryJobOnce) {
    std::vector<std::string> jobs;
    // These runners are built without the fixture's clock, so the jobs carry the real time and not
    // the one in Now.
    for (int i = 0; i < 20; ++i) jobs.push_back(Submit(Record(kCode, 0, vcl::Now(), "ok")));
    std::mutex lock;
    std::map<std::string, int> runs; // job -> times it started
    // Called from both worker threads, hence the lock round the map. A second start of one job
    // would raise its count to 2.
    auto log = [&](const std::string& line) {
        if (line.rfind("job ", 0) == 0 && line.size() >= 12 && line.substr(line.size() - 8) == " running") {
            std::lock_guard<std::mutex> hold(lock);
            ++runs[line.substr(4, 8)];
        }
    };
    {
        // The block destroys both thread objects before the checks. After that nobody writes to
        // the map, and it can be read without the lock.
        TJobRunnerThread a(std::make_unique<TJobRunner>(Database(), [this] { return Site; }),
                           std::chrono::milliseconds(5), log);
        TJobRunnerThread b(std::make_unique<TJobRunner>(Database(), [this] { return Site; }),
                           std::chrono::milliseconds(5), log);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Waits for the last job and then for each of them: with two runners the last can be done
        // while an earlier one is still running. All the waits share one deadline of 30 seconds,
        // so a stuck job cannot hold the test for 20 times that.
        while (State(jobs.back()).Status != "DONE" && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const std::string& job : jobs)
            while (State(job).Status != "DONE" && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const std::string& job : jobs) {
        EXPECT_EQ(State(job).Status, "DONE") << job;
        // A job that was not started has no entry; the index operator then adds one with 0 and the
        // check fails as it should.
        EXPECT_EQ(runs[job], 1) << job;
        EXPECT_EQ(TJobRunnerQueue(Database()).Runs(job).size(), 1u) << job;
    }
}

TEST_F(JobRunnerTest, TheWorkerThreadRunsJobsAsTheyArriveAndStops) {
    auto thread = std::make_unique<TJobRunnerThread>(
        std::make_unique<TJobRunner>(Database(), [this] { return Site; }),
        std::chrono::milliseconds(20));
    // Submitted after the thread was started, so the job is found by a later look at the store and
    // not by the first one alone.
    const std::string job = Submit(Record(kCode, 0, vcl::Now(), "ok"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (State(job).Status != "DONE" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(State(job).Status, "DONE");
    // Stop joins the thread; once it is gone nothing can run a later job.
    thread->Stop();
    thread.reset();
    const std::string after = Submit(Record(kCode, 0, vcl::Now(), "ok"));
    EXPECT_EQ(State(after).Status, "QUEUED") << "a stopped runner runs nothing";
}


// In process, through the server object, with the site read from the
// server configuration of an installation (registry stand-in, RelvaneS.ini).
TEST_F(JobRunnerTest, InProcessTheServerRunsTheDueJobsOnRequest) {
    const std::string server = Folder.Path() + "server/";
    test_support::WriteFile(Folder.Path() + "registry.ini",
                            "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nServerPath=" + server +
                                "\nProfileType=0\n");
    test_support::WriteFile(server + "RelvaneS.ini",
                            "[DBE Setting]\nMainDBType=SQLITE\nMainDBName=" + Database() +
                                "\n[CodePage]\nUICodePage=950\n[WorkDLLPath]\nPath1=" + Folder.Path() + "empty/\nPath2=" +
                                KQXR_TEST_LIB_DIR + "/\n");
    test_support::ScopedEnv registry("VKR_REGISTRY", Folder.Path() + "registry.ini");
    const TJobRunnerSite site = ConfiguredJobRunnerSite();
    EXPECT_EQ(site.ServerPath, server);
    ASSERT_EQ(site.WorkLibraryFolders.size(), 2u);
    EXPECT_EQ(site.WorkLibraryFolders[1], std::string(KQXR_TEST_LIB_DIR) + "/");
    EXPECT_EQ(site.UICodePage, "950");

    RegisterAppServerClass(Database());
    Variant appServer = vcl::CreateOleObject(kAppServerProgID);
    // Goes in through the server object, like a client's request. Mode 1 is due at once but still
    // waits as QUEUED: nothing runs it until RunJobs is called.
    const std::string job = appServer.Call("Request", Record(kCode, 1, vcl::Now(), "ok")).AsString();
    EXPECT_EQ(State(job).Status, "QUEUED");
    EXPECT_EQ(appServer.Call("RunJobs").AsInteger(), 1);
    const TJobRunState state = State(job);
    EXPECT_EQ(state.Status, "DONE") << state.ErrorText;
    EXPECT_EQ(state.ReportFile, server + "Reports/" + job + "0001.html");
    EXPECT_EQ(appServer.Call("RunJobs").AsInteger(), 0);
    // The registration belongs to the process and not to the fixture; taking it back keeps this
    // test's database from serving a later one.
    vcl::UnregisterOleClass(kAppServerProgID);
}

// ------------------------------------------------------------ the job's life

// A daily job with two date conditions: ed02 moved by a rule that is on
// (one week back from the run day), ed03 under a rule that
// is off. Recipients as given.
Variant DailyWithRules(TDateTime first, const std::string& recipients = "") {
    // Three daily runs from the first, with a range that ends by count. The conditions are then
    // rebuilt with three entries; the first is carried over, as it tells the test library what to
    // do.
    Variant job = Periodic(first, VarArrayOf({0, "1"}), VarArrayOf({"20260310", 1, "3"}));
    Variant env = job[0];
    env[12] = Wide(recipients);
    Variant texts = vcl::VarArrayCreate({1, 3});
    Variant values = vcl::VarArrayCreate({1, 3});
    texts[1] = job[1][1];
    values[1] = job[2][1];
    texts[2] = VarArrayOf({Wide("截止日期"), Wide("ed02")});
    values[2] = Wide("20260303");
    texts[3] = VarArrayOf({Wide("开始日期"), Wide("ed03")});
    values[3] = Wide("20250101");
    // Joins the items with the character 3, which is put between them and not before the first.
    // The first item must not be empty, as the text would still be empty at the second and a
    // separator would be lost.
    auto rule = [](std::initializer_list<const char*> items) {
        std::string text;
        for (const char* item : items) text += (text.empty() ? "" : "\x03") + std::string(item);
        return text;
    };
    const std::string on = rule({"1", "ed02", "Y", "-1", "0", "0", "0", "D", "2"});
    const std::string off = rule({"1", "ed03", "N", "1", "1", "0", "0", "D", "3"});
    // The 2 in front is the number of rules that follow, as the lone 0 in Periodic stands for
    // none.
    return VarArrayOf({env, texts, values, job[3], VarArrayOf({2, Wide(on), Wide(off)})});
}

TEST_F(JobRunnerTest, EveryPeriodicRunMovesItsDatesFromItsOwnRunDay) {
    const TDateTime first = At(2026, 3, 10, 8, 30); // a Tuesday
    const std::string job = Submit(DailyWithRules(first));
    // The first value is the same as the one stored in the record, so the first run alone would
    // not show that anything moved. The second and third do: shifting the previous result, or
    // keeping the stored value, gives another date.
    const char* const moved[] = {"20260303", "20260304", "20260305"}; // a week before each run day
    for (int run = 0; run < 3; ++run) {
        Now = first + run + 1.0 / 1440;
        ASSERT_EQ(Runner().RunDue(), 1) << "run " << run + 1;
        ASSERT_EQ(State(job).Status, "DONE") << State(job).ErrorText;
        EXPECT_EQ(Runner().RunDue(), 0) << "once per day";
        // All runs of a job write the same file, so each report has to be read before the next run
        // replaces it.
        const Variant request = vcl::JsonToVariant(ReadFile(Reports() + "/" + job + "0001.html"));
        const Variant& values = request[sriValues];
        EXPECT_EQ(vcl::VarToStr(values[2]), moved[run]) << "run " << run + 1;
        EXPECT_EQ(vcl::VarToStr(values[3]), "20250101") << "a rule that is off leaves its value";
    }
    const std::vector<TJobRunRow> runs = TJobRunnerQueue(Database()).Runs(job);
    ASSERT_EQ(runs.size(), 3u);
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(runs[run].RunNo, run + 1);
        EXPECT_EQ(runs[run].Planned, vcl::FormatJsonDate(first + run));
        EXPECT_EQ(runs[run].Status, "DONE");
        EXPECT_EQ(runs[run].ReportFile, Reports() + "/" + job + "0001.html");
        // The run rows keep what the report file loses: each holds the condition values its own
        // run used, so the three dates can still be told apart afterwards.
        const Variant values = vcl::JsonToVariant(runs[run].Values);
        EXPECT_EQ(vcl::VarToStr(values[2]), moved[run]);
    }
    const TJobRunState state = State(job);
    EXPECT_EQ(state.RunCount, 3);
    EXPECT_EQ(state.NextRun, "") << "three runs were asked for";
}

TEST_F(JobRunnerTest, ADailyJobEndsAfterItsRunsOrAtItsEndDate) {
    const TDateTime first = At(2026, 3, 10, 8, 30);
    struct TCase {
        const char* Name;
        Variant Range;
    };
    // Two ways of saying the same thing: a count of 2, and an end date of 11 March, which still
    // belongs to the schedule. Both give runs on 10 and 11 March.
    const TCase cases[] = {
        {"after two runs", VarArrayOf({"20260310", 1, "2"})},
        {"end date the day after the first run", VarArrayOf({"20260310", 2, "20260311"})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string job = Submit(Periodic(first, VarArrayOf({0, "1"}), c.Range));
        for (int day = 0; day < 5; ++day) {
            Now = first + day + 1.0 / 1440;
            // Called on five days though two runs are expected. The result is left unchecked, as
            // it is 1 on the first two days and 0 on the others; the run rows show the total.
            Runner().RunDue();
        }
        EXPECT_EQ(TJobRunnerQueue(Database()).Runs(job).size(), 2u);
        EXPECT_EQ(State(job).NextRun, "");
        EXPECT_EQ(State(job).Status, "DONE");
    }
}

TEST_F(JobRunnerTest, ARunPastItsTimeLimitIsKilledAndFailsWithTheReason) {
    // "hang" ignores SIGTERM: only the SIGKILL after the grace ends it.
    for (const char* what : {"wait", "hang"}) {
        SCOPED_TRACE(what);
        Site.TimeLimitMinutes = 30;
        const std::string job = Submit(Record(kCode, 0, Now, what));
        TJobRunner runner = Runner();
        // From here the job runs on another thread while this one moves the clock. The runner is
        // declared before the thread and joined further down, so the reference the thread holds
        // stays valid.
        std::thread worker = RunUntilStarted(runner, job);
        const pid_t child = StartedPid(job);
        ASSERT_GT(child, 0);
        EXPECT_NE(child, ::getpid()) << "the library runs in a process of its own";
        EXPECT_EQ(State(job).Status, "RUNNING");
        // One minute past the limit of 30. The runner notices at its next tick, so the test does
        // not have to wait in real time for the limit itself.
        Now = Now + 31.0 / 1440;
        worker.join();
        const TJobRunState state = State(job);
        EXPECT_EQ(state.Status, "FAILED");
        EXPECT_NE(state.ErrorText.find("时间限制（30 分钟）"), std::string::npos) << state.ErrorText;
        EXPECT_EQ(state.Runner, "");
        EXPECT_TRUE(Gone(child)) << "process " << child << " still exists";
        // Released now, a library still running would write its report.
        test_support::WriteFile(Reports() + "/release", "go");
        EXPECT_EQ(Runner().RunDue(), 0);
        EXPECT_FALSE(std::filesystem::exists(Reports() + "/" + job + "0001.html"));
        // Taken away again for the second round: a "hang" run that found it would not be waiting
        // when the clock is moved.
        std::filesystem::remove(Reports() + "/release");
        Now = Now + 1.0 / 1440;
    }
}

// The library runs in a process of its own, so its crash costs one job and not the runner. One
// RunDue call covers both jobs, which shows that the same runner went on.
TEST_F(JobRunnerTest, ACrashingLibraryFailsItsJobAndTheRunnerGoesOnWithTheNext) {
    const std::string crash = Submit(Record(kCode, 0, Now, "crash"));
    const std::string next = Submit(Record(kCode, 0, Now, "ok"));
    EXPECT_EQ(Runner().RunDue(), 2);
    const TJobRunState crashed = State(crash);
    EXPECT_EQ(crashed.Status, "FAILED");
    EXPECT_NE(crashed.ErrorText.find("信号 11（SIGSEGV）"), std::string::npos) << crashed.ErrorText;
    EXPECT_EQ(crashed.ReportFile, "");
    EXPECT_EQ(TJobRunnerQueue(Database()).Runs(crash).at(0).Status, "FAILED");
    EXPECT_EQ(State(next).Status, "DONE") << State(next).ErrorText;
}

TEST_F(JobRunnerTest, AJobWhoseRunnerDiedIsTakenAgainOnceItsLeaseRunsOut) {
    const std::string job = Submit(Record(kCode, 0, Now, "ok"));
    {
        // A runner that claimed it and died without a word.
        TJobRunnerQueue dead(Database());
        const std::string now = vcl::FormatJsonDate(Now);
        const TRunnableJob waiting = dead.Waiting(now).at(0);
        // A claim with a lease of 60 seconds and nobody to renew it. The first RunDue comes while
        // it holds, the second at 61 seconds, one past its end.
        ASSERT_TRUE(dead.Claim(waiting, "dead:1#1", now, vcl::FormatJsonDate(Now + 60.0 / 86400),
                               {job, 1, now, now, "", "", "RUNNING", "", ""}));
    }
    EXPECT_EQ(Runner().RunDue(), 0) << "the lease still holds";
    Now = Now + 61.0 / 86400;
    EXPECT_EQ(Runner().RunDue(), 1);
    const TJobRunState state = State(job);
    EXPECT_EQ(state.Status, "DONE");
    // Run 1 was opened by the dead runner and not completed. The new one takes it up under the
    // same number, so a job asked to run a certain number of times does not lose one to a crash.
    EXPECT_EQ(state.RunCount, 1) << "the same run, not a second";
    EXPECT_EQ(TJobRunnerQueue(Database()).Runs(job).size(), 1u);
    EXPECT_EQ(state.ReportFile, Reports() + "/" + job + "0001.html") << "written again under its name";
}

TEST_F(JobRunnerTest, ARunnerStartedAgainUnderItsNameTakesBackWhatItHeld) {
    const std::string job = Submit(Record(kCode, 0, Now, "ok"));
    const std::string other = Submit(Record(kCode, 0, Now, "ok"));
    TJobRunnerQueue queue(Database());
    // The lease lasts a whole day and the clock stays where it is, so it is RecoverHeld and not an
    // expired lease that frees the job.
    const std::string now = vcl::FormatJsonDate(Now), lease = vcl::FormatJsonDate(Now + 1);
    const std::vector<TRunnableJob> waiting = queue.Waiting(now);
    ASSERT_TRUE(queue.Claim(waiting.at(0), "alpha#3", now, lease, {job, 1, now, now, "", "", "RUNNING", "", ""}));
    // "alphabet" begins with "alpha" on purpose. A claim is the name, a # and a counter, so the
    // comparison has to include the # or this claim would be taken as well.
    ASSERT_TRUE(queue.Claim(waiting.at(1), "alphabet#1", now, lease, {other, 1, now, now, "", "", "RUNNING", "", ""}));
    TJobRunner runner = Runner();
    runner.SetName("alpha");
    // Has to come before RunDue: until the claims are given back, the job still counts as held,
    // even to the runner that bears the same name.
    EXPECT_EQ(runner.RecoverHeld(), 1) << "only its own claims, not alphabet's";
    EXPECT_EQ(runner.RunDue(), 1);
    EXPECT_EQ(State(job).Status, "DONE");
    EXPECT_EQ(State(other).Status, "RUNNING");
}

TEST_F(JobRunnerTest, AHandedBackJobIsTakenAtOnceByTheNextRunner) {
    const std::string job = Submit(Record(kCode, 0, Now, "wait"));
    TJobRunner runner = Runner();
    std::thread worker = RunUntilStarted(runner, job);
    // Called from this thread while RunNext is busy on the other. The empty lease checked below
    // lets the next runner take the job at once, with no need to move the clock.
    runner.HandBackRunning();
    worker.join();
    EXPECT_EQ(State(job).LeaseUntil, "");
    EXPECT_TRUE(Gone(StartedPid(job))) << "a run handed back goes no further";
    // A "wait" job goes on when this file appears. Without it the second run would wait as well,
    // and RunDue would not return.
    test_support::WriteFile(Reports() + "/release", "go");
    EXPECT_EQ(Runner().RunDue(), 1);
    EXPECT_EQ(State(job).Status, "DONE");
}

TEST_F(JobRunnerTest, UsersSeeTheirOwnJobsAndCannotCancelOthers) {
    RegisterAppServerClass(Database());
    Variant server = vcl::CreateOleObject(kAppServerProgID);
    Variant forBob = Record(kCode, 0, Now, "ok");
    Variant env = forBob[0];
    // Item 5 of the environment is the user. It decides whose list a job appears in and who may
    // cancel it.
    env[5] = Wide("BOB");
    forBob[0] = env;
    const std::string queued = server.Call("Request", Record(kCode, 0, Now, "ok")).AsString();
    // Due since one minute and with more runs to come, so after RunDue it is DONE and still has a
    // next run. The case below needs just that.
    const std::string periodic = server.Call("Request", DailyWithRules(Now - 1.0 / 1440)).AsString();
    const std::string later = server.Call("Request", Record(kCode, 2, Now + 1, "ok")).AsString();
    const std::string bobs = server.Call("Request", forBob).AsString();
    // CancelJob answers with a text: the reason when it refuses, an empty one when it has
    // cancelled.
    EXPECT_EQ(server.Call("CancelJob", "ADMIN", bobs).AsString(), "不可取消其他用户的作业: " + bobs);
    EXPECT_EQ(server.Call("CancelJob", "ADMIN", "99999999").AsString(), "作业不存在: 99999999");
    EXPECT_EQ(server.Call("CancelJob", "ADMIN", later).AsString(), "");
    EXPECT_EQ(State(later).Status, "CANCELLED");
    EXPECT_EQ(Runner().RunDue(), 3) << "the queued, the periodic and BOB's job, not the cancelled one";
    EXPECT_EQ(server.Call("CancelJob", "ADMIN", queued).AsString(), "作业已开始或已结束，不可取消: " + queued);
    EXPECT_NE(State(periodic).NextRun, "");
    // The queued job was refused for being finished, but this one has later runs to stop. Its next
    // run is cleared and its status stays DONE, as the list below shows.
    EXPECT_EQ(server.Call("CancelJob", "ADMIN", periodic).AsString(), "") << "its later runs stop";
    EXPECT_EQ(State(periodic).NextRun, "");

    const Variant rows = server.Call("JobList", "ADMIN");
    ASSERT_EQ(vcl::VarArrayHighBound(rows, 1), 2) << "three jobs of ADMIN";
    // The newest job comes first. BOB's, submitted last, is not among them.
    const std::string order[] = {later, periodic, queued};
    const char* const how[] = {"定时处理", "周期性", "排队处理"};
    const char* const state[] = {"CANCELLED", "DONE", "DONE"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vcl::VarToStr(rows[i][0]), order[i]);
        EXPECT_EQ(vcl::VarToStr(rows[i][1]), kCode);
        // Compares the beginning only, so the text may go on after the kind of processing.
        EXPECT_EQ(vcl::VarToStr(rows[i][3]).rfind(how[i], 0), 0u) << vcl::VarToStr(rows[i][3]);
        EXPECT_EQ(vcl::VarToStr(rows[i][4]), state[i]);
    }
    EXPECT_EQ(vcl::VarToStr(rows[2][7]), Reports() + "/" + queued + "0001.html");
    EXPECT_EQ(vcl::VarArrayHighBound(rows[1][8], 1), 0) << "the periodic job's one run";
    vcl::UnregisterOleClass(kAppServerProgID);
}

} // namespace
} // namespace kqxr

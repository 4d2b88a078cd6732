// The user's side of his jobs through kqxr-shell alone (the application
// server in process, the shell's own job runner): three receivable jobs
// handed in and run, each with the on-screen notice switched on; then the
// task message centre shows their notices, the job monitor and the "jobs"
// step list exactly the user's three jobs, and cancelling another user's
// job is refused.
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include "tests/support/SqliteQuery.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace e2e_test {
namespace {

// Builds the script for one job: the condition steps for the given end date, then the option page,
// the notice tick with its dialog answered, the submission and a wait. The end date is the part
// that differs between the three jobs, so the test can later tell from a run's values which
// submission it came from.
Json SubmitWithNoticeSteps(const std::string& endDate) {
    return Steps(ReceivableConditionSteps(endDate), Json::parse(R"([
        {"page": "tsOption2"},
        {"check": "chkNotify", "value": true},
        {"answer_dialog": "OK"},
        {"click": "btnOk"},
        {"process": true},
        {"wait_jobs": 60}
    ])"));
}

// A failed ASSERT here returns from this helper alone; the calling test goes on and fails at its
// own later checks.
void Exec(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    // If another connection holds the database lock, SQLite retries for up to five seconds before
    // it reports busy.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    // EXPECT rather than ASSERT, so that the message is still freed and the database closed after
    // a failed statement.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(JobMonitorTest, TheUsersJobsTheirNoticesAndNoCancelOfAnotherUsersJob) {
    const std::string install = NewInstallation();
    const std::string database = install + "data/company.sqlite";
    // The runs share one installation and follow one another, so the job numbers rise with the
    // dates: 20240131 becomes 00000001 and 20240331 becomes 00000003. The checks below rely on
    // this.
    for (const char* end : {"20240131", "20240229", "20240331"}) {
        SCOPED_TRACE(end);
        const TShellRun run = RunShell(install, Script(SubmitWithNoticeSteps(end)));
        ASSERT_TRUE(run.Of("error").empty()) << run.Text();
        ASSERT_EQ(run.Of("jobs_ended").size(), 1u) << run.Text();
        EXPECT_EQ(run.Of("jobs_ended")[0]["rows"][0]["state"], "DONE") << run.Text();
    }
    // Another user's job (his record, as ADMIN's but for BOB), already done.
    Exec(database, "INSERT INTO JOBS (JOB_NO, METHOD, COMPUTER, RECORD, STATUS, SUBMIT_TIME) "
                   "SELECT '00000099', METHOD, COMPUTER, replace(RECORD, '{\"wide\":\"ADMIN\"}', "
                   "'{\"wide\":\"BOB\"}'), 'DONE', SUBMIT_TIME FROM JOBS WHERE JOB_NO = '00000001'");

    const std::string picture = install + "monitor.png";
    // One shell run takes all the steps, with "messages" first and last, so the second reading can
    // show that the first used the notices up.
    const TShellRun run = RunShell(install, Script(Json::array({
                                                        Json{{"messages", true}},
                                                        Json{{"jobs", true}},
                                                        Json{{"job_monitor", picture}},
                                                        Json{{"cancel_job", "00000099"}},
                                                        Json{{"messages", true}},
                                                    })));
    ASSERT_TRUE(run.Of("error").empty()) << run.Text();

    const std::vector<Json> notices = run.Of("notices");
    ASSERT_EQ(notices.size(), 2u) << run.Text();
    ASSERT_EQ(notices[0]["rows"].size(), 3u) << notices[0];
    EXPECT_TRUE(notices[0]["popup"].get<bool>()) << "PopupMsg is 1 by default";
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string jobNo = "0000000" + std::to_string(i + 1);
        EXPECT_EQ(notices[0]["rows"][i]["job"], jobNo);
        EXPECT_EQ(notices[0]["rows"][i]["state"], "DONE");
        // The file name is the job number followed by 0001, so job 00000001 has 000000010001.pdf.
        EXPECT_EQ(notices[0]["rows"][i]["report"], install + "server/Reports/" + jobNo + "0001.pdf");
    }
    EXPECT_TRUE(notices[1]["rows"].empty()) << "a notice shows once";

    const Json rows = run.Of("jobs").at(0)["rows"];
    ASSERT_EQ(rows.size(), 3u) << rows;
    const std::string ends[] = {"20240331", "20240229", "20240131"}; // newest first
    for (std::size_t i = 0; i < 3; ++i) {
        // Counts down against the submission order: i = 0 expects 00000003 with 20240331, i = 2
        // expects 00000001 with 20240131.
        EXPECT_EQ(rows[i]["job"], "0000000" + std::to_string(3 - i));
        EXPECT_EQ(rows[i]["program"], "KQXR52");
        EXPECT_EQ(rows[i]["how"], "排队处理");
        EXPECT_EQ(rows[i]["state"], "DONE");
        // Must stop the test on a mismatch, as the next line indexes the first run.
        ASSERT_EQ(rows[i]["runs"].size(), 1u);
        EXPECT_NE(rows[i]["runs"][0]["values"].get<std::string>().find(ends[i]), std::string::npos);
    }
    const Json monitor = run.Of("job_monitor").at(0);
    ASSERT_EQ(monitor["jobs"]["items"].size(), 3u) << monitor;
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(run.Of("cancel_job").at(0)["answer"], "不可取消其他用户的作业: 00000099");
    // The answer's text alone would not show that the row was left as it was, so the stored status
    // is read too.
    EXPECT_EQ(test_support::QueryRows(database, "SELECT STATUS FROM JOBS WHERE JOB_NO = '00000099'")[0][0], "DONE");

    // With PopupMsg "0" the message centre reads the notice but shows no pop-up.
    {
        // Appending keeps the client's other settings, and the leading line break puts the section
        // header on its own line. The stream closes with this block, so the text is written before
        // the next shell starts.
        std::ofstream ini(install + "client/RelvaneC.ini", std::ios::app);
        ini << "\n[TaskMessageCenter Setting]\nAutoCheckNewMsg=1\nCheckInterval=1\nPopupMsg=0\n";
    }
    // The three earlier notices have been shown already, so a fresh one is needed; it is the
    // single row expected below.
    Exec(database, "INSERT INTO NOTICES (USER_ID, JOB_NO, RUN_NO, PROGRAM, REPORT_FILE, STATUS, CREATED) "
                   "VALUES ('ADMIN', '00000003', 2, 'KQXR52', '', 'FAILED', '2027-01-01T00:00:00.000')");
    const TShellRun quiet = RunShell(install, Script(Json::array({Json{{"messages", true}}})));
    ASSERT_EQ(quiet.Of("notices").size(), 1u) << quiet.Text();
    EXPECT_FALSE(quiet.Of("notices")[0]["popup"].get<bool>());
    EXPECT_EQ(quiet.Of("notices")[0]["rows"].size(), 1u);
}

} // namespace
} // namespace e2e_test

// A periodic receivable job's life through kqxr-shell and the daemon: the
// shell submits a daily job whose account-date range moves with each run
// (begin two weeks before the run day, end the day before), the daemon's
// runner runs it three times under the server clock the test sets (the
// clock file of [Jobs] ClockFile), and each run's JOB_RUNS row and report
// carry that run's own dates.
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include "tests/support/SqliteQuery.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace e2e_test {
namespace {

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written whole and renamed, so that the runner never reads half a time.
void SetClock(const std::string& file, const std::string& moment) {
    const std::string part = file + ".part";
    std::ofstream(part) << moment << "\n";
    std::filesystem::rename(part, file);
}

std::size_t RunsDone(const std::string& install, const std::string& jobNo) {
    return test_support::QueryRows(install + "data/company.sqlite",
                                   "SELECT RUN_NO FROM JOB_RUNS WHERE STATUS <> 'RUNNING' AND JOB_NO = ?1",
                                   {jobNo})
        .size();
}

Json PeriodicSubmitSteps() {
    return Steps(ReceivableConditionSteps(), Json::parse(R"([
        {"click": "btnPeriod"},
        {"page": "tsPeriodOption"},
        {"text": "sePeriodHour", "value": "8"},
        {"text": "sePeriodMin", "value": "30"},
        {"text": "meStartDate", "value": "2024/02/15"},
        {"click": "rbCycleRang_2"},
        {"text": "meCycleRang_2", "value": "3"},
        {"select": "cbocondition", "index": 0},
        {"check": "spChangeDate_B", "value": true},
        {"text": "seDay_B1", "value": "-2"},
        {"check": "spChangeDate_E", "value": true},
        {"text": "seDay_E2", "value": "-1"},
        {"focus": "sePeriodHour"},
        {"answer_dialog": "OK"},
        {"click": "btnOk"},
        {"process": true}
    ])"));
}

TEST(JobLifeTest, ADailyJobRunsThreeTimesEachWithItsOwnMovedDates) {
    const std::string install = NewInstallation();
    const std::string clock = install + "server/clock.txt";
    SetClock(clock, "2024-02-15T08:00:00");
    SetIniValue(install + "server/RelvaneS.ini", "Jobs", "ClockFile", clock);
    TDaemon daemon(install, 0, "127.0.0.2");
    SetIniValue(install + "client/RelvaneC.ini", "Server Information", "ComputerName", "127.0.0.2");
    SetIniValue(install + "client/RelvaneC.ini", "Server Information", "ServerPort",
                std::to_string(daemon.Port()));
    const TShellRun run = RunShell(install, Script(PeriodicSubmitSteps()));
    ASSERT_TRUE(run.Of("error").empty()) << run.Text();
    const auto jobs = test_support::QueryRows(install + "data/company.sqlite", "SELECT JOB_NO FROM JOBS");
    ASSERT_EQ(jobs.size(), 1u) << run.Text();
    const std::string jobNo = jobs[0][0];

    struct TRun {
        const char* Clock;
        const char* Planned;
        const char* Begin;
        const char* End;
    };
    const TRun runs[] = {
        {"2024-02-15T08:31:00", "2024-02-15T08:30:00.000", "2024/02/01", "2024/02/14"},
        {"2024-02-16T08:31:00", "2024-02-16T08:30:00.000", "2024/02/02", "2024/02/15"},
        {"2024-02-17T08:31:00", "2024-02-17T08:30:00.000", "2024/02/03", "2024/02/16"},
    };
    // The run's report is the PDF (written last); the page beside it is read.
    const std::string report = install + "server/Reports/" + jobNo + "0001.pdf";
    const std::string page = install + "server/Reports/" + jobNo + "0001.html";
    const std::regex documentDate("<tr class=\"doc\"><td>(\\d{4}/\\d{2}/\\d{2})</td><td>");
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(runs[i].Clock);
        SetClock(clock, runs[i].Clock);
        // The daemon looks every second: a bounded wait for the run to end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (RunsDone(install, jobNo) < i + 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(RunsDone(install, jobNo), i + 1);
        const std::string html = ReadText(page);
        EXPECT_NE(html.find(std::string("<tr><td>账款日期</td><td>") + runs[i].Begin + " ~ " + runs[i].End +
                            "</td></tr>"),
                  std::string::npos)
            << html.substr(0, 3000);
        int documents = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), documentDate); it != std::sregex_iterator(); ++it) {
            const std::string date = (*it)[1];
            EXPECT_GE(date, runs[i].Begin);
            EXPECT_LE(date, runs[i].End);
            ++documents;
        }
        EXPECT_GT(documents, 0) << "the sample data has documents in every range";
    }
    daemon.Kill();
    const auto rows = test_support::QueryRows(
        install + "data/company.sqlite",
        "SELECT RUN_NO, PLANNED, STATUS, REPORT_FILE, VALUES_JSON FROM JOB_RUNS WHERE JOB_NO = ?1 ORDER BY RUN_NO",
        {jobNo});
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        EXPECT_EQ(rows[i][1], runs[i].Planned);
        EXPECT_EQ(rows[i][2], "DONE");
        EXPECT_EQ(rows[i][3], report);
        std::string begin = runs[i].Begin, end = runs[i].End;
        std::erase(begin, '/');
        std::erase(end, '/');
        // The range [#4, from, to] among the condition values of the run.
        EXPECT_NE(rows[i][4].find("{\"wide\":\"" + begin + "\"},{\"wide\":\"" + end + "\"}]"), std::string::npos)
            << rows[i][4];
    }
    const auto job = test_support::QueryRows(install + "data/company.sqlite",
                                             "SELECT STATUS, RUN_COUNT, NEXT_RUN FROM JOBS WHERE JOB_NO = ?1", {jobNo});
    EXPECT_EQ(job[0], (std::vector<std::string>{"DONE", "3", ""})) << "three runs, then the end";
}

} // namespace
} // namespace e2e_test

// A queued receivable job run by the application server daemon: the shell
// submits it over TCP, the daemon's job runner loads the installed
// KQXR52S.so from server/S_PKG/ and records the outcome in JOBS.
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include "tests/support/SqliteQuery.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace e2e_test {
namespace {

struct TJobState {
    std::string JobNo, Status, ReportFile, ErrorText, Messages;
};

// The order of the selected columns must match the order of TJobState's members, which are filled
// by position.
std::vector<TJobState> Jobs(const std::string& install) {
    std::vector<TJobState> jobs;
    for (const auto& row : test_support::QueryRows(
             install + "data/company.sqlite",
             "SELECT JOB_NO, STATUS, REPORT_FILE, ERROR_TEXT, MESSAGES FROM JOBS ORDER BY ID"))
        jobs.push_back({row[0], row[1], row[2], row[3], row[4]});
    return jobs;
}

Json SubmitSteps() {
    return Steps(Json::parse(R"([{"create": true}, {"show": true}])"), SubmitReceivableSteps());
}

TEST(JobRunTest, TheDaemonRunsTheSubmittedReceivableJob) {
    const std::string install = NewInstallation();
    ASSERT_TRUE(std::filesystem::exists(install + "server/S_PKG/KQXR52S.so"))
        << "the installation lacks the report's server library";
    TDaemon daemon(install, 0, "127.0.0.2");
    SetIniValue(install + "client/RelvaneC.ini", "Server Information", "ComputerName", "127.0.0.2");
    SetIniValue(install + "client/RelvaneC.ini", "Server Information", "ServerPort",
                std::to_string(daemon.Port()));
    const TShellRun run = RunShell(install, Script(SubmitSteps()));
    ASSERT_TRUE(run.Of("error").empty()) << run.Text();
    ASSERT_EQ(run.Of("result").size(), 1u) << run.Text();
    ASSERT_EQ(run.Of("result")[0]["code"], 1) << "submitted: " << run.Text();

    // The daemon looks at the table every second: a bounded wait.
    std::vector<TJobState> jobs;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        jobs = Jobs(install);
    } while (std::chrono::steady_clock::now() < deadline &&
             (jobs.size() != 1 || jobs[0].Status == "QUEUED" || jobs[0].Status == "RUNNING"));
    daemon.Kill();
    ASSERT_EQ(jobs.size(), 1u);
    const TJobState& job = jobs[0];
    ASSERT_EQ(job.Status, "DONE") << job.ErrorText;
    EXPECT_EQ(job.ErrorText, "");
    // The report file (PDF, written last) and beside it the page and the spreadsheet.
    const std::string stem = install + "server/Reports/" + job.JobNo + "0001";
    EXPECT_EQ(job.ReportFile, stem + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(job.ReportFile)) << job.ReportFile;
    EXPECT_TRUE(std::filesystem::exists(stem + ".xlsx"));
    EXPECT_NE(job.Messages.find(job.ReportFile), std::string::npos) << job.Messages;
    std::ifstream in(stem + ".html");
    std::stringstream html;
    html << in.rdbuf();
    EXPECT_NE(html.str().find("<html"), std::string::npos) << "an HTML report";
}

} // namespace
} // namespace e2e_test

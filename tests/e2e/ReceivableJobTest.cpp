// The receivable report's background job end to end: the shell fills every
// condition of the form, presses OK ("后台处理"), and the application
// server's JOBS table holds the job record (in process and over the TCP
// daemon); and a session whose date and required-field checks stop the
// user before the job goes out.
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include "tests/support/SqliteQuery.h"

#include <string>

namespace e2e_test {
namespace {

const std::string RangeCode(1, '\x04');
const std::string ListCode(1, '\x05');

// The JOBS rows of an installation's company database, oldest first
// (RECORD parsed).
std::vector<Json> StoredJobs(const std::string& install) {
    std::vector<Json> jobs;
    for (const auto& row : test_support::QueryRows(install + "data/company.sqlite",
                                                   "SELECT JOB_NO, METHOD, STATUS, RECORD FROM JOBS ORDER BY ID"))
        jobs.push_back(Json{{"JOB_NO", row[0]}, {"METHOD", row[1]}, {"STATUS", row[2]},
                            {"RECORD", Json::parse(row[3])}});
    return jobs;
}

// A Variant in its JSON form with wide texts as plain texts and arrays as
// JSON arrays (the bounds dropped); dates and the rest as written.
Json Plain(const Json& v) {
    if (v.is_object() && v.contains("wide")) return v["wide"];
    if (v.is_object() && v.contains("items")) {
        Json items = Json::array();
        for (const Json& e : v["items"]) items.push_back(Plain(e));
        return items;
    }
    return v;
}

// Fills every condition: a customer range, two departments and a
// salesperson picked by lookup, the currency, account dates given the wrong
// way round, include flags, both page-break boxes, a second report output
// and the print date; then OK, whose job-submitted message is answered.
Json FillEverythingAndSubmit() {
    return Json::parse(R"([
        {"create": true},
        {"show": true},
        {"text": "sp01.BeginEdit", "value": "C0001"},
        {"text": "sp01.EndEdit", "value": "C0200"},
        {"answer_lookup": [["D01", "业务一部", "业务"], ["D03", "华北营业部", "业务"]]},
        {"focus": "sp02.ListView"},
        {"key": "F2"},
        {"answer_lookup": [["S001", "张伟", "D01", "13912345601", "zhang"]]},
        {"focus": "sp03.ListView"},
        {"key": "F2"},
        {"text": "ed04", "value": "USD"},
        {"text": "sp05.BeginEdit", "value": "20240331"},
        {"text": "sp05.EndEdit", "value": "20240101"},
        {"check": "chk06", "value": true},
        {"check": "chk08", "value": true},
        {"page": "tbs02"},
        {"check": "chk09", "value": true},
        {"check": "chk10", "value": true},
        {"page": "tsOption2"},
        {"check": "chkHTML", "value": true},
        {"text": "edPrintDate", "value": "20240430"},
        {"answer_dialog": "OK"},
        {"click": "btnOk"}
    ])");
}

// The stored record of FillEverythingAndSubmit: environment, the fourteen
// condition texts and values.
void ExpectTheFilledJob(const Json& job) {
    SCOPED_TRACE(job.dump());
    EXPECT_EQ(job["METHOD"], "Request");
    const Json& record = job["RECORD"];
    ASSERT_EQ(record["low"], 0);
    ASSERT_EQ(record["items"].size(), 3u) << "a one-off job";
    const Json& envJson = record["items"][0];
    const Json& textJson = record["items"][1];
    const Json& valueJson = record["items"][2];
    EXPECT_EQ(envJson["low"], 1);
    EXPECT_EQ(textJson["low"], 1);
    EXPECT_EQ(valueJson["low"], 1);

    const Json env = Plain(envJson);
    ASSERT_EQ(env.size(), 14u);
    EXPECT_EQ(env[0], "KQXR52");
    EXPECT_EQ(env[1], 14);
    EXPECT_EQ(env[2], 14);
    EXPECT_EQ(env[3], "DEMO");
    EXPECT_EQ(env[4], "ADMIN");
    EXPECT_EQ(env[5], "VKRDEMO");
    EXPECT_TRUE(env[6].contains("date")) << "item 7: when the job was collected";
    EXPECT_EQ(env[7], "KQXR52S.Class1");
    EXPECT_EQ(env[8], "R");
    EXPECT_EQ(env[9], 0) << "the job queue";
    EXPECT_TRUE(env[10].contains("date"));
    EXPECT_EQ(env[11], "") << "nobody to notify";
    EXPECT_EQ(env[12], 3) << "report file and web page";
    EXPECT_EQ(env[13], "B") << "page break per customer with goods details";

    const Json texts = Plain(textJson);
    const Json expectedTexts = Json::parse(R"([
        ["选择客户编号", "sp01"], ["选择部门编号", "sp02"], ["选择业务员编号", "sp03"],
        ["选择币种", "ed04"], ["选择账款日期", "sp05"], ["包含预收款", "chk06"],
        ["包含已收款未核销部分", "chk07"], ["包含已核销完毕的单据", "chk08"],
        ["客户不同自动分页 ", "chk09"], ["打印商品明细", "chk10"],
        ["签核", "grpSignIn"], ["页脚", "grpNote"], ["日期类型", "cboDateType"],
        ["制表日期", "edPrintDate"]
    ])");
    EXPECT_EQ(texts, expectedTexts);

    const Json values = Plain(valueJson);
    ASSERT_EQ(values.size(), 14u);
    EXPECT_EQ(values[0], Json::array({RangeCode, "C0001", "C0200"}));
    EXPECT_EQ(values[1], Json::array({ListCode, Json::array({"D01", "业务一部", "业务"}),
                                      Json::array({"D03", "华北营业部", "业务"})}));
    EXPECT_EQ(values[2], Json::array({ListCode, Json::array({"S001", "张伟", "D01", "13912345601"})}))
        << "a lookup row keeps four columns";
    EXPECT_EQ(values[3], "USD");
    EXPECT_EQ(values[4], Json::array({RangeCode, "20240101", "20240331"}));
    EXPECT_EQ(values[5], "Y");
    EXPECT_EQ(values[6], "N");
    EXPECT_EQ(values[7], "Y");
    EXPECT_EQ(values[8], "Y");
    EXPECT_EQ(values[9], "Y");
    // The report page's blocks: the program's sign-off and footer defaults.
    ASSERT_TRUE(values[10].is_array()) << values[10];
    ASSERT_EQ(values[10].size(), 6u);
    EXPECT_EQ(values[10][0], "每页打印签核");
    EXPECT_EQ(values[10][2], "S01");
    ASSERT_TRUE(values[11].is_array()) << values[11];
    ASSERT_EQ(values[11].size(), 6u);
    EXPECT_EQ(values[11][0], "每页打印页脚");
    EXPECT_EQ(values[11][2], "F01");
    EXPECT_EQ(values[12], Json::array({1, "公历 YYYYMMDD"}));
    EXPECT_EQ(values[13], "20240430");
}

void ExpectSubmitted(const TShellRun& run) {
    EXPECT_TRUE(run.Of("error").empty()) << run.Text();
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    EXPECT_EQ(dialogs[0]["kind"], "mtInformation");
    EXPECT_NE(dialogs[0]["text"].get<std::string>().find("作业已经送出"), std::string::npos) << run.Text();
    const std::vector<Json> results = run.Of("result");
    ASSERT_EQ(results.size(), 1u) << run.Text();
    EXPECT_EQ(results[0]["code"], 1) << "submitted, and the form closed";
}

TEST(ReceivableJobTest, EveryConditionFilledReachesTheJobsTable) {
    const std::string install = NewInstallation();
    const TShellRun run = RunShell(install, Script(FillEverythingAndSubmit()));
    ExpectSubmitted(run);
    const std::vector<Json> jobs = StoredJobs(install);
    ASSERT_EQ(jobs.size(), 1u) << run.Text();
    // Queued, or already run by the shell's own job runner.
    EXPECT_TRUE(jobs[0]["STATUS"] == "QUEUED" || jobs[0]["STATUS"] == "DONE") << jobs[0]["STATUS"];
    ExpectTheFilledJob(jobs[0]);
    // The user saw the job number the server gave.
    const std::string jobNo = jobs[0]["JOB_NO"].get<std::string>();
    EXPECT_NE(run.Of("dialog")[0]["text"].get<std::string>().find(jobNo), std::string::npos);
}

TEST(ReceivableJobTest, TheSameSubmissionOverTheTcpDaemon) {
    const std::string install = NewInstallation();
    TDaemon daemon(install, 0, "127.0.0.2");
    SetIniValue(install + "client/RelvaneC.ini", "Server Information", "ComputerName", "127.0.0.2");
    SetIniValue(install + "client/RelvaneC.ini", "Server Information", "ServerPort",
                std::to_string(daemon.Port()));
    const TShellRun run = RunShell(install, Script(FillEverythingAndSubmit()));
    ExpectSubmitted(run);
    daemon.Kill();
    const std::vector<Json> jobs = StoredJobs(install);
    ASSERT_EQ(jobs.size(), 1u) << run.Text();
    ExpectTheFilledJob(jobs[0]);
}

// A wrong date keeps the focus in its field; a blank required field
// stops OK, shows its page and takes the focus; once both are right the
// job goes out.
TEST(ReceivableJobTest, DateAndRequiredChecksStopTheUserUntilBothAreRight) {
    const std::string install = NewInstallation();
    const TShellRun run = RunShell(install, Script(Json::parse(R"([
        {"create": true},
        {"show": true},
        {"text": "sp05.BeginEdit", "value": "20241399"},
        {"focus": "ed04"},
        {"dump": "sp05.BeginEdit"},
        {"text": "sp05.BeginEdit", "value": "20240115"},
        {"focus": "ed04"},
        {"dump": "ed04"},
        {"page": "tsOption2"},
        {"click": "rdoExceptTime"},
        {"click": "btnOk"},
        {"dump": "pgOption"},
        {"dump": "edDate"},
        {"text": "edDate", "value": "20240305"},
        {"text": "edHour", "value": "8"},
        {"text": "edMin", "value": "30"},
        {"text": "edSec", "value": "15"},
        {"answer_dialog": "OK"},
        {"click": "btnOk"}
    ])")));
    EXPECT_TRUE(run.Of("error").empty()) << run.Text();
    // The dialogs and focus moves in the order they happened.
    std::vector<std::string> seen;
    for (const Json& e : run.Events) {
        if (e["event"] == "dialog") {
            const std::string text = e["text"].get<std::string>();
            for (const char* message : {"日期不正确", "尚有必须输入的栏位没有输入", "作业已经送出"})
                if (text.find(message) != std::string::npos) seen.push_back(message);
        } else if (e["event"] == "dump") {
            std::string line = e["name"].get<std::string>();
            if (e.contains("focused")) line += e["focused"].get<bool>() ? " focused" : " not focused";
            if (e.contains("page")) line += " page " + e["page"].get<std::string>();
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"日期不正确", "sp05.BeginEdit focused", "ed04 focused",
                                              "尚有必须输入的栏位没有输入", "pgOption not focused page tsOption2",
                                              "edDate focused", "作业已经送出"}))
        << run.Text();
    const std::vector<Json> results = run.Of("result");
    ASSERT_EQ(results.size(), 1u) << run.Text();
    EXPECT_EQ(results[0]["code"], 1);

    const std::vector<Json> jobs = StoredJobs(install);
    ASSERT_EQ(jobs.size(), 1u) << run.Text();
    const Json env = Plain(jobs[0]["RECORD"]["items"][0]);
    ASSERT_EQ(env.size(), 14u);
    EXPECT_EQ(env[9], 2) << "at a given time";
    EXPECT_EQ(env[10], Json({{"date", "2024-03-05T08:30:15.000"}}));
    const Json values = Plain(jobs[0]["RECORD"]["items"][2]);
    ASSERT_EQ(values.size(), 14u);
    EXPECT_EQ(values[4], Json::array({RangeCode, "20240115", ""}));
    EXPECT_EQ(values[3], "RMB") << "the company's own currency by default";
    EXPECT_EQ(values[9], "N");
    EXPECT_EQ(env[13], "C");
}

// An unknown currency is refused on leaving its edit, which keeps the focus
// and the whole text selected; a known one lets the user go on.
TEST(ReceivableJobTest, AnUnknownCurrencyKeepsTheFocus) {
    const TShellRun run = RunShell(NewInstallation(), Script(Json::parse(R"([
        {"create": true},
        {"show": true},
        {"text": "ed04", "value": "XXX"},
        {"focus": "chk06"},
        {"dump": "ed04"},
        {"text": "ed04", "value": "HKD"},
        {"focus": "chk06"},
        {"dump": "chk06"},
        {"click": "btnCancel"}
    ])")));
    EXPECT_TRUE(run.Of("error").empty()) << run.Text();
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    EXPECT_EQ(dialogs[0]["kind"], "mtError");
    EXPECT_NE(dialogs[0]["text"].get<std::string>().find("输入的编号不存在"), std::string::npos)
        << run.Text();
    const std::vector<Json> dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 2u) << run.Text();
    EXPECT_TRUE(dumps[0]["focused"].get<bool>()) << "ed04 keeps the focus";
    EXPECT_EQ(dumps[0]["text"], "XXX");
    EXPECT_TRUE(dumps[1]["focused"].get<bool>()) << "a known currency lets the focus go";
    bool asked = false;
    for (const Json& call : run.Of("host_call"))
        if (call["member"] == "CheckValue" && call["args"][0] == "CMSMF")
            asked = asked || call["args"][3]["items"][0] == "XXX";
    EXPECT_TRUE(asked) << "the currency master is asked for the typed code\n" << run.Text();
}

} // namespace
} // namespace e2e_test

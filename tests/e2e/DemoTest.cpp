// The demo end to end: the scripted session of data/demo/receivable.json
// fills every condition of the receivable form (the departments and the
// salespeople through the shell's pick window, an account date through its
// date picker), takes pictures of every page and submits the job; the
// shell's summary shows the job as the application server stored it. Then
// the pick windows one behaviour at a time, answered by modal steps.
#include "tests/e2e/E2eSupport.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

const std::string& SharedInstallation() {
    static const std::string install = NewInstallation();
    return install;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo script with its pictures moved into folder.
Json DemoScript(const std::string& folder) {
    const fs::path root = fs::path(KQXR_TEST_DATA).parent_path().parent_path().parent_path();
    Json script = Json::parse(ReadText((root / "data/demo/receivable.json").string()));
    auto move = [&](Json& steps, auto& self) -> void {
        for (Json& step : steps) {
            for (const char* key : {"snapshot", "snapshot_pages"})
                if (step.contains(key)) step[key] = folder + step[key].get<std::string>();
            if (step.contains("modal")) self(step["steps"], self);
        }
    };
    move(script["steps"], move);
    return script;
}

bool IsPng(const std::string& file) { return ReadText(file).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

TEST(DemoTest, TheScriptedSessionSubmitsTheJobWithEveryCondition) {
    const std::string pictures = fs::temp_directory_path() / ("kqxr-demo-" + std::to_string(::getpid()) + "/");
    fs::create_directories(pictures + "snapshots"); // as ./kqxr demo makes it
    TShellProcess shell(SharedInstallation(), DemoScript(pictures), {"--summary"});
    const TShellRun run = shell.Finish();
    const std::string summary = ReadText(shell.Folder() + "stdout");
    ASSERT_EQ(run.ExitCode, 0) << run.Text() << summary;
    EXPECT_TRUE(run.Of("error").empty()) << run.Text();

    // Two lookups and one date answered in the shell's windows.
    std::vector<std::string> modals;
    for (const Json& m : run.Of("modal")) modals.push_back(m["class"].get<std::string>() + " " + m["result"].get<std::string>());
    EXPECT_EQ(modals, (std::vector<std::string>{"TLookupPickForm mrOk", "TLookupPickForm mrOk", "TDatePickForm mrOk"}));

    // The user is told the job number, which is the form's result.
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    const std::vector<Json> results = run.Of("result");
    ASSERT_EQ(results.size(), 1u) << run.Text();
    EXPECT_EQ(results[0]["code"], 1);
    const std::string jobNo = results[0]["data"].get<std::string>();
    ASSERT_EQ(jobNo.size(), 8u) << run.Text();
    EXPECT_NE(dialogs[0]["text"].get<std::string>().find(jobNo), std::string::npos) << dialogs[0];

    // A picture of every page and of each pick window, each a PNG.
    std::vector<std::string> pages;
    for (const Json& s : run.Of("snapshot")) {
        EXPECT_TRUE(IsPng(s["file"].get<std::string>())) << s;
        if (s.contains("page")) pages.push_back(s["page"].get<std::string>());
    }
    EXPECT_EQ(run.Of("snapshot").size(), pages.size() + 2) << run.Text();
    EXPECT_EQ(pages, (std::vector<std::string>{"tsOption1", "tbs02", "tsOption2", "tsPeriodOption"}));

    // The summary: what the user saw, then the stored job, line by line in order.
    const std::vector<std::string> expected = {
        "作业已经送出，作业编号：" + jobNo,
        // The shell's own job runner has run it before the shell ended.
        "作业编号 " + jobNo + "  方法 Request  状态 DONE",
        "报表 ",
        "/server/Reports/" + jobNo + "0001.pdf",
        " 1 程序代码：KQXR52",
        "10 生成方式：0 作业队列",
        "13 报表输出：3",
        "14 报表格式：B",
        " 1 选择客户编号（sp01）：区间 C0001 ～ C0120",
        " 2 选择部门编号（sp02）：清单 D03 华北营业部 业务；D04 华东营业部 业务；D05 华南营业部 业务",
        " 3 选择业务员编号（sp03）：清单 S00",
        " 4 选择币种（ed04）：RMB",
        " 5 选择账款日期（sp05）：区间 20240101 ～ 20240331",
        " 6 包含预收款（chk06）：Y",
        " 7 包含已收款未核销部分（chk07）：Y",
        " 8 包含已核销完毕的单据（chk08）：N",
        " 9 客户不同自动分页 （chk09）：Y",
        "10 打印商品明细（chk10）：Y",
        "14 制表日期（edPrintDate）：",
    };
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = summary.find(line, at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" (in order) missing from\n" << summary;
        at = found + line.size();
    }
    // Both salespeople of the list belong to the department searched for.
    const std::size_t sales = summary.find("（sp03）：清单 ");
    ASSERT_NE(sales, std::string::npos);
    const std::string salesLine = summary.substr(sales, summary.find('\n', sales) - sales);
    EXPECT_EQ(salesLine.find("；"), salesLine.rfind("；")) << salesLine << ": two rows";
    std::size_t d03 = 0;
    for (std::size_t p = salesLine.find("D03"); p != std::string::npos; p = salesLine.find("D03", p + 1)) ++d03;
    EXPECT_EQ(d03, 2u) << salesLine;
    fs::remove_all(pictures);
}

// The demo's second script: the direct query over the departments picked,
// whose report lands in server/Reports with its totals per currency.
TEST(DemoTest, TheDirectQueryScriptWritesTheReport) {
    const fs::path root = fs::path(KQXR_TEST_DATA).parent_path().parent_path().parent_path();
    const Json script = Json::parse(ReadText((root / "data/demo/direct-query.json").string()));
    // The report opens with the user's viewer; here one that accepts anything.
    test_support::ScopedEnv opener("VKR_OPENER", "/bin/true");
    TShellProcess shell(SharedInstallation(), script, {"--summary"});
    const TShellRun run = shell.Finish();
    const std::string summary = ReadText(shell.Folder() + "stdout");
    ASSERT_EQ(run.ExitCode, 0) << run.Text() << summary;
    EXPECT_TRUE(run.Of("error").empty()) << run.Text();

    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    const std::string text = dialogs[0]["text"].get<std::string>();
    std::smatch file;
    ASSERT_TRUE(std::regex_search(text, file, std::regex("报表已生成：(\\S+)\\.pdf（客户 [1-9]\\d* 位，单据 [1-9]\\d* 笔；")))
        << text;
    EXPECT_EQ(file[1].str().rfind(SharedInstallation() + "server/Reports/KQXR52_", 0), 0u) << text;
    EXPECT_NE(summary.find(file[1].str()), std::string::npos) << summary;

    // The departments came through the pick window; the report has the
    // documents of several currencies and goods lines under them.
    // The report file, its spreadsheet and its page lie side by side.
    for (const char* extension : {".pdf", ".xlsx"})
        EXPECT_TRUE(fs::exists(file[1].str() + extension)) << extension;
    const std::string html = ReadText(file[1].str() + ".html");
    EXPECT_NE(html.find("<td>部门编号</td><td>D03, D04</td>"), std::string::npos) << html.substr(0, 2000);
    const std::regex total(R"re(<tr class="total"><th>合计</th><td>[A-Z]{3}</td><td class="num[^"]*">-?[\d,]+(\.\d+)?</td>)re");
    EXPECT_GE(std::distance(std::sregex_iterator(html.begin(), html.end(), total), std::sregex_iterator()), 2);
    EXPECT_NE(html.find("<tr class=\"goods\">"), std::string::npos);
}

// The pick windows through the form's lookups. Each case runs the steps
// inside the window the F2 on the field opens, then dumps the field.
struct TPickCase {
    const char* Name;
    const char* Field;      // where F2 is pressed
    const char* Window;     // the class of window expected
    const char* WindowSteps;
    const char* Result;     // the modal result
    const char* Dumped;     // what is dumped afterwards
};

Json PickScript(const TPickCase& c) {
    Json steps = Json::parse(R"([{"create": true}, {"show": true}, {"pick_windows": true}])");
    steps.push_back({{"modal", c.Window}, {"steps", Json::parse(c.WindowSteps)}});
    steps.push_back({{"focus", c.Field}});
    steps.push_back({{"key", "F2"}});
    steps.push_back({{"dump", c.Dumped}});
    steps.push_back({{"click", "btnCancel"}});
    return Script(steps);
}

Json LastDump(const TShellRun& run) {
    const std::vector<Json> dumps = run.Of("dump");
    return dumps.empty() ? Json() : dumps.back();
}

TEST(DemoTest, ThePickWindowShowsTheRecordsAndFiltersAsTheUserTypes) {
    const TPickCase c{"filter", "sp02.ListView", "TLookupPickForm",
                      R"([{"dump": "lvRecords"}, {"dump": "lblCount"},
                          {"text": "edtSearch", "value": "营业部"}, {"dump": "lvRecords"},
                          {"text": "edtSearch", "value": "d2"}, {"dump": "lvRecords"},
                          {"text": "edtSearch", "value": "没有这种部门"}, {"dump": "lvRecords"},
                          {"click": "btnCancel"}])",
                      "mrCancel", "sp02.ListView"};
    const TShellRun run = RunShell(SharedInstallation(), PickScript(c));
    EXPECT_EQ(run.ExitCode, 0) << run.Text();
    const std::vector<Json> dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 6u) << run.Text();
    // Every department, in code order, each with its columns.
    const Json& all = dumps[0]["items"];
    ASSERT_GE(all.size(), 12u) << dumps[0];
    EXPECT_EQ(all[0], Json::parse(R"(["D01", "业务一部", "业务"])"));
    // "共 N 笔", with the page when the rows take more than the list holds.
    std::smatch count;
    const std::string countText = dumps[1]["text"].get<std::string>();
    ASSERT_TRUE(std::regex_match(countText, count, std::regex("共 ([0-9]+) 笔(，第 1/([0-9]+) 页)?"))) << countText;
    const std::size_t found = std::stoul(count[1].str());
    EXPECT_GE(found, all.size());
    EXPECT_EQ(count[2].matched, found > all.size()) << countText;
    // Any column that contains the text, letters without regard to case.
    for (const Json& row : dumps[2]["items"])
        EXPECT_NE(row[1].get<std::string>().find("营业部"), std::string::npos) << row;
    EXPECT_GE(dumps[2]["items"].size(), 5u);
    EXPECT_LT(dumps[2]["items"].size(), found);
    for (const Json& row : dumps[3]["items"]) EXPECT_EQ(row[0].get<std::string>().rfind("D2", 0), 0u) << row;
    EXPECT_FALSE(dumps[3]["items"].empty());
    EXPECT_TRUE(dumps[4]["items"].empty()) << dumps[4];
    // Cancel: the lookup answers nothing and the panel's list stays empty.
    EXPECT_EQ(run.Of("modal").at(0)["result"], "mrCancel");
    EXPECT_TRUE(dumps[5]["items"].empty()) << dumps[5];
    bool emptyAnswer = false;
    for (const Json& call : run.Of("host_call"))
        if (call["member"] == "F2GetData") emptyAnswer = call["result"] == Json::parse(R"({"empty":true})");
    EXPECT_TRUE(emptyAnswer) << run.Text();
}

TEST(DemoTest, PickWindowChoicesReachTheFields) {
    const TPickCase cases[] = {
        // Several rows of a multi-selection lookup (Ctrl+clicks).
        {"multi", "sp03.ListView", "TLookupPickForm",
         R"([{"select": "lvRecords", "index": 0}, {"select_more": "lvRecords", "index": 2},
             {"select_more": "lvRecords", "index": 4}, {"click": "btnOK"}])",
         "mrOk", "sp03.ListView"},
        // Every row shown.
        {"select all", "sp02.ListView", "TLookupPickForm",
         R"([{"text": "edtSearch", "value": "营业部"}, {"click": "btnSelectAll"}, {"click": "btnOK"}])",
         "mrOk", "sp02.ListView"},
        // One record: the currency, found by its name.
        {"single", "ed04", "TLookupPickForm",
         R"([{"text": "edtSearch", "value": "港币"}, {"key": "Enter"}])", "mrOk", "ed04"},
        // Escape is Cancel: the field keeps its text.
        {"escape", "ed04", "TLookupPickForm",
         R"([{"text": "edtSearch", "value": "美元"}, {"key": "Escape"}])", "mrCancel", "ed04"},
        // The date picker: a date typed, the next month, then OK.
        {"date", "sp05.BeginEdit", "TDatePickForm",
         R"([{"text": "edtDate", "value": "2024/01/15"}, {"dump": "lblMonth"}, {"click": "btnNextMonth"},
             {"dump": "edtDate"}, {"click": "btnOK"}])",
         "mrOk", "sp05.BeginEdit"},
        // A date typed into the picker; Cancel leaves the field alone.
        {"date cancelled", "sp05.BeginEdit", "TDatePickForm",
         R"([{"text": "edtDate", "value": "2030/12/31"}, {"click": "btnCancel"}])", "mrCancel",
         "sp05.BeginEdit"},
    };
    for (const TPickCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Json script = PickScript(c);
        if (std::string(c.Field) == "sp05.BeginEdit") // a start date for the picker
            script["steps"].insert(script["steps"].begin() + 3,
                                   Json{{"text", "sp05.BeginEdit"}, {"value", "20240115"}});
        const TShellRun run = RunShell(SharedInstallation(), script);
        EXPECT_EQ(run.ExitCode, 0) << run.Text();
        ASSERT_FALSE(run.Of("modal").empty()) << run.Text();
        EXPECT_EQ(run.Of("modal")[0]["class"], c.Window);
        EXPECT_EQ(run.Of("modal")[0]["result"], c.Result);
        const Json field = LastDump(run);
        const std::string name = c.Name;
        if (name == "multi") {
            ASSERT_EQ(field["items"].size(), 3u) << field;
            for (const Json& row : field["items"]) EXPECT_EQ(row[0].get<std::string>().rfind("S", 0), 0u);
        } else if (name == "select all") {
            EXPECT_GE(field["items"].size(), 5u) << field;
            for (const Json& row : field["items"])
                EXPECT_NE(row[1].get<std::string>().find("营业部"), std::string::npos) << row;
        } else if (name == "single") {
            EXPECT_EQ(field["text"], "HKD");
        } else if (name == "escape") {
            EXPECT_EQ(field["text"], "RMB") << "the default currency stays";
        } else if (name == "date") {
            const std::vector<Json> dumps = run.Of("dump");
            ASSERT_EQ(dumps.size(), 3u) << run.Text();
            EXPECT_EQ(dumps[0]["text"], "2024年01月");
            EXPECT_EQ(dumps[1]["text"], "2024/02/15");
            EXPECT_EQ(field["text"], "2024/02/15");
        } else {
            EXPECT_EQ(field["text"], "2024/01/15");
        }
    }
}

} // namespace
} // namespace e2e_test

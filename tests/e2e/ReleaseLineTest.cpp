// Both release lines end to end: the same kqxr-shell scripts run against an
// installation of the current line and one of the earlier line, and each
// row of the table says what each line shows or stores: the notice's
// controls and environment item 12, the hourly cycle, the web button and
// the withheld direct query, the date range, and the messages while
// Cancel is the active control.
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include "tests/support/SqliteQuery.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace e2e_test {
namespace {

void ExecSql(const std::string& database, const char* sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + database);
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string why = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(std::string(sql) + ": " + why);
}

// One installation per line for the whole program. The sample program's
// master entry withholds the direct query, so that the current line has a
// reason to withhold it.
const std::string& Installation(const std::string& line) {
    static std::map<std::string, std::string> installs;
    auto found = installs.find(line);
    if (found != installs.end()) return found->second;
    const std::string install = NewInstallation(line);
    ExecSql(install + "data/company.sqlite", "UPDATE ADMMB SET MB009 = 'Y' WHERE MB001 = 'KQXR52'");
    return installs.emplace(line, install).first->second;
}

// The server makes its JOBS table with the first job.
bool HasJobs(const std::string& install) {
    return !test_support::QueryRows(install + "data/company.sqlite",
                                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'JOBS'")
                .empty();
}

// The earlier line's module is built unless KQXR_EARLIER_LINE is off.
bool EarlierLineBuilt() { return std::filesystem::exists(KQXR_BUILD_DIR "/earlier/KQXR52C.so"); }

long long LastJobId(const std::string& install) {
    if (!HasJobs(install)) return 0;
    const auto rows = test_support::QueryRows(install + "data/company.sqlite",
                                              "SELECT IFNULL(MAX(ID), 0) FROM JOBS");
    return std::stoll(rows.at(0).at(0));
}

// What a run showed and stored, in the shape the table's expectations use:
// "shown" the dumped controls by name, "dialogs" the message texts,
// "modals" the classes of the other modal forms, "errors" the number of
// steps that could not run (a control that is not there to click),
// "item12" environment item 12 of the job the run stored.
Json Observed(const TShellRun& run, const std::string& install, long long jobsBefore) {
    Json seen{{"shown", Json::object()}, {"dialogs", Json::array()}, {"modals", Json::array()},
              {"errors", run.Of("error").size()}};
    for (const Json& dump : run.Of("dump")) seen["shown"][dump["name"].get<std::string>()] = dump;
    for (const Json& dialog : run.Of("dialog")) seen["dialogs"].push_back(dialog["text"]);
    for (const Json& modal : run.Of("modal")) seen["modals"].push_back(modal["class"]);
    if (!HasJobs(install)) return seen;
    const auto jobs = test_support::QueryRows(install + "data/company.sqlite",
                                              "SELECT RECORD FROM JOBS WHERE ID > ?1 ORDER BY ID",
                                              {std::to_string(jobsBefore)});
    if (!jobs.empty()) seen["item12"] = Json::parse(jobs.back().at(0))["items"][0]["items"][11];
    return seen;
}

// Every member of Expected is in Observed with that value (objects compared
// member by member, anything else as a whole).
void ExpectIncluded(const Json& expected, const Json& observed, const std::string& path = "") {
    if (!expected.is_object() || !observed.is_object()) {
        EXPECT_EQ(observed, expected) << "at " << path;
        return;
    }
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (!observed.contains(it.key())) {
            ADD_FAILURE() << "nothing at " << path << "/" << it.key();
            continue;
        }
        ExpectIncluded(it.value(), observed[it.key()], path + "/" + it.key());
    }
}

struct TDifference {
    std::string Name;
    std::string Steps;   // after create and show
    std::string Current; // what the current line shows or stores
    std::string Earlier; // and the earlier line
};

// The job-notice rows: the two check boxes as given, then OK.
std::string NoticeSteps(bool alarm, bool pager) {
    return Json::array({{{"page", "tsOption2"}},
                        {{"check", "chkAlarm"}, {"value", alarm}},
                        {{"check", "chkVkPager"}, {"value", pager}},
                        {{"answer_dialog", "OK"}},
                        {{"click", "btnOk"}}})
        .dump();
}

const std::vector<TDifference> kDifferences = {
    {"NoticeControls",
     R"([{"page": "tsOption2"}, {"dump": "chkNotify"}, {"dump": "btnNotify"}, {"dump": "grpAlarm"},
         {"dump": "chkAlarm"}, {"dump": "chkVkPager"}, {"click": "btnCancel"}])",
     R"({"shown": {"chkNotify": {"visible": true}, "btnNotify": {"visible": true},
                   "grpAlarm": {"visible": false}, "chkAlarm": {"visible": false},
                   "chkVkPager": {"visible": false}}})",
     R"({"shown": {"chkNotify": {"visible": false}, "btnNotify": {"visible": false},
                   "grpAlarm": {"visible": true, "text": "通知方式"},
                   "chkAlarm": {"visible": true, "text": "显示讯息"},
                   "chkVkPager": {"visible": true, "text": "B.B.CALL"}}, "errors": 0})"},
    // The current line has no boxes to check: item 12 stays the empty
    // recipient text, and a box that should be checked cannot be clicked.
    {"NoticeNeither", NoticeSteps(false, false), R"({"item12": {"wide": ""}, "errors": 0})",
     R"({"item12": 1, "errors": 0})"},
    {"NoticeMessage", NoticeSteps(true, false), R"({"item12": {"wide": ""}, "errors": 1})",
     R"({"item12": 2, "errors": 0})"},
    {"NoticePager", NoticeSteps(false, true), R"({"item12": {"wide": ""}, "errors": 1})",
     R"({"item12": 3, "errors": 0})"},
    {"NoticeBoth", NoticeSteps(true, true), R"({"item12": {"wide": ""}, "errors": 2})",
     R"({"item12": 4, "errors": 0})"},
    // The recipients: the current line's default XML and dialog; the earlier
    // line has neither the check box nor the dialog.
    {"NoticeRecipients",
     R"([{"page": "tsOption2"}, {"check": "chkNotify", "value": true}, {"click": "btnNotify"},
         {"answer_dialog": "OK"}, {"click": "btnOk"}])",
     R"({"item12": {"wide": "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"ADMIN\" Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>"},
         "modals": ["TfrmNotify"], "errors": 0})",
     R"({"item12": 1, "modals": [], "errors": 2})"},
    {"HourlyCycle",
     R"([{"click": "btnPeriod"}, {"page": "tsPeriodOption"}, {"dump": "rbEveryHour"},
         {"click": "rbEveryHour"}, {"dump": "pnEveryHour"}, {"dump": "rdoEveryday"}, {"click": "btnCancel"}])",
     R"({"shown": {"rbEveryHour": {"visible": true}, "pnEveryHour": {"visible": true},
                   "rdoEveryday": {"visible": true, "checked": false}}, "errors": 0})",
     R"({"shown": {"rbEveryHour": {"visible": false}, "pnEveryHour": {"visible": false},
                   "rdoEveryday": {"visible": true, "checked": true}}, "errors": 1})"},
    {"WebButtonAndDirectQuery",
     R"([{"dump": "btnWebDesign"}, {"dump": "btnQuery"}, {"dump": "btnDesign"}, {"click": "btnCancel"}])",
     R"({"shown": {"btnWebDesign": {"visible": true}, "btnQuery": {"visible": true, "enabled": false},
                   "btnDesign": {"enabled": true}}})",
     R"({"shown": {"btnWebDesign": {"visible": false}, "btnQuery": {"visible": true, "enabled": true},
                   "btnDesign": {"enabled": true}}})"},
    {"DateOf1700",
     R"([{"text": "sp05.BeginEdit", "value": "17000101"}, {"focus": "ed04"}, {"dump": "sp05.BeginEdit"},
         {"click": "btnCancel"}])",
     R"({"dialogs": ["日期不正确！"], "shown": {"sp05.BeginEdit": {"focused": true}}})",
     R"({"dialogs": [], "shown": {"sp05.BeginEdit": {"focused": false, "text": "1700/01/01"}}})"},
    // A wrong date left for the Cancel button.
    {"MessageWhileCancelIsActive",
     R"([{"text": "sp05.BeginEdit", "value": "20241399"}, {"focus": "btnCancel"}, {"dump": "sp05.BeginEdit"},
         {"dump": "btnCancel"}])",
     R"({"dialogs": [], "shown": {"btnCancel": {"focused": true}, "sp05.BeginEdit": {"focused": false}}})",
     R"({"dialogs": ["日期不正确！"], "shown": {"btnCancel": {"focused": false},
                                              "sp05.BeginEdit": {"focused": true}}})"},
};

void PrintTo(const TDifference& row, std::ostream* out) { *out << row.Name; }

class ReleaseLineTest : public ::testing::TestWithParam<TDifference> {
protected:
    void SetUp() override {
        if (!EarlierLineBuilt()) GTEST_SKIP() << "built without the earlier line (KQXR_EARLIER_LINE=OFF)";
    }
};

TEST_P(ReleaseLineTest, EachLineShowsOrStoresItsOwn) {
    const TDifference& row = GetParam();
    Json steps = Json::parse(R"([{"create": true}, {"show": true}])");
    for (const Json& step : Json::parse(row.Steps)) steps.push_back(step);
    for (const auto& [line, expected] : {std::pair{"current", row.Current}, std::pair{"earlier", row.Earlier}}) {
        SCOPED_TRACE(line);
        const std::string& install = Installation(line);
        const long long jobsBefore = LastJobId(install);
        const TShellRun run = RunShell(install, Script(steps));
        ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
        ASSERT_EQ(run.Of("create")[0]["result"], 0) << run.Text();
        const Json seen = Observed(run, install, jobsBefore);
        SCOPED_TRACE(seen.dump());
        ExpectIncluded(Json::parse(expected), seen);
    }
}

// The earlier line has no portal: its installation leaves out the relay
// library the portal's users are fetched through.
TEST(ReleaseLineInstallation, OnlyTheCurrentLineGetsThePortalRelay) {
    if (!EarlierLineBuilt()) GTEST_SKIP() << "built without the earlier line (KQXR_EARLIER_LINE=OFF)";
    EXPECT_TRUE(std::filesystem::exists(Installation("current") + "client/bin/NetRelay.so"));
    EXPECT_FALSE(std::filesystem::exists(Installation("earlier") + "client/bin/NetRelay.so"));
    EXPECT_TRUE(std::filesystem::exists(Installation("earlier") + "client/bin/Vklanguage.so"));
    EXPECT_TRUE(std::filesystem::exists(Installation("earlier") + "client/bin/VkDownLoad.so"));
}

INSTANTIATE_TEST_SUITE_P(Differences, ReleaseLineTest, ::testing::ValuesIn(kDifferences),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace e2e_test

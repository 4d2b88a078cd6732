// The direct query end to end: the shell fills the receivable form of a
// fresh installation and presses "直接查询"; the report's server library
// reads the sample company's receivable documents and writes the report
// into server/Reports. Its totals, counts and documents must be what the
// test computes from the same tables.
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"
#include "tests/support/SqliteQuery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace e2e_test {
namespace {

using test_support::QueryRows;

const std::string& Installation() {
    static const std::string install = NewInstallation();
    return install;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An amount as the report prints it: thousands separators, the currency's
// decimals, a minus sign, no "-0".
std::string Amount(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value < 0 ? -value : value);
    const std::string digits = buffer;
    const std::size_t whole = std::min(digits.find('.'), digits.size());
    std::string out;
    for (std::size_t i = 0; i < whole; ++i) {
        if (i && (whole - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += digits.substr(whole);
    return (value < 0 && out.find_first_not_of("0.,") != std::string::npos ? "-" : "") + out;
}

struct TReportFigures {
    std::map<std::string, std::string> Totals; // currency -> amount
    std::string Customers, Documents;
    std::set<std::string> Numbers; // the documents listed
};

TReportFigures FiguresOfHtml(const std::string& html) {
    TReportFigures f;
    const std::regex total(R"re(<tr class="total"><th>合计</th><td>([^<]*)</td><td class="num[^"]*">([^<]*)</td>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), total); it != std::sregex_iterator(); ++it)
        f.Totals[(*it)[1]] = (*it)[2];
    const std::regex count(R"(<p class="count">客户数：(\d+)；单据数：(\d+)</p>)");
    std::smatch m;
    if (std::regex_search(html, m, count)) {
        f.Customers = m[1];
        f.Documents = m[2];
    }
    // A document row: date, kind, then the number.
    const std::regex number(R"re(<tr class="doc"><td>\d{4}/\d{2}/\d{2}</td><td>[^<]*</td><td>([^<]*)</td>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), number); it != std::sregex_iterator(); ++it)
        f.Numbers.insert((*it)[1]);
    return f;
}

// The open amount of each document the report should list: receivables
// positive, advance receipts and receipts negative; a document whose open
// amount rounds to zero only with the settled flag (and then as zero).
const char* const kSelected =
    "SELECT A.TA002, A.TA004, A.TA007, F.MF005, "
    "       CASE WHEN A.TA001 = '1' THEN A.TA008 - A.TA009 ELSE A.TA009 - A.TA008 END "
    "FROM ACRTA A JOIN CMSMF F ON F.MF001 = A.TA007 "
    "WHERE A.TA004 BETWEEN ?1 AND ?2 "
    "  AND (?3 = '' OR A.TA007 = ?3) "
    "  AND (?4 = '' OR A.TA005 = ?4 OR A.TA005 = ?5) "
    "  AND A.TA003 BETWEEN ?6 AND ?7 "
    "  AND (A.TA001 = '1' OR (A.TA001 = '2' AND ?8 = 'Y') OR (A.TA001 = '3' AND ?9 = 'Y')) "
    "  AND (?10 = 'Y' OR ROUND(A.TA008 - A.TA009, F.MF005) <> 0)";

TReportFigures FiguresOfDatabase(const std::string& db, const std::vector<std::string>& params) {
    TReportFigures f;
    std::map<std::string, std::pair<double, int>> totals;
    std::set<std::string> customers;
    for (const auto& row : QueryRows(db, kSelected, params)) {
        f.Numbers.insert(row[0]);
        customers.insert(row[1]);
        auto& [sum, decimals] = totals[row[2]];
        decimals = std::stoi(row[3]);
        sum += std::stod(row[4]);
    }
    for (const auto& [currency, total] : totals) f.Totals[currency] = Amount(total.first, total.second);
    f.Customers = std::to_string(customers.size());
    f.Documents = std::to_string(f.Numbers.size());
    return f;
}

struct TQueryCase {
    const char* Name;
    const char* Steps; // filling the form, before "直接查询"
    // kSelected's parameters: customers from, to; currency; departments
    // (two, or none); dates from, to; the three include flags.
    std::vector<std::string> Params;
    std::size_t Currencies; // at least this many totals
};

void PrintTo(const TQueryCase& c, std::ostream* os) { *os << c.Name; }

class DirectQueryTest : public ::testing::TestWithParam<TQueryCase> {};

TEST_P(DirectQueryTest, TheReportsTotalsAreThoseOfTheDocumentsSelected) {
    const TQueryCase& c = GetParam();
    Json steps = Json::parse(R"([{"create": true}, {"show": true}])");
    for (const Json& s : Json::parse(c.Steps)) steps.push_back(s);
    for (const Json& s : Json::parse(R"([{"answer_dialog": "OK"}, {"click": "btnQuery"},
                                         {"click": "btnCancel"}])"))
        steps.push_back(s);
    const std::string reports = Installation() + "server/Reports/";
    // The user's viewer: a program that notes what it was asked to open.
    const std::string viewer = Installation() + "viewer.sh", opened = Installation() + "opened.txt";
    {
        std::ofstream out(viewer);
        out << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << opened << "'\n";
    }
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    std::filesystem::remove(opened);
    test_support::ScopedEnv opener("VKR_OPENER", viewer);
    const TShellRun run = RunShell(Installation(), Script(steps));
    ASSERT_EQ(run.ExitCode, 0) << run.Text();
    ASSERT_TRUE(run.Of("error").empty()) << run.Text();

    // The user is told which file the report went to.
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    EXPECT_EQ(dialogs[0]["kind"], "mtInformation");
    const std::string text = dialogs[0]["text"].get<std::string>();
    std::smatch file;
    ASSERT_TRUE(std::regex_search(text, file, std::regex("报表已生成：(\\S+)\\.pdf（"))) << text;
    ASSERT_EQ(file[1].str().rfind(reports, 0), 0u) << text;
    EXPECT_EQ(ReadText(opened), file[1].str() + ".pdf\n") << "the report opened for the user";
    const std::string html = ReadText(file[1].str() + ".html");
    ASSERT_FALSE(html.empty()) << file[1];
    EXPECT_EQ(html.find("没有应收单据"), std::string::npos);

    const TReportFigures expected = FiguresOfDatabase(Installation() + "data/company.sqlite", c.Params);
    const TReportFigures got = FiguresOfHtml(html);
    ASSERT_GE(expected.Totals.size(), c.Currencies) << "the case selects too little";
    EXPECT_EQ(got.Totals, expected.Totals);
    EXPECT_EQ(got.Customers, expected.Customers);
    EXPECT_EQ(got.Documents, expected.Documents);
    EXPECT_EQ(got.Numbers, expected.Numbers);
    EXPECT_NE(text.find("（客户 " + expected.Customers + " 位，单据 " + expected.Documents + " 笔；"),
              std::string::npos)
        << text;
}

INSTANTIATE_TEST_SUITE_P(
    ConditionSets, DirectQueryTest,
    ::testing::Values(
        // A customer range in one currency, over a year that holds a leap
        // day, every include flag on: advance receipts, receipts and
        // settled documents count too.
        TQueryCase{"CustomerRangeOneCurrency",
                   R"([{"text": "sp01.BeginEdit", "value": "C0050"},
                       {"text": "sp01.EndEdit", "value": "C0150"},
                       {"text": "ed04", "value": "RMB"},
                       {"text": "sp05.BeginEdit", "value": "20230301"},
                       {"text": "sp05.EndEdit", "value": "20240229"},
                       {"check": "chk06", "value": true},
                       {"check": "chk07", "value": true},
                       {"check": "chk08", "value": true}])",
                   {"C0050", "C0150", "RMB", "", "", "20230301", "20240229", "Y", "Y", "Y"}, 1},
        // A department list (a sales department and a regional office)
        // with the include flags off: only receivables still open, in
        // every currency (the company currency the form starts with
        // removed), over both years.
        TQueryCase{"DepartmentListFlagsOff",
                   R"([{"answer_lookup": [["D04", "华东营业部", "业务"], ["D301", "北京营业所", "业务"]]},
                       {"focus": "sp02.ListView"},
                       {"key": "F2"},
                       {"text": "ed04", "value": ""},
                       {"key": "Delete"},
                       {"check": "chk06", "value": false},
                       {"check": "chk07", "value": false},
                       {"check": "chk08", "value": false}])",
                   {"C0000", "C9999", "", "D04", "D301", "00000000", "99999999", "N", "N", "N"}, 2}),
    [](const ::testing::TestParamInfo<TQueryCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace e2e_test

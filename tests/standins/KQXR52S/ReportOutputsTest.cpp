// The report over the sample company, for a table of condition sets,
// checked against the company's tables through each output: the PDF's
// pages as pdftotext reads them (page numbers, headings on every page, no
// document split across pages, a page per customer when asked), the XLSX
// read back (typed numbers and dates, goods lines on their own sheet) and
// the HTML page.
#include "tests/standins/KQXR52S/ReportFixture.h"
#include "tests/standins/KQXR52S/ReportOutputs.h"

#include "platform/rtl/Unicode.h"
#include "standins/shell/CompanySampleData.h"
#include "tests/support/SqliteQuery.h"

#include <cmath>
#include <set>

using namespace kqxr52s_test;

namespace {

using test_support::QueryRows;

// An amount as an accountant reads it: thousands separators, the
// currency's decimals, a minus sign, no "-0.00".
std::string Shown(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string digits = buffer, out;
    const std::size_t point = digits.find('.');
    const std::size_t whole = point == std::string::npos ? digits.size() : point;
    for (std::size_t i = 0; i < whole; ++i) {
        if (i && (whole - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += digits.substr(whole);
    const bool zero = out.find_first_not_of("0.,") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + out;
}

// What the report should list, from the tables: document, customer,
// currency, decimals, signed open amount, goods lines.
const char* const kSelected =
    "SELECT A.TA002, A.TA004, A.TA007, F.MF005, "
    "  CASE WHEN ROUND(A.TA008 - A.TA009, F.MF005) = 0 THEN 0 "
    "       WHEN A.TA001 = '1' THEN A.TA008 - A.TA009 ELSE A.TA009 - A.TA008 END, "
    "  (SELECT COUNT(*) FROM ACRTB B WHERE B.TB001 = A.TA002 AND A.TA001 = '1') "
    "FROM ACRTA A JOIN CMSMF F ON F.MF001 = A.TA007 "
    "WHERE A.TA004 BETWEEN ?1 AND ?2 AND (?3 = '' OR A.TA007 = ?3) "
    "  AND A.TA003 BETWEEN ?4 AND ?5 "
    "  AND (A.TA001 = '1' OR (A.TA001 = '2' AND ?6 = 'Y') OR (A.TA001 = '3' AND ?7 = 'Y')) "
    "  AND (?8 = 'Y' OR ROUND(A.TA008 - A.TA009, F.MF005) <> 0) "
    "ORDER BY A.TA004, A.TA003, A.TA002";

struct TExpected {
    std::vector<std::string> Numbers;
    std::map<std::string, std::string> OpenOf;      // number -> shown open amount
    std::map<std::string, double> OpenValue;        // number -> open amount
    std::map<std::string, std::string> Totals;      // currency -> shown total
    std::set<std::string> Customers;
    int GoodsLines = 0;
};

TExpected FromTables(const std::string& db, const std::vector<std::string>& params) {
    TExpected e;
    std::map<std::string, std::pair<double, int>> totals;
    for (const auto& row : QueryRows(db, kSelected, params)) {
        const int decimals = std::stoi(row[3]);
        const double open = std::stod(row[4]);
        e.Numbers.push_back(row[0]);
        e.OpenOf[row[0]] = Shown(open, decimals);
        e.OpenValue[row[0]] = open;
        e.Customers.insert(row[1]);
        totals[row[2]].first += open;
        totals[row[2]].second = decimals;
        e.GoodsLines += std::stoi(row[5]);
    }
    for (const auto& [currency, total] : totals)
        e.Totals[currency] = Shown(total.first, total.second);
    return e;
}

struct TOutputCase {
    const char* Name;
    std::string CustomerFrom, CustomerTo, Currency, DateFrom, DateTo;
    bool Advance, Receipts, Settled, PagePerCustomer, Goods;
};

class ReportOutputsTest : public testing::TestWithParam<TOutputCase> {
protected:
    static void SetUpTestSuite() {
        Install = new TReportInstallation(false);
        std::filesystem::remove(Install->Database());
        kqxr::CreateCompanyDatabase(Install->Database());
    }
    static void TearDownTestSuite() {
        delete Install;
        Install = nullptr;
    }
    static TReportInstallation* Install;
    TServerLibrary Library;
};
TReportInstallation* ReportOutputsTest::Install = nullptr;

TEST_P(ReportOutputsTest, EachOutputHoldsTheDocumentsOfTheTables) {
    const TOutputCase& c = GetParam();
    Variant values = DefaultValues();
    values[1] = Range(c.CustomerFrom, c.CustomerTo);
    values[4] = c.Currency;
    values[5] = Range(c.DateFrom, c.DateTo);
    values[6] = c.Advance ? "Y" : "N";
    values[7] = c.Receipts ? "Y" : "N";
    values[8] = c.Settled ? "Y" : "N";
    values[9] = c.PagePerCustomer ? "Y" : "N";
    values[10] = c.Goods ? "Y" : "N";
    const std::string key = std::string("K") + c.Name;
    auto controller = Library.NewController();
    controller->ExecuteRequest(Request(values, "J1", key));
    const std::string stem = Install->Reports() + key;

    const TExpected expected =
        FromTables(Install->Database(), {c.CustomerFrom, c.CustomerTo, c.Currency, c.DateFrom,
                                         c.DateTo, c.Advance ? "Y" : "N", c.Receipts ? "Y" : "N",
                                         c.Settled ? "Y" : "N"});
    ASSERT_GT(expected.Numbers.size(), 40u) << "the case selects too little to fill pages";

    // HTML: the documents in order, each with its open amount; the totals.
    const std::string html = ReadText(stem + ".html");
    EXPECT_EQ(AllOf(html, R"re(<tr class="doc"><td>[^<]*</td><td>[^<]*</td><td>([^<]*)</td>)re"),
              expected.Numbers);
    for (const auto& [currency, total] : expected.Totals)
        EXPECT_NE(html.find("<tr class=\"total\"><th>合计</th><td>" + currency +
                            "</td><td class=\"num" + (total[0] == '-' ? " neg" : "") + "\">" +
                            total + "</td>"),
                  std::string::npos)
            << currency << " " << total;
    EXPECT_EQ(AllOf(html, "(<table class=\"goods\">)").size() > 0, c.Goods);

    // PDF: every page numbered and headed; every document on exactly one
    // page, its row whole (number and open amount on one line).
    const std::vector<std::string> pages = PdfPages(stem + ".pdf");
    ASSERT_GT(pages.size(), 1u);
    std::map<std::string, int> pageOf;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string& page = pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_TRUE(HasPageNumber(page, static_cast<int>(p + 1), static_cast<int>(pages.size())));
        EXPECT_NE(page.find("示范实业股份有限公司"), std::string::npos);
        std::istringstream lines(page);
        bool headings = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("账款日期") != std::string::npos && line.find("未收余额") != std::string::npos)
                headings = true;
            std::smatch m;
            static const std::regex number(R"re(\b((AR|PR|RC)[0-9]{10})\b)re");
            if (!std::regex_search(line, m, number)) continue;
            EXPECT_TRUE(headings) << "a document above the column headings: " << line;
            const std::string n = m[1];
            EXPECT_EQ(pageOf.count(n), 0u) << n << " printed twice";
            pageOf[n] = static_cast<int>(p);
            const auto open = expected.OpenOf.find(n);
            ASSERT_NE(open, expected.OpenOf.end()) << "not selected: " << n;
            EXPECT_NE(line.find(open->second), std::string::npos) << line;
        }
    }
    EXPECT_EQ(pageOf.size(), expected.Numbers.size());
    EXPECT_NE(pages.back().find("合计"), std::string::npos);
    if (c.PagePerCustomer) {
        // Each customer's first page holds no other customer's heading.
        for (const std::string& page : pages)
            EXPECT_LE(AllOf(page, R"re(客户：(C[0-9]{4}) )re").size(), 1u);
    }

    // XLSX: one row per document with typed numbers and a real date; the
    // goods lines on the second sheet.
    const TSheet documents = XlsxSheet(stem + ".xlsx", 1);
    const std::vector<std::string> formats = XlsxStyleFormats(stem + ".xlsx");
    EXPECT_EQ(documents.at(1).at("E").Text, "单据编号");
    std::vector<std::string> numbers;
    for (const auto& [row, cells] : documents) {
        if (row == 1) continue;
        const std::string n = cells.at("E").Text;
        numbers.push_back(n);
        const TSheetCell& open = cells.at("K");
        ASSERT_TRUE(open.Number) << n;
        EXPECT_NEAR(std::stod(open.Text), expected.OpenValue.at(n), 0.005) << n;
        EXPECT_EQ(formats.at(static_cast<std::size_t>(open.Style)).find("#,##0"), 0u);
        const TSheetCell& date = cells.at("C");
        ASSERT_TRUE(date.Number) << n;
        EXPECT_EQ(formats.at(static_cast<std::size_t>(date.Style)), "yyyy/mm/dd");
    }
    EXPECT_EQ(numbers, expected.Numbers);
    const TSheet goods = XlsxSheet(stem + ".xlsx", 2);
    EXPECT_EQ(static_cast<int>(goods.size()) - 1, c.Goods ? expected.GoodsLines : 0);
}

INSTANTIATE_TEST_SUITE_P(
    SampleCompany, ReportOutputsTest,
    testing::Values(
        TOutputCase{"CustomerRangeEveryKind", "C0050", "C0090", "RMB", "20230301", "20240229",
                    true, true, true, false, false},
        TOutputCase{"GoodsDetails", "C0010", "C0030", "", "20230101", "20241231", false, false,
                    false, false, true},
        TOutputCase{"PagePerCustomer", "C0100", "C0120", "", "20230101", "20241231", true, false,
                    false, true, false},
        // Thousands of documents: the outputs are written on a second thread.
        TOutputCase{"ManyDocumentsWithGoods", "C0001", "C0300", "", "20230101", "20241231", true,
                    true, true, false, true}),
    [](const testing::TestParamInfo<TOutputCase>& info) { return std::string(info.param.Name); });

} // namespace

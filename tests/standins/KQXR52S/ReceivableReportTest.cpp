// The receivable report's server library, loaded as the condition form
// loads it: the export, the documents each set of conditions selects, the
// layout options, the report without document table, and the refusals.
#include "tests/standins/KQXR52S/ReportFixture.h"
#include "tests/standins/KQXR52S/ReportOutputs.h"

#include "platform/rtl/Clock.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"
#include "tests/support/TestClock.h"

#include <functional>
#include <regex>
#include <set>

using namespace kqxr52s_test;

namespace {

struct TRun {
    std::string Message;
    std::string Html;
    std::string Stem; // the report files less their extension
};

class ReceivableReportTest : public testing::Test {
protected:
    TRun Execute(const Variant& values, const std::string& job = "J1",
                 const std::string& key = "J10000010001") {
        auto controller = Library.NewController();
        controller->ExecuteRequest(Request(values, job, key));
        vcl::WideString msg;
        controller->GetLastMessage(msg);
        TRun run{vcl::WideToUtf8(msg), "", ""};
        const std::string prefix = "报表已生成：";
        if (run.Message.rfind(prefix, 0) == 0) {
            const std::string rest = run.Message.substr(prefix.size());
            const std::string file = rest.substr(0, rest.find("（"));
            run.Stem = file.substr(0, file.rfind('.'));
            run.Html = ReadText(run.Stem + ".html");
        }
        return run;
    }
    // The document numbers the report lists, in order.
    static std::vector<std::string> Documents(const std::string& html) {
        std::vector<std::string> numbers;
        static const std::regex number("<td>((AR|AD|RC)[0-9]{3})</td>");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), number);
             it != std::sregex_iterator(); ++it)
            numbers.push_back((*it)[1]);
        return numbers;
    }
    static std::string Failure(const std::function<void()>& run) {
        try {
            run();
        } catch (const vcl::Exception& e) {
            return e.Message();
        }
        return "no failure";
    }

    // Must outlive every controller made from it, as their code lies in the loaded library.
    TServerLibrary Library;
};

TEST_F(ReceivableReportTest, EachConditionSetSelectsItsDocuments) {
    TReportInstallation install;
    struct TCase {
        const char* Name;
        // The 1-based number of the condition to replace; 0 leaves the defaults as they are.
        int Item;
        Variant Value;
        std::vector<std::string> Expected;
    };
    // Rows come out by customer, not by date: AR004 is the oldest document but belongs to C0003
    // and so stands last. The defaults leave out AR002 (1000 of 1000 written off), AD001 and RC001
    // (their boxes are unchecked) and AR004 (dated 20231231, before the range starts).
    const std::vector<TCase> cases = {
        {"defaults: open receivables of 2024", 0, Variant(), {"AR001", "AR003"}},
        {"advance receipts", 6, "Y", {"AR001", "AD001", "AR003"}},
        {"receipts not written off", 7, "Y", {"AR001", "RC001", "AR003"}},
        {"fully written-off documents", 8, "Y", {"AR001", "AR002", "AR003"}},
        {"a customer list", 1, List({"C0002"}), {"AR003"}},
        {"a customer range", 1, Range("C0001", "C0001"), {"AR001"}},
        {"a department range", 2, Range("D01", "D01"), {"AR001"}},
        {"a salesperson list, dates open", 3, List({"S0003"}), {}},
        {"a currency", 4, "USD", {"AR003"}},
        {"open account dates", 5, Range("", ""), {"AR001", "AR003", "AR004"}},
        {"dates up to the year's end of 2023", 5, Range("", "20231231"), {"AR004"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from fresh defaults, so conditions do not add up from one case to the
        // next.
        Variant values = DefaultValues();
        if (c.Item) values[c.Item] = c.Value;
        const TRun run = Execute(values);
        EXPECT_EQ(Documents(run.Html), c.Expected);
    }
    // The salesperson case above has no 2024 document; with open dates it has.
    Variant values = DefaultValues();
    values[3] = List({"S0003"});
    values[5] = Range("", "");
    EXPECT_EQ(Documents(Execute(values).Html), std::vector<std::string>{"AR004"});
}

TEST_F(ReceivableReportTest, OpenAmountsAddUpPerCustomerAndCurrency) {
    TReportInstallation install;
    Variant values = DefaultValues();
    values[6] = "Y";
    values[7] = "Y";
    const TRun run = Execute(values);
    // C0001: 1000 - 200 (advance) - 300 (receipt); C0002: 2000 - 500 in USD.
    EXPECT_NE(run.Html.find("<tr class=\"subtotal\"><th>小计</th><td>RMB</td><td "
                            "class=\"num\">500.00</td>"),
              std::string::npos);
    EXPECT_NE(run.Html.find("<tr class=\"total\"><th>合计</th><td>RMB</td><td class=\"num\">500.00</td>"),
              std::string::npos);
    EXPECT_NE(run.Html.find("<tr class=\"total\"><th>合计</th><td>USD</td><td class=\"num\">1,500.00</td>"),
              std::string::npos);
    // Receipts count against the customer: a minus sign, red on the page.
    EXPECT_NE(run.Html.find("<td class=\"num neg\">-300.00</td>"), std::string::npos);
    EXPECT_NE(run.Html.find("<td>RC001</td><td>D01 业务一部</td><td>S0001 张伟</td>"),
              std::string::npos);
    EXPECT_NE(run.Message.find("客户 2 位，单据 4 笔"), std::string::npos) << run.Message;
}

TEST_F(ReceivableReportTest, PagesPerCustomerAndGoodsDetailsFollowTheirBoxes) {
    TReportInstallation install;
    Variant values = DefaultValues();
    TRun plain = Execute(values);
    EXPECT_EQ(plain.Html.find("<section class=\"customer break\">"), std::string::npos);
    EXPECT_EQ(plain.Html.find("电源模块"), std::string::npos);

    values[9] = "Y";
    values[10] = "Y";
    const TRun paged = Execute(values);
    // Two customers: a break before the second only.
    const auto first = paged.Html.find("<section class=\"customer break\">");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(paged.Html.find("<section class=\"customer break\">", first + 1), std::string::npos);
    // The goods lines sit in a table of their own under their document.
    const auto document = paged.Html.find("<td>AR001</td>");
    const auto goods = paged.Html.find("<table class=\"goods\">");
    ASSERT_NE(goods, std::string::npos);
    EXPECT_LT(document, goods);
    EXPECT_LT(goods, paged.Html.find("<th>商品编号</th><th>品名</th>"));
    EXPECT_NE(paged.Html.find("<tr><td class=\"num\">1</td><td>G-100</td><td>电源模块</td>"),
              std::string::npos);
    EXPECT_NE(paged.Html.find("显示面板"), std::string::npos);
}

TEST_F(ReceivableReportTest, TheHeaderShowsConditionsFooterAndSignOffEscaped) {
    TReportInstallation install;
    Variant values = DefaultValues();
    // Given in descending order on purpose: the header must repeat the codes as they were sent,
    // and without the names that List adds.
    values[1] = List({"C0002", "C0001"});
    const TRun run = Execute(values);
    EXPECT_NE(run.Html.find("<h1>示范实业股份有限公司</h1>"), std::string::npos);
    EXPECT_NE(run.Html.find("<tr><td>客户编号</td><td>C0002, C0001</td></tr>"), std::string::npos);
    // The conditions carry 20240101; the pattern in value 13, "YYYY/MM/DD", decides how it is
    // shown. The report date from value 14 follows the same pattern.
    EXPECT_NE(run.Html.find("<tr><td>账款日期</td><td>2024/01/01 ~ 2024/12/31</td></tr>"),
              std::string::npos);
    EXPECT_NE(run.Html.find("<tr><td>制表日期</td><td>2024/06/01</td></tr>"), std::string::npos);
    EXPECT_NE(run.Html.find("<p class=\"footer\">本报表仅供内部使用</p>"), std::string::npos);
    EXPECT_NE(run.Html.find("<p class=\"signoff\">审核：</p>"), std::string::npos);
    // The short name of C0002 holds "<" and ">" for this check. The second expectation makes sure
    // that no unescaped copy stands anywhere else in the page.
    EXPECT_NE(run.Html.find("香港&lt;永利&gt;"), std::string::npos);
    EXPECT_EQ(run.Html.find("香港<永利>"), std::string::npos);
}

TEST_F(ReceivableReportTest, AgingPutsEachDocumentInTheBucketOfItsDays) {
    TReportInstallation install;
    // Amounts 1, 2, 4, ... so that every bucket's sum names its documents;
    // the report date is 2024/06/01.
    install.Execute("DELETE FROM ACRTA; INSERT INTO ACRTA VALUES "
                    "('1', 'AR101', '20240701', 'C0001', 'D01', 'S0001', 'RMB', 1, 0, ''),"
                    "('1', 'AR102', '20240502', 'C0001', 'D01', 'S0001', 'RMB', 2, 0, ''),"
                    "('1', 'AR103', '20240501', 'C0001', 'D01', 'S0001', 'RMB', 4, 0, ''),"
                    "('1', 'AR104', '20240402', 'C0001', 'D01', 'S0001', 'RMB', 8, 0, ''),"
                    "('1', 'AR105', '20240401', 'C0001', 'D01', 'S0001', 'RMB', 16, 0, ''),"
                    "('1', 'AR106', '20240303', 'C0001', 'D01', 'S0001', 'RMB', 32, 0, ''),"
                    "('1', 'AR107', '20240302', 'C0001', 'D01', 'S0001', 'RMB', 64, 0, ''),"
                    "('3', 'RC101', '20240302', 'C0001', 'D01', 'S0001', 'RMB', 128, 0, '');");
    Variant values = DefaultValues();
    values[7] = "Y";
    const TRun run = Execute(values);
    // 0-30 days: a later date (1) and 30 days (2); 31-60: 31 and 60 days
    // (4 + 8); 61-90: 61 and 90 days (16 + 32); over 90: 91 days, a
    // receivable and a receipt (64 - 128).
    const std::string buckets = "<td class=\"num\">3.00</td><td class=\"num\">12.00</td>"
                                "<td class=\"num\">48.00</td><td class=\"num neg\">-64.00</td>";
    EXPECT_NE(run.Html.find("<th>小计</th><td>RMB</td><td class=\"num neg\">-1.00</td>" + buckets),
              std::string::npos)
        << run.Html;
    EXPECT_NE(run.Html.find("<th>合计</th><td>RMB</td><td class=\"num neg\">-1.00</td>" + buckets),
              std::string::npos);
    // The spreadsheet's aging sheet carries the same figures as numbers.
    const TSheet aging = XlsxSheet(run.Stem + ".xlsx", 3);
    ASSERT_EQ(aging.size(), 3u); // headings, C0001, the totals
    EXPECT_EQ(aging.at(2).at("A").Text, "C0001");
    const std::pair<const char*, const char*> figures[] = {
        {"D", "-1"}, {"E", "3"}, {"F", "12"}, {"G", "48"}, {"H", "-64"}};
    for (const auto& [column, value] : figures) {
        EXPECT_TRUE(aging.at(3).at(column).Number) << column;
        EXPECT_EQ(aging.at(3).at(column).Text, value) << column;
    }
    EXPECT_EQ(aging.at(3).at("A").Text, "合计");
}

TEST_F(ReceivableReportTest, TheReportDateIsThePrintDateElseTheRunsDate) {
    TReportInstallation install;
    Variant values = DefaultValues();
    values[14] = "";
    values[2] = List({"D01", "D01"}); // picked twice: one condition
    const TRun run = [&] {
        test_support::ScopedTestClock clock(test_support::LocalMoment(2024, 7, 15, 12));
        return Execute(values);
    }();
    EXPECT_NE(run.Html.find("<tr><td>制表日期</td><td>2024/07/15</td></tr>"), std::string::npos);
    EXPECT_NE(run.Html.find("<tr><td>作业编号</td><td>J1</td></tr>"), std::string::npos);
    EXPECT_NE(run.Html.find("<tr><td>部门编号</td><td>D01</td></tr>"), std::string::npos);
    // As of 2024/07/15 the documents of January and March are over 90 days old.
    EXPECT_NE(run.Html.find("<th>小计</th><td>RMB</td><td class=\"num\">1,000.00</td>"
                            "<td class=\"num\">0.00</td><td class=\"num\">0.00</td>"
                            "<td class=\"num\">0.00</td><td class=\"num\">1,000.00</td>"),
              std::string::npos);
    // The PDF's running header says the same on its page.
    const std::vector<std::string> pages = PdfPages(run.Stem + ".pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("制表日期 2024/07/15"), std::string::npos) << pages[0];
    EXPECT_TRUE(HasPageNumber(pages[0], 1, 1)) << pages[0];
    EXPECT_NE(pages[0].find("制表时间 2024/07/15 "), std::string::npos) << pages[0];
}

TEST_F(ReceivableReportTest, FooterAndSignOffFollowTheirEveryPageBoxes) {
    TReportInstallation install;
    // Enough documents for three pages.
    std::string sql = "DELETE FROM ACRTA; INSERT INTO ACRTA VALUES ";
    for (int i = 0; i < 90; ++i)
        sql += std::string(i ? "," : "") + "('1', 'AR" + std::to_string(500 + i) +
               "', '20240105', 'C0001', 'D01', 'S0001', 'RMB', 10, 0, '')";
    install.Execute(sql.c_str());
    Variant values = DefaultValues(); // footer every page, sign-off once
    const std::vector<std::string> pages = PdfPages(Execute(values).Stem + ".pdf");
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_NE(pages[p].find("本报表仅供内部使用"), std::string::npos);
        EXPECT_EQ(pages[p].find("审核：") != std::string::npos, p + 1 == pages.size());
        EXPECT_NE(pages[p].find("单据编号"), std::string::npos);
        if (p > 0) {
            EXPECT_NE(pages[p].find("客户：C0001 北京华星（续）"), std::string::npos);
        }
    }
}

TEST_F(ReceivableReportTest, WithoutDocumentTableTheCustomersInScopeAreListed) {
    TReportInstallation install(false);
    Variant values = DefaultValues();
    values[2] = Range("D01", "D01");
    const TRun run = Execute(values);
    EXPECT_NE(run.Message.find("数据库中没有应收单据"), std::string::npos) << run.Message;
    EXPECT_NE(run.Html.find("表 ACRTA"), std::string::npos);
    EXPECT_NE(run.Html.find("<td>C0001</td><td>北京华星</td>"), std::string::npos);
    EXPECT_NE(run.Html.find("<td>C0003</td><td>上海东方</td>"), std::string::npos);
    EXPECT_NE(run.Html.find("<td class=\"num\">12,000.50</td>"), std::string::npos);
    EXPECT_EQ(run.Html.find("C0002"), std::string::npos);

    values[4] = "USD";
    values[2] = List({});
    const TRun usd = Execute(values);
    EXPECT_NE(usd.Html.find("<td>C0002</td>"), std::string::npos);
    EXPECT_EQ(usd.Html.find("<td>C0001</td>"), std::string::npos);
}

TEST_F(ReceivableReportTest, TheReportFileIsNamedByTheKeyOrByTheMomentOfADirectQuery) {
    TReportInstallation install;
    const TRun keyed = Execute(DefaultValues(), "J1", "J10000010001");
    EXPECT_EQ(keyed.Message.rfind("报表已生成：" + install.Reports() + "J10000010001.pdf（", 0),
              0u)
        << keyed.Message;
    EXPECT_NE(keyed.Message.find("另有 J10000010001.xlsx、J10000010001.html）"), std::string::npos)
        << keyed.Message;
    const TRun direct = Execute(DefaultValues(), "", "0001");
    EXPECT_NE(direct.Message.find(install.Reports() + "KQXR52_"), std::string::npos)
        << direct.Message;
    EXPECT_FALSE(direct.Html.empty());
    std::multiset<std::string> extensions;
    for (const auto& entry : std::filesystem::directory_iterator(install.Reports()))
        extensions.insert(entry.path().extension());
    EXPECT_EQ(extensions, (std::multiset<std::string>{".html", ".html", ".pdf", ".pdf", ".xlsx",
                                                      ".xlsx"}));
    // The web report is a page only.
    auto controller = Library.NewController();
    Variant web = Request(DefaultValues(), "J2", "J20000010001");
    web[7] = "CR";
    controller->ExecuteRequest(web);
    EXPECT_TRUE(std::filesystem::exists(install.Reports() + "J20000010001.html"));
    EXPECT_FALSE(std::filesystem::exists(install.Reports() + "J20000010001.pdf"));
}

TEST_F(ReceivableReportTest, RequestsOfAnotherShapeAreRefusedNamingTheFault) {
    TReportInstallation install;
    auto controller = Library.NewController();
    // All refusals go to the same controller, so each also shows that the one before left it
    // usable.
    auto refuse = [&](const Variant& request) {
        return Failure([&] { controller->ExecuteRequest(request); });
    };
    // Spoils a single condition of an otherwise valid request, so the message can come from that
    // condition only.
    auto with = [](int item, const Variant& value) {
        Variant v = DefaultValues();
        v[item] = value;
        return Request(v);
    };
    EXPECT_EQ(refuse(Variant("x")), "The request must be an array with the bounds 0..11");
    EXPECT_EQ(refuse(vcl::VarArrayOf({1, 2})),
              "The request must be an array with the bounds 0..11");
    // Request puts the condition values at index 5. Ten of them are required; the defaults send
    // fourteen.
    EXPECT_EQ(refuse(Request(vcl::VarArrayOf({1, 2}))),
              "Request element 5 must hold the condition values 1..10 at least (1-based)");
    // The boxes are compared with case: "y" is not "Y".
    EXPECT_EQ(refuse(with(6, "y")), "condition 6 (包含预收款): \"Y\" or \"N\" expected");
    EXPECT_EQ(refuse(with(5, Range("20240230x", ""))),
              "condition 5 (账款日期): \"20240230x\" is no YYYYMMDD date");
    // In turn: no leap year, a real day that is too early to be accepted, seven digits, and month
    // 13.
    for (const char* bad : {"20230229", "17521231", "2024010", "20241301"})
        EXPECT_EQ(refuse(with(5, Range("", bad))),
                  std::string("condition 5 (账款日期): \"") + bad + "\" is no YYYYMMDD date");
    EXPECT_EQ(refuse(with(5, List({"20240101"}))), "condition 5 (账款日期): a date range expected");
    // The first element tells a range from a list; "?" is neither marker.
    EXPECT_EQ(refuse(with(1, vcl::VarArrayOf({"?", "a"}))),
              "condition 1 (客户编号): neither a range nor a list");
    // The key becomes part of a file name. Appended to Reports(), "../../escape" would climb from
    // server/Reports/ to the scratch root, which is where the next check looks for the file.
    EXPECT_EQ(refuse(Request(DefaultValues(), "J1", "../../escape")),
              "The report key \"../../escape\" may hold only letters, digits, \"_\" and \"-\"");
    EXPECT_FALSE(std::filesystem::exists(install.Root() + "escape.html"));
    Variant other = Request(DefaultValues());
    other[2] = "NOSUCH";
    EXPECT_EQ(refuse(other), "The company \"NOSUCH\" does not live in the database \"VKRDEMO\"");
    // Filled beforehand so that an empty result proves that GetLastMessage overwrote it.
    vcl::WideString msg = u"stale";
    controller->GetLastMessage(msg);
    EXPECT_EQ(msg, u"") << "a failure leaves no message";
}

TEST_F(ReceivableReportTest, AnInstallationThatCannotServeIsRefused) {
    // Created before any installation exists and used with three different ones: the settings must
    // be read at each request, not when the controller is made.
    auto controller = Library.NewController();
    {
        TReportInstallation install(true, "ORACLE");
        EXPECT_NE(Failure([&] {
                      controller->ExecuteRequest(Request(DefaultValues()));
                  }).find("MainDBType is \"ORACLE\""),
                  std::string::npos);
    }
    {
        TReportInstallation install;
        // SQLite by default creates an empty database at a missing path; the expected text
        // requires a refusal instead.
        std::filesystem::remove(install.Database());
        EXPECT_EQ(Failure([&] { controller->ExecuteRequest(Request(DefaultValues())); }),
                  "The company database " + install.Database() + " does not exist");
    }
    {
        test_support::ScopedEnv registry("VKR_REGISTRY", std::string("/nonexistent/registry.ini"));
        EXPECT_EQ(
            Failure([&] { controller->ExecuteRequest(Request(DefaultValues())); }),
            "The installation key HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane cannot be opened");
    }
}

TEST_F(ReceivableReportTest, TheControllerNamesItsProgram) {
    // No installation is set up here, so code and version must be available without one.
    auto controller = Library.NewController();
    vcl::WideString code, version;
    controller->GetProgramCode(code);
    controller->GetVersion(version);
    EXPECT_EQ(code, u"KQXR52");
    EXPECT_FALSE(version.empty());
}

} // namespace

namespace {

// The shell's own schema and hand-written rows of the sample company: the
// report's statements must fit the tables as the installation builds them.
const char* const SampleSchema =
#include "data/company/schema.sql.inc"
    ;
// The include stands in place of the initializer, so the included file must consist of string
// literals.
const char* const SampleRows =
#include "data/company/fixed-data.sql.inc"
    ;

TEST(ReceivableSampleSchemaTest, TheSampleCompanysTablesAnswerTheReport) {
    TReportInstallation install(false);
    std::filesystem::remove(install.Database());
    install.Execute(SampleSchema);
    install.Execute(SampleRows);
    install.Execute("INSERT INTO COPMA (MA001, MA002, MA003, MA007, MA008, MA009, MA010) VALUES "
                    "('C0001', '北京华星', '北京华星电子有限公司', 'D01', 'S0001', 'RMB', 100000)");
    TServerLibrary library;
    auto controller = library.NewController();
    controller->ExecuteRequest(Request(DefaultValues()));
    vcl::WideString msg;
    controller->GetLastMessage(msg);
    EXPECT_NE(vcl::WideToUtf8(msg).find("客户 1 位；数据库中没有应收单据"), std::string::npos)
        << vcl::WideToUtf8(msg);
    const std::string html = ReadText(install.Reports() + "J10000010001.html");
    EXPECT_NE(html.find("<td>D01 业务一部</td>"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"num\">100,000.00</td>"), std::string::npos);
}

} // namespace

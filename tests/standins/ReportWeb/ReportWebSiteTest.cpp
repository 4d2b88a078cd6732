// The web report site over HTTP on the loopback: the report view page of
// the form's URL answered with the job's report, its parameters checked
// (400), the owner checked (403), unknown jobs and pages (404); the
// address the company's configuration gives; a page run on demand.
#include "standins/ReportWeb/ReportWebAddress.h"
#include "standins/ReportWeb/ReportWebErrors.h"
#include "standins/ReportWeb/ReportWebSite.h"

#include "platform/json/VariantJson.h"
#include "platform/variant/Variant.h"
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerSite.h"
#include "standins/appserver/SqliteDb.h"
#include "tests/standins/KQXR52S/ReportFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using vcl::Variant;

// A finished web-report job of ADMIN's (KQXR52, DEMO, VKRDEMO, format C)
// with these condition values, added to the store; its number.
std::string AddWebReportJob(kqxr::TAppServerStore& store, const Variant& values) {
    Variant env = vcl::VarArrayCreate({1, 14});
    for (int i = 1; i <= 14; ++i)
        env[i] = "";
    env[1] = "KQXR52";
    env[4] = "DEMO";
    env[5] = "ADMIN";
    env[6] = "VKRDEMO";
    env[9] = "R";
    env[14] = "C";
    kqxr::TJobRow job;
    job.Method = "Request1";
    job.Record = vcl::VariantToJson(vcl::VarArrayOf({env, vcl::VarArrayOf({""}), values}));
    job.Status = "DONE";
    job.SubmitTime = "2024-06-01T10:00:00";
    return store.AddJob(job);
}

class ReportWebSiteTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "reportweb_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Root = pattern + "/";
        std::filesystem::create_directories(Root + "server/Reports");
        Database = Root + "company.sqlite";
        kqxr::TAppServerStore store(Database);
        JobNo = AddWebReportJob(store, vcl::VarArrayOf({""}));
        std::ofstream(Root + "server/Reports/" + JobNo.substr(0, 8) + "0001.html")
            << "<html><body>应收账款明细表 of " << JobNo << "</body></html>";
        Site = std::make_unique<reportweb::TReportWebSite>(
            Database, "/VKRWeb", [this] { return Root + "server/"; }, nullptr);
        Site->Start("127.0.0.1", 0);
    }
    void TearDown() override {
        Site.reset();
        std::error_code ec;
        std::filesystem::remove_all(Root, ec);
    }
    // The URL's query as the report form writes it, with one parameter
    // replaced ("" drops it).
    std::string Query(const std::string& name = "", const std::string& value = "") const {
        const std::vector<std::pair<std::string, std::string>> params = {
            {"UserID", "ADMIN"},
            {"CompanyID", "DEMO"},
            {"DbName", "VKRDEMO"},
            {"Culture", "zh-CHS"},
            {"ReportID", "KQXR52"},
            {"ExtName", "C"},
            {"MainTable", "KQXR52" + JobNo + JobNo.substr(0, 8) + "0001C"},
            {"IsPageBreak", "'N'"},
            {"SendKey", "20240601100000"}};
        std::string q;
        for (const auto& [n, v] : params) {
            const std::string shown = n == name ? value : v;
            if (n == name && value.empty()) continue;
            q += (q.empty() ? "?" : "&") + n + "=" + shown;
        }
        return q;
    }
    httplib::Result Get(const std::string& target) const {
        httplib::Client client("127.0.0.1", Site->Port());
        return client.Get(target.c_str());
    }

    std::string Root, Database, JobNo;
    std::unique_ptr<reportweb::TReportWebSite> Site;
};

TEST_F(ReportWebSiteTest, TheReportViewPageAnswersWithTheJobsReport) {
    const auto answer = Get("/VKRWeb/Server/ReportView.aspx" + Query());
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200) << answer->body;
    EXPECT_EQ(answer->body, "<html><body>应收账款明细表 of " + JobNo + "</body></html>");
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/html; charset=utf-8");
}

TEST_F(ReportWebSiteTest, RequestsAreCheckedBeforeAnythingIsRead) {
    struct TCase {
        const char* Name;
        std::string Target;
        int Status;
    };
    const std::string page = "/VKRWeb/Server/ReportView.aspx";
    const std::string key = JobNo.substr(0, 8) + "0001";
    const std::vector<TCase> cases = {
        {"another user", page + Query("UserID", "GUEST"), 403},
        {"another company", page + Query("CompanyID", "OTHER"), 403},
        {"another database", page + Query("DbName", "VKROTHER"), 403},
        {"a key with a slash", page + Query("MainTable", "KQXR52../x../x0001C"), 400},
        {"a key reaching out", page + Query("MainTable", "KQXR52" + JobNo + "/../0001C"), 400},
        {"a user that is no plain name", page + Query("UserID", "AD%2FMIN"), 400},
        {"no user", page + Query("UserID", ""), 400},
        {"a culture unknown", page + Query("Culture", "fr"), 400},
        {"a main table of another report", page + Query("MainTable", "XXXX52" + JobNo + key + "C"), 400},
        {"a moment that is none", page + Query("SendKey", "today"), 400},
        {"a user given twice", page + Query() + "&UserID=GUEST", 400},
        {"an unknown job", page + Query("MainTable", "KQXR52999999999999990001C"), 404},
        // The main table must begin with the report asked for.
        {"another report of the job", page + Query("ReportID", "KQXR51"), 400},
        {"another page", "/VKRWeb/Server/Other.aspx" + Query(), 404},
        {"outside the base path", "/Server/ReportView.aspx" + Query(), 404},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto answer = Get(c.Target);
        ASSERT_TRUE(answer) << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, c.Status) << answer->body;
        EXPECT_EQ(answer->body.find("应收账款明细表"), std::string::npos);
    }
}

TEST_F(ReportWebSiteTest, TheSiteListensWhereTheCompanysConfigurationSays) {
    {
        kqxr::TSqliteDb db(Database);
        db.Exec("CREATE TABLE CMSMA (MA001 TEXT, MA002 TEXT, MA003 TEXT, MA004 TEXT);"
                "INSERT INTO CMSMA VALUES ('02', '', 'http://127.0.0.1:8080/VKRWeb/', '');");
    }
    const reportweb::TWebAddress a = reportweb::ConfiguredWebAddress(Database);
    EXPECT_EQ(a.Host, "127.0.0.1");
    EXPECT_EQ(a.Port, 8080);
    EXPECT_EQ(a.BasePath, "/VKRWeb");
    // Told another port, the site keeps the configured base path; its
    // reports are in the folder of the installation's configuration, which
    // this test has none of.
    const auto site = reportweb::StartReportWebSite(Database, "127.0.0.1:0", nullptr);
    ASSERT_NE(site, nullptr);
    httplib::Client client("127.0.0.1", site->Port());
    const auto answer = client.Get(("/VKRWeb/Server/ReportView.aspx" + Query()).c_str());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    EXPECT_EQ(answer->body, "The server folder is not configured\n");
    EXPECT_EQ(reportweb::StartReportWebSite(Database, "off", nullptr), nullptr);
    // A second site cannot take the same port (it would get some of the
    // first one's requests), and says why.
    const std::string taken = "127.0.0.1:" + std::to_string(site->Port());
    try {
        reportweb::StartReportWebSite(Database, taken, nullptr);
        ADD_FAILURE() << "a second site started on " << taken;
    } catch (const reportweb::EReportWebSite& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The web report site cannot listen on " + taken + ": another program has that port");
    }

    // An address that is not a loopback one is served only when told where.
    {
        kqxr::TSqliteDb db(Database);
        db.Exec("UPDATE CMSMA SET MA003 = 'http://reports.example.com/VKRWeb'");
    }
    EXPECT_THROW(reportweb::StartReportWebSite(Database, "", nullptr), reportweb::EReportWebSite);
    for (const char* bad : {"ftp://127.0.0.1/x", "http://:80/x", "http://127.0.0.1:99999/x"})
        EXPECT_THROW(reportweb::TWebAddress::Parse(bad), reportweb::EReportWebSite) << bad;
}

} // namespace

// A job whose page was never written: the site runs the report's library
// for it (as the job runner finds it in the server's work-library folder)
// and answers with the page it wrote.
namespace {

TEST(ReportWebOnDemandTest, AJobWithoutItsPageIsRunForIt) {
    kqxr52s_test::TReportInstallation install;
    std::filesystem::create_directories(install.Server() + "S_PKG");
    std::filesystem::copy_file(KQXR_LIBRARY_PATH, install.Server() + "S_PKG/KQXR52S.so");
    kqxr::TAppServerStore store(install.Database());
    const std::string jobNo = AddWebReportJob(store, kqxr52s_test::DefaultValues());
    const std::string key = jobNo.substr(0, 8) + "0001";

    reportweb::TReportWebSite site(install.Database(), "/VKRWeb",
                                   [] { return kqxr::ConfiguredJobRunnerSite().ServerPath; },
                                   nullptr);
    site.Start("127.0.0.1", 0);
    httplib::Client client("127.0.0.1", site.Port());
    const std::string target = "/VKRWeb/Server/ReportView.aspx?UserID=ADMIN&CompanyID=DEMO&"
                               "DbName=VKRDEMO&Culture=zh-CHS&ReportID=KQXR52&ExtName=C&MainTable=KQXR52" +
                               jobNo + key + "C&IsPageBreak='N'&SendKey=20240601100000";
    const auto answer = client.Get(target.c_str());
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200) << answer->body;
    EXPECT_NE(answer->body.find("<h1>示范实业股份有限公司</h1>"), std::string::npos);
    EXPECT_NE(answer->body.find("<td>AR001</td>"), std::string::npos);
    // The page of the web report only, under the job's key.
    EXPECT_TRUE(std::filesystem::exists(install.Reports() + key + ".html"));
    EXPECT_FALSE(std::filesystem::exists(install.Reports() + key + ".pdf"));
}

} // namespace

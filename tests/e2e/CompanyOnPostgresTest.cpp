// A site whose company data is on PostgreSQL: the installation's company
// made on the tests' own database server (kqxr-shell --create-db
// postgresql:...), [DBE Setting] pointed at it, and the direct query of the
// receivable form's lookup (the shell's service) and direct query (the
// report library) reading the customers and documents from there, not from
// the installation's SQLite file.
#include "tests/e2e/E2eSupport.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace e2e_test {
namespace {

TEST(CompanyOnPostgres, TheDirectQueryReadsTheCompanyOnTheDatabaseServer) {
    test_support::TPostgresServer* pg = test_support::TPostgresServer::Shared();
    if (!pg) GTEST_SKIP() << test_support::TPostgresServer::Missing();
    const std::string install = NewInstallation();
    const std::string conninfo = pg->NewDatabase();
    {
        test_support::TChildProcess create(install + "client/bin/kqxr-shell",
                                           {"--create-db", "postgresql:" + conninfo});
        ASSERT_EQ(create.Wait(60000), 0);
    }
    // A name only the database server's copy has.
    pg->Sql("UPDATE copma SET ma002 = '白云PG' WHERE ma001 = 'C0001'",
            conninfo.substr(conninfo.rfind('=') + 1));
    SetIniValue(install + "server/RelvaneS.ini", "DBE Setting", "MainDBType", "POSTGRESQL");
    SetIniValue(install + "server/RelvaneS.ini", "DBE Setting", "MainDBName", conninfo);

    const std::string viewer = install + "viewer.sh";
    {
        std::ofstream out(viewer);
        out << "#!/bin/sh\nexit 0\n";
    }
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    test_support::ScopedEnv opener("VKR_OPENER", viewer);
    const TShellRun run = RunShell(install, Script(Json::parse(R"([
        {"create": true}, {"show": true},
        {"focus": "sp01.BeginEdit"}, {"key": "F2"},
        {"text": "sp01.BeginEdit", "value": "C0001"}, {"text": "sp01.EndEdit", "value": "C0003"},
        {"text": "sp05.BeginEdit", "value": "20230101"}, {"text": "sp05.EndEdit", "value": "20241231"},
        {"answer_dialog": "OK"}, {"click": "btnQuery"}, {"click": "btnCancel"}])")));
    ASSERT_EQ(run.ExitCode, 0) << run.Text();
    ASSERT_TRUE(run.Of("error").empty()) << run.Text();
    // The shell's lookup service answered F2 from the database server.
    bool looked = false;
    for (const Json& e : run.Events)
        if (e.dump().find("F2GetData") != std::string::npos && e.dump().find("白云PG") != std::string::npos)
            looked = true;
    EXPECT_TRUE(looked) << run.Text();
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    std::smatch file;
    const std::string text = dialogs[0]["text"].get<std::string>();
    ASSERT_TRUE(std::regex_search(text, file, std::regex("报表已生成：(\\S+)\\.pdf（"))) << text;
    std::ifstream html(file[1].str() + ".html", std::ios::binary);
    std::stringstream page;
    page << html.rdbuf();
    EXPECT_NE(page.str().find("客户：C0001 白云PG"), std::string::npos);
    EXPECT_NE(page.str().find("C0003"), std::string::npos);
}

} // namespace
} // namespace e2e_test

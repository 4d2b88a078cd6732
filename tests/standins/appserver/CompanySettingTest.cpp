// The portal's company settings (VKRINTMA) read from wherever the company
// is: its SQLite file, or the PostgreSQL database the server configuration
// names, whichever engine keeps the job store.
#include "standins/appserver/CompanySetting.h"
#include "standins/appserver/JobPortal.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/SqliteError.h"
#include "standins/companydata/CompanyCursor.h"

#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace kqxr {
namespace {

// Reads the portal's settings from a company kept in SQLite or in PostgreSQL, running the same
// fixture once for each engine. Each run fills a fresh company database, then reads it directly or
// through the job queues, which find the company by way of a registry file and a server
// configuration. The last test checks the choice between the configured company and the server's
// own file without opening any queue. This function is the error handler given to every connection
// opened here, so a database failure ends the test with an exception, whichever engine raised it.
[[noreturn]] void Fail(const std::string& message) { throw ESqliteError(message); }

// A company database with only the settings table, holding `address` as
// the portal's.
void WriteSettings(const TCompanySettings& company, const std::string& address) {
    const auto db = OpenCompanyConnection(company, TCompanyOpen::Create, Fail);
    // The blanks around Y are there for the trimming check. CREATE TABLE has no IF NOT EXISTS, so
    // this can be done only once for each database.
    db->ExecScript("CREATE TABLE VKRINTMA (MA001 TEXT NOT NULL, MA002 TEXT NOT NULL, MA003 TEXT NOT NULL);"
                   "INSERT INTO VKRINTMA VALUES ('StartupPortal', '', ' Y ');");
    const auto add = db->Prepare("INSERT INTO VKRINTMA VALUES ('Portal WS', '', ?1)");
    add->Bind(1, address);
    // The insert runs when it is stepped. It gives no rows, so the loop body has nothing to do.
    while (add->Step()) {
    }
}

// Holds an empty company of the engine under test. Server stays null on SQLite, and the tests use
// that to leave out what needs PostgreSQL.
class CompanySettingTest : public ::testing::TestWithParam<TCompanyEngine> {
protected:
    void SetUp() override {
        if (GetParam() == TCompanyEngine::Sqlite) {
            // Only the path is set here. The file does not exist until a test creates it, which
            // the first check of the reading test depends on.
            Company = SqliteCompanySettings(Folder.Path() + "company.sqlite");
            return;
        }
        Server = test_support::TPostgresServer::Shared();
        // Skipping in SetUp also keeps the test body from running, so no test meets a null Server
        // on PostgreSQL.
        if (!Server) GTEST_SKIP() << test_support::TPostgresServer::Missing();
        Company.Engine = TCompanyEngine::Postgres;
        Company.Database = Server->NewDatabase();
    }
    testing::TTempFolder Folder;
    test_support::TPostgresServer* Server = nullptr;
    TCompanySettings Company;
};

TEST_P(CompanySettingTest, ReadsTheSettingTrimmedAndNothingWhereThereIsNone) {
    // Only SQLite can be tried before the database exists, since NewDatabase has already made the
    // PostgreSQL one.
    if (GetParam() == TCompanyEngine::Sqlite) {
        EXPECT_EQ(ReadCompanySetting(Company, "StartupPortal"), "") << "no file yet";
    }
    // Opening with Create and dropping the connection at once leaves a database without the
    // settings table, which must read as empty and not as an error.
    OpenCompanyConnection(Company, TCompanyOpen::Create, Fail);
    EXPECT_EQ(ReadCompanySetting(Company, "StartupPortal"), "") << "no table";
    WriteSettings(Company, "http://portal.example/PortalWS");
    EXPECT_EQ(ReadCompanySetting(Company, "StartupPortal"), "Y");
    EXPECT_EQ(ReadCompanySetting(Company, "Portal WS"), "http://portal.example/PortalWS");
    EXPECT_EQ(ReadCompanySetting(Company, "portal ws"), "") << "the key compares exactly";
}

// The server configuration puts the company on PostgreSQL: both stores'
// queues read the portal from there, not from the SQLite file beside them.
TEST_P(CompanySettingTest, TheQueuesReadTheCompanyTheConfigurationNames) {
    const std::string file = Folder.Path() + "store.sqlite";
    // The two companies hold different addresses, so the answer shows which one was read.
    WriteSettings(SqliteCompanySettings(file), "http://file.example/PortalWS");
    WriteSettings(Company, "http://company.example/PortalWS");
    const std::string server = Folder.Path() + "server/";
    // The lookup goes in two steps: the registry gives the server folder, and RelvaneS.ini in that
    // folder names the engine and the database.
    test_support::WriteFile(Folder.Path() + "registry.ini",
                            "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nServerPath=" + server +
                                "\nProfileType=0\n");
    test_support::WriteFile(server + "RelvaneS.ini", "[DBE Setting]\nMainDBType=" +
                                                         std::string(CompanyEngineName(Company.Engine)) +
                                                         "\nMainDBName=" + Company.Database + "\n");
    // The variable has to stay set until the last address is read, so this object lives to the end
    // of the test.
    test_support::ScopedEnv registry("VKR_REGISTRY", Folder.Path() + "registry.ini");
    // On SQLite the configured file is the company only where it is the
    // server's own: the server keeps to its file, as the shell does.
    const std::string expected = GetParam() == TCompanyEngine::Postgres ? "http://company.example/PortalWS"
                                                                        : "http://file.example/PortalWS";
    TJobRunnerQueue sqliteStore(file);
    EXPECT_EQ(PortalAddressInUse(sqliteStore), expected);
    if (Server) {
        // The job store gets a new database of its own without a settings table, so the expected
        // address can only come from the configured company.
        TPgJobQueue pgStore(Server->NewDatabase(), "", file);
        EXPECT_EQ(PortalAddressInUse(pgStore), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanySettingTest,
                         ::testing::Values(TCompanyEngine::Sqlite, TCompanyEngine::Postgres),
                         [](const ::testing::TestParamInfo<TCompanyEngine>& info) {
                             // The name becomes the suffix of each test, as in
                             // Engines/CompanySettingTest.TheQueuesReadTheCompanyTheConfigurationNames/Sqlite.
                             // GoogleTest accepts no blanks or punctuation such as dashes in it.
                             return info.param == TCompanyEngine::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST(ServedCompany, FollowsTheConfigurationOnlyToPostgreSQL) {
    testing::TTempFolder folder;
    const std::string ini = folder.Path() + "RelvaneS.ini", file = folder.Path() + "company.sqlite";
    test_support::WriteFile(folder.Path() + "other.sqlite", "");
    struct TCase {
        const char* Name;
        const char* Section; // "" for no file
        // Whether the configuration names a company at all, which is separate from whether it is
        // served. Another SQLite file is configured, yet the server's own file is still the one
        // served.
        bool Configured;
        TCompanyEngine Engine;
        std::string Database;
    };
    const TCase cases[] = {
        {"no configuration", "", false, TCompanyEngine::Sqlite, file},
        {"no database named", "[DBE Setting]\nMainDBType=SQLITE\n", false, TCompanyEngine::Sqlite, file},
        {"another SQLite file", "[DBE Setting]\nMainDBType=SQLITE\nMainDBName=", true, TCompanyEngine::Sqlite, file},
        {"PostgreSQL", "[DBE Setting]\nMainDBType=postgresql\nMainDBName=host=db1 dbname=relvane", true,
         TCompanyEngine::Postgres, "host=db1 dbname=relvane"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts without the file, so "no configuration" does not depend on being first
        // in the list.
        std::filesystem::remove(ini);
        std::string section = c.Section;
        // The folder is known only at run time, so a section that ends in "MainDBName=" gets its
        // path here. The PostgreSQL section already carries its value, whose own equals signs must
        // survive the reading: "host=db1 dbname=relvane" comes back whole.
        if (section.ends_with("MainDBName=")) section += folder.Path() + "other.sqlite";
        if (!section.empty()) test_support::WriteFile(ini, section + "\n");
        const std::optional<TCompanySettings> configured = ConfiguredCompany(ini);
        EXPECT_EQ(configured.has_value(), c.Configured);
        const TCompanySettings served = ServedCompany(file, configured);
        EXPECT_EQ(served.Engine, c.Engine);
        EXPECT_EQ(served.Database, c.Database);
    }
}

} // namespace
} // namespace kqxr

// Moving a store between the engines (kqxr-appserver --copy-store) and the
// store settings of the server configuration ([Store]).
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/StoreCopy.h"
#include "standins/appserver/StoreSettings.h"

#include "services/PasswordCodec.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

class StoreCopy : public ::testing::Test {
protected:
    void SetUp() override {
        Server = test_support::TPostgresServer::Shared();
        if (!Server) GTEST_SKIP() << test_support::TPostgresServer::Missing();
    }
    // A store with a row in every table, texts with control characters and CJK.
    std::string FilledSqlite() {
        const std::string file = Folder.Path() + "company.sqlite";
        TAppServerStore store(file);
        EXPECT_EQ(store.InsertScheme({{"方案一", "ADMIN", "KQXR52"}, "f\x01g\r\n", "v\x03\x04", "20260310"}, false),
                  TStoreResult::Done);
        store.PutPower("*", "*", {"Y,Y,Y,YYYYYYYY", "P", {"a", "b"}});
        TJobRunnerQueue queue(file);
        for (int i = 0; i < 3; ++i)
            queue.AddJob({"", "Request", "", "[\"" + std::to_string(i) + "\"]", "QUEUED", "", "2026-01-01T00:00:00.000", ""});
        const TRunnableJob job = queue.Waiting("2026-01-01T09:00:00.000").at(0);
        EXPECT_TRUE(queue.Claim(job, "a#1", "t", "2026-01-01T09:01:00.000",
                                {job.JobNo, 1, "p", "s", "", "[]", "RUNNING", "", ""}));
        queue.AddNotice({0, "ADMIN", job.JobNo, 1, "KQXR52", "r.html", "DONE", "2026-01-01T09:00:00.000"});
        return file;
    }
    int Copy(const std::string& from, const std::string& to, std::string* firstLine = nullptr) {
        test_support::TChildProcess copy(kProgram, {"--copy-store", from, to});
        const std::string line = copy.Line();
        if (firstLine) *firstLine = line;
        return copy.Wait(30000);
    }
    testing::TTempFolder Folder;
    test_support::TPostgresServer* Server = nullptr;
};

TEST_F(StoreCopy, ARoundTripThroughPostgresKeepsEveryRow) {
    const std::string sqlite = FilledSqlite();
    const std::string pg = "postgresql:" + Server->NewDatabase();
    std::string line;
    ASSERT_EQ(Copy(sqlite, pg, &line), 0);
    EXPECT_EQ(line.rfind("GENES 1 rows, checksum ", 0), 0u) << line;
    const auto source = CheckStore(sqlite, "");
    const auto there = CheckStore(pg, "");
    ASSERT_EQ(there.size(), source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        EXPECT_EQ(there[i].Rows, source[i].Rows) << source[i].Table;
        EXPECT_EQ(there[i].Checksum, source[i].Checksum) << source[i].Table;
        EXPECT_GT(source[i].Rows, 0) << source[i].Table << ": the fixture fills every table";
    }
    // Numbering goes on after the copied jobs.
    TPgJobQueue moved(pg.substr(11));
    EXPECT_EQ(moved.AddJob({"", "Request", "", "[]", "QUEUED", "", "2026-01-02T00:00:00.000", ""}), "00000004");
    TJobRunState state;
    ASSERT_TRUE(moved.Find("00000001", state));
    EXPECT_EQ(state.Runner, "a#1");

    const std::string back = Folder.Path() + "back.sqlite";
    ASSERT_EQ(Copy(pg, back), 0);
    TAppServerStore returned(back);
    const auto schemes = returned.Schemes("ADMIN", "KQXR52");
    ASSERT_EQ(schemes.size(), 1u);
    EXPECT_EQ(schemes[0].Fields, "f\x01g\r\n");
    EXPECT_EQ(schemes[0].Values, "v\x03\x04");
    EXPECT_EQ(CheckStore(back, "")[2].Rows, 4) << "the three jobs and the one added on PostgreSQL";
}

TEST_F(StoreCopy, RefusesATargetInUseAndAMissingSource) {
    const std::string sqlite = FilledSqlite();
    const std::string pg = "postgresql:" + Server->NewDatabase();
    ASSERT_EQ(Copy(sqlite, pg), 0);
    const auto before = CheckStore(pg, "");
    EXPECT_EQ(Copy(sqlite, pg), 1) << "copied into a store that has rows";
    const auto after = CheckStore(pg, "");
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].Rows, before[i].Rows);
    EXPECT_EQ(Copy(Folder.Path() + "none.sqlite", pg), 1);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + "none.sqlite")) << "a missing source was made";
}

TEST(StoreSettings, ReadsTheEngineAndKeepsThePasswordApart) {
    testing::TTempFolder folder;
    const std::string ini = folder.Path() + "RelvaneS.ini";
    struct TCase {
        const char* Name;
        std::string Section;
        TStoreEngine Engine;
        bool Problem;
        std::string Password;
    };
    const TCase cases[] = {
        {"no section", "", TStoreEngine::Sqlite, false, ""},
        {"SQLite named", "[Store]\nEngine=sqlite\n", TStoreEngine::Sqlite, false, ""},
        {"PostgreSQL with an encoded password",
         "[Store]\nEngine=PostgreSQL\nConnection=host=db1 dbname=relvane user=kqxr\nPassword=" +
             EncodePassword("pa55-wörd") + "\n",
         TStoreEngine::Postgres, false, "pa55-wörd"},
        {"a password in the connection string",
         "[Store]\nEngine=POSTGRESQL\nConnection=host=db1 password=pa55 dbname=relvane\n", TStoreEngine::Postgres,
         true, ""},
        {"no connection", "[Store]\nEngine=POSTGRESQL\n", TStoreEngine::Postgres, true, ""},
        {"a password that is no hexadecimal text",
         "[Store]\nEngine=POSTGRESQL\nConnection=host=db1\nPassword=zz\n", TStoreEngine::Postgres, true,
         BadPasswordMarker},
        {"an unknown engine", "[Store]\nEngine=Oracle\n", TStoreEngine::Sqlite, true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        test_support::WriteFile(ini, c.Section);
        const TStoreSettings s = ReadStoreSettings(ini);
        EXPECT_EQ(s.Engine, c.Engine);
        EXPECT_EQ(!s.Problem.empty(), c.Problem) << s.Problem;
        EXPECT_EQ(s.Password, c.Password);
        EXPECT_EQ(s.Describe().find("pa55"), std::string::npos) << s.Describe();
        EXPECT_EQ(s.Problem.find("pa55"), std::string::npos) << s.Problem;
        if (c.Problem) {
            EXPECT_THROW(OpenJobQueue(s, folder.Path() + "x.sqlite"), EPgError);
        }
    }
}

} // namespace
} // namespace kqxr

// Moving a site between the engines (kqxr-appserver --copy-store): the
// store alone, or the store with its company (from the store's own file or
// from where the configuration names it), and the store settings of the
// server configuration ([Store]).
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/StoreCopy.h"
#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteError.h"
#include "standins/appserver/StoreSettings.h"

#include "standins/shell/CompanyCopy.h"
#include "standins/shell/CompanySampleData.h"

#include "services/PasswordCodec.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SqliteQuery.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

// Fills a SQLite store, copies it to PostgreSQL or another file, and compares both ends table by
// table through row counts and checksums. Copy runs the server program as a child process and
// returns its exit code and output, while Refusal calls CopyStore in process to get the text of
// the error. A place is either a file name or "postgresql:" followed by a connection string. The
// StoreCopy tests need a PostgreSQL server and take new databases from it; the settings test at
// the end only reads configuration text and needs none.
const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

class StoreCopy : public ::testing::Test {
protected:
    void SetUp() override {
        Server = test_support::TPostgresServer::Shared();
        if (!Server) GTEST_SKIP() << test_support::TPostgresServer::Missing();
    }
    // A store with a row in every table, texts with control characters and
    // CJK; with `company`, in the one file of an embedded site beside the
    // sample company and a customer whose amount is no binary fraction.
    std::string FilledSqlite(bool company = false, const std::string& name = "company.sqlite") {
        const std::string file = Folder.Path() + name;
        // The company tables are made first and the store's tables are then added to the same
        // file, which gives a one-file site. Without the flag the file holds the store alone.
        if (company) {
            CreateCompanyDatabase(file);
            TSqliteDb db(file);
            db.Exec("INSERT INTO COPMA (MA001, MA002, MA003, MA010) VALUES "
                    "('c0001', '广州白云', '广州白云贸易有限公司', 1234.56)");
        }
        TAppServerStore store(file);
        EXPECT_EQ(store.InsertScheme({{"方案一", "ADMIN", "KQXR52"}, "f\x01g\r\n", "v\x03\x04", "20260310"}, false),
                  TStoreResult::Done);
        store.PutPower("*", "*", {"Y,Y,Y,YYYYYYYY", "P", {"a", "b"}});
        TJobRunnerQueue queue(file);
        // Each job gets a different record, ["0"] to ["2"], so rows mixed up in a copy would
        // change what is compared. They are numbered 00000001 to 00000003.
        for (int i = 0; i < 3; ++i)
            queue.AddJob({"", "Request", "", "[\"" + std::to_string(i) + "\"]", "QUEUED", "", "2026-01-01T00:00:00.000", ""});
        // Claiming the first waiting job adds a row for its run and sets the job's runner and
        // lease, so those columns are not blank in the copy. at(0) throws if nothing is waiting,
        // instead of reading past the end. The round trip test looks for the runner a#1 on job
        // 00000001.
        const TRunnableJob job = queue.Waiting("2026-01-01T09:00:00.000").at(0);
        EXPECT_TRUE(queue.Claim(job, "a#1", "t", "2026-01-01T09:01:00.000",
                                {job.JobNo, 1, "p", "s", "", "[]", "RUNNING", "", ""}));
        queue.AddNotice({0, "ADMIN", job.JobNo, 1, "KQXR52", "r.html", "DONE", "2026-01-01T09:00:00.000"});
        return file;
    }
    // Options such as --install go before --copy-store and its two places. The vector is taken by
    // value because the command is appended to it.
    int Copy(const std::string& from, const std::string& to, std::string* firstLine = nullptr,
             std::vector<std::string> options = {}, std::vector<std::string>* lines = nullptr) {
        options.insert(options.end(), {"--copy-store", from, to});
        test_support::TChildProcess copy(kProgram, options);
        std::vector<std::string> output;
        // Output is read until Line gives an empty string, and only then is the exit code
        // collected. Each read may wait up to 30 seconds, so a long copy is not cut short as long
        // as it keeps printing.
        for (std::string line = copy.Line(30000); !line.empty(); line = copy.Line(30000)) output.push_back(line);
        if (firstLine) *firstLine = output.empty() ? "" : output.front();
        if (lines) *lines = output;
        return copy.Wait(30000);
    }
    static void ExpectSame(const std::vector<TTableCheck>& a, const std::vector<TTableCheck>& b) {
        // ASSERT_EQ returns from this helper on a difference in size, which keeps the loop from
        // indexing past the end of b. It does not end the calling test, which goes on with its
        // next statement.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Table, b[i].Table);
            EXPECT_EQ(a[i].Rows, b[i].Rows) << a[i].Table;
            EXPECT_EQ(a[i].Checksum, b[i].Checksum) << a[i].Table;
        }
    }
    static std::string Refusal(const std::string& from, const std::string& to,
                               const std::optional<TCompanySettings>& configured = std::nullopt) {
        try {
            CopyStore(from, to, "", configured);
        } catch (const EAppServerDatabase& e) {
            return e.Message();
        }
        // When the copy succeeds this text is returned, so a caller searching for a refusal fails
        // and prints it. Exceptions of types not derived from EAppServerDatabase pass through and
        // fail the test.
        return "no failure";
    }
    testing::TTempFolder Folder;
    test_support::TPostgresServer* Server = nullptr;
};

TEST_F(StoreCopy, ARoundTripThroughPostgresKeepsEveryRow) {
    const std::string sqlite = FilledSqlite();
    const std::string pg = "postgresql:" + Server->NewDatabase();
    std::string line;
    ASSERT_EQ(Copy(sqlite, pg, &line), 0);
    // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
    // checksum itself is left open.
    EXPECT_EQ(line.rfind("GENES 1 rows, checksum ", 0), 0u) << line;
    const auto source = CheckStore(sqlite, "");
    const auto there = CheckStore(pg, "");
    ASSERT_EQ(there.size(), source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        EXPECT_EQ(there[i].Rows, source[i].Rows) << source[i].Table;
        EXPECT_EQ(there[i].Checksum, source[i].Checksum) << source[i].Table;
        // Two empty tables would agree on rows and checksum without showing anything, so a table
        // the fixture does not fill fails here.
        EXPECT_GT(source[i].Rows, 0) << source[i].Table << ": the fixture fills every table";
    }
    // Numbering goes on after the copied jobs.
    TPgJobQueue moved(pg.substr(11));
    // The substr(11) above removes the eleven characters of "postgresql:" and leaves the
    // connection string. Jobs 00000001 to 00000003 came over with their numbers, so the next one
    // must be 4; numbering that began again at 1 would meet a copied job.
    EXPECT_EQ(moved.AddJob({"", "Request", "", "[]", "QUEUED", "", "2026-01-02T00:00:00.000", ""}), "00000004");
    TJobRunState state;
    ASSERT_TRUE(moved.Find("00000001", state));
    EXPECT_EQ(state.Runner, "a#1");

    const std::string back = Folder.Path() + "back.sqlite";
    // The copy back is made after the fourth job was added, so it also carries a row first written
    // on PostgreSQL.
    ASSERT_EQ(Copy(pg, back), 0);
    TAppServerStore returned(back);
    const auto schemes = returned.Schemes("ADMIN", "KQXR52");
    ASSERT_EQ(schemes.size(), 1u);
    EXPECT_EQ(schemes[0].Fields, "f\x01g\r\n");
    EXPECT_EQ(schemes[0].Values, "v\x03\x04");
    // Index 2 is the jobs table by its position in the list from CheckStore, so a change in the
    // order of the tables has to be followed here.
    EXPECT_EQ(CheckStore(back, "")[2].Rows, 4) << "the three jobs and the one added on PostgreSQL";
}

TEST_F(StoreCopy, RefusesATargetInUseAndAMissingSource) {
    const std::string sqlite = FilledSqlite();
    const std::string pg = "postgresql:" + Server->NewDatabase();
    ASSERT_EQ(Copy(sqlite, pg), 0);
    const auto before = CheckStore(pg, "");
    // The target is full from the first copy, so the program must exit with 1. The row counts
    // taken before and after show that the refused copy neither added nor removed rows.
    EXPECT_EQ(Copy(sqlite, pg), 1) << "copied into a store that has rows";
    const auto after = CheckStore(pg, "");
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].Rows, before[i].Rows);
    // SQLite by default creates a file that it is asked to open, so a missing source has to be
    // noticed before that happens. The check for the file below catches a copy that opens it
    // first.
    EXPECT_EQ(Copy(Folder.Path() + "none.sqlite", pg), 1);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + "none.sqlite")) << "a missing source was made";
}

// The embedded site's one file holds the store and the company: both move
// to PostgreSQL and back, every value with its type.
TEST_F(StoreCopy, AOneFileSiteMovesWithItsCompanyThroughPostgresAndBack) {
    const std::string sqlite = FilledSqlite(true);
    const std::string pg = "postgresql:" + Server->NewDatabase();
    std::vector<std::string> lines;
    ASSERT_EQ(Copy(sqlite, pg, nullptr, {}, &lines), 0) << ::testing::PrintToString(lines);
    ASSERT_FALSE(lines.empty());
    // The last line names both parts, which tells a copy with its company from one of the store
    // alone. NOTICES and COPMA are then looked for as one table from each part.
    EXPECT_EQ(lines.back(), "kqxr-appserver: store and company copied and checked");
    const std::string listed = ::testing::PrintToString(lines);
    EXPECT_NE(listed.find("NOTICES 1 rows"), std::string::npos) << listed;
    EXPECT_NE(listed.find("COPMA "), std::string::npos) << listed;
    ExpectSame(CheckStore(pg, ""), CheckStore(sqlite, ""));
    // The company has a check of its own because CheckStore covers only the store's tables. Both
    // ends are read anew here instead of relying on what the program printed.
    ExpectSame(CheckCompany(CompanySettingsOfPlace(pg)), CheckCompany(SqliteCompanySettings(sqlite)));

    const std::string back = Folder.Path() + "back.sqlite";
    ASSERT_EQ(Copy(pg, back), 0);
    ExpectSame(CheckStore(back, ""), CheckStore(sqlite, ""));
    ExpectSame(CheckCompany(SqliteCompanySettings(back)), CheckCompany(SqliteCompanySettings(sqlite)));
    // Column for column, the storage class included, as SQLite reads both files.
    for (const char* sql : {"SELECT MA001, MA002, typeof(MA010), MA010 FROM COPMA ORDER BY MA001",
                            "SELECT ID, JOB_NO, typeof(RUN_COUNT), RUN_COUNT, RUNNER, LEASE_UNTIL FROM JOBS ORDER BY ID",
                            "SELECT typeof(TA001), TA001, TA002, typeof(TA008), TA008 FROM ACRTA ORDER BY 2, 3"}) {
        SCOPED_TRACE(sql);
        // QueryRows gives values as text, so an integer 1 and a text '1' would look alike; the
        // typeof columns in the queries tell them apart. The rows must not be empty, since two
        // empty results would also be equal.
        const test_support::TSqlRows original = test_support::QueryRows(sqlite, sql);
        EXPECT_FALSE(original.empty());
        EXPECT_EQ(test_support::QueryRows(back, sql), original);
    }
    // The column must come back as a real and print as 1234.56, so neither a change to text nor a
    // rounding error on the way passes.
    EXPECT_EQ(test_support::QueryRows(back, "SELECT typeof(MA010), MA010 FROM COPMA WHERE MA001 = 'c0001'"),
              (test_support::TSqlRows{{"real", "1234.56"}}));
}

// A target already holding either part of a site is refused before any
// row is written.
TEST_F(StoreCopy, RefusesATargetHoldingAStoreOrACompany) {
    const std::string site = FilledSqlite(true);
    // This store gets a file name of its own because the site above already uses company.sqlite in
    // the same folder.
    const std::string storeOnly = FilledSqlite(false, "store.sqlite");
    const std::string used = "postgresql:" + Server->NewDatabase();
    ASSERT_EQ(Copy(storeOnly, used), 0);
    const std::string company = "postgresql:" + Server->NewDatabase();
    CreateCompanyDatabase(CompanySettingsOfPlace(company));
    const std::string companyFile = Folder.Path() + "other.sqlite";
    CreateCompanyDatabase(companyFile);
    // Company decides which part of the target is compared before and after the refusal, and
    // Refusal is a piece of the expected message, not the whole of it.
    struct TCase {
        const char* Name;
        std::string From, To, Refusal;
        bool Company; // the target holds a company (else a store)
    };
    // The first target holds only a store and the next two only a company, so either part alone
    // must be enough to refuse. In the last case the target is the source itself, and the message
    // has to say so instead of reporting that the place is in use.
    const TCase cases[] = {
        {"a store with rows", site, used, "the target store is not empty: GENES has rows", false},
        {"a company on PostgreSQL", site, company, "already holds the company table ADMCP", true},
        {"a company in a SQLite file", site, companyFile, "already holds the company table ADMCP", true},
        {"the same place", site, site, "the source and the target are the same", true},
    };
    auto check = [](const TCase& c) {
        return c.Company ? CheckCompany(CompanySettingsOfPlace(c.To)) : CheckStore(c.To, "");
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The target is checked before and after the refused copy, checksums included, so a
        // changed value is noticed as well as an added row.
        const std::vector<TTableCheck> before = check(c);
        const std::string refusal = Refusal(c.From, c.To);
        EXPECT_NE(refusal.find(c.Refusal), std::string::npos) << refusal;
        ExpectSame(check(c), before);
    }
    // The company check does not look at the store's tables, so the file's catalogue is asked
    // whether JOBS was made. A count of 0 means the refusal came before any table was created.
    EXPECT_EQ(test_support::QueryRows(companyFile, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'JOBS'"),
              (test_support::TSqlRows{{"0"}}))
        << "the store's tables are made only once the target is found free";
    // The same refusal through the program ends in exit code 1.
    EXPECT_EQ(Copy(site, company), 1);
}

// A store of its own (no company tables in its file): the company comes
// from where the configuration names it, unless it is at the target already.
TEST_F(StoreCopy, TheConfiguredCompanyMovesWithAStoreOfItsOwn) {
    const std::string store = FilledSqlite(false, "store.sqlite");
    const std::string companyFile = Folder.Path() + "company.sqlite";
    CreateCompanyDatabase(companyFile);

    // Through the daemon: the installation's configuration names the file.
    const std::string install = Folder.Path() + "site/";
    // With --install the program is given this folder; the registry file in it names the server
    // folder, and the configuration there names the company database.
    test_support::WriteFile(install + "registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nServerPath=" +
                                                          install + "server/\nProfileType=0\n");
    test_support::WriteFile(install + "server/RelvaneS.ini",
                            "[DBE Setting]\nMainDBType=SQLITE\nMainDBName=" + companyFile + "\n");
    const std::string pg = "postgresql:" + Server->NewDatabase();
    std::vector<std::string> lines;
    // The store file has no company tables, so the company can only have come from the file named
    // under MainDBName.
    ASSERT_EQ(Copy(store, pg, nullptr, {"--install", install}, &lines), 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines.back(), "kqxr-appserver: store and company copied and checked");
    ExpectSame(CheckCompany(CompanySettingsOfPlace(pg)), CheckCompany(SqliteCompanySettings(companyFile)));
    ExpectSame(CheckStore(pg, ""), CheckStore(store, ""));

    // The company is where the configuration says, on the target: the store
    // alone moves in beside it.
    const std::string beside = "postgresql:" + Server->NewDatabase();
    CreateCompanyDatabase(CompanySettingsOfPlace(beside));
    // A company at the target was a reason to refuse in the test above, where the source brought
    // one along. Here the configured company is the target's own, so nothing has to be copied over
    // it: Company in the result is empty and only the store's tables are listed.
    const TStoreCopyResult moved = CopyStore(store, beside, "", CompanySettingsOfPlace(beside));
    EXPECT_TRUE(moved.Company.empty());
    ExpectSame(moved.Tables, CheckStore(store, ""));
    // Without the configuration naming it, the company stays behind.
    EXPECT_TRUE(CopyStore(store, Folder.Path() + "alone.sqlite", "").Company.empty());
    // A configured company whose file does not exist makes the copy fail instead of going on with
    // the store alone.
    EXPECT_NE(Refusal(store, Folder.Path() + "x.sqlite", SqliteCompanySettings(Folder.Path() + "gone.sqlite"))
                  .find("no such database file"),
              std::string::npos);
}

TEST(StoreSettings, ReadsTheEngineAndKeepsThePasswordApart) {
    testing::TTempFolder folder;
    const std::string ini = folder.Path() + "RelvaneS.ini";
    // Problem says only whether the settings must report one, while Password is the decoded text
    // expected.
    struct TCase {
        const char* Name;
        std::string Section;
        TStoreEngine Engine;
        bool Problem;
        std::string Password;
    };
    // Engine names are accepted in any of the spellings used here, "sqlite", "PostgreSQL" and
    // "POSTGRESQL". A password that cannot be decoded gives BadPasswordMarker, which keeps it
    // apart from no password at all. An unknown engine leaves Engine at Sqlite, so callers must
    // look at Problem before they rely on Engine.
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
        // The same file is rewritten for each case, so the settings are read from that case's
        // section alone.
        test_support::WriteFile(ini, c.Section);
        const TStoreSettings s = ReadStoreSettings(ini);
        EXPECT_EQ(s.Engine, c.Engine);
        EXPECT_EQ(!s.Problem.empty(), c.Problem) << s.Problem;
        EXPECT_EQ(s.Password, c.Password);
        // Both passwords in the cases contain "pa55", so one search covers the encoded one and the
        // one in the connection string. Neither the description nor the problem text may show it,
        // as both are meant to be printed.
        EXPECT_EQ(s.Describe().find("pa55"), std::string::npos) << s.Describe();
        EXPECT_EQ(s.Problem.find("pa55"), std::string::npos) << s.Problem;
        if (c.Problem) {
            // Settings with a problem must not open any queue. For the unknown engine this matters
            // most: Engine says Sqlite there, and going by it alone would quietly use the file
            // x.sqlite.
            EXPECT_THROW(OpenJobQueue(s, folder.Path() + "x.sqlite"), EPgError);
        }
    }
}

} // namespace
} // namespace kqxr

// The company database's two engines: what the PostgreSQL one translates,
// where the configuration puts the database, and the connection's rows,
// values, transactions and snapshot, the same on both.
#include "standins/companydata/CompanyConnection.h"
#include "standins/companydata/CompanyCursor.h"
#include "standins/companydata/CompanyDialect.h"
#include "standins/companydata/CompanySettings.h"

#include "platform/rtl/Exception.h"
#include "services/PasswordCodec.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace kqxr {
namespace {

// Covers three layers: the translation of SQL text for PostgreSQL, the reading of settings, and
// live connections on both engines. The translation and settings tests walk tables of inputs with
// the result each must give. The connection tests run once per engine: SetUp opens Db on a new
// database with a two-row table T, and a test that needs a second view calls Open on the same
// settings. Raise is handed to the connections as their error callback, so an engine's error
// arrives as a vcl::Exception, which Failure turns into text to search.
void Raise(const std::string& message) { throw vcl::Exception(message); }

// Gives the fixed text "no failure" when run returns normally, so a caller can test for success or
// search the message. Other exception types pass through and fail the test.
std::string Failure(const std::function<void()>& run) {
    try {
        run();
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
    return "no failure";
}

TEST(CompanyDialect, NumbersThePostgreSQLParameters) {
    // The count is the highest number used, not the number of marks: ?1 twice gives 1, ?10 alone
    // gives 10. A bare ? takes the number after the highest so far, so ?2 followed by ? becomes $2
    // and $3 and counts 3, though $1 never occurs. Marks inside single or double quotes stay as
    // they are, and a doubled quote does not end a literal.
    const struct {
        const char *Sql, *Pg;
        int Parameters;
    } cases[] = {
        {"SELECT 1 FROM T WHERE A = ?1 AND B = ?2", "SELECT 1 FROM T WHERE A = $1 AND B = $2", 2},
        {"WHERE substr(A, 1, length(?1)) = ?1", "WHERE substr(A, 1, length($1)) = $1", 1},
        {"WHERE A IN (?, ?, ?)", "WHERE A IN ($1, $2, $3)", 3},
        {"WHERE A = ?2 AND B = ?", "WHERE A = $2 AND B = $3", 3},
        {"WHERE A = 'what?1' AND \"B?\" = ?1", "WHERE A = 'what?1' AND \"B?\" = $1", 1},
        {"WHERE A = 'it''s ?1' AND B = ?10", "WHERE A = 'it''s ?1' AND B = $10", 10},
        {"SELECT 1", "SELECT 1", 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a call that leaves it unset fails even where the
        // count is 0.
        int parameters = -1;
        EXPECT_EQ(PgStatementText(c.Sql, parameters), c.Pg);
        EXPECT_EQ(parameters, c.Parameters) << c.Sql;
    }
}

TEST(CompanyDialect, MapsTheSchemaForPostgreSQL) {
    // COLLATE "C" makes PostgreSQL compare text bytewise, as SQLite does by default. REAL becomes
    // NUMERIC because PostgreSQL's own REAL is a four-byte float and would round amounts. Only
    // whole words outside literals change, so TEXTS and 'TEXT' stay; a line comment is dropped,
    // but the blanks before it remain.
    const struct {
        const char *Sql, *Pg;
    } cases[] = {
        {"CREATE TABLE T (A TEXT NOT NULL, B REAL DEFAULT 0, C INTEGER);",
         "CREATE TABLE T (A TEXT COLLATE \"C\" NOT NULL, B NUMERIC DEFAULT 0, C INTEGER);"},
        {"CREATE TABLE T (\n  A TEXT,  -- a TEXT or REAL comment\n  B TEXTS);",
         "CREATE TABLE T (\n  A TEXT COLLATE \"C\",  \n  B TEXTS);"},
        {"INSERT INTO T VALUES ('TEXT', 'REAL -- no comment', 'it''s TEXT');",
         "INSERT INTO T VALUES ('TEXT', 'REAL -- no comment', 'it''s TEXT');"},
    };
    for (const auto& c : cases) EXPECT_EQ(PgScriptText(c.Sql), c.Pg);
}

class CompanySettingsTest : public ::testing::Test {
protected:
    // Puts the section header in front, so a case lists only its keys; an empty case leaves a
    // section without any.
    TCompanySettings Read(const std::string& section) {
        test_support::WriteFile(Folder + "RelvaneS.ini", "[DBE Setting]\n" + section);
        return ReadCompanySettings(Folder + "RelvaneS.ini");
    }
    // Must stay declared before Folder, which is initialised from its path.
    testing::TTempFolder Temp;
    const std::string Folder = Temp.Path();
};

TEST_F(CompanySettingsTest, ReadsTheEngineAndTheDatabase) {
    // Only the file's existence counts here: an empty file gives no problem, while none.sqlite,
    // which is not created, gives one.
    test_support::WriteFile(Folder + "company.sqlite", "");
    const std::string file = Folder + "company.sqlite";
    // The ini file holds the encoded form, and the settings must give back the plain text.
    const std::string pw = EncodePassword("Pw-s3cret");
    // Problem is a part of the expected message, and empty means no problem at all. A connection
    // string that holds a password, or whose open quote keeps it from being read, is replaced by
    // "(refused)" so that its text goes no further. An unknown type still leaves Engine at Sqlite,
    // so a caller has to look at Problem before relying on Engine.
    const struct {
        std::string Section;
        TCompanyEngine Engine;
        std::string Database, Password, Problem;
    } cases[] = {
        {"MainDBType=SQLITE\nMainDBName=" + file + "\n", TCompanyEngine::Sqlite, file, "", ""},
        {"MainDBType=sqlite\nMainDBName=" + Folder + "none.sqlite\n", TCompanyEngine::Sqlite,
         Folder + "none.sqlite", "", "The company database " + Folder + "none.sqlite does not exist"},
        {"MainDBType=PostgreSQL\nMainDBName=host=db1 dbname=relvane user=kqxr\nXXXXXX=" + pw + "\n",
         TCompanyEngine::Postgres, "host=db1 dbname=relvane user=kqxr", "Pw-s3cret", ""},
        {"MainDBType=POSTGRESQL\nMainDBName=host=db1 dbname=relvane\n", TCompanyEngine::Postgres,
         "host=db1 dbname=relvane", "", ""},
        {"MainDBType=POSTGRESQL\nMainDBName=host=db1 password=Pw-s3cret\n", TCompanyEngine::Postgres,
         "(refused)", "", "MainDBName holds a password"},
        {"MainDBType=POSTGRESQL\nMainDBName=host='db1\n", TCompanyEngine::Postgres, "(refused)", "",
         "MainDBName holds a password or cannot be read"},
        {"MainDBType=POSTGRESQL\nMainDBName=host=db1\nXXXXXX=zz\n", TCompanyEngine::Postgres,
         "host=db1", "", "XXXXXX is not hexadecimal text"},
        {"MainDBType=POSTGRESQL\n", TCompanyEngine::Postgres, "", "", "MainDBName names no database"},
        {"MainDBType=MSSQL\nMainDBName=ERP\n", TCompanyEngine::Sqlite, "", "",
         "MainDBType is \"MSSQL\"; the company database is SQLITE or POSTGRESQL"},
        {"", TCompanyEngine::Sqlite, "", "", "MainDBType is \"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Section);
        const TCompanySettings s = Read(c.Section);
        EXPECT_EQ(s.Engine, c.Engine);
        EXPECT_EQ(s.Database, c.Database);
        EXPECT_EQ(s.Password, c.Password);
        // An empty expectation needs the exact comparison, because find("") succeeds on every
        // text.
        if (c.Problem.empty()) EXPECT_EQ(s.Problem, "");
        else EXPECT_NE(s.Problem.find(c.Problem), std::string::npos) << s.Problem;
        // Checked for every case, including those where the password was decoded or stood in
        // MainDBName: neither the message nor the description may show it.
        EXPECT_EQ(s.Problem.find("Pw-s3cret"), std::string::npos);
        EXPECT_EQ(s.Describe().find("Pw-s3cret"), std::string::npos);
    }
    // A missing ini file is reported through Problem, not by an exception.
    EXPECT_NE(ReadCompanySettings(Folder + "missing.ini").Problem.find("does not exist"),
              std::string::npos);
}

TEST(CompanyPlaces, NamesAFileOrAPostgreSQLDatabase) {
    EXPECT_EQ(CompanySettingsOfPlace("/x/company.sqlite").Engine, TCompanyEngine::Sqlite);
    // The prefix selects the engine and is cut off; what follows is the connection string. A plain
    // path means SQLite.
    const TCompanySettings pg = CompanySettingsOfPlace("postgresql:host=db1 dbname=relvane");
    EXPECT_EQ(pg.Engine, TCompanyEngine::Postgres);
    EXPECT_EQ(pg.Database, "host=db1 dbname=relvane");
    EXPECT_EQ(pg.Problem, "");
    // A password is refused on this way in too.
    EXPECT_NE(CompanySettingsOfPlace("postgresql:host=db1 password=x").Problem, "");
}

// A connection of each engine to a database of its own with one table.
class CompanyConnectionTest : public ::testing::TestWithParam<TCompanyEngine> {
protected:
    void SetUp() override {
        if (GetParam() == TCompanyEngine::Postgres) {
            test_support::TPostgresServer* pg = test_support::TPostgresServer::Shared();
            // Skipping here leaves out the test body, but TearDown still runs, with Db null.
            if (!pg) GTEST_SKIP() << test_support::TPostgresServer::Missing();
            Settings.Engine = TCompanyEngine::Postgres;
            Settings.Database = pg->NewDatabase();
        } else {
            Settings = SqliteCompanySettings(Folder.Path() + "c.sqlite");
        }
        Db = Open(TCompanyOpen::Create);
        // The keys differ only in case to show the sort order, and one N is NULL. 2.5 and -0.125
        // are exact in binary, so the tests can compare them with ==.
        Db->ExecScript("CREATE TABLE T (K TEXT NOT NULL PRIMARY KEY, N INTEGER, A REAL);\n"
                       "INSERT INTO T (K, N, A) VALUES ('b', 2, 2.5), ('B', NULL, -0.125);");
    }
    void TearDown() override { Db.reset(); }
    std::unique_ptr<TCompanyConnection> Open(TCompanyOpen mode) const {
        return OpenCompanyConnection(Settings, mode, &Raise);
    }
    // Takes the connection as an argument because two connections may rightly give different
    // counts at the same moment.
    static int Count(TCompanyConnection& db) {
        auto c = db.Prepare("SELECT COUNT(*) FROM T");
        EXPECT_TRUE(c->Step());
        return static_cast<int>(c->Int(0));
    }

    testing::TTempFolder Folder;
    TCompanySettings Settings;
    std::unique_ptr<TCompanyConnection> Db;
};

TEST_P(CompanyConnectionTest, ReadsRowsAndValuesAlike) {
    EXPECT_TRUE(Db->TableExists("T"));
    EXPECT_FALSE(Db->TableExists("U"));
    // Parameters count from 1, columns from 0.
    auto select = Db->Prepare("SELECT K, N, A, K || ?1 FROM T WHERE K >= ?2 ORDER BY K");
    EXPECT_EQ(select->ParameterCount(), 2);
    select->Bind(1, "-中文");
    select->Bind(2, "A");
    // Bytewise, "B" (0x42) before "b" (0x62) and both from "A" on.
    ASSERT_TRUE(select->Step());
    EXPECT_EQ(select->Text(0), "B");
    EXPECT_EQ(select->Type(1), TCompanyValue::Null);
    // A NULL reads as 0, so only Type tells it from a stored 0.
    EXPECT_EQ(select->Int(1), 0);
    EXPECT_EQ(select->Type(2), TCompanyValue::Number);
    EXPECT_EQ(select->Number(2), -0.125);
    EXPECT_EQ(select->Text(3), "B-中文");
    ASSERT_TRUE(select->Step());
    EXPECT_EQ(select->View(0), "b");
    EXPECT_EQ(select->Type(1), TCompanyValue::Integer);
    EXPECT_EQ(select->Int(1), 2);
    EXPECT_EQ(select->Number(2), 2.5);
    EXPECT_FALSE(select->Step());
    // Again with the same bindings, then with another.
    select->Reset();
    ASSERT_TRUE(select->Step());
    EXPECT_EQ(select->Text(0), "B");
    select->Reset();
    // "a" is 0x61, which now shuts out "B" (0x42) and leaves "b" (0x62) alone.
    select->Bind(2, "a");
    ASSERT_TRUE(select->Step());
    EXPECT_EQ(select->Text(0), "b");
    EXPECT_FALSE(select->Step());

    // The NULL counts as 0, so N becomes 42 and 40, together 82. No key equals "none", so both
    // rows change.
    auto update = Db->Prepare("UPDATE T SET N = COALESCE(N, 0) + ?1, A = ?2 WHERE K <> ?3");
    update->Bind(1, vcl::Int64{40});
    update->Bind(2, 0.1);
    update->Bind(3, "none");
    // A statement without result rows does its work in Step and returns false.
    EXPECT_FALSE(update->Step());
    EXPECT_EQ(update->Changes(), 2);
    auto sum = Db->Prepare("SELECT SUM(N), MAX(A) FROM T");
    ASSERT_TRUE(sum->Step());
    EXPECT_EQ(sum->Int(0), 82);
    EXPECT_EQ(sum->Number(1), 0.1) << "a double goes in and comes out the same";
}

TEST_P(CompanyConnectionTest, CommitsOrRollsBack) {
    Db->Begin(TTransactionKind::Write);
    Db->ExecScript("INSERT INTO T (K) VALUES ('c');");
    // Without this the second insert of 'c' would break the primary key.
    Db->Rollback();
    EXPECT_EQ(Count(*Db), 2);
    Db->Begin(TTransactionKind::Write);
    Db->ExecScript("INSERT INTO T (K) VALUES ('c');");
    Db->Commit();
    EXPECT_EQ(Count(*Db), 3);
    // A failing statement names the database and the statement.
    const std::string why = Failure([&] { Db->Prepare("SELECT nothing FROM T")->Step(); });
    EXPECT_NE(why.find(Db->Name()), std::string::npos) << why;
    EXPECT_NE(why.find("SELECT nothing FROM T"), std::string::npos) << why;
}

// A report reads one state of the database however long it runs.
TEST_P(CompanyConnectionTest, AReadTransactionSeesOneSnapshot) {
    // An installed company file is in WAL mode (the application server's
    // migration): readers and a writer go on side by side.
    if (GetParam() == TCompanyEngine::Sqlite) Db->ExecScript("PRAGMA journal_mode = WAL;");
    auto reader = Open(TCompanyOpen::ReadOnly);
    reader->Begin(TTransactionKind::Read);
    // A plain BEGIN fixes no snapshot in either engine; the first read does, so this count must
    // come before the insert.
    EXPECT_EQ(Count(*reader), 2);
    Db->ExecScript("INSERT INTO T (K) VALUES ('c');");
    EXPECT_EQ(Count(*reader), 2);
    // Ends the snapshot; the reader wrote nothing, so there is nothing to undo, and the next count
    // sees the third row.
    reader->Rollback();
    EXPECT_EQ(Count(*reader), 3);
    EXPECT_NE(Failure([&] { reader->ExecScript("INSERT INTO T (K) VALUES ('d');"); }), "no failure")
        << "a read-only connection wrote";
}

// A report's query inside its snapshot reads more rows than one block of
// the server's cursor, with other statements running between its rows, and
// starts again after a Reset.
TEST_P(CompanyConnectionTest, AReportReadsManyRowsAmongOtherStatements) {
    Db->Begin(TTransactionKind::Read);
    // Makes the numbers 1 to ?1 without a table, so T keeps its two rows for the counts in
    // between.
    auto rows = Db->Prepare("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                            "WHERE I < ?1) SELECT I, 'row ' || I FROM N ORDER BY I",
                            TCompanyRows::Many);
    rows->Bind(1, vcl::Int64{2500});
    for (int pass = 0; pass < 2; ++pass) {
        vcl::Int64 count = 0, sum = 0;
        while (rows->Step()) {
            ++count;
            sum += rows->Int(0);
            EXPECT_EQ(rows->Text(1), "row " + std::to_string(count));
            // Runs another statement on the same connection after rows 700, 1400 and 2100, while
            // this result is still open.
            if (count % 700 == 0) {
                EXPECT_EQ(Count(*Db), 2);
            }
            // Leaves the first pass with 1000 rows unread, so Reset has to drop them and begin at
            // row 1.
            if (pass == 0 && count == 1500) break;
        }
        if (pass == 0) {
            EXPECT_EQ(count, 1500);
            rows->Reset();
            continue;
        }
        EXPECT_EQ(count, 2500);
        // 3126250; together with the count it shows that no row was lost or read twice.
        EXPECT_EQ(sum, 2500 * 2501 / 2);
    }
    Db->Rollback();
    // The statement runs again outside the transaction.
    rows->Reset();
    ASSERT_TRUE(rows->Step());
    EXPECT_EQ(rows->Int(0), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyConnectionTest,
                         ::testing::Values(TCompanyEngine::Sqlite, TCompanyEngine::Postgres),
                         [](const ::testing::TestParamInfo<TCompanyEngine>& info) {
                             // Becomes the end of each test's name, which may hold only letters,
                             // digits and underscores.
                             return std::string(info.param == TCompanyEngine::Sqlite ? "Sqlite" : "Postgres");
                         });

} // namespace
} // namespace kqxr

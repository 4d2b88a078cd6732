// The sample company database: its tables, its rows, and the statements of
// the services against it.
#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySampleData.h"
#include "standins/shell/CompanySchema.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/ShellErrors.h"
#include "standins/shell/SimpleSqlWhitelist.h"
#include "standins/shell/TableQuery.h"
#include "tests/standins/shell/ShellFixture.h"
#include "tests/support/DamagedSqlite.h"

#include "platform/json/VariantJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace kqxr {
namespace {

using testing::TTempFolder;

// Builds sample companies in temporary folders and on PostgreSQL, then checks their tables, row
// counts and refusals, and runs the services' own SQL against them. CreateCompanyDatabase makes a
// company, and a TCompanyDatabase opened afterwards checks what it finds; where either refuses,
// the tests expect an ECompanyDbError and mostly compare its wording. Scalar reads single numbers
// and FileBytes whole files. Each SQLite test works in its own folder, so the tests share no
// files. The PostgreSQL test is skipped when there is no server.
std::string FileBytes(const std::string& path) {
    // Binary mode keeps line ends untranslated, so that size and comparison are those of the file
    // itself.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the first column of the first row. A statement without a row is reported with its SQL
// text, but by EXPECT, since ASSERT can only leave a function that returns void.
vcl::Int64 Scalar(TCompanyDatabase& db, const char* sql) {
    TCompanyStatement s(db, sql);
    EXPECT_TRUE(s.Step()) << sql;
    return s.Int(0);
}

TEST(CompanyDatabase, CreatesEveryTableWithTheSampleRows) {
    TTempFolder folder;
    CreateCompanyDatabase(folder.Path() + "c.sqlite");
    TCompanyDatabase db(folder.Path() + "c.sqlite");
    for (const auto* tables : {&ShellTableNames(), &ReceivableTableNames()})
        for (const std::string& table : *tables)
            EXPECT_TRUE(db.TableExists(table)) << table;
    // GENES is in neither list, hence the 1 added to the expected count below.
    EXPECT_TRUE(db.TableExists("GENES"));
    // Looking up the listed names cannot reveal an additional table; only the total does.
    EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"),
              static_cast<vcl::Int64>(ShellTableNames().size() + ReceivableTableNames().size()) + 1)
        << "the schema creates a table the list does not name";

    // The DISTINCT counts fail as soon as two customers share a name. The joins are inner joins,
    // which drop a row whose department, salesperson or currency is not found, so a full count
    // means that no reference is broken. In the last query length() counts characters for a text
    // and bytes for a BLOB: four Chinese characters in UTF-8 give 4 < 12, while a plain ASCII name
    // gives equal numbers and is not counted.
    const struct {
        const char* Sql;
        vcl::Int64 Count;
    } counts[] = {
        {"SELECT COUNT(*) FROM COPMA", kSampleCustomerCount},
        {"SELECT COUNT(DISTINCT MA002) FROM COPMA", kSampleCustomerCount},
        {"SELECT COUNT(DISTINCT MA003) FROM COPMA", kSampleCustomerCount},
        {"SELECT COUNT(*) FROM CMSMK", kSampleStaffCount},
        {"SELECT COUNT(DISTINCT MK002) FROM CMSMK", kSampleStaffCount},
        {"SELECT COUNT(*) FROM CMSMF WHERE MF001 IN ('RMB','USD','HKD','NTD','JPY','EUR')", 6},
        {"SELECT COUNT(*) FROM ADMMB WHERE MB001 = 'KQXR52' AND MB003 = 'R'", 1},
        {"SELECT COUNT(*) FROM ADMCP WHERE CP001 = 'DEMO' AND CP003 = 'VKRDEMO'", 1},
        // every reference of a customer leads somewhere, and its salesperson
        // works in its department
        {"SELECT COUNT(*) FROM COPMA C JOIN CMSME E ON E.ME001 = C.MA007 "
         "JOIN CMSMK K ON K.MK001 = C.MA008 AND K.MK003 = C.MA007 AND K.MK004 = '3' "
         "JOIN CMSMF F ON F.MF001 = C.MA009",
         kSampleCustomerCount},
        {"SELECT COUNT(*) FROM CMSMK K JOIN CMSME E ON E.ME001 = K.MK003", kSampleStaffCount},
        {"SELECT COUNT(*) FROM CMSMT T JOIN CMSMS F ON F.MS001 = '1' AND F.MS002 = T.MT002 "
         "JOIN CMSMS S ON S.MS001 = '2' AND S.MS002 = T.MT005",
         2},
        // the names are Chinese
        {"SELECT COUNT(*) FROM COPMA WHERE length(MA003) < length(CAST(MA003 AS BLOB))",
         kSampleCustomerCount},
    };
    for (const auto& c : counts)
        EXPECT_EQ(Scalar(db, c.Sql), c.Count) << c.Sql;
}

// Two builds must agree byte for byte, so the build may write nothing that varies between runs,
// such as the current time or a random value.
TEST(CompanyDatabase, BuildsTheSameFileEveryTime) {
    TTempFolder folder;
    CreateCompanyDatabase(folder.Path() + "a.sqlite");
    CreateCompanyDatabase(folder.Path() + "b.sqlite");
    const std::string a = FileBytes(folder.Path() + "a.sqlite");
    // Two unreadable files would both give an empty string and compare equal; the minimum size
    // rules that out.
    EXPECT_GT(a.size(), 4096u);
    // EXPECT_TRUE instead of EXPECT_EQ keeps a failure from printing two binary files.
    EXPECT_TRUE(a == FileBytes(folder.Path() + "b.sqlite"));
}

TEST(CompanyDatabase, RefusesToBuildOverAnExistingOne) {
    TTempFolder folder;
    const std::string file = folder.Path() + "c.sqlite";
    CreateCompanyDatabase(file);
    {
        TCompanyDatabase db(file);
        // The changed row is the witness: if the second build rewrote the table before refusing,
        // the text would be gone.
        TCompanyStatement(db, "UPDATE ADMSY SET SY003 = 'changed' WHERE SY002 = 'VKR002'").Run();
    }
    try {
        CreateCompanyDatabase(file);
        ADD_FAILURE() << "built over an existing database";
    } catch (const ECompanyDbError& e) {
        EXPECT_NE(e.Message().find("already holds the table ADMCP"), std::string::npos)
            << e.Message();
    }
    // Opened anew after the refusal, so the row is read from the file as the failed build left it.
    TCompanyDatabase db(file);
    TCompanyStatement s(db, "SELECT SY003 FROM ADMSY WHERE SY002 = 'VKR002'");
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(s.Text(0), "changed");
}

TEST(CompanyDatabase, KeepsTheApplicationServersSchemes) {
    TTempFolder folder;
    const std::string file = folder.Path() + "c.sqlite";
    {
        // Create mode is needed here because the default mode refuses a file that is missing or
        // has no shell tables.
        TCompanyDatabase db(file, TCompanyDatabase::TOpenMode::Create);
        // The file holds only GENES with one row when the build starts. Its presence must not
        // count as an existing company, which is recognised by tables such as ADMCP.
        db.ExecScript("CREATE TABLE GENES (NCONDITION TEXT NOT NULL, CREATOR TEXT NOT NULL, "
                      "PROGRAMME TEXT NOT NULL, SCONDITION TEXT NOT NULL DEFAULT '', "
                      "VCONDITION TEXT NOT NULL DEFAULT '', CREATE_DATE TEXT NOT NULL DEFAULT '', "
                      "PRIMARY KEY (NCONDITION, CREATOR, PROGRAMME));"
                      "INSERT INTO GENES (NCONDITION, CREATOR, PROGRAMME) VALUES ('方案一', "
                      "'DEMO', 'KQXR52');");
    }
    CreateCompanyDatabase(file);
    TCompanyDatabase db(file);
    // Still one row: the build has neither recreated the table nor added to it.
    EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM GENES"), 1);
}

TEST(CompanyDatabase, OpensOnlyACompanyDatabase) {
    TTempFolder folder;
    EXPECT_THROW(TCompanyDatabase(folder.Path() + "missing.sqlite"), ECompanyDbError);
    // SQLite by default creates a missing file when it opens one for writing, so a mistyped path
    // could leave an empty database behind. The failed open must not do that.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "missing.sqlite"));
    { TCompanyDatabase empty(folder.Path() + "empty.sqlite", TCompanyDatabase::TOpenMode::Create); }
    // This file exists, unlike the one above, so the refusal has to come from looking for the
    // tables.
    try {
        TCompanyDatabase db(folder.Path() + "empty.sqlite");
        ADD_FAILURE() << "opened a file without the shell tables";
    } catch (const ECompanyDbError& e) {
        EXPECT_NE(e.Message().find("has no table ADMCP"), std::string::npos) << e.Message();
    }
}

TEST(CompanyDatabase, RefusesADamagedOne) {
    TTempFolder folder;
    const std::string file = folder.Path() + "c.sqlite";
    CreateCompanyDatabase(file);
    // The company is complete before the damage, so the refusal cannot be put down to a missing
    // table.
    test_support::DamageLastSqlitePage(file);
    try {
        TCompanyDatabase db(file);
        ADD_FAILURE() << "opened a damaged database";
    } catch (const ECompanyDbError& e) {
        // The wording tells this refusal from the one for a file that lacks ADMCP.
        EXPECT_NE(e.Message().find("is damaged: "), std::string::npos) << "[" << e.Message() << "]";
    }
}

// A company database built before the receivable documents existed.
TEST(CompanyDatabase, OpensWithoutTheReceivableTables) {
    TTempFolder folder;
    const std::string file = folder.Path() + "c.sqlite";
    CreateCompanyDatabase(file);
    {
        TCompanyDatabase db(file);
        db.ExecScript("DROP TABLE ACRTB; DROP TABLE ACRTA;");
    }
    // The tables ACRTA and ACRTB are optional at opening, while a missing ADMCP is refused. Code
    // that reads them can ask TableExists first.
    TCompanyDatabase db(file);
    EXPECT_FALSE(db.TableExists("ACRTA"));
    EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM COPMA"), kSampleCustomerCount);
}

// Every statement of the services prepares against the schema and binds
// exactly the keys its entry announces.
TEST(CompanyDatabase, EveryServiceStatementFitsTheSchema) {
    TTempFolder folder;
    CreateCompanyDatabase(folder.Path() + "c.sqlite");
    TCompanyDatabase db(folder.Path() + "c.sqlite");
    for (const auto* list : {&CheckQueries(), &LookupQueries()}) {
        for (const TTableQuery& q : *list) {
            SCOPED_TRACE(std::string(q.Table) + "/" + q.Kind);
            // SQLite resolves table and column names when it prepares a statement, so a name the
            // schema lacks fails here, before any row is read.
            TCompanyStatement s(db, q.Sql);
            EXPECT_EQ(s.ParameterCount(), q.KeyCount);
            // Runs the query with as many empty keys as it announces. An empty result is fine;
            // only an exception counts as a failure.
            EXPECT_NO_THROW(ReadRows(db, q, std::vector<std::string>(q.KeyCount), nullptr));
        }
    }
    for (const TSimpleSqlEntry& entry : SimpleSqlWhitelist()) {
        const vcl::Variant rows = RunSimpleSql(db, entry);
        // The upper bound of the rows is 0 for a single row counted from 0; two rows would give 1.
        EXPECT_EQ(vcl::VarArrayHighBound(rows, 1), 0) << entry.Sql;
    }
}

// The same company on PostgreSQL: the check of an existing database, the
// rows as the SQLite file holds them, a column that compares by a locale.
TEST(CompanyDatabase, ChecksADatabaseOnPostgreSQL) {
    // The argument false asks for a database without the sample company, so that the refusal of an
    // empty one can be tested before the build.
    const std::optional<TCompanySettings> empty = testing::PgCompany(false);
    if (!empty) GTEST_SKIP() << test_support::TPostgresServer::Missing();
    try {
        TCompanyDatabase db(*empty);
        ADD_FAILURE() << "an empty database opened";
    } catch (const ECompanyDbError& e) {
        EXPECT_NE(e.Message().find("is no company database: it has no table ADMCP"), std::string::npos)
            << e.Message();
    }

    CreateCompanyDatabase(*empty);
    TTempFolder folder;
    CreateCompanyDatabase(folder.Path() + "c.sqlite");
    TCompanyDatabase pg(*empty), sqlite(folder.Path() + "c.sqlite");
    // Every document and goods line alike, amounts included.
    for (const char* sql : {"SELECT TA001, TA002, TA003, TA004, TA005, TA006, TA007, TA008, TA009, "
                            "TA010 FROM ACRTA ORDER BY TA002",
                            "SELECT TB001, TB002, TB003, TB004, TB005, TB006, TB007 FROM ACRTB "
                            "ORDER BY TB001, TB002",
                            "SELECT MA001, MA002, MA003, MA010 FROM COPMA ORDER BY MA001",
                            "SELECT MF001, MF002, MF004, MF005 FROM CMSMF ORDER BY MF001"}) {
        SCOPED_TRACE(sql);
        // One SQL text runs on both engines. Each query sorts its rows, because without ORDER BY
        // neither engine promises an order and the rows could not be compared in pairs.
        TCompanyStatement a(pg, sql), b(sqlite, sql);
        int rows = 0;
        while (b.Step()) {
            // The loop follows the SQLite rows, so a row missing on PostgreSQL ends the test here,
            // before a.Row() is read.
            ASSERT_TRUE(a.Step()) << "row " << rows;
            ASSERT_EQ(vcl::VariantToJson(a.Row()), vcl::VariantToJson(b.Row())) << "row " << rows;
            ++rows;
        }
        // Catches surplus rows on PostgreSQL, which the loop would not notice.
        EXPECT_FALSE(a.Step());
        // Two empty tables would also agree, so more than ten rows are required.
        EXPECT_GT(rows, 10);
    }
    try {
        CreateCompanyDatabase(*empty);
        ADD_FAILURE() << "built over an existing company";
    } catch (const ECompanyDbError& e) {
        EXPECT_NE(e.Message().find("already holds the table ADMCP; drop its tables"), std::string::npos);
    }

    // Takes what follows the last equals sign of the connection text: one ending in
    // dbname=company3 gives company3. This relies on the database name being its last entry.
    const std::string database = empty->Database.substr(empty->Database.rfind('=') + 1);
    // PostgreSQL folds unquoted names to lower case, so copma is the table COPMA. An ICU collation
    // sorts by language rules: c0001 lands next to C0001, while bytewise it comes after every
    // capital letter.
    test_support::TPostgresServer::Shared()->Sql(
        "ALTER TABLE copma ALTER COLUMN ma001 TYPE text COLLATE \"en-US-x-icu\"", database);
    // The comparison rule is checked when a database is opened, so a new connection is needed to
    // see the refusal.
    try {
        TCompanyDatabase db(*empty);
        ADD_FAILURE() << "a column that compares by a locale passed";
    } catch (const ECompanyDbError& e) {
        EXPECT_NE(e.Message().find("is damaged: text columns compare by a locale, not bytewise "
                                   "(COLLATE \"C\"): COPMA.MA001"),
                  std::string::npos)
            << e.Message();
    }
}

} // namespace
} // namespace kqxr

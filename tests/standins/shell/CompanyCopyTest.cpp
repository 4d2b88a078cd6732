// Moving a company between the engines (kqxr-shell --copy-company): a SQLite
// company through PostgreSQL and back arrives row for row, column for
// column; a target that holds a company, or a source that is none, is
// refused.
#include "standins/shell/CompanyCopy.h"
#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySampleData.h"
#include "standins/shell/CompanySchema.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/ShellErrors.h"
#include "tests/standins/shell/ShellFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SqliteQuery.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kqxr {
namespace {

std::string Refusal(const TCompanySettings& from, const TCompanySettings& to) {
    try {
        CopyCompany(from, to);
    } catch (const ECompanyDbError& e) {
        return e.Message();
    }
    return "no failure";
}

TEST(CompanyCopy, MovesEveryTableOfTheSchema) {
    std::vector<std::string> schema = ShellTableNames();
    for (const std::string& t : ReceivableTableNames()) schema.push_back(t);
    std::vector<std::string> copied = CopiedCompanyTables();
    std::sort(schema.begin(), schema.end());
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, schema);
}

TEST(CompanyCopy, ARoundTripThroughPostgreSQLKeepsEveryRow) {
    const std::optional<TCompanySettings> pg = testing::PgCompany(false);
    if (!pg) GTEST_SKIP() << test_support::TPostgresServer::Missing();
    testing::TTempFolder folder;
    const std::string source = folder.Path() + "source.sqlite", back = folder.Path() + "back.sqlite";
    CreateCompanyDatabase(source);
    {
        // A code that differs only in case, a Chinese name, an amount that
        // is no binary fraction.
        TCompanyDatabase db(source);
        TCompanyStatement(db, "INSERT INTO COPMA (MA001, MA002, MA003, MA010) VALUES "
                              "('c0001', '广州白云', '广州白云贸易有限公司', 1234.56)")
            .Run();
    }
    const std::vector<TTableCheck> there = CopyCompany(SqliteCompanySettings(source), *pg);
    const std::vector<TTableCheck> home = CopyCompany(*pg, SqliteCompanySettings(back));
    const std::vector<TTableCheck> original = CheckCompany(SqliteCompanySettings(source));
    ASSERT_EQ(there.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(original[i].Table);
        EXPECT_EQ(there[i].Rows, original[i].Rows);
        EXPECT_EQ(there[i].Checksum, original[i].Checksum);
        EXPECT_EQ(home[i].Checksum, original[i].Checksum);
    }
    // Every column of every row, as SQLite itself reads both files.
    for (const std::string& table : CopiedCompanyTables()) {
        SCOPED_TRACE(table);
        const std::string all = "SELECT * FROM " + table + " ORDER BY 1, 2";
        const test_support::TSqlRows a = test_support::QueryRows(source, all.c_str());
        EXPECT_EQ(test_support::QueryRows(back, all.c_str()), a);
        EXPECT_FALSE(a.empty());
    }

    EXPECT_NE(Refusal(SqliteCompanySettings(source), *pg).find("already holds the table ADMCP"),
              std::string::npos);
    EXPECT_NE(Refusal(SqliteCompanySettings(folder.Path() + "none.sqlite"), *pg), "no failure");
    test_support::WriteFile(folder.Path() + "empty.sqlite", "");
    EXPECT_NE(Refusal(SqliteCompanySettings(folder.Path() + "empty.sqlite"),
                      SqliteCompanySettings(folder.Path() + "other.sqlite"))
                  .find("is no company database"),
              std::string::npos);
}

} // namespace
} // namespace kqxr

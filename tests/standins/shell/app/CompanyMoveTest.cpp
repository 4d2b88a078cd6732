// A site moving to PostgreSQL in one step: the embedded site's one file
// (the company and the application server's store) copied by
// kqxr-appserver --copy-store, and the shell's services then reading both
// a scheme and a customer from the one database.
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/StoreCopy.h"
#include "standins/companydata/CompanySettings.h"
#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySampleData.h"
#include "standins/shell/TableQuery.h"

#include "tests/standins/shell/ShellFixture.h"
#include "tests/support/PostgresServer.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

TEST(CompanyMove, TheShellReadsAMovedSiteFromPostgreSQL) {
    test_support::TPostgresServer* pg = test_support::TPostgresServer::Shared();
    if (!pg) GTEST_SKIP() << test_support::TPostgresServer::Missing();
    const std::string place = "postgresql:" + pg->NewDatabase();

    testing::TTempFolder folder;
    const std::string sqlite = folder.Path() + "company.sqlite";
    CreateCompanyDatabase(sqlite);
    {
        TAppServerStore store(sqlite);
        ASSERT_EQ(store.InsertScheme({{"月结方案", "ADMIN", "KQXR52"}, "s", "v", "20260310"}, false),
                  TStoreResult::Done);
    }
    const TStoreCopyResult copied = CopyStore(sqlite, place, "");
    ASSERT_FALSE(copied.Tables.empty());
    EXPECT_EQ(copied.Tables.front().Table, "GENES");
    EXPECT_EQ(copied.Tables.front().Rows, 1);
    EXPECT_FALSE(copied.Company.empty()) << "the company in the store's file moved with it";

    TCompanyDatabase db(CompanySettingsOfPlace(place));
    const TTableQuery* scheme = FindCheckQuery("GENES", "01");
    ASSERT_NE(scheme, nullptr);
    const auto rows = ReadRows(db, *scheme, {"月结方案", "ADMIN", "KQXR52"}, nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][3].AsString(), "20260310");
    const TTableQuery* customer = FindCheckQuery("COPMA", "01");
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(ReadRows(db, *customer, {"C0001"}, nullptr).size(), 1u);
}

} // namespace
} // namespace kqxr

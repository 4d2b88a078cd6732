// The documents statement the conditions build, and what SQLite makes of
// it on the sample company's schema: an index for every narrowing
// condition (no full scan of the documents when customers are given), the
// goods lines by their key, and the indexes brought to a company database
// made before them when the shell opens it.
#include "tests/standins/KQXR52S/ReportFixture.h"

#include "standins/KQXR52S/ReceivableQuery.h"
#include "standins/KQXR52S/ReceivableRequest.h"
#include "standins/KQXR52S/ReportDatabase.h"
#include "standins/shell/CompanyDatabase.h"
#include "tests/support/SqliteQuery.h"

using namespace kqxr52s_test;

namespace {

const char* const SampleSchema =
#include "data/company/schema.sql.inc"
#include "data/company/receivables.sql.inc"
    ;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

class QueryPlanTest : public testing::Test {
protected:
    QueryPlanTest() : Install(false) {
        std::filesystem::remove(Install.Database());
        Install.Execute(SampleSchema);
    }
    std::vector<std::string> PlanOf(const Variant& values) {
        const kqxr52s::TReportDatabase db(Install.Database());
        const auto request = kqxr52s::TReceivableRequest::FromVariant(Request(values));
        return kqxr52s::TReceivableQuery(db, request).Plan();
    }
    TReportInstallation Install;
};

TEST_F(QueryPlanTest, EachNarrowingConditionSearchesAnIndex) {
    struct TCase {
        const char* Name;
        int Item;
        Variant Value;
        const char* Index; // the index the documents are searched by, if one is due
    };
    const std::vector<TCase> cases = {
        {"a customer range", 1, Range("C0050", "C0150"), "ACRTA_CUSTOMER_ORDER"},
        {"a customer list", 1, List({"C0007", "C0001"}), "ACRTA_CUSTOMER_ORDER"},
        // One bound against two: either index will do, but no scan.
        {"an open-ended customer range", 1, Range("C0900", ""), nullptr},
        {"a department list", 2, List({"D04", "D301"}), "ACRTA_DEPARTMENT"},
        {"account dates only", 0, Variant(), "ACRTA_DATE"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Variant values = DefaultValues();
        values[5] = Range("20240101", "20240131");
        if (c.Item) values[c.Item] = c.Value;
        const std::string plan = Joined(PlanOf(values));
        if (c.Index) {
            EXPECT_NE(plan.find(std::string("SEARCH A USING INDEX ") + c.Index + " ("), std::string::npos)
                << plan;
        }
        // By customer the index gives the report's order: nothing is sorted afterwards.
        if (c.Item == 1 && c.Index) {
            EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
        }
        EXPECT_NE(plan.find("SEARCH A USING INDEX "), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SCAN A"), std::string::npos) << plan;
        // The masters are looked up by their keys, never scanned.
        EXPECT_EQ(plan.find("SCAN C"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SCAN F"), std::string::npos) << plan;
    }
}

TEST_F(QueryPlanTest, ValuesAreBoundNeverWrittenIntoTheStatement) {
    Variant values = DefaultValues();
    values[1] = List({"C0001' OR '1'='1", "C0002"});
    values[4] = "RMB'--";
    const kqxr52s::TReportDatabase db(Install.Database());
    const auto request = kqxr52s::TReceivableRequest::FromVariant(Request(values));
    const kqxr52s::TReceivableQuery query(db, request);
    EXPECT_EQ(query.Sql().find("C0001"), std::string::npos) << query.Sql();
    EXPECT_EQ(query.Sql().find("RMB"), std::string::npos) << query.Sql();
    EXPECT_NE(query.Sql().find("A.TA004 IN (?1, ?2)"), std::string::npos) << query.Sql();
    int seen = 0;
    query.ForEach([&](const kqxr52s::TSelectedDocument&) { ++seen; });
    EXPECT_EQ(seen, 0);
}

TEST_F(QueryPlanTest, GoodsLinesAreReadByTheirKey) {
    const kqxr52s::TReportDatabase db(Install.Database());
    kqxr52s::TReportStatement plan(
        db, "EXPLAIN QUERY PLAN SELECT TB002, TB003, TB004, TB005, TB006, TB007 FROM ACRTB "
            "WHERE TB001 = ?1 ORDER BY TB002");
    std::string text;
    while (plan.Step())
        text += plan.Text(3) + "\n";
    EXPECT_NE(text.find("SEARCH ACRTB USING INDEX sqlite_autoindex_ACRTB_1 (TB001=?)"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("TEMP B-TREE"), std::string::npos) << text;
}

TEST_F(QueryPlanTest, AnOlderCompanyDatabaseGainsTheIndexesWhenTheShellOpensIt) {
    // As the first release of the indexes left it: customer and date only.
    Install.Execute("DROP INDEX ACRTA_CUSTOMER_ORDER; DROP INDEX ACRTA_DATE; DROP INDEX ACRTA_DEPARTMENT; "
                    "CREATE INDEX ACRTA_CUSTOMER ON ACRTA (TA004, TA003);");
    const char* const indexes =
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ACRTA' "
        "AND name NOT LIKE 'sqlite_%' ORDER BY name";
    EXPECT_EQ(test_support::QueryText(Install.Database(), indexes), "ACRTA_CUSTOMER\n");
    { kqxr::TCompanyDatabase db(Install.Database(), kqxr::TCompanyDatabase::TOpenMode::Existing); }
    EXPECT_EQ(test_support::QueryText(Install.Database(), indexes),
              "ACRTA_CUSTOMER_ORDER\nACRTA_DATE\nACRTA_DEPARTMENT\n");
    // Opened again, nothing changes.
    { kqxr::TCompanyDatabase db(Install.Database(), kqxr::TCompanyDatabase::TOpenMode::Existing); }
    EXPECT_EQ(test_support::QueryText(Install.Database(), indexes),
              "ACRTA_CUSTOMER_ORDER\nACRTA_DATE\nACRTA_DEPARTMENT\n");
}

} // namespace

// The sample company's people, departments and currencies: how many, and
// that every reference leads somewhere and every name is told apart.
#include "tests/standins/shell/ShellFixture.h"

#include "standins/shell/CompanyStatement.h"

namespace kqxr::testing {
namespace {

vcl::Int64 Scalar(TCompanyDatabase& db, const char* sql) {
    TCompanyStatement s(db, sql);
    EXPECT_TRUE(s.Step()) << sql;
    return s.Int(0);
}

class SampleDataTest : public ShellTest {};

TEST_F(SampleDataTest, HundredsOfPeopleAndCustomersWithTheirDepartmentsAndCurrencies) {
    const struct {
        const char* Sql;
        vcl::Int64 Count;
    } counts[] = {
        {"SELECT COUNT(*) FROM CMSME", kSampleDepartmentCount},
        {"SELECT COUNT(DISTINCT ME002) FROM CMSME", kSampleDepartmentCount},
        {"SELECT COUNT(*) FROM CMSMF", kSampleCurrencyCount},
        {"SELECT COUNT(DISTINCT MF002) FROM CMSMF", kSampleCurrencyCount},
        {"SELECT COUNT(DISTINCT MK002) FROM CMSMK", kSampleStaffCount},
        // every salesperson works in a sales department or a regional office
        {"SELECT COUNT(*) FROM CMSMK K JOIN CMSME E ON E.ME001 = K.MK003 AND E.ME003 = '业务' "
         "WHERE K.MK004 = '3'",
         kSampleStaffCount - 14},
        // every office has its people
        {"SELECT COUNT(DISTINCT MK003) FROM CMSMK WHERE MK003 LIKE 'D3%'", kSampleDepartmentCount - 12},
        // the names are Chinese
        {"SELECT COUNT(*) FROM CMSMK WHERE length(MK002) < length(CAST(MK002 AS BLOB))", kSampleStaffCount},
        {"SELECT COUNT(*) FROM CMSME WHERE length(ME002) < length(CAST(ME002 AS BLOB))",
         kSampleDepartmentCount},
        {"SELECT COUNT(*) FROM CMSMF WHERE length(MF002) < length(CAST(MF002 AS BLOB))",
         kSampleCurrencyCount},
    };
    for (const auto& c : counts) EXPECT_EQ(Scalar(*Db, c.Sql), c.Count) << c.Sql;
}

// The receivable documents: every kind the report tells apart, in each
// state of writing off, with goods lines that add up, on the days of 2023
// and 2024, booked by departments, salespeople and currencies that exist.
TEST_F(SampleDataTest, ReceivableDocumentsOfEveryKindAndStateOverTwoYears) {
    const struct {
        const char* Sql;
        vcl::Int64 Count;
    } counts[] = {
        {"SELECT COUNT(*) FROM ACRTA", kSampleDocumentCount},
        {"SELECT COUNT(*) FROM ACRTA WHERE TA003 NOT BETWEEN '20230101' AND '20241231' "
         "OR date(substr(TA003, 1, 4) || '-' || substr(TA003, 5, 2) || '-' || substr(TA003, 7, 2)) "
         "IS NOT substr(TA003, 1, 4) || '-' || substr(TA003, 5, 2) || '-' || substr(TA003, 7, 2)",
         0},
        {"SELECT COUNT(*) FROM ACRTA A LEFT JOIN COPMA C ON C.MA001 = A.TA004 "
         "LEFT JOIN CMSME E ON E.ME001 = A.TA005 LEFT JOIN CMSMK K ON K.MK001 = A.TA006 "
         "LEFT JOIN CMSMF F ON F.MF001 = A.TA007 WHERE C.MA001 IS NULL OR E.ME001 IS NULL "
         "OR K.MK001 IS NULL OR F.MF001 IS NULL OR K.MK003 <> A.TA005",
         0},
        // every customer has documents
        {"SELECT COUNT(DISTINCT TA004) FROM ACRTA", kSampleCustomerCount},
        // amounts in the currency's decimals, written off between nothing and all
        {"SELECT COUNT(*) FROM ACRTA A JOIN CMSMF F ON F.MF001 = A.TA007 "
         "WHERE ROUND(TA008, MF005) <> TA008 OR ROUND(TA009, MF005) <> TA009 "
         "OR TA008 <= 0 OR TA009 < 0 OR TA009 > TA008",
         0},
        // goods lines only under receivables, each one, and adding up
        {"SELECT COUNT(*) FROM ACRTA WHERE (TA001 = '1') <> EXISTS "
         "(SELECT 1 FROM ACRTB WHERE TB001 = TA002)",
         0},
        {"SELECT COUNT(*) FROM ACRTA A JOIN CMSMF F ON F.MF001 = A.TA007 WHERE TA001 = '1' AND "
         "ROUND(TA008 - (SELECT SUM(TB007) FROM ACRTB WHERE TB001 = TA002), MF005) <> 0",
         0},
        {"SELECT COUNT(*) FROM ACRTB B JOIN ACRTA A ON A.TA002 = B.TB001 JOIN CMSMF F ON "
         "F.MF001 = A.TA007 WHERE ROUND(TB005 * TB006 - TB007, MF005) <> 0",
         0},
        // every kind in each state: 3 kinds x (open, part, settled)
        {"SELECT COUNT(*) FROM (SELECT DISTINCT TA001, CASE WHEN TA009 = 0 THEN 'open' "
         "WHEN TA009 = TA008 THEN 'settled' ELSE 'part' END FROM ACRTA)",
         9},
        // documents booked by a regional office, others in a foreign currency
        {"SELECT COUNT(*) > 0 FROM ACRTA WHERE TA005 LIKE 'D3%'", 1},
        {"SELECT COUNT(*) > 0 FROM ACRTA A JOIN COPMA C ON C.MA001 = A.TA004 "
         "WHERE A.TA007 <> C.MA009",
         1},
        {"SELECT COUNT(DISTINCT TA007) >= 6 FROM ACRTA", 1},
    };
    for (const auto& c : counts) EXPECT_EQ(Scalar(*Db, c.Sql), c.Count) << c.Sql;
}

std::string Dump(TCompanyDatabase& db, const char* sql) {
    std::string text;
    TCompanyStatement s(db, sql);
    while (s.Step()) {
        for (int c = 0; c < s.ColumnCount(); ++c) text += s.Text(c) + "|";
        text += "\n";
    }
    return text;
}

TEST_F(SampleDataTest, TheDocumentsAreTheSameOnEveryBuild) {
    const std::string other = Folder.Path() + "again.sqlite";
    CreateCompanyDatabase(other);
    TCompanyDatabase again(other);
    for (const char* sql : {"SELECT * FROM ACRTA ORDER BY TA002", "SELECT * FROM ACRTB ORDER BY TB001, TB002"}) {
        const std::string first = Dump(*Db, sql);
        EXPECT_FALSE(first.empty()) << sql;
        EXPECT_EQ(first, Dump(again, sql)) << sql;
    }
}

} // namespace
} // namespace kqxr::testing

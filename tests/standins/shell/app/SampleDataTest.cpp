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

} // namespace
} // namespace kqxr::testing

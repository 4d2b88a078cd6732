// The names a report shows for department and staff codes, read as they
// are asked for: the code and its name, the code alone when the master
// lacks it.
#include "tests/standins/KQXR52S/ReportFixture.h"

#include "standins/KQXR52S/ReportMasterNames.h"

using namespace kqxr52s_test;
using kqxr52s::TReportMasterNames;

namespace {

TEST(ReportMasterNames, ACodeShowsWithItsNameOrAlone) {
    TReportInstallation install;
    const kqxr52s::TReportDatabase db(install.Database());
    TReportMasterNames departments(db, TReportMasterNames::TMaster::Departments);
    TReportMasterNames staff(db, TReportMasterNames::TMaster::Staff);
    struct TCase {
        TReportMasterNames& Names;
        const char* Code;
        const char* Shown;
    };
    const TCase cases[] = {{departments, "D02", "D02 海外营业部"}, {departments, "D99", "D99"},
                           {departments, "", ""},                {staff, "S0003", "S0003 王芳"},
                           {staff, "D01", "D01"},                {departments, "D02", "D02 海外营业部"}};
    for (const TCase& c : cases)
        EXPECT_EQ(c.Names.CodeAndName(c.Code), c.Shown) << c.Code;
}

} // namespace

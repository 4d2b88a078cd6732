// The system-information service: options, counters and SimpleSQL.
#include "standins/shell/CompanyStatement.h"
#include "tests/standins/shell/ShellFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace kqxr {
namespace {

using testing::OleError;
using vcl::Variant;
using vcl::VarArrayOf;

// Exercises the counter service through the host on both engines: the company's option table, the
// fixed list of SQL texts it will run, and the numbering counters. SQL queries and counters share
// one method, GetCounter, which picks its work by the counter name; the SQL text and the column to
// answer then travel as the two keys. Some tests also run statements directly on Db, either to
// change the data a later call reads or to confirm what a call stored or left alone.
class SysInfo : public testing::EngineShellTest {
protected:
    Variant Counter() const { return Service("Com_Counter"); }
    Variant Place() const { return VarArrayOf({"DEMO", "VKRDEMO"}); }
    // Answers an array of rows, each an array of columns, so the first value is [0][0].
    Variant SimpleSql(const char* sql, const char* column) {
        Variant keys = VarArrayOf({sql, column});
        Variant name = "SIMPLESQL", place = Place();
        return Counter().CallRef("GetCounter", name, keys, place);
    }
};

TEST_P(SysInfo, GetSysInfoAnswersTheCompanysOptions) {
    Variant company = "DEMO";
    const Variant info = Counter().CallRef("GetSysInfo", company);
    EXPECT_EQ(company.AsString(), "DEMO");
    // The first dimension selects name (0) or value (1), and the second runs over the options, so
    // info(0, i) and info(1, i) form one pair.
    ASSERT_EQ(vcl::VarArrayDimCount(info), 2);
    EXPECT_EQ(vcl::VarArrayLowBound(info, 1), 0);
    EXPECT_EQ(vcl::VarArrayHighBound(info, 1), 1);
    EXPECT_EQ(vcl::VarArrayLowBound(info, 2), 0);
    // A map makes the comparison independent of the order in which the options arrive; a name that
    // came twice would keep only its later value.
    std::map<std::string, std::string> options;
    for (int i = 0; i <= vcl::VarArrayHighBound(info, 2); ++i)
        options[info(0, i).AsString()] = info(1, i).AsString();
    const std::map<std::string, std::string> expected{
        {"VKR001", "示范实业"}, {"VKR002", "示范实业股份有限公司"}, {"Sys001", "1"},
        {"Sys002", "/"}, {"Sys003", "RMB"}, {"SYS007", "商品大类"}, {"SYS008", "商品中类"},
        {"SYS009", "商品小类"}, {"SYS010", ""}, {"SYS026", "1"}, {"SYS181", "Y"}};
    EXPECT_EQ(options, expected);
    // The error must name the unknown company, so failing for some other reason is not enough.
    EXPECT_NE(OleError([&] { Counter().Call("GetSysInfo", "NOBODY"); }).find("NOBODY"),
              std::string::npos);
    EXPECT_NE(OleError([&] { Counter().Call("GetSysInfo", VarArrayOf({"DEMO"})); }), "");
}

TEST_P(SysInfo, SimpleSqlAnswersTheWhitelistedQueries) {
    // The blank before the closing quote belongs to the text: the same query without it is refused
    // in the next test.
    const Variant startup = SimpleSql("SELECT MA003 FROM VKRINTMA WHERE MA001='StartupPortal' ", "MA003");
    // A high bound of 0 means exactly one row.
    ASSERT_EQ(vcl::VarArrayHighBound(startup, 1), 0);
    EXPECT_EQ(startup[0][0].AsString(), "N");
    const Variant address = SimpleSql("SELECT MA003 FROM VKRINTMA WHERE MA001='Portal WS' ", "MA003");
    EXPECT_EQ(address[0][0].AsString(), "http://127.0.0.1:8090/PortalWS");

    // No row: an empty array, which the form reads as "nothing set".
    TCompanyStatement(*Db, "DELETE FROM VKRINTMA WHERE MA001 = 'Portal WS'").Run();
    const Variant none = SimpleSql("SELECT MA003 FROM VKRINTMA WHERE MA001='Portal WS' ", "MA003");
    EXPECT_TRUE(none.IsArray());
    // With indexes starting at 0, a high bound of -1 means no rows. Callers can therefore still
    // ask for the bounds, as the answer remains an array.
    EXPECT_EQ(vcl::VarArrayHighBound(none, 1), -1);
}

TEST_P(SysInfo, SimpleSqlRefusesEveryOtherText) {
    // The SELECT cases each depart from an accepted request in one respect: the final blank, the
    // letter case, the column, the condition or an added statement. Matching is on the whole text,
    // not on its meaning.
    const struct {
        const char* Sql;
        const char* Column;
    } refused[] = {
        {"SELECT MA003 FROM VKRINTMA WHERE MA001='StartupPortal'", "MA003"},  // no blank
        {"select MA003 from VKRINTMA where MA001='StartupPortal' ", "MA003"},
        {"SELECT MA003 FROM VKRINTMA WHERE MA001='StartupPortal' ", "MA002"},
        {"SELECT MA003 FROM VKRINTMA WHERE MA001='x' OR '1'='1' ", "MA003"},
        {"DELETE FROM VKRMA", "MA001"},
        {"SELECT MA003 FROM VKRINTMA WHERE MA001='StartupPortal' ; DROP TABLE VKRMA", "MA003"},
        {"", ""},
    };
    for (const auto& r : refused) {
        const std::string error = OleError([&] { SimpleSql(r.Sql, r.Column); });
        // Checking the wording tells a refusal by the list from an SQL error raised by the engine.
        EXPECT_NE(error.find("not on its list"), std::string::npos) << r.Sql << ": " << error;
    }
    // Two of the refused texts would empty or drop VKRMA, so the table with its 8 rows shows that
    // neither reached the engine.
    EXPECT_TRUE(Db->TableExists("VKRMA"));
    TCompanyStatement count(*Db, "SELECT COUNT(*) FROM VKRMA");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 8);

    // Keys of another shape, and a place that is not the company's.
    Variant name = "SimpleSQL", place = Place();
    // The query itself is an accepted one, so only the missing column key can cause the refusal.
    Variant oneKey = VarArrayOf({"SELECT MA003 FROM VKRINTMA WHERE MA001='Portal WS' "});
    EXPECT_NE(OleError([&] { Counter().CallRef("GetCounter", name, oneKey, place); }), "");
    Variant keys = VarArrayOf({"SELECT MA003 FROM VKRINTMA WHERE MA001='Portal WS' ", "MA003"});
    Variant elsewhere = VarArrayOf({"DEMO", "OTHERDB"});
    EXPECT_NE(OleError([&] { Counter().CallRef("GetCounter", name, keys, elsewhere); })
                  .find("OTHERDB"),
              std::string::npos);
}

TEST_P(SysInfo, CountersCountUp) {
    // The keys stay Empty because a plain counter takes none; an array in their place is refused
    // further down.
    Variant name = "REPORTNO", keys, place = Place();
    EXPECT_EQ(Counter().CallRef("GetCounter", name, keys, place).AsInteger(), 1);
    name = "reportno"; // the module upper-cases; a lower-case name is the same counter
    EXPECT_EQ(Counter().CallRef("GetCounter", name, keys, place).AsInteger(), 2);
    // Reads the table directly: a stored 2 under the upper-case name means both spellings advanced
    // the same row.
    TCompanyStatement stored(*Db, "SELECT CT003 FROM ADMCT WHERE CT002 = 'REPORTNO'");
    ASSERT_TRUE(stored.Step());
    EXPECT_EQ(stored.Int(0), 2);

    Variant unknown = "NOCOUNTER";
    EXPECT_NE(OleError([&] { Counter().CallRef("GetCounter", unknown, keys, place); })
                  .find("NOCOUNTER"),
              std::string::npos);
    Variant someKeys = VarArrayOf({"A"});
    EXPECT_NE(OleError([&] { Counter().CallRef("GetCounter", name, someKeys, place); }), "");
    // The counter stood at 2 before the two refused calls, so 3 here shows that a failed call uses
    // up no number.
    EXPECT_EQ(Counter().CallRef("GetCounter", name, keys, place).AsInteger(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, SysInfo, testing::kBothEngines, testing::EngineName);

} // namespace
} // namespace kqxr

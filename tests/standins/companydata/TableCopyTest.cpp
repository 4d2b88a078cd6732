// The shared table copy and its check: what the checksum tells apart and
// what it takes as equal across the engines' kinds of numbers, and what a
// copy refuses.
#include "standins/companydata/TableCopy.h"

#include "standins/companydata/CompanySettings.h"
#include "platform/rtl/Exception.h"
#include "tests/standins/appserver/TempFolder.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

// Checks the table copy and its checksum on small SQLite files. Each database is built by a script
// in the fixture's temporary folder. The first test fills the same table in two ways and compares
// the checksums; the second copies into an empty table, verifies the result, then adds a NULL to
// the source and expects a refusal. Fail is the error callback of the connections, so their errors
// arrive as vcl::Exception.
[[noreturn]] void Fail(const std::string& message) { throw vcl::Exception(message); }

class TableCopyTest : public ::testing::Test {
protected:
    // The name must be new within the test, since the scripts create T and would fail on a file
    // that has it.
    std::unique_ptr<TCompanyConnection> Db(const std::string& name, const char* script) {
        auto db = OpenCompanyConnection(SqliteCompanySettings(Folder.Path() + name), TCompanyOpen::Create, Fail);
        db->ExecScript(script);
        return db;
    }
    unsigned long long Checksum(const char* rows) {
        const std::string name = "t" + std::to_string(++Made) + ".sqlite";
        // The columns have no type on purpose: SQLite then keeps 5, 5.0 and '5' as integer, real
        // and text, where an INTEGER column would turn all three into 5.
        const std::string script = std::string("CREATE TABLE T (A, B);") + rows;
        auto db = Db(name, script.c_str());
        const TCopiedTable table{"T", "A, B"};
        return CheckTables(*db, TCopiedTables(&table, 1)).at(0).Checksum;
    }
    testing::TTempFolder Folder;
    int Made = 0;
};

TEST_F(TableCopyTest, TheChecksumTellsValuesApartButNotTheKindOfANumber) {
    struct TCase {
        const char* Name;
        const char* Rows;
        const char* Other;
        bool Same;
    };
    // Row order must not matter, but which values share a row must, so adding up each column would
    // not do. 'ab', 'c' and 'a', 'bc' join to the same text, so the limits between values have to
    // count as well.
    const TCase cases[] = {
        {"a whole number as integer or as decimal", "INSERT INTO T VALUES (5, 1.5);",
         "INSERT INTO T VALUES (5.0, 1.5);", true},
        {"rows in another order", "INSERT INTO T VALUES ('a', 1); INSERT INTO T VALUES ('b', 2);",
         "INSERT INTO T VALUES ('b', 2); INSERT INTO T VALUES ('a', 1);", true},
        {"a number or its text", "INSERT INTO T VALUES (5, 'x');", "INSERT INTO T VALUES ('5', 'x');", false},
        {"a text split elsewhere", "INSERT INTO T VALUES ('ab', 'c');", "INSERT INTO T VALUES ('a', 'bc');", false},
        {"values swapped between rows", "INSERT INTO T VALUES ('a', 1); INSERT INTO T VALUES ('b', 2);",
         "INSERT INTO T VALUES ('a', 2); INSERT INTO T VALUES ('b', 1);", false},
        {"an amount off by a cent", "INSERT INTO T VALUES ('a', 1234.56);", "INSERT INTO T VALUES ('a', 1234.57);",
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Checksum(c.Rows) == Checksum(c.Other), c.Same);
    }
}

TEST_F(TableCopyTest, ACopyKeepsTheKindsAndRefusesANull) {
    const auto from = Db("from.sqlite", "CREATE TABLE T (A TEXT, B INTEGER, C REAL);"
                                        "INSERT INTO T VALUES ('广州', 7, 0.1);");
    const auto to = Db("to.sqlite", "CREATE TABLE T (A TEXT, B INTEGER, C REAL);");
    const TCopiedTable table{"T", "A, B, C"};
    // With true an empty table passes; with false its mere existence is reported. An empty result
    // means nothing was found.
    EXPECT_EQ(FirstHeldTable(*to, TCopiedTables(&table, 1), true), "");
    EXPECT_EQ(FirstHeldTable(*to, TCopiedTables(&table, 1), false), "T");
    CopyTables(*from, *to, TCopiedTables(&table, 1));
    EXPECT_EQ(FirstDifference(CheckTables(*from, TCopiedTables(&table, 1)), CheckTables(*to, TCopiedTables(&table, 1))),
              "");
    EXPECT_EQ(FirstHeldTable(*to, TCopiedTables(&table, 1), true), "T");

    from->ExecScript("INSERT INTO T VALUES ('x', NULL, 1);");
    try {
        CopyTables(*from, *to, TCopiedTables(&table, 1));
        // Does not throw, so the catch below cannot mistake it for the refusal.
        ADD_FAILURE() << "a NULL was copied";
    } catch (const vcl::Exception& e) {
        EXPECT_NE(e.Message().find("Table T of"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("holds a NULL"), std::string::npos) << e.Message();
    }
    // The source now has a row that the target must not have received, so the check has to report
    // a difference.
    EXPECT_NE(FirstDifference(CheckTables(*from, TCopiedTables(&table, 1)), CheckTables(*to, TCopiedTables(&table, 1))),
              "");
}

} // namespace
} // namespace kqxr

// The validation service: CheckValue and QueryData by table code and kind,
// with the data-access limits of BaseLimited.
#include "standins/shell/ValidatorService.h"
#include "tests/standins/shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

using testing::OleError;
using vcl::Variant;
using vcl::VarArrayOf;

// Checks the validation service through the host on both engines: finding records by table code,
// kind and keys, refusing requests it cannot answer, and hiding records outside the data-access
// limits. The tests go through the fixture's Call, which returns the service's yes or no and keeps
// the record or rows in Result. An unknown key is an ordinary "no" with an Empty result, while a
// malformed request raises an error. This separator divides the fields of the BaseLimited text.
const std::string kSep = "\x03";

class Validator : public testing::EngineShellTest {
protected:
    // This overload hides the base's Service(name), so the base version has to be called by its
    // qualified name.
    Variant Service() const { return testing::EngineShellTest::Service("Com_Validator"); }
    // The answer of member; Result holds what the service left in the result.
    bool Call(const char* member, const char* table, const char* kind, Variant keys) {
        Variant t = table, k = kind, db = "VKRDEMO";
        // The marker lets a test tell a result the service cleared to Empty from one it never
        // wrote.
        Result = "untouched";
        return Service().CallRef(member, t, k, db, keys, Result).AsBoolean();
    }
    Variant Result;
};

TEST_P(Validator, CheckValueFindsRecordsByTableAndKind) {
    const struct {
        const char* Table;
        const char* Kind;
        Variant Keys;
        // Found and not-found cases share one table: a column of 0 or more is both the expected
        // "yes" and the index to compare, while -1 expects "no" and makes Value unused.
        int Column;           // of the record, -1: not found
        const char* Value;
    } cases[] = {
        {"ADMMB", "01", VarArrayOf({"KQXR52"}), 0, "应收账款报表"},
        {"ADMMB", "01", VarArrayOf({"KQXR52"}), 4, "N"},                 // log flag
        {"ADMMB", "01", VarArrayOf({"KQXR52"}), 7, "Accounts Receivable Report"},
        {"ADMMB", "11", VarArrayOf({"KQXR52"}), 3, "N"},                 // direct query allowed
        {"ADMMB", "11", VarArrayOf({"KQXR51"}), 3, "Y"},
        {"ADMMB", "01", VarArrayOf({"kqxr52"}), -1, ""},                 // codes are exact
        {"admmb", "01", VarArrayOf({"KQXR52"}), 0, "应收账款报表"},      // table code in any case
        {"CMSMT", "01", VarArrayOf({"KQXR52"}), 0, "F01"},
        {"CMSMT", "01", VarArrayOf({"KQXR52"}), 1, "Y"},
        {"CMSMT", "01", VarArrayOf({"KQXR52"}), 3, "本报表仅供公司内部使用"},
        {"CMSMT", "01", VarArrayOf({"KQXR52"}), 6, "S01"},
        {"CMSMT", "01", VarArrayOf({"KQXR52"}), 11, "核准："},
        {"CMSMT", "01", VarArrayOf({"KQXR99"}), -1, ""},
        {"CMSMS", "01", VarArrayOf({"1", "F02"}), 3, "谢谢合作"},
        {"CMSMS", "01", VarArrayOf({"2", "S01"}), 1, "制表："},
        {"CMSMS", "01", VarArrayOf({"2", "F01"}), -1, ""},               // a footer, not a sign-off
        {"CMSMS", "01", VarArrayOf({"1", "f01"}), -1, ""},
        {"CMSMA", "02", VarArrayOf({""}), 0, "http://127.0.0.1:8080/VKRWeb"},
        {"CMSMF", "01", VarArrayOf({"USD"}), 1, "美元"},
        {"CMSMF", "01", VarArrayOf({"XYZ"}), -1, ""},
        {"COPMA", "01", VarArrayOf({"C0001"}), 2, "北京华星电子有限公司"},
        {"CMSME", "01", VarArrayOf({"D04"}), 1, "华东营业部"},
        {"CMSMK", "01", VarArrayOf({"S0015"}), 3, "3"},
        {"VKRMA", "01", VarArrayOf({"DEMO"}), 3, "demo@vkr-demo.example"},
        {"VKRINTMA", "01", VarArrayOf({"StartupPortal"}), 0, "N"},
        {"GENES", "01", VarArrayOf({"方案一", "DEMO", "KQXR52"}), -1, ""},
    };
    for (const auto& c : cases) {
        // The trace reads the first key, so a case added here needs at least one.
        SCOPED_TRACE(std::string(c.Table) + "/" + c.Kind + " " + vcl::VarToStr(c.Keys[0]));
        const bool found = Call("CheckValue", c.Table, c.Kind, c.Keys);
        // For example, USD with column 1 must be found and hold 美元 at index 1, whereas XYZ with
        // column -1 must not be found.
        EXPECT_EQ(found, c.Column >= 0);
        if (c.Column >= 0)
            EXPECT_EQ(Result[c.Column].AsString(), c.Value);
        else
            EXPECT_TRUE(Result.IsEmpty());
    }
}

TEST_P(Validator, QueryDataAnswersTheRows) {
    EXPECT_TRUE(Call("QueryData", "CMSMA", "02", VarArrayOf({""})));
    // QueryData answers an array of records where CheckValue answers a single one, hence the extra
    // index: [0][0] here against [0] there.
    ASSERT_EQ(vcl::VarArrayHighBound(Result, 1), 0);
    EXPECT_EQ(Result[0][0].AsString(), "http://127.0.0.1:8080/VKRWeb");
    EXPECT_FALSE(Call("QueryData", "CMSMF", "01", VarArrayOf({"XYZ"})));
    // Without a match the result is Empty, not an array of no rows, so callers must look at the
    // answer before asking for bounds.
    EXPECT_TRUE(Result.IsEmpty());
}

TEST_P(Validator, RefusesWhatItCannotAnswer) {
    const struct {
        const char* Table;
        const char* Kind;
        Variant Keys;
        // A part of the expected message, which keeps the refusals apart: an unknown table or
        // kind, a wrong number of keys, or a key without a usable value.
        const char* Error;
    } cases[] = {
        {"ADMMB", "99", VarArrayOf({"KQXR52"}), "No check of table \"ADMMB\" kind \"99\""},
        {"NOSUCH", "01", VarArrayOf({"A"}), "No check of table"},
        {"CMSMS", "01", VarArrayOf({"1"}), "takes the keys"},
        {"CMSMF", "01", Variant(), "takes the keys"},
        {"CMSMF", "01", VarArrayOf({"USD", "HKD"}), "takes the keys"},
        {"CMSMF", "01", VarArrayOf({vcl::Null()}), "keys element 0"},
    };
    for (const auto& c : cases) {
        const std::string error = OleError([&] { Call("CheckValue", c.Table, c.Kind, c.Keys); });
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Table << ": " << error;
        // Call resets the marker before every request, so finding it here means that a refused
        // request leaves the caller's result alone.
        EXPECT_EQ(Result.AsString(), "untouched");
    }
    // Call always passes VKRDEMO, so a foreign database name needs a direct CallRef.
    Variant t = "CMSMF", k = "01", db = "ELSEWHERE", keys = VarArrayOf({"USD"});
    EXPECT_NE(OleError([&] { Service().CallRef("CheckValue", t, k, db, keys, Result); })
                  .find("ELSEWHERE"),
              std::string::npos);
}

TEST_P(Validator, AppliesTheDataAccessLimits) {
    Service().Set("ProductID", Variant(3));
    // The value is written through the variant and read from the C++ object, which shows that both
    // reach the same service.
    EXPECT_EQ(Host->Validator().ProductID(), 3);

    // After the company come the number 2 and two entries of the form table:prefix, each field
    // closed by the separator. C0099 starts with C00 and is found, C0100 does not and is hidden;
    // likewise D07 passes D0 and D10 fails it.
    Service().Set("BaseLimited", Variant("DEMO" + kSep + "2" + kSep + "COPMA:C00" + kSep +
                                         "CMSME:D0" + kSep));
    EXPECT_TRUE(Call("CheckValue", "COPMA", "01", VarArrayOf({"C0099"})));
    EXPECT_FALSE(Call("CheckValue", "COPMA", "01", VarArrayOf({"C0100"})));
    EXPECT_TRUE(Call("CheckValue", "CMSME", "01", VarArrayOf({"D07"})));
    EXPECT_FALSE(Call("CheckValue", "CMSME", "01", VarArrayOf({"D10"})));
    EXPECT_TRUE(Call("CheckValue", "CMSMK", "01", VarArrayOf({"S0001"}))); // not limited
    EXPECT_TRUE(Call("CheckValue", "CMSMF", "01", VarArrayOf({"EUR"})));

    // A text that cannot be read fails the write and leaves nothing visible.
    EXPECT_NE(OleError([&] { Service().Set("BaseLimited", Variant("DEMO" + kSep + "2" + kSep)); }),
              "");
    // The failed write does not fall back to the earlier limits: C0001 matched C00 and CMSMK had
    // no limit, yet both are now hidden. CMSMF answers in either state.
    EXPECT_FALSE(Call("CheckValue", "COPMA", "01", VarArrayOf({"C0001"})));
    EXPECT_FALSE(Call("CheckValue", "CMSMK", "01", VarArrayOf({"S0001"})));
    EXPECT_TRUE(Call("CheckValue", "CMSMF", "01", VarArrayOf({"EUR"})));

    Service().Set("BaseLimited", Variant(""));
    // C0300 lies outside the former prefix C00, so finding it shows that the new write replaced
    // the failed state.
    EXPECT_TRUE(Call("CheckValue", "COPMA", "01", VarArrayOf({"C0300"})));
    EXPECT_EQ(Service().Get("BaseLimited").AsString(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Validator, testing::kBothEngines, testing::EngineName);

} // namespace
} // namespace kqxr

// The call observer of the host and its services, and the transcript line.
#include "standins/shell/HostCall.h"
#include "tests/standins/shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

using testing::OleError;
using vcl::Variant;
using vcl::VarArrayOf;

// Drives the host and its services through late-bound variants and checks what a registered call
// observer receives, then how one received call is written as a line of JSON. The fixture copies
// each reported call into a vector, which the tests read by position, so the order of the calls
// matters. The JSON test fills its record by hand and needs neither a host nor a database.
class Observer : public testing::EngineShellTest {
protected:
    void SetUp() override {
        EngineShellTest::SetUp();
        // A skip inside the base SetUp only returns from OpenOn, so control comes back here with
        // Host still null; without this check the next line would dereference it.
        if (IsSkipped()) return;
        Host->ObserveCalls([this](const THostCall& call) { Calls.push_back(call); });
    }
    std::vector<THostCall> Calls;
};

TEST_P(Observer, SeesEveryObjectsCallsWithTheArgumentsAsLeft) {
    Variant validator = HostVar.Get("Com_Validator");
    Variant table = "CMSMF", kind = "01", db = "VKRDEMO", keys = VarArrayOf({"HKD"}), result;
    validator.CallRef("CheckValue", table, kind, db, keys, result);
    validator.Set("ProductID", Variant(1));
    HostVar.Get("Com_Counter").Call("GetSysInfo", "DEMO");
    HostVar.Get("Com_F2Window").Call("ShowInputDay", VarArrayOf({false, "20240101", "VKRDEMO"}));

    // Fetching a service from the host is itself a reported call: three fetches plus four service
    // calls make seven.
    ASSERT_EQ(Calls.size(), 7u);
    const char* expected[][2] = {{"Host", "Com_Validator"}, {"Com_Validator", "CheckValue"},
                                 {"Com_Validator", "ProductID"}, {"Host", "Com_Counter"},
                                 {"Com_Counter", "GetSysInfo"}, {"Host", "Com_F2Window"},
                                 {"Com_F2Window", "ShowInputDay"}};
    for (std::size_t i = 0; i < Calls.size(); ++i) {
        EXPECT_EQ(Calls[i].Object, expected[i][0]) << i;
        EXPECT_EQ(Calls[i].Member, expected[i][1]) << i;
        EXPECT_FALSE(Calls[i].Failed) << i;
    }
    EXPECT_EQ(Calls[2].Kind, vcl::TInvokeKind::PropertyPut);
    ASSERT_EQ(Calls[1].Args.size(), 5u);
    // The service fills this argument during the call, so the report must be made after the call
    // has run.
    EXPECT_EQ(Calls[1].Args[4][1].AsString(), "港币"); // the result argument as filled
    EXPECT_TRUE(Calls[1].Result.AsBoolean());
    EXPECT_EQ(HostCallToJson(Calls[6]),
              R"({"event":"host_call","object":"Com_F2Window","member":"ShowInputDay",)"
              R"("args":[{"low":0,"items":[false,"20240101","VKRDEMO"]}],"result":"20240101"})");
    // A property read has an empty argument list, and a result that is an object is written by its
    // name.
    EXPECT_EQ(HostCallToJson(Calls[0]),
              R"({"event":"host_call","object":"Host","member":"Com_Validator","args":[],)"
              R"("result":{"object":"KqxrShell.Validator"}})");
}

TEST_P(Observer, SeesFailuresWithTheirError) {
    const std::string error = OleError([&] { HostVar.Call("CallHelp", "no array"); });
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_TRUE(Calls[0].Failed);
    // The observer must see the same text that the caller catches.
    EXPECT_EQ(Calls[0].Error, error);
    EXPECT_TRUE(Calls[0].Result.IsEmpty());
    const std::string line = HostCallToJson(Calls[0]);
    EXPECT_NE(line.find(R"("args":["no array"],"error":")"), std::string::npos) << line;
    // A failed call's line carries the error in place of a result.
    EXPECT_EQ(line.find("\"result\""), std::string::npos) << line;
}

TEST(HostCallJson, WritesAValueWithoutJsonFormAsUnwritable) {
    THostCall call;
    call.Object = "Host";
    call.Member = "GetMessage";
    // The byte 0xFF cannot occur in UTF-8, so the first argument has no JSON form; the second
    // shows that the rest of the line is still written.
    call.Args = {Variant(std::string("\xff\xfe")), Variant("000001")};
    call.Result = Variant("text");
    const std::string line = HostCallToJson(call);
    EXPECT_NE(line.find(R"("args":[{"unwritable":)"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("000001"],"result":"text"})"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Engines, Observer, testing::kBothEngines, testing::EngineName);

} // namespace
} // namespace kqxr

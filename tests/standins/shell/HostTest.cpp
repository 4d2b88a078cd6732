// The host object's members.
#include "standins/shell/LookupService.h"
#include "standins/shell/SysInfoService.h"
#include "standins/shell/ValidatorService.h"
#include "tests/standins/shell/ShellFixture.h"

#include "platform/variant/Dispatch.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

using testing::OleError;
using vcl::Variant;
using vcl::VarArrayOf;

// Calls the host object by member name through HostVar and compares the answers with the C++
// object behind it, Host. The tests cover its settings and services, the message texts, the
// recorded help calls and the descriptions of server files. OleError gives the error text of a
// call, so a comparison with "" by EXPECT_NE means that the call must fail. The suite runs once
// for each engine.
class HostObject : public testing::EngineShellTest {};

TEST_P(HostObject, ReadsItsSettingsAndHandsOutTheSameServices) {
    EXPECT_EQ(HostVar.Get("VersionType").AsInteger(), 5);
    // Written in lower case here and as ProductID below: member names are found in either
    // spelling.
    EXPECT_EQ(HostVar.Get("productid").AsInteger(), 1);
    // A second host with other settings shows that the answer is read from them: 3 is the second
    // value of {7, 3}.
    EXPECT_EQ(Variant(std::make_shared<TShellHost>(Db, THostSettings{7, 3})).Get("ProductID").AsInteger(), 3);

    const struct {
        const char* Member;
        vcl::IDispatch* Object;
    } services[] = {{"Com_Counter", &Host->SysInfo()},
                    {"Com_Validator", &Host->Validator()},
                    {"Com_F2Window", &Host->Lookup()}};
    for (const auto& s : services) {
        // Compares addresses, and the next line asks again: a host that made a new service for
        // each call would lose the answers queued in the old one.
        EXPECT_EQ(HostVar.Get(s.Member).AsDispatch().get(), s.Object) << s.Member;
        EXPECT_EQ(HostVar.Get(s.Member).AsDispatch().get(), s.Object) << s.Member << " again";
    }
    EXPECT_NE(OleError([&] { HostVar.Set("Com_Counter", Variant(1)); }), "");
    EXPECT_NE(OleError([&] { HostVar.Call("NoSuchMember"); }).find("NoSuchMember"),
              std::string::npos);
}

TEST_P(HostObject, AnswersMessagesFromTheCatalogue) {
    // An unknown id is answered with a text that names it, not with an error. A percent sign in
    // the id is doubled there, so that formatting turns %%s back into %s instead of asking for an
    // argument.
    const struct {
        const char* Type;
        const char* Number;
        const char* Text;
    } cases[] = {
        {"E", "000038", "程序启动参数不完整！%s"},
        {"e", "000038", "程序启动参数不完整！%s"},        // letter in either case
        {"I", "-000004", "作业已经送出，作业编号：%s"},    // the record-only form
        {"R", "200235", "条件方案的内容无法完整还原！"},
        {"E", "000099", "(未知讯息 E;000099)"},
        {"W", "000001", "(未知讯息 W;000001)"},              // the number exists for E only
        {"E", "%s", "(未知讯息 E;%%s)"},                     // formats as itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostVar.Call("GetMessage", c.Type, c.Number).AsString(), c.Text)
            << c.Type << ";" << c.Number;
    // Malformed calls do fail: here the number is missing, below the type is Null.
    EXPECT_NE(OleError([&] { HostVar.Call("GetMessage", "E"); }), "");
    EXPECT_NE(OleError([&] { HostVar.Call("GetMessage", vcl::Null(), "000001"); }), "");
}

TEST_P(HostObject, RecordsHelpCalls) {
    HostVar.Call("CallHelp", VarArrayOf({"KQX", "12520000"}));
    ASSERT_EQ(Host->HelpCalls().size(), 1u);
    EXPECT_EQ(Host->HelpCalls()[0].SystemCode, "KQX");
    EXPECT_EQ(Host->HelpCalls()[0].HelpContext, "12520000");
    EXPECT_NE(OleError([&] { HostVar.Call("CallHelp", "KQX"); }), "");
    EXPECT_NE(OleError([&] { HostVar.Call("CallHelp", VarArrayOf({"KQX"})); }), "");
    // The two refused calls, a plain text and an array of one, have left no record.
    EXPECT_EQ(Host->HelpCalls().size(), 1u);
}

TEST_P(HostObject, DescribesTheFilesOfTheServerSide) {
    const std::string kqxr52s = "<Modify>20240501120000</Modify><Path>\\S_PKG\\kqxr52s.so</Path>";
    // Only the last part of the name counts, after either kind of slash and in either case, and
    // the answer has its own fixed folder and spelling. An unknown file gives an empty text, not
    // an error.
    const struct {
        const char* Name;
        std::string Answer;
    } cases[] = {
        {"kqxr52s.so", kqxr52s},
        {"KQXR52S.so", kqxr52s},
        {"/opt/vkr/s_pkg/kqxr52s.so", kqxr52s},
        {"S_PKG\\KQXR52S.SO", kqxr52s},
        {"kqxr52s.dll", "<Modify>20240501120000</Modify><Path>\\S_PKG\\kqxr52s.dll</Path>"},
        {"other.so", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostVar.Call("GetFileList", VarArrayOf({c.Name})).AsString(), c.Answer)
            << c.Name;
    // The name must come in an array of exactly one element; a bare text or two names are refused.
    EXPECT_NE(OleError([&] { HostVar.Call("GetFileList", "kqxr52s.so"); }), "");
    EXPECT_NE(OleError([&] { HostVar.Call("GetFileList", VarArrayOf({"a", "b"})); }), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostObject, testing::kBothEngines, testing::EngineName);

} // namespace
} // namespace kqxr

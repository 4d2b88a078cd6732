// The job's child program kqxr-jobhost run on its own: what it answers for
// a request it cannot use, and when it refuses to run at all.
#include "standins/appserver/JobHostExchange.h"

#include "platform/os/Files.h"
#include "platform/rtl/Unicode.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace kqxr {
namespace {

// Each test starts the built program with a request file, an answer file and a parent process id,
// then judges it by its exit status and by the answer file. A request that cannot be used must
// still end with status 0 and an answer that carries the failure. A wrong parent or missing
// arguments must end with a nonzero status and no answer at all.
const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-jobhost";

class JobHostTest : public ::testing::Test {
protected:
    std::string Request() const { return Folder.Path() + "request.json"; }
    std::string Answer() const { return Folder.Path() + "result.json"; }
    // Runs the program as the runner does (this process as its parent); its exit status.
    int Run(const std::string& parent = std::to_string(::getpid())) {
        test_support::TChildProcess child(kProgram, {Request(), Answer(), parent});
        return child.Wait(20000);
    }

    testing::TTempFolder Folder;
};

TEST_F(JobHostTest, ARequestItCannotUseIsAnsweredAsTheRunsFailure) {
    TJobHostRequest valid;
    valid.JobNo = "00000001";
    // Nothing here creates this folder, so the request itself is well formed and only the search
    // for the library fails.
    valid.Site.WorkLibraryFolders = {Folder.Path() + "empty/"};
    valid.Site.UICodePage = "936";
    // The environment holds just its first item, from which the library's file name is made:
    // JobRunnerTest becomes JobRunnerTestS.so in the failure expected below.
    valid.Record = vcl::VarArrayOf({vcl::VarArrayOf({vcl::Variant(vcl::Utf8ToWide("JobRunnerTest"))}),
                                    vcl::VarArrayOf(std::vector<vcl::Variant>{}), vcl::VarArrayOf(std::vector<vcl::Variant>{})});
    valid.Values = vcl::VarArrayOf(std::vector<vcl::Variant>{});
    struct TCase {
        const char* Name;
        std::string Text; // "" writes no request file
        const char* FailurePart;
    };
    const TCase cases[] = {
        {"no request file", "", "cannot read"},
        {"no JSON", "{not json", "is no JSON"},
        {"no folders", R"({"job":"1","serverPath":"","uiCodePage":"936","programKind":""})", "no list \"folders\""},
        {"a record without Variant JSON",
         R"({"job":"1","serverPath":"","uiCodePage":"936","programKind":"","folders":[],"record":1.5,"values":0})",
         "Variant JSON"},
        {"the library is not there", JobHostRequestToJson(valid), "JobRunnerTestS.so 不在任何工作程序目录中"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A request left by the case before would spoil the case that writes none, and an old
        // answer could pass for a new one.
        std::filesystem::remove(Request());
        std::filesystem::remove(Answer());
        if (!c.Text.empty()) test_support::WriteFile(Request(), c.Text);
        ASSERT_EQ(Run(), 0);
        std::string text;
        ASSERT_TRUE(vcl::ReadFileText(Answer(), text));
        const TExecutionResult result = ExecutionResultFromJson(text);
        EXPECT_NE(result.Failure.find(c.FailurePart), std::string::npos) << result.Failure;
        EXPECT_EQ(result.ReportFile, "");
    }
}

TEST_F(JobHostTest, ItRunsNothingForAnotherParentOrWithoutItsArguments) {
    // The first test shows that this text gets an answer when the parent is right, so a missing
    // answer here comes from the refusal alone.
    test_support::WriteFile(Request(), "{not json");
    EXPECT_EQ(Run("1"), 3) << "its runner is not its parent";
    EXPECT_FALSE(std::filesystem::exists(Answer()));
    // One argument instead of three; status 2 tells this refusal from the 3 of a wrong parent.
    test_support::TChildProcess bare(kProgram, {Request()});
    EXPECT_EQ(bare.Wait(20000), 2);
    EXPECT_FALSE(std::filesystem::exists(Answer()));
}

} // namespace
} // namespace kqxr

// The direct query: the server module's arguments, the optional job log,
// its failures and the messages it leaves, the button while it runs.
#include "DispatchTestSupport.h"

#include "platform/stdctrls/BitBtn.h"
#include "tests/support/ScopedEnv.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace dispatch_test;
using vcl::VarToStr;

namespace {

// Clicks the query button, which runs the server module directly and leaves FResultCode at 0.
// Without the log no job is requested and the module gets an empty job number; with it, the
// request goes out first and its answer becomes the module's job number. Messages the module
// leaves are shown in one dialog, and a report file named in them is opened with the viewer.
// Outcome and ModuleMessage on the form set how the module behaves and must be set before the
// click.
class QueryTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        Start();
        ASSERT_TRUE(Started) << Form->FMessageSpecs;
        // Given in lower case on purpose: the module is expected to receive "A1".
        Form->SetReportFormat("a1");
        Form->Pressed = Form->btnQuery;
    }
};

TEST_F(QueryTest, RunsTheModuleWithTheJobOfTheForm) {
    Form->btnQueryClick(Form->btnQuery);
    ASSERT_EQ(Form->ModuleCalls.size(), 1u);
    const TModuleCall& call = Form->ModuleCalls[0];
    EXPECT_EQ(call.JobNo, "");
    // An empty job number adds nothing to the key, which leaves the bare suffix.
    EXPECT_EQ(call.ReportKey, "0001");
    EXPECT_EQ(call.ProgramCode, "BASXR1");
    EXPECT_TRUE(call.Flag);
    EXPECT_EQ(call.DBName, "DB1");
    EXPECT_EQ(call.ProgramKind, "R");
    EXPECT_EQ(call.ServerClass, "BASXR1S.Class1");
    EXPECT_EQ(call.UserID, "U01");
    EXPECT_EQ(call.CompanyID, "C01");
    EXPECT_EQ(call.ReportFormat, "A1");
    EXPECT_TRUE(call.DirectRun);
    // The condition values of the collected job.
    ASSERT_TRUE(vcl::VarIsArray(call.Values));
    // The module's values are the third part of the collected job; the upper bound and one sample
    // entry are compared.
    EXPECT_EQ(vcl::VarArrayHighBound(call.Values, 1), vcl::VarArrayHighBound(Form->FResult[2], 1));
    EXPECT_EQ(VarToStr(call.Values[3][1]), VarToStr(Form->FResult[2][3][1]));
    EXPECT_TRUE(World.Requests.empty());
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    EXPECT_EQ(Form->FResultCode, 0);
}

TEST_F(QueryTest, TheButtonIsOffWhileTheModuleRunsAndOnAfterAnyOutcome) {
    for (TModuleOutcome outcome : {TModuleOutcome::Runs, TModuleOutcome::Declines, TModuleOutcome::Raises}) {
        Form->Outcome = outcome;
        // Emptied so that entry 0 below is the call of this pass.
        Form->ModuleCalls.clear();
        Form->btnQueryClick(Form->btnQuery);
        ASSERT_EQ(Form->ModuleCalls.size(), 1u);
        EXPECT_FALSE(Form->ModuleCalls[0].ButtonEnabled);
        EXPECT_TRUE(Form->btnQuery->Enabled());
    }
}

TEST_F(QueryTest, WithTheLogOnTheJobIsRegisteredFirst) {
    Form->SetWantLog(true);
    Form->btnQueryClick(Form->btnQuery);
    ASSERT_EQ(World.Requests.size(), 1u);
    // The expected name comes from the form's own function, so the test doesn't depend on the
    // machine it runs on.
    std::string computer;
    kqxr::TfrmBaseOpt::GetComputerNameText(computer);
    EXPECT_EQ(VarToStr(World.Requests[0][1]), computer);
    // The job went out as wide text and the form keeps it narrow again.
    EXPECT_EQ(vcl::VarType(World.Requests[0][0][0][1]), vcl::varOleStr);
    EXPECT_EQ(vcl::VarType(Form->FResult[0][1]), vcl::varString);
    ASSERT_EQ(Form->ModuleCalls.size(), 1u);
    EXPECT_EQ(Form->ModuleCalls[0].JobNo, "2026122200012");
    EXPECT_EQ(Form->ModuleCalls[0].ReportKey, "202612220001");
    // The direct query does not hand the job to the host.
    EXPECT_EQ(Form->FResultCode, 0);
}

// Unlike the design button, the query goes on when the job request fails: "ERROR" takes the place
// of the job number, and being shorter than eight characters it goes whole into the key.
TEST_F(QueryTest, ARefusedLogStillRunsTheQueryUnderTheRefusal) {
    Form->SetWantLog(true);
    World.RequestRaises = true;
    Form->btnQueryClick(Form->btnQuery);
    ASSERT_EQ(Form->ModuleCalls.size(), 1u);
    EXPECT_EQ(Form->ModuleCalls[0].JobNo, "ERROR");
    EXPECT_EQ(Form->ModuleCalls[0].ReportKey, "ERROR0001");
}

TEST_F(QueryTest, FailuresAndMessagesOfTheModule) {
    struct TCase {
        const char* Name;
        TModuleOutcome Outcome;
        std::string Message;
        std::vector<std::string> Shown;
    };
    // A successful run opens a dialog only if text remains besides separators, so " ; " shows
    // none. A failure always shows one: the module's message is the reason, else the text of what
    // it raised, and a silent refusal leaves the reason blank.
    const std::vector<TCase> cases = {
        {"clean run", TModuleOutcome::Runs, "", {}},
        {"only separators", TModuleOutcome::Runs, " ; ", {}},
        {"messages", TModuleOutcome::Runs, "3 笔资料", {"3 笔资料; "}},
        {"raises", TModuleOutcome::Raises, "找不到资料表", {"产生报表失败! 原因: \r找不到资料表; "}},
        {"raises silently", TModuleOutcome::Raises, "", {"产生报表失败! 原因: \rmodule crashed; "}},
        {"declines", TModuleOutcome::Declines, "", {"产生报表失败! 原因: \r"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs.Dialogs.clear();
        // The expected texts are exact, so a message kept from the previous case must not be
        // there.
        Form->FMessageTexts.clear();
        Form->Outcome = c.Outcome;
        Form->ModuleMessage = c.Message;
        Form->btnQueryClick(Form->btnQuery);
        EXPECT_EQ(Dialogs.Texts(), c.Shown);
    }
}

TEST_F(QueryTest, TheReportFileTheModuleNamesOpensWithTheUsersViewer) {
    const std::string root = Install->Root();
    const std::string record = root + "opened.txt", script = root + "opener.sh";
    // This script plays the viewer: it appends the path it was given to the record and exits with
    // OPENER_EXIT, or 0 if that is unset. Appending makes a second opening show up as a second
    // line.
    test_support::WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record +
                                        "'\nexit ${OPENER_EXIT:-0}\n");
    ::chmod(script.c_str(), 0755);
    const std::string report = root + "KQXR52_1.pdf";
    test_support::WriteFile(report, "%PDF-1.5\n");
    test_support::ScopedEnv opener("VKR_OPENER", script);
    // If the viewer never ran there is no record file, and the result is an empty string.
    auto opened = [&] {
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    struct TCase {
        const char* Name;
        std::string Message, Exit, Opened, Shown;
    };
    // The path is followed directly by a full-width bracket, so the form has to end the file name
    // there; the record must hold the bare path.
    const std::string done = "报表已生成：" + report + "（客户 1 位，单据 2 笔）";
    // Exit code 3 still counts as one opening, but adds the failure after "; " and a "\r" in the
    // same dialog. A named file that doesn't exist is not handed to the viewer and brings no
    // failure text.
    const std::vector<TCase> cases = {
        {"opened", done, "0", report + "\n", done + "; "},
        {"the viewer fails", done, "3", report + "\n",
         done + "; \r报表未能自动开启：ShellOpen: " + script + " failed to open " + report},
        {"a file that is not there", "报表已生成：" + root + "none.pdf（客户 0 位）", "0", "",
         "报表已生成：" + root + "none.pdf（客户 0 位）; "},
        {"no file named", "3 笔资料", "0", "", "3 笔资料; "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The script appends, so the previous case's line would otherwise be read again. On the
        // first pass there is nothing to remove, which does no harm.
        std::remove(record.c_str());
        test_support::ScopedEnv exit("OPENER_EXIT", c.Exit);
        Dialogs.Dialogs.clear();
        Form->FMessageTexts.clear();
        Form->ModuleMessage = c.Message;
        Form->btnQueryClick(Form->btnQuery);
        EXPECT_EQ(opened(), c.Opened);
        EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{c.Shown});
    }
}

TEST_F(QueryTest, NothingRunsWhenTheConditionsAreRefused) {
    Form->RefuseCollect = true;
    // With the log on, an accepted click would request a job first; the empty request list shows
    // that refused conditions stop it before that.
    Form->SetWantLog(true);
    Form->btnQueryClick(Form->btnQuery);
    EXPECT_TRUE(Form->ModuleCalls.empty());
    EXPECT_TRUE(World.Requests.empty());
    EXPECT_TRUE(Form->btnQuery->Enabled());
}

} // namespace

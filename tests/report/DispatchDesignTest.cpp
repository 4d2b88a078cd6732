// Report design: the job request, the module run for the job, the status
// update, the queue manager and the waiting window, and each failure.
#include "DispatchTestSupport.h"

#include "platform/stdctrls/BitBtn.h"

using namespace dispatch_test;
using vcl::VarToStr;

namespace {

// Clicks the design button of a started form and checks the trace each stage leaves: the job
// request in World.Requests, the module run in ModuleCalls, the status update in World.Updates and
// the queue manager's call in World.Opened. A later stage uses what an earlier one gave, such as
// the job number or the module's message, so the failure tests tell where a click stopped by which
// lists stay empty. Dialogs holds what the user was shown. The button must be enabled again
// however the click ended.
class DesignTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        Start();
        // A fatal failure here leaves SetUp, and googletest then skips the test body, so the tests
        // can use Form without checking the start again.
        ASSERT_TRUE(Started) << Form->FMessageSpecs;
        Form->Pressed = Form->btnDesign;
        WatchWaitingWindow();
    }
};

TEST_F(DesignTest, RegistersPreparesAndOpensTheJob) {
    Form->ModuleMessage = "已准备";
    Form->btnDesignClick(Form->btnDesign);

    ASSERT_EQ(World.Requests.size(), 1u);
    // Argument 0 of the request is the job, whose [0][1] must be wide text on the way out; the
    // form's own FResult[0][1] is checked as narrow text below.
    EXPECT_EQ(vcl::VarType(World.Requests[0][0][0][1]), vcl::varOleStr);
    EXPECT_EQ(Form->FResultCode, 1);
    EXPECT_EQ(VarToStr(Form->FResultData), "2026122200012");
    EXPECT_EQ(vcl::VarType(Form->FResult[0][1]), vcl::varString);

    ASSERT_EQ(Form->ModuleCalls.size(), 1u);
    const TModuleCall& call = Form->ModuleCalls[0];
    EXPECT_EQ(call.JobNo, "2026122200012");
    EXPECT_EQ(call.ReportKey, "202612220001");
    EXPECT_EQ(call.ProgramKind, "R");
    EXPECT_FALSE(call.DirectRun);
    // Recorded during the module's run, so this is the button's state in mid-click; the last check
    // of the test sees it enabled again.
    EXPECT_FALSE(call.ButtonEnabled);

    ASSERT_EQ(World.Updates.size(), 1u);
    EXPECT_EQ(VarToStr(World.Updates[0][0]), "2026122200012");
    // The module's message comes back with the separator "; " behind it, even when it is the only
    // one.
    EXPECT_EQ(VarToStr(World.Updates[0][1]), "已准备; ");
    EXPECT_EQ(vcl::VarType(World.Updates[0][2]), vcl::varDate);

    ASSERT_EQ(World.Opened.size(), 1u);
    // The queue manager gets {job, user, flag}, and job is {job number, report key, user, product
    // ID}. The bounds are asserted first because the checks below index into both arrays.
    const Variant& request = World.Opened[0];
    ASSERT_EQ(vcl::VarArrayLowBound(request, 1), 0);
    ASSERT_EQ(vcl::VarArrayHighBound(request, 1), 2);
    const Variant& job = request[0];
    ASSERT_EQ(vcl::VarArrayLowBound(job, 1), 0);
    ASSERT_EQ(vcl::VarArrayHighBound(job, 1), 3);
    EXPECT_EQ(VarToStr(job[0]), "2026122200012");
    EXPECT_EQ(VarToStr(job[1]), "202612220001");
    EXPECT_EQ(VarToStr(job[2]), "U01");
    EXPECT_EQ(vcl::VarType(job[3]), vcl::varInteger);
    EXPECT_EQ(job[3].AsInteger(), Form->FProductID);
    EXPECT_EQ(VarToStr(request[1]), "U01");
    EXPECT_TRUE(request[2].AsBoolean());

    EXPECT_EQ(Waiting, std::vector<std::string>{"queue:shown"});
    EXPECT_EQ(Form->RunningWindow(), nullptr);
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    EXPECT_TRUE(Form->btnDesign->Enabled());
}

// The key is the first eight characters plus "0001": "2026122200012" gives "20261222" + "0001",
// "123" keeps its three, and an empty job gives "0001" alone. The Chinese case has nine characters
// and loses the last, so the cut counts characters; eight bytes of UTF-8 would end inside the
// third one.
TEST_F(DesignTest, ReportKeyTakesTheFirstEightCharactersOfTheJob) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026122200012", "202612220001"}, {"12345678", "123456780001"},
        {"123", "1230001"}, {"", "0001"}, {"作业编号一二三四五", "作业编号一二三四0001"}};
    for (const auto& [job, key] : cases) EXPECT_EQ(kqxr::TfrmBaseRpt::ReportKeyOf(job), key) << job;
    // The same rule seen through a whole click: a short job number from the server reaches the
    // queue manager as "1230001".
    World.JobAnswer = "123";
    Form->btnDesignClick(Form->btnDesign);
    ASSERT_EQ(World.Opened.size(), 1u);
    EXPECT_EQ(VarToStr(World.Opened[0][0][1]), "1230001");
}

TEST_F(DesignTest, ARefusedJobStopsAfterTheServersReason) {
    for (bool raises : {false, true}) {
        SCOPED_TRACE(raises ? "raises" : "answers error");
        // Both passes share one form and recorder; without this the second pass would find two
        // dialogs.
        Dialogs.Dialogs.clear();
        World.RequestRaises = raises;
        World.JobAnswer = "error";
        Form->btnDesignClick(Form->btnDesign);
        ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
        EXPECT_NE(Dialogs.Dialogs[0].Text.find("E000013"), std::string::npos) << Dialogs.Dialogs[0].Text;
        EXPECT_NE(Dialogs.Dialogs[0].Text.find("队列已满"), std::string::npos) << Dialogs.Dialogs[0].Text;
        EXPECT_TRUE(Form->ModuleCalls.empty());
        EXPECT_TRUE(World.Updates.empty());
        EXPECT_TRUE(World.Opened.empty());
        EXPECT_EQ(Form->FResultCode, 0);
        EXPECT_TRUE(Form->btnDesign->Enabled());
    }
}

// A time-out closes the connection; the object asked on the new one knows
// nothing of the call, so the call's own error is the reason shown.
TEST_F(DesignTest, AFailedCallThatTheServerCannotDescribeShowsTheCallsError) {
    World.RequestRaises = true;
    // With no description from the server, the reason falls back to the text of the failed call,
    // "server gone".
    World.ErrorDescript = "";
    Form->btnDesignClick(Form->btnDesign);
    ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
    EXPECT_NE(Dialogs.Dialogs[0].Text.find("E000013"), std::string::npos) << Dialogs.Dialogs[0].Text;
    EXPECT_NE(Dialogs.Dialogs[0].Text.find("server gone"), std::string::npos) << Dialogs.Dialogs[0].Text;
    EXPECT_TRUE(World.Opened.empty());
}

// Raising and declining look the same to the user when the module left a message. The status
// update belongs to a successful run, so it is missing here along with the queue call.
TEST_F(DesignTest, AModuleFailureStopsBeforeTheQueue) {
    for (TModuleOutcome outcome : {TModuleOutcome::Raises, TModuleOutcome::Declines}) {
        Dialogs.Dialogs.clear();
        Form->FMessageTexts.clear();
        Form->Outcome = outcome;
        Form->ModuleMessage = "没有资料";
        Form->btnDesignClick(Form->btnDesign);
        EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"产生报表失败! 原因: \r没有资料; "});
        EXPECT_TRUE(World.Updates.empty());
        EXPECT_TRUE(World.Opened.empty());
        EXPECT_TRUE(Waiting.empty());
        EXPECT_TRUE(Form->btnDesign->Enabled());
    }
}

// The module has succeeded in these cases, so the status update is already sent when the queue
// manager fails. A manager that can't be created and one that refuses the report have different
// texts.
TEST_F(DesignTest, QueueManagerFailures) {
    struct TCase {
        const char* Name;
        bool Registered;
        int Answer;
        std::vector<std::string> Shown;
    };
    const std::vector<TCase> cases = {
        {"not installed", false, 0, {"启动队列管理员失败! "}},
        {"refuses the report", true, 3, {"开启报表失败! "}},
        {"answers -1", true, -1, {"开启报表失败! "}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs.Dialogs.clear();
        if (!c.Registered) vcl::UnregisterOleClass(kqxr::TfrmBaseRpt::QueueManagerProgID);
        World.OpenAnswer = c.Answer;
        Form->btnDesignClick(Form->btnDesign);
        EXPECT_EQ(Dialogs.Texts(), c.Shown);
        EXPECT_EQ(Form->RunningWindow(), nullptr);
        EXPECT_FALSE(World.Updates.empty());
        EXPECT_TRUE(Form->btnDesign->Enabled());
        // Puts the class back for the next case, which needs a manager that starts and then
        // refuses.
        vcl::RegisterOleClass(kqxr::TfrmBaseRpt::QueueManagerProgID,
                              [this] { return std::make_shared<TQueueManager>(World); });
    }
}

TEST_F(DesignTest, NothingIsSentWhenTheConditionsAreRefused) {
    Form->RefuseCollect = true;
    Form->btnDesignClick(Form->btnDesign);
    EXPECT_TRUE(World.Requests.empty());
    EXPECT_TRUE(Form->ModuleCalls.empty());
    EXPECT_TRUE(Form->btnDesign->Enabled());
}

} // namespace

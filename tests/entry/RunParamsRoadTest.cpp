// The report controller over the real condition form: run parameters
// through RunWithParams and messages 5 and 9 reach the form's own handling
// (its flags, its refusal of a missing component name).
#include "entry/DLLRPCtrller.h"

#include "report/ReportClasses.h"
#include "tests/framework/FrameworkTestSupport.h"

#include <memory>

namespace entry_test {
namespace {

using framework_test::TCalls;
using framework_test::TDialogRecorder;
using framework_test::THost;
using framework_test::THostOptions;
using framework_test::TInstallation;
using vcl::Variant;
using vcl::VarArrayOf;

// Builds one run array of the form {mode, {true, {{{"label", name}}, {"value"}}}}. The last part
// pairs a list of label and component name entries with a list of values, here one of each, so the
// name stands at [1][1][0][0][1] and its value at [1][1][1][0].
Variant Named(int mode, const char* name) {
    return VarArrayOf(
        {mode, VarArrayOf({true, VarArrayOf({VarArrayOf({VarArrayOf({"label", name})}),
                                             VarArrayOf({"value"})})})});
}

class RunParamsRoadTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterReportClasses();
        // Cleared here and again in TearDown, so a message posted in one test cannot be handled in
        // the next.
        vcl::ClearMessageQueue();
        // The form as CreateForm would hold it, without the start-up.
        Ctrl.Form = vcl::CreateForm<kqxr::TfrmBaseGene>(nullptr);
        Ctrl.Form->FHostObject = Variant(std::make_shared<THost>(Calls, THostOptions{}));
    }
    void TearDown() override { vcl::ClearMessageQueue(); }

    TInstallation Install;
    TDialogRecorder Dialogs;
    TCalls Calls;
    // Declared last and therefore destroyed first, while Calls, which the host object refers to by
    // reference, still exists.
    kqxr::TDLLRPCtrller Ctrl;
};

TEST_F(RunParamsRoadTest, RunWithParamsHandsTheFormElementOne) {
    kqxr::TfrmBaseGene* form = Ctrl.Form;
    form->FShowResultMessage = true;
    EXPECT_EQ(Ctrl.RunWithParams(VarArrayOf({"ignored", Named(2, "edPrintDate")})), 0);
    EXPECT_FALSE(form->FShowResultMessage);
    EXPECT_TRUE(form->FAutoRun);
    EXPECT_TRUE(form->Converted);
    EXPECT_TRUE(Dialogs.Dialogs.empty());

    // A name the form cannot find is reported by the dialog and by the flags going back, not by
    // the result, which is still 0.
    EXPECT_EQ(Ctrl.RunWithParams(VarArrayOf({"ignored", Named(1, "edMissing")})), 0);
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"W000014"});
    EXPECT_FALSE(form->FAutoRun);
    EXPECT_TRUE(form->FShowResultMessage);
}

TEST_F(RunParamsRoadTest, MessagesFiveAndNineCarryTheRunArrayItself) {
    kqxr::TfrmBaseGene* form = Ctrl.Form;
    for (int type : {5, 9}) {
        SCOPED_TRACE(type);
        // Set again on each pass, so message 9 has to clear the flag itself and cannot pass on
        // what message 5 left behind.
        form->FShowResultMessage = true;
        EXPECT_EQ(Ctrl.ReceiveMessage(type, 0, Named(3, "edPrintDate")), 0);
        EXPECT_FALSE(form->FShowResultMessage);
        EXPECT_TRUE(form->FAutoRun);
    }
    form->FShowResultMessage = false;
    // Type 6 gets -1, opens no dialog and leaves the flag as it was set just above.
    EXPECT_EQ(Ctrl.ReceiveMessage(6, 0, Named(0, "edPrintDate")), -1);
    EXPECT_FALSE(form->FShowResultMessage);
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(RunParamsRoadTest, AModeThatIsNoNumberRaisesInTheFormAndGivesMinusOne) {
    // The conversion error must not leave the controller: both ways in turn it into -1, and the
    // form stays alive afterwards. In the second call the bad mode is "x", the first item of
    // element 1.
    EXPECT_EQ(Ctrl.ReceiveMessage(5, 0, VarArrayOf({"not a mode"})), -1);
    EXPECT_EQ(Ctrl.RunWithParams(VarArrayOf({0, VarArrayOf({"x"})})), -1);
    EXPECT_FALSE(Ctrl.IsFormFreed());
}

} // namespace
} // namespace entry_test

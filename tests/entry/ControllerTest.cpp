// The report controller over a condition form: operations without a form,
// creation and the hooks it installs, the notifications and the result, run
// parameters and messages, and the two class references.
#include "tests/entry/TestConditionForm.h"

#include "entry/DLLFunc.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace entry_test {
namespace {

using vcl::Variant;
using vcl::VarArrayOf;
using Log = std::vector<std::string>;

// The shell's side: records every notification and what it saw then.
class TShellSide : public vcl::TObject {
    VCL_CLASS(TShellSide, vcl::TObject)

public:
    void ControllerNotify(int Code, kqxr::TDLLBaseController* Controller) {
        Record->push_back("notify:" + std::to_string(Code));
        Controllers.push_back(Controller);
        if (Code == kqxr::ncFormDestroyed) {
            ResultCodeAt304 = Controller->ResultCode;
            ResultDataAt304 = Controller->ResultData;
            if (FreeFormAt304) Controller->FreeForm();
            if (DeleteAt304 != nullptr) DeleteAt304->reset(); // the controller is gone from here
        }
        if (Code == kqxr::ncFormCreated && FreeFormAt256) Controller->FreeForm();
    }

    Log* Record = nullptr;
    std::vector<kqxr::TDLLBaseController*> Controllers;
    int ResultCodeAt304 = -1;
    Variant ResultDataAt304;
    bool FreeFormAt304 = false;
    bool FreeFormAt256 = false;
    std::unique_ptr<TTestRPCtrller>* DeleteAt304 = nullptr;
};

// The class information is built on the first call and the same object is returned from then on.
const vcl::TClassInfo& TShellSide::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<TShellSide>("TShellSide").Build();
    return info;
}

using TBinding = kqxr::TControllerFormBinding<TTestConditionForm>;

Variant SampleParams() { return VarArrayOf({"ADMIN", "DEMO", "VKRDEMO", 0, 0}); }

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterFormClass<TTestConditionForm>();
        // The binding and the form's settings are static and outlive a test, so each one is set
        // again here; one test clears the binding and others turn the failure switches on.
        TBinding::Bound = &TTestConditionForm::StaticClassInfo();
        TTestConditionForm::FailInit = false;
        TTestConditionForm::CloseDuringInit = false;
        TTestConditionForm::RaiseOnApply = false;
        TTestConditionForm::Applied.clear();
        TTestConditionForm::InitCalls = 0;
        // The form and the shell side write to the same vector, so one comparison checks the order
        // of form handlers and notifications together.
        TTestConditionForm::Log = &Record;
        Shell.Record = &Record;
        Ctrl = std::make_unique<TTestRPCtrller>();
        // The handler is bound to Shell, which must outlive the controller: destroying a
        // controller that still has a form sends 304.
        Ctrl->OnNotify = vcl::MakeEvent<&TShellSide::ControllerNotify>(&Shell);
    }
    void TearDown() override {
        // The order matters. Destroying the controller may still log form:destroy and notify:304,
        // and pending messages may still concern the form, so the static log pointer is cleared
        // last. It must be cleared, since Record dies with the fixture.
        Ctrl.reset();
        vcl::Application->ProcessMessages();
        TTestConditionForm::Log = nullptr;
        kqxr::DLLControllerClass = nullptr;
    }

    // A form created and initialised with the sample parameters.
    void Create() { ASSERT_EQ(Ctrl->CreateForm(SampleParams()), 0); }

    Log Record;
    TShellSide Shell;
    // Declared after Record and Shell, so it would be destroyed before them even without the reset
    // in TearDown.
    std::unique_ptr<TTestRPCtrller> Ctrl;
};

TEST_F(ControllerTest, EveryOperationButCreateFormIsSafeWithoutAForm) {
    EXPECT_FALSE(Ctrl->GetVisible());
    EXPECT_EQ(Ctrl->GetHandle(), 0u);
    // With no form the answer is 2, the code the shell tests expect for Cancel. The type is
    // checked apart from the value.
    EXPECT_EQ(Ctrl->ShowModal(), Variant(2));
    EXPECT_EQ(vcl::VarType(Ctrl->ShowModal()), vcl::varInteger);
    // Filled beforehand, so that a call which fails but still writes to its output would be
    // noticed.
    Variant info = "untouched";
    EXPECT_EQ(Ctrl->GetProgramInfo(info), -1);
    EXPECT_EQ(info, Variant("untouched"));
    vcl::WideString version = u"untouched";
    Ctrl->GetVersion(version);
    EXPECT_EQ(version, u"untouched");
    EXPECT_TRUE(Ctrl->IsFormFreed());
    // This array has the shape that is accepted once a form exists, so -1 here comes from the
    // absent form and not from the parameters. The same holds for message type 5 below.
    EXPECT_EQ(Ctrl->RunWithParams(VarArrayOf({0, VarArrayOf({false, VarArrayOf({1})})})), -1);
    EXPECT_EQ(Ctrl->ReceiveMessage(5, 0, VarArrayOf({0})), -1);
    Ctrl->SetVisible(true);
    Ctrl->FreeForm();
    Ctrl->DoFormDestroy(nullptr); // no form: no 304, nothing changes
    EXPECT_TRUE(Record.empty());
    EXPECT_TRUE(TTestConditionForm::Applied.empty());
}

TEST_F(ControllerTest, GetControllerMakesANewControllerOfTheBoundClassEachTime) {
    kqxr::DLLControllerClass = nullptr;
    try {
        kqxr::GetControllerInstance();
        // Reached when nothing was thrown; FAIL ends the test there.
        FAIL() << "no exception without a bound controller class";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), "VKR DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
    }
    kqxr::DLLControllerClass = &kqxr::NewController<TTestRPCtrller>;
    // The caller owns what the function returns, so both controllers are held in smart pointers.
    std::unique_ptr<kqxr::TDLLBaseController> a(kqxr::GetControllerInstance());
    std::unique_ptr<kqxr::TDLLBaseController> b(kqxr::GetControllerInstance());
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->ClassName(), "TTestRPCtrller");
    EXPECT_TRUE(a->InheritsFrom<kqxr::TDLLBaseController>());
    // Writing to one controller and reading the other shows that they share no result state.
    a->ResultCode = 1;
    EXPECT_EQ(b->ResultCode, 0);
}

TEST_F(ControllerTest, CreateFormWithoutAFormClassRaisesAndCreatesNothing) {
    TBinding::Bound = nullptr;
    try {
        Ctrl->CreateForm(SampleParams());
        FAIL() << "no exception without a bound form class";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), "VKR DLL Internal Error :\rNot Assign \"frmBaseGeneClass\" varible");
    }
    // The exception comes before a form exists, so not even 256 was sent.
    EXPECT_TRUE(Ctrl->IsFormFreed());
    EXPECT_TRUE(Record.empty());
}

TEST_F(ControllerTest, CreateFormHandsTheFormTheHostObjectAndTheModulePath) {
    // Set before creation, because the form receives the host object while it is being created.
    Ctrl->HostObject = "the host";
    Create();
    ASSERT_NE(Ctrl->Form, nullptr);
    EXPECT_EQ(Ctrl->Form->FHostObject, Variant("the host"));
    EXPECT_FALSE(Ctrl->Form->FModulePath.empty());
    EXPECT_EQ(Ctrl->Form->FModulePath, vcl::ModuleFileNameOf(TBinding::ModuleAddress()));
    EXPECT_FALSE(Ctrl->GetVisible()) << "the form is created hidden";
    EXPECT_NE(Ctrl->GetHandle(), 0u);
    EXPECT_EQ(Record, (Log{"notify:256"}));
}

TEST_F(ControllerTest, TheFormsAnswersThroughTheController) {
    Create();
    vcl::WideString version;
    Ctrl->GetVersion(version);
    EXPECT_EQ(version, u"870401-0.00.00");
    Variant info;
    ASSERT_EQ(Ctrl->GetProgramInfo(info), 0);
    EXPECT_EQ(info, VarArrayOf({"ADMIN", "DEMO", "KQXR52", "应收帐款明细表"}));
    // The bounds 0 and 3 fix the layout: four elements counted from zero.
    EXPECT_EQ(vcl::VarArrayLowBound(info, 1), 0);
    EXPECT_EQ(vcl::VarArrayHighBound(info, 1), 3);
}

TEST_F(ControllerTest, NotificationsComeInTheirOrderAfterTheFormsOwnHandlers) {
    Create();
    // The result is set on the form; the controller takes it over by the time 304 is sent and
    // still holds the 1 after the form is gone.
    Ctrl->Form->FResultCode = 1;
    Ctrl->Form->FResultData = "job 17 queued";
    Ctrl->SetVisible(true);
    EXPECT_TRUE(Ctrl->GetVisible());
    Ctrl->SetVisible(false);
    EXPECT_FALSE(Ctrl->GetVisible());
    Ctrl->FreeForm();
    EXPECT_EQ(Record, (Log{"notify:256", "form:show", "notify:272", "form:hide", "notify:288",
                           "form:destroy", "notify:304"}));
    EXPECT_EQ(Shell.ResultCodeAt304, 1);
    EXPECT_EQ(Shell.ResultDataAt304, Variant("job 17 queued"));
    EXPECT_TRUE(Ctrl->IsFormFreed());
    EXPECT_EQ(Ctrl->ResultCode, 1);
    // The shell always hears of the controller, never of the form.
    for (auto* c : Shell.Controllers) EXPECT_EQ(c, Ctrl.get());
}

TEST_F(ControllerTest, AFormThatClosesItselfIsHiddenThenFreed) {
    Create();
    Ctrl->SetVisible(true);
    Ctrl->Form->FResultCode = 2;
    Ctrl->Form->Close();
    // The form is freed through the message loop, so the log is compared after the pending
    // messages have run.
    vcl::Application->ProcessMessages();
    EXPECT_EQ(Record, (Log{"notify:256", "form:show", "notify:272", "form:hide", "notify:288",
                           "form:destroy", "notify:304"}));
    EXPECT_TRUE(Ctrl->IsFormFreed());
    EXPECT_EQ(Shell.ResultCodeAt304, 2);
    EXPECT_EQ(Ctrl->GetHandle(), 0u);
}

TEST_F(ControllerTest, AFailedStartUpGivesMinusOneAndTheFormClosesWhenMessagesRun) {
    TTestConditionForm::FailInit = true;
    TTestConditionForm::CloseDuringInit = true;
    EXPECT_EQ(Ctrl->CreateForm(SampleParams()), -1);
    EXPECT_FALSE(Ctrl->IsFormFreed()) << "the close request waits for the message loop";
    vcl::Application->ProcessMessages();
    EXPECT_TRUE(Ctrl->IsFormFreed());
    // The form was not shown, so 272 and 288 are absent between creation and destruction.
    EXPECT_EQ(Record, (Log{"notify:256", "form:destroy", "notify:304"}));
}

TEST_F(ControllerTest, ASecondCreateFormIsRefusedAndDoesNotHookTwice) {
    Create();
    EXPECT_EQ(Ctrl->CreateForm(SampleParams()), -1);
    // The count of 2 shows that the refused call still runs the form's initialisation; what it
    // must not do is install the hooks again.
    EXPECT_EQ(TTestConditionForm::InitCalls, 2);
    Ctrl->SetVisible(true);
    Ctrl->SetVisible(false);
    Ctrl->SetVisible(true);
    // With hooks installed twice, each showing would log notify:272 twice.
    EXPECT_EQ(Record, (Log{"notify:256", "form:show", "notify:272", "form:hide", "notify:288",
                           "form:show", "notify:272"}));
}

TEST_F(ControllerTest, SetVisibleRestoresAMinimisedFormAndActivatesIt) {
    Create();
    Ctrl->Form->SetWindowState(vcl::wsMinimized);
    Ctrl->SetVisible(true);
    EXPECT_EQ(Ctrl->Form->WindowState(), vcl::wsNormal);
    EXPECT_TRUE(Ctrl->Form->Active());
}

TEST_F(ControllerTest, RunParametersReachTheFormOnlyAsAnArrayWithTheirSecondElement) {
    const Variant runArray = VarArrayOf({1, VarArrayOf({false, VarArrayOf({"A", "B"})})});
    struct TCase {
        const char* Name;
        Variant Params;
        int Expected;
    } cases[] = {
        {"Null", vcl::Null(), -1},
        {"Empty", Variant(), -1},
        {"a scalar", Variant(5), -1},
        {"a text", Variant("0"), -1},
        {"an array without element 1", VarArrayOf({0}), -1},
        {"the shell's array", VarArrayOf({0, runArray}), 0},
    };
    Create();
    for (const TCase& c : cases) {
        TTestConditionForm::Applied.clear();
        EXPECT_EQ(Ctrl->RunWithParams(c.Params), c.Expected) << c.Name;
        if (c.Expected == 0) {
            ASSERT_EQ(TTestConditionForm::Applied.size(), 1u) << c.Name;
            // The form gets element 1 of the outer array, not the whole: from {0, runArray} it
            // receives runArray.
            EXPECT_EQ(TTestConditionForm::Applied[0], runArray) << c.Name;
        } else {
            EXPECT_TRUE(TTestConditionForm::Applied.empty()) << c.Name;
        }
    }
}

TEST_F(ControllerTest, OnlyMessagesOfType5And9CarryRunParameters) {
    const Variant data = VarArrayOf({0, VarArrayOf({true, VarArrayOf({})})});
    struct TCase {
        int Type;
        int Expected;
    } cases[] = {{5, 0}, {9, 0}, {6, -1}, {0, -1}, {4, -1}, {10, -1}};
    Create();
    for (const TCase& c : cases) {
        // The list is static and grows with each call, so it is emptied to let the size speak for
        // one case.
        TTestConditionForm::Applied.clear();
        EXPECT_EQ(Ctrl->ReceiveMessage(c.Type, 0xFFFFFFFFu, data), c.Expected) << "type " << c.Type;
        EXPECT_EQ(TTestConditionForm::Applied.size(), c.Expected == 0 ? 1u : 0u) << "type " << c.Type;
        if (c.Expected == 0) {
            // A message hands its data over whole, whereas RunWithParams takes element 1 out
            // first.
            EXPECT_EQ(TTestConditionForm::Applied[0], data);
        }
    }
}

TEST_F(ControllerTest, AFormThatRaisesOnRunParametersGivesMinusOneAndKeepsGoing) {
    Create();
    TTestConditionForm::RaiseOnApply = true;
    EXPECT_EQ(Ctrl->RunWithParams(VarArrayOf({0, VarArrayOf({0})})), -1);
    EXPECT_EQ(Ctrl->ReceiveMessage(9, 0, VarArrayOf({0})), -1);
    // Both calls reached the form, which records the parameters before raising; the controller
    // turned each exception into -1 and kept the form.
    EXPECT_EQ(TTestConditionForm::Applied.size(), 2u);
    EXPECT_FALSE(Ctrl->IsFormFreed());
}

TEST_F(ControllerTest, ShowModalAnswersTheFormsModalResult) {
    Create();
    // The responder must be in place before ShowModal is called. It sets mrOk, which comes back as
    // the integer 1.
    vcl::TModalResponderScope scope([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
    const Variant result = Ctrl->ShowModal();
    EXPECT_EQ(result, Variant(1));
    EXPECT_EQ(vcl::VarType(result), vcl::varInteger);
}

TEST_F(ControllerTest, DestroyingTheControllerFreesItsForm) {
    Create();
    Ctrl->Form->FResultCode = 1;
    Ctrl.reset();
    EXPECT_EQ(Record, (Log{"notify:256", "form:destroy", "notify:304"}));
    // Read from the shell side's copy, as the controller is already gone.
    EXPECT_EQ(Shell.ResultCodeAt304, 1);
}

// A shell that frees the form from its notification handler must not make
// the controller free it twice or keep a freed form.
TEST_F(ControllerTest, FreeFormFromTheShellsNotificationHandlersIsHarmless) {
    // The handler calls FreeForm while the outer FreeForm is still running; a single form:destroy
    // and a single 304 show that the inner call does nothing more.
    Shell.FreeFormAt304 = true;
    Create();
    Ctrl->FreeForm();
    EXPECT_EQ(Record, (Log{"notify:256", "form:destroy", "notify:304"}));
    EXPECT_TRUE(Ctrl->IsFormFreed());

    Record.clear();
    Shell.FreeFormAt256 = true;
    // The same controller can create again after its form was freed. This time the form is freed
    // during 256, so creation gives -1.
    EXPECT_EQ(Ctrl->CreateForm(SampleParams()), -1);
    EXPECT_TRUE(Ctrl->IsFormFreed());
    // The 1 was counted by the first Create; 256 is sent before initialisation, so the second form
    // did not get that far.
    EXPECT_EQ(TTestConditionForm::InitCalls, 1) << "no start-up for a form already freed";
    // Freed before the controller hooked it: the form's own OnDestroy only.
    EXPECT_EQ(Record, (Log{"notify:256", "form:destroy"}));
}

// A shell that frees the controller itself in its 304 handler: nothing of
// the controller is touched afterwards, whichever way the form goes (the
// sanitizer build catches a write into the freed controller).
TEST_F(ControllerTest, TheShellMayFreeTheControllerInItsDestroyNotification) {
    struct {
        const char* How;
        bool Shown;
        void (*Free)(TTestRPCtrller&);
    } cases[] = {
        {"FreeForm", false, [](TTestRPCtrller& c) { c.FreeForm(); }},
        {"FreeForm of a shown form", true, [](TTestRPCtrller& c) { c.FreeForm(); }},
        {"the form closes", true,
         [](TTestRPCtrller& c) {
             c.Form->Close();
             vcl::Application->ProcessMessages();
         }},
        {"the form is freed directly", false, [](TTestRPCtrller& c) { delete c.Form; }},
    };
    for (const auto& c : cases) {
        Record.clear();
        Ctrl = std::make_unique<TTestRPCtrller>();
        Ctrl->OnNotify = vcl::MakeEvent<&TShellSide::ControllerNotify>(&Shell);
        Shell.DeleteAt304 = &Ctrl;
        Create();
        if (c.Shown) Ctrl->SetVisible(true);
        TTestRPCtrller& controller = *Ctrl;
        c.Free(controller);
        EXPECT_EQ(Ctrl, nullptr) << c.How;
        EXPECT_EQ(Record.back(), "notify:304") << c.How;
    }
    Shell.DeleteAt304 = nullptr;
}

TEST_F(ControllerTest, DoRequestCloseOnlyNotifies) {
    Create();
    // Sends 320 and leaves the form alone; whoever hears it decides whether to free the form.
    Ctrl->DoRequestClose();
    EXPECT_EQ(Record, (Log{"notify:256", "notify:320"}));
    EXPECT_FALSE(Ctrl->IsFormFreed());
}

} // namespace
} // namespace entry_test

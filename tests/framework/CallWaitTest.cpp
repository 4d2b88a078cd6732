// The condition form's side of slow calls: the connection gets the
// configured time limit and the wait hook, which shows the waiting window
// from Begin to End.
#include "FrameworkTestSupport.h"

#include "framework/BaseGeneU.h"
#include "framework/CallWaitForm.h"
#include "framework/SocketConnection.h"
#include "platform/remote/RemoteChannel.h"
#include "platform/stdctrls/Label.h"

using namespace framework_test;
using kqxr::TfrmBaseGene;

namespace {

class CallWaitTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(AppServerProgID, [this] {
            return std::make_shared<TAppServer>(Calls, std::vector<std::vector<std::string>>{});
        });
        Form = vcl::CreateForm<TfrmBaseGene>(nullptr);
        Watch = std::make_unique<TDestroyWatch>(Form, Destroyed);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<THost>(Calls, THostOptions{}));
        Form->MainMidas->SetServerName(AppServerProgID);
    }
    void TearDown() override {
        vcl::UnregisterOleClass(AppServerProgID);
        if (!Destroyed) delete Form;
        vcl::ClearMessageQueue();
    }

    TCalls Calls;
    TfrmBaseGene* Form = nullptr;
    bool Destroyed = false;
    std::unique_ptr<TDestroyWatch> Watch;
};

TEST_F(CallWaitTest, TheConnectionWaitsThirtySecondsUnlessConfigured) {
    TInstallation install;
    TDialogRecorder dialogs;
    Form->MainMidas->SetCallTimeout(0); // what an unconfigured connection must not keep
    ASSERT_TRUE(Form->InitForm(StandardParams()));
    EXPECT_EQ(Form->MainMidas->CallTimeout(), 30000);
}

TEST_F(CallWaitTest, TheWaitingWindowShowsFromBeginToEnd) {
    EXPECT_EQ(Form->CallWaitWindow(), nullptr);
    Form->ShowCallWait(vcl::TCallWait::Begin);
    kqxr::TfrmCallWait* window = Form->CallWaitWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Owner(), Form);
    EXPECT_EQ(window->Label1->Caption(), kqxr::TfrmCallWait::WaitingText);
    Form->ShowCallWait(vcl::TCallWait::Tick);
    EXPECT_EQ(Form->CallWaitWindow(), window) << "one window for the whole wait";
    Form->ShowCallWait(vcl::TCallWait::End);
    EXPECT_EQ(Form->CallWaitWindow(), nullptr);
    EXPECT_EQ(Form->FindComponent("frmCallWait"), nullptr) << "the window is freed";
}

} // namespace

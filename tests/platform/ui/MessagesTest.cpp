// Messages: handles, SendMessage and PostMessage, a user message with a
// control in LParam reaching the form's handler, the queue's rules.
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Handles.h"

#include <memory>

namespace ui_test {
namespace {

constexpr Cardinal WM_LOOKUPREQUEST = WM_USER + 10;

// A form that answers the lookup request of its controls.
class TLookupForm : public TForm {
    VCL_CLASS(TLookupForm, TForm)

public:
    using TForm::TForm;
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_LOOKUPREQUEST) {
            auto* control = LParamToObject<TControl>(message.LParam);
            Requests.push_back(control != nullptr ? control->Name() : "nil");
            message.Result = 1;
            return;
        }
        TForm::WndProc(message);
    }
    std::vector<std::string> Requests;
};

const TClassInfo& TLookupForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TLookupForm>("TLookupForm").NotCreatable().Build();
    return info;
}

class MessagesTest : public UiTest {};

TEST_F(MessagesTest, AUserMessageWithTheControlInLParamReachesTheFormsHandler) {
    std::unique_ptr<TLookupForm> form(CreateForm<TLookupForm>(nullptr));
    auto* ed = new TTestEdit(form.get());
    ed->SetName("edCustomer");
    ed->SetParent(form.get());
    EXPECT_EQ(SendMessage(form->Handle(), WM_LOOKUPREQUEST, 0, ObjectToLParam(ed)), 1);
    EXPECT_EQ(form->Requests, (std::vector<std::string>{"edCustomer"}));
    // Posted, it waits for the loop.
    PostMessage(form->Handle(), WM_LOOKUPREQUEST, 0, ObjectToLParam(ed));
    EXPECT_EQ(form->Requests.size(), 1u);
    Application->ProcessMessages();
    EXPECT_EQ(form->Requests.size(), 2u);
    // Perform is the same road without the window handle.
    EXPECT_EQ(form->Perform(WM_LOOKUPREQUEST, 0, 0), 1);
    EXPECT_EQ(form->Requests.back(), "nil");
}

TEST_F(MessagesTest, HandlesBelongToOneControlAndAreNeverReused) {
    HWND first = 0;
    {
        TTestEdit ed(nullptr);
        EXPECT_FALSE(ed.HandleAllocated());
        first = ed.Handle();
        EXPECT_NE(first, 0u);
        EXPECT_EQ(FindControl(first), &ed);
        EXPECT_EQ(ed.Handle(), first);
    }
    EXPECT_EQ(FindControl(first), nullptr);
    EXPECT_FALSE(IsWindow(first));
    TTestEdit other(nullptr);
    EXPECT_GT(other.Handle(), first);
    // Nothing reaches a window that is gone, and nothing is queued for it.
    EXPECT_EQ(SendMessage(first, WM_CLOSE), 0);
    EXPECT_FALSE(PostMessage(first, WM_CLOSE));
    EXPECT_FALSE(PostMessage(987654, WM_CLOSE));
    EXPECT_EQ(QueuedMessageCount(), 0);
    // Creating a child's handle creates its parent's first.
    std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
    auto* ed = new TTestEdit(form.get());
    ed->SetParent(form.get());
    ed->HandleNeeded();
    EXPECT_TRUE(form->HandleAllocated());
}

TEST_F(MessagesTest, AMessageQueuedForAWindowDestroyedMeanwhileIsDropped) {
    std::unique_ptr<TLookupForm> form(CreateForm<TLookupForm>(nullptr));
    auto* ed = new TTestEdit(form.get());
    PostMessage(ed->Handle(), WM_LOOKUPREQUEST);
    PostMessage(form->Handle(), WM_LOOKUPREQUEST);
    delete ed;
    Application->ProcessMessages();
    EXPECT_EQ(form->Requests, (std::vector<std::string>{"nil"}));
}

TEST_F(MessagesTest, QuitEndsTheLoopAfterTheMessagesBeforeIt) {
    std::unique_ptr<TLookupForm> form(CreateForm<TLookupForm>(nullptr));
    PostMessage(form->Handle(), WM_LOOKUPREQUEST);
    PostQuitMessage(0);
    EXPECT_FALSE(Application->Terminated());
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(form->Requests.size(), 1u);
    EXPECT_EQ(QueuedMessageCount(), 0);
}

} // namespace
} // namespace ui_test

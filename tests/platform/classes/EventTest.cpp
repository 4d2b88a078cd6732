// Events: handlers made from member functions, saved and restored through the
// property system, published methods bound by name, signatures enforced.
#include "tests/platform/classes/TestClasses.h"

#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace classes_test {
namespace {

// The order of the members matters: form comes first because the initialisers of both controls
// pass it as their owner. It also deletes them, so the fixture has no destructor of its own. The
// names are what the handlers write into the form's call list.
struct EventFixture : ::testing::Test {
    EventFixture() {
        form.SetName("frmTest");
        btnOk->SetName("btnOk");
        edCode->SetName("edCode");
    }
    TTestForm form{nullptr};
    TTestControl* btnOk = new TTestControl(&form);
    TTestControl* edCode = new TTestControl(&form);
};

TEST_F(EventFixture, MemberFunctionHandlerIsCalledWithItsObject) {
    EXPECT_FALSE(btnOk->FOnClick);
    // The member function is a template argument and the object a run-time one; the event keeps
    // both as a code and data pair.
    btnOk->FOnClick = MakeEvent<&TTestForm::btnOkClick>(&form);
    ASSERT_TRUE(btnOk->FOnClick);
    btnOk->FOnClick(btnOk);
    EXPECT_EQ(form.Calls, std::vector<std::string>{"btnOkClick:btnOk"});

    edCode->FOnKeyDown = MakeEvent<&TTestForm::edKeyDown>(&form);
    // The handler logs the value it received, 13, and then sets the key to 0. Passed by value, the
    // key would still be 13 here.
    Word key = 13;
    edCode->FOnKeyDown(edCode, key, TShiftState{ssCtrl});
    EXPECT_EQ(form.Calls.back(), "edKeyDown:13+ctrl");
    EXPECT_EQ(key, 0); // by-reference parameters reach the caller
}

TEST_F(EventFixture, HandlerSavedInAListCalledLaterAndRestored) {
    btnOk->FOnClick = MakeEvent<&TTestForm::btnOkClick>(&form);

    // Save the control's handler as two list entries, code and object.
    TStringList saved;
    // The pair is read through the property by name, without knowing the event's type.
    TMethod original = GetMethodProp(btnOk, "OnClick");
    // The list's object slots serve as plain pointer storage. The code pointer is not an object,
    // so an entry like this may only be put back into a TMethod and never used as a TObject.
    saved.AddObject("btnOk.OnClick.Code", static_cast<TObject*>(original.Code));
    saved.AddObject("btnOk.OnClick.Data", static_cast<TObject*>(original.Data));

    // Chain our own handler in front of it.
    SetMethodProp(btnOk, "OnClick", TMethod{form.MethodAddress("ChainedClick"), &form});
    // Only the chained handler runs now; it does not call the old one by itself. The second line
    // in the call list comes from the direct call further down.
    btnOk->FOnClick(btnOk);

    // Call the saved handler, read back from the list.
    TMethod back{saved.Objects(saved.IndexOf("btnOk.OnClick.Code")),
                 saved.Objects(saved.IndexOf("btnOk.OnClick.Data"))};
    // Equality covers both halves, code and object, so losing either one on the way through the
    // list would show.
    EXPECT_EQ(back, original);
    // FromMethod makes a typed event from the untyped pair, which can then be called without being
    // assigned to a control.
    TNotifyEvent::FromMethod(back)(btnOk);
    EXPECT_EQ(form.Calls, (std::vector<std::string>{"ChainedClick:btnOk", "btnOkClick:btnOk"}));

    // Restore and compare.
    SetMethodProp(btnOk, "OnClick", back);
    EXPECT_EQ(GetMethodProp(btnOk, "OnClick"), original);
    EXPECT_EQ(btnOk->FOnClick, TNotifyEvent(MakeEvent<&TTestForm::btnOkClick>(&form)));
    // An empty pair is a valid value and clears the handler.
    SetMethodProp(btnOk, "OnClick", TMethod{});
    EXPECT_FALSE(btnOk->FOnClick);
}

TEST_F(EventFixture, PublishedMethodsByNameAndByCode) {
    // The lookup ignores case, while MethodName gives back the spelling used at registration.
    void* code = form.MethodAddress("viewiconexecute");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(form.MethodName(code), "ViewIconExecute");
    // A method found by name and one made from the member function share the same code pointer, so
    // handlers from both sources compare equal.
    EXPECT_EQ(code, MakeEvent<&TTestForm::ViewIconExecute>(&form).Method.Code);
    // Unknown and empty names give null and a null code gives an empty name; none of these raise.
    EXPECT_EQ(form.MethodAddress("Nope"), nullptr);
    EXPECT_EQ(form.MethodAddress(""), nullptr);
    EXPECT_EQ(form.MethodName(nullptr), "");
    // Running a method found by name.
    TNotifyEvent::FromMethod(TMethod{code, &form})(&form);
    EXPECT_EQ(form.Calls.back(), "ViewIconExecute");
    // Two objects, one handler: different methods.
    TTestForm other(nullptr);
    EXPECT_NE(MakeEvent<&TTestForm::btnOkClick>(&form).Method,
              MakeEvent<&TTestForm::btnOkClick>(&other).Method);
}

TEST_F(EventFixture, BindingByMethodNameChecksTheSignature) {
    // The name of the property is matched without regard to case too.
    BindMethodProp(btnOk, "onclick", &form, "btnOkClick");
    btnOk->FOnClick(btnOk);
    BindMethodProp(edCode, "OnKeyDown", &form, "edKeyDown");
    Word key = 40;
    edCode->FOnKeyDown(edCode, key, TShiftState{});
    EXPECT_EQ(form.Calls, (std::vector<std::string>{"btnOkClick:btnOk", "edKeyDown:40"}));

    // The rows cover a handler with other parameters, a missing method, a property that is no
    // event, an object of the wrong class and no object at all. The last three go through
    // SetMethodProp, where even a raw pair is checked before it is stored.
    struct Case {
        std::function<void()> Call;
        const char* Text;
    } cases[] = {
        {[&] { BindMethodProp(edCode, "OnKeyDown", &form, "btnOkClick"); },
         "Method btnOkClick of TTestForm is not compatible with property TTestControl.OnKeyDown "
         "(TKeyEvent)"},
        {[&] { BindMethodProp(btnOk, "OnClick", &form, "btnMissing"); },
         "Method btnMissing does not exist in TTestForm"},
        {[&] { BindMethodProp(btnOk, "Caption", &form, "btnOkClick"); },
         "TTestControl.Caption (string) is not a method property"},
        {[&] { SetMethodProp(btnOk, "OnClick", TMethod{form.MethodAddress("edKeyDown"), &form}); },
         "Incompatible handler for property TTestControl.OnClick (TNotifyEvent): the handler takes "
         "other parameters"},
        {[&] { SetMethodProp(btnOk, "OnClick", TMethod{form.MethodAddress("btnOkClick"), edCode}); },
         "the handler belongs to TTestForm, the object is a TTestControl"},
        {[&] { SetMethodProp(btnOk, "OnClick", TMethod{form.MethodAddress("btnOkClick"), nullptr}); },
         "the handler has no object"},
    };
    for (const Case& k : cases) {
        try {
            k.Call();
            ADD_FAILURE() << "no exception: " << k.Text;
        } catch (const EPropertyError& e) {
            // The texts are fragments, so they are searched for within the message instead of
            // being compared whole.
            EXPECT_NE(e.Message().find(k.Text), std::string::npos) << e.Message();
        }
    }
    // The refused assignments left the handlers alone.
    EXPECT_EQ(btnOk->FOnClick, TNotifyEvent(MakeEvent<&TTestForm::btnOkClick>(&form)));
}

TEST_F(EventFixture, UnassignedCallsAndForeignMethodsRaise) {
    // The handler is unassigned here; the call raises an exception instead of jumping through a
    // null pointer.
    EXPECT_THROW(btnOk->FOnClick(btnOk), EInvalidOperation);
    // The code pointer is enough to tell the parameters apart: edKeyDown takes a key and a shift
    // state, so it cannot become a TNotifyEvent.
    EXPECT_THROW(TNotifyEvent::FromMethod(TMethod{form.MethodAddress("edKeyDown"), &form}),
                 EInvalidOperation);
    EXPECT_THROW(MakeEvent<&TTestForm::btnOkClick>(nullptr), EInvalidOperation);
    // An empty pair is no error here. It gives an unassigned event, as opposed to a handler
    // without an object, which is refused.
    EXPECT_FALSE(TNotifyEvent::FromMethod(TMethod{}));
}

} // namespace
} // namespace classes_test

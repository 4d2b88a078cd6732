// Type-ahead on a small form by the manual clock: nothing before the pause,
// the lookup asked once after it with what was typed, the keys on the open
// drop-down, closing on leaving the edit, a lookup that cannot answer
// switching it off, and the watcher polled by the message loop.
#include "framework/TypeAhead.h"

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/StdCtrlsClasses.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keyboard.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

using kqxr::TTypeAhead;
using vcl::Variant;
using vcl::VarArrayOf;

// Each test gets a fresh form with the type-ahead attached to Code and Name. Keys are handed
// straight to KeyPress and KeyDown, and time passes only through Wait, so the moment of each
// lookup is exact.
class TypeAhead : public ::testing::Test {
public:
    void SetUp() override {
        vcl::RegisterStandardControls();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Code = new vcl::TEdit(Form.get());
        Code->SetParent(Form.get());
        Code->SetBounds(10, 10, 80, 21);
        Other = new vcl::TEdit(Form.get());
        Other->SetParent(Form.get());
        Other->SetBounds(10, 200, 80, 21);
        Name = new vcl::TLabel(Form.get());
        Name->SetParent(Form.get());
        Ahead = new TTypeAhead(Form.get());
        // The lambda reads Answer and Fail when it is called, so a test can change them after
        // attaching. It records the request before it can throw, so a failed lookup counts in
        // Asked too.
        Ahead->Attach(Code, [this](const std::string& text, int most) {
            Asked.push_back(text + "/" + std::to_string(most));
            if (Fail) throw vcl::EInvalidOperation("Unknown member F2MatchData");
            return Answer;
        }, Name);
        Form->Show();
        // Type and Key send to the form's active control, so Code must hold the focus before a
        // test starts.
        Code->SetFocus();
    }
    // The user types c into the focused edit.
    void Type(char16_t c) {
        char16_t key = c;
        // False leaves the character to the edit. The text grows only after this call, so a lookup
        // made from inside KeyPress would miss the newest letter.
        EXPECT_FALSE(Ahead->KeyPress(Form->ActiveControl(), key));
        Code->SetText(Code->Text() + static_cast<char>(c));
    }
    // True means the type-ahead used the key itself and the edit should not see it.
    bool Key(vcl::Word key) { return Ahead->KeyDown(Form->ActiveControl(), key); }
    void Wait(int ms) {
        // Moving the clock asks nothing by itself; the message loop must run afterwards for the
        // watcher to notice. Wait(0) therefore just lets pending changes, such as a moved focus,
        // be seen.
        Clock.Clock().Advance(std::chrono::milliseconds(ms));
        vcl::Application->ProcessMessages(); // polls the watcher
    }

    // Declared before Form so that it is destroyed after it: the manual clock outlives the
    // controls.
    test_support::ScopedTestClock Clock;
    std::unique_ptr<vcl::TForm> Form;
    vcl::TEdit* Code = nullptr;
    vcl::TEdit* Other = nullptr;
    vcl::TLabel* Name = nullptr;
    TTypeAhead* Ahead = nullptr;
    // Each row is a code and its name: the code goes into the edit, the name into the list's first
    // subitem and the label.
    Variant Answer = VarArrayOf({VarArrayOf({"USD", "美元"}), VarArrayOf({"AUD", "澳元"})});
    std::vector<std::string> Asked;
    bool Fail = false;
};

TEST_F(TypeAhead, AsksAfterThePauseAndTheKeysTakeARow) {
    Type('u');
    Wait(Ahead->Pause() - 1);
    EXPECT_TRUE(Asked.empty()) << "still typing";
    Type('s');
    // Nearly two pauses have now passed since 'u', but only Pause() - 1 since 's'.
    Wait(Ahead->Pause() - 1);
    EXPECT_TRUE(Asked.empty()) << "each key starts the pause again";
    Wait(1);
    ASSERT_EQ(Asked, std::vector<std::string>{"us/10"});
    ASSERT_TRUE(Ahead->Open());
    vcl::TListView* list = Ahead->DropDown();
    ASSERT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(list->Items()->Item(1)->SubItems()->Strings(0), "澳元");
    EXPECT_EQ(list->Top(), Code->Top() + Code->Height()) << "under the edit";
    Wait(Ahead->Pause());
    EXPECT_EQ(Asked.size(), 1u) << "asked once per pause";

    // From no row the keys go to row 0, 1, 1, 0 and 1, so Enter takes AUD. Wrapping round at the
    // end would finish on another row.
    EXPECT_TRUE(Key(vcl::VK_DOWN));
    EXPECT_TRUE(Key(vcl::VK_DOWN));
    EXPECT_TRUE(Key(vcl::VK_DOWN)); // stays on the last row
    EXPECT_TRUE(Key(vcl::VK_UP));
    EXPECT_TRUE(Key(vcl::VK_DOWN));
    EXPECT_TRUE(Key(vcl::VK_RETURN));
    EXPECT_FALSE(Ahead->Open());
    EXPECT_EQ(Code->Text(), "AUD");
    EXPECT_EQ(Name->Caption(), "澳元");
    char16_t enter = 13;
    EXPECT_TRUE(Ahead->KeyPress(Code, enter)) << "the Enter's character goes with it";
    EXPECT_EQ(enter, 0);
    Wait(Ahead->Pause());
    EXPECT_EQ(Asked.size(), 1u) << "a code taken is no typing";
    // False lets the edit still delete its character, though the label is already cleared.
    EXPECT_FALSE(Key(vcl::VK_BACK));
    EXPECT_EQ(Name->Caption(), "") << "the name goes with the code";
}

TEST_F(TypeAhead, EnterWithoutARowEscapeLeavingAndNoMatchClose) {
    const struct {
        const char* Name;
        std::function<void(TypeAhead&)> Act;
        bool OpenAfter;
    } ways[] = {
        {"Enter with no row chosen passes", [](TypeAhead& t) { EXPECT_FALSE(t.Key(vcl::VK_RETURN)); }, true},
        {"Escape", [](TypeAhead& t) { EXPECT_TRUE(t.Key(vcl::VK_ESCAPE)); }, false},
        {"leaving the edit", [](TypeAhead& t) { t.Other->SetFocus(); t.Wait(0); }, false},
    };
    // The ways share one form, so each pass must end with the list closed and Code focused.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        Code->SetText("");
        Type('x');
        Wait(Ahead->Pause());
        ASSERT_TRUE(Ahead->Open());
        way.Act(*this);
        EXPECT_EQ(Ahead->Open(), way.OpenAfter);
        Code->SetFocus();
        vcl::Word escape = vcl::VK_ESCAPE;
        // Needed after the Enter case, which leaves the list open; the result is ignored because
        // the other ways have already closed it.
        Ahead->KeyDown(Code, escape); // closed either way
        EXPECT_EQ(Code->Text(), "x") << "the text stays";
    }
    Answer = Variant();
    Code->SetText("");
    Type('z');
    Wait(Ahead->Pause());
    EXPECT_FALSE(Ahead->Open()) << "nothing matches";
    // Typing in another edit asks nothing.
    Other->SetFocus();
    char16_t c = 'a';
    Ahead->KeyPress(Other, c);
    const std::size_t asked = Asked.size();
    Wait(Ahead->Pause());
    EXPECT_EQ(Asked.size(), asked);
}

TEST_F(TypeAhead, ALookupThatCannotAnswerSwitchesItOff) {
    Fail = true;
    Type('u');
    Wait(Ahead->Pause());
    EXPECT_EQ(Asked.size(), 1u);
    EXPECT_FALSE(Ahead->Enabled());
    EXPECT_FALSE(Ahead->Open());
    // The lookup would answer again now, so a count that stays at 1 shows it is no longer asked.
    Fail = false;
    Type('s');
    Wait(Ahead->Pause());
    EXPECT_EQ(Asked.size(), 1u) << "off for the form";
    vcl::Word down = vcl::VK_DOWN;
    EXPECT_FALSE(Ahead->KeyDown(Code, down));
}

} // namespace

// Keys: KeyPreview, dialog keys (Enter, Escape to the default and cancel
// buttons), accelerators, key translation and the caption helpers.
#include "tests/platform/ui/UiTestSupport.h"

#include <memory>

namespace ui_test {
namespace {

using Log = std::vector<std::string>;

// Each test gets a shown form with an edit and two buttons, all reporting to one recorder. Tests
// send simulated keys and compare the lines from Take(), where the control's name tells who saw a
// key and the number is a key code for keydown and a character for keypress.
class KeyboardTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frm");
        // Owned by the form, like the controls below, so the raw pointers stay valid until
        // form.reset().
        rec = new TRecorder(form.get());
        // Created and parented first, so the edit takes the focus when the form is shown, and Tab
        // goes on to btnOk.
        ed = new TTestEdit(form.get());
        ed->SetName("ed");
        ed->SetParent(form.get());
        btnOk = new TButton(form.get());
        btnOk->SetName("btnOk");
        btnOk->SetCaption("确定(&O)");
        btnOk->SetParent(form.get());
        btnCancel = new TButton(form.get());
        btnCancel->SetName("btnCancel");
        btnCancel->SetCaption("&Cancel");
        btnCancel->SetParent(form.get());
        // The buttons report clicks only. A key sent to a focused button therefore leaves no
        // keydown line.
        for (TButton* b : {btnOk, btnCancel}) b->OnClick = MakeEvent<&TRecorder::Click>(rec);
        ed->OnKeyDown = MakeEvent<&TRecorder::KeyDown>(rec);
        ed->OnKeyPress = MakeEvent<&TRecorder::KeyPress>(rec);
        form->Show();
    }
    void TearDown() override {
        // The form goes first, while the surroundings set up by UiTest still stand.
        form.reset();
        UiTest::TearDown();
    }
    // Empties the log as it reads it, so an expectation covers only what happened since the
    // previous call.
    Log Take() {
        Log log = rec->Log;
        rec->Log.clear();
        return log;
    }

    std::unique_ptr<TForm> form;
    TRecorder* rec = nullptr;
    TTestEdit* ed = nullptr;
    TButton *btnOk = nullptr, *btnCancel = nullptr;
};

TEST_F(KeyboardTest, KeysReachTheFocusedControlAsKeyDownAndKeyPress) {
    ASSERT_TRUE(ed->Focused());
    SimulateKeyStroke(VK_A, {ssShift});
    // 65 appears twice with two meanings: the code of the A key, then the character "A" that Shift
    // produces.
    EXPECT_EQ(Take(), (Log{"keydown:ed:65", "keypress:ed:65"}));
    // Sends characters without keys: the next Take() shows key presses 98 and 99 with no keydown
    // before them.
    SimulateText("bc");
    EXPECT_EQ(ed->Text(), "Abc");
    // A key that types nothing gives no key press.
    SimulateKeyStroke(VK_F2);
    EXPECT_EQ(Take(), (Log{"keypress:ed:98", "keypress:ed:99", "keydown:ed:113"}));
}

TEST_F(KeyboardTest, KeyPreviewLetsTheFormSeeAndConsumeKeysFirst) {
    form->SetKeyPreview(true);
    // Form and edit share the same recorder, so the order of their lines shows who was asked
    // first.
    form->OnKeyDown = MakeEvent<&TRecorder::KeyDown>(rec);
    form->OnKeyPress = MakeEvent<&TRecorder::KeyPress>(rec);
    SimulateKeyStroke(VK_X);
    EXPECT_EQ(Take(), (Log{"keydown:frm:88", "keydown:ed:88", "keypress:frm:120", "keypress:ed:120"}));
    // The form consumes F2 in its key-down and "q" in its key press.
    rec->ConsumeKeys = {VK_F2};
    rec->ConsumeChar = u'q';
    SimulateKeyStroke(VK_F2);
    SimulateKeyStroke(VK_Q);
    // The two 113s differ. The first is the F2 key, stopped at the form's key-down. The last is
    // the character "q", whose key-down (81) still passed through to the edit before the form
    // consumed the press.
    EXPECT_EQ(Take(), (Log{"keydown:frm:113", "keydown:frm:81", "keydown:ed:81", "keypress:frm:113"}));
    // Only the earlier "x" was typed; the consumed "q" never reached the edit.
    EXPECT_EQ(ed->Text(), "x");
    // Without KeyPreview the form's handlers are not asked.
    form->SetKeyPreview(false);
    SimulateKeyStroke(VK_F2);
    EXPECT_EQ(Take(), (Log{"keydown:ed:113"}));
}

TEST_F(KeyboardTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(Take(), (Log{"keydown:ed:13", "keypress:ed:13"})); // no default button yet
    btnOk->SetDefault(true);
    btnCancel->SetCancel(true);
    SimulateKeyStroke(VK_RETURN);
    // The edit logs nothing, because a dialog key is taken before the focused control gets its
    // key-down.
    EXPECT_EQ(Take(), (Log{"click:btnOk"}));
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_EQ(Take(), (Log{"click:btnCancel"}));
    // With a modifier the keys are no dialog keys.
    SimulateKeyStroke(VK_RETURN, {ssCtrl});
    // Ctrl turns the character of Enter from 13 into 10.
    EXPECT_EQ(Take(), (Log{"keydown:ed:13", "keypress:ed:10"}));
    // A focused button takes Enter itself, whatever the default is.
    btnCancel->SetFocus();
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(Take(), (Log{"click:btnCancel"}));
    // The focused button takes over the role for Enter, although btnOk still has Default set.
    EXPECT_TRUE(btnCancel->IsActiveForEnter());
    EXPECT_FALSE(btnOk->IsActiveForEnter());
    // So does Space.
    SimulateKeyStroke(VK_SPACE);
    EXPECT_EQ(Take(), (Log{"click:btnCancel"}));
    // A disabled default button is not pressed.
    ed->SetFocus();
    btnOk->SetEnabled(false);
    SimulateKeyStroke(VK_RETURN);
    // With no button to press, Enter falls through to the edit as an ordinary key.
    EXPECT_EQ(Take(), (Log{"keydown:ed:13", "keypress:ed:13"}));
}

TEST_F(KeyboardTest, AltAndTheAcceleratorPressTheButton) {
    SimulateKeyStroke(VK_O, {ssAlt});
    // The edit sees the key-down first, but the accelerator then takes the place of the key press.
    EXPECT_EQ(Take(), (Log{"keydown:ed:79", "click:btnOk"}));
    // An extra Shift does not spoil the match.
    SimulateKeyStroke(VK_C, {ssAlt, ssShift});
    EXPECT_EQ(Take(), (Log{"keydown:ed:67", "click:btnCancel"}));
    // Without Alt the edit takes the letter ...
    SimulateKeyStroke(VK_O);
    EXPECT_EQ(Take(), (Log{"keydown:ed:79", "keypress:ed:111"}));
    // ... but a focused button does not want characters: the letter is the accelerator.
    btnCancel->SetFocus();
    SimulateKeyStroke(VK_O);
    EXPECT_EQ(Take(), (Log{"click:btnOk"}));
    // A letter nobody has does nothing.
    SimulateKeyStroke(VK_Z, {ssAlt});
    EXPECT_EQ(Take(), Log{});
}

TEST_F(KeyboardTest, CtrlTabIsNoDialogKeyAndReachesTheForm) {
    form->SetKeyPreview(true);
    form->OnKeyDown = MakeEvent<&TRecorder::KeyDown>(rec);
    SimulateKeyStroke(VK_TAB, {ssCtrl});
    // KeyPreview puts the form before the edit. Neither gets a key press for Ctrl+Tab.
    EXPECT_EQ(Take(), (Log{"keydown:frm:9", "keydown:ed:9"}));
    EXPECT_EQ(form->ActiveControl(), ed);
    SimulateKeyStroke(VK_TAB);
    // Plain Tab is a dialog key: it moves the focus, and even the previewing form does not see it.
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(form->ActiveControl(), btnOk);
}

TEST_F(KeyboardTest, KeysOfADisabledFormAreDropped) {
    form->SetEnabled(false);
    SimulateKeyStroke(VK_A);
    // The edit itself is still enabled; disabling the form is enough to cut off its children.
    EXPECT_EQ(Take(), Log{});
}

TEST(KeyTranslationTest, KeyToCharFollowsTheReferenceLayout) {
    struct Case {
        Word Key;
        TShiftState Shift;
        char16_t Expected;
    };
    // An expected 0 means the key types nothing, as for F1, arrows and Ctrl+Alt combinations. Ctrl
    // with a letter gives its place in the alphabet, so Ctrl+C is 3, but Ctrl with a digit gives
    // 0.
    const Case cases[] = {
        {VK_A, {}, u'a'},          {VK_A, {ssShift}, u'A'},     {VK_C, {ssCtrl}, 3},
        {VK_1, {}, u'1'},          {VK_1, {ssShift}, u'!'},     {VK_0, {ssShift}, u')'},
        {VK_NUMPAD7, {}, u'7'},    {VK_DECIMAL, {}, u'.'},      {VK_SPACE, {}, u' '},
        {VK_RETURN, {}, 13},       {VK_TAB, {}, 9},             {VK_BACK, {}, 8},
        {VK_ESCAPE, {}, 27},       {VK_OEM_MINUS, {ssShift}, u'_'}, {VK_OEM_2, {}, u'/'},
        {VK_F1, {}, 0},            {VK_LEFT, {}, 0},            {VK_SHIFT, {ssShift}, 0},
        {VK_A, {ssCtrl, ssAlt}, 0}, {VK_1, {ssCtrl}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyToChar(c.Key, c.Shift), c.Expected) << "key " << c.Key;
}

TEST(KeyTranslationTest, KeyDataCarriesTheShiftState) {
    // A round trip through the packed form must return the same set, including the empty one and
    // all three modifiers together.
    for (TShiftState s : {TShiftState{}, TShiftState{ssShift}, TShiftState{ssCtrl, ssAlt},
                          TShiftState{ssShift, ssCtrl, ssAlt}})
        EXPECT_EQ(KeyDataToShiftState(ShiftStateToKeyData(s)), s);
    Word key = 0;
    TShiftState shift;
    ShortCutToKey(ShortCut(VK_S, {ssCtrl, ssShift}), key, shift);
    EXPECT_EQ(key, VK_S);
    EXPECT_EQ(shift, (TShiftState{ssCtrl, ssShift}));
    // Without modifiers a shortcut is just the bare key code.
    EXPECT_EQ(ShortCut(VK_F2, {}), VK_F2);
}

TEST(KeyTranslationTest, AcceleratorsInCaptions) {
    struct Case {
        const char* Caption;
        char32_t Hotkey;
        const char* Stripped;
    };
    // The hotkey comes back in upper case, so "N&o to All" gives "O", and 0 means none. A doubled
    // ampersand stands for a literal one, a trailing one is kept as text, and stripping removes
    // only the mark: "保存(&S)" keeps its brackets.
    const Case cases[] = {
        {"保存(&S)", U'S', "保存(S)"}, {"&Open", U'O', "Open"},   {"N&o to All", U'O', "No to All"},
        {"A && B", 0, "A & B"},        {"A && &B", U'B', "A & B"}, {"plain", 0, "plain"},
        {"end&", 0, "end&"},           {"&中文", U'中', "中文"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetHotkey(c.Caption), c.Hotkey) << c.Caption;
        EXPECT_EQ(StripHotkey(c.Caption), c.Stripped) << c.Caption;
    }
    // Case is ignored on both sides: a small typed letter matches a capital in the caption, and
    // the reverse.
    EXPECT_TRUE(IsAccel(u's', "保存(&S)"));
    EXPECT_TRUE(IsAccel(u'S', "保存(&s)"));
    EXPECT_FALSE(IsAccel(u'x', "保存(&S)"));
    EXPECT_FALSE(IsAccel(u'&', "A && B"));
}

} // namespace
} // namespace ui_test

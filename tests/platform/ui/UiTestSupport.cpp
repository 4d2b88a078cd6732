/*
 * Implements the test controls, an event recorder and the fixture around each UI test. Typed
 * characters reach the edit through KeyPress and end up in its Text, while the recorder writes the
 * events it is bound to into Log and can veto keys or focus changes. SetUp swaps the global modal
 * responder and hook for the fixture's own, and TearDown puts the earlier ones back, so the two
 * must stay paired.
 */
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/classes/ClassBuilder.h"

namespace ui_test {

const TClassInfo& TTestEdit::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestEdit>("TTestEdit")
                                       .Property<&TTestEdit::Text, &TTestEdit::SetText>("Text")
                                       .Property<&TTestEdit::TabOrder, &TTestEdit::SetTabOrder>("TabOrder")
                                       .Field<&TTestEdit::OnEnter>("OnEnter")
                                       .Field<&TTestEdit::OnExit>("OnExit")
                                       .Build();
    return info;
}

TTestEdit::TTestEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 100, 21);
    SetTabStop(true);
}

// Tab is not claimed here, so it still moves the focus as a dialog key.
void TTestEdit::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS; }

void TTestEdit::KeyPress(char16_t& key) {
    // The inherited call comes first so that an OnKeyPress handler can change or zero the key. A
    // zeroed key, like Enter (13), is below the space character and adds no text.
    TWinControl::KeyPress(key);
    if (key >= u' ') SetText(Text() + std::string(1, static_cast<char>(key)));
}

const TClassInfo& TTestPanel::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestPanel>("TTestPanel")
                                       .Property<&TTestPanel::Align, &TTestPanel::SetAlign>("Align")
                                       .Property<&TTestPanel::Caption, &TTestPanel::SetCaption>("Caption")
                                       .Build();
    return info;
}

TTestPanel::TTestPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 200, 100); }

const TClassInfo& TTestLabel::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestLabel>("TTestLabel").Build();
    return info;
}

const TClassInfo& TRecorder::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TRecorder>("TRecorder").Build();
    return info;
}

std::string TRecorder::NameOf(TObject* sender) {
    // A null sender or one that is not a component is logged as a question mark.
    auto* c = dynamic_cast<TComponent*>(sender);
    return c != nullptr ? c->Name() : std::string("?");
}

void TRecorder::Exit(TObject* sender) {
    Log.push_back("exit:" + NameOf(sender));
    // The exit is logged before the focus is taken back, so Log shows the attempt to leave.
    if (KeepFocusOn != nullptr && sender == KeepFocusOn) KeepFocusOn->SetFocus();
}

void TRecorder::KeyDown(TObject* sender, Word& key, TShiftState) {
    // Logging comes before consumption, so the line keeps the original key code rather than 0.
    Log.push_back("keydown:" + NameOf(sender) + ":" + std::to_string(key));
    for (Word k : ConsumeKeys)
        if (k == key) key = 0;
}

void TRecorder::KeyPress(TObject* sender, char16_t& key) {
    Log.push_back("keypress:" + NameOf(sender) + ":" + std::to_string(static_cast<int>(key)));
    // A ConsumeChar of 0 means that no character is consumed.
    if (ConsumeChar != 0 && key == ConsumeChar) key = 0;
}

// Replaces any OnEnter and OnExit handlers the controls had. The recorder must outlive the events
// of these controls.
void TRecorder::Watch(std::initializer_list<TWinControl*> controls) {
    for (TWinControl* c : controls) {
        c->OnEnter = MakeEvent<&TRecorder::Enter>(this);
        c->OnExit = MakeEvent<&TRecorder::Exit>(this);
    }
}

void UiTest::SetUp() {
    ClearMessageQueue();
    Application->ResetTerminated();
    // An empty responder leaves modal forms unanswered, and the hook below then lists them in
    // Unanswered for the test to inspect.
    FPreviousResponder = SetModalResponder({});
    FPreviousHook = SetUnansweredModalHook(
        [this](TCustomForm& form) { Unanswered.push_back(DescribeModalForm(form)); });
}

void UiTest::TearDown() {
    // Pending messages run while the fixture's hook is still installed. The hook captures this
    // fixture, so it has to be replaced before the fixture is destroyed.
    Application->ProcessMessages();
    ClearMessageQueue();
    SetModalResponder(std::move(FPreviousResponder));
    SetUnansweredModalHook(std::move(FPreviousHook));
    Application->ResetTerminated();
}

} // namespace ui_test

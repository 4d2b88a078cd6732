// Controls and helpers shared by the UI tests: an edit-like control that
// takes the focus and wants characters, a container, a recorder of events,
// and a fixture that starts every test from an empty queue and no modal
// responder.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {

using namespace vcl;

// A single-line edit: takes the focus when clicked, wants characters and
// arrows (so Tab, Enter and Escape stay dialog keys), keeps typed text.
class TTestEdit : public TWinControl {
    VCL_CLASS(TTestEdit, TWinControl)

public:
    explicit TTestEdit(TComponent* owner);

protected:
    bool TakesFocusOnClick() const override { return true; }
    void WMGetDlgCode(TMessage& message) override;
    void KeyPress(char16_t& key) override;
};

// A container (panel, group box): no focus of its own.
class TTestPanel : public TCustomControl {
    VCL_CLASS(TTestPanel, TCustomControl)

public:
    explicit TTestPanel(TComponent* owner);
};

// A windowless control with a caption (a label).
class TTestLabel : public TGraphicControl {
    VCL_CLASS(TTestLabel, TGraphicControl)

public:
    using TGraphicControl::TGraphicControl;
};

// Records events as "event:name" lines.
class TRecorder : public TComponent {
    VCL_CLASS(TRecorder, TComponent)

public:
    using TComponent::TComponent;

    void Enter(TObject* sender) { Log.push_back("enter:" + NameOf(sender)); }
    void Exit(TObject* sender);
    void Click(TObject* sender) { Log.push_back("click:" + NameOf(sender)); }
    void KeyDown(TObject* sender, Word& key, TShiftState shift);
    void KeyPress(TObject* sender, char16_t& key);
    void Show(TObject* sender) { Log.push_back("show:" + NameOf(sender)); }
    void Hide(TObject* sender) { Log.push_back("hide:" + NameOf(sender)); }
    void Activate(TObject* sender) { Log.push_back("activate:" + NameOf(sender)); }
    void Deactivate(TObject* sender) { Log.push_back("deactivate:" + NameOf(sender)); }
    void Create(TObject* sender) { Log.push_back("create:" + NameOf(sender)); }
    void Destroy(TObject* sender) { Log.push_back("destroy:" + NameOf(sender)); }

    // Hooks OnEnter and OnExit of every control.
    void Watch(std::initializer_list<TWinControl*> controls);

    std::vector<std::string> Log;
    // OnExit of this control gives the focus back to it (a failed check).
    TWinControl* KeepFocusOn = nullptr;
    // Key codes OnKeyDown consumes (sets to 0).
    std::vector<Word> ConsumeKeys;
    char16_t ConsumeChar = 0;

    static std::string NameOf(TObject* sender);
};

// Every test starts with an empty queue, no responder (an unanswered modal
// form fails the test) and a running application.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> Unanswered;

private:
    TModalResponder FPreviousResponder;
    TUnansweredModalHook FPreviousHook;
};

} // namespace ui_test

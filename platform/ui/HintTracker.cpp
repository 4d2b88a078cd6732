/*
 * Decides from the pointer position and the clock when a control's hint appears and goes. MouseAt
 * starts a wait for a new control, Update turns that wait into a showing hint or ends it, and
 * Cancel stops both. FSince is shared by the two phases: it first marks the start of the wait,
 * then the start of the showing.
 */
#include "platform/ui/HintTracker.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/WinControl.h"

namespace vcl {

std::string GetShortHint(const std::string& hint) {
    std::size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

const TClassInfo& THintTracker::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<THintTracker>("THintTracker").NotCreatable().Build();
    return info;
}

THintTracker::THintTracker(TComponent* owner) : TComponent(owner) {}

THintTracker::~THintTracker() {
    if (FControl != nullptr) RemoveFreeNotification(FControl);
}

// Returns control itself even when a parent supplied the text. An empty short part, as in "|Saves
// the file", sends the search on to the parent.
TControl* THintTracker::HintSource(TControl* control, std::string& text) {
    if (control == nullptr || !control->ShowHint() || !Application->ShowHint()) return nullptr;
    for (TControl* c = control; c != nullptr; c = c->Parent()) {
        text = GetShortHint(c->Hint());
        if (!text.empty()) return control;
    }
    return nullptr;
}

void THintTracker::MouseAt(TControl* control, TPoint pos) {
    FPos = pos;
    // Movement within the same control updates only FPos, so it neither restarts the wait nor
    // lifts a cancel.
    if (control == FControl) return;
    if (FControl != nullptr) RemoveFreeNotification(FControl);
    // Must be read before Hide clears FShowing. Passing over no control in between resets it, so
    // the short pause needs a direct move.
    FWasShowing = FShowing;
    Hide();
    FCancelled = false;
    FControl = control;
    if (FControl != nullptr) FreeNotification(FControl);
    FWaiting = FControl != nullptr;
    FSince = ClockNow();
}

void THintTracker::Cancel() {
    Hide();
    FWaiting = false;
    FCancelled = FControl != nullptr;
    FWasShowing = false;
}

void THintTracker::Hide() {
    FShowing = false;
    FText.clear();
}

bool THintTracker::Update() {
    bool was = FShowing;
    std::string before = FText;
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(ClockNow() - FSince).count();
    if (FShowing) {
        std::string text;
        if (HintSource(FControl, text) == nullptr) Hide();
        else if (elapsed >= Application->HintHidePause()) {
            Hide();
            FCancelled = true; // hidden by time: no second showing on the same control
        }
    } else if (FWaiting && !FCancelled) {
        int pause = FWasShowing ? Application->HintShortPause() : Application->HintPause();
        std::string text;
        if (HintSource(FControl, text) == nullptr) {
            // Without a hint the wait ends at once; a hint set later is not noticed until the
            // pointer changes control.
            FWaiting = false;
        } else if (elapsed >= pause) {
            FShowing = true;
            FWaiting = false;
            FText = text;
            FWhere = FPos;
            // Restarts the clock so that HintHidePause counts from the showing.
            FSince = ClockNow();
        }
    }
    return was != FShowing || before != FText;
}

void THintTracker::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FControl) {
        FControl = nullptr;
        FWaiting = false;
        Hide();
    }
}

} // namespace vcl

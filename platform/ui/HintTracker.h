// When a hint shows: the pointer rests on a control whose ShowHint is in
// effect (its own or, with ParentShowHint, its parent's) for HintPause
// milliseconds by the process clock (vcl::ClockNow, so tests move a manual
// clock instead of waiting); the text is the control's Hint, or the first
// parent's that has one, up to the "|" (the long part is for status bars).
// The hint goes when the pointer leaves the control, on a click or a key,
// and after HintHidePause; after a click or a key it does not come back
// until the pointer has been on another control. Moving from a shown hint
// to another control with one shows that after HintShortPause.
//
// The tracker only decides; the window layer feeds it the mouse and keys,
// calls Update from its loop and draws Text() at Where().
#pragma once

#include "platform/classes/Component.h"
#include "platform/render/Geometry.h"
#include "platform/rtl/Clock.h"

#include <string>

namespace vcl {

class TControl;

// The part of a hint before "|".
std::string GetShortHint(const std::string& hint);

class THintTracker : public TComponent {
    VCL_CLASS(THintTracker, TComponent)

public:
    explicit THintTracker(TComponent* owner = nullptr);
    ~THintTracker() override;

    // The pointer is over control (nullptr: over none), at pos of its form's
    // client area.
    void MouseAt(TControl* control, TPoint pos);
    // A click or a key: the hint goes and stays away from this control.
    void Cancel();
    // Shows or hides by the clock; true when Showing or the text changed.
    bool Update();

    bool Showing() const { return FShowing; }
    const std::string& Text() const { return FText; }
    // The control whose hint shows (or waits to show).
    TControl* Control() const { return FControl; }
    // Where the pointer was when the hint came (form client pixels).
    TPoint Where() const { return FWhere; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    static TControl* HintSource(TControl* control, std::string& text);
    void Hide();

    TControl* FControl = nullptr;
    TPoint FPos, FWhere;
    TClockPoint FSince{};
    bool FWaiting = false;
    bool FShowing = false;
    bool FCancelled = false;
    bool FWasShowing = false; // a hint was shown just before: the short pause
    std::string FText;
};

} // namespace vcl

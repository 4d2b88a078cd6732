// TWinControl: a control with a window handle, children, the keyboard focus
// and a place in its parent's tab order.
//
// Handles come from the handle table (Handles.h), created on first need
// (Handle(), showing the control). Children are kept in z-order, windowless
// ones first, as the platform lists them (Controls(i)).
//
// Alignment runs once the container has a handle, as on the platform: a
// form built in code is aligned when it is first shown (or when
// HandleNeeded() is called), then again whenever a child's placement or
// the container's size changes. Loading defers it to the end.
//
// Focus: SetFocus asks the parent form to focus the control; the form runs
// OnExit of the controls it leaves (innermost first) and OnEnter of those it
// enters (outermost first), see TCustomForm::SetFocusedControl.
//
// Keys: the focused control gets CN_KEYDOWN first (dialog keys: Tab,
// arrows, Enter, Escape go to the form unless WM_GETDLGCODE says the
// control wants them), then WM_KEYDOWN, which the form sees first when its
// KeyPreview is set (it consumes the key by setting it to 0). Characters
// follow the same road (CN_CHAR: accelerators, then WM_CHAR).
#pragma once

#include "platform/classes/Events.h"
#include "platform/ui/Control.h"

#include <vector>

namespace vcl {

class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)

public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // --- handle
    HWND Handle();
    bool HandleAllocated() const { return FHandle != 0; }
    void HandleNeeded();
    // A window of the outside world that contains this (parentless) control;
    // 0 for none.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND window);

    // --- children
    // Windowless children first, then windowed ones, each in z-order.
    int ControlCount() const;
    TControl* Controls(int index) const;
    // Windowed children in z-order.
    const std::vector<TWinControl*>& WinControls() const { return FWinControls; }
    // True when control is this control or lies inside it.
    bool ContainsControl(const TControl* control) const;
    // The topmost visible child at pos (client coordinates), windowless or
    // not; disabled ones only when allowed.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;
    // Used by TControl::SetParent.
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    // --- tab order
    // The position in the parent's tab list; -1 without a parent. Setting
    // moves the control there (clamped) and renumbers the others; while
    // loading the value is kept and applied once loading ends.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    // This control's windowed descendants in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

    // --- focus
    // Visible and enabled up to its form (a disabled or hidden parent
    // refuses the focus for all its children); false without a form.
    virtual bool CanFocus() const;
    // True when this control has the keyboard focus.
    bool Focused() const;
    // Gives the control the focus through its form. A control that cannot
    // take it raises EInvalidOperation "Cannot focus a disabled or invisible
    // window".
    virtual void SetFocus();
    // The next (or previous) control after cur in this control's tab list
    // that can take the focus (and has TabStop when checkTabStop; and is a
    // direct child when checkParent); it wraps around; nullptr when none.
    TWinControl* FindNextControl(TWinControl* cur, bool goForward, bool checkTabStop,
                                 bool checkParent) const;
    // Focuses FindNextControl(cur, goForward, checkTabStop, !checkTabStop).
    void SelectNext(TWinControl* cur, bool goForward, bool checkTabStop);
    // Makes the first control in tab order the form's active control.
    void SelectFirst();

    // --- alignment
    void DisableAlign();
    void EnableAlign();
    // Aligns all children now (when the handle exists and aligning is not
    // disabled; otherwise it is remembered).
    void Realign();
    void AlignControl(TControl* control);
    // The area children are aligned in; the client rect, less what the
    // control keeps for itself (bevels, borders).
    virtual void AdjustClientRect(TRect& rect) const;

    // --- messages
    // Sends message to every child in turn until one sets a result.
    void Broadcast(TMessage& message);
    // Performs msg on every child.
    void NotifyControls(Cardinal msg);
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;

    bool Showing() const override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    void Loaded() override;

protected:
    virtual void CreateHandle();
    // Releases the handles of this control and its windowed children.
    void DestroyHandle();
    // Deletes every child control (the platform's containers free the
    // controls they hold, whoever owns them).
    void DestroyChildren();
    // Shows or hides the window as the control's and its parents' visibility
    // say; creates handles on the way down.
    void UpdateShowing();
    // Re-evaluates showing when this control's place or visibility changed.
    void UpdateControlState();
    // Takes the focus away from this control (and its children), telling
    // the form; removing: the control is going away.
    void RemoveFocus(bool removing);
    // Windowed controls that take the focus when clicked (edits, buttons,
    // lists) return true; containers (panels, group boxes) do not.
    virtual bool TakesFocusOnClick() const { return false; }

    virtual void AlignControls(TControl* control, TRect& rect);
    void BoundsChanged(bool sizeChanged) override;

    // Key events: the form sees the key first with KeyPreview; the result is
    // true when the key was consumed.
    bool DoKeyDown(TMessage& message);
    bool DoKeyPress(TMessage& message);
    bool DoKeyUp(TMessage& message);
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    virtual void KeyUp(Word& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();

    // Message handlers.
    virtual void WMSetFocus(TMessage& message);
    virtual void WMKillFocus(TMessage& message);
    virtual void WMKeyDown(TMessage& message);
    virtual void WMKeyUp(TMessage& message);
    virtual void WMChar(TMessage& message);
    virtual void WMSysKeyDown(TMessage& message);
    virtual void WMSysKeyUp(TMessage& message);
    virtual void WMSysChar(TMessage& message);
    // The keys the control handles itself (DLGC_*); none here.
    virtual void WMGetDlgCode(TMessage& message);
    virtual void WMPaint(TMessage& message);
    virtual void CNKeyDown(TMessage& message);
    virtual void CNChar(TMessage& message);
    virtual void CNSysChar(TMessage& message);
    virtual void CMEnter(TMessage& message);
    virtual void CMExit(TMessage& message);
    virtual void CMShowingChanged(TMessage& message);
    void WMLButtonDown(TMessage& message) override;
    void WMLButtonDblClk(TMessage& message) override;
    void CMEnabledChanged(TMessage& message) override;
    void CMVisibleChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    void CMColorChanged(TMessage& message) override;
    void CMShowHintChanged(TMessage& message) override;
    void CMDialogKey(TMessage& message) override;
    void CMDialogChar(TMessage& message) override;
    void CMFocusChanged(TMessage& message) override;

private:
    friend class TControl;
    void FixupTabList();
    void UpdateTabOrder(int order);
    bool RouteMouseToChild(TMessage& message);
    void SetChildZOrder(TControl* control, bool toTop);
    bool ComputeShowing() const;

    HWND FHandle = 0;
    HWND FParentWindow = 0;
    std::vector<TControl*> FControls;      // windowless children, z-order
    std::vector<TWinControl*> FWinControls; // windowed children, z-order
    std::vector<TWinControl*> FTabList;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FShowing = false;
    int FAlignLevel = 0;
};

} // namespace vcl

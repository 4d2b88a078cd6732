// TCustomForm: a top-level window with its controls, focus, keyboard
// preview, closing rules and modal loop. TForm (Form.h) publishes it.
//
// Life: construct forms with CreateForm<T>(owner) (FormCreation.h), which
// loads the form file, then runs AfterConstruction (OnCreate), and makes
// sure OnDestroy runs before the derived class's destructor. A form built
// with plain `new` gets neither OnCreate nor OnDestroy nor its form file.
//
// Showing: Show makes the form visible (OnShow, then centring for
// poScreenCenter, then activation: OnActivate and the focus goes to the
// active control, or the first control in tab order). Hide runs OnHide.
//
// Closing: Close asks OnCloseQuery, then OnClose with the action caHide
// (caNone keeps the form, caHide hides it, caFree releases it, caMinimize
// minimizes it). Closing the main form terminates the application. A
// released form (caFree or Release) is destroyed when the message queue is
// next processed. A posted WM_CLOSE closes the form when it is processed.
//
// Modal: ShowModal shows the form, disables the other forms and runs the
// modal loop of the installed driver (ModalDriver.h) until ModalResult is
// set and the close is accepted; it returns ModalResult. Close inside the
// loop sets mrCancel.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Events.h"
#include "platform/classes/Set.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/WinControl.h"

#include <vector>

namespace vcl {

class TCanvas;

VCL_DECLARE_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
VCL_DECLARE_SET(TBorderIcons, TBorderIcon)
VCL_DECLARE_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
                 poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
VCL_DECLARE_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
VCL_DECLARE_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
VCL_DECLARE_ENUM(TFormStateItem, fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild,
                 fsActivated)
VCL_DECLARE_SET(TFormState, TFormStateItem)

// Window frame of a form, in pixels: a sizeable border is 4 pixels, a fixed
// one 3, the caption bar 19 (16 for tool windows), then the Menu's bar
// (IFormMenuBar) when there is one. The client area is what is left inside.
struct TFormFrame {
    int Border = 0;
    int Caption = 0;
    int MenuBar = 0;
};

class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm, TWinControl)

public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // --- life (called by CreateForm)
    // Loads the form file (if a loader is installed and has one for this
    // class or an ancestor), then runs AfterConstruction. Once only.
    void InitializeForm();
    // Runs OnCreate (an exception in it goes to the application's handler),
    // then shows the form when its file made it visible.
    virtual void AfterConstruction();
    // Runs OnDestroy once (if OnCreate ran), before any destructor. CreateForm's
    // forms call it from their destructor; call it before deleting a form
    // that was constructed otherwise.
    void BeforeDestruction();

    // --- showing
    void Show() override;
    void Hide() override;
    void SetVisible(bool visible) override;
    // Raises EInvalidOperation "Cannot make a visible window modal" when
    // the form is visible, disabled or already modal.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }
    // The modal loop's test: ends it (true) when ModalResult is set and the
    // close is accepted, or the application terminates (mrCancel).
    bool ModalLoopDone();
    // Ends the modal loop with result, skipping OnCloseQuery: for drivers
    // that must not hang on a form that refuses to close.
    void ForceModalResult(TModalResult result);
    void Close();
    // OnCloseQuery (CanClose starts true).
    virtual bool CloseQuery();
    // Destroys the form when the message queue is next processed.
    void Release();

    // --- focus
    TWinControl* ActiveControl() const { return FActiveControl; }
    // nullptr, or a control of this form that can take the focus (any while
    // loading); otherwise EInvalidOperation "Cannot focus a disabled or
    // invisible window". Moves the focus when the form is active.
    void SetActiveControl(TWinControl* control);
    // The form is the active window.
    bool Active() const { return FActive; }
    // Makes control the active control and activates the form.
    void FocusControl(TWinControl* control);
    // Runs the focus change to control: OnExit of every control left, then
    // OnEnter of every control entered; false when a handler moved the focus
    // elsewhere meanwhile (the change is then abandoned).
    virtual bool SetFocusedControl(TWinControl* control);
    // Forgets control (and its children) as the focused or active control.
    void DefocusControl(TWinControl* control, bool removing);
    // Activates the form (its active control gets the focus); a hidden or
    // disabled form raises EInvalidOperation.
    void SetFocus() override;

    // --- appearance and behaviour
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle style);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value);
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    // The main menu (a component of the standard controls' menu class).
    TComponent* Menu() const { return FMenu; }
    // A key down for the form's Menu (IShortCutMenu): true when a menu item
    // took it as its short cut.
    virtual bool IsShortCut(Word key, TShiftState shift);
    void SetMenu(TComponent* menu);
    TFormState FormState() const { return FFormState; }
    TFormFrame Frame() const;

    TRect ClientRect() const override;

    // The form's own canvas from the installed provider (CanvasProvider.h);
    // null headless.
    TCanvas* Canvas();

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnHide;
    TNotifyEvent OnShow;
    TNotifyEvent OnPaint;

    void Loaded() override;

protected:
    virtual void Activate();
    virtual void Deactivate();
    virtual void DoClose(TCloseAction& action);
    virtual void DoShow();
    virtual void DoHide();
    virtual void CloseModal();
    // Draws the form's own surface: OnPaint (only when there is a canvas).
    virtual void Paint();
    void WMPaint(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

    void Dispatch(TMessage& message) override;
    virtual void WMClose(TMessage& message);
    virtual void WMActivate(TMessage& message);
    virtual void CMActivate(TMessage& message);
    virtual void CMDeactivate(TMessage& message);
    // The form handles its dialog keys here: Tab and Shift+Tab (SelectNext),
    // arrows between siblings, then the broadcast (default and cancel buttons).
    void CMDialogKey(TMessage& message) override;
    // Accelerators: the controls' first; an Alt+letter none took opens the
    // Menu's bar item of that letter.
    void CMDialogChar(TMessage& message) override;
    virtual void CMRelease(TMessage& message);
    void CMShowingChanged(TMessage& message) override;
    // After every focus change; the module's forms override it (call it).
    void CMFocusChanged(TMessage& message) override;

private:
    friend class TScreen;
    void SetActive(bool value);
    void SetWindowFocus();
    void PlaceOnShow();

    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    bool FActive = false;
    TModalResult FModalResult = mrNone;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TFormStyle FFormStyle = fsNormal;
    bool FKeyPreview = false;
    int FPixelsPerInch = 96;
    bool FScaled = true;
    TComponent* FMenu = nullptr;
    TCanvas* FCanvas = nullptr;
    TFormState FFormState;
    bool FInitialized = false;
    bool FCreated = false;
    bool FDestroyFired = false;
    bool FReleasePosted = false;
};

} // namespace vcl

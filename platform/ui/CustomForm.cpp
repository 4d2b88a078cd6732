#include "platform/ui/CustomForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/CanvasProvider.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Handles.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/FormMenuBar.h"
#include "platform/ui/ShortCutMenu.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowFocus.h"

#include <algorithm>

namespace vcl {

namespace {
constexpr const char* kCannotFocus = "Cannot focus a disabled or invisible window";

// Counts focus changes: a handler that moves the focus elsewhere while a
// change runs makes that change give up (see SetFocusedControl).
int gFocusCount = 0;

// A nested SetFocusedControl raises gFocusCount while SendMessage runs. If the count is 7 before
// CM_EXIT and the handler focuses another control, it is 8 afterwards and the result is false.
bool SendFocusMessage(HWND window, Cardinal msg) {
    int count = gFocusCount;
    SendMessage(window, msg);
    return gFocusCount == count;
}

// Windows of the other shown forms, disabled while a modal form runs.
std::vector<HWND> DisableTaskWindows(TCustomForm* modal) {
    std::vector<HWND> disabled;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (form == modal || form->Parent() != nullptr || !form->Showing() || !form->HandleAllocated())
            continue;
        HWND h = form->Handle();
        // Windows that are already disabled are not recorded. With nested modal forms the inner
        // one thus leaves alone what the outer one disabled and does not enable it too early.
        if (IsWindowEnabled(h)) {
            EnableWindow(h, false);
            disabled.push_back(h);
        }
    }
    return disabled;
}

// Looking each handle up again skips windows destroyed during the modal loop. The control's own
// Enabled decides the new state, so a form that code disabled meanwhile stays disabled.
void EnableTaskWindows(const std::vector<HWND>& windows) {
    for (HWND h : windows)
        if (TWinControl* c = FindControl(h)) EnableWindow(h, c->Enabled());
}
} // namespace

const TClassInfo& TCustomForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCustomForm>("TCustomForm").Build();
    return info;
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    Destroying();
    if (Application->MainForm() == this) Application->SetMainForm(nullptr);
    if (HandleAllocated()) WindowHidden(Handle());
    Screen->RemoveForm(this);
    // The children go while this is still a form, so that they find it.
    DestroyChildren();
    DestroyHandle();
    if (FCanvas != nullptr)
        if (ICanvasProvider* provider = CanvasProvider()) provider->ReleaseControlCanvas(*this, FCanvas);
}

TCanvas* TCustomForm::Canvas() {
    if (FCanvas == nullptr)
        if (ICanvasProvider* provider = CanvasProvider()) FCanvas = provider->CreateControlCanvas(*this);
    return FCanvas;
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomForm::WMPaint(TMessage& message) {
    if (Canvas() != nullptr) Paint();
    TWinControl::WMPaint(message);
}

// ---------------------------------------------------------------- life

void TCustomForm::InitializeForm() {
    if (FInitialized) return;
    // Set before loading, so a load that throws is not tried again by a second call.
    FInitialized = true;
    FFormState.Include(fsCreating);
    try {
        if (TFormFileLoader loader = FormFileLoader()) loader(this);
    } catch (...) {
        FFormState.Exclude(fsCreating);
        throw;
    }
    FFormState.Exclude(fsCreating);
    AfterConstruction();
}

void TCustomForm::AfterConstruction() {
    // Set before OnCreate runs, so BeforeDestruction still fires OnDestroy when OnCreate has
    // thrown.
    FCreated = true;
    if (OnCreate) {
        try {
            OnCreate(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
    if (FFormState.Contains(fsVisible)) {
        // fsVisible holds a request made during loading. It is carried out after OnCreate, when
        // InitializeForm has already cleared fsCreating; otherwise SetVisible would just record it
        // again.
        FFormState.Exclude(fsVisible);
        SetVisible(true);
    }
}

void TCustomForm::BeforeDestruction() {
    if (FDestroyFired) return;
    // Set first, so a handler below that leads back here, or a later second call, does nothing.
    FDestroyFired = true;
    try {
        if (Visible()) Hide();
    } catch (...) {
        Application->HandleException(this);
    }
    Destroying();
    if (FCreated && OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
}

void TCustomForm::Loaded() { TWinControl::Loaded(); }

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FFocusedControl) FFocusedControl = nullptr;
    if (component == FMenu) FMenu = nullptr;
}

// ---------------------------------------------------------------- showing

void TCustomForm::Show() {
    SetVisible(true);
    // Showing an already visible form brings it to the front.
    if (Showing() && Parent() == nullptr && ParentWindow() == 0 && !FActive &&
        IsWindowEnabled(Handle()))
        ActivateWindow(Handle());
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::SetVisible(bool visible) {
    if (FFormState.Contains(fsCreating)) {
        // A form file's Visible takes effect once the form is created.
        if (visible) FFormState.Include(fsVisible);
        else FFormState.Exclude(fsVisible);
        return;
    }
    TWinControl::SetVisible(visible);
}

void TCustomForm::CMShowingChanged(TMessage&) {
    // OnShow and OnHide run with fsShowing set, so a handler that flips Visible again gets this
    // exception instead of recursing. The guard below clears the flag however the method is left.
    if (FFormState.Contains(fsShowing))
        throw EInvalidOperation("Cannot change Visible in OnShow or OnHide");
    FFormState.Include(fsShowing);
    struct TGuard {
        TFormState& State;
        ~TGuard() { State.Exclude(fsShowing); }
    } guard{FFormState};
    bool topLevel = Parent() == nullptr && ParentWindow() == 0;
    if (Showing()) {
        try {
            DoShow();
        } catch (...) {
            Application->HandleException(this);
        }
        // Placing after OnShow lets the handler still change the size or Position that the
        // centring uses.
        PlaceOnShow();
        if (topLevel && FWindowState != wsMinimized && Showing() && IsWindowEnabled(Handle()))
            ActivateWindow(Handle());
    } else {
        try {
            DoHide();
        } catch (...) {
            Application->HandleException(this);
        }
        // A hidden form is no longer the focused one (ShowModal deactivates
        // its form itself).
        if (Screen->FocusedForm() == this) {
            Screen->SetFocusedForm(nullptr);
            if (!FFormState.Contains(fsModal)) Perform(CM_DEACTIVATE);
        }
        if (HandleAllocated()) WindowHidden(Handle());
        FActive = false;
    }
}

void TCustomForm::PlaceOnShow() {
    // Centres this form in the given rectangle. A form 320 wide over one at left 100 and 800 wide
    // gets x = 100 + (800 - 320) / 2 = 340. With left at -500 the sum is -260, which clamp turns
    // into 0.
    auto centreOn = [this](int left, int top, int width, int height, bool clamp) {
        int x = left + (width - Width()) / 2;
        int y = top + (height - Height()) / 2;
        if (clamp) {
            x = std::max(x, 0);
            y = std::max(y, 0);
        }
        SetBounds(x, y, Width(), Height());
    };
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: centreOn(0, 0, Screen->Width(), Screen->Height(), false); break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        // Both cases start from the main form, and an owner that is a form replaces it for
        // poOwnerFormCenter. With no such form, or when it is this form itself, the screen is
        // used.
        TCustomForm* centre = Application->MainForm();
        if (FPosition == poOwnerFormCenter)
            if (auto* owner = dynamic_cast<TCustomForm*>(Owner())) centre = owner;
        if (centre != nullptr && centre != this)
            centreOn(centre->Left(), centre->Top(), centre->Width(), centre->Height(), true);
        else
            centreOn(0, 0, Screen->Width(), Screen->Height(), true);
        break;
    }
    default: break;
    }
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

// ---------------------------------------------------------------- modal

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    SetCaptureControl(nullptr);
    FFormState.Include(fsModal);
    HWND activeWindow = GetActiveWindow();
    int savedFocusCount = gFocusCount;
    TCustomForm* savedFocusedForm = Screen->FocusedForm();
    Screen->SetFocusedForm(this);
    TCursor savedCursor = Screen->Cursor();
    Screen->SetCursor(crDefault);
    std::vector<HWND> disabled = DisableTaskWindows(this);
    Application->ModalStarted();

    // Windows are enabled before the earlier active one is activated, and IsWindow covers its
    // destruction during the loop. Putting gFocusCount back hides the focus changes made meanwhile
    // from a SendFocusMessage whose handler called ShowModal, so that outer change can go on.
    auto restore = [&] {
        EnableTaskWindows(disabled);
        Screen->SetCursor(savedCursor);
        Screen->SetFocusedForm(savedFocusedForm);
        if (activeWindow != 0 && IsWindow(activeWindow)) ActivateWindow(activeWindow);
        gFocusCount = savedFocusCount;
        FFormState.Exclude(fsModal);
        Application->ModalFinished();
    };
    TModalResult result = mrNone;
    try {
        Show();
        try {
            Perform(CM_ACTIVATE);
            // Cleared after OnShow and the activation, so a result set by those handlers does not
            // end the loop at once.
            FModalResult = mrNone;
            CurrentModalDriver().RunModalLoop(*this);
            // Copied before CM_DEACTIVATE and Hide run handlers, which could change FModalResult.
            result = FModalResult;
            Perform(CM_DEACTIVATE);
        } catch (...) {
            Hide();
            throw;
        }
        Hide();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

// With mrOk set, CloseModal asks the close events; a refusal resets FModalResult to mrNone, so
// this returns false and the loop goes on. When the application is terminating, those events are
// skipped.
bool TCustomForm::ModalLoopDone() {
    if (Application->Terminated()) FModalResult = mrCancel;
    else if (FModalResult != mrNone) CloseModal();
    return FModalResult != mrNone;
}

void TCustomForm::ForceModalResult(TModalResult result) { FModalResult = result; }

void TCustomForm::CloseModal() {
    try {
        // caNone stands for a refused close and keeps the loop running. caHide needs no work here
        // because ShowModal hides the form after the loop. caFree posts the deletion, so the
        // object outlives this call.
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone) FModalResult = mrNone;
        else if (action == caFree) Release();
    } catch (...) {
        FModalResult = mrNone;
        Application->HandleException(this);
    }
}

// ---------------------------------------------------------------- closing

void TCustomForm::Close() {
    // OnCloseQuery and OnClose are left to CloseModal, which ModalLoopDone calls once it sees the
    // result; asking here as well would run them twice.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application->MainForm() == this) Application->Terminate();
    else if (action == caHide) Hide();
    else if (action == caMinimize) SetWindowState(wsMinimized);
    else Release();
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Release() {
    // A second CM_RELEASE could be processed after the first had deleted the form, so the message
    // is posted once. Posting instead of deleting lets handlers of this form that are still
    // running return first.
    if (FReleasePosted) return;
    FReleasePosted = true;
    PostMessage(Handle(), CM_RELEASE);
}

void TCustomForm::CMRelease(TMessage&) {
    // The last thing this object does: nothing may use it afterwards.
    delete this;
}

void TCustomForm::WMClose(TMessage&) { Close(); }

// ---------------------------------------------------------------- focus

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    bool loading = ComponentState().Contains(csLoading);
    if (control != nullptr &&
        (control == this || GetParentForm(control) != this || (!loading && !control->CanFocus())))
        throw EInvalidOperation(kCannotFocus);
    FActiveControl = control;
    if (!loading && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    bool wasActive = FActive;
    SetActiveControl(control);
    if (!wasActive) SetFocus();
}

void TCustomForm::SetFocus() {
    if (FActive) return;
    if (!Visible() || !Enabled()) throw EInvalidOperation(kCannotFocus);
    if (Parent() == nullptr && ParentWindow() == 0) {
        // A form disabled by another's modal loop cannot become active.
        if (IsWindowEnabled(Handle())) ActivateWindow(Handle());
    } else {
        SetWindowFocus();
    }
}

void TCustomForm::SetWindowFocus() {
    HWND target = FActiveControl != nullptr ? FActiveControl->Handle() : Handle();
    FocusWindow(target);
}

void TCustomForm::SetActive(bool value) {
    FActive = value;
    if (!value) return;
    // Without an active control the first one in tab order is chosen. If there is none,
    // SetWindowFocus falls back to the form's own window.
    if (FActiveControl == nullptr && !ComponentState().Contains(csDesigning)) {
        if (TWinControl* first = FindNextControl(nullptr, true, true, false)) SetActiveControl(first);
    }
    SetWindowFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == nullptr || ComponentState().Contains(csDestroying)) return false;
    // Raised even if the csFocusing test below ends the call, so an outer change waiting in
    // SendFocusMessage gives up.
    ++gFocusCount;
    FActiveControl = control != this ? control : nullptr;
    Screen->FocusChanged(this, control);
    if (control->ControlState().Contains(csFocusing)) return false;
    control->SetControlState(control->ControlState() + TControlState{csFocusing});
    HWND controlHandle = control->Handle();
    struct TGuard {
        TWinControl* Control;
        HWND Handle;
        ~TGuard() {
            // The control may have been destroyed by a handler meanwhile.
            if (FindControl(Handle) == Control)
                Control->SetControlState(Control->ControlState() - TControlState{csFocusing});
        }
    } guard{control, controlHandle};

    // When the focus comes from another form, both forms are told before any CM_EXIT or CM_ENTER.
    // Screen is updated ahead of each message, so handlers see the new state.
    if (Screen->FocusedForm() != this) {
        if (TCustomForm* old = Screen->FocusedForm()) {
            HWND h = old->Handle();
            Screen->SetFocusedForm(nullptr);
            if (!SendFocusMessage(h, CM_DEACTIVATE)) return false;
        }
        Screen->SetFocusedForm(this);
        if (!SendFocusMessage(Handle(), CM_ACTIVATE)) return false;
    }
    if (FFocusedControl == nullptr) FFocusedControl = this;
    // From Edit1 in PanelA to Edit2 in PanelB, CM_EXIT goes to Edit1 and PanelA; the form contains
    // Edit2, which ends the first loop, and then PanelB and Edit2 get CM_ENTER. FFocusedControl
    // moves before each message, so a nested change starts from the right place. Nothing is sent
    // when control is already the focused one.
    if (FFocusedControl != control) {
        // Leave every control that does not contain the new one, innermost first.
        while (FFocusedControl != nullptr && !FFocusedControl->ContainsControl(control)) {
            HWND h = FFocusedControl->Handle();
            FFocusedControl = FFocusedControl->Parent();
            if (!SendFocusMessage(h, CM_EXIT)) return false;
        }
        // Enter every container down to the new control, outermost first.
        while (FFocusedControl != control) {
            TWinControl* next = control;
            while (next->Parent() != FFocusedControl) next = next->Parent();
            FFocusedControl = next;
            if (!SendFocusMessage(next->Handle(), CM_ENTER)) return false;
        }
        Perform(CM_FOCUSCHANGED, 0, ObjectToLParam(control));
    }
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    // The parent takes over without a CM_EXIT, so later changes do not start from a removed
    // control. Clearing the active control moves the window focus to the form itself if it is
    // active.
    if (removing && control->ContainsControl(FFocusedControl)) FFocusedControl = control->Parent();
    if (control->ContainsControl(FActiveControl)) SetActiveControl(nullptr);
}

// ---------------------------------------------------------------- appearance

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    Invalidate();
    Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == FBorderIcons) return;
    FBorderIcons = icons;
    Invalidate();
}

void TCustomForm::SetPosition(TPosition position) { FPosition = position; }

void TCustomForm::SetWindowState(TWindowState state) {
    if (state == FWindowState) return;
    FWindowState = state;
    Invalidate();
}

void TCustomForm::SetFormStyle(TFormStyle style) { FFormStyle = style; }

void TCustomForm::SetPixelsPerInch(int value) {
    if (value > 0) FPixelsPerInch = value;
}

void TCustomForm::SetMenu(TComponent* menu) {
    if (menu == FMenu) return;
    // The free notification lets Notification clear FMenu when the menu is destroyed; the one on
    // the old menu is dropped first.
    if (FMenu != nullptr) RemoveFreeNotification(FMenu);
    FMenu = menu;
    if (FMenu != nullptr) FreeNotification(FMenu);
    Realign();
}

TFormFrame TCustomForm::Frame() const {
    TFormFrame frame;
    switch (FBorderStyle) {
    case bsNone: frame = {0, 0}; break;
    case bsSingle:
    case bsDialog: frame = {3, 19}; break;
    case bsSizeable: frame = {4, 19}; break;
    case bsToolWindow: frame = {3, 16}; break;
    case bsSizeToolWin: frame = {4, 16}; break;
    }
    if (auto* bar = dynamic_cast<const IFormMenuBar*>(FMenu))
        frame.MenuBar = bar->MenuBarHeight(std::max(0, Width() - 2 * frame.Border));
    return frame;
}

TRect TCustomForm::ClientRect() const {
    TFormFrame f = Frame();
    int w = std::max(0, Width() - 2 * f.Border);
    int h = std::max(0, Height() - 2 * f.Border - f.Caption - f.MenuBar);
    return TRect{0, 0, w, h};
}

// ---------------------------------------------------------------- messages

void TCustomForm::Dispatch(TMessage& message) {
    // WM_ACTIVATE changes FActive and moves the focus, while CM_ACTIVATE and CM_DEACTIVATE, sent
    // by SetFocusedControl and ShowModal, lead to the OnActivate and OnDeactivate events.
    switch (message.Msg) {
    case WM_CLOSE: WMClose(message); return;
    case WM_ACTIVATE: WMActivate(message); return;
    case CM_ACTIVATE: CMActivate(message); return;
    case CM_DEACTIVATE: CMDeactivate(message); return;
    case CM_RELEASE: CMRelease(message); return; // may delete this
    default: TWinControl::Dispatch(message); return;
    }
}

void TCustomForm::WMActivate(TMessage& message) {
    if (FFormStyle != fsMDIForm) SetActive(message.WParam != WA_INACTIVE);
}

void TCustomForm::CMActivate(TMessage&) { Activate(); }

void TCustomForm::CMDeactivate(TMessage&) { Deactivate(); }

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::CMDialogKey(TMessage& message) {
    TShiftState shift = KeyDataToShiftState(message.LParam);
    Word key = static_cast<Word>(message.WParam);
    // Alt combinations and Ctrl+Tab go on to the base class.
    if (!shift.Contains(ssAlt)) {
        if (key == VK_TAB && !shift.Contains(ssCtrl)) {
            SelectNext(FActiveControl, !shift.Contains(ssShift), true);
            message.Result = 1;
            return;
        }
        // Right and Down go forward, Left and Up back. Without an active control these keys still
        // stop here, but Result is left as it was.
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
            if (FActiveControl != nullptr && FActiveControl->Parent() != nullptr) {
                FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN,
                                                     false);
                message.Result = 1;
            }
            return;
        }
    }
    TWinControl::CMDialogKey(message);
}

void TCustomForm::CMDialogChar(TMessage& message) {
    TWinControl::CMDialogChar(message);
    if (message.Result != 0 || !KeyDataToShiftState(message.LParam).Contains(ssAlt)) return;
    if (auto* bar = dynamic_cast<IFormMenuBar*>(FMenu); bar != nullptr && bar->OpenAccelerator(static_cast<Word>(message.WParam)))
        message.Result = 1;
}

void TCustomForm::CMFocusChanged(TMessage& message) { TWinControl::CMFocusChanged(message); }

bool TCustomForm::IsShortCut(Word key, TShiftState shift) {
    auto* menu = dynamic_cast<IShortCutMenu*>(FMenu);
    return menu != nullptr && menu->IsShortCut(key, shift);
}

} // namespace vcl

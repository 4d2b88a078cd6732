#include "platform/window/WindowSystem.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Canvas.h"
#include "platform/render/Surface.h"
#include "platform/ui/Application.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Handles.h"
#include "platform/ui/HintTracker.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/PaintNow.h"
#include "platform/ui/Screen.h"
#include "platform/window/FormPainter.h"
#include "platform/window/FormWindow.h"
#include "platform/window/InputRouter.h"
#include "platform/window/MenuBarInput.h"
#include "platform/window/PaintManager.h"
#include "platform/window/PopupLayer.h"
#include "platform/window/XErrorTrap.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace vcl {

namespace {

// The windows of the forms; told when a form is destroyed.
class TWindowList : public TComponent {
    VCL_CLASS(TWindowList, TComponent)

public:
    using TComponent::TComponent;
    // Clearing here destroys the windows while the map and this class's overrides are still in
    // place.
    ~TWindowList() override { Windows.clear(); }

    TFormWindow* Find(const TCustomForm* form) const {
        auto it = Windows.find(form);
        return it == Windows.end() ? nullptr : it->second.get();
    }
    // Walks the list, as the map is keyed by form. An id without a window, such as one in an event
    // that outlived its form, gives nullptr.
    TFormWindow* FindById(Uint32 id) const {
        for (auto& [form, window] : Windows)
            if (window->WindowId() == id) return window.get();
        return nullptr;
    }

    // Owns the windows: erasing an entry destroys its TFormWindow. The key serves as an address to
    // compare.
    std::map<const TCustomForm*, std::unique_ptr<TFormWindow>> Windows;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != opRemove) return;
        // Only the address: the form is being destroyed.
        for (auto it = Windows.begin(); it != Windows.end(); ++it)
            if (static_cast<const TComponent*>(it->first) == component) {
                // A shown window hands the keyboard on before it goes (a
                // dialog freed as soon as it closes): to the active form's
                // window, else another shown one.
                if (it->second->Shown()) {
                    TFormWindow* next = nullptr;
                    for (auto& [form, window] : Windows)
                        if (window != it->second && window->Shown() &&
                            (next == nullptr || form == Screen->ActiveCustomForm()))
                            next = window.get();
                    if (next != nullptr) next->Raise();
                }
                Windows.erase(it);
                break;
            }
    }
};

const TClassInfo& TWindowList::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TWindowList>("TWindowList").NotCreatable().Build();
    return info;
}

struct TLayerState {
    bool Started = false;
    bool Windowed = false;
    std::string Reason = "the window system has not been started";
    TWindowList* List = nullptr;
    std::unique_ptr<TInputRouter> Router;
    IModalDriver* PreviousDriver = nullptr;
    const TCustomForm* LastActive = nullptr;
    const TWinControl* LastFocus = nullptr;
    std::string LastComposition;
    TRect CompositionBox; // where the composition was drawn, in its form's pixels
    const TCustomForm* CompositionForm = nullptr;
    TPopupLayer Popups;
    TMenuBarInput MenuBar;
    // SIGTERM or SIGINT (SDL's handlers turn them into SDL_QUIT): the forms
    // are closed as the user closes them, the modal ones first.
    bool Quitting = false;
    THintTracker* Hints = nullptr;
    TRect HintBox; // where the hint was drawn, in its form's pixels
    std::string HintText;
    const TCustomForm* HintForm = nullptr;
    const TCustomForm* ClosePosted = nullptr;
};

TLayerState& State() {
    static TLayerState state;
    return state;
}

// SIGTERM and SIGINT only set a flag that the loop reads (it wakes at
// least every 100 ms); SDL's own handlers are off, so the behaviour does
// not depend on who installed a handler first.
volatile std::sig_atomic_t gQuitSignal = 0;
struct sigaction gOldTerm, gOldInt;

void OnQuitSignal(int) { gQuitSignal = 1; }

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &gOldTerm);
    sigaction(SIGINT, &action, &gOldInt);
}

// A library loaded later (the module, the in-process server) may set its
// own disposition; the loop puts the window system's back while it runs.
void KeepQuitSignals() {
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != &OnQuitSignal) {
            struct sigaction action {};
            action.sa_handler = &OnQuitSignal;
            sigemptyset(&action.sa_mask);
            sigaction(signal, &action, nullptr);
        }
    }
}

void RemoveQuitSignals() {
    sigaction(SIGTERM, &gOldTerm, nullptr);
    sigaction(SIGINT, &gOldInt, nullptr);
}

// Gives nullptr both before the list exists and for an id that belongs to no form.
const TCustomForm* FormOfWindow(Uint32 id) {
    TLayerState& s = State();
    TFormWindow* window = s.List ? s.List->FindById(id) : nullptr;
    return window ? &window->Form() : nullptr;
}

// The modal loop on a display: the event loop, nested, until the form is done.
class TWindowModalDriver : public IModalDriver {
public:
    void RunModalLoop(TCustomForm& form) override {
        while (!form.ModalLoopDone()) {
            // A modal form nobody can see cannot be answered: never hang on it.
            if (!form.Visible()) {
                form.ForceModalResult(mrCancel);
                continue;
            }
            TWindowSystem::ProcessEvents(50, &form);
        }
    }
};

// Static because SetModalDriver is given its address and the driver must outlive Start.
TWindowModalDriver& ModalDriver() {
    static TWindowModalDriver driver;
    return driver;
}

// Child forms, placed in a control or in a foreign parent window, get no window of their own.
bool TopLevel(const TCustomForm& form) { return form.Parent() == nullptr && form.ParentWindow() == 0; }

// Subtracting the two client origins cancels the form's own position: a control at (140, 95) in a
// form whose client area starts at (100, 50) gives (40, 45).
TPoint OriginInForm(const TControl& control, const TCustomForm& form) {
    TPoint c = control.ClientOrigin(), f = form.ClientOrigin();
    return {c.X - f.X, c.Y - f.Y};
}

// The composition of the input method, in a box under the focused control.
TRect DrawComposition(TFormPainter& painter, const TWinControl& control, const std::string& text) {
    TPoint o = OriginInForm(control, painter.Form());
    TCanvas canvas;
    canvas.Font()->Assign(control.Font());
    TSize size = canvas.TextExtent(text);
    // Leaves 3 pixels at each side and 2 above and below. Text of 30 x 13 for a control at (10,
    // 20) with height 21 gets a box at (10, 41) of 36 x 17, and the text starts at (13, 43).
    TRect box = TRect::FromBounds(o.X, o.Y + control.Height(), size.cx + 6, size.cy + 4);
    render::TSurface& s = painter.Surface();
    // Origin, clip, brush and font are changed below; Restore gives the painter its own back.
    s.Save();
    s.SetOrigin(0, 0);
    s.ResetClip();
    s.FillRect(box, clInfoBk);
    s.Brush = {clWindowFrame, render::TBrushStyle::bsSolid};
    s.FrameRect(box);
    s.Font = FontDescOf(*control.Font());
    s.Font.Color = clInfoText;
    s.Font.Style |= render::fsUnderline;
    s.TextBackground = clNone;
    s.TextOut(box.Left + 3, box.Top + 2, text);
    s.Restore();
    return box;
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
    TLayerState& s = State();
    TFormWindow* window = s.List->FindById(e.windowID);
    if (window == nullptr) return;
    TCustomForm& form = window->Form();
    switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN:
        // Mapped only now: the active form takes the keyboard it could not before.
        if (&form == Screen->ActiveCustomForm()) window->Raise();
        window->Exposed();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        window->Exposed();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        window->Resized(e.data1, e.data2);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        PostMessage(form.Handle(), WM_CLOSE);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        s.Hints->MouseAt(nullptr, {});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!IsWindowEnabled(form.Handle())) {
            // A modal form is open over it: that one comes to the front.
            if (TFormWindow* active = s.List->Find(Screen->ActiveCustomForm())) active->Raise();
        } else if (!form.Active() && form.Showing()) {
            try {
                form.SetFocus();
            } catch (...) {
                Application->HandleException(&form);
            }
        }
        break;
    default:
        break;
    }
}

// The hint in a small box under the pointer, moved inside the form's
// client area when it would run over an edge.
TRect DrawHint(TFormPainter& painter, const std::string& text, TPoint at) {
    TCanvas canvas;
    canvas.Font()->Assign(Screen->HintFont());
    TSize size = canvas.TextExtent(text);
    render::TPixmap& picture = painter.Surface().Target();
    int w = size.cx + 8, h = size.cy + 4;
    int x = std::clamp(at.X, 0, std::max(0, picture.Width() - w));
    int y = at.Y + 20;
    if (y + h > picture.Height()) y = std::max(0, at.Y - h - 2);
    TRect box = TRect::FromBounds(x, y, w, h);
    render::TSurface& s = painter.Surface();
    s.Save();
    s.SetOrigin(0, 0);
    s.ResetClip();
    s.FillRect(box, Application->HintColor());
    s.Brush = {clWindowFrame, render::TBrushStyle::bsSolid};
    s.FrameRect(box);
    s.Font = FontDescOf(*Screen->HintFont());
    s.Font.Color = clInfoText;
    s.TextBackground = clNone;
    s.TextOut(box.Left + 4, box.Top + 2, text);
    s.Restore();
    return box;
}

TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

// One step of closing for a quit request: the innermost modal form is
// closed (its loop ends with mrCancel); with none left, every shown
// top-level form gets WM_CLOSE once, as from its close box.
void CloseForQuit() {
    TLayerState& s = State();
    if (Application->ModalLevel() > 0) {
        TCustomForm* modal = nullptr;
        for (int i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* form = Screen->CustomForms(i);
            if (form->FormState().Contains(fsModal) && form->Showing() && IsWindowEnabled(form->Handle()))
                modal = form;
        }
        if (modal != nullptr && modal != s.ClosePosted) {
            s.ClosePosted = modal;
            PostMessage(modal->Handle(), WM_CLOSE);
        }
        return;
    }
    s.Quitting = false;
    s.ClosePosted = nullptr;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (TopLevel(*form) && form->Showing()) PostMessage(form->Handle(), WM_CLOSE);
    }
}

void HandleEvent(const SDL_Event& e) {
    TLayerState& s = State();
    if (e.type == SDL_QUIT) s.Quitting = true;
    else if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
    else s.Router->Handle(e);
}

// Windows follow their forms, activation and the text position follow the
// core, then what changed is repainted and shown.
void Sync() {
    TLayerState& s = State();
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (!TopLevel(*form) || !form->Showing() || s.List->Find(form)) continue;
        if (form->ComponentState().Contains(csDestroying)) continue;
        s.List->Windows[form] = std::make_unique<TFormWindow>(*form);
        form->FreeNotification(s.List);
    }
    // The form the core activates takes the keyboard before a closed
    // pop-up's window goes: without a window manager the X server would
    // otherwise drop what is typed in between (the focus reverts to none).
    TCustomForm* active = Screen->ActiveCustomForm();
    // A window about to be hidden may have the keyboard (SDL may not know
    // yet: its focus events can still be queued), so the active form takes it.
    bool focusGoes = false;
    for (auto& [form, window] : s.List->Windows)
        if (window->Shown() && !form->Showing()) focusGoes = true;
    if (active != s.LastActive || focusGoes) {
        s.LastActive = active;
        if (TFormWindow* window = s.List->Find(active)) window->Raise();
    }
    for (auto& [form, window] : s.List->Windows) window->Sync();
    TWinControl* focus = Screen->ActiveControl();
    if (focus != s.LastFocus) {
        s.LastFocus = focus;
        s.Router->Reset();
        if (focus != nullptr)
            if (TCustomForm* form = GetParentForm(focus)) {
                TPoint o = OriginInForm(*focus, *form);
                SDL_Rect r{o.X, o.Y, focus->Width(), focus->Height()};
                SDL_SetTextInputRect(&r);
            }
    }

    // The composition box is redrawn when it changes and wiped when it goes.
    const std::string& composition = s.Router->Composition();
    if (composition != s.LastComposition) {
        if (s.CompositionForm != nullptr)
            if (TFormPainter* painter = TPaintManager::Instance().PainterFor(
                    *const_cast<TCustomForm*>(s.CompositionForm), false))
                painter->Invalidate(s.CompositionBox);
        s.LastComposition = composition;
        s.CompositionForm = nullptr;
        s.CompositionBox = {};
    }
    // Likewise the hint: what should show against what was drawn.
    s.Hints->Update();
    TCustomForm* hintForm = s.Hints->Showing() && s.Hints->Control() != nullptr
                                ? GetParentForm(s.Hints->Control())
                                : nullptr;
    bool hintChanged = hintForm != s.HintForm || (hintForm != nullptr && s.Hints->Text() != s.HintText);
    if (hintChanged && s.HintForm != nullptr) {
        if (TFormPainter* painter =
                TPaintManager::Instance().PainterFor(*const_cast<TCustomForm*>(s.HintForm), false))
            painter->Invalidate(s.HintBox);
        s.HintForm = nullptr;
        s.HintBox = {};
    }
    s.HintText = hintForm != nullptr ? s.Hints->Text() : std::string();

    for (auto& [constForm, window] : s.List->Windows) {
        TCustomForm& form = window->Form();
        TFormPainter* painter = TPaintManager::Instance().PainterFor(form, true);
        s.Popups.Forget(form, painter);
        bool composing = !composition.empty() && focus != nullptr && GetParentForm(focus) == &form;
        // A new hint is drawn over a picture that has not changed.
        if (hintChanged && hintForm == &form) painter->Invalidate(TRect{0, 0, 1, 1});
        TFormWindow::TOverlay overlay = [&, focus, composing, hintForm](TFormPainter& p) {
            TRect drawn = s.Popups.Draw(p);
            if (composing) {
                s.CompositionForm = &form;
                s.CompositionBox = DrawComposition(p, *focus, composition);
                drawn = Union(drawn, s.CompositionBox);
            }
            if (hintForm == &form) {
                s.HintForm = &form;
                s.HintBox = DrawHint(p, s.Hints->Text(), s.Hints->Where());
                drawn = Union(drawn, s.HintBox);
            }
            return drawn;
        };
        window->Present(*painter, overlay);
    }
}

// From inside a call that blocks the loop: exposures are taken note of (the
// events stay queued for the loop), then the windows are brought up to date.
void PaintNow() {
    TLayerState& s = State();
    if (!s.Windowed) return;
    SDL_PumpEvents();
    SDL_Event events[64];
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        const SDL_WindowEvent& e = events[i].window;
        if (e.event != SDL_WINDOWEVENT_EXPOSED && e.event != SDL_WINDOWEVENT_SHOWN) continue;
        if (TFormWindow* window = s.List->FindById(e.windowID)) window->Exposed();
    }
    Sync();
}

} // namespace

bool TWindowSystem::Start() {
    TLayerState& s = State();
    if (s.Started) return s.Windowed;
    s.Started = true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        s.Reason = "DISPLAY is not set";
        return false;
    }
    // SDL would fall back to its offscreen driver without a word.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The pictures are made here: the window system's own framebuffer
    // (shared memory) takes them, no OpenGL renderer is needed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The first click on an inactive window also reaches the control, as on the platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        s.Reason = std::string("cannot open the display ") + display + ": " + SDL_GetError();
        std::fprintf(stderr, "window system: %s; running headless\n", s.Reason.c_str());
        return false;
    }
    TXErrorTrap::Install();
    TPaintManager::Start();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) Screen->SetSize(mode.w, mode.h);
    // What a window manager's panels leave (the whole screen without one).
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        Screen->SetWorkArea(TRect::FromBounds(usable.x, usable.y, usable.w, usable.h));
    s.List = new TWindowList(nullptr);
    s.Router = std::make_unique<TInputRouter>(
        [](Uint32 id) { return const_cast<TCustomForm*>(FormOfWindow(id)); });
    s.Router->SetFilters(
        [](TCustomForm& form, TPoint pos, Cardinal message) {
            return State().MenuBar.Mouse(form, State().Popups, pos, message) || State().Popups.Mouse(form, pos, message);
        },
        [](TCustomForm* typedInto, Word key, TShiftState shift, bool down) {
            // The bar and the popups of the window typed into (where the
            // user sees them) first, then those of the active form.
            TLayerState& s = State();
            for (TCustomForm* form : {typedInto, Screen->ActiveCustomForm()}) {
                if (form == nullptr || !form->Showing()) continue;
                if (s.MenuBar.Key(*form, s.Popups, key, shift, down)) return true;
                if (down && s.Popups.Key(*form, key)) return true;
                if (form == Screen->ActiveCustomForm()) break;
            }
            return false;
        });
    s.Hints = new THintTracker(nullptr);
    s.Router->SetObservers(
        [](TControl* control, TPoint pos, Cardinal message) {
            if (message == WM_MOUSEMOVE) State().Hints->MouseAt(control, pos);
            else State().Hints->Cancel();
        },
        [] { State().Hints->Cancel(); });
    s.Router->SetWheelFilter([](TCustomForm& form, TPoint pos, int notches) {
        State().Hints->Cancel();
        return State().Popups.Wheel(form, pos, notches);
    });
    s.PreviousDriver = SetModalDriver(&ModalDriver());
    SetPaintNowHook(&PaintNow);
    InstallQuitSignals();
    SDL_StartTextInput();
    s.Windowed = true;
    s.Reason.clear();
    return true;
}

void TWindowSystem::Stop() {
    TLayerState& s = State();
    if (s.Windowed) {
        SetModalDriver(s.PreviousDriver);
        SetPaintNowHook(nullptr);
        RemoveQuitSignals();
        delete s.List;
        s.List = nullptr;
        delete s.Hints;
        s.Hints = nullptr;
        s.Router.reset();
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    s = TLayerState{};
}

bool TWindowSystem::Windowed() { return State().Windowed; }

const std::string& TWindowSystem::HeadlessReason() { return State().Reason; }

SDL_Window* TWindowSystem::WindowOf(const TCustomForm& form) {
    TLayerState& s = State();
    TFormWindow* window = s.List ? s.List->Find(&form) : nullptr;
    return window ? window->Window() : nullptr;
}

const THintTracker* TWindowSystem::Hints() { return State().Hints; }

const std::string& TWindowSystem::Composition() {
    // A reference is returned, so the empty text needs an object that outlives the call.
    static const std::string none;
    TLayerState& s = State();
    return s.Router ? s.Router->Composition() : none;
}

void TWindowSystem::ProcessEvents(int timeoutMs, const TCustomForm* modal) {
    TLayerState& s = State();
    Application->ProcessMessages();
    if (!s.Windowed) return;
    Sync();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, std::max(0, timeoutMs)) != 0) {
        do {
            HandleEvent(e);
            Application->ProcessMessages();
            // Once the modal form has its answer, what was typed after it
            // waits for the form beneath (type-ahead, as on the platform).
            if (modal != nullptr && modal->ModalResult() != mrNone) break;
        } while (SDL_PollEvent(&e) != 0);
    }
    KeepQuitSignals();
    if (gQuitSignal != 0) {
        gQuitSignal = 0;
        s.Quitting = true;
    }
    if (s.Quitting) CloseForQuit();
    Application->ProcessMessages();
    Sync();
}

// Each round waits at most 100 ms, so Terminated and the showing forms are checked regularly even
// without input.
void TWindowSystem::Run() {
    while (!Application->Terminated()) {
        bool showing = false;
        for (int i = 0; i < Screen->CustomFormCount() && !showing; ++i)
            showing = Screen->CustomForms(i)->Showing();
        if (!showing) break;
        ProcessEvents(100);
        // Headless, ProcessEvents does not wait, so looping on would spin; one pass is made and
        // Run returns.
        if (!State().Windowed) break;
    }
}

} // namespace vcl

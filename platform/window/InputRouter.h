// TInputRouter: SDL's mouse, keyboard and text events as the UI core's
// messages.
//
// Mouse: a press goes to the windowed control under the pointer (found
// through ControlAtPos, innermost first; a windowless control gets it
// through that window, which passes it on); while a button is held the
// window pressed keeps the mouse (capture), as on the platform. A second
// press within the double-click time, at the same place and without Shift
// or Ctrl (TDoubleClickRule), is WM_LBUTTONDBLCLK.
//
// Wheel: WM_MOUSEWHEEL to the window under the pointer.
//
// Keys: key-down and key-up messages with the virtual key code and the
// shift state go through the focus window (CN_KEYDOWN, then KeyPreview and
// the control). The characters come from the window system's committed
// text, so that keyboard layouts and input methods type what they show: a
// key that types a printable character is therefore dispatched without the
// core's own key translation (which would type it a second time), while
// Enter, Tab, Escape, Backspace and Ctrl+letter are translated by the
// core as usual (the window system sends no text for them).
//
// Text: each piece is joined (TTextInputJoiner) and queued as one WM_CHAR
// per UTF-16 code unit for the focus window. Input-method editing text is
// kept as the composition until it is committed.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/Messages.h"
#include "platform/window/DoubleClick.h"
#include "platform/window/TextInput.h"

#include <SDL2/SDL_events.h>

#include <functional>
#include <string>

namespace vcl {

class TControl;
class TCustomForm;
class TWinControl;

class TInputRouter {
public:
    using TFormOfWindow = std::function<TCustomForm*(Uint32 windowId)>;

    explicit TInputRouter(TFormOfWindow formOf);

    // Told of mouse messages (the form's client pixels: a window's inside
    // starts with the form's menu bar, which lies at negative y) and of key
    // downs and ups, with the form of the window they were typed into
    // (nullptr for one no longer known), before they are routed; true takes
    // them (the menu bar, open popups). The text a taken key down types is
    // dropped.
    using TMouseFilter = std::function<bool(TCustomForm& form, TPoint pos, Cardinal message)>;
    using TKeyFilter = std::function<bool(TCustomForm* form, Word key, TShiftState shift, bool down)>;
    void SetFilters(TMouseFilter mouse, TKeyFilter key) {
        FMouseFilter = std::move(mouse);
        FKeyFilter = std::move(key);
    }
    // Told of every mouse message the filter did not take, with the
    // control under the pointer (windowless ones too; nullptr when none)
    // and the point in the form's client pixels; and of every key down.
    using TMouseObserver = std::function<void(TControl* control, TPoint formPos, Cardinal message)>;
    using TKeyObserver = std::function<void()>;
    void SetObservers(TMouseObserver mouse, TKeyObserver key) {
        FMouseObserver = std::move(mouse);
        FKeyObserver = std::move(key);
    }
    // Told of wheel turns (notches, positive away from the user) first.
    using TWheelFilter = std::function<bool(TCustomForm& form, TPoint pos, int notches)>;
    void SetWheelFilter(TWheelFilter wheel) { FWheelFilter = std::move(wheel); }

    // Handles a mouse, key or text event (the queued messages are processed
    // before a key is dispatched, so it sees the focus the earlier input
    // left). False for other events.
    bool Handle(const SDL_Event& event);

    // The windowed control of form under pos (client pixels of the form);
    // pos becomes the point in that control's client coordinates.
    static TWinControl* WindowAt(TCustomForm& form, TPoint& pos);

    const std::string& Composition() const { return FComposition; }
    // Forgets capture, composition and unfinished text (focus moved away).
    void Reset();

private:
    void Mouse(Uint32 windowId, int x, int y, Cardinal message, bool down, bool up);
    void Key(const SDL_KeyboardEvent& key, bool down);
    void Wheel(const SDL_MouseWheelEvent& wheel);
    void Text(const char* text);

    TFormOfWindow FFormOf;
    TMouseFilter FMouseFilter;
    TKeyFilter FKeyFilter;
    TWheelFilter FWheelFilter;
    TMouseObserver FMouseObserver;
    TKeyObserver FKeyObserver;
    TTextInputJoiner FJoiner;
    WPARAM FButtons = 0;  // the buttons held, as MK_ flags
    HWND FCapture = 0;    // the window that keeps the mouse
    TPoint FCaptureOrigin; // its client origin in the form's client pixels
    Uint32 FCaptureWindow = 0;
    std::string FComposition;
    TDoubleClickRule FDoubleClick;
    // The modifiers as of the last key event handled: SDL's own state is
    // that after every queued event, so a Ctrl+click read late would lose Ctrl.
    Uint16 FMods = 0;
    // The key down a filter took types text that follows it: dropped.
    bool FDropText = false;
};

} // namespace vcl

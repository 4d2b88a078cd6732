// TFormWindow: the SDL window that shows one top-level form on a display.
//
// The window's inside is the form's menu bar, when it has one, above its
// client area (the window manager draws the frame and caption): the bar's
// picture, then the form's picture (cairo ARGB32
// is SDL's ARGB8888), copied to the window surface where they changed or
// were exposed. The window follows the form's caption, client size and
// visibility (Sync); the user's resizing reaches the form as a new client
// size.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/render/Pixmap.h"

#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_video.h>

#include <functional>
#include <string>

namespace vcl {

class TCustomForm;
class TFormPainter;

class TFormWindow {
public:
    // Creates the window, hidden; raises EInvalidOperation with SDL's reason.
    explicit TFormWindow(TCustomForm& form);
    ~TFormWindow();
    TFormWindow(const TFormWindow&) = delete;
    TFormWindow& operator=(const TFormWindow&) = delete;

    TCustomForm& Form() const { return FForm; }
    SDL_Window* Window() const { return FWindow; }
    Uint32 WindowId() const { return FWindowId; }
    bool Shown() const { return FShown; }

    // Follows the form: shown while the form is showing, caption, size.
    void Sync();
    // Drawn on the picture after painting (the input-method composition);
    // returns the rectangle it covered.
    using TOverlay = std::function<TRect(TFormPainter& painter)>;
    // Repaints what is dirty and copies it (and what was exposed or
    // overlaid) to the window.
    void Present(TFormPainter& painter, const TOverlay& overlay = {});
    // The window system showed or uncovered it: everything is copied again.
    void Exposed() { FExposed = true; }
    // The user resized the window to this client size.
    void Resized(int width, int height);
    void Raise();

private:
    // Reads what the X server sent this window so far (a round trip) into
    // SDL's queue.
    void TakePendingInput();
    void Blit(SDL_Surface* target, const render::TPixmap& picture, const TRect& area, int top);

    TCustomForm& FForm;
    SDL_Window* FWindow = nullptr;
    Uint32 FWindowId = 0;
    bool FShown = false;
    bool FExposed = true;
    std::string FCaption;
    int FWidth = 0;
    int FHeight = 0;
    int FBar = 0; // the menu bar's height at the window's top
    render::TPixmap FBarPicture;
};

} // namespace vcl

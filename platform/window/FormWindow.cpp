#include "platform/window/FormWindow.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/CustomForm.h"
#include "platform/window/FormPainter.h"
#include "platform/window/MenuBarView.h"
#include "platform/window/WindowTitle.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace vcl {

namespace {

bool Sizeable(const TCustomForm& form) {
    return form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin;
}

} // namespace

TFormWindow::TFormWindow(TCustomForm& form) : FForm(form) {
    TRect client = form.ClientRect();
    FBar = form.Frame().MenuBar;
    FWidth = std::max(1, client.Width());
    FHeight = std::max(1, client.Height() + FBar);
    FCaption = form.Caption();
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (Sizeable(form)) flags |= SDL_WINDOW_RESIZABLE;
    if (form.BorderStyle() == bsNone) flags |= SDL_WINDOW_BORDERLESS;
    if (form.BorderStyle() == bsToolWindow || form.BorderStyle() == bsSizeToolWin)
        flags |= SDL_WINDOW_UTILITY;
    TPoint origin = form.ClientOrigin();
    FWindow = SDL_CreateWindow(FCaption.c_str(), origin.X, origin.Y - FBar, FWidth, FHeight, flags);
    if (FWindow == nullptr)
        throw EInvalidOperation("Cannot open a window for form " + form.Name() + ": " + SDL_GetError());
    FWindowId = SDL_GetWindowID(FWindow);
    SetWindowTitle(FWindow, FCaption);
}

TFormWindow::~TFormWindow() {
    TakePendingInput();
    SDL_DestroyWindow(FWindow);
}

void TFormWindow::TakePendingInput() {
    // Input the X server sent to this window (keys typed ahead of a closing
    // dialog) must become SDL events while SDL still knows the window: it
    // drops what arrives for one it forgot. A round trip first, so that
    // everything the server sent before it handled the focus given to the
    // next window (Raise, already requested) is read, not only what has
    // reached the socket by now.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(FWindow, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
    SDL_PumpEvents();
}

void TFormWindow::Sync() {
    std::string caption = FForm.Caption();
    if (caption != FCaption) {
        FCaption = caption;
        SetWindowTitle(FWindow, FCaption);
    }
    TRect client = FForm.ClientRect();
    int bar = FForm.Frame().MenuBar;
    int w = std::max(1, client.Width()), h = std::max(1, client.Height() + bar);
    if (w != FWidth || h != FHeight || bar != FBar) {
        FWidth = w;
        FHeight = h;
        FBar = bar;
        SDL_SetWindowSize(FWindow, w, h);
        FExposed = true;
    }
    bool show = FForm.Showing();
    if (show != FShown) {
        FShown = show;
        if (show) {
            SDL_ShowWindow(FWindow);
            FExposed = true;
        } else {
            TakePendingInput(); // as in the destructor
            SDL_HideWindow(FWindow);
        }
    }
}

void TFormWindow::Resized(int width, int height) {
    if (width == FWidth && height == FHeight) return;
    FWidth = width;
    FHeight = height;
    FExposed = true;
    if (Sizeable(FForm)) {
        FForm.SetClientWidth(width);
        // The bar may wrap at the new width: the client takes what it leaves.
        FForm.SetClientHeight(std::max(0, height - FForm.Frame().MenuBar));
    }
}

void TFormWindow::Raise() {
    if (!FShown) return;
    SDL_RaiseWindow(FWindow);
    // Without a window manager nobody gives the keyboard to the window
    // beneath a pop-up that closed: the form the core activates takes it
    // (SDL only does so for a window that is mapped).
    SDL_SetWindowInputFocus(FWindow);
}

void TFormWindow::Present(TFormPainter& painter, const TOverlay& overlay) {
    if (!FShown) return;
    TRect area = painter.Paint();
    if (overlay) {
        TRect drawn = overlay(painter);
        if (area.IsEmpty()) area = drawn;
        else if (!drawn.IsEmpty())
            area = TRect{std::min(area.Left, drawn.Left), std::min(area.Top, drawn.Top),
                         std::max(area.Right, drawn.Right), std::max(area.Bottom, drawn.Bottom)};
    }
    const render::TPixmap& picture = painter.Picture();
    if (picture.Empty()) return;
    SDL_Surface* target = SDL_GetWindowSurface(FWindow);
    if (target == nullptr) return; // not mapped yet: the expose will come
    // The menu bar is small: drawn each time, copied when it changed.
    render::TPixmap bar = RenderMenuBar(FForm);
    bool barChanged = FExposed || bar.Width() != FBarPicture.Width() || bar.Height() != FBarPicture.Height() ||
                      !std::equal(bar.Data(), bar.Data() + bar.Height() * bar.Stride() / 4, FBarPicture.Data());
    if (barChanged && !bar.Empty()) {
        Blit(target, bar, bar.Bounds(), 0);
        FBarPicture = bar;
    }
    if (FExposed) area = picture.Bounds();
    area = area.Intersect(picture.Bounds());
    if (!area.IsEmpty()) Blit(target, picture, area, bar.Height());
    FExposed = false;
}

void TFormWindow::Blit(SDL_Surface* target, const render::TPixmap& picture, const TRect& area, int top) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.Data()), picture.Width(), picture.Height(), 32,
        picture.Stride(), SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr) return;
    SDL_Rect r{area.Left, area.Top, area.Width(), area.Height()};
    SDL_Rect d{area.Left, area.Top + top, area.Width(), area.Height()};
    SDL_BlitSurface(source, &r, target, &d);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(FWindow, &d, 1);
}

} // namespace vcl

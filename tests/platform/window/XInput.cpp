#include "XInput.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace windowtest {

namespace {

struct TXFunctions {
    decltype(&XOpenDisplay) OpenDisplay = nullptr;
    decltype(&XCloseDisplay) CloseDisplay = nullptr;
    decltype(&XFlush) Flush = nullptr;
    decltype(&XSync) Sync = nullptr;
    decltype(&XStringToKeysym) StringToKeysym = nullptr;
    decltype(&XKeysymToKeycode) KeysymToKeycode = nullptr;
    decltype(&XSetInputFocus) SetInputFocus = nullptr;
    decltype(&XInternAtom) InternAtom = nullptr;
    decltype(&XSendEvent) SendEvent = nullptr;
    decltype(&XGetImage) GetImage = nullptr;
    int (*FakeKeyEvent)(Display*, unsigned, Bool, unsigned long) = nullptr;
    int (*FakeButtonEvent)(Display*, unsigned, Bool, unsigned long) = nullptr;
    int (*FakeMotionEvent)(Display*, int, int, int, unsigned long) = nullptr;
    Bool (*QueryExtension)(Display*, int*, int*, int*, int*) = nullptr;
};

TXFunctions& X() {
    static TXFunctions f;
    return f;
}

template <class F> bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

Display* D(void* p) { return static_cast<Display*>(p); }

} // namespace

TXInput::TXInput() {
    FX11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    FXtst = FX11 ? dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (FX11 == nullptr || FXtst == nullptr) {
        FReason = "libX11 or libXtst cannot be loaded";
        return;
    }
    TXFunctions& f = X();
    bool ok = Bind(FX11, "XOpenDisplay", f.OpenDisplay) && Bind(FX11, "XCloseDisplay", f.CloseDisplay) &&
              Bind(FX11, "XFlush", f.Flush) && Bind(FX11, "XSync", f.Sync) &&
              Bind(FX11, "XStringToKeysym", f.StringToKeysym) &&
              Bind(FX11, "XKeysymToKeycode", f.KeysymToKeycode) &&
              Bind(FX11, "XSetInputFocus", f.SetInputFocus) && Bind(FX11, "XInternAtom", f.InternAtom) &&
              Bind(FX11, "XSendEvent", f.SendEvent) && Bind(FX11, "XGetImage", f.GetImage) && Bind(FXtst, "XTestFakeKeyEvent", f.FakeKeyEvent) &&
              Bind(FXtst, "XTestFakeButtonEvent", f.FakeButtonEvent) &&
              Bind(FXtst, "XTestFakeMotionEvent", f.FakeMotionEvent) &&
              Bind(FXtst, "XTestQueryExtension", f.QueryExtension);
    if (!ok) {
        FReason = "libX11 or libXtst lacks a function";
        return;
    }
    Display* display = f.OpenDisplay(nullptr);
    if (display == nullptr) {
        FReason = "cannot open the display";
        return;
    }
    int a, b, c, d;
    if (!f.QueryExtension(display, &a, &b, &c, &d)) {
        f.CloseDisplay(display);
        FReason = "the X server has no XTest extension";
        return;
    }
    FDisplay = display;
}

TXInput::~TXInput() {
    if (FDisplay) X().CloseDisplay(D(FDisplay));
    if (FXtst) dlclose(FXtst);
    if (FX11) dlclose(FX11);
}

void TXInput::Key(const char* keysym, bool press) {
    TXFunctions& f = X();
    KeyCode code = f.KeysymToKeycode(D(FDisplay), f.StringToKeysym(keysym));
    if (code != 0) f.FakeKeyEvent(D(FDisplay), code, press ? True : False, CurrentTime);
}

void TXInput::Tap(const char* keysym) {
    Key(keysym, true);
    Key(keysym, false);
    Flush();
}

void TXInput::Type(const std::string& text) {
    for (char ch : text) {
        std::string name = ch == ' ' ? "space" : std::string(1, ch);
        Tap(name.c_str());
    }
}

void TXInput::Click(int x, int y, unsigned button) {
    TXFunctions& f = X();
    f.FakeMotionEvent(D(FDisplay), -1, x, y, CurrentTime);
    f.FakeButtonEvent(D(FDisplay), button, True, CurrentTime);
    f.FakeButtonEvent(D(FDisplay), button, False, CurrentTime);
    Flush();
}

void TXInput::MoveTo(int x, int y) {
    X().FakeMotionEvent(D(FDisplay), -1, x, y, CurrentTime);
    Flush();
}

void TXInput::Wheel(int notches) {
    // Buttons 4 and 5 are the wheel's two directions.
    unsigned button = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        X().FakeButtonEvent(D(FDisplay), button, True, CurrentTime);
        X().FakeButtonEvent(D(FDisplay), button, False, CurrentTime);
    }
    Flush();
}

void TXInput::Focus(unsigned long window) {
    X().SetInputFocus(D(FDisplay), window, RevertToParent, CurrentTime);
    Flush();
}

void TXInput::RequestClose(unsigned long window) {
    TXFunctions& f = X();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = f.InternAtom(D(FDisplay), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(f.InternAtom(D(FDisplay), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    f.SendEvent(D(FDisplay), window, False, NoEventMask, &e);
    Flush();
}

void TXInput::Flush() { X().Sync(D(FDisplay), False); }

unsigned long TXInput::PixelAt(unsigned long window, int x, int y) {
    XImage* image = X().GetImage(D(FDisplay), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    unsigned long pixel = image->f.get_pixel(image, 0, 0) & 0xFFFFFF;
    image->f.destroy_image(image);
    return pixel;
}

} // namespace windowtest

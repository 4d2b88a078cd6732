/*
 * Drives windows of an X server from outside, as a person would, and reads back what they show:
 * titles, places, focus and pixels. The constructor loads the X libraries at run time, fills one
 * table of function pointers that all objects share, and opens a connection of its own. FDisplay
 * is set only when each of those steps has worked; otherwise FReason says which one failed. The
 * input and query methods use the table and FDisplay unchecked, so they need a successful
 * construction first. Input methods queue requests and then wait for the server in Flush.
 */
#include "XInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace windowtest {

namespace {

// The decltype entries take their signatures from the Xlib headers without referring to the
// functions, so nothing here has to be linked against libX11. The XTest signatures are written out
// by hand and must agree with libXtst.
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
    decltype(&XQueryTree) QueryTree = nullptr;
    decltype(&XGetInputFocus) GetInputFocus = nullptr;
    decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
    decltype(&XFree) Free = nullptr;
    decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
    decltype(&XGetWindowAttributes) GetWindowAttributes = nullptr;
    decltype(&XTranslateCoordinates) TranslateCoordinates = nullptr;
    decltype(&XDefaultRootWindow) Root = nullptr;
    decltype(&XGetAtomName) GetAtomName = nullptr;
    int (*FakeKeyEvent)(Display*, unsigned, Bool, unsigned long) = nullptr;
    int (*FakeButtonEvent)(Display*, unsigned, Bool, unsigned long) = nullptr;
    int (*FakeMotionEvent)(Display*, int, int, int, unsigned long) = nullptr;
    Bool (*QueryExtension)(Display*, int*, int*, int*, int*) = nullptr;
};

TXFunctions& X() {
    static TXFunctions f;
    return f;
}

// A missing symbol leaves a null pointer and returns false, which stops the && chain in the
// constructor at that name.
template <class F> bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

Display* D(void* p) { return static_cast<Display*>(p); }

} // namespace

TXInput::TXInput() {
    // RTLD_LOCAL keeps the library's names out of the global lookup, so they are reached through
    // this handle with dlsym.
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
              Bind(FX11, "XSendEvent", f.SendEvent) && Bind(FX11, "XGetImage", f.GetImage) &&
              Bind(FX11, "XQueryTree", f.QueryTree) && Bind(FX11, "XGetInputFocus", f.GetInputFocus) && Bind(FX11, "XSetErrorHandler", f.SetErrorHandler) && Bind(FX11, "XFree", f.Free) &&
              Bind(FX11, "XGetWindowProperty", f.GetWindowProperty) &&
              Bind(FX11, "XGetWindowAttributes", f.GetWindowAttributes) &&
              Bind(FX11, "XTranslateCoordinates", f.TranslateCoordinates) &&
              Bind(FX11, "XDefaultRootWindow", f.Root) && Bind(FX11, "XGetAtomName", f.GetAtomName) && Bind(FXtst, "XTestFakeKeyEvent", f.FakeKeyEvent) &&
              Bind(FXtst, "XTestFakeButtonEvent", f.FakeButtonEvent) &&
              Bind(FXtst, "XTestFakeMotionEvent", f.FakeMotionEvent) &&
              Bind(FXtst, "XTestQueryExtension", f.QueryExtension);
    if (!ok) {
        FReason = "libX11 or libXtst lacks a function";
        return;
    }
    // A null name makes Xlib take the display from the DISPLAY environment variable.
    Display* display = f.OpenDisplay(nullptr);
    if (display == nullptr) {
        FReason = "cannot open the display";
        return;
    }
    int a, b, c, d;
    if (!f.QueryExtension(display, &a, &b, &c, &d)) {
        // FDisplay is not set yet, so the destructor would not close this connection.
        f.CloseDisplay(display);
        FReason = "the X server has no XTest extension";
        return;
    }
    // A window may go between listing it and asking about it (a dialog
    // closing): the request fails and the answer says so; Xlib's default
    // handler would end the program. Errors of other connections go on to
    // the handler in place before (the window system's, in these tests).
    static Display* own = nullptr;
    // Static, because a lambda can become a plain Xlib handler only without captures. It is null
    // until the call below returns, hence the test inside the handler.
    static XErrorHandler before = nullptr;
    own = display;
    before = f.SetErrorHandler([](Display* on, XErrorEvent* error) {
        return on == own || !before ? 0 : before(on, error);
    });
    FDisplay = display;
}

TXInput::~TXInput() {
    // The connection goes first, since closing it runs code inside libX11; the libraries are
    // unloaded only afterwards.
    if (FDisplay) X().CloseDisplay(D(FDisplay));
    if (FXtst) dlclose(FXtst);
    if (FX11) dlclose(FX11);
}

// Queues one press or release without flushing. A name Xlib doesn't know, or a keysym on no key of
// the current layout, gives code 0 and sends nothing. The last argument of the XTest calls is a
// delay in milliseconds; CurrentTime is 0, so there is none.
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
        // Letters and digits are their own keysym names, but a blank has to be spelled out. "A b"
        // becomes Shift_L down, A tapped, Shift_L up, space tapped, b tapped.
        std::string name = ch == ' ' ? "space" : std::string(1, ch);
        // A capital is its key with Shift, as a person types it.
        bool shifted = ch >= 'A' && ch <= 'Z';
        if (shifted) Key("Shift_L", true);
        Tap(name.c_str());
        if (shifted) Key("Shift_L", false);
    }
    // Tap has flushed its own events, but a Shift release after the last capital is still queued.
    Flush();
}

void TXInput::Click(int x, int y, unsigned button) {
    TXFunctions& f = X();
    // Screen -1 means the one the pointer is on, and x and y count from its root window. The move
    // comes first so that the press lands there.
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
    // A notch is one press and release: -3 gives three pairs on button 5, and 0 gives none.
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

// Asks for closing as a window manager does, so the program handles the request itself and may
// decline it.
void TXInput::RequestClose(unsigned long window) {
    TXFunctions& f = X();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = f.InternAtom(D(FDisplay), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(f.InternAtom(D(FDisplay), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    f.SendEvent(D(FDisplay), window, False, NoEventMask, &e);
    Flush();
}

// XSync waits until the server has processed the requests, so their errors have reached the
// handler on return. False keeps queued events. The program under test may still have to handle
// its input.
void TXInput::Flush() { X().Sync(D(FDisplay), False); }

unsigned long TXInput::PixelAt(unsigned long window, int x, int y) {
    XImage* image = X().GetImage(D(FDisplay), window, x, y, 1, 1, AllPlanes, ZPixmap);
    // All bits set cannot be mistaken for a colour, as real results are masked to 24 bits.
    if (image == nullptr) return ~0ul;
    unsigned long pixel = image->f.get_pixel(image, 0, 0) & 0xFFFFFF;
    image->f.destroy_image(image);
    return pixel;
}

namespace {

// A missing property, or one of another type than UTF8_STRING, gives an empty title. The limit of
// 1024 counts 32-bit units, so up to 4096 bytes are read.
std::string TitleOf(void* display, Window window) {
    TXFunctions& f = X();
    Atom name = f.InternAtom(D(display), "_NET_WM_NAME", False);
    Atom utf8 = f.InternAtom(D(display), "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (f.GetWindowProperty(D(display), window, name, 0, 1024, False, utf8, &type, &format, &count, &rest,
                            &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        f.Free(data);
    }
    return title;
}

// Walks the tree depth first, a window before its children. An empty title accepts any window that
// has one; otherwise the match is exact. Hidden windows are not listed, but their children are
// still visited.
void Collect(void* display, Window window, const std::string& title, std::vector<unsigned long>& found) {
    TXFunctions& f = X();
    XWindowAttributes attributes;
    if (f.GetWindowAttributes(D(display), window, &attributes) && attributes.map_state == IsViewable &&
        (title.empty() ? !TitleOf(display, window).empty() : TitleOf(display, window) == title))
        found.push_back(window);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // A window that has gone since it was listed ends only this branch.
    if (!f.QueryTree(D(display), window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) Collect(display, children[i], title, found);
    if (children != nullptr) f.Free(children);
}

} // namespace

// The answer can also be None (0) or PointerRoot (1), which are not windows.
unsigned long TXInput::KeyboardFocus() {
    Window focus = 0;
    int revert = 0;
    X().GetInputFocus(D(FDisplay), &focus, &revert);
    return focus;
}

std::vector<unsigned long> TXInput::FindWindows(const std::string& title) {
    std::vector<unsigned long> found;
    Collect(FDisplay, X().Root(D(FDisplay)), title, found);
    return found;
}

TXInput::TPlace TXInput::PlaceOf(unsigned long window) {
    TXFunctions& f = X();
    TPlace place;
    XWindowAttributes attributes;
    if (!f.GetWindowAttributes(D(FDisplay), window, &attributes)) return place;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's own corner gives root coordinates: at (4, 24) inside a
    // borderless frame at (100, 100) it yields (104, 124).
    f.TranslateCoordinates(D(FDisplay), window, f.Root(D(FDisplay)), 0, 0, &place.X, &place.Y,
                           &child);
    place.Width = attributes.width;
    place.Height = attributes.height;
    return place;
}

bool TXInput::WindowManagerRunning() {
    XWindowAttributes attributes;
    if (!X().GetWindowAttributes(D(FDisplay), X().Root(D(FDisplay)), &attributes)) return false;
    // The server lets only one client at a time select this mask on the root, and window managers
    // do so to take control of top-level windows. all_event_masks combines the selections of all
    // clients.
    return (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

unsigned long TXInput::RootOfScreen() { return X().Root(D(FDisplay)); }

// Gives 0 when the request fails, and also for the root, which has no parent.
unsigned long TXInput::ParentOf(unsigned long window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!X().QueryTree(D(FDisplay), window, &root, &parent, &children, &count)) return 0;
    if (children != nullptr) X().Free(children);
    return parent;
}

// Accepts a property of any type and returns the type's name, such as STRING or UTF8_STRING, with
// the raw value in bytes. A failed request leaves bytes untouched; a missing property empties it,
// and both return an empty string.
std::string TXInput::WmNameType(unsigned long window, std::string* bytes) {
    TXFunctions& f = X();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (f.GetWindowProperty(D(FDisplay), window, XA_WM_NAME, 0, 4096, False, AnyPropertyType, &type,
                            &format, &count, &after, &data) != Success)
        return {};
    if (bytes != nullptr) bytes->assign(data != nullptr ? reinterpret_cast<char*>(data) : "", count);
    if (data != nullptr) f.Free(data);
    if (type == 0) return {};
    char* name = f.GetAtomName(D(FDisplay), type);
    std::string text = name != nullptr ? name : "";
    if (name != nullptr) f.Free(name);
    return text;
}

// Returns the pixels row by row, so in a window 100 wide (5, 2) is at index 205. The result is
// empty when the window has no size or the server refuses the image, as it does for one that is
// not viewable; width and height are set regardless.
std::vector<std::uint32_t> TXInput::Capture(unsigned long window, int& width, int& height) {
    std::vector<std::uint32_t> pixels;
    TPlace place = PlaceOf(window);
    width = place.Width;
    height = place.Height;
    if (width <= 0 || height <= 0) return pixels;
    XImage* image = X().GetImage(D(FDisplay), window, 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint32_t>(image->f.get_pixel(image, x, y) & 0xFFFFFF);
    image->f.destroy_image(image);
    return pixels;
}

} // namespace windowtest

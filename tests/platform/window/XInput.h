// Input through the X server itself, as a user and a window manager would
// give it: key strokes and clicks with the XTest extension, the input
// focus, and the window manager's close request (WM_DELETE_WINDOW). libX11
// and libXtst are loaded at run time; Available() is false (with a reason)
// when either is missing, and the tests fall back to SDL's event queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace windowtest {

class TXInput {
public:
    TXInput();
    ~TXInput();
    TXInput(const TXInput&) = delete;
    TXInput& operator=(const TXInput&) = delete;

    bool Available() const { return FDisplay != nullptr; }
    const std::string& Reason() const { return FReason; }

    // keysym names as X knows them ("a", "BackSpace", "F2", "Shift_L").
    void Key(const char* keysym, bool press);
    void Tap(const char* keysym);
    // Types ASCII letters (capitals with Shift), digits and blanks.
    void Type(const std::string& text);
    // A click at a point of the screen (button 1 left, 3 right).
    void Click(int x, int y, unsigned button = 1);
    // Moves the pointer to a point of the screen.
    void MoveTo(int x, int y);
    // Turns the wheel where the pointer is (positive: away from the user).
    void Wheel(int notches);
    void Focus(unsigned long window);
    // What a window manager sends when the user closes the window.
    void RequestClose(unsigned long window);
    void Flush();
    // The pixel the X server shows at (x, y) of a window, as 0x00RRGGBB.
    unsigned long PixelAt(unsigned long window, int x, int y);

    // The mapped windows whose title (_NET_WM_NAME, UTF-8) is title, at any
    // depth (a window manager puts them into frames), in stacking order; an
    // empty title finds every window that has one.
    std::vector<unsigned long> FindWindows(const std::string& title);
    struct TPlace {
        int X = 0, Y = 0, Width = 0, Height = 0;
    };
    // The window with the keyboard focus (1: PointerRoot, the window under
    // the pointer; 0: none).
    unsigned long KeyboardFocus();
    // The window's place on the screen.
    TPlace PlaceOf(unsigned long window);
    // Whether some client selected the root window's substructure
    // redirection: only a window manager does.
    bool WindowManagerRunning();
    // The window's parent (a window manager's frame, or the root window).
    unsigned long ParentOf(unsigned long window);
    unsigned long RootOfScreen();
    // WM_NAME as stored: its type ("STRING", "COMPOUND_TEXT",
    // "UTF8_STRING") and bytes; a window manager that knows no
    // _NET_WM_NAME shows this one.
    std::string WmNameType(unsigned long window, std::string* bytes = nullptr);
    // The window's pixels (0x00RRGGBB rows, top down); empty on failure.
    std::vector<std::uint32_t> Capture(unsigned long window, int& width, int& height);

private:
    void* FX11 = nullptr;
    void* FXtst = nullptr;
    void* FDisplay = nullptr;
    std::string FReason;
};

} // namespace windowtest

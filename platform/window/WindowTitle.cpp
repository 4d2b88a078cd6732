#include "platform/window/WindowTitle.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vcl {

void SetWindowTitle(SDL_Window* window, const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    char* list[] = {const_cast<char*>(title.c_str())};
    XTextProperty property{};
    // Success, or the number of characters no encoding held (none for
    // UTF-8 input): SDL's own property stays then.
    if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XStdICCTextStyle, &property) != Success)
        return;
    XSetWMName(info.info.x11.display, info.info.x11.window, &property);
    XSetWMIconName(info.info.x11.display, info.info.x11.window, &property);
    XFree(property.value);
}

} // namespace vcl

// The title of a form's window on X.
#pragma once

#include <string>

struct SDL_Window;

namespace vcl {

// Sets the window's title (UTF-8). SDL writes _NET_WM_NAME in UTF-8 but
// WM_NAME as the same bytes typed STRING (Latin-1), which a window manager
// that reads only WM_NAME (twm) shows as mojibake for Chinese titles; here
// WM_NAME and WM_ICON_NAME are written again as X defines them: STRING
// where Latin-1 holds the title, else COMPOUND_TEXT.
void SetWindowTitle(SDL_Window* window, const std::string& title);

} // namespace vcl

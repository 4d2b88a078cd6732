// What the shell's job windows (the main window, the job monitor, the
// notice pop-up) build the same way: a named button and a named label on a
// form at a place.
#pragma once

#include <string>

namespace vcl {
class TButton;
class TForm;
class TLabel;
}

namespace kqxr::shell {

vcl::TButton* AddNamedButton(vcl::TForm& form, const char* name, const std::string& caption, int left,
                             int top, int width, int height);
vcl::TLabel* AddNamedLabel(vcl::TForm& form, const char* name, const std::string& caption, int left,
                           int top, int width, int height);

} // namespace kqxr::shell

/*
 * Creates a button or label with the form as both owner and parent: as owner the form frees the
 * control, so callers must not delete the returned pointer, and as parent it gives the origin that
 * left and top count from.
 */
#include "standins/shell/app/JobWindowParts.h"

#include "platform/stdctrls/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"

namespace kqxr::shell {

vcl::TButton* AddNamedButton(vcl::TForm& form, const char* name, const std::string& caption, int left,
                             int top, int width, int height) {
    auto* button = new vcl::TButton(&form);
    button->SetName(name);
    button->SetParent(&form);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, height);
    return button;
}

vcl::TLabel* AddNamedLabel(vcl::TForm& form, const char* name, const std::string& caption, int left,
                           int top, int width, int height) {
    auto* label = new vcl::TLabel(&form);
    label->SetName(name);
    label->SetParent(&form);
    label->SetBounds(left, top, width, height);
    label->SetCaption(caption);
    return label;
}

} // namespace kqxr::shell

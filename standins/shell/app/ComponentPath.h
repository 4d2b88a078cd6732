// The component a script step names: a component of the form ("edPrintDate")
// or a part of one, "PANEL.Part" (a selection panel's BeginEdit, EndEdit,
// ListView). Each part after the first is the object of a published class
// property of that name, else a component the previous one owns, else one
// of its child controls of that name.
#pragma once

#include <string>
#include <string_view>

namespace vcl {
class TComponent;
}

namespace kqxr::shell {

// EScriptError naming the part that is not there.
vcl::TComponent* FindScriptComponent(vcl::TComponent& root, std::string_view path);

} // namespace kqxr::shell

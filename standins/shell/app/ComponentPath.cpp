#include "standins/shell/app/ComponentPath.h"

#include "standins/shell/app/ScriptError.h"

#include "platform/classes/PropInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Text.h"
#include "platform/ui/WinControl.h"

namespace kqxr::shell {

namespace {

vcl::TComponent* PartOf(vcl::TComponent& owner, std::string_view name) {
    if (const vcl::TPropInfo* prop = vcl::GetPropInfo(&owner, name);
        prop != nullptr && prop->Kind() == vcl::tkClass) {
        if (auto* c = dynamic_cast<vcl::TComponent*>(vcl::GetObjectProp(&owner, *prop))) return c;
    }
    if (vcl::TComponent* c = owner.FindComponent(std::string(name))) return c;
    if (auto* parent = dynamic_cast<vcl::TWinControl*>(&owner)) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            vcl::TControl* child = parent->Controls(i);
            if (vcl::SameText(child->Name(), name)) return child;
        }
    }
    return nullptr;
}

} // namespace

vcl::TComponent* FindScriptComponent(vcl::TComponent& root, std::string_view path) {
    if (path.empty()) throw EScriptError("no component name");
    vcl::TComponent* current = &root;
    std::string_view rest = path;
    std::string walked = root.Name();
    for (;;) {
        const std::size_t dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        if (part.empty()) throw EScriptError("\"" + std::string(path) + "\": an empty part");
        vcl::TComponent* next = current == &root ? root.FindComponent(std::string(part))
                                                 : PartOf(*current, part);
        if (next == nullptr)
            throw EScriptError("no component \"" + std::string(part) + "\" in " + walked +
                               " (" + current->ClassName() + ")");
        current = next;
        walked += "." + std::string(part);
        if (dot == std::string_view::npos) return current;
        rest.remove_prefix(dot + 1);
    }
}

} // namespace kqxr::shell

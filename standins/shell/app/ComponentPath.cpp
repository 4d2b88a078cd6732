/*
 * Resolves a dotted path to a component, one part at a time from left to right. The first part is
 * looked up among the components the root owns; later parts go through PartOf, which tries a
 * published property, an owned component, a child control and last a role in a selection panel. A
 * part that cannot be found ends the walk with an error that tells how far it got.
 */
#include "standins/shell/app/ComponentPath.h"

#include "standins/shell/app/ScriptError.h"

#include "platform/classes/ClassInfo.h"
#include "platform/classes/PropInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Text.h"
#include "platform/ui/WinControl.h"

#include <vector>

namespace kqxr::shell {

namespace {

// The windowed descendants of parent in child order, depth first.
void Descendants(vcl::TWinControl& parent, std::vector<vcl::TControl*>& out) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        vcl::TControl* child = parent.Controls(i);
        // A control is added before its own children, so the occurrence numbers in SelectPanelPart
        // follow this order.
        out.push_back(child);
        if (auto* w = dynamic_cast<vcl::TWinControl*>(child)) Descendants(*w, out);
    }
}

// The parts of a selection panel by role, for panels whose children carry
// no names: its first and second bound edit, its list view, its check box.
// The shell does not link the suite's controls, so classes go by name.
vcl::TControl* SelectPanelPart(vcl::TWinControl& panel, std::string_view role) {
    struct TRole {
        const char* Name;
        const char* ClassName;
        int Occurrence;
    };
    static const TRole roles[] = {
        {"BeginEdit", "TSelectMaskEdit", 0},
        {"EndEdit", "TSelectMaskEdit", 1},
        {"ListView", "TSelectListView", 0},
        {"CheckBox", "TSelectCheckBox", 0},
    };
    bool isPanel = false;
    // Walks up the ancestors so that classes derived from TSelectPanel count as panels too. The
    // parts below are matched by their exact class name instead.
    for (const vcl::TClassInfo* c = &panel.ClassInfo(); c != nullptr && !isPanel; c = c->Parent())
        isPanel = c->Name() == "TSelectPanel";
    if (!isPanel) return nullptr;
    for (const TRole& r : roles) {
        if (!vcl::SameText(r.Name, role)) continue;
        std::vector<vcl::TControl*> all;
        Descendants(panel, all);
        int seen = 0;
        // The counter moves only on a class match, since && stops before it otherwise. For EndEdit
        // the first TSelectMaskEdit compares 0 with 1 and fails, and the second compares 1 with 1
        // and is returned.
        for (vcl::TControl* c : all)
            if (std::string_view(c->ClassName()) == r.ClassName && seen++ == r.Occurrence) return c;
    }
    return nullptr;
}

vcl::TComponent* PartOf(vcl::TComponent& owner, std::string_view name) {
    // A class property that is null or holds something other than a component does not end the
    // search; the name is then tried in the next ways.
    if (const vcl::TPropInfo* prop = vcl::GetPropInfo(&owner, name);
        prop != nullptr && prop->Kind() == vcl::tkClass) {
        if (auto* c = dynamic_cast<vcl::TComponent*>(vcl::GetObjectProp(&owner, *prop))) return c;
    }
    if (vcl::TComponent* c = owner.FindComponent(std::string(name))) return c;
    if (auto* parent = dynamic_cast<vcl::TWinControl*>(&owner)) {
        // Child controls are searched separately because a control's parent need not be its owner.
        for (int i = 0; i < parent->ControlCount(); ++i) {
            vcl::TControl* child = parent->Controls(i);
            if (vcl::SameText(child->Name(), name)) return child;
        }
        // Roles come last, so a control really named "ListView" wins over the role of that name.
        if (vcl::TControl* part = SelectPanelPart(*parent, name)) return part;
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
        // Catches "A..B" and a leading dot, and also a trailing one: after "A." the remaining text
        // is empty.
        if (part.empty()) throw EScriptError("\"" + std::string(path) + "\": an empty part");
        vcl::TComponent* next = current == &root ? root.FindComponent(std::string(part))
                                                 : PartOf(*current, part);
        if (next == nullptr)
            throw EScriptError("no component \"" + std::string(part) + "\" in " + walked +
                               " (" + current->ClassName() + ")");
        current = next;
        // Kept for the error message only: when C is missing in "A.B.C", it names the root
        // followed by ".A.B".
        walked += "." + std::string(part);
        if (dot == std::string_view::npos) return current;
        rest.remove_prefix(dot + 1);
    }
}

} // namespace kqxr::shell

/*
 * Describes a component as one JSON event by asking the live object what it is: published
 * properties are found by name through the run-time type information, and dynamic casts cover what
 * is not read that way. DumpComponent starts the event and passes it by reference through AddText,
 * AddState and AddItems, in that order. Each adds just the members that apply, and since the JSON
 * is ordered, the call order is also the member order in the output.
 */
#include "standins/shell/app/ComponentDump.h"

#include "platform/classes/PropInfo.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/ui/CustomForm.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Control.h"
#include "platform/ui/WinControl.h"

namespace kqxr::shell {

using nlohmann::ordered_json;

namespace {

// The kind is checked as well as the name, because the caller goes on to read the value with the
// getter for that kind; a property of the same name but another kind counts as absent.
const vcl::TPropInfo* Published(vcl::TComponent& c, const char* name, vcl::TTypeKind kind) {
    const vcl::TPropInfo* prop = vcl::GetPropInfo(&c, name);
    return prop != nullptr && prop->Kind() == kind ? prop : nullptr;
}

ordered_json Lines(const vcl::TStrings& strings) {
    // Starting from array() makes an empty list come out as [] and not as null.
    ordered_json lines = ordered_json::array();
    for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings[i]);
    return lines;
}

ordered_json Rows(const vcl::TListView& view) {
    ordered_json rows = ordered_json::array();
    const vcl::TListItems& items = *view.Items();
    for (int i = 0; i < items.Count(); ++i) {
        const vcl::TListItem& item = *items[i];
        // The caption becomes the first cell and the sub-items follow it, so caption "A" with
        // sub-items "x" and "y" gives ["A","x","y"].
        ordered_json row = ordered_json::array({item.Caption()});
        for (const ordered_json& sub : Lines(*item.SubItems())) row.push_back(sub);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Text wins over Caption, and the menu item cast is reached only when neither is published as a
// string.
void AddText(ordered_json& event, vcl::TComponent& c) {
    if (const vcl::TPropInfo* text = Published(c, "Text", vcl::tkString))
        event["text"] = vcl::GetStrProp(&c, *text);
    else if (const vcl::TPropInfo* caption = Published(c, "Caption", vcl::tkString))
        event["text"] = vcl::GetStrProp(&c, *caption);
    else if (auto* item = dynamic_cast<vcl::TMenuItem*>(&c))
        event["text"] = item->Caption();
}

void AddState(ordered_json& event, vcl::TComponent& c) {
    if (const vcl::TPropInfo* checked = Published(c, "Checked", vcl::tkEnumeration))
        event["checked"] = vcl::GetOrdProp(&c, *checked) != 0;
    if (auto* control = dynamic_cast<vcl::TControl*>(&c)) {
        event["enabled"] = control->Enabled();
        event["visible"] = control->Visible();
        // Where it is in its form's client area (what a test driving the
        // real window clicks on).
        if (vcl::TCustomForm* form = vcl::GetParentForm(control); form != nullptr && form != control) {
            // Both origins are in screen coordinates, so their difference is the place within the
            // form: a control at (130, 250) on a form whose client area starts at (100, 200) gets
            // x 30 and y 50. The form itself is excluded above and has no bounds.
            vcl::TPoint o = control->ClientOrigin(), f = form->ClientOrigin();
            event["bounds"] = {{"x", o.X - f.X}, {"y", o.Y - f.Y}, {"width", control->Width()},
                               {"height", control->Height()}};
        }
    } else if (auto* item = dynamic_cast<vcl::TMenuItem*>(&c)) {
        event["checked"] = item->Checked();
        event["enabled"] = item->Enabled();
        event["visible"] = item->Visible();
    }
    if (auto* win = dynamic_cast<vcl::TWinControl*>(&c)) event["focused"] = win->Focused();
    if (const vcl::TPropInfo* color = Published(c, "Color", vcl::tkInteger))
        event["color"] = vcl::GetOrdProp(&c, *color);
}

void AddItems(ordered_json& event, vcl::TComponent& c) {
    if (auto* view = dynamic_cast<vcl::TListView*>(&c)) {
        event["items"] = Rows(*view);
        const vcl::TListItem* selected = view->Selected();
        event["index"] = selected != nullptr ? selected->Index() : -1;
        // A list view is finished here; its rows and selection must not be looked up again as
        // Items and ItemIndex below.
        return;
    }
    if (const vcl::TPropInfo* items = Published(c, "Items", vcl::tkClass)) {
        if (auto* strings = dynamic_cast<vcl::TStrings*>(vcl::GetObjectProp(&c, *items)))
            event["items"] = Lines(*strings);
    }
    if (const vcl::TPropInfo* index = Published(c, "ItemIndex", vcl::tkInteger))
        event["index"] = vcl::GetOrdProp(&c, *index);
    if (auto* pages = dynamic_cast<vcl::TPageControl*>(&c)) {
        const vcl::TTabSheet* active = pages->ActivePage();
        // A page control without an active page gets an explicit null, which differs from leaving
        // the member out.
        event["page"] = active != nullptr ? ordered_json(active->Name()) : ordered_json(nullptr);
    }
}

} // namespace

ordered_json DumpComponent(vcl::TComponent& component, const std::string& name) {
    ordered_json event{{"event", "dump"}, {"name", name}, {"class", component.ClassName()}};
    AddText(event, component);
    AddState(event, component);
    AddItems(event, component);
    return event;
}

} // namespace kqxr::shell

// The "dump" event of a component: what a test wants to see of it.
//
//   {"event":"dump","name":N,"class":C,"text":T,"checked":B,"enabled":B,
//    "visible":B,"focused":B,"color":N,"items":[...],"index":I,"page":P,
//    "bounds":{"x":X,"y":Y,"width":W,"height":H}}
//
// Members that do not apply to the component are left out: "text" for
// classes that publish Text or Caption, "checked" for Checked, "color" for
// Color, "focused" for windowed controls, "items" for list views (rows of
// caption and sub-items) and for anything with an Items list (its lines),
// "bounds" for controls on a form (the place in the form's client area),
// "index" for an ItemIndex (a list view: its selected item's index, -1 for
// none), "page" for a page control (its active page's name).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vcl {
class TComponent;
}

namespace kqxr::shell {

nlohmann::ordered_json DumpComponent(vcl::TComponent& component, const std::string& name);

} // namespace kqxr::shell

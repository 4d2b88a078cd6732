// The required-control list of a condition form: items separated by ",",
// each Name[;Flag[;PanelPart]] (blanks ignored).
//
//   Flag  empty or any text that is neither a number nor "N": the control
//         must be filled before a run; a number or "N" (either case): it is
//         only coloured.
//   PanelPart  selection panels only: 0 or missing all three parts, 1 the begin
//         edit, 2 the end edit, 3 the list; other numbers count as 0.
#pragma once

#include <string>
#include <vector>

namespace kqxr {

struct TRequiredItem {
    std::string Name;
    bool Required = true;
    int PanelPart = 0; // 0 all, 1 begin edit, 2 end edit, 3 list
};

// The items in order; an item with an empty name is left out.
std::vector<TRequiredItem> ParseRequiredItems(const std::string& List);

} // namespace kqxr

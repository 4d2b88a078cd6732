// What a person would see wrong in a form's layout, page by page: a
// visible control overlapping a visible sibling (controls of one parent
// never share pixels; a parent holding its children is fine), a control
// reaching out of its parent's client area (cut off), and a
// caption wider than its control (cut off: labels that do not size
// themselves, check boxes and radio buttons after their mark, buttons,
// group-box captions along the frame). Texts are measured by the installed
// text measurer (pango once the paint manager runs).
//
//   "lblA overlaps spB"          two siblings share pixels
//   "btnD is cut by pnlE (X,Y WxH in WxH)"  part of it lies outside its parent
//   "chkC: caption 130 > 120"    the caption needs 130 pixels, has 120
#pragma once

#include <string>
#include <vector>

namespace vcl {
class TCustomForm;
class TWinControl;
}

namespace kqxr::shell {

// The problems among the showing controls inside container (recursively).
std::vector<std::string> LayoutProblems(vcl::TWinControl& container);

} // namespace kqxr::shell

// Small routines on controls that the forms share.
#pragma once

namespace vcl {
class TControl;
class TWinControl;
} // namespace vcl

namespace kqxr {

// Sends control a left-button-down and then a left-button-up message with
// these parameters (a click as the mouse would make it).
void SimulateMouseClick(vcl::TControl* control, int wParam, int lParam);

// Gives control the focus when it is not nil and can take it.
void FocusIfPossible(vcl::TWinControl* control);

} // namespace kqxr

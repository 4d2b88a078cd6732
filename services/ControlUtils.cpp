/*
 * Acts on controls from code, by sending mouse messages or setting the focus; a null control is
 * ignored in both cases.
 */
#include "services/ControlUtils.h"

#include "platform/ui/Control.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WinControl.h"

namespace kqxr {

void SimulateMouseClick(vcl::TControl* control, int wParam, int lParam) {
    if (control == nullptr) return;
    // The parameters travel as the message words would: sign-extended.
    const auto w = static_cast<vcl::WPARAM>(static_cast<long>(wParam));
    const auto l = static_cast<vcl::LPARAM>(lParam);
    // The press has to come before the release, and both carry the same parameters, as for a click
    // without movement.
    control->Perform(vcl::WM_LBUTTONDOWN, w, l);
    control->Perform(vcl::WM_LBUTTONUP, w, l);
}

void FocusIfPossible(vcl::TWinControl* control) {
    if (control != nullptr && control->CanFocus()) control->SetFocus();
}

} // namespace kqxr

// The lookup button that an input control carries beside itself (the "Btn"
// edits and the lookup combo box): a flat TGSpeedButton named "F2Button",
// owned by the control, square, as high as the control and ButtonSpacing
// pixels right of it, with the control's parent, visibility and enabled
// state. A click runs OnDialog when assigned and nothing else; otherwise it
// focuses the control and, when the control has the focus, sends
// WM_LOOKUPREQUEST for it to its owner.
#pragma once

#include "platform/classes/Events.h"

namespace vcl {
class TWinControl;
}

namespace kqxr {

class TGSpeedButton;

// A new button for host, showing glyph number glyphIndex; host is told when
// it is freed elsewhere. The caller places it (PlaceAttachedButton).
TGSpeedButton* CreateAttachedButton(vcl::TWinControl* host, int glyphIndex, const vcl::TNotifyEvent& onClick);

void PlaceAttachedButton(TGSpeedButton* button, const vcl::TWinControl* host, int spacing);

// The click on host's button: onDialog(host), or the lookup request.
void AttachedButtonClick(vcl::TWinControl* host, const vcl::TNotifyEvent& onDialog);

} // namespace kqxr

// The frame the classic desktop draws around a form: a raised 3-D border
// and the caption bar with the caption and the border icons. Snapshots
// draw it themselves; on a display the window manager draws its own.
#pragma once

#include "platform/render/Geometry.h"

namespace vcl {

class TCanvas;
class TCustomForm;

// Draws form's frame on canvas, whose (0, 0) is the form's top-left and
// which covers Width x Height; active picks the caption colours.
void DrawFormFrame(TCanvas& canvas, const TCustomForm& form, bool active);

// The caption bar's rectangle in the form's own pixels (empty for bsNone).
TRect CaptionBarRect(const TCustomForm& form);

} // namespace vcl

// Pictures of forms, headless: the form painted through the paint cycle at
// its own size (frame and caption bar included) or only its client area.
//
// The paint manager is started on first use (the font system must be
// configured; tests pin their fonts first). The form's controls are
// aligned first (the form's handle is created), so a form that was never
// shown renders as it would show. A page control shows its active page.
#pragma once

#include "platform/render/Pixmap.h"

#include <string>

namespace vcl {

class TCustomForm;

// Width x Height: the frame drawn as the classic desktop draws it (active
// unless another form is the active one), the client area inside.
render::TPixmap RenderForm(TCustomForm& form);
// ClientWidth x ClientHeight.
render::TPixmap RenderClient(TCustomForm& form);
// RenderForm written as a PNG file; failures raise EInOutError naming it.
void SnapshotPNG(TCustomForm& form, const std::string& path);

} // namespace vcl

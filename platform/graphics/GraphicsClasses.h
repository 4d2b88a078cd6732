// Registration of this layer's classes for lookup by name (form files).
#pragma once

namespace vcl {

// TGraphicsObject, TFont, TBrush, TPen, TCanvas, TGraphic, TBitmap (and the
// core classes). Idempotent.
void RegisterGraphicsClasses();

} // namespace vcl

// Registration of the standard controls for lookup by name (form files).
#pragma once

namespace vcl {

// Every class of this layer that a form file or a caller may name (and the
// classes of the layers below). Idempotent.
void RegisterStandardControls();

} // namespace vcl

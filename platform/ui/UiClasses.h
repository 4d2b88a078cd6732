// Registration of this layer's classes for lookup by name (form files).
#pragma once

namespace vcl {

// TControl, TWinControl, TCustomControl, TGraphicControl, TCustomForm,
// TForm, TButton, TMessageForm (and the graphics and core classes), with
// TForm and TMessageForm as form classes. Idempotent.
void RegisterUiClasses();

} // namespace vcl

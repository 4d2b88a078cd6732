// Registration of the suite's controls for lookup by name.
#pragma once

namespace kqxr {

// The suite's controls (lookup buttons, attached labels, the edits with
// label and button, the bitmap check box, radio buttons and groups, the
// spin edit, the page control), the data source and data set the
// data-aware edits bind to, and the standard controls. Idempotent.
void RegisterControlClasses();

} // namespace kqxr

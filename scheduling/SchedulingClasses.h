// Registration of the generation-option forms for lookup by name.
#pragma once

namespace kqxr {

// TfrmBaseOpt as a form class (with its form file) and everything below it.
// Idempotent.
void RegisterSchedulingClasses();

} // namespace kqxr

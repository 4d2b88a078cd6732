// Registration of the suite's controls for lookup by name.
#pragma once

namespace kqxr {

// TExtPageControl, TDBLabel, TGSpeedButton, TF2Button and the standard
// controls. Idempotent.
void RegisterControlClasses();

} // namespace kqxr

// The shell's own windows for the lookup service: on a display the pick
// window answers "F2GetData" and the date picker "ShowInputDay" (each
// after any answer a script queued). Headless they are off unless a script
// turns them on (its "pick_windows" step); its "modal" steps then answer
// them like any modal form.
#pragma once

namespace kqxr {
class TLookupService;
}

namespace kqxr::shell {

// on: the pick window and the date picker become the service's choosers;
// off: they are removed (the headless rules answer again).
void UsePickWindows(kqxr::TLookupService& lookup, bool on);

} // namespace kqxr::shell

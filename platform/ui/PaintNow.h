// Bringing the shown forms' windows up to date from inside a long call on
// the user-interface thread (a waiting window over a form that waits for
// its server), without handling any input: the window layer installs the
// hook while it shows windows; headless there is none and nothing happens.
#pragma once

namespace vcl {

using TPaintNowHook = void (*)();

// Returns the previous hook; nullptr removes it.
TPaintNowHook SetPaintNowHook(TPaintNowHook hook);
// Makes windows for newly shown forms and repaints what was invalidated.
// Input stays queued for the loop.
void PaintShownFormsNow();

} // namespace vcl

// Components that act once the user has paused, by the process clock
// (vcl::ClockNow, as the hint tracker does, so tests move a manual clock):
// each registered watcher is polled after the message queue has been
// processed (TApplication::ProcessMessages), which the window loop does on
// a display and whoever processes messages does headless. A watcher
// compares the clock with its own last moment and does nothing before its
// pause is over.
#pragma once

#include <functional>

namespace vcl {

using TPauseWatcher = std::function<void()>;

// One watcher per key (a second registration replaces the first).
void AddPauseWatcher(const void* key, TPauseWatcher watcher);
void RemovePauseWatcher(const void* key);
// Polls every watcher once; a poll from inside a watcher does nothing.
void PollPauseWatchers();

} // namespace vcl

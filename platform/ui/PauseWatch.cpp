/*
 * Keeps the watchers in a map by key and runs them in turn when polled, with a flag that turns a
 * nested poll away.
 */
#include "platform/ui/PauseWatch.h"

#include <map>
#include <vector>

namespace vcl {

namespace {

std::map<const void*, TPauseWatcher>& Watchers() {
    static std::map<const void*, TPauseWatcher> watchers;
    return watchers;
}

bool& Polling() {
    static bool polling = false;
    return polling;
}

} // namespace

void AddPauseWatcher(const void* key, TPauseWatcher watcher) { Watchers()[key] = std::move(watcher); }

void RemovePauseWatcher(const void* key) { Watchers().erase(key); }

void PollPauseWatchers() {
    if (Polling() || Watchers().empty()) return;
    Polling() = true;
    // A watcher may remove itself or others while it runs: poll the keys
    // that are still registered.
    std::vector<const void*> keys;
    for (const auto& entry : Watchers()) keys.push_back(entry.first);
    try {
        for (const void* key : keys) {
            auto found = Watchers().find(key);
            if (found != Watchers().end()) {
                // The copy keeps the function alive while it runs, even if the watcher removes or
                // replaces its own entry.
                const TPauseWatcher watcher = found->second;
                watcher();
            }
        }
    } catch (...) {
        // Without this reset, each later poll would return at once; the watchers after the failing
        // one wait for the next poll.
        Polling() = false;
        throw;
    }
    Polling() = false;
}

} // namespace vcl

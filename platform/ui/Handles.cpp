/*
 * Maps window handle numbers to controls and their enabled flags in one process-wide table.
 * AllocateHandle adds an entry and ReleaseHandle erases it; the queries answer null or false for a
 * number that has none. The table does not own the controls, so a handle has to be released before
 * its control is destroyed.
 */
#include "platform/ui/Handles.h"

#include "platform/ui/WinControl.h"

#include <unordered_map>

namespace vcl {

namespace {
struct TWindowEntry {
    TWinControl* Control = nullptr;
    bool Enabled = true;
};

struct THandleTable {
    std::unordered_map<HWND, TWindowEntry> Entries;
    // Starts at 1 because Find treats 0 as no window.
    HWND Next = 1;
};

THandleTable& Table() {
    static THandleTable table;
    return table;
}

const TWindowEntry* Find(HWND handle) {
    if (handle == 0) return nullptr;
    auto& entries = Table().Entries;
    auto it = entries.find(handle);
    return it == entries.end() ? nullptr : &it->second;
}
} // namespace

HWND AllocateHandle(TWinControl* control) {
    THandleTable& table = Table();
    HWND handle = table.Next++;
    table.Entries[handle] = TWindowEntry{control, true};
    return handle;
}

void ReleaseHandle(HWND handle) { Table().Entries.erase(handle); }

TWinControl* FindControl(HWND handle) {
    const TWindowEntry* entry = Find(handle);
    return entry == nullptr ? nullptr : entry->Control;
}

bool IsWindow(HWND handle) { return Find(handle) != nullptr; }

bool IsWindowEnabled(HWND handle) {
    const TWindowEntry* entry = Find(handle);
    return entry != nullptr && entry->Enabled;
}

void EnableWindow(HWND handle, bool enabled) {
    auto& entries = Table().Entries;
    auto it = entries.find(handle);
    if (it != entries.end()) it->second.Enabled = enabled;
}

bool IsWindowReachable(HWND handle) {
    const TWindowEntry* entry = Find(handle);
    if (entry == nullptr) return false;
    // Climbs from the control itself through its parents, so a button on a disabled form is
    // unreachable although its own flag is true.
    for (TWinControl* c = entry->Control; c != nullptr; c = c->Parent()) {
        if (!c->HandleAllocated() || !IsWindowEnabled(c->Handle())) return false;
    }
    return true;
}

int HandleCount() { return static_cast<int>(Table().Entries.size()); }

} // namespace vcl

/*
 * Turns a run of failures into growing waits, with one log line at its start and one at its end.
 */
#include "standins/appserver/StoreOutage.h"

#include <algorithm>

namespace kqxr {

std::chrono::milliseconds TStoreOutage::Failed(const std::string& why) {
    ++FTries;
    if (!FOut) {
        FOut = true;
        FWait = FFirst;
        if (FLog) FLog("job runner: " + why + " (tried again, less and less often, until it works; not logged again)");
        return FWait;
    }
    // With first 1000 ms and longest 5000 ms, the waits are 1000, 2000, 4000, 5000, 5000.
    FWait = std::min(FWait * 2, FLongest);
    return FWait;
}

void TStoreOutage::Answered() {
    if (!FOut) return;
    if (FLog) FLog("job runner: working again after " + std::to_string(FTries) + " failed tries");
    FOut = false;
    FTries = 0;
    FWait = std::chrono::milliseconds(0);
}

} // namespace kqxr

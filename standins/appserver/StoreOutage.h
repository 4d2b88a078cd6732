// A job runner's view of its store not answering (the database server down,
// a connection dropped): the first failure of an outage is logged, the
// retries are not, and the wait before the next try doubles from `first`
// up to `longest`, so that a runner neither floods its log nor spins against
// a server that is away. The first success after an outage is logged too.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace kqxr {

class TStoreOutage {
public:
    using TLog = std::function<void(const std::string&)>;

    TStoreOutage(std::chrono::milliseconds first, std::chrono::milliseconds longest)
        : FFirst(first), FLongest(longest) {}

    void SetLog(TLog log) { FLog = std::move(log); }

    // A call failed with `why`; the wait before the next try.
    std::chrono::milliseconds Failed(const std::string& why);
    // A call went through: an outage, if one was on, is over.
    void Answered();
    bool Out() const { return FOut; }

private:
    std::chrono::milliseconds FFirst, FLongest;
    std::chrono::milliseconds FWait{0};
    bool FOut = false;
    int FTries = 0;
    TLog FLog;
};

} // namespace kqxr

// A moment by which a socket operation must be done, or none.
#pragma once

#include <chrono>

namespace vcl {

class TDeadline {
public:
    using Clock = std::chrono::steady_clock;

    static TDeadline Never() { return TDeadline(); }
    // milliseconds <= 0: never.
    static TDeadline After(int milliseconds) {
        TDeadline d;
        if (milliseconds > 0) {
            d.FSet = true;
            d.FAt = Clock::now() + std::chrono::milliseconds(milliseconds);
        }
        return d;
    }

    bool IsSet() const { return FSet; }
    bool Passed() const { return FSet && Clock::now() >= FAt; }
    // The sooner of this deadline and milliseconds from now.
    TDeadline Within(int milliseconds) const {
        TDeadline soon = After(milliseconds);
        if (!soon.FSet || (FSet && FAt < soon.FAt))
            return *this;
        return soon;
    }
    // The milliseconds left for poll(): -1 without a deadline, 0 once passed.
    int PollTimeout() const {
        if (!FSet)
            return -1;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(FAt - Clock::now()).count();
        if (left <= 0)
            return 0;
        return left > 1 << 30 ? 1 << 30 : static_cast<int>(left);
    }

private:
    bool FSet = false;
    Clock::time_point FAt{};
};

} // namespace vcl

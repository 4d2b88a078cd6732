// When a stored job is due, read from its record: environment item 10 the
// generation mode (0 queue, 1 at once, 2 at the moment of item 11) and, for
// a periodic record (elements 3 and 4), the next run after one has been
// made.
//
// The periodic schedule is element 3 (services/RunSchedule.h, whose
// stepping the next run is); element 4 holds the date rules, [count, rule ...].
#pragma once

#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

enum class TJobMode { Queue = 0, RealTime = 1, GivenTime = 2 };

struct TJobTiming {
    TJobMode Mode = TJobMode::Queue;
    vcl::TDateTime RunAt = 0; // the given moment (the first run of a periodic job)
    bool Periodic = false;
};

// False with Why when the record does not say when to run (a given-time or
// periodic job without a moment in item 11, an unknown mode).
bool ReadJobTiming(const vcl::Variant& record, TJobTiming& timing, std::string& Why);

// The run after the one scheduled at `scheduled`, `runsDone` runs made so
// far (this one included), later than `now` (runs missed while the server
// was down are skipped). False when there is none: Why is empty when the
// schedule has ended (its count or end date reached), otherwise it says why
// the next run cannot be computed from the record. The steps are
// NextScheduledRun's on element 3.
bool NextPeriodicRun(const vcl::Variant& record, vcl::TDateTime scheduled, vcl::Int64 runsDone,
                     vcl::TDateTime now, vcl::TDateTime& next, std::string& Why);

} // namespace kqxr

// The stepping of a periodic job's schedule, one routine for the application
// server's job runner (the next run after one has been made) and the
// periodic page's preview of the next runs (the same steps from the first).
//
// The schedule is the job record's element 3: ["Y", "hh:mm", cycle, range]
// with cycle [0, days] | [1, [weeks, weekday 0=Sunday]] |
// [2, [0, months, day]] | [2, [1, months, week 0..3 or 4 last, weekday]] |
// [3, hours] and range [start8, 0] (no end) | [start8, 1, runs] |
// [start8, 2, end8].
#pragma once

#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace kqxr {

// A one-dimensional array, as the record's lists are.
bool IsScheduleList(const vcl::Variant& v);
// Element i (0-based from the low bound) of a list; raises EConvertError
// saying `what` is missing when it is absent.
const vcl::Variant& ScheduleItem(const vcl::Variant& list, int i, const char* what);

// The run after the one scheduled at `scheduled`, `runsDone` runs made so
// far (this one included), later than `now` (runs missed while the server
// was down are skipped). False when there is none: Why is empty when the
// schedule has ended (its count or end date reached), otherwise it says why
// the next run cannot be computed from the schedule.
bool NextScheduledRun(const vcl::Variant& schedule, vcl::TDateTime scheduled, vcl::Int64 runsDone,
                      vcl::TDateTime now, vcl::TDateTime& next, std::string& Why);

// The first `count` runs from the first one at `first`, each the next run
// of the one before as NextScheduledRun gives it to a server that is on
// time; fewer when the schedule ends. Why says why the list stopped early
// when it was not the schedule's end.
std::vector<vcl::TDateTime> UpcomingRuns(const vcl::Variant& schedule, vcl::TDateTime first, int count,
                                         std::string& Why);

// "YYYYMMDD" of a run's moment: the run day its date rules move from.
std::string RunDayOf(vcl::TDateTime moment);

} // namespace kqxr

/*
 * Works out from a job's record, a nested variant array, when the job has to run. ReadJobTiming
 * gives the mode and first moment, NextPeriodicRun the later ones by way of the schedule service.
 * Both turn exceptions from a malformed record into false with a reason.
 */
#include "standins/appserver/JobRunnerSchedule.h"

#include "services/RunSchedule.h"

#include "platform/rtl/Text.h"

namespace kqxr {

using vcl::TDateTime;
using vcl::Variant;

namespace {

int High(const Variant& v) { return vcl::VarArrayHighBound(v, 1); }
const Variant& Item(const Variant& list, int i, const char* what) { return ScheduleItem(list, i, what); }

} // namespace

// `timing` is reset, then filled step by step, so after false it may be half set and must not be
// used. Indexes count from 0: item 10 is index 9.
bool ReadJobTiming(const Variant& record, TJobTiming& timing, std::string& Why) {
    timing = TJobTiming();
    try {
        const Variant& env = Item(record, 0, "the environment");
        const Variant& mode = Item(env, 9, "environment item 10 (the generation mode)");
        switch (mode.AsInteger()) {
        case 0: timing.Mode = TJobMode::Queue; break;
        case 1: timing.Mode = TJobMode::RealTime; break;
        case 2: timing.Mode = TJobMode::GivenTime; break;
        default:
            Why = "unknown generation mode " + vcl::VarToStr(mode) + " (environment item 10)";
            return false;
        }
        // The bound is tested before record[3] is touched; a record without index 4 is simply not
        // periodic.
        timing.Periodic = High(record) >= 4 && IsScheduleList(record[3]) &&
                          vcl::SameText(vcl::VarToStr(Item(record[3], 0, "the periodic flag")), "Y");
        // Other jobs keep RunAt 0, and their item 11 is not checked.
        if (timing.Mode == TJobMode::GivenTime || timing.Periodic) {
            const Variant& moment = Item(env, 10, "environment item 11 (the run time)");
            if (vcl::VarType(moment) != vcl::varDate) {
                Why = "environment item 11 (the run time) is not a date";
                return false;
            }
            timing.RunAt = moment.AsDate();
        }
        return true;
    } catch (const std::exception& e) {
        Why = std::string("the job record does not say when to run: ") + e.what();
        return false;
    }
}

bool NextPeriodicRun(const Variant& record, TDateTime scheduled, vcl::Int64 runsDone,
                     TDateTime now, TDateTime& next, std::string& Why) {
    // Cleared first, since false with an empty reason means the schedule has ended.
    Why.clear();
    try {
        return NextScheduledRun(Item(record, 3, "the schedule"), scheduled, runsDone, now, next, Why);
    } catch (const std::exception& e) {
        Why = std::string("the next run cannot be computed: ") + e.what();
        return false;
    }
}

} // namespace kqxr

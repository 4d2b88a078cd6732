/*
 * Gives scripts and the job monitor access to the application server's jobs: creating the server
 * object, turning its job rows into JSON and waiting until jobs have ended. A script can take
 * LastJobNumber before it submits and pass it to WaitForJobs, which then looks only at later jobs.
 * The rows that come back have the shape JobRowsJson reads.
 */
#include "standins/shell/app/JobSteps.h"

#include "standins/shell/app/ScriptError.h"

#include "standins/appserver/AppServerClass.h"

#include "platform/json/VariantJson.h"
#include "platform/os/SystemInfo.h"
#include "platform/variant/ComObj.h"

#include <exception>
#include <functional>
#include <vector>

namespace kqxr::shell {

using nlohmann::ordered_json;

namespace {

// The position is the element's index in a job row. The last name, "runs", holds a nested array
// and is filled separately.
const char* const kJobColumns[] = {"job",      "program",  "submitted", "how",   "state",
                                   "last_run", "next_run", "report",    "runs"};
const char* const kRunColumns[] = {"run", "planned", "started", "ended", "state", "values", "report", "error"};

std::string Text(const vcl::Variant& v) { return vcl::VarToStr(v); }

// Any state other than these two counts as ended, failures and cancellations included.
bool Ended(const std::string& state) { return state != "QUEUED" && state != "RUNNING"; }

} // namespace

vcl::Variant InProcessAppServer() {
    try {
        return vcl::CreateOleObject(kqxr::kAppServerProgID);
    } catch (const std::exception& e) {
        throw EScriptError(std::string("the application server cannot be created: ") + e.what());
    }
}

ordered_json JobRowsJson(const vcl::Variant& rows) {
    ordered_json out = ordered_json::array();
    if (!vcl::VarIsArray(rows)) return out;
    for (int i = vcl::VarArrayLowBound(rows, 1); i <= vcl::VarArrayHighBound(rows, 1); ++i) {
        const vcl::Variant& row = rows[i];
        ordered_json job;
        for (int c = 0; c < 8; ++c) job[kJobColumns[c]] = Text(row[c]);
        ordered_json runs = ordered_json::array();
        const vcl::Variant& list = row[8];
        for (int r = vcl::VarArrayLowBound(list, 1); r <= vcl::VarArrayHighBound(list, 1); ++r) {
            ordered_json run;
            // The run number is the one member written as a JSON number; the rest are texts.
            run[kRunColumns[0]] = list[r][0].AsInteger();
            for (int c = 1; c < 8; ++c) run[kRunColumns[c]] = Text(list[r][c]);
            runs.push_back(std::move(run));
        }
        job[kJobColumns[8]] = std::move(runs);
        out.push_back(std::move(job));
    }
    return out;
}

std::string LastJobNumber() {
    // Every user's jobs count: the numbers are the database's.
    vcl::Variant server = InProcessAppServer();
    const vcl::Variant last = server.Call("LastJobNumber");
    return Text(last);
}

vcl::Variant WaitForJobs(const std::string& user, const std::string& after, int seconds,
                         const std::function<void()>& processMessages) {
    vcl::Variant server = InProcessAppServer();
    // Widened to 64 bits before multiplying, so that a long wait in milliseconds cannot overflow
    // an int.
    const vcl::Int64 deadline = vcl::GetTickCount64() + vcl::Int64{seconds} * 1000;
    for (;;) {
        vcl::Variant rows = server.Call("JobList", user);
        bool waiting = false;
        std::vector<vcl::Variant> mine;
        for (int i = vcl::VarArrayLowBound(rows, 1); i <= vcl::VarArrayHighBound(rows, 1); ++i) {
            // This compares texts, which follows numeric order only for numbers of equal length:
            // "0009" comes before "0010", but "9" after "10".
            if (Text(rows[i][0]) <= after) continue;
            mine.push_back(rows[i]);
            if (!Ended(Text(rows[i][4]))) waiting = true;
        }
        if (!waiting)
            return mine.empty() ? vcl::VarArrayCreate({0, -1}) : vcl::VarArrayOf(std::move(mine));
        // Tested after the poll, so the jobs are looked at once even when seconds is 0.
        if (vcl::GetTickCount64() > deadline)
            throw EScriptError("waited " + std::to_string(seconds) + " s in vain for the jobs to end");
        // Lets the caller handle its window messages between polls, which are at least 50 ms
        // apart.
        processMessages();
        vcl::Sleep(50);
    }
}

} // namespace kqxr::shell

// What the job runner and its child program kqxr-jobhost hand each other
// through two files: the run asked for (the site's library folders, server
// path and code page, the job number, the record and the run's values, as
// JSON with Variant JSON inside, and the program kind asked for) and its answer (TExecutionResult as JSON).
#pragma once

#include "standins/appserver/JobRunnerSite.h"

#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

struct TExecutionResult {
    std::string Messages, ReportFile;
    std::string Failure; // "" when the library did its work
};

struct TJobHostRequest {
    TJobRunnerSite Site; // only the folders, ServerPath and UICodePage travel
    std::string JobNo;
    vcl::Variant Record, Values;
    std::string ProgramKind; // "" for the record's (TJobExecution::Execute)
};

std::string JobHostRequestToJson(const TJobHostRequest& request);
// Raises std::runtime_error naming what is wrong.
TJobHostRequest JobHostRequestFromJson(const std::string& text);

std::string ExecutionResultToJson(const TExecutionResult& result);
// Raises std::runtime_error naming what is wrong.
TExecutionResult ExecutionResultFromJson(const std::string& text);

// The child program: "kqxr-jobhost" beside the running program, in the
// "bin/" folder beside it (the build tree), or in the installation's
// server/bin (`serverPath` + "bin/"); "" when none of them holds it.
// `looked` gets the places looked at, for the failure's text.
std::string FindJobHostProgram(const std::string& serverPath, std::string* looked = nullptr);

} // namespace kqxr

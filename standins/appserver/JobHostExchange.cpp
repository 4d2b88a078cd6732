/*
 * Turns a run request and its answer into JSON text and back, and finds the program that carries
 * out the run. Each ToJson function has a FromJson partner that must use the same keys, since the
 * two ends are different processes. Reading is strict: a missing key or a wrong type raises an
 * error that names the text and the key, so a half-written file is not taken for an answer.
 */
#include "standins/appserver/JobHostExchange.h"

#include "platform/json/VariantJson.h"
#include "platform/os/DynLib.h"
#include "platform/os/Paths.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include <unistd.h>

namespace kqxr {

namespace {

using Json = nlohmann::ordered_json;

const char* const kProgramName = "kqxr-jobhost";

// Puts the name of the text before the parser's own message, so the reader of a failure knows
// which of the two files was bad.
Json Parse(const std::string& text, const char* what) {
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(what) + " is no JSON: " + e.what());
    }
}

// An empty string is accepted, a null or a number is not; "failure" is "" after a good run, so
// empty must stay distinct from missing.
std::string Text(const Json& j, const char* key, const char* what) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        throw std::runtime_error(std::string(what) + " has no text \"" + key + "\"");
    return it->get<std::string>();
}

} // namespace

// dump raises on text that is not valid UTF-8, so the strings put in here must be UTF-8.
std::string JobHostRequestToJson(const TJobHostRequest& request) {
    Json j;
    j["job"] = request.JobNo;
    j["folders"] = request.Site.WorkLibraryFolders;
    j["serverPath"] = request.Site.ServerPath;
    j["uiCodePage"] = request.Site.UICodePage;
    j["record"] = vcl::VariantToJsonValue(request.Record);
    j["values"] = vcl::VariantToJsonValue(request.Values);
    j["programKind"] = request.ProgramKind;
    return j.dump();
}

TJobHostRequest JobHostRequestFromJson(const std::string& text) {
    const char* const what = "the job host's request";
    const Json j = Parse(text, what);
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is no object");
    TJobHostRequest request;
    request.JobNo = Text(j, "job", what);
    request.Site.ServerPath = Text(j, "serverPath", what);
    request.Site.UICodePage = Text(j, "uiCodePage", what);
    request.ProgramKind = Text(j, "programKind", what);
    const auto folders = j.find("folders");
    if (folders == j.end() || !folders->is_array())
        throw std::runtime_error(std::string(what) + " has no list \"folders\"");
    // An empty list passes; Execute then reports that no folder is set.
    for (const Json& folder : *folders) {
        if (!folder.is_string()) throw std::runtime_error(std::string(what) + ": a folder is no text");
        request.Site.WorkLibraryFolders.push_back(folder.get<std::string>());
    }
    // Must come before the reads below: j is const, and operator[] on a const object may not be
    // used with a missing key. A JSON null counts as present.
    if (!j.contains("record") || !j.contains("values"))
        throw std::runtime_error(std::string(what) + " has no record or no values");
    request.Record = vcl::JsonValueToVariant(j["record"]);
    request.Values = vcl::JsonValueToVariant(j["values"]);
    return request;
}

std::string ExecutionResultToJson(const TExecutionResult& result) {
    Json j;
    j["messages"] = result.Messages;
    j["reportFile"] = result.ReportFile;
    j["failure"] = result.Failure;
    return j.dump();
}

TExecutionResult ExecutionResultFromJson(const std::string& text) {
    const char* const what = "the job host's answer";
    const Json j = Parse(text, what);
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is no object");
    TExecutionResult result;
    result.Messages = Text(j, "messages", what);
    result.ReportFile = Text(j, "reportFile", what);
    result.Failure = Text(j, "failure", what);
    return result;
}

// Tries the folders in order and returns the first candidate this process may execute. With an
// empty serverPath only the places near the running program are tried.
std::string FindJobHostProgram(const std::string& serverPath, std::string* looked) {
    const std::string beside = vcl::ExtractFilePath(vcl::GetModuleFileName(nullptr));
    std::vector<std::string> folders;
    if (!beside.empty()) {
        folders.push_back(vcl::IncludeTrailingPathDelimiter(beside));
        folders.push_back(vcl::IncludeTrailingPathDelimiter(beside) + "bin/");
    }
    if (!serverPath.empty()) folders.push_back(vcl::IncludeTrailingPathDelimiter(serverPath) + "bin/");
    if (looked) looked->clear();
    for (const std::string& folder : folders) {
        const std::string candidate = folder + kProgramName;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        // Gathers the failed candidates as "a, b, c"; after a success it holds those tried before
        // the hit.
        if (looked) *looked += (looked->empty() ? "" : ", ") + candidate;
    }
    return {};
}

} // namespace kqxr

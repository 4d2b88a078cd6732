/*
 * Prints an account of a finished run from two sources: the transcript file and the JOBS table.
 * The constructor notes the highest job ID, so it must run before the form sends its jobs; Write
 * comes after the run, when the transcript is complete. Write goes through the events once per
 * section, so they come out grouped by kind and not in the order of time.
 */
#include "standins/shell/app/RunSummary.h"

#include "standins/shell/app/JobRecordText.h"
#include "standins/shell/app/ScriptError.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanyStatement.h"

#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"
#include "platform/json/VariantJson.h"
#include "platform/rtl/Exception.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

namespace kqxr::shell {

namespace {

using nlohmann::ordered_json;

// The application server makes JOBS with its first job; before that there
// are none.
vcl::Int64 LastJobId(kqxr::TCompanyDatabase& db) {
    if (!db.TableExists("JOBS")) return 0;
    // COALESCE turns the NULL of an empty table into 0, which counts later jobs from the first one
    // on.
    kqxr::TCompanyStatement last(db, "SELECT COALESCE(MAX(ID), 0) FROM JOBS");
    return last.Step() ? last.Int(0) : 0;
}

// Strings come out without their quotes; other values are printed as JSON, so the number 3 gives
// "3" and a list keeps its brackets. A missing member gives an empty text.
std::string Member(const ordered_json& event, const char* key) {
    if (!event.contains(key)) return "";
    const ordered_json& v = event[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Whether the event is of that kind; a transcript line is outside input,
// so a member may be missing.
bool Is(const ordered_json& event, const char* kind) {
    const auto it = event.find("event");
    return it != event.end() && *it == kind;
}

// Every line as an object: one that is no JSON object is an "unreadable" event.
std::vector<ordered_json> ReadTranscript(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw EScriptError("cannot read the transcript " + file);
    std::vector<ordered_json> events;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        try {
            // A line such as 42 parses but is no object; it falls through to the "unreadable"
            // event below, as does a line that fails to parse.
            ordered_json event = vcl::ParseJsonText(line);
            if (event.is_object()) {
                events.push_back(std::move(event));
                continue;
            }
        } catch (const vcl::EJsonError&) {
        }
        events.push_back({{"event", "unreadable"}, {"line", line}});
    }
    return events;
}

} // namespace

TRunSummary::TRunSummary(std::string dbFile) : FDbFile(std::move(dbFile)) {
    try {
        kqxr::TCompanyDatabase db(FDbFile);
        FLastJobId = LastJobId(db);
    } catch (const vcl::Exception& e) {
        throw EScriptError("the summary cannot read " + FDbFile + ": " + e.Message());
    }
}

void TRunSummary::Write(std::FILE* out, const std::string& transcriptFile) const {
    const std::vector<ordered_json> events = ReadTranscript(transcriptFile);
    std::fprintf(out, "== 对话框（用户看到的讯息）\n");
    int dialogs = 0;
    for (const ordered_json& e : events) {
        if (Is(e, "dialog")) {
            ++dialogs;
            // A missing answer and a null one both mean that the dialog was closed unanswered.
            const std::string answer = !e.contains("answer") || e["answer"].is_null() ? "（无人回答，以 mrCancel 关闭）" : Member(e, "answer");
            std::fprintf(out, "  [%s] %s：%s\n      按钮 %s，回答 %s\n", Member(e, "kind").c_str(),
                         Member(e, "caption").c_str(), Member(e, "text").c_str(), Member(e, "buttons").c_str(),
                         answer.c_str());
        } else if (Is(e, "modal")) {
            std::fprintf(out, "  窗口 %s 关闭：%s\n", Member(e, "class").c_str(), Member(e, "result").c_str());
        }
    }
    if (dialogs == 0) std::fprintf(out, "  （没有对话框）\n");

    std::fprintf(out, "== 页面快照\n");
    bool pictures = false;
    for (const ordered_json& e : events) {
        if (!Is(e, "snapshot")) continue;
        pictures = true;
        // The joined string is a temporary that lives until fprintf has returned, so its c_str()
        // stays valid for the call.
        std::fprintf(out, "  %s%s\n", Member(e, "file").c_str(),
                     e.contains("page") ? ("  (" + Member(e, "page") + ")").c_str() : "");
    }
    if (!pictures) std::fprintf(out, "  （没有快照）\n");

    bool errors = false;
    for (const ordered_json& e : events) {
        if (!Is(e, "error") && !Is(e, "unreadable")) continue;
        // The heading waits for the first failure, so a run without errors shows no such section
        // at all.
        if (!errors) std::fprintf(out, "== 未能执行的步骤\n");
        errors = true;
        std::fprintf(out, "  %s\n", e.dump().c_str());
    }
    for (const ordered_json& e : events)
        if (Is(e, "result"))
            std::fprintf(out, "== 表单结果：ResultCode %s\n", Member(e, "code").c_str());

    std::fprintf(out, "== 应用服务器 JOBS 表中本次送出的作业\n");
    kqxr::TCompanyDatabase db(FDbFile);
    // Asked again here, because the table may have come into being with a job of this run.
    if (!db.TableExists("JOBS")) {
        std::fprintf(out, "  （没有作业）\n");
        return;
    }
    kqxr::TCompanyStatement jobs(db, "SELECT JOB_NO, METHOD, COMPUTER, STATUS, SUBMIT_TIME, RECORD, "
                                     "REPORT_FILE, ERROR_TEXT FROM JOBS WHERE ID > ?1 ORDER BY ID");
    // With a last job ID of 17 noted at the start, the listing begins at 18. If the table was
    // missing then, the bound is 0 and each stored job with a positive ID is listed.
    jobs.Bind(1, FLastJobId);
    bool any = false;
    while (jobs.Step()) {
        any = true;
        // Text() counts columns from 0 in the order of the SELECT: 0 is JOB_NO, 5 RECORD, 6
        // REPORT_FILE and 7 ERROR_TEXT. A change to the column list must change these numbers too.
        std::fprintf(out, "  作业编号 %s  方法 %s  状态 %s  提交 %s%s\n", jobs.Text(0).c_str(),
                     jobs.Text(1).c_str(), jobs.Text(3).c_str(), jobs.Text(4).c_str(),
                     jobs.Text(2).empty() ? "" : ("  电脑 " + jobs.Text(2)).c_str());
        if (!jobs.Text(6).empty()) std::fprintf(out, "    报表 %s\n", jobs.Text(6).c_str());
        if (!jobs.Text(7).empty()) std::fprintf(out, "    原因 %s\n", jobs.Text(7).c_str());
        try {
            std::fputs(DescribeJobRecord(vcl::JsonToVariant(jobs.Text(5)), 4).c_str(), out);
        } catch (const vcl::Exception& e) {
            // One unreadable record is shown raw with the reason, and the listing goes on with the
            // next job.
            std::fprintf(out, "    （记录无法读出：%s）\n    %s\n", e.Message().c_str(), jobs.Text(5).c_str());
        }
    }
    if (!any) std::fprintf(out, "  （没有作业）\n");
}

} // namespace kqxr::shell

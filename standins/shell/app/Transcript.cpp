/*
 * Builds one JSON object for an event and puts it on a C stream as one line. The event methods
 * assemble the members and hand them to Write, which turns them into text for Line; a host call
 * arrives as finished text and goes straight to Line. Variants pass through VariantValue first, so
 * a value without a JSON form costs that member and not the whole event. Error also keeps the
 * count from which main chooses its exit code.
 */
#include "standins/shell/app/Transcript.h"

#include "standins/shell/app/ScriptError.h"
#include "standins/shell/HostCall.h"

#include "platform/json/VariantJson.h"

#include <cerrno>
#include <cstring>

namespace kqxr::shell {

using nlohmann::ordered_json;

TTranscript::TTranscript() : FFile(stdout), FOwned(false) {}

TTranscript::TTranscript(const std::string& path) : FFile(std::fopen(path.c_str(), "w")), FOwned(true) {
    // A constructor that throws gets no destructor call, so fclose never sees the null stream
    // although FOwned is already true.
    if (FFile == nullptr)
        throw EScriptError("cannot write the transcript " + path + ": " + std::strerror(errno));
}

TTranscript::~TTranscript() {
    // Standard output belongs to the process, so it is flushed and left open for whoever prints
    // next.
    if (FOwned) std::fclose(FFile);
    else std::fflush(FFile);
}

ordered_json TTranscript::VariantValue(const vcl::Variant& value) {
    try {
        return vcl::VariantToJsonValue(value);
    } catch (const vcl::Exception& e) {
        return ordered_json{{"unwritable", e.Message()}};
    }
}

void TTranscript::Line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), FFile);
    std::fputc('\n', FFile);
    std::fflush(FFile);
}

// The indent of -1 keeps the object on one line, and JSON escapes line breaks inside texts, so one
// event can never spread over two lines.
void TTranscript::Write(const ordered_json& event) {
    // Every text that reaches here is valid UTF-8 (Variants went through
    // VariantValue); replace anything else rather than lose the line.
    Line(event.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

void TTranscript::Notify(int code) { Write({{"event", "notify"}, {"code", code}}); }

void TTranscript::Create(int result) { Write({{"event", "create"}, {"result", result}}); }

void TTranscript::Dialog(const std::string& kind, const std::string& caption, const std::string& text,
                         const std::vector<std::string>& buttons, const std::string& answer) {
    ordered_json event{{"event", "dialog"}, {"kind", kind}, {"caption", caption}, {"text", text},
                       {"buttons", buttons}};
    // The member is there in both cases: a dialog nobody answered has null, not an empty text or a
    // missing member.
    event["answer"] = answer.empty() ? ordered_json(nullptr) : ordered_json(answer);
    Write(event);
}

void TTranscript::HostCall(const THostCall& call) { Line(HostCallToJson(call)); }

void TTranscript::Result(int code, const vcl::Variant& data) {
    Write({{"event", "result"}, {"code", code}, {"data", VariantValue(data)}});
}

void TTranscript::Dump(const ordered_json& event) { Write(event); }

void TTranscript::Modal(const std::string& className, const std::string& result) {
    Write({{"event", "modal"}, {"class", className}, {"result", result}});
}

void TTranscript::Layout(const std::string& pageControl, const std::string& page,
                         const std::vector<std::string>& problems) {
    Write(ordered_json{{"event", "layout"}, {"page_control", pageControl}, {"page", page}, {"problems", problems}});
}

void TTranscript::Snapshot(const std::string& file, const std::string& pageControl,
                           const std::string& page) {
    ordered_json event = {{"event", "snapshot"}, {"file", file}};
    // An empty page stands for a form without pages; both page members are then left out, whatever
    // pageControl holds.
    if (!page.empty()) {
        event["page_control"] = pageControl;
        event["page"] = page;
    }
    Write(event);
}

void TTranscript::Answered(const std::string& name, int result) {
    Write({{"event", name}, {"result", result}});
}

void TTranscript::Answered(const std::string& name, int result, const vcl::Variant& info) {
    Write({{"event", name}, {"result", result}, {"info", VariantValue(info)}});
}

void TTranscript::Error(int step, const std::string& text, const std::string& modal) {
    ++FErrors;
    ordered_json event{{"event", "error"}, {"step", step}, {"text", text}};
    if (!modal.empty()) event["modal"] = modal;
    Write(event);
}

} // namespace kqxr::shell

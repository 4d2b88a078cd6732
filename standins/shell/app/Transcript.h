// The transcript: one JSON object per line, written and flushed as each
// event happens, so that a crash still leaves every line before it. The
// events and their members are listed in docs/shell-script.md; Variants
// appear in their JSON form (platform/json/VariantJson.h).
#pragma once

#include "platform/variant/Variant.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace kqxr {
struct THostCall;
}

namespace kqxr::shell {

class TTranscript {
public:
    // Standard output.
    TTranscript();
    // The file, created or emptied; EScriptError when it cannot be opened.
    explicit TTranscript(const std::string& path);
    ~TTranscript();
    TTranscript(const TTranscript&) = delete;
    TTranscript& operator=(const TTranscript&) = delete;

    void Notify(int code);
    void Create(int result);
    // answer: the button's name, or empty for a dialog nobody answered.
    void Dialog(const std::string& kind, const std::string& caption, const std::string& text,
                const std::vector<std::string>& buttons, const std::string& answer);
    void HostCall(const THostCall& call);
    void Result(int code, const vcl::Variant& data);
    // A dump event already built (ComponentDump.h).
    void Dump(const nlohmann::ordered_json& event);
    void Modal(const std::string& className, const std::string& result);
    // A picture written by snapshot_pages (pageControl and page empty for a
    // form without pages).
    void Snapshot(const std::string& file, const std::string& pageControl, const std::string& page);
    // The layout problems of one page (check_layout; LayoutCheck.h).
    void Layout(const std::string& pageControl, const std::string& page, const std::vector<std::string>& problems);
    // What a controller operation answered: {"event":name,"result":N},
    // with "info" when given (GetProgramInfo).
    void Answered(const std::string& name, int result);
    void Answered(const std::string& name, int result, const vcl::Variant& info);
    // step: the index in its list of steps; modal: the class of the modal
    // form whose steps it belongs to (empty at the top level).
    void Error(int step, const std::string& text, const std::string& modal = {});

    int ErrorCount() const { return FErrors; }

    // The JSON form of a Variant, or {"unwritable": why} for one that has
    // none (a text that is not UTF-8).
    static nlohmann::ordered_json VariantValue(const vcl::Variant& value);

private:
    void Line(const std::string& text);
    void Write(const nlohmann::ordered_json& event);

    std::FILE* FFile;
    bool FOwned;
    int FErrors = 0;
};

} // namespace kqxr::shell

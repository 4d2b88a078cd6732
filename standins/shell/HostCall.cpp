#include "standins/shell/HostCall.h"

#include "platform/json/JsonError.h"
#include "platform/json/VariantJson.h"

#include <nlohmann/json.hpp>

namespace kqxr {

namespace {

nlohmann::ordered_json Value(const vcl::Variant& value) {
    try {
        return vcl::VariantToJsonValue(value);
    } catch (const vcl::EJsonError& e) {
        nlohmann::ordered_json unwritable;
        unwritable["unwritable"] = e.Message();
        return unwritable;
    }
}

} // namespace

std::string HostCallToJson(const THostCall& call) {
    nlohmann::ordered_json line;
    line["event"] = "host_call";
    line["object"] = call.Object;
    line["member"] = call.Member;
    line["args"] = nlohmann::ordered_json::array();
    for (const vcl::Variant& arg : call.Args)
        line["args"].push_back(Value(arg));
    if (call.Failed)
        line["error"] = call.Error;
    else
        line["result"] = Value(call.Result);
    // Member names and error texts come from the caller: bytes that are not
    // UTF-8 are replaced rather than failing the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace kqxr

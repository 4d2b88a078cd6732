// Values in scripts. A Variant is written in its JSON form
// (platform/json/VariantJson.h); for convenience a bare JSON array stands for
// a 0-based array of its elements, each read the same way, so that
// ["ADMIN", "DEMO", "VKRDEMO", 0, 0] is the usual parameter array.
#pragma once

#include "platform/variant/Variant.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kqxr::shell {

// EScriptError naming `what` for a value that is no Variant.
vcl::Variant ScriptVariant(const nlohmann::ordered_json& value, const std::string& what);

// Typed members of a step; EScriptError naming the member otherwise.
std::string ScriptText(const nlohmann::ordered_json& value, const std::string& what);
bool ScriptBool(const nlohmann::ordered_json& value, const std::string& what);
int ScriptInt(const nlohmann::ordered_json& value, const std::string& what);

} // namespace kqxr::shell

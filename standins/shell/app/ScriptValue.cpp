/*
 * Converts JSON values of a script into Variants, texts, booleans and ints, with no silent
 * conversion between kinds; each failure becomes an EScriptError that starts with the caller's
 * name for the value.
 */
#include "standins/shell/app/ScriptValue.h"

#include "standins/shell/app/ScriptError.h"

#include "platform/json/VariantJson.h"

#include <limits>
#include <vector>

namespace kqxr::shell {

using nlohmann::ordered_json;

vcl::Variant ScriptVariant(const ordered_json& value, const std::string& what) {
    if (value.is_array()) {
        std::vector<vcl::Variant> items;
        items.reserve(value.size());
        // The index is added to the name at each level, so a bad inner element is reported as,
        // say, params[3][0].
        for (std::size_t i = 0; i < value.size(); ++i)
            items.push_back(ScriptVariant(value[i], what + "[" + std::to_string(i) + "]"));
        return vcl::VarArrayOf(std::move(items));
    }
    try {
        return vcl::JsonValueToVariant(value);
    } catch (const vcl::Exception& e) {
        throw EScriptError(what + ": " + e.Message());
    }
}

std::string ScriptText(const ordered_json& value, const std::string& what) {
    if (!value.is_string()) throw EScriptError(what + " must be a text");
    return value.get<std::string>();
}

bool ScriptBool(const ordered_json& value, const std::string& what) {
    if (!value.is_boolean()) throw EScriptError(what + " must be true or false");
    return value.get<bool>();
}

int ScriptInt(const ordered_json& value, const std::string& what) {
    if (!value.is_number_integer()) throw EScriptError(what + " must be an integer");
    // Read wide first, so that 2147483648 is refused instead of being cut to fit an int. A number
    // written 5.0 has already failed as no integer.
    const auto n = value.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw EScriptError(what + " is out of range");
    return static_cast<int>(n);
}

} // namespace kqxr::shell

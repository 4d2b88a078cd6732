// The JSON form of a Variant, used by transcripts and stored job records.
//
//   Empty            {"empty":true}
//   Null             null
//   Boolean          true / false
//   integers         numbers (every integer type; read back as Integer, or
//                    Int64 when the value does not fit)
//   Single, Double   {"float":X}           (read back as Double)
//   Currency         {"currency":"-12.5"}  (the exact decimal text)
//   Date             {"date":"YYYY-MM-DDThh:mm:ss.zzz"}
//   narrow text      "text"
//   wide text        {"wide":"text"}
//   1-D array        {"low":L,"items":[...]}
//   2-D array        {"low":[L1,L2],"rows":[[...],...]}  (one row per index
//                    of the first dimension)
//   object           {"object":"class name"}  (read back as a TRecordedObject;
//                    "" stands for no object)
//
// Arrays read back as arrays of Variants whatever their element type was.
// Writing fails (EJsonError) on a text that is not valid UTF-8 or UTF-16, a
// float that is not finite and a type outside the list. Reading is strict: a
// bare non-integer number, an unknown key, a missing or extra key, a wrong
// value type, a ragged 2-D array or bounds outside the integer range raise
// EJsonError naming the place ("$.items[2].rows[0]").
#pragma once

#include "platform/variant/Variant.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace vcl {

// Compact text, or indented by `indent` spaces when indent >= 0.
std::string VariantToJson(const Variant& value, int indent = -1);
Variant JsonToVariant(std::string_view text);

// The same on parsed values, for documents that hold Variants among other data.
// ordered_json keeps the members in the order above ("low" before "items");
// a plain nlohmann::json converts from it.
nlohmann::ordered_json VariantToJsonValue(const Variant& value);
Variant JsonValueToVariant(const nlohmann::ordered_json& value);

} // namespace vcl

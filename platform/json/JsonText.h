// Parsing JSON text that comes from outside (scripts, transcripts, stored
// records). The text's nesting is measured before the JSON library builds
// anything, because its values are copied and written recursively: nesting
// deeper than kMaxJsonDepth is refused instead of risking the stack. Every
// failure, including a number past the Double range ("1e999"), is an
// EJsonError naming the byte; no exception of the JSON library escapes.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace vcl {

constexpr int kMaxJsonDepth = 200;

// The deepest nesting of arrays and objects in text (strings skipped). A
// malformed text gives a number too; the parse then reports the fault.
// Stops counting at limit + 1.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

nlohmann::ordered_json ParseJsonText(std::string_view text, int maxDepth = kMaxJsonDepth);

} // namespace vcl

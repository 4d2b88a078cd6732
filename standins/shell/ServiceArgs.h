// Reading what a caller passed to a shell service. Every reader raises
// EShellServiceError naming the argument when the value has another shape.
#pragma once

#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace kqxr {

// A text: texts as they are, numbers and Booleans as their text, Empty as "".
// Null, arrays and objects are refused.
std::string ArgText(const vcl::Variant& value, const std::string& what);

// The elements of a one-dimensional array, from its low bound.
std::vector<vcl::Variant> ArgItems(const vcl::Variant& value, const std::string& what);

// Key values: none for Empty, Null or the empty text; one for any other text
// or number; the texts of the elements for a one-dimensional array.
std::vector<std::string> ArgKeys(const vcl::Variant& keys, const std::string& what);

} // namespace kqxr

// Delimited texts: items separated by a delimiter text, numbered from 1. The
// text after the last delimiter is the last item, so a trailing delimiter
// ends the text with an empty item ("a;b;" has the items "a", "b", "").
// The condition and scheme texts are built from them, with the delimiters
// "\x03" and ";". An empty delimiter separates nothing: the whole text is
// its one item.
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace vcl {
class Variant;
}

namespace kqxr {

// Item number Index; "" when the text has fewer items or Index < 1.
std::string GetDelimitedItem(const std::string& Text, const std::string& Delimiter, int Index);

// The number of delimiters in the text plus one; 0 for an empty text.
int CountDelimitedItems(const std::string& Text, const std::string& Delimiter);

// Returns the text before the first delimiter and removes it, with the
// delimiter, from Text; without a delimiter returns all of Text and empties it.
std::string CutFirstItem(std::string& Text, const std::string& Delimiter);

// Replaces OldPart (case-sensitive) until none is left, searching again from
// the start after each replacement, so parts that meet after a removal are
// replaced too ("aabb" without "ab" is ""). Unchanged when the two parts are
// equal ignoring case or OldPart is empty. When NewPart is not shorter than
// OldPart that repetition need not end ("a" -> "aa" never would), so then
// each occurrence of the text as given is replaced once, left to right, and
// the replacements are not searched again. The result is trimmed when
// TrimResult.
std::string ReplaceAllText(const std::string& Text, const std::string& OldPart,
                           const std::string& NewPart, bool TrimResult);

// List is a one-dimensional array whose element 0 is the number n of texts
// in elements 1 to n. Result: Prefix, "\x03", element 0 as text, "\x03",
// then each text followed by "\x03". A list shorter than its count raises
// EVariantError (index out of bounds) rather than packing fewer items.
vcl::WideString PackCountedList(const std::string& Prefix, const vcl::Variant& List);

} // namespace kqxr

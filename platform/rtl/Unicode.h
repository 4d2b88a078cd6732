// UTF-8 and UTF-16 primitives: decoding, encoding, conversion and the simple
// case mapping that the Ansi* text routines use.
//
// Decoding is strict: overlong forms, surrogate code points, values above
// U+10FFFF, stray continuation bytes and truncated sequences are malformed.
#pragma once

#include "platform/rtl/Types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

// Reads the code point that starts at text[pos] and advances pos past it.
// On a malformed sequence returns false, leaves cp as the offending byte and
// advances pos by one byte, so a caller can step over bad input.
bool DecodeUtf8Char(std::string_view text, std::size_t& pos, char32_t& cp);

// Appends the UTF-8 form of cp (a scalar value; anything else appends U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

bool IsValidUtf8(std::string_view text);

// Code points in text; each malformed byte counts as one.
std::size_t Utf8CharCount(std::string_view text);

// Byte length of the first `chars` code points of text (malformed bytes count
// as one character each); the whole length when text is shorter.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t chars);

// UTF-8 <-> UTF-16. The Try forms return false on malformed input (a lone
// surrogate on the wide side) and leave out empty; the others raise
// EConvertError naming the 1-based position of the fault.
bool TryUtf8ToWide(std::string_view text, WideString& out);
WideString Utf8ToWide(std::string_view text);
bool TryWideToUtf8(std::u16string_view text, std::string& out);
std::string WideToUtf8(std::u16string_view text);

// Simple one-to-one case mapping for Latin (Basic, Latin-1, Extended-A, the
// pinyin vowels of Extended-B, Extended Additional), Greek, Cyrillic and the
// fullwidth Latin letters. Other code points, Han included, map to themselves.
char32_t UnicodeUpper(char32_t cp);
char32_t UnicodeLower(char32_t cp);

} // namespace vcl

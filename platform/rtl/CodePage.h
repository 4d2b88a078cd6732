// Code pages at the edges: texts are UTF-8 inside, and become the bytes of a
// Windows code page only where bytes leave or enter (files, length limits as
// stored, outside libraries).
//
// Code page numbers map to iconv encodings: 936 GBK, 950 BIG5, 437 CP437,
// 1252 CP1252, 54936 GB18030, 65001 UTF-8, any other n CP<n>. Malformed UTF-8
// input always fails. A character the code page lacks (or, the other way, a
// byte sequence that does not decode) fails with TUnmappable::Fail and
// becomes "?" with TUnmappable::Replace, as the platform's default character.
#pragma once

#include "platform/rtl/Unicode.h"

#include <string>
#include <string_view>

namespace vcl {

enum class TUnmappable { Fail, Replace };

// The system code page: VKR_ACP when it holds a number from 1 to 65535,
// otherwise from the locale (LC_ALL, LC_CTYPE, LANG: the first that is set).
int GetACP();
// zh_CN, zh_SG: 936; zh_TW, zh_HK, zh_MO: 950; anything else 1252. The
// encoding and modifier ("zh_TW.Big5@x") do not matter; case does not either.
int CodePageFromLocaleName(std::string_view locale);

std::string CodePageEncoding(int codePage);
bool IsCodePageSupported(int codePage);

// The Try forms return false and leave out empty; the others raise
// EConvertError saying what failed and where.
bool TryToCodePageBytes(std::string_view utf8, int codePage, std::string& bytes,
                        TUnmappable unmappable = TUnmappable::Fail);
std::string ToCodePageBytes(std::string_view utf8, int codePage,
                            TUnmappable unmappable = TUnmappable::Fail);
bool TryFromCodePageBytes(std::string_view bytes, int codePage, std::string& utf8,
                          TUnmappable unmappable = TUnmappable::Fail);
std::string FromCodePageBytes(std::string_view bytes, int codePage,
                              TUnmappable unmappable = TUnmappable::Fail);

// The length of a text as stored in the code page: a Chinese character counts
// 2 in 936 and 950. A character the code page lacks counts 1 (stored as "?").
bool TryCodePageByteLength(std::string_view utf8, int codePage, int& length);
int CodePageByteLength(std::string_view utf8, int codePage);

} // namespace vcl

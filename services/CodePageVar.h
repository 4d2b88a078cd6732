// Texts through a code page, and the code-page conversion of the texts in a
// Variant (as records travel to and from the application server).
//
// Texts stay UTF-8 (narrow) and UTF-16 (wide) in memory; passing a text
// "through" a code page limits it to what the code page can hold: a
// character it lacks becomes "?", as the platform's conversion without flags
// did. A code page this system cannot convert falls back to the system code
// page (GetACP), and one that is not supported either to the plain UTF
// conversion.
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace vcl {
class Variant;
}

namespace kqxr {

// Wide text to the narrow text of CodePage. Raises EConvertError for a
// malformed text (a lone surrogate).
std::string WideToCodePage(const vcl::WideString& S, int CodePage);
// Narrow text of CodePage to wide text. Raises EConvertError for malformed
// UTF-8.
vcl::WideString CodePageToWide(const std::string& S, int CodePage);

// A copy of V with its wide texts converted to narrow texts of CodePage:
// a text V (either kind) becomes a String; in a one-dimensional array every
// WideString element is converted and every array element is converted in
// the same way (nested arrays at most 64 deep); in a two-dimensional array
// every WideString element is converted. Other elements and types stay.
// Any failure is logged as "LINE[2735] <message>" to the "libstrs" alert log
// and gives the unconverted copy; nothing is raised.
vcl::Variant VarToCodePage(const vcl::Variant& V, int CodePage);

// The mirror image: a text V becomes a WideString read as text of CodePage
// (a wide V passes through the system code page first); in arrays the same
// elements as above (WideString elements, each through the system code page
// first, and nested arrays). Failures are logged as "LINE[115] <message>".
vcl::Variant VarFromCodePage(const vcl::Variant& V, int CodePage);

} // namespace kqxr

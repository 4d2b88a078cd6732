// Text routines with the platform's rules. Narrow texts are UTF-8; positions
// and counts of Pos and Copy are 1-based byte positions, as on the platform
// with its byte-oriented strings.
#pragma once

#include "platform/rtl/Types.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vcl {

// Remove blanks and control characters (everything <= ' ') at the ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
WideString Trim(std::u16string_view s);
WideString TrimLeft(std::u16string_view s);
WideString TrimRight(std::u16string_view s);

// ASCII letters only; every other byte is kept.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Unicode-aware (see UnicodeUpper); malformed bytes are kept as they are.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// Byte-wise comparisons; CompareText folds ASCII letters to upper case first.
// Results are -1, 0 or 1.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// 1-based position of sub in s, 0 when absent or when sub is empty. PosEx
// starts the search at offset (0 for an offset below 1 or past the end).
int Pos(std::string_view sub, std::string_view s);
int PosEx(std::string_view sub, std::string_view s, int offset);
int Pos(std::u16string_view sub, std::u16string_view s);

// count units from the 1-based index. An index below 1 reads from 1, a count
// past the end is clipped, a negative count or an index past the end gives "".
std::string Copy(std::string_view s, int index, int count);
WideString Copy(std::u16string_view s, int index, int count);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };

// The set of replace flags, written like the platform's set: {rfReplaceAll}.
class TReplaceFlags {
public:
    TReplaceFlags() = default;
    TReplaceFlags(TReplaceFlag flag) : FBits(Bit(flag)) {}
    TReplaceFlags(std::initializer_list<TReplaceFlag> flags) {
        for (TReplaceFlag f : flags)
            FBits |= Bit(f);
    }
    bool Contains(TReplaceFlag flag) const { return (FBits & Bit(flag)) != 0; }

private:
    static unsigned Bit(TReplaceFlag flag) { return 1u << static_cast<unsigned>(flag); }
    unsigned FBits = 0;
};

// Replaces the first (or with rfReplaceAll every) occurrence of oldPattern;
// rfIgnoreCase matches with the Unicode-aware case mapping. An empty pattern
// leaves the text unchanged. Replaced text is not searched again.
std::string StringReplace(std::string_view s, std::string_view oldPattern,
                          std::string_view newPattern, TReplaceFlags flags = {});

// 'text' with each quote doubled.
std::string QuotedStr(std::string_view s);
std::string AnsiQuotedStr(std::string_view s, char quote);

} // namespace vcl

/*
 * Implements trimming, case changing, comparison, searching, copying, replacing and quoting on top
 * of a few private templates and helpers. The public functions mostly adapt arguments: 1-based
 * positions become 0-based offsets, and narrow text is viewed as unsigned bytes before trimming.
 * Two kinds of case handling exist side by side: the ASCII helpers work byte by byte and keep the
 * length, while the Unicode-aware paths decode code points and may change it. No state is kept
 * between calls.
 */
#include "platform/rtl/Text.h"

#include "platform/rtl/Unicode.h"

#include <vector>

namespace vcl {

namespace {

// Narrows a pair of indexes from the requested ends and returns a view into the caller's text, so
// the callers copy the result before that text can go away. For "  a " first stops at 2 and last
// at 3, leaving "a". In an all-blank text first meets last and the view is empty.
template <class Char>
std::basic_string_view<Char> TrimView(std::basic_string_view<Char> s, bool left, bool right) {
    std::size_t first = 0, last = s.size();
    if (left)
        while (first < last && static_cast<std::uint32_t>(s[first]) <= ' ')
            ++first;
    if (right)
        while (last > first && static_cast<std::uint32_t>(s[last - 1]) <= ' ')
            --last;
    return s.substr(first, last - first);
}

// A narrow char compared as its byte value, so that UTF-8 bytes (>= 0x80)
// are never taken for control characters.
std::basic_string_view<unsigned char> Bytes(std::string_view s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

std::string FromBytes(std::basic_string_view<unsigned char> s) {
    return {reinterpret_cast<const char*>(s.data()), s.size()};
}

// The range tests leave UTF-8 bytes of 0x80 and above alone, whether char is signed or not.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

template <class Map>
std::string MapCodePoints(std::string_view s, Map map) {
    std::string out;
    // Only a first estimate: a mapped code point can need a different number of bytes, as U+017F
    // (two bytes) becomes "S" (one).
    out.reserve(s.size());
    std::size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        const std::size_t start = pos;
        // A malformed byte is copied raw. Passing it through AppendUtf8 would encode its value as
        // a code point and turn the single byte 0xFF into the two bytes of U+00FF.
        if (DecodeUtf8Char(s, pos, cp))
            AppendUtf8(out, map(cp));
        else
            out.append(s.substr(start, pos - start));
    }
    return out;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// Takes a 0-based start and returns a 1-based position, which frees 0 to mean "not found".
// PosEx("b", "abcb", 3) arrives with from = 2, finds index 3 and returns 4.
template <class Char>
int PosIn(std::basic_string_view<Char> sub, std::basic_string_view<Char> s, std::size_t from) {
    if (sub.empty() || from > s.size())
        return 0;
    const std::size_t at = s.find(sub, from);
    return at == std::basic_string_view<Char>::npos ? 0 : static_cast<int>(at) + 1;
}

template <class Char>
std::basic_string<Char> CopyOf(std::basic_string_view<Char> s, int index, int count) {
    if (count <= 0)
        return {};
    // An index below 1 moves the start but does not shorten count: Copy("abc", -1, 2) gives "ab".
    const std::size_t first = index < 1 ? 0 : static_cast<std::size_t>(index) - 1;
    if (first >= s.size())
        return {};
    return std::basic_string<Char>(s.substr(first, static_cast<std::size_t>(count)));
}

// A text as folded code points, each with the byte offset where it starts, so
// that a case-insensitive match can be mapped back to the original bytes.
struct TFolded {
    std::vector<char32_t> Chars;
    // The extra entry lets a match that ends at the end of the text read its end offset like any
    // other.
    std::vector<std::size_t> Offsets; // one more than Chars: the end
};

TFolded Fold(std::string_view s) {
    TFolded f;
    std::size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        // The byte 0xE9 on its own becomes 0x1100E9 and so cannot match U+00E9, which folds to
        // 0xC9.
        f.Offsets.push_back(pos);
        // malformed bytes stay distinct from every code point
        f.Chars.push_back(DecodeUtf8Char(s, pos, cp) ? UnicodeUpper(cp) : 0x110000 + cp);
    }
    f.Offsets.push_back(s.size());
    return f;
}

} // namespace

std::string Trim(std::string_view s) { return FromBytes(TrimView(Bytes(s), true, true)); }
std::string TrimLeft(std::string_view s) { return FromBytes(TrimView(Bytes(s), true, false)); }
std::string TrimRight(std::string_view s) { return FromBytes(TrimView(Bytes(s), false, true)); }
WideString Trim(std::u16string_view s) { return WideString(TrimView(s, true, true)); }
WideString TrimLeft(std::u16string_view s) { return WideString(TrimView(s, true, false)); }
WideString TrimRight(std::u16string_view s) { return WideString(TrimView(s, false, true)); }

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

std::string AnsiUpperCase(std::string_view s) { return MapCodePoints(s, UnicodeUpper); }
std::string AnsiLowerCase(std::string_view s) { return MapCodePoints(s, UnicodeLower); }

int CompareStr(std::string_view a, std::string_view b) { return Sign(a.compare(b)); }

// Bytes are compared unsigned, so non-ASCII text sorts after ASCII, and a text that is a prefix of
// the other sorts first. Folding to upper case affects the order of the characters between the two
// letter ranges: "_" (0x5F) sorts after "a" here, but before it in CompareStr.
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

int Pos(std::string_view sub, std::string_view s) { return PosIn(sub, s, 0); }

int PosEx(std::string_view sub, std::string_view s, int offset) {
    if (offset < 1)
        return 0;
    return PosIn(sub, s, static_cast<std::size_t>(offset) - 1);
}

int Pos(std::u16string_view sub, std::u16string_view s) { return PosIn(sub, s, 0); }

std::string Copy(std::string_view s, int index, int count) { return CopyOf(s, index, count); }
WideString Copy(std::u16string_view s, int index, int count) { return CopyOf(s, index, count); }

std::string StringReplace(std::string_view s, std::string_view oldPattern,
                          std::string_view newPattern, TReplaceFlags flags) {
    // An empty pattern would match without moving the search position, and both loops below would
    // never end with rfReplaceAll.
    if (oldPattern.empty())
        return std::string(s);
    const bool all = flags.Contains(rfReplaceAll);
    std::string out;
    if (!flags.Contains(rfIgnoreCase)) {
        std::size_t from = 0;
        while (true) {
            const std::size_t at = s.find(oldPattern, from);
            if (at == std::string_view::npos)
                break;
            out.append(s.substr(from, at - from)).append(newPattern);
            // Continues behind the match, so matches do not overlap: replacing "aa" in "aaa" finds
            // one match and leaves the last "a".
            from = at + oldPattern.size();
            if (!all)
                break;
        }
        out.append(s.substr(from));
        return out;
    }
    // Matching runs on folded code points, but the output is cut from the original bytes, so
    // unmatched text keeps its case and any malformed bytes.
    const TFolded text = Fold(s);
    const TFolded pattern = Fold(oldPattern);
    const std::size_t n = text.Chars.size(), m = pattern.Chars.size();
    std::size_t i = 0, copiedTo = 0; // i: code point index, copiedTo: byte offset
    // Written as a sum because n - m would wrap around for a pattern longer than the text.
    while (i + m <= n) {
        bool match = true;
        for (std::size_t k = 0; k < m && match; ++k)
            match = text.Chars[i + k] == pattern.Chars[k];
        if (!match) {
            ++i;
            continue;
        }
        // Copies the text since the previous match. For "aXbx" with "x" replaced by "-", the
        // matches at 1 and 3 append "a-" and "b-".
        out.append(s.substr(copiedTo, text.Offsets[i] - copiedTo)).append(newPattern);
        i += m;
        copiedTo = text.Offsets[i];
        if (!all)
            break;
    }
    out.append(s.substr(copiedTo));
    return out;
}

std::string QuotedStr(std::string_view s) { return AnsiQuotedStr(s, '\''); }

// An empty text gives just the two enclosing quotes.
std::string AnsiQuotedStr(std::string_view s, char quote) {
    std::string out;
    out.reserve(s.size() + 2);
    out += quote;
    for (char c : s) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

} // namespace vcl

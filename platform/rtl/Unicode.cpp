/*
 * Converts between UTF-8, UTF-16 and code points and maps letter case. DecodeUtf8Char is the
 * single place where UTF-8 is checked: validation, counting, prefix measuring and conversion to
 * UTF-16 all loop over it and rely on it moving pos forward even on bad input. Each conversion
 * direction has one private scanner that writes output and returns the index of the first fault;
 * the Try forms turn that index into false, the others into an exception. Case mapping is separate
 * and looks code points up in two sorted tables of runs.
 */
#include "platform/rtl/Unicode.h"

#include "platform/rtl/Exception.h"

namespace vcl {

// The caller must ensure pos < text.size(), since the lead byte is read unchecked.
bool DecodeUtf8Char(std::string_view text, std::size_t& pos, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    }
    std::size_t extra;
    char32_t value;
    char32_t minimum;
    // 0xC0 and 0xC1 could only start overlong forms, 0xF5 and above would exceed U+10FFFF, and
    // 0x80 to 0xBF are continuation bytes; all of these fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        cp = lead;
        ++pos;
        return false;
    }
    if (pos + extra >= text.size()) { // fewer bytes left than the lead byte announces
        cp = lead;
        ++pos;
        return false;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + i);
        // Only the lead byte is given up, so the byte that broke the sequence is decoded afresh by
        // the next call: in E2 82 41 two bytes are malformed and "A" survives.
        if ((next & 0xC0) != 0x80) {
            cp = lead;
            ++pos;
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The lead byte alone cannot exclude these: E0 80 80 gives 0, below the minimum 0x800; ED A0
    // 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = lead;
        ++pos;
        return false;
    }
    cp = value;
    pos += extra + 1;
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so U+FFFD is written by the three-byte branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp;
    while (pos < text.size())
        if (!DecodeUtf8Char(text, pos, cp))
            return false;
    return true;
}

std::size_t Utf8CharCount(std::string_view text) {
    std::size_t pos = 0, count = 0;
    char32_t cp;
    while (pos < text.size()) {
        // The result can be ignored because pos advances either way, which also guarantees that
        // the loop ends.
        DecodeUtf8Char(text, pos, cp);
        ++count;
    }
    return count;
}

// The result falls on a decoding boundary, so cutting there does not split a well-formed
// character.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t chars) {
    std::size_t pos = 0;
    char32_t cp;
    for (std::size_t i = 0; i < chars && pos < text.size(); ++i)
        DecodeUtf8Char(text, pos, cp);
    return pos;
}

namespace {

// Position (0-based) of the first malformed byte, or npos.
std::size_t FirstMalformedUtf8(std::string_view text, WideString* out) {
    // With a null out the text is only checked. On a fault, out keeps what was converted before
    // it, which is why TryUtf8ToWide clears it again.
    std::size_t pos = 0;
    char32_t cp;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (!DecodeUtf8Char(text, pos, cp))
            return start;
        if (!out)
            continue;
        if (cp < 0x10000) {
            *out += static_cast<char16_t>(cp);
        } else {
            // Splits the 20 remaining bits into two halves: U+1F600 leaves 0xF600, giving 0xD83D
            // and 0xDE00.
            cp -= 0x10000;
            *out += static_cast<char16_t>(0xD800 + (cp >> 10));
            *out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return std::string_view::npos;
}

std::size_t FirstLoneSurrogate(std::u16string_view text, std::string* out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return i;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Skips the low half just consumed; otherwise the next round would report it as
            // unpaired.
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return i;
        }
        if (out)
            AppendUtf8(*out, cp);
    }
    return std::u16string_view::npos;
}

} // namespace

bool TryUtf8ToWide(std::string_view text, WideString& out) {
    out.clear();
    // Enough for the whole result, since UTF-16 never needs more units than UTF-8 needs bytes. In
    // the other direction the text can grow to three bytes per unit.
    out.reserve(text.size());
    if (FirstMalformedUtf8(text, &out) == std::string_view::npos)
        return true;
    out.clear();
    return false;
}

WideString Utf8ToWide(std::string_view text) {
    WideString out;
    out.reserve(text.size());
    const std::size_t bad = FirstMalformedUtf8(text, &out);
    if (bad != std::string_view::npos)
        throw EConvertError("Malformed UTF-8 text at byte " + std::to_string(bad + 1));
    return out;
}

bool TryWideToUtf8(std::u16string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    if (FirstLoneSurrogate(text, &out) == std::u16string_view::npos)
        return true;
    out.clear();
    return false;
}

std::string WideToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t bad = FirstLoneSurrogate(text, &out);
    if (bad != std::u16string_view::npos)
        throw EConvertError("Unpaired surrogate in wide text at position " +
                            std::to_string(bad + 1));
    return out;
}

namespace {

// A run of code points whose case partner lies at a fixed distance. Parity 0
// takes every code point of the run, 1 only odd ones, 2 only even ones (runs
// where upper and lower case alternate).
struct TCaseRun {
    char32_t First;
    // Inclusive; a run of one code point has First equal to Last.
    char32_t Last;
    int Delta;
    int Parity;
};

// Entries must stay sorted and must not overlap, because MapCase stops at the first run that
// begins after the code point. Several letters may share one upper case, such as U+03C2 and U+03C3
// with U+03A3, so such letters also match each other in case-insensitive replacing.
constexpr TCaseRun kToUpper[] = {
    {0x0061, 0x007A, -32, 0},  {0x00B5, 0x00B5, 0x039C - 0x00B5, 0},
    {0x00E0, 0x00F6, -32, 0},  {0x00F8, 0x00FE, -32, 0},
    {0x00FF, 0x00FF, 0x0178 - 0x00FF, 0},
    {0x0101, 0x012F, -1, 1},   {0x0131, 0x0131, 0x0049 - 0x0131, 0},
    {0x0133, 0x0137, -1, 1},   {0x013A, 0x0148, -1, 2},
    {0x014B, 0x0177, -1, 1},   {0x017A, 0x017E, -1, 2},
    {0x017F, 0x017F, 0x0053 - 0x017F, 0},
    {0x01CE, 0x01DC, -1, 2},   {0x03AC, 0x03AC, 0x0386 - 0x03AC, 0},
    {0x03AD, 0x03AF, -37, 0},  {0x03B1, 0x03C1, -32, 0},
    {0x03C2, 0x03C2, 0x03A3 - 0x03C2, 0},
    {0x03C3, 0x03CB, -32, 0},  {0x03CC, 0x03CC, -64, 0},
    {0x03CD, 0x03CE, -63, 0},  {0x0430, 0x044F, -32, 0},
    {0x0450, 0x045F, -80, 0},  {0x1E01, 0x1E95, -1, 1},
    {0x1E9B, 0x1E9B, 0x1E60 - 0x1E9B, 0},
    {0x1EA1, 0x1EFF, -1, 1},   {0xFF41, 0xFF5A, -32, 0},
};

// Sorted like kToUpper but not its exact inverse: U+1E9E maps to U+00DF here, while U+00DF has no
// upper-case entry.
constexpr TCaseRun kToLower[] = {
    {0x0041, 0x005A, 32, 0},   {0x00C0, 0x00D6, 32, 0},
    {0x00D8, 0x00DE, 32, 0},   {0x0100, 0x012E, 1, 2},
    {0x0130, 0x0130, 0x0069 - 0x0130, 0},
    {0x0132, 0x0136, 1, 2},    {0x0139, 0x0147, 1, 1},
    {0x014A, 0x0176, 1, 2},    {0x0178, 0x0178, 0x00FF - 0x0178, 0},
    {0x0179, 0x017D, 1, 1},    {0x01CD, 0x01DB, 1, 1},
    {0x0386, 0x0386, 0x03AC - 0x0386, 0},
    {0x0388, 0x038A, 37, 0},   {0x038C, 0x038C, 64, 0},
    {0x038E, 0x038F, 63, 0},   {0x0391, 0x03A1, 32, 0},
    {0x03A3, 0x03AB, 32, 0},   {0x0400, 0x040F, 80, 0},
    {0x0410, 0x042F, 32, 0},   {0x1E00, 0x1E94, 1, 2},
    {0x1E9E, 0x1E9E, 0x00DF - 0x1E9E, 0},
    {0x1EA0, 0x1EFE, 1, 2},    {0xFF21, 0xFF3A, 32, 0},
};

template <std::size_t N>
char32_t MapCase(const TCaseRun (&runs)[N], char32_t cp) {
    for (const TCaseRun& run : runs) {
        if (cp < run.First)
            break; // runs are sorted
        if (cp > run.Last)
            continue;
        const bool odd = (cp & 1) != 0;
        // In the run 0x0101 to 0x012F with parity 1, the odd 0x0101 maps to 0x0100, while the even
        // 0x0102 is already upper case and is returned unchanged.
        if (run.Parity == 0 || (run.Parity == 1) == odd)
            return static_cast<char32_t>(static_cast<int>(cp) + run.Delta);
        return cp;
    }
    return cp;
}

} // namespace

char32_t UnicodeUpper(char32_t cp) {
    // ASCII is answered without walking the table.
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    return MapCase(kToUpper, cp);
}

char32_t UnicodeLower(char32_t cp) {
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return MapCase(kToLower, cp);
}

} // namespace vcl

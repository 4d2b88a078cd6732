/*
 * Converts text between UTF-8 and Windows code pages through iconv; for UTF-8 as the code page it
 * only validates and copies. Encode and Decode do the work and report failure as a message, empty
 * on success. The Try functions reduce that message to false with an emptied output, and their
 * counterparts throw it as EConvertError. GetACP reads the environment anew on each call, so a
 * changed variable takes effect at once.
 */
#include "platform/rtl/CodePage.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Iconv.h"

#include <cstdlib>

namespace vcl {

namespace {

constexpr int kUtf8 = 65001;

std::string Hex(char32_t cp) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Starts at the highest digit to print: four digits up to U+FFFF, six above it, so 0x4E2D
    // gives "4E2D" and 0x1F600 gives "01F600".
    for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        out += digits[(cp >> shift) & 0xF];
    return out;
}

// On failure returns null and fills error, which callers pass on as their own result.
TIconv* Converter(int codePage, bool toCodePage, std::string& error) {
    const std::string encoding = CodePageEncoding(codePage);
    TIconv* cv = toCodePage ? TIconv::ForThread(encoding, "UTF-8")
                            : TIconv::ForThread("UTF-8", encoding);
    if (!cv)
        error = "Code page " + std::to_string(codePage) + " is not supported";
    return cv;
}

// Returns an empty text on success, else what failed.
std::string Encode(std::string_view utf8, int codePage, TUnmappable unmappable, std::string& out) {
    std::size_t pos = 0;
    char32_t cp;
    // The whole text is validated before any conversion, so malformed input fails under either
    // TUnmappable mode and no output is produced for it. Reported positions count from 1.
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        if (!DecodeUtf8Char(utf8, pos, cp))
            return "Malformed UTF-8 text at byte " + std::to_string(at + 1);
    }
    if (codePage == kUtf8) {
        out.assign(utf8);
        return {};
    }
    std::string error;
    TIconv* cv = Converter(codePage, true, error);
    if (!cv)
        return error;
    std::size_t from = 0;
    // Each pass resumes after the character that stopped the last one, and out keeps growing. For
    // "A中B" in 1252 the first pass consumes 1 byte, the character spans bytes 1 to 3, "?" is added
    // and the next pass starts at byte 4, giving "A?B".
    while (from < utf8.size()) {
        std::size_t consumed = 0;
        if (cv->Convert(utf8.substr(from), out, consumed) == TIconv::TResult::Done)
            break;
        std::size_t next = from + consumed;
        // The result needs no check because the text was validated above; the call finds the
        // character for the message and moves next past it.
        DecodeUtf8Char(utf8, next, cp);
        if (unmappable == TUnmappable::Fail)
            return "Character U+" + Hex(cp) + " has no code in code page " +
                   std::to_string(codePage);
        out += '?';
        from = next;
    }
    return {};
}

std::string Decode(std::string_view bytes, int codePage, TUnmappable unmappable, std::string& out) {
    const auto invalid = [&](std::size_t at) {
        return "Invalid byte sequence for code page " + std::to_string(codePage) + " at byte " +
               std::to_string(at + 1);
    };
    if (codePage == kUtf8) {
        std::size_t pos = 0;
        char32_t cp;
        // The loop relies on DecodeUtf8Char moving pos forward even when it fails; each failure in
        // Replace mode adds one "?".
        while (pos < bytes.size()) {
            const std::size_t at = pos;
            if (DecodeUtf8Char(bytes, pos, cp)) {
                out.append(bytes.substr(at, pos - at));
            } else if (unmappable == TUnmappable::Fail) {
                return invalid(at);
            } else {
                out += '?';
            }
        }
        return {};
    }
    std::string error;
    TIconv* cv = Converter(codePage, false, error);
    if (!cv)
        return error;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t consumed = 0;
        const TIconv::TResult result = cv->Convert(bytes.substr(from), out, consumed);
        if (result == TIconv::TResult::Done)
            break;
        // The bytes counted in consumed were fine, so this offset is where the bad sequence
        // begins.
        if (unmappable == TUnmappable::Fail)
            return invalid(from + consumed);
        // A bad byte at offset 3 gives one "?" and decoding resumes at 4. A sequence cut off at
        // the end also gives one "?", however many bytes of it are present.
        out += '?';
        // a cut-off sequence ends the text; a bad one is skipped byte by byte
        from = result == TIconv::TResult::Incomplete ? bytes.size() : from + consumed + 1;
    }
    return {};
}

} // namespace

int CodePageFromLocaleName(std::string_view locale) {
    // If neither character occurs, end is npos and substr keeps the whole name. "zh-TW.Big5" is
    // cut to "zh-TW", becomes "zh_tw" and gives 950.
    const std::size_t end = locale.find_first_of(".@");
    std::string name(locale.substr(0, end));
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        else if (c == '-')
            c = '_';
    }
    if (name == "zh_cn" || name == "zh_sg")
        return 936;
    if (name == "zh_tw" || name == "zh_hk" || name == "zh_mo")
        return 950;
    return 1252;
}

int GetACP() {
    if (const char* acp = std::getenv("VKR_ACP")) {
        const std::string_view text(acp);
        int value = 0;
        bool digits = !text.empty() && text.size() <= 5;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        // A value that is not a plain number in range, such as "70000" or "cp936", is passed over
        // without an error and the locale decides.
        if (digits && value >= 1 && value <= 65535)
            return value;
    }
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is not empty settles the answer, so LC_ALL=C gives 1252 even if
        // LANG names a Chinese locale.
        if (value && *value)
            return CodePageFromLocaleName(value);
    }
    return 1252;
}

// The name is built without checking that iconv knows it; that shows only when a converter is
// requested.
std::string CodePageEncoding(int codePage) {
    switch (codePage) {
    case 936:
        return "GBK";
    case 950:
        return "BIG5";
    case 54936:
        return "GB18030";
    case kUtf8:
        return "UTF-8";
    default:
        return "CP" + std::to_string(codePage);
    }
}

// UTF-8 needs no converter. For other pages only the direction from UTF-8 is tried.
bool IsCodePageSupported(int codePage) {
    std::string error;
    return codePage == kUtf8 || Converter(codePage, true, error) != nullptr;
}

bool TryToCodePageBytes(std::string_view utf8, int codePage, std::string& bytes,
                        TUnmappable unmappable) {
    // Encode appends on its iconv path, so old content must go first. The second clear removes
    // what was converted before a failure.
    bytes.clear();
    if (Encode(utf8, codePage, unmappable, bytes).empty())
        return true;
    bytes.clear();
    return false;
}

std::string ToCodePageBytes(std::string_view utf8, int codePage, TUnmappable unmappable) {
    std::string bytes;
    const std::string error = Encode(utf8, codePage, unmappable, bytes);
    if (!error.empty())
        throw EConvertError(error);
    return bytes;
}

// Works as TryToCodePageBytes does in the other direction, including the emptied output on
// failure.
bool TryFromCodePageBytes(std::string_view bytes, int codePage, std::string& utf8,
                          TUnmappable unmappable) {
    utf8.clear();
    if (Decode(bytes, codePage, unmappable, utf8).empty())
        return true;
    utf8.clear();
    return false;
}

std::string FromCodePageBytes(std::string_view bytes, int codePage, TUnmappable unmappable) {
    std::string utf8;
    const std::string error = Decode(bytes, codePage, unmappable, utf8);
    if (!error.empty())
        throw EConvertError(error);
    return utf8;
}

// Converts the text in full and counts the bytes, so "A中" in 936 gives 3. Since lacking characters
// are replaced, only malformed UTF-8 or an unsupported code page fails, and length is then left
// unchanged.
bool TryCodePageByteLength(std::string_view utf8, int codePage, int& length) {
    std::string bytes;
    if (!TryToCodePageBytes(utf8, codePage, bytes, TUnmappable::Replace))
        return false;
    length = static_cast<int>(bytes.size());
    return true;
}

// Throws EConvertError in the cases where the Try form returns false.
int CodePageByteLength(std::string_view utf8, int codePage) {
    return static_cast<int>(ToCodePageBytes(utf8, codePage, TUnmappable::Replace).size());
}

} // namespace vcl

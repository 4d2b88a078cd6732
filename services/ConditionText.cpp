#include "services/ConditionText.h"

namespace kqxr {

std::vector<std::string> SplitSchemeText(const std::string& Text, char Separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = Text.find(Separator, start);
        if (at == std::string::npos) {
            pieces.push_back(Text.substr(start));
            return pieces;
        }
        pieces.push_back(Text.substr(start, at - start));
        start = at + 1;
    }
}

namespace {

// The characters that the escape stands for, and the letter of each.
struct TEscaped {
    char Raw;
    char Letter;
};
constexpr TEscaped kEscaped[] = {
    {'\r', 'r'}, {'\n', 'n'}, {kSchemeCellSep, '1'}, {kSchemePartSep, '3'}, {kSchemeRowEnd, '4'},
    {kSchemeEscape, 'e'},
};

} // namespace

std::string EscapeSchemeValue(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
        const TEscaped* found = nullptr;
        for (const TEscaped& e : kEscaped)
            if (e.Raw == c) found = &e;
        if (found == nullptr) {
            out += c;
            continue;
        }
        out += kSchemeEscape;
        out += found->Letter;
    }
    return out;
}

std::string UnescapeSchemeValue(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        const TEscaped* found = nullptr;
        if (c == kSchemeEscape && i + 1 < Text.size())
            for (const TEscaped& e : kEscaped)
                if (e.Letter == Text[i + 1]) found = &e;
        if (found == nullptr) {
            out += c;
            continue;
        }
        out += found->Raw;
        ++i;
    }
    return out;
}

} // namespace kqxr

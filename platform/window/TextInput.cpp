#include "platform/window/TextInput.h"

#include "platform/rtl/Unicode.h"

namespace vcl {

namespace {

// Length of the sequence a lead byte starts; 0 for a byte that cannot lead.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void AppendUtf16(WideString& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

} // namespace

WideString TTextInputJoiner::Add(std::string_view chunk) {
    std::string text = FPending;
    text.append(chunk);
    FPending.clear();
    WideString out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t need = SequenceLength(static_cast<unsigned char>(text[pos]));
        if (need > 1 && text.size() - pos < need) {
            // The rest may be the start of a character cut at the piece's end.
            std::size_t probe = pos + 1;
            while (probe < text.size() && (static_cast<unsigned char>(text[probe]) & 0xC0) == 0x80)
                ++probe;
            if (probe == text.size()) {
                FPending = text.substr(pos);
                break;
            }
        }
        char32_t cp = 0;
        if (DecodeUtf8Char(text, pos, cp)) AppendUtf16(out, cp);
    }
    return out;
}

} // namespace vcl

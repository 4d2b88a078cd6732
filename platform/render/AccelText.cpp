/*
 * Splits a caption into the text to show, the spans to underline and the accelerator in one pass,
 * copying a whole UTF-8 sequence after a prefix.
 */
#include "platform/render/AccelText.h"

#include <algorithm>

namespace vcl::render {

namespace {

// Bytes of the UTF-8 sequence starting with lead (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

TAccelText TAccelText::Parse(std::string_view caption) {
    TAccelText out;
    out.Text.reserve(caption.size());
    std::size_t i = 0;
    while (i < caption.size()) {
        char c = caption[i];
        if (c != '&' || i + 1 == caption.size()) {
            out.Text += c;
            ++i;
            continue;
        }
        if (caption[i + 1] == '&') {
            out.Text += '&';
            i += 2;
            continue;
        }
        std::size_t len = SequenceLength(static_cast<unsigned char>(caption[i + 1]));
        // A caption cut off inside a character yields the bytes that are left.
        len = std::min(len, caption.size() - (i + 1));
        // Taken before the append, so the offset is where the character will land: "保存(&S)" gives
        // offset 7 and length 1, since the two ideographs take 3 bytes each.
        Span span{out.Text.size(), len};
        out.Text.append(caption.substr(i + 1, len));
        out.Underlined.push_back(span);
        if (out.Accelerator.empty())
            out.Accelerator = std::string(caption.substr(i + 1, len));
        i += 1 + len;
    }
    return out;
}

} // namespace vcl::render

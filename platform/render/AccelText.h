// Captions with accelerator prefixes: "保存(&S)" shows "保存(S)" with the S
// underlined; "&&" shows one "&".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::render {

struct TAccelText {
    struct Span {
        std::size_t Offset; // byte offset in Text
        std::size_t Length; // bytes of the underlined character
    };
    std::string Text;              // what is shown
    std::vector<Span> Underlined;  // every prefixed character, in order
    std::string Accelerator;       // the first prefixed character (UTF-8), empty when none

    // A lone "&" at the very end stays as it is.
    static TAccelText Parse(std::string_view caption);
};

} // namespace vcl::render

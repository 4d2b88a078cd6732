/*
 * Cuts a text at each separator and keeps empty pieces, so n separators give n + 1 pieces and
 * joining them restores the text.
 */
#include "framework/ConditionText.h"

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

} // namespace kqxr

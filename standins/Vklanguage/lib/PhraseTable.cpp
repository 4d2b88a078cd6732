/*
 * Reads a two-column phrase file into one map per direction and finds the longest phrase at the
 * start of a text. Load hands the file's content to Parse, which also records the longest key of
 * each map; MatchPrefix picks the map and that limit, and Longest searches with them. Lengths are
 * in UTF-8 bytes throughout.
 */
#include "standins/Vklanguage/lib/PhraseTable.h"

#include "standins/Vklanguage/lib/ScriptDictionary.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vklanguage {

TPhraseTable TPhraseTable::Load(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    // A file that cannot be opened gives an empty table, which matches nothing; only a malformed
    // line raises.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fileName);
}

TPhraseTable TPhraseTable::Parse(std::string_view text, const std::string& where) {
    TPhraseTable table;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == 0 || tab == std::string_view::npos || tab + 1 == line.size() ||
            line.find('\t', tab + 1) != std::string_view::npos)
            throw std::runtime_error(where + ":" + std::to_string(number) +
                                     ": expected a simplified and a traditional phrase "
                                     "separated by one tab");
        const std::string simplified(line.substr(0, tab));
        const std::string traditional(line.substr(tab + 1));
        // emplace keeps the first pair for a key. If two simplified phrases share a traditional
        // one, both convert forward, but the way back gives the earlier line's phrase.
        table.FToTraditional.emplace(simplified, traditional);
        table.FToSimplified.emplace(traditional, simplified);
        table.FMaxSimplified = std::max(table.FMaxSimplified, simplified.size());
        table.FMaxTraditional = std::max(table.FMaxTraditional, traditional.size());
    }
    return table;
}

std::optional<TPhraseTable::TMatch>
TPhraseTable::Longest(const std::map<std::string, std::string, std::less<>>& table,
                      std::size_t maxLength, std::string_view text) {
    if (table.empty() || text.empty()) return std::nullopt;
    // Most positions start no phrase: one look-up for the first character
    // tells (keys that begin with it sort right after it).
    std::size_t firstLength = 0;
    DecodeUtf8(text, firstLength);
    if (firstLength == 0) return std::nullopt;
    const std::string_view firstChar = text.substr(0, firstLength);
    // lower_bound finds the first key not below the character; if that key does not begin with it,
    // no key does.
    const auto first = table.lower_bound(firstChar);
    if (first == table.end() || !first->first.starts_with(firstChar)) return std::nullopt;
    // Shortens by bytes, longest first, so a longer phrase wins over its own beginning. With a
    // limit of 12 and 7 bytes of text left it starts at 7. Lengths that cut a character in half
    // find nothing among keys made of whole characters.
    for (std::size_t length = std::min(maxLength, text.size()); length > 0; --length) {
        const auto found = table.find(text.substr(0, length));
        if (found != table.end()) return TMatch{length, found->second};
    }
    return std::nullopt;
}

std::optional<TPhraseTable::TMatch> TPhraseTable::MatchPrefix(std::string_view text,
                                                               bool toTraditional) const {
    return toTraditional ? Longest(FToTraditional, FMaxSimplified, text)
                         : Longest(FToSimplified, FMaxTraditional, text);
}

} // namespace vklanguage

// TPhraseTable: the suite's own phrase pairs, read in front of OpenCC's
// dictionaries. OpenCC's general conversion picks one traditional form per
// simplified character where no phrase of its own covers the text, and
// sometimes the wrong one for the suite's wording ("签核" sign-off becomes
// "籤核", a lot drawn, instead of "簽核").
//
// The file (UTF-8) holds one pair a line, simplified and traditional
// separated by a tab; blank lines and lines starting with "#" are notes.
// To traditional the left side is looked for, to simplified the right one.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vklanguage {

class TPhraseTable {
public:
    struct TMatch {
        std::size_t KeyLength;
        std::string_view Value;
    };

    TPhraseTable() = default;
    // Reads the file. A missing file gives an empty table (the phrases are a
    // refinement); a malformed line throws std::runtime_error with its number.
    static TPhraseTable Load(const std::string& fileName);
    // From text in the file's format (the tests' and Load's parser).
    static TPhraseTable Parse(std::string_view text, const std::string& where);

    // The longest phrase that starts `text`, to traditional or to simplified.
    std::optional<TMatch> MatchPrefix(std::string_view text, bool toTraditional) const;
    bool Empty() const { return FToTraditional.empty(); }

private:
    static std::optional<TMatch> Longest(const std::map<std::string, std::string, std::less<>>& table,
                                         std::size_t maxLength, std::string_view text);

    std::map<std::string, std::string, std::less<>> FToTraditional;
    std::map<std::string, std::string, std::less<>> FToSimplified;
    std::size_t FMaxSimplified = 0;
    std::size_t FMaxTraditional = 0;
};

} // namespace vklanguage

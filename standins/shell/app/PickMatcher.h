// Finding what the user means in a lookup's answer: the typed text is
// compared with each row's code (its first cell) and its other cells in
// either Chinese script (both sides folded to simplified once), in any
// case, and with the pinyin initials of the cells ("hbyyb" finds
// 华北营业部). Matches are ranked: the exact code first, then rows where a
// code, cell or initials start with the text, then rows that contain it
// anywhere; within a rank the answer's own order stands.
#pragma once

#include <string>
#include <vector>

namespace kqxr::shell {

class TPickMatcher {
public:
    explicit TPickMatcher(const std::vector<std::vector<std::string>>& rows);

    // The indexes of the matching rows, best first; every row for an empty text.
    std::vector<int> Match(const std::string& text) const;

private:
    struct TRowKeys {
        std::string Code;               // folded
        std::vector<std::string> Texts; // folded cells after the code, then their initials
    };
    std::vector<TRowKeys> FRows;
};

// Lower case and simplified script, for comparing texts.
std::string FoldForMatching(const std::string& text);

} // namespace kqxr::shell

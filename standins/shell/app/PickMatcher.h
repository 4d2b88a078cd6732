// Finding what the user means in a lookup's answer: the typed text is
// compared with each row's code (its first cell) and its other cells in
// either Chinese script (both sides folded to simplified once), in any
// case, and with the pinyin initials of the cells ("hbyyb" finds
// 华北营业部). Matches are ranked: the exact code first, then rows where a
// code, cell or initials start with the text, then rows that contain it
// anywhere; within a rank the answer's own order stands.
#pragma once

#include "platform/variant/Variant.h"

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

// A lookup record's cells as texts (a record that is no array is one cell;
// a cell with no text form shows "?").
std::vector<std::string> RecordTexts(const vcl::Variant& record);

// The records that match text, best first, as TPickMatcher ranks them.
std::vector<int> MatchRecords(const std::vector<vcl::Variant>& records, const std::string& text);

} // namespace kqxr::shell

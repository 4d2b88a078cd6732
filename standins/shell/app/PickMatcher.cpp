/*
 * Ranks the rows of a lookup against a typed text. The constructor folds each cell once to lower
 * case and simplified script and adds pinyin initials; Match folds the typed text the same way,
 * sorts row indexes into one list per rank and joins the lists. RecordTexts turns variants into
 * such rows, and MatchRecords does both steps in one call. Both sides must go through
 * FoldForMatching, or equal texts would not compare equal.
 */
#include "standins/shell/app/PickMatcher.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "standins/shell/app/PinyinInitials.h"

#include <opencc/opencc.h>

#include <cstdlib>

namespace kqxr::shell {

namespace {

// One traditional-to-simplified converter for the process (the shell's
// windows run on one thread). Without OpenCC's data texts keep their script.
class TSimplifier {
public:
    // opencc_open reports failure with the handle value -1, not with null, which is what Ready()
    // tests for.
    TSimplifier() : FHandle(opencc_open("t2s.json")) {}
    ~TSimplifier() {
        if (Ready()) opencc_close(FHandle);
    }
    TSimplifier(const TSimplifier&) = delete;
    TSimplifier& operator=(const TSimplifier&) = delete;

    std::string Convert(const std::string& text) const {
        if (!Ready() || text.empty()) return text;
        // OpenCC allocates the result, so it must go back through its own free function after the
        // copy.
        char* out = opencc_convert_utf8(FHandle, text.data(), text.size());
        if (out == nullptr) return text;
        std::string result(out);
        opencc_convert_utf8_free(out);
        return result;
    }

private:
    bool Ready() const { return FHandle != reinterpret_cast<opencc_t>(-1); }
    opencc_t FHandle;
};

const TSimplifier& Simplifier() {
    // Opened at the first text that needs converting, so purely ASCII searches never load the
    // dictionaries.
    static const TSimplifier simplifier;
    return simplifier;
}

bool HasNonAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return true;
    return false;
}

// The values are indexes into the rank lists in Match, best first; kNone is also the number of
// those lists, so it must stay last.
enum TRank { kExactCode = 0, kPrefix = 1, kInside = 2, kNone = 3 };

TRank RankOf(const std::string& key, const std::string& wanted) {
    if (key.compare(0, wanted.size(), wanted) == 0) return kPrefix;
    return key.find(wanted) != std::string::npos ? kInside : kNone;
}

} // namespace

std::string FoldForMatching(const std::string& text) {
    const std::string lower = vcl::LowerCase(text);
    return HasNonAscii(lower) ? Simplifier().Convert(lower) : lower;
}

TPickMatcher::TPickMatcher(const std::vector<std::vector<std::string>>& rows) {
    FRows.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) {
        TRowKeys keys;
        if (!row.empty()) keys.Code = FoldForMatching(row[0]);
        for (std::size_t c = 1; c < row.size(); ++c) keys.Texts.push_back(FoldForMatching(row[c]));
        // The code cell gets no initials, and ASCII cells are skipped because they hold no Han
        // characters.
        for (std::size_t c = 1; c < row.size(); ++c)
            if (HasNonAscii(row[c])) keys.Texts.push_back(PinyinInitials(row[c]));
        FRows.push_back(std::move(keys));
    }
}

std::vector<int> TPickMatcher::Match(const std::string& text) const {
    const std::string wanted = FoldForMatching(vcl::Trim(text));
    std::vector<std::vector<int>> ranks(kNone);
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const TRowKeys& row = FRows[i];
        TRank best = kNone;
        if (wanted.empty()) {
            // With nothing typed all rows share one rank and so keep their order.
            best = kInside;
        } else if (row.Code == wanted) {
            best = kExactCode;
        } else {
            // Typing "HBYYB" folds to "hbyyb"; a row coded "01" with the cell 华北营业部 misses on its
            // code but gets kPrefix through its initials.
            best = RankOf(row.Code, wanted);
            for (const std::string& key : row.Texts) {
                // Nothing beats a prefix once the exact code is ruled out, so the other keys need
                // no look.
                if (best == kPrefix) break;
                const TRank r = RankOf(key, wanted);
                if (r < best) best = r;
            }
        }
        if (best != kNone) ranks[best].push_back(static_cast<int>(i));
    }
    std::vector<int> out;
    for (const std::vector<int>& rank : ranks) out.insert(out.end(), rank.begin(), rank.end());
    return out;
}

namespace {

std::string CellText(const vcl::Variant& value) {
    if (value.IsEmpty() || value.IsNull()) return "";
    try {
        return value.AsString();
    } catch (const vcl::Exception&) {
        return "?"; // a value with no text form (an array) is shown, not hidden
    }
}

} // namespace

std::vector<std::string> RecordTexts(const vcl::Variant& record) {
    std::vector<std::string> texts;
    if (!record.IsArray()) {
        texts.push_back(CellText(record));
        return texts;
    }
    for (int i = vcl::VarArrayLowBound(record, 1); i <= vcl::VarArrayHighBound(record, 1); ++i)
        texts.push_back(CellText(record[i]));
    return texts;
}

// Folds all the records on each call; for repeated searches over the same rows, keep a
// TPickMatcher.
std::vector<int> MatchRecords(const std::vector<vcl::Variant>& records, const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(records.size());
    for (const vcl::Variant& record : records) rows.push_back(RecordTexts(record));
    return TPickMatcher(rows).Match(text);
}

} // namespace kqxr::shell

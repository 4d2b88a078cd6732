/*
 * Takes delimited texts apart, replaces parts of texts and packs a counted list into one text.
 * Items can be read by number, which leaves the text alone, or cut off the front one after
 * another, which uses it up. Searches move on by the whole length of the delimiter, so delimiters
 * of several characters work and matches do not overlap.
 */
#include "services/DelimitedText.h"

#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/Variant.h"

#include <algorithm>

namespace kqxr {

std::string GetDelimitedItem(const std::string& Text, const std::string& Delimiter, int Index) {
    if (Index < 1) return std::string();
    if (Delimiter.empty()) return Index == 1 ? Text : std::string();
    std::size_t start = 0;
    // Steps over Index - 1 delimiters. For item 2 of "a;b;c" start becomes 2 and the next
    // delimiter is found at 3, which leaves "b".
    for (int i = 1; i < Index; ++i) {
        std::size_t found = Text.find(Delimiter, start);
        if (found == std::string::npos) return std::string();
        start = found + Delimiter.size();
    }
    std::size_t end = Text.find(Delimiter, start);
    return Text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int CountDelimitedItems(const std::string& Text, const std::string& Delimiter) {
    if (Text.empty()) return 0;
    if (Delimiter.empty()) return 1;
    int count = 1;
    // Matches are counted without overlap: "aaa" with the delimiter "aa" has one delimiter and so
    // two items.
    for (std::size_t pos = Text.find(Delimiter); pos != std::string::npos;
         pos = Text.find(Delimiter, pos + Delimiter.size()))
        ++count;
    return count;
}

std::string CutFirstItem(std::string& Text, const std::string& Delimiter) {
    std::size_t found = Delimiter.empty() ? std::string::npos : Text.find(Delimiter);
    std::string item;
    // Both "a" and "a;" return "a" and leave Text empty, so a caller cannot tell from Text whether
    // an empty last item followed.
    if (found == std::string::npos) {
        item.swap(Text);
        return item;
    }
    item = Text.substr(0, found);
    Text.erase(0, found + Delimiter.size());
    return item;
}

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return vcl::AnsiUpperCase(a) == vcl::AnsiUpperCase(b);
}

} // namespace

std::string ReplaceAllText(const std::string& Text, const std::string& OldPart,
                           const std::string& NewPart, bool TrimResult) {
    std::string result;
    // Parts that differ in case alone count as equal, so replacing "ab" by "AB" leaves the text as
    // it is.
    if (OldPart.empty() || SameIgnoringCase(OldPart, NewPart)) {
        result = Text;
    } else if (NewPart.size() >= OldPart.size()) {
        result = vcl::StringReplace(Text, OldPart, NewPart, vcl::rfReplaceAll);
    } else {
        // Each replacement shortens the text, so this ends. The text before
        // the replaced part held no occurrence, so a new one can only start
        // where it overlaps the replacement: the search resumes there, which
        // gives what searching from the start would.
        result = Text;
        std::size_t from = 0;
        for (;;) {
            std::size_t pos = result.find(OldPart, from);
            if (pos == std::string::npos) break;
            result.replace(pos, OldPart.size(), NewPart);
            // Going back by the length of OldPart less one finds parts formed across the seam.
            // Removing "ab" from "xxaabb" hits at 3 and leaves "xxab"; from becomes 2, exactly
            // where the new "ab" starts. Near the beginning from stops at 0.
            from = pos >= OldPart.size() - 1 ? pos - (OldPart.size() - 1) : 0;
        }
    }
    return TrimResult ? vcl::Trim(result) : result;
}

vcl::WideString PackCountedList(const std::string& Prefix, const vcl::Variant& List) {
    const vcl::WideString separator(1, u'\x03');
    const vcl::Variant& count = List[0];
    const int n = count.AsInteger();
    vcl::WideString result = vcl::Utf8ToWide(Prefix) + separator + vcl::VarToWideStr(count) +
                             separator;
    // A count of 0 or less adds no items, leaving the prefix and the count. With "|" for the
    // separator, prefix "P" and the list 2, "a", "b" give "P|2|a|b|".
    for (int i = 1; i <= n; ++i)
        result += vcl::VarToWideStr(List[i]) + separator;
    return result;
}

} // namespace kqxr

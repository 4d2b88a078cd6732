/*
 * Reads a limits text into pairs of table and code prefix, and answers from them whether a code
 * may be seen. Parse accepts the whole text or throws, so no half-read limits come out of it.
 */
#include "standins/shell/DataLimits.h"

#include "standins/shell/ShellErrors.h"

#include "platform/rtl/Text.h"

#include <charconv>

namespace kqxr {

namespace {

constexpr char kSeparator = '\x03';

// "A#3B#3" gives A and B; "A#3B" leaves start at 2 of 3 characters and throws. The views point
// into the given text, which must outlive them.
std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kSeparator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start != text.size())
        throw EShellServiceError("Data-access limits: the text does not end in the character "
                                 "of code 3");
    return parts;
}

} // namespace

// Compares case-sensitively: Parse upper-cases its table names first, while Allows expects them in
// upper case.
bool IsLimitedTable(std::string_view table) {
    return table == "COPMA" || table == "CMSME" || table == "CMSMK";
}

TDataLimits TDataLimits::Parse(std::string_view text) {
    TDataLimits limits;
    limits.FText = text;
    if (text.empty())
        return limits;
    const std::vector<std::string_view> parts = Parts(text);
    if (parts.size() < 2)
        throw EShellServiceError("Data-access limits: no item count after the prefix");
    int count = -1;
    const std::string_view countText = parts[1];
    const auto [end, error] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // The end check refuses trailing characters such as "2x", which from_chars alone would accept
    // as 2.
    if (error != std::errc() || end != countText.data() + countText.size() || count < 0)
        throw EShellServiceError("Data-access limits: the item count \"" +
                                 std::string(countText) + "\" is no number");
    // "U#31#3COPMA:C0#3" has three parts, so the announced 1 matches 3 - 2.
    if (static_cast<std::size_t>(count) != parts.size() - 2)
        throw EShellServiceError("Data-access limits: " + std::to_string(count) +
                                 " items announced, " + std::to_string(parts.size() - 2) +
                                 " given");
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::string_view item = parts[i];
        const std::size_t colon = item.find(':');
        // An item without a colon gets an empty table name and is refused below, before colon + 1
        // is used.
        const std::string table = colon == std::string_view::npos
                                      ? std::string()
                                      : vcl::UpperCase(item.substr(0, colon));
        if (!IsLimitedTable(table))
            throw EShellServiceError("Data-access limits: item \"" + std::string(item) +
                                     "\" is not TABLE:CODEPREFIX of COPMA, CMSME or CMSMK");
        // Only the table is upper-cased; the prefix keeps its case. An empty prefix, as in
        // "COPMA:", allows every code of the table.
        limits.FItems.emplace_back(table, std::string(item.substr(colon + 1)));
    }
    return limits;
}

TDataLimits TDataLimits::DenyAll() {
    TDataLimits limits;
    limits.FDenyAll = true;
    return limits;
}

bool TDataLimits::Allows(std::string_view table, std::string_view code) const {
    if (!IsLimitedTable(table))
        return true;
    if (FDenyAll)
        return false;
    // Tells a table without items from one whose items all failed to match. With COPMA:A and
    // COPMA:B, code B01 passes on the second item, C01 is refused, and any CMSMK code is allowed.
    bool named = false;
    for (const auto& [itemTable, prefix] : FItems) {
        if (itemTable != table)
            continue;
        named = true;
        // substr stops at the end of a short code, so code A does not match prefix A1.
        if (code.substr(0, prefix.size()) == prefix)
            return true;
    }
    return !named;
}

} // namespace kqxr

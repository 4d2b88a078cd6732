// The data-access limits of a user: which codes of the customer, department
// and staff tables the user may see.
//
// The text is the form the condition forms pass on ("BaseLimited" and
// element 14 of a lookup request): a prefix, then the item count and each
// item, every part followed by the character of code 3:
//
//     prefix #3 n #3 item1 #3 ... itemn #3
//
// The prefix names whose limits they are and is not interpreted. Each item
// is TABLE:CODEPREFIX and allows the codes of table TABLE that begin with
// CODEPREFIX; a table named by no item is not limited, one named by several
// allows what any of them allows. The empty text, and a count of 0, limit
// nothing.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kqxr {

class TDataLimits {
public:
    TDataLimits() = default; // no limits

    // EShellServiceError naming the fault for a text of another shape.
    static TDataLimits Parse(std::string_view text);
    // Allows no code of any limited table: what stands after a limits text
    // that could not be read, so that a faulty text never widens access.
    static TDataLimits DenyAll();

    bool Allows(std::string_view table, std::string_view code) const;
    bool IsEmpty() const { return !FDenyAll && FItems.empty(); }
    const std::string& Text() const { return FText; }

private:
    std::string FText;
    bool FDenyAll = false;
    std::vector<std::pair<std::string, std::string>> FItems; // table, code prefix
};

// The tables whose codes the limits can restrict.
bool IsLimitedTable(std::string_view table);

} // namespace kqxr

// One code condition of the receivable report (customers, departments,
// salespeople) as the condition form sends it: a range [#4, from, to]
// (an empty bound is open), a list [#5, [code, ...], ...] or a plain code
// text. No restriction at all when both bounds are empty, the list has no
// rows or the text is empty.
#pragma once

#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace kqxr52s {

class TCodeCondition {
public:
    enum class TKind { All, Range, List };

    TCodeCondition() = default;
    // Raises EReceivableRequest naming Label for a value of another shape.
    static TCodeCondition FromValue(const vcl::Variant& Value, const std::string& Label);

    TKind Kind() const { return FKind; }
    const std::string& From() const { return FFrom; }
    const std::string& To() const { return FTo; }
    const std::vector<std::string>& Codes() const { return FCodes; }

    // Codes compare as byte texts (the ERP's codes are ASCII).
    bool Matches(const std::string& Code) const;
    // "全部", "C0001 ~ C0100", "C0001, C0007".
    std::string Describe() const;

private:
    TKind FKind = TKind::All;
    std::string FFrom, FTo;
    std::vector<std::string> FCodes;
};

} // namespace kqxr52s

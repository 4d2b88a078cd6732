// The message catalogue of the company database (table ADMMG): texts by
// type letter and six-digit number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kqxr {

class TCompanyDatabase;

class TMessageCatalogue {
public:
    explicit TMessageCatalogue(TCompanyDatabase& db) : FDb(db) {}

    // The text, or nothing for an id the catalogue does not hold. A number
    // with a leading "-" (the "record only" form) names the same message.
    std::optional<std::string> Find(std::string_view type, std::string_view number);
    // The text, or "(未知讯息 T;NNNNNN)" for an unknown id ("%" in the id
    // doubled, so that the answer formats as itself).
    std::string Text(std::string_view type, std::string_view number);

private:
    TCompanyDatabase& FDb;
};

} // namespace kqxr

/*
 * Looks up message texts in ADMMG by type and number. Find reports a missing id as nullopt, and
 * Text builds on it to give a printable answer in either case.
 */
#include "standins/shell/MessageCatalogue.h"

#include "standins/shell/CompanyStatement.h"

#include "platform/rtl/Text.h"

namespace kqxr {

std::optional<std::string> TMessageCatalogue::Find(std::string_view type,
                                                   std::string_view number) {
    // Drops one leading "-", so "-000123" is looked up as "000123". number is a by-value view, so
    // Text still shows the id with its "-".
    if (!number.empty() && number.front() == '-')
        number.remove_prefix(1);
    TCompanyStatement find(FDb, "SELECT MG003 FROM ADMMG WHERE MG001 = ?1 AND MG002 = ?2");
    find.Bind(1, vcl::UpperCase(type)).Bind(2, number);
    if (!find.Step())
        return std::nullopt;
    return find.Text(0);
}

std::string TMessageCatalogue::Text(std::string_view type, std::string_view number) {
    if (std::optional<std::string> text = Find(type, number))
        return *text;
    const std::string id = std::string(type) + ";" + std::string(number);
    // An id "A%;1" becomes "A%%;1", which a later format call prints as "A%;1".
    return "(未知讯息 " + vcl::StringReplace(id, "%", "%%", vcl::rfReplaceAll) + ")";
}

} // namespace kqxr

/*
 * Turns the text list of controls into records by removing blanks, cutting at commas, then cutting
 * each piece at semicolons into name, flag and part.
 */
#include "framework/FieldCheckItems.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"


namespace kqxr {

namespace {

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

// Yields at least one item, even for empty text, so fields[0] below exists; empty items are kept,
// so "A;;2" still has its part in third place.
std::vector<std::string> Split(const std::string& text, char delimiter) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(delimiter, start);
        items.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return items;
        start = at + 1;
    }
}

bool IsNumber(const std::string& text) {
    vcl::Int64 value = 0;
    return vcl::TryStrToInt64(text, value);
}

} // namespace

std::vector<TRequiredItem> ParseRequiredItems(const std::string& List) {
    std::vector<TRequiredItem> items;
    for (const std::string& raw : Split(WithoutBlanks(List), ',')) {
        std::vector<std::string> fields = Split(raw, ';');
        TRequiredItem item;
        item.Name = fields[0];
        if (item.Name.empty()) continue;
        std::string flag = fields.size() > 1 ? fields[1] : std::string();
        // "A", "A;" and "A;Y" are required; "A;0", "A;1" and "A;n" are not.
        item.Required = !(IsNumber(flag) || vcl::CompareText(flag, "N") == 0);
        int part = fields.size() > 2 ? vcl::StrToIntDef(fields[2], 0) : 0;
        // Text that is no number, and 4, both become 0.
        item.PanelPart = part >= 1 && part <= 3 ? part : 0;
        items.push_back(item);
    }
    return items;
}

} // namespace kqxr
